#pragma once
// The fixture class of the passport tests.

#include <gtest/gtest.h>

#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "export/passport_fixtures.h"
#include "support/test_settings.h"

namespace korv::test {

// English texts and the program's settings defaults for every passport test;
// the passports read the program's settings, which a test may change.
class PassportTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::Config().LanguageFile = "English.ini";
        app::Config().F = 50;
        app::Config().Method = 0;
        app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
    }
    ScopedConfig keep_config_;
};

using Rows = std::vector<std::vector<std::string>>;

// The page rows from first on are exactly these cells.
inline void ExpectRows(const TPassportPage& page, int first, const Rows& rows) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int row = first + static_cast<int>(k);
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(RowCells(page, row), rows[k]);
    }
}

}  // namespace korv::test
