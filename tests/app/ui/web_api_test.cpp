/*
 * Tests the web service check from the curl argument list to the shortened reply text. CallWebApi
 * runs a program as a child process, reads its output and turns it into formatted JSON or an error
 * text. The fixture runs it with real curl against a small Python server on the loopback address;
 * other tests put their own scripts in curl's place through WebApiOptions, or call the argument,
 * parsing and shortening functions directly. Children must be reaped, since one test checks that
 * the process has none left.
 */
#include "app/ui/web_api.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "base/files.h"
#include "support/test_support.h"

// POSIX leaves this declaration to the program; posix_spawn needs it to pass the environment on to
// the server.
extern char** environ;

namespace korv::ui {
namespace {

// tests/app/ui/web_api_server.py on 127.0.0.1, on a port of its choosing.
class WebApiServer : public testing::Test {
protected:
    void SetUp() override {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t a;
        posix_spawn_file_actions_init(&a);
        // The server's standard output becomes the pipe, through which it reports the port it
        // chose as its first line.
        posix_spawn_file_actions_adddup2(&a, fds[1], 1);
        posix_spawn_file_actions_addclose(&a, fds[0]);
        std::string script = std::string(KORV_SOURCE_DIR) + "/tests/app/ui/web_api_server.py";
        char* argv[] = {const_cast<char*>("/usr/bin/python3"), script.data(), nullptr};
        ASSERT_EQ(posix_spawn(&server_, "/usr/bin/python3", &a, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&a);
        // The parent must give up its write end: if the server died without printing, the read
        // below would otherwise wait forever instead of seeing the end of the pipe.
        close(fds[1]);
        std::string line;
        char ch;
        while (read(fds[0], &ch, 1) == 1 && ch != '\n') line += ch;
        close(fds[0]);
        ASSERT_FALSE(line.empty()) << "the test server did not start";
        base_ = "http://127.0.0.1:" + line;
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when server_ may still be 0, and kill with 0
        // would signal the test's own process group.
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    pid_t server_ = 0;
    std::string base_;
};

TEST_F(WebApiServer, AnswersOfTheService) {
    struct Case {
        const char* name;
        std::string path;  // after the server's address
        bool ok;
        std::string reply;     // the whole reply, when not empty
        std::string contains;  // a part of it, otherwise
    };
    // The formatted objects are written out by hand: indentation 2, one
    // member or element per line, members in the order sent.
    const Case cases[] = {
        {"object", "/ok", true,
         "{\n  \"status\": \"ok\",\n  \"path\": \"/ok/healthz\",\n  \"version\": [\n    6,\n    1\n  ]\n}", ""},
        {"trailing slashes ask the same endpoint", "/ok///", true,
         "{\n  \"status\": \"ok\",\n  \"path\": \"/ok/healthz\",\n  \"version\": [\n    6,\n    1\n  ]\n}", ""},
        {"201 counts as success", "/created", true, "{\n  \"created\": true\n}", ""},
        {"204 has no body", "/nocontent", false, "HTTP 204", ""},
        // curl is not told to follow redirects at all (and at most 0 of
        // them): the answer is the redirect itself.
        {"a redirect is not followed", "/redirect", false, "HTTP 302", ""},
        {"404 makes curl fail", "/missing", false, "", "404"},
        {"an array is no object", "/array", false, "Expected JSON object", ""},
        {"not JSON", "/garbage", false, "", "at line 1, column"},
        {"an announced body over 1 MiB", "/big", false, "", "Maximum file size exceeded"},
        {"a streamed body over 1 MiB", "/bigstream", false, "Response too large", ""},
    };
    // The two oversized bodies end differently: curl itself refuses an announced length, while a
    // streamed body runs into the limit on the output read from the child.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reply;
        EXPECT_EQ(CallWebApi(base_ + c.path, reply), c.ok) << reply;
        if (!c.reply.empty()) {
            EXPECT_EQ(reply, c.reply);
        }
        if (!c.contains.empty()) {
            EXPECT_NE(reply.find(c.contains), std::string::npos) << reply;
        }
    }
}

// A stand-in for curl that records that it ran.
std::string WriteRecordingProgram(const test::TempDir& dir) {
    const std::string path = dir / "fake-curl";
    // Imitates curl's output: the body, then the status code on a line of its own. The file "ran"
    // is the proof that the program was started.
    test::WriteFile(path, "#!/usr/bin/python3\nopen('" + dir.path() + "ran', 'w').write('yes')\nprint('{}')\nprint(200)\n");
    chmod(path.c_str(), 0700);
    return path;
}

TEST(WebApi, AddressesOtherThanHttpAreRefusedBeforeAnyProcessStarts) {
    test::TempDir dir;
    WebApiOptions o;
    o.program = WriteRecordingProgram(dir);
    for (const char* url : {"file:///etc/passwd", "127.0.0.1:8080", "ftp://example.org", "", "  javascript:alert(1)"}) {
        SCOPED_TRACE(url);
        std::string reply;
        EXPECT_FALSE(CallWebApi(url, reply, o));
        EXPECT_EQ(reply, "Invalid API URL");
    }
    EXPECT_FALSE(base::FileExists(dir / "ran"));
    // The stand-in itself runs for an http address (so the check above
    // means something).
    std::string reply;
    // The answer is ignored; only the start of the program counts. Spaces around the address and
    // an upper-case scheme must not lead to a refusal.
    CallWebApi("  HTTP://127.0.0.1:1/ ", reply, o);
    EXPECT_TRUE(base::FileExists(dir / "ran"));
}

TEST(WebApi, OutputBeyondTheLimitStopsAndReapsTheChild) {
    test::TempDir dir;
    const std::string path = dir / "flood";
    // The script notes its process id first, then writes 3 MiB, three times the limit, and would
    // sleep for a minute, so a quick return needs the child to be killed.
    test::WriteFile(path, "#!/usr/bin/python3\nimport os, sys, time\nopen('" + dir.path() +
                              "pid', 'w').write(str(os.getpid()))\nsys.stdout.write('x' * (3 * 1024 * 1024))\n"
                              "sys.stdout.flush()\ntime.sleep(60)\n");
    chmod(path.c_str(), 0700);
    WebApiOptions o;
    o.program = path;
    std::string reply;
    EXPECT_FALSE(CallWebApi("http://127.0.0.1:1", reply, o));
    EXPECT_EQ(reply, "Response too large");
    const pid_t pid = std::stoi(test::ReadFile(dir / "pid"));
    errno = 0;
    // Signal 0 only tests whether the process exists. A killed child that nobody waited for would
    // still exist, so ESRCH shows that it was reaped too.
    EXPECT_EQ(kill(pid, 0), -1) << "the child is gone";
    EXPECT_EQ(errno, ESRCH);
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "and was waited for";
}

TEST(WebApi, TheArgumentVector) {
    // As the service check specifies them, one argument each.
    const std::vector<std::string> expected = {
        "/usr/bin/curl", "--disable", "--proto", "=http,https", "--max-redirs", "0", "--silent", "--show-error",
        "--fail", "--connect-timeout", "4", "--max-time", "8", "--max-filesize", "1048576", "--write-out",
        "\\n%{http_code}", "--", "https://api.example/v1/healthz"};
    // curl honours --disable only as the first argument. The backslash and n are passed on as they
    // are, and curl turns them into the line break before the status code; "--" keeps the address
    // from being read as an option.
    EXPECT_EQ(WebApiArguments("/usr/bin/curl", "https://api.example/v1"), expected);
}

TEST(WebApi, BodiesOfSuccessfulAnswers) {
    struct Case {
        std::string body;
        bool ok;
        std::string reply;
    };
    const Case cases[] = {
        {"{\"a\":1}", true, "{\n  \"a\": 1\n}"},
        {"\xEF\xBB\xBF{}", true, "{}"},
        {"[]", false, "Expected JSON object"},
        {"\"text\"", false, "Expected JSON object"},
        {std::string(1048577, ' '), false, "Response too large"},
    };
    for (auto& c : cases) {
        // Cut to 20 bytes because one body is 1 MiB and one byte long. That body is all spaces, so
        // its expected answer also shows that the size is checked before parsing.
        SCOPED_TRACE(c.body.substr(0, 20));
        std::string reply;
        EXPECT_EQ(ParseApiResponse(c.body, reply), c.ok);
        EXPECT_EQ(reply, c.reply);
    }
    std::string reply;
    EXPECT_FALSE(ParseApiResponse("{", reply));
    EXPECT_EQ(reply.find("json.exception"), std::string::npos) << "no library text: " << reply;
}

TEST(WebApi, LongRepliesAreShortenedForTheMessageBox) {
    const std::string note = "(shortened)";
    EXPECT_EQ(ShortenForDisplay("short", 10, note), "short");
    // Lines of 9 characters and a line break: the cut falls on the line end
    // before byte 40.
    std::string lines;
    for (int i = 0; i < 10; ++i) lines += std::string(9, char('a' + i)) + "\n";
    // The 40 bytes kept already end in a line break, so the ellipsis follows directly.
    EXPECT_EQ(ShortenForDisplay(lines, 45, note), lines.substr(0, 40) + "…\n(shortened)");
    // "ж" is two bytes: a cut at an odd byte would split one.
    std::string cyrillic;
    for (int i = 0; i < 20; ++i) cyrillic += "ж";
    // Nine bytes hold four letters of two bytes and half of a fifth, so 8 bytes are kept. There is
    // no line end to cut at, so a line break is added before the ellipsis.
    EXPECT_EQ(ShortenForDisplay(cyrillic, 9, note), "жжжж\n…\n(shortened)");
}

}  // namespace
}  // namespace korv::ui
