#pragma once
// TFDataReac, the reactor data form, without its widgets: the component
// table and the editor that holds a copy of one reactor row, picks the
// nameplate from the reactor catalog, shows the task settings the
// reactor's kind needs, reads them back with their checks, calculates the
// short-circuit branches, checks the network nodes and gives the edited
// row back on Save.
//
// Units: nameplate as in the catalog (kV, A, Ω, kW, Mvar, mH); R and X in
// Ω; capacitance µF; step power Mvar, step current A.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/change_tracking.h"
#include "app/ui/component.h"
#include "app/ui/dialogs.h"
#include "drawing/equipment_symbols.h"
#include "model/reactor_model.h"
#include "model/tat_records.h"

namespace korv::forms {

inline constexpr const char* kReactorFormName = "FDataReac";
inline constexpr const char* kReactorTrackedFields =
    "Reac_Title;Reac_Name;Reac_Bus*;cmbZeroMode;cmbSwitch;cmbNeutral;cmbLC;cmbStepParameter;edtStep*;edtCap;"
    "edtSeriesR;edtRN;edtXN;edtR0;edtX0";
inline constexpr int kBranchGridColumns = 8;
// The save check runs the reactor calculation; it runs once the input has
// settled, at most this often.
inline constexpr std::int64_t kReactorSaveCheckMs = 250;

// The reactor catalog in selection mode; nothing when the user cancelled.
class ReactorPicks {
public:
    virtual ~ReactorPicks() = default;
    virtual std::optional<model::struct_Reac> PickReactor() = 0;
};

struct ReactorFormComponents {
    using K = ui::ComponentKind;
    ui::Handle<K::Action> aSave, aCancel, Action1, aCalc;
    ui::Handle<K::Panel> pnlMain, pnlLeft, pnlRight, pnlPictures, pnlCalc, PaintSymbol, PaintNetwork, pnlButtons;
    ui::Handle<K::Label> L_Title, L_Name, L_Type, L_Un, L_I, L_Ksv, L_Qnom, L_UnNeutral, L_Xr, L_dp, L_Lnom,
        Reac_LossBasis, L_Zero, L_R0, L_X0, L_Switch, L_Neutral, L_RN, L_XN, L_StepNo, L_LC, L_SeriesR, L_Cap,
        L_BusVN, L_Center, L_BusNN1, L_BusNN2, L_BusNN, L_Status;
    ui::Handle<K::ButtonEdit> Reac_Title;
    ui::Handle<K::Edit> Reac_Name, Reac_Bus_VN, Reac_Bus_Center, Reac_Bus_NN1, Reac_Bus_NN2, Reac_Bus_NN;
    ui::Handle<K::GroupBox> G_Passport, G_Task, G_Symbol, G_Diagram, G_Branches;
    ui::Handle<K::NumberBox> Reac_Un, Reac_I, Reac_Ksv, Reac_Qnom, Reac_UnNeutral, Reac_Xr, Reac_dp, Reac_Lnom;
    ui::Handle<K::ComboBox> cmbZeroMode, cmbSwitch, cmbNeutral, cmbStepParameter, cmbLC;
    ui::Handle<K::NumberBox> edtR0, edtX0, edtRN, edtXN, edtStepNo, edtStepQ, edtStepI, edtStepX, edtSeriesR, edtCap;
    ui::Handle<K::Button> btnCalc;
    ui::Handle<K::CheckBox> chkAuto;
    ui::Handle<K::Grid> gridBranches;
    ui::Handle<K::BitBtn> btnHelp, btnSave, btnCancel;
};

void BuildReactorForm(ui::FormModel& form, ReactorFormComponents& c);

// Index of the switch list for the row's state: kind 4 offers open and
// closed only.
int ReactorSwitchIndex(int kind, std::uint8_t switch_state);
// 2 step reactance, 1 step power or current, 0 nameplate data.
int ReactorStepParameterIndex(const model::struct_varReac& row);
// The language text of the first failed node check of the row and its
// branches; empty when the nodes are sound.
std::string CheckReactorNodes(const model::struct_varReac& row, const model::TReactorTaskBranches& branches);

// Where the node edits stand on the network picture, in its pixels.
struct ReactorNodeAnchors {
    drawing::Point BusSide;  // bottom centre of the bus-side node edit
    drawing::Point Second;   // top centre of the second terminal's edit
    drawing::Point Output1;  // top centre of output 1
    drawing::Point Output2;  // top centre of output 2
    drawing::Point Star;     // left edge, vertical middle of the star point's edit
};

struct ReactorFormServices {
    ui::Dialogs& dialogs;
    ui::DesktopLauncher& launcher;
    ReactorPicks& picks;
    const ui::Clock& clock;
};

class ReactorRowEditor {
public:
    ReactorRowEditor(const model::struct_varReac& row, ReactorFormServices services);
    ReactorRowEditor(const ReactorRowEditor&) = delete;
    ReactorRowEditor& operator=(const ReactorRowEditor&) = delete;

    ui::FormModel& model() { return model_; }
    const ReactorFormComponents& components() const { return c_; }

    // FormShow: translates, fills the components from the copy,
    // calculates a chosen reactor, takes the baseline. A failure passes
    // on: the form then does not open.
    void Show();

    // The view's events.
    void OnInput(ui::Component& c);       // edits, lists, number boxes, the check box
    void OnEditButton(ui::Component& c);  // the button of Reac_Title
    void OnDropDown(ui::Component& c);    // a list is opened
    bool CloseQuery();

    std::function<void(bool saved)> close;
    // The pictures are to be painted again.
    std::function<void()> repaint_symbol;
    std::function<void()> repaint_network;
    // The node fields' layout changed (shown, read-only): the view moves
    // them on the picture.
    std::function<void()> layout_changed;

    bool saved() const { return saved_; }
    const model::struct_varReac& result() const { return edited_; }
    const model::struct_varReac& edited() const { return edited_; }
    bool calculated() const { return calculated_; }
    const model::TReactorTaskBranches& branches() const { return branches_; }
    // The branch grid: the header row, then one row per branch (at least
    // one), eight columns.
    const std::vector<std::array<std::string, kBranchGridColumns>>& grid() const { return grid_; }
    bool loading() const { return loading_; }
    bool tracking() const { return tracker_.tracking(); }

    // 0 when no reactor is chosen, else the row's kind.
    int Kind() const;
    bool Chosen() const;
    bool Valid() const;

    // The pictures: the symbol's kind (0 none) and the network's layout
    // from where the node fields stand.
    drawing::TReactorDiagramLayout NetworkLayout(const ReactorNodeAnchors& anchors) const;

    // Exposed for tests and the window.
    void UpdateReactorLayout(int zero_hint);
    bool ControlsToRow(model::struct_varReac& row, std::string& message) const;
    bool CalculateModel();
    std::string BuildStateString(bool& valid) const;
    bool IsChanged() const;
    void UpdateSaveAction();
    bool SaveRow();
    // The value the selected item of the zero-sequence list carries; -1
    // when none is selected.
    int ZeroValue() const;
    // How many times the save check calculated the row.
    int save_checks() const { return save_checks_; }

private:
    void RowToControls();
    void FillTaskLists();
    void SetListItems(ui::Component& list, const std::vector<std::string>& texts, int default_index);
    void FillZeroModeList();
    void SelectZeroValue(int value);
    void ShowBranches(const std::string& text);
    void InputsChanged();
    void PickReactor();
    void CaptureBaseline();
    void Help();
    bool SaveCheck();

    ui::FormModel model_;
    ReactorFormComponents c_;
    ReactorFormServices services_;
    model::struct_varReac original_;
    model::struct_varReac edited_;
    model::TReactorTaskBranches branches_;
    std::vector<std::array<std::string, kBranchGridColumns>> grid_;
    std::vector<int> zero_values_;  // the value each item of cmbZeroMode carries
    int zero_list_revision_ = -1;
    int zero_list_kind_ = -1;
    bool calculated_ = false;
    ui::ChangeTracker tracker_;
    bool loading_ = false;
    bool saved_ = false;
    // The save check's last state and when it ran.
    std::string checked_state_;
    std::int64_t checked_at_ = 0;
    bool checked_ = false;
    int save_checks_ = 0;
};

}  // namespace korv::forms
