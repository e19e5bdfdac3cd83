#pragma once
// The fixture class of the passport tests.

#include <gtest/gtest.h>

#include "app/languages.h"
#include "app/paths.h"
#include "app/settings.h"
#include "export/passport_fixtures.h"

namespace korv::test {

// English texts and the program's settings defaults for every passport test.
class PassportTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::Config().LanguageFile = "English.ini";
        app::Config().F = 50;
        app::Config().Method = 0;
        app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
    }
    void TearDown() override {
        app::Config().F = 50;
        app::Config().Method = 0;
    }
};

}  // namespace korv::test
