/*
 * Saves and reads JSON files in temporary folders and checks where a name leads, what ends up on
 * disk and which error a failure gives. Each test gets a fresh folder that stands in for the
 * program folder, and relative names are resolved against it. Tests that fail a save also list the
 * folder, since a save goes through a temporary file that must not stay behind. Working folder,
 * HOME, signal handler and file size limit belong to the whole process, so the tests that change
 * them put them back before checking results.
 */
#include "project/json_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "settings/paths.h"
#include "base/errors.h"
#include "support/test_support.h"

using korv::test::ErrorOf;

namespace korv::project {
namespace {

using test::ListFolder;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The Cyrillic title shows whether text is written as plain UTF-8 or as escapes.
Json Sample() {
    Json j = Json::object();
    j["Title"] = "Новая линия";
    j["n"] = 3;
    return j;
}

// Sets the immutable flag of a folder and clears it again when done.
class ImmutableFolder {
public:
    // On success the descriptor stays open and belongs to the object, because the destructor needs
    // it to clear the flag. On failure it is closed here and the folder is left as it was.
    bool Set(const std::string& folder) {
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // Added to the flags just read, so the folder's other attributes survive.
            flags |= FS_IMMUTABLE_FL;
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) {
                fd_ = fd;
                return true;
            }
        }
        ::close(fd);
        return false;
    }
    // Nothing can be removed from an immutable folder. The object is a local of the test body and
    // so is destroyed before the fixture's base_, which leaves the folder deletable by then.
    ~ImmutableFolder() {
        if (fd_ < 0) return;
        int flags = 0;
        if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd_);
    }

private:
    // -1 means no flag was set, and the destructor then does nothing.
    int fd_ = -1;
};

class JsonFiles : public ::testing::Test {
protected:
    void SetUp() override { app::SetAppBaseDirForTesting(base_.path()); }
    TempDir base_;
};

TEST_F(JsonFiles, BareNameSavesIntoProgramFolderNotWorkingFolder) {
    TempDir elsewhere;
    std::string old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.path());
    SaveJsonAtomic("bare.json", Sample());
    // Restored before elsewhere goes out of scope, so the process never stands in a deleted
    // folder.
    std::filesystem::current_path(old_cwd);
    EXPECT_EQ(ListFolder(elsewhere.path()), "");
    // Fixes the file format: two spaces of indent, and no line break after the last brace.
    EXPECT_EQ(ReadFile(base_ / "bare.json"), "{\n  \"Title\": \"Новая линия\",\n  \"n\": 3\n}");
    EXPECT_EQ(ReadJsonFile("bare.json"), Sample());
}

TEST_F(JsonFiles, TildeNameSavesIntoHomeFolder) {
    TempDir home;
    std::string old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.path().c_str(), 1);
    SaveJsonAtomic("~/home.json", Sample());
    ::setenv("HOME", old_home.c_str(), 1);
    EXPECT_EQ(ListFolder(home.path()), "home.json");
    EXPECT_EQ(ListFolder(base_.path()), "");
}

TEST_F(JsonFiles, ByteOrderMarkIsSkippedOnRead) {
    WriteFile(base_ / "plain.json", R"({"a": [1, 2]})");
    WriteFile(base_ / "bom.json", "\xEF\xBB\xBF{\"a\": [1, 2]}");
    EXPECT_EQ(ReadJsonFile("bom.json"), ReadJsonFile("plain.json"));
    // Reading ignores case even for a full path, whereas saving to a full path takes the spelling
    // exactly, as AbsoluteNameIsTakenExactly shows.
    EXPECT_EQ(ReadJsonFile(base_ / "BOM.JSON"), ReadJsonFile("plain.json"));  // case-insensitive find
}

TEST_F(JsonFiles, ReadErrors) {
    EXPECT_EQ(ErrorOf<base::EFOpenError>([] { ReadJsonFile("none/missing.json"); }), "none/missing.json");
    WriteFile(base_ / "bad.json", "{\"a\": ");
    EXPECT_NE(ErrorOf<base::EConvertError>([] { ReadJsonFile("bad.json"); }), "");
    // Six characters: the text ends before column 7.
    EXPECT_EQ(ErrorOf<base::EConvertError>([] { ReadJsonFile("bad.json"); }),
              "Unexpected end of the JSON text at line 1, column 7 (bad.json)");
    // A sparse file: refused from its size, before a byte is read.
    std::string big = base_ / "big.json";
    WriteFile(big, "{}");
    // One byte over the limit. truncate() extends the file without writing data, so the test needs
    // no real disk space.
    ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(kMaxJsonFileBytes + 1)), 0);
    EXPECT_EQ(ErrorOf<base::EConvertError>([] { ReadJsonFile("big.json"); }), "File too large: " + big);
}

TEST_F(JsonFiles, RelativeNameReplacesCaseVariantUnderItsOwnSpelling) {
    test::MakeDirs(base_ / "Tasks");
    WriteFile(base_ / "Tasks/line.json", "old");
    SaveJsonAtomic("tasks/LINE.json", Sample());
    EXPECT_EQ(ListFolder(base_ / "Tasks"), "line.json");
    EXPECT_EQ(ReadJsonFile("Tasks/line.json"), Sample());
}

TEST_F(JsonFiles, AbsoluteNameIsTakenExactly) {
    WriteFile(base_ / "task.pdj", "old");
    SaveJsonAtomic(base_ / "Task.pdj", Sample());
    EXPECT_EQ(ReadFile(base_ / "task.pdj"), "old");
    // Two spellings exist now, and the exact one is read.
    EXPECT_EQ(ReadJsonFile(base_ / "Task.pdj"), Sample());
}

TEST_F(JsonFiles, NameErrors) {
    WriteFile(base_ / "dup.json", "1");
    // Neither file is spelled Dup.json, so the save below cannot choose between them. An exact
    // match would settle it.
    WriteFile(base_ / "DUP.json", "2");
    struct Case {
        std::string name;
        std::string message;
    };
    const Case cases[] = {
        {"", "Empty file name"},
        {" \t\n", "Empty file name"},
        {"C:\\Tasks\\a.pdj", "Foreign absolute path"},
        {"c:a.pdj", "Foreign absolute path"},
        {"Dup.json", "Ambiguous file name: " + base_.path() + "Dup.json"},
        {"nofolder/a.json", base_.path() + "nofolder"},
        {base_ / "nofolder/a.json", base_.path() + "nofolder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf<base::EFCreateError>([&] { SaveJsonAtomic(c.name, Sample()); }), c.message);
    }
    // No refused name may leave a file behind.
    EXPECT_EQ(ListFolder(base_.path()), "DUP.json,dup.json");
}

TEST_F(JsonFiles, ValueJsonCannotHoldRefusesTheSaveNamingTheKey) {
    WriteFile(base_ / "t.json", "old");
    Json j = Sample();
    // JSON has no notation for NaN. The message must give the path of the value, here General.t,
    // so that the user can find the field.
    j["General"]["t"] = std::nan("");
    std::string msg = ErrorOf<base::EConvertError>([&] { SaveJsonAtomic("t.json", j); });
    EXPECT_NE(msg.find("General.t"), std::string::npos) << msg;
    EXPECT_EQ(ReadFile(base_ / "t.json"), "old");
    EXPECT_EQ(ListFolder(base_.path()), "t.json");
}

// Each failure leaves the target byte-identical and no temporary file.
TEST_F(JsonFiles, FailedSaveLeavesTargetAndNoTemporaryFile) {
    // A folder where the target should be: the final rename fails.
    test::MakeDirs(base_ / "dir.json/inner");
    EXPECT_EQ(ErrorOf<base::EFCreateError>([] { SaveJsonAtomic("dir.json", Sample()); }), base_.path() + "dir.json");
    EXPECT_EQ(ListFolder(base_.path()), "dir.json");
    EXPECT_EQ(ListFolder(base_ / "dir.json"), "inner");

    // A write that fails half-way, as on a full disk: the file size limit
    // makes write() fail with EFBIG instead of killing the process.
    WriteFile(base_ / "full.json", "old content");
    Json big = Json::object();
    // 65536 characters against a limit of 4096 bytes: the text cannot fit, so the write is bound
    // to fail.
    big["text"] = std::string(1 << 16, 'x');
    auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    rlimit small = old_limit;
    // Only the soft limit is lowered. An unprivileged process may raise it again up to the hard
    // limit, which makes the restore possible.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string msg = ErrorOf<base::EInOutError>([&] { SaveJsonAtomic("full.json", big); });
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    ::signal(SIGXFSZ, old_handler);
    EXPECT_NE(msg, "");
    EXPECT_EQ(ReadFile(base_ / "full.json"), "old content");
    EXPECT_EQ(ListFolder(base_.path()), "dir.json,full.json");
}

TEST_F(JsonFiles, ReadOnlyFolderRefusesTheTemporaryFile) {
    test::MakeDirs(base_ / "ro");
    WriteFile(base_ / "ro/task.json", "old");
    ASSERT_EQ(::chmod((base_ / "ro").c_str(), 0555), 0);
    // A privileged user writes into read-only folders anyway; the immutable
    // flag stops even that where the file system has it.
    ImmutableFolder immutable;
    // The immutable flag is tried only if the folder is still writable after chmod. If that fails
    // too, the save would succeed, so the test is skipped.
    if (::access((base_ / "ro").c_str(), W_OK) == 0 && !immutable.Set(base_ / "ro"))
        GTEST_SKIP() << "no way to make a folder read-only for this user";
    std::string msg = ErrorOf<base::EFCreateError>([] { SaveJsonAtomic("ro/task.json", Sample()); });
    // The file asked for, not the temporary one beside it.
    EXPECT_EQ(msg.rfind("Cannot write " + base_.path() + "ro/task.json: ", 0), 0u) << msg;
    EXPECT_EQ(msg.find(".tmp-"), std::string::npos) << msg;
    EXPECT_EQ(ReadFile(base_ / "ro/task.json"), "old");
    EXPECT_EQ(ListFolder(base_ / "ro"), "task.json");
}

TEST_F(JsonFiles, SaveKeepsTheModeOfAnExistingTarget) {
    WriteFile(base_ / "m.json", "old");
    ASSERT_EQ(::chmod((base_ / "m.json").c_str(), 0640), 0);
    SaveJsonAtomic("m.json", Sample());
    struct stat st {};
    ASSERT_EQ(::stat((base_ / "m.json").c_str(), &st), 0);
    // A file renamed over the target brings its own mode, so the save has to carry 0640 over. The
    // mask drops the file type bits from st_mode.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace korv::project
