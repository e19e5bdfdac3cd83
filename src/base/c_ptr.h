#pragma once
// C library objects owned the C++ way: a unique_ptr that frees the object
// with the library's own function when its owner goes, e.g.
//   CPtr<GChecksum, g_checksum_free> sum(g_checksum_new(G_CHECKSUM_MD5));
//   CPtr<PangoLayout, g_object_unref> layout(pango_cairo_create_layout(cr));

#include <memory>

namespace korv::base {

template <auto Free>
struct CFree {
    template <class T>
    void operator()(T* p) const noexcept {
        Free(p);
    }
};

template <class T, auto Free>
using CPtr = std::unique_ptr<T, CFree<Free>>;

}  // namespace korv::base
