/*
 * Checks where icon lists come from and how icon buttons are drawn. GetIconImageList takes the
 * list of the live TDM3 module if it is complete and otherwise a fallback list built once, so the
 * steps depend on which module exists at that moment.
 */
#include "app/gtk/images.h"

#include <gtest/gtest.h>

#include "app/gtk/program.h"
#include "app/ui/icons.h"
#include "gui_support.h"

namespace korv::gtk {
namespace {

TEST(ImageLists, FallbackListsWithoutTheModuleAndTheModuleWhenItExists) {
    Modules().dm3.reset();  // a start-up test may have made the program's module
    ASSERT_EQ(DM3(), nullptr);
    const ImageList& l16 = GetIconImageList(16);
    ASSERT_EQ(l16.size(), 71u);
    EXPECT_EQ(&GetIconImageList(16), &l16) << "built once";
    // Sizes map to the available lists: 8 gives the 16 pixel list, 32 below the 24 pixel one.
    EXPECT_EQ(&GetIconImageList(8), &l16);
    const ImageList& l24 = GetIconImageList(32);
    ASSERT_EQ(l24.size(), 71u);
    EXPECT_EQ(l24[0]->get_width(), 24);
    EXPECT_EQ(l16[70]->get_height(), 16);
    ASSERT_EQ(GetVLHeaderImages().size(), 6u);
    EXPECT_EQ(GetVLHeaderImages()[5]->get_width(), 60);
    {
        // Constructing the module registers it; leaving the scope clears DM3() again.
        TDM3 dm;
        EXPECT_EQ(DM3(), &dm);
        EXPECT_EQ(&GetIconImageList(24), &dm.ImageList24);
        dm.VirtualImageList1.pop_back();  // incomplete: not used
        EXPECT_EQ(&GetIconImageList(16), &l16);
    }
    EXPECT_EQ(DM3(), nullptr);
    EXPECT_FALSE(IconPixbuf(-1, 16));
    // Valid indices are 0 to 70.
    EXPECT_FALSE(IconPixbuf(71, 16));
}

TEST(ImageLists, GlyphButtons) {
    Gtk::Button b("Add");
    ClearButtonIcon(b, true, false);
    EXPECT_EQ(b.get_label(), "");
    EXPECT_TRUE(b.get_has_tooltip());
    auto* image = dynamic_cast<Gtk::Image*>(b.get_image());
    ASSERT_NE(image, nullptr);
    auto pb = image->get_pixbuf();
    ASSERT_TRUE(pb);
    // The plus glyph's centre is red, its corner transparent.
    const guint8* px = pb->get_pixels();
    const int stride = pb->get_rowstride();
    // Row 8, column 8, at four bytes a pixel with alpha last; rows are stepped by stride, which
    // may include padding.
    const guint8* centre = px + 8 * stride + 8 * 4;
    EXPECT_EQ(centre[0], 210);
    EXPECT_EQ(centre[3], 255);
    EXPECT_EQ(px[3], 0);
    Gtk::Button keep("Keep");
    ClearButtonIcon(keep, false, true);
    EXPECT_EQ(keep.get_label(), "Keep");
}

}  // namespace
}  // namespace korv::gtk
