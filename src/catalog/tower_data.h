#pragma once
// One catalog tower in memory: its header and the attachment points of its
// phase conductors and shield wires. Loaded from the catalog, validated
// into readable issue lines, given a signature that tells whether anyone
// changed the stored tower meanwhile, saved back in one transaction, and
// turned into the circuits and shield wires of an overhead-line row.

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/catalog_db.h"
#include "model/line_records.h"

namespace korv::catalog {

struct TTowerPoint {
    std::int32_t Tag = 0;              // key of the point's row; 0 or less: not stored yet
    std::int32_t Position_Number = 0;  // circuit number, or number of the shield wire
    std::string Phase;                 // "A", "B", "C"; shield-wire points "T"
    double X_Coord = 0;                // mm
    double Y_Coord = 0;                // mm above ground
    bool HasX = false;                 // X_Coord was given and is finite
    bool HasY = false;
    bool operator==(const TTowerPoint&) const = default;
};
using TTowerPoints = std::vector<TTowerPoint>;

struct TTowerDraft {
    std::int32_t Tag = 0;  // 0: not stored yet
    std::string Title;
    std::string Group;
    double U = 0;                // kV
    std::int32_t Tower_mm = 0;   // unit the coordinates were entered in (shown, never converted)
    TTowerPoints CondPoints;     // three per complete circuit
    TTowerPoints NeutPoints;     // one per shield wire
    bool operator==(const TTowerDraft&) const = default;
};

// "1A" for a conductor point, "T2" for a shield-wire point.
std::string TowerPointLabel(const TTowerPoint& p, bool shield);

TTowerPoints LoadTowerPoints(TCatalogDatabase& db, const std::string& tableName, std::int64_t towerTag);
// EDatabaseError with the text of "tower.deleted" when the row is gone.
TTowerDraft LoadTower(TCatalogDatabase& db, std::int64_t towerTag);

// 0 A, 1 B, 2 C, -1 anything else (exact comparison).
int TowerPhaseIndex(const std::string& phase);

// The issue lines joined by line breaks, trimmed; empty for a valid tower.
std::string ValidateTower(const TTowerDraft& tower);

// Length-prefixed parts of the header and of every point with its key.
std::string TowerSignature(const TTowerDraft& tower);

// Stores the tower (insert when its Tag is 0, else update after checking
// that the stored tower still has baselineSignature) with its points in
// one transaction, then reloads it into tower. dateTime is written into
// the Date column. Every failure is an EDatabaseError; the catalog and
// tower are then as they were.
void SaveTower(TCatalogDatabase& db, TTowerDraft& tower, const std::string& baselineSignature,
               const std::string& dateTime);

// Replaces the tower name, voltage, circuits and shield wires of an
// overhead-line row by the tower's. A tower with issues raises
// EDatabaseError with the issues and leaves the row alone.
void ApplyTowerToRow(const TTowerDraft& tower, model::struct_varLC& row);

}  // namespace korv::catalog
