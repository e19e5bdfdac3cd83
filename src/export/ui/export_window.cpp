/*
 * Builds the export window's form, fills a workbook and two diagrams from the task, and shows one
 * sheet at a time, either in a grid or as a scrollable picture. FillExportForm has to run before
 * FormShow: the first builds the sheets, the second names, frames and shows them. After that the
 * tabs, the check boxes and the type buttons lead back to ShowActiveSheet, which picks grid or
 * diagram by Workbook.ActiveSheetIndex. The diagram side shares the viewport, the kept section and
 * the Updating flag, which stops the combo boxes from answering changes made by the code itself. A
 * view change ends in ShowChanged, through which the owner learns that it must redraw.
 */
#include "export/ui/export_window.h"

#include <algorithm>
#include <chrono>

#include "app/ui/form_translation.h"
#include "app/ui/icons.h"
#include "app/ui/language_texts.h"
#include "base/numbers.h"
#include "base/text.h"
#include "drawing/rounding.h"
#include "export/branch_sheets.h"
#include "export/calc_details_sheet.h"
#include "export/diagram_drawing.h"
#include "export/equipment_passport.h"
#include "export/line_parameters_sheet.h"
#include "export/line_report.h"
#include "model/current_sheet.h"
#include "model/result_tables.h"
#include "settings/languages.h"
#include "settings/paths.h"

namespace korv::exportx {

using app::Local;
using K = ui::ComponentKind;

namespace {

// The number of entries is remembered in StandardZoomCount; SetZoom puts any other percentage
// after them as one extra entry.
constexpr const char* kZoomItems = "85%\n100%\n115%\n130%\n150%";
// Shared by the action and its button, so that both captions stay the same.
constexpr const char* kXlsxCaption = "Сохранить как XLSX… (Excel / LibreOffice / Р7)";

// Takes either kind of separator: "C:\tasks/a.ini" gives "a.ini". A path without one comes back
// unchanged, and a path that ends in one gives an empty name.
std::string WithoutFolder(const std::string& path) {
    const auto pos = path.find_last_of("/\\");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

// The bold bit is added to the cell's style after the text is set, so other style bits the cell
// has at that moment are kept.
void BoldText(TExportSheet& s, std::int32_t col, std::int32_t row, const std::string& text) {
    s.SetCellText(col, row, text);
    s.GetOrCreateCell(col, row).FontStyle |= kFontBold;
}

// These two indexes must agree with ActiveDiagram, which returns a diagram for the same sheets and
// null for the rest.
bool IsDiagramSheet(int index) { return index == 3 || index == 4; }

}  // namespace

// Creates the components and fills c with their handles. The handles are bound by Build, so the
// settings after it cannot be moved in front of it.
void BuildExportForm(ui::FormModel& form, ExportFormComponents& c) {
    form.SetCaption("Экспорт результатов");
    // A button shows its action's caption (the same design text links them).
    auto button = [](const char* name, const char* parent, const char* text, const char* action,
                     ui::ComponentHandle* bind) {
        return ui::ComponentRow{.name = name, .kind = K::Button, .parent = parent, .text = text, .action = action,
                                .bind = bind};
    };
    // Rows refer to their parent and action by name. Each parent and each action stands above the
    // rows that name it; keep that order when adding a row.
    form.Build({
        {.name = "Action1", .kind = K::Action, .text = "Справка", .hint = "Справка (F1)", .bind = &c.Action1},
        {.name = "aZoomMinus", .kind = K::Action, .text = "Уменьшить", .bind = &c.aZoomMinus},
        {.name = "aZoomPlus", .kind = K::Action, .text = "Увеличить", .bind = &c.aZoomPlus},
        {.name = "aPreview", .kind = K::Action, .text = "Предварительный просмотр", .bind = &c.aPreview},
        {.name = "aCancel", .kind = K::Action, .text = "Закрыть", .bind = &c.aCancel},
        {.name = "aXLSX", .kind = K::Action, .text = kXlsxCaption,
         .bind = &c.aXLSX},
        {.name = "aExportLFL", .kind = K::Action, .text = "ОМП", .bind = &c.aExportLFL},
        {.name = "aExportTELVAN", .kind = K::Action, .text = "TELVAN", .bind = &c.aExportTELVAN},
        {.name = "aLibreOffice", .kind = K::Action, .text = "LibreOffice", .bind = &c.aLibreOffice},
        {.name = "aJSON", .kind = K::Action, .text = "JSON", .bind = &c.aJSON},
        {.name = "aP7", .kind = K::Action, .text = "Р7", .bind = &c.aP7},
        {.name = "aTip0", .kind = K::Action, .text = "Тип \"0\"", .bind = &c.aTip0},
        {.name = "aTip5", .kind = K::Action, .text = "Тип \"5\"", .bind = &c.aTip5},

        {.name = "Panel2", .kind = K::Panel, .flags = ui::cfHorizontal, .size = {0, 40}, .bind = &c.Panel2},
        {.name = "CheckBox1", .kind = K::CheckBox, .parent = "Panel2", .text = "Учитывать взаимоиндукцию",
         .size = {180, 0}, .bind = &c.CheckBox1},
        button("AdvGlowButton444", "Panel2", "LibreOffice", "aLibreOffice", &c.AdvGlowButton444),
        button("AdvGlowButtonR7", "Panel2", "Р7", "aP7", &c.AdvGlowButtonR7),
        {.name = "AdvPanel5", .kind = K::Panel, .parent = "Panel2", .flags = ui::cfHorizontal, .bind = &c.AdvPanel5},
        button("btnTip0", "AdvPanel5", "Тип \"0\"", "aTip0", &c.btnTip0),
        button("btnTip5", "AdvPanel5", "Тип \"5\"", "aTip5", &c.btnTip5),
        {.name = "lblTopGap", .kind = K::Label, .parent = "Panel2", .flags = ui::cfExpand},
        button("AdvGlowButton3", "Panel2", kXlsxCaption, "aXLSX", &c.AdvGlowButton3),
        button("AdvGlowButton2", "Panel2", "ОМП", "aExportLFL", &c.AdvGlowButton2),
        button("AdvGlowButton7", "Panel2", "TELVAN", "aExportTELVAN", &c.AdvGlowButton7),
        button("AdvGlowButton9", "Panel2", "JSON", "aJSON", &c.AdvGlowButton9),

        {.name = "WB", .kind = K::Panel, .flags = ui::cfExpand, .bind = &c.WB},
        {.name = "chkEngineeringMatrices", .kind = K::CheckBox, .parent = "WB",
         .text = "Включить матрицы в отчёт и XLSX", .bind = &c.chkEngineeringMatrices},
        {.name = "WBGrid", .kind = K::Panel, .parent = "WB", .flags = ui::cfExpand, .bind = &c.WBGrid},
        {.name = "DiagramPanel", .kind = K::Panel, .parent = "WB", .flags = ui::cfExpand | ui::cfHidden,
         .bind = &c.DiagramPanel},
        {.name = "DiagramTools", .kind = K::Panel, .parent = "DiagramPanel", .flags = ui::cfHorizontal,
         .bind = &c.DiagramTools},
        {.name = "DiagramSectionLabel", .kind = K::Label, .parent = "DiagramTools", .text = "Участок",
         .bind = &c.DiagramSectionLabel},
        {.name = "DiagramSections", .kind = K::ComboBox, .parent = "DiagramTools", .size = {305, 0},
         .bind = &c.DiagramSections},
        {.name = "DiagramZoom", .kind = K::ComboBox, .parent = "DiagramTools", .items = kZoomItems,
         .size = {90, 0}, .bind = &c.DiagramZoom},
        button("btnZoomMinus", "DiagramTools", "Уменьшить", "aZoomMinus", &c.btnZoomMinus),
        button("btnZoomPlus", "DiagramTools", "Увеличить", "aZoomPlus", &c.btnZoomPlus),
        {.name = "lblToolsGap", .kind = K::Label, .parent = "DiagramTools", .flags = ui::cfExpand},
        button("btnPreview", "DiagramTools", "Предварительный просмотр", "aPreview", &c.btnPreview),
        {.name = "TaskDiagramTools", .kind = K::Panel, .parent = "DiagramPanel",
         .flags = ui::cfHorizontal | ui::cfHidden, .bind = &c.TaskDiagramTools},
        {.name = "TaskDiagramViewLabel", .kind = K::Label, .parent = "TaskDiagramTools", .text = "Вид схемы",
         .bind = &c.TaskDiagramViewLabel},
        {.name = "TaskDiagramView", .kind = K::ComboBox, .parent = "TaskDiagramTools",
         .items = "Подробная схема\nКлассическая схема\nПаспорт участка", .size = {220, 0},
         .bind = &c.TaskDiagramView},
        {.name = "DiagramScroll", .kind = K::Panel, .parent = "DiagramPanel", .flags = ui::cfExpand,
         .bind = &c.DiagramScroll},
        {.name = "SheetTabs", .kind = K::Panel, .parent = "WB", .bind = &c.SheetTabs},

        {.name = "AdvPanel2", .kind = K::Panel, .flags = ui::cfHorizontal, .bind = &c.AdvPanel2},
        {.name = "lblBottomGap", .kind = K::Label, .parent = "AdvPanel2", .flags = ui::cfExpand},
        button("btnCancel", "AdvPanel2", "Закрыть", "aCancel", &c.btnCancel),
    });
    c.Action1->action->SetShortcut("F1");
    // Hidden, but still wired in the constructor to the same ExportXlsx as the visible XLSX
    // action.
    c.aLibreOffice->action->SetVisible(false);
    c.aP7->action->SetVisible(false);
    // Entry 2 is the passport view. The constructor derives the InputDiagram flags from this
    // choice, so the box and the picture start out in agreement.
    c.TaskDiagramView->SetItemIndex(2);
    // Entry 1 is 100%; FormShow replaces it with 50% before the window is seen.
    c.DiagramZoom->SetItemIndex(1);
    ui::SetActionIcon(*c.Action1->action, "info");
    ui::SetActionIcon(*c.aZoomMinus->action, "zoomminus");
    ui::SetActionIcon(*c.aZoomPlus->action, "zoomplus");
    ui::SetActionIcon(*c.aPreview->action, "preview");
    ui::SetActionIcon(*c.aCancel->action, "cancel");
    ui::SetActionIcon(*c.aXLSX->action, "excel");
    ui::SetActionIcon(*c.aJSON->action, "json");
    ui::SetActionIcon(*c.aExportTELVAN->action, "export");
    ui::SetActionIcon(*c.aExportLFL->action, "export");
    ui::SetActionIcon(*c.aLibreOffice->action, "libreoffice");
    ui::ApplyFormIcons(form);
    c.AdvPanel2->SetSpacing({0, 4, 40, 0});
}

// ---- The diagram's scroll box ----------------------------------------------------------------

std::int32_t DiagramViewport::MaxScrollX() const { return std::max(content_width - view_width, 0); }
// Zero when the content fits into the view. The limit is never negative, which std::clamp in
// ScrollTo needs: its upper bound may not lie below its lower one.
std::int32_t DiagramViewport::MaxScrollY() const { return std::max(content_height - view_height, 0); }

// Moves to the nearest position allowed and tells whether anything changed, so a caller can skip a
// redraw. With content 1000 wide and a view of 400, asking for x = 700 ends at 600; asking again
// returns false.
bool DiagramViewport::ScrollTo(std::int32_t x, std::int32_t y) {
    x = std::clamp(x, 0, MaxScrollX());
    y = std::clamp(y, 0, MaxScrollY());
    const bool moved = x != scroll_x || y != scroll_y;
    scroll_x = x;
    scroll_y = y;
    return moved;
}

// The part of the content now in view, in content coordinates: scrolled to 600 with a view 400
// wide, it runs from 600 to 1000.
drawing::Rect DiagramViewport::Visible() const {
    return {scroll_x, scroll_y, scroll_x + view_width, scroll_y + view_height};
}

// Whole days since 30 December 1899, the day count spreadsheets use for dates from March 1900 on;
// 1 January 1900 gives 2. The time of day is dropped.
double DayNumberOf(const ui::LocalDateTime& t) {
    using namespace std::chrono;
    // Both dates are plain calendar days, so the difference is not shifted by time zones or clock
    // changes.
    const sys_days day = year{t.year} / month{static_cast<unsigned>(t.month)} / static_cast<unsigned>(t.day);
    const sys_days origin = year{1899} / December / 30;
    return static_cast<double>((day - origin).count());
}

// ---- Creation --------------------------------------------------------------------------------

TFExport2::TFExport2(model::struct_Task& task, ExportServices services, drawing::Canvas& measure)
    : task_(task), services_(services), measure_(measure), model_(kExportFormName) {
    // Has to come first: everything below goes through the handles it fills.
    BuildExportForm(model_, c_);
    InputDiagram.TaskView = c_.TaskDiagramView->ItemIndex() == 0;
    InputDiagram.PassportView = c_.TaskDiagramView->ItemIndex() == 2;
    // Counted while the list still holds nothing but the standard entries. SetZoom cuts the list
    // back to this length before it adds its own.
    StandardZoomCount = static_cast<std::int32_t>(c_.DiagramZoom->Items().size());

    // Adapts a function without arguments to the action's handler. The handlers capture this, so
    // they are valid for as long as the window object stays where it is.
    auto on = [](const ui::Handle<K::Action>& a, std::function<void()> f) {
        a->action->OnExecute([f = std::move(f)](ui::Action&) { f(); });
    };
    on(c_.Action1, [this] { Help(); });
    on(c_.aZoomMinus, [this] { StepZoom(-5); });
    on(c_.aZoomPlus, [this] { StepZoom(+5); });
    on(c_.aPreview, [this] { Preview(); });
    // The hook is looked at when the action runs, not here, so the owner may set it after
    // construction.
    on(c_.aCancel, [this] {
        if (close) close();
    });
    on(c_.aXLSX, [this] { ExportXlsx(); });
    on(c_.aLibreOffice, [this] { ExportXlsx(); });
    on(c_.aP7, [this] { ExportXlsx(); });
    on(c_.aJSON, [this] { ExportJson(); });
    on(c_.aExportTELVAN, [this] { ExportTelvan(); });
    on(c_.aExportLFL, [this] { ExportLfl(); });
    // Turns type 5 into 0. The rebuilt sheet then needs its frames and colours again before it is
    // shown, hence the order of the three calls.
    on(c_.aTip0, [this] {
        SetBranchType(5, 0);
        StyleWorkbookCells();
        ShowActiveSheet();
    });
    // The opposite direction, type 0 into 5, with the same three steps.
    on(c_.aTip5, [this] {
        SetBranchType(0, 5);
        StyleWorkbookCells();
        ShowActiveSheet();
    });
    // One update sets the state of all three actions, so it does not matter which of them asks for
    // it.
    for (auto* a : {&c_.aZoomMinus, &c_.aZoomPlus, &c_.aPreview})
        (*a)->action->OnUpdate([this](ui::Action&) { DiagramActionsUpdate(); });

    // The preview grid: the window paints every cell itself, without grid
    // lines; the user may resize rows and columns.
    grid_.SetGridLineWidth(0);
    grid_.options.col_sizing = true;
    grid_.options.row_sizing = true;
    // The smallest grid that still has a cell beyond one fixed row and column. ShowActiveSheet
    // sets the real size.
    grid_.SetSize(2, 2);
    grid_.SetFixed(1, 1);
}

// A range test, so it depends on the line kinds being numbered without a gap. A new kind numbered
// between the two limits would count as a line task everywhere in this window.
bool TFExport2::IsLineTask() const {
    const std::int32_t kind = task_.General.Tab_El;
    return kind >= model::kTabOverhead && kind <= model::kTabOverheadCable;
}

// Read from the clock on every call, so a workbook saved after midnight carries the new day in its
// title even if the window was opened the day before.
double TFExport2::Today() const { return DayNumberOf(services_.clock.Now()); }

// The hook may be unset; then nothing is told and the state has still changed.
void TFExport2::ShowChanged() {
    if (view_changed) view_changed();
}

// ---- Filling ---------------------------------------------------------------------------------

void TFExport2::FillExportForm() {
    // Matches the BuildCalculationDetails call below, which builds the sheet without matrices.
    // UpdateMatricesOption compares against this value to decide whether to rebuild.
    MatricesShown = false;
    // Sheets and diagrams may still hold an earlier task, so all are emptied before any builder
    // runs.
    for (auto& sheet : Workbook.Sheets) sheet->ClearSheet();
    ClearDiagram(InputDiagram);
    ClearDiagram(ResultDiagram);
    ResultDiagram.PassportView = task_.General.Tab_El > model::kTabOverheadCable;
    // No section is kept yet. A scroll position is never negative, so -1 differs from any real one
    // and makes the first TrackVisibleSection look the section up.
    KeptSectionId = kNoSection;
    LastScrollX = -1;
    Workbook.ActiveSheetIndex = 0;
    const std::int32_t kind = task_.General.Tab_El;
    // Transformer and reactor tasks fill one branch sheet and the passports of ResultDiagram, then
    // leave; the line builders below must not run for them.
    if (kind == model::kTabTAT || kind == model::kTabReac) {
        const BranchSheetResult r = kind == model::kTabTAT ? BuildTatBranchExportSheet(Workbook, task_, Today())
                                                           : BuildReactorBranchExportSheet(Workbook, task_, Today());
        // StyleWorkbookCells needs these rows to know which columns hold numbers in each part of
        // the sheet.
        TatZeroInputRow = r.TatZeroInputRow;
        TatNeutralRow = r.TatNeutralRow;
        if (r.ShowSheetTabs) tabs_visible_ = true;
        FillEquipmentSections();
        return;
    }
    tabs_visible_ = true;
    ExportBuilder b{Workbook};
    SetupExportSheetColumns(b, task_, Today());
    // Clears sheets 1 to 4, so it has to run before the builders that fill them; later it would
    // wipe their work.
    PrepareLineSheets();
    BuildLinePassportSheets(b, task_, ResultDiagram, InputDiagram);
    BuildCalculationDetails(Workbook, task_, false);
    // PrepareLineSheets leaves sheet 4 active, so the first sheet is selected again.
    Workbook.ActiveSheetIndex = 0;
    Workbook.Sheets[0]->DefaultFont.Size = 9;
}

// Sheets 1 to 4 of a line task before the builders fill them; 1 and 2 get
// the title row with the file name and the date.
void TFExport2::PrepareLineSheets() {
    // Works through the active sheet index and leaves it at 4; the caller puts it back.
    for (int i = 1; i <= 4; ++i) {
        Workbook.ActiveSheetIndex = i;
        TExportSheet& s = Workbook.GetActiveSheet();
        s.ClearSheet();
        s.FixedCols = 1;
        s.FixedRows = 1;
        s.SetFirstColumnWidth(20);
        switch (i) {
            case 1: {
                s.ColCount = 25;
                s.RowCount = 5;
                // Every column first gets 95, then the table below overrides some. Columns 7, 8,
                // 11, 15 and 16 are not in the table and keep 95.
                for (int col = 1; col <= 16; ++col) s.SetColumnWidth(col, 95);
                const std::pair<int, int> widths[] = {{1, 85},  {2, 55},  {3, 55},  {4, 65},  {5, 150}, {6, 150},
                                                      {9, 100}, {10, 35}, {12, 65}, {13, 65}, {14, 75}};
                for (auto [col, px] : widths) s.SetColumnWidth(col, px);
                break;
            }
            case 2:
                s.ColCount = 25;
                s.RowCount = 5;
                break;
            case 3:
                s.ColCount = 10;
                s.RowCount = 5;
                break;
            default:
                s.DefaultFont.Size = 7;
                s.ColCount = 15;
                s.RowCount = 10;
                break;
        }
        // Sheets 3 and 4 are shown as diagrams and get no title row.
        if (i > 2) continue;
        s.DefaultFont.Size = 9;
        // One row more for the title, 5 becoming 6.
        s.RowCount += 1;
        BoldText(s, 1, 1, Local().ukorvS4 + ":");
        s.SetCellText(2, 1, WithoutFolder(task_.General.Task_Name));
        // Starts at column 2 and takes four columns, 2 to 5; the date below starts at 7 and takes
        // 7 and 8. The list of columns for the rule under them has to follow these spans.
        s.MergeCells(2, 1, 4, 1);
        BoldText(s, 6, 1, Local().s2023_Date);
        s.SetCellText(7, 1, DayNumberToDateText(Today()));
        s.MergeCells(7, 1, 2, 1);
        // Two blanks: a rule under the file name and the date.
        for (int col : {2, 3, 4, 5, 7, 8}) s.SetCellText(col, 2, "  ");
    }
}

// Makes one passport section per used row of the transformer or reactor segment, paired with the
// calculated result of that row.
void TFExport2::FillEquipmentSections() {
    ResultDiagram.PassportView = true;
    const bool transformer = task_.General.Tab_El == model::kTabTAT;
    auto result_of = [this](std::size_t k) {
        // Results are looked up by column, and the first row's column is 3: row 0 takes column 3,
        // row 2 takes column 5.
        model::struct_SegmentResult r = model::FindSegmentResult(task_.varResults, static_cast<std::int32_t>(k) + 3);
        // When no result is found, a blank one marked with -1 goes to the passport builder, so no
        // leftover values get in.
        if (r.idCurrent < 0) {
            r = model::struct_SegmentResult{};
            r.idCurrent = -1;
        }
        return r;
    };
    // One section per row of the segment, its passport from the row and
    // the result at the row's column.
    auto add_rows = [&](const auto& rows, const auto& title_of, const auto& build) {
        // Unused rows are skipped, but k still counts them, which keeps section number and result
        // column tied to the row. With rows 0 and 2 used, the sections are numbered 1 and 3, not 1
        // and 2.
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (rows[k].idCurrent < 0) continue;
            TDiagramSection& s = AddDiagramSection(ResultDiagram, static_cast<std::int32_t>(k) + 1,
                                                   base::Trim(rows[k].Name + " " + title_of(rows[k])), "", false);
            build(s.Passport, rows[k], result_of(k));
        }
    };
    // The two row types have no common base here; add_rows is a generic lambda, instantiated once
    // for each, with its own title getter and passport builder.
    if (transformer)
        add_rows(model::GetCurrentTATSegment(task_, 2).Lines, [](const model::struct_varTAT& r) { return r.TAT.Title; },
                 BuildTATPassport);
    else
        add_rows(model::GetCurrentReacSegment(task_, 2).Lines,
                 [](const model::struct_varReac& r) { return r.Reac.Title; }, BuildReactorPassport);
}

void TFExport2::FormShow() {
    // Goes first, so that the captions set further down are the ones that stay.
    ui::TranslateFormCaptions(model_, ui::CurrentLanguageTexts());
    // Without results the exports are disabled. The OMP export also needs a line task, a condition
    // ExportLfl checks again itself.
    const bool has_results = !task_.varResults.Results.empty();
    for (auto* a : {&c_.aXLSX, &c_.aJSON, &c_.aLibreOffice, &c_.aP7, &c_.aExportTELVAN})
        (*a)->action->SetEnabled(has_results);
    c_.aExportLFL->action->SetEnabled(has_results && IsLineTask());
    c_.CheckBox1->SetCheckState(0);
    c_.CheckBox1->SetVisible(IsLineTask());
    // 50% is not a standard entry, so it is added to the end of the zoom list. No layout happens
    // here; the diagram reads the zoom when it is rebuilt.
    SetZoom(50);
    c_.chkEngineeringMatrices->SetCheckState(0);
    std::string caption = app::LangText("engineering.include_matrices");
    // A text equal to its own key counts as missing from the language file. The caption then falls
    // back to Russian for Russian.ini and to English for any other file.
    if (caption == "engineering.include_matrices")
        caption = WithoutFolder(app::GetLanguageFileName()) == "Russian.ini" ? "Включить матрицы в отчёт и XLSX"
                                                                             : "Include matrices in the report and XLSX";
    c_.chkEngineeringMatrices->SetCaption(caption);
    // Runs after the box was cleared: if matrices were still shown, the details sheet is rebuilt
    // without them.
    UpdateMatricesOption();
    tabs_visible_ = true;
    c_.DiagramSectionLabel->SetCaption(IsLineTask() ? Local().sSegment : app::LangText("equipment.apparatus"));
    NameSheets();
    // Goes with NameSheets, which has just selected tab 0, so tab and sheet agree.
    Workbook.ActiveSheetIndex = 0;
    // Column 16 stays in reach, because the colouring of columns 8 and 13 reads it; the preview
    // ends there too.
    if (IsLineTask()) Workbook.Sheets[0]->HideColumns(17, 30);
    StyleWorkbookCells();
    ShowActiveSheet();
}

void TFExport2::FormClose() {
    // Ends a drag before the diagram it moves is emptied. FormShow does not refill what is cleared
    // here, so another show needs FillExportForm first.
    StopPanning();
    for (auto& sheet : Workbook.Sheets) sheet->ClearSheet();
    ClearDiagram(InputDiagram);
    ClearDiagram(ResultDiagram);
    KeptSectionId = kNoSection;
    LastScrollX = -1;
    Workbook.ActiveSheetIndex = 0;
}

// The names serve both the tabs and the saved workbook, so this runs before showing and again
// before saving.
void TFExport2::NameSheets() {
    const std::string names[] = {Local().sSheet1, Local().sSheet2, Local().sSheet3, Local().sSheet4,
                                 Local().sSheet5};
    for (int i = 0; i < TExportWorkbook::kSheetCount; ++i) Workbook.Sheets[static_cast<std::size_t>(i)]->Name = names[i];
    if (task_.General.Tab_El == model::kTabTAT) Workbook.Sheets[0]->Name = "T-AT";
    if (task_.General.Tab_El == model::kTabReac) Workbook.Sheets[0]->Name = app::LangText("export.reactor_sheet");
    tabs_.clear();
    if (IsLineTask()) {
        // In a line task the tab number equals the sheet number. Other tasks have two tabs, and
        // the second stands for sheet 4; SheetTabsChange does that translation.
        for (auto& sheet : Workbook.Sheets) tabs_.push_back(sheet->Name);
    } else {
        tabs_ = {Local().sSheet1, Workbook.Sheets[4]->Name};
    }
    // Resets the tab but not Workbook.ActiveSheetIndex. A caller that keeps its sheet must save
    // and restore tab_index_, as BuildAndSaveWorkbook does.
    tab_index_ = 0;
}

// Brings the details sheet in line with the matrices box. It can be called at any time, since
// nothing is rebuilt unless the box and MatricesShown differ.
void TFExport2::UpdateMatricesOption() {
    if (!IsLineTask()) {
        c_.chkEngineeringMatrices->SetVisible(false);
        return;
    }
    c_.chkEngineeringMatrices->SetVisible(true);
    const bool shown = c_.chkEngineeringMatrices->visible && c_.chkEngineeringMatrices->CheckState() == 1;
    // FormShow, OnInput and BuildAndSaveWorkbook all run StyleWorkbookCells after this, so that
    // the newly built cells get their frames as well.
    if (shown != MatricesShown) {
        MatricesShown = shown;
        BuildCalculationDetails(Workbook, task_, shown);
    }
}

// ---- Frames and numbers ----------------------------------------------------------------------

namespace {

// The sides of b on the outer edge of the range at (c, r).
std::uint8_t OuterSides(std::uint8_t b, const MergeRange& m, std::int32_t c, std::int32_t r) {
    // Right and Bottom lie one past the range, hence the - 1. For a range with Left 2, Right 6 and
    // a single row, with all four sides in b, column 2 gets top, bottom and left, column 3 top and
    // bottom, column 5 top, bottom and right.
    std::uint8_t sides = 0;
    if (r == m.Top) sides |= b & kBorderTop;
    if (r == m.Bottom - 1) sides |= b & kBorderBottom;
    if (c == m.Left) sides |= b & kBorderLeft;
    if (c == m.Right - 1) sides |= b & kBorderRight;
    return sides;
}

// A merged range takes its frame from its first cell; the others get the sides that lie on the
// range's outer edge, so the frame closes around the whole range.
void SpreadMergeBorders(TExportSheet& sheet) {
    for (const MergeRange& m : sheet.Merges) {
        const TExportCell* top_left = sheet.FindCell(m.Left, m.Top);
        if (!top_left) continue;
        // Copied out, so the loop does not go back to the pointer after it has added cells to the
        // sheet.
        const std::uint8_t b = top_left->Borders;
        for (std::int32_t r = m.Top; r < m.Bottom; ++r)
            for (std::int32_t c = m.Left; c < m.Right; ++c) {
                // The first cell keeps its full set, as the source for the range. FrameSides cuts
                // it down to the outer edge when painting.
                if (c == m.Left && r == m.Top) continue;
                const std::uint8_t sides = OuterSides(b, m, c, r);
                // An existing inner cell loses its sides, while a missing one is created just when
                // it has a side to carry, so large ranges do not fill the sheet with empty cells.
                if (TExportCell* cell = sheet.FindCell(c, r))
                    cell->Borders = sides;
                else if (sides != 0)
                    sheet.GetOrCreateCell(c, r).Borders = sides;
            }
    }
}

}  // namespace

// Sets frames, font colours and numeric cells from the sheets' present content. Frames are worked
// out from zero each time, so it may be run again after any rebuild, and it must be, because new
// cells have not been through it.
void TFExport2::StyleWorkbookCells() {
    const std::int32_t kind = task_.General.Tab_El;
    const bool equipment = kind == model::kTabTAT || kind == model::kTabReac;
    for (std::size_t index = 0; index < Workbook.Sheets.size(); ++index) {
        TExportSheet& sheet = *Workbook.Sheets[index];
        for (const std::int64_t key : sheet.GetCellKeys()) {
            const std::int32_t col = ExportKeyCol(key), row = ExportKeyRow(key);
            // Row 0 and column 0 are the grid's headings and get no frame.
            if (col == 0 || row == 0) continue;
            TExportCell& cell = *sheet.FindCell(col, row);
            // A copy, because the conversion further down changes the cell while its text is still
            // needed.
            const std::string text = cell.Text;
            cell.Borders = 0;
            // The heading row of an equipment sheet: filled cells are boxed, without regard to
            // NoAutoFrame.
            if (equipment && row == 1) {
                if (!text.empty()) cell.Borders = 15;
            } else if (kind == model::kTabReac && row >= 3 && col <= 12) {
                if (row == 3) {
                    // The caption row is one range over columns 1 to 12: its
                    // first cell carries the right edge too, or the box
                    // would stay open on the right once the range's sides
                    // are spread.
                    MergeRange m{col, row, col + 1, row + 1};
                    // m starts as the single cell and is replaced when the cell belongs to a
                    // range, so the edge tests below work for both.
                    sheet.FindMergeSpan(col, row, m);
                    cell.Borders = kBorderTop | kBorderBottom;
                    if (m.Left == 1) cell.Borders |= kBorderLeft;
                    if (m.Right - 1 == 12) cell.Borders |= kBorderRight;
                } else if (!sheet.GetCellText(12, row).empty()) {
                    // Below the caption, column 12 decides for the row: if it is filled, the cells
                    // in columns 1 to 12 are boxed even when they are empty.
                    cell.Borders = 15;
                }
            } else if (!text.empty() && !cell.NoAutoFrame) {
                // Two blanks are the mark PrepareLineSheets leaves for a rule, so they get a top
                // line and no box. Rotated text matches neither branch and stays without a frame.
                if (text == "  ")
                    cell.Borders = kBorderTop;
                else if (cell.TextRotation == 0)
                    cell.Borders = 15;
            }
            // Both colours are assigned, not just the grey, so the cells turn black again when
            // column 16 no longer says "5".
            if (!equipment && index == 0 && (col == 8 || col == 13))
                cell.FontColor = sheet.GetCellText(16, row) == "5" ? 0x808080 : 0;
            // Figures that the builder wrote as text become numbers. Cells that are numeric
            // already are passed over, so a second run does no harm.
            if (equipment && index == 0 && cell.Kind == ckText) {
                bool convert = false;
                if (kind == model::kTabTAT && row >= 3) {
                    // The transformer sheet has three parts with figures in different columns. If
                    // TatZeroInputRow is 10 and TatNeutralRow 14, row 9 converts columns 7 to 12,
                    // row 12 columns 6 and 7, and row 14 columns 6 to 9.
                    if (row < TatZeroInputRow)
                        convert = col >= 7 && col <= 12;
                    else if (row < TatNeutralRow)
                        convert = col == 6 || col == 7;
                    else
                        convert = col >= 6 && col <= 9;
                } else if (kind == model::kTabReac && row >= 5) {
                    convert = col >= 7 && col <= 11;
                }
                double value = 0;
                // Text that does not parse as a number, such as a dash, stays text.
                if (convert && base::TryParseDouble(text, value)) sheet.SetCellFloat(col, row, value);
            }
        }
        // Has to wait until the sheet's cells are all done, as the loop above resets the borders
        // of every cell it visits and would undo the spread sides.
        SpreadMergeBorders(sheet);
    }
}

// ---- Showing a sheet ---------------------------------------------------------------------------

void TFExport2::ShowActiveSheet() {
    // Comes before the sheet's size is read, since a rebuild of the details may change it.
    UpdateMatricesOption();
    const int active = Workbook.ActiveSheetIndex;
    const bool diagram = IsDiagramSheet(active);
    c_.DiagramPanel->SetVisible(diagram);
    c_.TaskDiagramTools->SetVisible(active == 3);
    c_.WBGrid->SetVisible(!diagram);
    // The type buttons and the OMP action belong to the first sheet of a line task and are hidden
    // everywhere else.
    const bool types = active == 0 && IsLineTask();
    c_.AdvPanel5->SetVisible(types);
    c_.aExportLFL->action->SetVisible(types);
    if (diagram) {
        RebuildDiagramView();
        ShowChanged();
        return;
    }
    const TExportSheet& sheet = Workbook.GetActiveSheet();
    int cols = sheet.ColCount;
    // Shows columns 0 to 16 at most; what lies beyond is hidden on this sheet anyway.
    if (active == 0 && IsLineTask() && cols > 16) cols = 17;
    // At least two, so one column remains beside a fixed one; the rows follow the same rule.
    cols = std::max(cols, 2);
    const int rows = std::max(sheet.RowCount, 2);
    grid_.BeginUpdate();
    grid_.SetSize(cols, rows);
    grid_.SetFixed(sheet.FixedCols, sheet.FixedRows);
    // A hidden column stays in the grid with width 0, so grid and sheet column numbers are the
    // same for the painter. Widths are kept for 96 pixels per inch: 100 becomes 150 at 144.
    for (int c = 0; c < cols; ++c)
        grid_.SetColWidth(c, sheet.IsColumnHidden(c) ? 0 : drawing::MulDiv(sheet.GetColumnWidth(c), PixelsPerInch, 96));
    for (int r = 0; r < rows; ++r) grid_.SetRowHeight(r, drawing::MulDiv(sheet.GetRowHeight(r), PixelsPerInch, 96));
    grid_.EndUpdate();
    ShowChanged();
}

void TFExport2::SheetTabsChange(int tab) {
    if (tab < 0 || tab >= static_cast<int>(tabs_.size())) return;
    StopPanning();
    // Must run while the old sheet is still active, because it reads the scroll position against
    // that sheet's diagram.
    TrackVisibleSection();
    tab_index_ = tab;
    // Equipment tasks have two tabs, and tab 1 stands for sheet 4; in a line task the number is
    // used as it is.
    Workbook.ActiveSheetIndex = !IsLineTask() && tab == 1 ? 4 : tab;
    ShowActiveSheet();
}

// Finds the component by address and passes the change on; components not listed are ignored.
void TFExport2::OnInput(ui::Component& c) {
    if (&c == c_.DiagramSections.get()) {
        DiagramSectionsChange();
        ShowChanged();
    } else if (&c == c_.DiagramZoom.get()) {
        DiagramZoomChange();
    } else if (&c == c_.TaskDiagramView.get()) {
        TaskDiagramViewChange();
    } else if (&c == c_.chkEngineeringMatrices.get()) {
        // Rebuilds the details, then frames them. Turning the matrices on also jumps to tab 2,
        // where they are shown; otherwise the present sheet is refreshed.
        UpdateMatricesOption();
        StyleWorkbookCells();
        if (MatricesShown && tab_index_ != 2)
            SheetTabsChange(2);
        else
            ShowActiveSheet();
    } else if (&c == c_.CheckBox1.get()) {
        // The picture of sheet 4 is laid out again at once. Elsewhere the box is simply read at
        // the next layout or export.
        if (Workbook.ActiveSheetIndex == 4) {
            TrackVisibleSection();
            RebuildDiagramView();
            ShowChanged();
        }
    }
}

// ---- The cell painter ------------------------------------------------------------------------

std::uint8_t TFExport2::FrameSides(const TExportSheet& sheet, int col, int row) const {
    const TExportCell* cell = sheet.FindCell(col, row);
    if (!cell) return 0;
    MergeRange m;
    // Within a range just the outer sides count. The first cell still holds the full set, and
    // without this cut its right or bottom line would run through the merged area.
    if (!sheet.FindMergeSpan(col, row, m)) return cell->Borders;
    return OuterSides(cell->Borders, m, col, row);
}

// Paints one grid cell in the order background, frame, text, cursor. A merged range has no painter
// of its own: each of its cells draws the text of the whole range, clipped to its own rectangle,
// and the pieces join up.
void TFExport2::WBGridDrawCell(drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect,
                               ui::GridCellState state) {
    const TExportSheet& sheet = Workbook.GetActiveSheet();
    const TExportCell* cell = sheet.FindCell(col, row);
    const TExportCell* content = cell;
    drawing::Rect text_rect = rect;
    MergeRange m;
    const bool merged = sheet.FindMergeSpan(col, row, m);
    if (merged) {
        content = sheet.FindCell(m.Left, m.Top);
        // Grows the text rectangle to the full range. With columns 2 to 5 being 55, 55, 65 and 150
        // wide, painting column 3 moves the left edge out by 55 and the right edge by 65 + 150 =
        // 215.
        for (int c = m.Left; c < col; ++c) text_rect.Left -= grid_.ColWidth(c);
        for (int c = col + 1; c < m.Right; ++c) text_rect.Right += grid_.ColWidth(c);
        for (int r = m.Top; r < row; ++r) text_rect.Top -= grid_.RowHeight(r);
        for (int r = row + 1; r < m.Bottom; ++r) text_rect.Bottom += grid_.RowHeight(r);
    }

    ExportColor fill = sheet.GetCellFillColor(col, row, false);
    // The cell's own colour wins, then that of the range's first cell, then the default for fixed
    // or ordinary cells.
    if (fill == kNoColor && merged) fill = sheet.GetCellFillColor(m.Left, m.Top, false);
    if (fill == kNoColor) fill = state.fixed ? drawing::clBtnFace : drawing::clWhite;
    canvas.brush.Style = drawing::BrushStyle::Solid;
    canvas.brush.Color = fill;
    canvas.FillRect(rect);

    if (cell) {
        std::uint8_t sides = FrameSides(sheet, col, row);
        // A shared edge is drawn once, by the cell on its left or above,
        // unless that cell is scrolled out of view.
        if (col > grid_.LeftCol() && (FrameSides(sheet, col - 1, row) & kBorderRight)) sides &= ~kBorderLeft;
        if (row > grid_.TopRow() && (FrameSides(sheet, col, row - 1) & kBorderBottom)) sides &= ~kBorderTop;
        canvas.pen = drawing::Pen{drawing::clBlack, 1, drawing::PenStyle::Solid};
        auto line = [&canvas](int x1, int y1, int x2, int y2) {
            canvas.MoveTo(x1, y1);
            canvas.LineTo(x2, y2);
        };
        if (sides & kBorderTop) line(rect.Left, rect.Top, rect.Right, rect.Top);
        // The rectangle ends one past its last pixel, so the bottom and right lines are drawn at -
        // 1 to stay inside the cell.
        if (sides & kBorderBottom) line(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom - 1);
        if (sides & kBorderLeft) line(rect.Left, rect.Top, rect.Left, rect.Bottom);
        if (sides & kBorderRight) line(rect.Right - 1, rect.Top, rect.Right - 1, rect.Bottom);
    }

    // The two-blank cells used as rules stop here: they have a frame but no text to draw.
    if (content && !base::Trim(content->Text).empty()) {
        std::string text = content->Text;
        // On the details sheet numbers are formatted from their value, with four decimals if the
        // sheet names no format. Other sheets show the stored text.
        if (Workbook.ActiveSheetIndex == 2 && content->Kind == ckNumber)
            text = base::Format(sheet.NumberFormat.empty() ? "%.4f" : sheet.NumberFormat, {content->Value});
        // Clip, font and brush change from here on; RestoreState puts them back, or the next cell
        // would be drawn inside this one's clip.
        const int state_no = canvas.SaveState();
        canvas.IntersectClip(rect);
        canvas.font.Name = sheet.DefaultFont.Name;
        // From points to pixels: 9 points at 96 pixels per inch give 12.
        canvas.font.Height = -drawing::MulDiv(content->FontSize, PixelsPerInch, 72);
        canvas.font.Bold = (content->FontStyle & kFontBold) != 0;
        canvas.font.Italic = (content->FontStyle & kFontItalic) != 0;
        canvas.font.Color = content->FontColor;
        canvas.font.Orientation = 0;
        canvas.brush.Style = drawing::BrushStyle::Clear;
        if (content->TextRotation == 0) {
            drawing::Rect t = text_rect;
            t.Left += 3;
            t.Right -= 3;
            drawing::TextFormat format;
            format.Align = content->HorzAlign == 1   ? drawing::TextAlign::Right
                           : content->HorzAlign == 2 ? drawing::TextAlign::Center
                                                     : drawing::TextAlign::Left;
            if (content->WrapText) {
                format.SingleLine = false;
                format.WordWrap = true;
                // Centres the wrapped block by its measured height: 24 high in a cell of 40 moves
                // down by 8. A block taller than the cell starts at the top, so its first lines
                // stay readable.
                const int h = canvas.WrappedTextHeight(text, t.Width());
                t.Top += std::max((t.Height() - h) / 2, 0);
            } else {
                format.VCenter = true;
            }
            canvas.TextRect(t, text, format);
        } else {
            // Measured before the font is turned, so Width is still the length of the text and
            // Height its line height.
            const drawing::TextSize size = canvas.TextExtent(text);
            canvas.font.Orientation = content->TextRotation * 10;
            // The position suits text running upwards, where the height counts across and the
            // width counts down. For a cell 40 by 100 and text 60 by 12, it starts at x = 14, y =
            // 80 and ends at y = 20, centred both ways.
            canvas.TextOut((text_rect.Left + text_rect.Right - size.Height) / 2,
                           (text_rect.Top + text_rect.Bottom + size.Width) / 2, text);
            canvas.font.Orientation = 0;
        }
        canvas.RestoreState(state_no);
    }

    // Drawn last so that it lies over the frame. The second, inner outline is left out in cells
    // too small to hold it.
    if (!state.fixed && grid_.current() == ui::GridCoord{col, row}) {
        canvas.pen = drawing::Pen{kHighlightColor, 1, drawing::PenStyle::Solid};
        canvas.brush.Style = drawing::BrushStyle::Clear;
        canvas.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
        if (rect.Width() >= 5 && rect.Height() >= 5)
            canvas.Rectangle(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
}

// ---- The diagram view --------------------------------------------------------------------------

TExportLineDiagram* TFExport2::ActiveDiagram() {
    if (Workbook.ActiveSheetIndex == 3) return &InputDiagram;
    if (Workbook.ActiveSheetIndex == 4) return &ResultDiagram;
    return nullptr;
}

void TFExport2::RebuildDiagramView() {
    TExportLineDiagram* diagram = ActiveDiagram();
    // Updating means that a list is being changed by code; rebuilding from such a change would
    // call back into itself.
    if (Updating || !diagram) return;
    {
        // Covers the changes to the section list and ends with this block. DiagramSectionsChange
        // below returns at once while the flag is set, so it has to stay outside.
        ui::ScopedFlag updating(Updating);
        LayoutDiagram(*diagram, measure_, PixelsPerInch, CurrentZoom(), c_.CheckBox1->CheckState() == 1);
        // The old position belongs to the old layout. DiagramSectionsChange scrolls to the
        // selected section afterwards.
        viewport_.scroll_x = 0;
        viewport_.scroll_y = 0;
        // Never smaller than the view, so a small diagram leaves nothing to scroll.
        viewport_.content_width = std::max(diagram->DiagramWidth, viewport_.view_width);
        viewport_.content_height = std::max(diagram->DiagramHeight, viewport_.view_height);
        std::vector<std::string> items;
        int selected = -1;
        for (std::size_t i = 0; i < diagram->Sections.size(); ++i) {
            const TDiagramSection& s = *diagram->Sections[i];
            items.push_back(s.Subtitle.empty() ? s.Caption : s.Caption + "  ·  " + s.Subtitle);
            // List entries and Sections share their index. The kept section is found by Id, so the
            // selection survives a new zoom or view; the first match counts.
            if (s.Id == KeptSectionId && selected < 0) selected = static_cast<int>(i);
        }
        // Falls back to the first section; an empty diagram leaves -1, which DiagramSectionsChange
        // ignores.
        if (selected < 0 && !items.empty()) selected = 0;
        c_.DiagramSections->SetItems(std::move(items));
        c_.DiagramSections->SetItemIndex(selected);
    }
    DiagramSectionsChange();
}

void TFExport2::SetDiagramViewSize(int width, int height) {
    viewport_.view_width = std::max(width, 0);
    viewport_.view_height = std::max(height, 0);
    const TExportLineDiagram* diagram = ActiveDiagram();
    const int w = diagram ? diagram->DiagramWidth : 0, h = diagram ? diagram->DiagramHeight : 0;
    viewport_.content_width = std::max(w, viewport_.view_width);
    viewport_.content_height = std::max(h, viewport_.view_height);
    // Scrolls to where it already is, to apply the new limits: at 600 of 1000 with the view grown
    // from 400 to 500, it moves back to 500.
    viewport_.ScrollTo(viewport_.scroll_x, viewport_.scroll_y);
}

// Does not report the change or update the kept section; TrackVisibleSection catches up with the
// latter before the next rebuild.
void TFExport2::ScrollDiagram(int x, int y) { viewport_.ScrollTo(x, y); }

// Notes which section the user has scrolled to, so that a rebuild can return to it. Call it before
// the layout, the zoom or the active sheet changes, as the position has no meaning afterwards.
void TFExport2::TrackVisibleSection() {
    const TExportLineDiagram* diagram = ActiveDiagram();
    if (!diagram || !c_.DiagramPanel->visible) return;
    const int x = viewport_.scroll_x;
    // An unmoved view keeps its section. This matters near the right end: a section picked from
    // the list may not reach the left edge because scrolling stops earlier, and a lookup by
    // position would name a different one.
    if (x == LastScrollX) return;
    const std::int32_t index = DiagramSectionAt(*diagram, x);
    if (index >= 0) KeptSectionId = diagram->Sections[static_cast<std::size_t>(index)]->Id;
    LastScrollX = x;
}

void TFExport2::DiagramSectionsChange() {
    const TExportLineDiagram* diagram = ActiveDiagram();
    if (Updating || !diagram) return;
    const int index = c_.DiagramSections->ItemIndex();
    if (index < 0 || index >= static_cast<int>(diagram->Sections.size())) return;
    const TDiagramSection& s = *diagram->Sections[static_cast<std::size_t>(index)];
    KeptSectionId = s.Id;
    // Brings the section's left edge to just after the diagram's margin and leaves the vertical
    // position alone.
    viewport_.ScrollTo(std::max(s.XLeft - DiagramLeftMargin(*diagram), 0), viewport_.scroll_y);
    // Taken from the viewport after the move, since ScrollTo may have stopped short of the
    // position asked for.
    LastScrollX = viewport_.scroll_x;
}

void TFExport2::DiagramZoomChange() {
    if (Updating) return;
    // Before the rebuild, which lays the sections out anew and resets the scroll position.
    TrackVisibleSection();
    RebuildDiagramView();
    ShowChanged();
}

void TFExport2::TaskDiagramViewChange() {
    const int item = c_.TaskDiagramView->ItemIndex();
    // The box controls the input diagram on sheet 3 and no other.
    if (Updating || Workbook.ActiveSheetIndex != 3 || item < 0) return;
    // The classic view, entry 1, is the case where both flags are false.
    const bool task_view = item == 0, passport_view = item == 2;
    if (task_view == InputDiagram.TaskView && passport_view == InputDiagram.PassportView) return;
    StopPanning();
    TrackVisibleSection();
    InputDiagram.TaskView = task_view;
    InputDiagram.PassportView = passport_view;
    RebuildDiagramView();
    ShowChanged();
}

void TFExport2::DiagramActionsUpdate() {
    const TExportLineDiagram* diagram = ActiveDiagram();
    const bool has_sections = diagram && !diagram->Sections.empty();
    c_.aPreview->action->SetEnabled(has_sections);
    c_.aZoomPlus->action->SetEnabled(has_sections);
    // 5% is the lowest step StepZoom goes to, so there is nothing left to reduce at that point.
    c_.aZoomMinus->action->SetEnabled(has_sections && CurrentZoom() > 5);
}

// Reads the percentage from the chosen entry, or from the box's text when no entry is chosen.
// "85%" gives 85; text that is no number, zero, a negative value or one above 100000 gives 100, so
// the layout always gets a usable zoom.
int TFExport2::CurrentZoom() const {
    const ui::Component& zoom = *c_.DiagramZoom;
    const int index = zoom.ItemIndex();
    std::string text = index >= 0 && index < static_cast<int>(zoom.Items().size())
                           ? zoom.Items()[static_cast<std::size_t>(index)]
                           : zoom.Text();
    if (const auto pos = text.find('%'); pos != std::string::npos) text.erase(pos, 1);
    std::int64_t value = 0;
    if (!base::TryParseInt(text, value) || value <= 0 || value > 100000) return 100;
    return static_cast<int>(value);
}

// Changes the box and nothing else. The flag keeps the change from starting a rebuild, so the
// caller has to see to that, as StepZoom does with DiagramZoomChange.
void TFExport2::SetZoom(int value) {
    const std::string text = std::to_string(value) + "%";
    ui::ScopedFlag updating(Updating);
    ui::Component& zoom = *c_.DiagramZoom;
    std::vector<std::string> items = zoom.Items();
    const auto standard = static_cast<std::size_t>(std::max(StandardZoomCount, 0));
    // Drops the extra entry of an earlier call, so the list holds at most one beyond the standard
    // ones.
    if (items.size() > standard) items.resize(standard);
    auto found = std::find(items.begin(), items.end(), text);
    // Worked out before push_back, which may invalidate the iterator. For a new entry it is the
    // old length, exactly where the entry lands: 50% after five standard entries gets index 5.
    int index = static_cast<int>(found - items.begin());
    if (found == items.end()) items.push_back(text);
    if (items != zoom.Items()) zoom.SetItems(items);
    zoom.SetItemIndex(index);
}

void TFExport2::StepZoom(int delta) {
    if (!ActiveDiagram()) return;
    const int z = CurrentZoom();
    // Stops at 5: from 7 a step down would give 2 and becomes 5, and from 5 nothing changes, so
    // the next line leaves.
    const int next = z + delta > 4 ? z + delta : 5;
    if (next == z) return;
    SetZoom(next);
    DiagramZoomChange();
}

void TFExport2::DiagramPaintMouseDown(bool left, drawing::Point screen) {
    if (!left) return;
    // Kept in screen coordinates, which do not shift when the diagram scrolls under the pointer.
    PanOrigin = screen;
    Panning = true;
    ShowChanged();
}

void TFExport2::DiagramPaintMouseMove(bool left_held, drawing::Point screen) {
    if (!Panning) return;
    // Ends a drag whose button release never reached this window.
    if (!left_held) {
        StopPanning();
        return;
    }
    // The diagram follows the pointer, so the scroll goes the other way: a move from 500 to 520
    // takes the position from 100 to 80.
    if (viewport_.ScrollTo(viewport_.scroll_x + PanOrigin.X - screen.X, viewport_.scroll_y + PanOrigin.Y - screen.Y))
        ShowChanged();
    // Moved along even when the scroll was stopped at a limit, so dragging back takes effect at
    // once.
    PanOrigin = screen;
}

void TFExport2::DiagramPaintMouseUp(bool left) {
    if (left) StopPanning();
}

void TFExport2::StopPanning() {
    // Callers need not check for a drag; without one there is no redraw.
    if (!Panning) return;
    Panning = false;
    ShowChanged();
}

void TFExport2::DiagramPaintPaint(drawing::Canvas& canvas, const drawing::Rect& clip) {
    const TExportLineDiagram* diagram = ActiveDiagram();
    // While Updating is set the layout may be half done, so nothing is drawn from it.
    if (Updating || !diagram) return;
    DrawDiagram(*diagram, canvas, clip, Local().sNone);
}

// ---- Actions -----------------------------------------------------------------------------------

void TFExport2::Preview() {
    const TExportLineDiagram* diagram = ActiveDiagram();
    if (!diagram || diagram->Sections.empty()) return;
    // Updates the kept section first, so the preview opens at the one in view. If none matches, it
    // opens at the first.
    TrackVisibleSection();
    std::int32_t start = 0;
    for (std::size_t i = 0; i < diagram->Sections.size(); ++i)
        if (diagram->Sections[i]->Id == KeptSectionId) {
            start = static_cast<std::int32_t>(i);
            break;
        }
    if (!open_print_preview) return;
    // Passes a pointer to the window's own diagram, so its sections must stay in place while the
    // preview uses them; FormClose and FillExportForm clear them.
    open_print_preview({diagram, start, task_.General.Task_Name, Workbook.GetActiveSheet().Name,
                        c_.CheckBox1->CheckState() == 1});
}

// Changes the type in the task's results themselves, not just on the sheet, then builds the sheet
// again from them.
void TFExport2::SetBranchType(std::int32_t from, std::int32_t to) {
    Workbook.ActiveSheetIndex = 0;
    ExportBuilder b{Workbook};
    SetupExportSheetColumns(b, task_, Today());
    for (model::struct_SegmentResult& r : task_.varResults.Results) {
        // Results of column 2 and those without a valid id keep their type. In the others, entries
        // whose type is neither from nor to are left alone as well.
        if (r.Calc_Col == 2 || r.idCurrent < 0) continue;
        for (model::struct_CircuitResult& c : r.circuits)
            if (c.Tip == from) c.Tip = to;
        for (model::struct_mutual& m : r.mutuals)
            if (m.Tip == from) m.Tip = to;
    }
    // The results changed: the task is no longer as saved (it stays
    // calculated), so closing the program asks before the change is lost.
    task_.General.TaskSaved = false;
    // Must follow the loop, since it reads the changed types. It leaves the cells without frames
    // from StyleWorkbookCells, which the type actions call next.
    BuildLineParametersSheet(b, task_);
    // Applied again after the rebuild so that the columns stay out of view.
    if (IsLineTask()) Workbook.Sheets[0]->HideColumns(17, 30);
}

void TFExport2::Help() {
    // The help page is found by language and form name; when there is none, the command does
    // nothing.
    const std::string path = app::FindHelpFile(app::GetAppBaseDir(), app::GetLangCode(), model_.name());
    if (!path.empty()) services_.launcher.OpenUri(path);
}

}  // namespace korv::exportx
