// Results files: what loads must save, and what was saved must load back
// equal to what was loaded.
#include <exception>

#include "base/errors.h"
#include "fuzz/fuzz_support.h"
#include "model/result_records.h"
#include "project/task_files.h"

using namespace korv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = fuzz::WriteFile("in.json", data, size);
    model::struct_varSegmentResult first;
    try {
        project::LoadResultsFile(in, first);
    } catch (const base::Exception& e) {
        fuzz::Refused(e.what());
        return 0;
    }
    const std::string out = fuzz::Folder() + "out.json";
    try {
        project::SaveResultsFile(out, first);
    } catch (const std::exception& e) {
        fuzz::Fail("loaded results save", e.what());
    }
    model::struct_varSegmentResult second;
    try {
        project::LoadResultsFile(out, second);
    } catch (const std::exception& e) {
        fuzz::Fail("saved results load", e.what());
    }
    KORV_FUZZ_CHECK(second == first);
    return 0;
}
