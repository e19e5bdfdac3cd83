/*
 * Writes task results as a binary OKR file: a 16-byte header of counts, then branch, node,
 * coupling and coupling parameter records of fixed size. ExportTELVANOkr sends transformer tasks
 * to ExportTatOkr and the rest to ExportLineOkr. When adding, both read and check the old file
 * first; they build the new contents in memory and write the file in one last step, so a refusal
 * before that leaves the old file as it was. A node is known by its position in the node table, so
 * old nodes keep their places and new ones go behind them.
 */
#include "export/okr_writer.h"

#include <cmath>
#include <limits>
#include <map>

#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/binary_le.h"

namespace korv::exportx {

using model::struct_CircuitResult;
using model::struct_SegmentResult;
using model::struct_Task;
using model::struct_Z;

namespace {

constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kBranchSize = 64;
constexpr std::size_t kNodeSize = 16;
constexpr std::size_t kCouplingSize = 24;
constexpr std::size_t kCouplingParamSize = 8;
constexpr int kMax16 = 32767;

// Fields are held in 32 bits although the file has 16, so a sum of old and new counts can pass
// 32767 and be seen by CheckCount before it is narrowed.
struct OkrHeader {
    std::int32_t N = 0, off2 = 0, off4 = 0, B = 0, M2 = 0, M1 = 0, off12 = 0, G = 0;
};

OkrHeader ReadHeader(const std::string& bytes) {
    OkrHeader h;
    h.N = base::GetI16(bytes, 0);
    h.off2 = base::GetI16(bytes, 2);
    h.off4 = base::GetI16(bytes, 4);
    h.B = base::GetI16(bytes, 6);
    h.M2 = base::GetI16(bytes, 8);
    h.M1 = base::GetI16(bytes, 10);
    h.off12 = base::GetI16(bytes, 12);
    h.G = base::GetI16(bytes, 14);
    return h;
}

std::string HeaderBytes(const OkrHeader& h) {
    std::string b(kHeaderSize, '\0');
    base::PutI16(b, 0, static_cast<std::int16_t>(h.N));
    base::PutI16(b, 2, static_cast<std::int16_t>(h.off2));
    base::PutI16(b, 4, static_cast<std::int16_t>(h.off4));
    base::PutI16(b, 6, static_cast<std::int16_t>(h.B));
    base::PutI16(b, 8, static_cast<std::int16_t>(h.M2));
    base::PutI16(b, 10, static_cast<std::int16_t>(h.M1));
    base::PutI16(b, 12, static_cast<std::int16_t>(h.off12));
    base::PutI16(b, 14, static_cast<std::int16_t>(h.G));
    return b;
}

// Size that the counts imply: N = 3, B = 2, M1 = 3, M2 = 0 gives 16 + 128 + 48 + 72 = 264 bytes. A
// negative count would turn into a huge unsigned value, so callers rule negatives out before they
// ask.
std::uint64_t FormulaSize(const OkrHeader& h) {
    return kHeaderSize + kBranchSize * static_cast<std::uint64_t>(h.B) + kNodeSize * static_cast<std::uint64_t>(h.N) +
           kCouplingSize * static_cast<std::uint64_t>(h.M1) + kCouplingParamSize * static_cast<std::uint64_t>(h.M2);
}


// The designation sits in bytes 8 to 12, padded with spaces and cut after five bytes, with zeros
// around it: "A1" becomes A, 1 and three spaces. The ground is "0" followed by zero bytes, not
// spaces; ReadOkrRecords trims both kinds of padding.
std::string NodeRecord(const std::string& designation, bool ground) {
    std::string r(kNodeSize, '\0');
    if (ground) {
        r[8] = '0';
        return r;
    }
    for (std::size_t i = 0; i < 5; ++i) r[8 + i] = i < designation.size() ? designation[i] : ' ';
    return r;
}

struct BranchRec {
    float R1 = 0, X1 = 0, R0 = 0, X0 = 0, P1 = 0, P0 = 0, Len = 0;
    std::int32_t Tip = 0, Parallel = 0, Node1 = 0, Node2 = 0, Nel = 0;
};

// Bytes that no field covers, such as 8 to 15 and 32 to 39, stay zero. AddBranch of the
// transformer export packs the same layout but leaves the length at offset 40 zero, so a change of
// offsets has to be made in both.
std::string BranchBytes(const BranchRec& b) {
    std::string r(kBranchSize, '\0');
    base::PutF32(r, 0, b.R1);
    base::PutF32(r, 4, b.X1);
    base::PutF32(r, 16, b.R0);
    base::PutF32(r, 20, b.X0);
    base::PutF32(r, 24, b.P1);
    base::PutF32(r, 28, b.P0);
    base::PutF32(r, 40, b.Len);
    base::PutI16(r, 44, 2);
    base::PutI16(r, 46, static_cast<std::int16_t>(b.Tip));
    base::PutI16(r, 48, static_cast<std::int16_t>(b.Parallel));
    base::PutI16(r, 50, static_cast<std::int16_t>(b.Node1));
    base::PutI16(r, 52, static_cast<std::int16_t>(b.Node2));
    base::PutI16(r, 54, static_cast<std::int16_t>(b.Nel));
    return r;
}

// PairA and PairB are one-based pair indices used just to work out Group; they do not reach the
// file.
struct CouplingRec {
    std::int32_t Group = 0, Parallel = 0, Node1 = 0, Node2 = 0;
    float B = 0, R = 0, X = 0;
    std::int32_t PairA = 0, PairB = 0;
};

std::string CouplingBytes(const CouplingRec& c) {
    std::string r(kCouplingSize, '\0');
    base::PutI16(r, 0, static_cast<std::int16_t>(c.Group));
    base::PutI16(r, 2, static_cast<std::int16_t>(c.Parallel));
    base::PutI16(r, 4, static_cast<std::int16_t>(c.Node1));
    base::PutI16(r, 6, static_cast<std::int16_t>(c.Node2));
    base::PutF32(r, 8, c.B);
    // The admittance of the coupling, computed in single precision.
    float R = c.R, X = c.X;
    // R + jX becomes 1 / (R + jX): 3 and 4 give d = 25, hence 0.12 and -0.16. Zero impedance has
    // no inverse and is written as two zeros.
    float d = R * R + X * X;
    if (d != 0) {
        R = c.R / d;
        X = -c.X / d;
    }
    base::PutF32(r, 12, R);
    base::PutF32(r, 16, X);
    return r;
}

// The smaller index goes into the high part, so both directions of a pair share a key: 3 and 7, or
// 7 and 3, give 3 * 65536 + 7 = 196615. Keys stay distinct for node indices from 0 to 65535.
std::int64_t PairKey(std::int32_t a, std::int32_t b) {
    return a < b ? static_cast<std::int64_t>(a) * 65536 + b : static_cast<std::int64_t>(b) * 65536 + a;
}

void CheckCount(std::int64_t count, const char* what) {
    if (count > kMax16) throw base::ERangeError(std::string("Too many OKR ") + what);
}

// The records of an existing file that a task is added to, with its nodes
// by designation, so that a bus of the same name is the same node. Both
// writers check it the same way: branch ends inside the node table, the
// ground first, no designation missing or repeated. The header has been
// checked by the caller.
struct OkrExisting {
    OkrHeader header;
    std::vector<std::string> branch_records;
    std::vector<std::string> node_records;
    // Designation (file code page, trimmed of spaces and zero bytes) to
    // node index; the ground "0" is node 0.
    std::map<std::string, std::int32_t> node_index{{"0", 0}};
    // Next parallel index of a node pair among the branch records.
    std::map<std::int64_t, std::int32_t> next_parallel;
    std::string couplings;  // 24-byte records
    std::string params;     // 8-byte records
};

// Walks the body in file order with p as the running offset. The caller must have matched the
// header to the file size, since the record positions and the length of the last part rest on it.
OkrExisting ReadOkrRecords(const std::string& old, const OkrHeader& h) {
    OkrExisting ex;
    ex.header = h;
    std::size_t p = kHeaderSize;
    for (std::int32_t k = 0; k < h.B; ++k, p += kBranchSize) {
        std::string rec = old.substr(p, kBranchSize);
        std::int32_t par = base::GetI16(rec, 48), n1 = base::GetI16(rec, 50), n2 = base::GetI16(rec, 52);
        if (n1 < 0 || n1 >= h.N || n2 < 0 || n2 >= h.N || par < 0)
            throw base::EArgumentException("В выбранном OKR есть недопустимый индекс узла или ветви.");
        // A new key starts at 0, and the highest index counts, not the number of records: old
        // records with 0 and 2 make 3 the next one, so a gap is not reused.
        auto& next = ex.next_parallel[PairKey(n1, n2)];
        next = std::max(next, par + 1);
        ex.branch_records.push_back(std::move(rec));
    }
    for (std::int32_t k = 0; k < h.N; ++k, p += kNodeSize) {
        std::string rec = old.substr(p, kNodeSize);
        std::string d = rec.substr(8, 5);
        std::size_t b = 0, e = d.size();
        while (b < e && (d[b] == ' ' || d[b] == '\0')) ++b;
        while (e > b && (d[e - 1] == ' ' || d[e - 1] == '\0')) --e;
        d = d.substr(b, e - b);
        if (k == 0) {
            // Node 0 may be blank or "0". A later node called "0" is refused as a repeat, because
            // the map holds that key from the start.
            if (!d.empty() && d != "0") throw base::EArgumentException("Первый узел выбранного OKR должен быть землёй.");
        } else {
            if (d.empty() || ex.node_index.count(d))
                throw base::EArgumentException(base::Format("В выбранном OKR повторяется или отсутствует номер узла «%s».",
                                                            {base::LegacyTextToUTF8(d)}));
            ex.node_index[d] = k;
        }
        ex.node_records.push_back(std::move(rec));
    }
    ex.couplings = old.substr(p, kCouplingSize * static_cast<std::size_t>(h.M1));
    p += ex.couplings.size();
    ex.params = old.substr(p);
    return ex;
}

// ---- line and reactor tasks ----

OkrExportReport ExportLineOkr(const std::string& file_name, bool add, const struct_Task& task) {
    bool reactor = task.General.Tab_El == model::kTabReac;
    std::vector<const struct_SegmentResult*> segments;
    for (const auto& s : task.varResults.Results)
        if (s.idCurrent >= 0 && (reactor || s.Calc_Col != 2)) segments.push_back(&s);

    // The file this task is added to, checked before anything is written;
    // a refusal leaves it as it was.
    OkrExisting old;
    if (add) {
        std::string bytes = base::ReadFileBytes(file_name);
        if (bytes.size() < kHeaderSize) throw base::EInOutError("Invalid OKR record counts");
        OkrHeader o = ReadHeader(bytes);
        if (o.N < 1 || o.B < 0 || o.M1 < 0 || o.M2 < 0 || FormulaSize(o) != bytes.size())
            throw base::EInOutError("Invalid OKR record counts");
        old = ReadOkrRecords(bytes, o);
    }
    const std::int32_t old_nodes = add ? old.header.N : 1;

    // Node names in the file's code page, trimmed and cut to five bytes. A
    // bus named "0" is the ground; a name the old file holds is its node.
    std::map<std::string, std::int32_t> node_index = old.node_index;
    std::vector<std::string> new_names;
    auto code_page_name = [](const std::string& bus) { return base::UTF8ToCP1251(base::Trim(base::LegacyTextToUTF8(bus))); };
    for (const auto* s : segments)
        for (const auto& c : s->circuits) {
            if (c.idCurrent < 0) continue;
            for (const std::string* bus : {&c.Bus1, &c.Bus2}) {
                // Trimmed again because the cut can end in a space: "1234 6" is cut to "1234 " and
                // registered as "1234".
                std::string n = base::Trim(code_page_name(*bus).substr(0, 5));
                if (n.empty() || node_index.count(n)) continue;
                node_index[n] = old_nodes + static_cast<std::int32_t>(new_names.size());
                new_names.push_back(n);
            }
        }
    // The whole trimmed bus text is looked up, so a text longer than five
    // bytes is never found.
    auto find_node = [&](const std::string& bus) -> int {
        std::string t = code_page_name(bus);
        if (t.empty()) return 0;
        auto it = node_index.find(t);
        return it == node_index.end() ? -1 : it->second;
    };

    OkrExportReport report;
    std::vector<BranchRec> branches;
    for (const auto* s : segments)
        for (const auto& c : s->circuits) {
            if (c.idCurrent < 0) continue;
            int n1 = find_node(c.Bus1), n2 = find_node(c.Bus2);
            if (n1 < 0 || n2 < 0) {
                report.SkippedCircuits.push_back(s->name + ": " + c.Bus1 + " - " + c.Bus2);
                continue;
            }
            const struct_Z &z1 = c.Z.Z1, &z0 = c.Z.Z0;
            // A branch with no impedance in either sequence is dropped without an entry in the
            // report, unlike one with an unknown node above.
            if (z1.R == 0 && z1.X == 0 && z0.R == 0 && z0.X == 0) continue;
            BranchRec b;
            b.R1 = static_cast<float>(z1.R);
            b.X1 = static_cast<float>(z1.X);
            b.R0 = static_cast<float>(z0.R);
            b.X0 = static_cast<float>(z0.X);
            if (c.Tip != 0) {
                // Reactors store K in the fields where lines store B; type 0 leaves both at zero.
                b.P1 = static_cast<float>(reactor ? z1.K : z1.B);
                b.P0 = static_cast<float>(reactor ? z0.K : z0.B);
            }
            b.Len = static_cast<float>(s->len);
            b.Tip = c.Tip;
            b.Nel = c.Nel;
            b.Node1 = n1;
            b.Node2 = n2;
            branches.push_back(b);
        }
    // Earlier records on the same unordered node pair, the old file's
    // included.
    std::map<std::int64_t, std::int32_t> seen = old.next_parallel;
    // The post-increment hands out the next free index and moves it on: if the old file has 0 and
    // 1 on a pair, two new branches get 2 and 3.
    for (auto& b : branches) b.Parallel = seen[PairKey(b.Node1, b.Node2)]++;

    std::vector<CouplingRec> couplings;
    std::string params;
    int groups = 0;
    for (const auto* s : segments) {
        // A lone entry has nothing to couple with, so a segment needs at least two; each segment
        // that passes counts as a group, even if its nodes are not found.
        if (s->Calc_Col == 2 || s->mutuals.size() < 2) continue;
        ++groups;
        for (const auto& m : s->mutuals) {
            int n1 = find_node(m.Bus1), n2 = find_node(m.Bus2);
            if (n1 >= 0 && n2 >= 0) {
                CouplingRec c;
                c.Node1 = n1;
                c.Node2 = n2;
                c.B = m.Tip != 0 ? static_cast<float>(m.Z0.B) : 0.0f;
                c.R = static_cast<float>(m.Z0.R);
                c.X = static_cast<float>(m.Z0.X);
                c.PairA = m.j + 1;
                c.PairB = m.i + 1;
                couplings.push_back(c);
            } else {
                // Without both nodes there is nothing to fill the ends of a coupling record with,
                // so R and X alone go into a parameter record, as impedance and not inverted.
                std::string p(kCouplingParamSize, '\0');
                base::PutF32(p, 0, static_cast<float>(m.Z0.R));
                base::PutF32(p, 4, static_cast<float>(m.Z0.X));
                params += p;
            }
        }
    }
    // The map is reused for couplings, and here the old records are counted; their stored parallel
    // field is not read. Two old couplings on a pair make 2 the first new index.
    seen.clear();
    for (std::size_t k = 0; k < old.couplings.size(); k += kCouplingSize)
        ++seen[PairKey(base::GetI16(old.couplings, k + 4), base::GetI16(old.couplings, k + 6))];
    for (auto& c : couplings) c.Parallel = seen[PairKey(c.Node1, c.Node2)]++;
    // Group values, exactly as the receiving workstation expects them.
    if (!couplings.empty()) {
        std::size_t first = 0, last = 0;
        std::int32_t g = 1;
        auto assign = [&](std::size_t from, std::size_t to, std::int32_t value) {
            for (std::size_t r = from; r <= to && r < couplings.size(); ++r) couplings[r].Group = value;
        };
        // A pair 1-1 closes one run and opens the next, and each further self pair raises g. Pairs
        // of two different circuits do not move last. For a single segment with 1-1, 1-2, 2-2, g
        // ends at 2 and last at 1, so the first two records get 2 and the third keeps 0.
        for (std::size_t k = 1; k < couplings.size(); ++k) {
            std::int32_t a = couplings[k].PairA, b = couplings[k].PairB;
            if (a == b && a != 1) {
                ++g;
                ++last;
            } else if (a == b && a == 1) {
                assign(first, last, g);
                ++last;
                first = last;
                g = 1;
            }
        }
        assign(first, last, g);
    }

    OkrHeader h;
    h.N = old_nodes + static_cast<std::int32_t>(new_names.size());
    h.B = old.header.B + static_cast<std::int32_t>(branches.size());
    h.M2 = old.header.M2 + static_cast<std::int32_t>(params.size() / kCouplingParamSize);
    h.M1 = old.header.M1 + static_cast<std::int32_t>(couplings.size());
    h.off12 = old.header.off12;
    h.G = old.header.G + groups;
    // Every count goes into a 16-bit field: refuse rather than wrap.
    CheckCount(h.N, "nodes");
    CheckCount(h.B, "branches");
    CheckCount(h.M1, "couplings");
    CheckCount(h.M2, "coupling parameters");
    CheckCount(h.G, "coupling groups");
    CheckCount(h.off12, "records");

    // Old records come before new ones in each part, so the node indices inside old branches and
    // couplings still point at the same nodes.
    std::string out = HeaderBytes(h);
    for (const auto& b : old.branch_records) out += b;
    for (const auto& b : branches) out += BranchBytes(b);
    if (add)
        for (const auto& n : old.node_records) out += n;
    else
        out += NodeRecord("", true);
    for (const auto& n : new_names) out += NodeRecord(n, false);
    out += old.couplings;
    for (const auto& c : couplings) out += CouplingBytes(c);
    out += old.params + params;
    base::WriteFileAtomic(file_name, out);
    report.Branches = static_cast<int>(branches.size());
    report.Nodes = h.N;
    return report;
}

// ---- transformer tasks ----

float OkrSingleChecked(double v) {
    // Checked before the cast, because converting a double outside the float range is undefined in
    // C++.
    if (!std::isfinite(v) || std::fabs(v) > 3.4028234664e38)
        throw base::ERangeError("Значение параметра ветви выходит за пределы формата OKR.");
    float f = static_cast<float>(v);
    // Keeps a tiny non-zero value from turning into zero unnoticed: 1e-50 becomes 0 as a float and
    // is refused.
    if (v != 0 && f == 0) throw base::ERangeError("Параметр ветви слишком мал для формата OKR.");
    return f;
}

// Gathers the records of a transformer export in memory. Either Start or ReadExisting has to run
// first, so that the ground is node 0; AddSegment then adds branches, and the caller puts the file
// together from the vectors. The position of a record in node_records is its node index, so that
// vector may only grow at the end.
class TatOkrExport {
public:
    std::vector<std::string> node_records;
    std::map<std::string, std::int32_t> node_index{{"0", 0}};
    std::vector<std::string> branch_records;
    std::map<std::int64_t, std::int32_t> next_parallel;
    std::string old_tail;  // coupling and parameter records of the old file
    OkrHeader old_header;
    int added = 0;

    void Start() { node_records.push_back(NodeRecord("", true)); }

    void ReadExisting(const std::string& file_name) {
        const char* structure = "Структура выбранного OKR не поддерживается в режиме «Добавить». Создайте отдельный файл Т/АТ.";
        std::string old = base::ReadFileBytes(file_name);
        if (old.size() < kHeaderSize) throw base::EArgumentException(structure);
        OkrHeader h = ReadHeader(old);
        if (h.N < 1 || h.B < 0 || h.M1 < 0 || h.M2 < 0 || h.G < 0 || h.off2 != 0 || h.off4 != 0 || h.off12 != 0)
            throw base::EArgumentException(structure);
        if (FormulaSize(h) != old.size())
            throw base::EArgumentException("Размер выбранного OKR не соответствует его заголовку.");
        OkrExisting ex = ReadOkrRecords(old, h);
        branch_records = std::move(ex.branch_records);
        node_records = std::move(ex.node_records);
        node_index = std::move(ex.node_index);
        next_parallel = std::move(ex.next_parallel);
        old_tail = ex.couplings + ex.params;
        old_header = h;
    }

    std::int32_t NodeIndex(const std::string& designation) {
        std::string t = base::Trim(designation);
        auto it = node_index.find(t);
        if (it != node_index.end()) return it->second;
        std::string cp = base::UTF8ToCP1251(t);
        // Comparing cp with t lets just ASCII names through, since other letters have different
        // bytes in UTF-8 and in code page 1251. Unlike in the line export, a name that is empty or
        // too long is refused, not taken as the ground or cut.
        if (cp.empty() || cp.size() > 5 || cp != t || cp.find('\0') != std::string::npos)
            throw base::EArgumentException(base::Format("Недопустимое обозначение узла OKR «%s».", {t}));
        if (node_records.size() >= static_cast<std::size_t>(kMax16))
            throw base::ERangeError("В OKR превышено количество узлов.");
        node_records.push_back(NodeRecord(cp, false));
        auto idx = static_cast<std::int32_t>(node_records.size() - 1);
        node_index[t] = idx;
        return idx;
    }

    void AddBranch(const std::string& d1, const std::string& d2, std::int64_t tip, std::int64_t nel, const struct_Z& z1,
                   const struct_Z& z0) {
        if (z1.R == 0 && z1.X == 0 && z0.R == 0 && z0.X == 0) return;
        std::int32_t n1 = NodeIndex(d1), n2 = NodeIndex(d2);
        if (n1 == n2)
            throw base::EArgumentException(base::Format("Оба конца ветви Т/АТ подключены к узлу «%s».", {base::Trim(d1)}));
        if (nel < -32768 || nel > 32767 || tip < -32768 || tip > 32767)
            throw base::ERangeError("Номер элемента или тип ветви выходит за пределы формата OKR.");
        std::int32_t& next = next_parallel[PairKey(n1, n2)];
        // next is 32768 when the old file holds index 32767 on this pair; that does not fit the
        // 16-bit field, so the test comes before the index is used.
        if (next > kMax16 || branch_records.size() >= static_cast<std::size_t>(kMax16))
            throw base::ERangeError("В OKR превышено количество ветвей.");
        std::int32_t parallel = next++;
        std::string r(kBranchSize, '\0');
        base::PutI16(r, 44, 2);
        base::PutI16(r, 46, static_cast<std::int16_t>(tip));
        base::PutI16(r, 48, static_cast<std::int16_t>(parallel));
        base::PutI16(r, 50, static_cast<std::int16_t>(n1));
        base::PutI16(r, 52, static_cast<std::int16_t>(n2));
        base::PutI16(r, 54, static_cast<std::int16_t>(nel));
        base::PutF32(r, 0, OkrSingleChecked(z1.R));
        base::PutF32(r, 4, OkrSingleChecked(z1.X));
        base::PutF32(r, 16, OkrSingleChecked(z0.R));
        base::PutF32(r, 20, OkrSingleChecked(z0.X));
        if (tip != 0) {
            base::PutF32(r, 24, OkrSingleChecked(z1.K));
            base::PutF32(r, 28, OkrSingleChecked(z0.K));
        }
        branch_records.push_back(r);
        ++added;
    }

    void AddSegment(const struct_SegmentResult& s) {
        const auto& zero = s.TATZero;
        struct_Z none;
        for (const auto& c : s.circuits) {
            if (c.idCurrent < 0) continue;
            // With a separate zero-sequence topology the circuits carry positive-sequence values
            // alone; the zero-sequence values follow as branches of their own, with type and
            // element 0, either one branch to ground or the scheme from BuildTatZeroScheme.
            AddBranch(c.Bus1, c.Bus2, c.Tip, c.Nel, c.Z.Z1, zero.UsesSeparateTopology ? none : c.Z.Z0);
        }
        if (!zero.UsesSeparateTopology) return;
        if (!zero.ErrorText.empty()) throw base::EArgumentException(zero.ErrorText);
        if (zero.GroundBranch.Present) {
            AddBranch(zero.GroundBranch.Bus1, "0", 0, 0, none, zero.GroundBranch.Z);
            return;
        }
        for (const auto& b : BuildTatZeroScheme(zero)) AddBranch(b.Node1, b.Node2, 0, 0, none, b.Z);
    }
};

}  // namespace

OkrExportReport ExportTatOkr(const std::string& file_name, bool add, const struct_Task& task) {
    TatOkrExport ex;
    if (add)
        ex.ReadExisting(file_name);
    else
        ex.Start();
    for (const auto& s : task.varResults.Results) {
        if (s.idCurrent < 0) continue;
        // Adds the segment's title to the message; the rethrow ends the export before the file is
        // written.
        try {
            ex.AddSegment(s);
        } catch (const base::Exception& e) {
            throw base::EArgumentException(base::Format("Т/АТ «%s». %s", {s.title, std::string(e.what())}));
        }
    }
    // Counts the branches of this task, so old branches alone are not enough in add mode.
    if (ex.added == 0) throw base::EArgumentException("В результатах Т/АТ нет ветвей для экспорта.");
    // The old header keeps its M1, M2 and G, which belong to old_tail; N and B are replaced by the
    // full record counts.
    OkrHeader h = add ? ex.old_header : OkrHeader{};
    h.N = static_cast<std::int32_t>(ex.node_records.size());
    h.B = static_cast<std::int32_t>(ex.branch_records.size());
    std::string out = HeaderBytes(h);
    for (const auto& b : ex.branch_records) out += b;
    for (const auto& n : ex.node_records) out += n;
    if (add) out += ex.old_tail;
    base::WriteFileAtomic(file_name, out);
    OkrExportReport report;
    report.Branches = h.B;
    report.Nodes = h.N;
    return report;
}

OkrExportReport ExportTELVANOkr(const std::string& file_name, int mode, const struct_Task& task) {
    // A mode other than kOkrAddMode starts from an empty table; what the file held before is not
    // read.
    if (task.General.Tab_El == model::kTabTAT) return ExportTatOkr(file_name, mode == kOkrAddMode, task);
    return ExportLineOkr(file_name, mode == kOkrAddMode, task);
}

OkrExportReport ExportTELVANOkr(const std::string& file_name, int mode) {
    return ExportTELVANOkr(file_name, mode, model::CurrentTask());
}

}  // namespace korv::exportx
