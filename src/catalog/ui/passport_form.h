#pragma once
// TPassportForm: the catalog form of the catalogs whose records hold many
// fields (cables, transformers, reactors). Beside the grid it shows the
// nameplate (passport) of the current row: labelled bound edits, choice
// lists that store an integer code, one voltage list that takes a listed
// or a typed voltage, calculator buttons, and a preview drawn from the
// record. Editing follows the passport model of the catalog form base: the
// edit button switches it on, Save and Cancel switch it off, and changes
// wait until Save. The form keeps the panel in step with the current row;
// each descendant binds its own controls in its constructor.
//
// The window forwards the user's input on the panel to OnInput and
// OnClicked and paints the preview control with PaintPreview.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalog/ui/catalog_form.h"
#include "drawing/bitmap.h"
#include "drawing/canvas.h"

namespace korv::catalog_ui {

// The rows every passport design shares: the actions, the toolbar
// "Panel1" with the search edit search_edit and the filter lists toolbar,
// the grid with the navigator and the New, Delete, Copy and Edit buttons,
// the nameplate panel "ScrollBox1" (parent of the rows of panel that name
// no parent of their own), and the bottom row with the save reason and the
// Save, Cancel, Select and Close buttons.
std::vector<ui::ComponentRow> PassportDesign(const char* search_edit, const std::vector<ui::ComponentRow>& toolbar,
                                             const std::vector<ui::ComponentRow>& panel);

// Runs a catalog form modally until it closes (the window shell's modal
// loop; a script in tests).
using TShowCatalogForm = std::function<void(TCatalogForm&)>;

class TPassportForm : public TCatalogForm {
public:
    TPassportForm(TCatalogFormServices services, const std::string& design_name,
                  const std::vector<ui::ComponentRow>& design);
    ~TPassportForm() override;

    // ---- binding, by the descendants' constructors ----
    void SetPreviewControl(const std::string& component);
    // The caption of a static text or group box from the language tables,
    // the default when they have none (or only the component's own name).
    void SetPassportCaption(const std::string& component, const std::string& def);
    // A bound edit of field; control defaults to the field's name. With a
    // label default, the label "lbl" + control gets its caption.
    void BindEditField(const std::string& field, const std::optional<std::string>& label = std::nullopt,
                       const std::string& control = "");
    // A choice list storing values[i] (i when values is empty) for item i,
    // whose text comes from the key form_control_item_i with texts[i] as
    // the default.
    void BindChoiceField(const std::string& field, const std::optional<std::string>& label,
                         const std::vector<std::string>& texts, const std::vector<int>& values = {},
                         const std::string& control = "");
    void BindVoltageCombo(const std::string& list, const std::string& field);
    // A button that runs handler; one that is not always enabled works only
    // while editing.
    void BindCalcButton(const std::string& name, const std::string& caption, std::function<void()> handler,
                        bool alwaysEnabled);
    // Shows or hides the control and its label "lbl" + control.
    void SetFieldVisible(const std::string& control, bool visible);

    // ---- the user's input on the panel ----
    // A choice list or the voltage list of the panel changed (an item
    // picked or text typed), or text was typed into a bound edit; input of
    // other controls (the search edit, the filter lists) has handlers of its
    // own in the catalog form base.
    void OnInput(ui::Component& c);
    // A bound button was clicked (disabled buttons do nothing).
    void OnClicked(ui::Component& c);

    // ---- preview ----
    ui::Component* PreviewControl() const { return preview_; }
    // The back buffer's content: width x height filled with the window
    // colour, and the preview drawn on it while the table is open with rows.
    // Nothing for an empty size.
    void PaintPreview(drawing::Canvas& canvas, int width, int height);
    // PaintPreview into a new bitmap with antialiasing on.
    drawing::Bitmap RenderPreview(int width, int height);
    // How often the preview was asked to repaint; on_preview_changed follows
    // each request.
    int PreviewRepaints() const { return preview_repaints_; }
    std::function<void()> on_preview_changed;

    // ---- state ----
    ui::Component* VoltageList() const { return voltage_list_; }
    const std::string& VoltageField() const { return voltage_field_; }
    // The typed voltage is not a positive number; Save waits for a fix.
    bool InvalidVoltage() const { return invalid_voltage_; }
    const std::vector<ui::Component*>& PanelControls() const { return panel_controls_; }

protected:
    // The two steps a passport descendant adds.
    virtual void DrawPreview(drawing::Canvas& canvas, const drawing::Rect& rect) {}
    virtual void RecordChanged() {}

    void ApplyEditingState() override;
    void GetSaveBlockReason(std::string& reason) override;
    void SetupFilters() override;
    void DataChanged() override;
    void CurrentRowChanged() override;

    void RepaintPreview();
    bool HasRows() const;

private:
    struct ChoiceEntry {
        ui::Component* list = nullptr;
        std::string field;
        std::vector<std::int64_t> values;
    };
    struct ButtonEntry {
        ui::Component* button = nullptr;
        std::function<void()> handler;
    };

    void AddPanelControl(ui::Component& c);
    void ChoiceChange(const ChoiceEntry& e);
    void VoltageChange();
    void SyncChoice(const ChoiceEntry& e);
    void SyncVoltage();
    TCatalogValue CurrentValue(const std::string& field) const;

    ui::Component* preview_ = nullptr;
    std::vector<ui::Component*> panel_controls_;
    std::vector<ChoiceEntry> choices_;
    std::vector<ButtonEntry> buttons_;
    bool synchronising_ = false;
    ui::Component* voltage_list_ = nullptr;
    std::string voltage_field_;
    bool invalid_voltage_ = false;
    // The voltage the list shows, so that a change of another field leaves
    // the list (and what was typed there) alone.
    TCatalogValue shown_voltage_;
    bool row_changed_ = true;
    int preview_repaints_ = 0;
};

}  // namespace korv::catalog_ui
