/*
 * Exercises the file helpers on a real file system: atomic replacement, publishing without
 * overwriting, exclusive temporaries and size-limited reads. Tests work in their own TempDir and
 * judge the outcome by file content, permission bits and ListFolder, whose listing also shows a
 * temporary left behind. Failures come from real conditions, such as a folder in the target's
 * place or a lowered file-size limit. Exception type, message and ErrorReason are then compared,
 * because callers rely on all three.
 */
#include "base/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "base/errors.h"
#include "support/test_support.h"

using namespace korv::base;
using korv::test::ListFolder;
using korv::test::ReadFile;
using korv::test::TempDir;
using korv::test::WriteFile;

TEST(WriteFileAtomic, CreatesAndReplaces) {
    TempDir dir;
    std::string target = dir / "a.json";
    WriteFileAtomic(target, "first");
    EXPECT_EQ(ReadFile(target), "first");
    ::chmod(target.c_str(), 0640);
    // The target now has mode 0640, so a replacement file that kept its own creation mode would
    // show in the stat check below.
    WriteFileAtomic(target, "second");
    EXPECT_EQ(ReadFile(target), "second");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // st_mode also carries the file type; the mask leaves the nine permission bits, so 0100640
    // compares as 0640.
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "an existing target keeps its permissions";
    EXPECT_EQ(ListFolder(dir.path()), "a.json");
}

TEST(WriteFileAtomic, NewFileModeIsHonoured) {
    TempDir dir;
    AtomicWriteOptions opt;
    // 0600 holds no group or other bits, so a usual umask such as 022 takes nothing from it and
    // the expected mode does not depend on the environment.
    opt.new_file_mode = 0600;
    WriteFileAtomic(dir / "secret.json", "k", opt);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "secret.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(WriteFileAtomic, FailuresLeaveTargetAndNoTemporary) {
    if (::geteuid() == 0) {
        // Root ignores folder permissions; the other two cases still run.
    }
    {
        SCOPED_TRACE("read-only folder");
        TempDir dir;
        std::string target = dir / "t.pdj";
        WriteFile(target, "old");
        ::chmod(dir.path().c_str(), 0555);
        // Mode 0555 forbids creating or renaming entries in the folder, although the old file
        // itself stays writable. The failure must therefore come without falling back to writing
        // the target in place. The mode goes back to 0755 afterwards, since entries of an
        // unwritable folder cannot be removed.
        if (::geteuid() != 0) {
            EXPECT_THROW(WriteFileAtomic(target, "new"), EFCreateError);
            EXPECT_EQ(ReadFile(target), "old");
            EXPECT_EQ(ListFolder(dir.path()), "t.pdj");
        }
        ::chmod(dir.path().c_str(), 0755);
    }
    {
        SCOPED_TRACE("a folder in the target's place");
        TempDir dir;
        korv::test::MakeDirs(dir / "t.pdj");
        // The inner file shows that the folder is neither emptied nor moved away to make room for
        // the new target.
        WriteFile(dir / "t.pdj/inner", "keep");
        EXPECT_THROW(WriteFileAtomic(dir / "t.pdj", "new"), EOSError);
        EXPECT_EQ(ReadFile(dir / "t.pdj/inner"), "keep");
        EXPECT_EQ(ListFolder(dir.path()), "t.pdj");
    }
    {
        SCOPED_TRACE("disk full while writing");
        TempDir dir;
        std::string target = dir / "t.pdj";
        WriteFile(target, "old");
        {
            // The 5000 bytes cross the limit of 1000 part way, so the error arises while writing
            // and not on creation: EInOutError, not EFCreateError. The inner block ends the
            // limit's scope before the checks.
            korv::test::ScopedFileSizeLimit full(1000);
            EXPECT_THROW(WriteFileAtomic(target, std::string(5000, 'x')), EInOutError);
        }
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_EQ(ListFolder(dir.path()), "t.pdj");
    }
    {
        SCOPED_TRACE("missing folder, message chosen by the caller");
        TempDir dir;
        AtomicWriteOptions opt;
        opt.create_error_message = "settings.json";
        try {
            WriteFileAtomic(dir / "no/such/settings.json", "x", opt);
            FAIL();
        } catch (const EFCreateError& e) {
            // The caller's text replaces the whole message: no path and no system reason is added
            // to it.
            EXPECT_STREQ(e.what(), "settings.json");
        }
    }
}

TEST(PublishNoReplace, NeverReplacesAnExistingFile) {
    TempDir dir;
    WriteFile(dir / "tmp1", "new");
    WriteFile(dir / "dest", "old");
    // An occupied destination is reported by false, not by an exception, and tmp1 must survive it,
    // because the next call publishes the same file.
    EXPECT_FALSE(PublishNoReplace(dir / "tmp1", dir / "dest"));
    EXPECT_EQ(ReadFile(dir / "dest"), "old");
    EXPECT_TRUE(PublishNoReplace(dir / "tmp1", dir / "fresh"));
    EXPECT_EQ(ReadFile(dir / "fresh"), "new");
    // tmp1 is missing from the list: a successful publish takes the source name away.
    EXPECT_EQ(ListFolder(dir.path()), "dest,fresh");
}

TEST(TempFile, ExclusiveAndRemovedUnlessReleased) {
    TempDir dir;
    std::string kept;
    {
        // Both objects are alive at once with the same folder, prefix and suffix, so only the
        // generated part can keep their paths apart.
        TempFile a(dir.path(), "KORV120-", ".tmp");
        TempFile b(dir.path(), "KORV120-", ".tmp");
        EXPECT_NE(a.path(), b.path());
        // 8 is the length of "KORV120-" and 4 that of ".tmp"; the other 38 characters are what the
        // class itself adds to the folder path.
        EXPECT_EQ(a.path().size(), dir.path().size() + 8 + 38 + 4);
        a.Write("x");
        a.Close();
        // Release gives up the removal at scope end but keeps path() readable. b is not released,
        // so its file has to go.
        a.Release();
        kept = a.path();
    }
    EXPECT_TRUE(FileExists(kept));
    // ListFolder puts commas between names, so a list without one holds a single name at most.
    EXPECT_EQ(ListFolder(dir.path()).find(','), std::string::npos) << "only the released file remains";
}

TEST(ReadFileBytes, LimitsAndErrors) {
    TempDir dir;
    WriteFile(dir / "f", "12345");
    EXPECT_EQ(ReadFileBytes(dir / "f"), "12345");
    // Five bytes against a limit of 4 must raise, not come back cut to "1234".
    EXPECT_THROW(ReadFileBytes(dir / "f", 4), EConvertError);
    EXPECT_THROW(ReadFileBytes(dir / "missing"), EFOpenError);
    // On Linux a folder can be opened for reading and fails only at the read itself; the caller
    // still gets the open error.
    EXPECT_THROW(ReadFileBytes(dir.path()), EFOpenError);
}

TEST(WriteFileAtomic, EveryFailureNamesTheTargetAndTheReasonNeverTheTemporary) {
    TempDir dir;
    korv::test::MakeDirs(dir / "folder.xlsx/");
    struct Case {
        const char* what;
        std::string target;
        std::size_t limit;  // the file-size limit, 0: none
        std::string reason;
    };
    const Case cases[] = {
        {"the target is a folder", dir / "folder.xlsx", 0, "Is a directory"},
        {"a full disk", dir / "report.xlsx", 1000, "File too large"},
        {"no such folder", dir / "gone/report.xlsx", 0, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The optional sets a limit only for rows that ask for one. Declared inside the try
            // block, it is destroyed before the handler runs, so the checks are not subject to it.
            std::optional<korv::test::ScopedFileSizeLimit> full;
            if (c.limit) full.emplace(c.limit);
            WriteFileAtomic(c.target, std::string(5000, 'x'));
            ADD_FAILURE() << "no error";
        } catch (const korv::base::Exception& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot write " + c.target + ": " + c.reason);
            EXPECT_EQ(ErrorReason(e), c.reason);
        }
    }
    EXPECT_EQ(ListFolder(dir.path()), "folder.xlsx") << "no temporary left";
}

// The message names the file; the reason says why, for the logs.
TEST(ErrorReason, TheSystemTextTravelsWithTheError) {
    TempDir dir;
    korv::test::MakeDirs(dir / "folder");
    AtomicWriteOptions named;
    named.create_error_message = "settings.json";
    struct Case {
        const char* what;
        // The lambdas capture dir and named by reference; both are declared before the table and
        // so outlive it.
        std::function<void()> fail;
        std::string message, reason;
    };
    const Case cases[] = {
        {"missing file", [&] { ReadFileBytes(dir / "missing"); }, dir / "missing", "No such file or directory"},
        {"folder read as a file", [&] { ReadFileBytes(dir / "folder"); }, dir / "folder", "Is a directory"},
        {"missing folder, message chosen by the caller", [&] { WriteFileAtomic(dir / "no/x.json", "x", named); },
         "settings.json", "No such file or directory"},
        {"not from the system", [] { throw EConvertError("Invalid configuration"); }, "Invalid configuration",
         "Invalid configuration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.fail();
            ADD_FAILURE() << "no error";
        } catch (const korv::base::Exception& e) {
            EXPECT_EQ(e.what(), c.message);
            // A system error has a reason apart from its message; an error raised with plain text
            // gives that text as both.
            EXPECT_EQ(ErrorReason(e), c.reason);
        }
    }
    EXPECT_EQ(ErrorReason(EOSError(28, OSErrorMessage(28))), "No space left on device");
}
