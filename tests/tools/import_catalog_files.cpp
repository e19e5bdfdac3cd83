// Imports a sibling program's catalog files into a catalog database, as the
// import dialog does:
//     import_catalog_files CATALOG.db FOLDER SOURCE MODE CATALOGS
// SOURCE 0 is the overhead-line program, 1 the cable-line program; MODE 0
// replaces, 1 adds; CATALOGS names the overhead-line catalogs to take with
// the letters t (towers), w (wires), i (insulators), or "-" for none. A
// catalog that does not exist is created new and empty first. Exit code 0 on
// success; otherwise the message on standard error and the catalog as it was.
#include <filesystem>
#include <iostream>
#include <string>

#include "base/files.h"
#include "catalog/catalog_check.h"
#include "catalog/catalog_db.h"
#include "catalog/catalog_import_legacy.h"

int main(int argc, char** argv) {
    using namespace korv;
    if (argc != 6) {
        std::cerr << "usage: import_catalog_files CATALOG.db FOLDER SOURCE MODE CATALOGS\n";
        return 2;
    }
    const std::string catalog_path = std::filesystem::absolute(argv[1]).string();
    const std::string folder = std::filesystem::absolute(argv[2]).string();
    const std::string catalogs = argv[5];
    try {
        if (!base::FileExists(catalog_path)) {
            catalog::CreateEmptyCatalog(catalog_path);
            catalog::FinishV6Catalog(catalog_path);
        }
        catalog::TCatalogDatabase db(catalog_path, false);
        catalog::ImportLegacyCatalogFiles(db, folder, std::stoi(argv[3]), std::stoi(argv[4]),
                                          catalogs.find('t') != std::string::npos,
                                          catalogs.find('w') != std::string::npos,
                                          catalogs.find('i') != std::string::npos, {});
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
