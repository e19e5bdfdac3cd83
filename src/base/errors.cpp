#include "base/errors.h"

#include <cstring>

namespace korv::base {

std::string OSErrorMessage(int err) {
    return "System error, (OS Code " + std::to_string(err) + "):\n" + std::strerror(err);
}

void RaiseLastOSError(int err) { throw EOSError(err, OSErrorMessage(err)); }

std::string SystemErrorText(int err) { return std::strerror(err); }

std::string ErrorReason(const std::exception& e) {
    if (const auto* own = dynamic_cast<const Exception*>(&e); own && own->os_error() != 0)
        return SystemErrorText(own->os_error());
    return e.what();
}

}  // namespace korv::base
