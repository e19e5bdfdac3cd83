#pragma once
// The interface language: the language tables, the text lookup every visible
// text goes through, the message-text record and the help documents.
//
// Tables. Two tables are compiled into the program, "KORV_LANG_RU" and
// "KORV_LANG_EN", from resources/lang/russian.ini and resources/lang/english.ini
// (sections MESSAGES, HINT, MAIN, TEXT; one "key=value" line per text; a value
// is taken verbatim, trailing blanks included). Further languages are INI
// files in "LanguagesV6" of the base folder, listed by "LanguagesV6/languages.ini".
// A lookup asks the chosen language's file, then the primary built-in table
// (Russian or English), then the English built-in table; an empty text counts
// as missing.
//
// Adding a text: put the key into BOTH resources/lang/english.ini and
// resources/lang/russian.ini, in the section the code reads it from (TEXT for
// LangText/LangTextDef/LangFormat, MAIN for LangMain, ...). The test
// test_settings BuiltinTables.* scans src/ for the calls of LangText, LangTextDef,
// LangFormat and LangMain with a literal key, and of LangLookup, LangFileText
// and LangFormatIn with a literal section and key, and fails when such a key
// is missing from either table, when Russian lacks a key English has, or
// when the two texts of a key differ in their "%" placeholders. Keys built at
// run time (form captions) are not seen by the scan.
//
// Everything here runs on the GUI thread.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/numbers.h"

namespace korv::app {

// One entry of the language catalog.
struct TLanguageEntry {
    std::string Name;      // display name ("Русский")
    std::string FileName;  // table file in "LanguagesV6" ("Russian.ini")
    std::string Code;      // two-letter code, lower case ("ru")
};
using TLanguageCatalog = std::vector<TLanguageEntry>;

// A catalog line "name=file|code". Returns false (entry unspecified) for an
// invalid line: no "=" or "=" first, empty name or one starting with "#",
// ";" or "[", no "|" or "|" first, an unacceptable file name or code.
bool ParseLanguageCatalogLine(const std::string& line, TLanguageEntry& entry);
// Not empty, no "/", "\" or ":", extension ".ini" in any case, not
// "languages.ini" in any case.
bool IsAcceptableLanguageFileName(const std::string& file_name);
// Exactly two letters "a" to "z".
bool IsAcceptableLanguageCode(const std::string& code);
// Adds the entry unless one with the same file name or the same code (both
// without regard to case) is there already.
void AddLanguageEntry(TLanguageCatalog& catalog, const TLanguageEntry& entry);
// "LanguagesV6/" + file resolved against base_dir (any letter case); empty
// when the name is not acceptable or the file is not found.
std::string FindLanguageFile(const std::string& base_dir, const std::string& file_name);
// The catalog file's valid entries whose files exist (Russian.ini and
// English.ini need not), the built-in lines whose files exist, then Russian
// and English unless already present. Never raises.
TLanguageCatalog LoadLanguageCatalog(const std::string& base_dir);

// Switches the interface language to the catalog entry whose file is
// file_name, else to the locale's language (PickLanguageFile). Raises only
// when a built-in table cannot be loaded; a missing or unreadable language
// file falls back to the built-in tables.
void SetInterfaceLanguage(const std::string& base_dir, const std::string& file_name);

// Start-up: SetInterfaceLanguage(GetAppBaseDir(), Config().LanguageFile).
// Raises with the error's text when no table can be loaded.
void SetupInterfaceLanguage();
// Exit code of the program when the language set-up fails at start-up.
inline constexpr int kLanguageSetupExitCode = 2;
// The start-up step: runs SetupInterfaceLanguage; on failure passes the
// error's message to show_error and returns kLanguageSetupExitCode, else 0.
int RunLanguageSetupStep(const std::function<void(const std::string&)>& show_error);

std::string GetLanguageFileName();   // current table file, "" before the first switch
std::string GetLangCode();           // current code, "ru" before the first switch
std::int32_t GetLanguageRevision();  // increased by every switch

// The first non-empty text of file table, primary table, English table; def
// when none has one.
std::string LangLookup(const std::string& section, const std::string& key, const std::string& def);
// Section TEXT; the key itself when no table has it.
std::string LangText(const std::string& key);
// Section MAIN with a default.
std::string LangMain(const std::string& key, const std::string& def);
// LangText, or def when that is the key itself.
std::string LangTextDef(const std::string& key, const std::string& def);
// The text of the language file only; empty when there is no file table or
// no text.
std::string LangFileText(const std::string& section, const std::string& key);

// A language text used as a format pattern: LangText(key) formatted with
// args. When its placeholders do not fit the arguments (an edited language
// file), the English built-in text is used instead; when that does not fit
// either, the unformatted text is returned. Never raises.
std::string LangFormat(const std::string& key, std::initializer_list<base::FmtArg> args);
// The same for any section; def stands for the text when no table has one.
std::string LangFormatIn(const std::string& section, const std::string& key, const std::string& def,
                         std::initializer_list<base::FmtArg> args);

// The message texts of section MESSAGES, one field per name; key = the name
// in lower case ("sSaveQuestion" -> "ssavequestion"), default = the name.
// Empty until the first switch; refreshed by every switch. A message used as
// a pattern (sExploerOpen) goes through LangFormatIn("MESSAGES", key, name,
// args) rather than base::Format, so that an edited file cannot break it.
#define KORV_MESSAGE_TEXTS(X) \
    X(sAttention) X(sV5ToV6) X(sFileExist) X(sSavedinLibrary) X(sFileNotFound) X(sIncompleta) \
    X(sCPL) X(sXn) X(sXk) X(sYn) X(sStep) X(sSnom) X(sUvn) X(sUnn) X(sMVA) X(sKV) X(sNst) X(ssVN) \
    X(ssSN) X(ssNN) X(sCircuit) X(sShield) X(sCenter) X(sSegment) X(sLine) X(sSag) X(sDate) \
    X(sTime) X(sErrorGraph) X(sTip) X(sDelABC) X(sErrorKPL) X(sDd1) X(sDd2) X(sOk) X(sCancel) \
    X(sDelDates) X(sDelCol) X(sDelRow) X(sYesForDel) X(sSaveQuestion) X(sOpenDialog1_Filter) \
    X(sSaveDialog1_Filter1) X(sSaveDialog1_Filter2) X(sSaveDialog1_Filter3) X(sSaveDialog1_Filter4) \
    X(sSaveDialog1_Filter5) X(sSaveDialog1_Filter6) X(sSaveDialog1_Filter7) X(sSaveDialog1_Filter8) \
    X(sDelAll) X(sUdPoln_Caption) X(sUdPoln_Caption2) X(sOpenOld1) X(sOpenOld2) X(sNone) X(sUd) \
    X(sKOPn) X(sKOPk) X(sNode) X(sBus1) X(sBus2) X(sTower) X(sWire) X(sInsulator) X(sBn) X(sbd) \
    X(sCableMode0) X(sCableMode1) X(sCableMode2) X(sCableMode3) X(sNel) X(sAllLine) X(sPosl0) \
    X(sPosl1) X(sFileSaved) X(sExploerOpen) X(sReplace) X(sAddData) X(sMessage1) X(sMessage2) \
    X(sMessage3) X(sMessage4) X(sMessage5) X(sMessage7) X(sMessage8) X(s2022_4) X(s2022_6) \
    X(s2022_8) X(s2022_9) X(sc10) X(sAll2) X(ukorvS4) X(s2023_Date) X(sRT1) X(sRT2) X(sRT3) X(sRT4) \
    X(sRT5) X(sYes) X(sNo) X(sMode) X(sTAT) X(sReac) X(sc1) X(sc2) X(sZv) X(sZs) X(sZn) \
    X(sUsrPoint) X(s5Click1) X(s5Click2) X(s5Click3) X(s5Click4) X(s5Click5) X(s5Click6) \
    X(s5Click7) X(s5Click8) X(s5Click9) X(s5Click10) X(s5Click11) X(s5Click12) X(s5Click13) \
    X(sSheetNew) X(sCannotpaste) X(sType0) X(sType1) X(sType2) X(sData1) X(sData2) X(sData3) \
    X(sData4) X(sData5) X(sData6) X(sData7) X(sData8) X(sNew) X(sSheet1) X(sSheet2) X(sSheet3) \
    X(sSheet4) X(sSheet5) X(sPhase) X(sWireD) X(sDuplicatePoint) X(sIntercircuitduplicate) \
    X(sIntercircuitcross) X(sNoerrors) X(sErrors) X(sError2)

struct struct_local {
#define KORV_MESSAGE_FIELD(name) std::string name;
    KORV_MESSAGE_TEXTS(KORV_MESSAGE_FIELD)
#undef KORV_MESSAGE_FIELD
};

// The program's message-text record (Local().sSaveQuestion, Local().sLine).
const struct_local& Local();
// Fills Local() from the current tables; done by every switch.
void LoadMessageTexts();
inline void RefreshMessageTexts() { LoadMessageTexts(); }
// The default sheet name of a new task (key "ssheetnew").
inline const std::string& ssheetnew() { return Local().sSheetNew; }

// "HelpV6/<code>/<docName>.pdf" under base_dir: the code first (lower case),
// then "ru" for kk, uz, be, ky and "en" for the others; empty when docName is
// empty or holds other characters than A-Z, a-z, 0-9, "_", or nothing exists.
std::string FindHelpFile(const std::string& base_dir, const std::string& code, const std::string& doc_name);
// The message a form shows when FindHelpFile found nothing
// ("Help file not found: <docName>.pdf").
std::string HelpFileMissingText(const std::string& doc_name);
inline std::string HelpFilePath(const std::string& base_dir, const std::string& code, const std::string& doc_name) {
    return FindHelpFile(base_dir, code, doc_name);
}

// Tests: the source of the built-in tables by resource name; it raises for a
// name it cannot give. An empty function restores the compiled-in tables.
using BuiltinTableLoader = std::function<std::string(const std::string& resource_name)>;
void SetBuiltinTableLoaderForTesting(BuiltinTableLoader loader);
// The compiled-in text of "KORV_LANG_RU" or "KORV_LANG_EN"; raises
// EFOpenError "Resource <name> not found" for any other name.
std::string BuiltinTableText(const std::string& resource_name);
// Releases the tables and clears the message texts, as before the first
// switch (program end, tests).
void ResetLanguageState();

}  // namespace korv::app
