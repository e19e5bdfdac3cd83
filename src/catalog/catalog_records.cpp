#include "catalog/catalog_records.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "base/errors.h"

namespace korv::catalog {

namespace {

void RequireRow(const CatalogQuery& q) {
    if (!q.Active() || q.IsEmpty() || q.Eof()) throw base::EDatabaseError("Empty catalog record");
}

template <class T>
void ReadField(T& field, const CatalogField& f) {
    if constexpr (std::is_same_v<T, std::string>) field = f.AsString();
    else if constexpr (std::is_same_v<T, bool>) field = f.AsBoolean();
    else if constexpr (std::is_same_v<T, double>) field = f.AsFloat();
    // Codes stored in a byte keep the low byte, as the record holds it.
    else if constexpr (std::is_same_v<T, std::uint8_t>) field = static_cast<std::uint8_t>(f.AsInteger());
    else if constexpr (std::is_same_v<T, std::int32_t>) field = static_cast<std::int32_t>(f.AsInteger());
    else static_assert(!sizeof(T), "catalog field of an unexpected type");
}

// Reads every visited field of record from the column column(key); an
// empty column name means the field has no column.
template <class Record, class ColumnOf>
void ReadRecord(Record& record, const CatalogQuery& q, ColumnOf column) {
    record = Record{};
    RequireRow(q);
    VisitFields(record, [&](const char* key, auto& field) {
        std::string_view name = column(std::string_view(key));
        if (!name.empty()) ReadField(field, q.FieldByName(name));
    });
}

}  // namespace

void ReadCatalogWire(model::struct_Wire& wire, const CatalogQuery& q) {
    ReadRecord(wire, q, [](std::string_view key) -> std::string_view {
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

void ReadCatalogInsulator(model::struct_Insulator& insulator, const CatalogQuery& q) {
    ReadRecord(insulator, q, [](std::string_view key) -> std::string_view {
        if (key == "mm") return "Isol_mm";
        if (key == "l") return "L";
        return key;
    });
}

void ReadCatalogCable(model::struct_Cable& cable, const CatalogQuery& q) {
    ReadRecord(cable, q, [](std::string_view key) -> std::string_view {
        if (key == "D12" || key == "D13" || key == "D23") return "";
        return key;
    });
    // A missing material or count is "not chosen", which 0 would not say.
    auto minus_one_when_null = [&](std::int32_t& field, const char* column) {
        if (q.FieldByName(column).IsNull()) field = -1;
    };
    minus_one_when_null(cable.Core_Count, "Core_Count");
    minus_one_when_null(cable.Conductor_Material, "Conductor_Material");
    minus_one_when_null(cable.Conductor_Segment, "Conductor_Segment");
    minus_one_when_null(cable.Insulator_Material, "Insulator_Material");
    minus_one_when_null(cable.Shield_Material, "Shield_Material");
}

// Column names of Trans differ from the field names mostly in letter case,
// which column lookup ignores.
void ReadCatalogTAT(model::struct_TAT& tat, const CatalogQuery& q) {
    ReadRecord(tat, q, [](std::string_view key) -> std::string_view {
        if (key == "T_Type") return "Type";
        if (key == "T_Type2") return "Type2";
        return key;
    });
}

void ReadCatalogReac(model::struct_Reac& reac, const CatalogQuery& q) {
    ReadRecord(reac, q, [](std::string_view key) -> std::string_view {
        if (key == "I") return "In";
        return key;
    });
}

void ReadCatalogVoltage(model::struct_U& voltage, const CatalogQuery& q) {
    voltage = model::struct_U{};
    RequireRow(q);
    ReadField(voltage.Tag, q.FieldByName("Tag"));
    ReadField(voltage.U, q.FieldByName("U"));
    ReadField(voltage.Hmin, q.FieldByName("Hmin"));
    ReadField(voltage.Nins, q.FieldByName("Nins"));
    ReadField(voltage.Usr, q.FieldByName("Usr"));
    ReadField(voltage.Color, q.FieldByName("Color"));
}

void ReadCatalogSoil(model::struct_Soil& soil, const CatalogQuery& q) {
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
