/*
 * Joins a catalog form to its GTK window in both directions. Input reaches the form through signal
 * handlers, focus watchers and the lambdas of the grid source; the answer comes back through
 * on_changed, which either follows the form's closing or redraws from its state. The catalog's
 * state stays in the form, which has to outlive the window because nearly everything here refers
 * to it. The constructor builds the grid and navigator before it sets on_changed, and the
 * destructor cuts that link first.
 */
#include "catalog/gtk/catalog_form_window.h"

#include <utility>

#include "app/gtk/images.h"
#include "base/errors.h"
#include "catalog/gtk/catalog_window_parts.h"

namespace korv::catalog_gtk {
namespace {

using catalog_ui::TCatalogForm;

// The index ties these names to navigator_: 0 to 3 take the image glyphs of the same number, 4 the
// tick and 5 the cross. A change of order or count has to be carried through SetUpNavigator and
// the array's size.
const char* const kNavigatorActions[] = {"nbFirst", "nbPrior", "nbNext", "nbLast", "nbPost", "nbCancel"};

bool IsTextEdit(ui::ComponentKind k) {
    return k == ui::ComponentKind::Edit || k == ui::ComponentKind::ButtonEdit || k == ui::ComponentKind::NumberBox ||
           k == ui::ComponentKind::Memo;
}

}  // namespace

CatalogFormWindow::CatalogFormWindow(TCatalogForm& form, ui::Dialogs& dialogs)
    : FormWindow(form.Form(), dialogs), form_(form), grid_(GridSource(), guard(), "DBAdvGrid1") {
    set_resizable(true);
    SetDesignSize(760, 520);
    PutInPlaceOf("DBAdvGrid1", grid_.view());
    grid_.view().show_all();
    SetUpNavigator();
    ShowButtonCaptions(view(), true);
    WatchRecordEditors();

    view().signal_user_input().connect([this](ui::Component& c) { OnInput(c); });
    view().signal_clicked().connect([this](ui::Component& c) { OnClicked(c); });
    view().signal_edit_button().connect([this](ui::Component& c) { OnEditButton(c); });
    ConnectHelpAndClose(
        *this, [this](const std::string& key) { return form_.HelpKey(key); }, [this] { return form_.FormClose(); },
        asking_close_, connections_);
    // The forms whose changes wait for Save check their save state while
    // they show, as the user types.
    if (form_.has_edit_button())
        connections_.emplace_back(Glib::signal_timeout().connect(
            [this] {
                // A hidden window skips the check, but the handler still returns true, which keeps
                // the timer running for when it shows again.
                if (get_visible()) guard().RunUpdate([this] { form_.UpdateSaveState(); });
                return true;
            },
            150));
    // Set once the widgets exist, since a change reported from here on redraws the grid. Whatever
    // the form changed earlier is picked up by the ShowState below.
    form_.on_changed = [this] { FormChanged(); };
    // Inside this constructor the call reaches the base version only, even for a derived window,
    // whose own members do not exist yet.
    ShowState();
}

// The form lives on after the window, so its callback, which captures this, is taken back first.
// Handlers and bindings go next, while the buttons and widgets they refer to are still there.
CatalogFormWindow::~CatalogFormWindow() {
    form_.on_changed = nullptr;
    connections_.clear();
    bindings_.clear();
}

// Runs in the constructor's initialiser list while grid_ is being built, so it may use form_,
// declared earlier, but not the members declared after it. The lambdas refer to the form itself,
// not to the local name f, and stay valid after the return.
CatalogGridSource CatalogFormWindow::GridSource() {
    CatalogGridSource s;
    TCatalogForm& f = form_;
    auto column = [&f](int c) { return ColumnAt(f.grid_columns(), c); };
    s.column_count = [&f] { return static_cast<int>(f.grid_columns().size()); };
    s.width = [column](int c) {
        const auto* col = column(c);
        // A hidden column keeps its index and gets width 0, so grid and form count columns alike:
        // with column 1 of three hidden, the last is still 2.
        return col && col->visible ? col->width : 0;
    };
    s.title = [column](int c) {
        const auto* col = column(c);
        return col ? col->title : std::string();
    };
    s.row_count = [&f] { return f.GridRowCount(); };
    s.current_row = [&f] { return f.GridCurrentRow(); };
    s.text = [&f](int r, int c) { return f.GridCellText(r, c); };
    s.edit_text = [&f](int r, int c) { return f.GridEditText(r, c); };
    s.editable = [&f, column](int c) {
        const auto* col = column(c);
        // A column with an ellipsis is never typed into; has_button below offers it a button
        // instead, so a column has one way of editing or the other.
        return !f.grid_read_only() && col && !col->field.empty() && !col->ellipsis;
    };
    s.select_row = [&f](int r) { return f.GridSelectRow(r); };
    s.title_click = [&f](int c) { f.DBAdvGrid1ClickSort(c); };
    s.double_click = [&f](int r, int c) { f.DBAdvGrid1DblClickCell(r, c); };
    s.set_text = [&f](int r, int c, const std::string& text) { f.GridSetCellText(r, c, text); };
    s.editor_changed = [&f](int c, std::optional<std::string> text) { f.GridEditorChanged(c, std::move(text)); };
    s.color = [&f](int r, int c) { return f.GridCellColor(r, c); };
    s.has_button = [&f, column](int c) {
        const auto* col = column(c);
        return !f.grid_read_only() && col && col->ellipsis;
    };
    s.button_click = [&f](int c) { f.DBAdvGrid1EditButtonClick(c); };
    return s;
}

Gtk::Widget& CatalogFormWindow::WidgetOf(const std::string& component) const {
    Gtk::Widget* w = const_cast<CatalogFormWindow*>(this)->view().Widget(component);
    if (!w) throw base::EArgumentException("The form " + form_.Name() + " shows no component " + component);
    return *w;
}

void CatalogFormWindow::PutInPlaceOf(const std::string& place, Gtk::Widget& widget) {
    PutInPlace(view(), place, widget);
}

void CatalogFormWindow::AddToPanel(const std::string& panel, Gtk::Widget& widget, bool expand) {
    Gtk::Box* box = PanelBox(&WidgetOf(panel));
    if (!box) throw base::EArgumentException("The component " + panel + " is no panel");
    box->pack_start(widget, expand ? Gtk::PACK_EXPAND_WIDGET : Gtk::PACK_SHRINK);
}

void CatalogFormWindow::SetUpNavigator() {
    ui::Component* panel = form_.Form().Find("DBNavigator1");
    for (std::size_t i = 0; i < navigator_.size(); ++i) {
        Gtk::Button& b = navigator_[i];
        b.set_name(kNavigatorActions[i]);
        b.set_relief(Gtk::RELIEF_NONE);
        // Buttons are packed in index order, which is their order on the panel. A design without
        // the panel leaves them unpacked, and one without an action leaves that button unbound.
        if (i < 4)
            gtk::SetButtonGlyph(b, static_cast<int>(i));
        else
            b.set_label(i == 4 ? "\xE2\x9C\x93" : "\xE2\x9C\x95");  // ✓ ✕
        ui::Action* action = form_.Form().actions().Find(kNavigatorActions[i]);
        if (action) bindings_.push_back(std::make_unique<gtk::ButtonBinding>(b, *action, gtk::ButtonLook{false, true, -1}));
        if (panel) AddToPanel(panel->name(), b);
    }
}

Gtk::Button* CatalogFormWindow::navigator_button(const std::string& action) {
    for (std::size_t i = 0; i < navigator_.size(); ++i)
        if (action == kNavigatorActions[i]) return &navigator_[i];
    return nullptr;
}

void CatalogFormWindow::WatchRecordEditors() {
    // Every text edit is watched: which of them are bound is the form's to
    // say, and a descendant may bind more after the window is built.
    for (const auto& c : form_.Form().components()) {
        if (!IsTextEdit(c->kind())) continue;
        Gtk::Widget* w = view().Widget(c->name());
        if (!w) continue;
        ui::Component* comp = c.get();
        // Whether the edit is bound is asked at each focus event, not when connecting. Returning
        // false lets GTK go on with its own focus handling.
        connections_.emplace_back(w->signal_focus_in_event().connect([this, comp](GdkEventFocus*) {
            if (form_.IsRecordEditor(*comp)) view().Guarded([&] { form_.SetFocusedEditor(comp->name()); });
            return false;
        }));
        connections_.emplace_back(w->signal_focus_out_event().connect([this, comp](GdkEventFocus*) {
            if (form_.IsRecordEditor(*comp)) view().Guarded([&] { form_.RecordEditorExit(comp->name()); });
            return false;
        }));
    }
}

bool CatalogFormWindow::OnInput(ui::Component& c) {
    const ui::FormModel& m = form_.Form();
    if (&c == m.Find("AdvEdit1") || &c == m.Find("cbTitle")) {
        // These two names can also belong to edits bound to the record; then the input falls
        // through to the record branch and is not taken as a search. A name missing from the
        // design gives null, which never equals &c.
        if (!form_.IsRecordEditor(c)) {
            form_.SearchChanged();
            return true;
        }
    }
    if (form_.IsRecordEditor(c)) {
        form_.RecordEditorChanged(c.name());
        return true;
    }
    if (form_.IsFilterList(c)) {
        form_.AdvComboBox2Change();
        return true;
    }
    if (&c == m.Find("AdvOfficeCheckBox1")) {
        form_.AdvOfficeCheckBox1Click();
        return true;
    }
    return false;
}

void CatalogFormWindow::FormChanged() {
    // A closed form is not drawn again; the window only follows it.
    if (form_.closed()) {
        FollowFormClosed(*this, form_.ModalResult(), asking_close_, closed_shown_);
        return;
    }
    ShowState();
}

// When the change came out of one of the grid's own callbacks, grid_.Show only schedules the
// redraw, so the cells may still be the old ones on return.
void CatalogFormWindow::ShowState() {
    grid_.SetEnabled(form_.grid_enabled());
    grid_.Show();
}

// The window exists just for this call, while the form stays with the caller, who can still read
// the selection from it afterwards.
ui::ModalResult ShowCatalogFormModal(TCatalogForm& form, Gtk::Window* owner, ui::Dialogs& dialogs) {
    CatalogFormWindow window(form, dialogs);
    window.ShowModal(owner);
    return form.ModalResult();
}

}  // namespace korv::catalog_gtk
