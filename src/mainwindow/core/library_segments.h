#pragma once
// Keeping one line segment in a library file and reading it back into a
// line sheet, and importing the sibling programs' task files (*.lep). The
// window runs each command inside its common guard without the guard's own
// refresh and refreshes when the command says so. Every failure raises
// before the task is touched, so the task stays as it was.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "app/ui/dialogs.h"
#include "app/ui/language_texts.h"
#include "model/task_records.h"

namespace korv::mainwindow {

struct LibraryCommandEnv {
    model::struct_Task& task;
    const app::struct_varConfig& config;
    ui::Dialogs& dialogs;
    const ui::LanguageTexts& texts;
    // The window's MarkTaskChanged.
    std::function<void()> mark_task_changed = {};
};

// Whether the window refreshes after the command.
enum class LibraryCommandEnd { Refresh, NoRefresh };

using ui::DialogFiltersFromText;

// The file name proposed for a segment: its name with "/" and NUL bytes
// (which no file name can hold) replaced by "_".
std::string LibraryFileNameProposal(const std::string& segment_name);

// Writes the segment of the current line sheet at the column to the file the
// user picks. Nothing (and no refresh) when the column has no segment.
LibraryCommandEnd LibrarySaveSegment(LibraryCommandEnv& env, int column);

// Reads a library segment (or converts a legacy one) and stores it into the
// current line sheet at the column, after the type, replace, column and grid
// size checks.
LibraryCommandEnd LibraryReadSegment(LibraryCommandEnv& env, int column);

// Raises "Library segment type does not match the study" unless the sheet
// kind takes the segment (overhead sheets overhead segments, cable sheets
// cable segments, mixed sheets both).
void CheckLibrarySegmentType(int sheet_kind, const model::struct_varSegment_LC& segment);
// Raises "Invalid destination column" for a column outside 2..100000, and
// "Library segment exceeds task grid limits" when a row number does not fit
// the grid or the grid the segment needs holds more than 5 000 000 cells
// (computed in 64 bits).
void CheckLibrarySegmentFits(const model::struct_sheetLC& sheet, const model::struct_varSegment_LC& segment,
                             std::int64_t column);

// The ZOLM (cable: VRAX) task import into the current task; always refresh.
// "Legacy import error %d" when the import fails (the task is then as it was).
LibraryCommandEnd ImportSiblingTask(LibraryCommandEnv& env, bool cable);

}  // namespace korv::mainwindow
