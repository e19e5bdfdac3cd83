#pragma once
// Checks of the phase coordinates of an overhead line row and the report
// text the overhead-line form shows before saving.

#include <cstdint>
#include <string>

#include "model/task_records.h"

namespace korv::calc {

// Sets the conductor's Errorflag (bits of model::kErr*).
void CheckConductorGeometry(model::struct_CN& conductor, double tol);
// Checks every circuit and shield wire and the circuits against each other;
// sets the line's flag and Errorflag.
void CheckLineGeometry(model::struct_varLine& line, double tol);
// The items of an error word joined by "; ", or the no-errors text.
std::string GeometryErrorText(std::int32_t flags);
// Runs CheckLineGeometry and returns the report, lines joined by "\n".
std::string LineGeometryReport(model::struct_varLine& line, double tol);
inline std::string FormatLineGeometryErrors(model::struct_varLine& line, double tol) {
    return LineGeometryReport(line, tol);
}

}  // namespace korv::calc
