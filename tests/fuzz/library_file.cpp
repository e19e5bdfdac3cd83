// Library segment files (*.llj, *.lcj): what loads must save, and what was
// saved must load back equal to what was loaded.
#include <exception>

#include "base/errors.h"
#include "fuzz/fuzz_support.h"
#include "model/line_records.h"
#include "project/task_files.h"

using namespace korv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = fuzz::WriteFile("in.llj", data, size);
    model::struct_varSegment_LC first;
    try {
        project::LoadLibrarySegment(in, first);
    } catch (const base::Exception& e) {
        fuzz::Refused(e.what());
        return 0;
    }
    const std::string out = fuzz::Folder() + "out.llj";
    try {
        project::SaveLibrarySegment(out, first);
    } catch (const std::exception& e) {
        fuzz::Fail("a loaded segment saves", e.what());
    }
    model::struct_varSegment_LC second;
    try {
        project::LoadLibrarySegment(out, second);
    } catch (const std::exception& e) {
        fuzz::Fail("a saved segment loads", e.what());
    }
    KORV_FUZZ_CHECK(second == first);
    return 0;
}
