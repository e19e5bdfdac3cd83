#pragma once
// The main window's core with scripted dialogs, forms that give back
// prepared records, a temporary tasks folder and fixed text metrics, for
// the tests of its commands.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/fake_texts.h"
#include "drawing/recording_canvas.h"
#include "mainwindow/core/main_window_core.h"
#include "mainwindow/core/task_fixtures.h"
#include "model/copy_buffer.h"
#include "project/task_json.h"
#include "support/test_support.h"

namespace korv::mainwindow::test {

// Records the forms the window opens and gives back what the test
// prepared (nothing by default: the user cancelled).
struct FormServices : MainWindowServices {
    struct Opened {
        std::string form;
        int col = 0, row = 0;
        bool operator==(const Opened&) const = default;
    };
    std::vector<Opened> opened;
    std::optional<model::struct_varSegment_LC> header_result, modelling_result;
    std::optional<model::struct_varLC> overhead_result, cable_result;
    std::optional<model::struct_varTAT> tat_result;
    std::optional<model::struct_varReac> reac_result;
    // What each export window saw of the task.
    std::vector<model::struct_Task> exports;
    std::function<void()> on_close;
    int refreshed = 0;
    bool russian = false;

    std::optional<model::struct_varSegment_LC> EditSegmentHeader(const model::struct_Task&, int col) override {
        opened.push_back({"TFDataLC_Head", col, -1});
        return header_result;
    }
    std::optional<model::struct_varLC> EditOverheadRow(const model::struct_Task&, int col, int row) override {
        opened.push_back({"TFData_VL", col, row});
        return overhead_result;
    }
    std::optional<model::struct_varLC> EditCableRow(const model::struct_Task&, int col, int row) override {
        opened.push_back({"TFDataKL_New", col, row});
        return cable_result;
    }
    std::optional<model::struct_varTAT> EditTATRow(const model::struct_Task&, int col, int row) override {
        opened.push_back({"TFDataTAT", col, row});
        return tat_result;
    }
    std::optional<model::struct_varReac> EditReacRow(const model::struct_Task&, int col, int row) override {
        opened.push_back({"TFDataReac", col, row});
        return reac_result;
    }
    std::optional<model::struct_varSegment_LC> EditSegmentModelling(const model::struct_Task&, int col) override {
        opened.push_back({"TFSegmentModeling", col, -1});
        return modelling_result;
    }
    void ShowExportWindow(model::struct_Task& task) override { exports.push_back(task); }
    void RequestClose() override {
        if (on_close) on_close();
    }
    void Refreshed() override { ++refreshed; }
    bool RussianInterface() const override { return russian; }
    std::string BaseDir() const override { return "/nonexistent/"; }
};

struct RecordingDialogs : ui::ScriptedDialogs {
    // The options the open or save dialogs were given, in order.
    std::vector<ui::FileDialogOptions> FileOptions(Call::Kind kind) const {
        std::vector<ui::FileDialogOptions> out;
        for (const auto& c : calls())
            if (c.kind == kind) out.push_back(c.file);
        return out;
    }
    // The kinds of the calls so far, one letter each: M message, Q
    // question, I input, O open, S save, ? any other.
    std::string Kinds() const {
        std::string out;
        for (const auto& c : calls()) {
            switch (c.kind) {
            case Call::Message: out += 'M'; break;
            case Call::Question: out += 'Q'; break;
            case Call::Input: out += 'I'; break;
            case Call::Open: out += 'O'; break;
            case Call::Save: out += 'S'; break;
            default: out += '?'; break;
            }
        }
        return out;
    }
};

// The task as its file would hold it: two tasks with the same text are the
// same task.
inline std::string TaskText(const model::struct_Task& task) { return project::TaskToJson(task).dump(); }

class CommandTest : public ::testing::Test {
protected:
    CommandTest() : window(task, config, dialogs, launcher, texts, metrics, services) {}

    void SetUp() override {
        model::ClearCopyBuffer(model::LineCopyBuffer());
        model::ClearCopyBuffer(model::TATCopyBuffer());
        model::ClearCopyBuffer(model::ReacCopyBuffer());
        // Legacy studies are copied into the temporary folder to be read.
        const char* t = std::getenv("TEMP");
        saved_temp = t ? std::optional<std::string>(t) : std::nullopt;
        ::setenv("TEMP", temp.path().c_str(), 1);
        config.Path_Tasks = tasks.path();
        texts.builtin = {
            {"MESSAGES.ssavequestion", "Save changes?"},
            {"MESSAGES.sfileexist", "The file already exists. Overwrite it?"},
            {"MESSAGES.sdeldates", "Delete data? Click Yes to delete."},
            {"MESSAGES.ssheetnew", "Sheet New"},
            {"MESSAGES.snone", "none"},
            {"MESSAGES.sopendialog1_filter", "KORV120 v6 |*.pdj|KORV120 v5 |*.pd"},
        };
    }
    void TearDown() override {
        model::ClearCopyBuffer(model::LineCopyBuffer());
        model::ClearCopyBuffer(model::TATCopyBuffer());
        model::ClearCopyBuffer(model::ReacCopyBuffer());
        if (saved_temp)
            ::setenv("TEMP", saved_temp->c_str(), 1);
        else
            ::unsetenv("TEMP");
    }
    void Create(model::struct_Task t) {
        task = std::move(t);
        window.FormCreate();
    }
    std::vector<std::string> Messages() const { return dialogs.Messages(); }

    korv::test::TempDir tasks;
    korv::test::TempDir temp;
    std::optional<std::string> saved_temp;
    model::struct_Task task;
    app::struct_varConfig config;
    RecordingDialogs dialogs;
    ui::RecordingLauncher launcher;
    korv::test::FakeTexts texts;
    drawing::FixedTextMetrics metrics;
    FormServices services;
    MainWindowCore window;
};

}  // namespace korv::mainwindow::test
