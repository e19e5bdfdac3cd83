#pragma once
// The task as the program holds it: general data, the sheets of the five
// kinds and the results of the last calculation. Field order is the task
// file's key order; see core_types.h for the visitor protocol.

#include <cstdint>
#include <string>
#include <vector>

#include "model/line_records.h"
#include "model/result_records.h"
#include "model/tat_records.h"

namespace korv::model {

// Sheet kinds (struct_Task_General::Tab_El).
inline constexpr std::int32_t kTabOverhead = 0;
inline constexpr std::int32_t kTabCable = 1;
inline constexpr std::int32_t kTabOverheadCable = 2;
inline constexpr std::int32_t kTabTAT = 3;
inline constexpr std::int32_t kTabReac = 4;

struct struct_Task_General {
    std::int32_t Tab_El = 0;  // current sheet kind 0..4
    std::int32_t Tab_SheetVL = 0;
    std::int32_t Tab_SheetKL = 0;
    std::int32_t Tab_SheetVLKL = 0;
    std::int32_t Tab_SheetTAT = 0;
    std::int32_t Tab_SheetReac = 0;
    std::string Task_Name;
    std::string DefaultSheetName;
    bool TaskSaved = false;  // cleared by every edit
    bool fCalc = false;      // varResults hold results of the current data
    bool f_UdPoln = false;   // results per kilometre
    bool operator==(const struct_Task_General&) const = default;
};

template <RecordOf<struct_Task_General> R, class V>
void VisitFields(R& r, V&& v) {
    v("Tab_El", r.Tab_El);
    v("Tab_SheetVL", r.Tab_SheetVL);
    v("Tab_SheetKL", r.Tab_SheetKL);
    v("Tab_SheetVLKL", r.Tab_SheetVLKL);
    v("Tab_SheetTAT", r.Tab_SheetTAT);
    v("Tab_SheetReac", r.Tab_SheetReac);
    v("Task_Name", r.Task_Name);
    v("DefaultSheetName", r.DefaultSheetName);
    v("TaskSaved", r.TaskSaved);
    v("fCalc", r.fCalc);
    v("f_UdPoln", r.f_UdPoln);
}

struct struct_Task {
    struct_Task_General General;
    std::vector<struct_sheetLC> Line_Models;        // kind 0
    std::vector<struct_sheetLC> Cable_Models;       // kind 1
    std::vector<struct_sheetLC> Line_Cable_Models;  // kind 2
    std::vector<struct_sheetTATs> TAT_Models;       // kind 3
    std::vector<struct_sheetREACs> Reac_Models;     // kind 4
    struct_varSegmentResult varResults;
    bool operator==(const struct_Task&) const = default;
};

template <RecordOf<struct_Task> R, class V>
void VisitFields(R& r, V&& v) {
    v("General", r.General);
    v("Line_Models", r.Line_Models);
    v("Cable_Models", r.Cable_Models);
    v("Line_Cable_Models", r.Line_Cable_Models);
    v("TAT_Models", r.TAT_Models);
    v("Reac_Models", r.Reac_Models);
    v("varResults", r.varResults);
}

// The program's one current task.
struct_Task& CurrentTask();

}  // namespace korv::model
