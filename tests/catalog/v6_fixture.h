#pragma once
// A fresh V6 catalog in a temporary folder, English texts, and rows put in
// with plain SQL on a connection of its own.

#include <gtest/gtest.h>

#include <string>

#include "app/languages.h"
#include "catalog/catalog_check.h"
#include "support/sqlite_fixture.h"
#include "support/test_support.h"

namespace korv::test {

class V6CatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::SetInterfaceLanguage(dir_.path(), "English.ini");
        path_ = dir_ / "catalog.db";
        catalog::CreateEmptyCatalog(path_);
        catalog::FinishV6Catalog(path_);
    }
    // Runs SQL on a second connection, as another program would.
    void Sql(const std::string& sql) { MakeDb(path_, sql); }
    std::string Rows(const std::string& sql) const { return Query(path_, sql); }
    const std::string& path() const { return path_; }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    std::string path_;
};

}  // namespace korv::test
