#include "app/ui/dialogs.h"

#include <glib.h>

#include <chrono>
#include <ctime>

#include "base/numbers.h"

namespace korv::ui {

std::vector<std::string> ScriptedDialogs::Messages() const {
    std::vector<std::string> out;
    for (auto& c : calls_)
        if (c.kind == Call::Message) out.push_back(c.text);
    return out;
}

void ScriptedDialogs::ShowMessage(const std::string& text, MessageKind kind, const std::string&) {
    calls_.push_back({Call::Message, text, kind, MessageButtons::Ok, true});
}

MessageResult ScriptedDialogs::Ask(const std::string& text, MessageButtons buttons, const std::string&) {
    Call call{Call::Question, text, MessageKind::Confirmation, buttons, true};
    MessageResult r = MessageResult::Cancel;
    if (!answers_.empty() && answers_.front().kind == Call::Question) {
        r = answers_.front().result;
        answers_.pop_front();
    } else {
        call.answered = false;
    }
    calls_.push_back(call);
    return r;
}

std::optional<std::string> ScriptedDialogs::InputQuery(const std::string& caption, const std::string& prompt,
                                                       const std::string& value) {
    Call call{Call::Input, prompt, MessageKind::Information, MessageButtons::Ok, true};
    call.caption = caption;
    call.value = value;
    std::optional<std::string> r;
    if (!answers_.empty() && answers_.front().kind == Call::Input) {
        r = answers_.front().path;
        answers_.pop_front();
    } else {
        call.answered = false;
    }
    calls_.push_back(call);
    return r;
}

std::optional<std::string> ScriptedDialogs::NextPath(Call::Kind kind, const std::string& title) {
    Call call{kind, title, MessageKind::Information, MessageButtons::Ok, true};
    std::optional<std::string> r;
    if (!answers_.empty() && answers_.front().kind == Call::Open) {
        r = answers_.front().path;
        answers_.pop_front();
    } else {
        call.answered = false;
    }
    calls_.push_back(call);
    return r;
}

std::optional<std::string> ScriptedDialogs::OpenFile(const FileDialogOptions& o) { return NextPath(Call::Open, o.title); }
std::optional<std::string> ScriptedDialogs::SaveFile(const FileDialogOptions& o) { return NextPath(Call::Save, o.title); }
std::optional<std::string> ScriptedDialogs::ChooseFolder(const std::string& title, const std::string&) {
    return NextPath(Call::Folder, title);
}

std::string FormatDateTime(const LocalDateTime& t) {
    return base::Format("%04d-%02d-%02d %02d:%02d:%02d", {t.year, t.month, t.day, t.hour, t.minute, t.second});
}

std::int64_t SystemClock::MonotonicMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::Now() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool SystemDesktopLauncher::OpenUri(const std::string& uri_or_path) { return Run({"xdg-open", uri_or_path}); }

bool SystemDesktopLauncher::Run(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    GError* error = nullptr;
    // Without DO_NOT_REAP_CHILD glib detaches the child, so nothing is left
    // to wait for.
    gboolean ok = g_spawn_async(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error);
    if (error) g_error_free(error);
    return ok;
}

}  // namespace korv::ui
