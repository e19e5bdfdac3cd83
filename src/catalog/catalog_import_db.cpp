/*
 * Compares a temporary copy of another catalog with the local one and applies the selected
 * differences. Compare builds the state in order (copy file, copy connection, local connection,
 * differences) and Import works on that state, then refreshes the list. A failed Compare ends in
 * Reset, so a comparison is either complete or absent.
 */
#include "catalog/catalog_import_db.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/paths.h"
#include "app/settings.h"
#include "base/errors.h"
#include "catalog/catalog_check.h"
#include "catalog/catalog_schema.h"

namespace korv::catalog {

namespace {

std::string ResolvedFile(const std::string& path, const char* missing) {
    std::string resolved;
    if (app::ResolvePath(path, app::GetAppBaseDir(), app::rkFile, resolved) != app::rsFound)
        throw base::Exception(missing);
    return resolved;
}

// Two names of one file (a link, another spelling of the same path).
bool SameFile(const std::string& a, const std::string& b) {
    // Equal device and inode numbers identify one file under two names. If either stat fails, the
    // files count as different.
    if (a == b) return true;
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

TCatalogDbImport::TCatalogDbImport(Pump pump) : pump_(std::move(pump)) {}

TCatalogDbImport::~TCatalogDbImport() { Reset(); }

// The connections close first, because SQLite may still use the copy and its side files until
// then. The side files carry names of their own, so deleting the copy alone would leave them
// behind.
void TCatalogDbImport::Reset() {
    copy_.reset();
    local_.reset();
    if (copy_file_)
        for (const char* suffix : {"-journal", "-wal", "-shm"}) ::unlink((copy_file_->path() + suffix).c_str());
    copy_file_.reset();  // deletes the copy
    differences_.clear();
}

std::string TCatalogDbImport::CopyPath() const { return copy_file_ && copy_ ? copy_file_->path() : std::string(); }

void TCatalogDbImport::Step() const {
    if (pump_) pump_();
}

void TCatalogDbImport::Compare(const std::string& sourcePath, const std::string& localPath, TCatalogKind kind) {
    Reset();
    try {
        const std::string source = ResolvedFile(sourcePath, "Входная БД не найдена");
        const std::string local = ResolvedFile(localPath, "Локальная БД не найдена");
        if (SameFile(source, local)) throw base::Exception("Выберите другую базу данных");
        const app::struct_varConfig& cfg = app::Config();
        kind_ = kind;

        copy_file_ = std::make_unique<base::TempFile>(g_get_tmp_dir(), "korv-import-", ".db");
        // Only the reserved name is needed from here on; the backup and SQLite open the path
        // themselves.
        copy_file_->Close();
        CopyCatalogFile(source, copy_file_->path());
        Step();
        copy_ = CreateCatalogDatabase(copy_file_->path(), false, {.untrusted = true});
        // A file that is no catalog at all is named as such, not by the first
        // statement that stumbles over it.
        ValidateCatalog(*copy_);
        NormalizeCatalog(*copy_);
        Step();
        UpgradeCatalogSchema(*copy_, true, cfg.Kep, cfg.Ket);
        Step();
        local_ = CreateCatalogDatabase(local, false);
        UpgradeCatalogSchema(*local_, true, cfg.Kep, cfg.Ket);
        Step();
        CompareCatalogs(differences_, *copy_, *local_, kind_);
    } catch (...) {
        Reset();
        throw;
    }
}

void TCatalogDbImport::Import() {
    if (!HasComparison()) return;
    ApplyCatalogDifferences(*copy_, *local_, kind_, differences_);
    Step();
    // The new list is built apart, so a comparison that throws leaves differences_ untouched.
    TCatalogDifferences fresh;
    CompareCatalogs(fresh, *copy_, *local_, kind_);
    differences_ = std::move(fresh);
}

}  // namespace korv::catalog
