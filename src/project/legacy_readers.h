#pragma once
// Readers that turn a prepared copy of a legacy study (legacy_study.h) into
// a task: the four sheet tables onto the five sheet lists, header cells into
// segments, data cells into rows, with the stored results of transformer
// and reactor rows.
//
// What the task files cannot hold is refused here, naming the table, the
// row (its rowid, as any SQLite browser shows it) and the column, so that
// every imported task saves and opens again: numbers that are not finite,
// subdivision and bundle counts out of range, cells outside the grid, two
// segments in one column and two rows with one number.

#include <cstdint>
#include <string>

#include "catalog/catalog_db.h"
#include "model/task_records.h"

namespace korv::project {

// The name under which the readers' queries select each row's rowid.
inline constexpr const char* kLegacyRowIdColumn = "korv_rowid";

// The current row of a query on one legacy table; the typed reads raise
// EConvertError "Invalid legacy study: <table> rowid <n>, column <column>:
// <reason>" for a value the task cannot take.
class TLegacyRow {
public:
    TLegacyRow(const catalog::TCatalogQuery& query, std::string table) : query_(query), table_(std::move(table)) {}

    const std::string& Table() const { return table_; }
    bool Has(const std::string& column) const { return query_.FindField(column) != nullptr; }
    // Finite.
    double Real(const std::string& column) const;
    // Fits an int; the second form also lo..hi.
    std::int32_t Int(const std::string& column) const;
    std::int32_t IntIn(const std::string& column, std::int32_t lo, std::int32_t hi) const;
    std::int64_t Int64(const std::string& column) const;
    std::uint8_t Byte(const std::string& column) const;
    bool Bool(const std::string& column) const;
    // UTF-8; texts that are not are read as Windows-1251.
    std::string Text(const std::string& column) const;

    // "<table> rowid <n>" and, when column is not empty, ", column <column>".
    std::string Place(const std::string& column = "") const;
    [[noreturn]] void Refuse(const std::string& column, const std::string& reason) const;

private:
    const catalog::TCatalogField& Field(const std::string& column) const { return query_.FieldByName(column); }
    // read(field), a conversion error refused as "'<text>' is not <expected>".
    template <class Read>
    auto Converted(const std::string& column, const char* expected, Read read) const;
    const catalog::TCatalogQuery& query_;
    std::string table_;
};

// A new task from the study at path. Database and conversion errors met
// while reading, and the values refused above, are raised as
// ELegacyTaskFormat with the same message.
model::struct_Task ImportLegacyStudyData(const std::string& path);

// Fills the pair from the columns "c_" + name + "_z1_r" ... "_z0_k" of the
// row when the first of them exists; the pair stays zero otherwise. The
// other seven are then required.
void ReadLegacyResultColumns(const TLegacyRow& row, const std::string& name, model::struct_Z01& pair);

}  // namespace korv::project
