// What the purchase save and the purchase order save and update accept, as
// if no screen had checked anything: each bad input is refused before the
// lock with a message naming the line or the box, and the books, counters
// and lock stay exactly as they were.
#include "platform/errors.h"
#include "purchase_receipt_fixture.h"

#include <algorithm>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

// Every table the three saves write, whole, and the save lock.
std::vector<QString> books(Database& db) {
    // Reads every row of each table and sorts them, so the order rows come back in does not
    // matter. Each table's rows sit under a header with its name and row count, and two snapshots
    // compare equal only if nothing was written, the save lock's table included.
    std::vector<QString> out;
    for (const char* table :
         {"hpembelian", "dpembelian", "horbeli", "dorbeli", "jhutang", "hjurnal", "djurnal", "hutang", "dtrhutang",
          "keluar_masuk2", "barang", "coa", "pemasok", "bg", "hitung", "status"}) {
        std::vector<QString> rows = queryLines(db, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        std::sort(rows.begin(), rows.end());
        out.push_back(QStringLiteral("== %1 (%2)").arg(QLatin1String(table)).arg(rows.size()));
        out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
}

// Selects which save a case calls. Purchase and FromOrder both call savePurchase and differ only
// in the document they start from.
enum class Save { Purchase, FromOrder, Order, OrderUpdate };

class PurchaseInputChecks : public PurchaseReceiptTest {
protected:
    void SetUp() override {
        PurchaseReceiptTest::SetUp();
        // An open order of 10 boxes of tea with freight, to receive from, and
        // another one to correct.
        m_orderLineId =
            addOrder(db(), QStringLiteral("PO0324A10001"), {{"B02", "Teh Celup", 10, "DUS", 24000}}, 50000)[0];
        addOrder(db(), QStringLiteral("PO0324A10002"), {{"B03", "Kertas HVS", 2, "BOX", 150000}});
    }
    qint64 m_orderLineId = 0;
};

// Sugar by the sack and tea by the piece, 5,000 freight, nothing paid: a
// payable of 1,105,000.00 that needs its due date.
PurchaseDocument directPurchase() {
    // 100 × 1,000 + 2 × 500,000 = 1,100,000 of lines, plus 5,000 freight.
    return purchaseOf(
        {purchaseLine("B02", "Teh Celup", 100, "PCS", 1000), purchaseLine("B01", "Gula Pasir", 2, "KARUNG", 500000)},
        5000, 0, 0);
}

PurchaseOrderDocument newOrder() {
    // 12 × 1,500 + 2 × 150,000 = 318,000. The second amount does not enter that total. Its number
    // follows the two orders stored in SetUp.
    PurchaseOrderDocument doc = orderOf(
        {orderLine("B02", "Teh Celup", 12, "PCS", 1500), orderLine("B03", "Kertas HVS", 2, "BOX", 150000)}, 0, 50000);
    doc.nomor = QStringLiteral("PO0324A10003");
    return doc;
}

// Each case starts from a document that saves, makes one change and must get a ValidationError
// whose text is exactly the one given. The database must then hold what it held just before the
// save, and the lock must be free.
TEST_F(PurchaseInputChecks, BadInputsAreRefusedBeforeTheLockAndWriteNothing) {
    struct Case {
        const char* name;
        Save save;
        std::function<void(PurchaseDocument&, PurchaseOrderDocument&, Database&)> change;
        QString text;
        const char* box = "";  // the box the keys go to, where the refusal names one
    };
    using P = PurchaseDocument;
    using O = PurchaseOrderDocument;
    const QString notANumber = QStringLiteral("Jumlah, harga atau total pada baris 1 bukan angka !");
    const QString notPositive = QStringLiteral("Jumlah pada baris 1 harus lebih dari 0 !");
    const std::vector<Case> cases = {
        // The purchase.
        {"line total not quantity x price (100 x 1,000.00 saved as 1.00)", Save::Purchase,
         [](P& p, O&, Database&) {
             // The sixth argument is the typed line total, 1 instead of 100,000. fillTotals brings
             // the document totals back in line, so only the line is wrong.
             p.lines[0] = purchaseLine("B02", "Teh Celup", 100, "PCS", 1000, 1);
             fillTotals(p, 5000, 0, 0);
         },
         QStringLiteral("Total pada baris 1 (1.00) tidak sama dengan jumlah x harga (100,000.00) !")},
        {"subtotal not the lines' sum", Save::Purchase,
         [](P& p, O&, Database&) { p.subtotal = QStringLiteral("1,000,000.00"); },
         QStringLiteral("Total pembelian tidak sama dengan jumlah baris, biaya kirim dan PPN. "
                        "Periksa kembali transaksi Anda !")},
        {"zero quantity with an amount", Save::Purchase,
         [](P& p, O&, Database&) { p.lines[0].jumlah = QStringLiteral("0"); }, notPositive},
        {"a purchase of -5", Save::Purchase,
         [](P& p, O&, Database&) {
             // fillTotals recomputes the totals for the −5 line, so the only fault left is the
             // quantity.
             p.lines[0] = purchaseLine("B02", "Teh Celup", -5, "PCS", 1000);
             fillTotals(p, 0, 0, 0);
         },
         notPositive},
        {"a negative price", Save::Purchase,
         [](P& p, O&, Database&) {
             p.lines[0] = purchaseLine("B02", "Teh Celup", 5, "PCS", -1000);
             fillTotals(p, 0, 0, 0);
         },
         QStringLiteral("Harga pada baris 1 tidak boleh negatif !")},
        {"a negative freight", Save::Purchase, [](P& p, O&, Database&) { fillTotals(p, -5000, 0, 0); },
         QStringLiteral("Biaya Kirim tidak boleh negatif !")},
        {"a negative VAT", Save::Purchase, [](P& p, O&, Database&) { fillTotals(p, 5000, -110000, 0); },
         QStringLiteral("PPN tidak boleh negatif !")},
        {"a payment of -100", Save::Purchase, [](P& p, O&, Database&) { fillTotals(p, 5000, 0, -100); },
         QStringLiteral("Jumlah tidak boleh negatif !")},
        {"a payment with three decimals", Save::Purchase,
         [](P& p, O&, Database&) { p.jumlahBayar = QStringLiteral("1,104,999.999"); },
         QStringLiteral("Jumlah paling banyak dua angka di belakang titik !")},
        {"a price with three decimals", Save::Purchase,
         [](P& p, O&, Database&) { p.lines[0].harga = QStringLiteral("1,000.001"); },
         QStringLiteral("Harga pada baris 1 paling banyak dua angka di belakang titik !")},
        {"a line total beyond the books (2 x 999,999,999,999.99)", Save::Purchase,
         [](P& p, O&, Database&) {
             p.lines[0].jumlah = QStringLiteral("2");
             p.lines[0].harga = QStringLiteral("999,999,999,999.99");
             p.lines[0].total = p.lines[0].dpp = QStringLiteral("1,999,999,999,999.98");
         },
         QStringLiteral("Total pada baris 1 terlalu besar, paling banyak 999,999,999,999.99 !")},
        {"lines whose sum is beyond the books", Save::Purchase,
         [](P& p, O&, Database&) {
             // 2 × 600,000,000,000 = 1,200,000,000,000, which is over the 999,999,999,999.99 limit
             // even though each line and the capped subtotal fit.
             p.lines = {purchaseLine("B02", "Teh Celup", 1, "PCS", 600000000000.0),
                        purchaseLine("B02", "Teh Celup", 1, "PCS", 600000000000.0)};
             p.subtotal = QStringLiteral("999,999,999,999.99");  // the most a box can show
             p.totals = p.sisa = QString();
         },
         QStringLiteral("Total terlalu besar, paling banyak 999,999,999,999.99 !")},
        {"a quantity beyond 999,999,999", Save::Purchase,
         [](P& p, O&, Database&) { p.lines[0].jumlah = QStringLiteral("1,000,000,000"); },
         QStringLiteral("Jumlah pada baris 1 terlalu besar, paling banyak 999,999,999 !")},
        {"a quantity with five decimals", Save::Purchase,
         [](P& p, O&, Database&) { p.lines[0].jumlah = QStringLiteral("100.00001"); },
         QStringLiteral("Jumlah pada baris 1 paling banyak empat angka di belakang titik !")},
        {"a price of \"1.234,50\" (read as 1.2345 before)", Save::Purchase,
         [](P& p, O&, Database&) {
             // Read with a decimal comma, 1 × 1,234.50 would match the total given. The refusal
             // therefore comes from the number's form alone.
             p.lines[0].jumlah = QStringLiteral("1");
             p.lines[0].harga = QStringLiteral("1.234,50");
             p.lines[0].total = p.lines[0].dpp = QStringLiteral("1,234.50");
         },
         notANumber},
        {"a freight of \"1.234,50\"", Save::Purchase,
         [](P& p, O&, Database&) { p.biayaKirim = QStringLiteral("1.234,50"); },
         QStringLiteral("Nilai Biaya Kirim bukan angka !")},
        {"a quantity of \"5 000\"", Save::Purchase,
         [](P& p, O&, Database&) { p.lines[0].jumlah = QStringLiteral("5 000"); }, notANumber},
        {"a purchase date of 31/02", Save::Purchase, [](P& p, O&, Database&) { p.tanggal = QDate(2024, 2, 31); },
         QStringLiteral("Tanggal transaksi tidak valid !")},
        // A due date left out falls due by the supplier's terms
        // (purchase_terms_test.cpp); one typed must be one the shop's years hold.
        {"a due date beyond the shop's years with a payable", Save::Purchase,
         [](P& p, O&, Database&) { p.jatuhTempo = QDate(2100, 1, 1); },
         QStringLiteral("Tanggal jatuh tempo 01/01/2100 tidak bisa dipakai : tahun harus dari 1900 sampai 2099 !")},
        {"a due date before the purchase", Save::Purchase,
         [](P& p, O&, Database&) { p.jatuhTempo = QDate(2024, 3, 13); },
         QStringLiteral("Tanggal jatuh tempo tidak boleh sebelum tanggal transaksi !")},
        {"a tax base above the line total", Save::Purchase,
         [](P& p, O&, Database&) {
             // A dpp of 120,000 on a 100,000 line implies a VAT of −20,000, and the message shows
             // both parts.
             p.lines[0] = purchaseLine("B02", "Teh Celup", 100, "PCS", 1000, 100000, 120000);
             fillTotals(p, 5000, 0, 0);
         },
         QStringLiteral("DPP dan PPN pada baris 1 (120,000.00 + -20,000.00) tidak sesuai dengan total baris "
                        "(100,000.00) !")},
        {"a line VAT that does not make up the total", Save::Purchase,
         [](P& p, O&, Database&) {
             // 90,090.09 + 5.00 falls far short of 100,000, so the line's VAT does not complete
             // its total.
             p.lines[0] = purchaseLine("B02", "Teh Celup", 100, "PCS", 1000, 100000, 90090.09);
             p.lines[0].ppn = QStringLiteral("5.00");
             fillTotals(p, 5000, 9909.91, 0);
         },
         QStringLiteral("DPP dan PPN pada baris 1 (90,090.09 + 5.00) tidak sesuai dengan total baris (100,000.00) !")},
        // A purchase "Dari Order".
        {"from an order: -1 box", Save::FromOrder,
         [](P& p, O&, Database&) {
             // The order line id is carried over, so the replaced line stays tied to the order
             // while its quantity becomes −1.
             const qint64 id = p.lines[0].orderLineId;
             p.lines[0] = purchaseLine("B02", "Teh Celup", -1, "DUS", 24000);
             p.lines[0].orderLineId = id;
         },
         notPositive},
        {"from an order: line total not quantity x price", Save::FromOrder,
         [](P& p, O&, Database&) { p.lines[0].total = p.lines[0].dpp = QStringLiteral("24,000.00"); },
         QStringLiteral("Total pada baris 1 (24,000.00) tidak sama dengan jumlah x harga (120,000.00) !")},
        {"from an order: a quantity of \"1.234,5\"", Save::FromOrder,
         [](P& p, O&, Database&) { p.lines[0].jumlah = QStringLiteral("1.234,5"); }, notANumber},
        {"from an order: a down payment of -1", Save::FromOrder,
         [](P& p, O&, Database&) { p.uangMuka = QStringLiteral("-1.00"); },
         QStringLiteral("Uang Muka tidak boleh negatif !")},
        // The freight is refused for what it is before the question about
        // the order's rest is asked (1,000,000,000,000.00 is above the
        // 50,000.00 left too).
        {"from an order: a negative freight", Save::FromOrder, [](P& p, O&, Database&) { fillTotals(p, -5000, 0, 0); },
         QStringLiteral("Biaya Kirim tidak boleh negatif !")},
        {"from an order: a freight of \"5.000,00\"", Save::FromOrder,
         [](P& p, O&, Database&) { p.biayaKirim = QStringLiteral("5.000,00"); },
         QStringLiteral("Nilai Biaya Kirim bukan angka !")},
        {"from an order: a freight with three decimals", Save::FromOrder,
         [](P& p, O&, Database&) { p.biayaKirim = QStringLiteral("25,000.001"); },
         QStringLiteral("Biaya Kirim paling banyak dua angka di belakang titik !")},
        {"from an order: a freight beyond the books", Save::FromOrder,
         [](P& p, O&, Database&) { fillTotals(p, 1000000000000.0, 0, 0); },
         QStringLiteral("Biaya Kirim terlalu besar, paling banyak 999,999,999,999.99 !")},
        {"from an order: terms that carry the due date beyond the shop's years", Save::FromOrder,
         [](P& p, O&, Database& db) {
             // The due date is cleared so the terms set it: 999 days after 1 June 2099 is 25
             // February 2102, past 2099. The terms update is undone by the case's rollback.
             db.exec(QStringLiteral("UPDATE pemasok SET termin = 999 WHERE kode = ?"), {p.kodePemasok.trimmed()});
             p.tanggal = QDate(2099, 6, 1);
             p.jatuhTempo = QDate();
         },
         QStringLiteral("Tanggal jatuh tempo 25/02/2102 tidak bisa dipakai : tahun harus dari 1900 sampai 2099 !")},
        // A new order.
        {"order: line total not quantity x price", Save::Order,
         [](P&, O& o, Database&) {
             // 12 × 1,500 = 18,000 against a line total of 1.00.
             o.lines[0].total = QStringLiteral("1.00");
             fillOrderTotals(o, 0, 50000);
         },
         QStringLiteral("Total pada baris 1 (1.00) tidak sama dengan jumlah x harga (18,000.00) !")},
        {"order: a negative price", Save::Order,
         [](P&, O& o, Database&) {
             o.lines[0] = orderLine("B02", "Teh Celup", 12, "PCS", -1500);
             fillOrderTotals(o, 0, 50000);
         },
         QStringLiteral("Harga pada baris 1 tidak boleh negatif !")},
        {"order: a negative freight", Save::Order, [](P&, O& o, Database&) { fillOrderTotals(o, -5000, 50000); },
         QStringLiteral("Biaya Kirim tidak boleh negatif !")},
        {"order: a quantity with five decimals", Save::Order,
         [](P&, O& o, Database&) { o.lines[0].jumlah = QStringLiteral("12.00001"); },
         QStringLiteral("Jumlah pada baris 1 paling banyak empat angka di belakang titik !")},
        {"order: a price of \"1.500,00\"", Save::Order,
         [](P&, O& o, Database&) { o.lines[0].harga = QStringLiteral("1.500,00"); }, notANumber},
        {"order: a down payment with three decimals", Save::Order,
         [](P&, O& o, Database&) { o.uangMuka = QStringLiteral("50,000.001"); },
         QStringLiteral("Bayar di Muka paling banyak dua angka di belakang titik !")},
        {"order: a line total beyond the books", Save::Order,
         [](P&, O& o, Database&) { o.lines[0] = orderLine("B02", "Teh Celup", 10, "PCS", 100000000000.0); },
         QStringLiteral("Total pada baris 1 terlalu besar, paling banyak 999,999,999,999.99 !")},
        {"order: an order date of 31/02", Save::Order, [](P&, O& o, Database&) { o.tanggal = QDate(2024, 2, 31); },
         QStringLiteral("Tanggal transaksi tidak valid !"), "Tanggal"},
        {"order: a delivery date of 31/04", Save::Order, [](P&, O& o, Database&) { o.tglKirim = QDate(2024, 4, 31); },
         QStringLiteral("Tanggal kirim tidak valid !"), "Tanggal Kirim"},
        // The correction of an order.
        {"update: line total not quantity x price", Save::OrderUpdate,
         [](P&, O& o, Database&) {
             o.lines[1].total = QStringLiteral("30,000.00");
             fillOrderTotals(o, 0, 0);
         },
         QStringLiteral("Total pada baris 2 (30,000.00) tidak sama dengan jumlah x harga (300,000.00) !")},
        {"update: a quantity of -2", Save::OrderUpdate,
         [](P&, O& o, Database&) {
             o.lines[0] = orderLine("B02", "Teh Celup", -2, "PCS", 1500);
             fillOrderTotals(o, 0, 0);
         },
         notPositive},
        {"update: a freight of \"5.000,00\"", Save::OrderUpdate,
         [](P&, O& o, Database&) { o.biayaKirim = QStringLiteral("5.000,00"); },
         QStringLiteral("Nilai Biaya Kirim bukan angka !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening a transaction per case lets the rollback below undo both the case's own database
        // change and anything else, so each case starts from the SetUp state.
        m_db.db().begin();  // each case's change to the database is undone after it
        PurchaseDocument purchase =
            c.save == Save::FromOrder
                ? orderPurchase(QStringLiteral("PO0324A10001"), {{m_orderLineId, "B02", 5, "DUS", 24000}}, 0, 0, 25000)
                : directPurchase();
        PurchaseOrderDocument order = newOrder();
        if (c.save == Save::OrderUpdate) {
            order.nomor = QStringLiteral("PO0324A10002");
            fillOrderTotals(order, 0, 0);
        }
        c.change(purchase, order, db());
        // The snapshot is taken after the case's change, so only what the save itself writes can
        // make the two differ.
        const std::vector<QString> before = books(db());
        try {
            switch (c.save) {
                case Save::Purchase:
                case Save::FromOrder: savePurchase(db(), purchase); break;
                case Save::Order: savePurchaseOrder(db(), order); break;
                case Save::OrderUpdate: updatePurchaseOrder(db(), order); break;
            }
            // Reached only if the save returned, which a refused input must never do.
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), c.text);
            // Cases with no box leave the reported box unchecked.
            if (*c.box) EXPECT_EQ(e.box(), QLatin1String(c.box));
        } catch (const AppError& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(books(db()), before);
        EXPECT_TRUE(saveLockFree(db()));
        m_db.db().rollback();
    }

    // The documents the cases started from are sound: each saves.
    EXPECT_EQ(savePurchase(db(), directPurchase()).sisa, 1105000);
    EXPECT_EQ(savePurchase(db(), orderPurchase(QStringLiteral("PO0324A10001"),
                                               {{m_orderLineId, "B02", 5, "DUS", 24000}}, 0, 0, 25000))
                  .sisa,
              145000);                                              // 5 x 24,000 + 25,000 freight
    EXPECT_EQ(savePurchaseOrder(db(), newOrder()).totals, 318000);  // 12 x 1,500 + 2 x 150,000
    PurchaseOrderDocument corrected = newOrder();
    corrected.nomor = QStringLiteral("PO0324A10002");
    fillOrderTotals(corrected, 0, 0);
    // Correcting the second order with the new order's lines gives the same 318,000.
    EXPECT_EQ(updatePurchaseOrder(db(), corrected).totals, 318000);
    expectOrderInvariants(db());
    expectRunningTotalsMatchLines(db(), kLaba);
}

// An adjustment may still take goods out with a negative line (and the VAT
// that follows it); a credit purchase without a payable left needs no due
// date.
TEST_F(PurchaseInputChecks, AdjustmentsAndPaidPurchasesStillSave) {
    // An adjustment may carry a negative quantity and VAT, and refers to the purchase it adjusts
    // through noPembelian.
    PurchaseDocument adjustment = purchaseOf({purchaseLine("B01", "Gula Pasir", -2, "KG", 1000)}, 0, -200, 0);
    adjustment.kind = PurchaseKind::Adjustment;
    adjustment.noPembelian = QStringLiteral("PT0224A10007");
    // -2 x 1,000 less VAT 200: the supplier owes 2,200.
    EXPECT_EQ(savePurchase(db(), adjustment).sisa, -2200);

    PurchaseDocument paid = purchaseOf({purchaseLine("B02", "Teh Celup", 3, "PCS", 1000)}, 0, 0, 3000);
    // Paid in full (3 × 1,000 = 3,000) with no due date: nothing is owed, so no due date is asked
    // for.
    paid.jatuhTempo = QDate();
    EXPECT_EQ(savePurchase(db(), paid).sisa, 0);
    expectRunningTotalsMatchLines(db(), kLaba);
}

}  // namespace
