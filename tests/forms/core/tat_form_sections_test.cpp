// The transformer form's sections as plain functions: tap changer, neutral
// earthing, the Z0 factor, the layout of each scheme, the reference-side
// captions and the bus fields' places. Expected values are worked out by
// hand from the form's rules, as noted beside each case.

#include "forms/core/tat_form_sections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "drawing/cairo_canvas.h"
#include "drawing/recording_canvas.h"
#include "drawing/tat_zero_diagram.h"
#include "forms/tat_row_fixtures.h"
#include "model/tat_model.h"

namespace korv::forms {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(TatTapChanger, PositionStateForCountsAndRequests) {
    struct Case {
        const char* name;
        int n;
        std::int64_t tap;
        int total, expect_tap, position, tick;
        bool track, previous, next;
        const char* header;
    };
    // total = 2n + 1; tap 0 or less: the middle n + 1; tick max(1, (total + 10) div 12).
    const Case cases[] = {
        {"no taps: one tap, all off", 0, 0, 1, 1, 0, 1, false, false, false, "()"},
        {"n 9, tap 0 goes to the middle 10", 9, 0, 19, 10, 0, 2, true, true, true, "(19)"},
        {"n 9, tap 25 held to 19", 9, 25, 19, 19, 9, 2, true, true, false, "(19)"},
        {"n 9, the first tap", 9, 1, 19, 1, -9, 2, true, false, true, "(19)"},
        {"n 1000, a huge request held to 2001", 1000, std::int64_t{1} << 40, 2001, 2001, 1000, 167, true, true, false,
         "(2001)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TatTapState s = TapPositionState(c.n, c.tap);
        EXPECT_EQ(s.total, c.total);
        EXPECT_EQ(s.tap, c.expect_tap);
        EXPECT_EQ(s.track_min, -c.n);
        EXPECT_EQ(s.track_max, c.n);
        EXPECT_EQ(s.track_position, c.position);
        EXPECT_EQ(s.tick_frequency, c.tick);
        EXPECT_EQ(s.track_enabled, c.track);
        EXPECT_EQ(s.previous_enabled, c.previous);
        EXPECT_EQ(s.next_enabled, c.next);
        EXPECT_EQ(s.header_count, c.header);
    }
}

TEST(TatTapChanger, CountsHeldToTheLimitWithoutCasts) {
    struct Case {
        double value;
        int n;
    };
    const Case cases[] = {{-4, 4}, {4.4, 4}, {9, 9}, {-2147483648.0, 1000}, {1e300, 1000}, {kNaN, 0}, {1000, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TapCountOf(c.value), c.n);
    }
    // n 9 -> 5 with the track at +7: held to +5, tap 5 + 5 + 1 = 11; -3 keeps
    // its offset: -3 + 5 + 1 = 3.
    EXPECT_EQ(TapForNewCount(7, 5), 11);
    EXPECT_EQ(TapForNewCount(-3, 5), 3);
    EXPECT_EQ(TapForNewCount(0, 0), 1);
}

TEST(TatTapChanger, RangeAndTapVoltages) {
    // x = 1.78 * 9 / 100 = 0.1602: Umin = 0.8398 * 115 = 96.577, Umax =
    // 1.1602 * 115 = 133.423 kV; signs of step and n do not matter.
    const TatTapRange r = ChangeUminUmax(-1.78, -9, 115);
    EXPECT_NEAR(r.umin, 96.577, 1e-9);
    EXPECT_NEAR(r.umax, 133.423, 1e-9);
    struct Case {
        const char* name;
        int p;
        double umin, umax, u;
    };
    const Case cases[] = {
        // (3 * 1.78 / 100 + 1) * 115 = 121.141
        {"limits off: by the step", 3, 0, 0, 121.141},
        // (-9 * 1.78 / 100 + 1) * 115 = 96.577
        {"limits off, lowest tap", -9, 0, 0, 96.577},
        // 3 * (130 - 115) / 9 + 115 = 120
        {"limits on: linear to Umax", 3, 100, 130, 120},
        // 9 * (100 - 115) / 9 + 115 = 100
        {"limits on: lowest tap is Umin", -9, 100, 130, 100},
        {"a negative limit counts as off", 3, -1, -1, 121.141},
        {"a NaN limit counts as off", 3, kNaN, kNaN, 121.141},
        {"the middle tap is the base voltage", 0, 100, 130, 115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(TapTrackVoltage(c.p, 9, 1.78, 115, c.umin, c.umax), c.u, 1e-9);
    }
    // No taps: the step rule whatever the limits (n <= 0).
    EXPECT_NEAR(TapTrackVoltage(1, 0, 2, 100, 90, 110), 102, 1e-12);
}

TEST(TatNeutral, LinkItemsOfARow) {
    struct Case {
        const char* name;
        int k, sections;
        std::uint8_t format, link;
        int item;
    };
    const Case cases[] = {
        {"beyond the sections", 3, 2, 1, 2, 0},
        {"legacy row: each section its own neutral", 2, 3, 0, 0, 2},
        {"stored neutral 2 (link 3) is item 2", 1, 3, 1, 3, 2},
        {"stored link 1 is no section's neutral", 1, 3, 1, 1, 0},
        {"stored link above sections + 1", 1, 2, 1, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NeutralLinkItem(c.k, c.sections, c.format, c.link), c.item);
    }
}

TEST(TatNeutral, StoredFields) {
    // A legacy row keeps its fields unless the neutral controls were edited.
    model::struct_varTAT legacy;
    legacy.NeutralFormat = 0;
    legacy.Z_reac_VN = 7;
    legacy.NeutralLinks.NN = 9;
    const model::struct_varTAT before = legacy;
    TatNeutralInputs in;
    in.scheme = 10;
    in.yd_vn = 0;
    in.yd_nn = 0;
    EXPECT_FALSE(StoreNeutralFields(legacy, in, false));
    EXPECT_EQ(legacy, before);
    EXPECT_TRUE(StoreNeutralFields(legacy, in, true));
    EXPECT_EQ(legacy.NeutralFormat, 1);
    EXPECT_EQ(legacy.NeutralLinks, (model::TTATNeutralLinks{1, 0, 2, 0, 0, 0}));

    struct Case {
        const char* name;
        int scheme, yd_vn, yd_sn, yd_nn;
        std::array<int, 3> links;
        model::TTATNeutralLinks expected;
        std::array<bool, 5> grounded;
    };
    const Case cases[] = {
        // Autotransformer: MV shares the HV neutral (1); LV unsplit of 30 is 3.
        {"auto, HV earthed", 30, 0, 2, 0, {0, 0, 0}, {1, 1, 3, 0, 0, 0}, {true, true, true, false, false}},
        {"auto, HV not earthed", 30, 2, 0, 2, {0, 0, 0}, {0, 0, 0, 0, 0, 0}, {false, false, false, false, false}},
        {"three windings, MV earthed", 11, 0, 0, 2, {0, 0, 0}, {1, 2, 0, 0, 0, 0}, {true, true, false, false, false}},
        // Three sections on neutral 1 (list item 1): links 2, 2, 2.
        {"LV1+2+3 on one neutral", 41, 0, 0, 0, {1, 1, 1}, {1, 1, 0, 2, 2, 2}, {true, true, true, true, true}},
        // Two sections: item 3 lies beyond them, the third list is not read.
        {"link beyond the sections", 40, 2, 2, 0, {3, 2, 1}, {0, 0, 0, 0, 3, 0}, {false, false, false, true, false}},
        {"split transformer, LV not earthed", 20, 0, 0, 2, {1, 1, 0}, {1, 0, 0, 0, 0, 0},
         {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::struct_varTAT row;
        row.NeutralFormat = 1;
        TatNeutralInputs x;
        x.scheme = c.scheme;
        x.yd_vn = c.yd_vn;
        x.yd_sn = c.yd_sn;
        x.yd_nn = c.yd_nn;
        x.link_index = c.links;
        x.mode_index = {0, 1, 1, 0, 1};
        x.z = {1, 2, 3, 4, 5};
        ASSERT_TRUE(StoreNeutralFields(row, x, false));
        EXPECT_EQ(row.NeutralLinks, c.expected);
        EXPECT_EQ((std::array<bool, 5>{row.NeutralGrounded_VN, row.NeutralGrounded_SN, row.NeutralGrounded_NN1,
                                       row.NeutralGrounded_NN2, row.NeutralGrounded_NN3}),
                  c.grounded);
        // Item 0 is a resistor (3), anything else a reactor (4).
        EXPECT_EQ((std::array<int, 5>{row.NeutralMode_VN, row.NeutralMode_SN, row.NeutralMode_NN1,
                                      row.NeutralMode_NN2, row.NeutralMode_NN3}),
                  (std::array<int, 5>{3, 4, 4, 3, 4}));
        EXPECT_EQ(row.Z_reac_NN3, 5);
    }
}

TEST(TatNeutral, PanelForSchemesAndLinks) {
    // Three sections all on neutral 1: one reactor group for LV1+2+3.
    TatNeutralPanel p = ArrangeNeutralPanel(41, 0, 0, 0, {1, 1, 1});
    EXPECT_TRUE(p.hv_row);
    EXPECT_TRUE(p.hv_common);
    EXPECT_FALSE(p.mv_row);  // only three-winding transformers have their own MV neutral
    EXPECT_EQ(p.sections, (std::array<std::string, 3>{"1+2+3", "", ""}));
    EXPECT_EQ(p.reactor_group, (std::array<bool, 3>{true, false, false}));
    EXPECT_TRUE(p.links);
    EXPECT_EQ(p.link_row, (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(p.panel);

    // Two sections on neutrals 2 and 1.
    p = ArrangeNeutralPanel(40, 2, 0, 0, {2, 1, 1});
    EXPECT_FALSE(p.hv_row);
    EXPECT_EQ(p.sections, (std::array<std::string, 3>{"2", "1", ""}));
    EXPECT_EQ(p.reactor_group, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(p.link_row, (std::array<bool, 3>{true, true, false}));

    // Unsplit LV earthed: group 1, no label, no links.
    p = ArrangeNeutralPanel(11, 2, 0, 0, {0, 0, 0});
    EXPECT_TRUE(p.mv_row);
    EXPECT_EQ(p.reactor_group, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(p.reactor_label, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(p.links);

    // Nothing earthed: no panel. An invalid scheme shows nothing either.
    EXPECT_FALSE(ArrangeNeutralPanel(10, 2, 0, 2, {0, 0, 0}).panel);
    EXPECT_FALSE(ArrangeNeutralPanel(-1, 0, 0, 0, {0, 0, 0}).panel);
}

TEST(TatZeroFactor, TypedFactor) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {{"0", std::nullopt},   {"-1", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
                          {"inf", std::nullopt}, {"0,95", 0.95},       {" 0.95 ", 0.95},      {"1e-3", 0.001},
                          {"1.2.3", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseKz0(c.text), c.value);
    }
}

TEST(TatZeroFactor, InsertFilter) {
    struct Case {
        const char* name;
        const char* current;
        int position;
        const char* inserted;
        bool accept;
        const char* text;
    };
    const Case cases[] = {
        {"typed comma becomes the separator", "0", 1, ",", true, "."},
        {"typed point stays", "0", 1, ".", true, "."},
        {"typed letters pass (the commit refuses them)", "0", 1, "a", true, "a"},
        {"pasted factor with a comma", "", 0, "0,95", true, "0.95"},
        {"pasted with blanks around it", "", 0, " 1.2 ", true, "1.2"},
        {"pasted text that is no number", "", 0, "abc", false, ""},
        {"pasted into the middle: 2 + 1,5 -> 21.5", "2", 1, "1,5", true, "1.5"},
        {"a second separator makes no number", "0.9", 3, ".5", false, ""},
        {"pasted in front: 2, + 1 -> 2.1", "1", 0, "2,", true, "2."},
        {"position past the end appends", "1", 9, "25", true, "25"},
        {"a blank paste", "1", 1, "  ", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Kz0Insert r = FilterKz0Insert(c.current, c.position, c.inserted);
        EXPECT_EQ(r.accept, c.accept);
        if (c.accept) {
            EXPECT_EQ(r.text, c.text);
        }
    }
}

// Every scheme's layout, from the form's scheme table: winding columns,
// reference groups and their items, phase rows, names, section count,
// relabelling and the bus fields (VN SN NN NN1 NN2 Center F as 0/1).
TEST(TatSchemeLayout, AllSchemesAndTheInvalidOne) {
    using R = TatSchemeLayout::Relabel;
    struct Case {
        int scheme, phases;
        bool p_sn;
        size_t v, s, n;
        const char* v_caption;
        bool bc_vs, bc_vn, bc_sn, name_bc, n_nn;
        R relabel;
        const char* bus;
        bool n1n2;
    };
    const Case cases[] = {
        {10, 3, false, 2, 0, 2, "", false, false, false, false, false, R::None, "1010000", false},
        {11, 3, true, 3, 2, 2, "tat.ref.midpoint", false, false, false, false, false, R::ThreeGroup, "1110010", false},
        {12, 1, false, 2, 0, 2, "", false, true, false, true, false, R::None, "1010000", false},
        {13, 1, true, 3, 2, 2, "tat.ref.midpoint", true, true, true, true, true, R::ThreeGroup, "1110010", false},
        {20, 3, false, 2, 0, 2, "tat.ref.midpoint", false, false, false, false, true, R::TwoGroup, "1001110", false},
        {21, 3, false, 2, 0, 2, "tat.ref.midpoint", false, false, false, false, true, R::TwoGroup, "1011110", false},
        {22, 1, false, 2, 0, 2, "tat.ref.midpoint", false, true, true, true, true, R::TwoGroup, "1001110", false},
        {23, 1, false, 2, 0, 2, "tat.ref.midpoint", false, true, true, true, true, R::TwoGroup, "1011110", false},
        {30, 3, true, 3, 2, 2, "tat.ref.midpoint", false, false, false, false, false, R::ThreeGroup, "1110010", false},
        {31, 1, true, 3, 2, 2, "tat.ref.midpoint", true, true, true, true, true, R::ThreeGroup, "1110010", false},
        {40, 3, true, 3, 2, 2, "tat.ref.midpoint", false, false, false, false, true, R::ThreeGroup, "1101111", true},
        {41, 3, true, 3, 2, 2, "tat.ref.midpoint", false, false, false, false, true, R::ThreeGroup, "1111111", true},
        {42, 1, true, 3, 2, 2, "tat.ref.midpoint", true, true, true, true, true, R::ThreeGroup, "1101111", false},
        {43, 1, true, 3, 2, 2, "tat.ref.midpoint", true, true, true, true, true, R::ThreeGroup, "1111111", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        const TatSchemeLayout l = LayoutForScheme(c.scheme, true, 0, c.phases);
        EXPECT_TRUE(l.valid);
        EXPECT_EQ(l.p_sn, c.p_sn);
        EXPECT_EQ(l.v_items.size(), c.v);
        EXPECT_EQ(l.s_items.size(), c.s);
        EXPECT_EQ(l.n_items.size(), c.n);
        EXPECT_EQ(l.v_caption, c.v_caption);
        EXPECT_EQ(l.bc_vs, c.bc_vs);
        EXPECT_EQ(l.bc_vn, c.bc_vn);
        EXPECT_EQ(l.bc_sn, c.bc_sn);
        EXPECT_EQ(l.name_bc, c.name_bc);
        EXPECT_EQ(l.n_nn, c.n_nn);
        EXPECT_EQ(l.relabel, c.relabel);
        EXPECT_EQ(l.no_load_bc, c.phases == 1);
        std::string bus;
        for (bool b : l.bus) bus += b ? '1' : '0';
        EXPECT_EQ(bus, c.bus);
        EXPECT_EQ(l.p_uk_n1n2, c.n1n2);
        // The MV-LV boxes hold LV1-LV2 for split transformers.
        EXPECT_EQ(l.uk_sn_caption, (c.scheme >= 20 && c.scheme <= 23) ? "tat.pair.lv12" : "tat.pair.mv_lv");
        const bool two = c.scheme == 10 || c.scheme == 12 || (c.scheme >= 20 && c.scheme <= 23);
        EXPECT_EQ(l.tap_side_item1, two ? "tat.lv" : "tat.mv");
        EXPECT_EQ(l.v_items.back(), "tat.lv");
    }
    const TatSchemeLayout invalid = LayoutForScheme(-1, true, 0, 1);
    EXPECT_FALSE(invalid.valid);
    EXPECT_FALSE(invalid.name_bc);
    EXPECT_FALSE(invalid.no_load_bc);
    EXPECT_FALSE(invalid.tap_panel);
    for (bool b : invalid.bus) EXPECT_FALSE(b);
}

TEST(TatSchemeLayout, FirstAndLastTapBoxes) {
    struct Case {
        const char* name;
        int scheme;
        bool tap;
        int side;
        bool vs, vn, sn, n1n2;
    };
    const Case cases[] = {
        {"two windings with a tap changer", 10, true, 0, true, true, true, false},
        {"two windings without: HV-LV hidden", 10, false, 0, true, false, true, false},
        {"three windings, tap on HV: MV-LV hidden", 11, true, 0, true, true, false, false},
        {"three windings, tap on MV: HV-LV hidden", 11, true, 1, true, false, true, false},
        {"three windings without: all hidden", 13, false, 0, false, false, false, false},
        {"split transformer: LV1-LV2 always hidden", 20, true, 0, true, true, false, false},
        {"split transformer without", 22, false, 0, true, false, false, false},
        {"split autotransformer: LV1-LV2 with the tap changer", 40, true, 1, true, false, true, true},
        {"split autotransformer without", 41, false, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TatSchemeLayout l = LayoutForScheme(c.scheme, c.tap, c.side, 3);
        EXPECT_EQ(l.tap_panel, c.tap);
        EXPECT_EQ(l.fl_vs, c.vs);
        EXPECT_EQ(l.fl_vn, c.vn);
        EXPECT_EQ(l.fl_sn, c.sn);
        EXPECT_EQ(l.fl_n1n2, c.n1n2);
    }
}

TEST(TatSchemeLayout, ReferenceIndicesAndCaptions) {
    // 2, 2, 2 on a two-winding transformer: HV 1, MV -1 (no items), LV 1.
    EXPECT_EQ(LimitReferenceIndex(2, 2, false), 1);
    EXPECT_EQ(LimitReferenceIndex(2, 0, false), -1);
    EXPECT_EQ(LimitReferenceIndex(-1, 3, false), -1);
    EXPECT_EQ(LimitReferenceIndex(-1, 3, true), 0);  // schemes 40 and 41

    TatReferenceLabels r =
        RelabelReferenceSides(TatSchemeLayout::ThreeGroup, 1, 2, 2, "HV", "MV", "LV");
    EXPECT_TRUE(r.mv && r.lv);
    EXPECT_EQ(r.mv_caption_key, "tat.ref.hv");
    EXPECT_EQ(r.mv_items, (std::vector<std::string>{"k mv", "k hv"}));
    EXPECT_EQ(r.lv_caption_key, "tat.ref.lv");
    EXPECT_EQ(r.lv_items, (std::vector<std::string>{"k mv", "k lv"}));
    r = RelabelReferenceSides(TatSchemeLayout::ThreeGroup, 2, 2, 2, "ВН", "СН", "НН");
    EXPECT_EQ(r.mv_items, (std::vector<std::string>{"k нн", "k вн"}));
    EXPECT_EQ(r.lv_caption_key, "tat.ref.mv");
    EXPECT_EQ(r.lv_items, (std::vector<std::string>{"k нн", "k сн"}));
    r = RelabelReferenceSides(TatSchemeLayout::TwoGroup, 1, 0, 2, "HV", "MV", "LV");
    EXPECT_FALSE(r.mv);
    EXPECT_EQ(r.lv_caption_key, "tat.ref.hv");
    EXPECT_EQ(r.lv_items, (std::vector<std::string>{"k lv", "k hv"}));
    // No reference side chosen, or groups too small: nothing changes.
    EXPECT_FALSE(RelabelReferenceSides(TatSchemeLayout::ThreeGroup, -1, 2, 2, "HV", "MV", "LV").lv);
    EXPECT_FALSE(RelabelReferenceSides(TatSchemeLayout::TwoGroup, 0, 0, 1, "HV", "MV", "LV").lv);
    EXPECT_FALSE(RelabelReferenceSides(TatSchemeLayout::None, 0, 2, 2, "HV", "MV", "LV").lv);
}

TEST(TatBusFields, PlacesAndAnchors) {
    // A 400 x 300 picture, fields 60 x 24, labels 50 x 16. 42 % of 400 is
    // 168, 7 % is 28, 14 % is 56, 75 % is 300, 18 % 72, 66 % 264; of 300:
    // 7 % 21, 35 % 105, 52 % 156, 68 % 204.
    std::array<TatSize, 7> fields, labels;
    fields.fill({60, 24});
    labels.fill({50, 16});
    const TatBusPlacement p = PlaceBusFields(11, 400, 300, fields, labels);
    EXPECT_EQ(p.field[busVN], (TatRect{138, 21, 60, 24}));
    EXPECT_EQ(p.field[busSN], (TatRect{300, 105, 60, 24}));
    EXPECT_EQ(p.field[busCenter], (TatRect{80, 105, 60, 24}));  // right edge 168 - 28 = 140
    EXPECT_EQ(p.field[busF], (TatRect{52, 156, 60, 24}));       // right edge 168 - 56 = 112
    EXPECT_EQ(p.field[busNN], (TatRect{138, 204, 60, 24}));
    EXPECT_EQ(p.field[busNN1], (TatRect{42, 204, 60, 24}));
    EXPECT_EQ(p.field[busNN2], (TatRect{234, 204, 60, 24}));
    EXPECT_EQ(p.label[busVN], (TatRect{143, 3, 50, 16}));       // centred, 2 px above
    EXPECT_EQ(p.label[busSN], (TatRect{300, 87, 50, 16}));
    EXPECT_EQ(p.label[busCenter], (TatRect{28, 109, 50, 16}));  // 2 px left, centred
    EXPECT_EQ(p.label[busNN], (TatRect{143, 230, 50, 16}));     // 2 px below
    const auto a = BusAnchors(p);
    EXPECT_EQ(a, (std::array<TatAnchor, 7>{TatAnchor{168, 45}, {300, 117}, {140, 117}, {112, 168}, {72, 204},
                                           {168, 204}, {264, 204}}));
    // The LV row: 49 % for two windings (147), 76 % for split windings (228).
    EXPECT_EQ(PlaceBusFields(10, 400, 300, fields, labels).field[busNN].top, 147);
    EXPECT_EQ(PlaceBusFields(41, 400, 300, fields, labels).field[busNN1].top, 228);
    EXPECT_EQ(PlaceBusFields(21, 400, 300, fields, labels).field[busNN2].top, 228);
    // A wide centre label has no room left of its field (80 - 2 - 100 < 0).
    // Above the field and left-aligned with it, it would reach x = 180, into
    // the HV branch's strip (168 ± 11: a 5 px half box, a 3 px dot and 3 px
    // for the mark and pen at 300 px): it stands above the field (105 - 2 -
    // 16 = 87), right-aligned with it (140 - 100 = 40).
    labels[busCenter] = {100, 16};
    EXPECT_EQ(PlaceBusFields(11, 400, 300, fields, labels).label[busCenter], (TatRect{40, 87, 100, 16}));
}

// Every label of every scheme, in both languages and at picture sizes from
// a small screen's to a large one's, stays clear of every shown field and of
// everything the equivalent circuit draws for its branches (lines, impedance
// boxes, ratio marks, node dots), as the drawing itself records it.
TEST(TatBusFields, LabelsMeetNoFieldAndNoBranch) {
    struct Language {
        const char* name;
        std::array<const char*, 7> texts;  // VN, SN, NN, NN1, NN2, Center, F
    };
    const Language languages[] = {
        {"en", {"230 kV", "121 kV", "LV2 · 10.5 kV", "LV1 · 10.5 kV", "LV3 · 10.5 kV", "Center node", "Split node"}},
        {"ru", {"230 кВ", "121 кВ", "НН2 · 10.5 кВ", "НН1 · 10.5 кВ", "НН3 · 10.5 кВ", "Узел центра",
                "Узел расщепления"}},
    };
    struct Scheme {
        int code, t_type, phases, windings, sections;
    };
    const Scheme schemes[] = {{10, 0, 3, 2, 0}, {11, 0, 3, 3, 0}, {12, 0, 1, 2, 0}, {13, 0, 1, 3, 0},
                              {20, 2, 3, 2, 2}, {21, 2, 3, 2, 3}, {22, 2, 1, 2, 2}, {23, 2, 1, 2, 3},
                              {30, 1, 3, 3, 0}, {31, 1, 1, 3, 0}, {40, 3, 3, 3, 2}, {41, 3, 3, 3, 3},
                              {42, 3, 1, 3, 2}, {43, 3, 1, 3, 3}};
    // The picture as the form gives it on 1024 x 768, 1366 x 768 and 1920 x
    // 1080 screens; the bus fields' natural size under the Adwaita theme.
    const TatSize pictures[] = {{300, 330}, {383, 370}, {450, 480}};
    const TatSize field{63, 34};
    const drawing::PangoTextMetrics& metrics = drawing::PangoTextMetrics::Shared();
    drawing::Font label_font;
    label_font.Height = -14;  // the desktop font of a label, 10 pt at 96 dpi, and a pixel more

    for (const Language& lang : languages) {
        std::array<TatSize, 7> fields, labels;
        for (int b = 0; b < 7; ++b) {
            fields[b] = field;
            const drawing::TextSize t = metrics.Measure(label_font, lang.texts[b]);
            labels[b] = {t.Width, t.Height + 2};
        }
        for (const Scheme& s : schemes) {
            model::struct_varTAT row = test::TatRow4x(3);
            row.TAT.T_Type = s.t_type;
            row.TAT.N_Phase = s.phases;
            row.TAT.N_Windings = s.windings;
            row.TAT.n_nn = s.sections;
            ASSERT_EQ(model::GetTATScheme(row), s.code);
            const std::array<bool, 7> shown = LayoutForScheme(s.code, true, 1, s.phases).bus;
            for (const TatSize& pic : pictures) {
                SCOPED_TRACE(std::string(lang.name) + " scheme " + std::to_string(s.code) + " " +
                             std::to_string(pic.width) + "x" + std::to_string(pic.height));
                const TatBusPlacement p = PlaceBusFields(s.code, pic.width, pic.height, fields, labels);
                // What the circuit draws, as rectangles (right and bottom
                // inclusive of the 1-pixel pen).
                drawing::RecordingCanvas canvas;
                const auto anchors = BusAnchors(p);
                drawing::TTATDiagramTerminals points;
                for (int i = 0; i < 7; ++i) points[i] = {anchors[i].x, anchors[i].y};
                drawing::DrawTATZeroFormEmpty(canvas, {0, 0, pic.width, pic.height}, points, row, 0, 0xFF0000,
                                              0x0000FF);
                std::vector<std::pair<TatRect, std::string>> drawn;
                drawing::Point at{};
                for (const drawing::CanvasCall& call : canvas.calls()) {
                    const auto& v = call.Args;
                    if (call.Op == "MoveTo") {
                        at = {v[0], v[1]};
                    } else if (call.Op == "LineTo") {
                        const int x1 = std::min(at.X, v[0]), x2 = std::max(at.X, v[0]);
                        const int y1 = std::min(at.Y, v[1]), y2 = std::max(at.Y, v[1]);
                        drawn.push_back({TatRect{x1, y1, x2 - x1 + 1, y2 - y1 + 1}, call.ToString()});
                        at = {v[0], v[1]};
                    } else if (call.Op == "Rectangle" || call.Op == "Ellipse") {
                        drawn.push_back({TatRect{v[0], v[1], v[2] - v[0] + 1, v[3] - v[1] + 1}, call.ToString()});
                    }
                }
                ASSERT_GE(drawn.size(), 3u);  // at least one branch: two lines and a box
                auto meets = [](const TatRect& a, const TatRect& b) {
                    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
                };
                for (int b = 0; b < 7; ++b) {
                    if (!shown[b]) continue;
                    const TatRect& l = p.label[b];
                    SCOPED_TRACE("label " + std::to_string(b) + " at " + std::to_string(l.left) + "," +
                                 std::to_string(l.top) + " " + std::to_string(l.width) + "x" +
                                 std::to_string(l.height));
                    // Only a small picture cuts a label, and never below
                    // a few letters.
                    if (pic.width >= 383) {
                        EXPECT_EQ(l.width, labels[b].width);
                    }
                    EXPECT_GE(l.width, std::min(labels[b].width, 60));
                    EXPECT_GE(l.left, 0);
                    EXPECT_GE(l.top, 0);
                    EXPECT_LE(l.right(), pic.width);
                    EXPECT_LE(l.bottom(), pic.height);
                    for (int f = 0; f < 7; ++f) {
                        if (!shown[f]) continue;
                        EXPECT_FALSE(meets(l, p.field[f])) << "field " << f;
                        if (f != b) {
                            EXPECT_FALSE(meets(l, p.label[f])) << "label " << f;
                        }
                    }
                    for (const auto& [r, what] : drawn) EXPECT_FALSE(meets(l, r)) << what;
                }
            }
        }
    }
}

}  // namespace
}  // namespace korv::forms
