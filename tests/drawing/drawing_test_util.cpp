#include "drawing_test_util.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "app/languages.h"
#include "support/test_support.h"

namespace korv::test {

namespace {

// English built-in texts and the fixed font set, for the whole program.
class DrawingEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Before pango first asks fontconfig, so that only DejaVu is seen.
        setenv("FONTCONFIG_FILE", (std::string(KORV_SOURCE_DIR) + "/tests/drawing/fonts.conf").c_str(), 1);
        app::SetInterfaceLanguage(dir_.path(), "English.ini");
    }

private:
    TempDir dir_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new DrawingEnvironment);

}  // namespace

std::ostream& operator<<(std::ostream& os, const Segment& s) {
    return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ") #" << std::hex << s.color
              << std::dec << " w" << s.width;
}

std::vector<Segment> SegmentsOf(const drawing::RecordingCanvas& canvas) {
    std::vector<Segment> out;
    int x = 0, y = 0;
    for (const drawing::CanvasCall& c : canvas.Calls()) {
        if (c.Op == "MoveTo") {
            x = c.Args[0];
            y = c.Args[1];
        } else if (c.Op == "LineTo") {
            out.push_back({x, y, c.Args[0], c.Args[1], c.pen.Color, c.pen.Width});
            x = c.Args[0];
            y = c.Args[1];
        }
    }
    return out;
}

std::vector<Segment> SegmentsOf(const drawing::RecordingCanvas& canvas, drawing::TColor color) {
    std::vector<Segment> out;
    for (const Segment& s : SegmentsOf(canvas))
        if (s.color == color) out.push_back(s);
    return out;
}

bool HasSegment(const drawing::RecordingCanvas& canvas, const Segment& s) {
    for (const Segment& t : SegmentsOf(canvas))
        if (t == s) return true;
    return false;
}

std::vector<std::string> TextsOf(const drawing::RecordingCanvas& canvas) {
    std::vector<std::string> out;
    for (const drawing::CanvasCall& c : canvas.Calls())
        if (c.Op == "TextOut") out.push_back(c.Text);
    return out;
}

drawing::CanvasCall TextCall(const drawing::RecordingCanvas& canvas, const std::string& text) {
    for (const drawing::CanvasCall& c : canvas.Calls())
        if (c.Op == "TextOut" && c.Text == text) return c;
    ADD_FAILURE() << "no text \"" << text << "\"";
    drawing::CanvasCall none;
    none.Args = {-99999, -99999};
    return none;
}

std::string SaveArtefact(const drawing::Bitmap& bitmap, const std::string& name) {
    std::string dir = ArtefactDir() + "drawing/";
    std::filesystem::create_directories(dir);
    std::string path = dir + name + ".png";
    bitmap.SavePng(path);
    return path;
}

void ExpectMatchesGolden(const drawing::Bitmap& bitmap, const std::string& name, double max_share) {
    const std::string path = DataPath("drawing/" + name + ".png");
    const char* update = std::getenv("KORV_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        bitmap.SavePng(path);
        return;
    }
    cairo_surface_t* golden = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(golden), CAIRO_STATUS_SUCCESS) << "cannot read " << path;
    const int w = cairo_image_surface_get_width(golden), h = cairo_image_surface_get_height(golden);
    EXPECT_EQ(w, bitmap.Width()) << name;
    EXPECT_EQ(h, bitmap.Height()) << name;
    if (w == bitmap.Width() && h == bitmap.Height()) {
        cairo_surface_flush(golden);
        const unsigned char* data = cairo_image_surface_get_data(golden);
        const int stride = cairo_image_surface_get_stride(golden);
        drawing::Bitmap diff(w, h);
        int differing = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = data + y * stride + x * 4;  // B, G, R, A in memory order
                const drawing::TColor want = p[2] | (p[1] << 8) | (p[0] << 16);
                const drawing::TColor got = bitmap.Pixel(x, y);
                bool differs = false;
                for (int shift : {0, 8, 16}) {
                    const int a = (want >> shift) & 0xFF, b = (got >> shift) & 0xFF;
                    if (std::abs(a - b) > 64) differs = true;
                }
                if (differs) {
                    ++differing;
                    diff.canvas().brush.Color = 0x0000FF;
                    diff.canvas().FillRect({x, y, x + 1, y + 1});
                }
            }
        }
        const double share = static_cast<double>(differing) / (static_cast<double>(w) * h);
        if (share > max_share) SaveArtefact(diff, name + ".diff");
        EXPECT_LE(share, max_share) << name << ": " << differing << " pixels differ from " << path;
    }
    cairo_surface_destroy(golden);
}

int CountPixels(const drawing::Bitmap& bitmap, drawing::TColor color, const drawing::Rect& r) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (bitmap.Pixel(x, y) == color) ++n;
    return n;
}

int CountPixels(const drawing::Bitmap& bitmap, drawing::TColor color) {
    return CountPixels(bitmap, color, {0, 0, bitmap.Width(), bitmap.Height()});
}

}  // namespace korv::test
