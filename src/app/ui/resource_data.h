#pragma once
// The built-in pictures, embedded at build time (see resources/icons).

#include <cstddef>
#include <cstdint>

namespace korv::ui {

struct ResourceEntry {
    const char* name;
    const std::uint8_t* data;
    std::size_t size;
};
extern const ResourceEntry kResources[];
extern const std::size_t kResourceCount;

}  // namespace korv::ui
