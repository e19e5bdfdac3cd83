#pragma once
// The real main window in English, so that the export window is found by
// its English title, with a fresh folder for the exports; and the Python
// readers the export tests check the written files with.

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "support/test_support.h"
#include "window_fixture.h"

namespace korv::mainwindow::test {

class MainExportTest : public RealMainWindow {
protected:
    void SetUp() override {
        RealMainWindow::SetUp();
        korv::test::MakeDirs(out());
        app::SetFrequency(app::Config(), 50);
        SetLanguage("English.ini");
    }
    std::string out() const { return dir / "out/"; }
};

// Runs the script, kept as artefact name.py, with the arguments; its exit
// code.
inline int RunPython(const std::string& name, const std::string& script, const std::vector<std::string>& args) {
    const std::string file = korv::test::ArtefactDir() + name + ".py";
    korv::test::WriteFile(file, script);
    std::string cmd = "/usr/bin/python3 '" + file + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace korv::mainwindow::test
