// The file actions of the export window: the workbook as XLSX, the
// results as JSON, the correction file (*.okr) and the fault-location file
// (*.omp). Each asks for a name in the save dialog, asks itself when the
// file exists, remembers the folder in the settings and writes the settings
// file, then lets the file's writer do its work. A writer's exception goes
// to the window's guard, which shows it.

#include <filesystem>
#include <functional>
#include <memory>

#include "base/errors.h"
#include "base/files.h"
#include "export/diagram_sheets.h"
#include "export/line_parameters_sheet.h"
#include "export/okr_writer.h"
#include "export/omp_writer.h"
#include "export/ui/export_window.h"
#include "export/xlsx_writer.h"
#include "model/result_tables.h"
#include "settings/languages.h"
#include "settings/paths.h"

namespace korv::exportx {

using app::Local;

namespace {

bool FileExists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::exists(name, ec);
}

// The name up to and including its last folder separator.
std::string FolderOf(const std::string& name) {
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string Absolute(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(name, ec);
    return ec ? name : p.lexically_normal().string();
}

[[noreturn]] void RaiseCannotWrite(const std::string& target, const base::Exception& e) {
    throw base::EInOutError(app::LangFormat("export.cannot_write", {target, base::ErrorReason(e)}), e.os_error());
}

// Runs a writer of the file target. A file that cannot be created, written
// or put in place is reported under the name the user chose, with the
// system's reason, never under the temporary name beside it.
void WriteTarget(const std::string& target, const std::function<void()>& write) {
    try {
        write();
    } catch (const base::EFCreateError& e) {
        RaiseCannotWrite(target, e);
    } catch (const base::EInOutError& e) {
        RaiseCannotWrite(target, e);
    } catch (const base::EOSError& e) {
        RaiseCannotWrite(target, e);
    }
}

}  // namespace

int TFExport2::AskChoice(const std::string& text, const std::vector<std::string>& captions) {
    const int last = static_cast<int>(captions.size()) - 1;
    int index = services_.dialogs.Choose(text, captions, ui::MessageKind::Confirmation,
                                         app::LangText("export.dialog.title"));
    // Closed without a button: the last one.
    if (index < 0 || index > last) index = last;
    return 100 + index;
}

std::optional<std::string> TFExport2::AskFileName(const std::string& folder, const std::string& filter,
                                                  const std::string& extension) {
    ui::FileDialogOptions o;
    o.title = app::LangText("export.dialog.title");
    o.folder = folder;
    o.file_name = last_file_names_[extension];
    o.filters = ui::DialogFiltersFromText(filter);
    o.confirm_overwrite = false;
    o.default_extension = extension;
    std::optional<std::string> chosen = services_.dialogs.SaveFile(o);
    if (chosen) {
        // The dialog has given it the extension (default_extension).
        *chosen = Absolute(*chosen);
        last_file_names_[extension] = base::FileNamePart(*chosen);
    }
    return chosen;
}

void TFExport2::RememberFolder(std::string app::struct_varConfig::*field, const std::string& file_name) {
    services_.config.*field = FolderOf(file_name);
    app::SaveConfigJson(app::PathBase(app::kConfigFileName), services_.config);
}

void TFExport2::ExportXlsx() {
    std::string name;
    while (true) {
        const std::optional<std::string> chosen =
            AskFileName(services_.config.Path_Results, Local().sSaveDialog1_Filter4, "xlsx");
        if (!chosen) return;
        name = *chosen;
        if (!FileExists(name)) break;
        if (AskChoice(name + " " + Local().sMessage5, {Local().sReplace, Local().sCancel}) == 100) break;
    }
    // A failure here reaches the guard before the folder is remembered.
    WriteTarget(name, [&] { BuildAndSaveWorkbook(name, c_.CheckBox1->CheckState() == 1); });
    const std::string folder = FolderOf(name);
    RememberFolder(&app::struct_varConfig::Path_Results, name);
    const std::string question = app::LangFormatIn("MESSAGES", "sexploeropen", "sExploerOpen", {"\n", name, "\n"});
    if (AskChoice(question, {Local().sYes, Local().sNo, Local().sCancel}) == 100) services_.launcher.OpenUri(folder);
}

void TFExport2::BuildAndSaveWorkbook(const std::string& file_name, bool with_mutuals) {
    UpdateMatricesOption();
    // Naming the sheets selects the first tab; the sheet shown stays, so
    // its tab stays selected too.
    const int tab = tab_index_;
    NameSheets();
    tab_index_ = tab;
    StyleWorkbookCells();
    const SheetTitle title{task_.General.Task_Name, Today()};
    const auto busy = [this](const std::function<void()>& work) {
        if (run_busy)
            run_busy(work);
        else
            work();
    };
    // The passport pages are drawn with the GUI thread's text metrics, so
    // they are built here; the diagram pictures bring their own, and only
    // they and the file are left to the busy part.
    if (IsLineTask()) {
        Workbook.Sheets[0]->HideColumns(17, 30);
        const std::string& name3 = Workbook.Sheets[3]->Name;
        const std::string& name4 = Workbook.Sheets[4]->Name;
        std::unique_ptr<TExportSheet> sheet3 =
            InputDiagram.PassportView ? BuildPassportSheet(InputDiagram, name3, title) : nullptr;
        std::unique_ptr<TExportSheet> sheet4;
        busy([&] {
            if (!sheet3) sheet3 = BuildDiagramSheet(InputDiagram, name3, false, false, 0, title);
            sheet4 = BuildDiagramSheet(ResultDiagram, name4, with_mutuals, true, 0, title);
            SaveWorkbookXlsx(file_name, Workbook, 5, with_mutuals, sheet3.get(), sheet4.get());
        });
    } else {
        std::unique_ptr<TExportSheet> passports = BuildPassportSheet(ResultDiagram, Workbook.Sheets[4]->Name, title);
        busy([&] { SaveWorkbookXlsx(file_name, Workbook, 2, false, nullptr, passports.get()); });
    }
    ShowChanged();
}

void TFExport2::ExportTelvan() {
    if (model::AnyCircuitFlagged(task_.varResults.Results)) {
        services_.dialogs.ShowMessage(Local().sMessage7, ui::MessageKind::Warning);
        return;
    }
    const std::optional<std::string> chosen =
        AskFileName(services_.config.Path_Export1, Local().sSaveDialog1_Filter7, "okr");
    if (!chosen) return;
    const std::string name = *chosen;
    int mode = 0;
    if (FileExists(name)) {
        mode = AskChoice(name + " " + Local().sMessage5, {Local().sAddData, Local().sReplace, Local().sCancel});
        if (mode == 102) return;
    }
    RememberFolder(&app::struct_varConfig::Path_Export1, name);
    OkrExportReport report;
    WriteTarget(name, [&] { report = ExportTELVANOkr(name, mode, task_); });
    const std::string saved = Local().sFileSaved + " " + name;
    if (report.SkippedCircuits.empty()) {
        services_.dialogs.ShowMessage(saved);
        return;
    }
    // A circuit missing from a protection file must not pass for a
    // complete export: name every one that was left out.
    std::string text = saved + "\n\n" + app::LangText("export.okr_skipped");
    for (const std::string& circuit : report.SkippedCircuits) text += "\n" + circuit;
    services_.dialogs.ShowMessage(text, ui::MessageKind::Warning);
}

void TFExport2::ExportReplacing(std::string app::struct_varConfig::*folder, const std::string& filter,
                                const std::string& extension, const std::function<void(const std::string&)>& write) {
    const std::optional<std::string> chosen = AskFileName(services_.config.*folder, filter, extension);
    if (!chosen) return;
    const std::string name = *chosen;
    if (FileExists(name) && AskChoice(name + " " + Local().sMessage5, {Local().sReplace, Local().sCancel}) == 101)
        return;
    RememberFolder(folder, name);
    WriteTarget(name, [&] { write(name); });
    services_.dialogs.ShowMessage(Local().sFileSaved + " " + name);
}

void TFExport2::ExportLfl() {
    if (!IsLineTask()) return;
    ExportReplacing(&app::struct_varConfig::Path_Export3, Local().sSaveDialog1_Filter8, "omp",
                    [this](const std::string& name) { ExportOmpFile(name, task_, Local().sSegment); });
}

void TFExport2::ExportJson() {
    ExportReplacing(&app::struct_varConfig::Path_Export2, Local().sSaveDialog1_Filter3, "json",
                    [this](const std::string& name) { ExportResultsJson(name, task_); });
}

}  // namespace korv::exportx
