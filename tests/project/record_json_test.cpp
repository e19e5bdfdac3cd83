/*
 * Tests the generic conversion between records and JSON on a sample record instead of a real model
 * type. Probe lists its fields once in VisitFields, and both RecordToJson and RecordFromJson work
 * from that list. The tests fill a Probe, send it through JSON text and compare, then feed the
 * reader short, odd and wrong input to fix what it accepts and how it words its refusals.
 */
#include "project/record_json.h"

#include <gtest/gtest.h>

#include "base/json_util.h"
#include "model/core_types.h"
#include "support/test_support.h"

using korv::test::ErrorOf;

namespace korv::project {

namespace sample {
enum class Kind : std::uint8_t { kOne, kTwo, kThree };
}  // namespace sample

template <>
struct EnumJsonNames<sample::Kind> {
    // The position in this array is the number stored in JSON, so the order must follow the
    // enumerators: kThree is written as 2.
    static constexpr std::array<std::string_view, 3> kNames = {"kOne", "kTwo", "kThree"};
};

namespace sample {

// Every kind of field the stored records use.
struct Probe {
    std::int32_t Count = 0;
    std::uint8_t Mode = 0;
    double Length = 0;
    bool Flag = false;
    std::string Name;
    // The type is qualified because the field has the same name and hides it inside the struct.
    sample::Kind Kind = sample::Kind::kOne;
    model::struct_Z01 Z;
    std::vector<model::struct_mutual> Table;
    std::array<std::string, 5> Ports;
    std::array<model::struct_Z, 3> Slots;
    model::TMatrixZ Y0;
    bool operator==(const Probe&) const = default;
};

// The order of the calls is the key order in the JSON. A new field must be added here as well, or
// it is neither written nor read.
template <model::RecordOf<Probe> R, class V>
void VisitFields(R& r, V&& v) {
    v("Count", r.Count);
    v("Mode", r.Mode);
    v("Length", r.Length);
    v("Flag", r.Flag);
    v("Name", r.Name);
    v("Kind", r.Kind);
    v("Z", r.Z);
    v("Table", r.Table);
    v("Ports", r.Ports);
    v("Slots", r.Slots);
    v("Y0", r.Y0);
}

}  // namespace sample

namespace {

using sample::Probe;

Probe Filled() {
    Probe p;
    p.Count = -7;
    // The largest value of the type; 256 is refused in ReaderErrors.
    p.Mode = 255;
    // Not exact in binary, so it returns equal only if the text carries enough digits.
    p.Length = 0.1;
    p.Flag = true;
    p.Name = "Ф-1";
    p.Kind = sample::Kind::kThree;
    p.Z.Z1 = {1.5, -2.25, 0, 0, 3, 4, 1};
    p.Table = {{0, 1, {1, 2}, "A", "B", 3, 4}};
    p.Ports = {"HV", "", "LV", "", ""};
    p.Slots[1].R = 9;
    // Eight different numbers, so swapped rows, columns or parts would show; Y0[1][0].R is 5.
    p.Y0 = {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}};
    return p;
}

TEST(RecordJson, WritesEveryFieldInVisitOrderAndReadsBackEqual) {
    Json j = RecordToJson(Filled());
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"Count", "Mode", "Length", "Flag", "Name", "Kind", "Z", "Table", "Ports",
                                              "Slots", "Y0"}));
    // An 8-bit field must become a number, not a character.
    EXPECT_TRUE(j["Mode"].is_number_integer());
    EXPECT_EQ(j["Kind"], 2);
    EXPECT_EQ(j["Ports"].size(), 5u);
    EXPECT_EQ(j["Slots"].size(), 3u);
    EXPECT_EQ(j["Y0"][1][0]["R"], 5.0);

    // Through text, as a file would carry it.
    Probe back;
    RecordFromJson(base::ParseJsonText(base::DumpJsonText(j)), back);
    EXPECT_EQ(back, Filled());
}

TEST(RecordJson, ReaderResetsSkipsNullAndMissingAndIgnoresUnknownKeys) {
    Probe p = Filled();
    // The probe is filled beforehand: Count must end as 0, not -7, which shows that the reader
    // resets the record before it applies the keys.
    RecordFromJson(base::ParseJsonText(R"({"Count": null, "Name": "x", "Unknown": [1, {"a": 2}]})"), p);
    Probe expected;
    expected.Name = "x";
    EXPECT_EQ(p, expected);
}

TEST(RecordJson, FixedArraysMayBeShorterButNotLonger) {
    Probe p;
    RecordFromJson(base::ParseJsonText(R"({"Ports": ["a", "b", "c"], "Slots": [{"R": 1}]})"), p);
    // Short input fills the slots from the front and leaves the rest at their defaults.
    EXPECT_EQ(p.Ports, (std::array<std::string, 5>{"a", "b", "c", "", ""}));
    EXPECT_EQ(p.Slots[0].R, 1.0);
    EXPECT_EQ(p.Slots[1].R, 0.0);
    EXPECT_EQ(ErrorOf([] {
                  Probe q;
                  RecordFromJson(base::ParseJsonText(R"({"Ports": ["1","2","3","4","5","6"]})"), q);
              }),
              "Invalid fixed array length");
}

TEST(RecordJson, ReaderErrors) {
    struct Case {
        const char* json;
        const char* error;
    };
    // A null is skipped as a field value but refused as an element of Table. Mode 256 and Kind 3
    // are each one past the largest valid value.
    const Case cases[] = {
        {"[]", "Expected JSON object"},
        {R"({"Count": 2.5})", "Integer outside expected range"},
        {R"({"Mode": 256})", "Integer outside expected range"},
        {R"({"Flag": 1})", "Expected boolean"},
        {R"({"Name": 5})", "Expected string"},
        {R"({"Kind": "kFour"})", "Invalid enumeration"},
        {R"({"Kind": 3})", "Integer outside expected range"},
        {R"({"Z": []})", "Expected JSON object"},
        {R"({"Table": {}})", "Expected JSON array"},
        {R"({"Table": [null]})", "Expected JSON object"},
        {R"({"Y0": [[{"R": 1}], 5]})", "Expected JSON array"},
        {R"({"Slots": [{}, {}, {}, {}]})", "Invalid fixed array length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ErrorOf([&] {
                      Probe p;
                      RecordFromJson(base::ParseJsonText(c.json), p);
                  }),
                  c.error);
    }
}

TEST(RecordJson, EnumerationReadsFromNameInAnyCase) {
    Probe p;
    // Names are accepted on reading only for convenience of the input; the writer puts out the
    // number.
    RecordFromJson(base::ParseJsonText(R"({"Kind": "KTWO"})"), p);
    EXPECT_EQ(p.Kind, sample::Kind::kTwo);
}

TEST(RecordJson, MatrixRowsKeepTheirOwnLengths) {
    Probe p;
    // Row lengths 2 and 1 are kept as given, so the reader neither pads nor refuses a matrix that
    // is not rectangular.
    RecordFromJson(base::ParseJsonText(R"({"Y0": [[{"R": 1}, {"X": 2}], [{"B": 3}]]})"), p);
    ASSERT_EQ(p.Y0.size(), 2u);
    EXPECT_EQ(p.Y0[0].size(), 2u);
    EXPECT_EQ(p.Y0[1].size(), 1u);
    EXPECT_EQ(p.Y0[1][0].B, 3.0);
}

TEST(RecordJson, InvalidUtf8TextIsConvertedBeforeWriting) {
    Probe p;
    p.Name = "\xCB\xE8\xED\xE8\xFF";  // "Линия" in the legacy code page
    Json j = RecordToJson(p);
    // Checked on the JSON value before any text is made, so the conversion belongs to RecordToJson
    // and not to the dump.
    EXPECT_EQ(j["Name"], "Линия");
    EXPECT_NO_THROW(base::DumpJsonText(j));
}

}  // namespace
}  // namespace korv::project
