/*
 * Describes the transformer form as one table of component rows and has the form model built from
 * it in a single step. Rows name their parent, so the tree of panels, and with it what is shown,
 * hidden or disabled together, rests on these strings. Repeated parts (windings, neutrals,
 * short-circuit pairs, no-load phases, buses) come from small tables and loops that also compose
 * the component names. Each row can carry the address of a handle in the components structure,
 * through which the editor reaches the component afterwards. Handles and shortcuts are therefore
 * used only after the build call at the end.
 */
#include "forms/core/tat_row_form.h"

#include <deque>
#include <string>

namespace korv::forms {
namespace {

using K = ui::ComponentKind;

// Width of the short-circuit and no-load boxes and of their column heads,
// so that the columns of the separate groups line up (pixels).
constexpr ui::MinSize kValueColumn{76, 0};
// Width of the narrow first column with the phase letters. The empty head labels Label7 and
// Label16 use it too, which shifts the other heads over their boxes.
constexpr ui::MinSize kPhaseColumn{22, 0};

}  // namespace

// Collects the rows in order, builds the form from them and then sets the shortcuts. Texts, items
// and visibility given here are starting values; many are replaced when the editor configures
// itself for a scheme.
void BuildTatRowForm(ui::FormModel& form, TatRowComponents& c) {
    // Names built from parts live here until the table is built.
    std::deque<std::string> pool;
    // Returns a pointer into the pooled string. A deque does not move its elements when it grows
    // at the end, so earlier pointers stay valid; in a vector, growth would move short strings and
    // leave their pointers dangling.
    auto s = [&pool](std::string text) { return pool.emplace_back(std::move(text)).c_str(); };
    std::vector<ui::ComponentRow> t;
    // Rows use designated initialisers, which C++ accepts only in the order in which ComponentRow
    // declares its members. A new row has to keep that order, even when it leaves some members
    // out.
    auto add = [&t](ui::ComponentRow row) { t.push_back(row); };

    // This caption is more than a window title: ExportReport puts the form's current caption into
    // the title of the RTF report.
    form.SetCaption("Трансформатор / автотрансформатор — исходные данные");
    // The design texts are the form designer's (Russian); texts the form
    // sets itself (side names, units, phase letters) have none.
    add({.name = "aSave", .kind = K::Action, .text = "Сохранить", .hint = "Сохранить данные и закрыть",
         .bind = &c.aSave});
    // Buttons refer to actions by name through their action member, as btnCancel does with
    // aCancel. Renaming an action here means changing the buttons further down as well.
    add({.name = "aCancel", .kind = K::Action, .text = "Отмена", .hint = "Закрыть без сохранения", .bind = &c.aCancel});
    add({.name = "Action1", .kind = K::Action, .text = "Action1", .hint = "Справка (F1)", .bind = &c.Action1});
    add({.name = "aCalc", .kind = K::Action, .text = "Рассчитать", .hint = "Рассчитать параметры схемы замещения",
         .bind = &c.aCalc});
    add({.name = "aXLSX", .kind = K::Action, .text = "Excel", .hint = "Отчёт в книге XLSX", .bind = &c.aXLSX});
    add({.name = "aDOCX", .kind = K::Action, .text = "Word", .hint = "Отчёт в документе RTF", .bind = &c.aDOCX});
    add({.name = "aUnom", .kind = K::Action, .text = "U → Uср",
         .hint = "Заполнить расчётные напряжения по номинальным данным оборудования", .bind = &c.aUnom});

    // Identification and nameplate.
    add({.name = "P_Name_A", .kind = K::Panel, .flags = ui::cfGrid, .bind = &c.P_Name_A});
    add({.name = "lblTAT_Title", .kind = K::Label, .parent = "P_Name_A", .text = "Марка", .at = {0, 0}});
    // The position is row, column, row span and column span. The box starts in column 1 and covers
    // five columns, so the next label stands in column 6; the whole panel is ten columns wide.
    add({.name = "TAT_Title", .kind = K::ButtonEdit, .parent = "P_Name_A",
         .hint = "Выбрать паспорт трансформатора или автотрансформатора из справочника", .flags = ui::cfExpand,
         .at = {0, 1, 1, 5}, .bind = &c.TAT_Title});
    add({.name = "lblTAT_T_Type2", .kind = K::Label, .parent = "P_Name_A", .text = "Тип", .at = {0, 6}});
    // The text comes from the kind of transformer and is set by ConfigureForScheme, so typing is
    // not allowed.
    add({.name = "TAT_T_Type2", .kind = K::Edit, .parent = "P_Name_A", .flags = ui::cfReadOnly | ui::cfExpand,
         .at = {0, 7, 1, 3}, .bind = &c.TAT_T_Type2});
    add({.name = "lblTAT_Name", .kind = K::Label, .parent = "P_Name_A", .text = "Дисп. наименование", .at = {1, 0}});
    add({.name = "TAT_Name", .kind = K::Edit, .parent = "P_Name_A", .flags = ui::cfExpand, .at = {1, 1},
         .bind = &c.TAT_Name});
    add({.name = "lblTAT_Nzav", .kind = K::Label, .parent = "P_Name_A", .text = "Зав. №", .at = {1, 2}});
    add({.name = "TAT_Nzav", .kind = K::Edit, .parent = "P_Name_A", .flags = ui::cfExpand, .at = {1, 3},
         .bind = &c.TAT_Nzav});
    add({.name = "lblTAT_N_w", .kind = K::Label, .parent = "P_Name_A", .text = "Обмотки", .at = {1, 4}});
    add({.name = "TAT_N_w", .kind = K::NumberBox, .parent = "P_Name_A", .flags = ui::cfDisabled, .at = {1, 5},
         .size = {48, 0}, .bind = &c.TAT_N_w});
    add({.name = "lblTAT_Phase", .kind = K::Label, .parent = "P_Name_A", .text = "Фазы", .at = {1, 6}});
    add({.name = "TAT_Phase", .kind = K::NumberBox, .parent = "P_Name_A", .flags = ui::cfDisabled, .at = {1, 7},
         .size = {48, 0}, .bind = &c.TAT_Phase});
    add({.name = "lblTAT_N_nn", .kind = K::Label, .parent = "P_Name_A", .text = "Секции НН", .at = {1, 8},
         .bind = &c.lblTAT_N_nn});
    // ConfigureForScheme shows this box and its label for layouts with LV sections, and disables
    // it again each time it has enabled the tree around it.
    add({.name = "TAT_N_nn", .kind = K::NumberBox, .parent = "P_Name_A", .flags = ui::cfDisabled, .at = {1, 9},
         .size = {48, 0}, .bind = &c.TAT_N_nn});
    // Names and serial numbers of phases B and C. The panel starts hidden, spans all ten columns
    // under the first two rows and appears for layouts that ask for it.
    add({.name = "P_Name_BC", .kind = K::Panel, .parent = "P_Name_A", .flags = ui::cfGrid | ui::cfHidden,
         .at = {2, 0, 1, 10}, .bind = &c.P_Name_BC});
    add({.name = "lblTAT_Name_B", .kind = K::Label, .parent = "P_Name_BC", .text = "Фаза B", .at = {0, 0}});
    add({.name = "TAT_Name_B", .kind = K::Edit, .parent = "P_Name_BC", .flags = ui::cfExpand, .at = {0, 1},
         .bind = &c.TAT_Name_B});
    add({.name = "lblTAT_Nzav_B", .kind = K::Label, .parent = "P_Name_BC", .text = "Зав. № B", .at = {0, 2}});
    add({.name = "TAT_Nzav_B", .kind = K::Edit, .parent = "P_Name_BC", .flags = ui::cfExpand, .at = {0, 3},
         .bind = &c.TAT_Nzav_B});
    add({.name = "lblTAT_Name_C", .kind = K::Label, .parent = "P_Name_BC", .text = "Фаза C", .at = {0, 4}});
    add({.name = "TAT_Name_C", .kind = K::Edit, .parent = "P_Name_BC", .flags = ui::cfExpand, .at = {0, 5},
         .bind = &c.TAT_Name_C});
    add({.name = "lblTAT_Nzav_C", .kind = K::Label, .parent = "P_Name_BC", .text = "Зав. № C", .at = {0, 6}});
    add({.name = "TAT_Nzav_C", .kind = K::Edit, .parent = "P_Name_BC", .flags = ui::cfExpand, .at = {0, 7},
         .bind = &c.TAT_Nzav_C});

    // The data area: left column, short-circuit groups, pictures.
    add({.name = "GroupBox24", .kind = K::Panel, .flags = ui::cfHorizontal, .bind = &c.GroupBox24});
    // The data area runs from left to right in the order of its children: this column, the
    // short-circuit groups in GridPanel2 and the pictures in AdvPanel75. As all of them descend
    // from GroupBox24, the editor can disable them in one call.
    add({.name = "Panel73", .kind = K::Panel, .parent = "GroupBox24", .bind = &c.Panel73});
    add({.name = "Panel3", .kind = K::Panel, .parent = "Panel73", .flags = ui::cfHorizontal, .bind = &c.Panel3});
    // One winding's component names together with the addresses of the handles they are bound to.
    // Names of labels, of the group box and of the button are composed from these in the loop
    // below.
    struct Winding {
        const char* column;
        const char* S;
        const char* U;
        const char* I;
        const char* R;
        const char* side;
        const char* yd;
        ui::Handle<K::GroupBox>* group;
        ui::Handle<K::NumberBox>*s, *u, *i, *r;
        ui::Handle<K::Button>* button;
        ui::Handle<K::RadioGroup>* ref;
        ui::Handle<K::ComboBox>* conn;
    };
    // The values are matched to the members by position. Several neighbouring members have the
    // same type, so swapping two of them still compiles but binds a handle to the wrong box.
    const Winding windings[] = {
        {"VN", "TAT_S", "TAT_U_v", "TAT_Ivn", "TAT_U_V_R", "TAT_V_VSN", "TAT_YD_VN", &c.P_VN, &c.TAT_S, &c.TAT_U_v,
         &c.TAT_Ivn, &c.TAT_U_V_R, &c.btnTAT_U_V_R, &c.TAT_V_VSN, &c.TAT_YD_VN},
        {"SN", "TAT_Ssn", "TAT_U_s", "TAT_Isn", "TAT_U_S_R", "TAT_S_VSN", "TAT_YD_SN", &c.P_SN, &c.TAT_Ssn, &c.TAT_U_s,
         &c.TAT_Isn, &c.TAT_U_S_R, &c.btnTAT_U_S_R, &c.TAT_S_VSN, &c.TAT_YD_SN},
        {"NN", "TAT_Snn", "TAT_U_n", "TAT_Inn", "TAT_U_N_R", "TAT_N_VSN", "TAT_YD_NN", &c.P_NN, &c.TAT_Snn, &c.TAT_U_n,
         &c.TAT_Inn, &c.TAT_U_N_R, &c.btnTAT_U_N_R, &c.TAT_N_VSN, &c.TAT_YD_NN},
    };
    for (const Winding& w : windings) {
        // The name is used for the group box and as the parent of everything in it. For the first
        // winding it is P_VN, and its first label becomes lblTAT_S.
        const char* p = s(std::string("P_") + w.column);
        add({.name = p, .kind = K::GroupBox, .parent = "Panel3", .flags = ui::cfGrid, .bind = w.group});
        add({.name = s(std::string("lbl") + w.S), .kind = K::Label, .parent = p, .text = "S, МВА", .at = {0, 0}});
        add({.name = w.S, .kind = K::NumberBox, .parent = p, .flags = ui::cfDisabled, .at = {0, 1, 1, 2},
             .size = kValueColumn, .bind = w.s});
        add({.name = s(std::string("lbl") + w.U), .kind = K::Label, .parent = p, .text = "Uном, кВ", .at = {1, 0}});
        // Rated data come from the nameplate. The editor disables this box and the one above again
        // after enabling the data area, so both stay closed to typing.
        add({.name = w.U, .kind = K::NumberBox, .parent = p, .flags = ui::cfDisabled | ui::cfReadOnly,
             .at = {1, 1, 1, 2}, .size = kValueColumn, .bind = w.u});
        add({.name = s(std::string("lbl") + w.I), .kind = K::Label, .parent = p, .text = "I, А", .at = {2, 0}});
        add({.name = w.I, .kind = K::NumberBox, .parent = p, .at = {2, 1, 1, 2}, .size = kValueColumn, .bind = w.i});
        add({.name = s(std::string("lbl") + w.R), .kind = K::Label, .parent = p, .text = "Uрасч, кВ", .at = {3, 0}});
        // This box takes one column and not two, like those above it, because the button for the
        // average voltage stands beside it in column 2.
        add({.name = w.R, .kind = K::NumberBox, .parent = p, .at = {3, 1}, .size = kValueColumn, .bind = w.r});
        add({.name = s(std::string("btn") + w.R), .kind = K::Button, .parent = p, .text = "Uср",
             .hint = "Среднее эксплуатационное напряжение класса", .at = {3, 2}, .bind = w.button});
        // Has neither caption nor items here: both depend on the scheme, and ConfigureForScheme
        // fills them in.
        add({.name = w.side, .kind = K::RadioGroup, .parent = p, .at = {4, 0, 1, 3}, .bind = w.ref});
        add({.name = s(std::string("lbl") + w.yd), .kind = K::Label, .parent = p, .text = "Соединение", .at = {5, 0}});
        // The items are separated by line breaks, and the starting text is the first of them.
        add({.name = w.yd, .kind = K::ComboBox, .parent = p, .text = "Yg", .items = "Yg\nY\nΔ\nΔo", .at = {5, 1, 1, 2},
             .bind = w.conn});
    }
    // Takes its command from aUnom, so the button itself needs no hint here.
    add({.name = "TAT_Unom", .kind = K::Button, .parent = "Panel73", .text = "U → Uср", .action = "aUnom",
         .bind = &c.TAT_Unom});

    // Neutral earthing.
    add({.name = "Panel2", .kind = K::Panel, .parent = "Panel73", .bind = &c.Panel2});
    add({.name = "Label6", .kind = K::Label, .parent = "Panel2", .style = {.bold = true}, .bind = &c.Label6});
    // The position in this list is the index into the neutral arrays of the components: 0 HV, 1 MV
    // and 2 to 4 the LV sections.
    const char* const suffix[5] = {"VN", "SN", "NN1", "NN2", "NN3"};
    // Adds the mode list, the value's label and the value box of one neutral to a panel. Index 3,
    // for example, gives TAT_NeutralMode_NN2, L_NeutralValue_NN2 and TAT_Z_reac_NN2. Callers add
    // the side's label first, so that it stands in front of the three.
    auto neutral_row = [&](int i, const char* panel) {
        add({.name = s(std::string("TAT_NeutralMode_") + suffix[i]), .kind = K::ComboBox, .parent = panel,
             .bind = &c.TAT_NeutralMode[i]});
        add({.name = s(std::string("L_NeutralValue_") + suffix[i]), .kind = K::Label, .parent = panel,
             .bind = &c.L_NeutralValue[i]});
        add({.name = s(std::string("TAT_Z_reac_") + suffix[i]), .kind = K::NumberBox, .parent = panel,
             .size = kValueColumn, .bind = &c.TAT_Z_reac[i]});
    };
    add({.name = "P_NeutralVN", .kind = K::Panel, .parent = "Panel2", .flags = ui::cfHorizontal, .bind = &c.P_NeutralVN});
    add({.name = "L_NeutralVN", .kind = K::Label, .parent = "P_NeutralVN", .size = {40, 0}, .bind = &c.L_NeutralVN});
    neutral_row(0, "P_NeutralVN");
    // Added after the neutral's own components, so it stands at the end of the HV line.
    add({.name = "L_NeutralCommon", .kind = K::Label, .parent = "P_NeutralVN", .bind = &c.L_NeutralCommon});
    add({.name = "P_NeutralSN", .kind = K::Panel, .parent = "Panel2", .flags = ui::cfHorizontal, .bind = &c.P_NeutralSN});
    add({.name = "L_NeutralSN", .kind = K::Label, .parent = "P_NeutralSN", .size = {40, 0}, .bind = &c.L_NeutralSN});
    neutral_row(1, "P_NeutralSN");
    add({.name = "P_NeutralNN", .kind = K::Panel, .parent = "Panel2", .bind = &c.P_NeutralNN});
    add({.name = "P_NeutralNNReactors", .kind = K::Panel, .parent = "P_NeutralNN", .bind = &c.P_NeutralNNReactors});
    // Panels are numbered from 1 and the neutral arrays from 0 with HV and MV in front. The last
    // round, j = 2, thus makes P_NeutralReactorNN3 and fills neutral index 4.
    for (int j = 0; j < 3; ++j) {
        const char* p = s("P_NeutralReactorNN" + std::to_string(j + 1));
        add({.name = p, .kind = K::Panel, .parent = "P_NeutralNNReactors", .flags = ui::cfHorizontal,
             .bind = &c.P_NeutralReactorNN[j]});
        add({.name = s("L_NeutralReactorNN" + std::to_string(j + 1)), .kind = K::Label, .parent = p, .size = {40, 0},
             .bind = &c.L_NeutralReactorNN[j]});
        neutral_row(2 + j, p);
    }
    add({.name = "P_NeutralNNLinks", .kind = K::Panel, .parent = "P_NeutralNN", .bind = &c.P_NeutralNNLinks});
    add({.name = "L_NeutralNNLinks", .kind = K::Label, .parent = "P_NeutralNNLinks",
         .hint = "Одинаковый номер нейтрали означает, что секции НН имеют общую нейтраль.",
         .bind = &c.L_NeutralNNLinks});
    // One line per LV section with the list that assigns it a neutral number; sections with equal
    // numbers share a neutral.
    for (int k = 0; k < 3; ++k) {
        const char* p = s("P_NeutralLinkNN" + std::to_string(k + 1));
        add({.name = p, .kind = K::Panel, .parent = "P_NeutralNNLinks", .flags = ui::cfHorizontal,
             .bind = &c.P_NeutralLinkNN[k]});
        add({.name = s("L_NeutralLinkNN" + std::to_string(k + 1)), .kind = K::Label, .parent = p, .size = {40, 0},
             .bind = &c.L_NeutralLinkNN[k]});
        add({.name = s("TAT_NeutralLinkNN" + std::to_string(k + 1)), .kind = K::ComboBox, .parent = p,
             .bind = &c.TAT_NeutralLinkNN[k]});
    }

    // Tap changer.
    add({.name = "Panel1", .kind = K::Panel, .parent = "Panel73", .flags = ui::cfHorizontal, .bind = &c.Panel1});
    // The order of the items is relied on: the editor takes index 0 as a tap changer being present
    // and shows the P_RPN panel only then.
    add({.name = "TAT_RPN", .kind = K::RadioGroup, .parent = "Panel1", .text = "РПН", .items = "Есть\nНет",
         .bind = &c.TAT_RPN});
    // The items are placeholders. ConfigureForScheme renames the second one to suit the scheme,
    // while index 0 stays the HV side.
    add({.name = "TAT_RPN_Side", .kind = K::RadioGroup, .parent = "Panel1", .text = "Сторона", .items = "ВН\nСН",
         .bind = &c.TAT_RPN_Side});
    add({.name = "lblRpnUk", .kind = K::Label, .parent = "Panel1", .bind = &c.lblRpnUk});
    add({.name = "P_RPN", .kind = K::Panel, .parent = "Panel73", .flags = ui::cfGrid, .bind = &c.P_RPN});
    add({.name = "lblTAT_RPN_N_Plus", .kind = K::Label, .parent = "P_RPN", .text = "+/-", .at = {0, 0}});
    add({.name = "TAT_RPN_N_Plus", .kind = K::NumberBox, .parent = "P_RPN", .at = {0, 1}, .size = kValueColumn,
         .bind = &c.TAT_RPN_N_Plus});
    add({.name = "lblTAT_RPN_Step_Plus", .kind = K::Label, .parent = "P_RPN", .text = "Шаг, %", .at = {0, 2}});
    add({.name = "TAT_RPN_Step_Plus", .kind = K::NumberBox, .parent = "P_RPN", .at = {0, 3}, .size = kValueColumn,
         .bind = &c.TAT_RPN_Step_Plus});
    add({.name = "lblTAT_RPN_u", .kind = K::Label, .parent = "P_RPN", .text = "U, кВ", .at = {0, 4}});
    // Filled by ConfigureForScheme with the rated voltage of the side that carries the tap
    // changer.
    add({.name = "TAT_RPN_u", .kind = K::NumberBox, .parent = "P_RPN", .at = {0, 5}, .size = kValueColumn,
         .bind = &c.TAT_RPN_u});
    add({.name = "lblTAT_Urpn_min", .kind = K::Label, .parent = "P_RPN", .text = "Umin", .at = {1, 0}});
    add({.name = "TAT_Urpn_min", .kind = K::NumberBox, .parent = "P_RPN", .at = {1, 1}, .size = kValueColumn,
         .bind = &c.TAT_Urpn_min});
    add({.name = "lblTAT_Urpn_max", .kind = K::Label, .parent = "P_RPN", .text = "Umax", .at = {1, 2}});
    add({.name = "TAT_Urpn_max", .kind = K::NumberBox, .parent = "P_RPN", .at = {1, 3}, .size = kValueColumn,
         .bind = &c.TAT_Urpn_max});
    add({.name = "AdvGlowButton2", .kind = K::Button, .parent = "P_RPN", .text = "Umin / Umax",
         .hint = "Пересчитать Umin и Umax по шагу и числу ступеней", .at = {1, 4, 1, 2}, .bind = &c.AdvGlowButton2});
    add({.name = "lblTAT_RPN_i", .kind = K::Label, .parent = "P_RPN", .text = "Ступень", .at = {2, 0}});
    add({.name = "TAT_RPN_i", .kind = K::NumberBox, .parent = "P_RPN", .at = {2, 1}, .size = kValueColumn,
         .bind = &c.TAT_RPN_i});
    // The row for moving through the taps: box in column 1, this button in column 2, the I_RPN2
    // panel across columns 3 and 4, and the opposite button in column 5. The spans must add up to
    // the six columns used above.
    add({.name = "btnRpnPrevious", .kind = K::Button, .parent = "P_RPN", .text = "-", .hint = "Ступень ниже",
         .at = {2, 2}, .bind = &c.btnRpnPrevious});
    add({.name = "I_RPN2", .kind = K::Panel, .parent = "P_RPN", .flags = ui::cfExpand, .at = {2, 3, 1, 2},
         .bind = &c.I_RPN2});
    add({.name = "btnRpnNext", .kind = K::Button, .parent = "P_RPN", .text = "+", .hint = "Ступень выше", .at = {2, 5},
         .bind = &c.btnRpnNext});
    // The size equals the 85 x 85 design square of DrawTapDial, so at this size the dial is drawn
    // unscaled.
    add({.name = "I_RPN", .kind = K::Panel, .parent = "P_RPN", .at = {3, 0, 1, 2}, .size = {85, 85},
         .bind = &c.I_RPN});
    add({.name = "lblRpnTrackVoltage", .kind = K::Label, .parent = "P_RPN", .at = {3, 2, 1, 4},
         .bind = &c.lblRpnTrackVoltage});

    // Short-circuit groups and no-load data.
    add({.name = "GridPanel2", .kind = K::Panel, .parent = "GroupBox24", .bind = &c.GridPanel2});
    add({.name = "GroupBox4", .kind = K::Panel, .parent = "GridPanel2", .flags = ui::cfHorizontal, .bind = &c.GroupBox4});
    // The head line has the same order and widths as the value lines below: phase letter, average
    // voltage, losses, first tap, last tap. Changing one means changing the other.
    add({.name = "Label7", .kind = K::Label, .parent = "GroupBox4", .size = kPhaseColumn});
    // Losses stand before the first- and last-tap columns, so that a pair
    // without those keeps its columns under the heads.
    add({.name = "Label9", .kind = K::Label, .parent = "GroupBox4", .text = "Uк ср, %", .size = kValueColumn});
    add({.name = "Label12", .kind = K::Label, .parent = "GroupBox4", .text = "Pк, кВт", .size = kValueColumn});
    // This head and the next have handles because ConfigureForScheme hides them when no visible
    // pair has first- and last-tap boxes.
    add({.name = "Label10", .kind = K::Label, .parent = "GroupBox4", .text = "Uк(1), %", .size = kValueColumn,
         .bind = &c.Label10});
    add({.name = "Label11", .kind = K::Label, .parent = "GroupBox4", .size = kValueColumn, .bind = &c.Label11});
    // The parts from which the names of one pair of windings are composed; the three strings
    // differ in spelling, so none can be derived from another.
    struct Pair {
        const char* key;    // vs, vn, sn, n1n2
        const char* group;  // P_UK_VS ...
        const char* rows;   // V_S ...
    };
    // The order sets the index of every short-circuit array. ConfigureForScheme uses the same
    // index for its visibility flags, so a pair moved here would be shown under another pair's
    // conditions.
    const Pair pairs[4] = {{"vs", "P_UK_VS", "V_S"}, {"vn", "P_UK_VN", "V_N"}, {"sn", "P_UK_SN", "S_N"},
                           {"n1n2", "P_UK_N1N2", "N1_N2"}};
    const char* const phase_suffix[3] = {"", "_b", "_c"};
    for (int i = 0; i < 4; ++i) {
        const Pair& p = pairs[i];
        // The pair between two LV sections starts hidden, since it applies to some split windings
        // only.
        add({.name = p.group, .kind = K::GroupBox, .parent = "GridPanel2", .flags = i == 3 ? ui::cfHidden : ui::cfNone,
             .bind = &c.P_UK[i]});
        const char* a = s(std::string("P_") + p.rows + "_A");
        const char* bc = s(std::string("P_") + p.rows + "_BC");
        add({.name = a, .kind = K::Panel, .parent = p.group, .flags = ui::cfHorizontal, .bind = &c.P_A[i]});
        // One panel holds the rows of both phases B and C, so that they are shown or hidden
        // together.
        add({.name = bc, .kind = K::Panel, .parent = p.group, .flags = ui::cfHidden, .bind = &c.P_BC[i]});
        for (int ph = 0; ph < 3; ++ph) {
            // Phase A sits directly in its panel; B and C each get a row inside the common one.
            // For the first pair and phase C the row is P_V_S_C in P_V_S_BC, and its boxes are
            // TAT_Uk_vs_c, TAT_Pk_vs_c, TAT_Uk_vs_First_c and TAT_Uk_vs_Last_c.
            const char* row = a;
            if (ph > 0) {
                row = s(std::string("P_") + p.rows + (ph == 1 ? "_B" : "_C"));
                // No handle is kept for these rows, because their visibility follows the panel
                // around them.
                add({.name = row, .kind = K::Panel, .parent = bc, .flags = ui::cfHorizontal});
            }
            const std::string sx = phase_suffix[ph];
            add({.name = s("lblTAT_Uk_" + std::string(p.key) + sx), .kind = K::Label, .parent = row,
                 .size = kPhaseColumn, .bind = &c.lblUk[i][ph]});
            add({.name = s("TAT_Uk_" + std::string(p.key) + sx), .kind = K::NumberBox, .parent = row,
                 .size = kValueColumn, .bind = &c.Uk[i][ph]});
            add({.name = s("TAT_Pk_" + std::string(p.key) + sx), .kind = K::NumberBox, .parent = row,
                 .size = kValueColumn, .bind = &c.Pk[i][ph]});
            add({.name = s("TAT_Uk_" + std::string(p.key) + "_First" + sx), .kind = K::NumberBox, .parent = row,
                 .size = kValueColumn, .bind = &c.UkFirst[i][ph]});
            add({.name = s("TAT_Uk_" + std::string(p.key) + "_Last" + sx), .kind = K::NumberBox, .parent = row,
                 .size = kValueColumn, .bind = &c.UkLast[i][ph]});
        }
    }
    add({.name = "Panel4", .kind = K::GroupBox, .parent = "GridPanel2", .text = "Холостой ход", .bind = &c.Panel4});
    add({.name = "P_PIxx_head", .kind = K::Panel, .parent = "Panel4", .flags = ui::cfHorizontal});
    // An empty head over the phase letters, as in the short-circuit groups.
    add({.name = "Label16", .kind = K::Label, .parent = "P_PIxx_head", .size = kPhaseColumn});
    add({.name = "Label14", .kind = K::Label, .parent = "P_PIxx_head", .text = "P₀, кВт", .size = kValueColumn});
    add({.name = "Label15", .kind = K::Label, .parent = "P_PIxx_head", .text = "I₀, %", .size = kValueColumn});
    // One phase's no-load row: the names of its four components and the handles of the two boxes
    // and the panel.
    struct NoLoad {
        const char* panel;
        const char* label;
        const char* p;
        const char* i;
        ui::Handle<K::NumberBox>*hp, *hi;
        ui::Handle<K::Panel>* hpanel;
    };
    // Phase A has no panel handle, as its row is not switched by the editor. The other two are,
    // because they are shown for single-phase units only.
    const NoLoad noload[3] = {
        {"P_PIxx_a", "lblTAT_Pxx", "TAT_Pxx", "TAT_Ixx", &c.TAT_Pxx, &c.TAT_Ixx, nullptr},
        {"P_PIxx_bc1", "lblTAT_Pxx_b", "TAT_Pxx_b", "TAT_Ixx_b", &c.TAT_Pxx_b, &c.TAT_Ixx_b, &c.P_PIxx_bc1},
        {"P_PIxx_bc2", "lblTAT_Pxx_c", "TAT_Pxx_c", "TAT_Ixx_c", &c.TAT_Pxx_c, &c.TAT_Ixx_c, &c.P_PIxx_bc2},
    };
    for (int ph = 0; ph < 3; ++ph) {
        const NoLoad& n = noload[ph];
        // Phases B and C start hidden, which is the right state for a three-phase unit and before
        // any scheme is known.
        add({.name = n.panel, .kind = K::Panel, .parent = "Panel4",
             .flags = ui::cfHorizontal | (ph > 0 ? ui::cfHidden : ui::cfNone), .bind = n.hpanel});
        add({.name = n.label, .kind = K::Label, .parent = n.panel, .size = kPhaseColumn, .bind = &c.lblPxx[ph]});
        add({.name = n.p, .kind = K::NumberBox, .parent = n.panel, .size = kValueColumn, .bind = n.hp});
        add({.name = n.i, .kind = K::NumberBox, .parent = n.panel, .size = kValueColumn, .bind = n.hi});
    }

    // Pictures with the bus fields over the equivalent circuit.
    add({.name = "AdvPanel75", .kind = K::Panel, .parent = "GroupBox24", .flags = ui::cfExpand, .bind = &c.AdvPanel75});
    add({.name = "Label13", .kind = K::Label, .parent = "AdvPanel75", .text = "Схема замещения",
         .style = {.bold = true}});
    // The equivalent circuit's picture is a panel and not a plain image, because the bus fields
    // below are its children and lie over the drawing.
    add({.name = "Image2", .kind = K::Panel, .parent = "AdvPanel75", .flags = ui::cfExpand, .size = {300, 300},
         .bind = &c.Image2});
    // The order has to be that of the bus constants such as busVN and busF, by which the editor
    // picks captions, colours and visibility from the same arrays.
    const char* const bus[7] = {"VN", "SN", "NN", "NN1", "NN2", "Center", "F"};
    for (int b = 0; b < 7; ++b) {
        // Fields and labels get no position here: the view moves them to the places that
        // PlaceBusFields computes from the picture's size.
        add({.name = s(std::string("TAT_Bus_") + bus[b]), .kind = K::Edit, .parent = "Image2", .bind = &c.TAT_Bus[b]});
        add({.name = s(std::string("lblTAT_Bus_") + bus[b]), .kind = K::Label, .parent = "Image2",
             .bind = &c.lblTAT_Bus[b]});
    }
    add({.name = "Label8", .kind = K::Label, .parent = "AdvPanel75", .text = "Схема соединения обмоток",
         .style = {.bold = true}});
    add({.name = "P_WindingSymbol", .kind = K::Panel, .parent = "AdvPanel75", .bind = &c.P_WindingSymbol});
    add({.name = "Image1", .kind = K::Panel, .parent = "P_WindingSymbol", .size = {240, 150}, .bind = &c.Image1});

    // Calculation commands and options.
    add({.name = "AdvPanel76", .kind = K::Panel, .flags = ui::cfHorizontal, .bind = &c.AdvPanel76});
    // The three command buttons take their work from the actions at the top, so button and
    // shortcut run the same action.
    add({.name = "btnCalc", .kind = K::Button, .parent = "AdvPanel76", .text = "Рассчитать", .action = "aCalc",
         .bind = &c.btnCalc});
    add({.name = "btnExcel", .kind = K::Button, .parent = "AdvPanel76", .text = "Excel", .action = "aXLSX",
         .bind = &c.btnExcel});
    add({.name = "btnWord", .kind = K::Button, .parent = "AdvPanel76", .text = "Word", .action = "aDOCX",
         .bind = &c.btnWord});
    // Switches automatic recalculation. The editor clears it when a catalog pick replaces the
    // transformer without keeping the old settings.
    add({.name = "i_check", .kind = K::CheckBox, .parent = "AdvPanel76", .text = "Автопересчёт", .bind = &c.i_check});
    add({.name = "TAT_calc_R", .kind = K::CheckBox, .parent = "AdvPanel76", .text = "Учитывать R",
         .bind = &c.TAT_calc_R});
    // The children read as one line: check box, prefix, factor, suffix and the button for the
    // default. Their order is therefore part of the text, which the form sets itself.
    add({.name = "P_ZeroEstimate", .kind = K::Panel, .parent = "AdvPanel76", .flags = ui::cfHorizontal,
         .bind = &c.P_ZeroEstimate});
    add({.name = "TAT_calc_09Z1", .kind = K::CheckBox, .parent = "P_ZeroEstimate", .bind = &c.TAT_calc_09Z1});
    add({.name = "L_Kz0Prefix", .kind = K::Label, .parent = "P_ZeroEstimate", .bind = &c.L_Kz0Prefix});
    add({.name = "TAT_Kz0", .kind = K::NumberBox, .parent = "P_ZeroEstimate", .size = {60, 0}, .bind = &c.TAT_Kz0});
    add({.name = "L_Kz0Suffix", .kind = K::Label, .parent = "P_ZeroEstimate", .bind = &c.L_Kz0Suffix});
    add({.name = "BtnKz0Default", .kind = K::Button, .parent = "P_ZeroEstimate",
         .hint = "Коэффициент по номинальной мощности", .bind = &c.BtnKz0Default});
    add({.name = "TAT_GridZ", .kind = K::Grid, .bind = &c.TAT_GridZ});
    add({.name = "AdvPanel3", .kind = K::Panel, .flags = ui::cfGrid, .bind = &c.AdvPanel3});
    // An empty label that takes all the spare width and so pushes the two buttons to the right
    // edge.
    add({.name = "lblButtonsGap", .kind = K::Label, .parent = "AdvPanel3", .flags = ui::cfExpand, .at = {0, 0}});
    add({.name = "btnSave", .kind = K::Button, .parent = "AdvPanel3", .text = "Сохранить", .action = "aSave",
         .at = {0, 1}, .bind = &c.btnSave});
    add({.name = "btnCancel", .kind = K::Button, .parent = "AdvPanel3", .text = "Отмена", .action = "aCancel",
         .at = {0, 2}, .bind = &c.btnCancel});
    // Must run while the pool still exists, since the rows hold bare pointers to its strings, and
    // before the first use of a handle.
    form.Build(t);

    // Shortcuts belong to the actions, not to the buttons. F1 is also written in the hint of
    // Action1, so the two have to be changed together.
    c.Action1->action->SetShortcut("F1");
    c.aSave->action->SetShortcut("<Control>s");
    c.aCalc->action->SetShortcut("F9");
    // Kind, windings, phases and sections change only through a catalog pick.
    c.TAT_T_Type2->SetReadOnly(true);
}

}  // namespace korv::forms
