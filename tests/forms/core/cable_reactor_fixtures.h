#pragma once
// Rows, catalog records and stand-ins for the catalog picks that the tests
// of the cable-line and reactor forms share.

#include <cmath>
#include <deque>
#include <optional>
#include <string>

#include "forms/core/cable_form.h"
#include "forms/core/reactor_form.h"

namespace korv::test {

// The earth constant at 50 Hz: 8π² · 50 · 1e-4.
inline const double kEarthK50 = 8 * M_PI * M_PI * 50 * 1e-4;

// A single-core screened cable: aluminium core of 240 mm², copper screen
// of 50 mm², outer radius 20 mm, no spacing in the catalog.
inline model::struct_Cable ScreenedSingleCore() {
    model::struct_Cable c;
    c.Title = "АПвП 1x240/50";
    c.U = 110;
    c.Core_Count = 0;
    c.Conductor_F = 240;
    c.Conductor_Material = 1;
    c.Conductor_Segment = 0;
    c.Conductor_Rpu = 0.125;
    c.Conductor_Radius = 9.1;
    c.Insulator_Material = 0;
    c.Insulator_Thickness = 5;
    c.Shield_F = 50;
    c.Shield_Material = 0;
    c.Shield_Rpu = 0.37;
    c.Shield_RadiusIn = 16.2;
    c.Shield_RadiusOut = 16.6;
    c.Shield_Thickness = 0.4;
    c.Cable_Full_Diametr = 20;
    c.D = 0;
    c.Cud = 0.3;
    return c;
}

// A three-core unscreened cable with its core spacing in the catalog.
inline model::struct_Cable UnscreenedThreeCore() {
    model::struct_Cable c;
    c.Title = "ААБл 3x70";
    c.U = 10;
    c.Core_Count = 3;
    c.Conductor_F = 70;
    c.Conductor_Material = 1;
    c.Conductor_Segment = 1;
    c.Conductor_Rpu = 0.443;
    c.Conductor_Radius = 6;
    c.Insulator_Material = 3;
    c.Insulator_Thickness = 2;
    c.Shield_Material = -1;
    c.Cable_Full_Diametr = 25;
    c.D = 15;
    c.Cud = 0.25;
    return c;
}

// A cable row of a cable sheet: earth data of a loam soil, no cable yet.
inline model::struct_varLC CableRow() {
    model::struct_varLC row;
    row.Row = 2;
    row.typeLC = 1;
    row.General.Rg = 100;
    row.General.Dg = 29.4437;
    row.Cable.Name = "КЛ-1";
    row.Cable.Bus1 = "1";
    row.Cable.Bus2 = "2";
    row.Cable.General.T = 20;
    return row;
}

// Hands out the records it was given, one per pick, and remembers what
// each pick started with.
class ScriptedCablePicks : public forms::CablePicks {
public:
    std::deque<std::optional<model::struct_Cable>> cables;
    std::deque<std::optional<double>> soils;
    std::vector<model::struct_Cable> cable_starts;
    std::vector<double> soil_starts;

    std::optional<model::struct_Cable> PickCable(const model::struct_Cable& current) override {
        cable_starts.push_back(current);
        if (cables.empty()) return std::nullopt;
        auto c = cables.front();
        cables.pop_front();
        return c;
    }
    std::optional<double> PickSoil(double rg) override {
        soil_starts.push_back(rg);
        if (soils.empty()) return std::nullopt;
        auto s = soils.front();
        soils.pop_front();
        return s;
    }
};

class ScriptedReactorPicks : public forms::ReactorPicks {
public:
    std::deque<std::optional<model::struct_Reac>> reactors;
    int picks = 0;
    std::optional<model::struct_Reac> PickReactor() override {
        ++picks;
        if (reactors.empty()) return std::nullopt;
        auto r = reactors.front();
        reactors.pop_front();
        return r;
    }
};

inline model::struct_Reac Reactor(int type, const std::string& title = "") {
    model::struct_Reac r;
    r.Title = title.empty() ? "R-" + std::to_string(type) : title;
    r.ReacType = static_cast<std::uint8_t>(type);
    r.Un = 10;
    r.I = 1000;
    r.Xr = 0.45;
    return r;
}

// A duplex current-limiting reactor: X 0.35 Ω per section, coupling 0.5,
// 10 kW of losses per section at 1600 A.
inline model::struct_Reac DuplexReactor() {
    model::struct_Reac r;
    r.Tag = 2;
    r.Title = "РБС-10-2х1600-0,35";
    r.ReacType = 2;
    r.Un = 10;
    r.I = 1600;
    r.Xr = 0.35;
    r.dp = 10;
    r.ksv = 0.5;
    r.LossBasis = 1;
    return r;
}

inline model::struct_varReac DuplexRow() {
    model::struct_varReac row;
    row.Row = 3;
    row.Name = "LR-1";
    row.Reac = DuplexReactor();
    row.Bus_VN = "5";
    row.Bus_Center = "6";
    row.Bus_NN1 = "7";
    row.Bus_NN2 = "8";
    return row;
}

}  // namespace korv::test
