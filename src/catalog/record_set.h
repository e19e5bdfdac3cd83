#pragma once
// A record set over one catalog query: the rows are read once into memory
// with their column names, declared types and keys; the rows can be edited
// one at a time (browse, edit and insert states), and the edits wait in a
// change log until they are applied together in one transaction or
// cancelled. A record filter narrows the rows shown without asking the
// database again, and a current row moves with scroll events.
//
// The statements it runs are built from the program's own table and column
// names, each quoted; every value travels as a bound parameter.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/catalog_db.h"

namespace korv::catalog {

// Statement text with the values bound to its named parameters (":name").
using TCatalogParams = std::vector<std::pair<std::string, TCatalogValue>>;
struct TCatalogStatement {
    std::string sql;
    TCatalogParams params;
    bool operator==(const TCatalogStatement&) const = default;
};

enum class TRecordFieldType { Integer, Float, String, Boolean, DateTime, Blob };

struct TRecordField {
    std::string name;           // as the statement names the column
    std::string declared_type;  // as the table declares it; empty for an expression
    TRecordFieldType type = TRecordFieldType::String;
    bool read_only = false;     // the key column, numbered by the database
};

// The field type a declared column type stands for (SQLite's affinity
// rules, with BOOLEAN and DATETIME told apart).
TRecordFieldType FieldTypeOfDeclared(std::string_view declared);

// The text a value is shown and edited as: empty for NULL, integers in
// decimal, reals in the general format with 15 digits.
std::string CatalogValueText(const TCatalogValue& v);
// A value typed as text, converted to the field's type. Empty text is NULL
// for every type but text. Raises EConvertError when a number field gets
// text that is no number.
TCatalogValue CatalogValueFromText(const TRecordField& field, std::string_view text);
// Whether a stored and an edited value are the same for the field: texts
// after trimming both, numbers by value.
bool SameCatalogValue(const TRecordField& field, const TCatalogValue& a, const TCatalogValue& b);

// The values of one row seen through its fields. Fields are found by name
// without regard to ASCII case; an unknown name raises EDatabaseError
// "Field '<name>' not found".
class TRecord {
public:
    TRecord(const std::vector<TRecordField>& fields, std::vector<TCatalogValue>& values)
        : fields_(&fields), values_(&values) {}

    const std::vector<TRecordField>& Fields() const { return *fields_; }
    int FieldIndex(std::string_view name) const;
    bool HasField(std::string_view name) const { return FieldIndex(name) >= 0; }

    const TCatalogValue& Value(std::string_view name) const;
    const TCatalogValue& ValueAt(int index) const { return values_->at(static_cast<std::size_t>(index)); }
    bool IsNull(std::string_view name) const;
    std::string AsString(std::string_view name) const;
    // NULL gives 0; text that is no number gives NaN, so that a comparison
    // with it fails.
    double AsFloat(std::string_view name) const;
    // NULL gives 0; raises EConvertError for anything that is no integer.
    std::int64_t AsInteger(std::string_view name) const;

    void SetValue(std::string_view name, TCatalogValue v);
    void SetValueAt(int index, TCatalogValue v);
    // Raises EConvertError (the value stays as it was).
    void SetText(std::string_view name, std::string_view text);
    void SetTextAt(int index, std::string_view text);

private:
    int Require(std::string_view name) const;
    const std::vector<TRecordField>* fields_;
    std::vector<TCatalogValue>* values_;
};

enum class TRecordSetState { Inactive, Browse, Edit, Insert };

class TCatalogRecordSet {
public:
    using Filter = std::function<bool(const TRecord&)>;

    explicit TCatalogRecordSet(TCatalogDatabase& db);
    virtual ~TCatalogRecordSet();
    TCatalogRecordSet(const TCatalogRecordSet&) = delete;
    TCatalogRecordSet& operator=(const TCatalogRecordSet&) = delete;

    TCatalogDatabase& Database() const { return db_; }

    // The statement that reads the rows, and the table the change log is
    // written to (a name of the program's own).
    void SetStatement(TCatalogStatement statement) { statement_ = std::move(statement); }
    const TCatalogStatement& Statement() const { return statement_; }
    void SetUpdateTable(std::string table) { table_ = std::move(table); }
    const std::string& UpdateTable() const { return table_; }

    // Reads every row and makes the first one current. A read transaction
    // this opening started ends with it, so the set holds no lock on the
    // file. Failure: the error of OpenCatalogSQL, the set stays closed.
    void Open();
    // Drops the rows, the open edit and the change log.
    void Close();
    bool Active() const { return state_ != TRecordSetState::Inactive; }
    TRecordSetState State() const { return state_; }
    bool Editing() const { return state_ == TRecordSetState::Edit || state_ == TRecordSetState::Insert; }

    const std::vector<TRecordField>& Fields() const { return fields_; }
    int FieldIndex(std::string_view name) const;
    // The key column "Tag" (any letter case); -1 when the statement has none.
    int KeyField() const { return key_field_; }

    // The rows shown: not deleted and, while filtering is on, accepted by
    // the filter.
    int RecordCount() const { return static_cast<int>(view_.size()); }
    bool IsEmpty() const { return view_.empty(); }
    // Index of the current row among the rows shown; -1 when there is none.
    int RecNo() const { return current_; }
    // A shown row's value; the current row shows its open edit.
    const TCatalogValue& Cell(int row, int field) const;
    std::string CellText(int row, int field) const { return CatalogValueText(Cell(row, field)); }
    // The stored value (as read or last applied) of a shown row.
    const TCatalogValue& OldCell(int row, int field) const;
    // Key of a shown row; 0 for a row not stored yet.
    std::int64_t RowKey(int row) const;

    // Moving first leaves an open edit (CheckBrowseMode); false, with
    // nothing moved, when that was refused. after_scroll follows a move to
    // another row.
    bool MoveTo(int row);
    bool First() { return MoveTo(0); }
    bool Prior() { return MoveTo(current_ - 1); }
    bool Next() { return MoveTo(current_ + 1); }
    bool Last() { return MoveTo(RecordCount() - 1); }
    // Moves to the shown row whose key is tag; false when there is none.
    bool LocateKey(std::int64_t tag);

    // The current row: its open edit while editing. Empty set: raises
    // EDatabaseError "Empty catalog record".
    TRecord Current();
    const std::vector<TCatalogValue>& CurrentValues() const;
    const std::vector<TCatalogValue>& CurrentOldValues() const;

    // Browse to edit on the current row (nothing on an empty set).
    void Edit();
    // Leaves an open edit, then appends an empty row and edits it.
    bool Append();
    // Sets a field of the current row, opening an edit first.
    void SetFieldValue(int field, TCatalogValue v);
    void SetFieldText(int field, std::string_view text);
    // Stores the open edit into its row and logs the row: before_post first
    // (it raises to refuse, and the edit stays open). Returns false when a
    // descendant declined; true otherwise (also when there was nothing to
    // post).
    virtual bool Post();
    // Drops the open edit; an appended row goes away and the row that was
    // current before becomes current again.
    virtual void Cancel();
    // Leaves an open edit, then marks the current row deleted (a row not
    // stored yet just goes). false when leaving the edit was refused or the
    // set is empty.
    virtual bool Delete();
    // Posts an open edit; false when that was refused.
    bool CheckBrowseMode();

    // Rows with pending changes.
    int ChangeCount() const { return static_cast<int>(log_.size()); }
    // Writes every pending change in one transaction and commits it; the
    // log is then merged (the rows count as stored, new rows get their
    // keys). Any failure rolls the whole transaction back, keeps the log as
    // it was and passes the error on. A row that another program deleted
    // or whose key changed fails with the text of "catalog.record_changed".
    void ApplyUpdates();
    // Forgets every pending change: rows get their stored values back,
    // deleted rows return, new rows go.
    void CancelUpdates();

    void SetFilter(Filter f);
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }
    // Runs the filter over the rows again, keeping the current row when it
    // is still shown.
    void Refilter();
    // A filter that accepts a row when text occurs in the text of the field
    // named field, both case-folded (Unicode, whatever the locale); empty
    // text accepts every row.
    static Filter TextFilter(std::string field, std::string_view text);

    // Refuses a post by raising; may change the values first.
    std::function<void(TRecord&)> before_post;
    // The current row changed (a move, an opening, a deletion).
    std::function<void()> after_scroll;
    // A shown value, the state or the current row changed.
    std::function<void()> data_changed;

protected:
    void NotifyChanged();

private:
    enum class RowStatus { Stored, Modified, Inserted, Deleted };
    struct Row {
        std::vector<TCatalogValue> values;
        std::vector<TCatalogValue> stored;
        RowStatus status = RowStatus::Stored;
        bool logged = false;
    };

    Row* CurrentRow() const;
    void RebuildView(const Row* keep);
    void SetCurrent(int index, bool notify_scroll);
    void Log(Row* row);
    void Unlog(Row* row);
    void RemoveRow(Row* row);
    bool Accepts(Row& row);

    TCatalogDatabase& db_;
    TCatalogStatement statement_;
    std::string table_;
    std::vector<TRecordField> fields_;
    int key_field_ = -1;
    std::vector<std::unique_ptr<Row>> rows_;
    std::vector<Row*> view_;
    std::vector<Row*> log_;
    int current_ = -1;
    TRecordSetState state_ = TRecordSetState::Inactive;
    std::vector<TCatalogValue> buffer_;
    std::vector<TCatalogValue> scratch_;
    Row* appended_ = nullptr;
    Row* before_append_ = nullptr;  // current row when the append began
    Filter filter_;
    bool filtered_ = false;
};

// The statements the change log writes, each value bound: the INSERT of a
// new row's non-NULL values (DEFAULT VALUES when there is none), the UPDATE
// of the columns whose value differs from the stored one (nullopt when none
// does), and the DELETE by key.
TCatalogStatement CatalogInsertStatement(const std::string& table, const std::vector<TRecordField>& fields,
                                         const std::vector<TCatalogValue>& values);
std::optional<TCatalogStatement> CatalogUpdateStatement(const std::string& table,
                                                        const std::vector<TRecordField>& fields,
                                                        const std::vector<TCatalogValue>& stored,
                                                        const std::vector<TCatalogValue>& values, int key_field);
TCatalogStatement CatalogDeleteStatement(const std::string& table, const std::vector<TRecordField>& fields,
                                         const std::vector<TCatalogValue>& stored, int key_field);

// The first column of every row of a statement, read through a query that
// holds no lock afterwards (a read transaction it started ends).
std::vector<TCatalogValue> ReadCatalogColumn(TCatalogDatabase& db, const TCatalogStatement& statement);

}  // namespace korv::catalog
