// The sibling programs' task files (*.lep). The first byte chooses the
// format (even: ZOLM, odd: VRAX), the rest is the file. A refused file
// leaves the task as it was; an imported task saves and loads back equal.
#include "app/settings.h"
#include "base/errors.h"
#include "fuzz/fuzz_support.h"
#include "model/record_visit.h"
#include "model/task_records.h"
#include "project/lep_import.h"
#include "project/task_files.h"

using namespace korv;

namespace {

model::struct_Task StartTask() {
    model::struct_Task task;
    task.General.DefaultSheetName = "Sheet";
    task.Line_Models.resize(1);
    task.Cable_Models.resize(1);
    task.Line_Cable_Models.resize(1);
    task.TAT_Models.resize(1);
    task.Reac_Models.resize(1);
    return task;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool cable = data[0] & 1;
    const std::string in = fuzz::WriteFile("in.lep", data + 1, size - 1);
    const model::struct_Task before = StartTask();
    model::struct_Task task = before;
    std::int32_t code = -1;
    try {
        code = project::ImportLepTaskFile(task, in, cable);
    } catch (const base::Exception& e) {
        fuzz::Refused(e.what());
        KORV_FUZZ_CHECK(task == before, "a failed import puts the task back");
        return 0;
    }
    if (code != project::kLepImportOk) {
        fuzz::Refused(project::LegacyImportErrorMessage(code));
        KORV_FUZZ_CHECK(task == before, "a refused file leaves the task alone");
        return 0;
    }
    // What a file holds is what counts; fields the file does not store
    // start blank on loading.
    const model::struct_Task loaded = fuzz::SaveAndLoad(task, "out.pdj", project::SaveTaskFile, project::LoadTaskFile);
    KORV_FUZZ_CHECK(model::RecordsEqual(loaded, task), "an imported task loads back equal");
    return 0;
}
