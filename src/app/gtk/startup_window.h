#pragma once
// TStartupWindow: the borderless splash shown between reading the settings
// and creating the main window. It runs the start-up work one step per
// 50 ms timer tick and closes itself when the work is done and two seconds
// have passed; the user may close it once the work is done.

#include <gtkmm.h>

#include "app/gtk/form_window.h"
#include "app/ui/startup_work.h"

namespace korv::gtk {

// The window's components, filled from its table.
struct StartupComponents {
    ui::Handle<ui::ComponentKind::Panel> pnlHero, pnlCompact, pnlDetails, pnlFooter;
    ui::Handle<ui::ComponentKind::Image> imgTitle;
    ui::Handle<ui::ComponentKind::Label> lblTitle, lblBuildInfo, lblCompact, lblDatabase, lblCatalog, lblDirectory,
        lblTasks, lblJournal;
    ui::Handle<ui::ComponentKind::ProgressBar> barCompact, barCatalog, barTasks;
    ui::Handle<ui::ComponentKind::Memo> MemoLog;
};

inline constexpr const char* kStartupFormName = "StartupWindow";
struct StartupForm {
    std::unique_ptr<ui::FormModel> model;
    StartupComponents c;
};
// The window's components as its table builds them; the splash picture is
// the language's.
StartupForm BuildStartupForm(bool russian_splash);

class StartupWindow : public FormWindow {
public:
    StartupWindow(ui::Dialogs& dialogs, ui::StartupServices& services, const ui::LanguageTexts& texts,
                  const ui::Clock& clock, bool russian_splash);
    ~StartupWindow() override;

    ui::StartupWork& work() { return work_; }
    const StartupComponents& components() const { return c_; }
    // StartStartupWork.
    void Start();
    // Emitted once the window closed (by itself, or by the user once the
    // work was done).
    sigc::signal<void>& signal_finished() { return finished_; }

    Gtk::Label& compact_label() { return view().widget(c_.lblCompact); }
    Gtk::Label& tasks_label() { return view().widget(c_.lblTasks); }
    Gtk::ProgressBar& compact_bar() { return view().widget(c_.barCompact); }

private:
    StartupWindow(ui::Dialogs& dialogs, ui::StartupServices& services, const ui::LanguageTexts& texts,
                  const ui::Clock& clock, StartupForm form);
    void Render();
    bool OnTimer();
    void Closed();

    StartupComponents c_;
    ui::StartupWork work_;
    sigc::connection timer_;
    sigc::signal<void> finished_;
    size_t shown_log_lines_ = 0;
    bool finished_sent_ = false;
};

// RunStartupWindow: shows the window, runs the work and returns when the
// window has closed.
void RunStartupWindow(ui::Dialogs& dialogs, ui::StartupServices& services, const ui::LanguageTexts& texts,
                      const ui::Clock& clock, bool russian_splash);

}  // namespace korv::gtk
