#include "catalog/gtk/passport_form_window.h"

#include <algorithm>

#include "catalog/gtk/catalog_window_parts.h"
#include "drawing/cairo_canvas.h"

namespace korv::catalog_gtk {

using catalog_ui::TPassportForm;

PassportFormWindow::PassportFormWindow(TPassportForm& form, ui::Dialogs& dialogs)
    : CatalogFormWindow(form, dialogs), passport_(form) {
    set_default_size(1280, 720);
    form.Act("aNew").SetCaption(form.CatalogFormText("anew_caption", "Новая запись"));
    form.Act("aDelete").SetCaption(form.CatalogFormText("adelete_caption", "Удалить"));
    ShowButtonCaptions(view(), false);
    // The nameplate panel scrolls when the window is smaller than it.
    panel_host_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    panel_host_.set_propagate_natural_width(true);
    panel_host_.set_propagate_natural_height(true);
    panel_host_.set_shadow_type(Gtk::SHADOW_NONE);
    if (WrapInPlace(WidgetOf("ScrollBox1"), panel_host_)) panel_host_.show_all();

    // The panel's captions are short: one line each, so that the fields
    // line up beside them.
    for (const auto& c : form.Form().components())
        if (c->kind() == ui::ComponentKind::Label && c->name() != "lblSaveReason")
            if (auto* label = dynamic_cast<Gtk::Label*>(view().Widget(c->name()))) label->set_line_wrap(false);

    if (ui::Component* place = passport_.preview_control()) {
        preview_.set_size_request(std::max(place->min_size.width, 120), std::max(place->min_size.height, 90));
        PutInPlaceOf(place->name(), preview_);
        preview_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
            drawing::CairoCanvas canvas(cr->cobj());
            canvas.SetAntialias(true);
            view().Guarded([&] {
                passport_.PaintPreview(canvas, preview_.get_allocated_width(), preview_.get_allocated_height());
            });
            return true;
        });
        preview_.show();
    }
    passport_.on_preview_changed = [this] { preview_.queue_draw(); };
    // The transformer nameplate names the rows of its three winding groups
    // in a column to their left.
    if (form.Form().Find("pnlWindingCaptions"))
        AlignRowCaptions({{"Label2", "TAT_S"}, {"Label5", "TAT_U_V"}, {"Label3", "TAT_Ivn"}, {"Label6", "TAT_YD_VN"}});
}

void PassportFormWindow::AlignRowCaptions(const std::vector<std::pair<const char*, const char*>>& rows) {
    if (rows.empty()) return;
    for (const auto& [label, field] : rows) {
        auto group = Gtk::SizeGroup::create(Gtk::SIZE_GROUP_VERTICAL);
        group->add_widget(WidgetOf(label));
        group->add_widget(WidgetOf(field));
        caption_rows_.push_back(group);
    }
    Gtk::Widget& first = WidgetOf(rows.front().first);
    Gtk::Widget& field = WidgetOf(rows.front().second);
    // Each layout pass checks where the first row ended up; a change of the
    // margin waits for the pass to end.
    auto align = [this, &first, &field](Gtk::Allocation&) {
        if (align_idle_.connected()) return;
        align_idle_ = Glib::signal_idle().connect([this, &first, &field] {
            int fx = 0, fy = 0, lx = 0, ly = 0;
            // The column of captions moves as a whole (a caption's own
            // margin would count in its row's height).
            Gtk::Widget* column = first.get_parent();
            if (column && field.get_mapped() && field.translate_coordinates(*this, 0, 0, fx, fy) &&
                first.translate_coordinates(*this, 0, 0, lx, ly)) {
                const int margin = std::max(0, column->get_margin_top() + fy - ly);
                if (margin != column->get_margin_top()) column->set_margin_top(margin);
            }
            return false;
        });
    };
    field.signal_size_allocate().connect(align);
    first.signal_size_allocate().connect(align);
}

PassportFormWindow::~PassportFormWindow() {
    align_idle_.disconnect();
    passport_.on_preview_changed = nullptr;
    // The panel goes back to no parent first: its view destroys it.
    Gtk::Widget& panel = WidgetOf("ScrollBox1");
    if (panel.get_parent() == &panel_host_ || (panel.get_parent() && panel.get_parent()->get_parent() == &panel_host_))
        panel.get_parent()->remove(panel);
}

bool PassportFormWindow::IsPanelList(const ui::Component& c) const {
    if (&c == passport_.voltage_list()) return true;
    if (c.kind() != ui::ComponentKind::ComboBox) return false;
    const auto& panel = passport_.panel_controls();
    return std::find(panel.begin(), panel.end(), &c) != panel.end();
}

bool PassportFormWindow::OnInput(ui::Component& c) {
    if (IsPanelList(c)) {
        passport_.OnInput(c);
        return true;
    }
    return CatalogFormWindow::OnInput(c);
}

bool PassportFormWindow::OnClicked(ui::Component& c) {
    if (c.kind() != ui::ComponentKind::Button && c.kind() != ui::ComponentKind::BitBtn)
        return CatalogFormWindow::OnClicked(c);
    passport_.OnClicked(c);
    return true;
}

ui::ModalResult ShowPassportFormModal(TPassportForm& form, Gtk::Window* owner, ui::Dialogs& dialogs) {
    // A form may be shown more than once (a nameplate stored, then chosen).
    form.PrepareToShow();
    PassportFormWindow window(form, dialogs);
    window.ShowModal(owner);
    return form.ModalResult();
}

}  // namespace korv::catalog_gtk
