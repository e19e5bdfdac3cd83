#pragma once
// Shared set-up of the transformer and reactor tests: English texts, the
// transformer rows of the reference cases (tests/model/ref/tat_reference.py)
// and the reactor rows of the never-calculated cases.

#include <gtest/gtest.h>

#include <string>

#include "settings/languages.h"
#include "model/tat_records.h"
#include "support/test_settings.h"
#include "support/test_support.h"

namespace korv::test {

// English built-in texts for every test of a suite; the tests calculate at
// kAt50Hz unless they name another frequency.
class EquipmentTest : public ::testing::Test {
protected:
    void SetUp() override { app::SetInterfaceLanguage(dir_.path(), "English.ini"); }
private:
    TempDir dir_;
};

// 115/11 kV, 40 MVA, uk 10.5 %, Pk 170 kW, Yg/D, three-phase.
inline model::struct_varTAT TwoWindingRow() {
    model::struct_varTAT row;
    row.Row = 2;
    row.Name = "T1";
    row.TAT.Title = "TDN-40000/110";
    row.TAT.T_Type = 0;
    row.TAT.N_Phase = 3;
    row.TAT.N_Windings = 2;
    row.TAT.U_v = 115;
    row.TAT.U_n = 11;
    row.TAT.S = 40;
    row.TAT.uk_vn = 10.5;
    row.TAT.pk_vn = 170;
    row.calc_R = true;
    row.YD_VN = 0;
    row.YD_NN = 2;
    row.RPN = 1;
    return row;
}

// 115/38.5/11 kV, 40 MVA; uk HV-MV 10.5, HV-LV 17.5, MV-LV 6.5; Pk HV-LV 200.
inline model::struct_varTAT ThreeWindingRow() {
    model::struct_varTAT row = TwoWindingRow();
    row.TAT.Title = "TDTN-40000/110";
    row.TAT.N_Windings = 3;
    row.TAT.U_s = 38.5;
    row.TAT.Ssn = 40;
    row.TAT.Snn = 40;
    row.TAT.uk_vs = 10.5;
    row.TAT.uk_vn = 17.5;
    row.TAT.uk_sn = 6.5;
    row.TAT.pk_vn = 200;
    row.YD_SN = 0;
    return row;
}

// Autotransformer 230/121/11 kV, 125 MVA; uk 11 / 45 / 28; Pk HV-MV 290.
inline model::struct_varTAT AutoRow() {
    model::struct_varTAT row = TwoWindingRow();
    row.TAT.Title = "ATDTN-125000/220/110";
    row.TAT.T_Type = 1;
    row.TAT.N_Windings = 3;
    row.TAT.U_v = 230;
    row.TAT.U_s = 121;
    row.TAT.U_n = 11;
    row.TAT.S = 125;
    row.TAT.Ssn = 125;
    row.TAT.Snn = 63;
    row.TAT.uk_vs = 11;
    row.TAT.uk_vn = 45;
    row.TAT.uk_sn = 28;
    row.TAT.pk_vn = 0;
    row.TAT.pk_vs = 290;
    row.YD_SN = 0;
    return row;
}

// Split-LV transformer 110/10.5 kV, 40 MVA, two sections, uk 10.5, Pk 170.
inline model::struct_varTAT SplitRow() {
    model::struct_varTAT row = TwoWindingRow();
    row.TAT.Title = "TRDN-40000/110";
    row.TAT.T_Type = 2;
    row.TAT.U_v = 110;
    row.TAT.U_n = 10.5;
    row.TAT.n_nn = 2;
    return row;
}

// Split-LV autotransformer: the autotransformer above with two LV sections.
inline model::struct_varTAT SplitAutoRow() {
    model::struct_varTAT row = AutoRow();
    row.TAT.T_Type = 3;
    row.TAT.n_nn = 2;
    return row;
}

// A reactor row of that type on buses 5 to 9, zero-sequence mode 2, no
// nameplate yet.
inline model::struct_varReac ReactorOnBuses(int row, const std::string& name, int type) {
    model::struct_varReac r;
    r.Row = row;
    r.Name = name;
    r.Reac.ReacType = static_cast<std::uint8_t>(type);
    r.ZeroMode = 2;
    r.Bus_VN = "5";
    r.Bus_NN = "6";
    r.Bus_NN1 = "7";
    r.Bus_NN2 = "8";
    r.Bus_Center = "9";
    return r;
}

// Single reactor 10 kV, 1000 A, Xr 0.35 Ω, 10 kW of one winding.
inline model::struct_varReac SingleReactorRow(int row, const std::string& name) {
    model::struct_varReac r = ReactorOnBuses(row, name, 1);
    r.Reac.Title = "RBA-10-1000-0.35";
    r.Reac.Un = 10;
    r.Reac.I = 1000;
    r.Reac.Xr = 0.35;
    r.Reac.dp = 10;
    r.Reac.LossBasis = 1;
    return r;
}

// Duplex reactor 10 kV, 2 × 1000 A, X 10 Ω, coupling 0.5, no losses given.
inline model::struct_varReac DuplexReactorRow(int row, const std::string& name) {
    model::struct_varReac r = ReactorOnBuses(row, name, 2);
    r.Reac.Title = "RBSD-10-2x1000-10";
    r.Reac.Un = 10;
    r.Reac.I = 1000;
    r.Reac.Xr = 10;
    r.Reac.ksv = 0.5;
    return r;
}

}  // namespace korv::test
