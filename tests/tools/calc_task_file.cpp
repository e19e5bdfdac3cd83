// Calculates the current sheet of a task file and writes its results file,
// as the Calculate action would:
//     calc_task_file [--settings FILE] [--row-calc] IN.pdj OUT.json
// Without --settings the default settings apply. A transformer or reactor
// row whose branches were never calculated is calculated from its nameplate
// and study data first, as the export command does; rows calculated before
// are used as stored. With --row-calc every transformer and reactor row of
// the sheet is calculated so, as its data form does before storing it, so
// that an equipment task can be checked from its input data alone. Segments left
// out of the calculation are listed on standard output ("skipped: NAME").
// Exit code 0 on success; 1 with a message naming the file and the reason on
// standard error and no results file; 2 for a wrong command line (also when
// the output would replace an input).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "settings/languages.h"
#include "settings/settings.h"
#include "base/errors.h"
#include "base/files.h"
#include "calc/equipment_rows.h"
#include "calc/task_calc.h"
#include "model/current_sheet.h"
#include "model/result_tables.h"
#include "model/sheet_editing.h"
#include "project/task_files.h"

namespace {

using namespace korv;

constexpr int kUsage = 2;
constexpr int kFailed = 1;

// A failure already worded for the user: what went wrong, with which file.
struct Failure {
    std::string message;
};

// The loaders resolve relative names against the program's folder; names on
// the command line mean the working folder.
std::string Absolute(const std::string& name) {
    return std::filesystem::absolute(std::filesystem::path(name)).string();
}

// Why name cannot be read as a file; empty when it can.
std::string UnreadableReason(const std::string& name) {
    const int fd = ::open(Absolute(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return base::SystemErrorText(errno);
    struct stat st {};
    std::string reason;
    if (::fstat(fd, &st) != 0)
        reason = base::SystemErrorText(errno);
    else if (S_ISDIR(st.st_mode))
        reason = base::SystemErrorText(EISDIR);
    else if (!S_ISREG(st.st_mode))
        reason = "not a regular file";
    ::close(fd);
    return reason;
}

// Why the results could not be written to name: the system's reason when
// the error carries it, else found by looking at the target and its folder.
std::string WriteFailureReason(const std::string& name, const std::exception& e) {
    if (const auto* own = dynamic_cast<const base::Exception*>(&e); own && own->os_error() != 0)
        return base::SystemErrorText(own->os_error());
    const std::string path = Absolute(name);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return base::SystemErrorText(EISDIR);
    const std::string folder = base::DirName(path);
    if (::stat(folder.c_str(), &st) != 0) return base::SystemErrorText(errno);
    if (!S_ISDIR(st.st_mode)) return base::SystemErrorText(ENOTDIR);
    if (::access(folder.c_str(), W_OK) != 0) return base::SystemErrorText(errno);
    return e.what();
}

// Reads an input file through load; every failure names the file.
template <class Load>
void ReadInput(const std::string& kind, const std::string& name, Load&& load) {
    if (const std::string reason = UnreadableReason(name); !reason.empty())
        throw Failure{"cannot open " + kind + " " + name + ": " + reason};
    try {
        load(Absolute(name));
    } catch (const std::exception& e) {
        throw Failure{"cannot read " + kind + " " + name + ": " + e.what()};
    }
}

// Two names of one file: the same path, or links to one file.
bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ea, eb;
    const fs::path pa = fs::weakly_canonical(Absolute(a), ea), pb = fs::weakly_canonical(Absolute(b), eb);
    if (!ea && !eb && pa == pb) return true;
    std::error_code ec;
    return fs::equivalent(Absolute(a), Absolute(b), ec) && !ec;
}

std::string RowLabel(const char* kind, std::int32_t row, const std::string& name) {
    return std::string(kind) + " row " + std::to_string(row) + (name.empty() ? "" : " (" + name + ")");
}

// Every transformer or reactor row of the current sheet, calculated and
// stored back as its data form stores it, whether calculated before or not.
void CalculateEquipmentRows(model::struct_Task& task, const std::string& file) {
    auto calculate = [&](auto& sheet, const char* kind) {
        for (auto& segment : sheet.Segments)
            for (auto& line : segment.Lines) {
                std::string message;
                if (!calc::CalcEquipmentRow(line, message))
                    throw Failure{"cannot calculate " + RowLabel(kind, line.Row, line.Name) + " of " + file + ": " +
                                  message};
            }
    };
    if (task.General.Tab_El == model::kTabTAT) {
        if (model::struct_sheetTATs* sheet = model::CurrentTATSheet(task)) calculate(*sheet, "transformer");
    } else if (task.General.Tab_El == model::kTabReac) {
        if (model::struct_sheetREACs* sheet = model::CurrentReacSheet(task)) calculate(*sheet, "reactor");
    }
}

// The Calculate action: nothing on a sheet without data; fCalc set before
// the line calculation and cleared with the results when it fails or
// stores nothing.
std::vector<std::string> CalculateCurrentSheet(model::struct_Task& task) {
    constexpr std::int32_t kAll = std::numeric_limits<std::int32_t>::max();
    if (model::CurrentSheetCellCount(task, 2, kAll, 2, kAll) == 0) return {};
    // Rows never calculated are calculated first, as the export command
    // does; one that cannot be stops the run, named.
    switch (task.General.Tab_El) {
        case model::kTabTAT:
            calc::CalcUncalculatedEquipmentRows(task);
            calc::CurrentTATSegmentCalc(task);
            return {};
        case model::kTabReac:
            calc::CalcUncalculatedEquipmentRows(task);
            calc::CurrentReacSegmentCalc(task);
            return {};
        default: break;
    }
    task.General.fCalc = true;
    std::vector<std::string> skipped;
    try {
        skipped = calc::CalcLineTask(task);
    } catch (...) {
        task.General.fCalc = false;
        model::ClearResults(task.varResults);
        throw;
    }
    if (task.varResults.Results.empty()) task.General.fCalc = false;
    return skipped;
}

int Usage(const std::string& why = "") {
    if (!why.empty()) std::cerr << why << "\n";
    std::cerr << "usage: calc_task_file [--settings FILE] [--row-calc] IN.pdj OUT.json\n";
    return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string settings;
    bool row_calc = false;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--settings" && i + 1 < args.size() && settings.empty()) {
            settings = args[++i];
        } else if (args[i] == "--row-calc" && !row_calc) {
            row_calc = true;
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage();
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) return Usage();
    const std::string& in = files[0];
    const std::string& out = files[1];
    // The results would replace the task (or the settings) it came from.
    if (SameFile(in, out)) return Usage("the output file " + out + " is the input file " + in);
    if (!settings.empty() && SameFile(settings, out))
        return Usage("the output file " + out + " is the settings file " + settings);
    try {
        app::SetDefaultConfig(app::Config());
        // An explicitly named settings file must exist: silently calculating
        // with the defaults would give other numbers.
        if (!settings.empty())
            ReadInput("settings file", settings, [](const std::string& path) { app::LoadConfigJson(path, app::Config()); });
        app::SetupInterfaceLanguage();

        model::struct_Task task;
        ReadInput("task file", in, [&](const std::string& path) { project::LoadTaskFile(path, task); });
        if (row_calc) CalculateEquipmentRows(task, in);
        std::vector<std::string> skipped;
        try {
            skipped = CalculateCurrentSheet(task);
        } catch (const std::exception& e) {
            throw Failure{"cannot calculate " + in + ": " + e.what()};
        }
        for (const std::string& name : skipped) std::cout << "skipped: " << name << "\n";
        try {
            project::SaveResultsFile(Absolute(out), task.varResults);
        } catch (const std::exception& e) {
            throw Failure{"cannot write results file " + out + ": " + WriteFailureReason(out, e)};
        }
    } catch (const Failure& f) {
        std::cerr << f.message << "\n";
        return kFailed;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return kFailed;
    }
    return 0;
}
