#pragma once
// TFImportDBKORV, the form that takes rows from another catalog database
// into the local catalog, without its widgets: the component table, the
// texts of the comparison grid and which of its rows are marked, what the
// commands do. Comparing and importing run on the GUI thread; between their
// steps the view's process_pending runs pending events, which is why every
// command is inert and the close query refuses while busy.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/component.h"
#include "app/ui/dialogs.h"
#include "app/ui/language_texts.h"
#include "catalog/catalog_import_db.h"

namespace korv::catalog_ui {

inline constexpr const char* kImportDbFormName = "FImportDBKORV";

inline constexpr int kImportGridColumns = 7;
// Widths of the grid's columns in pixels; the last one is the grid's default.
inline constexpr std::array<int, kImportGridColumns> kImportGridWidths = {32, 190, 150, 70, 100, 260, 64};
// Marks of column 0.
inline constexpr const char* kMarkOn = "☑";
inline constexpr const char* kMarkOff = "☐";

class TFImportDBKORV {
public:
    struct Components {
        ui::Component* File_Out = nullptr;   // source database, edit with a button
        ui::Component* File_In = nullptr;    // local catalog, read-only
        ui::Component* RadioGroup1 = nullptr;  // catalog: the TCatalogKind values 0..5
        ui::Component* BitBtn1 = nullptr;    // aCompare
        ui::Component* GroupBox1 = nullptr;  // summary and grid, while a comparison exists
        ui::Component* lblComparisonSummary = nullptr;
        ui::Component* lblSelected = nullptr;
        ui::Component* Grid1 = nullptr;
        ui::Component* lblEmptyComparison = nullptr;
        ui::Component* PBar2 = nullptr;      // shown while busy
        ui::Component* btnClose = nullptr;   // aSelect
        ui::Component* btnSave = nullptr;    // aStart
        ui::Component* Button4 = nullptr;    // aCancel
        ui::Action* Action1 = nullptr;       // help (F1)
        ui::Action* aStart = nullptr;        // import the marked rows
        ui::Action* aCancel = nullptr;       // close
        ui::Action* aSelect = nullptr;       // back to choosing source and catalog
        ui::Action* aCompare = nullptr;
    };

    TFImportDBKORV(ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                   const ui::LanguageTexts& texts = ui::CurrentLanguageTexts());
    TFImportDBKORV(const TFImportDBKORV&) = delete;
    TFImportDBKORV& operator=(const TFImportDBKORV&) = delete;

    ui::FormModel& model() { return model_; }
    const Components& c() const { return c_; }

    // The local catalog (by the catalogs menu): into File_In, comparison reset.
    void SetLocalCatalogPath(const std::string& path);

    // Handlers; the view calls them after it wrote the user's input into the
    // component.
    void File_OutChange();            // the user edited the source path
    void File_OutRightButtonClick();  // the edit's button
    void RadioGroup1Click();
    // A mouse button released over the grid: button 1 is the left one; col
    // and row of the cell, -1 outside the cells.
    void Grid1MouseUp(int button, int col, int row);
    bool FormCloseQuery() const { return !busy_; }

    // The grid: at least two rows, the first the header.
    int GridRowCount() const { return static_cast<int>(grid_.size()); }
    const std::string& Cell(int col, int row) const;

    bool busy() const { return busy_; }
    bool HasComparison() const { return import_.HasComparison(); }
    const catalog::TCatalogDifferences& Differences() const { return import_.Differences(); }

    // The view repaints and runs pending events.
    std::function<void()> process_pending;
    // The view closes the form.
    std::function<void()> close;
    // The grid's texts changed; the view redraws it.
    std::function<void()> grid_changed;

private:
    void Reset();
    void Refresh();
    void SetBusy(bool busy);
    void aCompareExecute();
    void aStartExecute();
    void Action1Execute();

    ui::FormModel model_;
    Components c_;
    ui::Dialogs& dialogs_;
    ui::DesktopLauncher& launcher_;
    catalog::CatalogDatabaseImport import_;
    std::vector<std::array<std::string, kImportGridColumns>> grid_;
    bool busy_ = false;
};

// The form's components as its table builds them, untranslated (the checks
// over every window).
std::unique_ptr<ui::FormModel> BuildImportDbFormComponents();

}  // namespace korv::catalog_ui
