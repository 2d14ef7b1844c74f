/*
 * Checks saveAssembling. The finished good's cost is averaged over warehouse and shop-window
 * stock, and the materials go out of stock at their current cost, rounded to the sen as each line
 * shows it. The journal rows are merged by account. Every refusal, and a failure midway, leaves
 * nothing written, the save lock free and the counters unmoved. The helpers read tables back as
 * "|"-joined strings, and expectNothingWritten checks the fixture's opening figures: the parcel 5
 * in the warehouse at 1,000, and M1 40.
 */
#include "assembling_fixture.h"
#include "core/save_lock.h"
#include "ledger/books_check.h"
#include "masterdata/stock_card.h"

#include <QRegularExpression>
#include <functional>
#include <random>

using namespace bx;
using namespace bx::test;

namespace {

class AssemblingSave : public AssemblingTest {
protected:
    // The rows of `sql` joined by "|", numbers without trailing zeros.
    std::vector<QString> lines(const QString& sql) {
        // Numbers come back with six decimals. Only cells of that shape are trimmed, so
        // "2400.000000" becomes "2400" and "250.500000" becomes "250.5", while document numbers
        // and codes stay as they are.
        static const QRegularExpression number(QStringLiteral("^-?\\d+\\.\\d{6}$"));
        static const QRegularExpression zeros(QStringLiteral("\\.?0+$"));
        std::vector<QString> out;
        // The row is taken by value so its cells can be trimmed in place.
        for (QStringList row : queryRows(db(), sql)) {
            for (QString& cell : row)
                if (number.match(cell).hasMatch()) cell.remove(zeros);
            out.push_back(row.join(QLatin1Char('|')));
        }
        return out;
    }
    // The column name goes into the SQL text, so it is only ever given the test's own literal
    // column names.
    double itemValue(const QString& kode, const char* column) {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM barang WHERE kode = ?").arg(QLatin1String(column)), {kode})
            .toDouble();
    }
    // The card rows of the assembling, as "kode|namaP|masuk|keluar|harga|sisa".
    std::vector<QString> cardRows() {
        // Rows come in id order, the order the save wrote them: the finished good first, then the
        // materials line by line.
        return lines(
            QStringLiteral("SELECT inv_code, namaP, masuk, keluar, harga, sisa FROM keluar_masuk2 "
                           "ORDER BY id"));
    }
    std::vector<QString> journalRows() {
        return lines(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal ORDER BY id"));
    }
    void expectNothingWritten() {
        for (const char* table : {"hproduksi", "dproduksi", "hjurnal", "djurnal", "keluar_masuk2"})
            EXPECT_EQ(rowCount(db(), QLatin1String(table)), 0) << table;
        EXPECT_TRUE(saveLockFree(db()));
        EXPECT_EQ(counter(Counter::pp), 0);
        EXPECT_EQ(counter(Counter::GL), 0);
        EXPECT_DOUBLE_EQ(itemValue("PRC", "jumlah_akhir"), 5);
        EXPECT_DOUBLE_EQ(itemValue("PRC", "hpp"), 1000);
        EXPECT_DOUBLE_EQ(itemValue("M1", "jumlah_akhir"), 40);
    }
};

// Returns the AppError's text, or an empty string when f throws nothing. Any other exception
// passes through to the test.
QString refusalOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.text();
    }
    return {};
}

// Ten parcels from 12 x Sirup at 2,000 = 24,000: unit cost 2,400; the parcel
// had 5 + 3 at 1,000, so its average is (8 x 1,000 + 10 x 2,400) / 18 =
// 32,000 / 18 = 1,777.777...; the warehouse holds 5 + 10 = 15, the shop
// window still 3, the card shows 10 in and 18 in stock.
TEST_F(AssemblingSave, TheFinishedGoodIsAveragedOverBothPlacesAndTheMaterialsGoOut) {
    // With the pp counter at 0, the first save takes the first number of the series.
    const SavedAssembling saved = saveAssembling(db(), parcel(10, {material("M1", 12)}));
    EXPECT_EQ(saved.nomor, QStringLiteral("PP0324A10001"));
    EXPECT_DOUBLE_EQ(saved.total, 24000);
    EXPECT_DOUBLE_EQ(saved.unitCost, 2400);
    // The average runs over both places (5 warehouse + 3 window), not only over the warehouse,
    // where the new parcels land.
    EXPECT_NEAR(itemValue("PRC", "hpp"), 32000.0 / 18.0, 1e-9);
    // The card row keeps the cost the assembling left.
    EXPECT_NEAR(db().scalar(QStringLiteral("SELECT hpp FROM keluar_masuk2 WHERE inv_code = 'PRC' ORDER BY id DESC "
                                           "LIMIT 1"))
                    .toDouble(),
                32000.0 / 18.0, 1e-9);
    // The 10 made go to the warehouse only, so the window keeps its 3.
    EXPECT_DOUBLE_EQ(itemValue("PRC", "jumlah_akhir"), 15);
    EXPECT_DOUBLE_EQ(itemValue("PRC", "jumlah_etalase"), 3);
    EXPECT_DOUBLE_EQ(itemValue("PRC", "masuk"), 10);
    EXPECT_DOUBLE_EQ(itemValue("M1", "jumlah_akhir"), 28);  // 40 - 12
    EXPECT_DOUBLE_EQ(itemValue("M1", "keluar"), 12);
    EXPECT_EQ(cardRows(), (std::vector<QString>{"PRC|Assembling|10|0|2400|18", "M1|PRC(Produksi)|0|12|2000|28"}));
    // The finished-goods account 01.1402 is debited and the materials account 01.1401 credited,
    // each with the whole 24,000.
    EXPECT_EQ(journalRows(), (std::vector<QString>{"01.1402|24000|0", "01.1401|0|24000"}));
    EXPECT_EQ(lines("SELECT no_ref, kode, jumlah FROM hjurnal"), (std::vector<QString>{"PP0324A10001|hpp|24000"}));
    EXPECT_EQ(lines("SELECT nomor, kode, nama, jumlah, satuan, hpp, \"group\" FROM hproduksi"),
              (std::vector<QString>{"PP0324A10001|PRC|Parcel|10|PCS|2400|Parcel Lebaran"}));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kBarangJadi).saldo1, 24000);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kBahan).saldo1, -24000);
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_EQ(counter(Counter::pp), 1);
}

// Four materials, one in the big unit, one on the parcel's own account:
//   M1  3 PCS x 2,000         =  6,000   (materials)
//   M2  2 DUS x 500 x 12      = 12,000   (materials; 24 PCS out, card 500 a PCS)
//   M3  2 PCS x 1,500         =  3,000   (finished goods: credited on the debit row)
//   M4  4 PCS x 250.5         =  1,002   (materials)
// total 22,002; materials account credited 6,000 + 12,000 + 1,002 = 19,002.
TEST_F(AssemblingSave, LinesArePricedAtTheCurrentCostAndMergedByAccount) {
    // The current cost differs from the 1,800 the line carries, so the test shows which one the
    // save takes.
    db().exec(QStringLiteral("UPDATE barang SET hpp = 2000 WHERE kode = 'M1'"));
    // The screen showed older costs: the save posts the current ones.
    const SavedAssembling saved =
        saveAssembling(db(), parcel(2, {material("M1", 3, "PCS", 1800), material("M2", 2, "DUS", 5000),
                                        material("M3", 2), material("M4", 4)}));
    EXPECT_DOUBLE_EQ(saved.total, 22002);
    // Unit cost is 22,002 / 2 parcels = 11,001.
    EXPECT_DOUBLE_EQ(saved.unitCost, 11001);
    // M2's price is per DUS, 500 x 12 = 6,000, not the item's per-PCS cost.
    EXPECT_EQ(lines("SELECT kode, jumlah, satuan, harga, total FROM dproduksi ORDER BY id"),
              (std::vector<QString>{"M1|3|PCS|2000|6000", "M2|2|DUS|6000|12000", "M3|2|PCS|1500|3000",
                                    "M4|4|PCS|250.5|1002"}));
    // M3 sits on the finished-goods account, so its 3,000 becomes the credit on that account's
    // single merged row instead of a third row.
    EXPECT_EQ(journalRows(), (std::vector<QString>{"01.1402|22002|3000", "01.1401|0|19002"}));
    EXPECT_DOUBLE_EQ(itemValue("M2", "jumlah_akhir"), 6);  // 30 - 24
    EXPECT_DOUBLE_EQ(itemValue("M2", "keluar"), 24);
    // Index 2 is M2, after the parcel's row and M1's. The card counts in PCS: 24 out at 500 each.
    EXPECT_EQ(cardRows()[2], QStringLiteral("M2|PRC(Produksi)|0|24|500|6"));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kBarangJadi).saldo1, 19002);  // 22,002 - 3,000
    EXPECT_DOUBLE_EQ(totalsOf(db(), kBahan).saldo1, -19002);
}

// A material of 123,456,789.25 is carried to the sen.
TEST_F(AssemblingSave, LargeAmountsStayExact) {
    db().exec(QStringLiteral("UPDATE barang SET hpp = 123456789.25 WHERE kode = 'M4'"));
    saveAssembling(db(), parcel(1, {material("M4", 1)}));
    // Compared as text after trimming, so any float drift in the journal amounts would show here.
    EXPECT_EQ(journalRows(), (std::vector<QString>{"01.1402|123456789.25|0", "01.1401|0|123456789.25"}));
    EXPECT_EQ(db().scalar("SELECT jumlah FROM hjurnal").toDouble(), 123456789.25);
}

// A cost of many decimals is priced as the line shows it: 2,000 / 3 =
// 666.666... shows 666.67, and 3 x 666.67 = 2,000.01.
TEST_F(AssemblingSave, APriceIsTakenToTheSenAsTheLineShowsIt) {
    // The cost is computed by the database, leaving a many-decimal value in barang.hpp.
    db().exec(QStringLiteral("UPDATE barang SET hpp = 2000.0 / 3 WHERE kode = 'M1'"));
    const SavedAssembling saved = saveAssembling(db(), parcel(1, {material("M1", 3)}));
    // The price is rounded to 666.67 before it is multiplied, which gives 2,000.01 rather than
    // 2,000.
    EXPECT_DOUBLE_EQ(saved.total, 2000.01);
    EXPECT_EQ(lines("SELECT harga, total FROM dproduksi"), (std::vector<QString>{"666.67|2000.01"}));
}

TEST_F(AssemblingSave, RefusalsWriteNothingAndLeaveTheLockFree) {
    struct Case {
        const char* what;
        std::function<void(Assembling&)> change;
        std::function<void(Database&)> meanwhile;  // on another workstation
        const char* message;
    };
    // Each message is matched as a substring of the refusal text, so some cases check only a
    // telling part, such as "baris 2". The lowercase "prc" case shows codes are compared without
    // regard to case.
    const std::vector<Case> cases = {
        {"no remark", [](Assembling& a) { a.ket.clear(); }, {}, "Masih ada data yang belum diisi: Keterangan !"},
        {"no line", [](Assembling& a) { a.lines.clear(); }, {}, "Masih ada data yang belum diisi: Detail Bahan Baku !"},
        {"a line without its code",
         [](Assembling& a) { a.lines[1].kode.clear(); },
         {},
         "Masih ada data yang belum diisi: Kode !"},
        {"a line without its unit",
         [](Assembling& a) { a.lines[1].satuan.clear(); },
         {},
         "Masih ada data yang belum diisi: Satuan !"},
        {"quantity 0", [](Assembling& a) { a.jumlah = 0; }, {}, "Maaf Jumlah salah! "},
        {"quantity below 0", [](Assembling& a) { a.jumlah = -2; }, {}, "Maaf Jumlah salah! "},
        {"a line of 0", [](Assembling& a) { a.lines[1].jumlah = 0; }, {}, "baris 2"},
        {"the finished good as a line",
         [](Assembling& a) { a.lines.push_back(material("prc", 1)); },
         {},
         "Barang jadi PRC tidak boleh menjadi bahan baku (baris 3) !"},
        {"a foreign unit",
         [](Assembling& a) { a.lines[1].satuan = "KG"; },
         {},
         "Satuan KG pada baris 2 bukan satuan barang M2 (PCS atau DUS) !"},
        {"an unknown material", [](Assembling& a) { a.lines[0].kode = "ZZ"; }, {}, "Kode barang ZZ pada baris 1"},
        // 2 DUS + 7 PCS = 31 against 30.
        {"more than the warehouse holds",
         [](Assembling& a) { a.lines.push_back(material("M2", 7)); },
         {},
         "Stok Biskuit (M2) di gudang tidak mencukupi"},
        // The parcel stands at -4: making 4 leaves it at 0.
        {"a final stock of 0", [](Assembling& a) { a.jumlah = 4; },
         [](Database& d) { d.exec("UPDATE barang SET jumlah_akhir = -7 WHERE kode = 'PRC'"); },
         " Assembling menghasilkan barang jadi dengan jumlah akhir = 0, silahkan ulangi... "},
        {"a material sold out meanwhile", [](Assembling&) {},
         [](Database& d) { d.exec("UPDATE barang SET jumlah_akhir = 0 WHERE kode = 'M1'"); },
         "Stok Sirup (M1) di gudang tidak mencukupi"},
        // Last: both materials cost nothing now, the total is 0; the first
        // line's price is named.
        {"materials of no cost", [](Assembling&) {},
         [](Database& d) { d.exec("UPDATE barang SET hpp = 0 WHERE kode IN ('M1', 'M2')"); },
         "Masih ada data yang belum diisi: Harga Satuan !"},
    };
    // The cases run in order on one database. A refusal writes nothing, but a case's meanwhile
    // change stays unless it is undone below. The zero-cost case comes last because costs are
    // never restored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same parcel of 3 made from 2 M1 and 2 DUS of M2, then applies
        // its own change.
        Assembling doc = parcel(3, {material("M1", 2), material("M2", 2, "DUS")});
        c.change(doc);
        std::unique_ptr<Database> other;
        if (c.meanwhile) {
            // A second connection stands for another workstation changing stock or cost after the
            // document was filled in.
            other = m_db.openSecond();
            c.meanwhile(*other);
        }
        // The streamed text is only evaluated when the check fails, so the second save runs only
        // to show the refusal actually given.
        EXPECT_TRUE(refusalOf([&] { saveAssembling(db(), doc); }).contains(QLatin1String(c.message)))
            << refusalOf([&] { saveAssembling(db(), doc); }).toStdString();
        for (const char* table : {"hproduksi", "dproduksi", "hjurnal", "djurnal", "keluar_masuk2"})
            EXPECT_EQ(rowCount(db(), QLatin1String(table)), 0) << table;
        EXPECT_TRUE(saveLockFree(db()));
        EXPECT_EQ(counter(Counter::pp), 0);
        if (other) {
            // Puts back the parcel's 5 and M1's 40, the figures the later cases and the fixture
            // start from.
            other->exec("UPDATE barang SET jumlah_akhir = 5 WHERE kode = 'PRC'");
            other->exec("UPDATE barang SET jumlah_akhir = 40 WHERE kode = 'M1'");
        }
    }
}

// The material card rows cannot be written (after the journal): everything
// rolls back, the lock is free and the counters stand.
TEST_F(AssemblingSave, AFailureAfterTheJournalRollsEverythingBack) {
    // PostgreSQL needs a trigger function, while SQLite raises inline. Either way the trigger
    // fires only for M1's card row, so the parcel's row and the journal are already written when
    // the save fails.
    if (db().engine() == Engine::Postgres) {
        db().exec(
            QStringLiteral("CREATE FUNCTION refuse_m1() RETURNS trigger AS $$ BEGIN "
                           "IF NEW.inv_code = 'M1' THEN RAISE EXCEPTION 'disk penuh'; END IF; RETURN NEW; END $$ "
                           "LANGUAGE plpgsql;"));
        db().exec(
            QStringLiteral("CREATE TRIGGER refuse_m1 BEFORE INSERT ON keluar_masuk2 FOR EACH ROW "
                           "EXECUTE FUNCTION refuse_m1()"));
    } else {
        db().exec(
            QStringLiteral("CREATE TRIGGER refuse_m1 BEFORE INSERT ON keluar_masuk2 WHEN NEW.inv_code = 'M1' "
                           "BEGIN SELECT RAISE(ABORT, 'disk penuh'); END"));
    }
    const QString shown = refusalOf([&] { saveAssembling(db(), parcel(10, {material("M1", 12)})); });
    // The shown refusal carries the database's own message.
    EXPECT_TRUE(shown.contains(QLatin1String("disk penuh"))) << shown.toStdString();
    // Both counters staying at 0 shows that no number was used up by the failed save.
    expectNothingWritten();
}

// A series of assemblings of random make-up: every journal balances and the
// running totals are their lines, each item's stock is its opening stock
// plus the card's movements, and the parcel's average follows
// (Q x old + q x unit cost) / (Q + q) at each step.
TEST_F(AssemblingSave, ASeriesKeepsTheBooksTheCardAndTheAverage) {
    // Materials get enough stock that no random series can run short: at most 12 x 4 lines x 108
    // PCS (9 DUS of M2) = 5,184.
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 100000 WHERE kode <> 'PRC'"));
    // A fixed seed keeps the series the same on every run.
    std::mt19937 random(53);
    const QStringList codes{"M1", "M2", "M3", "M4"};
    double stock = 8, average = 1000;  // the parcel: 5 + 3 at 1,000
    // M2 is costed per DUS, since its lines are drawn in DUS below.
    const std::map<QString, double> cost{{"M1", 2000}, {"M2", 500 * 12}, {"M3", 1500}, {"M4", 250.5}};
    for (int n = 0; n < 12; ++n) {
        std::vector<AssemblingLine> materials;
        double total = 0;
        // One to four lines, and a code may be drawn more than once in the same assembling.
        const int count = 1 + int(random() % 4);
        for (int i = 0; i < count; ++i) {
            const QString kode = codes[int(random() % 4)];
            const double jumlah = 1 + double(random() % 9);
            materials.push_back(material(kode, jumlah, kode == "M2" ? "DUS" : "PCS"));
            total += jumlah * cost.at(kode);
        }
        const double made = 1 + double(random() % 5);
        Assembling doc = parcel(made, materials);
        doc.nomor.clear();
        saveAssembling(db(), doc);
        // total / made is the save's unit cost. For example, from 8 at 1,000, making 2 for 6,000
        // gives (8,000 + 6,000) / 10 = 1,400.
        average = (stock * average + made * (total / made)) / (stock + made);
        stock += made;
        // ASSERT stops at the first step that drifts, since every later average builds on it.
        ASSERT_NEAR(itemValue("PRC", "hpp"), average, 1e-6) << "after assembling " << n + 1;
    }
    // The parcel's stock is checked over both places, matching the stock the average was taken
    // over.
    EXPECT_DOUBLE_EQ(itemValue("PRC", "jumlah_akhir") + itemValue("PRC", "jumlah_etalase"), stock);
    const std::map<QString, double> opening{{"PRC", 8}, {"M1", 100000}, {"M2", 100000}, {"M3", 100000}, {"M4", 100000}};
    for (const auto& [kode, before] : opening) {
        const double moved =
            db().scalar("SELECT COALESCE(SUM(masuk - keluar), 0) FROM keluar_masuk2 WHERE inv_code = ?", {kode})
                .toDouble();
        EXPECT_DOUBLE_EQ(itemValue(kode, "jumlah_akhir") + itemValue(kode, "jumlah_etalase"), before + moved)
            << kode.toStdString();
    }
    EXPECT_EQ(rowCount(db(), "hproduksi"), 12);
    expectBooksAreTheirLines(db());
    expectDocumentNumbersSound(db());
}

}  // namespace
