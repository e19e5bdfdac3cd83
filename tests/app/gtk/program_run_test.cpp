// The program itself on a fresh base folder: the splash, then the main
// window.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <filesystem>

#include "gui_support.h"

extern char** environ;

namespace korv::test {
namespace {

std::string RunCapture(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// Copies a program of the build into folder (programs find their base
// folder from their own path).
std::string CopyProgram(const TempDir& dir, const std::string& name) {
    const std::string exe = dir.path() + name;
    std::filesystem::copy_file(std::string(KORV_BUILD_DIR) + "/" + name, exe);
    std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
    return exe;
}

// As scripts/run leaves a fresh machine: the default catalog in place, no
// settings file. The user's locale writes decimal commas.
TEST(ProgramRun, FreshFolderShowsTheSplashThenTheMainWindow) {
    TempDir dir;
    const std::string exe = CopyProgram(dir, "korv120lxv6");
    ASSERT_EQ(std::system(CopyProgram(dir, "korv_make_catalog").c_str()), 0);
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("LC_", 0) != 0 && std::string(*e).rfind("LANG=", 0) != 0) env_text.push_back(*e);
    const bool have_ru = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
    std::setlocale(LC_NUMERIC, "C");
    if (have_ru) env_text.push_back("LC_ALL=ru_RU.UTF-8");
    std::vector<char*> env;
    for (auto& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, env.data()), 0);

    // Wait (with a generous limit against a hang) for each window by title.
    auto wait_for = [&](const std::string& title) {
        for (int i = 0; i < 300; ++i) {
            if (!RunCapture("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null").empty()) return true;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return false;
            usleep(100000);
        }
        return false;
    };
    bool splash = wait_for("Starting KORV120LXv6|Запуск KORV120LXv6");
    if (splash) RunCapture("import -window root " + ArtefactDir() + "program_splash.png");
    bool main_window = wait_for("KORV120LXv6");
    if (main_window) {
        usleep(300000);
        RunCapture("import -window root " + ArtefactDir() + "program_main_window.png");
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(splash);
    EXPECT_TRUE(main_window);
    // The start-up log went to the program's own folder; the first start
    // wrote the settings, with "." decimals whatever the locale.
    const std::string log = ReadFile(dir.path() + "korv120lxv6-startup.log");
    EXPECT_NE(log.find("=== "), std::string::npos);
    const std::string settings = ReadFile(dir.path() + "korv120lxv6config.json");
    EXPECT_NE(settings.find("\"Cu\": 17.241"), std::string::npos) << settings;
    if (have_ru) {
        EXPECT_NE(log.find("База справочников готова"), std::string::npos) << "a Russian locale starts in Russian:\n" << log;
    }
}

}  // namespace
}  // namespace korv::test
