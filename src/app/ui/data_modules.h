#pragma once
// TDM2, the catalog-connection module: the configured catalog's file name,
// held by a connection that stays closed through the start-up, and the
// factory of the catalog database objects the catalog forms open.

#include <memory>
#include <string>

#include "catalog/catalog_db.h"

namespace korv::ui {

class TDM2 {
public:
    TDM2();
    ~TDM2();
    TDM2(const TDM2&) = delete;
    TDM2& operator=(const TDM2&) = delete;

    // ZCSprav: not connected, read-only open flags at creation.
    struct Connection {
        std::string Database;  // file name
        bool Connected = false;
        bool ReadOnly = true;
    } ZCSprav;
    // CatalogTransaction, bound to ZCSprav.
    struct Transaction {
        bool Active = false;
    } CatalogTransaction;
};

// The module while it exists; null before it is created and after it went.
TDM2* DM2();

// Points the closed connection at the configured catalog (the resolved
// file when it exists, with its letter case on disk, else Path_DB + SPR);
// a connection in use keeps its file.
void ApplyCatalogDatabasePath(TDM2& dm);
// A new catalog database on path, owned by the caller.
std::unique_ptr<catalog::TCatalogDatabase> NewCatalogDatabase(TDM2& dm, const std::string& path, bool read_only);
// NewCatalogDatabase on GetCatalogDatabasePath(); its errors pass on.
std::unique_ptr<catalog::TCatalogDatabase> OpenCatalogDatabase(TDM2& dm, bool read_only);

}  // namespace korv::ui
