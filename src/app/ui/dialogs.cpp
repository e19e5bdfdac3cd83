#include "app/ui/dialogs.h"

#include <glib.h>

#include <chrono>
#include <ctime>

#include "settings/languages.h"
#include "base/c_ptr.h"
#include "base/numbers.h"
#include "base/text.h"

namespace korv::ui {

std::vector<std::string> ScriptedDialogs::Messages() const {
    std::vector<std::string> out;
    for (auto& c : calls_)
        if (c.kind == Call::Message) out.push_back(c.text);
    return out;
}

void ScriptedDialogs::ShowMessage(const std::string& text, MessageKind kind, const std::string& caption) {
    Call call{Call::Message, text, kind};
    call.caption = caption;
    calls_.push_back(std::move(call));
}

const ScriptedDialogs::Answer* ScriptedDialogs::Take(Call& call, Call::Kind kind) {
    if (answers_.empty() || answers_.front().kind != kind) {
        call.answered = false;
        return nullptr;
    }
    taken_ = answers_.front();
    answers_.pop_front();
    return &taken_;
}

MessageResult ScriptedDialogs::Ask(const std::string& text, MessageButtons buttons, const std::string& caption) {
    Call call{Call::Question, text, MessageKind::Confirmation, buttons};
    call.caption = caption;
    const Answer* a = Take(call, Call::Question);
    calls_.push_back(call);
    return a ? a->result : MessageResult::Cancel;
}

int ScriptedDialogs::Choose(const std::string& text, const std::vector<std::string>& buttons, MessageKind kind,
                            const std::string& caption) {
    Call call{Call::Choice, text, kind};
    call.caption = caption;
    call.choices = buttons;
    const Answer* a = Take(call, Call::Choice);
    calls_.push_back(call);
    if (!a || a->choice < -1 || a->choice >= static_cast<int>(buttons.size())) return -1;
    return a->choice;
}

std::optional<std::string> ScriptedDialogs::InputQuery(const std::string& caption, const std::string& prompt,
                                                       const std::string& value) {
    Call call{Call::Input, prompt};
    call.caption = caption;
    call.value = value;
    const Answer* a = Take(call, Call::Input);
    calls_.push_back(call);
    return a ? a->text : std::nullopt;
}

std::optional<StoredColor> ScriptedDialogs::ChooseColor(StoredColor color, const std::string& title) {
    Call call{Call::Color, title};
    call.value = std::to_string(color);
    const Answer* a = Take(call, Call::Color);
    calls_.push_back(call);
    return a ? a->color : std::nullopt;
}

std::optional<std::string> ScriptedDialogs::NextPath(Call call) {
    const Answer* a = Take(call, Call::Open);
    calls_.push_back(call);
    return a ? a->text : std::nullopt;
}

std::optional<std::string> ScriptedDialogs::OpenFile(const FileDialogOptions& o) {
    Call call{Call::Open, o.title};
    call.file = o;
    return NextPath(std::move(call));
}
std::optional<std::string> ScriptedDialogs::SaveFile(const FileDialogOptions& o) {
    Call call{Call::Save, o.title};
    call.file = o;
    call.value = o.file_name;
    std::optional<std::string> path = NextPath(std::move(call));
    if (path) *path = ForceFileExtension(*path, o.default_extension);
    return path;
}
std::optional<std::string> ScriptedDialogs::ChooseFolder(const std::string& title, const std::string& folder) {
    Call call{Call::Folder, title};
    call.file.folder = folder;
    return NextPath(std::move(call));
}

std::vector<FileFilter> DialogFiltersFromText(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<FileFilter> filters;
    for (std::size_t k = 0; k + 1 < parts.size(); k += 2) {
        FileFilter f;
        f.name = parts[k];
        std::size_t p = 0;
        const std::string& list = parts[k + 1];
        while (p <= list.size()) {
            const auto semi = list.find(';', p);
            std::string pattern = list.substr(p, semi == std::string::npos ? std::string::npos : semi - p);
            if (!pattern.empty()) f.patterns.push_back(pattern);
            if (semi == std::string::npos) break;
            p = semi + 1;
        }
        filters.push_back(std::move(f));
    }
    return filters;
}

bool IsProgramFileExtension(std::string_view ext) {
    if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
    // Tasks and legacy studies, line and cable libraries (and their legacy
    // forms), catalogs, workbooks, results, correction and fault-location
    // files, pictures, documents, language tables and label files.
    static constexpr std::string_view kOwn[] = {"pdj", "pd",   "llj", "lcj", "ll",  "lc",  "lib", "db",  "xlsx",
                                                "json", "okr", "omp", "png", "rtf", "pdf", "ini", "cvs"};
    for (std::string_view own : kOwn)
        if (base::AsciiEqualIgnoreCase(ext, own)) return true;
    return false;
}

std::string ForceFileExtension(const std::string& path, const std::string& extension) {
    if (extension.empty()) return path;
    const auto slash = path.find_last_of('/');
    const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = path.rfind('.');
    const bool has_dot = dot != std::string::npos && dot > name_start;
    if (has_dot) {
        const std::string ext = path.substr(dot + 1);
        if (base::AsciiEqualIgnoreCase(ext, extension)) return path;
        if (IsProgramFileExtension(ext)) return path.substr(0, dot + 1) + extension;
    }
    return path + "." + extension;
}

ButtonCaptions StandardButtonCaptions() {
    const app::struct_local& l = app::Local();
    // Empty before the first language switch.
    auto pick = [](const std::string& text, const char* english) { return text.empty() ? std::string(english) : text; };
    return {pick(l.sOk, "OK"), pick(l.sYes, "Yes"), pick(l.sNo, "No"), pick(l.sCancel, "Cancel")};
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
    GError* raw = nullptr;
    // Without DO_NOT_REAP_CHILD glib detaches the child, so nothing is left
    // to wait for.
    const gboolean ok =
        g_spawn_async(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &raw);
    const base::CPtr<GError, g_error_free> error(raw);
    return ok;
}

}  // namespace korv::ui
