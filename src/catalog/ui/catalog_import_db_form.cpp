/*
 * Drives the import form from a table of components and two operations on import_: Compare, which
 * fills a list of differences, and Import, which works from the rows marked in it. The constructor
 * builds and translates the model, then hangs the commands on its actions. Any change of source,
 * catalog or local path goes through Reset, which drops the comparison, and from there to Refresh.
 * Refresh is the one place that derives the grid, the summary texts and the enabled commands from
 * import_ and busy_, so a change to either has to be followed by it. Both operations sit between
 * SetBusy(true) and SetBusy(false).
 */
#include "catalog/ui/catalog_import_db_form.h"

#include <algorithm>
#include <exception>

#include "settings/languages.h"
#include "settings/paths.h"
#include "app/ui/form_translation.h"
#include "app/ui/icons.h"
#include "base/numbers.h"
#include "base/text.h"

namespace korv::catalog_ui {

namespace {

using K = ui::ComponentKind;

const std::vector<ui::ComponentRow>& FormTable() {
    // Names here must match the strings the constructor looks up, and a button's action must name
    // an action row. The order of the RadioGroup1 items matters too: the item index is cast
    // straight to TCatalogKind, so a new or moved line has to agree with that enumeration.
    static const std::vector<ui::ComponentRow> rows = {
        {.name = "Action1", .kind = K::Action, .text = "Справка"},
        {.name = "aStart", .kind = K::Action, .text = "Импортировать"},
        {.name = "aCancel", .kind = K::Action, .text = "Закрыть"},
        {.name = "aSelect", .kind = K::Action, .text = "Назад"},
        {.name = "aCompare", .kind = K::Action, .text = "Сравнить"},
        {.name = "pnlSource", .kind = K::Panel},
        {.name = "lblFile_Out", .kind = K::Label, .parent = "pnlSource", .text = "Внешняя база данных"},
        {.name = "File_Out", .kind = K::ButtonEdit, .parent = "pnlSource"},
        {.name = "lblFile_In", .kind = K::Label, .parent = "pnlSource", .text = "Локальная база данных"},
        {.name = "File_In", .kind = K::ButtonEdit, .parent = "pnlSource", .flags = ui::cfReadOnly},
        {.name = "RadioGroup1", .kind = K::RadioGroup, .parent = "pnlSource", .text = "Справочник",
         .items = "Опоры\nПровода и тросы\nИзоляторы\nКабели\nТрансформаторы и автотрансформаторы\nРеакторы"},
        {.name = "BitBtn1", .kind = K::BitBtn, .parent = "pnlSource", .action = "aCompare"},
        {.name = "lblEmptyComparison", .kind = K::Label, .flags = ui::cfExpand},
        {.name = "GroupBox1", .kind = K::GroupBox, .text = "Результат сравнения", .flags = ui::cfExpand | ui::cfHidden},
        {.name = "lblComparisonSummary", .kind = K::Label, .parent = "GroupBox1"},
        {.name = "lblSelected", .kind = K::Label, .parent = "GroupBox1"},
        {.name = "Grid1", .kind = K::Grid, .parent = "GroupBox1", .flags = ui::cfExpand},
        {.name = "PBar2", .kind = K::ProgressBar, .flags = ui::cfHidden},
        {.name = "pnlButtons", .kind = K::Panel, .flags = ui::cfHorizontal},
        {.name = "btnClose", .kind = K::Button, .parent = "pnlButtons", .action = "aSelect"},
        {.name = "btnSave", .kind = K::Button, .parent = "pnlButtons", .action = "aStart"},
        {.name = "Button4", .kind = K::Button, .parent = "pnlButtons", .action = "aCancel"},
    };
    return rows;
}

constexpr const char* kDesignCaption = "Импорт из другой базы данных справочников";

// all_of is true for an empty list, so emptiness is tested first; otherwise the header would show
// a set mark over a grid without differences.
bool AllMarked(const catalog::TCatalogDifferences& d) {
    return !d.empty() && std::all_of(d.begin(), d.end(), [](const auto& x) { return x.Selected; });
}

}  // namespace

TFImportDBKORV::TFImportDBKORV(ui::Dialogs& dialogs, ui::DesktopLauncher& launcher, const ui::LanguageTexts& texts)
    : model_(kImportDbFormName),
      dialogs_(dialogs),
      launcher_(launcher),
      import_([this] {
          // Tested at each step rather than at construction, because the view assigns
          // process_pending only after the form object exists.
          if (process_pending) process_pending();
      }) {
    model_.SetCaption(kDesignCaption);
    model_.Build(FormTable());
    auto get = [&](const char* name) { return &model_.Get(name); };
    c_.File_Out = get("File_Out");
    c_.File_In = get("File_In");
    c_.RadioGroup1 = get("RadioGroup1");
    c_.BitBtn1 = get("BitBtn1");
    c_.GroupBox1 = get("GroupBox1");
    c_.lblComparisonSummary = get("lblComparisonSummary");
    c_.lblSelected = get("lblSelected");
    c_.Grid1 = get("Grid1");
    c_.lblEmptyComparison = get("lblEmptyComparison");
    c_.PBar2 = get("PBar2");
    c_.btnClose = get("btnClose");
    c_.btnSave = get("btnSave");
    c_.Button4 = get("Button4");
    c_.Action1 = model_.actions().Find("Action1");
    c_.aStart = model_.actions().Find("aStart");
    c_.aCancel = model_.actions().Find("aCancel");
    c_.aSelect = model_.actions().Find("aSelect");
    c_.aCompare = model_.actions().Find("aCompare");

    // Has to come before the loop below, which copies the action captions once; a button filled
    // earlier would keep the design text.
    ui::TranslateFormCaptions(model_, texts);
    // The buttons show their actions' captions.
    for (ui::Component* button : {c_.BitBtn1, c_.btnClose, c_.btnSave, c_.Button4})
        button->SetCaption(button->action->caption());
    ui::SetButtonIcon(*c_.File_Out, "folders", 16);
    c_.File_In->image_index = -1;  // read-only and without a button
    // Gives the kind a valid value from the start, so that aCompare waits only for a source path.
    c_.RadioGroup1->SetItemIndex(0);
    c_.lblEmptyComparison->SetCaption(app::LangText("import.korv.empty"));
    c_.Action1->SetShortcut("F1");
    c_.Action1->OnExecute([this](ui::Action&) { Action1Execute(); });
    c_.aStart->OnExecute([this](ui::Action&) { aStartExecute(); });
    c_.aCancel->OnExecute([this](ui::Action&) {
        if (close) close();
    });
    c_.aSelect->OnExecute([this](ui::Action&) {
        if (!busy_) Reset();
    });
    c_.aCompare->OnExecute([this](ui::Action&) { aCompareExecute(); });
    // Needs every pointer in c_ filled. It gives the grid its header and sets the first enabled
    // states before the view asks for them; grid_changed is still empty here and is skipped.
    Refresh();
}

// The reference points into grid_, which Refresh reassigns, so a caller should not keep it across
// one. Positions outside the grid, such as the -1 of a click beside the cells, yield an empty
// text.
const std::string& TFImportDBKORV::Cell(int col, int row) const {
    static const std::string none;
    if (row < 0 || row >= GridRowCount() || col < 0 || col >= kImportGridColumns) return none;
    return grid_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TFImportDBKORV::SetLocalCatalogPath(const std::string& path) {
    c_.File_In->SetText(path);
    Reset();
}

void TFImportDBKORV::Reset() {
    import_.Reset();
    Refresh();
}

void TFImportDBKORV::Refresh() {
    const catalog::TCatalogDifferences& d = import_.Differences();
    // One row for the header and one per difference, but never fewer than two: 0 differences give
    // 2 rows, the second blank, and 3 give 4. Assigning also clears the texts of the former
    // comparison.
    grid_.assign(std::max<std::size_t>(2, d.size() + 1), {});
    grid_[0] = {AllMarked(d) ? kMarkOn : kMarkOff,
                app::LangText("import.korv.header.brand"),
                app::LangText("import.korv.header.group"),
                "U, " + app::Local().sKV,
                app::LangText("import.korv.header.status"),
                app::LangText("import.korv.header.note"),
                app::LangText("import.korv.header.result")};
    int marked = 0, fresh = 0, newer = 0;
    for (std::size_t i = 0; i < d.size(); ++i) {
        const catalog::TCatalogDifference& x = d[i];
        const bool is_new = x.Status == catalog::isNew;
        // Difference i stands in grid row i + 1; Grid1MouseUp relies on this offset when it turns
        // a row back into a difference.
        grid_[i + 1] = {x.Selected ? kMarkOn : kMarkOff,
                        x.Title,
                        x.Group,
                        base::FormatGeneral(x.U),
                        app::LangText(is_new ? "import.korv.status.new" : "import.korv.status.update"),
                        app::LangText(is_new ? "import.korv.status.missing" : "import.korv.status.newer"),
                        ""};
        marked += x.Selected ? 1 : 0;
        (is_new ? fresh : newer) += 1;
    }
    const int total = static_cast<int>(d.size());
    c_.lblComparisonSummary->SetCaption(app::LangFormat("import.korv.summary", {total, fresh, newer}));
    c_.lblSelected->SetCaption(app::LangFormat("import.korv.selected", {marked, total}));
    const bool compared = import_.HasComparison();
    const int kind = c_.RadioGroup1->ItemIndex();
    c_.aStart->SetEnabled(!busy_ && marked > 0);
    // A path of blanks alone counts as no path.
    c_.aCompare->SetEnabled(!busy_ && !base::Trim(c_.File_Out->Text()).empty() && kind >= catalog::ckTower &&
                            kind <= catalog::ckReactor);
    c_.aSelect->SetEnabled(!busy_ && compared);
    c_.lblEmptyComparison->SetVisible(!compared);
    c_.GroupBox1->SetVisible(compared);
    if (grid_changed) grid_changed();
}

// busy_ is set before Refresh because Refresh reads it to enable the commands. The call with false
// also brings the results of the finished work into the grid.
void TFImportDBKORV::SetBusy(bool busy) {
    busy_ = busy;
    c_.RadioGroup1->SetEnabled(!busy);
    c_.File_Out->SetEnabled(!busy);
    c_.aCancel->SetEnabled(!busy);
    c_.PBar2->SetVisible(busy);
    Refresh();
}

void TFImportDBKORV::aCompareExecute() {
    if (busy_) return;
    const int kind = c_.RadioGroup1->ItemIndex();
    if (kind < catalog::ckTower || kind > catalog::ckReactor) return;
    // The old result goes before the new comparison starts, so the grid cannot show rows of
    // another source or catalog while Compare runs pending events.
    Reset();
    SetBusy(true);
    try {
        import_.Compare(c_.File_Out->Text(), c_.File_In->Text(), static_cast<catalog::TCatalogKind>(kind));
    } catch (const std::exception& e) {
        // Drops whatever the failed comparison left behind, so HasComparison and the grid do not
        // present a partial result.
        import_.Reset();
        SetBusy(false);
        dialogs_.ShowMessage(e.what(), ui::MessageKind::Error);
        return;
    }
    SetBusy(false);
}

void TFImportDBKORV::aStartExecute() {
    if (busy_ || !import_.HasComparison()) return;
    SetBusy(true);
    try {
        import_.Import();
    } catch (const std::exception& e) {
        // Unlike a failed comparison, a failed import does not reset import_; the grid is rebuilt
        // from the differences it still holds.
        SetBusy(false);
        dialogs_.ShowMessage(e.what(), ui::MessageKind::Error);
        return;
    }
    SetBusy(false);
}

// An edit can arrive through process_pending in the middle of Compare or Import; resetting import_
// then would take the differences away from the running work.
void TFImportDBKORV::File_OutChange() {
    if (!busy_) Reset();
}

void TFImportDBKORV::File_OutRightButtonClick() {
    if (busy_) return;
    ui::FileDialogOptions o;
    o.filters = {{"SQLite (*.db)", {"*.db"}}, {"*.*", {"*"}}};
    const std::optional<std::string> chosen = dialogs_.OpenFile(o);
    if (!chosen) return;
    c_.File_Out->SetText(*chosen);
    Reset();
}

void TFImportDBKORV::RadioGroup1Click() {
    if (!busy_) Reset();
}

// Column 0 of the header toggles all rows, column 0 of a data row toggles that row. The marks live
// in the differences, not in the grid, so Refresh has to redraw them and recount.
void TFImportDBKORV::Grid1MouseUp(int button, int col, int row) {
    if (busy_ || button != 1 || col != 0) return;
    catalog::TCatalogDifferences& d = import_.Differences();
    if (row == 0) {
        if (d.empty()) return;
        // A partly marked list becomes fully marked: with 2 of 3 marked, the first click marks the
        // third and the next clears all three. The value is taken before the loop, since the loop
        // changes what AllMarked returns.
        const bool mark = !AllMarked(d);
        for (auto& x : d) x.Selected = mark;
    } else if (row >= 1 && row <= static_cast<int>(d.size())) {
        // Grid row 3 is difference 2. The blank row 1 of an empty comparison fails the size test
        // above and is ignored.
        d[static_cast<std::size_t>(row - 1)].Selected = !d[static_cast<std::size_t>(row - 1)].Selected;
    } else {
        return;
    }
    Refresh();
}

void TFImportDBKORV::Action1Execute() {
    const std::string path = app::FindHelpFile(app::GetAppBaseDir(), app::GetLangCode(), kImportDbFormName);
    if (!path.empty()) launcher_.OpenUri(path);
}

// Uses the same table as the form but attaches no handlers and needs no dialogs or launcher.
std::unique_ptr<ui::FormModel> BuildImportDbFormComponents() {
    auto m = std::make_unique<ui::FormModel>(kImportDbFormName);
    m->SetCaption(kDesignCaption);
    m->Build(FormTable());
    return m;
}

}  // namespace korv::catalog_ui
