#pragma once
// A picture in memory: a cairo image surface of 32 bits per pixel (opaque)
// with a canvas on it. Back buffers of the views and the PNG pictures of the
// reports are bitmaps.

#include <cairo.h>

#include <memory>
#include <string>

#include "drawing/cairo_canvas.h"

namespace korv::drawing {

class Bitmap {
public:
    Bitmap();
    Bitmap(int width, int height);
    // Text measured and drawn with these metrics (which must outlive the
    // bitmap) instead of the shared ones: a picture drawn off the GUI
    // thread brings its own.
    Bitmap(int width, int height, const TextMetrics& metrics);
    ~Bitmap();
    Bitmap(Bitmap&&) noexcept;
    Bitmap& operator=(Bitmap&&) noexcept;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // A new size clears the picture to white; the canvas keeps its pen,
    // brush, font and antialiasing. The same size keeps the picture.
    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Not there after the bitmap was moved from.
    Canvas& canvas() { return *canvas_; }
    // The surface with everything drawn so far on it.
    cairo_surface_t* Surface() const;

    // The pixel's colour as 0x00BBGGRR; black outside the picture.
    TColor Pixel(int x, int y) const;

    std::string EncodePng() const;
    // Written through the atomic file writer; raises its errors.
    void SavePng(const std::string& path) const;

private:
    void Create(int width, int height);
    void Release();

    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    const TextMetrics* metrics_ = nullptr;  // nullptr: the shared metrics
    std::unique_ptr<CairoCanvas> canvas_;
};

}  // namespace korv::drawing
