/*
 * Finds, stores, deletes, renumbers and counts the segments and rows of a sheet, with one
 * implementation for three record families. A free function at the end picks the traits from its
 * argument's type and forwards to SheetStore, which finds the segment by Col and leaves work
 * inside it to RowStore. Records are addressed by their grid number (Col, Row) or by idCurrent,
 * and the sorts bring the two back in line. Operations that skip the sort leave idCurrent stale
 * until the next one, so positions and ids should not be kept across edits.
 */
#pragma once
// The generic store of a sheet's segments and rows: one template over the
// sheet, segment and row types, instantiated for line, transformer and
// reactor sheets.
//
// Invariants: at most one segment per Col in a sheet and one row per Row in
// a segment. After a sort segments stand in ascending Col and rows in
// ascending Row, each with idCurrent equal to its position. A lookup of
// something missing answers with a blank record whose idCurrent is -1;
// nothing here throws. Every record handed out or stored is an independent
// copy (the records are plain values).
//
// Line segments carry derived marks (flag, flagPoT, Step) that
// RefreshLineSegment recomputes whenever a line segment or row is stored or
// cells are deleted from it. Transformer and reactor segments are stored
// where they are, keeping their idCurrent.
//
// The cell copy buffer, paste and move are built on top of this store
// elsewhere.

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/line_records.h"
#include "model/tat_records.h"

namespace korv::model {

// ---- Line rows and segments ----------------------------------------------

// Recomputes flag, Step (segment and rows that run along it) and the
// coincidence marks; returns the segment's flag.
bool RefreshLineSegment(struct_varSegment_LC& segment);
// A row runs along its segment when its begin and end offsets differ (a NaN
// counts as a difference).
bool RowRunsAlong(const struct_varLC& row);
// Returns by value, so the caller may change the result without touching the segment it came from.
struct_varLC CopyLCRow(const struct_varLC& row);
// Empties both Circuits and Neutrales; the row's other data stay.
void ClearLCRowCircuits(struct_varLC& row);
// Rows remain in the segment with their numbers; only their circuit lists are emptied.
void ClearSegmentCircuits(struct_varSegment_LC& segment);
// Makes Rg and Dg agree at the settings frequency: a positive Dg gives Rg;
// an Rg that is not finite or not above 0 becomes 115 Ω·m; Dg then follows
// from Rg.
void NormalizeEarthReturn(struct_varLC& row);

// ---- Store traits ----------------------------------------------------------

struct LineStoreTraits {
    using Sheet = struct_sheetLC;
    using Segment = struct_varSegment_LC;
    using Row = struct_varLC;
    // Steers the if constexpr branches in both stores. Code behind it may use fields that only
    // line records have, such as Cable or TypeSegment, without breaking the other two
    // instantiations.
    static constexpr bool kIsLine = true;
};
struct TATStoreTraits {
    using Sheet = struct_sheetTATs;
    using Segment = struct_varSegment_TAT;
    using Row = struct_varTAT;
    static constexpr bool kIsLine = false;
};
struct ReacStoreTraits {
    using Sheet = struct_sheetREACs;
    using Segment = struct_varSegment_Reac;
    using Row = struct_varReac;
    static constexpr bool kIsLine = false;
};

// Declared without a body on purpose of lookup: a type without a specialization below fails to
// compile. Sheets and segments both map to traits, so either kind of argument finds its store.
template <class T> struct StoreTraitsOf;
template <> struct StoreTraitsOf<struct_sheetLC> { using type = LineStoreTraits; };
template <> struct StoreTraitsOf<struct_sheetTATs> { using type = TATStoreTraits; };
template <> struct StoreTraitsOf<struct_sheetREACs> { using type = ReacStoreTraits; };
template <> struct StoreTraitsOf<struct_varSegment_LC> { using type = LineStoreTraits; };
template <> struct StoreTraitsOf<struct_varSegment_TAT> { using type = TATStoreTraits; };
template <> struct StoreTraitsOf<struct_varSegment_Reac> { using type = ReacStoreTraits; };

// Keeps the free sheet functions to the three sheet types. Several of them share a name with a
// store member, and an argument of another type drops out at overload resolution instead of
// failing deep inside a store.
template <class T>
concept StoreSheetType = std::is_same_v<T, struct_sheetLC> || std::is_same_v<T, struct_sheetTATs> ||
                     std::is_same_v<T, struct_sheetREACs>;
template <class T>
concept StoreSegmentType = std::is_same_v<T, struct_varSegment_LC> ||
                       std::is_same_v<T, struct_varSegment_TAT> ||
                       std::is_same_v<T, struct_varSegment_Reac>;

// ---- Row operations of one segment ---------------------------------------

template <class Traits>
struct RowStore {
    using Segment = typename Traits::Segment;
    using Row = typename Traits::Row;

    // Scans from the front and needs no sorted list, so it also works in the middle of an edit.
    // The result is a position in Lines, not a row number or an id, and holds only until the list
    // changes.
    static std::int32_t IndexOfRow(const Segment& seg, std::int32_t number) {
        for (std::size_t k = 0; k < seg.Lines.size(); ++k)
            if (seg.Lines[k].Row == number) return static_cast<std::int32_t>(k);
        return -1;
    }

    // Compares the stored id rather than using it as an index, since the two can differ: after
    // DeleteRow takes the middle of three rows, the remaining ids are 0 and 2, and id 2 stands at
    // position 1.
    static std::int32_t IndexOfRowById(const Segment& seg, std::int32_t id) {
        for (std::size_t k = 0; k < seg.Lines.size(); ++k)
            if (seg.Lines[k].idCurrent == id) return static_cast<std::int32_t>(k);
        return -1;
    }

    // A blank row carrying the asked number; line rows get the default
    // earth data (Rg 115, Dg 1000) and cable temperature (90 °C).
    static Row BlankRow(std::int32_t number) {
        Row row{};
        row.idCurrent = -1;
        row.Row = number;
        if constexpr (Traits::kIsLine) {
            row.General.Rg = 115.0;
            row.General.Dg = 1000.0;
            row.Cable.General.T = 90.0;
        }
        return row;
    }

    // The result is a copy, so changes to it reach the segment only through StoreRow. A missing
    // row is told apart by idCurrent -1; its Row already holds the number asked for and can be
    // stored as it is.
    static Row FindRow(const Segment& seg, std::int32_t number) {
        const std::int32_t k = IndexOfRow(seg, number);
        if (k >= 0) return seg.Lines[static_cast<std::size_t>(k)];
        return BlankRow(number);
    }

    static void SortRows(Segment& seg) {
        auto& rows = seg.Lines;
        // The stable sort keeps rows with equal numbers in their present order.
        if (rows.size() > 1)
            std::stable_sort(rows.begin(), rows.end(),
                             [](const Row& a, const Row& b) { return a.Row < b.Row; });
        // Runs for short lists too, so that a single row also gets id 0. Rows numbered 5, 2 and 9
        // end as 2, 5 and 9 with ids 0, 1 and 2.
        for (std::size_t k = 0; k < rows.size(); ++k) rows[k].idCurrent = static_cast<std::int32_t>(k);
    }

    // Replaces the row with that number or adds it. The number argument wins over row.Row, and the
    // sort assigns idCurrent, so neither needs to be right in the record passed in.
    static void StoreRow(Segment& seg, std::int32_t number, const Row& row) {
        // Copied before the list changes, so row may refer to an element of this same segment.
        Row copy = row;
        copy.Row = number;
        const std::int32_t k = IndexOfRow(seg, number);
        if (k >= 0)
            seg.Lines[static_cast<std::size_t>(k)] = std::move(copy);
        else
            seg.Lines.push_back(std::move(copy));
        SortRows(seg);
        // Comes last, because the segment's flag and Step depend on the full set of rows, the new
        // one included.
        if constexpr (Traits::kIsLine) RefreshLineSegment(seg);
    }

    // A missing id gives Row -1 as well, since an id does not tell which number was meant. This
    // blank has no line defaults, unlike the one from FindRow.
    static Row FindRowById(const Segment& seg, std::int32_t id) {
        const std::int32_t k = IndexOfRowById(seg, id);
        if (k >= 0) return seg.Lines[static_cast<std::size_t>(k)];
        Row row{};
        row.idCurrent = -1;
        row.Row = -1;
        return row;
    }

    // Replaces or appends under the given id and keeps the record's own Row. There is no sort and
    // no refresh of line marks, so the list may be out of order afterwards and the id lasts only
    // until the next sort.
    static void StoreRowById(Segment& seg, std::int32_t id, const Row& row) {
        Row copy = row;
        copy.idCurrent = id;
        const std::int32_t k = IndexOfRowById(seg, id);
        if (k >= 0)
            seg.Lines[static_cast<std::size_t>(k)] = std::move(copy);
        else
            seg.Lines.push_back(std::move(copy));
    }

    // Removes the row with that number, then closes the gap: every later
    // number moves up one. No sort.
    static bool DeleteRow(Segment& seg, std::int32_t number) {
        const std::int32_t k = IndexOfRow(seg, number);
        if (k >= 0) seg.Lines.erase(seg.Lines.begin() + k);
        // Runs also when no row was found: deleting 4 from rows 2, 3 and 5 leaves 2, 3 and 4 and
        // returns false. Order is preserved, but idCurrent is not renumbered.
        for (auto& r : seg.Lines)
            if (r.Row > number) --r.Row;
        return k >= 0;
    }

    static std::int32_t GetMaxRowNumber(const Segment& seg) {
        // The start value -1 is what an empty segment returns.
        std::int32_t m = -1;
        for (const auto& r : seg.Lines) m = std::max(m, r.Row);
        return m;
    }

    static std::int32_t UpdateSegmentRowCount(Segment& seg) {
        const std::int32_t m = GetMaxRowNumber(seg);
        // Leaves spare rows below the data. The return value is the highest row number, not the
        // count: a last row 7 sets RowCount to 12 and returns 7; an empty segment sets 4 and
        // returns -1.
        seg.General.RowCount = m + 5;
        return m;
    }

    // The records own their lists by value: a copy shares nothing.
    static Segment CopySegment(const Segment& seg) { return seg; }
};

// ---- Sheet operations ------------------------------------------------------

template <class Traits>
struct SheetStore {
    using Sheet = typename Traits::Sheet;
    using Segment = typename Traits::Segment;
    using Row = typename Traits::Row;
    using Rows = RowStore<Traits>;

    // Looks at each segment in turn and does not rely on order, so it can be used before
    // SortSegments has run. Callers must repeat the lookup after a sort, as positions may have
    // changed.
    static std::int32_t IndexOfSegment(const Sheet& sheet, std::int32_t col) {
        for (std::size_t k = 0; k < sheet.Segments.size(); ++k)
            if (sheet.Segments[k].General.Col == col) return static_cast<std::int32_t>(k);
        return -1;
    }

    // Needed where ids and positions may differ, for example in transformer and reactor sheets
    // after StoreSegment, which keeps the id that came with the record.
    static std::int32_t IndexOfSegmentById(const Sheet& sheet, std::int32_t id) {
        for (std::size_t k = 0; k < sheet.Segments.size(); ++k)
            if (sheet.Segments[k].idCurrent == id) return static_cast<std::int32_t>(k);
        return -1;
    }

    // Hands out a copy with all its rows; edits take effect only when it is stored again. The
    // blank for a free column already carries Col, and only idCurrent -1 tells it from a real
    // segment.
    static Segment FindSegment(const Sheet& sheet, std::int32_t col) {
        const std::int32_t k = IndexOfSegment(sheet, col);
        if (k >= 0) return sheet.Segments[static_cast<std::size_t>(k)];
        Segment blank{};
        blank.idCurrent = -1;
        blank.General.Col = col;
        return blank;
    }

    static void StoreSegment(Sheet& sheet, std::int32_t col, const Segment& seg) {
        Segment copy = seg;
        copy.General.Col = col;
        // Refreshes the copy, so the caller's segment keeps its old marks and the stored one has
        // current marks from the start.
        if constexpr (Traits::kIsLine) RefreshLineSegment(copy);
        const std::int32_t k = IndexOfSegment(sheet, col);
        if (k >= 0)
            sheet.Segments[static_cast<std::size_t>(k)] = std::move(copy);
        else
            sheet.Segments.push_back(std::move(copy));
        // Line segments are put in column order with new ids. For the other two kinds a replaced
        // segment keeps its position and a new one stays at the end.
        if constexpr (Traits::kIsLine) SortSegments(sheet);
    }

    static Segment FindSegmentById(const Sheet& sheet, std::int32_t id) {
        const std::int32_t k = IndexOfSegmentById(sheet, id);
        if (k >= 0) return sheet.Segments[static_cast<std::size_t>(k)];
        Segment blank{};
        blank.idCurrent = -1;
        // The column is unknown when only an id was given, so it is set to -1 rather than left at
        // 0.
        blank.General.Col = -1;
        return blank;
    }

    // Keeps the segment's own Col, which is not checked against the columns already in use.
    // Neither the sort nor the line refresh runs, so a caller that needs column order or current
    // marks has to ask for them.
    static void StoreSegmentById(Sheet& sheet, std::int32_t id, const Segment& seg) {
        Segment copy = seg;
        copy.idCurrent = id;
        const std::int32_t k = IndexOfSegmentById(sheet, id);
        if (k >= 0)
            sheet.Segments[static_cast<std::size_t>(k)] = std::move(copy);
        else
            sheet.Segments.push_back(std::move(copy));
    }

    // Orders the segments only; rows inside them and their ids stay as they are. Columns 5, 2 and
    // 3 become 2, 3 and 5 with ids 0, 1 and 2.
    static void SortSegments(Sheet& sheet) {
        auto& segs = sheet.Segments;
        if (segs.size() > 1)
            std::stable_sort(segs.begin(), segs.end(), [](const Segment& a, const Segment& b) {
                return a.General.Col < b.General.Col;
            });
        for (std::size_t k = 0; k < segs.size(); ++k) segs[k].idCurrent = static_cast<std::int32_t>(k);
    }

    // Removes the segment at the column and closes the gap (also when the
    // column was empty).
    static bool DeleteSegment(Sheet& sheet, std::int32_t col) {
        const std::int32_t k = IndexOfSegment(sheet, col);
        if (k >= 0) sheet.Segments.erase(sheet.Segments.begin() + k);
        // Later columns move left by one: deleting 3 from columns 2, 3 and 5 leaves 2 and 4. The
        // order does not change by this, but the sort is still needed to renumber idCurrent after
        // the erase.
        for (auto& s : sheet.Segments)
            if (s.General.Col > col) --s.General.Col;
        SortSegments(sheet);
        return k >= 0;
    }

    // A copy of the row; a blank row (all zero, Row = number, idCurrent -1)
    // when the segment or the row is missing.
    static Row FindSheetRow(const Sheet& sheet, std::int32_t col, std::int32_t number) {
        const std::int32_t k = IndexOfSegment(sheet, col);
        if (k >= 0) {
            const Segment& seg = sheet.Segments[static_cast<std::size_t>(k)];
            const std::int32_t r = Rows::IndexOfRow(seg, number);
            // Returned as stored, with the idCurrent it has in its segment.
            if (r >= 0) return seg.Lines[static_cast<std::size_t>(r)];
        }
        Row blank{};
        blank.idCurrent = -1;
        blank.Row = number;
        return blank;
    }

    // Creates the segment when the column has none, so a row can be stored anywhere in the grid
    // without preparing it first.
    static void StoreSheetRow(Sheet& sheet, std::int32_t col, std::int32_t number, const Row& row) {
        std::int32_t k = IndexOfSegment(sheet, col);
        if (k < 0) {
            sheet.Segments.push_back(NewSegment(col));
            // The new segment is still at the end here. The sort must wait until the row is
            // stored, because it may move the segment and make k point to another one.
            k = static_cast<std::int32_t>(sheet.Segments.size()) - 1;
        }
        Rows::StoreRow(sheet.Segments[static_cast<std::size_t>(k)], number, row);
        SortSegments(sheet);
    }

    // Works across the sheet: a segment without that row still has its later rows moved up, which
    // keeps the rows of different columns side by side. Returns true when at least one segment
    // held the row.
    static bool DeleteRowNumber(Sheet& sheet, std::int32_t number) {
        bool any = false;
        for (auto& seg : sheet.Segments) {
            const std::int32_t r = Rows::IndexOfRow(seg, number);
            if (r >= 0) {
                seg.Lines.erase(seg.Lines.begin() + r);
                // Renumbers ids after the erase. Lowering the row numbers below keeps the order,
                // so no second sort of the rows is needed.
                Rows::SortRows(seg);
                any = true;
            }
            for (auto& row : seg.Lines)
                if (row.Row > number) --row.Row;
        }
        SortSegments(sheet);
        return any;
    }

    // Opens a free column at col without creating a segment: with columns 2, 3 and 5, inserting at
    // 3 gives 2, 4 and 6.
    static void InsertColumnAt(Sheet& sheet, std::int32_t col) {
        for (auto& s : sheet.Segments)
            if (s.General.Col >= col) ++s.General.Col;
        SortSegments(sheet);
    }

    // The segment at col itself stays: with columns 2, 3 and 5, inserting after 3 gives 2, 3 and
    // 6.
    static void InsertColumnAfter(Sheet& sheet, std::int32_t col) {
        for (auto& s : sheet.Segments)
            if (s.General.Col > col) ++s.General.Col;
        SortSegments(sheet);
    }

    // The row at the given number moves down too, in each segment of the sheet, and its old number
    // becomes free. Row order and row ids stay as they were, since rows shift together.
    static void InsertRowAt(Sheet& sheet, std::int32_t number) {
        for (auto& s : sheet.Segments)
            for (auto& r : s.Lines)
                if (r.Row >= number) ++r.Row;
        SortSegments(sheet);
    }

    // Starts one number later than InsertRowAt, so the given row stays in place and the free
    // number is the one below it.
    static void InsertRowAfter(Sheet& sheet, std::int32_t number) {
        for (auto& s : sheet.Segments)
            for (auto& r : s.Lines)
                if (r.Row > number) ++r.Row;
        SortSegments(sheet);
    }

    static void ShiftColumns(Sheet& sheet, std::int32_t col, std::int32_t n) {
        // Only shifts to the right are done; zero or a negative n leaves the sheet unchanged, so
        // existing columns cannot collide.
        if (n <= 0) return;
        // Ids and positions stay as they are, because equal steps for all later columns keep their
        // order. With col 3 and n 2, columns 2, 3 and 5 become 2, 5 and 7.
        for (auto& s : sheet.Segments)
            if (s.General.Col >= col) s.General.Col += n;
    }

    // Opens n free row numbers from number on, in each segment. As with ShiftColumns, a zero or
    // negative n does nothing and no sort follows.
    static void ShiftRows(Sheet& sheet, std::int32_t number, std::int32_t n) {
        if (n <= 0) return;
        for (auto& s : sheet.Segments)
            for (auto& r : s.Lines)
                if (r.Row >= number) r.Row += n;
    }

    static std::int32_t CountCells(const Sheet& sheet, std::int32_t c1, std::int32_t c2,
                                   std::int32_t r1, std::int32_t r2) {
        // Accepts the corners in either order. minmax returns references to its arguments; these
        // are the function's own parameters, so the names stay valid to the end of the call.
        const auto [col_lo, col_hi] = std::minmax(c1, c2);
        const auto [row_lo, row_hi] = std::minmax(r1, r2);
        std::int32_t count = 0;
        for (const auto& s : sheet.Segments) {
            if (s.General.Col < col_lo || s.General.Col > col_hi) continue;
            // A cell is counted when a row record exists there, whatever it contains. Both bounds
            // are included: columns 2..3 and rows 2..4 can give at most 6 while numbers are
            // unique.
            for (const auto& r : s.Lines)
                if (r.Row >= row_lo && r.Row <= row_hi) ++count;
        }
        return count;
    }

    // Removes the rows inside the rectangle; segments stay, even empty.
    static std::int32_t DeleteCells(Sheet& sheet, std::int32_t c1, std::int32_t c2,
                                    std::int32_t r1, std::int32_t r2) {
        const auto [col_lo, col_hi] = std::minmax(c1, c2);
        const auto [row_lo, row_hi] = std::minmax(r1, r2);
        std::int32_t removed = 0;
        for (auto& s : sheet.Segments) {
            if (s.General.Col < col_lo || s.General.Col > col_hi) continue;
            // Going backwards keeps the positions still to be visited valid after an erase. The
            // test happens before the decrement takes effect in the body, so an empty list is
            // skipped and the unsigned k does not wrap inside the loop.
            for (std::size_t k = s.Lines.size(); k-- > 0;) {
                const std::int32_t row = s.Lines[k].Row;
                if (row >= row_lo && row <= row_hi) {
                    s.Lines.erase(s.Lines.begin() + static_cast<std::ptrdiff_t>(k));
                    ++removed;
                }
            }
            Rows::SortRows(s);
            // The removed rows may have been the ones that set flag or Step, so the marks are
            // derived again from what is left.
            if constexpr (Traits::kIsLine) RefreshLineSegment(s);
        }
        SortSegments(sheet);
        return removed;
    }

    // Position of the segment at the column, appending a blank one named
    // "Segment" when there is none. No sort.
    static std::int32_t EnsureSegment(Sheet& sheet, std::int32_t col) {
        const std::int32_t k = IndexOfSegment(sheet, col);
        if (k >= 0) return k;
        sheet.Segments.push_back(NewSegment(col));
        // The position is good only until segments are sorted or removed. The new segment's
        // idCurrent is 0 for now, so it must be reached by this position and not by id.
        return static_cast<std::int32_t>(sheet.Segments.size()) - 1;
    }

    static std::int32_t GetMaxSegmentCol(const Sheet& sheet) {
        // An empty sheet gives -1, which UpdateColCount turns into a count of 9.
        std::int32_t m = -1;
        for (const auto& s : sheet.Segments) m = std::max(m, s.General.Col);
        return m;
    }

    static std::int32_t MaxSheetRow(const Sheet& sheet) {
        // Starts at 0, not at -1 as in GetMaxRowNumber, so a sheet without rows gives 0.
        std::int32_t m = 0;
        for (const auto& s : sheet.Segments)
            for (const auto& r : s.Lines) m = std::max(m, r.Row);
        return m;
    }

    static std::int32_t UpdateRowCount(Sheet& sheet) {
        // Keeps ten rows beyond the last used one: a highest row of 12 sets 22, and a sheet
        // without rows gets 10.
        sheet.RowCount = MaxSheetRow(sheet) + 10;
        return sheet.RowCount;
    }

    static std::int32_t UpdateColCount(Sheet& sheet) {
        // Line sheets grow with their columns, for example last column 6 gives 16. The other two
        // hold their data in one column, so the width is fixed.
        if constexpr (Traits::kIsLine)
            sheet.ColCount = GetMaxSegmentCol(sheet) + 10;
        else
            sheet.ColCount = 5;
        return sheet.ColCount;
    }

    // An independent copy of the sheet. The line instance refreshes each
    // source segment right after copying it.
    static Sheet CopySheet(Sheet& sheet) {
        // Fields are copied one by one, so a member newly added to a sheet type must be added here
        // or it is not carried over.
        Sheet copy;
        copy.idcurrent = sheet.idcurrent;
        if constexpr (Traits::kIsLine) copy.Mode = sheet.Mode;
        copy.title = sheet.title;
        copy.ColCount = sheet.ColCount;
        copy.RowCount = sheet.RowCount;
        copy.RowHight = sheet.RowHight;
        copy.ColWidth = sheet.ColWidth;
        copy.Segments.reserve(sheet.Segments.size());
        for (auto& s : sheet.Segments) {
            copy.Segments.push_back(Rows::CopySegment(s));
            // This is why the parameter is not const. The copy was taken a line earlier and
            // therefore keeps the marks as they were before the refresh.
            if constexpr (Traits::kIsLine) RefreshLineSegment(s);
        }
        return copy;
    }

    // The effect differs by kind: line sheets keep their rows and lose only the circuit lists,
    // while transformer and reactor segments lose the rows themselves. Segments stay in both
    // cases.
    static void ClearSheetRows(Sheet& sheet) {
        for (auto& s : sheet.Segments) {
            if constexpr (Traits::kIsLine)
                ClearSegmentCircuits(s);
            else
                s.Lines.clear();
        }
    }

    // Line sheets only. The body is guarded as well as the declaration:
    // clang 14 instantiates constrained members in the explicit
    // instantiations of the transformer and reactor stores.
    static void SetSegmentType(Sheet& sheet, std::int32_t col, std::int32_t type)
        requires(Traits::kIsLine) {
        if constexpr (Traits::kIsLine) {
            // Changes the type only. The segment's flag compares row types with it, so flag
            // follows at the next RefreshLineSegment. A column without a segment is ignored.
            for (auto& s : sheet.Segments)
                if (s.General.Col == col) s.General.TypeSegment = type;
        }
    }

    static std::int32_t LastSheetRow(const Sheet& sheet) requires(Traits::kIsLine) {
        // Tells a sheet without segments (-1) from one whose segments hold no rows (0), which
        // MaxSheetRow alone cannot do.
        if (sheet.Segments.empty()) return -1;
        return MaxSheetRow(sheet);
    }

private:
    static Segment NewSegment(std::int32_t col) {
        Segment seg{};
        // A placeholder, not a real position; it may equal the id of the first segment until
        // SortSegments numbers them all.
        seg.idCurrent = 0;
        seg.General.Col = col;
        seg.General.name = "Segment";
        // The conductor temperature of every new line segment; a user who
        // only enters the length calculates at it.
        if constexpr (Traits::kIsLine) seg.General.t = 20;
        return seg;
    }
};

// Matches the explicit instantiations in sheet_store.cpp: files that include this header rely on
// those instead of producing their own. A further store type needs an entry in both places.
extern template struct RowStore<LineStoreTraits>;
extern template struct RowStore<TATStoreTraits>;
extern template struct RowStore<ReacStoreTraits>;
extern template struct SheetStore<LineStoreTraits>;
extern template struct SheetStore<TATStoreTraits>;
extern template struct SheetStore<ReacStoreTraits>;

using LineSheetStore = SheetStore<LineStoreTraits>;
using TATSheetStore = SheetStore<TATStoreTraits>;
using ReacSheetStore = SheetStore<ReacStoreTraits>;

// Goes from a record type to its store, so the functions below need no traits argument. T must be
// the plain type, since the specializations of StoreTraitsOf name neither const nor references.
template <class T>
using StoreFor = SheetStore<typename StoreTraitsOf<T>::type>;
template <class T>
using RowStoreFor = RowStore<typename StoreTraitsOf<T>::type>;

// ---- The operations under their names ---------------------------------------
// Sheet operations carry one name for the three sheet types.

template <StoreSheetType S> std::int32_t IndexOfSegment(const S& s, std::int32_t col) { return StoreFor<S>::IndexOfSegment(s, col); }
template <StoreSheetType S> std::int32_t IndexOfSegmentById(const S& s, std::int32_t id) { return StoreFor<S>::IndexOfSegmentById(s, id); }
template <StoreSheetType S> auto FindSegmentById(const S& s, std::int32_t id) { return StoreFor<S>::FindSegmentById(s, id); }
// G is deduced on its own, but the call compiles only if seg can be passed as the Segment type of
// this sheet; a segment of another family is rejected.
template <StoreSheetType S, class G> void StoreSegmentById(S& s, std::int32_t id, const G& seg) { StoreFor<S>::StoreSegmentById(s, id, seg); }
template <StoreSheetType S> bool DeleteSegment(S& s, std::int32_t col) { return StoreFor<S>::DeleteSegment(s, col); }
template <StoreSheetType S> auto FindSheetRow(const S& s, std::int32_t col, std::int32_t n) { return StoreFor<S>::FindSheetRow(s, col, n); }
// The row type is likewise tied to the sheet only inside the store, where it has to match the
// sheet's Row.
template <StoreSheetType S, class R> void StoreSheetRow(S& s, std::int32_t col, std::int32_t n, const R& row) { StoreFor<S>::StoreSheetRow(s, col, n, row); }
template <StoreSheetType S> bool DeleteRowNumber(S& s, std::int32_t n) { return StoreFor<S>::DeleteRowNumber(s, n); }
template <StoreSheetType S> void InsertColumnAt(S& s, std::int32_t col) { StoreFor<S>::InsertColumnAt(s, col); }
template <StoreSheetType S> void InsertColumnAfter(S& s, std::int32_t col) { StoreFor<S>::InsertColumnAfter(s, col); }
template <StoreSheetType S> void InsertRowAt(S& s, std::int32_t n) { StoreFor<S>::InsertRowAt(s, n); }
template <StoreSheetType S> void InsertRowAfter(S& s, std::int32_t n) { StoreFor<S>::InsertRowAfter(s, n); }
template <StoreSheetType S> void ShiftColumns(S& s, std::int32_t col, std::int32_t n) { StoreFor<S>::ShiftColumns(s, col, n); }
// The second argument is the first row number that moves, the third the distance.
template <StoreSheetType S> void ShiftRows(S& s, std::int32_t row, std::int32_t n) { StoreFor<S>::ShiftRows(s, row, n); }
template <StoreSheetType S> std::int32_t CountCells(const S& s, std::int32_t c1, std::int32_t c2, std::int32_t r1, std::int32_t r2) { return StoreFor<S>::CountCells(s, c1, c2, r1, r2); }
template <StoreSheetType S> std::int32_t DeleteCells(S& s, std::int32_t c1, std::int32_t c2, std::int32_t r1, std::int32_t r2) { return StoreFor<S>::DeleteCells(s, c1, c2, r1, r2); }
template <StoreSheetType S> std::int32_t EnsureSegment(S& s, std::int32_t col) { return StoreFor<S>::EnsureSegment(s, col); }
template <StoreSheetType S> std::int32_t GetMaxSegmentCol(const S& s) { return StoreFor<S>::GetMaxSegmentCol(s); }
template <StoreSheetType S> std::int32_t MaxSheetRow(const S& s) { return StoreFor<S>::MaxSheetRow(s); }
template <StoreSheetType S> std::int32_t UpdateRowCount(S& s) { return StoreFor<S>::UpdateRowCount(s); }
template <StoreSheetType S> std::int32_t UpdateColCount(S& s) { return StoreFor<S>::UpdateColCount(s); }
// Takes a modifiable sheet because copying a line sheet refreshes the source's marks; a const
// sheet cannot be passed.
template <StoreSheetType S> S CopySheet(S& s) { return StoreFor<S>::CopySheet(s); }
template <StoreSheetType S> void ClearSheetRows(S& s) { StoreFor<S>::ClearSheetRows(s); }
// Plain functions for the line type only, as the store members behind them are constrained to it.
inline void SetSegmentType(struct_sheetLC& s, std::int32_t col, std::int32_t type) { LineSheetStore::SetSegmentType(s, col, type); }
inline std::int32_t LastSheetRow(const struct_sheetLC& s) { return LineSheetStore::LastSheetRow(s); }

// Per-instance names of find, store and sort.
inline struct_varSegment_LC FindLineSegment(const struct_sheetLC& s, std::int32_t col) { return LineSheetStore::FindSegment(s, col); }
inline struct_varSegment_TAT FindTATSegment(const struct_sheetTATs& s, std::int32_t col) { return TATSheetStore::FindSegment(s, col); }
inline struct_varSegment_Reac FindReacSegment(const struct_sheetREACs& s, std::int32_t col) { return ReacSheetStore::FindSegment(s, col); }
inline void StoreLineSegment(struct_sheetLC& s, std::int32_t col, const struct_varSegment_LC& seg) { LineSheetStore::StoreSegment(s, col, seg); }
// The segment lands where the column's old one stood or at the end. Call SortTATSegments
// afterwards if column order or fresh ids are needed; StoreLineSegment does that itself.
inline void StoreTATSegment(struct_sheetTATs& s, std::int32_t col, const struct_varSegment_TAT& seg) { TATSheetStore::StoreSegment(s, col, seg); }
inline void StoreReacSegment(struct_sheetREACs& s, std::int32_t col, const struct_varSegment_Reac& seg) { ReacSheetStore::StoreSegment(s, col, seg); }
inline void SortLineSegments(struct_sheetLC& s) { LineSheetStore::SortSegments(s); }
inline void SortTATSegments(struct_sheetTATs& s) { TATSheetStore::SortSegments(s); }
inline void SortReacSegments(struct_sheetREACs& s) { ReacSheetStore::SortSegments(s); }
// Same lookup as the per-type names above, for code that is itself a template over the sheet type.
template <StoreSheetType S> auto FindSegment(const S& s, std::int32_t col) { return StoreFor<S>::FindSegment(s, col); }
template <StoreSheetType S, class G> void StoreSegment(S& s, std::int32_t col, const G& seg) { StoreFor<S>::StoreSegment(s, col, seg); }
template <StoreSheetType S> void SortSegments(S& s) { StoreFor<S>::SortSegments(s); }

// Row operations: one name for the three segment types where the system
// uses one, per-type names for find, store, sort and copy.
template <StoreSegmentType G> std::int32_t IndexOfRow(const G& g, std::int32_t n) { return RowStoreFor<G>::IndexOfRow(g, n); }
template <StoreSegmentType G> std::int32_t IndexOfRowById(const G& g, std::int32_t id) { return RowStoreFor<G>::IndexOfRowById(g, id); }
template <StoreSegmentType G> auto FindRowById(const G& g, std::int32_t id) { return RowStoreFor<G>::FindRowById(g, id); }
template <StoreSegmentType G, class R> void StoreRowById(G& g, std::int32_t id, const R& row) { RowStoreFor<G>::StoreRowById(g, id, row); }
// Acts on one segment only, so rows in other columns keep their numbers. DeleteRowNumber is the
// counterpart for the whole sheet.
template <StoreSegmentType G> bool DeleteRow(G& g, std::int32_t n) { return RowStoreFor<G>::DeleteRow(g, n); }
template <StoreSegmentType G> std::int32_t GetMaxRowNumber(const G& g) { return RowStoreFor<G>::GetMaxRowNumber(g); }
template <StoreSegmentType G> std::int32_t UpdateSegmentRowCount(G& g) { return RowStoreFor<G>::UpdateSegmentRowCount(g); }

// A missing row comes back with the default earth data and cable temperature, whereas FindSheetRow
// on a line sheet answers with zeros there.
inline struct_varLC FindLineRow(const struct_varSegment_LC& g, std::int32_t n) { return RowStore<LineStoreTraits>::FindRow(g, n); }
inline struct_varTAT FindTATRow(const struct_varSegment_TAT& g, std::int32_t n) { return RowStore<TATStoreTraits>::FindRow(g, n); }
inline struct_varReac FindReacRow(const struct_varSegment_Reac& g, std::int32_t n) { return RowStore<ReacStoreTraits>::FindRow(g, n); }
// Also refreshes the segment's marks, so flag and Step may change along with the stored row.
inline void StoreLCRow(struct_varSegment_LC& g, std::int32_t n, const struct_varLC& row) { RowStore<LineStoreTraits>::StoreRow(g, n, row); }
inline void StoreTATRow(struct_varSegment_TAT& g, std::int32_t n, const struct_varTAT& row) { RowStore<TATStoreTraits>::StoreRow(g, n, row); }
inline void StoreReacRow(struct_varSegment_Reac& g, std::int32_t n, const struct_varReac& row) { RowStore<ReacStoreTraits>::StoreRow(g, n, row); }
// Orders and renumbers only; the derived marks of the segment are not recomputed.
inline void SortLCRows(struct_varSegment_LC& g) { RowStore<LineStoreTraits>::SortRows(g); }
inline void SortTATRows(struct_varSegment_TAT& g) { RowStore<TATStoreTraits>::SortRows(g); }
inline void SortReacRows(struct_varSegment_Reac& g) { RowStore<ReacStoreTraits>::SortRows(g); }
// Leaves the source untouched, marks included, unlike CopySheet on a line sheet.
inline struct_varSegment_LC CopyLineSegment(const struct_varSegment_LC& g) { return RowStore<LineStoreTraits>::CopySegment(g); }
inline struct_varSegment_TAT CopyTATSegment(const struct_varSegment_TAT& g) { return RowStore<TATStoreTraits>::CopySegment(g); }
inline struct_varSegment_Reac CopyReacSegment(const struct_varSegment_Reac& g) { return RowStore<ReacStoreTraits>::CopySegment(g); }

}  // namespace korv::model
