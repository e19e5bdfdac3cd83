#pragma once
#include "base/binary_le.h"  // the readers and writers moved to base; export keeps its names
namespace korv::exportx { using base::GetI16; using base::PutF32; using base::PutF64; using base::PutI16; using base::PutI32; }
