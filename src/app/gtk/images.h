#pragma once
// Pictures of the built-in resources as pixbufs, and the image lists of
// the icon set (built once, on first need, from the PNG resources).

#include <gtkmm.h>

#include <string>
#include <vector>

namespace korv::gtk {

// The resource as a pixbuf; raises EFOpenError when there is none.
Glib::RefPtr<Gdk::Pixbuf> LoadResourcePixbuf(const std::string& name);

using ImageList = std::vector<Glib::RefPtr<Gdk::Pixbuf>>;
// 24-pixel list for size 24 and above, else the 16-pixel one.
const ImageList& GetIconImageList(int size);
// The six 60 x 30 header pictures of the overhead-line sheet.
const ImageList& GetVLHeaderImages();
// Glyphs 0..3 (first, previous, next, last) for record navigators.
const ImageList& GetNavigatorImages();
Glib::RefPtr<Gdk::Pixbuf> BuiltinGlyphPixbuf(int kind);

// Icon index of the set at size, or null for -1 and out-of-range indices.
Glib::RefPtr<Gdk::Pixbuf> IconPixbuf(int index, int size);

// Sets the default window icon from "KORV_APP_ICON".
void LoadAppIcon();

}  // namespace korv::gtk
