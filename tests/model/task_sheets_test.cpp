// A new task and the sheet operations: add, copy, delete, rename, move.

#include "model/task_sheets.h"

#include <gtest/gtest.h>

#include "model/sheet_fixtures.h"

namespace korv::model {
namespace {

// Titles of the sheets of a kind, joined by "|", and the kind's current index.
std::string Titles(const struct_Task& task, int kind) {
    // The bar is added only when out already holds text, so an empty list gives "" and an empty
    // first title would leave no trace in the result.
    std::string out;
    // The lambda is generic because the lists hold different sheet types; it needs nothing from
    // them but title.
    auto join = [&](const auto& list) {
        for (const auto& sheet : list) out += (out.empty() ? "" : "|") + sheet.title;
    };
    switch (kind) {
        case 0: join(task.Line_Models); break;
        case 1: join(task.Cable_Models); break;
        case 2: join(task.Line_Cable_Models); break;
        case 3: join(task.TAT_Models); break;
        default: join(task.Reac_Models); break;
    }
    return out;
}

std::int32_t CurrentIndex(const struct_Task& task, int kind) {
    const auto& g = task.General;
    // The order must match the kinds 0 to 4 used by Titles and Tab_El. There is no fallback as in
    // the switch there, so another kind would read outside the array.
    const std::int32_t indexes[] = {g.Tab_SheetVL, g.Tab_SheetKL, g.Tab_SheetVLKL, g.Tab_SheetTAT, g.Tab_SheetReac};
    return indexes[kind];
}

std::int32_t Idcurrent(const struct_Task& task, int kind, std::size_t i) {
    switch (kind) {
        case 0: return task.Line_Models.at(i).idcurrent;
        case 1: return task.Cable_Models.at(i).idcurrent;
        case 2: return task.Line_Cable_Models.at(i).idcurrent;
        case 3: return task.TAT_Models.at(i).idcurrent;
        default: return task.Reac_Models.at(i).idcurrent;
    }
}

// A saved task whose sheets of the kind are titled by the given names.
struct_Task TaskWithSheets(int kind, const std::vector<std::string>& titles, std::int32_t current) {
    struct_Task task;
    // InitializeTask already leaves one sheet of each kind, which is why the loop below starts at
    // 1. Tab_El must be set before it, since AddSheetOfCurrentKind adds to the kind selected
    // there.
    InitializeTask(task, "t.pdj", "Sheet");
    task.General.Tab_El = kind;
    for (std::size_t i = 1; i < titles.size(); ++i) AddSheetOfCurrentKind(task);
    auto retitle = [&](auto& list, std::int32_t& index) {
        for (std::size_t i = 0; i < titles.size(); ++i) list[i].title = titles[i];
        // Set after the sheets were added, because each addition makes the new sheet current.
        index = current;
    };
    auto& g = task.General;
    switch (kind) {
        case 0: retitle(task.Line_Models, g.Tab_SheetVL); break;
        case 1: retitle(task.Cable_Models, g.Tab_SheetKL); break;
        case 2: retitle(task.Line_Cable_Models, g.Tab_SheetVLKL); break;
        case 3: retitle(task.TAT_Models, g.Tab_SheetTAT); break;
        default: retitle(task.Reac_Models, g.Tab_SheetReac); break;
    }
    // Adding sheets clears the mark, so it is set last; otherwise the tests could not see whether
    // the operation under test cleared it.
    g.TaskSaved = true;
    return task;
}

TEST(TaskSheets, InitializeTaskMakesANewTask) {
    // Start from a task that has been used.
    struct_Task task;
    // The task is filled with extra sheets, segments, results and changed flags first, so that a
    // field the second InitializeTask fails to reset shows up below.
    InitializeTask(task, "old.pdj", "Old");
    for (int i = 0; i < 2; ++i) AddVLSheet(task, "Old");
    AddTATSheet(task, "Old");
    task.Line_Models[0].Segments = test::MakeLineSheet({{2, 2, "a"}}).Segments;
    task.varResults.Results.resize(3);
    task.General.Tab_El = 3;
    task.General.fCalc = true;
    task.General.f_UdPoln = true;
    task.General.TaskSaved = false;

    InitializeTask(task, "new.pdj", "Sheet");
    const auto& g = task.General;
    EXPECT_EQ(g.Task_Name, "new.pdj");
    EXPECT_EQ(g.DefaultSheetName, "Sheet");
    EXPECT_TRUE(g.TaskSaved);
    EXPECT_FALSE(g.fCalc);
    EXPECT_FALSE(g.f_UdPoln);
    EXPECT_EQ(g.Tab_El, 0);
    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Titles(task, kind), "Sheet 1");
        EXPECT_EQ(CurrentIndex(task, kind), 0);
    }
    EXPECT_TRUE(task.varResults.Results.empty());

    // Comparing whole sheets also requires every field not set here, such as idcurrent and
    // Segments, to have its default value.
    struct_sheetLC line{};
    line.title = "Sheet 1";
    line.ColCount = 20;
    line.RowCount = 20;
    line.RowHight = 150;
    line.ColWidth = 300;
    EXPECT_EQ(task.Line_Models[0], line);
    EXPECT_EQ(task.Cable_Models[0], line);
    EXPECT_EQ(task.Line_Cable_Models[0], line);
    struct_sheetTATs tat{};
    tat.title = "Sheet 1";
    tat.ColCount = 5;
    tat.RowCount = 10;
    tat.RowHight = 300;
    tat.ColWidth = 400;
    EXPECT_EQ(task.TAT_Models[0], tat);
    EXPECT_EQ(task.Reac_Models[0].title, "Sheet 1");
    EXPECT_EQ(task.Reac_Models[0].ColWidth, 400);
    EXPECT_EQ(task.Reac_Models[0].RowHight, 300);
}

TEST(TaskSheets, ClearTaskContentEmptiesEveryList) {
    // Two sheets of one kind and filled results give each part something to lose. The mark was
    // true before the call and must still be true after it.
    auto task = TaskWithSheets(2, {"A", "B"}, 1);
    task.varResults.Results.resize(2);
    task.varResults.Equivalent.Nodes.resize(1);
    ClearTaskContent(task);
    EXPECT_TRUE(task.Line_Models.empty() && task.Cable_Models.empty() && task.Line_Cable_Models.empty());
    EXPECT_TRUE(task.TAT_Models.empty() && task.Reac_Models.empty());
    EXPECT_EQ(task.varResults, struct_varSegmentResult{});
    EXPECT_TRUE(task.General.TaskSaved);
}

TEST(TaskSheets, AddSheetOfCurrentKind) {
    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(kind);
        // The current index starts at 0 and must end at 2, which shows that the added sheet
        // becomes current. Its title counts from 1 and its idcurrent from 0, hence "Sheet 3" with
        // number 2.
        auto task = TaskWithSheets(kind, {"Sheet 1", "Sheet 2"}, 0);
        AddSheetOfCurrentKind(task);
        EXPECT_EQ(Titles(task, kind), "Sheet 1|Sheet 2|Sheet 3");
        EXPECT_EQ(CurrentIndex(task, kind), 2);
        EXPECT_FALSE(task.General.TaskSaved);
        EXPECT_EQ(Idcurrent(task, kind, 2), 2);
    }
    auto task = TaskWithSheets(0, {"A"}, 0);
    // 5 is one past the last kind, so no sheet is added, yet the saved mark is still cleared.
    // Putting the mark back lets the comparison prove that nothing else changed.
    task.General.Tab_El = 5;
    const auto before = task;
    AddSheetOfCurrentKind(task);
    EXPECT_FALSE(task.General.TaskSaved);
    task.General.TaskSaved = true;
    EXPECT_EQ(task, before);
}

TEST(TaskSheets, CopySheet) {
    struct Case {
        int kind;
        const char* titles;
    };
    // The title of a copy depends on the kind: transformer sheets, kind 3, add " copy" and the
    // others add "...".
    const Case cases[] = {
        {0, "A|B|A..."}, {1, "A|B|A..."}, {2, "A|B|A..."}, {3, "A|B|A copy"}, {4, "A|B|A..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The first sheet is the current one, so the expected titles show that the copy goes to
        // the end of the list and not next to its source.
        auto task = TaskWithSheets(c.kind, {"A", "B"}, 0);
        CopyCurrentSheet(task);
        EXPECT_EQ(Titles(task, c.kind), c.titles);
        EXPECT_EQ(CurrentIndex(task, c.kind), 2);
        EXPECT_FALSE(task.General.TaskSaved);
    }

    // The copy keeps the source's number, mode and content, independently.
    auto task = TaskWithSheets(0, {"A", "B"}, 1);
    // This reference is not used after CopyVLSheet, since appending to the list may move its
    // elements; the source is reached through the list again below.
    auto& source = task.Line_Models[1];
    source.Mode = 3;
    source.Segments = test::MakeLineSheet({{2, 2, "a"}, {3, 4, "b"}}).Segments;
    source.Segments[0].Lines[0].Line.Circuits.resize(2);
    CopyVLSheet(task, 1);
    ASSERT_EQ(task.Line_Models.size(), 3u);
    const auto& copy = task.Line_Models[2];
    // The number is copied with the content, so it is 1 although the copy is at position 2. A
    // sheet made by AddSheetOfCurrentKind is numbered by its position instead.
    EXPECT_EQ(copy.idcurrent, 1);
    EXPECT_EQ(copy.Mode, 3);
    EXPECT_EQ(test::Picture(copy), "2:2a 3:4b");
    task.Line_Models[1].Segments[0].Lines[0].Line.Circuits.clear();
    EXPECT_EQ(task.Line_Models[2].Segments[0].Lines[0].Line.Circuits.size(), 2u);

    // There are three line sheets now, so 3 is the first index past the end. The comparison covers
    // the whole task, including the current index and the saved mark.
    for (const std::int32_t index : {-1, 3}) {
        SCOPED_TRACE(index);
        const auto before = task;
        CopyVLSheet(task, index);
        CopyReacSheet(task, index);
        EXPECT_EQ(task, before);
    }
}

TEST(TaskSheets, DeleteSheet) {
    struct Case {
        int kind;
        std::vector<std::string> titles;
        std::int32_t current;
        std::int32_t index;
        const char* after;
        std::int32_t current_after;
    };
    const Case cases[] = {
        {0, {"A", "B", "C"}, 2, 0, "B|C", 1},       // the same sheet stays current
        {1, {"A", "B", "C"}, 0, 2, "A|B", 0},
        {2, {"A", "B", "C"}, 1, 2, "A|B", 0},       // the index goes down whichever sheet went
        {3, {"A", "B", "C"}, 1, -1, "A|B|C", 1},    // outside the list: nothing
        {4, {"A", "B", "C"}, 1, 3, "A|B|C", 1},
        {0, {"A"}, 0, 0, "Sheet 1", 0},              // the last sheet of a kind is replaced
        {1, {"A"}, 0, 0, "Sheet 1", 0},
        {2, {"A"}, 0, 0, "Sheet 1", 0},
        {3, {"A"}, 0, 0, "Sheet 1", 0},
        {4, {"A"}, 0, 0, "Sheet 1", 0},
    };
    // The current index drops by one after a deletion but not below 0: 2 becomes 1, and 0 stays 0.
    // With B current at 1, deleting C therefore makes A current, although B is still there.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", delete " << c.index << " of "
                                        << c.titles.size());
        auto task = TaskWithSheets(c.kind, c.titles, c.current);
        DeleteCurrentSheet(task, c.index);
        EXPECT_EQ(Titles(task, c.kind), c.after);
        EXPECT_EQ(CurrentIndex(task, c.kind), c.current_after);
        EXPECT_FALSE(task.General.TaskSaved);  // also when nothing was deleted
        // The other kinds must still have their single initial sheet, which would reveal a
        // deletion in the wrong list.
        for (int other = 0; other < 5; ++other) {
            if (other != c.kind) {
                EXPECT_EQ(Titles(task, other), "Sheet 1");
            }
        }
    }
    // The fresh sheet is a new one, numbered 0.
    auto task = TaskWithSheets(3, {"A"}, 0);
    // The segment marks the old sheet, so an empty Segments afterwards proves that it was replaced
    // and not merely renamed.
    task.TAT_Models[0].Segments.resize(1);
    DeleteTATSheet(task, 0);
    ASSERT_EQ(task.TAT_Models.size(), 1u);
    EXPECT_EQ(task.TAT_Models[0].idcurrent, 0);
    EXPECT_TRUE(task.TAT_Models[0].Segments.empty());
    EXPECT_TRUE(task.General.TaskSaved);  // the kind's own operation leaves the mark
}

TEST(TaskSheets, SetCurrentSheetName) {
    struct Case {
        const char* name;
        const char* title;
    };
    // A name made up of white space alone is replaced by the task's default sheet name, "Sheet".
    // Any other name is stored unchanged, so " B " keeps its blanks.
    const Case cases[] = {
        {"B", "B"}, {" B ", " B "}, {"  ", "Sheet"}, {"", "Sheet"}, {"\t\r\n", "Sheet"}, {"Лист 2", "Лист 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto task = TaskWithSheets(3, {"A", "B"}, 1);
        SetCurrentSheetName(task, c.name);
        EXPECT_EQ(Titles(task, 3), std::string("A|") + c.title);
        EXPECT_FALSE(task.General.TaskSaved);
    }
    auto task = TaskWithSheets(0, {"A"}, 0);
    // With no valid kind selected the title stays "A", but the saved mark is cleared all the same.
    task.General.Tab_El = -1;
    SetCurrentSheetName(task, "X");
    EXPECT_EQ(Titles(task, 0), "A");
    EXPECT_FALSE(task.General.TaskSaved);
}

TEST(TaskSheets, MoveSheet) {
    struct Case {
        std::int32_t from, to;
        const char* after;
        std::int32_t current_after;
        bool saved_after;
    };
    // A, B, C with B current.
    const Case cases[] = {
        {0, 2, "B|C|A", 2, false}, {2, 0, "C|A|B", 0, false}, {0, 1, "B|A|C", 1, false},
        {2, 1, "A|C|B", 1, false}, {1, 5, "A|B|C", 1, true},  {3, 0, "A|B|C", 1, true},
        {1, 1, "A|B|C", 1, true},  {-1, 0, "A|B|C", 1, true}, {0, -1, "A|B|C", 1, true},
    };
    // A moved sheet becomes current at its new position, whichever was current before: moving A
    // from 0 to 2 gives B, C, A with index 2. Equal positions, or one outside the list, change
    // nothing and leave the task marked as saved.
    for (int kind : {1, 4}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", " << c.from << " -> " << c.to);
            auto task = TaskWithSheets(kind, {"A", "B", "C"}, 1);
            MoveSheet(task, c.from, c.to);
            EXPECT_EQ(Titles(task, kind), c.after);
            EXPECT_EQ(CurrentIndex(task, kind), c.current_after);
            EXPECT_EQ(task.General.TaskSaved, c.saved_after);
        }
    }
    auto task = TaskWithSheets(0, {"A", "B"}, 0);
    // An unknown kind leaves the saved mark alone here, unlike AddSheetOfCurrentKind and
    // SetCurrentSheetName, which clear it even then.
    task.General.Tab_El = 9;
    MoveSheet(task, 0, 1);
    EXPECT_EQ(Titles(task, 0), "A|B");
    EXPECT_TRUE(task.General.TaskSaved);
}

}  // namespace
}  // namespace korv::model
