/*
 * Turns a transformer row's scheme code and control values into what its form shows and stores.
 * Everything here is a plain function without shared state, so callers pass in the current values
 * and apply the result; only StoreNeutralFields writes to a row. The scheme code drives most of
 * the results: SplitSectionCount and the scheme predicates feed the neutral fields, the neutral
 * panel, the layout flags and the places of the bus fields. Placement runs in order:
 * PlaceBusFields sets fields and first label places, then KeepLabelsClear asks LayoutForScheme
 * which are shown and BusAnchors where the branches run, and moves the labels.
 */
#include "forms/core/tat_form_sections.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"

namespace korv::forms {

// ---- Tap changer --------------------------------------------------------

int TapCountOf(double value) {
    // A comparison with NaN is false, so the negated test catches NaN and nothing else.
    if (!(std::fabs(value) >= 0)) return 0;  // NaN
    const double a = std::fabs(value);
    // The limit is tested before the cast, so infinity and huge values never reach static_cast,
    // where they would be undefined behaviour.
    if (a >= kTapCountLimit) return kTapCountLimit;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(a));
}

// With n = 9 there are 19 taps and the middle one is 10, so tap 12 sits at track position 2 and a
// request of 25 is held to 19.
TatTapState TapPositionState(int n, std::int64_t tap) {
    TatTapState s;
    s.n = std::clamp(n, 0, kTapCountLimit);
    s.total = 2 * s.n + 1;
    // The upper bound is applied in 64 bits before narrowing, so a very large stored tap cannot
    // wrap to a small or negative one.
    s.tap = tap > 0 ? static_cast<int>(std::min<std::int64_t>(tap, s.total)) : s.n + 1;
    s.track_min = -s.n;
    s.track_max = s.n;
    s.track_position = s.tap - s.n - 1;
    // Keeps the tick marks to about a dozen: 19 taps give 29 / 12 = 2. A single tap would give 11
    // / 12 = 0, which the lower bound raises to 1.
    s.tick_frequency = std::max(1, (s.total + 10) / 12);
    s.track_enabled = s.n > 0;
    s.previous_enabled = s.tap > 1;
    s.next_enabled = s.tap < s.total;
    s.header_count = s.total > 1 ? "(" + std::to_string(s.total) + ")" : "()";
    return s;
}

// The signs of step and n are ignored, so for positive u umin never exceeds umax. Step 2, n 9 and
// u 100 give x = 0.18 and the range 82 to 118. Once x passes 1 umin turns negative, and
// TapTrackVoltage then stops using it.
TatTapRange ChangeUminUmax(double step, double n, double u) {
    const double x = std::fabs(step) * std::fabs(n) / 100;
    return {(1 - x) * u, (1 + x) * u};
}

double TapTrackVoltage(int position, int n, double step, double u, double umin, double umax) {
    if (position == 0) return u;
    const double e = position < 0 ? umin : umax;
    // Also keeps the division below away from n = 0, and a NaN limit fails the test as well. The
    // position keeps its sign here: position -3 with a step of 2 gives 0.94 u.
    if (n <= 0 || !(e > 0)) return (position * std::fabs(step) / 100 + 1) * u;
    // The sign of the change comes from e - u, hence the absolute position. For u 115, umin 97 and
    // n 9, position -3 gives 3 * (-18) / 9 + 115 = 109.
    return std::abs(position) * (e - u) / n + u;
}

// Position -2 with m = 12 gives tap 11, two below the middle tap 13. Position 5 with m = 3 does
// not fit, is held to 3 and gives tap 7, the last one.
int TapForNewCount(int track_position, int m) {
    m = std::clamp(m, 0, kTapCountLimit);
    return std::clamp(track_position, -m, m) + m + 1;
}

// ---- Neutral earthing ---------------------------------------------------

int SplitSectionCount(int scheme) {
    switch (scheme) {
        case 20: case 22: case 40: case 42: return 2;
        case 21: case 23: case 41: case 43: return 3;
        default: return 0;
    }
}

bool IsAutoScheme(int scheme) { return scheme == 30 || scheme == 31 || (scheme >= 40 && scheme <= 43); }
bool IsThreeWindingScheme(int scheme) { return scheme == 11 || scheme == 13; }
bool IsTwoWindingScheme(int scheme) { return scheme == 10 || scheme == 12 || (scheme >= 20 && scheme <= 23); }

int NeutralLinkItem(int k, int sections, std::uint8_t neutral_format, std::uint8_t stored_link) {
    if (k > sections) return 0;
    if (neutral_format == 0) return k;
    const int l = stored_link;
    // Undoes the index + 1 that StoreNeutralFields writes. With two sections a stored 3 gives item
    // 2, while a stored 4 points past the sections and gives 0.
    return (l >= 2 && l <= sections + 1) ? l - 1 : 0;
}

bool StoreNeutralFields(model::struct_varTAT& row, const TatNeutralInputs& in, bool edited) {
    // Returns before the first write, so a refused call leaves the row exactly as it was.
    if (!(in.scheme > 9 && (row.NeutralFormat != 0 || edited))) return false;
    const int sections = SplitSectionCount(in.scheme);
    model::TTATNeutralLinks links;
    // Link 1 is the HV neutral, which an autotransformer's MV side shares; a separate MV neutral
    // gets 2. Controls left at -1 count as not earthed, as only item 0 sets a link.
    if (in.yd_vn == 0) links.VN = 1;
    if (IsAutoScheme(in.scheme))
        links.SN = links.VN;
    else if (IsThreeWindingScheme(in.scheme) && in.yd_sn == 0)
        links.SN = 2;
    if (in.yd_nn == 0) {
        auto link = [&](int i) -> std::uint8_t {
            // Item 0 of a link list means no neutral. Items start at 1 but link 1 is taken by the
            // HV side, so item 1 is stored as 2. An item beyond the section count is dropped to 0.
            const int index = in.link_index[i];
            return (index <= 0 || index > sections) ? 0 : static_cast<std::uint8_t>(index + 1);
        };
        if (sections > 0) {
            links.NN1 = link(0);
            links.NN2 = link(1);
            if (sections == 3) links.NN3 = link(2);
        } else {
            const int s = in.scheme;
            // The undivided LV winding takes the next free number: 3 where the scheme has an MV
            // side, even when an autotransformer's MV side shares link 1, otherwise 2.
            links.NN = (s == 11 || s == 13 || s == 30 || s == 31) ? 3 : 2;
        }
    }
    row.NeutralFormat = 1;
    row.NeutralLinks = links;
    // The modes and impedances are stored for all five places, earthed or not; the grounded flags
    // below tell which places are linked.
    auto mode = [&](int i) -> std::uint8_t { return in.mode_index[i] == 0 ? 3 : 4; };
    row.NeutralMode_VN = mode(0);
    row.NeutralMode_SN = mode(1);
    row.NeutralMode_NN1 = mode(2);
    row.NeutralMode_NN2 = mode(3);
    row.NeutralMode_NN3 = mode(4);
    row.Z_reac_VN = in.z[0];
    row.Z_reac_SN = in.z[1];
    row.Z_reac_NN1 = in.z[2];
    row.Z_reac_NN2 = in.z[3];
    row.Z_reac_NN3 = in.z[4];
    // The flags are derived from the links just built, so the two cannot disagree. NN1 serves both
    // the undivided LV winding and section 1, because only one of NN and NN1 can be set for a
    // scheme.
    row.NeutralGrounded_VN = links.VN != 0;
    row.NeutralGrounded_SN = links.SN != 0;
    row.NeutralGrounded_NN1 = links.NN != 0 || links.NN1 != 0;
    row.NeutralGrounded_NN2 = links.NN2 != 0;
    row.NeutralGrounded_NN3 = links.NN3 != 0;
    return true;
}

TatNeutralPanel ArrangeNeutralPanel(int scheme, int yd_vn, int yd_sn, int yd_nn,
                                    const std::array<int, 3>& link_index) {
    TatNeutralPanel p;
    const bool hv = scheme >= 10 && yd_vn == 0;
    const bool mv = IsThreeWindingScheme(scheme) && yd_sn == 0;
    const bool lv = scheme >= 10 && yd_nn == 0;
    const int sections = SplitSectionCount(scheme);
    p.hv_row = hv;
    p.hv_common = hv && IsAutoScheme(scheme);
    p.mv_row = mv;
    for (int j = 1; j <= 3; ++j) {
        std::string list;
        // Collects the sections whose list points at neutral j. Three sections with link_index {1,
        // 1, 2} give "1+2" for neutral 1, "3" for neutral 2 and nothing for neutral 3, so the
        // third reactor group stays hidden.
        if (lv && sections > 0 && j <= sections)
            for (int k = 1; k <= sections; ++k)
                if (link_index[k - 1] == j) list += (list.empty() ? "" : "+") + std::to_string(k);
        p.sections[j - 1] = list;
        // An undivided LV winding has no links to collect, so its single neutral uses group 1, and
        // the next line leaves that group without a label.
        p.reactor_group[j - 1] = !list.empty() || (j == 1 && lv && sections == 0);
        p.reactor_label[j - 1] = p.reactor_group[j - 1] && sections > 0;
    }
    p.links = lv && sections > 0;
    for (int k = 1; k <= 3; ++k) p.link_row[k - 1] = p.links && k <= sections;
    // The link rows alone keep the panel open. With every section set to no neutral there is no
    // reactor group, yet the lists must stay reachable to choose one.
    const bool lv_part = p.links || p.reactor_group[0] || p.reactor_group[1] || p.reactor_group[2];
    p.panel = p.hv_row || p.mv_row || lv_part;
    return p;
}

// ---- Z0/Z1 factor -------------------------------------------------------

std::optional<double> ParseKz0(const std::string& text) {
    std::string t = base::Trim(text);
    if (t.find(',') != std::string::npos) std::replace(t.begin(), t.end(), ',', '.');
    double v = 0;
    // The negated comparison refuses zero and negative factors together.
    if (!base::TryParseDouble(t, v) || !std::isfinite(v) || !(v > 0)) return std::nullopt;
    return v;
}

namespace {

// Byte offset of character position pos of a UTF-8 text (its end when past).
std::size_t Utf8Offset(const std::string& s, int pos) {
    std::size_t i = 0;
    for (int n = 0; i < s.size() && n < pos; ++n) {
        // Steps over a lead byte, then over its continuation bytes (10xxxxxx), so the result never
        // splits a character. In "a€b" position 2 is byte 4, since the euro sign takes three
        // bytes.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

}  // namespace

Kz0Insert FilterKz0Insert(const std::string& current, int position, const std::string& inserted,
                          char decimal_separator) {
    // The length is in bytes, so a single non-ASCII character takes the paste route below and must
    // form a number with the box text.
    if (inserted.size() == 1) {
        if (inserted == "." || inserted == ",") return {true, std::string(1, decimal_separator)};
        return {true, inserted};
    }
    std::string t = base::Trim(inserted);
    for (char& c : t)
        if (c == '.' || c == ',') c = decimal_separator;
    std::string candidate = current;
    // A negative position counts as the start and one past the end as the end. Pasting " ,5 " into
    // "1" at position 1 tests "1.5" and inserts ".5".
    candidate.insert(std::min(Utf8Offset(current, std::max(position, 0)), current.size()), t);
    std::string probe = base::Trim(candidate);
    // The check always reads a point, while the text handed back keeps decimal_separator. Unlike
    // ParseKz0 it lets zero and negative numbers through.
    std::replace(probe.begin(), probe.end(), ',', '.');
    double v = 0;
    if (t.empty() || !base::TryParseDouble(probe, v) || !std::isfinite(v)) return {false, {}};
    return {true, t};
}

// ---- Scheme layout -------------------------------------------------------

TatSchemeLayout LayoutForScheme(int scheme, bool tap_changer, int tap_side, int phases) {
    TatSchemeLayout l;
    l.valid = scheme > 9;
    if (!l.valid) return l;
    const bool two = IsTwoWindingScheme(scheme);
    const bool split_t = scheme >= 20 && scheme <= 23;
    l.tap_panel = tap_changer;
    l.tap_side_item1 = two ? "tat.lv" : "tat.mv";
    // The winding and pair flags start switched on, and the branches below switch off what the
    // scheme or the tap changer's side does not have.
    l.p_sn = l.p_uk_vs = l.p_uk_vn = l.p_uk_sn = l.n_vsn = true;
    l.fl_vs = l.fl_vn = l.fl_sn = true;
    l.uk_sn_caption = "tat.pair.mv_lv";
    l.p_uk_n1n2 = scheme == 40 || scheme == 41;
    l.fl_n1n2 = l.p_uk_n1n2 && tap_changer;
    if (scheme == 10 || scheme == 12) {
        l.p_sn = l.p_uk_vs = l.p_uk_sn = l.n_vsn = false;
        if (!tap_changer) l.fl_vn = false;
    } else if (split_t) {
        l.p_sn = l.p_uk_vs = false;
        // A split two-winding scheme has no MV side, so the MV-LV pair is reused for the two LV
        // sections under another caption.
        l.uk_sn_caption = "tat.pair.lv12";
        l.fl_sn = false;
        if (!tap_changer) l.fl_vn = false;
    } else if (!tap_changer) {
        l.fl_vs = l.fl_vn = l.fl_sn = false;
    } else if (tap_side == 0) {
        l.fl_sn = false;
    } else if (tap_side == 1) {
        l.fl_vn = false;
    }
    const std::vector<std::string> hl = {"tat.hv", "tat.lv"}, hml = {"tat.hv", "tat.mv", "tat.lv"},
                                   hm = {"tat.hv", "tat.mv"};
    // These schemes get phase B and C rows, independently of phases, which only governs the
    // no-load rows. Scheme 12 has them for HV-LV alone, 22 and 23 also for the reused LV1-LV2
    // pair, the others for all three pairs.
    const bool single = scheme == 12 || scheme == 13 || scheme == 22 || scheme == 23 || scheme == 31 ||
                        scheme == 42 || scheme == 43;
    if (two) {
        l.v_items = hl;
        l.n_items = hl;
    } else {
        l.v_items = hml;
        l.s_items = hm;
        l.n_items = hm;
    }
    l.v_caption = (scheme == 10 || scheme == 12) ? "" : "tat.ref.midpoint";
    if (scheme == 12) {
        l.bc_vn = true;
    } else if (scheme == 22 || scheme == 23) {
        l.bc_vn = l.bc_sn = true;
    } else if (single) {
        l.bc_vs = l.bc_vn = l.bc_sn = true;
    }
    l.name_bc = single;
    l.n_nn = scheme == 13 || split_t || scheme >= 40 || scheme == 31;
    l.relabel = (scheme == 10 || scheme == 12) ? TatSchemeLayout::None
                : split_t                      ? TatSchemeLayout::TwoGroup
                                               : TatSchemeLayout::ThreeGroup;
    l.no_load_bc = phases == 1;
    const bool has_mv = !two;
    l.bus[busVN] = true;
    l.bus[busSN] = has_mv;
    l.bus[busCenter] = scheme != 10 && scheme != 12;
    l.bus[busF] = scheme >= 40;
    // NN is the undivided LV winding or the middle of three sections. Scheme 20 therefore shows
    // NN1 and NN2 only, scheme 21 all three and scheme 10 just NN.
    l.bus[busNN] = (scheme >= 10 && scheme <= 13) || scheme == 30 || scheme == 31 || scheme == 21 || scheme == 23 ||
                   scheme == 41 || scheme == 43;
    l.bus[busNN1] = l.bus[busNN2] = SplitSectionCount(scheme) > 0;
    return l;
}

// With three items, 5 becomes 2. A request of -1 stays -1, meaning no selection, unless
// negative_to_zero turns it into the first item.
int LimitReferenceIndex(int requested, int count, bool negative_to_zero) {
    if (count <= 0) return -1;
    if (negative_to_zero && requested < 0) requested = 0;
    if (requested < 0) return -1;
    return std::min(requested, count - 1);
}

TatReferenceLabels RelabelReferenceSides(TatSchemeLayout::Relabel rule, int hv_index, int mv_count, int lv_count,
                                         const std::string& hv, const std::string& mv, const std::string& lv) {
    TatReferenceLabels r;
    auto k = [](const std::string& side) { return "k " + base::CaseFold(side); };
    // The side chosen in the HV group becomes the first item of both other groups, and those
    // groups take over the two remaining sides. With MV chosen (index 1) the MV group is captioned
    // for HV and offers MV, HV, while the LV group offers MV, LV.
    if (rule == TatSchemeLayout::ThreeGroup && mv_count >= 2 && lv_count >= 2 && hv_index >= 0) {
        r.mv = r.lv = true;
        if (hv_index == 0) {
            r.mv_caption_key = "tat.ref.mv";
            r.mv_items = {k(hv), k(mv)};
            r.lv_caption_key = "tat.ref.lv";
            r.lv_items = {k(hv), k(lv)};
        } else if (hv_index == 1) {
            r.mv_caption_key = "tat.ref.hv";
            r.mv_items = {k(mv), k(hv)};
            r.lv_caption_key = "tat.ref.lv";
            r.lv_items = {k(mv), k(lv)};
        } else {
            r.mv_caption_key = "tat.ref.hv";
            r.mv_items = {k(lv), k(hv)};
            r.lv_caption_key = "tat.ref.mv";
            r.lv_items = {k(lv), k(mv)};
        }
    } else if (rule == TatSchemeLayout::TwoGroup && lv_count >= 2 && hv_index >= 0) {
        r.lv = true;
        if (hv_index == 0) {
            r.lv_caption_key = "tat.ref.lv";
            r.lv_items = {k(hv), k(lv)};
        } else {
            r.lv_caption_key = "tat.ref.hv";
            r.lv_items = {k(lv), k(hv)};
        }
    }
    return r;
}

// ---- Bus fields ---------------------------------------------------------

namespace {

int Percent(int length, int p) { return static_cast<int>(std::lround(length * static_cast<double>(p) / 100)); }

int OverlapArea(const TatRect& a, const TatRect& b) {
    const int w = std::min(a.right(), b.right()) - std::max(a.left, b.left);
    const int h = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top);
    // Rectangles that only share an edge have zero overlap and count as clear of each other.
    return w > 0 && h > 0 ? w * h : 0;
}

// The strips the equivalent circuit draws its branches in, from the same
// anchors the picture uses: each branch's line with its impedance box,
// ratio mark and node dots, which reach at most half a box width plus the
// mark's overhang (both grow with the picture's height) from the line.
std::vector<TatRect> BranchStrips(int scheme, int h, const TatBusPlacement& p) {
    const auto a = BusAnchors(p);
    // Both scaled parts are rounded up in integer arithmetic, so a strip is never too narrow. At h
    // = 364 the reach is 5 + 3 + 3 = 11 pixels.
    const int reach = (5 * h + 363) / 364 + (3 * h + 363) / 364 + 3;
    std::vector<TatRect> strips;
    auto segment = [&](TatAnchor u, TatAnchor v) {
        const int x1 = std::min(u.x, v.x), x2 = std::max(u.x, v.x);
        const int y1 = std::min(u.y, v.y), y2 = std::max(u.y, v.y);
        // The reach is added on all four sides, so a vertical line, which has no width of its own,
        // still gets a strip 2 * reach wide.
        strips.push_back({x1 - reach, y1 - reach, x2 - x1 + 2 * reach, y2 - y1 + 2 * reach});
    };
    const TatAnchor hv = a[0], mv = a[1], centre_field = a[2], split_field = a[3];
    const TatAnchor lv1 = a[4], lv = a[5], lv2 = a[6];
    if (scheme == 10 || scheme == 12) {
        segment(hv, lv);
        return strips;
    }
    // The star point lies below the HV anchor at the height of the centre field; the branches of
    // all schemes but 10 and 12 meet there.
    const TatAnchor c{hv.x, centre_field.y};
    segment(centre_field, c);
    segment(c, hv);
    const bool split_t = scheme >= 20 && scheme <= 23, split_at = scheme >= 40;
    if (!split_t) segment(c, mv);
    if (!split_t && !split_at) {
        segment(c, lv);
        return strips;
    }
    TatAnchor split = c;
    if (split_at) {
        split.y = split_field.y;
        segment(c, split);
        segment(split_field, split);
    }
    // The crossbar to the LV sections lies a quarter of the way down from the split point: 100 and
    // 300 give 150.
    const int e = (3 * split.y + lv1.y) / 4;
    segment(split, {split.x, e});
    segment({lv1.x, e}, {lv2.x, e});
    segment({lv1.x, e}, lv1);
    segment({lv2.x, e}, lv2);
    if (SplitSectionCount(scheme) == 3) segment({lv.x, e}, lv);
    return strips;
}

// Moves each label whose place beside its field meets a shown field, a
// branch or a label placed before it to the first clear place around its
// field: above it, then below it, then beside it, then a row lower; inside
// the picture. A label with no clear place for its whole text is narrowed
// to the widest clear place (the window ends its text in an ellipsis), or,
// when there is none, takes the place it overlaps least.
void KeepLabelsClear(int scheme, int w, int h, TatBusPlacement& p) {
    // Only the bus flags are used, and they depend on the scheme alone, so the other arguments do
    // not matter. For a scheme of 9 or less nothing is shown and no label moves.
    const std::array<bool, 7> shown = LayoutForScheme(scheme, false, 0, 3).bus;
    std::vector<TatRect> taken = BranchStrips(scheme, h, p);
    for (int b = 0; b < 7; ++b)
        if (shown[b]) taken.push_back(p.field[b]);
    // Adds the area outside the picture to the area shared with each taken rectangle. Zero
    // therefore means fully inside and clear, which both searches below rely on.
    auto cost = [&](const TatRect& r) {
        int outside = 0;
        if (r.left < 0 || r.top < 0 || r.right() > w || r.bottom() > h)
            outside = r.width * r.height - OverlapArea(r, {0, 0, w, h});
        int overlap = 0;
        for (const TatRect& t : taken) overlap += OverlapArea(r, t);
        return outside + overlap;
    };
    // The labels of the terminals first, the outer LV sections before the
    // middle one: the centre and split node labels have the most room to
    // move.
    for (TatBus b : {busVN, busSN, busNN1, busNN2, busNN, busCenter, busF}) {
        if (!shown[b]) continue;
        const TatRect& f = p.field[b];
        TatRect& l = p.label[b];
        const int above = f.top - 2 - l.height, below = f.bottom() + 2;
        const int beside = f.top + (f.height - l.height) / 2;
        const int centred = f.left + (f.width - l.width) / 2;
        const std::array<TatRect, 10> candidates = {
            l,
            TatRect{f.left, above, l.width, l.height},
            TatRect{f.right() - l.width, above, l.width, l.height},
            TatRect{centred, above, l.width, l.height},
            TatRect{f.left, below, l.width, l.height},
            TatRect{f.right() - l.width, below, l.width, l.height},
            TatRect{centred, below, l.width, l.height},
            TatRect{f.left - 2 - l.width, beside, l.width, l.height},
            TatRect{f.right() + 2, beside, l.width, l.height},
            // Labels of three LV sections wider than the room between them:
            // the middle one takes a second row.
            TatRect{centred, below + l.height, l.width, l.height},
        };
        TatRect best = l;
        int best_cost = -1;
        for (TatRect r : candidates) {
            // Slides the candidate sideways into the picture: an 80 pixel label at 300 in a width
            // of 350 moves to 270. One wider than the picture starts at 0. The height is not
            // adjusted, so leaving at the top or bottom shows up in the cost.
            r.left = std::max(0, std::min(r.left, w - r.width));
            const int c = cost(r);
            // The strict comparison keeps the earlier candidate on a tie, so the order of the list
            // is the order of preference.
            if (best_cost < 0 || c < best_cost) {
                best = r;
                best_cost = c;
            }
            if (c == 0) break;
        }
        if (best_cost > 0) {
            // No place holds the whole text (a small picture): the widest
            // clear place holds as much of it as fits, ended by an ellipsis.
            int widest = 0;
            for (TatRect r : candidates) {
                r.left = std::max(0, std::min(r.left, w - r.width));
                // Narrows from the right with the left edge fixed. Stopping at widest means a
                // later candidate wins only by being strictly wider. If none is clear at any
                // width, best keeps the least overlapping place found above.
                for (r.width = std::min(r.width, w - r.left); r.width > widest; --r.width) {
                    if (cost(r) != 0) continue;
                    widest = r.width;
                    best = r;
                    break;
                }
            }
        }
        l = best;
        // Later labels must avoid this one, so the final rectangle is added only after any
        // narrowing.
        taken.push_back(l);
    }
}

}  // namespace

TatBusPlacement PlaceBusFields(int scheme, int w, int h, const std::array<TatSize, 7>& field_size,
                               const std::array<TatSize, 7>& label_size) {
    TatBusPlacement p;
    auto& f = p.field;
    for (int i = 0; i < 7; ++i) {
        f[i].width = field_size[i].width;
        f[i].height = field_size[i].height;
        p.label[i].width = label_size[i].width;
        p.label[i].height = label_size[i].height;
    }
    // Halves the width just as BusAnchors does, so the anchor comes back at exactly x. HV and NN
    // are both centred at 42 % of the width, which keeps the branch between them vertical.
    auto centre_at = [&](TatRect& r, int x) { r.left = x - r.width / 2; };
    centre_at(f[busVN], Percent(w, 42));
    f[busVN].top = Percent(h, 7);
    f[busSN].left = Percent(w, 75);
    f[busSN].top = Percent(h, 35);
    // Places the field by its right edge, where its anchor is: at w = 1000 that is 420 - 70 = 350,
    // whatever the field's width. The split field ends at 280 in the same way.
    f[busCenter].left = Percent(w, 42) - Percent(w, 7) - f[busCenter].width;
    f[busCenter].top = f[busSN].top + (f[busSN].height - f[busCenter].height) / 2;
    f[busF].left = Percent(w, 42) - Percent(w, 14) - f[busF].width;
    f[busF].top = Percent(h, 52);
    const bool split = SplitSectionCount(scheme) > 0;
    const int t = Percent(h, (scheme == 10 || scheme == 12) ? 49 : split ? 76 : 68);
    centre_at(f[busNN], Percent(w, 42));
    centre_at(f[busNN1], Percent(w, 18));
    centre_at(f[busNN2], Percent(w, 66));
    f[busNN].top = f[busNN1].top = f[busNN2].top = t;

    auto& l = p.label;
    l[busVN].left = f[busVN].left + (f[busVN].width - l[busVN].width) / 2;
    l[busVN].top = f[busVN].top - 2 - l[busVN].height;
    for (TatBus b : {busSN, busF}) {
        l[b].left = f[b].left;
        l[b].top = f[b].top - 2 - l[b].height;
    }
    l[busCenter].left = f[busCenter].left - 2 - l[busCenter].width;
    l[busCenter].top = f[busCenter].top + (f[busCenter].height - l[busCenter].height) / 2;
    for (TatBus b : {busNN, busNN1, busNN2}) {
        l[b].left = f[b].left + (f[b].width - l[b].width) / 2;
        l[b].top = f[b].bottom() + 2;
    }
    // Must come last: it reads the finished fields for the branches and the obstacles, and starts
    // from the label places set above. The fields themselves do not move.
    KeepLabelsClear(scheme, w, h, p);
    return p;
}

// The result is not indexed by TatBus: NN1, NN and NN2 sit at 4, 5 and 6, and BranchStrips unpacks
// them by position. Each anchor lies on the field edge that faces the circuit.
std::array<TatAnchor, 7> BusAnchors(const TatBusPlacement& p) {
    const auto& f = p.field;
    auto bottom_centre = [](const TatRect& r) { return TatAnchor{r.left + r.width / 2, r.bottom()}; };
    auto top_centre = [](const TatRect& r) { return TatAnchor{r.left + r.width / 2, r.top}; };
    auto right_middle = [](const TatRect& r) { return TatAnchor{r.right(), r.top + r.height / 2}; };
    return {bottom_centre(f[busVN]),
            TatAnchor{f[busSN].left, f[busSN].top + f[busSN].height / 2},
            right_middle(f[busCenter]),
            right_middle(f[busF]),
            top_centre(f[busNN1]),
            top_centre(f[busNN]),
            top_centre(f[busNN2])};
}

}  // namespace korv::forms
