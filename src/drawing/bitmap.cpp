#include "drawing/bitmap.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/errors.h"
#include "base/files.h"

namespace korv::drawing {

Bitmap::Bitmap() { Create(0, 0); }

Bitmap::Bitmap(int width, int height) { Create(width, height); }

Bitmap::~Bitmap() { Release(); }

void Bitmap::Release() {
    canvas_.reset();
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
}

Bitmap::Bitmap(Bitmap&& o) noexcept
    : width_(o.width_), height_(o.height_), surface_(o.surface_), cr_(o.cr_), canvas_(std::move(o.canvas_)) {
    o.surface_ = nullptr;
    o.cr_ = nullptr;
    o.width_ = o.height_ = 0;
}

Bitmap& Bitmap::operator=(Bitmap&& o) noexcept {
    if (this != &o) {
        Release();
        width_ = o.width_;
        height_ = o.height_;
        surface_ = o.surface_;
        cr_ = o.cr_;
        canvas_ = std::move(o.canvas_);
        o.surface_ = nullptr;
        o.cr_ = nullptr;
        o.width_ = o.height_ = 0;
    }
    return *this;
}

void Bitmap::Create(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    Pen pen;
    Brush brush;
    Font font;
    bool antialias = false;
    if (canvas_) {
        pen = canvas_->pen;
        brush = canvas_->brush;
        font = canvas_->font;
        antialias = canvas_->Antialias();
    }
    Release();
    width_ = width;
    height_ = height;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cr_ = cairo_create(surface_);
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    canvas_ = std::make_unique<CairoCanvas>(cr_);
    canvas_->pen = pen;
    canvas_->brush = brush;
    canvas_->font = font;
    if (antialias) canvas_->SetAntialias(true);
}

void Bitmap::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    Create(width, height);
}

cairo_surface_t* Bitmap::Surface() const {
    if (canvas_) canvas_->Flush();
    if (surface_) cairo_surface_flush(surface_);
    return surface_;
}

TColor Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
    Surface();
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::uint32_t px;
    std::memcpy(&px, data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, 4);
    std::uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    return r | (g << 8) | (b << 16);
}

namespace {

struct PngWriteState {
    std::string out;
    std::string error;
};

void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<PngWriteState*>(png_get_io_ptr(png))->out.append(reinterpret_cast<const char*>(data), length);
}

void FlushPngBytes(png_structp) {}

[[noreturn]] void PngFailed(png_structp png, png_const_charp message) {
    static_cast<PngWriteState*>(png_get_error_ptr(png))->error = message ? message : "";
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// The rows of the opaque surface as 8-bit RGB; false when libpng gave up.
// Nothing here owns memory, so the jump back from an error skips no
// destructor.
bool WritePngImage(png_structp png, png_infop info, const unsigned char* data, int width, int height, int stride,
                   unsigned char* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The pictures are flat colours and text: unfiltered rows at a low
    // level compress nearly as well as the adaptive default, several times
    // faster (a diagram section of 300 pixels per inch in a sixth of the
    // time, a quarter larger).
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const unsigned char* line = data + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t px;
            std::memcpy(&px, line + static_cast<std::size_t>(x) * 4, 4);
            row[3 * x] = static_cast<unsigned char>((px >> 16) & 0xFF);
            row[3 * x + 1] = static_cast<unsigned char>((px >> 8) & 0xFF);
            row[3 * x + 2] = static_cast<unsigned char>(px & 0xFF);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

std::string Bitmap::EncodePng() const {
    Surface();
    PngWriteState state;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, PngFailed, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw base::Exception("The picture cannot be encoded as PNG: out of memory");
    }
    png_set_write_fn(png, &state, AppendPngBytes, FlushPngBytes);
    std::vector<unsigned char> row(static_cast<std::size_t>(std::max(1, width_)) * 3);
    const bool ok = surface_ && WritePngImage(png, info, cairo_image_surface_get_data(surface_), width_, height_,
                                             cairo_image_surface_get_stride(surface_), row.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) throw base::Exception("The picture cannot be encoded as PNG: " + state.error);
    return std::move(state.out);
}

void Bitmap::SavePng(const std::string& path) const { base::WriteFileAtomic(path, EncodePng()); }

}  // namespace korv::drawing
