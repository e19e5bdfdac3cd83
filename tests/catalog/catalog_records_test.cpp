/*
 * Checks how rows of the catalog tables become the model structs, column by column, and how NULLs,
 * narrow codes and missing columns come out. Each test inserts known rows into a fresh V6 catalog
 * with plain SQL where it needs them, then opens the catalog and passes a row to the reader of its
 * table. That row comes either from a query by tag or from a record set held in memory, and both
 * must give the same struct. The last test goes the other way, writing a struct into a row and
 * reading it back.
 */
#include "catalog/catalog_records.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "base/errors.h"
#include "catalog/catalog_check.h"
#include "catalog/fixtures.h"
#include "catalog/record_set.h"
#include "support/test_support.h"

namespace korv::catalog {
namespace {

using test::MakeDb;
using test::TempDir;

// GoogleTest builds a new fixture object for each test, so rows inserted by one test cannot be
// seen by another and tags can be reused freely.
class CatalogRecords : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_ / "cat.db";
        // The tables have to exist before the V6 step can finish them, and the INSERTs of the
        // tests rely on both steps having run.
        CreateEmptyCatalog(path_);
        FinishV6Catalog(path_);
    }
    TempDir dir_;
    std::string path_;
};

TEST_F(CatalogRecords, WireAndInsulatorColumns) {
    MakeDb(path_,
           "INSERT INTO Conductor (Tag, Title, typewire, Cond_mm, Diametr, RTemp1_50, XTemp1_50, RTemp1_60, XTemp1_60, k, GMD) "
           "VALUES (4, 'AC-95/16', 1, 1, 13.5, 0.306, 0.42, 0.31, 0.5, 0.95, 5.1);"
           "INSERT INTO Conductor (Tag, Title) VALUES (5, NULL);"
           "INSERT INTO Isolator (Tag, Title, typeinsulator, Isol_mm, L) VALUES (2, 'PS-70E', 1, 0, 127);");
    TCatalogDatabase db(path_, true);
    model::struct_Wire w;
    ReadCatalogWire(w, *CatalogQueryByTag(db, ckConductor, 4));
    EXPECT_EQ(w, (model::struct_Wire{"AC-95/16", 1, 1, 13.5, 0.306, 0.42, 0.31, 0.5, 0.95, 5.1}));
    // The same struct is read into again on purpose: row 5 has only a tag, so a value kept from
    // row 4, such as the diameter 13.5, would break the comparison.
    ReadCatalogWire(w, *CatalogQueryByTag(db, ckConductor, 5));
    EXPECT_EQ(w, model::struct_Wire{});  // NULLs give zeros and empty text, nothing left over
    model::struct_Insulator i;
    ReadCatalogInsulator(i, *CatalogQueryByTag(db, ckIsolator, 2));
    EXPECT_EQ(i, (model::struct_Insulator{"PS-70E", 1, 0, 127}));
}

TEST_F(CatalogRecords, EmptyQueryAndMissingColumnRaise) {
    // One row exists, so tag 99 fails because its own row is missing and not because the table is
    // empty.
    MakeDb(path_, "INSERT INTO Conductor (Tag, Title) VALUES (1, 'x');");
    TCatalogDatabase db(path_, true);
    model::struct_Wire w{"stale", 1};
    try {
        ReadCatalogWire(w, *CatalogQueryByTag(db, ckConductor, 99));
        FAIL();
    } catch (const base::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Empty catalog record");
    }
    EXPECT_EQ(w, model::struct_Wire{});  // reset before the check
    // This query does return a row, so the check for an empty record passes and the exception has
    // to come from the columns that were not selected.
    auto q = OpenCatalogSQL(db, "SELECT Title FROM Conductor");
    EXPECT_THROW(ReadCatalogWire(w, *q), base::EDatabaseError);
}

TEST_F(CatalogRecords, CableNullCodesAreMinusOne) {
    MakeDb(path_,
           "INSERT INTO Cable (Tag, Title, \"Group\", U, Core_Count, Core_ABC, Conductor_Material, Conductor_Segment, "
           "Insulator_Material, Shield_Material, Pipe_Yes, Shield_F, Cable_Full_Diametr, Pipe_Mr) "
           "VALUES (1, 'APvPu 1x240', '10 kV', 10, 1, 1, 2, 0, 1, 0, 1, 35, 41.5, 250);"
           "INSERT INTO Cable (Tag, Title) VALUES (2, 'empty');");
    TCatalogDatabase db(path_, true);
    model::struct_Cable c;
    ReadCatalogCable(c, *CatalogQueryByTag(db, ckCable, 1));
    EXPECT_EQ(c.Title, "APvPu 1x240");
    EXPECT_EQ(c.Group, "10 kV");
    EXPECT_EQ(c.U, 10);
    EXPECT_EQ(c.Core_Count, 1);
    EXPECT_EQ(c.Conductor_Material, 2);
    // A stored 0 is a real code and stays 0, which is why a NULL code needs a value of its own,
    // -1, in the second row below.
    EXPECT_EQ(c.Conductor_Segment, 0);
    EXPECT_EQ(c.Shield_Material, 0);
    EXPECT_TRUE(c.Pipe_Yes);
    EXPECT_EQ(c.Shield_F, 35);
    EXPECT_EQ(c.Cable_Full_Diametr, 41.5);
    EXPECT_EQ(c.Pipe_Mr, 250);
    ReadCatalogCable(c, *CatalogQueryByTag(db, ckCable, 2));
    EXPECT_EQ(c.Core_Count, -1);
    EXPECT_EQ(c.Conductor_Material, -1);
    EXPECT_EQ(c.Conductor_Segment, -1);
    EXPECT_EQ(c.Insulator_Material, -1);
    EXPECT_EQ(c.Shield_Material, -1);
    // Core_ABC does not follow the -1 rule: its NULL reads as 0, like the NULL measurements.
    EXPECT_EQ(c.Core_ABC, 0);
    EXPECT_FALSE(c.Pipe_Yes);
    EXPECT_EQ(c.D12 + c.D13 + c.D23, 0);
}

TEST_F(CatalogRecords, TransformerColumnsAndByteCodes) {
    MakeDb(path_,
           "INSERT INTO Trans (Tag, Title, U_V, U_S, U_N, S, Type, Type2, N_Windings, N_Phase, RPN, RPN_N_Plus, "
           "RPN_N_Minus, N_nn, Kr, Uk_VN, Uk_VS_Last, Pk_SN, Pxx, Ixx, Y_VN, Y_SN, Y_NN, uk_n1n2, add4) "
           "VALUES (3, 'ATDCTN-125000', 230, 121, 11, 125, 1, 'AT', 3, 3, 0, 8, 8, 2, 0.5, 45, 11.5, 290, 65, 0.5, "
           "300, 1, -1, 20.5, 7);");
    TCatalogDatabase db(path_, true);
    model::struct_TAT t;
    ReadCatalogTAT(t, *CatalogQueryByTag(db, ckTAT, 3));
    EXPECT_EQ(t.Title, "ATDCTN-125000");
    EXPECT_EQ(t.U_v, 230);
    EXPECT_EQ(t.U_s, 121);
    EXPECT_EQ(t.U_n, 11);
    EXPECT_EQ(t.S, 125);
    EXPECT_EQ(t.T_Type, 1);
    EXPECT_EQ(t.T_Type2, "AT");
    EXPECT_EQ(t.N_Windings, 3);
    EXPECT_EQ(t.RPN_N_Plus, 8.0);
    EXPECT_EQ(t.n_nn, 2);
    EXPECT_EQ(t.kr, 0.5);
    EXPECT_EQ(t.uk_vn, 45);
    EXPECT_EQ(t.uk_vs_Last, 11.5);
    EXPECT_EQ(t.pk_sn, 290);
    EXPECT_EQ(t.pxx, 65);
    EXPECT_EQ(t.ixx, 0.5);
    EXPECT_EQ(t.Y_VN, 44);   // 300 keeps its low byte
    EXPECT_EQ(t.Y_SN, 1);
    // The same reduction to one byte applies to negatives: 300 - 256 = 44, and -1 becomes 255.
    EXPECT_EQ(t.Y_NN, 255);
    EXPECT_EQ(t.uk_n1n2, 20.5);
    EXPECT_EQ(t.add4, 7);
    EXPECT_EQ(t.Ssn, 0);
}

TEST_F(CatalogRecords, ReactorVoltageAndSoil) {
    MakeDb(path_,
           "INSERT INTO Reactor (Tag, Title, ReacType, Un, \"In\", Xr, dP, Ksv, LossBasis, Qnom, Lnom, UnNeutral) "
           "VALUES (6, 'RBSG-10-2x1600', 258, 10, 1600, 0.35, 11, 0.52, 1, 3.2, 1.1, 5.8);");
    TCatalogDatabase db(path_, true);
    model::struct_Reac r;
    ReadCatalogReac(r, *CatalogQueryByTag(db, ckReactor, 6));
    // ReacType is also cut to its low byte, so the stored 258 arrives as 258 - 256 = 2. The
    // leading 6 is the row's tag.
    EXPECT_EQ(r, (model::struct_Reac{6, "RBSG-10-2x1600", 2, 10, 1600, 0.35, 11, 0.52, 1, 3.2, 1.1, 5.8}));

    model::struct_varU classes;
    // Three blank items are put in first to show that loading replaces the list: appending would
    // give 14 items instead of 11.
    classes.Items.resize(3);
    LoadVoltageClasses(db, classes);
    ASSERT_EQ(classes.Items.size(), 11u);
    // The classes and soils are not inserted by this test; they come with the catalog the fixture
    // creates. In the items checked here the tag is the index plus one.
    EXPECT_EQ(classes.Items[4], (model::struct_U{5, 110, 6, 8, 115, 0}));
    EXPECT_EQ(classes.Items[10], (model::struct_U{11, 1150, 18, 73, 1150, 0}));
    std::vector<model::struct_Soil> soils;
    LoadSoils(db, soils);
    ASSERT_EQ(soils.size(), 10u);
    EXPECT_EQ(soils[1], (model::struct_Soil{2, "Глинистый (сухой),50–200, Ом·мк", 125}));
    model::struct_U u;
    ReadCatalogVoltage(u, *CatalogQueryByTag(db, ckVoltage, 7));
    EXPECT_EQ(u, (model::struct_U{7, 220, 7, 14, 230, 0xFF0000}));
}

// A row held in memory (an open edit) reads like the stored row it came
// from, by the same columns and conversions, and shows what was typed.
TEST_F(CatalogRecords, RowsInMemoryReadLikeTheirStoredRows) {
    MakeDb(path_,
           "INSERT INTO Cable (Tag, Title, \"Group\", U, Core_Count, Conductor_Material, Shield_F, Pipe_Yes) "
           "VALUES (1, 'APvPu 1x240', '10 kV', 10, 1, 2, 35, 1);"
           "INSERT INTO Cable (Tag, Title) VALUES (2, 'empty');"
           "INSERT INTO Trans (Tag, Title, Type, Type2, N_Windings, N_Phase, U_V, Y_VN, Y_NN, uk_n1n2) "
           "VALUES (3, 'ATDCTN-125000', 1, 'AT', 3, 3, 230, 300, -1, 20.5);"
           "INSERT INTO Reactor (Tag, Title, ReacType, Un, \"In\", Xr, Ksv) VALUES (6, 'RBSG', 2, 10, 1600, 0.35, 0.52);");
    TCatalogDatabase db(path_, true);
    // Returns a record set that is already open. The sets are declared after db and so are
    // destroyed before it.
    auto open = [&](const char* sql) {
        auto set = std::make_unique<TCatalogRecordSet>(db);
        set->SetStatement({sql, {}});
        set->Open();
        return set;
    };
    auto cables = open("SELECT * FROM Cable ORDER BY Tag");
    for (std::int64_t tag : {1, 2}) {
        SCOPED_TRACE(tag);
        // The set has to stand on the row before Current() is read; on a failed search the
        // comparison below would concern some other row, hence the ASSERT.
        ASSERT_TRUE(cables->LocateKey(tag));
        model::struct_Cable stored, in_memory;
        ReadCatalogCable(stored, *CatalogQueryByTag(db, ckCable, tag));
        ReadCatalogCable(in_memory, cables->Current());
        EXPECT_EQ(in_memory, stored);
    }
    // Typed values, a NULL code among them.
    cables->SetFieldText(cables->FieldIndex("U"), "35,5");
    // The loop left the set on tag 2, so the row titled 'empty' is the one edited. Clearing the
    // text makes the code NULL, which reads as -1, while the U typed with a decimal comma reads as
    // 35.5. Nothing is saved before the read, so both values come from memory.
    cables->SetFieldText(cables->FieldIndex("Core_Count"), "");
    model::struct_Cable edited;
    ReadCatalogCable(edited, cables->Current());
    EXPECT_EQ(edited.Title, "empty");
    EXPECT_EQ(edited.U, 35.5);
    EXPECT_EQ(edited.Core_Count, -1);

    // With a single row in the table no LocateKey is needed: the opened set already stands on it.
    auto trans = open("SELECT * FROM Trans");
    model::struct_TAT t_stored, t_memory;
    ReadCatalogTAT(t_stored, *CatalogQueryByTag(db, ckTAT, 3));
    ReadCatalogTAT(t_memory, trans->Current());
    EXPECT_EQ(t_memory, t_stored);
    EXPECT_EQ(t_memory.Y_VN, 44);  // 300 keeps its low byte here too

    auto reactors = open("SELECT * FROM Reactor");
    model::struct_Reac r;
    ReadCatalogReac(r, reactors->Current());
    // Columns left out of the INSERT, such as dP and Qnom, are NULL and read as 0.
    EXPECT_EQ(r, (model::struct_Reac{6, "RBSG", 2, 10, 1600, 0.35, 0, 0.52, 0, 0, 0, 0}));

    // A row in memory that lacks a column must raise an error naming the field, not quietly yield
    // a default.
    auto titles = open("SELECT Tag, Title FROM Cable");
    model::struct_Cable c;
    try {
        ReadCatalogCable(c, titles->Current());
        FAIL();
    } catch (const base::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'Group' not found");
    }
}

TEST_F(CatalogRecords, ANameplateWrittenIntoARowReadsBackWhole) {
    TCatalogDatabase db(path_, true);
    TCatalogRecordSet trans(db);
    trans.SetStatement({"SELECT * FROM Trans", {}});
    trans.Open();
    // The table has no rows, so Append supplies the blank row whose values are taken below.
    ASSERT_TRUE(trans.Append());
    // Every field a value of its own, so that a swapped column shows.
    model::struct_TAT t;
    // Counts the fields in visiting order, and the checks on Type and Type2 below depend on that
    // order: a field added before them shifts the expected 11 and 12.
    int n = 0;
    VisitFields(t, [&](const char*, auto& field) {
        using T = std::decay_t<decltype(field)>;
        ++n;
        // Field 12, a string, becomes "text 12"; a double gets n + 0.25, which binary floating
        // point holds exactly, so the final comparison can be exact and a detour through an
        // integer would lose the fraction.
        if constexpr (std::is_same_v<T, std::string>) field = "text " + std::to_string(n);
        else if constexpr (std::is_same_v<T, double>) field = n + 0.25;
        else field = static_cast<T>(n);
    });
    std::vector<TCatalogValue> values = trans.CurrentValues();
    TRecord row(trans.Fields(), values);
    WriteCatalogTAT(t, row);
    // These two look at columns by name because the round trip alone would miss a pair of columns
    // swapped alike in both the writer and the reader.
    EXPECT_EQ(row.AsInteger("Type"), 11);  // T_Type is the eleventh field
    EXPECT_EQ(row.AsString("Type2"), "text 12");
    // Writing the nameplate leaves the key alone: the appended row still has no tag.
    EXPECT_TRUE(row.IsNull("Tag"));
    model::struct_TAT back;
    ReadCatalogTAT(back, row);
    EXPECT_EQ(back, t);
}

}  // namespace
}  // namespace korv::catalog
