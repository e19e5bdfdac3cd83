// The line diagram of calculated results, with English texts, from the
// double-circuit fixture whose values are multiplied out by hand there:
// span 1 is 10 km of Z1 = 1.2 + j4.2 Ω, Z0 = 3 + j12.5 Ω, B1 = 27 μS,
// B0 = 18 μS per circuit and a coupling of 1.8 + j6 Ω.

#include "export/result_diagram.h"

#include <gtest/gtest.h>

#include <string>

#include "app/languages.h"
#include "app/paths.h"
#include "export/diagram_fixtures.h"

using namespace korv;
using namespace korv::exportx;

namespace {

class ResultDiagram : public ::testing::Test {
protected:
    void SetUp() override { app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini"); }
};

TEST_F(ResultDiagram, ImpedanceTexts) {
    struct Case {
        double r, x;
        std::string text;
    } cases[] = {{1.25, -0.5, "1.2500-j0.5000 Ω"},
                 {0, 0, "0.0000+j0.0000 Ω"},
                 {-2, 3, "-2.0000+j3.0000 Ω"},
                 {1, -0.00001, "1.0000-j0.0000 Ω"},
                 {123.45678, 0.00006, "123.4568+j0.0001 Ω"}};
    for (const Case& k : cases) {
        model::struct_Z z;
        z.R = k.r;
        z.X = k.x;
        EXPECT_EQ(FormatImpedanceText(z), k.text) << k.r << " " << k.x;
    }
}

TEST_F(ResultDiagram, ASegmentResultBecomesASectionWithBranchesAndABrace) {
    const model::struct_varSegmentResult all = diagramfix::DoubleCircuitResults();
    TExportLineDiagram d(true);
    FillLineDiagramFromResults(d, all.Results[1], all);
    ASSERT_EQ(d.Sections.size(), 1u);
    const TDiagramSection& s = *d.Sections[0];
    EXPECT_EQ(s.Id, 2);  // the task column
    EXPECT_EQ(s.Caption, "Span 1");
    EXPECT_EQ(s.Subtitle, "10.000 km");
    EXPECT_FALSE(s.Separate);
    ASSERT_EQ(s.Branches.size(), 2u);
    const TDiagramBranch& b = s.Branches[0];
    EXPECT_EQ(b.Id, 0);
    EXPECT_EQ(b.StartName, "A1");
    EXPECT_EQ(b.EndName, "B1");
    EXPECT_TRUE(b.TextAbove.empty() && b.TextBelow.empty());
    EXPECT_EQ(b.Z1Text, "Z₁=1.2000+j4.2000 Ω");
    EXPECT_EQ(b.Z0Text, "Z₀=3.0000+j12.5000 Ω");
    // Half the susceptances: 27 / 2 and 18 / 2.
    EXPECT_EQ(b.B1Text, "B₁/2=13.5000 μS");
    EXPECT_EQ(b.B0Text, "B₀/2=9.0000 μS");
    EXPECT_EQ(s.Branches[1].Id, 1);
    ASSERT_EQ(s.Mutuals.size(), 1u);
    EXPECT_EQ(s.Mutuals[0], (TDiagramMutual{0, 1, "1.8000+j6.0000 Ω"}));
    // The tables of the section are filled as well.
    EXPECT_EQ(s.Rows2.size(), 2u);
    EXPECT_EQ(s.Rows1.size(), 3u);
    EXPECT_EQ(s.Rows2[0].Cells[2], "1.2000");
}

TEST_F(ResultDiagram, TheTotalIsASeparateSection) {
    const model::struct_varSegmentResult all = diagramfix::DoubleCircuitResults();
    TExportLineDiagram d(true);
    FillLineDiagramFromResults(d, all.Results[0], all);
    const TDiagramSection& s = *d.Sections[0];
    EXPECT_TRUE(s.Separate);
    EXPECT_EQ(s.Caption, "All Line");
    EXPECT_EQ(s.Subtitle, "30.000 km");
    // Its pair lengths come from the spans: both circuits run 30 km.
    EXPECT_EQ(s.Rows1[1].Cells[7], "30.000");
}

TEST_F(ResultDiagram, BlankCircuitsAreSkippedButKeepTheirIds) {
    model::struct_SegmentResult r = diagramfix::LineResult(0, 5, 3, "S", 1, "P", "Q");
    model::struct_CircuitResult blank = r.circuits[0];
    blank.idCurrent = -1;
    r.circuits.insert(r.circuits.begin() + 1, blank);
    // A full 3 × 3 table (entry 3 i + j): (0, 1) and (1, 2) would couple,
    // but circuit 1 is blank; (0, 2) has a susceptance only.
    r.mutuals.assign(9, {});
    r.mutuals[1].Z0.R = 1;
    r.mutuals[5].Z0.X = -2;
    r.mutuals[2].Z0.B = 7;  // a susceptance alone is no coupling
    TExportLineDiagram d(true);
    FillLineDiagramFromResults(d, r, {});
    const TDiagramSection& s = *d.Sections[0];
    ASSERT_EQ(s.Branches.size(), 2u);
    EXPECT_EQ(s.Branches[0].Id, 0);
    EXPECT_EQ(s.Branches[1].Id, 2);
    EXPECT_TRUE(s.Mutuals.empty());
    // The blank entry still has its table rows.
    EXPECT_EQ(s.Rows2.size(), 3u);
}

TEST_F(ResultDiagram, DiagramOfOneResultColumnForThePanel) {
    model::struct_Task task = diagramfix::DoubleCircuitTask();
    // Columns 2 (the total) to 5 carry results; 7 none.
    EXPECT_EQ(CreateTaskLineDiagram(task, 7), nullptr);
    auto d = CreateTaskLineDiagram(task, 4);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->ShowTables);
    ASSERT_EQ(d->Sections.size(), 1u);
    const TDiagramSection& s = *d->Sections[0];
    EXPECT_EQ(s.Caption, "Span 2");
    EXPECT_EQ(s.Rows2.size(), 2u);
    EXPECT_TRUE(s.Rows1.empty());
    EXPECT_TRUE(s.Table1Footnote.empty());
    EXPECT_EQ(s.Mutuals.size(), 1u);
    // A result without circuits gives none either.
    task.varResults.Results[2].circuits.clear();
    EXPECT_EQ(CreateTaskLineDiagram(task, 4), nullptr);
}

}  // namespace
