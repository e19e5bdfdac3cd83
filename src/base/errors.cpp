#include "base/errors.h"

#include <cstring>

namespace korv::base {

std::string OSErrorMessage(int err) {
    return "System error, (OS Code " + std::to_string(err) + "):\n" + std::strerror(err);
}

void RaiseLastOSError(int err) { throw EOSError(err, OSErrorMessage(err)); }

}  // namespace korv::base
