#pragma once
// What a window asks of the desktop, behind small interfaces: message
// boxes and file dialogs, opening a document with the desktop's
// application, and the clock. Command flows take these by reference, so
// tests run them with the scripted versions below and no display.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace korv::ui {

enum class MessageKind { Information, Warning, Error, Confirmation };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
// Only Yes confirms; closing a question box counts as Cancel.
enum class MessageResult { Ok, Yes, No, Cancel };

struct FileFilter {
    std::string name;                   // "Task files (*.pdj)"
    std::vector<std::string> patterns;  // "*.pdj"
};

struct FileDialogOptions {
    std::string title;
    std::string folder;    // initial folder
    std::string file_name; // suggested name (save)
    std::vector<FileFilter> filters;
    bool confirm_overwrite = true;  // save
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void ShowMessage(const std::string& text, MessageKind kind = MessageKind::Information,
                             const std::string& caption = "") = 0;
    virtual MessageResult Ask(const std::string& text, MessageButtons buttons, const std::string& caption = "") = 0;
    // One line of text, starting with value; nullopt when cancelled.
    virtual std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                                  const std::string& value) = 0;
    // The chosen path; nullopt when the user cancelled.
    virtual std::optional<std::string> OpenFile(const FileDialogOptions& o) = 0;
    virtual std::optional<std::string> SaveFile(const FileDialogOptions& o) = 0;
    virtual std::optional<std::string> ChooseFolder(const std::string& title, const std::string& folder) = 0;
};

// Plays back prepared answers in order and records every call. A call with
// no answer left gets Cancel (or nullopt) and is recorded as unanswered.
class ScriptedDialogs : public Dialogs {
public:
    struct Call {
        enum Kind { Message, Question, Input, Open, Save, Folder } kind;
        std::string text;  // message text, or dialog title
        MessageKind message_kind = MessageKind::Information;
        MessageButtons buttons = MessageButtons::Ok;
        bool answered = true;
        std::string caption = {};  // Input: the box's caption
        std::string value = {};    // Input: the starting text
    };

    void AnswerQuestion(MessageResult r) { answers_.push_back({Call::Question, r, {}}); }
    void AnswerPath(std::optional<std::string> path) { answers_.push_back({Call::Open, {}, std::move(path)}); }
    void AnswerInput(std::optional<std::string> text) { answers_.push_back({Call::Input, {}, std::move(text)}); }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> Messages() const;  // texts of message boxes shown
    size_t unused_answers() const { return answers_.size(); }
    void Clear() {
        calls_.clear();
        answers_.clear();
    }

    void ShowMessage(const std::string& text, MessageKind kind, const std::string& caption) override;
    MessageResult Ask(const std::string& text, MessageButtons buttons, const std::string& caption) override;
    std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                          const std::string& value) override;
    std::optional<std::string> OpenFile(const FileDialogOptions& o) override;
    std::optional<std::string> SaveFile(const FileDialogOptions& o) override;
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& folder) override;

private:
    struct Answer {
        Call::Kind kind;  // Question, Input, or Open for any path dialog
        MessageResult result;
        std::optional<std::string> path;  // path or input
    };
    std::optional<std::string> NextPath(Call::Kind kind, const std::string& title);
    std::vector<Call> calls_;
    std::deque<Answer> answers_;
};

struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// "yyyy-mm-dd hh:nn:ss"
std::string FormatDateTime(const LocalDateTime& t);

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds of a monotonic clock.
    virtual std::int64_t MonotonicMs() const = 0;
    virtual LocalDateTime Now() const = 0;
};

class SystemClock : public Clock {
public:
    std::int64_t MonotonicMs() const override;
    LocalDateTime Now() const override;
};

// A clock the test moves.
class ManualClock : public Clock {
public:
    std::int64_t MonotonicMs() const override { return ms_; }
    LocalDateTime Now() const override { return now_; }
    void Advance(std::int64_t ms) { ms_ += ms; }
    void SetNow(const LocalDateTime& t) { now_ = t; }

private:
    std::int64_t ms_ = 1000000;
    LocalDateTime now_{2024, 1, 2, 3, 4, 5};
};

// Opens documents, folders and links with the desktop's application, or
// runs a program, always from an argument vector (never through a shell).
class DesktopLauncher {
public:
    virtual ~DesktopLauncher() = default;
    // false when the program could not be started.
    virtual bool OpenUri(const std::string& uri_or_path) = 0;
    virtual bool Run(const std::vector<std::string>& argv) = 0;
};

// xdg-open for documents; programs started detached.
class SystemDesktopLauncher : public DesktopLauncher {
public:
    bool OpenUri(const std::string& uri_or_path) override;
    bool Run(const std::vector<std::string>& argv) override;
};

class RecordingLauncher : public DesktopLauncher {
public:
    std::vector<std::vector<std::string>> runs;  // OpenUri is recorded as {"xdg-open", uri}
    bool result = true;
    bool OpenUri(const std::string& uri_or_path) override {
        runs.push_back({"xdg-open", uri_or_path});
        return result;
    }
    bool Run(const std::vector<std::string>& argv) override {
        runs.push_back(argv);
        return result;
    }
};

}  // namespace korv::ui
