#pragma once
#include <string>

namespace korv::base {

// A new random GUID in its 38-character registry form:
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case hex digits.
// Raises EFCreateError "Cannot allocate temporary name" when no random
// source is available.
std::string NewGuidText();

}  // namespace korv::base
