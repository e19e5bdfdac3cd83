#pragma once
// What the segment forms share beside their closing (form_closing.h): the
// rule of a segment's subdivision count.

#include "forms/core/form_closing.h"

namespace korv::forms {

// A whole number from 1 to 2^31 - 1.
bool IsStepValue(double v);

}  // namespace korv::forms
