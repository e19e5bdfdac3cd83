/*
 * Keeps a cairo image surface, a cairo context and a canvas together as one owned picture. Create
 * builds all three for each constructor and for a change of size, and Release takes them down in
 * reverse order. Code that reads pixels goes through Surface first, so that pending drawing has
 * reached the memory. PNG output follows the same path: Surface, then the encoder, then the file
 * writer.
 */
#include "drawing/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/errors.h"
#include "base/files.h"
#include "drawing/png_encoder.h"

namespace korv::drawing {

Bitmap::Bitmap() { Create(0, 0); }

Bitmap::Bitmap(int width, int height) { Create(width, height); }

// metrics_ is set before Create runs, because Create chooses the canvas constructor by it. It
// stays set, so a later resize builds the new canvas with the same metrics.
Bitmap::Bitmap(int width, int height, const TextMetrics& metrics) : metrics_(&metrics) { Create(width, height); }

Bitmap::~Bitmap() { Release(); }

void Bitmap::Release() {
    // The canvas draws through cr_, so it goes before the context, and the context before its
    // surface. The pointers are then nulled, which makes a second Release harmless.
    canvas_.reset();
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
}

Bitmap::Bitmap(Bitmap&& o) noexcept
    : width_(o.width_),
      height_(o.height_),
      surface_(o.surface_),
      cr_(o.cr_),
      metrics_(o.metrics_),
      canvas_(std::move(o.canvas_)) {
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
        metrics_ = o.metrics_;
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
    // The drawing settings are copied out before Release destroys the old canvas. On first
    // construction there is no canvas and the defaults apply.
    if (canvas_) {
        pen = canvas_->pen;
        brush = canvas_->brush;
        font = canvas_->font;
        antialias = canvas_->Antialias();
    }
    Release();
    width_ = width;
    height_ = height;
    // White in one pass over memory of our own, not cleared by the
    // allocator and then painted: the report pictures are millions of
    // pixels.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    // Multiplied as size_t, since a large picture exceeds int: 30000 x 30000 at 4 bytes per pixel
    // is 3.6 billion bytes. cairo reports a width it cannot handle as a stride of -1, which
    // becomes 0 bytes here and leads to the fallback below.
    const std::size_t bytes = static_cast<std::size_t>(std::max(0, stride)) * static_cast<std::size_t>(height);
    auto* pixels = bytes > 0 && stride > 0 ? static_cast<unsigned char*>(std::malloc(bytes)) : nullptr;
    if (pixels) {
        std::memset(pixels, 0xFF, bytes);
        surface_ = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, stride);
        static cairo_user_data_key_t owned_pixels;
        // On success cairo frees the pixels when the surface is finally destroyed. On failure
        // nothing was attached, so the surface goes first and the memory is freed by hand; the
        // null pointer then selects a surface allocated by cairo.
        if (cairo_surface_set_user_data(surface_, &owned_pixels, pixels, std::free) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface_);
            std::free(pixels);
            pixels = nullptr;
        }
    }
    if (!pixels) surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cr_ = cairo_create(surface_);
    if (!pixels) {
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
    }
    canvas_ = metrics_ ? std::make_unique<CairoCanvas>(cr_, *metrics_) : std::make_unique<CairoCanvas>(cr_);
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
    // This also covers an empty or moved-from bitmap, whose width is 0, so the code below has a
    // surface.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
    Surface();
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::uint32_t px;
    std::memcpy(&px, data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, 4);
    std::uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    // The surface holds red in the high byte and TColor holds it in the low one, so 0x112233 in
    // memory comes back as 0x332211.
    return r | (g << 8) | (b << 16);
}

std::string Bitmap::EncodePng() const {
    Surface();
    if (!surface_ || width_ < 1 || height_ < 1)
        throw base::Exception("The picture cannot be encoded as PNG: it has no pixels");
    return EncodeOpaquePng(cairo_image_surface_get_data(surface_), width_, height_,
                           cairo_image_surface_get_stride(surface_));
}

// Encoding finishes before the writer is called, so a picture without pixels throws and the file
// is not touched.
void Bitmap::SavePng(const std::string& path) const { base::WriteFileAtomic(path, EncodePng()); }

}  // namespace korv::drawing
