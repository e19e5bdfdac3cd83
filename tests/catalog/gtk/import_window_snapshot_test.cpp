// The snapshot tool pictures both import windows in both languages; the
// pictures are kept as artefacts for looking at.

#include <gtest/gtest.h>
#include <gtkmm.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/test_support.h"

namespace korv::test {
namespace {

// Gives the tool's exit code as the shell passes it on, 127 when the shell cannot find the tool,
// or -1 when the shell itself did not exit normally.
int RunSnapshot(const std::string& args) {
    const std::string cmd = std::string(KORV_BUILD_DIR) + "/tests/tools/window_snapshot " + args + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ImportWindowSnapshot, BothWindowsInBothLanguages) {
    struct Case {
        const char* name;
        // Lower bounds in pixels for the saved picture, not exact sizes.
        int min_width, min_height;
    };
    const Case cases[] = {{"FImportDBKORV", 800, 400}, {"FImportDBZOVR", 400, 250}};
    for (const Case& c : cases) {
        for (const char* lang : {"en", "ru"}) {
            SCOPED_TRACE(std::string(c.name) + " " + lang);
            const std::string out = ArtefactDir() + "snapshot_" + c.name + "_" + lang + ".png";
            // A picture left by an earlier run would otherwise pass the size checks even if the
            // tool wrote nothing.
            std::remove(out.c_str());
            ASSERT_EQ(RunSnapshot(std::string(c.name) + " --lang " + lang + " " + out), 0);
            // Throws when the file is missing or is no readable image, which also fails the test.
            auto picture = Gdk::Pixbuf::create_from_file(out);
            EXPECT_GE(picture->get_width(), c.min_width);
            EXPECT_GE(picture->get_height(), c.min_height);
        }
    }
}

}  // namespace
}  // namespace korv::test
