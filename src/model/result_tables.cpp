#include "model/result_tables.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "base/text.h"
#include "model/complex_math.h"

namespace korv::model {

namespace {

bool HoldsCalcRow(const struct_SegmentResult& s, std::int32_t calc_row) {
    return IndexOfCircuitResult(s, calc_row) >= 0;
}

}  // namespace

std::int32_t IndexOfSegmentResult(const struct_varSegmentResult& results, std::int32_t calc_col) {
    for (std::size_t k = 0; k < results.Results.size(); ++k)
        if (results.Results[k].Calc_Col == calc_col) return static_cast<std::int32_t>(k);
    return -1;
}

std::int32_t IndexOfSegmentResultByTaskCol(const struct_varSegmentResult& results,
                                           std::int32_t task_col) {
    for (std::size_t k = 0; k < results.Results.size(); ++k)
        if (results.Results[k].Task_Col == task_col) return static_cast<std::int32_t>(k);
    return -1;
}

bool AnyCircuitFlagged(const std::vector<struct_SegmentResult>& results) {
    for (const struct_SegmentResult& r : results) {
        if (r.idCurrent < 0 || r.Calc_Col < 3) continue;
        for (const struct_CircuitResult& c : r.circuits)
            if (c.idCurrent >= 0 && (base::Trim(c.Bus1).empty() || base::Trim(c.Bus2).empty())) return true;
    }
    return false;
}

struct_SegmentResult FindSegmentResult(const struct_varSegmentResult& results,
                                       std::int32_t calc_col) {
    const std::int32_t k = IndexOfSegmentResult(results, calc_col);
    if (k >= 0) return results.Results[static_cast<std::size_t>(k)];
    struct_SegmentResult blank;
    blank.idCurrent = -1;
    blank.Calc_Col = calc_col;
    return blank;
}

struct_SegmentResult FindSegmentResultByTaskCol(const struct_varSegmentResult& results,
                                                std::int32_t task_col) {
    const std::int32_t k = IndexOfSegmentResultByTaskCol(results, task_col);
    if (k >= 0) return results.Results[static_cast<std::size_t>(k)];
    struct_SegmentResult blank;
    blank.idCurrent = -1;
    blank.Task_Col = task_col;
    return blank;
}

void StoreSegmentResult(struct_varSegmentResult& results, std::int32_t calc_col,
                        const struct_SegmentResult& segment) {
    const std::int32_t k = IndexOfSegmentResult(results, calc_col);
    if (k >= 0)
        results.Results[static_cast<std::size_t>(k)] = segment;
    else
        results.Results.push_back(segment);
    SortSegmentResults(results);
}

void StoreSegmentResultByTaskCol(struct_varSegmentResult& results, std::int32_t task_col,
                                 const struct_SegmentResult& segment) {
    const std::int32_t k = IndexOfSegmentResultByTaskCol(results, task_col);
    if (k >= 0)
        results.Results[static_cast<std::size_t>(k)] = segment;
    else
        results.Results.push_back(segment);
    SortSegmentResults(results);
}

void SortSegmentResults(struct_varSegmentResult& results) {
    auto& r = results.Results;
    if (r.size() >= 2)
        std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
            return a.Calc_Col < b.Calc_Col;
        });
    for (std::size_t k = 0; k < r.size(); ++k) {
        r[k].Calc_Col = static_cast<std::int32_t>(k) + 2;
        r[k].idCurrent = static_cast<std::int32_t>(k);
    }
}

std::int32_t IndexOfCircuitResult(const struct_SegmentResult& segment, std::int32_t calc_row) {
    for (std::size_t k = 0; k < segment.circuits.size(); ++k)
        if (segment.circuits[k].Calc_Row == calc_row) return static_cast<std::int32_t>(k);
    return -1;
}

struct_CircuitResult FindCircuitResult(const struct_SegmentResult& segment, std::int32_t calc_row) {
    const std::int32_t k = IndexOfCircuitResult(segment, calc_row);
    if (k >= 0) return segment.circuits[static_cast<std::size_t>(k)];
    struct_CircuitResult blank;
    blank.idCurrent = -1;
    return blank;
}

void SortCircuitResults(struct_SegmentResult& segment, std::int32_t first, std::int32_t last) {
    auto& c = segment.circuits;
    const auto size = static_cast<std::int32_t>(c.size());
    first = std::max(first, 0);
    last = std::min(last, size - 1);
    if (first >= last) return;
    std::stable_sort(c.begin() + first, c.begin() + last + 1,
                     [](const auto& a, const auto& b) { return a.Calc_Row < b.Calc_Row; });
}

void NumberResultCircuits(struct_SegmentResult& segment) {
    auto& c = segment.circuits;
    if (c.empty()) return;
    for (std::size_t k = 0; k < c.size(); ++k) c[k].idCurrent = static_cast<std::int32_t>(k);
    for (std::size_t i = 0; i < c.size(); ++i) {
        const std::string b1 = base::Trim(c[i].Bus1);
        const std::string b2 = base::Trim(c[i].Bus2);
        std::int32_t counter = 0;
        if (c[i].Nel <= 0) c[i].Nel = 0;
        if (b1.empty() || b2.empty()) continue;
        for (std::size_t j = i + 1; j < c.size(); ++j) {
            const std::string t1 = base::Trim(c[j].Bus1);
            const std::string t2 = base::Trim(c[j].Bus2);
            if (t1.empty() || t2.empty()) continue;
            if ((t1 == b1 || t2 == b2) && c[j].Nel <= 0) c[j].Nel = ++counter;
        }
    }
}

void CompactCalcRows(struct_varSegmentResult& results) {
    const std::int32_t m = GetMaxCalcRow(results);
    const std::int32_t c = GetMaxCalcCol(results);
    if (results.Results.empty() || m < 2) return;
    auto in_range = [&](const struct_SegmentResult& s) { return s.Calc_Col >= 2 && s.Calc_Col <= c; };
    for (std::int32_t r = 2; r <= m; ++r) {
        bool used = false;
        for (const auto& s : results.Results)
            if (in_range(s) && HoldsCalcRow(s, r)) {
                used = true;
                break;
            }
        if (used) continue;
        bool stored = false;
        for (auto& s : results.Results) {
            if (!in_range(s)) continue;
            for (auto& circuit : s.circuits)
                if (circuit.Calc_Row > r) --circuit.Calc_Row;
            stored = true;
        }
        if (stored) SortSegmentResults(results);
    }
}

namespace {

// Bus1 of the first segment along the line (Calc_Col above 2, ascending)
// whose circuit with that Calc_Row has a start bus.
std::string FirstBus1Of(const struct_varSegmentResult& results, std::int32_t calc_row) {
    std::vector<const struct_SegmentResult*> order;
    for (const auto& s : results.Results)
        if (s.Calc_Col > 2) order.push_back(&s);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->Calc_Col < b->Calc_Col; });
    for (const auto* s : order)
        for (const auto& circuit : s->circuits)
            if (circuit.Calc_Row == calc_row && !circuit.Bus1.empty()) return circuit.Bus1;
    return "";
}

// Bus2 of the circuit with that Calc_Row in the segment with the highest
// Calc_Col that holds it.
std::string LastBus2Of(const struct_varSegmentResult& results, std::int32_t calc_row) {
    const struct_SegmentResult* last = nullptr;
    for (const auto& s : results.Results)
        if (HoldsCalcRow(s, calc_row) && (last == nullptr || s.Calc_Col > last->Calc_Col)) last = &s;
    if (last == nullptr) return "";
    return last->circuits[static_cast<std::size_t>(IndexOfCircuitResult(*last, calc_row))].Bus2;
}

}  // namespace

void BuildAllResultTable(struct_varSegmentResult& results) {
    double total_len = 0;
    std::vector<std::int32_t> rows;
    for (auto& s : results.Results) {
        ++s.Calc_Col;
        total_len += s.len;
        for (const auto& circuit : s.circuits) rows.push_back(circuit.Calc_Row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    struct_SegmentResult all;
    all.Task_Col = 2;
    all.Calc_Col = 2;
    all.name = "ALL";
    all.len = total_len;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        struct_CircuitResult circuit;
        circuit.idCurrent = static_cast<std::int32_t>(k);
        circuit.Task_Row = rows[k];
        circuit.Calc_Row = rows[k];
        circuit.Bus1 = FirstBus1Of(results, rows[k]);
        circuit.Bus2 = LastBus2Of(results, rows[k]);
        all.circuits.push_back(std::move(circuit));
    }
    const std::size_t n = all.circuits.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i; j < n; ++j) {
            struct_mutual e;
            e.i = static_cast<std::int32_t>(i);
            e.j = static_cast<std::int32_t>(j);
            if (i == j) {
                e.Bus1 = all.circuits[i].Bus1;
                e.Bus2 = all.circuits[i].Bus2;
                e.Tip = all.circuits[i].Tip;
                e.Par = all.circuits[i].Par;
            }
            all.mutuals.push_back(std::move(e));
        }
    results.Results.insert(results.Results.begin(), std::move(all));
}

void AppendBranchResult(struct_SegmentResult& segment, const std::string& bus1,
                        const std::string& bus2, const struct_Z& z1, const struct_Z& z0) {
    struct_CircuitResult circuit;
    circuit.idCurrent = static_cast<std::int32_t>(segment.circuits.size());
    circuit.Task_Row = 2;
    circuit.Calc_Row = circuit.idCurrent + 2;
    circuit.Bus1 = bus1;
    circuit.Bus2 = bus2;
    circuit.Z.Z1 = NormalizeZ(z1);
    circuit.Z.Z0 = NormalizeZ(z0);
    circuit.Tip = z1.K == 1.0 ? 0 : 3;
    segment.circuits.push_back(std::move(circuit));
}

void LinkCalcRowsByBuses(struct_varSegmentResult& results) {
    auto& r = results.Results;
    for (std::size_t k = 0; k + 1 < r.size(); ++k) {
        const auto& first = r[k];
        auto& second = r[k + 1];
        for (const auto& p : first.circuits) {
            if (p.Bus1.empty() || p.Bus2.empty()) continue;
            for (auto& q : second.circuits) {
                if (q.Bus1.empty() || q.Bus2.empty()) continue;
                const std::string q_bus1 = base::Trim(q.Bus1);
                int count = 0;
                for (const auto& other : second.circuits) {
                    if (base::Trim(other.Bus1) == q_bus1 && ++count >= 2) break;
                }
                if (count >= 2) {
                    if (p.Bus2 == q.Bus1 && p.Nel == q.Nel) q.Calc_Row = p.Calc_Row;
                } else if (p.Bus2 == q.Bus1) {
                    q.Calc_Row = p.Calc_Row;
                }
            }
        }
    }
}

struct_mutual GetMutual(const struct_SegmentResult& segment, std::int32_t i, std::int32_t j) {
    const auto n = static_cast<std::int32_t>(segment.circuits.size());
    if (i < 0 || j < 0 || i >= n || j >= n) return {};
    const auto count = static_cast<std::int64_t>(segment.mutuals.size());
    std::int64_t index;
    if (IsSquareMutualCount(count, n)) {
        index = SquareMutualIndex(i, j, n);
    } else if (IsPackedMutualCount(count, n)) {
        if (j < i) std::swap(i, j);
        index = PackedMutualIndex(i, j, n);
    } else {
        return {};
    }
    if (index < 0 || index >= count) return {};
    return segment.mutuals[static_cast<std::size_t>(index)];
}

std::int32_t IndexOfMutual(const struct_SegmentResult& segment, std::int32_t i, std::int32_t j) {
    for (std::size_t k = 0; k < segment.mutuals.size(); ++k) {
        const auto& e = segment.mutuals[k];
        if ((e.i == i && e.j == j) || (e.i == j && e.j == i)) return static_cast<std::int32_t>(k);
    }
    return -1;
}

std::int32_t GetSegmentMaxCalcRow(const struct_SegmentResult& segment) {
    std::int32_t m = -1;
    for (const auto& c : segment.circuits) m = std::max(m, c.Calc_Row);
    return m;
}

std::int32_t GetMaxCalcRow(const struct_varSegmentResult& results) {
    std::int32_t m = 0;
    for (const auto& s : results.Results) m = std::max(m, GetSegmentMaxCalcRow(s));
    return m;
}

std::int32_t GetMaxCalcCol(const struct_varSegmentResult& results) {
    std::int32_t m = -1;
    for (const auto& s : results.Results) m = std::max(m, s.Calc_Col);
    return m;
}

bool SegmentHasCircuitWithoutBuses(const struct_SegmentResult& segment) {
    for (const auto& c : segment.circuits)
        if (base::Trim(c.Bus1).empty() || base::Trim(c.Bus2).empty()) return true;
    return false;
}

bool AnyCircuitWithoutBuses(const struct_varSegmentResult& results) {
    for (const auto& s : results.Results)
        if (s.Calc_Col >= 3 && SegmentHasCircuitWithoutBuses(s)) return true;
    return false;
}

double CircuitTotalLength(const struct_varSegmentResult& results, std::int32_t calc_row) {
    if (calc_row > GetMaxCalcRow(results)) return 0;
    const std::int32_t max_col = GetMaxCalcCol(results);
    double sum = 0;
    for (const auto& s : results.Results)
        if (s.Calc_Col >= 3 && s.Calc_Col <= max_col && HoldsCalcRow(s, calc_row)) sum += s.len;
    return sum;
}

double SegmentLengthOrOne(const struct_SegmentResult& segment) {
    return segment.len > 0 ? segment.len : 1;
}

bool IsSquareMutualCount(std::int64_t count, std::int32_t n) {
    return n > 0 && count == static_cast<std::int64_t>(n) * n;
}

bool IsPackedMutualCount(std::int64_t count, std::int32_t n) {
    return n > 0 && count == static_cast<std::int64_t>(n) * (n + 1) / 2;
}

std::int32_t SquareMutualIndex(std::int32_t i, std::int32_t j, std::int32_t n) { return i * n + j; }

std::int32_t PackedMutualIndex(std::int32_t i, std::int32_t j, std::int32_t n) {
    return (2 * n - i + 1) * i / 2 + (j - i);
}

void FillMutualKeys(struct_SegmentResult& segment) {
    const auto n = static_cast<std::int32_t>(segment.circuits.size());
    const auto count = static_cast<std::int64_t>(segment.mutuals.size());
    if (n == 0 || count == 0) return;
    auto fill = [&](struct_mutual& e, std::int32_t i, std::int32_t j) {
        const auto& c = segment.circuits[static_cast<std::size_t>(i)];
        e.i = i;
        e.j = j;
        e.Par = c.Par;
        e.Tip = c.Tip;
        e.Bus1 = i == j ? c.Bus1 : std::string();
        e.Bus2 = i == j ? c.Bus2 : std::string();
    };
    if (IsSquareMutualCount(count, n)) {
        for (std::int32_t i = 0; i < n; ++i)
            for (std::int32_t j = 0; j < n; ++j)
                fill(segment.mutuals[static_cast<std::size_t>(SquareMutualIndex(i, j, n))], i, j);
    } else if (IsPackedMutualCount(count, n)) {
        for (std::int32_t i = 0; i < n; ++i)
            for (std::int32_t j = i; j < n; ++j)
                fill(segment.mutuals[static_cast<std::size_t>(PackedMutualIndex(i, j, n))], i, j);
    }
}

void FillAllMutualKeys(struct_varSegmentResult& results) {
    for (auto& s : results.Results)
        if (s.Calc_Col > 2) FillMutualKeys(s);
}

void ResetMutualTables(struct_varSegmentResult& results, bool packed) {
    for (auto& s : results.Results) {
        const auto n = static_cast<std::int32_t>(s.circuits.size());
        s.mutuals.clear();
        for (std::int32_t i = 0; i < n; ++i)
            for (std::int32_t j = packed ? i : 0; j < n; ++j) {
                struct_mutual e;
                e.i = i;
                e.j = j;
                e.Z0.R = 1;
                e.Z0.X = 2;
                s.mutuals.push_back(std::move(e));
            }
    }
}

void ClearSegmentResult(struct_SegmentResult& segment) {
    segment.circuits.clear();
    segment.mutuals.clear();
    segment.TATZero = TTATZeroNetworkResult{};
}

std::uint64_t NewResultsStamp() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void ClearResults(struct_varSegmentResult& results) {
    for (auto& s : results.Results) ClearSegmentResult(s);
    results.Results.clear();
    results.Equivalent = TEquivalentResult{};
    results.stamp = NewResultsStamp();
}

struct_CircuitResult CopyCircuitResult(const struct_CircuitResult& source) { return source; }

struct_SegmentResult CloneSegmentResult(const struct_SegmentResult& source) { return source; }

}  // namespace korv::model
