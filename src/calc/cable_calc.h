#pragma once
// Cable segments by the sequence method, the check of a cable row before it
// is calculated, the cable record's validation and the cable geometry that
// the phase-domain method shares.
//
// Cable coordinates, route offsets and radii are in millimetres; they are
// turned into metres once, here.

#include <array>
#include <cstdint>
#include <string>

#include "calc/calc_details.h"
#include "model/result_records.h"
#include "model/task_records.h"
#include "settings/settings.h"
namespace korv::calc {

// The language text of "cable.type.N" for 0 to 3, else "— (N)".
std::string CableTypeCaption(std::int32_t type);

// Empty when the cable passes; otherwise one "• " line per violated rule.
void ValidateCable(std::string& text, const model::struct_Cable& cable, bool check_title_and_voltage);

// The "• " lines of what is wrong with the segment's cable rows; empty when
// they can be calculated.
std::string CheckCableRow(const model::struct_varSegment_LC& segment);
// What the user reads when a segment cannot be calculated: the segment's
// name on a line of its own, then the faults ("Сегмент «K2».\n• ...").
std::string SegmentFaultMessage(const std::string& segment_name, const std::string& faults);
// Raises EInvalidOp with SegmentFaultMessage when CheckCableRow finds faults.
void RequireCalculableCableRows(const model::struct_varSegment_LC& segment);

void CalcCable(model::struct_varSegment_LC& segment, model::struct_SegmentResult& result,
               TSegmentCalcDetails* details, const app::struct_varConfig& settings);

// One cable row in metres and Ω/km.
struct CableRowValues {
    std::int32_t Type = 0;   // Core_Count
    std::int32_t Mode = 0;   // screen earthing
    bool Screened = false;   // types 0 and 2
    bool ThreeCore = false;  // types 2 and 3
    std::array<double, 3> X0{}, Y0{};  // core centres at the start of the segment, m
    std::array<double, 3> X1{}, Y1{};  // at the end
    double CoreR = 0;        // Ω/km at the row's temperature
    double CoreRadius = 0;   // m
    double CoreGMR = 0;      // m
    double ScreenR = 0;      // Ω/km; 0: no screen current
    double ScreenRadius = 0; // mean radius r_s, m
    double CoreGMD = 0;      // geometric mean distance of the three cores, m
    double Dg = 0;           // earth-return depth of the row's soil, m
    double B1 = 0;           // µS/km
    double B0 = 0;           // µS/km
    // The screens carry current in the series pass (earthed at both ends).
    bool ScreenCurrent() const { return Screened && (Mode == 2 || Mode == 3) && ScreenR > 0; }
};

// At the settings' frequency, with its screen resistivities.
CableRowValues CableRowData(const model::struct_varLC& row, const app::struct_varConfig& settings);

}  // namespace korv::calc
