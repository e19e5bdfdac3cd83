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

// TDM3, the image-list module: the icon set at 16 and 24 pixels and the
// header pictures, filled from the resources when it is created.
class TDM3 {
public:
    TDM3();
    ~TDM3();
    TDM3(const TDM3&) = delete;
    TDM3& operator=(const TDM3&) = delete;
    ImageList VirtualImageList1;  // 16 x 16
    ImageList ImageList24;        // 24 x 24
    ImageList VirtualImageList2;  // 60 x 30
};
// The module while it exists, else null.
TDM3* DM3();
// 24-pixel list for size 24 and above, else the 16-pixel one: the module's
// when it exists and is complete, else one built from the resources.
const ImageList& GetIconImageList(int size);
// The six 60 x 30 header pictures of the overhead-line sheet.
const ImageList& GetVLHeaderImages();
// Glyphs 0..3 (first, previous, next, last) for record navigators.
const ImageList& GetNavigatorImages();
Glib::RefPtr<Gdk::Pixbuf> BuiltinGlyphPixbuf(int kind);

// Icon index of the set at size, or null for -1 and out-of-range indices.
Glib::RefPtr<Gdk::Pixbuf> IconPixbuf(int index, int size);

// SetButtonGlyph: the drawn glyph as the button's own picture, no caption.
void SetButtonGlyph(Gtk::Button& button, int kind);
// ClearButtonIcon: the plus (or minus) glyph, the caption cleared unless
// keep_caption, the hint switched on.
void ClearButtonIcon(Gtk::Button& button, bool plus, bool keep_caption);

// Sets the default window icon from "KORV_APP_ICON".
void LoadAppIcon();

}  // namespace korv::gtk
