/*
 * Loads a tower with its points from the catalog, checks it, saves it back and copies its geometry
 * into an overhead-line row. The draft carries the row keys, and these decide on saving which
 * points are deleted, updated or inserted. A signature taken from the loaded draft has to be kept
 * until SaveTower, which reads the tower again and compares before it writes. Loading ends a
 * transaction only if none was open at entry, so the same functions serve a plain read and the
 * read inside SaveTower. Saving and applying both validate first and refuse a tower with any
 * issue.
 */
#include "catalog/tower_data.h"

#include <algorithm>
#include <cmath>

#include "settings/languages.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "catalog/record_set.h"
#include "model/sheet_store.h"
#include "model/units.h"

namespace korv::catalog {

using base::EDatabaseError;

namespace {

// " — ": a space, an em dash and a space.
const char* const kIssueSeparator = " \xE2\x80\x94 ";

// A draft can also be filled by other code than ReadCoordinate, so the number is tested besides
// the flag.
bool GivenFinite(bool has, double v) { return has && std::isfinite(v); }

// Tells a missing coordinate from a real zero: NULL gives 0 with has false, a stored 0 gives 0
// with has true.
void ReadCoordinate(const CatalogField& f, double& value, bool& has) {
    value = 0;
    has = false;
    if (f.IsNull()) return;
    try {
        // Text that is no number counts as missing instead of ending the load, so the tower still
        // opens and ValidateTower names the point.
        value = f.AsFloat();
    } catch (const base::EConvertError&) {
        value = 0;
        return;
    }
    // A NaN or infinity stays in value but is marked as not given, so readers must ask has first.
    has = std::isfinite(value);
}

// Gives at most one line per coordinate: the limit is looked at only when the value is there, so a
// missing X is not reported twice.
void PointChecks(const TTowerPoint& p, const std::string& label, std::vector<std::string>& lines) {
    if (p.Position_Number < 1) lines.push_back(label + kIssueSeparator + app::LangText("tower.issue.circuit_number"));
    if (!GivenFinite(p.HasX, p.X_Coord))
        lines.push_back(label + kIssueSeparator + app::LangText("tower.issue.x"));
    else if (!model::CoordinateWithinLimit(p.X_Coord))
        lines.push_back(label + kIssueSeparator + app::LangText("tower.issue.x_limit"));
    // A height of 0 or below gets the same line as a missing one; X may be zero or negative.
    if (!GivenFinite(p.HasY, p.Y_Coord) || !(p.Y_Coord > 0))
        lines.push_back(label + kIssueSeparator + app::LangText("tower.issue.height"));
    else if (!model::CoordinateWithinLimit(p.Y_Coord))
        lines.push_back(label + kIssueSeparator + app::LangText("tower.issue.y_limit"));
}

// The length in bytes goes before the text, so that neighbouring parts cannot run together:
// "ab","c" gives 2:ab1:c, while "a","bc" gives 1:a2:bc.
void AppendPart(std::string& out, const std::string& part) {
    out += std::to_string(part.size());
    out += ':';
    out += part;
}

// The count comes first and separates the conductor list from the shield-wire list after it. A
// missing coordinate becomes an empty part, which differs from a given 0. The order of the points
// counts too.
void AppendPoints(std::string& out, const TTowerPoints& points) {
    AppendPart(out, std::to_string(points.size()));
    for (const TTowerPoint& p : points) {
        AppendPart(out, std::to_string(p.Tag));
        AppendPart(out, std::to_string(p.Position_Number));
        AppendPart(out, p.Phase);
        AppendPart(out, p.HasX ? base::FormatGeneral(p.X_Coord, 15) : std::string());
        AppendPart(out, p.HasY ? base::FormatGeneral(p.Y_Coord, 15) : std::string());
    }
}

// Deletes the stored points the draft no longer has, then inserts the new
// ones and updates the others; an update or insert that does not touch
// exactly one row means the stored points are not what the draft was made
// from.
void SaveTowerPoints(TCatalogDatabase& db, const std::string& table, const TTowerPoints& oldPoints,
                     const TTowerPoints& newPoints, std::int64_t tower) {
    // A column name cannot be a bound parameter, so it is looked up once and joined into the
    // statement text.
    const std::string x = TowerPointXColumn(db, table);
    for (const TTowerPoint& o : oldPoints) {
        bool kept = std::any_of(newPoints.begin(), newPoints.end(), [&](const TTowerPoint& n) { return n.Tag == o.Tag; });
        if (kept) continue;
        // Tag_Tower in the condition keeps the statement to this tower's points, even if a key
        // belongs to another tower.
        ExecCatalogSQL(db, "DELETE FROM " + table + " WHERE Tag=:id AND Tag_Tower=:tower",
                       {{"id", std::int64_t{o.Tag}}, {"tower", tower}});
    }
    for (const TTowerPoint& n : newPoints) {
        CatalogParams params = {{"p", std::int64_t{n.Position_Number}},
                                 {"ph", n.Phase},
                                 {"x", n.X_Coord},
                                 {"y", n.Y_Coord},
                                 {"tower", tower}};
        // Only the UPDATE names :id, so that parameter is added in the other branch alone.
        if (n.Tag <= 0) {
            ExecCatalogSQL(db,
                           "INSERT INTO " + table +
                               "(Position_Number,Phase," + x + ",Y_Coord,Tag_Tower) VALUES(:p,:ph,:x,:y,:tower)",
                           params);
        } else {
            params.emplace_back("id", std::int64_t{n.Tag});
            ExecCatalogSQL(db,
                           "UPDATE " + table +
                               " SET Position_Number=:p,Phase=:ph," + x + "=:x,Y_Coord=:y WHERE Tag=:id AND Tag_Tower=:tower",
                           params);
        }
        // sqlite3_changes reports the last statement on this connection, so nothing may run in
        // between. An UPDATE whose point is gone gives 0 and ends the save; a row rewritten with
        // equal values still counts as 1.
        if (sqlite3_changes(db.Connection()) != 1) throw EDatabaseError(app::LangText("tower.coordinates_changed"));
    }
}

}  // namespace

// Phase is ignored for a shield wire, whatever it holds.
std::string TowerPointLabel(const TTowerPoint& p, bool shield) {
    return shield ? "T" + std::to_string(p.Position_Number) : std::to_string(p.Position_Number) + p.Phase;
}

TTowerPoints LoadTowerPoints(TCatalogDatabase& db, const std::string& tableName, std::int64_t towerTag) {
    // Taken before the first read, so that the rollback below leaves a caller's transaction alone.
    const bool in_transaction = db.InTransaction();
    TTowerPoints points;
    {
        // A catalog of the earlier generation names the column X.
        const std::string x = TowerPointXColumn(db, tableName);
        // The fixed order, with Tag as the last key, gives equal signatures for unchanged rows.
        // The query object ends with this block, before the rollback.
        auto q = OpenCatalogSQL(db, "SELECT * FROM " + tableName + " WHERE Tag_Tower=:tag ORDER BY Position_Number,Phase,Tag",
                                {{"tag", towerTag}});
        for (; !q->Eof(); q->Next()) {
            TTowerPoint p;
            p.Tag = static_cast<std::int32_t>(q->FieldByName("Tag").AsInteger());
            p.Position_Number = static_cast<std::int32_t>(q->FieldByName("Position_Number").AsInteger());
            // TowerPhaseIndex compares exactly, so a stored " a " has to become "A" here.
            p.Phase = base::AsciiUpper(base::Trim(q->FieldByName("Phase").AsString()));
            ReadCoordinate(q->FieldByName(x), p.X_Coord, p.HasX);
            ReadCoordinate(q->FieldByName("Y_Coord"), p.Y_Coord, p.HasY);
            points.push_back(std::move(p));
        }
    }
    // A read of our own holds no lock after it: other programs may write
    // while the form shows the tower.
    if (!in_transaction) CatalogRollback(db);
    return points;
}

// Inside SaveTower's transaction neither this nor LoadTowerPoints rolls back, so header and points
// belong to the same transaction as the later writes.
TTowerDraft LoadTower(TCatalogDatabase& db, std::int64_t towerTag) {
    const bool in_transaction = db.InTransaction();
    TTowerDraft t;
    try {
        {
            auto q = CatalogQueryByTag(db, ckTower, towerTag);
            if (q->Eof()) throw EDatabaseError(app::LangText("tower.deleted"));
            t.Tag = static_cast<std::int32_t>(towerTag);
            t.Title = q->FieldByName("Title").AsString();
            t.Group = q->FieldByName("Group").AsString();
            t.U = q->FieldByName("U").AsFloat();
            t.Tower_mm = static_cast<std::int32_t>(q->FieldByName("Tower_mm").AsInteger());
        }
        t.CondPoints = LoadTowerPoints(db, "Tower_Cond", towerTag);
        t.NeutPoints = LoadTowerPoints(db, "Tower_Neut", towerTag);
    } catch (...) {
        // Also reached when the row is gone; the original error is passed on after the cleanup.
        if (!in_transaction) CatalogRollbackQuietly(db);
        throw;
    }
    if (!in_transaction) CatalogRollback(db);
    return t;
}

int TowerPhaseIndex(const std::string& phase) {
    if (phase == "A") return 0;
    if (phase == "B") return 1;
    if (phase == "C") return 2;
    return -1;
}

// Collects every issue instead of stopping at the first, so a user sees them together. A tower
// that passes has exactly one A, B and C point in each circuit, which the circuit count in
// SaveTower relies on.
std::string ValidateTower(const TTowerDraft& tower) {
    std::vector<std::string> lines;
    if (base::Trim(tower.Title).empty()) lines.push_back(app::LangText("tower.issue.name"));
    if (!std::isfinite(tower.U) || !(tower.U > 0)) lines.push_back(app::LangText("tower.issue.voltage"));
    if (tower.CondPoints.empty()) lines.push_back(app::LangText("tower.issue.add_circuit"));

    for (const TTowerPoint& p : tower.CondPoints) {
        const std::string label = TowerPointLabel(p, false);
        PointChecks(p, label, lines);
        if (TowerPhaseIndex(p.Phase) < 0)
            lines.push_back(label + kIssueSeparator + app::LangText("tower.issue.valid_phases"));
        // The whole circuit is looked through again for each of its points. A circuit with only A
        // and B therefore gives two ABC lines, one labelled 1A and one 1B.
        bool seen[3] = {false, false, false};
        for (const TTowerPoint& q : tower.CondPoints) {
            if (q.Position_Number != p.Position_Number) continue;
            int i = TowerPhaseIndex(q.Phase);
            // A wrong phase has no slot in seen; it is reported when its own point has its turn.
            if (i < 0) continue;
            if (seen[i])
                lines.push_back(TowerPointLabel(q, false) + kIssueSeparator + app::LangText("tower.issue.duplicate_phase"));
            seen[i] = true;
        }
        if (!(seen[0] && seen[1] && seen[2])) lines.push_back(label + kIssueSeparator + "ABC");
    }

    for (std::size_t s = 0; s < tower.NeutPoints.size(); ++s) {
        const TTowerPoint& p = tower.NeutPoints[s];
        const std::string label = TowerPointLabel(p, true);
        PointChecks(p, label, lines);
        // Comparing with earlier wires only leaves the first holder of a number unreported:
        // numbers 1, 1 give one line, for the second.
        for (std::size_t r = 0; r < s; ++r)
            if (tower.NeutPoints[r].Position_Number == p.Position_Number)
                lines.push_back(label + kIssueSeparator + "duplicate");
    }

    struct Labelled {
        const TTowerPoint* point;
        std::string label;
    };
    // Conductors and shield wires share one list, so a wire placed on a conductor is found as
    // well. The pointers refer to the tower's own vectors, which stay unchanged during the call.
    std::vector<Labelled> all;
    for (const TTowerPoint& p : tower.CondPoints) all.push_back({&p, TowerPointLabel(p, false)});
    for (const TTowerPoint& p : tower.NeutPoints) all.push_back({&p, TowerPointLabel(p, true)});
    // With a below b each pair is met once: four points give six pairs.
    for (std::size_t b = 0; b < all.size(); ++b)
        for (std::size_t a = 0; a < b; ++a) {
            const TTowerPoint& pa = *all[a].point;
            const TTowerPoint& pb = *all[b].point;
            // Without the flags two points with missing coordinates, both read as 0, would count
            // as the same place.
            if (pa.HasX && pa.HasY && pb.HasX && pb.HasY && pa.X_Coord == pb.X_Coord && pa.Y_Coord == pb.Y_Coord)
                lines.push_back(app::LangFormat("tower.issue.same_coordinates", {all[a].label, all[b].label}));
        }

    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\n";
        text += lines[i];
    }
    return base::Trim(text);
}

std::string TowerSignature(const TTowerDraft& tower) {
    std::string s;
    AppendPart(s, tower.Title);
    AppendPart(s, tower.Group);
    AppendPart(s, base::FormatGeneral(tower.U, 15));
    AppendPart(s, std::to_string(tower.Tower_mm));
    AppendPoints(s, tower.CondPoints);
    AppendPoints(s, tower.NeutPoints);
    return s;
}

void SaveTower(TCatalogDatabase& db, TTowerDraft& tower, const std::string& baselineSignature,
               const std::string& dateTime) {
    const std::string issues = ValidateTower(tower);
    if (!issues.empty()) throw EDatabaseError(issues);
    // Ends whatever transaction is still open on this connection, so uncommitted work of the
    // caller is dropped here.
    CatalogRollback(db);
    std::int64_t key = tower.Tag;
    try {
        // One transaction from the check to the last point: the tower read
        // for the comparison cannot change before the writes.
        db.StartTransaction();
        // Stays empty for a new tower, so SaveTowerPoints finds nothing to delete.
        TTowerDraft stored;
        // Validation has made the conductor points a multiple of three: 6 points are 2 circuits.
        CatalogParams params = {{"t", tower.Title},
                                 {"g", tower.Group},
                                 {"u", tower.U},
                                 {"mm", std::int64_t{tower.Tower_mm}},
                                 {"cc", static_cast<std::int64_t>(tower.CondPoints.size() / 3)},
                                 {"cn", static_cast<std::int64_t>(tower.NeutPoints.size())},
                                 {"dt", dateTime}};
        if (key != 0) {
            stored = LoadTower(db, key);
            if (TowerSignature(stored) != baselineSignature)
                throw EDatabaseError(app::LangText("tower.record_changed"));
            params.emplace_back("id", key);
            ExecCatalogSQL(db,
                           "UPDATE Tower SET Title=:t,\"Group\"=:g,U=:u,Tower_mm=:mm,CountCircuits=:cc,"
                           "CountNeutrales=:cn,Date=:dt WHERE Tag=:id",
                           params);
        } else {
            ExecCatalogSQL(db,
                           "INSERT INTO Tower(Title,\"Group\",U,Tower_mm,CountCircuits,CountNeutrales,Date) "
                           "VALUES(:t,:g,:u,:mm,:cc,:cn,:dt)",
                           params);
            // Must be read before the points are stored, since each inserted point replaces the
            // last row id.
            std::int64_t id = 0;
            if (!base::TryParseInt(CatalogQueryScalar(db, "SELECT last_insert_rowid()"), id))
                throw EDatabaseError("SELECT last_insert_rowid() gave no key");
            key = id;
        }
        // A new tower's points need a Tag of 0 or less: a key kept from another tower leads to an
        // UPDATE that finds no row under the new key, and the save fails.
        SaveTowerPoints(db, "Tower_Cond", stored.CondPoints, tower.CondPoints, key);
        SaveTowerPoints(db, "Tower_Neut", stored.NeutPoints, tower.NeutPoints, key);
        CatalogCommit(db);
    } catch (...) {
        CatalogRollbackQuietly(db);
        throw;
    }
    // Brings the keys of inserted rows into the draft, so the next save updates them. That save
    // needs a new signature, taken from this reloaded draft.
    tower = LoadTower(db, key);
}

void ApplyTowerToRow(const TTowerDraft& tower, model::struct_varLC& row) {
    const std::string issues = ValidateTower(tower);
    if (!issues.empty()) throw EDatabaseError(issues);
    // All changes go into a copy, and the row is replaced in the last step, so an exception on the
    // way leaves it as it was.
    model::struct_varLC copy = row;
    model::ClearLCRowCircuits(copy);
    copy.Line.General.Tower = tower.Title;
    copy.Line.General.UTower = tower.U;

    // Circuit numbers in order of first appearance; the position here is the position in Circuits,
    // so both lists must start empty and grow together. Numbers 5 and 2 give circuits 0 and 1.
    std::vector<std::int32_t> numbers;
    for (const TTowerPoint& p : tower.CondPoints) {
        auto it = std::find(numbers.begin(), numbers.end(), p.Position_Number);
        // For a number not yet seen this equals the old size, which is the place of the circuit
        // added next.
        std::size_t index = static_cast<std::size_t>(it - numbers.begin());
        if (it == numbers.end()) {
            numbers.push_back(p.Position_Number);
            model::struct_CN cn;
            cn.Row = row.Row;
            cn.Yes = true;
            copy.Line.Circuits.push_back(std::move(cn));
        }
        // Taken after push_back, which may move the elements and leave an earlier reference
        // dangling.
        model::struct_CN& cn = copy.Line.Circuits[index];
        model::struct_PhaseCoord* phase = nullptr;
        switch (TowerPhaseIndex(p.Phase)) {
            case 0: phase = &cn.PhaseA; break;
            case 1: phase = &cn.PhaseB; break;
            case 2: phase = &cn.PhaseC; break;
            default: break;
        }
        if (phase) {
            phase->x = p.X_Coord;
            phase->y = p.Y_Coord;
        }
    }
    // A shield wire is a single point, so only PhaseA gets coordinates.
    for (const TTowerPoint& p : tower.NeutPoints) {
        model::struct_CN cn;
        cn.Row = row.Row;
        cn.Yes = true;
        cn.mode = 2;
        cn.PhaseA.x = p.X_Coord;
        cn.PhaseA.y = p.Y_Coord;
        copy.Line.Neutrales.push_back(std::move(cn));
    }
    row = std::move(copy);
}

}  // namespace korv::catalog
