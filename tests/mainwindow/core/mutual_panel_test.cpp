// The mutual-parameter panel without its widgets: the number texts (3-4-5
// and 45° triangles worked out by hand), the pairs and matrix fillings of
// one and three circuits, titles and notes, the selection kept across the
// two views, the view setting in the interface-state file (read back as
// plain text), the sizes under fixed metrics (a character of the 11-pixel
// grid font is 6 px wide and 11 high), the cell colours and the export's
// failure messages.

#include "mainwindow/core/mutual_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/ui/dialogs.h"
#include "app/ui/fake_texts.h"
#include "drawing/colors.h"
#include "drawing/recording_canvas.h"
#include "mainwindow/core/task_fixtures.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "support/test_support.h"

namespace korv::mainwindow {
namespace {

model::struct_mutual Mutual(double r, double x, double b) {
    model::struct_mutual m;
    m.Z0.R = r;
    m.Z0.X = x;
    m.Z0.B = b;
    return m;
}

model::struct_CircuitResult CircuitResult(int calc_row, const std::string& bus1, const std::string& bus2) {
    model::struct_CircuitResult c;
    c.Calc_Row = calc_row;
    c.Task_Row = calc_row;
    c.Bus1 = bus1;
    c.Bus2 = bus2;
    return c;
}

// A calculated task whose result column 3 ("Уч1") has n circuits with the
// given square mutual table (row by row), and whose column 2 is the whole
// line "ALL" with the same circuits.
model::struct_Task TaskWith(std::vector<model::struct_CircuitResult> circuits, std::vector<model::struct_mutual> table) {
    model::struct_Task t = test::LineTask(
        model::kTabOverhead, test::LineSheet({test::Segment(2, {test::OverheadRow(2, {test::Circuit("A", "B")})}, 0, 10, "Уч1")}));
    t.General.fCalc = true;
    model::struct_SegmentResult all;
    all.Calc_Col = 2;
    all.name = "ALL";
    all.circuits = circuits;
    all.mutuals = table;
    model::struct_SegmentResult s = all;
    s.Calc_Col = 3;
    s.Task_Col = 2;
    s.name = "Уч1";
    s.idCurrent = 1;
    t.varResults.Results = {all, s};
    return t;
}

model::struct_Task ThreeCircuits() {
    // Mutual (i, k) = (10 i + k, ...) so that every cell says where it came from.
    std::vector<model::struct_mutual> table;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) table.push_back(Mutual(10 * (i + 1) + (k + 1), 1, 0.5));
    table[1] = Mutual(3, 4, 2.5);  // (1, 2)
    table[3] = table[1];
    table[5] = Mutual(-12.5, -100.25, 0);  // (2, 3): a wide cell
    table[7] = table[5];
    return TaskWith({CircuitResult(2, "A", "B"), CircuitResult(3, "C", "D"), CircuitResult(4, " ", "F")}, table);
}

class MutualPanelTest : public ::testing::Test {
protected:
    void SetUp() override { app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini"); }
    MutualPanel& Make(const model::struct_Task& t, const std::string& base = "") {
        task = t;
        panel = std::make_unique<MutualPanel>(
            task, MutualPanelServices{dialogs, launcher, texts, metrics, base.empty() ? dir.path() : base});
        panel->SetCreated();
        return *panel;
    }
    std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    korv::test::TempDir dir;
    korv::test::FakeTexts texts;
    drawing::FixedTextMetrics metrics;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    model::struct_Task task;
    std::unique_ptr<MutualPanel> panel;
};

TEST_F(MutualPanelTest, NumberTexts) {
    struct Case {
        model::struct_mutual m;
        const char* expected;
    } cases[] = {
        // 3-4-5: |Z| 5, φ = atan(4/3) = 53.1301°; the table's B₀ of 2.5 is
        // 1.25 at each end.
        {Mutual(3, 4, 2.5), "3.0000 + j4.0000\n5.0000 ∠ 53.13°\n1.2500"},
        // 1 - j1: |Z| = √2 = 1.41421, φ = -45°.
        {Mutual(1, -1, 0), "1.0000 - j1.0000\n1.4142 ∠ -45.00°\n0.0000"},
        // R = X = 0: the angle is 0, not atan2's sign games.
        {Mutual(0, 0, 0), "0.0000 + j0.0000\n0.0000 ∠ 0.00°\n0.0000"},
        {Mutual(-0.0, -0.0, -0.0), "0.0000 + j0.0000\n0.0000 ∠ 0.00°\n0.0000"},
        // Below half a unit of the last digit: no minus sign. |Z| is
        // 4e-5·√2 = 5.66e-5, which rounds up; the angle is 135°.
        {Mutual(-0.00004, 0.00004, -0.00004), "0.0000 + j0.0000\n0.0001 ∠ 135.00°\n0.0000"},
        {Mutual(-0.00004, -0.00004, 0), "0.0000 - j0.0000\n0.0001 ∠ -135.00°\n0.0000"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatComplexWithAngle(c.m), c.expected) << c.expected;
    // A NaN reactance counts as not negative.
    EXPECT_NE(FormatComplexWithAngle(Mutual(1, std::numeric_limits<double>::quiet_NaN(), 0)).find(" + j"),
              std::string::npos);
    EXPECT_EQ(MutualAngleDegrees(0, 0), 0);
    EXPECT_EQ(MutualAngleDegrees(-1, 0), 180);
    EXPECT_EQ(MutualAngleDegrees(0, 2), 90);
}

TEST_F(MutualPanelTest, PixelConstantsScaleWithHalvesAwayFromZero) {
    struct Case {
        int c, ppi, expected;
    } cases[] = {{6, 96, 6}, {6, 120, 8} /* 7.5 */, {6, 144, 9}, {105, 120, 131} /* 131.25 */,
                 {2, 72, 2} /* 1.5 */, {40, 120, 50}, {61, 192, 122}};
    for (const Case& c : cases) EXPECT_EQ(ScaleMutualPixels(c.c, c.ppi), c.expected) << c.c << " @ " << c.ppi;
}

TEST_F(MutualPanelTest, OneCircuitInBothViews) {
    MutualPanel& p = Make(TaskWith({CircuitResult(2, "A", "B")}, {Mutual(3, 4, 2.5)}));
    p.BuildMutualPanel(3, false);
    // The matrix: 2 × 2 with the self cell on the diagonal.
    EXPECT_EQ(p.grid().col_count(), 2);
    EXPECT_EQ(p.grid().row_count(), 2);
    EXPECT_EQ(p.grid().fixed_cols(), 1);
    EXPECT_EQ(p.grid().fixed_rows(), 1);
    EXPECT_EQ(p.Cell(0, 0), "Circuits");
    EXPECT_EQ(p.Cell(1, 0), "Circuit 1\nA–B");
    EXPECT_EQ(p.Cell(0, 1), "Circuit 1\nA–B");
    EXPECT_EQ(p.Cell(1, 1), "3.0000 + j4.0000\n5.0000 ∠ 53.13°\n1.2500");
    EXPECT_TRUE(p.IsSelfCell(1, 1));
    EXPECT_FALSE(p.IsSelfCell(0, 0));
    EXPECT_EQ(p.grid().current(), (ui::GridCoord{1, 1}));
    EXPECT_TRUE(p.MutualPairs().empty());

    p.rgMutualViewClick(mvPairs);
    EXPECT_EQ(p.grid().col_count(), 7);
    EXPECT_EQ(p.grid().row_count(), 2);
    EXPECT_EQ(p.grid().fixed_cols(), 0);
    EXPECT_EQ(p.grid().fixed_rows(), 1);
    ASSERT_EQ(p.MutualPairs().size(), 2u);
    EXPECT_EQ(p.MutualPairs()[0], (MutualPanel::Pair{0, 0}));
    EXPECT_EQ(p.MutualPairs()[1], (MutualPanel::Pair{1, 1}));
    EXPECT_EQ(p.Cell(0, 1), "Circuit 1\nA–B") << "the self row carries both titles";
    EXPECT_EQ(p.Cell(1, 1), "Circuit 1\nA–B");
    const std::vector<std::string> values{"3.0000", "4.0000", "5.0000", "53.13", "1.2500"};
    for (int c = 2; c < 7; ++c) EXPECT_EQ(p.Cell(c, 1), values[static_cast<std::size_t>(c - 2)]) << c;
    EXPECT_TRUE(p.IsSelfCell(3, 1));
    EXPECT_EQ(p.grid().current(), (ui::GridCoord{0, 1}));
}

TEST_F(MutualPanelTest, ThreeCircuitsGiveSixPairsInOrderAndAnUpperTriangle) {
    MutualPanel& p = Make(ThreeCircuits());
    p.rgMutualViewClick(mvPairs);  // before the first filling: the view takes the index
    p.BuildMutualPanel(3, false);
    ASSERT_EQ(p.MutualView(), mvPairs);
    EXPECT_EQ(p.grid().row_count(), 3 * 4 / 2 + 1);
    const std::vector<MutualPanel::Pair> order{{0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 3}};
    EXPECT_EQ(p.MutualPairs(), order);
    const char* t1 = "Circuit 1\nA–B";
    const char* t2 = "Circuit 2\nC–D";
    const char* t3 = "Circuit 3\n—–F";  // an empty start node shows as "—"
    struct Row {
        int row;
        const char* first;
        const char* second;
        const char* r;
    } rows[] = {{1, t1, t1, "11.0000"}, {2, "", t2, "3.0000"}, {3, "", t3, "13.0000"},
                {4, t2, t2, "22.0000"}, {5, "", t3, "-12.5000"}, {6, t3, t3, "33.0000"}};
    for (const Row& r : rows) {
        EXPECT_EQ(p.Cell(0, r.row), r.first) << r.row;
        EXPECT_EQ(p.Cell(1, r.row), r.second) << r.row;
        EXPECT_EQ(p.Cell(2, r.row), r.r) << r.row;
        EXPECT_EQ(p.IsSelfCell(2, r.row), std::string(r.first) != "") << r.row;
    }
    // -12.5 - j100.25: |Z| 101.0263, φ = -(180 - atan(100.25/12.5)) = -97.1075°.
    EXPECT_EQ(p.Cell(3, 5), "-100.2500");
    EXPECT_EQ(p.Cell(4, 5), "101.0263");
    EXPECT_EQ(p.Cell(5, 5), "-97.11");
    EXPECT_EQ(p.Cell(0, 0), "Main circuit\nNodes");
    EXPECT_EQ(p.Cell(1, 0), "Associated circuit\nNodes");
    EXPECT_EQ(p.Cell(6, 0), "B₀/2, μS");
    EXPECT_EQ(p.summary(), "Circuits: 3 · Pairs: 6 (including self parameters)");
    EXPECT_EQ(p.title(), "Mutual parameters — Уч1");
    EXPECT_NE(p.legend().find("\nB₀/2"), std::string::npos);
    EXPECT_EQ(p.note().rfind("Highlighted rows", 0), 0u);

    p.rgMutualViewClick(mvMatrix);
    ASSERT_EQ(p.grid().row_count(), 4);
    ASSERT_EQ(p.grid().col_count(), 4);
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 3; ++col) {
            if (row > col) {
                EXPECT_EQ(p.Cell(col, row), "") << "lower triangle " << col << "," << row;
            } else {
                EXPECT_NE(p.Cell(col, row), "") << col << "," << row;
            }
        }
    }
    EXPECT_EQ(p.Cell(2, 1), "3.0000 + j4.0000\n5.0000 ∠ 53.13°\n1.2500") << "pair (1, 2) in column 2, row 1";
    EXPECT_EQ(p.Cell(0, 3), t3);
    EXPECT_EQ(p.summary(), "Complex matrix Z₀ and B₀/2 · Circuits: 3");
    EXPECT_EQ(p.legend(), "Line 1: R₀ + jX₀, Ω\nLine 2: |Z₀| ∠ φ, Ω / °\nLine 3: B₀/2, μS");
    EXPECT_TRUE(p.legend_visible());
    EXPECT_TRUE(p.view_choice_enabled());

    // The whole-line column is titled "Total".
    p.BuildMutualPanel(2, false);
    EXPECT_EQ(p.title(), "Mutual parameters — Total");
}

TEST_F(MutualPanelTest, SizesUnderFixedMetrics) {
    MutualPanel& p = Make(ThreeCircuits());
    p.BuildMutualPanel(3, false);
    // Matrix: column 0 at least 92, the others 112; "11.0000 + j1.0000"
    // is 17 characters: 102 + 2 × 6 + 2 = 116 in columns 1 and 2;
    // "-12.5000 - j100.2500" is 20: 120 + 14 = 134 in column 3.
    EXPECT_EQ(p.grid().col_widths(), (std::vector<int>{92, 116, 116, 134}));
    // Rows: the header max(2 × 11 + 6, 40) = 40; data max(3 × 11 + 12 + 4, 61) = 61.
    EXPECT_EQ(p.grid().row_heights(), (std::vector<int>{40, 61, 61, 61}));
    EXPECT_EQ(p.GridWidth(), 6 + 92 + 116 + 116 + 134 + 4);
    EXPECT_EQ(p.GridHeight(), 6 + 40 + 3 * 61 + 4);

    p.rgMutualViewClick(mvPairs);
    // "Associated circuit" is 18 characters: 108 + 14 = 122 over 105.
    EXPECT_EQ(p.grid().col_widths(), (std::vector<int>{105, 122, 88, 88, 88, 65, 102}));
    // Data rows max(2 × 11 + 8, 36) = 36.
    EXPECT_EQ(p.grid().RowHeight(0), 40);
    EXPECT_EQ(p.grid().RowHeight(6), 36);

    // At 120 ppi every constant grows by 1.25: margin 8, minimum widths
    // 131, 131, 110, 110, 110, 81, 128, rows max(22 + 10, 45) = 45.
    p.SetPixelsPerInch(120);
    p.BuildMutualPanel(3, false);
    // "Associated circuit": 108 + 16 + 2 = 126 under 131.
    EXPECT_EQ(p.grid().col_widths(), (std::vector<int>{131, 131, 110, 110, 110, 81, 128}));
    EXPECT_EQ(p.grid().RowHeight(1), 45);
    EXPECT_EQ(p.grid().RowHeight(0), 50);
}

TEST_F(MutualPanelTest, TheSelectedPairIsKeptAcrossViews) {
    MutualPanel& p = Make(ThreeCircuits());
    p.BuildMutualPanel(3, false);
    ASSERT_TRUE(p.grid().SetCurrent(3, 2));  // matrix cell of the pair (2, 3)
    p.rgMutualViewClick(mvPairs);
    EXPECT_EQ(p.grid().current().row, 5) << "(1,1) (1,2) (1,3) (2,2) (2,3)";
    ASSERT_TRUE(p.grid().SetCurrent(4, 3));  // the pair (1, 3)
    p.rgMutualViewClick(mvMatrix);
    EXPECT_EQ(p.grid().current(), (ui::GridCoord{3, 1}));
    // A lower-triangle cell has no pair: (1, 1) is selected.
    ASSERT_TRUE(p.grid().SetCurrent(1, 3));
    p.rgMutualViewClick(mvPairs);
    EXPECT_EQ(p.grid().current().row, 1);
    // Refilling the same view keeps the cell; another segment starts at (1, 1).
    ASSERT_TRUE(p.grid().SetCurrent(2, 6));
    p.BuildMutualPanel(3, true);
    EXPECT_EQ(p.grid().current().row, 6);
    p.BuildMutualPanel(2, true);
    EXPECT_EQ(p.grid().current().row, 1);
}

TEST_F(MutualPanelTest, ViewSettingFile) {
    const std::string path = dir / kInterfaceStateFile;
    struct Case {
        const char* text;  // nullptr: no file
        std::int32_t view;
    } cases[] = {
        {nullptr, mvMatrix},
        {"[Mutuals]\nView=1\n", mvPairs},
        {"\xEF\xBB\xBF[mutuals]\r\nview = 1\r\n", mvPairs},
        {"[Mutuals]\nView=2\n", mvMatrix},
        {"[Mutuals]\nView=0\n", mvMatrix},
        {"[Mutuals]\nView=one\n", mvMatrix},
        {"[Other]\nView=1\n", mvMatrix},
        {"[Mutuals]\n", mvMatrix},
        {"\xFF\xFE[Mutuals]\nView=1\n", mvMatrix},  // not UTF-8
    };
    for (const Case& c : cases) {
        std::filesystem::remove(path);
        if (c.text) std::ofstream(path, std::ios::binary) << c.text;
        EXPECT_EQ(ReadMutualViewSetting(path), c.view) << (c.text ? c.text : "no file");
        MutualPanel& p = Make(ThreeCircuits());
        p.LoadMutualViewSetting();
        EXPECT_EQ(p.MutualView(), c.view);
    }
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_EQ(ReadMutualViewSetting(path), mvMatrix) << "a folder in its place";
    std::filesystem::remove(path);

    // The radio group writes the file; other entries stay.
    std::ofstream(path, std::ios::binary) << "[Window]\nLeft=10\n";
    MutualPanel& p = Make(ThreeCircuits());
    p.LoadMutualViewSetting();
    p.BuildMutualPanel(3, false);
    p.rgMutualViewClick(mvPairs);
    EXPECT_EQ(ReadFile(path), "[Window]\nLeft=10\n[Mutuals]\nView=1\n");
    p.rgMutualViewClick(mvMatrix);
    EXPECT_EQ(ReadFile(path), "[Window]\nLeft=10\n[Mutuals]\nView=0\n");
    p.rgMutualViewClick(mvMatrix);
    p.rgMutualViewClick(7);
    EXPECT_EQ(p.MutualView(), mvMatrix);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(MutualPanelTest, ClicksAreIgnoredWhileCaptionsOrLoadingRun) {
    const std::string path = dir / kInterfaceStateFile;
    MutualPanel& p = Make(ThreeCircuits());
    p.BuildMutualPanel(3, false);
    p.SetLoading(true);
    p.rgMutualViewClick(mvPairs);
    EXPECT_EQ(p.MutualView(), mvMatrix);
    p.SetLoading(false);
    EXPECT_FALSE(std::filesystem::exists(path));
    p.rgMutualViewClick(mvPairs);
    EXPECT_EQ(p.MutualView(), mvPairs);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(MutualPanelTest, AFailedWriteWarnsAndKeepsTheView) {
    MutualPanel& p = Make(ThreeCircuits(), dir / "missing/folder");
    p.BuildMutualPanel(3, false);
    p.rgMutualViewClick(mvPairs);
    EXPECT_EQ(p.MutualView(), mvPairs);
    EXPECT_EQ(p.grid().col_count(), 7) << "the table was refilled first";
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].message_kind, ui::MessageKind::Warning);
    EXPECT_EQ(dialogs.calls()[0].text.rfind("The mutual-parameter view could not be saved.\n", 0), 0u)
        << dialogs.calls()[0].text;
    EXPECT_GT(dialogs.calls()[0].text.size(), std::string("The mutual-parameter view could not be saved.\n").size())
        << "the reason follows";
}

TEST_F(MutualPanelTest, AColumnWithoutResultsLeavesAnEmptyPanel) {
    MutualPanel& p = Make(ThreeCircuits());
    p.BuildMutualPanel(3, true);
    ASSERT_NE(p.MutualDiagram(), nullptr);
    EXPECT_TRUE(p.xlsx_enabled());
    p.BuildMutualPanel(9, true);
    EXPECT_EQ(p.title(), "");
    EXPECT_EQ(p.summary(), "");
    EXPECT_EQ(p.legend(), "");
    EXPECT_EQ(p.note(), "");
    EXPECT_FALSE(p.legend_visible());
    EXPECT_FALSE(p.view_choice_enabled());
    EXPECT_EQ(p.grid().col_count(), 2);
    EXPECT_EQ(p.grid().row_count(), 2);
    EXPECT_EQ(p.Cell(1, 1), "");
    EXPECT_EQ(p.MutualDiagram(), nullptr);
    EXPECT_FALSE(p.xlsx_enabled());
    // Nothing to export: no message, nothing opened.
    p.aXLSXExecute();
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(launcher.runs.empty());
    // The view change refills without a diagram.
    p.BuildMutualPanel(3, false);
    EXPECT_EQ(p.MutualDiagram(), nullptr) << "rebuilt only when asked";
}

TEST_F(MutualPanelTest, CaptionsComeFromTheLanguageWithDefaults) {
    MutualPanel& p = Make(ThreeCircuits());
    p.ApplyResultCaptions();
    EXPECT_EQ(p.xlsx_caption(), "Export XLSX and open");
    EXPECT_EQ(p.xlsx_hint(), "Replace Export/Grid2.xlsx and open it.");
    EXPECT_EQ(p.view_label(), "View");
    EXPECT_EQ(p.matrix_caption(), "Matrix");
    EXPECT_EQ(p.pairs_caption(), "Circuit pairs");
    texts.builtin["TEXT.main.mutuals_pairs"] = "Пары цепей";
    texts.builtin["TEXT.main.mutuals_pairs_summary"] = "Цепей: %d, пар: %d";
    texts.builtin["TEXT.main.mutuals_summary"] = "broken %s %s";
    p.rgMutualViewClick(mvPairs);  // not yet filled: the index is taken all the same
    p.BuildMutualPanel(3, false);
    EXPECT_EQ(p.pairs_caption(), "Пары цепей");
    EXPECT_EQ(p.summary(), "Цепей: 3, пар: 6");
    p.rgMutualViewClick(mvMatrix);
    EXPECT_EQ(p.summary(), "Complex matrix Z₀ and B₀/2 · Circuits: 3") << "a pattern that does not fit";
}

// The colour of the cell's first fill on the recording canvas.
drawing::TColor FillOf(const MutualPanel& p, int col, int row, bool selected = false, bool focused = false) {
    drawing::FixedTextMetrics metrics;
    drawing::RecordingCanvas canvas(metrics);
    ui::GridCellState state;
    state.fixed = col < p.grid().fixed_cols() || row < p.grid().fixed_rows();
    state.selected = selected;
    state.focused = focused;
    p.Grid2DrawCell(canvas, col, row, {0, 0, 112, 61}, state, true);
    const auto fills = canvas.CallsOf("FillRect");
    return fills.empty() ? drawing::TColor(0xFFFFFFFF) : fills[0].brush.Color;
}

TEST_F(MutualPanelTest, CellColours) {
    MutualPanel& p = Make(ThreeCircuits());
    p.BuildMutualPanel(3, false);
    const MutualGridColors c;
    using drawing::RgbColor;
    EXPECT_EQ(c.fixed, RgbColor(232, 237, 241));
    struct Case {
        int col, row;
        bool selected;
        drawing::TColor fill;
        const char* why;
    } matrix[] = {
        {0, 0, false, c.fixed, "corner"},
        {2, 0, false, c.fixed, "circuit title"},
        {2, 2, false, c.self, "diagonal"},
        {3, 1, false, c.normal, "upper triangle"},
        {1, 3, false, c.empty, "lower triangle"},
        {3, 1, true, c.highlight, "selected with text"},
        {1, 3, true, c.empty, "selected without text"},
    };
    for (const Case& k : matrix) EXPECT_EQ(FillOf(p, k.col, k.row, k.selected), k.fill) << k.why;

    p.rgMutualViewClick(mvPairs);
    ASSERT_TRUE(p.grid().SetCurrent(2, 2));
    Case pairs[] = {
        {3, 0, false, c.fixed, "header"},
        {3, 1, false, c.self, "self row"},
        {0, 4, false, c.self, "self row title"},
        {3, 3, false, c.normal, "pair row"},
        {0, 3, false, c.empty, "empty first column"},
        {0, 2, false, c.highlight, "the current row, its empty first cell included"},
        {6, 2, false, c.highlight, "the whole row is selected"},
    };
    for (const Case& k : pairs) EXPECT_EQ(FillOf(p, k.col, k.row, k.selected), k.fill) << k.why;

    // Self cells and fixed cells are bold; B₀/2 in the secondary colour.
    drawing::RecordingCanvas canvas(metrics);
    p.Grid2DrawCell(canvas, 6, 1, {0, 0, 102, 36}, {}, false);
    const auto texts_drawn = canvas.CallsOf("TextRect");
    ASSERT_EQ(texts_drawn.size(), 1u);
    EXPECT_EQ(texts_drawn[0].Text, "0.2500") << "half of the table's 0.5";
    EXPECT_TRUE(texts_drawn[0].font.Bold);
    EXPECT_EQ(texts_drawn[0].font.Color, c.secondary_text);
    EXPECT_EQ(texts_drawn[0].Format.Align, drawing::TextAlign::Right);
    // A title cell: first line bold and dark, the nodes in the secondary colour.
    drawing::RecordingCanvas title(metrics);
    p.Grid2DrawCell(title, 1, 3, {0, 0, 122, 36}, {}, false);
    const auto lines = title.CallsOf("TextRect");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text, "Circuit 3");
    EXPECT_EQ(lines[0].font.Color, c.main_text);
    EXPECT_EQ(lines[1].Text, "—–F");
    EXPECT_EQ(lines[1].font.Color, c.secondary_text);
    EXPECT_FALSE(lines[1].font.Bold);
    // The focus rectangle only on the focused grid.
    drawing::RecordingCanvas focus(metrics);
    ui::GridCellState focused;
    focused.focused = true;
    p.Grid2DrawCell(focus, 2, 2, {0, 0, 88, 36}, focused, true);
    EXPECT_EQ(focus.CallsOf("Rectangle").size(), 1u);
    drawing::RecordingCanvas unfocused(metrics);
    p.Grid2DrawCell(unfocused, 2, 2, {0, 0, 88, 36}, focused, false);
    EXPECT_TRUE(unfocused.CallsOf("Rectangle").empty());
}

TEST_F(MutualPanelTest, ScrollingRules) {
    struct Case {
        int pos, view, start, end, expected;
    } cases[] = {
        {0, 100, 20, 60, 0},      // visible
        {50, 100, 20, 60, 20},    // above: by its top
        {0, 100, 80, 140, 40},    // below: its bottom at the view's bottom
        {0, 100, 100, 300, 200},  // larger than the view, below
    };
    for (const Case& c : cases)
        EXPECT_EQ(MutualPanel::ScrollToShow(c.pos, c.view, c.start, c.end), c.expected) << c.start;
    EXPECT_EQ(MutualPanel::WheelScroll(100, 48, 120), 52);   // a notch away from the user: up
    EXPECT_EQ(MutualPanel::WheelScroll(100, 48, -120), 148);
    EXPECT_EQ(MutualPanel::WheelScroll(0, 48, 60), -24);     // half a notch (clamped by the scroll box)
}

TEST_F(MutualPanelTest, ExportFailuresAreReported) {
    // "Export" is a file: the folder cannot be made.
    std::ofstream(dir / "Export") << "x";
    MutualPanel& p = Make(ThreeCircuits());
    p.BuildMutualPanel(3, true);
    ASSERT_TRUE(p.xlsx_enabled());
    p.aXLSXExecute();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].message_kind, ui::MessageKind::Error);
    EXPECT_EQ(dialogs.calls()[0].text.rfind(
                  "Could not save Grid2.xlsx. Close the file if it is open and try again.\n", 0),
              0u);
    EXPECT_TRUE(launcher.runs.empty());

    // Saved, but the desktop cannot open it.
    std::filesystem::remove(dir / "Export");
    launcher.result = false;
    p.aXLSXExecute();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    const std::string file = dir / "Export/Grid2.xlsx";
    EXPECT_EQ(dialogs.calls()[1].message_kind, ui::MessageKind::Warning);
    EXPECT_EQ(dialogs.calls()[1].text, "The workbook was saved but could not be opened.\n" + file);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(launcher.runs[0], (std::vector<std::string>{"xdg-open", file}));
}

}  // namespace
}  // namespace korv::mainwindow
