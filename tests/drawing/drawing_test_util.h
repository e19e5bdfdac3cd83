#pragma once
// Shared by the drawing tests: English texts, the fixed font set, the calls
// of a recording canvas as line segments, pictures kept as artefacts and
// compared with golden pictures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/recording_canvas.h"

namespace korv::test {

// A straight piece drawn by MoveTo/LineTo, with the pen it was drawn with.
struct Segment {
    int x1, y1, x2, y2;
    drawing::TColor color;
    int width;
    bool operator==(const Segment&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Segment& s);

// Every LineTo of the canvas as a segment from the position before it.
std::vector<Segment> SegmentsOf(const drawing::RecordingCanvas& canvas);
// Those of one colour.
std::vector<Segment> SegmentsOf(const drawing::RecordingCanvas& canvas, drawing::TColor color);
bool HasSegment(const drawing::RecordingCanvas& canvas, const Segment& s);
// The TextOut calls' texts in order.
std::vector<std::string> TextsOf(const drawing::RecordingCanvas& canvas);
// The first TextOut of that text; fails the test when there is none.
drawing::CanvasCall TextCall(const drawing::RecordingCanvas& canvas, const std::string& text);

// build/tests/artefacts/drawing/<name>.png
std::string SaveArtefact(const drawing::Bitmap& bitmap, const std::string& name);

// Compares the picture with tests/data/drawing/<name>.png: same size, and at
// most max_share of the pixels differing by more than 64 in some channel
// (text edges may move with the font library's version). With
// KORV_UPDATE_GOLDEN=1 in the environment the golden file is written
// instead.
void ExpectMatchesGolden(const drawing::Bitmap& bitmap, const std::string& name, double max_share = 0.01);

// The number of pixels of that exact colour in the rectangle.
int CountPixels(const drawing::Bitmap& bitmap, drawing::TColor color, const drawing::Rect& r);
int CountPixels(const drawing::Bitmap& bitmap, drawing::TColor color);

// A PNG file as libpng reads it, independently of the program's encoder:
// the size, the 8-bit RGB rows, the header's bit depth and colour type, and
// the chunk types in file order. Error is libpng's message when it gave up.
struct DecodedPng {
    int Width = 0;
    int Height = 0;
    int BitDepth = 0;
    int ColorType = -1;
    std::vector<std::string> Chunks;
    std::vector<unsigned char> Rgb;
    std::string Error;
};
DecodedPng DecodePng(const std::string& png);

// The bitmap's pixels as 8-bit RGB rows, read from the surface.
std::vector<unsigned char> RgbOf(const drawing::Bitmap& bitmap);

// What the pictures were encoded with before: libpng at compression level 3
// with unfiltered rows.
std::string ReferencePng(const drawing::Bitmap& bitmap);

}  // namespace korv::test
