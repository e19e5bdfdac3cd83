/*
 * Saves a line segment to a library file, reads one into a column of the current sheet, and
 * imports a task file of a sibling program. The commands share LibraryCommandEnv, which supplies
 * the task, dialogs, texts and folders. Reading loads into a local segment and runs the type and
 * size checks before it writes to the task. The returned LibraryCommandEnd tells the caller
 * whether to refresh the window, while failures leave as exceptions.
 */
#include "mainwindow/core/library_segments.h"

#include <algorithm>
#include <cctype>

#include "base/errors.h"
#include "base/files.h"
#include "model/current_sheet.h"
#include "model/sheet_store.h"
#include "project/layout.h"
#include "project/lep_import.h"
#include "project/migration.h"
#include "project/task_files.h"

namespace korv::mainwindow {

namespace {

std::string Message(const ui::LanguageTexts& texts, const std::string& key, const std::string& def) {
    return texts.Lookup("MESSAGES", key, def);
}

// Returns the extension with its dot in lower case, so "X.LLJ" gives ".llj". A dot before the last
// slash belongs to a folder: "/a.b/file" gives an empty text. The cast to unsigned char is needed
// because tolower is undefined for negative values, which bytes of non-ASCII names can be.
std::string LowerExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

bool IsLineKind(int kind) { return kind >= model::kTabOverhead && kind <= model::kTabOverheadCable; }

}  // namespace

// A slash would be taken as a folder separator and a zero byte would end the name early in system
// calls, so both become underscores: "A/B 1" is proposed as "A_B 1".
std::string LibraryFileNameProposal(const std::string& segment_name) {
    std::string name = segment_name;
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\0', '_');
    return name;
}

LibraryCommandEnd LibrarySaveSegment(LibraryCommandEnv& env, int column) {
    const model::struct_sheetLC* sheet = model::CurrentLineSheet(env.task);
    if (!sheet || !IsLineKind(env.task.General.Tab_El)) return LibraryCommandEnd::NoRefresh;
    const std::int32_t k = model::IndexOfSegment(*sheet, column);
    // The column holds no segment, so there is nothing to save and no dialog is shown.
    if (k < 0) return LibraryCommandEnd::NoRefresh;
    // A copy taken before the dialogs open, so the file receives the segment as it was when the
    // command started.
    const model::struct_varSegment_LC segment = sheet->Segments[static_cast<std::size_t>(k)];

    const bool cable = segment.General.TypeSegment == 1;
    const std::string ext = project::DefaultLibraryExtension(segment);
    ui::FileDialogOptions o;
    o.folder = env.config.Path_Library;
    o.filters = DialogFiltersFromText(cable ? Message(env.texts, "ssavedialog1_filter2", "sSaveDialog1_Filter2")
                                            : Message(env.texts, "ssavedialog1_filter1", "sSaveDialog1_Filter1"));
    o.confirm_overwrite = true;
    const std::string proposal = LibraryFileNameProposal(segment.General.name);
    // An unnamed segment gets an empty proposal instead of a name made of the extension alone.
    o.file_name = proposal.empty() ? "" : proposal + "." + ext;
    std::optional<std::string> path = env.dialogs.SaveFile(o);
    if (path && !path->empty()) {
        // The library extension, as the dialog gives it; the dialog's own
        // overwrite question covered only the name as typed.
        const std::string forced = ui::ForceFileExtension(*path, ext);
        if (forced != *path && base::FileExists(forced) &&
            env.dialogs.Ask(Message(env.texts, "sfileexist", "sFileExist") + "\n" + forced,
                            ui::MessageButtons::YesNo) != ui::MessageResult::Yes)
            return LibraryCommandEnd::NoRefresh;
        project::SaveLibrarySegment(forced, segment);
    }
    // Also reached when the file dialog is cancelled; only a declined overwrite question ends
    // above without a refresh.
    return LibraryCommandEnd::Refresh;
}

// Overhead sheets take type 0, cable sheets type 1, and mixed sheets either one. Any other type or
// sheet kind raises.
void CheckLibrarySegmentType(int sheet_kind, const model::struct_varSegment_LC& segment) {
    const std::int32_t type = segment.General.TypeSegment;
    const bool fits = (sheet_kind == model::kTabOverhead && type == 0) || (sheet_kind == model::kTabCable && type == 1) ||
                      (sheet_kind == model::kTabOverheadCable && (type == 0 || type == 1));
    if (!fits) throw base::EConvertError("Library segment type does not match the study");
}

void CheckLibrarySegmentFits(const model::struct_sheetLC& sheet, const model::struct_varSegment_LC& segment,
                             std::int64_t column) {
    // The column arrives as 64 bits and is tested before the margin is added to it below.
    if (column < project::kFirstDataIndex || column > project::kMaxGridIndex)
        throw base::EConvertError("Invalid destination column");
    const char* too_large = "Library segment exceeds task grid limits";
    // Stays at -1 for a segment without lines, so the rows already on the sheet then set the size.
    std::int64_t max_row = -1;
    for (const auto& r : segment.Lines) {
        // A row outside the grid's data rows is refused, never wrapped.
        if (r.Row < project::kFirstDataIndex || r.Row > project::kMaxGridIndex) throw base::EConvertError(too_large);
        max_row = std::max<std::int64_t>(max_row, r.Row);
    }
    // Widened to 64 bits before the addition, so a very large row number cannot overflow on the
    // way to the limit test.
    const std::int64_t sheet_rows = std::int64_t{model::MaxSheetRow(sheet)} + project::kGridMargin;
    const std::int32_t max_col = model::GetMaxSegmentCol(sheet);
    const std::int64_t sheet_cols = max_col >= 0 ? std::int64_t{max_col} + project::kGridMargin : 5;
    // The grid must hold both the sheet as it is and the new segment, so the larger need counts in
    // each direction. The limit applies to the product: many rows may be acceptable in a narrow
    // grid and refused in a wide one.
    const std::int64_t rows = std::max(max_row + project::kGridMargin, sheet_rows);
    const std::int64_t cols = std::max(column + project::kGridMargin, sheet_cols);
    if (rows * cols > project::kMaxGridCells) throw base::EConvertError(too_large);
}

// Everything that can refuse the segment comes before PutCurrentLCSegment: loading, the type
// check, the question about replacing and the size check. An exception or a No up to that point
// leaves the task unchanged.
LibraryCommandEnd LibraryReadSegment(LibraryCommandEnv& env, int column) {
    const int kind = env.task.General.Tab_El;
    if (!IsLineKind(kind) || !model::CurrentLineSheet(env.task)) return LibraryCommandEnd::NoRefresh;

    ui::FileDialogOptions o;
    o.folder = env.config.Path_Library;
    o.filters = DialogFiltersFromText(
        "KORV120 V6 (*.llj;*.lcj)|*.llj;*.lcj|KORV120 V4/V5 (*.ll;*.lc)|*.ll;*.lc");
    const std::optional<std::string> path = env.dialogs.OpenFile(o);
    if (!path || path->empty()) return LibraryCommandEnd::Refresh;

    model::struct_varSegment_LC segment{};
    const std::string ext = LowerExtension(*path);
    // Only the two older extensions take the conversion path. Every other name, including one
    // without an extension, goes to the current loader.
    if (ext == ".ll" || ext == ".lc")
        project::ConvertLegacyLibrary(*path, segment);
    else
        project::LoadLibrarySegment(*path, segment);

    CheckLibrarySegmentType(kind, segment);
    const model::struct_sheetLC& sheet = *model::CurrentLineSheet(env.task);
    // Asked only when the destination column already holds a segment; a free column is filled
    // without a question.
    if (model::IndexOfSegment(sheet, column) >= 0 &&
        env.dialogs.Ask(env.texts.Lookup("TEXT", "main.replace_segment", "Заменить сегмент?"),
                        ui::MessageButtons::YesNo) != ui::MessageResult::Yes)
        return LibraryCommandEnd::NoRefresh;
    CheckLibrarySegmentFits(sheet, segment, column);

    // The loaded segment may carry the column it was saved from, so it is given the destination
    // column before it is stored.
    segment.General.Col = column;
    model::PutCurrentLCSegment(env.task, column, segment);
    // The callback is optional and runs only after the segment has been stored.
    if (env.mark_task_changed) env.mark_task_changed();
    return LibraryCommandEnd::Refresh;
}

LibraryCommandEnd ImportSiblingTask(LibraryCommandEnv& env, bool cable) {
    ui::FileDialogOptions o;
    o.folder = env.config.Path_Tasks;
    o.filters = DialogFiltersFromText(cable ? Message(env.texts, "sopenold2", "sOpenOld2")
                                            : Message(env.texts, "sopenold1", "sOpenOld1"));
    const std::optional<std::string> path = env.dialogs.OpenFile(o);
    if (!path || path->empty()) return LibraryCommandEnd::Refresh;
    // Unlike reading a segment, the import is handed the task itself and reports failure by a
    // code. Any code other than kLepImportOk becomes an exception with its text, so the task is
    // marked as changed only after success.
    const std::int32_t code = project::ImportLepTaskFile(env.task, *path, cable);
    if (code != project::kLepImportOk) throw base::EConvertError(project::LegacyImportErrorMessage(code));
    if (env.mark_task_changed) env.mark_task_changed();
    return LibraryCommandEnd::Refresh;
}

}  // namespace korv::mainwindow
