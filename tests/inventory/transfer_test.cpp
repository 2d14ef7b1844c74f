// The transfer save: what moves, what is refused before anything is written,
// failures under the lock, numbering, a random series against the stock, the
// transfer list and the transfer note.
#include "core/save_lock.h"
#include "masterdata/item_lines.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"
#include "transfer_fixture.h"

#include <QSqlQuery>
#include <map>
#include <random>

using namespace bx;
using namespace bx::test;

namespace {

class TransferSave : public TransferTest {
protected:
    // Used after every refused or failed save. It checks that the four tables are still empty, the
    // save lock is free and A1's CT counter is still 0. It also checks that the fixture's opening
    // stock stands: G1 at 50 in the warehouse and 10 in the shop window, T1 at 2. It compares
    // against zero rows and the fixture's figures, so it only holds in a test that has saved
    // nothing before.
    void expectNothingWritten() {
        for (const char* table : {"hmutasi", "dmutasi", "keluar_masuk2", "hjurnal"})
            EXPECT_EQ(rowCount(db(), QLatin1String(table)), 0) << table;
        EXPECT_TRUE(saveLockFree(db()));
        EXPECT_EQ(counter(), 0);
        EXPECT_DOUBLE_EQ(itemValue("G1", "jumlah_akhir"), 50);
        EXPECT_DOUBLE_EQ(itemValue("G1", "jumlah_etalase"), 10);
        EXPECT_DOUBLE_EQ(itemValue("T1", "jumlah_akhir"), 2);
    }
};

// Each case saves one transfer onto stock reset to the fixture's figures. It then checks both
// places of both items, the detail rows stored under the returned number, and that no card row,
// journal or cost change appears.
TEST_F(TransferSave, SavedCases) {
    struct Case {
        const char* what;
        ShopTransfer doc;
        double g1Gudang, g1Etalase, t1Gudang, t1Etalase;
        // Rows are joined with ';' in ID order, so the order of the document's lines must survive
        // the save; a line whose item has no barcode is expected to store "-".
        QString storedLines;  // kode|jumlah|satuan|BARCODE, by ID
    };
    const std::vector<Case> cases = {
        // 3 DUS of 12 = 36: 50 - 36 = 14 and 10 + 36 = 46.
        {"3 big units of 12", transfer({line("G1", 3, "DUS")}), 14, 46, 2, 0, "G1|3|DUS|8990001"},
        // Back from the shop window: 10 - 4 = 6, 50 + 4 = 54.
        {"back to the warehouse", transfer({line("G1", 4)}, ShopTransferDirection::ToWarehouse), 54, 6, 2, 0,
         "G1|4|PCS|8990001"},
        // Tea costs nothing: the transfer moves it all the same; no barcode: "-".
        {"a zero-cost item without a barcode", transfer({line("T1", 2)}), 50, 10, 0, 2, "T1|2|PCS|-"},
        // Two lines of one item within the stock together: 30 + 1 DUS = 42 of 50.
        {"two lines of one item within the stock", transfer({line("G1", 30), line("G1", 1, "DUS")}), 8, 52, 2, 0,
         "G1|30|PCS|8990001;G1|1|DUS|8990001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The header and detail rows are emptied between cases, but the CT counter is not. Each
        // case therefore gets a higher number, which is why only the prefix is checked below.
        db().exec("DELETE FROM hmutasi");
        db().exec("DELETE FROM dmutasi");
        // Restores both places of both items so every case starts from 50/10 and 2/0; without this
        // a case would see the stock left by the one before.
        db().exec("UPDATE barang SET jumlah_akhir = 50, jumlah_etalase = 10 WHERE kode = 'G1'");
        db().exec("UPDATE barang SET jumlah_akhir = 2, jumlah_etalase = 0 WHERE kode = 'T1'");
        const SavedShopTransfer saved = saveTransfer(db(), c.doc);
        // The prefix depends only on the direction, so one check covers both ways; the digits
        // after it vary with the counter.
        EXPECT_TRUE(saved.nomor.startsWith(transferPrefix(c.doc.direction)));
        EXPECT_DOUBLE_EQ(itemValue("G1", "jumlah_akhir"), c.g1Gudang);
        EXPECT_DOUBLE_EQ(itemValue("G1", "jumlah_etalase"), c.g1Etalase);
        EXPECT_DOUBLE_EQ(itemValue("T1", "jumlah_akhir"), c.t1Gudang);
        EXPECT_DOUBLE_EQ(itemValue("T1", "jumlah_etalase"), c.t1Etalase);
        QStringList stored;
        // QString::number writes 3.0 as "3", so the expected text can hold whole quantities
        // without decimals.
        db().eachRow("SELECT kode, jumlah, satuan, BARCODE FROM dmutasi WHERE nomor = ? ORDER BY ID", {saved.nomor},
                     [&](const QSqlQuery& q) {
                         stored << QStringLiteral("%1|%2|%3|%4")
                                       .arg(q.value(0).toString(), QString::number(q.value(1).toDouble()),
                                            q.value(2).toString(), q.value(3).toString());
                     });
        EXPECT_EQ(stored.join(QLatin1Char(';')), c.storedLines);
        // No card row, no journal; cost and the in and out counters stand.
        EXPECT_EQ(rowCount(db(), "keluar_masuk2"), 0);
        EXPECT_EQ(rowCount(db(), "hjurnal"), 0);
        EXPECT_DOUBLE_EQ(itemValue("G1", "hpp"), 1000);
        EXPECT_DOUBLE_EQ(itemValue("G1", "masuk") + itemValue("G1", "keluar"), 0);
    }
    // Checked once after all four saves: no case may leave the lock held for the next.
    EXPECT_TRUE(saveLockFree(db()));
}

// Each document must be refused with a message containing the given text, and nothing may be
// written. Because the shown text is only searched for a fragment, the messages that name a line
// number or an item only fix their start.
TEST_F(TransferSave, RefusedCasesWriteNothing) {
    struct Case {
        const char* what;
        ShopTransfer doc;
        const char* message;
    };
    // A remark of two spaces is expected to count as empty, so the save must trim before checking.
    ShopTransfer noRemark = transfer({line("G1", 1)});
    noRemark.ket = QStringLiteral("  ");
    ShopTransfer noRef = transfer({line("G1", 1)});
    // transfer() never sets noRef, so it is cleared here explicitly to make the missing reference
    // certain.
    noRef.noRef.clear();
    const std::vector<Case> cases = {
        {"no remark", noRemark, "Masih ada data yang belum diisi: Keterangan !"},
        {"no reference", noRef, "Masih ada data yang belum diisi: No. Ref. !"},
        {"no line", transfer({}), "Masih ada data yang belum diisi: Kode !"},
        {"a line without its code", transfer({line("G1", 1), line("", 1)}), "Masih ada data yang belum diisi: Kode !"},
        {"a line without its unit", transfer({line("G1", 1), line("G1", 1, "")}),
         "Masih ada data yang belum diisi: Satuan !"},
        {"a negative quantity", transfer({line("G1", 5), line("G1", -4)}), "Jumlah pada baris 2"},
        {"a quantity of 0 beside another", transfer({line("T1", 1), line("G1", 0)}), "Jumlah pada baris 2"},
        {"a foreign unit", transfer({line("G1", 1, "KG")}), "Satuan KG pada baris 1 bukan satuan barang G1"},
        {"an unknown item", transfer({line("ZZ", 1)}), "Kode barang ZZ pada baris 1"},
        // 30 PCS + 2 DUS = 54 against 50 in the warehouse.
        {"two lines each within the stock, together above it", transfer({line("G1", 30), line("G1", 2, "DUS")}),
         "Stok Gula (G1) di gudang tidak mencukupi"},
        // The entry check rounds 2.5 to 2 and lets it pass; 2.5 is more than 2.
        {"2.5 against 2", transfer({line("T1", 2.5)}), "Stok Teh (T1) di gudang tidak mencukupi"},
        // A big unit chosen by mouse: 5 DUS = 60 against 50.
        {"a big unit above the stock", transfer({line("G1", 5, "DUS")}), "Stok Gula (G1) di gudang tidak mencukupi"},
        // 1 DUS = 12 against 10 in the shop window.
        {"back above the shop window", transfer({line("G1", 1, "DUS")}, ShopTransferDirection::ToWarehouse),
         "Stok Gula (G1) di etalase tidak mencukupi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // refusalOf returns an empty string when nothing is thrown, and an empty string contains
        // none of the messages. A save that wrongly succeeds therefore fails here as well.
        const QString shown = refusalOf([&] { saveTransfer(db(), c.doc); });
        EXPECT_TRUE(shown.contains(QLatin1String(c.message))) << shown.toStdString();
        // If a case did write, every later case would also fail this check, because the stock and
        // counters are compared with the fixture's opening values.
        expectNothingWritten();
    }
}

// The screen's own check passes 2.5 against 2 (the nearest whole number, a
// half to the even one) and refuses 2.6; the save refuses both (above).
TEST_F(TransferSave, TheEntryCheckRoundsTheAskedQuantity) {
    // T1 has 2 in the warehouse, so the line item carries that stock for the checks below.
    const std::optional<LineItem> tea = lookUpLineItem(db(), QStringLiteral("T1"), 13);
    ASSERT_TRUE(tea.has_value());
    // With StockRounding::Whole the asked 2.5 becomes 2 (half to even), which fits 2; 2.6 becomes
    // 3, which does not.
    EXPECT_TRUE(lineStockFits(*tea, 2.5, QStringLiteral("PCS"), StockPlace::Warehouse, StockRounding::Whole));
    EXPECT_FALSE(lineStockFits(*tea, 2.6, QStringLiteral("PCS"), StockPlace::Warehouse, StockRounding::Whole));
}

TEST_F(TransferSave, StockSoldMeanwhileOnAnotherConnectionRefusesTheSave) {
    // A second connection to the same database, standing in for another workstation.
    std::unique_ptr<Database> other = m_db.openSecond();
    // Entered against 50; a sale elsewhere leaves 8.
    other->exec("UPDATE barang SET jumlah_akhir = 8 WHERE kode = 'G1'");
    // The save must read the stock again at save time: 10 asked against the 8 now stored is
    // refused.
    const QString shown = refusalOf([&] { saveTransfer(db(), transfer({line("G1", 10)})); });
    EXPECT_TRUE(shown.contains(QLatin1String("Stok Gula (G1) di gudang tidak mencukupi"))) << shown.toStdString();
    EXPECT_EQ(rowCount(db(), "hmutasi"), 0);
    // Still 8: the refused save neither wrote its own figure nor undid the other connection's
    // change.
    EXPECT_DOUBLE_EQ(itemValue("G1", "jumlah_akhir"), 8);
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(TransferSave, TheLockTakenWritesNothing) {
    // Setting the 'simpan' row's Status to 'n' makes the save lock look held; the save must then
    // refuse with some text before numbering or moving stock.
    db().exec("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'");
    EXPECT_FALSE(refusalOf([&] { saveTransfer(db(), transfer({line("G1", 1)})); }).isEmpty());
    EXPECT_EQ(rowCount(db(), "hmutasi"), 0);
    EXPECT_EQ(counter(), 0);
    EXPECT_DOUBLE_EQ(itemValue("G1", "jumlah_akhir"), 50);
    // Puts the lock row back so the lock is free again when the test ends.
    db().exec("UPDATE status SET Status = 'y' WHERE transaksi = 'simpan'");
}

// The second line cannot be written (after the header and the first move):
// everything rolls back, the lock is free and the counter stands.
TEST_F(TransferSave, AFailureAfterTheHeaderRollsEverythingBack) {
    // The same failing insert is built per engine: Postgres needs a trigger function written in
    // plpgsql, while SQLite raises inside the trigger body.
    if (db().engine() == Engine::Postgres) {
        db().exec(
            "CREATE FUNCTION refuse_t1() RETURNS trigger AS $$ BEGIN "
            "IF NEW.kode = 'T1' THEN RAISE EXCEPTION 'disk penuh'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql;");
        db().exec("CREATE TRIGGER refuse_t1 BEFORE INSERT ON dmutasi FOR EACH ROW EXECUTE FUNCTION refuse_t1()");
    } else {
        db().exec(
            "CREATE TRIGGER refuse_t1 BEFORE INSERT ON dmutasi WHEN NEW.kode = 'T1' "
            "BEGIN SELECT RAISE(ABORT, 'disk penuh'); END");
    }
    // G1 is the first line and T1 the second, so the header and the G1 move are already written
    // when the T1 insert fails. The rollback must therefore undo a stock change of 3 as well as
    // the header.
    const QString shown = refusalOf([&] { saveTransfer(db(), transfer({line("G1", 3), line("T1", 1)})); });
    EXPECT_TRUE(shown.contains(QLatin1String("disk penuh"))) << shown.toStdString();
    expectNothingWritten();
}

// Two workstations of one user show the same proposal; each save forms its own.
TEST_F(TransferSave, TwoSavesOfOneProposalStoreTwoNumbers) {
    // Asking for the proposal twice, in either direction, does not consume the counter: it is
    // still 2 after the two saves below.
    EXPECT_EQ(nextTransferNumber(db(), ShopTransferDirection::ToShopWindow), QStringLiteral("GE0324A10001"));
    // The other direction keeps the digits with its own prefix.
    EXPECT_EQ(nextTransferNumber(db(), ShopTransferDirection::ToWarehouse), QStringLiteral("EG0324A10001"));
    ShopTransfer first = transfer({line("G1", 1)});
    first.nomor = QStringLiteral("GE0324A10001");
    // A copy carrying the same proposed number, saved through the other connection right after the
    // first.
    ShopTransfer second = first;
    std::unique_ptr<Database> other = m_db.openSecond();
    const SavedShopTransfer a = saveTransfer(db(), first);
    // The first save took 0001, so the second is expected to take the next number and report that
    // it was renumbered.
    const SavedShopTransfer b = saveTransfer(*other, second);
    EXPECT_EQ(a.nomor, QStringLiteral("GE0324A10001"));
    EXPECT_FALSE(a.renumbered);
    EXPECT_EQ(b.nomor, QStringLiteral("GE0324A10002"));
    EXPECT_TRUE(b.renumbered);
    EXPECT_EQ(counter(), 2);
    // Both saves moved 1 PCS: 50 - 1 - 1 = 48.
    EXPECT_DOUBLE_EQ(itemValue("G1", "jumlah_akhir"), 48);
}

// Random transfers both ways, some above the stock: each item's total stock
// never changes, no place goes below zero, each place is its opening plus
// the transfers that were saved, and nothing reaches the card or the books.
TEST_F(TransferSave, ARandomSeriesKeepsTotalsAndPlaces) {
    // A fixed seed makes the series the same on every run; the check that more than five transfers
    // were saved rests on this seed.
    std::mt19937 random(54);
    // Model of each item's stock: first the warehouse, then the shop window, starting from the
    // fixture's figures.
    std::map<QString, std::pair<double, double>> places{{"G1", {50, 10}}, {"T1", {2, 0}}};
    // PCS per DUS for each item, used to turn big-unit lines into the quantity the stock is kept
    // in.
    const std::map<QString, double> big{{"G1", 12}, {"T1", 1}};
    int saved = 0;
    for (int n = 0; n < 40; ++n) {
        const auto direction = random() % 2 ? ShopTransferDirection::ToShopWindow : ShopTransferDirection::ToWarehouse;
        std::vector<ShopTransferLine> lines;
        std::map<QString, double> wanted;
        // One to three lines per transfer. G1 is picked two times in three, a line is in DUS one
        // time in four, and each quantity is 1 to 15.
        for (int i = 0, count = 1 + int(random() % 3); i < count; ++i) {
            const QString kode = random() % 3 ? QStringLiteral("G1") : QStringLiteral("T1");
            const bool inBig = random() % 4 == 0;
            const double jumlah = 1 + double(random() % 15);
            lines.push_back(line(kode, jumlah, inBig ? QStringLiteral("DUS") : QStringLiteral("PCS")));
            // Sums each item's demand in PCS across lines, e.g. 2 DUS and 5 PCS of G1 give 2 * 12
            // + 5 = 29.
            wanted[kode] += jumlah * (inBig ? big.at(kode) : 1);
        }
        // The model accepts a transfer only if every item's total fits the place it leaves, the
        // same combined check the refused cases expect of the save.
        bool fits = true;
        for (const auto& [kode, q] : wanted) {
            const double from =
                direction == ShopTransferDirection::ToShopWindow ? places[kode].first : places[kode].second;
            fits = fits && q <= from;
        }
        const QString shown = refusalOf([&] { saveTransfer(db(), transfer(lines, direction)); });
        // An ASSERT, because once the save and the model disagree on one transfer every later
        // comparison would be meaningless.
        ASSERT_EQ(shown.isEmpty(), fits) << "transfer " << n + 1 << ": " << shown.toStdString();
        if (!fits) continue;
        ++saved;
        for (const auto& [kode, q] : wanted) {
            // Toward the shop window the warehouse loses q and the shop window gains it; the other
            // way the sign flips.
            const double sign = direction == ShopTransferDirection::ToShopWindow ? 1 : -1;
            places[kode].first -= sign * q;
            places[kode].second += sign * q;
        }
        // Checked after each saved transfer, so a place dipping below zero is caught at the
        // transfer that caused it.
        for (const auto& [kode, place] : places) {
            ASSERT_GE(itemValue(kode, "jumlah_akhir"), 0) << kode.toStdString();
            ASSERT_GE(itemValue(kode, "jumlah_etalase"), 0) << kode.toStdString();
        }
    }
    EXPECT_GT(saved, 5);
    EXPECT_EQ(rowCount(db(), "hmutasi"), saved);
    for (const auto& [kode, place] : places) {
        EXPECT_DOUBLE_EQ(itemValue(kode, "jumlah_akhir"), place.first) << kode.toStdString();
        EXPECT_DOUBLE_EQ(itemValue(kode, "jumlah_etalase"), place.second) << kode.toStdString();
    }
    // G1 started at 50 + 10 = 60 and T1 at 2 + 0; a transfer only moves stock between the two
    // places.
    EXPECT_DOUBLE_EQ(itemValue("G1", "jumlah_akhir") + itemValue("G1", "jumlah_etalase"), 60);
    EXPECT_DOUBLE_EQ(itemValue("T1", "jumlah_akhir") + itemValue("T1", "jumlah_etalase"), 2);
    EXPECT_EQ(rowCount(db(), "keluar_masuk2"), 0);
    EXPECT_EQ(rowCount(db(), "hjurnal"), 0);
    EXPECT_DOUBLE_EQ(itemValue("G1", "hpp"), 1000);
    EXPECT_TRUE(saveLockFree(db()));
}

class TransferList : public TransferTest {};

TEST_F(TransferList, ARangeIncludesBothEndsAndShowsEveryLine) {
    for (int day : {14, 15, 16, 18}) {
        // 0.01 of T1 per day keeps all four saves within its stock of 2. They take the numbers
        // 0001 to 0004 in day order, so the 15th holds 0002 and the 16th holds 0003.
        ShopTransfer t = transfer({line("T1", 0.01)});
        t.tanggal = QDate(2024, 3, day);
        saveTransfer(db(), t);
    }
    // As the purchase list writes its transfer.
    db().exec(
        "INSERT INTO hmutasi (nomor, tanggal, no_ref, ket) VALUES "
        "('GE0324B10001', '2024-03-15', 'PT0324B10001', 'Dari Transaksi Pembelian')");
    // Nothing is dated the 17th, and a one-day range must not reach the 18th.
    EXPECT_TRUE(shopTransferList(db(), QDate(2024, 3, 17), QDate(2024, 3, 17)).empty());
    const std::vector<ShopTransferRow> rows = shopTransferList(db(), QDate(2024, 3, 15), QDate(2024, 3, 16));
    QStringList shown;
    for (const ShopTransferRow& r : rows) shown << r.nomor + QLatin1Char('@') + r.tanggal.toString(Qt::ISODate);
    // Both ends of the range are included; on the 15th the two rows appear in number order.
    EXPECT_EQ(shown.join(QLatin1Char(' ')),
              QStringLiteral("GE0324A10002@2024-03-15 GE0324B10001@2024-03-15 GE0324A10003@2024-03-16"));

    std::vector<ShopTransferLine> many;
    // 120 lines of 0.25 make 30, leaving 50 - 30 = 20 in the warehouse.
    for (int i = 0; i < 120; ++i) many.push_back(line("G1", 0.25));  // 30 of 50
    const SavedShopTransfer big = saveTransfer(db(), transfer(many));
    const std::vector<ShopTransferLine> lines = shopTransferLines(db(), big.nomor);
    ASSERT_EQ(lines.size(), 120u);
    // line() leaves the name empty, so the name read back must come from the item itself.
    EXPECT_EQ(lines.back().nama, QStringLiteral("Gula"));
    EXPECT_DOUBLE_EQ(itemValue("G1", "jumlah_akhir"), 20);
}

class TransferNote : public TransferTest {};

TEST_F(TransferNote, TheNotePrintsTheStoredTransfer) {
    // A company row for the note to print at its head.
    db().exec(
        "INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) VALUES "
        "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang', '024-3560001', '-')");
    // G1 leaves 2 DUS = 24 and then 3 PCS, 27 of 50 in all; T1 leaves 1.5 of its 2. Three lines
    // give the three rows checked below.
    ShopTransfer t = transfer({line("G1", 2, "DUS"), line("T1", 1.5), line("G1", 3)});
    t.noRef = QStringLiteral("RAK-7");
    const SavedShopTransfer saved = saveTransfer(db(), t);
    const report::DocumentPrint p = transferNotePrint(db(), saved.nomor);
    EXPECT_EQ(p.layout.name, QStringLiteral("CtkMutasi"));
    EXPECT_EQ(p.rows.size(), 3);
    expectGoldenText(QStringLiteral("tests/inventory/golden/CtkMutasi.txt"),
                     report::dumpText(report::paginate(p.layout, p.rows.copy())));
    // A number that was never saved must raise a report error, not print an empty note.
    EXPECT_THROW(transferNotePrint(db(), QStringLiteral("GE0324A19999")), report::ReportError);
}

// The sample's two transfers are what the save writes for them.
TEST(TransferSample, TheSampleTransfersAreWhatTheSaveWrites) {
    // Two databases built from the same sample scripts up to the transfers script. One then runs
    // that script and the other saves the same two transfers through the save; their tables must
    // end equal.
    TestDb bySample;
    runSampleScriptsBefore(bySample.db(), QStringLiteral("13_transfers.sql"));
    runSampleScript(bySample.db(), QStringLiteral("13_transfers.sql"));
    TestDb bySave;
    runSampleScriptsBefore(bySave.db(), QStringLiteral("13_transfers.sql"));
    {
        resetLoginState();
        // The save takes its user from the login state, so the two transfers are numbered in AD's
        // series under the fixed clock.
        loginState().userId = QStringLiteral("AD");
        clock::FixedClock day(QDate(2026, 12, 15));
        ShopTransfer out;
        out.tanggal = QDate(2026, 12, 14);
        out.ket = QStringLiteral("Isi etalase minggu ini");
        out.lines = {{"GLA-002", "Gula Merah Aren 500 g", 2, "DUS"},
                     {"MIE-002", "Indomie Soto 70 g", 24, "PCS"},
                     {"AMN-002", "Air Mineral 1500 ml", 1, "DUS"}};
        // No reference is set on this first transfer, so the sample's row must match whatever the
        // save stores for an unset reference.
        saveTransfer(bySave.db(), out);
        ShopTransfer back;
        back.direction = ShopTransferDirection::ToWarehouse;
        back.tanggal = QDate(2026, 12, 15);
        back.noRef = QStringLiteral("RAK-02");
        back.ket = QStringLiteral("Gula kembali ke gudang");
        back.lines = {{"GLA-002", "Gula Merah Aren 500 g", 10, "PCS"}};
        saveTransfer(bySave.db(), back);
        resetLoginState();
    }
    // Compares headers, detail rows, the stock columns and every user's CT counter, each in a
    // fixed order so the row lists can be compared directly.
    for (const char* sql : {"SELECT nomor, tanggal, no_ref, ket FROM hmutasi ORDER BY nomor",
                            "SELECT nomor, kode, nama, jumlah, satuan, BARCODE FROM dmutasi ORDER BY ID",
                            "SELECT kode, jumlah_akhir, jumlah_etalase, hpp, masuk, keluar FROM barang ORDER BY kode",
                            "SELECT user_id, CT FROM hitung ORDER BY user_id"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(queryLines(bySample.db(), QLatin1String(sql)), queryLines(bySave.db(), QLatin1String(sql)));
    }
}

}  // namespace
