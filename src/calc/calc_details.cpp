/*
 * Collects the intermediate values of one segment calculation into a TSegmentCalcDetails that the
 * caller supplies; with a null pointer the recording functions do nothing. BeginLineCalcCapture
 * stores the line inputs, after which conductor groups get object numbers that serve as the row
 * and column labels of matrices and distance series. Distances are recorded through trace cells,
 * matrices through CaptureMatrixBlocks and CalcDetails, both by appending to the details.
 * ExpandSectionItems joins the two, so it has to run after the series-stage matrices and their
 * distances are recorded.
 */
#include "calc/calc_details.h"

#include <cmath>
#include <utility>

namespace korv::calc {

namespace {

// Splits the distance kinds between the two traced quantities: these three go with potential
// matrices, the others with impedance matrices.
bool IsPotentialKind(TCalcDistanceKind kind) {
    return kind == cdkDsrForB0 || kind == cdkSsrForB0 || kind == cdkOwnSsr;
}

// The Id is the position in Objects plus one, and ExpandSectionItems looks an object up as
// Objects[Id - 1]. Entries must therefore not be removed or reordered once numbers have been
// handed out.
std::int32_t FindOrAddObject(TSegmentCalcDetails& d, std::int32_t line, TCalcObjectKind kind,
                             std::int32_t number) {
    for (const TCalcObject& o : d.Objects)
        if (o.Line == line && o.Kind == kind && o.Number == number) return o.Id;
    TCalcObject o;
    o.Id = static_cast<std::int32_t>(d.Objects.size()) + 1;
    o.Line = line;
    o.Kind = kind;
    o.Number = number;
    d.Objects.push_back(o);
    return o.Id;
}

// Side of a square matrix with n cells, or 0 when n is no perfect square: 9 gives 3, while 8
// rounds to 3 and fails because 3 * 3 is not 8.
std::size_t SquareSide(std::size_t n) {
    std::size_t s = static_cast<std::size_t>(std::llround(std::sqrt(static_cast<double>(n))));
    return s * s == n ? s : 0;
}

void AddBlock(TSegmentCalcDetails& d, const model::TStruct_mutual& m, std::size_t rows,
              std::size_t cols, const std::vector<std::int32_t>& row_ids,
              const std::vector<std::int32_t>& col_ids, TCalcMatrixBlock block,
              TCalcMatrixStage stage) {
    // Cells are stored row by row, so a size mismatch would make the index below wrong. A side of
    // 0 from SquareSide also ends here unless the matrix is empty.
    if (m.size() != rows * cols) return;
    for (std::size_t p = 0; p < rows; ++p) {
        for (std::size_t q = 0; q < cols; ++q) {
            const model::struct_Z& z = m[p * cols + q].Z0;
            TCalcMatrixItem it;
            it.Block = block;
            it.Stage = stage;
            // Where the id list is too short, the 1-based position stands in for the object
            // number.
            it.I = p < row_ids.size() ? row_ids[p] : static_cast<std::int32_t>(p) + 1;
            it.J = q < col_ids.size() ? col_ids[q] : static_cast<std::int32_t>(q) + 1;
            // ValueKinds marks which quantities were recorded, so a reader can tell a true zero
            // from a field left at its default.
            switch (stage) {
                case cmsPotentialBeforeReduction:
                    it.ValueKinds.Add(cvP0);
                    it.P0 = z.B;
                    break;
                case cmsFinalCircuits:
                    it.ValueKinds.Add(cvR0);
                    it.ValueKinds.Add(cvX0);
                    it.ValueKinds.Add(cvB0);
                    it.R0 = z.R;
                    it.X0 = z.X;
                    it.B0 = z.B;
                    break;
                default:
                    it.ValueKinds.Add(cvR0);
                    it.ValueKinds.Add(cvX0);
                    it.R0 = z.R;
                    it.X0 = z.X;
                    break;
            }
            d.MatrixItems.push_back(it);
        }
    }
}

}  // namespace

// The result points to the caller's trace, which must outlive its use. Without details the trace
// stays untouched and the nullptr makes TraceCell return an inactive cell.
const TCalcMatrixTrace* BeginMatrixTrace(TCalcMatrixTrace& trace, TSegmentCalcDetails* details,
                                         std::vector<std::int32_t> rows,
                                         std::vector<std::int32_t> cols, TCalcMatrixBlock block,
                                         bool potential) {
    if (details == nullptr) return nullptr;
    trace.Details = details;
    trace.RowNumbers = std::move(rows);
    trace.ColNumbers = std::move(cols);
    trace.Block = block;
    trace.Potential = potential;
    return &trace;
}

// Takes 0-based positions. A position beyond the recorded numbers gives 0, which is no object
// number, yet the cell stays active.
CalcTraceCell TraceCell(const TCalcMatrixTrace* trace, std::size_t p, std::size_t q) {
    CalcTraceCell cell;
    if (trace == nullptr || trace->Details == nullptr) return cell;
    cell.Details = trace->Details;
    cell.Row = p < trace->RowNumbers.size() ? trace->RowNumbers[p] : 0;
    cell.Col = q < trace->ColNumbers.size() ? trace->ColNumbers[q] : 0;
    cell.Block = trace->Block;
    cell.Potential = trace->Potential;
    return cell;
}

TCalcDistanceSeries* AddDistanceSeries(const CalcTraceCell& cell, TCalcDistanceKind kind) {
    if (!cell) return nullptr;
    // A cell accepts only kinds of its own quantity: cdkDsrForX0 on a potential cell records
    // nothing.
    if (IsPotentialKind(kind) != cell.Potential) return nullptr;
    TCalcDistanceSeries s;
    s.Block = cell.Block;
    s.I = cell.Row;
    s.J = cell.Col;
    s.Kind = kind;
    cell.Details->DistanceSeries.push_back(std::move(s));
    return &cell.Details->DistanceSeries.back();
}

void RecordDistanceValue(const CalcTraceCell& cell, TCalcDistanceKind kind, double value) {
    // Written as a negation so that NaN is rejected along with zero and negative distances.
    if (!cell || !(value > 0)) return;
    if (TCalcDistanceSeries* s = AddDistanceSeries(cell, kind)) s->Value = value;
}

LineCalcCapture BeginLineCalcCapture(const model::struct_varSegment_LC& segment,
                                      TSegmentCalcDetails* details, bool cable) {
    LineCalcCapture capture;
    if (details == nullptr) return capture;
    capture.Details = details;
    capture.Cable = cable;
    details->Lines.clear();
    // Cable offsets are in mm, overhead offsets in m; the details hold m.
    const double scale = cable ? 0.001 : 1.0;
    for (std::size_t i = 0; i < segment.Lines.size(); ++i) {
        const model::struct_varLC& row = segment.Lines[i];
        TCalcLineInput in;
        // Same 1-based numbering as TCalcObject::Line, which lets an object be traced back to its
        // row.
        in.Number = static_cast<std::int32_t>(i) + 1;
        if (cable) in.Name = row.Cable.Name;
        in.Start = {row.General.PoTXbegin * scale, row.General.PoTYbegin * scale};
        in.End = {row.General.PoTXend * scale, row.General.PoTYend * scale};
        in.Rg = row.General.Rg;
        in.Dg = row.General.Dg;
        details->Lines.push_back(std::move(in));
    }
    return capture;
}

// Returns one id per list entry in list order, repeats included, so the result can label matrix
// rows and columns directly.
std::vector<std::int32_t> CaptureObjectIds(LineCalcCapture& capture, const TStruct_IJ& list,
                                           CaptureList kind) {
    std::vector<std::int32_t> ids;
    if (!capture) return ids;
    for (const struct_IJ& e : list) {
        TCalcObjectKind k = cokCircuit;
        switch (kind) {
            // A shield wire in the conductor list gets another kind than in the shield list, so
            // the same wire in both lists becomes two objects.
            case CaptureList::ConductorList: k = e.IsShieldWire ? cokShieldPhase : cokCircuit; break;
            case CaptureList::ShieldList: k = cokShield; break;
            case CaptureList::CoreList: k = cokCores; break;
            case CaptureList::ScreenList: k = cokScreens; break;
        }
        // Cores and screens count as one object per row, hence the fixed number 1; entries of the
        // same row then share an id, the one CaptureRowObject returns.
        const std::int32_t number = (k == cokCores || k == cokScreens) ? 1 : e.ConductorIndex + 1;
        ids.push_back(FindOrAddObject(*capture.Details, e.RowIndex + 1, k, number));
    }
    return ids;
}

std::int32_t CaptureRowObject(LineCalcCapture& capture, std::int32_t row_index,
                              TCalcObjectKind kind) {
    if (!capture) return 0;
    return FindOrAddObject(*capture.Details, row_index + 1, kind, 1);
}

void CaptureMatrixBlocks(TSegmentCalcDetails* details, const model::TStruct_mutual& zll,
                         const model::TStruct_mutual& zlt, const model::TStruct_mutual& ztl,
                         const model::TStruct_mutual& ztt, const std::vector<std::int32_t>& l_ids,
                         const std::vector<std::int32_t>& t_ids, TCalcMatrixStage stage) {
    if (details == nullptr) return;
    // The diagonal blocks set the dimensions: with 9 cells in zll and 4 in ztt, zlt and ztl must
    // have 6 cells each or they are skipped.
    const std::size_t nl = SquareSide(zll.size());
    const std::size_t nt = SquareSide(ztt.size());
    AddBlock(*details, zll, nl, nl, l_ids, l_ids, cmbLL, stage);
    AddBlock(*details, zlt, nl, nt, l_ids, t_ids, cmbLT, stage);
    AddBlock(*details, ztl, nt, nl, t_ids, l_ids, cmbTL, stage);
    AddBlock(*details, ztt, nt, nt, t_ids, t_ids, cmbTT, stage);
}

void CalcDetails(TSegmentCalcDetails* details, const model::TStruct_mutual& m,
                 const std::vector<std::int32_t>& row_ids, const std::vector<std::int32_t>& col_ids,
                 TCalcMatrixBlock block, TCalcMatrixStage stage) {
    if (details == nullptr) return;
    std::size_t rows = row_ids.size();
    std::size_t cols = col_ids.size();
    // The id lists give the shape when their product fits; otherwise the matrix is taken as
    // square. Two row ids and three column ids with 9 cells become 3 by 3, the third row being
    // numbered 3.
    if (rows * cols != m.size()) rows = cols = SquareSide(m.size());
    AddBlock(*details, m, rows, cols, row_ids, col_ids, block, stage);
}

void ExpandSectionItems(const model::struct_varSegment_LC& segment, LineCalcCapture& capture) {
    if (!capture) return;
    TSegmentCalcDetails& d = *capture.Details;
    // New items are gathered apart because appending to MatrixItems inside the loop over it could
    // invalidate the iteration.
    std::vector<TCalcMatrixItem> local;
    for (const TCalcMatrixItem& it : d.MatrixItems) {
        if (it.Stage != cmsSeriesBeforeReduction || it.I == it.J) continue;
        const TCalcDistanceSeries* series = nullptr;
        for (const TCalcDistanceSeries& s : d.DistanceSeries) {
            if (s.Kind == cdkDsrForX0 && s.Block == it.Block && s.I == it.I && s.J == it.J) {
                series = &s;
                break;
            }
        }
        if (series == nullptr || series->Samples.size() < 2) continue;
        // X0 = k·X′·ln(Dg / D) for the mean distance D; the local value at a
        // cross-section uses the distance there with the same factor.
        double dg = 0;
        // The earth-return depth comes from the row of object I; if it cannot be found, dg stays 0
        // and the pair is skipped below.
        if (it.I >= 1 && static_cast<std::size_t>(it.I) <= d.Objects.size()) {
            const std::int32_t line = d.Objects[it.I - 1].Line;
            if (line >= 1 && static_cast<std::size_t>(line) <= segment.Lines.size())
                dg = segment.Lines[line - 1].General.Dg;
        }
        const double mean_log = (dg > 0 && series->Value > 0) ? std::log(dg / series->Value) : 0;
        // Guards the division: the logarithm is 0 when the mean distance equals dg or either value
        // is unusable.
        if (mean_log == 0 || !std::isfinite(mean_log)) continue;
        // With dg 1000 m, mean distance 10 m and X0 0.46, the factor is 0.46 / ln 100, about 0.1;
        // a sample at 5 m then gives 0.1 * ln 200, about 0.53.
        const double factor = it.X0 / mean_log;
        for (const TCalcDistanceSample& s : series->Samples) {
            if (!(s.Value > 0)) continue;
            // The copy keeps block, object numbers, value kinds and R0; only stage, position and
            // X0 differ per section.
            TCalcMatrixItem li = it;
            li.Stage = cmsSectionLocal;
            li.SectionNo = s.SectionNo;
            li.Distance = s.Distance;
            li.X0 = factor * std::log(dg / s.Value);
            local.push_back(li);
        }
    }
    d.MatrixItems.insert(d.MatrixItems.end(), local.begin(), local.end());
}

}  // namespace korv::calc
