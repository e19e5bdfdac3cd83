#pragma once
// Small builders and a compact text picture of a sheet, so that the editing
// tests can state a sheet before and after an operation in one line.
//
// Picture: segments in list order, separated by spaces; each is its column,
// "c" when it is a cable segment, ":" and its rows in list order as row
// number followed by the row's tag (kept in the row's name). A cable row in an
// overhead segment (or the other way round) is marked with "'".
// Example: "2:2a,3b 4c:2x" = column 2 with rows 2 (a) and 3 (b), cable column 4
// with row 2 (x).

#include <string>
#include <vector>

#include "model/copy_buffer.h"
#include "model/sheet_store.h"

namespace korv::model::test {

struct Cell {
    int col;
    int row;
    std::string tag;
    int type = 0;  // typeLC of the row (and TypeSegment of a new segment)
};

inline struct_varLC LineRow(int row, const std::string& tag, int type = 0) {
    struct_varLC r{};
    r.Row = row;
    r.typeLC = type;
    r.Cable.Name = tag;
    return r;
}

// A sorted line sheet; each segment takes the type of its first cell.
inline struct_sheetLC MakeLineSheet(const std::vector<Cell>& cells) {
    struct_sheetLC sheet{};
    for (const auto& c : cells) {
        int at = -1;
        for (std::size_t i = 0; i < sheet.Segments.size(); ++i)
            if (sheet.Segments[i].General.Col == c.col) at = static_cast<int>(i);
        if (at < 0) {
            struct_varSegment_LC seg{};
            seg.General.Col = c.col;
            seg.General.TypeSegment = c.type;
            seg.General.name = "S" + std::to_string(c.col);
            sheet.Segments.push_back(seg);
            at = static_cast<int>(sheet.Segments.size()) - 1;
        }
        sheet.Segments[at].Lines.push_back(LineRow(c.row, c.tag, c.type));
    }
    for (auto& seg : sheet.Segments) SortLCRows(seg);
    SortSegments(sheet);
    return sheet;
}

template <class Sheet>
Sheet MakeEquipmentSheet(const std::vector<Cell>& cells) {
    Sheet sheet{};
    for (const auto& c : cells) {
        int at = -1;
        for (std::size_t i = 0; i < sheet.Segments.size(); ++i)
            if (sheet.Segments[i].General.Col == c.col) at = static_cast<int>(i);
        if (at < 0) {
            sheet.Segments.emplace_back();
            sheet.Segments.back().General.Col = c.col;
            at = static_cast<int>(sheet.Segments.size()) - 1;
        }
        auto& row = sheet.Segments[at].Lines.emplace_back();
        row.Row = c.row;
        row.Name = c.tag;
    }
    return sheet;
}

inline std::string Picture(const struct_sheetLC& sheet) {
    std::string out;
    for (const auto& seg : sheet.Segments) {
        if (!out.empty()) out += ' ';
        out += std::to_string(seg.General.Col) + (seg.General.TypeSegment == 1 ? "c" : "") + ":";
        bool first = true;
        for (const auto& r : seg.Lines) {
            if (!first) out += ',';
            first = false;
            out += std::to_string(r.Row) + r.Cable.Name + (r.typeLC != seg.General.TypeSegment ? "'" : "");
        }
    }
    return out;
}

template <class Sheet>
std::string EquipmentPicture(const Sheet& sheet) {
    std::string out;
    for (const auto& seg : sheet.Segments) {
        if (!out.empty()) out += ' ';
        out += std::to_string(seg.General.Col) + ":";
        bool first = true;
        for (const auto& r : seg.Lines) {
            if (!first) out += ',';
            first = false;
            out += std::to_string(r.Row) + r.Name;
        }
    }
    return out;
}

// Segments ascending by column and rows by number, each idCurrent equal to
// its position.
template <class Sheet>
bool SortedAndNumbered(const Sheet& sheet) {
    for (std::size_t i = 0; i < sheet.Segments.size(); ++i) {
        const auto& seg = sheet.Segments[i];
        if (seg.idCurrent != static_cast<int>(i)) return false;
        if (i > 0 && sheet.Segments[i - 1].General.Col >= seg.General.Col) return false;
        for (std::size_t j = 0; j < seg.Lines.size(); ++j) {
            if (seg.Lines[j].idCurrent != static_cast<int>(j)) return false;
            if (j > 0 && seg.Lines[j - 1].Row >= seg.Lines[j].Row) return false;
        }
    }
    return true;
}

}  // namespace korv::model::test
