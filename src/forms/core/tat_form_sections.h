#pragma once
// The sections of the transformer data form as plain functions: the tap
// changer's position, range and voltages, the neutral earthing fields and
// their panel, the Z0/Z1 factor's parsing and input filter, the layout of
// each scheme, the reference-side captions and the places of the bus
// fields over the equivalent circuit. The form's editor (tat_row_editor.h)
// applies them to its components; they hold no state and need no display.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/tat_records.h"

namespace korv::forms {

// ---- Tap changer --------------------------------------------------------

// Taps each way are held to 0 .. kTapCountLimit wherever the form counts
// with them, whatever a row or the box holds.
inline constexpr int kTapCountLimit = 1000;

// n of a number-box value: |value| rounded, held to 0 .. kTapCountLimit
// (NaN counts as 0). Never casts an out-of-range double.
int TapCountOf(double value);

// What the section shows for a tap request (0 or less: the middle tap).
struct TatTapState {
    int n = 0;           // taps each way
    int total = 1;       // 2n + 1
    int tap = 1;         // 1 .. total
    int track_min = 0;   // -n
    int track_max = 0;   // n
    int track_position = 0;  // tap - n - 1
    int tick_frequency = 1;
    bool track_enabled = false;
    bool previous_enabled = false;  // "-"
    bool next_enabled = false;      // "+"
    std::string header_count;       // "(19)", or "()" for a single tap
};
TatTapState TapPositionState(int n, std::int64_t tap);

// Umin and Umax from the step (%), the taps each way and the base voltage
// (kV): (1 -/+ |step|·|n|/100)·U.
struct TatTapRange {
    double umin = 0, umax = 0;
};
TatTapRange ChangeUminUmax(double step, double n, double u);

// Voltage (kV) at track position p of -n .. n: linear between the base
// voltage and Umin/Umax when the limit is a positive number, else by the
// step percentage.
double TapTrackVoltage(int position, int n, double step, double u, double umin, double umax);

// The tap that keeps the track position's offset from the middle when n
// changes to m (0 .. kTapCountLimit).
int TapForNewCount(int track_position, int m);

// ---- Neutral earthing ---------------------------------------------------

// LV sections of a split winding by scheme: 2 for 20, 22, 40, 42, 3 for 21,
// 23, 41, 43, else 0.
int SplitSectionCount(int scheme);
bool IsAutoScheme(int scheme);           // 30, 31, 40 .. 43
bool IsThreeWindingScheme(int scheme);   // 11, 13
bool IsTwoWindingScheme(int scheme);     // 10, 12, 20 .. 23

// Item of link list k (1 .. 3) for a row: none beyond the sections, each
// section its own neutral in a legacy row, else the stored link L as item
// L - 1 when 2 <= L <= sections + 1, otherwise none (0).
int NeutralLinkItem(int k, int sections, std::uint8_t neutral_format, std::uint8_t stored_link);

// The neutral controls as the form holds them: list indices, impedances.
struct TatNeutralInputs {
    int scheme = -1;
    int yd_vn = -1, yd_sn = -1, yd_nn = -1;
    std::array<int, 5> mode_index{};   // VN, SN, NN1, NN2, NN3: 0 resistor, else reactor
    std::array<double, 5> z{};         // Ω, same order
    std::array<int, 3> link_index{};   // link lists of LV sections 1 .. 3
};
// Writes the neutral fields of the row, but only for a scheme above 9 that
// has neutral data already or whose neutral controls were edited; a legacy
// row keeps its fields untouched otherwise. Returns whether it wrote.
bool StoreNeutralFields(model::struct_varTAT& row, const TatNeutralInputs& in, bool edited);

// What the neutral panel shows for a scheme and its controls.
struct TatNeutralPanel {
    bool hv_row = false, hv_common = false, mv_row = false;
    std::array<bool, 3> reactor_group{};   // groups 1 .. 3
    std::array<bool, 3> reactor_label{};   // their labels
    std::array<std::string, 3> sections{}; // "1+2": the sections on neutral j
    bool links = false;
    std::array<bool, 3> link_row{};
    bool panel = false;
};
TatNeutralPanel ArrangeNeutralPanel(int scheme, int yd_vn, int yd_sn, int yd_nn, const std::array<int, 3>& link_index);

// ---- Z0/Z1 factor -------------------------------------------------------

// The typed factor: trimmed, "," read as the decimal separator when the
// text has one; only a finite value above 0.
std::optional<double> ParseKz0(const std::string& text);

// The factor box's insert filter. A typed "." or "," becomes the decimal
// separator; other typed characters pass. A paste (more than one
// character) is trimmed, its "." and "," become the separator, and it goes
// in only when the box text with it inserted at position reads as a
// number; otherwise nothing is inserted.
struct Kz0Insert {
    bool accept = true;
    std::string text;  // what goes in
};
Kz0Insert FilterKz0Insert(const std::string& current, int position, const std::string& inserted,
                          char decimal_separator = '.');

// ---- Scheme layout -------------------------------------------------------

// The flags, items and captions one scheme gives the form. Items and
// captions are language keys ("tat.hv"); an empty key is an empty caption.
struct TatSchemeLayout {
    bool valid = false;  // scheme above 9; else the data area is disabled
    bool p_sn = false;   // MV winding column
    bool p_uk_vs = false, p_uk_vn = false, p_uk_sn = false, p_uk_n1n2 = false;
    std::string uk_sn_caption;  // "tat.pair.mv_lv" or "tat.pair.lv12"
    // First- and last-tap boxes of HV-MV, HV-LV, MV-LV, LV1-LV2.
    bool fl_vs = false, fl_vn = false, fl_sn = false, fl_n1n2 = false;
    // Phase B and C rows of HV-MV, HV-LV, MV-LV.
    bool bc_vs = false, bc_vn = false, bc_sn = false;
    bool no_load_bc = false;  // phase B and C no-load rows
    bool name_bc = false;     // phase B and C names, enabled when shown
    bool n_nn = false;        // LV section count (always disabled)
    bool n_vsn = false;       // LV reference group
    std::vector<std::string> v_items, s_items, n_items;
    std::string v_caption;
    enum Relabel { None, TwoGroup, ThreeGroup } relabel = None;
    bool tap_panel = false;          // P_RPN, the side group, the dial
    std::string tap_side_item1;      // "tat.lv" or "tat.mv"
    // Bus fields: VN, SN, NN, NN1, NN2, Center, F.
    std::array<bool, 7> bus{};
};
TatSchemeLayout LayoutForScheme(int scheme, bool tap_changer, int tap_side, int phases);

// A requested reference-side index limited to a group of count items
// (-1 for an empty group).
int LimitReferenceIndex(int requested, int count, bool negative_to_zero);

// Captions and item texts of the MV and LV reference groups after the
// relabelling rule ("k hv" ...), given the side texts; empty when the rule
// does not apply.
struct TatReferenceLabels {
    bool mv = false, lv = false;
    std::string mv_caption_key, lv_caption_key;
    std::vector<std::string> mv_items, lv_items;
};
TatReferenceLabels RelabelReferenceSides(TatSchemeLayout::Relabel rule, int hv_index, int mv_count, int lv_count,
                                         const std::string& hv, const std::string& mv, const std::string& lv);

// ---- Bus fields over the equivalent circuit -----------------------------

struct TatRect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const TatRect&) const = default;
};
struct TatSize {
    int width = 0, height = 0;
};

// Order of the seven fields and their labels.
enum TatBus { busVN = 0, busSN, busNN, busNN1, busNN2, busCenter, busF };

// The fields' and labels' rectangles in a picture of w x h pixels, from
// their natural sizes; the diagram's anchors come from the same rectangles.
// Each shown label stays inside the picture and clear of the shown fields,
// the circuit's branches and the labels placed before it; a label narrower
// than its natural size is shown with an ellipsis.
struct TatBusPlacement {
    std::array<TatRect, 7> field{}, label{};
};
TatBusPlacement PlaceBusFields(int scheme, int w, int h, const std::array<TatSize, 7>& field_size,
                               const std::array<TatSize, 7>& label_size);

// The seven diagram anchors in the order HV, MV, centre, split node, LV1,
// LV, LV2.
struct TatAnchor {
    int x = 0, y = 0;
    bool operator==(const TatAnchor&) const = default;
};
std::array<TatAnchor, 7> BusAnchors(const TatBusPlacement& p);

}  // namespace korv::forms
