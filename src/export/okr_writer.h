#pragma once
// The relay-protection correction file (*.okr): a table of nodes, branches
// with their positive- and zero-sequence parameters, and mutual couplings,
// little-endian, 16-bit counts and indices, single-precision parameters.
// Written new, or added to an existing file; an added task shares the nodes
// of the designations the file already holds, and a bus named "0" is the
// ground.

#include <string>
#include <vector>

#include "model/task_records.h"

namespace korv::exportx {

inline constexpr int kOkrAddMode = 100;

struct OkrExportReport {
    // Circuits that could not be written because a bus designation was not
    // among the nodes (longer than 5 bytes in the file's code page); each
    // entry names the segment and the circuit's buses.
    std::vector<std::string> SkippedCircuits;
    int Branches = 0;
    int Nodes = 0;
};

// Mode kOkrAddMode adds to the existing file; any other mode writes a new
// file. A transformer task is written by ExportTatOkr.
OkrExportReport ExportTELVANOkr(const std::string& file_name, int mode, const model::struct_Task& task);
OkrExportReport ExportTELVANOkr(const std::string& file_name, int mode);

OkrExportReport ExportTatOkr(const std::string& file_name, bool add, const model::struct_Task& task);

// Scheme branch of the transformer zero-sequence reduction.
struct TTATOKRZeroBranch {
    std::string Node1;
    std::string Node2;
    model::struct_Z Z;  // R and X set
};

// Reduces the zero-sequence network of a transformer to shunt branches to
// the ground ("0") and branches between terminal buses.
std::vector<TTATOKRZeroBranch> BuildTatZeroScheme(const model::TTATZeroNetworkResult& network);

}  // namespace korv::exportx
