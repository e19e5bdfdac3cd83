// The program itself on a fresh base folder: the splash, then the main
// window.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

TEST(ProgramRun, FreshFolderShowsTheSplashThenTheMainWindow) {
    TempDir dir;
    const std::string exe = dir.path() + "korv120lxv6";
    std::filesystem::copy_file(std::string(KORV_BUILD_DIR) + "/korv120lxv6", exe);
    std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);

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
    // The start-up log went to the program's own folder.
    EXPECT_NE(ReadFile(dir.path() + "korv120lxv6-startup.log").find("=== "), std::string::npos);
}

}  // namespace
}  // namespace korv::test
