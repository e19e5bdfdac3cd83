// Writes a task file of double-circuit tower segments (the line task of
// support/line_task_fixture.h): write_tower_task OUT.pdj SEGMENTS ROWS.
// The end-to-end test opens a small one in the real program; 950 x 4 is
// the large task of the memory check. A relative OUT is taken from the
// current directory, as by every other tool.
#include <filesystem>
#include <iostream>
#include <string>

#include "project/task_files.h"
#include "support/line_task_fixture.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: write_tower_task OUT.pdj SEGMENTS ROWS\n";
        return 2;
    }
    try {
        const int segments = std::stoi(argv[2]), rows = std::stoi(argv[3]);
        if (segments < 1 || rows < 1) throw std::invalid_argument("SEGMENTS and ROWS must be at least 1");
        // The task writer resolves relative names against the program's
        // folder; a tool's caller means its own directory.
        const std::string out = std::filesystem::absolute(std::filesystem::path(argv[1])).string();
        korv::project::SaveTaskFile(out, korv::test::TowerLineTask(segments, rows));
    } catch (const std::exception& e) {
        std::cerr << "write_tower_task: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
