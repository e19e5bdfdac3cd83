#pragma once
// Readers that turn the current row of a catalog query into the plain
// records the data-entry forms copy into task rows.

#include "catalog/catalog_db.h"
#include "catalog/record_set.h"
#include "model/line_records.h"
#include "model/tat_records.h"
#include "model/units.h"

namespace korv::catalog {

// Each reader resets the record, raises EDatabaseError "Empty catalog
// record" when the query has no current row, and reads every field from
// its column (a missing column raises). NULL gives 0, empty text or false.
void ReadCatalogWire(model::struct_Wire& wire, const TCatalogQuery& q);
void ReadCatalogInsulator(model::struct_Insulator& insulator, const TCatalogQuery& q);
// Core_Count, Conductor_Material, Conductor_Segment, Insulator_Material and
// Shield_Material are -1 when NULL; D12, D13, D23 have no column and stay 0.
void ReadCatalogCable(model::struct_Cable& cable, const TCatalogQuery& q);
void ReadCatalogTAT(model::struct_TAT& tat, const TCatalogQuery& q);
void ReadCatalogReac(model::struct_Reac& reac, const TCatalogQuery& q);
// The same readers over a row in memory (an open edit with what the user
// typed), by the same columns and conversions: a missing column raises
// EDatabaseError "Field '<name>' not found", text that is no number
// EConvertError.
void ReadCatalogCable(model::struct_Cable& cable, const TRecord& row);
void ReadCatalogTAT(model::struct_TAT& tat, const TRecord& row);
void ReadCatalogReac(model::struct_Reac& reac, const TRecord& row);
// Every nameplate field into its column of a Trans row (the key Tag is not
// a field of the nameplate).
void WriteCatalogTAT(const model::struct_TAT& tat, TRecord& row);
void ReadCatalogVoltage(model::struct_U& voltage, const TCatalogQuery& q);
void ReadCatalogSoil(model::struct_Soil& soil, const TCatalogQuery& q);

// "SELECT * FROM Voltage ORDER BY Tag" (Soil for the soils) into list, which
// is emptied first.
void LoadVoltageClasses(TCatalogDatabase& db, model::struct_varU& list);
void LoadSoils(TCatalogDatabase& db, std::vector<model::struct_Soil>& list);

}  // namespace korv::catalog
