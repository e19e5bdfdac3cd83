#include "app/gtk/keys.h"

namespace korv::gtk {
namespace {

guint LatinLetter(guint keyval) {
    const guint k = gdk_keyval_to_lower(keyval);
    return k >= GDK_KEY_a && k <= GDK_KEY_z ? k : 0;
}

}  // namespace

guint LatinLetterOf(guint keyval, guint16 hardware_keycode) {
    if (const guint direct = LatinLetter(keyval)) return direct;
    GdkKeymapKey* keys = nullptr;
    guint* keyvals = nullptr;
    gint n = 0;
    guint found = 0;
    GdkDisplay* display = gdk_display_get_default();
    if (display && gdk_keymap_get_entries_for_keycode(gdk_keymap_get_for_display(display), hardware_keycode, &keys,
                                                      &keyvals, &n)) {
        for (gint i = 0; i < n && !found; ++i)
            if (keys[i].level == 0) found = LatinLetter(keyvals[i]);
        g_free(keys);
        g_free(keyvals);
    }
    return found;
}

bool IsCtrlLetter(const GdkEventKey* e, guint letter) {
    if (!(e->state & GDK_CONTROL_MASK) || (e->state & GDK_MOD1_MASK)) return false;
    return LatinLetterOf(e->keyval, e->hardware_keycode) == letter;
}

}  // namespace korv::gtk
