#pragma once
// TFDataKL_New, the cable-line segment form, without its widgets: the
// component table and the editor that holds a copy of one cable row, fills
// the components from it, follows the user's input (phase layouts, the
// earth values derived from each other, the start offsets copied to the
// end), picks a cable and a soil from the catalogs, keeps the nameplate
// summary and the inputs of the two drawings, and gives the edited row
// back on Save.
//
// Units: Rg Ω·m, Dg m, offsets and phase centres mm, T °C.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/change_tracking.h"
#include "app/ui/component.h"
#include "app/ui/dialogs.h"
#include "drawing/cable_form_drawings.h"
#include "model/line_records.h"

namespace korv::forms {

inline constexpr const char* kCableFormName = "FDataKL_New";
// The tracked fields of the state string.
inline constexpr const char* kCableTrackedFields =
    "Name;Title;Rg;Dg;PoTXbegin;PoTXend;PoTYbegin;PoTYend;PositionABC;Dab;Uzel1;Uzel2;Nel;Par;T;AX;AY;BX;BY;CX;CY;"
    "Mode";
// Texts of ValidateInputs, fixed (not looked up).
inline constexpr const char* kCableBadNumber = "Некорректное числовое значение";
inline constexpr const char* kCableNegativeEarth = "Rg, Dg, Dab >= 0";
inline constexpr const char* kCableBadNumbers = "Номер цепи и ветви должны быть целыми неотрицательными числами";

// The catalog forms the cable form opens in selection mode.
class CablePicks {
public:
    virtual ~CablePicks() = default;
    // The cable catalog with current as its current cable; nothing when
    // the user cancelled.
    virtual std::optional<model::struct_Cable> PickCable(const model::struct_Cable& current) = 0;
    // The soil catalog starting at rg (Ω·m); the chosen resistivity.
    virtual std::optional<double> PickSoil(double rg) = 0;
};

struct CableFormComponents {
    using K = ui::ComponentKind;
    ui::Handle<K::Action> aSave, aCancel, Action1;
    ui::Handle<K::Panel> pnlMain, pnlLeft, pnlRight, P_Rg, AdvPanel4, Chart1, ScreenDiagram, pnlButtons;
    ui::Handle<K::Label> lblName, lblTitle, lblUzel1, lblUzel2, lblPar, lblNel, lblT, lblRg, lblDg, lblX, lblY, lblA,
        lblB, lblC, lblDab, lblOffsetX, lblOffsetY, Label4, Label5, lblIssues;
    ui::Handle<K::Edit> Name, Uzel1, Uzel2;
    ui::Handle<K::ButtonEdit> Title;
    ui::Handle<K::NumberBox> Par, Nel, t, Rg, Dg, Ax, Ay, Bx, By, Cx, Cy, Dab, PoTXbegin, PoTYbegin, PoTXend, PoTYend;
    ui::Handle<K::Button> btnSoil;
    ui::Handle<K::RadioGroup> PositionABC, Mode;
    ui::Handle<K::GroupBox> KLabcPanel, GroupBox1;
    ui::Handle<K::Memo> AdvMemo1;
    ui::Handle<K::BitBtn> btnHelp, btnSave, btnCancel;
};

void BuildCableForm(ui::FormModel& form, CableFormComponents& c);

// The phase centres (A, B, C as x, y pairs, mm) of a layout with spacing d;
// nothing when the layout leaves them as they are (custom, or no cable
// type).
std::optional<std::array<double, 6>> CablePhaseCentres(std::int32_t core_count, std::int32_t position, double d);

// "Cu", "Al", "Pb", "Fe" for 0..3 (the catalog's material codes), else
// "— (code)".
std::string CableMaterialText(std::int32_t code);
// The nameplate summary: nothing for a cable without designation, else
// its designation and one "label: value" line per entry.
std::vector<std::string> CableMemoLines(const model::struct_Cable& cable);

struct CableFormServices {
    ui::Dialogs& dialogs;
    ui::DesktopLauncher& launcher;
    CablePicks& picks;
    // The settings' ω·μ0, Ω/km (8π²·f·1e-4, 0.394784… at 50 Hz): Rg and Dg
    // follow each other by the relation the calculation uses.
    double earth_k = 0;
};

class CableRowEditor {
public:
    // row: the row to edit; the editor works on its own copy.
    CableRowEditor(const model::struct_varLC& row, CableFormServices services);
    CableRowEditor(const CableRowEditor&) = delete;
    CableRowEditor& operator=(const CableRowEditor&) = delete;

    ui::FormModel& model() { return model_; }
    const CableFormComponents& components() const { return c_; }

    // FormShow: translates, fills the components from the copy, takes the
    // baseline. A failure passes on: the form then does not open.
    void Show();

    // The view's events.
    void OnInput(ui::Component& c);       // an edit, a number box, a radio group
    void OnExit(ui::Component& c);        // leaving a number box, or Enter in it
    void OnEditButton(ui::Component& c);  // the button of Title
    void OnClicked(ui::Component& c);     // btnSoil
    // FormCloseQuery: true lets the form close.
    bool CloseQuery();

    // The form asks its window to close (true: saved).
    std::function<void(bool saved)> close;
    // The drawings are to be painted again.
    std::function<void()> repaint_chart;
    std::function<void()> repaint_screen;

    bool saved() const { return saved_; }
    const model::struct_varLC& result() const { return edited_; }
    bool loading() const { return loading_; }

    // The inputs of the two drawings as the components hold them now.
    drawing::CablePhaseLayoutData PhaseLayoutData() const;
    drawing::CableScreenDiagramData ScreenDiagramData() const;

    // Exposed for tests and the window.
    std::string BuildStateString(bool& valid) const;
    bool IsChanged() const;
    void UpdateSaveAction();
    void ValidateInputs() const;
    void ControlsToRow();
    bool SaveRow();
    bool tracking() const { return tracker_.tracking(); }
    const model::struct_varLC& edited() const { return edited_; }

private:
    void RowToControls();
    void UpdateLayoutControls();
    void ApplyPhaseLayout();
    void RefreshDrawings();
    void FillCableMemo();
    void CaptureBaseline();
    void NameChange();
    void PickCable();
    void PickSoil();
    void Help();
    bool ThreeCore() const;
    std::vector<ui::Component*> NumberBoxes() const;
    // The caption of the coordinate or offset box c ("A, X", "Start, Y");
    // empty for any other component.
    std::string CoordinateFieldName(const ui::Component& c) const;
    // The caption of the first coordinate or offset box whose number lies
    // beyond the forms' limit; empty when none does.
    std::string FarCoordinateField() const;

    ui::FormModel model_;
    CableFormComponents c_;
    CableFormServices services_;
    model::struct_varLC original_;
    model::struct_varLC edited_;
    ui::ChangeTracker tracker_;
    bool loading_ = false;
    bool saved_ = false;
};

}  // namespace korv::forms
