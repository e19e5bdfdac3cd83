#pragma once
// TStartupWindow: the borderless splash shown between reading the settings
// and creating the main window. It runs the start-up work one step per
// 50 ms timer tick and closes itself when the work is done and two seconds
// have passed.

#include <gtkmm.h>

#include "app/ui/startup_work.h"

namespace korv::gtk {

class StartupWindow : public Gtk::Window {
public:
    StartupWindow(ui::StartupServices& services, const ui::LanguageTexts& texts, const ui::Clock& clock,
                  bool russian_splash);
    ~StartupWindow() override;

    ui::StartupWork& work() { return work_; }
    // StartStartupWork.
    void Start();
    // Emitted once the window closed itself.
    sigc::signal<void>& signal_finished() { return finished_; }

    Gtk::Label& compact_label() { return lblCompact_; }
    Gtk::Label& tasks_label() { return lblTasks_; }
    Gtk::ProgressBar& compact_bar() { return barCompact_; }

private:
    void Render();
    bool OnTimer();
    void FitSplashPicture(int width, int height);

    ui::StartupWork work_;
    Glib::RefPtr<Gdk::Pixbuf> splash_;
    Gtk::Box layout_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Box pnlHero_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Image imgTitle_;
    Gtk::Label lblTitle_;
    Gtk::Box pnlCompact_{Gtk::ORIENTATION_VERTICAL, 4};
    Gtk::Label lblCompact_;
    Gtk::ProgressBar barCompact_;
    Gtk::Box pnlDetails_{Gtk::ORIENTATION_VERTICAL, 4};
    Gtk::Label lblDatabase_, lblCatalog_, lblDirectory_, lblTasks_, lblJournal_;
    Gtk::ProgressBar barCatalog_, barTasks_;
    Gtk::ScrolledWindow logScroll_;
    Gtk::TextView MemoLog_;
    Gtk::Box pnlFooter_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::Label lblBuildInfo_;
    sigc::connection timer_;
    sigc::signal<void> finished_;
    size_t shown_log_lines_ = 0;
};

// RunStartupWindow: shows the window, runs the work and returns when the
// window has closed.
void RunStartupWindow(ui::StartupServices& services, const ui::LanguageTexts& texts, const ui::Clock& clock,
                      bool russian_splash);

}  // namespace korv::gtk
