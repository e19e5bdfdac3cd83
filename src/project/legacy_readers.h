#pragma once
// Readers that turn a prepared copy of a legacy study (legacy_study.h) into
// a task: the four sheet tables onto the five sheet lists, header cells into
// segments, data cells into rows, with the stored results of transformer
// and reactor rows.

#include <string>

#include "catalog/catalog_db.h"
#include "model/task_records.h"

namespace korv::project {

// A new task from the study at path. Database and conversion errors met
// while reading are raised as ELegacyTaskFormat with the same message.
model::struct_Task ImportLegacyStudyData(const std::string& path);

// Fills the pair from the columns "c_" + name + "_z1_r" ... "_z0_k" of the
// query's current row when the first of them exists; the pair stays zero
// otherwise. The other seven are then required.
void ReadLegacyResultColumns(const catalog::CatalogQuery& row, const std::string& name, model::struct_Z01& pair);

}  // namespace korv::project
