/*
 * Builds the splash window and drives the start-up work behind it. The component table becomes a
 * form model, whose handles the window keeps to reach its widgets. A timer advances the work step
 * by step, and Render copies the work's current view into the components. Closing can come from
 * the timer or from the user, and both ways end in Closed, which stops the timer and reports the
 * end once. RunStartupWindow shows the order needed: construct, Start, then the modal loop in
 * which the timer fires.
 */
#include "app/gtk/startup_window.h"

#include <algorithm>

namespace korv::gtk {

using K = ui::ComponentKind;

// The model sits behind a unique_ptr, so returning f moves the pointer and the FormModel itself
// stays where it is.
StartupForm BuildStartupForm(bool russian_splash) {
    StartupForm f;
    f.model = std::make_unique<ui::FormModel>(kStartupFormName);
    StartupComponents& c = f.c;
    const char* splash = russian_splash ? "KORV120_SPLASH_RU" : "KORV120_SPLASH_EN";
    const ui::Spacing inner{10, 10, 10, 10};
    f.model->Build({
        {.name = "pnlHero", .kind = K::Panel, .flags = ui::cfExpand, .bind = &c.pnlHero},
        // Shown as designed and fitted into the size the window gives it.
        {.name = "imgTitle", .kind = K::Image, .parent = "pnlHero", .text = splash, .flags = ui::cfFit | ui::cfExpand,
         .bind = &c.imgTitle},
        {.name = "lblTitle", .kind = K::Label, .parent = "pnlHero", .flags = ui::cfHidden, .bind = &c.lblTitle},
        {.name = "pnlCompact", .kind = K::Panel, .bind = &c.pnlCompact},
        {.name = "lblCompact", .kind = K::Label, .parent = "pnlCompact", .bind = &c.lblCompact},
        {.name = "barCompact", .kind = K::ProgressBar, .parent = "pnlCompact", .bind = &c.barCompact},
        // Never shown by the start-up work itself.
        {.name = "pnlDetails", .kind = K::Panel, .flags = ui::cfHidden | ui::cfExpand, .bind = &c.pnlDetails},
        {.name = "lblDatabase", .kind = K::Label, .parent = "pnlDetails", .bind = &c.lblDatabase},
        {.name = "lblCatalog", .kind = K::Label, .parent = "pnlDetails", .bind = &c.lblCatalog},
        {.name = "barCatalog", .kind = K::ProgressBar, .parent = "pnlDetails", .bind = &c.barCatalog},
        {.name = "lblDirectory", .kind = K::Label, .parent = "pnlDetails", .bind = &c.lblDirectory},
        {.name = "lblTasks", .kind = K::Label, .parent = "pnlDetails", .bind = &c.lblTasks},
        {.name = "barTasks", .kind = K::ProgressBar, .parent = "pnlDetails", .bind = &c.barTasks},
        {.name = "lblJournal", .kind = K::Label, .parent = "pnlDetails", .bind = &c.lblJournal},
        {.name = "MemoLog", .kind = K::Memo, .parent = "pnlDetails", .flags = ui::cfReadOnly, .bind = &c.MemoLog},
        {.name = "pnlFooter", .kind = K::Panel, .flags = ui::cfHorizontal, .bind = &c.pnlFooter},
        {.name = "lblBuildInfo", .kind = K::Label, .parent = "pnlFooter", .flags = ui::cfExpand,
         .bind = &c.lblBuildInfo},
        {.name = "WorkTimer", .kind = K::Timer},
    });
    // These calls go through handles that the table binds, so they have to come after Build.
    c.pnlCompact->SetSpacing(inner);
    c.pnlDetails->SetSpacing(inner);
    c.lblBuildInfo->SetSpacing({10, 0, 10, 6});
    return f;
}

// Delegates so that one finished form can serve twice: its model goes to the base class, its
// handles to c_.
StartupWindow::StartupWindow(ui::Dialogs& dialogs, ui::StartupServices& services, const ui::LanguageTexts& texts,
                             const ui::Clock& clock, bool russian_splash)
    : StartupWindow(dialogs, services, texts, clock, BuildStartupForm(russian_splash)) {}

// Only form.model is moved from; form.c is still whole when c_ copies it.
StartupWindow::StartupWindow(ui::Dialogs& dialogs, ui::StartupServices& services, const ui::LanguageTexts& texts,
                             const ui::Clock& clock, StartupForm form)
    : FormWindow(std::move(form.model), dialogs), c_(form.c), work_(services, texts, clock) {
    set_decorated(false);
    set_type_hint(Gdk::WINDOW_TYPE_HINT_SPLASHSCREEN);
    set_position(Gtk::WIN_POS_CENTER);
    set_resizable(false);
    view().root().set_border_width(0);
    view().root().set_spacing(0);
    // The title is read once here; Render leaves it alone.
    model().SetCaption(work_.view().title);

    // A text too long for its line is cut in the middle, so that its beginning and its end both
    // stay readable.
    for (auto* l : {&c_.lblCompact, &c_.lblDatabase, &c_.lblCatalog, &c_.lblDirectory, &c_.lblTasks, &c_.lblJournal}) {
        view().widget(*l).set_line_wrap(false);
        view().widget(*l).set_ellipsize(Pango::ELLIPSIZE_MIDDLE);
    }
    view().widget(c_.lblBuildInfo).set_xalign(1);

    work_.on_changed = [this] { Render(); };
    // Handles what is pending and returns without waiting. Whenever the work calls it, a close
    // request can arrive in the middle of a step.
    work_.process_events = [] {
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    };
    // The user cannot close the window before the work is done; afterwards
    // closing it ends the wait at once.
    close_query = [this] {
        if (!work_.RequestClose()) return false;
        Closed();
        return true;
    };
    // Fills the components before the first tick, so that the window has its texts when it is
    // shown without Start.
    Render();
}

StartupWindow::~StartupWindow() { timer_.disconnect(); }

// The work is started first, so that the first tick, 50 ms later, finds it running. Meant for one
// call, as timer_ holds a single connection.
void StartupWindow::Start() {
    work_.Start();
    timer_ = Glib::signal_timeout().connect(sigc::mem_fun(*this, &StartupWindow::OnTimer), 50);
}

void StartupWindow::Closed() {
    timer_.disconnect();
    if (finished_sent_) return;
    // Set before emitting: a handler that leads back here does not send the signal a second time.
    finished_sent_ = true;
    finished_.emit();
}

// The result tells GLib whether to keep the timeout: false ends it, either because the work has
// closed or because it no longer wants ticks.
bool StartupWindow::OnTimer() {
    work_.Tick();
    if (work_.closed()) {
        Closed();
        Close(ModalResult::Ok);
        return false;
    }
    return work_.timer_enabled();
}

void StartupWindow::Render() {
    const auto& v = work_.view();
    c_.lblBuildInfo->SetCaption(v.build_info);
    c_.lblCompact->SetCaption(v.compact);
    c_.lblDatabase->SetCaption(v.database);
    c_.lblCatalog->SetCaption(v.catalog);
    c_.lblDirectory->SetCaption(v.directory);
    c_.lblTasks->SetCaption(v.tasks);
    c_.lblJournal->SetCaption(v.journal);
    c_.barCompact->SetPosition(v.bar_compact);
    c_.barCatalog->SetPosition(v.bar_catalog);
    c_.barTasks->SetPosition(v.bar_tasks);
    if (shown_log_lines_ < v.log.size()) {
        std::string text = c_.MemoLog->Text();
        for (; shown_log_lines_ < v.log.size(); ++shown_log_lines_) text += v.log[shown_log_lines_] + "\n";
        c_.MemoLog->SetText(text);
    }
}

void RunStartupWindow(ui::Dialogs& dialogs, ui::StartupServices& services, const ui::LanguageTexts& texts,
                      const ui::Clock& clock, bool russian_splash) {
    StartupWindow window(dialogs, services, texts, clock, russian_splash);
    window.Start();
    window.ShowModal(nullptr);
}

}  // namespace korv::gtk
