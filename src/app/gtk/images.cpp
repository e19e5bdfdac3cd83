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

ImageList BuildHeaderList() {
    ImageList l;
    for (int i = 0; i < ui::kHeaderPictureCount; ++i) l.push_back(LoadResourcePixbuf("VLHEADER_" + std::to_string(i)));
    return l;
}

TDM3* g_dm3 = nullptr;

}  // namespace

TDM3::TDM3()
    : VirtualImageList1(BuildIconList(16)), ImageList24(BuildIconList(24)), VirtualImageList2(BuildHeaderList()) {
    g_dm3 = this;
}
TDM3::~TDM3() {
    if (g_dm3 == this) g_dm3 = nullptr;
}
TDM3* DM3() { return g_dm3; }

const ImageList& GetIconImageList(int size) {
    if (size >= 24) {
        if (g_dm3 && g_dm3->ImageList24.size() >= ui::kIconCount) return g_dm3->ImageList24;
        static const ImageList list24 = BuildIconList(24);
        return list24;
    }
    if (g_dm3 && g_dm3->VirtualImageList1.size() >= ui::kIconCount) return g_dm3->VirtualImageList1;
    static const ImageList list16 = BuildIconList(16);
    return list16;
}

const ImageList& GetVLHeaderImages() {
    if (g_dm3 && g_dm3->VirtualImageList2.size() >= ui::kHeaderPictureCount) return g_dm3->VirtualImageList2;
    static const ImageList list = BuildHeaderList();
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

void SetButtonGlyph(Gtk::Button& button, int kind) {
    button.set_label("");
    button.set_image(*Gtk::manage(new Gtk::Image(BuiltinGlyphPixbuf(kind))));
    button.set_always_show_image(true);
}

void ClearButtonIcon(Gtk::Button& button, bool plus, bool keep_caption) {
    if (!keep_caption) button.set_label("");
    button.set_image(*Gtk::manage(new Gtk::Image(BuiltinGlyphPixbuf(plus ? 4 : 5))));
    button.set_always_show_image(true);
    button.set_has_tooltip(true);
}

void LoadAppIcon() { Gtk::Window::set_default_icon(LoadResourcePixbuf("KORV_APP_ICON")); }

}  // namespace korv::gtk
