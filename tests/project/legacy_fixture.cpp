#include "project/legacy_fixture.h"

#include <vector>

namespace korv::test {

namespace {

// Name and columns are pasted in unchanged, so a column named like an SQL keyword must arrive
// already quoted. Table("T", {"a", "b"}) gives "CREATE TABLE T (a, b);" and a line break.
std::string Table(const std::string& name, const std::vector<std::string>& columns) {
    std::string sql = "CREATE TABLE " + name + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + columns[i];
    return sql + ");\n";
}

// The quotes let a keyword serve as a column name: In becomes "In" REAL, while a bare In would be
// a syntax error in SQLite.
std::vector<std::string> Reals(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(std::string("\"") + n + "\" REAL");
    return out;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Each name yields eight columns, so {"zv", "zs", "zn"} gives 24, from c_zv_z1_r to c_zn_z0_k.
std::vector<std::string> ResultColumns(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names)
        for (const char* part : {"_z1_r", "_z1_x", "_z1_z", "_z1_k", "_z0_r", "_z0_x", "_z0_z", "_z0_k"})
            out.push_back(std::string("c_") + n + part + " REAL");
    return out;
}

}  // namespace

std::string StudySchemaSQL(const StudySchema& s) {
    std::string sql;
    std::vector<std::string> sheet = {"Tag INTEGER PRIMARY KEY", "Caption VARCHAR(100)", "RowCount INTEGER",
                                      "ColCount INTEGER"};
    // CAPE goes into a copy, because TAT_Sheet and Reac_Sheet below are made from the plain list
    // and must stay without it.
    std::vector<std::string> line_sheet = sheet;
    if (s.cape) line_sheet.push_back("CAPE INTEGER");
    sql += Table("Line_Sheet", line_sheet);
    sql += Table("Cable_Sheet", line_sheet);
    sql += Table("TAT_Sheet", sheet);
    sql += Table("Reac_Sheet", sheet);

    std::vector<std::string> cell = {"Tag INTEGER PRIMARY KEY", "Tag_Sheet INTEGER", "idEl INTEGER", "Row INTEGER",
                                     "Col INTEGER", "Name VARCHAR(100)", "L REAL", "Trab REAL", "Dg REAL",
                                     "POT_X1 REAL", "POT_Y1 REAL", "POT_Step INTEGER"};
    // Line_Task extends a copy, so that cable_task below starts again from the twelve common
    // columns and has no POT_X2 or POT_Y2.
    std::vector<std::string> line_task = cell;
    Append(line_task, {"POT_X2 REAL", "POT_Y2 REAL", "Tower_Title VARCHAR(100)", "Tower_U REAL", "HLimit REAL"});
    sql += Table("Line_Task", line_task);

    std::vector<std::string> cable_task = cell;
    Append(cable_task, {"QxABC INTEGER", "Cabel_Un VARCHAR(20)", "Cabel_Uk VARCHAR(20)", "Cabel_Nel INTEGER",
                        "Cabel_Par INTEGER", "Pos_Zhil INTEGER", "Ekran_Regim INTEGER", "Title VARCHAR(100)"});
    // Group is an SQL keyword, hence the quotes here and in each INSERT that names it.
    if (s.cable_group) cable_task.push_back("\"Group\" VARCHAR(50)");
    Append(cable_task, Reals({"U", "Ax", "Ay", "Bx", "By", "Cx", "Cy", "Dv", "Cud", "D", "D12", "D13", "D23",
                              "Conductor_F", "Conductor_Radius", "Conductor_Rpu", "Insulator_Thickness", "Shield_F",
                              "Shield_Rpu", "Shield_RadiusIn", "Shield_RadiusOut", "Shield_Thickness",
                              "Cable_Full_Diametr", "Pipe_DistanceToCore", "Pipe_Angle", "Pipe_RadiusIn",
                              "Pipe_RadiusOut", "Pipe_Thickness", "Pipe_I", "Pipe_Mr"}));
    Append(cable_task, {"Core_Count INTEGER", "Core_ABC INTEGER", "Conductor_Material INTEGER",
                        "Conductor_Segment INTEGER", "Insulator_Material INTEGER", "Shield_Material INTEGER",
                        "Pipe_Yes BOOLEAN"});
    sql += Table("Cable_Task", cable_task);

    std::vector<std::string> conductor = {"Tag INTEGER PRIMARY KEY", "Tag_Task INTEGER", "Cond_Tip INTEGER",
                                          "Cond_Yes BOOLEAN", "Cond_Name VARCHAR(50)", "Cond_Title VARCHAR(50)",
                                          "Cond_N INTEGER", "Cond_Un VARCHAR(20)", "Cond_Uk VARCHAR(20)",
                                          "Cond_Par INTEGER", "Cond_Nel INTEGER"};
    Append(conductor, Reals({"Cond_Diametr", "Cond_RT1_50", "Cond_XT1_50", "Cond_RT1_60", "Cond_XT1_60", "Cond_Kep",
                             "Cond_GMD", "Cond_L"}));
    // Both optional columns must be added before the list is copied for Line_ListConductor and
    // Line_ListNeut; added later, they would be missing from one table or both.
    if (s.cond_hmin) conductor.push_back("Cond_Hmin REAL");
    if (s.cond_lprovesa) conductor.push_back("Cond_LProvesa REAL");
    std::vector<std::string> circuits = conductor;
    Append(circuits, {"Isol_Title VARCHAR(50)", "Isol_L15 BOOLEAN", "Isol_L REAL", "Isol_N INTEGER"});
    sql += Table("Line_ListConductor", circuits);
    std::vector<std::string> shields = conductor;
    // Only Line_ListNeut has Cond_Regim, and only Line_ListConductor has the Isol_ columns.
    shields.push_back("Cond_Regim INTEGER");
    sql += Table("Line_ListNeut", shields);
    // Lower-case names here and in TAT_Task still match Tag in a query, since SQLite compares
    // column names without regard to case.
    std::vector<std::string> phase = {"tag INTEGER PRIMARY KEY", "tag_task INTEGER", "Position_Number INTEGER",
                                      "X_Coord REAL", "Y_Coord REAL"};
    sql += Table("Line_ListCondPhase", phase);
    sql += Table("Line_ListNeutPhase", phase);

    std::vector<std::string> tat = {"tag INTEGER PRIMARY KEY", "tag_sheet INTEGER", "Row INTEGER",
                                    "Name VARCHAR(50)", "Title VARCHAR(50)", "Type2 VARCHAR(20)"};
    for (const char* t : {"Bus_VN", "Bus_SN", "Bus_NN1", "Bus_NN2", "Bus_NN", "Bus_F", "Bus_Center", "NZav", "NZav_B",
                          "NZav_C"})
        tat.push_back(std::string(t) + " VARCHAR(20)");
    for (const char* t : {"W_Main", "RPN", "V_VSN", "S_VSN", "N_VSN", "YD_VN", "YD_SN", "YD_NN", "Nel", "RPN_i",
                          "Type", "N_Windings", "N_Phase", "RPN_Side", "N_nn"})
        tat.push_back(std::string(t) + " INTEGER");
    for (const char* t : {"calc_R", "calc_N", "calc_Z", "calc_09Z1"}) tat.push_back(std::string(t) + " BOOLEAN");
    Append(tat, Reals({"W_Main_U", "Uk_vn_b", "Uk_vn_c", "Uk_sn_b", "Uk_sn_c", "Uk_vs_b", "Uk_vs_c",
                       "Uk_vn_b_Last", "Uk_vn_c_Last", "Uk_sn_b_Last", "Uk_sn_c_Last", "Uk_vs_b_Last", "Uk_vs_c_Last",
                       "Uk_vn_b_First", "Uk_vn_c_First", "Uk_sn_b_First", "Uk_sn_c_First", "Uk_vs_b_First",
                       "Uk_vs_c_First", "Pk_vn_b", "Pk_vn_c", "Pk_sn_b", "Pk_sn_c", "Pk_vs_b", "Pk_vs_c", "Ixx_b",
                       "Pxx_b", "Ixx_c", "Pxx_c", "U_V_R", "U_S_R", "U_N_R", "Z_reac", "Z_reac_calc", "U_V", "U_S",
                       "U_N", "S", "Ssn", "Snn", "Ivn", "Isn", "Inn", "RPN_U", "RPN_N_Plus", "RPN_N_Minus",
                       "RPN_Step_Plus", "RPN_Step_Minus", "Kr", "Uk_VN", "Uk_VS", "Uk_SN", "Uk_vn_Last", "Uk_vs_Last",
                       "Uk_sn_Last", "Uk_vn_First", "Uk_vs_First", "Uk_sn_First", "Pk_VN", "Pk_VS", "Pk_SN", "Pxx",
                       "Ixx"}));
    // Without these two columns a study stores no tap limits, which lets a test see what the
    // import makes of the RPN_ columns instead.
    if (s.tap_limits) Append(tat, Reals({"Urpn_min", "Urpn_max"}));
    Append(tat, ResultColumns({"zv", "zs", "zn"}));
    sql += Table("TAT_Task", tat);

    // The key is id in this table; tag_reac is an ordinary column with a value of its own.
    std::vector<std::string> reac = {"id INTEGER PRIMARY KEY", "tag_sheet INTEGER", "Row INTEGER",
                                     "Name VARCHAR(50)", "Bus_VN VARCHAR(20)", "Bus_NN1 VARCHAR(20)",
                                     "Bus_NN2 VARCHAR(20)", "Bus_NN VARCHAR(20)", "Bus_Center VARCHAR(20)",
                                     "tag_reac INTEGER", "Title VARCHAR(50)"};
    Append(reac, Reals({"Un", "Xr", "In", "dP", "Ksv"}));
    // No c_zn1_ columns are made even with the flag set, so a reader meets a whole group that is
    // absent. One test adds a single column of that group to get an incomplete one.
    if (s.reac_results) Append(reac, ResultColumns({"zv", "zn", "zn2"}));
    sql += Table("Reac_Task", reac);
    return sql;
}

void MakeStudy(const std::string& path, const std::string& sql) {
    // One transaction: a fixture need not reach the disk statement by statement.
    MakeDb(path, "PRAGMA synchronous = OFF; BEGIN;\n" + sql + "\nCOMMIT;");
}

}  // namespace korv::test
