#pragma once
// Symbols of electrical equipment drawn with the vector layer into a
// rectangle of any canvas: the winding symbol of a transformer or
// autotransformer row, the symbol of each reactor type and the network of a
// reactor's short-circuit branches with their impedances.
//
// A symbol is laid out in a fixed box of drawing units (transformer
// 120 x 104, reactor 210 x 170, reactor network 380 x 240) scaled uniformly
// to fit the rectangle and centred in it.

#include <cstdint>
#include <string>

#include "drawing/canvas.h"
#include "model/reactor_model.h"
#include "model/tat_records.h"

namespace korv::drawing {

enum TReactorDiagramSequence : std::uint8_t {
    rdsBoth = 0,      // positive- and zero-sequence values
    rdsPositive = 1,  // positive only
    rdsZero = 2,      // zero only
};

// Where the network's nodes stand, in device pixels.
struct TReactorDiagramLayout {
    Point Top;          // upper terminal (Bus_VN)
    Point Bottom;       // lower terminal (Bus_NN)
    Point LeftLeg;      // lower end of a duplex reactor's left leg (Bus_NN1)
    Point RightLeg;     // lower end of the right leg (Bus_NN2)
    Point CenterLabel;  // where the centre node's label stands (Bus_Center)
    float Unit = 0;       // pixels per drawing unit; nothing is drawn unless positive
    float FontScale = 0;  // lower bound factor of the text height (0 = none)
    bool ShowLabels = false;      // the diagram writes the node captions itself
    bool NeutralReactor = false;  // shunt reactor with a neutral reactor (three branches)
};

// rect: left, top, right, bottom in pixels. Labels are the captions of the
// HV, MV and LV windings. Nothing for a row without a scheme code.
void DrawTatSymbol(Canvas& canvas, const Rect& rect, const model::struct_varTAT& row, const std::string& hv_label,
                   const std::string& mv_label, const std::string& lv_label);

// type 1..14 (anything else draws nothing); color may be a system colour.
void DrawReactorSymbol(Canvas& canvas, const Rect& rect, int type, TColor color);

// The standard layout of the rectangle, then DrawReactorNetworkLayout.
void DrawReactorNetwork(Canvas& canvas, const Rect& rect, const model::struct_varReac& row,
                        TReactorDiagramSequence sequence, TColor color, double font_scale);

void DrawReactorNetworkLayout(Canvas& canvas, const Rect& rect, const model::struct_varReac& row,
                              const model::TReactorTaskBranches& branches, const TReactorDiagramLayout& layout,
                              TReactorDiagramSequence sequence, bool values_available, TColor color);

}  // namespace korv::drawing
