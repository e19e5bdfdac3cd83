// Calculates the current sheet of a task file and writes its results file,
// as the Calculate action would:
//     calc_task_file [--settings FILE] IN.pdj OUT.json
// Without --settings the default settings apply. Segments left out of the
// calculation are listed on standard output ("skipped: NAME"). Exit code 0
// on success; otherwise the message on standard error and no results file.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/settings.h"
#include "base/errors.h"
#include "base/files.h"
#include "calc/task_calc.h"
#include "model/result_tables.h"
#include "model/sheet_editing.h"
#include "project/task_files.h"

namespace {

using namespace korv;

constexpr int kUsage = 2;
constexpr int kFailed = 1;

// The loaders resolve relative names against the program's folder; names on
// the command line mean the working folder.
std::string Absolute(const std::string& name) {
    return std::filesystem::absolute(std::filesystem::path(name)).string();
}

// The Calculate action: nothing on a sheet without data; fCalc set before
// the line calculation and cleared with the results when it fails or
// stores nothing.
std::vector<std::string> CalculateCurrentSheet(model::struct_Task& task) {
    constexpr std::int32_t kAll = std::numeric_limits<std::int32_t>::max();
    if (model::CurrentSheetCellCount(task, 2, kAll, 2, kAll) == 0) return {};
    switch (task.General.Tab_El) {
        case model::kTabTAT: calc::CurrentTATSegmentCalc(task); return {};
        case model::kTabReac: calc::CurrentReacSegmentCalc(task); return {};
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

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string settings;
    if (args.size() == 4 && args[0] == "--settings") {
        settings = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2 || args[0].rfind("--", 0) == 0) {
        std::cerr << "usage: calc_task_file [--settings FILE] IN.pdj OUT.json\n";
        return kUsage;
    }
    try {
        app::SetDefaultConfig(app::Config());
        if (!settings.empty()) {
            // An explicitly named settings file must exist: silently
            // calculating with the defaults would give other numbers.
            if (!base::FileExists(Absolute(settings))) throw base::EFOpenError(settings);
            app::LoadConfigJson(Absolute(settings), app::Config());
        }
        app::SetupInterfaceLanguage();

        model::struct_Task task;
        project::LoadTaskFile(Absolute(args[0]), task);
        for (const std::string& name : CalculateCurrentSheet(task))
            std::cout << "skipped: " << name << "\n";
        project::SaveResultsFile(Absolute(args[1]), task.varResults);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return kFailed;
    }
    return 0;
}
