// Writes the seed corpora of the fuzz targets into FOLDER/<target>/:
//     fuzz_make_seeds FOLDER
// The file seeds come from the program's own writers (a study of every
// sheet kind imported, a ZOLM line imported and calculated); the others
// are small texts that show each reader its features.
#include <filesystem>
#include <iostream>
#include <string>

#include "app/ini_file.h"
#include "app/languages.h"
#include "app/paths.h"
#include "app/settings.h"
#include "base/files.h"
#include "calc/task_calc.h"
#include "model/task_records.h"
#include "project/legacy_fixture.h"
#include "project/legacy_study.h"
#include "project/lep_import.h"
#include "project/task_files.h"
#include "support/lep_record_writer.h"

namespace {

using namespace korv;
using test::RecordWriter;

// Set once by main, as an absolute path, before the first Put; Put builds each seed's path from
// it.
std::string root;

// The target's folder is made on demand, so a new target needs no other setup. The bytes are taken
// by their length, not up to a NUL, so binary seeds must arrive as strings built with an explicit
// size.
void Put(const std::string& target, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(root + "/" + target);
    base::WriteFileAtomic(root + "/" + target + "/" + name, bytes);
}

// One overhead sheet (two circuits, a shield wire), a cable sheet, a mixed
// sheet, a transformer and a reactor.
const char* kStudySql = R"SQL(
INSERT INTO Line_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (1, 'Overhead', 30, 20, 0), (3, 'Mixed', 20, 20, 5);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab) VALUES (10, 1, 0, 1, 2, 'Span 1', 12.5, 20),
  (12, 1, 0, 1, 3, 'Span 2', 3, 20), (20, 3, 5, 1, 2, 'M2', 3, 25);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_X1, POT_X2, POT_Y1, POT_Y2, POT_Step, Tower_Title,
  Tower_U, HLimit) VALUES (11, 1, 0, 2, 2, 100, 1.5, 1.75, 2.5, 2.75, 1, 'P110', 110, 6),
  (13, 1, 0, 2, 3, 100, 0, 0, 0, 0, 4, 'P110', 110, 6), (22, 3, 5, 2, 2, 100, 0, 0, 0, 0, 1, 'P35', 35, 5);
INSERT INTO Line_ListConductor (Tag, Tag_Task, Cond_Tip, Cond_Yes, Cond_Name, Cond_Title, Cond_N, Cond_Un, Cond_Uk,
  Cond_Par, Cond_Nel, Cond_Diametr, Cond_RT1_50, Cond_XT1_50, Cond_RT1_60, Cond_XT1_60, Cond_Kep, Cond_GMD, Cond_L,
  Cond_Hmin, Cond_LProvesa, Isol_Title, Isol_L15, Isol_L, Isol_N)
  VALUES (100, 11, 0, 'Y', 'C1', 'AC-240', 2, 'A', 'B', 1, 5, 21.6, 0.12, 0.4, 0.13, 0.45, 0.95, 0, 400, 6, 555,
          'PS-70', 'T', 127, 8),
         (101, 11, 0, 1, 'C2', 'AC-300', 1, 'A2', 'B2', 2, 6, 24, 0.1, 0, 0.11, 0, 0.95, 0, 0, 6, 0, 'Polymer', 0, 100, 2),
         (102, 13, 0, 1, 'C1', 'AC-240', 1, 'A', 'B', 1, 5, 21.6, 0.12, 0, 0, 0, 0.95, 0, 0, 6, 0, '', 1, 0, 0),
         (103, 22, 0, 1, 'M', 'AC-95', 1, 'A', 'B', 1, 7, 13.5, 0.3, 0, 0, 0, 0.95, 0, 0, 5, 0, '', 1, 0, 0);
INSERT INTO Line_ListNeut (Tag, Tag_Task, Cond_Tip, Cond_Yes, Cond_Name, Cond_Title, Cond_N, Cond_Un, Cond_Uk,
  Cond_Par, Cond_Nel, Cond_Diametr, Cond_RT1_50, Cond_XT1_50, Cond_RT1_60, Cond_XT1_60, Cond_Kep, Cond_GMD, Cond_L,
  Cond_Hmin, Cond_LProvesa, Cond_Regim)
  VALUES (200, 11, 2, 'yes', 'T1', 'C-70', 1, 'S1', 'S2', 0, 0, 11, 2.5, 0, 2.6, 0, 0.9, 0, 0, 6, 0, 3);
INSERT INTO Line_ListCondPhase (tag, tag_task, Position_Number, X_Coord, Y_Coord) VALUES
  (1, 11, 1, -3000, 20000), (2, 11, 1, 3000, 22000), (3, 11, 1, -3000, 24000),
  (4, 11, 2, 5000, 18000), (5, 11, 2, 6000, 19000), (6, 11, 2, 7000, 20000),
  (8, 13, 1, -3000, 20000), (9, 13, 1, 0, 21000), (10, 13, 1, 3000, 20000),
  (11, 22, 1, 0, 15000), (12, 22, 1, 4000, 15000), (13, 22, 1, 8000, 15000);
INSERT INTO Line_ListNeutPhase (tag, tag_task, Position_Number, X_Coord, Y_Coord) VALUES (7, 11, 1, 0, 30000);
INSERT INTO Cable_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (2, 'Cables', 15, 12, 0), (7, 'Mixed', 20, 20, 5);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab, QxABC) VALUES (30, 2, 1, 1, 2, 'Cab', 2, 65, 1),
  (40, 7, 5, 1, 3, 'MC', 1.5, 30, 0);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, Dg, POT_X1, POT_Y1, POT_Step, Cabel_Un, Cabel_Uk,
  Cabel_Nel, Cabel_Par, U, Pos_Zhil, Ax, Ay, Bx, By, Cx, Cy, Ekran_Regim, Trab, Title, "Group", D12, Conductor_F,
  Conductor_Radius, Conductor_Rpu, Shield_F, Shield_RadiusIn, Shield_RadiusOut, Cable_Full_Diametr, Core_Count,
  Pipe_Yes, Shield_Material, Conductor_Segment)
  VALUES (31, 2, 1, 2, 2, 'K1  ', 100, 0.25, 0.1, 1, 'A', 'B', 3, 1, 110, 2, 0, 0, 250, 0, 125, 216.5, 1, 65,
          'APvPu' || char(9) || ' ', 'G1', 250, 240, 9, 0.125, 50, 30, 31, 40, 1, 'T', 0, 6),
         (41, 7, 5, 2, 3, 'MK', 100, 0, 0, 1, 'A', 'B', 4, 1, 10, 0, 0, 0, 100, 0, 200, 0, 0, 30, 'AAShv', '', 100,
          95, 6, 0.32, 16, 15, 16, 25, 0, 0, 1, 0);
INSERT INTO TAT_Sheet (Tag, Caption, RowCount, ColCount) VALUES (1, 'Trafo', 12, 5);
INSERT INTO TAT_Task (tag, tag_sheet, Row, Name, Title, Bus_VN, RPN, RPN_U, RPN_N_Minus, RPN_Step_Minus, RPN_N_Plus,
  RPN_Step_Plus, U_V, U_N, S, Type, N_Windings, Uk_VN, Pk_VN, Pxx, Ixx, calc_R, c_zv_z1_r, c_zv_z1_x, c_zv_z1_z,
  c_zv_z1_k, c_zv_z0_r, c_zv_z0_x, c_zv_z0_z, c_zv_z0_k)
  VALUES (2, 1, 2, 'T1 ', 'TDN-16000', 'B110', 0, 110, 9, 1.78, 9, 1.78, 115, 11, 16, 0, 2, 10.5, 85, 19, 0.7, 'Y',
          1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5);
INSERT INTO Reac_Sheet (Tag, Caption, RowCount, ColCount) VALUES (1, 'Reactors', 10, 5);
INSERT INTO Reac_Task (id, tag_sheet, Row, Name, Bus_VN, tag_reac, Title, Un, Xr, "In", dP, Ksv, c_zv_z1_r, c_zv_z0_k)
  VALUES (1, 1, 2, 'R1', 'B10', 4, 'RTST', 10, 0.5, 1000, 10, 0.1, 2.0, 9.0);
)SQL";

// A library of one overhead segment, and one of an old study without the
// later columns.
const char* kLibrarySql = R"SQL(
INSERT INTO Line_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (1, 'S', 20, 20, 0);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab) VALUES (1, 1, 0, 1, 2, 'Span', 5, 20);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_Step, Tower_U, HLimit) VALUES (2, 1, 0, 2, 2, 100, 1, 110, 6);
INSERT INTO Line_ListConductor (Tag, Tag_Task, Cond_Tip, Cond_Yes, Cond_N, Cond_Diametr, Cond_RT1_50, Isol_L15, Isol_N)
  VALUES (1, 2, 0, 1, 1, 20, 0.15, 1, 0);
INSERT INTO Line_ListCondPhase (tag, tag_task, Position_Number, X_Coord, Y_Coord) VALUES
  (1, 2, 1, 0, 15000), (2, 2, 1, 4000, 15000), (3, 2, 1, 8000, 15000);
)SQL";

// Run behind the "--old" directive, so it must not name Cond_Hmin, Cond_LProvesa or other later
// columns: sqlite3_exec stops at the first failing statement and the fuzz target ignores the
// error, so the rest would silently be lost. The gaps are part of the seed: one task has a NULL
// Tag_Sheet, one has no conductor, and the only conductor has a single point.
const char* kOldSql = R"SQL(
INSERT INTO Line_Sheet (Tag, Caption, RowCount, ColCount) VALUES (1, 'Old', 20, 20);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab) VALUES (1, 1, 0, 1, 2, 'Span', 5, 20);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_Step, Tower_U, HLimit) VALUES (2, NULL, 0, 2, 2, 100, 1, 110, 0),
  (3, 1, 0, 2, 4, 100, 1, 220, 0);
INSERT INTO Line_ListConductor (Tag, Tag_Task, Cond_Tip, Cond_Yes, Cond_N, Cond_Diametr, Cond_XT1_50, Cond_XT1_60, Isol_L15)
  VALUES (1, 2, 0, 1, 1, 20, 0, 7.5, 1);
INSERT INTO Line_ListCondPhase (tag, tag_task, Position_Number, X_Coord, Y_Coord) VALUES (1, 2, 1, 0, 15000);
)SQL";

// One line record of the ZOLM format, filled field by field at fixed byte offsets. The offsets
// have to agree with what ImportLepTaskFile reads, as nothing in the file describes them. Lines
// are numbered from 1 in n; 0 is what ZolmHeader writes there.
std::string ZolmLine(std::int32_t n, std::int32_t s) {
    RecordWriter r(project::kZolmRecordSize);
    r.Int(0, n).Int(4, s).Text(8, "P110-2").Text(105, "110 ");
    // These repeat the numbers of task 11 in kStudySql: seven Y values four bytes apart, the
    // shield wire's 30000 last, and on the next line the six phase X values from 71 on. Nothing is
    // written at 67.
    r.Int(39, 20000).Int(43, 22000).Int(47, 24000).Int(51, 18000).Int(55, 19000).Int(59, 20000).Int(63, 30000);
    r.Int(71, -3000).Int(75, 3000).Int(79, -3000).Int(83, 5000).Int(87, 6000).Int(91, 7000).Int(95, 100);
    r.Text(144, "AC-240/32").Real(175, 0.118).Real(183, 21.6);
    r.Text(230, "AC-300/39").Real(261, 0.096).Real(269, 24.0);
    // The literal is split because a hex escape takes in every hex digit after it: written
    // together, the 9 would become part of \x03 instead of text.
    r.Text(316, std::string("C-70\x03") + "9,5").Real(347, 2.5).Real(355, 11.0);
    r.Text(488, "PS-70").Real(519, 127.0).Real(566, 15.0);
    // Fields are packed without alignment: the byte at 574 is followed at once by an integer in
    // 575 to 578, and the next byte is 579. Rounding an offset up to a multiple of four would
    // shift the field.
    r.Byte(574, 2).Int(575, 400).Byte(579, 1).Byte(584, 1).Byte(594, 2).Byte(595, 8).Int(596, 1000);
    // The blanks around some names are deliberate input for the importer; the slots are six bytes
    // apart, so a longer name would run into the next one.
    r.Text(600, " A1 ").Text(606, "B1").Text(612, "A2").Text(618, "B2").Text(624, " S1").Text(630, "S2");
    r.Int(648, 7).Int(652, 8).Real(706, 0.81).Real(714, 0.5).Real(722, 3.0);
    return r.bytes();
}

// The record that names a span and gives its length. It reuses offsets of the line record: 144
// holds the name where ZolmLine has a conductor title, and 175 the length, so only the 0 in the
// first integer marks it out here.
std::string ZolmHeader(std::int32_t s, const std::string& name, double length) {
    RecordWriter r(project::kZolmRecordSize);
    r.Int(0, 0).Int(4, s).Text(144, name).Real(175, length);
    return r.bytes();
}

// The VRAX counterpart of ZolmLine, with its own record size and offsets. The arrangement goes
// unchanged into byte 677; main passes 1 and 2 so that the seed holds two different values.
std::string VraxLine(std::int32_t n, std::int32_t s, std::uint8_t arrangement) {
    RecordWriter r(project::kVraxRecordSize);
    r.Int(0, n).Int(4, s).Text(8, "APvPu 1x240").Real(39, 110).Real(47, 240).Real(55, 18.0).Real(63, 80.0);
    r.Real(71, 1.0).Real(79, 0.125).Real(87, 0.2).Real(95, 60.0).Real(103, 62.0).Real(111, 0.0175);
    r.Real(127, 6.7).Real(135, 50).Real(159, 1.0).Text(169, "110kV");
    r.Real(630, 65).Real(638, 250).Real(646, 500).Real(654, 250);
    r.Byte(676, 2).Byte(677, arrangement).Int(678, 1000).Text(682, "A ").Text(688, "B");
    return r.bytes();
}

// The same role as ZolmHeader, but the name sits at 208 and the length at 239, 31 bytes later,
// which leaves the name the same room as in the other format.
std::string VraxHeader(std::int32_t s, const std::string& name, double length) {
    RecordWriter r(project::kVraxRecordSize);
    r.Int(0, 0).Int(4, s).Text(208, name).Real(239, length);
    return r.bytes();
}

}  // namespace

// The order matters: the environment is set up first, then the studies and sibling files are
// built, and the task, result and library seeds are derived from those. Exits with 2 on wrong
// usage and 1 when the line import is refused.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_make_seeds FOLDER\n";
        return 2;
    }
    root = std::filesystem::absolute(argv[1]).string();
    // The trailing slash is needed because file names are simply appended to it. The folder holds
    // intermediate files only and is no target's corpus.
    const std::string work = root + "/.work/";
    std::filesystem::create_directories(work);
    // The base folder and TEMP are redirected before the importers and writers run, so files
    // placed under either land in the work folder and go with it at the end.
    app::SetAppBaseDirForTesting(work);
    ::setenv("TEMP", work.c_str(), 1);
    // Defaults go in ahead of the language setup, the imports and the calculation.
    app::SetDefaultConfig(app::Config());
    app::SetupInterfaceLanguage();

    // Legacy studies as SQL on the empty legacy tables, and one as a file.
    Put("legacy_study", "kinds.sql", kStudySql);
    // The fuzz target strips leading lines that start with "--" and reads them as directives. For
    // "--ll" and its line end it drops five characters, sets the extension to .ll and runs the
    // rest as SQL, so the study and the library importer both see this seed.
    Put("legacy_study", "library.sql", std::string("--ll\n") + kLibrarySql);
    Put("legacy_study", "old.sql", std::string("--old\n") + kOldSql);
    const std::string study = work + "study.pd";
    // Version 6 is also what the fuzz target gives its own studies unless told "--v7". This file
    // serves twice: as a seed taken whole because of its SQLite header, and as the source of the
    // task below.
    test::MakeStudy(study, test::StudySchemaSQL() + kStudySql + "PRAGMA user_version = 6;");
    Put("legacy_study", "study.pd", base::ReadFileBytes(study));

    // The sibling programs' files; the first byte picks the format.
    const std::string zolm = ZolmHeader(1, "Span A", 12.5) + ZolmLine(1, 1) + ZolmLine(2, 1) + ZolmLine(1, 2);
    // Records follow one another without separators, the header before the lines that share its s.
    const std::string vrax = VraxHeader(1, "Run", 2) + VraxLine(1, 1, 1) + VraxLine(2, 1, 2);
    // The count constructor is needed: a plain "\0" literal would convert to an empty string and
    // the format byte would be missing.
    Put("lep", "zolm.bin", std::string(1, '\0') + zolm);
    Put("lep", "vrax.bin", std::string(1, '\1') + vrax);

    // A task of every sheet kind, one with a calculated line, its results
    // and library segments of both kinds.
    model::struct_Task task;
    // Fills the task with the study's sheets first; the ZOLM line is then imported into the same
    // task, so one file covers both sources.
    project::ImportLegacyTaskFile(study, task);
    // Written without the format byte, which belongs to the fuzz target and is cut off there
    // before the importer sees the file. Here the format is the false argument below, as 0 & 1
    // gives in the target.
    base::WriteFileAtomic(work + "line.lep", zolm);
    if (project::ImportLepTaskFile(task, work + "line.lep", false) != 0) return 1;
    // Saved before the calculation, so that the corpus has this task both without and with
    // calculated values.
    project::SaveTaskFile(work + "task.pdj", task);
    Put("task_file", "kinds.pdj", base::ReadFileBytes(work + "task.pdj"));
    task.General.fCalc = true;
    calc::CalcLineTask(task);
    project::SaveTaskFile(work + "calc.pdj", task);
    Put("task_file", "calculated.pdj", base::ReadFileBytes(work + "calc.pdj"));
    // Has to follow CalcLineTask, which works on the task whose results are saved here.
    project::SaveResultsFile(work + "results.json", task.varResults);
    Put("results_file", "results.json", base::ReadFileBytes(work + "results.json"));
    // back() and front() need lists that are not empty, so kStudySql and the imported line must go
    // on supplying an overhead segment and a cable segment.
    project::SaveLibrarySegment(work + "segment.llj", task.Line_Models.back().Segments.front());
    Put("library_file", "overhead.llj", base::ReadFileBytes(work + "segment.llj"));
    project::SaveLibrarySegment(work + "segment.lcj", task.Cable_Models.front().Segments.front());
    // The fuzz target stores every input as in.llj, so the cable kind is told by the content and
    // not by this name.
    Put("library_file", "cable.lcj", base::ReadFileBytes(work + "segment.lcj"));

    // Small ones, for mutations that a large file dilutes.
    Put("task_file", "small.pdj",
        R"({"General":{"Tab_El":0},"Line_Models":[{"Segments":[{"General":{"Col":2},"Lines":[{"Row":2}]}]}],)"
        R"("Cable_Models":[{}],"Line_Cable_Models":[{}],"TAT_Models":[{}],"Reac_Models":[{}]})");
    // One segment with one line, both marked as cable by a 1; the fields left out start blank on
    // loading.
    Put("library_file", "small.lcj", R"({"General":{"Col":2,"TypeSegment":1},"Lines":[{"Row":2,"typeLC":1}]})");
    Put("results_file", "small.json", R"({"Results":[{"Calc_Col":2,"circuits":[{"Calc_Row":2}]}]})");

    app::struct_varConfig cfg;
    // Defaults come first, as they would otherwise overwrite the two values set below.
    app::SetDefaultConfig(cfg);
    cfg.LanguageFile = "English.ini";
    cfg.F = 60;
    Put("settings_file", "settings.json", app::ConfigJsonText(cfg));

    // INI texts: comments, a byte-order mark, CR LF, repeated keys and
    // sections, text before the first section.
    Put("ini", "features.ini",
        "\xEF\xBB\xBF; comment\nloose=1\n[Failed]\r\n/tmp/a.pd=V6-direct-2;1;2\r\n [ Second ]\nKey = value = more\n"
        "key=repeated\n[failed]\nx=\n");
    // The lines of the English table that hold placeholders, under their
    // sections, as an edited language file would have them.
    std::string language, section;
    for (const std::string& line : app::SplitLines(app::BuiltinTableText("KORV_LANG_EN"))) {
        // A heading is only remembered here and written once a line with a placeholder turns up,
        // so sections without one are left out.
        if (!line.empty() && line[0] == '[') section = line;
        if (line.find('%') == std::string::npos) continue;
        // Clearing the heading keeps it from being repeated. From "[A]", "x=1", "y=%d", "z=%s" the
        // result is "[A]", "y=%d", "z=%s".
        if (!section.empty()) language += section + "\n", section.clear();
        language += line + "\n";
    }
    // The added section brings in a value outside ASCII.
    Put("language", "placeholders.ini", language + "[MESSAGES]\nssheetnew=Лист\n");
    // Meant for the catalog line reader: a usual entry, one without a name, one whose file name
    // points to the parent folder, and the entry the fuzz target lists itself.
    Put("language", "catalog.ini", "Deutsch=German.ini|de\n=x.ini|xx\nBad=../x.ini|de\nFuzz=Fuzz.ini|fz\n");

    Put("text", "utf8.txt", "Линия 110 кВ «Север»");
    // Not valid UTF-8, so it takes the legacy path; 0x98 is the one byte Windows-1251 leaves
    // unassigned.
    Put("text", "cp1251.txt", "\xCB\xE8\xED\xE8\xFF \x98 \xB8");
    // Starts with a byte-order mark and ends in 0xD0, the first byte of a two-byte UTF-8 sequence
    // whose second byte is absent.
    Put("text", "mixed.txt", "\xEF\xBB\xBF  A\x01b\tc \xD0");

    // Besides Cyrillic, this has the final sigma and the sharp s, whose folding is not a plain
    // change between upper and lower case. The target checks that folding twice changes nothing
    // more.
    Put("case_fold", "cyrillic.txt", "Линия ЛЭП-110 Σίσυφος Straße");
    Put("case_fold", "cp1251.txt", "\xCB\xE8\xED\xE8\xFF \xC0\xE0");

    Put("numbers", "real.txt", "-1.25e-7");
    // Blanks on both sides and a decimal comma.
    Put("numbers", "lenient.txt", " 3,5 ");
    // The smallest 64-bit integer: its magnitude is one more than the largest positive value, so
    // reading the digits first and negating afterwards would overflow.
    Put("numbers", "int.txt", "-9223372036854775808");
    // The explicit length of 8 keeps the leading NUL bytes, at which a plain literal would end.
    // The pattern text follows directly after them.
    Put("numbers", "pattern.txt", std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8) + "#,##0.00 %5.2f %d %s %%");

    // Comes last because the seeds above are read back from files in this folder.
    std::filesystem::remove_all(work);
    return 0;
}
