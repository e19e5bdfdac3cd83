// The messages with which the calculation refuses bad input, in both
// interface languages.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "settings/languages.h"
#include "base/errors.h"
#include "calc/cable_calc.h"
#include "calc/line_calc.h"
#include "calc_test_util.h"
#include "support/test_support.h"

namespace korv::calctest {
namespace {

// One 110 kV circuit in a row with a shield wire earthed at both ends.
struct_varSegment_LC Overhead() {
    // Type 0 sends the segment through the overhead branch of Refusal; Cable passes 1.
    struct_varSegment_LC seg = MakeSegment(0);
    // The name is user data and stays in Cyrillic in the English messages too; only the text and
    // the quotation marks around it change.
    seg.General.name = "Участок 1";
    struct_varLC row = MakeOverheadRow(100);
    row.Line.Circuits.push_back(
        MakeCircuit(MakeWire(0, 17.1, 0.244, 0.81), -4000, 15000, 0, 15000, 4000, 15000));
    row.Line.Neutrales.push_back(MakeShield(MakeWire(1, 11, 1.9, 0.75), 0, 20000, 2));
    seg.Lines.push_back(row);
    return seg;
}

// A single-core XLPE cable line laid flat, 200 mm between the phases.
struct_varSegment_LC Cable() {
    struct_varSegment_LC seg = MakeSegment(1);
    seg.General.name = "K1";
    struct_varLC row;
    row.Row = 2;
    row.typeLC = 1;
    row.General.Rg = 100;
    row.General.PoTYbegin = row.General.PoTYend = -1200;
    struct_Cable& cab = row.Cable.Cable;
    cab.Title = "XLPE 1x1000";
    cab.U = 110;
    cab.Conductor_F = 1000;
    cab.Conductor_Radius = 18.9;
    cab.Conductor_Rpu = 0.0176;
    cab.Insulator_Thickness = 16;
    cab.Shield_F = 95;
    cab.Shield_Rpu = 0.19;
    // The radii have to grow outwards: 18.9 + 16 = 34.9 stays inside the shield's inner radius of
    // 37, and 37 + 1 gives the outer 38. Change them together.
    cab.Shield_RadiusIn = 37;
    cab.Shield_RadiusOut = 38;
    cab.Shield_Thickness = 1;
    cab.Cable_Full_Diametr = 45;
    row.Cable.General.T = 90;
    row.Cable.General.Mode = 2;
    row.Cable.General.Ax = 0;
    row.Cable.General.Bx = 200;
    row.Cable.General.Cx = 400;
    seg.Lines.push_back(row);
    return seg;
}

// Returns the text of the refusal, or a fixed marker if there was none, so a missing refusal shows
// up as a plain text mismatch. The segment is taken by value because the calculation may write to
// it.
std::string Refusal(struct_varSegment_LC seg) {
    // The overhead calculation expects one prepared result per circuit. Without them it would stop
    // on the count mismatch instead of the input error under test.
    struct_SegmentResult res = BlankResult(seg);
    try {
        // For cables only the input check runs, with no calculation, so the prepared result stays
        // unused on this branch.
        if (seg.General.TypeSegment == 1)
            calc::RequireCalculableCableRows(seg);
        else
            calc::CalcOverheadSegment(seg, res, nullptr, 0, kAt50Hz);
    } catch (const base::Exception& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(CalcInputMessages, EachLanguageGetsItsOwnText) {
    struct Case {
        const char* name;
        // A function rather than a ready segment, since each case is built twice, once per
        // language.
        struct_varSegment_LC (*make)();
        const char* russian;
        const char* english;
    };
    const Case cases[] = {
        {"coinciding phases",
         [] {
             struct_varSegment_LC s = Overhead();
             // The whole point is copied, so B moves from (0, 15000) to (-4000, 15000). The
             // message names B first and then A, the phase it collides with.
             s.Lines[0].Line.Circuits[0].PhaseB = s.Lines[0].Line.Circuits[0].PhaseA;
             return s;
         },
         "Линия 1, цепь 1, фаза B и Линия 1, цепь 1, фаза A — расчётные координаты совпадают.",
         "Line 1, circuit 1, phase B and Line 1, circuit 1, phase A — the calculated positions coincide."},
        {"zero length",
         [] {
             struct_varSegment_LC s = Overhead();
             // Zero is the boundary value: the length has to be strictly greater.
             s.General.length = 0;
             return s;
         },
         "Сегмент «Участок 1»: длина сегмента должна быть числом больше нуля.",
         "Segment “Участок 1”: the segment length must be a number greater than zero."},
        {"temperature not a number",
         [] {
             struct_varSegment_LC s = Overhead();
             // NaN compares false with every number, so a plain range test written as "too low or
             // too high" would let it through.
             s.General.t = std::numeric_limits<double>::quiet_NaN();
             return s;
         },
         "Сегмент «Участок 1»: температура должна быть числом.",
         "Segment “Участок 1”: the temperature must be a number."},
        {"shield wire under the ground",
         [] {
             struct_varSegment_LC s = Overhead();
             s.Lines[0].Line.Neutrales[0].PhaseA.y = -1;
             return s;
         },
         "Линия 1, трос 1 — проверьте координаты точки подвеса.",
         "Line 1, shield wire 1 — check the coordinates of the attachment point."},
        {"unknown diameter unit",
         [] {
             struct_varSegment_LC s = Overhead();
             // The message repeats the rejected code, hence the 7 in both expected texts.
             s.Lines[0].Line.Circuits[0].Wire.mm = 7;
             return s;
         },
         "Линия 1, цепь 1 — неизвестный код единицы диаметра провода (7).",
         "Line 1, circuit 1 — unknown unit code of the wire diameter (7)."},
        {"cable phases coincide",
         [] {
             struct_varSegment_LC s = Cable();
             // B already lies at 200, so C lands on it. Cable refusals put the segment on a
             // heading line and the faulty row on a bulleted line below, unlike the one-line
             // overhead messages.
             s.Lines[0].Cable.General.Cx = 200;
             return s;
         },
         "Сегмент «K1».\n• Кабельная линия 1: фазы B и C совпадают.",
         "Segment “K1”.\n• Cable line 1: phases B and C coincide."},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language setting outlasts the call, so it has to be switched before each Refusal,
        // which produces the text in the language then in force.
        app::SetInterfaceLanguage(dir.path(), "Russian.ini");
        EXPECT_EQ(Refusal(c.make()), c.russian);
        app::SetInterfaceLanguage(dir.path(), "English.ini");
        EXPECT_EQ(Refusal(c.make()), c.english);
    }
    // Both fixtures as they are pass the checks.
    EXPECT_EQ(Refusal(Overhead()), "(accepted)");
    // The marker is not translated, so the English setting left by the loop does not matter here.
    EXPECT_EQ(Refusal(Cable()), "(accepted)");
}

}  // namespace
}  // namespace korv::calctest
