#pragma once
// What a window asks of the desktop, behind small interfaces: message
// boxes and file dialogs, opening a document with the desktop's
// application, and the clock. Command flows take these by reference, so
// tests run them with the scripted versions below and no display.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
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
    std::string title = {};
    std::string folder = {};     // initial folder
    std::string file_name = {};  // suggested name (save)
    std::vector<FileFilter> filters = {};
    bool confirm_overwrite = true;  // save
    // Save: the chosen name gets it as ForceFileExtension gives it.
    std::string default_extension = {};
};

// A dialog filter text "Name|*.a;*.b|Other|*.c" as the dialogs take it.
std::vector<FileFilter> DialogFiltersFromText(const std::string& text);
// Whether ext (".pdj", "XLSX": with or without the dot, any case) is one of
// the extensions of the files this program writes or reads as its own.
bool IsProgramFileExtension(std::string_view ext);
// path whose file name ends in "." + extension (given without the dot): an
// extension of the program's own (IsProgramFileExtension) is replaced, any
// other text after a dot is part of the name and the extension is appended
// ("КЛ-10 ф.1" gives "КЛ-10 ф.1.pdj", "a.omp" gives "a.okr"). A name that
// already has the extension, in any case, is kept as typed; so is path when
// extension is empty. A leading dot starts a hidden file's name.
std::string ForceFileExtension(const std::string& path, const std::string& extension);

// The captions of the standard buttons in the current language (English
// before the first language switch).
struct ButtonCaptions {
    std::string ok, yes, no, cancel;
};
ButtonCaptions StandardButtonCaptions();

// Colours as the program stores them: 0x00BBGGRR.
using StoredColor = std::int32_t;

// Every message box and dialog belongs to the window that is active when it
// is shown.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void ShowMessage(const std::string& text, MessageKind kind = MessageKind::Information,
                             const std::string& caption = "") = 0;
    // Ok, Yes/No or Yes/No/Cancel with the captions of the language tables.
    virtual MessageResult Ask(const std::string& text, MessageButtons buttons, const std::string& caption = "") = 0;
    // A question with the caller's own buttons ("Replace", "Add data",
    // "Cancel"): the index of the button chosen, -1 when the box was closed.
    virtual int Choose(const std::string& text, const std::vector<std::string>& buttons,
                       MessageKind kind = MessageKind::Confirmation, const std::string& caption = "") = 0;
    // One line of text, starting with value; nullopt when cancelled.
    virtual std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                                  const std::string& value) = 0;
    // A colour, starting with color; nullopt when cancelled.
    virtual std::optional<StoredColor> ChooseColor(StoredColor color, const std::string& title = "") = 0;
    // The chosen path; nullopt when the user cancelled.
    virtual std::optional<std::string> OpenFile(const FileDialogOptions& o) = 0;
    virtual std::optional<std::string> SaveFile(const FileDialogOptions& o) = 0;
    virtual std::optional<std::string> ChooseFolder(const std::string& title, const std::string& folder) = 0;
};

// Plays back prepared answers in order and records every call. A call whose
// next answer is missing or of another kind gets Cancel (-1, nullopt), is
// recorded as unanswered and leaves the answers as they are.
class ScriptedDialogs : public Dialogs {
public:
    struct Call {
        enum Kind { Message, Question, Choice, Input, Color, Open, Save, Folder } kind = Message;
        std::string text = {};  // message text, prompt, or dialog title
        MessageKind message_kind = MessageKind::Information;
        MessageButtons buttons = MessageButtons::Ok;
        bool answered = true;
        std::string caption = {};               // box caption (messages, questions, input)
        std::vector<std::string> choices = {};  // Choice: the button captions
        std::string value = {};                 // Input: the starting text; Save: the suggested name
        FileDialogOptions file = {};            // Open and Save: the options given
    };

    void AnswerQuestion(MessageResult r) { answers_.push_back({.kind = Call::Question, .result = r}); }
    // Any file or folder dialog.
    void AnswerPath(std::optional<std::string> path) {
        answers_.push_back({.kind = Call::Open, .text = std::move(path)});
    }
    void AnswerChoice(int index) { answers_.push_back({.kind = Call::Choice, .choice = index}); }
    void AnswerInput(std::optional<std::string> text) {
        answers_.push_back({.kind = Call::Input, .text = std::move(text)});
    }
    void AnswerColor(std::optional<StoredColor> c) { answers_.push_back({.kind = Call::Color, .color = c}); }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> Messages() const;  // texts of message boxes shown
    size_t unused_answers() const { return answers_.size(); }
    void Clear() {
        calls_.clear();
        answers_.clear();
    }

    void ShowMessage(const std::string& text, MessageKind kind, const std::string& caption) override;
    MessageResult Ask(const std::string& text, MessageButtons buttons, const std::string& caption) override;
    int Choose(const std::string& text, const std::vector<std::string>& buttons, MessageKind kind,
               const std::string& caption) override;
    std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                          const std::string& value) override;
    std::optional<StoredColor> ChooseColor(StoredColor color, const std::string& title) override;
    std::optional<std::string> OpenFile(const FileDialogOptions& o) override;
    std::optional<std::string> SaveFile(const FileDialogOptions& o) override;
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& folder) override;

private:
    struct Answer {
        Call::Kind kind = Call::Question;  // Question, Choice, Input, Color, or Open for any path dialog
        MessageResult result = MessageResult::Cancel;
        std::optional<std::string> text = {};  // path or input
        int choice = -1;
        std::optional<StoredColor> color = {};
    };
    // The next answer when it is of kind; null (and call marked unanswered)
    // otherwise.
    const Answer* Take(Call& call, Call::Kind kind);
    std::optional<std::string> NextPath(Call call);
    std::vector<Call> calls_;
    std::deque<Answer> answers_;
    Answer taken_;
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

// The desktop's clipboard (text only).
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
};

class RecordingClipboard : public Clipboard {
public:
    std::vector<std::string> texts;
    void SetText(const std::string& text) override { texts.push_back(text); }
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
