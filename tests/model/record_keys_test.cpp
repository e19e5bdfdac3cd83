// Key order of every stored record and the completeness of the field
// visitors. The expected key lists are copied from the task file and
// results file tables (the file format), not generated from the code.

#include <gtest/gtest.h>

#include <numeric>
#include <utility>

#include "model/record_visit.h"

namespace korv::model {
namespace {

// Checks the field lists that FieldKeys yields against literal key strings, against known
// positions and against field counts worked out at compile time. Join flattens a key list into one
// space-separated string, so a wrong name, order or length shows up in a single comparison. The
// counting helpers probe how many brace arguments an aggregate accepts, and ExpectVisitorComplete
// sets that number against the length of the key list. The last tests pin C++ field types and show
// that RecordsEqual looks at stored fields only, unlike the plain equality operator.
std::string Join(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) {
        if (!out.empty()) out += ' ';
        out += k;
    }
    return out;
}

TEST(RecordKeys, FileOrder) {
    // The expected text must hold exactly one space between keys and none at either end, because
    // the whole joined string is compared.
    struct Case { const char* record; std::vector<std::string> keys; const char* expected; };
    const Case cases[] = {
        {"struct_Task", FieldKeys<struct_Task>(), "General Line_Models Cable_Models Line_Cable_Models TAT_Models Reac_Models varResults"},
        {"struct_Task_General", FieldKeys<struct_Task_General>(), "Tab_El Tab_SheetVL Tab_SheetKL Tab_SheetVLKL Tab_SheetTAT Tab_SheetReac Task_Name DefaultSheetName TaskSaved fCalc f_UdPoln"},
        {"struct_sheetLC", FieldKeys<struct_sheetLC>(), "idcurrent Mode title ColCount RowCount RowHight ColWidth Segments"},
        {"struct_Segment", FieldKeys<struct_Segment>(), "TypeSegment Col ColWidth RowCount name length mm t flag flagPoT QxABC Step"},
        {"struct_varLC", FieldKeys<struct_varLC>(), "idCurrent Row typeLC General Line Cable"},
        {"struct_GeneralLC", FieldKeys<struct_GeneralLC>(), "Rg Dg PoTXbegin PoTXend PoTYbegin PoTYend Step flagPOT"},
        {"struct_varLine", FieldKeys<struct_varLine>(), "idCurrent Row RowHight Calc_Row General Circuits Neutrales"},
        {"struct_Line", FieldKeys<struct_Line>(), "Tower UTower Hmin Sag flag Errorflag"},
        {"struct_CN", FieldKeys<struct_CN>(), "idCurrent Row Calc_Row Yes Name Wire Lbaundle Nbaundle Insulator CountInsulators Hmin Sag PhaseA PhaseB PhaseC mode Bus1 Bus2 Par Nel flag Errorflag"},
        {"struct_Wire", FieldKeys<struct_Wire>(), "Title typewire mm d r50 x50 r60 x60 k gmd"},
        {"struct_Insulator", FieldKeys<struct_Insulator>(), "Title typeinsulator mm l"},
        {"struct_PhaseCoord", FieldKeys<struct_PhaseCoord>(), "idCurrent x y yNew mm"},
        {"struct_varLine_Cable", FieldKeys<struct_varLine_Cable>(), "idCurrent Row Calc_Row Name Bus1 Bus2 Nel Par Z General Cable"},
        {"struct_Line_Cable", FieldKeys<struct_Line_Cable>(), "U PositionABC Ax Ay Bx By Cx Cy Mode T"},
        {"struct_Z", FieldKeys<struct_Z>(), "R X Z L B G K"},
        {"struct_sheetTATs", FieldKeys<struct_sheetTATs>(), "idcurrent title ColCount RowCount RowHight ColWidth Segments"},
        {"struct_Segment2", FieldKeys<struct_Segment2>(), "Col ColWidth RowCount name"},
        {"TTATNeutralLinks", FieldKeys<TTATNeutralLinks>(), "VN SN NN NN1 NN2 NN3"},
        {"struct_varReac", FieldKeys<struct_varReac>(), "idCurrent Row Name Reac Bus_VN Bus_NN1 Bus_NN Bus_NN2 Bus_Center ReacKind SwitchState NeutralMode R_N X_N ZeroMode HasRX0 R0 X0 StepNo StepQ StepIcomp StepX Capacitance CircuitMode SeriesResistance ModelCalculated Z_VN Z_NN1 Z_NN2 Z_NN Z_Center"},
        {"struct_Reac", FieldKeys<struct_Reac>(), "Tag Title ReacType Un I Xr dp ksv LossBasis Qnom Lnom UnNeutral"},
        {"struct_Z01", FieldKeys<struct_Z01>(), "Z1 Z0"},
        {"struct_mutual", FieldKeys<struct_mutual>(), "i j Z0 Bus1 Bus2 Tip Par"},
        {"struct_varSegment_LC", FieldKeys<struct_varSegment_LC>(), "idCurrent General Lines"},
        {"struct_varSegment_TAT", FieldKeys<struct_varSegment_TAT>(), "idCurrent General Lines"},
        {"struct_varSegment_Reac", FieldKeys<struct_varSegment_Reac>(), "idCurrent General Lines"},
        {"struct_sheetREACs", FieldKeys<struct_sheetREACs>(),
         "idcurrent title ColCount RowCount RowHight ColWidth Segments"},
        {"struct_Cable", FieldKeys<struct_Cable>(),
         "Title Group U Dv Cud D D12 D13 D23 Core_Count Core_ABC Conductor_Material Conductor_F "
         "Conductor_Segment Conductor_Radius Conductor_Rpu Insulator_Material Insulator_Thickness "
         "Shield_Material Shield_F Shield_Rpu Shield_RadiusIn Shield_RadiusOut Shield_Thickness "
         "Cable_Full_Diametr Pipe_Yes Pipe_DistanceToCore Pipe_Angle Pipe_RadiusIn Pipe_RadiusOut "
         "Pipe_Thickness Pipe_I Pipe_Mr"},
        // Results file.
        {"struct_varSegmentResult", FieldKeys<struct_varSegmentResult>(), "Results Equivalent"},
        {"struct_SegmentResult", FieldKeys<struct_SegmentResult>(),
         "idCurrent TypeSegment Task_Col Calc_Col name title len circuits mutuals TATZero"},
        {"struct_CircuitResult", FieldKeys<struct_CircuitResult>(),
         "idCurrent Task_Row Calc_Row name Title Bus1 Bus2 Par Nel Tip Z flag NAL"},
        {"TTATZeroNetworkResult", FieldKeys<TTATZeroNetworkResult>(),
         "UsesSeparateTopology Model PortBuses GroundBranch ErrorText"},
        {"TTATZeroModel", FieldKeys<TTATZeroModel>(),
         "Status LeakageFactor ImpedanceBase BranchCount Branches Inputs"},
        {"TTATZeroBranch", FieldKeys<TTATZeroBranch>(), "Kind FromNode ToNode ReferenceNode Ratio Z"},
        {"TTATZeroInput", FieldKeys<TTATZeroInput>(), "Status Z"},
        {"TTATZeroGroundBranch", FieldKeys<TTATZeroGroundBranch>(), "Present Bus1 Bus2 Z"},
        {"TEquivalentResult", FieldKeys<TEquivalentResult>(), "Y0 Nodes Circuits"},
        {"TEquivalentNode", FieldKeys<TEquivalentNode>(), "Calc_Row IsStart"},
        {"TEquivalentCircuit", FieldKeys<TEquivalentCircuit>(), "Calc_Row HasZ1 Z1_ABCD"},
        {"TABCD", FieldKeys<TABCD>(), "A B C D"},
    };
    // EXPECT_EQ does not stop the loop, so one run reports all the records that differ, and the
    // trace adds the record name to each failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // Join returns a std::string, so this compares characters and not the two pointers.
        EXPECT_EQ(Join(c.keys), c.expected);
    }
}

// These two lists are too long to spell out, so the test fixes their length, both ends and
// selected keys in between.
TEST(RecordKeys, TransformerRowAndCatalog) {
    const auto row = FieldKeys<struct_varTAT>();
    // ASSERT leaves the test on a wrong size, which keeps front() and back() off an empty list and
    // lets the checks below use 99 as the end position.
    ASSERT_EQ(row.size(), 99u);
    EXPECT_EQ(row.front(), "idCurrent");
    EXPECT_EQ(row.back(), "Kz0Override");
    const auto cat = FieldKeys<struct_TAT>();
    ASSERT_EQ(cat.size(), 48u);
    EXPECT_EQ(cat.front(), "Title");
    EXPECT_EQ(cat.back(), "add4");
    // Gives the index of a key in the row list. A key that is absent gives the end position, 99,
    // so a result below 99 means the key exists.
    auto pos = [&](const std::string& k) {
        return std::find(row.begin(), row.end(), k) - row.begin();
    };
    // Spellings and relative orders of the format.
    for (const char* k : {"Ixx_B", "Pxx_B", "Ixx_c", "Pxx_c", "RPN", "Z_reac_calc", "calc_09Z1",
                          "NeutralGrounded_NN3", "NeutralMode_VN", "uk_n1n2_c_Last"})
        EXPECT_LT(pos(k), 99) << k;
    // The order checks also need the left key to be present: an absent one gives 99, which is not
    // below any position pos can return.
    EXPECT_LT(pos("Uk_vs_c"), pos("Uk_vn_b_Last"));
    EXPECT_LT(pos("Uk_vs_c_Last"), pos("Uk_vn_b_First"));
    EXPECT_LT(pos("NeutralFormat"), pos("NeutralLinks"));
    EXPECT_LT(pos("NeutralLinks"), pos("Z_reac_VN"));
    // The comparison is case-sensitive: the catalogue spells this key in lower case, while the row
    // list above has RPN.
    EXPECT_NE(std::find(cat.begin(), cat.end(), "rpn"), cat.end());
}

// Number of fields of an aggregate: the largest N for which T{a1..aN}
// compiles with arguments convertible to anything.
struct AnyField {
    // Declared without a body because it is used only inside a requires expression, which is never
    // evaluated. A real call would not link.
    template <class T>
    operator T() const;
};

// Tells whether T accepts as many brace arguments as there are indices in I. T is a template
// parameter, so an initialisation that does not compile gives false and not a build error.
template <class T, std::size_t... I>
constexpr bool BraceInitializable(std::index_sequence<I...>) {
    // The comma expression drops the index and leaves one AnyField per index. AnyField converts
    // directly to a nested struct or std::array, so such a member takes one argument and counts as
    // one field, not as its inner parts.
    return requires { T{(void(I), AnyField{})...}; };
}

// Counts upwards from N = 0, trying one more argument at each step, and stops at the first number
// refused. For TABCD, with A, B, C and D, one to four arguments compile and five do not, so the
// result is 4.
template <class T, std::size_t N = 0>
constexpr std::size_t AggregateFieldCount() {
    // Upper bound of the recursion. A type that takes 121 arguments or more is reported as 121, so
    // counts are exact only up to there; the longest list here has 99 keys.
    if constexpr (N > 120) {
        return N;
    } else if constexpr (BraceInitializable<T>(std::make_index_sequence<N + 1>{})) {
        // N + 1 arguments fit, so the record has at least that many fields and the search goes on
        // from there.
        return AggregateFieldCount<T, N + 1>();
    } else {
        // N arguments were accepted and N + 1 were not, so N is the field count.
        return N;
    }
}

// The unsaved argument is the number of members left out of the visitor on purpose; with the
// default of 0 the visitor has to list them all.
template <class T>
void ExpectVisitorComplete(const char* name, std::size_t unsaved = 0) {
    SCOPED_TRACE(name);
    // A member added to the struct but not to its visitor raises only the right side, so the test
    // fails. Only the counts are compared here; names and order are the business of the tests
    // above.
    EXPECT_EQ(FieldKeys<T>().size() + unsaved, AggregateFieldCount<T>());
}

// A new stored record needs its own line here, since nothing collects the types automatically.
TEST(RecordKeys, VisitorsCoverEveryField) {
    ExpectVisitorComplete<struct_Z>("struct_Z");
    ExpectVisitorComplete<struct_Z01>("struct_Z01");
    ExpectVisitorComplete<struct_mutual>("struct_mutual");
    ExpectVisitorComplete<struct_Wire>("struct_Wire");
    ExpectVisitorComplete<struct_Insulator>("struct_Insulator");
    ExpectVisitorComplete<struct_PhaseCoord>("struct_PhaseCoord");
    // 22 keys and one unsaved field must add up to 23 members.
    ExpectVisitorComplete<struct_CN>("struct_CN", 1);  // ZSelf is not stored
    ExpectVisitorComplete<struct_Line>("struct_Line");
    ExpectVisitorComplete<struct_varLine>("struct_varLine");
    ExpectVisitorComplete<struct_GeneralLC>("struct_GeneralLC");
    ExpectVisitorComplete<struct_Line_Cable>("struct_Line_Cable");
    ExpectVisitorComplete<struct_Cable>("struct_Cable");
    ExpectVisitorComplete<struct_varLine_Cable>("struct_varLine_Cable");
    ExpectVisitorComplete<struct_varLC>("struct_varLC");
    ExpectVisitorComplete<struct_Segment>("struct_Segment");
    ExpectVisitorComplete<struct_varSegment_LC>("struct_varSegment_LC");
    ExpectVisitorComplete<struct_sheetLC>("struct_sheetLC");
    ExpectVisitorComplete<struct_TAT>("struct_TAT");
    ExpectVisitorComplete<TTATNeutralLinks>("TTATNeutralLinks");
    // The longest record: counting it tries up to 100 arguments, which stays under the recursion
    // limit.
    ExpectVisitorComplete<struct_varTAT>("struct_varTAT");
    ExpectVisitorComplete<struct_Reac>("struct_Reac");
    ExpectVisitorComplete<struct_varReac>("struct_varReac");
    ExpectVisitorComplete<struct_Segment2>("struct_Segment2");
    ExpectVisitorComplete<struct_varSegment_TAT>("struct_varSegment_TAT");
    ExpectVisitorComplete<struct_varSegment_Reac>("struct_varSegment_Reac");
    ExpectVisitorComplete<struct_sheetTATs>("struct_sheetTATs");
    ExpectVisitorComplete<struct_sheetREACs>("struct_sheetREACs");
    ExpectVisitorComplete<struct_Task_General>("struct_Task_General");
    ExpectVisitorComplete<struct_Task>("struct_Task");
    ExpectVisitorComplete<struct_CircuitResult>("struct_CircuitResult");
    ExpectVisitorComplete<struct_SegmentResult>("struct_SegmentResult");
    ExpectVisitorComplete<TEquivalentNode>("TEquivalentNode");
    ExpectVisitorComplete<TABCD>("TABCD");
    ExpectVisitorComplete<TEquivalentCircuit>("TEquivalentCircuit");
    ExpectVisitorComplete<TEquivalentResult>("TEquivalentResult");
    // Two keys, Results and Equivalent, plus the unsaved stamp make three members.
    ExpectVisitorComplete<struct_varSegmentResult>("struct_varSegmentResult", 1);  // stamp is not stored
    ExpectVisitorComplete<TTATZeroBranch>("TTATZeroBranch");
    ExpectVisitorComplete<TTATZeroInput>("TTATZeroInput");
    ExpectVisitorComplete<TTATZeroModel>("TTATZeroModel");
    ExpectVisitorComplete<TTATZeroGroundBranch>("TTATZeroGroundBranch");
    ExpectVisitorComplete<TTATZeroNetworkResult>("TTATZeroNetworkResult");
}

// The static_asserts stop the build when a type changes, before any test can run; only the
// EnumNames checks work at run time.
TEST(RecordKeys, TypesOfStoredFields) {
    // int and byte fields are told apart by their C++ types.
    static_assert(std::is_same_v<decltype(struct_varTAT::RPN), std::uint8_t>);
    static_assert(std::is_same_v<decltype(struct_varTAT::Nel), std::int32_t>);
    static_assert(std::is_same_v<decltype(struct_varTAT::W_Main), std::uint8_t>);
    static_assert(std::is_same_v<decltype(struct_TAT::Y_VN), std::uint8_t>);
    // Differs from struct_varTAT::RPN above, which is a byte although the names match apart from
    // case.
    static_assert(std::is_same_v<decltype(struct_TAT::rpn), std::int32_t>);
    static_assert(std::is_same_v<decltype(TTATNeutralLinks::NN3), std::uint8_t>);
    static_assert(std::is_same_v<decltype(struct_varReac::StepNo), std::int32_t>);
    static_assert(std::is_same_v<decltype(struct_varReac::CircuitMode), std::uint8_t>);
    static_assert(std::is_same_v<decltype(struct_Reac::LossBasis), std::uint8_t>);
    static_assert(std::is_same_v<decltype(struct_CircuitResult::flag), std::int32_t>);
    static_assert(std::is_same_v<decltype(TTATZeroModel::Branches)::value_type, TTATZeroBranch>);
    // The array length is part of the type, so valid indices run from 0 to 11.
    static_assert(std::tuple_size_v<decltype(TTATZeroModel::Branches)> == 12);
    // Five entries make index 4 the last one, which the RecordsEqual test below relies on.
    static_assert(std::tuple_size_v<decltype(TTATZeroNetworkResult::PortBuses)> == 5);
    // Index 11 is the twelfth name. The std::string on the right makes this a comparison of text.
    EXPECT_EQ(EnumNames(znNeutral4)[11], std::string("znNeutral4"));
    EXPECT_EQ(EnumNames(zmUnsupported).size(), 4u);
}

// Each case starts from equal records and changes one thing, so a failure points at that one
// difference.
TEST(RecordsEqual, FollowsStoredFields) {
    struct_varLC a;
    a.Line.Circuits.resize(2);
    // The value sits in the second circuit, so the comparison has to go through nested records and
    // past the first vector element to see the change made to b.
    a.Line.Circuits[1].Wire.r50 = 0.12;
    struct_varLC b = a;
    EXPECT_TRUE(RecordsEqual(a, b));
    b.Line.Circuits[1].Wire.r50 = 0.13;
    EXPECT_FALSE(RecordsEqual(a, b));
    // Restores b, otherwise the changed r50 would still make the records differ and hide the
    // effect of ZSelf.
    b = a;
    b.Line.Circuits[0].ZSelf.Z1.R = 5;  // not stored: not compared
    EXPECT_TRUE(RecordsEqual(a, b));
    // The plain operator does see ZSelf, so the two comparisons are not interchangeable.
    EXPECT_FALSE(a == b);
    b = a;
    // The circuit that remains equals its counterpart in a; only the lengths, 1 and 2, differ, and
    // that alone must make the records unequal.
    b.Line.Circuits.pop_back();
    EXPECT_FALSE(RecordsEqual(a, b));

    struct_SegmentResult s, t;
    // Changes the last port of an array inside a nested record, so a comparison that stopped short
    // of the final element would miss it.
    t.TATZero.PortBuses[4] = "N";
    EXPECT_FALSE(RecordsEqual(s, t));
    // With the same text at the same index the records match again, which shows that this entry
    // was the only difference.
    s.TATZero.PortBuses[4] = "N";
    EXPECT_TRUE(RecordsEqual(s, t));
}

}  // namespace
}  // namespace korv::model
