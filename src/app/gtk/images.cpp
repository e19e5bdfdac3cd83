#include "app/gtk/images.h"

#include "app/ui/icons.h"
#include "base/errors.h"

namespace korv::gtk {

Glib::RefPtr<Gdk::Pixbuf> LoadResourcePixbuf(const std::string& name) {
    auto png = ui::FindResource(name);
    if (png.empty()) throw base::EFOpenError("Resource " + name + " not found");
    auto loader = Gdk::PixbufLoader::create("png");
    loader->write(png.data(), png.size());
    loader->close();
    return loader->get_pixbuf();
}

namespace {

ImageList BuildIconList(int size) {
    ImageList list;
    for (int i = 0; i < ui::kIconCount; ++i) list.push_back(LoadResourcePixbuf(ui::IconResourceName(size, i)));
    return list;
}

}  // namespace

const ImageList& GetIconImageList(int size) {
    static const ImageList list16 = BuildIconList(16);
    if (size < 24) return list16;
    static const ImageList list24 = BuildIconList(24);
    return list24;
}

const ImageList& GetVLHeaderImages() {
    static const ImageList list = [] {
        ImageList l;
        for (int i = 0; i < ui::kHeaderPictureCount; ++i) l.push_back(LoadResourcePixbuf("VLHEADER_" + std::to_string(i)));
        return l;
    }();
    return list;
}

Glib::RefPtr<Gdk::Pixbuf> BuiltinGlyphPixbuf(int kind) {
    ui::GlyphBitmap g = ui::DrawBuiltinGlyph(kind);
    auto pb = Gdk::Pixbuf::create(Gdk::COLORSPACE_RGB, true, 8, g.width, g.height);
    guint8* px = pb->get_pixels();
    int stride = pb->get_rowstride();
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            std::uint32_t c = g.argb[y * g.width + x];
            guint8* p = px + y * stride + x * 4;
            p[0] = (c >> 16) & 0xFF;
            p[1] = (c >> 8) & 0xFF;
            p[2] = c & 0xFF;
            p[3] = (c >> 24) & 0xFF;  // the glyphs are opaque or fully transparent
        }
    return pb;
}

const ImageList& GetNavigatorImages() {
    static const ImageList list = [] {
        ImageList l;
        for (int k = 0; k < 4; ++k) l.push_back(BuiltinGlyphPixbuf(k));
        return l;
    }();
    return list;
}

Glib::RefPtr<Gdk::Pixbuf> IconPixbuf(int index, int size) {
    const ImageList& list = GetIconImageList(size);
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[index];
}

void LoadAppIcon() { Gtk::Window::set_default_icon(LoadResourcePixbuf("KORV_APP_ICON")); }

}  // namespace korv::gtk
