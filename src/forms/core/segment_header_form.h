#pragma once
// TFDataLC_Head, the segment header form, without its widgets: the
// component table, and the editor that holds a copy of one segment of a
// line sheet, shows its name, length, temperature, type and connection as
// the sheet's kind and the segment's rows allow, keeps the change-tracking
// baseline and gives the edited segment (its rows as they were read) back
// on Save. The caller stores it.

#include <functional>
#include <optional>
#include <string>

#include "app/ui/change_tracking.h"
#include "app/ui/component.h"
#include "app/ui/dialogs.h"
#include "model/task_records.h"

namespace korv::forms {

inline constexpr const char* kSegmentHeaderFormName = "FDataLC_Head";
inline constexpr const char* kSegmentHeaderTrackedFields = "SegmentName;LLength;mm;T;Step;TypeSegment;QxABC";
// Characters a segment name may have.
inline constexpr int kSegmentNameMaxLength = 30;

struct SegmentHeaderComponents {
    ui::Handle<ui::ComponentKind::Action> Action1, aSave, aCancel;
    ui::Handle<ui::ComponentKind::Panel> pnlMain, pnlButtons;
    ui::Handle<ui::ComponentKind::Label> lblSegmentName, lblLLength, lblT, lblStep, lblIssues;
    ui::Handle<ui::ComponentKind::Edit> SegmentName;
    ui::Handle<ui::ComponentKind::NumberBox> LLength, T, Step;
    ui::Handle<ui::ComponentKind::ComboBox> mm;
    ui::Handle<ui::ComponentKind::RadioGroup> TypeSegment, QxABC;
    ui::Handle<ui::ComponentKind::BitBtn> btnSave, btnCancel;
};

void BuildSegmentHeaderForm(ui::FormModel& form, SegmentHeaderComponents& c);

struct SegmentHeaderServices {
    ui::Dialogs& dialogs;
    ui::DesktopLauncher& launcher;
};

class SegmentHeaderEditor {
public:
    // segment: the segment as the current sheet holds it (a blank one for
    // a column without); sheet_kind: the sheet's kind, 0 overhead, 1 cable,
    // 2 mixed.
    SegmentHeaderEditor(const model::struct_varSegment_LC& segment, int sheet_kind, SegmentHeaderServices services);
    SegmentHeaderEditor(const SegmentHeaderEditor&) = delete;
    SegmentHeaderEditor& operator=(const SegmentHeaderEditor&) = delete;

    ui::FormModel& model() { return model_; }
    const SegmentHeaderComponents& components() const { return c_; }

    // FormShow: translates, fills, takes the baseline. A failure passes on:
    // the form must then not open.
    void Show();
    // Gives the name the focus (once the window shows the form).
    void FocusFirstField();

    // The view's events.
    void OnInput(ui::Component& c);
    bool CloseQuery();
    std::function<void(bool saved)> close;

    // ---- Operations ----
    void TypeSegmentClick();
    void ShowTemperature(bool visible);
    std::string StateString(bool& valid) const;
    bool IsChanged() const;
    void CaptureBaseline();
    void UpdateSaveAction();
    bool SaveSegment();

    // ---- State ----
    int row_count() const { return static_cast<int>(segment_.Lines.size()); }
    bool tracking() const { return tracker_.tracking(); }
    bool saved() const { return saved_; }
    const model::struct_varSegment_LC& result() const { return segment_; }

private:
    void RequestClose(bool saved);

    SegmentHeaderServices services_;
    ui::FormModel model_;
    SegmentHeaderComponents c_;
    model::struct_varSegment_LC segment_;
    int sheet_kind_ = 0;
    ui::ChangeTracker tracker_;
    bool saved_ = false;
};

// Reads the segment (col) of the task's current line sheet, loads the
// editor and runs show (the window, until it closes). A failure while
// loading passes on before show is called. The saved segment, or nothing;
// the task is only read.
std::optional<model::struct_varSegment_LC> RunSegmentHeaderForm(
    const model::struct_Task& task, int col, SegmentHeaderServices services,
    const std::function<void(SegmentHeaderEditor&)>& show);

}  // namespace korv::forms
