// Puts the default catalog (empty tables, the default soils and voltage
// classes) at the settings' default place below the program's folder when
// no catalog is there, so that a first start finds a working catalog. An
// existing file is never touched.

#include <cstdio>
#include <exception>

#include "settings/paths.h"
#include "settings/settings.h"
#include "catalog/catalog_check.h"

int main(int argc, char* argv[]) {
    korv::app::InitAppBaseDir(argc > 0 ? argv[0] : nullptr);
    try {
        korv::app::struct_varConfig cfg;
        korv::app::SetDefaultConfig(cfg);
        std::string path = korv::catalog::CreateDefaultCatalog(cfg);
        if (path.empty())
            std::printf("Catalog present in %s\n", cfg.Path_DB.c_str());
        else
            std::printf("Created catalog %s\n", path.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Cannot create the default catalog: %s\n", e.what());
        return 1;
    }
}
