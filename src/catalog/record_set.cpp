/*
 * Keeps the rows of one SQL query in memory, lets them be edited one at a time and writes the
 * collected edits back as INSERT, UPDATE and DELETE statements. Open fills rows_, which owns the
 * rows; view_ points to the shown ones and current_ is an index into view_. Edit and Append copy a
 * row's values into buffer_, Post puts the buffer back into the row and the row into log_, and
 * ApplyUpdates runs log_ as one transaction. Each row holds its values twice, as edited and as
 * stored, so that changes can be detected and undone.
 */
#include "catalog/record_set.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/languages.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"

namespace korv::catalog {

using base::EConvertError;
using base::EDatabaseError;

// ------------------------------------------------------------------ values

TRecordFieldType FieldTypeOfDeclared(std::string_view declared) {
    // The order of the tests decides for names that fit several: INT is looked for before CHAR, as
    // in SQLite's own rules, so POINT counts as Integer because it contains INT. TIMESTAMP becomes
    // DateTime through TIME, while REAL or DECIMAL(10,2) match nothing and end as Float.
    const std::string d = base::AsciiUpper(declared);
    auto has = [&](const char* s) { return d.find(s) != std::string::npos; };
    if (d.empty()) return TRecordFieldType::String;
    if (has("BOOL")) return TRecordFieldType::Boolean;
    if (has("INT")) return TRecordFieldType::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return TRecordFieldType::String;
    if (has("BLOB")) return TRecordFieldType::Blob;
    if (has("DATE") || has("TIME")) return TRecordFieldType::DateTime;
    return TRecordFieldType::Float;
}

std::string CatalogValueText(const TCatalogValue& v) {
    // The case numbers are the positions of the alternatives in TCatalogValue. Reordering that
    // variant without changing them would make std::get throw. NULL has no case of its own and
    // takes the default.
    switch (v.index()) {
        case 1: return std::to_string(std::get<std::int64_t>(v));
        case 2: return base::FormatGeneral(std::get<double>(v), 15);
        case 3: return std::get<std::string>(v);
        case 4: return std::get<TCatalogBlob>(v).bytes;
        default: return "";
    }
}

namespace {

bool IsNullValue(const TCatalogValue& v) { return std::holds_alternative<std::nullptr_t>(v); }

// Reals stay reals in a real column even when SQLite stored them as
// integers, so that stored and typed values compare alike.
TCatalogValue Normalized(const TRecordField& f, TCatalogValue v) {
    // Variants holding different alternatives are unequal, so an integer 3 would differ from a
    // typed 3.0 and an untouched field would look changed. Converting here makes both 3.0.
    if (f.type == TRecordFieldType::Float && std::holds_alternative<std::int64_t>(v))
        return static_cast<double>(std::get<std::int64_t>(v));
    return v;
}

// Gives false for NULL, text and blobs and then leaves out as it was, so a caller's starting value
// survives.
bool NumberOf(const TCatalogValue& v, double& out) {
    if (std::holds_alternative<std::int64_t>(v)) {
        out = static_cast<double>(std::get<std::int64_t>(v));
        return true;
    }
    if (std::holds_alternative<double>(v)) {
        out = std::get<double>(v);
        return true;
    }
    return false;
}

TCatalogValue FromField(const TCatalogField& f) {
    // SQLite keeps a type with each value, not just with the column, so the alternative is chosen
    // from what this row holds. An INTEGER column may therefore still yield text.
    switch (f.StorageType()) {
        case SQLITE_INTEGER: return f.AsInteger();
        case SQLITE_FLOAT: return f.AsFloat();
        case SQLITE_TEXT: return f.Bytes();
        case SQLITE_BLOB: return TCatalogBlob{f.Bytes()};
        default: return nullptr;
    }
}

}  // namespace

TCatalogValue CatalogValueFromText(const TRecordField& field, std::string_view text) {
    const std::string trimmed = base::Trim(text);
    switch (field.type) {
        // Text is kept exactly as typed, blanks included, and empty text stays an empty string
        // instead of becoming NULL.
        case TRecordFieldType::String: return std::string(text);
        case TRecordFieldType::DateTime:
            if (trimmed.empty()) return nullptr;
            return std::string(text);
        case TRecordFieldType::Blob: return TCatalogBlob{std::string(text)};
        case TRecordFieldType::Integer: {
            if (trimmed.empty()) return nullptr;
            std::int64_t v = 0;
            if (base::TryParseInt(trimmed, v)) return v;
            throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
        }
        case TRecordFieldType::Float: {
            if (trimmed.empty()) return nullptr;
            double v = 0;
            // The finite test turns away infinity and NaN even when the parser accepts them, so
            // neither gets into a record by typing.
            if (base::TryParseDoubleLenient(trimmed, v) && std::isfinite(v)) return v;
            throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
        }
        case TRecordFieldType::Boolean: {
            if (trimmed.empty()) return nullptr;
            // Booleans are held as the integers 1 and 0, so " yes " is accepted here and shown
            // afterwards as "1".
            const std::string w = base::AsciiUpper(trimmed);
            if (w == "1" || w == "Y" || w == "YES" || w == "T" || w == "TRUE") return std::int64_t{1};
            if (w == "0" || w == "N" || w == "NO" || w == "F" || w == "FALSE") return std::int64_t{0};
            throw EConvertError("'" + std::string(text) + "' is not a valid boolean value");
        }
    }
    return nullptr;
}

// This is looser than the == that Post and CatalogUpdateStatement use: "abc " and "abc" are the
// same here but count as a change there. For text and date fields NULL also equals empty text,
// since both give "".
bool SameCatalogValue(const TRecordField& field, const TCatalogValue& a, const TCatalogValue& b) {
    switch (field.type) {
        case TRecordFieldType::String:
        case TRecordFieldType::DateTime:
            return base::Trim(CatalogValueText(a)) == base::Trim(CatalogValueText(b));
        // Both NULL and an empty blob have the text "", so the NULL test is what tells them apart.
        case TRecordFieldType::Blob: return IsNullValue(a) == IsNullValue(b) && CatalogValueText(a) == CatalogValueText(b);
        default: break;
    }
    // From here on NULL equals only NULL. Integers and reals meet as doubles, so 1 equals 1.0; a
    // value that is no number, such as text SQLite kept in an integer column, is compared by its
    // text.
    if (IsNullValue(a) || IsNullValue(b)) return IsNullValue(a) && IsNullValue(b);
    double x = 0, y = 0;
    if (NumberOf(a, x) && NumberOf(b, y)) return x == y;
    return CatalogValueText(a) == CatalogValueText(b);
}

// ------------------------------------------------------------------ record

int TRecord::FieldIndex(std::string_view name) const {
    // The first match wins, so when a query returns two columns of the same name, the later one
    // can be reached only by index.
    for (std::size_t i = 0; i < fields_->size(); ++i)
        if (base::AsciiEqualIgnoreCase((*fields_)[i].name, name)) return static_cast<int>(i);
    return -1;
}

int TRecord::Require(std::string_view name) const {
    int i = FieldIndex(name);
    if (i < 0) throw EDatabaseError("Field '" + std::string(name) + "' not found");
    return i;
}

const TCatalogValue& TRecord::Value(std::string_view name) const { return ValueAt(Require(name)); }

bool TRecord::IsNull(std::string_view name) const { return IsNullValue(Value(name)); }

std::string TRecord::AsString(std::string_view name) const { return CatalogValueText(Value(name)); }

double TRecord::AsFloat(std::string_view name) const {
    const TCatalogValue& v = Value(name);
    if (IsNullValue(v)) return 0;
    double d = 0;
    if (NumberOf(v, d)) return d;
    if (std::holds_alternative<std::string>(v) && base::TryParseDoubleLenient(std::get<std::string>(v), d)) return d;
    return std::numeric_limits<double>::quiet_NaN();
}

std::int64_t TRecord::AsInteger(std::string_view name) const {
    const TCatalogValue& v = Value(name);
    if (IsNullValue(v)) return 0;
    if (std::holds_alternative<std::int64_t>(v)) return std::get<std::int64_t>(v);
    if (std::holds_alternative<double>(v)) {
        double d = std::get<double>(v);
        // A real is cut toward zero: 3.9 gives 3 and -3.9 gives -3. The bound lies just under
        // 2^63, about 9.223e18, because casting a larger double to int64 is undefined. NaN,
        // infinity and larger values fall through to the exception.
        if (std::isfinite(d) && std::fabs(d) < 9.2e18) return static_cast<std::int64_t>(d);
    }
    std::int64_t i = 0;
    if (std::holds_alternative<std::string>(v) && base::TryParseInt(base::Trim(std::get<std::string>(v)), i)) return i;
    throw EConvertError("'" + CatalogValueText(v) + "' is not a valid integer value (field " + std::string(name) + ")");
}

void TRecord::SetValue(std::string_view name, TCatalogValue v) { SetValueAt(Require(name), std::move(v)); }

void TRecord::SetValueAt(int index, TCatalogValue v) {
    // at() checks the index, a negative one included, before the unchecked write to values_ below.
    // That write relies on there being one value per field.
    const TRecordField& f = fields_->at(static_cast<std::size_t>(index));
    (*values_)[static_cast<std::size_t>(index)] = Normalized(f, std::move(v));
}

void TRecord::SetText(std::string_view name, std::string_view text) { SetTextAt(Require(name), text); }

void TRecord::SetTextAt(int index, std::string_view text) {
    // The conversion runs before the store, so text that does not convert raises while the old
    // value is still in place.
    SetValueAt(index, CatalogValueFromText(fields_->at(static_cast<std::size_t>(index)), text));
}

// -------------------------------------------------------------- statements

namespace {

// Names count from v1. Callers pass the number of parameters bound so far, so skipped columns
// leave no gaps and no name can collide with "key".
std::string ParamName(std::size_t i) { return "v" + std::to_string(i + 1); }

// Takes the key from the stored values, since the row has to be found in the table under the key
// it was read with. It also checks key_field, which lets the callers index fields with it
// afterwards.
const TCatalogValue& KeyValue(const std::vector<TRecordField>& fields, const std::vector<TCatalogValue>& stored,
                              int key_field) {
    if (key_field < 0 || key_field >= static_cast<int>(fields.size()))
        throw EDatabaseError("The table has no key column Tag");
    const TCatalogValue& key = stored.at(static_cast<std::size_t>(key_field));
    if (IsNullValue(key)) throw EDatabaseError(app::LangText("catalog.record_changed"));
    return key;
}

}  // namespace

TCatalogStatement CatalogInsertStatement(const std::string& table, const std::vector<TRecordField>& fields,
                                         const std::vector<TCatalogValue>& values) {
    TCatalogStatement s;
    std::string columns, marks;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // NULL columns are left out so that the database can fill in its defaults and number the
        // key. With Tag NULL, Name "a" and Size NULL, just Name is listed, with the mark :v1.
        if (fields[i].read_only || IsNullValue(values.at(i))) continue;
        const std::string p = ParamName(s.params.size());
        if (!columns.empty()) {
            columns += ",";
            marks += ",";
        }
        columns += QuoteSQLIdent(fields[i].name);
        marks += ":" + p;
        s.params.emplace_back(p, values[i]);
    }
    if (columns.empty())
        s.sql = "INSERT INTO " + QuoteSQLIdent(table) + " DEFAULT VALUES";
    else
        s.sql = "INSERT INTO " + QuoteSQLIdent(table) + "(" + columns + ") VALUES(" + marks + ")";
    return s;
}

std::optional<TCatalogStatement> CatalogUpdateStatement(const std::string& table,
                                                        const std::vector<TRecordField>& fields,
                                                        const std::vector<TCatalogValue>& stored,
                                                        const std::vector<TCatalogValue>& values, int key_field) {
    TCatalogStatement s;
    std::string sets;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The comparison is exact, by type and by value. Unlike in the insert, a value changed to
        // NULL is bound and written, because the column may hold something else in the table.
        if (fields[i].read_only || stored.at(i) == values.at(i)) continue;
        const std::string p = ParamName(s.params.size());
        if (!sets.empty()) sets += ",";
        sets += QuoteSQLIdent(fields[i].name) + "=:" + p;
        s.params.emplace_back(p, values[i]);
    }
    // Decided before the key is looked up, so an unchanged row gives nullopt even when the query
    // has no key column.
    if (sets.empty()) return std::nullopt;
    const TCatalogValue& key = KeyValue(fields, stored, key_field);
    s.sql = "UPDATE " + QuoteSQLIdent(table) + " SET " + sets + " WHERE " +
            QuoteSQLIdent(fields[static_cast<std::size_t>(key_field)].name) + "=:key";
    s.params.emplace_back("key", key);
    return s;
}

TCatalogStatement CatalogDeleteStatement(const std::string& table, const std::vector<TRecordField>& fields,
                                         const std::vector<TCatalogValue>& stored, int key_field) {
    const TCatalogValue& key = KeyValue(fields, stored, key_field);
    return {"DELETE FROM " + QuoteSQLIdent(table) + " WHERE " +
                QuoteSQLIdent(fields[static_cast<std::size_t>(key_field)].name) + "=:key",
            {{"key", key}}};
}

// -------------------------------------------------------------- record set

TCatalogRecordSet::TCatalogRecordSet(TCatalogDatabase& db) : db_(db) {}

TCatalogRecordSet::~TCatalogRecordSet() = default;

int TCatalogRecordSet::FieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (base::AsciiEqualIgnoreCase(fields_[i].name, name)) return static_cast<int>(i);
    return -1;
}

// Calls no callback. The statement, the update table and the filter stay, so a following Open
// reads the same query again under the same filter.
void TCatalogRecordSet::Close() {
    rows_.clear();
    view_.clear();
    log_.clear();
    fields_.clear();
    buffer_.clear();
    key_field_ = -1;
    current_ = -1;
    appended_ = nullptr;
    before_append_ = nullptr;
    state_ = TRecordSetState::Inactive;
}

void TCatalogRecordSet::Open() {
    Close();
    // Remembered before the query runs, because afterwards a transaction begun by the caller could
    // not be told from one the read started. The caller's own transaction is left open.
    const bool in_transaction = db_.InTransaction();
    try {
        auto q = OpenCatalogSQL(db_, statement_.sql, statement_.params);
        for (int i = 0; i < q->ColumnCount(); ++i) {
            TRecordField f;
            f.name = q->ColumnName(i);
            f.declared_type = q->ColumnDeclType(i);
            f.type = FieldTypeOfDeclared(f.declared_type);
            // An expression such as COUNT(*) has no declared type, so the first row's storage
            // decides. With no rows, or with text, a blob or NULL in the first one, the field
            // stays String.
            if (f.declared_type.empty() && !q->Eof()) {
                int storage = q->Fields(i).StorageType();
                if (storage == SQLITE_INTEGER) f.type = TRecordFieldType::Integer;
                if (storage == SQLITE_FLOAT) f.type = TRecordFieldType::Float;
            }
            f.read_only = base::AsciiEqualIgnoreCase(f.name, "Tag");
            // Should two columns be called Tag, both are read-only but the first one is the key.
            if (f.read_only && key_field_ < 0) key_field_ = i;
            fields_.push_back(std::move(f));
        }
        const std::size_t n = fields_.size();
        for (; !q->Eof(); q->Next()) {
            auto row = std::make_unique<Row>();
            row->values.reserve(n);
            for (std::size_t i = 0; i < n; ++i)
                row->values.push_back(Normalized(fields_[i], FromField(q->Fields(static_cast<int>(i)))));
            row->stored = row->values;
            rows_.push_back(std::move(row));
        }
        // The query is released before the transaction it reads in is ended. On an exception,
        // unwinding has destroyed it by the time the handler runs.
        q.reset();
        // A transaction of our own reading only: ending it frees the file
        // for other programs' writes, which the change log must not hold up.
        if (!in_transaction) CatalogRollback(db_);
    } catch (...) {
        Close();
        if (!in_transaction) CatalogRollbackQuietly(db_);
        throw;
    }
    // The state is set before SetCurrent, because its callbacks may ask the set whether it is
    // active or what its rows hold.
    state_ = TRecordSetState::Browse;
    RebuildView(nullptr);
    SetCurrent(view_.empty() ? -1 : 0, true);
}

TCatalogRecordSet::Row* TCatalogRecordSet::CurrentRow() const {
    if (current_ < 0 || current_ >= static_cast<int>(view_.size())) return nullptr;
    return view_[static_cast<std::size_t>(current_)];
}

bool TCatalogRecordSet::Accepts(Row& row) {
    // The row being appended is shown whatever the filter says, since its fields start as NULL and
    // it would otherwise vanish during typing. Post clears appended_, and from then on the filter
    // judges this row like the others.
    if (!filtered_ || !filter_ || &row == appended_) return true;
    TRecord r(fields_, row.values);
    return filter_(r);
}

// Fills view_ again in the order of rows_, so a deleted row that is restored returns to its old
// place. If keep is still shown it stays current; if not, the old index is clamped: index 5 with
// three rows left becomes 2. keep is only compared, never dereferenced.
void TCatalogRecordSet::RebuildView(const Row* keep) {
    view_.clear();
    view_.reserve(rows_.size());
    int found = -1;
    for (auto& r : rows_) {
        if (r->status == RowStatus::Deleted || !Accepts(*r)) continue;
        if (r.get() == keep) found = static_cast<int>(view_.size());
        view_.push_back(r.get());
    }
    if (found >= 0)
        current_ = found;
    else
        current_ = view_.empty() ? -1 : std::clamp(current_, 0, static_cast<int>(view_.size()) - 1);
}

// The index is not checked, so callers pass a valid one or -1. It is set before the callbacks run,
// with after_scroll ahead of data_changed, and callers also pass current_ itself just to announce
// a change.
void TCatalogRecordSet::SetCurrent(int index, bool notify_scroll) {
    current_ = index;
    if (notify_scroll && after_scroll) after_scroll();
    NotifyChanged();
}

void TCatalogRecordSet::NotifyChanged() {
    if (data_changed) data_changed();
}

const TCatalogValue& TCatalogRecordSet::Cell(int row, int field) const {
    // The open edit lives in buffer_ until Post, so the row's own values would still show the old
    // contents.
    if (row == current_ && Editing()) return buffer_.at(static_cast<std::size_t>(field));
    return view_.at(static_cast<std::size_t>(row))->values.at(static_cast<std::size_t>(field));
}

const TCatalogValue& TCatalogRecordSet::OldCell(int row, int field) const {
    return view_.at(static_cast<std::size_t>(row))->stored.at(static_cast<std::size_t>(field));
}

std::int64_t TCatalogRecordSet::RowKey(int row) const {
    if (key_field_ < 0) return 0;
    const TCatalogValue& v = view_.at(static_cast<std::size_t>(row))->values[static_cast<std::size_t>(key_field_)];
    return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : 0;
}

bool TCatalogRecordSet::MoveTo(int row) {
    if (!Active() || view_.empty()) return false;
    // Clamping makes Next on the last row a move to itself, which returns true and leaves an open
    // edit open. A loop over the rows therefore cannot take false from Next as its end.
    row = std::clamp(row, 0, RecordCount() - 1);
    if (row == current_) return true;
    // The target is kept as a pointer because posting runs callbacks that may filter or delete
    // rows, after which the index could mean another row. If the target is no longer shown, the
    // clamped index is used.
    Row* target = view_[static_cast<std::size_t>(row)];
    if (!CheckBrowseMode()) return false;
    auto it = std::find(view_.begin(), view_.end(), target);
    int index = it != view_.end() ? static_cast<int>(it - view_.begin())
                                  : std::clamp(row, 0, std::max(0, RecordCount() - 1));
    if (view_.empty()) index = -1;
    if (index != current_) SetCurrent(index, true);
    return true;
}

// Searches the shown rows one by one, so a row hidden by the filter is not found. False can also
// mean that the row was found but leaving the open edit was refused.
bool TCatalogRecordSet::LocateKey(std::int64_t tag) {
    for (int i = 0; i < RecordCount(); ++i)
        if (RowKey(i) == tag) return MoveTo(i);
    return false;
}

// The reference points into buffer_ or into the row itself. Post and Cancel empty buffer_, so a
// reference taken during an edit must not be kept beyond them.
const std::vector<TCatalogValue>& TCatalogRecordSet::CurrentValues() const {
    if (Editing()) return buffer_;
    Row* r = CurrentRow();
    if (!r) throw EDatabaseError("Empty catalog record");
    return r->values;
}

const std::vector<TCatalogValue>& TCatalogRecordSet::CurrentOldValues() const {
    Row* r = CurrentRow();
    if (!r) throw EDatabaseError("Empty catalog record");
    return r->stored;
}

// During an edit the record writes straight into buffer_, without a data_changed call. Outside
// one, scratch_ is shared by all calls, so the next call replaces the values seen through an
// earlier record.
TRecord TCatalogRecordSet::Current() {
    if (Editing()) return TRecord(fields_, buffer_);
    Row* r = CurrentRow();
    if (!r) throw EDatabaseError("Empty catalog record");
    // A row outside an edit is read through a copy: changes go through an
    // edit and the change log only.
    scratch_ = r->values;
    return TRecord(fields_, scratch_);
}

void TCatalogRecordSet::Edit() {
    if (!Active() || Editing()) return;
    Row* r = CurrentRow();
    if (!r) return;
    buffer_ = r->values;
    state_ = TRecordSetState::Edit;
    NotifyChanged();
}

bool TCatalogRecordSet::Append() {
    if (!Active()) throw EDatabaseError("Cannot perform this operation on a closed dataset");
    if (!CheckBrowseMode()) return false;
    // Taken after the previous edit is posted, so that Cancel can go back to this row. It is null
    // on an empty set.
    before_append_ = CurrentRow();
    auto row = std::make_unique<Row>();
    row->values.assign(fields_.size(), nullptr);
    row->stored = row->values;
    row->status = RowStatus::Inserted;
    // The pointer is taken before the row moves into rows_ and stays valid, because the vector
    // moves the unique_ptr and not the Row. The row is not logged yet, so Cancel can drop it
    // without trace.
    appended_ = row.get();
    view_.push_back(row.get());
    rows_.push_back(std::move(row));
    buffer_ = appended_->values;
    state_ = TRecordSetState::Insert;
    SetCurrent(RecordCount() - 1, true);
    return true;
}

void TCatalogRecordSet::SetFieldValue(int field, TCatalogValue v) {
    if (field < 0 || field >= static_cast<int>(fields_.size())) throw EDatabaseError("Field not found");
    const TRecordField& f = fields_[static_cast<std::size_t>(field)];
    if (f.read_only) throw EDatabaseError("Field '" + f.name + "' cannot be modified");
    // The field is checked first, so a wrong or read-only one opens no edit. Edit does nothing on
    // a closed or empty set, which is why the state is tested again after it.
    if (!Editing()) Edit();
    if (!Editing()) throw EDatabaseError("Empty catalog record");
    buffer_[static_cast<std::size_t>(field)] = Normalized(f, std::move(v));
    NotifyChanged();
}

void TCatalogRecordSet::SetFieldText(int field, std::string_view text) {
    if (field < 0 || field >= static_cast<int>(fields_.size())) throw EDatabaseError("Field not found");
    // Conversion comes before SetFieldValue, so text that does not convert raises without opening
    // an edit.
    SetFieldValue(field, CatalogValueFromText(fields_[static_cast<std::size_t>(field)], text));
}

// The flag keeps a row in the log once however often it is edited. Rows stay in the order of their
// first logged change, which is the order ApplyUpdates writes them in.
void TCatalogRecordSet::Log(Row* row) {
    if (row->logged) return;
    row->logged = true;
    log_.push_back(row);
}

void TCatalogRecordSet::Unlog(Row* row) {
    if (!row->logged) return;
    row->logged = false;
    log_.erase(std::remove(log_.begin(), log_.end(), row), log_.end());
}

void TCatalogRecordSet::RemoveRow(Row* row) {
    // Row pointers are held in several places, and all of them are cleared before rows_ frees the
    // row. Unlog reads the row, so it could not come after that.
    Unlog(row);
    if (before_append_ == row) before_append_ = nullptr;
    view_.erase(std::remove(view_.begin(), view_.end(), row), view_.end());
    if (appended_ == row) appended_ = nullptr;
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [&](const auto& p) { return p.get() == row; }),
                rows_.end());
}

bool TCatalogRecordSet::Post() {
    if (!Editing()) return true;
    TRecord record(fields_, buffer_);
    // The record looks into buffer_, so what the callback changes is stored too. If it raises, the
    // row, the buffer and the state are still untouched.
    if (before_post) before_post(record);
    Row* r = CurrentRow();
    r->values = buffer_;
    if (state_ == TRecordSetState::Insert) {
        appended_ = nullptr;
        Log(r);
    } else if (r->status != RowStatus::Inserted) {
        // An edit back to the stored values leaves the log: changing "a" to "b" and later to "a"
        // again brings ChangeCount back to what it was.
        if (r->values == r->stored) {
            r->status = RowStatus::Stored;
            Unlog(r);
        } else {
            r->status = RowStatus::Modified;
            Log(r);
        }
    }
    buffer_.clear();
    state_ = TRecordSetState::Browse;
    NotifyChanged();
    return true;
}

void TCatalogRecordSet::Cancel() {
    if (!Editing()) return;
    const bool inserting = state_ == TRecordSetState::Insert;
    buffer_.clear();
    state_ = TRecordSetState::Browse;
    if (inserting && appended_) {
        RemoveRow(appended_);
        // before_append_ may be null, and view_ holds no null pointers, so the search then fails
        // and the index falls back to the last shown row, or to -1 when none is left.
        auto back = std::find(view_.begin(), view_.end(), before_append_);
        if (back != view_.end())
            current_ = static_cast<int>(back - view_.begin());
        else
            current_ = view_.empty() ? -1 : std::min(current_, RecordCount() - 1);
        before_append_ = nullptr;
        SetCurrent(current_, true);
        return;
    }
    NotifyChanged();
}

bool TCatalogRecordSet::CheckBrowseMode() {
    if (!Editing()) return true;
    return Post();
}

bool TCatalogRecordSet::Delete() {
    if (!Active() || view_.empty()) return false;
    if (!CheckBrowseMode()) return false;
    Row* r = CurrentRow();
    if (!r) return false;
    if (r->status == RowStatus::Inserted) {
        RemoveRow(r);
    } else {
        // Earlier edits of the row are dropped. The row leaves view_ but stays in rows_, because
        // the log points to it and CancelUpdates may bring it back.
        r->values = r->stored;
        r->status = RowStatus::Deleted;
        Log(r);
        view_.erase(std::remove(view_.begin(), view_.end(), r), view_.end());
    }
    // The index stays, so the following row becomes current. Of four rows, deleting index 1
    // selects the former index 2, and deleting index 3 selects index 2.
    SetCurrent(view_.empty() ? -1 : std::min(current_, RecordCount() - 1), true);
    return true;
}

// An open edit is not part of the log, so it has to be posted first to be written. Until the
// commit succeeds no row in memory is altered, which is what keeps the log intact after a failure.
void TCatalogRecordSet::ApplyUpdates() {
    if (log_.empty()) return;
    if (table_.empty()) throw EDatabaseError("No table to store the changes in");
    std::vector<std::pair<Row*, std::int64_t>> new_keys;
    try {
        for (Row* r : log_) {
            if (r->status == RowStatus::Inserted) {
                TCatalogStatement s = CatalogInsertStatement(table_, fields_, r->values);
                ExecCatalogSQL(db_, s.sql, s.params);
                // The rowid must be read right after its INSERT, since the next one replaces it.
                // It is held aside until the commit, so that a rollback leaves no row with a key
                // that does not exist.
                new_keys.emplace_back(r, sqlite3_last_insert_rowid(db_.Connection()));
            } else if (r->status == RowStatus::Modified) {
                auto s = CatalogUpdateStatement(table_, fields_, r->stored, r->values, key_field_);
                // A row whose differences lie only in read-only columns gives no statement.
                if (!s) continue;
                ExecCatalogSQL(db_, s->sql, s->params);
                // An UPDATE by key that matches no row is no error to SQLite, so only the count
                // reveals that the row is gone.
                if (sqlite3_changes(db_.Connection()) != 1)
                    throw EDatabaseError(app::LangText("catalog.record_changed"));
            } else if (r->status == RowStatus::Deleted) {
                // A row another program deleted already is gone as the user
                // wanted: nothing to report.
                TCatalogStatement s = CatalogDeleteStatement(table_, fields_, r->stored, key_field_);
                ExecCatalogSQL(db_, s.sql, s.params);
            }
        }
        CatalogCommit(db_);
    } catch (...) {
        CatalogRollbackQuietly(db_);
        throw;
    }
    // The keys go in before values are copied to stored below, because later updates and deletes
    // take the key from stored. Rows are not read again, so defaults the database filled in do not
    // appear until the next Open.
    for (auto& [r, key] : new_keys)
        if (key_field_ >= 0) r->values[static_cast<std::size_t>(key_field_)] = key;
    std::vector<Row*> gone;
    for (Row* r : log_) {
        r->logged = false;
        if (r->status == RowStatus::Deleted) {
            gone.push_back(r);
            continue;
        }
        r->stored = r->values;
        r->status = RowStatus::Stored;
    }
    log_.clear();
    // Done after the log is emptied, because RemoveRow frees rows that log_ still pointed to.
    for (Row* r : gone) RemoveRow(r);
    NotifyChanged();
}

void TCatalogRecordSet::CancelUpdates() {
    // Ends the open edit first, which also removes a row being appended, so that keep refers to a
    // row that was posted or read.
    Cancel();
    Row* keep = CurrentRow();
    std::vector<Row*> inserted;
    for (Row* r : log_) {
        r->logged = false;
        if (r->status == RowStatus::Inserted) {
            inserted.push_back(r);
            continue;
        }
        r->values = r->stored;
        r->status = RowStatus::Stored;
    }
    log_.clear();
    for (Row* r : inserted) {
        // keep is cleared before its row is freed, so RebuildView is not handed a dangling pointer
        // and picks the nearest index instead.
        if (r == keep) keep = nullptr;
        RemoveRow(r);
    }
    if (!Active()) return;
    RebuildView(keep);
    SetCurrent(current_, true);
}

void TCatalogRecordSet::SetFilter(Filter f) {
    filter_ = std::move(f);
    if (filtered_) Refilter();
}

void TCatalogRecordSet::SetFiltered(bool on) {
    if (filtered_ == on) return;
    filtered_ = on;
    Refilter();
}

void TCatalogRecordSet::Refilter() {
    if (!Active()) return;
    Row* keep = CurrentRow();
    RebuildView(keep);
    // The second CurrentRow call sees the rebuilt view, so after_scroll runs when a different row
    // has become current and not merely because the same row has a new index.
    SetCurrent(current_, CurrentRow() != keep);
}

TCatalogRecordSet::Filter TCatalogRecordSet::TextFilter(std::string field, std::string_view text) {
    // The text is folded once and owned by the filter, so it may outlive the caller's string. "AB"
    // accepts "Cable", and numbers match by their text, so "12" accepts 3120. A record without the
    // field is accepted.
    std::string folded = base::CaseFold(text);
    return [field = std::move(field), folded](const TRecord& r) {
        if (folded.empty()) return true;
        const int i = r.FieldIndex(field);
        if (i < 0) return true;
        return base::CaseFold(CatalogValueText(r.ValueAt(i))).find(folded) != std::string::npos;
    };
}

// Values come back with the type SQLite stored, without the conversion to real that Open does for
// Float fields. The query ends with the try block, before the rollback that closes a transaction
// begun by this read; a caller's transaction stays open.
std::vector<TCatalogValue> ReadCatalogColumn(TCatalogDatabase& db, const TCatalogStatement& statement) {
    const bool in_transaction = db.InTransaction();
    std::vector<TCatalogValue> out;
    try {
        auto q = OpenCatalogSQL(db, statement.sql, statement.params);
        for (; !q->Eof(); q->Next())
            if (q->FieldCount() > 0) out.push_back(FromField(q->Fields(0)));
    } catch (...) {
        if (!in_transaction) CatalogRollbackQuietly(db);
        throw;
    }
    if (!in_transaction) CatalogRollback(db);
    return out;
}

}  // namespace korv::catalog
