#include "catalog/catalog_records.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "base/errors.h"

namespace korv::catalog {

namespace {

void RequireRow(const TCatalogQuery& q) {
    if (!q.Active() || q.IsEmpty() || q.Eof()) throw base::EDatabaseError("Empty catalog record");
}

template <class T>
void ReadField(T& field, const TCatalogField& f) {
    if constexpr (std::is_same_v<T, std::string>) field = f.AsString();
    else if constexpr (std::is_same_v<T, bool>) field = f.AsBoolean();
    else if constexpr (std::is_same_v<T, double>) field = f.AsFloat();
    // Codes stored in a byte keep the low byte, as the record holds it.
    else if constexpr (std::is_same_v<T, std::uint8_t>) field = static_cast<std::uint8_t>(f.AsInteger());
    else if constexpr (std::is_same_v<T, std::int32_t>) field = static_cast<std::int32_t>(f.AsInteger());
    else static_assert(!sizeof(T), "catalog field of an unexpected type");
}

// A value of a row in memory seen as a field of a query, so that both are
// read by the same conversions.
TCatalogField FieldOfValue(std::string_view name, const TCatalogValue& v) {
    switch (v.index()) {
        case 1: return {std::string(name), SQLITE_INTEGER, std::get<std::int64_t>(v), 0, {}};
        case 2: return {std::string(name), SQLITE_FLOAT, 0, std::get<double>(v), {}};
        case 3: return {std::string(name), SQLITE_TEXT, 0, 0, std::get<std::string>(v)};
        case 4: return {std::string(name), SQLITE_BLOB, 0, 0, std::get<TCatalogBlob>(v).bytes};
        default: return {std::string(name), SQLITE_NULL, 0, 0, {}};
    }
}

// The fields of the query's current row.
struct QuerySource {
    const TCatalogQuery& q;
    const TCatalogField& operator()(std::string_view name) const { return q.FieldByName(name); }
};

// The fields of a row in memory; an unknown name raises as the row does.
struct RecordSource {
    const TRecord& r;
    TCatalogField operator()(std::string_view name) const { return FieldOfValue(name, r.Value(name)); }
};

// Reads every visited field of record from the column column(key); an
// empty column name means the field has no column.
template <class Record, class Source, class ColumnOf>
void ReadRecord(Record& record, const Source& field, ColumnOf column) {
    record = Record{};
    VisitFields(record, [&](const char* key, auto& value) {
        std::string_view name = column(std::string_view(key));
        if (!name.empty()) ReadField(value, field(name));
    });
}

std::string_view CableColumn(std::string_view key) {
    if (key == "D12" || key == "D13" || key == "D23") return "";
    return key;
}

template <class Source>
void ReadCable(model::struct_Cable& cable, const Source& field) {
    ReadRecord(cable, field, CableColumn);
    // A missing material or count is "not chosen", which 0 would not say.
    auto minus_one_when_null = [&](std::int32_t& value, const char* column) {
        if (field(column).IsNull()) value = -1;
    };
    minus_one_when_null(cable.Core_Count, "Core_Count");
    minus_one_when_null(cable.Conductor_Material, "Conductor_Material");
    minus_one_when_null(cable.Conductor_Segment, "Conductor_Segment");
    minus_one_when_null(cable.Insulator_Material, "Insulator_Material");
    minus_one_when_null(cable.Shield_Material, "Shield_Material");
}

// Column names of Trans differ from the field names mostly in letter case,
// which column lookup ignores.
std::string_view TATColumn(std::string_view key) {
    if (key == "T_Type") return "Type";
    if (key == "T_Type2") return "Type2";
    return key;
}

std::string_view ReacColumn(std::string_view key) {
    if (key == "I") return "In";
    return key;
}

}  // namespace

void ReadCatalogWire(model::struct_Wire& wire, const TCatalogQuery& q) {
    wire = model::struct_Wire{};
    RequireRow(q);
    ReadRecord(wire, QuerySource{q}, [](std::string_view key) -> std::string_view {
        if (key == "mm") return "Cond_mm";
        if (key == "d") return "Diametr";
        if (key == "r50") return "RTemp1_50";
        if (key == "x50") return "XTemp1_50";
        if (key == "r60") return "RTemp1_60";
        if (key == "x60") return "XTemp1_60";
        if (key == "gmd") return "GMD";
        return key;
    });
}

void ReadCatalogInsulator(model::struct_Insulator& insulator, const TCatalogQuery& q) {
    insulator = model::struct_Insulator{};
    RequireRow(q);
    ReadRecord(insulator, QuerySource{q}, [](std::string_view key) -> std::string_view {
        if (key == "mm") return "Isol_mm";
        if (key == "l") return "L";
        return key;
    });
}

void ReadCatalogCable(model::struct_Cable& cable, const TCatalogQuery& q) {
    cable = model::struct_Cable{};
    RequireRow(q);
    ReadCable(cable, QuerySource{q});
}

void ReadCatalogCable(model::struct_Cable& cable, const TRecord& row) { ReadCable(cable, RecordSource{row}); }

void ReadCatalogTAT(model::struct_TAT& tat, const TCatalogQuery& q) {
    tat = model::struct_TAT{};
    RequireRow(q);
    ReadRecord(tat, QuerySource{q}, TATColumn);
}

void ReadCatalogTAT(model::struct_TAT& tat, const TRecord& row) { ReadRecord(tat, RecordSource{row}, TATColumn); }

void WriteCatalogTAT(const model::struct_TAT& tat, TRecord& row) {
    VisitFields(tat, [&](const char* key, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        const std::string_view column = TATColumn(key);
        if constexpr (std::is_same_v<T, std::string>) row.SetValue(column, value);
        else if constexpr (std::is_same_v<T, double>) row.SetValue(column, value);
        else row.SetValue(column, static_cast<std::int64_t>(value));
    });
}

void ReadCatalogReac(model::struct_Reac& reac, const TCatalogQuery& q) {
    reac = model::struct_Reac{};
    RequireRow(q);
    ReadRecord(reac, QuerySource{q}, ReacColumn);
}

void ReadCatalogReac(model::struct_Reac& reac, const TRecord& row) { ReadRecord(reac, RecordSource{row}, ReacColumn); }

void ReadCatalogVoltage(model::struct_U& voltage, const TCatalogQuery& q) {
    voltage = model::struct_U{};
    RequireRow(q);
    ReadField(voltage.Tag, q.FieldByName("Tag"));
    ReadField(voltage.U, q.FieldByName("U"));
    ReadField(voltage.Hmin, q.FieldByName("Hmin"));
    ReadField(voltage.Nins, q.FieldByName("Nins"));
    ReadField(voltage.Usr, q.FieldByName("Usr"));
    ReadField(voltage.Color, q.FieldByName("Color"));
}

void ReadCatalogSoil(model::struct_Soil& soil, const TCatalogQuery& q) {
    soil = model::struct_Soil{};
    RequireRow(q);
    ReadField(soil.Tag, q.FieldByName("Tag"));
    ReadField(soil.Title, q.FieldByName("Title"));
    ReadField(soil.R, q.FieldByName("R"));
}

void LoadVoltageClasses(TCatalogDatabase& db, model::struct_varU& list) {
    auto q = OpenCatalogSQL(db, "SELECT * FROM Voltage ORDER BY Tag");
    list.Items.clear();
    for (; !q->Eof(); q->Next()) {
        model::struct_U u;
        ReadCatalogVoltage(u, *q);
        list.Items.push_back(u);
    }
}

void LoadSoils(TCatalogDatabase& db, std::vector<model::struct_Soil>& list) {
    auto q = OpenCatalogSQL(db, "SELECT * FROM Soil ORDER BY Tag");
    list.clear();
    for (; !q->Eof(); q->Next()) {
        model::struct_Soil s;
        ReadCatalogSoil(s, *q);
        list.push_back(s);
    }
}

}  // namespace korv::catalog
