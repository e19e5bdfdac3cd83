#pragma once
// The export window's state without a display: a temporary base folder
// with the English tables, scripted dialogs, a recording launcher, a fixed
// clock (2 January 2024) and text measured by fixed metrics.

#include <gtest/gtest.h>

#include <memory>

#include "app/ui/dialogs.h"
#include "drawing/recording_canvas.h"
#include "export/ui/export_window.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "support/test_settings.h"
#include "support/test_support.h"

namespace korv::exportx::test {

class ExportStateTest : public testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        app::SetDefaultConfig(config);
        app::SetInterfaceLanguage(dir.path(), "English.ini");
    }
    void TearDown() override {
        state.reset();
        app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
    }
    // Creates, fills and shows the window's state on task.
    TFExport2& Open(const model::struct_Task& t) {
        task = t;
        state = std::make_unique<TFExport2>(task, ExportServices{dialogs, launcher, clock, config}, measure);
        state->grid().SetViewSize(1200, 500);
        state->SetDiagramViewSize(1200, 400);
        state->FillExportForm();
        state->FormShow();
        return *state;
    }
    const ExportFormComponents& c() const { return state->components(); }

    korv::test::TempDir dir;
    korv::test::ScopedConfig scoped_config;
    app::struct_varConfig config;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    ui::ManualClock clock;
    drawing::FixedTextMetrics metrics;
    drawing::RecordingCanvas measure{metrics};
    model::struct_Task task;
    std::unique_ptr<TFExport2> state;
};

}  // namespace korv::exportx::test
