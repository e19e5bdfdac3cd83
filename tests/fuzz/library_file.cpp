// Library segment files (*.llj, *.lcj): what loads must save, and what was
// saved must load back equal to what was loaded.
#include "base/errors.h"
#include "fuzz/fuzz_support.h"
#include "model/line_records.h"
#include "project/task_files.h"

using namespace korv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    model::struct_varSegment_LC first;
    try {
        project::LoadLibrarySegment(fuzz::WriteFile("in.llj", data, size), first);
    } catch (const base::Exception& e) {
        fuzz::Refused(e.what());
        return 0;
    }
    KORV_FUZZ_CHECK(fuzz::SaveAndLoad(first, "out.llj", project::SaveLibrarySegment, project::LoadLibrarySegment) == first);
    return 0;
}
