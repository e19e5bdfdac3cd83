#pragma once
// Letter shortcuts by the key's place rather than by the layout's symbol,
// so that Ctrl+C and the like work with a Cyrillic layout too.

#include <gdk/gdk.h>

namespace korv::gtk {

// The lower-case Latin letter (GDK_KEY_a to GDK_KEY_z) of a key press: the
// keyval itself when it is one, otherwise the letter the same key gives in
// the first layout that has one on its base level; 0 when none does.
guint LatinLetterOf(guint keyval, guint16 hardware_keycode);

// Ctrl (without Alt) held with the key of the Latin letter (lower case).
bool IsCtrlLetter(const GdkEventKey* e, guint letter);

}  // namespace korv::gtk
