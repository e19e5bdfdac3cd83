/*
 * Builds a two-page notebook of button groups from RibbonGroups and RibbonTable, then keeps its
 * texts in step with the core. The constructor works in passes: pages first, then a captioned row
 * for every group, then the items packed into those rows by group name. Buttons reach their
 * actions through bindings, while the check box reports to the core through its own signal.
 * ShowState copies state the other way, from the core into the widgets, with updating_ raised so
 * that this is not taken for a user's click.
 */
#include "mainwindow/ribbon_view.h"

#include "mainwindow/core/main_actions.h"

namespace korv::mainwindow {
namespace {

// Ribbon buttons show their icon at this size.
constexpr int kRibbonIconSize = 24;

// The vector owns the widget and the caller gets a plain pointer. That pointer stays valid when
// the vector grows, since only the owning pointers move, not the widgets.
template <class W, class... A>
W* Make(std::vector<std::unique_ptr<Gtk::Widget>>& keep, A&&... args) {
    auto w = std::make_unique<W>(std::forward<A>(args)...);
    W* raw = w.get();
    keep.push_back(std::move(w));
    return raw;
}

}  // namespace

RibbonView::RibbonView(MainWindowCore& core) : core_(core) {
    set_name("AdvToolBarPager1");
    set_show_border(false);
    std::map<std::string, Gtk::Box*> group_rows;
    Gtk::Box* pages[2] = {nullptr, nullptr};
    for (int p = 0; p < 2; ++p) {
        auto* scroller = Make<Gtk::ScrolledWindow>(widgets_);
        scroller->set_name(kRibbonPageNames[p]);
        // Scrolls sideways only. With vertical scrolling off, the natural height is passed on so
        // that the page is as tall as its groups ask for.
        scroller->set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_NEVER);
        scroller->set_propagate_natural_height(true);
        // On a narrow screen the last groups lie beyond the edge; a bar that
        // stays in view says so and reaches them.
        scroller->set_overlay_scrolling(false);
        pages[p] = Make<Gtk::Box>(widgets_, Gtk::ORIENTATION_HORIZONTAL, 6);
        pages[p]->set_border_width(4);
        scroller->add(*pages[p]);
        page_labels_[p] = Make<Gtk::Label>(widgets_, kRibbonPageCaptions[p]);
        // The page's tab goes by its page's name, so that a click on it can
        // be aimed (the geometry report lists named widgets).
        page_labels_[p]->set_name(std::string(kRibbonPageNames[p]) + "Tab");
        append_page(*scroller, *page_labels_[p]);
    }
    // A separator goes before each group except the first on its page, so three groups on one page
    // get two separators.
    bool first_on_page[2] = {true, true};
    for (const RibbonGroup& g : RibbonGroups()) {
        Gtk::Box* page = pages[g.page == kCatalogPage ? 1 : 0];
        if (!first_on_page[g.page == kCatalogPage ? 1 : 0])
            page->pack_start(*Make<Gtk::Separator>(widgets_, Gtk::ORIENTATION_VERTICAL), false, false);
        first_on_page[g.page == kCatalogPage ? 1 : 0] = false;
        auto* group = Make<Gtk::Box>(widgets_, Gtk::ORIENTATION_VERTICAL, 2);
        group->set_name(g.name);
        auto* row = Make<Gtk::Box>(widgets_, Gtk::ORIENTATION_HORIZONTAL, 2);
        auto* caption = Make<Gtk::Label>(widgets_, g.caption);
        caption->set_name(std::string(g.name) + "Caption");
        caption->get_style_context()->add_class("dim-label");
        group->pack_start(*row, true, true);
        group->pack_start(*caption, false, false);
        page->pack_start(*group, false, false);
        // The item pass below finds its row under this name. A table row naming a group that
        // RibbonGroups lacks makes at() throw std::out_of_range.
        group_rows[g.name] = row;
        group_labels_[g.name] = caption;
    }
    std::map<std::string, bool> captions_shown;
    for (const RibbonGroup& g : RibbonGroups()) captions_shown[g.name] = g.captions_shown;
    for (const RibbonRow& r : RibbonTable()) {
        Gtk::Box* row = group_rows.at(r.group);
        switch (r.kind) {
        case RibbonItemKind::Action: {
            auto* b = Make<Gtk::Button>(widgets_);
            b->set_name(r.name);
            b->set_relief(Gtk::RELIEF_NONE);
            b->set_focus_on_click(false);
            const bool with_caption = captions_shown[r.group];
            // The icon stands above the text; a group without captions shows icons alone.
            if (with_caption) b->set_image_position(Gtk::POS_TOP);
            b->set_always_show_image(true);
            row->pack_start(*b, false, false);
            // bindings_ is declared after widgets_, so the bindings are destroyed first, while
            // their buttons still exist.
            bindings_.push_back(std::make_unique<gtk::ButtonBinding>(
                *b, core_.action(r.name), gtk::ButtonLook{with_caption, true, kRibbonIconSize}));
            buttons_[r.name] = b;
            break;
        }
        case RibbonItemKind::CheckBox:
            fast_report_.set_name(r.name);
            fast_report_.set_label("--->");
            fast_report_.set_valign(Gtk::ALIGN_CENTER);
            row->pack_start(fast_report_, false, false);
            break;
        case RibbonItemKind::Edit:
            file_name_.set_name(r.name);
            // Display only: the user can neither type here nor focus the field, and ShowState
            // supplies its text.
            file_name_.set_editable(false);
            file_name_.set_can_focus(false);
            file_name_.set_size_request(310, -1);
            file_name_.set_valign(Gtk::ALIGN_CENTER);
            row->pack_start(file_name_, false, false);
            break;
        }
    }
    // GTK emits toggled for set_active() as well as for clicks, so updating_ keeps ShowState from
    // writing the core's own value back to it.
    fast_report_toggled_ = fast_report_.signal_toggled().connect([this] {
        if (!updating_) core_.guard().Run([this] { core_.SetFastReportChecked(fast_report_.get_active()); });
    });
    // Comes last because it writes through the label pointers filled in above; the core's captions
    // then replace those taken from the tables.
    ShowState();
}

RibbonView::~RibbonView() {
    // Pages leave the notebook while their tab labels still exist.
    while (get_n_pages() > 0) remove_page(-1);
}

void RibbonView::ShowState() {
    // The earlier value is put back at the end instead of false, so a nested call does not lift
    // the outer call's protection.
    const bool was = updating_;
    updating_ = true;
    for (int p = 0; p < 2; ++p) page_labels_[p]->set_text(core_.page_caption(p));
    for (auto& [name, label] : group_labels_) label->set_text(core_.group_caption(name));
    fast_report_.set_active(core_.fast_report_checked());
    fast_report_.set_sensitive(core_.fast_report_enabled());
    fast_report_.set_tooltip_text(core_.fast_report_hint());
    file_name_.set_text(core_.catalog_path_edit().text);
    file_name_.set_tooltip_text(core_.catalog_path_edit().hint);
    updating_ = was;
}

Gtk::Button* RibbonView::button(const std::string& action) const {
    // find() leaves the map unchanged for an unknown name, where operator[] would insert a null
    // entry.
    auto it = buttons_.find(action);
    return it == buttons_.end() ? nullptr : it->second;
}

Gtk::Label* RibbonView::group_caption(const std::string& group) const {
    auto it = group_labels_.find(group);
    return it == group_labels_.end() ? nullptr : it->second;
}

}  // namespace korv::mainwindow
