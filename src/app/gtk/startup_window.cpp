#include "app/gtk/startup_window.h"

#include <algorithm>
#include <cmath>

#include "app/gtk/images.h"

namespace korv::gtk {

StartupWindow::StartupWindow(ui::StartupServices& services, const ui::LanguageTexts& texts, const ui::Clock& clock,
                             bool russian_splash)
    : work_(services, texts, clock) {
    set_decorated(false);
    set_position(Gtk::WIN_POS_CENTER);
    set_resizable(false);
    set_name("TStartupWindow");
    set_title(work_.view().title);

    splash_ = LoadResourcePixbuf(russian_splash ? "KORV120_SPLASH_RU" : "KORV120_SPLASH_EN");
    imgTitle_.set_size_request(splash_->get_width(), splash_->get_height());
    imgTitle_.signal_size_allocate().connect(
        [this](Gtk::Allocation& a) { FitSplashPicture(a.get_width(), a.get_height()); });
    imgTitle_.set(splash_);
    pnlHero_.pack_start(imgTitle_, Gtk::PACK_EXPAND_WIDGET);
    pnlHero_.pack_start(lblTitle_, Gtk::PACK_SHRINK);

    for (auto* l : {&lblCompact_, &lblDatabase_, &lblCatalog_, &lblDirectory_, &lblTasks_, &lblJournal_}) {
        l->set_xalign(0);
        l->set_ellipsize(Pango::ELLIPSIZE_MIDDLE);
    }
    pnlCompact_.set_border_width(10);
    pnlCompact_.pack_start(lblCompact_, Gtk::PACK_SHRINK);
    pnlCompact_.pack_start(barCompact_, Gtk::PACK_SHRINK);

    pnlDetails_.set_border_width(10);
    for (auto* w : std::initializer_list<Gtk::Widget*>{&lblDatabase_, &lblCatalog_, &barCatalog_, &lblDirectory_,
                                                       &lblTasks_, &barTasks_, &lblJournal_})
        pnlDetails_.pack_start(*w, Gtk::PACK_SHRINK);
    MemoLog_.set_editable(false);
    logScroll_.add(MemoLog_);
    logScroll_.set_min_content_height(100);
    pnlDetails_.pack_start(logScroll_, Gtk::PACK_EXPAND_WIDGET);

    lblBuildInfo_.set_xalign(1);
    lblBuildInfo_.set_margin_end(10);
    lblBuildInfo_.set_margin_bottom(6);
    pnlFooter_.pack_end(lblBuildInfo_, Gtk::PACK_SHRINK);

    layout_.pack_start(pnlHero_, Gtk::PACK_EXPAND_WIDGET);
    layout_.pack_start(pnlCompact_, Gtk::PACK_SHRINK);
    layout_.pack_start(pnlDetails_, Gtk::PACK_EXPAND_WIDGET);
    layout_.pack_start(pnlFooter_, Gtk::PACK_SHRINK);
    add(layout_);
    show_all_children();
    lblTitle_.hide();
    pnlDetails_.hide();  // never shown by the start-up work itself

    work_.on_changed = [this] { Render(); };
    work_.process_events = [] {
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    };
    // The user cannot close the window before the work is done.
    signal_delete_event().connect([this](GdkEventAny*) { return !work_.CanClose(); }, false);
    Render();
}

StartupWindow::~StartupWindow() { timer_.disconnect(); }

void StartupWindow::Start() {
    work_.Start();
    timer_ = Glib::signal_timeout().connect(sigc::mem_fun(*this, &StartupWindow::OnTimer), 50);
}

bool StartupWindow::OnTimer() {
    work_.Tick();
    if (work_.closed()) {
        hide();
        finished_.emit();
        return false;
    }
    return work_.timer_enabled();
}

void StartupWindow::Render() {
    const auto& v = work_.view();
    lblBuildInfo_.set_text(v.build_info);
    lblCompact_.set_text(v.compact);
    lblDatabase_.set_text(v.database);
    lblCatalog_.set_text(v.catalog);
    lblDirectory_.set_text(v.directory);
    lblTasks_.set_text(v.tasks);
    lblJournal_.set_text(v.journal);
    barCompact_.set_fraction(std::clamp(v.bar_compact, 0, 100) / 100.0);
    barCatalog_.set_fraction(std::clamp(v.bar_catalog, 0, 100) / 100.0);
    barTasks_.set_fraction(std::clamp(v.bar_tasks, 0, 100) / 100.0);
    auto buffer = MemoLog_.get_buffer();
    for (; shown_log_lines_ < v.log.size(); ++shown_log_lines_) buffer->insert(buffer->end(), v.log[shown_log_lines_] + "\n");
}

void StartupWindow::FitSplashPicture(int width, int height) {
    int w = 0, h = 0;
    if (!splash_ || !ui::FitPictureSize(width, height, splash_->get_width(), splash_->get_height(), w, h)) return;
    auto shown = imgTitle_.get_pixbuf();
    if (shown && shown->get_width() == w && shown->get_height() == h) return;
    imgTitle_.set(splash_->scale_simple(w, h, Gdk::INTERP_BILINEAR));
}

void RunStartupWindow(ui::StartupServices& services, const ui::LanguageTexts& texts, const ui::Clock& clock,
                      bool russian_splash) {
    StartupWindow window(services, texts, clock, russian_splash);
    auto loop = Glib::MainLoop::create();
    window.signal_finished().connect([loop] { loop->quit(); });
    window.Start();
    window.show();
    loop->run();
}

}  // namespace korv::gtk
