// tests/tools/window_snapshot on the current display: a picture of each
// window of the application services and of the data-entry forms in both
// languages, kept as an artefact.

#include <gtest/gtest.h>
#include <gtkmm.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "gui_support.h"

namespace korv::test {
namespace {

// Runs the tool through the shell, drops its error output and returns its exit code. If the shell
// does not end normally the result is -1, which no test expects. The arguments are not quoted, so
// a blank inside a path would split it in two.
int RunTool(const std::string& args) {
    const std::string cmd = std::string(KORV_BUILD_DIR) + "/tests/tools/window_snapshot " + args + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// How many distinct colours a picture has (a blank window has one or two).
size_t Colours(const Glib::RefPtr<Gdk::Pixbuf>& pb) {
    std::set<guint32> seen;
    const int n = pb->get_n_channels();
    // Samples every second pixel of every second row, about a quarter of the picture, so the count
    // is a lower bound.
    for (int y = 0; y < pb->get_height(); y += 2)
        for (int x = 0; x < pb->get_width(); x += 2) {
            // Rows start at multiples of the row stride, which may be larger than width times
            // channels. Only the red, green and blue bytes are packed; an alpha byte would not
            // count.
            const guint8* p = pb->get_pixels() + y * pb->get_rowstride() + x * n;
            seen.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    return seen.size();
}

TEST(WindowSnapshot, PicturesOfTheWindowsInBothLanguages) {
    struct Case {
        const char* name;
        int min_width, min_height;
    };
    const Case cases[] = {{"FConfig_New", 600, 400}, {"FAbout", 400, 200}, {"StartupWindow", 640, 320},
                          {"FDataKL_New", 800, 600}, {"FDataReac", 900, 500}};
    for (auto& c : cases) {
        std::map<std::string, Glib::RefPtr<Gdk::Pixbuf>> shots;
        for (const char* lang : {"en", "ru"}) {
            SCOPED_TRACE(std::string(c.name) + " " + lang);
            const std::string out = ArtefactDir() + "snapshot_" + c.name + "_" + lang + ".png";
            // A picture left by an earlier run must go first, or it could be loaded below in place
            // of one this call failed to write.
            std::remove(out.c_str());
            ASSERT_EQ(RunTool(std::string(c.name) + " --lang " + lang + " " + out), 0);
            auto pb = Gdk::Pixbuf::create_from_file(out);
            EXPECT_GE(pb->get_width(), c.min_width);
            EXPECT_GE(pb->get_height(), c.min_height);
            EXPECT_GT(Colours(pb), 20u) << "something is drawn";
            shots[lang] = pb;
        }
        // The two languages differ somewhere (their texts).
        auto en = shots["en"], ru = shots["ru"];
        // Different sizes already settle the question. They must also be ruled out before the row
        // comparison, which uses the English width and height for both pictures and would read
        // past a smaller Russian one.
        bool differ = en->get_width() != ru->get_width() || en->get_height() != ru->get_height();
        // Stops at the first row that differs. Comparing row by row leaves out the padding at the
        // end of a row, whose content means nothing.
        for (int y = 0; !differ && y < en->get_height(); ++y)
            differ = memcmp(en->get_pixels() + y * en->get_rowstride(), ru->get_pixels() + y * ru->get_rowstride(),
                            en->get_width() * en->get_n_channels()) != 0;
        EXPECT_TRUE(differ) << c.name;
    }
}

TEST(WindowSnapshot, WrongArgumentsAndUnknownWindows) {
    const std::string out = ArtefactDir() + "snapshot_unused.png";
    struct Case {
        std::string args;
        int code;
    };
    // Code 2 covers a missing window name, a missing output file, an unknown language, an unknown
    // option and an unknown window.
    const Case cases[] = {{"", 2},
                          {"FAbout", 2},
                          {"FAbout --lang de " + out, 2},
                          {"FAbout --what " + out, 2},
                          {"NoSuchWindow " + out, 2},
                          {"FAbout --task /nonexistent.pdj " + out, 0}};  // the about box needs no task
    for (auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(RunTool(c.args), c.code);
    }
}

}  // namespace
}  // namespace korv::test
