/*
 * Fills sheet 2 of the workbook from top to bottom. One cursor, shared by all the row writers,
 * holds the next row, so the order of the calls is the order of the rows on the sheet.
 * BuildCalculationDetails resets the sheet, writes the mutual matrices of the task's segment
 * results when matrices are asked for, then one block per calculated segment. Texts go in first
 * and open a row; numbers then go into the row just written or into one whose number was kept. The
 * row count grows ahead of the cursor and is cut to fit at the end.
 */
#include "export/calc_details_sheet.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "app/languages.h"
#include "base/numbers.h"
#include "calc/task_calc.h"
#include "export/section_parameter_tables.h"
#include "model/result_tables.h"

namespace korv::exportx {

using app::LangFormat;
using app::LangText;
using app::LangTextDef;
using calc::TCalcMatrixItem;
using calc::TSegmentCalcDetails;

namespace {

constexpr TExportColor kTitleFill = 0x00F5EEE4;
constexpr std::int32_t kSheetIndex = 2;
constexpr std::int32_t kMatrixColumnWidth = 104;  // px

// The texts stand in the order of the enum's values. A value of 4 or more gives an empty text, for
// which Add creates no cell.
const char* BlockName(calc::TCalcMatrixBlock block) {
    static const char* const names[] = {"LL", "LT", "TL", "TT"};
    return block < 4 ? names[block] : "";
}

// Every distance kind of a pair has its own column; the two Ssr kinds share
// one, and the core-to-screen Dsr stands where the own Dsr would.
std::int32_t DistanceColumn(calc::TCalcDistanceKind kind) {
    switch (kind) {
        case calc::cdkOwnDsr: return 5;
        case calc::cdkDsrForX0: return 6;
        case calc::cdkDsrForB0: return 7;
        case calc::cdkSsrForB0:
        case calc::cdkOwnSsr: return 8;
        case calc::cdkRsr: return 9;
        case calc::cdkDsrCoreShield: return 5;
    }
    // Reached only by a value outside the kinds handled above; it falls into the own Dsr column.
    return 5;
}

// The row writers of the sheet; Row() is the next row to write.
class DetailRows {
public:
    explicit DetailRows(TExportSheet& sheet) : sheet_(sheet) {}

    TExportSheet& Sheet() { return sheet_; }
    std::int32_t Row() const { return row_; }
    // Leaves the row blank without growing the sheet; the next Add does that if it is needed.
    void Skip() { ++row_; }

    // Empty texts create no cells.
    void Add(const std::vector<std::string>& texts) {
        // Grows with 64 rows in reserve, so not every row resizes the sheet: at row 8 of 8 the
        // count becomes 72. BuildCalculationDetails removes the reserve at the end.
        if (row_ >= sheet_.RowCount) sheet_.RowCount = row_ + 64;
        // Text i goes to column i + 1, since column 0 is the fixed column. An empty text therefore
        // keeps its place and moves the following ones to the right.
        for (std::size_t i = 0; i < texts.size(); ++i)
            sheet_.SetCellText(static_cast<std::int32_t>(i) + 1, row_, texts[i]);
        ++row_;
    }

    void Title(const std::string& text) {
        Add({text});
        // Add has already moved the cursor on, so the title's cell is one row above it.
        TExportCell& c = sheet_.GetOrCreateCell(1, row_ - 1);
        c.FontStyle = kFontBold;
        c.FillColor = kTitleFill;
    }

    // A negative row means the row just written. The file shows the number
    // in the general format.
    TExportCell& Number(std::int32_t col, std::int32_t row, double value) {
        // Callers pass -1 straight after Add. Only a writer that returns to an earlier row, such
        // as the distance table, passes a row number.
        if (row < 0) row = row_ - 1;
        sheet_.SetCellFloat(col, row, value);
        TExportCell& c = sheet_.GetOrCreateCell(col, row);
        // The caller can still set a format of its own through the returned cell, as the mutual
        // matrices do.
        c.NumberFormat.clear();
        return c;
    }

private:
    TExportSheet& sheet_;
    // Row 0 is the fixed header row and gets no text here.
    std::int32_t row_ = 1;
};

// Indices outside the matrix, also in a row shorter than the others, give a value-initialised
// struct_Z instead of reading past the end.
model::struct_Z MatrixAt(const model::TMatrixZ& m, std::size_t p, std::size_t q) {
    if (p < m.size() && q < m[p].size()) return m[p][q];
    return {};
}

// Writes the whole block of one segment. It keeps references only, so the row writer and the
// details must outlive it; BuildCalculationDetails uses it as a temporary within one statement.
class SegmentDetails {
public:
    SegmentDetails(DetailRows& out, const TSegmentCalcDetails& s) : out_(out), s_(s) {}

    void Write(bool with_matrices) {
        const bool cable = s_.Kind == 1;
        // Cable positions are kept in metres like overhead ones but read in
        // millimetres.
        const double scale = cable ? 1000 : 1;
        const std::string kind = LangText(cable ? "detail.kl" : "detail.vl");
        const std::string unit = LangText(cable ? "detail.unit_mm" : "detail.unit_m");

        out_.Skip();
        out_.Title(LangFormat("detail.segment", {s_.SegmentNo, kind, s_.Name}));
        out_.Add({LangText("detail.length"), LangText("detail.frequency"), LangText("detail.steps")});
        // Three empty texts create no cells but open the row into which the next three numbers go.
        out_.Add({"", "", ""});
        out_.Number(1, -1, s_.LengthKm);
        out_.Number(2, -1, s_.Frequency);
        out_.Number(3, -1, s_.Steps);
        out_.Add({LangText("detail.line"), LangText("detail.rg"), LangText("detail.dg"), "",
                  LangText("detail.start_x") + " " + unit, LangText("detail.start_y") + " " + unit,
                  LangText("detail.end_x") + " " + unit, LangText("detail.end_y") + " " + unit});
        for (const calc::TCalcLineInput& line : s_.Lines) {
            // The label opens the row, the numbers follow into it. Column 4 stays empty, as in the
            // heading, and separates Rg and Dg from the coordinates.
            out_.Add({LineLabel(line)});
            out_.Number(2, -1, line.Rg);
            out_.Number(3, -1, line.Dg);
            // For a cable a start of 0.05 is shown as 50; for an overhead line it stays 0.05.
            out_.Number(5, -1, line.Start.x * scale);
            out_.Number(6, -1, line.Start.y * scale);
            out_.Number(7, -1, line.End.x * scale);
            out_.Number(8, -1, line.End.y * scale);
        }

        // Empty when no series has a sample; then no cross-section is written at all.
        const std::vector<double> positions = SectionPositions();
        const auto m = static_cast<std::int32_t>(positions.size());
        for (std::int32_t k = 1; k <= m; ++k) {
            const double d = positions[static_cast<std::size_t>(k - 1)];
            // The sample distance is multiplied by the length for the caption: 0.25 with a length
            // of 8 km is shown as 2.
            out_.Title(LangFormat("detail.section", {k, m, d * s_.LengthKm}));
            WriteDistanceTable(d, false);
            if (with_matrices) WriteSectionMatrices(d);
        }
        if (!s_.DistanceSeries.empty()) {
            out_.Title(LangText("detail.segment_distances"));
            // The position 0 has no effect here, because with all set the table takes the value of
            // the whole series.
            WriteDistanceTable(0, true);
        }
        if (!with_matrices) return;
        if (s_.HasPhaseDomain == 1) WritePhaseDomain();
        // A stage without items leaves no trace, so these calls need no check beforehand.
        WriteStageBlock(calc::cmsSeriesBeforeReduction, LangText("detail.series"));
        WriteStageBlock(calc::cmsPotentialBeforeReduction, LangText("detail.potential"));
        WriteStageBlock(calc::cmsFinalCircuits, LangText("detail.final"));
    }

private:
    // The line's own name wins; only a nameless line is captioned by its number.
    std::string LineLabel(const calc::TCalcLineInput& line) const {
        if (!line.Name.empty()) return line.Name;
        return LangFormat(s_.Kind == 1 ? "detail.line.kl" : "detail.line.vl", {line.Number});
    }

    // k counts from 1. A number without an object is shown as it is, so the row still tells which
    // one was meant.
    std::string ObjectName(std::int32_t k) const {
        if (k < 1 || static_cast<std::size_t>(k) > s_.Objects.size()) return std::to_string(k);
        const calc::TCalcObject& o = s_.Objects[static_cast<std::size_t>(k - 1)];
        std::string text;
        switch (o.Kind) {
            case calc::cokCores: text = LangText("detail.object.cores"); break;
            case calc::cokScreens: text = LangText("detail.object.screens"); break;
            case calc::cokCircuit: text = LangFormat("detail.object.circuit", {o.Number}); break;
            case calc::cokShield: text = LangFormat("detail.object.shield", {o.Number}); break;
            case calc::cokShieldPhase: text = LangFormat("detail.object.shield_phase", {o.Number}); break;
        }
        // The line number counts from 1 too. Where it is valid the line's label comes first, as in
        // "label / cores"; otherwise the object's text stands alone.
        if (o.Line >= 1 && static_cast<std::size_t>(o.Line) <= s_.Lines.size())
            text = LineLabel(s_.Lines[static_cast<std::size_t>(o.Line - 1)]) + " / " + text;
        return text;
    }

    // Every distinct sample position of the series that vary along the
    // segment; when none varies, the position of the first single sample.
    std::vector<double> SectionPositions() const {
        std::vector<double> positions;
        bool varying = false;
        for (const calc::TCalcDistanceSeries& s : s_.DistanceSeries) {
            if (s.Samples.size() < 2) continue;
            varying = true;
            // Positions are compared exactly and kept unrounded, because the tables later look for
            // the samples with the same exact comparison.
            for (const calc::TCalcDistanceSample& sample : s.Samples)
                if (std::find(positions.begin(), positions.end(), sample.Distance) == positions.end())
                    positions.push_back(sample.Distance);
        }
        // With constant series only, one cross-section is enough, and the first single sample
        // gives its position.
        if (!varying) {
            for (const calc::TCalcDistanceSeries& s : s_.DistanceSeries) {
                if (s.Samples.size() != 1) continue;
                positions.push_back(s.Samples[0].Distance);
                break;
            }
        }
        // The positions were gathered series by series, so they need not be in order along the
        // segment yet.
        std::sort(positions.begin(), positions.end());
        return positions;
    }

    // One row per pair (block and objects), one column per distance kind.
    // all: every series with its segment value; otherwise the series that
    // do not vary, and the varying ones with their value at d.
    void WriteDistanceTable(double d, bool all) {
        out_.Add({LangText("detail.block"), LangText("detail.from"), LangText("detail.to"),
                  LangText("detail.distance_kind"), LangText("detail.dsr_self"), LangText("detail.dsr_x0"),
                  LangText("detail.dsr_b0"), LangText("detail.ssr"), LangText("detail.rsr")});
        // Remembers the row of each pair, so its distance kinds meet in one row even when other
        // pairs stand between them in the list.
        std::map<std::string, std::int32_t> pair_rows;
        for (const calc::TCalcDistanceSeries& s : s_.DistanceSeries) {
            double value = s.Value;
            // A series with no sample or a single one counts as constant and shows its own value,
            // not that of the sample.
            bool included = all || s.Samples.size() < 2;
            if (!included) {
                for (const calc::TCalcDistanceSample& sample : s.Samples) {
                    if (sample.Distance != d) continue;
                    included = true;
                    value = sample.Value;
                    break;
                }
            }
            // A varying series without a sample at this position is left out; if that holds for
            // all series of a pair, the pair has no row here.
            if (!included) continue;
            const std::string key = base::Format("%d:%d:%d", {static_cast<int>(s.Block), s.I, s.J});
            auto it = pair_rows.find(key);
            if (it == pair_rows.end()) {
                // The label is settled by the first series met for the pair; later kinds only add
                // numbers to the row.
                std::string label = LangText("detail.mutual");
                if (s.I == s.J) label = LangText("detail.self");
                if (s.Kind == calc::cdkDsrCoreShield) label = LangText("detail.core_screen");
                // The row number must be taken before Add, which moves the cursor on.
                it = pair_rows.emplace(key, out_.Row()).first;
                out_.Add({BlockName(s.Block), ObjectName(s.I), ObjectName(s.J), label});
            }
            out_.Number(DistanceColumn(s.Kind), it->second, value);
        }
    }

    void WriteMatrixHeader() {
        out_.Add({LangText("detail.block"), LangText("detail.from"), LangText("detail.to"), "", LangText("detail.r0"),
                  LangText("detail.x0"), "P0", LangText("detail.b0")});
    }

    void WriteMatrixItemRow(const TCalcMatrixItem& item) {
        out_.Add({BlockName(item.Block), ObjectName(item.I), ObjectName(item.J)});
        // Only values the item declares are written: an undeclared one leaves its cell empty
        // instead of showing a 0.
        if (item.ValueKinds.Has(calc::cvR0)) out_.Number(5, -1, item.R0);
        if (item.ValueKinds.Has(calc::cvX0)) out_.Number(6, -1, item.X0);
        if (item.ValueKinds.Has(calc::cvP0)) out_.Number(7, -1, item.P0);
        if (item.ValueKinds.Has(calc::cvB0)) out_.Number(8, -1, item.B0);
    }

    void WriteStageBlock(calc::TCalcMatrixStage stage, const std::string& title) {
        bool first = true;
        for (const TCalcMatrixItem& item : s_.MatrixItems) {
            // Items with a section number belong to one cross-section and are left to
            // WriteSectionMatrices.
            if (item.Stage != stage || item.SectionNo != 0) continue;
            // The title waits for the first matching item, so an empty stage gets no heading.
            if (first) {
                out_.Title(title);
                WriteMatrixHeader();
                first = false;
            }
            WriteMatrixItemRow(item);
        }
    }

    // The order of the numbers counts: the pair 1, 2 does not match 2, 1.
    static bool SamePair(const TCalcMatrixItem& item, calc::TCalcMatrixBlock block, std::int32_t i, std::int32_t j) {
        return item.Block == block && item.I == i && item.J == j;
    }

    // Pairs whose distance varies show their cross-section values at the
    // matching cross-section only; the others show their series values at
    // every cross-section, with the potential coefficient of the same pair.
    void WriteSectionMatrices(double d) {
        bool first = true;
        for (const TCalcMatrixItem& item : s_.MatrixItems) {
            const bool local = item.Stage == calc::cmsSectionLocal;
            const bool series = item.Stage == calc::cmsSeriesBeforeReduction;
            if (!local && !series) continue;
            // The sample count of the pair's X0 distance decides what is shown. With 0 the series
            // item passes; with 1 the local item stands at every cross-section instead; with 3
            // only the local item whose distance equals d remains.
            std::size_t x0_count = 0;
            for (const calc::TCalcDistanceSeries& s : s_.DistanceSeries) {
                if (s.Kind == calc::cdkDsrForX0 && s.Block == item.Block && s.I == item.I && s.J == item.J) {
                    x0_count = s.Samples.size();
                    break;
                }
            }
            if (series && x0_count >= 1) continue;
            if (local && x0_count >= 2 && item.Distance != d) continue;
            // A copy, because the potential coefficient is added to it and the details are
            // read-only.
            TCalcMatrixItem row = item;
            if (series) {
                for (const TCalcMatrixItem& p : s_.MatrixItems) {
                    if (p.Stage != calc::cmsPotentialBeforeReduction || !SamePair(p, item.Block, item.I, item.J))
                        continue;
                    row.ValueKinds.Add(calc::cvP0);
                    row.P0 = p.P0;
                    break;
                }
            }
            if (first) {
                out_.Title(LangText("detail.section_matrices"));
                WriteMatrixHeader();
                first = false;
            }
            WriteMatrixItemRow(row);
        }
    }

    // The texts of this block are the same in every language.
    void WritePhaseDomain() {
        out_.Title("Phase-Domain (ABC)");
        out_.Add({"ABC", "", "R, Ohm/km", "X, Ohm/km", "B, uS/km"});
        const std::size_t n = s_.PhaseLabels.size();
        for (std::size_t p = 0; p < n; ++p) {
            // The matrices are taken as symmetric: only the diagonal and the part above it are
            // listed, which gives 6 rows for 3 labels.
            for (std::size_t q = p; q < n; ++q) {
                out_.Add({s_.PhaseLabels[p], s_.PhaseLabels[q]});
                const model::struct_Z z = MatrixAt(s_.PhaseZ, p, q);
                out_.Number(3, -1, z.R);
                out_.Number(4, -1, z.X);
                // B comes from the admittance matrix, R and X above from the impedance matrix.
                out_.Number(5, -1, MatrixAt(s_.PhaseY, p, q).B);
            }
        }
    }

    DetailRows& out_;
    const TSegmentCalcDetails& s_;
};

enum class Component { R, X, B };

double ComponentOf(const model::struct_Z& z, Component c) {
    switch (c) {
        case Component::R: return z.R;
        case Component::X: return z.X;
        case Component::B: return z.B;
    }
    return 0;
}

// The R0, X0 and B0 matrices of one segment result over its real circuits;
// nothing for a mutual table that is neither full nor packed, or for fewer
// than two circuits.
void WriteMutualMatrices(DetailRows& out, const model::struct_SegmentResult& result) {
    const auto n = static_cast<std::int64_t>(result.circuits.size());
    if (n <= 1) return;
    const auto m = static_cast<std::int64_t>(result.mutuals.size());
    // For 3 circuits a full table has 9 entries and a packed one 6. The 64-bit type keeps the
    // product from overflowing.
    if (m != n * n && m != n * (n + 1) / 2) return;
    std::vector<std::int32_t> positions;
    std::vector<std::string> labels;
    for (std::size_t j = 0; j < result.circuits.size(); ++j) {
        if (result.circuits[j].idCurrent < 0) continue;
        // Circuits with a negative idCurrent are left out, so the original positions are kept:
        // GetMutual is asked with those, not with the matrix's own numbering.
        positions.push_back(static_cast<std::int32_t>(j));
        std::string label = MutualCircuitCaption(result.circuits[j], static_cast<std::int32_t>(j));
        for (std::size_t at; (at = label.find('\n')) != std::string::npos;) label.replace(at, 1, " · ");
        labels.push_back(label);
    }
    const auto kept = static_cast<std::int32_t>(positions.size());
    // Checked before anything is written, so a result that drops out leaves no title behind.
    if (kept < 2) return;

    TExportSheet& sheet = out.Sheet();
    // Column 0 and the label column come on top of the circuits: 9 circuits need 11 columns, so a
    // sheet of 10 gets one more. The loop starts from the old count and must run before that is
    // raised.
    if (sheet.ColCount < kept + 2) {
        for (std::int32_t c = sheet.ColCount; c < kept + 2; ++c) sheet.SetColumnWidth(c, kMatrixColumnWidth);
        sheet.ColCount = kept + 2;
    }
    std::string title;
    if (result.Calc_Col == 2) {
        title = LangTextDef("main.total_column", "Total");
    } else {
        title = app::Local().sSegment + " " + std::to_string(result.Task_Col);
        if (!result.name.empty()) title += " · " + result.name;
    }
    out.Skip();
    out.Title(LangTextDef("main.mutuals_matrix", "Matrix") + " · " + LangTextDef("main.mutuals", "Mutual parameters") +
              " — " + title);
    const std::string ohm = LangTextDef("main.mutuals_unit_ohm", "Ω");
    const std::string us = LangTextDef("main.mutuals_unit_us", "μS");

    // Writes one component as a full square, both halves included, with the circuits in the same
    // order down and across.
    auto matrix = [&](const std::string& label, Component component) {
        out.Title(label);
        // Opens the heading row with its first cell empty; the captions start at column 2, above
        // the numbers.
        out.Add({""});
        const std::int32_t heading_row = out.Row() - 1;
        sheet.SetRowHeight(heading_row, 30);
        for (std::int32_t k = 0; k < kept; ++k) {
            sheet.SetCellText(k + 2, heading_row, labels[static_cast<std::size_t>(k)]);
            TExportCell& c = sheet.GetOrCreateCell(k + 2, heading_row);
            c.FontStyle |= kFontBold;
            c.WrapText = true;
        }
        for (std::int32_t j = 0; j < kept; ++j) {
            out.Add({labels[static_cast<std::size_t>(j)]});
            sheet.GetOrCreateCell(1, out.Row() - 1).FontStyle |= kFontBold;
            for (std::int32_t i = 0; i < kept; ++i) {
                const model::struct_mutual pair = model::GetMutual(result, positions[static_cast<std::size_t>(j)],
                                                                   positions[static_cast<std::size_t>(i)]);
                TExportCell& c = out.Number(i + 2, -1, ComponentOf(pair.Z0, component));
                c.NumberFormat = "0.0000";
                if (i == j) c.FontStyle |= kFontBold;
            }
        }
        out.Skip();
    };
    matrix("R₀, " + ohm, Component::R);
    matrix("X₀, " + ohm, Component::X);
    matrix("B₀, " + us, Component::B);
}

// Puts the active sheet back however the build ends.
class ActiveSheetKeeper {
public:
    explicit ActiveSheetKeeper(TExportWorkbook& wb) : wb_(wb), saved_(wb.ActiveSheetIndex) {}
    ~ActiveSheetKeeper() { wb_.ActiveSheetIndex = saved_; }
    ActiveSheetKeeper(const ActiveSheetKeeper&) = delete;
    ActiveSheetKeeper& operator=(const ActiveSheetKeeper&) = delete;

private:
    TExportWorkbook& wb_;
    std::int32_t saved_;
};

}  // namespace

void BuildCalculationDetails(TExportWorkbook& workbook, const model::struct_Task& task,
                             const calc::TCalcDetails& details, bool with_matrices) {
    // Must stand before the index is changed, or it would save sheet 2 as the sheet to go back to.
    ActiveSheetKeeper keeper(workbook);
    workbook.ActiveSheetIndex = kSheetIndex;
    TExportSheet& sheet = workbook.GetActiveSheet();
    sheet.ClearSheet();
    sheet.ColCount = 10;
    sheet.RowCount = 8;
    sheet.FixedCols = 1;
    sheet.FixedRows = 1;
    sheet.SetFirstColumnWidth(20);
    const std::pair<std::int32_t, std::int32_t> widths[] = {{1, 320}, {2, 175}, {3, 175}, {4, 160}};
    for (auto [col, px] : widths) sheet.SetColumnWidth(col, px);
    for (std::int32_t col = 5; col <= 9; ++col) sheet.SetColumnWidth(col, kMatrixColumnWidth);

    DetailRows out(sheet);
    out.Title(LangText("detail.title"));
    if (with_matrices)
        for (const model::struct_SegmentResult& result : task.varResults.Results) WriteMutualMatrices(out, result);
    if (details.Segments.empty()) out.Add({LangText("detail.empty")});
    for (const TSegmentCalcDetails& s : details.Segments) SegmentDetails(out, s).Write(with_matrices);
    // The cursor is one past the last row, which equals the row count with row 0 included.
    sheet.RowCount = std::max(out.Row(), 2);
}

void BuildCalculationDetails(TExportWorkbook& workbook, const model::struct_Task& task, bool with_matrices) {
    BuildCalculationDetails(workbook, task, calc::GetCurrentCalcDetails(task), with_matrices);
}

}  // namespace korv::exportx
