#include "app/ui/data_modules.h"

#include "settings/paths.h"
#include "settings/settings.h"

namespace korv::ui {
namespace {
TDM2* g_dm2 = nullptr;
}

TDM2::TDM2() { g_dm2 = this; }
TDM2::~TDM2() {
    if (g_dm2 == this) g_dm2 = nullptr;
}

TDM2* DM2() { return g_dm2; }

void ApplyCatalogDatabasePath(TDM2& dm) {
    if (dm.ZCSprav.Connected || dm.CatalogTransaction.Active) return;
    const auto& cfg = app::Config();
    std::string resolved;
    if (app::ResolvePath(cfg.SPR, cfg.Path_DB, app::rkFile, resolved) == app::rsFound)
        dm.ZCSprav.Database = resolved;
    else
        dm.ZCSprav.Database = cfg.Path_DB + cfg.SPR;
}

std::unique_ptr<catalog::TCatalogDatabase> NewCatalogDatabase(TDM2&, const std::string& path, bool read_only) {
    return std::make_unique<catalog::TCatalogDatabase>(path, read_only);
}

std::unique_ptr<catalog::TCatalogDatabase> OpenCatalogDatabase(TDM2& dm, bool read_only) {
    return NewCatalogDatabase(dm, catalog::GetCatalogDatabasePath(), read_only);
}

}  // namespace korv::ui
