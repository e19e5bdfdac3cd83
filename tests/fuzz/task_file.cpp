// Task files (*.pdj): what loads must save, and what was saved must load
// back equal to what was loaded.
#include <exception>

#include "base/errors.h"
#include "fuzz/fuzz_support.h"
#include "model/task_records.h"
#include "project/task_files.h"

using namespace korv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = fuzz::WriteFile("in.pdj", data, size);
    model::struct_Task first;
    try {
        project::LoadTaskFile(in, first);
    } catch (const base::Exception& e) {
        fuzz::Refused(e.what());
        return 0;
    }
    const std::string out = fuzz::Folder() + "out.pdj";
    try {
        project::SaveTaskFile(out, first);
    } catch (const std::exception& e) {
        fuzz::Fail("a loaded task saves", e.what());
    }
    model::struct_Task second;
    try {
        project::LoadTaskFile(out, second);
    } catch (const std::exception& e) {
        fuzz::Fail("a saved task loads", e.what());
    }
    KORV_FUZZ_CHECK(second == first);
    return 0;
}
