/*
 * Asks a web service's /healthz address through the curl program and gives back its JSON object or
 * a short reason for the failure. CallWebApi checks the URL, finds curl, has RunJoined run it and
 * collect the output, then cuts the HTTP status off the end and passes the rest to
 * ParseApiResponse. Small owner classes close the descriptors and reap the child on every way out
 * of RunJoined, exceptions included. CallWebApi turns standard exceptions into the reply text.
 */
#include "app/ui/web_api.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/errors.h"
#include "base/json_util.h"
#include "base/text.h"

extern char** environ;

namespace korv::ui {
namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Close(); }
    int get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// A started child that is always waited for: stopped first when it is
// still running as its owner goes.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    // Covers an exception thrown while the output is being read. The wait after the kill keeps a
    // zombie from staying behind.
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    void Stop() { ::kill(pid_, SIGKILL); }
    // The exit status; -1 when it did not exit normally.
    int Wait() {
        int status = 0;
        pid_t r;
        do r = ::waitpid(pid_, &status, 0);
        while (r < 0 && errno == EINTR);
        // Forgets the reaped process, so the destructor cannot signal an unrelated one that has
        // been given the same number.
        pid_ = -1;
        if (r < 0 || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

private:
    pid_t pid_;
};

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&a_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&a_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &a_; }

private:
    posix_spawn_file_actions_t a_;
};

// Runs argv with standard output and error joined into one pipe; the
// output, or false with "Response too large" when it grows beyond limit.
bool RunJoined(const std::vector<std::string>& argv, std::size_t limit, std::string& out, int& exit_status) {
    int fds[2];
    // O_CLOEXEC closes both pipe ends in the child when curl starts. The dup2 copies on 1 and 2 do
    // not inherit the flag and stay open.
    if (::pipe2(fds, O_CLOEXEC) != 0) base::RaiseLastOSError(errno);
    Fd read_end(fds[0]), write_end(fds[1]);

    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), write_end.get(), 1);
    posix_spawn_file_actions_adddup2(actions.get(), write_end.get(), 2);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be a path. It returns the error number
    // instead of setting errno.
    int err = ::posix_spawn(&pid, argv[0].c_str(), actions.get(), nullptr, args.data(), environ);
    if (err != 0) base::RaiseLastOSError(err);
    Child child(pid);
    // The parent's copy must go, or the read below would never see the end of the output.
    write_end.Close();

    out.clear();
    char block[4096];
    for (;;) {
        ssize_t n = ::read(read_end.get(), block, sizeof block);
        if (n < 0) {
            if (errno == EINTR) continue;
            base::RaiseLastOSError(errno);
        }
        if (n == 0) break;
        out.append(block, static_cast<std::size_t>(n));
        // Checked after each block, so out can pass limit by at most one block of 4096 bytes.
        // exit_status is not set on this way out.
        if (out.size() > limit) {
            child.Stop();
            child.Wait();
            return false;
        }
    }
    exit_status = child.Wait();
    return true;
}

}  // namespace

// curl honours --disable only as the first option; it skips the user's configuration file. --fail
// turns HTTP errors from 400 up into a nonzero exit status, and --write-out ends the output with a
// line feed and the three-digit status that CallWebApi cuts off.
std::vector<std::string> WebApiArguments(const std::string& program, const std::string& url) {
    return {program,     "--disable",        "--proto",     "=http,https", "--max-redirs",
            "0",         "--silent",         "--show-error", "--fail",     "--connect-timeout",
            "4",         "--max-time",       "8",           "--max-filesize", "1048576",
            "--write-out", "\\n%{http_code}", "--",          url + "/healthz"};
}

// On success reply is the parsed value written out again, not the body as received; otherwise it
// is the reason.
bool ParseApiResponse(const std::string& body, std::string& reply) {
    try {
        if (body.size() > 1048576) {
            reply = "Response too large";
            return false;
        }
        nlohmann::ordered_json value = base::ParseJsonText(body);
        if (!value.is_object()) {
            reply = "Expected JSON object";
            return false;
        }
        reply = base::DumpJsonText(value);
        return true;
    } catch (const std::exception& e) {
        reply = e.what();
        return false;
    }
}

bool CallWebApi(const std::string& url, std::string& reply, const WebApiOptions& options) {
    try {
        std::string u = base::Trim(url);
        const std::string lower = base::AsciiLower(u);
        if (lower.rfind("https://", 0) != 0 && lower.rfind("http://", 0) != 0) {
            reply = "Invalid API URL";
            return false;
        }
        while (!u.empty() && u.back() == '/') u.pop_back();
        std::string program = options.program;
        if (program.empty()) {
            if (IsExecutableFile("/usr/bin/curl"))
                program = "/usr/bin/curl";
            else if (IsExecutableFile("/bin/curl"))
                program = "/bin/curl";
            else {
                reply = "curl is not installed";
                return false;
            }
        }
        std::string t;
        int status = 0;
        if (!RunJoined(WebApiArguments(program, u), options.reply_limit, t, status)) {
            reply = "Response too large";
            return false;
        }
        // Standard error shares the pipe, so t carries curl's own message here.
        if (status != 0) {
            reply = t;
            return false;
        }
        if (t.size() <= 3) {
            reply = "Missing HTTP status";
            return false;
        }
        // The body {} arrives as {}, a line feed and 200, six bytes in all: the last three are the
        // status, and dropping four leaves the two bytes of the body.
        const std::string code_text = t.substr(t.size() - 3);
        int code = 0;
        // A character that is not a digit makes code -1, and the code >= 0 test keeps it there for
        // the rest.
        for (char ch : code_text) code = (ch >= '0' && ch <= '9' && code >= 0) ? code * 10 + (ch - '0') : -1;
        if (code == 200 || code == 201 || code == 202) return ParseApiResponse(t.substr(0, t.size() - 4), reply);
        reply = "HTTP " + code_text;
        return false;
    } catch (const std::exception& e) {
        reply = e.what();
        return false;
    }
}

// max_bytes limits the kept text only; the line feed, the ellipsis and note come on top of it.
std::string ShortenForDisplay(const std::string& text, std::size_t max_bytes, const std::string& note) {
    if (text.size() <= max_bytes) return text;
    std::size_t cut = max_bytes;
    // Never inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // At a line end when one is in the last quarter.
    std::size_t line = text.rfind('\n', cut);
    // With max_bytes 4000 a line end at 3000 or later is used; an earlier one would drop too much
    // text, so the cut then falls inside the line.
    if (line != std::string::npos && line >= max_bytes - max_bytes / 4) cut = line;
    std::string out = text.substr(0, cut);
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out + "…\n" + note;
}

}  // namespace korv::ui
