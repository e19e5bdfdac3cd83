/*
 * Compares rows through their snapshot strings: two rows count as equal when their texts are
 * equal. The tests change one field at a time and check whether the text follows, which shows what
 * each kind of snapshot covers. They also fix the format as JSON on one line.
 */
#include "app/ui/snapshots.h"

#include <gtest/gtest.h>

#include "base/json_util.h"

namespace korv::ui {
namespace {

model::struct_varLC SampleRow() {
    model::struct_varLC r;
    r.idCurrent = 3;
    r.Line.RowHight = 40;
    r.Cable.Name = "KL-1";
    r.Cable.Cable.Title = "АПвПу 1x240";
    r.Cable.Cable.U = 110;
    return r;
}

TEST(Snapshots, RowSnapshotSeesOnlyItsPart) {
    struct Case {
        const char* name;
        bool is_cable;
        void (*change)(model::struct_varLC&);
        bool differs;
    };
    // The flag picks the part that counts: changing U alters a cable row's snapshot but a new
    // RowHight doesn't, and for a line row it is RowHight that counts. The row id doesn't show in
    // a cable row's snapshot.
    const Case cases[] = {
        {"cable data, cable row", true, [](model::struct_varLC& r) { r.Cable.Cable.U = 220; }, true},
        {"line part, cable row", true, [](model::struct_varLC& r) { r.Line.RowHight = 41; }, false},
        {"row id, cable row", true, [](model::struct_varLC& r) { r.idCurrent = 9; }, false},
        {"line part, line row", false, [](model::struct_varLC& r) { r.Line.RowHight = 41; }, true},
        {"cable data, line row", false, [](model::struct_varLC& r) { r.Cable.Cable.Title = "x"; }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        model::struct_varLC a = SampleRow(), b = SampleRow();
        c.change(b);
        EXPECT_EQ(LCRowSnapshot(a, c.is_cable) != LCRowSnapshot(b, c.is_cable), c.differs);
    }
}

TEST(Snapshots, CompactJsonOfTheFileWriter) {
    std::string s = LCRowSnapshot(SampleRow(), true);
    EXPECT_EQ(s.find('\n'), std::string::npos);
    auto j = base::ParseJsonText(s);
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(j.contains("idCurrent") && j.contains("General") && j.contains("Lines"));
    ASSERT_EQ(j["Lines"].size(), 1u);

    model::struct_varReac a, b;
    a.Reac.Title = "РОМ-110";
    b = a;
    b.Name = "other name";  // not catalog data
    EXPECT_EQ(ReacRowSnapshot(a), ReacRowSnapshot(b));
    b.Reac.Un = 121;
    EXPECT_NE(ReacRowSnapshot(a), ReacRowSnapshot(b));
    EXPECT_NE(ReacRowSnapshot(a).find("РОМ-110"), std::string::npos);
}

}  // namespace
}  // namespace korv::ui
