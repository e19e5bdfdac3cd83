#pragma once
// Taking rows from another catalog database of this program into the local
// catalog, one catalog at a time, without a window. The source file is never
// opened for writing: it is copied through SQLite's online backup into an
// exclusive temporary file, and that copy, opened as a file from outside
// (its triggers never fire, defensive mode on), is normalised and upgraded so
// that catalogs of earlier generations compare too. The copy lives from a
// comparison until the next reset.

#include <functional>
#include <memory>
#include <string>

#include "base/files.h"
#include "catalog/catalog_compare.h"
#include "catalog/catalog_db.h"

namespace korv::catalog {

class TCatalogDbImport {
public:
    // Called between the steps of a comparison or an import, so that a
    // window can process pending events while the work runs.
    using Pump = std::function<void()>;

    explicit TCatalogDbImport(Pump pump = {});
    ~TCatalogDbImport();
    TCatalogDbImport(const TCatalogDbImport&) = delete;
    TCatalogDbImport& operator=(const TCatalogDbImport&) = delete;

    // Closes both databases, deletes the copy, forgets the differences.
    void Reset();

    // Resets, then copies sourcePath, normalises and upgrades the copy,
    // upgrades the local catalog (nothing changes in a V6 one) and compares
    // kind. Raises "Входная БД не найдена" (no such source), "Локальная БД не
    // найдена" (no such local catalog), "Выберите другую базу данных" (the
    // same file twice), or what the steps raise; the state is then reset.
    void Compare(const std::string& sourcePath, const std::string& localPath, TCatalogKind kind);

    // Copies the selected rows and compares again. Nothing happens without a
    // comparison. On failure the local catalog and the listed differences
    // stay as they were.
    void Import();

    bool HasComparison() const { return copy_ && local_; }
    TCatalogKind Kind() const { return kind_; }
    TCatalogDifferences& Differences() { return differences_; }
    const TCatalogDifferences& Differences() const { return differences_; }
    // The temporary copy while a comparison exists, else empty.
    std::string CopyPath() const;

private:
    void Step() const;

    Pump pump_;
    TCatalogKind kind_ = ckTower;
    std::unique_ptr<base::TempFile> copy_file_;
    std::unique_ptr<TCatalogDatabase> copy_;
    std::unique_ptr<TCatalogDatabase> local_;
    TCatalogDifferences differences_;
};

}  // namespace korv::catalog
