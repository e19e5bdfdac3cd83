#pragma once
// Transformer row model: the scheme code, captions, the Z0/Z1 ratio, the two
// input checks and the working data of one calculation with the tap position
// applied.

#include <cstdint>
#include <string>

#include "model/core_types.h"
#include "model/tat_records.h"
#include "model/tat_zero_types.h"

namespace korv::model {


// Working data of one transformer calculation.
struct struct_TATCalcData {
    double U_v = 0, U_s = 0, U_n = 0;   // operating voltages, kV
    double S = 0, Ssn = 0, Snn = 0;     // powers, MVA
    double U_base = 0, S_base = 0;      // base of the branch impedances
    double uk_vn = 0, uk_vs = 0, uk_sn = 0;
    double pk_vn = 0, pk_vs = 0, pk_sn = 0;
    double pxx = 0, ixx = 0;
    double kr = 0;
    std::int32_t n_nn = 0;              // 0: LV winding not split
    struct_Z Zk_vs, Zk_vn, Zk_sn;
    TTATZeroModel Zero;
};

// Scheme code: 10/11/12/13 transformers, 20..23 split-LV transformers, 30/31
// autotransformers, 40..43 split-LV autotransformers; -1 for anything else.
int TATWindingCode(int T_Type, int N_Phase, int N_Windings, int n_nn);
int GetTATScheme(const struct_varTAT& row);
// Whether a scheme code has a middle-voltage winding: three windings and
// autotransformers (11, 13, 30, 31, 40 .. 43).
bool TATSchemeHasMV(int code);

std::string TATTypeCaption(int T_Type);
std::string TATKindName(int index);

double DefaultZ0Ratio(double S);
double GetTATManualZ0Ratio(const struct_varTAT& row);
double GetTATZ0Ratio(const struct_varTAT& row);
std::string FormatZ0Ratio(bool decimal_comma, double k);
std::string TATZ0RatioCaption(const struct_varTAT& row, bool russian);

// Adds "• " + line, after a line feed when the text is not empty.
void AppendBulletLine(std::string& text, const std::string& line);

// The two checks: collected bullet lines, empty when the data are usable.
std::string ValidateTATInput(const struct_TAT& tat);
std::string ValidateTATTapChanger(const struct_varTAT& row);

// Raise base::Exception with the language text of the fault.
void LoadTATCalcData(const struct_varTAT& row, struct_TATCalcData& data);
void ApplyTapPosition(const struct_varTAT& row, struct_TATCalcData& data);
// side 0 HV, 1 MV, 2 LV.
double WindingVoltage(const struct_TATCalcData& data, int side);

double TapVoltage(int offset, int n_minus, int n_plus, double nominal, double lowest,
                  double highest, double step_minus, double step_plus);
double TapUk(int offset, int n_minus, int n_plus, double nominal, double first, double last);

}  // namespace korv::model
