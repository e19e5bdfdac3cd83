/*
 * Helpers the drawing tests share: they turn a recorded canvas into line segments and texts, and a
 * bitmap into pixel counts, RGB bytes or PNG data that a test can compare. A global gtest
 * environment fixes the fonts and the interface language before the first test runs. Recorded
 * calls are replayed in order, since a line's start point comes from the calls before it. Bitmaps
 * are either compared with a stored golden picture, within a tolerance, or encoded by libpng as a
 * reference built from the same pixels.
 */
#include "drawing_test_util.h"

#include <cairo.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "settings/languages.h"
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
    // A member, so that the directory passed to SetInterfaceLanguage lives as long as the
    // environment, which gtest deletes only after the tests have run.
    TempDir dir_;
};

// Registered during static initialisation, so before RUN_ALL_TESTS calls SetUp. gtest takes
// ownership of the object; deleting it here would free it twice.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new DrawingEnvironment);

}  // namespace

// Only the colour is in hex: std::dec must come before the width, and it also keeps the caller's
// stream decimal afterwards.
std::ostream& operator<<(std::ostream& os, const Segment& s) {
    return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ") #" << std::hex << s.color
              << std::dec << " w" << s.width;
}

// Replays the pen position. MoveTo(2,5), LineTo(8,5), LineTo(8,9) gives (2,5)-(8,5) and
// (8,5)-(8,9), because each LineTo ends where the next one starts. A LineTo with no MoveTo before
// it starts at (0,0), and other operations leave the position alone. Colour and width come from
// the pen stored with the LineTo call.
std::vector<Segment> SegmentsOf(const drawing::RecordingCanvas& canvas) {
    std::vector<Segment> out;
    int x = 0, y = 0;
    for (const drawing::CanvasCall& c : canvas.calls()) {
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
    for (const drawing::CanvasCall& c : canvas.calls())
        if (c.Op == "TextOut") out.push_back(c.Text);
    return out;
}

// Returns the first match if the text was drawn more than once. If it is missing, the test is
// marked failed but runs on, so the result carries two far-off coordinates: a caller can still
// read Args[0] and Args[1].
drawing::CanvasCall TextCall(const drawing::RecordingCanvas& canvas, const std::string& text) {
    for (const drawing::CanvasCall& c : canvas.calls())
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

// With KORV_UPDATE_GOLDEN set to exactly "1" the golden file is overwritten and nothing is
// compared; any other value compares as usual. max_share is a fraction of all pixels: 25 differing
// pixels in a 100 x 50 picture are a share of 0.005.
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
    // Pixels are compared only at equal sizes, as the loops index both pictures with the same x
    // and y. A size mismatch has already failed above.
    if (w == bitmap.Width() && h == bitmap.Height()) {
        cairo_surface_flush(golden);
        const unsigned char* data = cairo_image_surface_get_data(golden);
        const int stride = cairo_image_surface_get_stride(golden);
        drawing::Bitmap diff(w, h);
        int differing = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = data + y * stride + x * 4;  // B, G, R, A in memory order
                // Puts the golden pixel into TColor order, red in the low byte, to match what
                // Pixel returns.
                const drawing::TColor want = p[2] | (p[1] << 8) | (p[0] << 16);
                const drawing::TColor got = bitmap.Pixel(x, y);
                bool differs = false;
                for (int shift : {0, 8, 16}) {
                    const int a = (want >> shift) & 0xFF, b = (got >> shift) & 0xFF;
                    // One channel is enough to make a pixel differ, and the limit is exclusive:
                    // 100 against 164 still passes, 100 against 165 does not.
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

// Right and bottom are exclusive, so an empty rectangle counts 0.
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

// Works in two passes: the chunk walk reads the file's structure by hand, then libpng decodes the
// pixels. Chunks found are kept even when decoding fails, and Error then holds libpng's message.
DecodedPng DecodePng(const std::string& png) {
    DecodedPng out;
    // The chunk walk: 8-byte signature, then length, type, data, CRC.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto* b = reinterpret_cast<const unsigned char*>(png.data() + at);
        const std::size_t length = (std::size_t{b[0]} << 24) | (std::size_t{b[1]} << 16) | (std::size_t{b[2]} << 8) | b[3];
        out.Chunks.push_back(png.substr(at + 4, 4));
        if (out.Chunks.back() == "IHDR" && length >= 10) {
            // b points at the chunk's length field, so its data starts at b[8]. After width and
            // height, 4 bytes each, come bit depth at b[16] and colour type at b[17].
            out.BitDepth = b[16];
            out.ColorType = b[17];
        }
        // 12 is length, type and CRC together. IHDR at 8 with 13 data bytes puts the next chunk at
        // 33.
        at += 12 + length;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        out.Error = image.message;
        return out;
    }
    // Must be set between the two read calls: the first fills in the file's own format, the second
    // converts to this one. PNG_IMAGE_SIZE below depends on it too.
    image.format = PNG_FORMAT_RGB;
    out.Width = static_cast<int>(image.width);
    out.Height = static_cast<int>(image.height);
    out.Rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.Rgb.data(), 0, nullptr)) {
        out.Error = image.message;
        out.Rgb.clear();
    }
    png_image_free(&image);
    return out;
}

// Tightly packed rows, three bytes a pixel: a 4 x 2 bitmap gives 24 bytes. The surface's stride
// may be wider than its pixels, so each source row is located by stride.
std::vector<unsigned char> RgbOf(const drawing::Bitmap& bitmap) {
    cairo_surface_t* s = bitmap.Surface();
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(bitmap.Width()) * bitmap.Height() * 3);
    unsigned char* o = rgb.data();
    for (int y = 0; y < bitmap.Height(); ++y) {
        const unsigned char* row = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < bitmap.Width(); ++x, o += 3) {
            std::uint32_t px;
            std::memcpy(&px, row + static_cast<std::size_t>(x) * 4, 4);
            // Shifting the whole 32-bit value keeps this independent of byte order: 0x00112233
            // gives 0x11, 0x22, 0x33.
            o[0] = static_cast<unsigned char>(px >> 16);
            o[1] = static_cast<unsigned char>(px >> 8);
            o[2] = static_cast<unsigned char>(px);
        }
    }
    return rgb;
}

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Passing null instead would make libpng use its default flush, which treats the io pointer as a
// FILE*; here it is a std::string.
void NoFlush(png_structp) {}

bool WriteReference(png_structp png, png_infop info, const std::vector<unsigned char>& rgb, int w, int h) {
    // libpng reports errors by jumping back here. The jump skips destructors, so the pixel vector
    // and the output string belong to the caller and this function holds only plain values.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Filter and compression level are fixed here, as both change the encoded bytes though not the
    // decoded picture.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<std::size_t>(y) * w * 3));
    png_write_end(png, info);
    return true;
}

}  // namespace

// The write function must be set before WriteReference, which starts the output. On an encoder
// error the libpng structures are still freed, the test is marked failed and the bytes written so
// far are returned.
std::string ReferencePng(const drawing::Bitmap& bitmap) {
    const std::vector<unsigned char> rgb = RgbOf(bitmap);
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    const bool ok = WriteReference(png, info, rgb, bitmap.Width(), bitmap.Height());
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(ok) << "the reference encoder failed";
    return out;
}

}  // namespace korv::test
