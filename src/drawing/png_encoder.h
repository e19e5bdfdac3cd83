#pragma once
// The PNG encoder of the report pictures: 8-bit RGB rows without filters,
// compressed by a deflate coder made for what the pictures hold (large
// flat areas, rows repeating the row above, antialiased text in between).
// It reads cairo's opaque 32-bit rows as they lie in memory, so no RGB copy
// of the picture is made, and rows equal to the row above cost next to
// nothing. The file holds IHDR, IDAT and IEND only.

#include <cstdint>
#include <string>

namespace korv::drawing {

// rows: height rows of width 32-bit pixels 0xXXRRGGBB in native byte order
// (CAIRO_FORMAT_RGB24), stride bytes apart. width and height at least 1.
std::string EncodeOpaquePng(const unsigned char* rows, int width, int height, int stride);

}  // namespace korv::drawing
