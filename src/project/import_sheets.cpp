/*
 * Appends an empty sheet to the task's list for the given kind and makes it current; an unknown
 * kind leaves the task unchanged.
 */
#include "project/import_sheets.h"

namespace korv::project {

using namespace korv::model;

namespace {

template <class Sheet>
void Append(std::vector<Sheet>& list, std::int32_t& current, const std::string& name, std::int32_t cols,
            std::int32_t rows, std::int32_t row_height, std::int32_t col_width) {
    Sheet sheet;
    sheet.idcurrent = static_cast<std::int32_t>(list.size());
    // The title counts from 1 while idcurrent counts from 0: the third sheet named "A" gets
    // idcurrent 2 and title "A 3".
    sheet.title = name + " " + std::to_string(list.size() + 1);
    sheet.ColCount = cols;
    sheet.RowCount = rows;
    sheet.RowHight = row_height;
    sheet.ColWidth = col_width;
    list.push_back(std::move(sheet));
    // Computed after the push, so the index names an existing sheet, as TaskLayoutFault demands of
    // every kind.
    current = static_cast<std::int32_t>(list.size()) - 1;
}

}  // namespace

void AddImportSheet(struct_Task& task, std::int32_t kind, const std::string& name) {
    auto& g = task.General;
    switch (kind) {
        case kTabOverhead: Append(task.Line_Models, g.Tab_SheetVL, name, 20, 20, 150, 300); break;
        case kTabCable: Append(task.Cable_Models, g.Tab_SheetKL, name, 20, 20, 150, 300); break;
        case kTabOverheadCable: Append(task.Line_Cable_Models, g.Tab_SheetVLKL, name, 20, 20, 150, 300); break;
        case kTabTAT: Append(task.TAT_Models, g.Tab_SheetTAT, name, 5, 10, 300, 400); break;
        case kTabReac: Append(task.Reac_Models, g.Tab_SheetReac, name, 5, 10, 300, 400); break;
        default: break;
    }
}

}  // namespace korv::project
