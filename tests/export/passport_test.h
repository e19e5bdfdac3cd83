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
