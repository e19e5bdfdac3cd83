// Results files: what loads must save, and what was saved must load back
// equal to what was loaded.
#include "base/errors.h"
#include "fuzz/fuzz_support.h"
#include "model/result_records.h"
#include "project/task_files.h"

using namespace korv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    model::struct_varSegmentResult first;
    try {
        project::LoadResultsFile(fuzz::WriteFile("in.json", data, size), first);
    } catch (const base::Exception& e) {
        fuzz::Refused(e.what());
        return 0;
    }
    KORV_FUZZ_CHECK(fuzz::SaveAndLoad(first, "out.json", project::SaveResultsFile, project::LoadResultsFile) == first);
    return 0;
}
