#pragma once
// The transformer data form's editor: a copy of one transformer row, the
// form's components filled from it and read back into it, the sections
// (tap changer, neutral earthing and the Z0 factor, calculation and
// results, pictures and bus fields, the scheme's layout, the nameplate
// dialog), change tracking and saving. It never changes the task: on Save
// the edited row is the result, and the caller stores it.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/change_tracking.h"
#include "app/ui/component.h"
#include "app/ui/dialogs.h"
#include "drawing/canvas.h"
#include "forms/core/tat_form_sections.h"
#include "forms/core/tat_report.h"
#include "forms/core/tat_row_form.h"
#include "model/tat_model.h"
#include "model/tat_records.h"

namespace korv::forms {

// The tracked fields of the state string, as one literal.
extern const char* const kTatTrackedFields;
// The deferred prompt's message number.
inline constexpr int kTatPassportPromptMessage = 1065;

// The transformer catalog form, opened for one call and destroyed after
// it: a picker of nameplates and the place where the study's nameplate is
// stored into the catalog.
class TatCatalogForm {
public:
    virtual ~TatCatalogForm() = default;
    // Shown modally for selection; the chosen record, nullopt when the user
    // closed it without choosing.
    virtual std::optional<model::struct_TAT> Select() = 0;
    // The record appended (unsaved) and the form shown modally for
    // editing; editing is off afterwards.
    virtual void PutRecord(const model::struct_TAT& tat) = 0;
    // Locates the record by title; when found the form is shown modally
    // for editing (editing off afterwards) and true comes back.
    virtual bool OpenRecord(const std::string& title) = 0;
};
// Opens the catalog form on the configured catalog; raises the catalog's
// errors.
using TatCatalogOpener = std::function<std::unique_ptr<TatCatalogForm>()>;

struct TatRowServices {
    ui::Dialogs& dialogs;
    ui::DesktopLauncher& launcher;
    TatCatalogOpener open_catalog;
    // Today's date of the report (null: the system clock).
    const ui::Clock* clock = nullptr;
};

// The results table as the form shows it: the report's visible rows and
// columns with their texts.
struct TatResultsCell {
    std::string text;
    bool bold = false;
    bool numeric = false;  // right-aligned
    bool header = false;   // column 0 or the first two grid rows
    bool operator==(const TatResultsCell&) const = default;
};
struct TatResultsTable {
    bool visible = false;
    std::vector<int> rows, columns;            // report indices
    std::vector<int> widths;                   // pixels at 96 dpi, per column
    std::vector<std::vector<TatResultsCell>> cells;  // [row][column]
};

// The cells of the inclusive range (clamped to the table) as text for the
// clipboard: cells separated by a tab, rows by a line break.
std::string TatResultsRangeText(const TatResultsTable& t, int left, int top, int right, int bottom);

// The font of a results cell.
drawing::Font TatResultsFont(bool bold);
// The results grid's text inset at both sides of a cell (pixels) at scale
// (the screen's dpi / 96).
int TatResultsInset(double scale);
// The width (pixels) of each column of the results grid: its report width
// scaled from 96 dpi, widened where the column's widest text, in its cell's
// font, would not fit between the insets, so no row number or value is cut.
// The headings of report row 1, which wrap, keep the report width.
std::vector<int> TatResultsColumnWidths(const TatResultsTable& t, const drawing::TextMetrics& metrics, double scale);

class TatRowEditor {
public:
    TatRowEditor(const model::struct_varTAT& row, TatRowServices services);
    TatRowEditor(const TatRowEditor&) = delete;
    TatRowEditor& operator=(const TatRowEditor&) = delete;

    ui::FormModel& model() { return model_; }
    const TatRowComponents& components() const { return c_; }

    // FormShow: translates, loads the row (a failure passes on and the form
    // must not open), lays the form out, shows the stored results or
    // calculates, and takes the baseline.
    void Show();
    // The form is on screen: the deferred nameplate dialog, or the failure
    // of the later show steps.
    void OnShown();

    // The view's events (each inside the form's guard).
    void OnInput(ui::Component& c);
    void OnExit(ui::Component& c);  // a number box left, or Enter in it
    void OnClicked(ui::Component& c);
    void OnEditButton(ui::Component& c);
    void OnTrackMoved(int position);
    // FormCloseQuery: true lets the form close.
    bool CloseQuery();
    // FormClose.
    void Closed();

    // The form asks its window to close (true: saved).
    std::function<void(bool saved)> close;
    // Pictures to paint again; the layout changed (fit to the screen).
    std::function<void()> on_repaint;
    std::function<void()> on_layout;

    bool saved() const { return saved_; }
    const model::struct_varTAT& result() const { return row_; }
    const model::struct_varTAT& edited_row() const { return row_; }

    // Pictures, in pixels of the picture. PlaceBusFields takes the natural
    // sizes the view measured (SetBusSizes) and is what the view moves the
    // fields to; the equivalent circuit's anchors come from the same
    // rectangles.
    void SetBusSizes(const std::array<TatSize, 7>& fields, const std::array<TatSize, 7>& labels);
    TatBusPlacement PlaceBusFields(int w, int h) const;
    void PaintEquivalentCircuit(drawing::Canvas& canvas, int w, int h);
    void PaintWindingSymbol(drawing::Canvas& canvas, int w, int h);
    void PaintTapDial(drawing::Canvas& canvas, int w, int h) const;
    const TatTapState& tap_state() const { return tap_; }
    // Colour of a side: HV black, MV blue, LV red (0x00BBGGRR).
    static int SideColour(int side);

    const TatResultsTable& results() const { return results_; }
    const TTATReport& report() const { return report_; }

    // Exposed for tests and the window.
    std::string BuildStateString(bool& valid) const;
    bool IsChanged() const;
    void UpdateSaveAction();
    bool SaveRow();
    void LoadRowToControls();
    void StoreControlsToRow(model::struct_varTAT& row) const;
    void Calculate(bool refresh_reference_captions, bool interactive);
    bool CommitKz0();
    void ApplyCatalogRecord(const model::struct_TAT& record, bool keep);
    void ShowNameplateDialog(const std::string& messages);
    void ExportReport(int kind);  // 2 RTF, 3 XLSX
    TTATReport BuildReport() const;
    std::string ExportTarget(int kind) const;
    const std::string& calc_unavailable() const { return calc_unavailable_; }
    const model::TTATZeroModel& zero_model() const { return zero_model_; }
    const std::string& zero_model_message() const { return zero_message_; }
    int scheme() const { return scheme_; }
    double kz0_override() const { return kz0_override_; }
    bool passport_prompt_pending() const { return prompt_pending_; }
    bool neutral_edited() const { return neutral_edited_; }

private:
    // FormShow steps 4 .. 7 and the baseline.
    void ShowLayoutAndResults();
    void CaptureBaseline();
    void EnableSave();
    bool AutoRecalc() const;
    void Help();
    void Cancel();
    void Save();

    // Tap changer.
    int CurrentTapCount() const;
    // The tap the box asks for, without a cast a huge value would overflow.
    std::int64_t TapRequest() const;
    void ChangeUminUmax();
    void SetTapPosition(std::int64_t tap, bool by_user);
    void ShowTapVoltage();
    void OnTapCountExit();
    void OnTapExit();
    void ApplyTapCount(int m);
    void OnTapChoiceClicked();

    // Neutral earthing and the factor.
    void LoadNeutralControls(const model::struct_varTAT& row);
    TatNeutralInputs NeutralInputs() const;
    void ArrangeNeutral();
    void UpdateNeutralValueLabels();
    void UpdateEstimateControls();
    void ShowKz0();
    void NeutralChanged(bool rearrange, bool value);
    void ConnectionChanged();

    // Calculation and results.
    bool FillCalcVoltages(bool keep_positive);
    void CopyPhaseAToEmptyPhases(model::struct_varTAT& row) const;
    void SetCalcUnavailable(const std::string& text);
    void BuildZeroModelFromRow();
    void RebuildResults();
    void AppendZeroSequenceRows(TTATReport& report) const;
    void RefreshResultsGrid();
    void DropZeroSequenceRows();
    void UpdateLossOption();
    TTATReportOptions ReportOptions() const;
    void LoadReportLabels() const;
    std::string RpnUkText() const;

    // Layout, pictures, bus fields.
    void ConfigureForScheme(int phases, int windings, int sections, int v_index, int s_index, int n_index);
    void ApplyReferenceLabels();
    void RepaintPictures();
    void UpdateBusFields();
    void RefreshCalcVoltages();
    void OnAverageVoltage(int side);

    // Nameplate.
    void PickFromCatalog();
    std::unique_ptr<TatCatalogForm> OpenCatalog();

    ui::FormModel model_;
    TatRowComponents c_;
    TatRowServices services_;
    model::struct_varTAT row_;  // EditedRow
    int tat_kind_ = 0;
    int phase_count_ = 0;
    int scheme_ = -1;
    bool loading_ = false;  // LoadingGuard
    bool showing_ = false;
    ui::ChangeTracker tracker_;
    double kz0_override_ = 0;
    bool kz0_edited_ = false;
    bool neutral_edited_ = false;
    bool neutral_value_pending_ = false;
    model::TTATZeroModel zero_model_{};
    std::string zero_message_;
    std::string calc_unavailable_;
    bool prompt_pending_ = false;
    std::string show_failure_;
    mutable TTATReport labels_;
    TTATReport report_;
    TatResultsTable results_;
    std::array<model::struct_Z01, 5> winding_results_{};
    double calc_u_hv_ = 0, calc_u_mv_ = 0, calc_u_lv_ = 0;
    double usc_hv_mv_ = 0, usc_hv_lv_ = 0, usc_mv_lv_ = 0;
    double z_reac_calc_ = 0;
    TatTapState tap_;
    std::array<TatSize, 7> bus_field_size_{}, bus_label_size_{};
    bool saved_ = false;
    // A nameplate dialog is open: an apply inside it defers the next one.
    bool in_nameplate_dialog_ = false;
    std::string deferred_nameplate_;
};

// The tap dial: an arc of 270°, ticks, the pointer and the tap number, in
// an 85 x 85 design square fitted into w x h.
void DrawTapDial(drawing::Canvas& canvas, int w, int h, int track_min, int track_max, int position);

}  // namespace korv::forms
