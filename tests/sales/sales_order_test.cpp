/*
 * Exercises the sales order service without screens: saving an order, further down payments that
 * make new versions of one chain, corrections, deletes and listeners. SalesOrderSave reads back
 * header, journal and advance rows as plain values or strings. OrderChain and OrderCorrection add
 * builders for payments and corrections. Each test saves through the service, then compares
 * tables, counters, the save lock and orderSnapshot with what it expects. A second connection from
 * openSecond stands for another workstation, and engine-specific triggers force failures partway
 * through a save.
 */
#include "core/save_lock.h"
#include "platform/format.h"
#include "platform/values.h"
#include "sales_order_fixture.h"

#include <functional>
#include <random>

using namespace bx;
using namespace bx::test;

namespace {

class SalesOrderSave : public OrderTest {
protected:
    // Columns come in a fixed order that tests index directly: h[5] total, h[7] totals, h[10]
    // kadaluwarsa, h[13] sisa2, h[14] kd_order, h[16] Status. The list is empty when no header
    // exists.
    QVariantList headerOf(const QString& noSo) {
        return rowOf(db(),
                     QStringLiteral("SELECT tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, total, "
                                    "biaya_kirim, totals, tgl_kirim, masa, kadaluwarsa, uang_muka, uang_muka2, "
                                    "sisa2, kd_order, tgl_order, Status FROM horjual WHERE no_so = ?"),
                     {noSo});
    }
    // The journal of `noRef`: header kind and amount, then its lines as
    // "account:debit/credit" in line order.
    QString journalOf(const QString& noRef) {
        // Only the first journal with this reference is read; an empty string means none was
        // written, as for an order without a down payment.
        const QVariantList h = db().firstRow(
            QStringLiteral("SELECT nomor, COALESCE(kode, ''), jumlah FROM hjurnal WHERE no_ref = ?"), {noRef});
        if (h.isEmpty()) return QString();
        // COALESCE turns a missing kind into an empty string, which is why every expected
        // down-payment journal starts with "[]".
        QStringList parts{QStringLiteral("[%1] %2").arg(h[1].toString(), formatStandard(h[2].toDouble()))};
        // ORDER BY id keeps the lines in insertion order, so the expected strings can list
        // accounts in sequence.
        db().eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {h[0]},
                     [&parts](const QSqlQuery& q) {
                         parts << QStringLiteral("%1:%2/%3")
                                      .arg(q.value(0).toString(), formatStandard(q.value(1).toDouble()),
                                           formatStandard(q.value(2).toDouble()));
                     });
        return parts.join(QLatin1Char(' '));
    }
    // Renders the first advance row for noRef as "customer debit credit rest", e.g. "C001 0.00
    // 300,000.00 -300,000.00" for a 300,000.00 down payment; empty when there is no row.
    QString advanceOf(const QString& noRef) {
        const QVariantList r = db().firstRow(
            QStringLiteral("SELECT kode_pelanggan, debet, kredit, sisa FROM jpiutang WHERE no_ref = ?"), {noRef});
        if (r.isEmpty()) return QString();
        return QStringLiteral("%1 %2 %3 %4")
            .arg(r[0].toString(), formatStandard(r[1].toDouble()), formatStandard(r[2].toDouble()),
                 formatStandard(r[3].toDouble()));
    }
    SalesOrderDocument twoLineOrder() {
        // 10 PCS at 2,000.00 and 2 KTN at 140,000.00: 300,000.00, freight 5,000.00.
        SalesOrderDocument d = order({orderLine(QStringLiteral("B01"), 10, QStringLiteral("PCS"), 2000),
                                      orderLine(QStringLiteral("B02"), 2, QStringLiteral("KTN"), 140000)});
        d.biayaKirim = 5000;
        // Filled in by hand: 300,000.00 + 5,000.00 = 305,000.00, the totals the header holds
        // afterwards.
        d.totals = d.total + d.biayaKirim;
        return d;
    }
    // Builds a confirmed BG draft for `amount` whose own value is `nilai`. When the value falls
    // short, the difference goes to restPerkiraan, cash here: the "bg with a rest" case debits
    // kKas with 300,000.00 − 250,000.00 = 50,000.00.
    BgDraft bg(double amount, double nilai) {
        BgDraft b;
        b.confirmed = true;
        b.noBg = QStringLiteral("BG-1001");
        b.bank = QStringLiteral("BRI");
        b.tglCair = QDate(2024, 4, 15);
        b.jumlahBayar = amount;
        b.nilaiBg = nilai;
        b.restPerkiraan = kKas;
        b.restDeskripsi = QStringLiteral("Kas");
        return b;
    }
};

TEST_F(SalesOrderSave, OrderWithoutDownPaymentWritesHeaderAndLinesOnly) {
    const SavedSalesOrder saved = saveSalesOrder(db(), twoLineOrder());
    // The counter's first number, since nothing was saved before.
    EXPECT_EQ(saved.nomor, QStringLiteral("SO0324A10001"));
    // The document's number was still free, so it was kept.
    EXPECT_FALSE(saved.renumbered);
    // No down payment means no journal number.
    EXPECT_TRUE(saved.journalNomor.isEmpty());

    const QVariantList h = headerOf(saved.nomor);
    ASSERT_FALSE(h.isEmpty());
    EXPECT_EQ(h[0].toString(), QStringLiteral("2024-03-14"));
    EXPECT_EQ(h[1].toString(), QStringLiteral("C001"));
    EXPECT_EQ(h[2].toString(), QStringLiteral("Toko Makmur"));
    EXPECT_EQ(h[3].toString(), QStringLiteral("PO-77"));
    EXPECT_EQ(h[4].toString(), QStringLiteral("Pesanan Maret"));
    EXPECT_DOUBLE_EQ(h[5].toDouble(), 300000.0);
    EXPECT_DOUBLE_EQ(h[6].toDouble(), 5000.0);
    EXPECT_DOUBLE_EQ(h[7].toDouble(), 305000.0);
    EXPECT_EQ(h[8].toString(), QStringLiteral("2024-03-20"));
    EXPECT_EQ(h[9].toInt(), 7);
    EXPECT_EQ(h[10].toString(), QStringLiteral("2024-03-21"));  // 14 March + 7 days
    EXPECT_DOUBLE_EQ(h[11].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(h[12].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(h[13].toDouble(), 305000.0);  // sisa2 = totals
    EXPECT_EQ(h[14].toString(), saved.nomor);
    EXPECT_EQ(h[15].toString(), QStringLiteral("2024-03-14"));
    // A new order starts as "b"; FurtherDownPaymentsMakeNewVersionsOfOneChain shows a replaced
    // version turning "p".
    EXPECT_EQ(h[16].toString(), QStringLiteral("b"));

    const std::vector<SalesOrderLineRow> lines = readSalesOrderLines(db(), saved.nomor);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].kodeBarang, QStringLiteral("B01"));
    EXPECT_EQ(lines[0].namaBarang, QStringLiteral("Sabun Mandi"));
    EXPECT_DOUBLE_EQ(lines[0].jumlahOrder, 10.0);
    EXPECT_DOUBLE_EQ(lines[0].jumlahKirim, 0.0);
    EXPECT_DOUBLE_EQ(lines[0].sisa, 10.0);
    // The line's single unit is written into satuan1, satuan2 and satuan3 alike.
    EXPECT_EQ(lines[1].satuan1, QStringLiteral("KTN"));
    EXPECT_EQ(lines[1].satuan2, QStringLiteral("KTN"));
    EXPECT_EQ(lines[1].satuan3, QStringLiteral("KTN"));
    EXPECT_DOUBLE_EQ(lines[1].harga, 140000.0);
    EXPECT_DOUBLE_EQ(lines[1].total, 280000.0);

    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("jpiutang")), 0);
    // The SO counter moved once; the GL counter stayed at 0 because no journal was posted.
    EXPECT_EQ(readCounter(db(), Counter::SO, QStringLiteral("A1")), 1);
    EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), 0);
    // An order moves no stock and makes no receivable.
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("piutang")), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM pelanggan WHERE kode = 'C001'")).toString(),
              QStringLiteral("p"));
    // The lock is released after a successful save, not only after a refusal.
    EXPECT_TRUE(saveLockFree(db()));
    expectOrderBooksAgree(db());
}

// The down payment's journal has no kind, its `jumlah` is the down payment
// (the sum of its debits), it credits "umj"; the advance row holds minus the
// payment.
TEST_F(SalesOrderSave, DownPaymentWaysPostTheirJournalAndAdvance) {
    struct Case {
        const char* name;
        OrderPayment payment;
        double nilaiBg;  // BG only
        QString journal;
        QString bgStatus;
    };
    const QString dp = QStringLiteral("300,000.00");
    // Expected journals read "[kind] amount account:debit/credit"; in the rest case, 250,000.00 BG
    // + 50,000.00 cash equals the 300,000.00 credited to umj.
    const Case cases[] = {
        {"cash", OrderPayment::Cash, 0, QStringLiteral("[] %1 %2:%1/0.00 %3:0.00/%1").arg(dp, kKas, kUangMuka),
         QString()},
        {"bank", OrderPayment::Bank, 0, QStringLiteral("[] %1 %2:%1/0.00 %3:0.00/%1").arg(dp, kMandiri, kUangMuka),
         QString()},
        {"bg in full", OrderPayment::Bg, 300000, QStringLiteral("[] %1 %2:%1/0.00 %3:0.00/%1").arg(dp, kBg, kUangMuka),
         QStringLiteral("mb")},
        {"bg with a rest", OrderPayment::Bg, 250000,
         QStringLiteral("[] %1 %2:250,000.00/0.00 %3:50,000.00/0.00 %4:0.00/%1").arg(dp, kBg, kKas, kUangMuka),
         QStringLiteral("mb")},
    };
    // All cases share one database, so each save takes the next number and is read back by that
    // number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalesOrderDocument d = twoLineOrder();
        d.uangMuka = 300000;
        d.payment = c.payment;
        // Every case carries both bank and BG data; which one is posted follows from d.payment, as
        // the expected journals show.
        d.bank.kode = QStringLiteral("MDR");
        d.bg = bg(300000, c.nilaiBg);
        const SavedSalesOrder saved = saveSalesOrder(db(), d);
        EXPECT_EQ(journalOf(saved.nomor), c.journal);
        // The advance row is the same for all four ways: credit is the payment and the rest is its
        // negative.
        EXPECT_EQ(advanceOf(saved.nomor), QStringLiteral("C001 0.00 300,000.00 -300,000.00"));
        const QVariantList h = headerOf(saved.nomor);
        EXPECT_DOUBLE_EQ(h[11].toDouble(), 300000.0);
        EXPECT_DOUBLE_EQ(h[12].toDouble(), 300000.0);
        // 305,000.00 − 300,000.00 = 5,000.00.
        EXPECT_DOUBLE_EQ(h[13].toDouble(), 5000.0);
        EXPECT_DOUBLE_EQ(saved.sisa2, 5000.0);
        // Only the BG cases expect a bg row.
        if (!c.bgStatus.isEmpty()) {
            const QVariantList row = db().firstRow(
                QStringLiteral(
                    "SELECT Status, no_ref, kode_pelanggan, tgl_terima, jumlah, nomor FROM bg WHERE no_ref = ?"),
                {saved.nomor});
            ASSERT_FALSE(row.isEmpty());
            EXPECT_EQ(row[0].toString(), c.bgStatus);
            EXPECT_EQ(row[2].toString(), QStringLiteral("C001"));
            EXPECT_EQ(row[3].toString(), QStringLiteral("2024-03-14"));
            // The bg row holds the BG's own value, 250,000.00 in the rest case, not the down
            // payment.
            EXPECT_DOUBLE_EQ(row[4].toDouble(), c.nilaiBg);
            EXPECT_TRUE(row[5].toString().startsWith(QStringLiteral("GM")));
            EXPECT_EQ(saved.bgNomor, row[5].toString());
        }
    }
    // "umj" is a liability: four down payments of 300,000.00 raise it.
    const Totals umj = totalsOf(db(), kUangMuka);
    EXPECT_DOUBLE_EQ(umj.kredit1, 1200000.0);
    EXPECT_DOUBLE_EQ(umj.saldo1, 1200000.0);
    expectRunningTotalsMatchLines(db(), kLaba);
    expectOrderBooksAgree(db());
}

TEST_F(SalesOrderSave, ValidityOfZeroDaysExpiresOnTheOrderDate) {
    SalesOrderDocument d = twoLineOrder();
    // Zero days is accepted; only negative values and values above 999 are refused (see
    // RefusalsWriteNothing).
    d.masa = 0;
    const SavedSalesOrder saved = saveSalesOrder(db(), d);
    EXPECT_EQ(headerOf(saved.nomor)[10].toString(), QStringLiteral("2024-03-14"));
    EXPECT_EQ(headerOf(saved.nomor)[9].toInt(), 0);
}

TEST_F(SalesOrderSave, DownPaymentAboveTheTotalLeavesANegativeRest) {
    SalesOrderDocument d = twoLineOrder();
    d.uangMuka = 400000;
    const SavedSalesOrder saved = saveSalesOrder(db(), d);
    // 305,000.00 − 400,000.00 = −95,000.00; paying more than the order is not refused.
    EXPECT_DOUBLE_EQ(headerOf(saved.nomor)[13].toDouble(), -95000.0);
    expectOrderBooksAgree(db());
}

TEST_F(SalesOrderSave, LargeAmountsAreKeptToTheSen) {
    SalesOrderDocument d = order({orderLine(QStringLiteral("B02"), 1, QStringLiteral("KTN"), 123456789.25)});
    // Half a sen of freight: 123,456,789.25 + 0.50 = 123,456,789.75 totals, and a down payment
    // equal to the goods total leaves 0.50.
    d.biayaKirim = 0.5;
    d.totals = d.total + d.biayaKirim;
    d.uangMuka = 123456789.25;
    d.payment = OrderPayment::Bg;
    d.bg = bg(123456789.25, 123456789.25);
    const SavedSalesOrder saved = saveSalesOrder(db(), d);
    const QVariantList h = headerOf(saved.nomor);
    EXPECT_EQ(formatStandard(h[5].toDouble()), QStringLiteral("123,456,789.25"));
    EXPECT_EQ(formatStandard(h[7].toDouble()), QStringLiteral("123,456,789.75"));
    EXPECT_EQ(formatStandard(h[13].toDouble()), QStringLiteral("0.50"));
    EXPECT_EQ(journalOf(saved.nomor),
              QStringLiteral("[] 123,456,789.25 %1:123,456,789.25/0.00 %2:0.00/123,456,789.25").arg(kBg, kUangMuka));
    EXPECT_EQ(advanceOf(saved.nomor), QStringLiteral("C001 0.00 123,456,789.25 -123,456,789.25"));
    EXPECT_EQ(
        formatStandard(db().scalar(QStringLiteral("SELECT jumlah FROM bg WHERE no_ref = ?"), {saved.nomor}).toDouble()),
        QStringLiteral("123,456,789.25"));
}

TEST_F(SalesOrderSave, TwoWorkstationsThatShowedTheSameNumberStoreTwoNumbers) {
    // The second connection works on the same database as a separate workstation.
    std::unique_ptr<Database> second = m_db.openSecond();
    const SavedSalesOrder first = saveSalesOrder(db(), twoLineOrder());
    // Both documents carry the same number from twoLineOrder. The second save finds it taken,
    // stores the next number and reports renumbered.
    const SavedSalesOrder other = saveSalesOrder(*second, twoLineOrder());
    EXPECT_EQ(first.nomor, QStringLiteral("SO0324A10001"));
    EXPECT_EQ(other.nomor, QStringLiteral("SO0324A10002"));
    EXPECT_TRUE(other.renumbered);
    EXPECT_EQ(headerOf(other.nomor)[14].toString(), other.nomor);  // its own chain
}

// Refusals: the message and title the frame shows; nothing is written, the
// counters and the lock are as before.
TEST_F(SalesOrderSave, RefusalsWriteNothing) {
    db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama) VALUES ('C009', 'Tanpa Order')"));
    struct Case {
        const char* name;
        std::function<void(SalesOrderDocument&)> change;
        QString text;
        QString title;
    };
    const QString pesan = QStringLiteral("Pesan");
    // Each case changes a valid two-line order just enough to be refused on one rule.
    const Case cases[] = {
        {"no customer code", [](SalesOrderDocument& d) { d.kodePelanggan.clear(); },
         emptyBoxText(QStringLiteral("Pelanggan")), pesan},
        {"no customer name", [](SalesOrderDocument& d) { d.namaPelanggan = QStringLiteral("  "); },
         emptyBoxText(QStringLiteral("Pelanggan")), pesan},
        {"no remark", [](SalesOrderDocument& d) { d.keterangan.clear(); }, emptyBoxText(QStringLiteral("Keterangan")),
         pesan},
        {"no reference", [](SalesOrderDocument& d) { d.noRef.clear(); }, emptyBoxText(QStringLiteral("Referensi")),
         pesan},
        {"no validity", [](SalesOrderDocument& d) { d.masa.reset(); }, emptyBoxText(QStringLiteral("Masa Berlaku")),
         pesan},
        {"no lines", [](SalesOrderDocument& d) { d.lines.clear(); }, emptyBoxText(QStringLiteral("Kode")), pesan},
        {"total zero",
         [](SalesOrderDocument& d) {
             // Prices are kept but the lines add up to zero; the box named is still the unit
             // price.
             for (SalesOrderLine& l : d.lines) l.total = 0;
         },
         emptyBoxText(QStringLiteral("Harga Satuan")), pesan},
        {"total zero, a line without its price",
         [](SalesOrderDocument& d) {
             for (SalesOrderLine& l : d.lines) {
                 l.harga = 0;
                 l.total = 0;
             }
         },
         emptyBoxText(QStringLiteral("Harga Satuan")), pesan},
        {"down payment without a way",
         [](SalesOrderDocument& d) {
             // A positive down payment with no way chosen; this is the only case expecting an
             // empty title.
             d.uangMuka = 1000;
             d.payment = OrderPayment::None;
         },
         order_message::NoPaymentWay, QString()},
        {"bank without a bank",
         [](SalesOrderDocument& d) {
             d.uangMuka = 1000;
             d.payment = OrderPayment::Bank;
             // A bank with nothing filled in, code included.
             d.bank = {};
         },
         QStringLiteral("Bank belum dipilih !"), pesan},
        {"BG not confirmed",
         [](SalesOrderDocument& d) {
             d.uangMuka = 1000;
             d.payment = OrderPayment::Bg;
         },
         QStringLiteral("Data BG belum diisi !"), pesan},
        {"negative down payment", [](SalesOrderDocument& d) { d.uangMuka = -1000; },
         QStringLiteral("Uang muka tidak boleh negatif !"), pesan},
        // Ordered on 14 March, to be delivered on the 13th.
        {"delivery before the order", [](SalesOrderDocument& d) { d.tglKirim = QDate(2024, 3, 13); },
         QStringLiteral("Tanggal kirim tidak boleh sebelum tanggal order !"), pesan},
        {"negative validity", [](SalesOrderDocument& d) { d.masa = -1; },
         QStringLiteral("Masa berlaku tidak boleh negatif !"), pesan},
        {"validity of 1000 days", [](SalesOrderDocument& d) { d.masa = 1000; },
         QStringLiteral("Masa berlaku paling lama 999 hari !"), pesan},
        {"validity of 122026 days", [](SalesOrderDocument& d) { d.masa = 122026; },
         QStringLiteral("Masa berlaku paling lama 999 hari !"), pesan},
        {"unknown customer", [](SalesOrderDocument& d) { d.kodePelanggan = QStringLiteral("X'1"); },
         QStringLiteral("Pelanggan dengan kode X'1 tidak ditemukan !"), pesan},
        {"inactive item",
         [](SalesOrderDocument& d) {
             d.lines.push_back({QStringLiteral("B03"), QStringLiteral("Teh Lama"), 1, QStringLiteral("PCS"), 900, 900});
         },
         QStringLiteral("Barang dengan kode B03 pada baris 3 tidak ditemukan atau sudah tidak aktif !"), pesan},
        {"unit of another item", [](SalesOrderDocument& d) { d.lines[0].satuan = QStringLiteral("KTN"); },
         QStringLiteral("Satuan KTN pada baris 1 bukan satuan barang Sabun Mandi (PCS atau DUS) !"), pesan},
        {"negative quantity", [](SalesOrderDocument& d) { d.lines[1].jumlah = -2; },
         QStringLiteral("Jumlah pada baris 2 tidak boleh negatif !"), pesan},
    };
    // Taken once: every case must leave the tables exactly as they were, counters included.
    const QString before = orderSnapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalesOrderDocument d = twoLineOrder();
        c.change(d);
        // A save that returns fails the test; only ValidationError is caught.
        try {
            saveSalesOrder(db(), d);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), c.text);
            EXPECT_EQ(e.title(), c.title);
        }
        EXPECT_EQ(orderSnapshot(), before);
        EXPECT_TRUE(saveLockFree(db()));
    }
}

TEST_F(SalesOrderSave, AUserWithoutTheOrderRightIsRefused) {
    // Every flag is '1' except one, so only that right is withdrawn.
    QString flag(59, QLatin1Char('1'));
    flag[51] = QLatin1Char('0');  // position 52
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'A1'"), {flag});
    const QString before = orderSnapshot();
    EXPECT_THROW(saveSalesOrder(db(), twoLineOrder()), ValidationError);
    EXPECT_EQ(orderSnapshot(), before);
}

// A failure in the middle (the advance row cannot be written) rolls back the
// journal, the BG, the counters and the lock with it.
TEST_F(SalesOrderSave, AFailureInsideTheSaveRollsEverythingBack) {
    // The row is added before the snapshot, so it counts as prior state and is expected to remain.
    db().exec(
        QStringLiteral("INSERT INTO jpiutang (no_ref, kode_pelanggan, kredit) VALUES ('SO0324A10001', 'C001', 1)"));
    const QString before = orderSnapshot();
    SalesOrderDocument d = twoLineOrder();
    d.uangMuka = 300000;
    d.payment = OrderPayment::Bg;
    d.bg = bg(300000, 250000);
    try {
        saveSalesOrder(db(), d);
        ADD_FAILURE() << "saved";
    } catch (const RuleError& e) {
        // The database failure reaches the caller as a RuleError whose text begins with the
        // failure message.
        EXPECT_TRUE(e.text().startsWith(order_message::Failure)) << e.text().toStdString();
        EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
    }
    EXPECT_EQ(orderSnapshot(), before);
    EXPECT_TRUE(saveLockFree(db()));
}

// Builders for versions of one order: first() saves the opening version, further() prepares a cash
// payment on a chosen version.
class OrderChain : public SalesOrderSave {
protected:
    // The first version: the two-line order with 100,000.00 paid in cash.
    SavedSalesOrder first() {
        SalesOrderDocument d = twoLineOrder();
        d.uangMuka = 100000;
        return saveSalesOrder(db(), d);
    }
    OrderDownPayment further(const QString& chosen, double amount) {
        OrderDownPayment p;
        p.chosenNoSo = chosen;
        // The number the second version takes when nothing else was saved; the random test clears
        // it.
        p.nomor = QStringLiteral("SO0324A10002");
        p.tanggal = QDate(2024, 3, 16);
        p.keterangan = QStringLiteral("Tambahan uang muka");
        p.uangMuka = amount;
        p.payment = OrderPayment::Cash;
        return p;
    }
    QString statusOf(const QString& noSo) {
        return db().scalar(QStringLiteral("SELECT Status FROM horjual WHERE no_so = ?"), {noSo}).toString();
    }
};

TEST_F(OrderChain, FurtherDownPaymentsMakeNewVersionsOfOneChain) {
    const SavedSalesOrder v1 = first();
    // Half of the B01 line was delivered meanwhile: the next version orders
    // only what is still to deliver.
    db().exec(QStringLiteral("UPDATE dorjual SET jumlah_kirim = 4, sisa = 6 WHERE no_so = ? AND kode_barang = 'B01'"),
              {v1.nomor});
    OrderDownPayment p = further(v1.nomor, 150000);
    // This payment is made by BG with full value, so its journal debits kBg alone.
    p.payment = OrderPayment::Bg;
    p.bg = bg(150000, 150000);
    const SavedSalesOrder v2 = saveOrderDownPayment(db(), p);
    EXPECT_EQ(v2.nomor, QStringLiteral("SO0324A10002"));
    // Saving a further payment marks the chosen version "p" and opens the new one as "b".
    EXPECT_EQ(statusOf(v1.nomor), QStringLiteral("p"));
    EXPECT_EQ(statusOf(v2.nomor), QStringLiteral("b"));

    const QVariantList h = headerOf(v2.nomor);
    EXPECT_EQ(h[0].toString(), QStringLiteral("2024-03-16"));
    EXPECT_EQ(h[3].toString(), QStringLiteral("PO-77"));
    EXPECT_EQ(h[4].toString(), QStringLiteral("Tambahan uang muka"));
    // Header money is copied from the chosen version; only the payment fields are new.
    EXPECT_DOUBLE_EQ(h[5].toDouble(), 300000.0);  // the chosen version's totals stay
    EXPECT_DOUBLE_EQ(h[7].toDouble(), 305000.0);
    EXPECT_EQ(h[8].toString(), QStringLiteral("2024-03-20"));
    EXPECT_EQ(h[10].toString(), QStringLiteral("2024-03-21"));  // from the first date
    EXPECT_DOUBLE_EQ(h[11].toDouble(), 150000.0);
    EXPECT_DOUBLE_EQ(h[12].toDouble(), 150000.0);
    EXPECT_DOUBLE_EQ(h[13].toDouble(), 55000.0);  // 305,000 - 100,000 - 150,000
    EXPECT_EQ(h[14].toString(), v1.nomor);
    EXPECT_EQ(h[15].toString(), QStringLiteral("2024-03-14"));
    EXPECT_EQ(journalOf(v2.nomor),
              QStringLiteral("[] 150,000.00 %1:150,000.00/0.00 %2:0.00/150,000.00").arg(kBg, kUangMuka));
    EXPECT_EQ(advanceOf(v2.nomor), QStringLiteral("C001 0.00 150,000.00 -150,000.00"));
    // The first version's advance row is left as it was.
    EXPECT_EQ(advanceOf(v1.nomor), QStringLiteral("C001 0.00 100,000.00 -100,000.00"));

    const std::vector<SalesOrderLineRow> lines = readSalesOrderLines(db(), v2.nomor);
    ASSERT_EQ(lines.size(), 2u);
    // Only the 6 still to deliver are ordered again, with nothing delivered yet.
    EXPECT_DOUBLE_EQ(lines[0].jumlahOrder, 6.0);
    EXPECT_DOUBLE_EQ(lines[0].jumlahKirim, 0.0);
    EXPECT_DOUBLE_EQ(lines[0].sisa, 6.0);
    EXPECT_DOUBLE_EQ(lines[0].total, 12000.0);  // 6 x 2,000.00, not the unit price
    EXPECT_DOUBLE_EQ(lines[1].jumlahOrder, 2.0);
    EXPECT_DOUBLE_EQ(lines[1].total, 280000.0);
    // The replaced version's lines are not changed.
    EXPECT_DOUBLE_EQ(readSalesOrderLines(db(), v1.nomor)[0].jumlahKirim, 4.0);

    // A third payment on the newest version; the chain's down payment is the
    // sum of its versions' payments and of its advance rows.
    const SavedSalesOrder v3 = saveOrderDownPayment(db(), further(v2.nomor, 25000.5));
    EXPECT_EQ(statusOf(v2.nomor), QStringLiteral("p"));
    // 100,000.00 + 150,000.00 + 25,000.50.
    EXPECT_DOUBLE_EQ(chainDownPayment(db(), v1.nomor), 275000.5);
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT sum(kredit) FROM jpiutang WHERE kode_pelanggan = 'C001'")).toDouble(),
        275000.5);
    // 305,000.00 − 275,000.50 = 29,999.50.
    EXPECT_DOUBLE_EQ(headerOf(v3.nomor)[13].toDouble(), 29999.5);
    // v3 was built on v2, yet it names v1, the chain's first version.
    EXPECT_EQ(headerOf(v3.nomor)[14].toString(), v1.nomor);
    // One number per version: three saves, three numbers.
    EXPECT_EQ(readCounter(db(), Counter::SO, QStringLiteral("A1")), 3);
    expectRunningTotalsMatchLines(db(), kLaba);
    expectOrderBooksAgree(db());
}

// The chosen version is read again under the lock: a version another
// workstation replaced or delivered meanwhile is refused, and nothing is
// written.
TEST_F(OrderChain, FurtherPaymentOnAVersionNoLongerOpenIsRefused) {
    std::unique_ptr<Database> second = m_db.openSecond();
    const SavedSalesOrder v1 = first();
    saveOrderDownPayment(*second, further(v1.nomor, 1000));  // the other workstation was first

    struct Case {
        const char* name;
        QString chosen;
        std::function<void()> before;
    };
    const SavedSalesOrder other = saveSalesOrder(db(), twoLineOrder());
    // The cases act in order on shared state. "delivered" marks `other` "s", "expired" then marks
    // it "k", and "gone" chooses a number never saved.
    const Case cases[] = {
        {"replaced", v1.nomor, [] {}},
        {"delivered", other.nomor,
         [&] { second->exec(QStringLiteral("UPDATE horjual SET Status = 's' WHERE no_so = ?"), {other.nomor}); }},
        {"expired", other.nomor,
         [&] { second->exec(QStringLiteral("UPDATE horjual SET Status = 'k' WHERE no_so = ?"), {other.nomor}); }},
        {"gone", QStringLiteral("SO0324A19999"), [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // Taken after `before`, so only the payment's own writes are compared.
        const QString before = orderSnapshot();
        EXPECT_THROW(saveOrderDownPayment(db(), further(c.chosen, 5000)), ValidationError);
        EXPECT_EQ(orderSnapshot(), before);
        EXPECT_TRUE(saveLockFree(db()));
    }
}

TEST_F(OrderChain, FurtherPaymentRefusals) {
    const SavedSalesOrder v1 = first();
    const QString before = orderSnapshot();
    struct Case {
        const char* name;
        std::function<void(OrderDownPayment&)> change;
        QString text;
    };
    const Case cases[] = {
        {"zero payment", [](OrderDownPayment& p) { p.uangMuka = 0; }, emptyBoxText(QStringLiteral("Jumlah"))},
        {"no remark", [](OrderDownPayment& p) { p.keterangan.clear(); }, emptyBoxText(QStringLiteral("Keterangan"))},
        {"no order chosen", [](OrderDownPayment& p) { p.chosenNoSo.clear(); },
         emptyBoxText(QStringLiteral("Daftar Order"))},
        {"no way", [](OrderDownPayment& p) { p.payment = OrderPayment::None; }, order_message::NoPaymentWay},
        {"bank without a bank", [](OrderDownPayment& p) { p.payment = OrderPayment::Bank; },
         QStringLiteral("Bank belum dipilih !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a valid 5,000.00 cash payment on v1.
        OrderDownPayment p = further(v1.nomor, 5000);
        c.change(p);
        try {
            saveOrderDownPayment(db(), p);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), c.text);
        }
        EXPECT_EQ(orderSnapshot(), before);
    }
    // An order of 0 chosen takes no down payment: the order list is named.
    db().exec(QStringLiteral("UPDATE horjual SET total = 0 WHERE no_so = ?"), {v1.nomor});
    // Snapshot taken after the total was set to 0, so that update counts as prior state.
    const QString zero = orderSnapshot();
    try {
        saveOrderDownPayment(db(), further(v1.nomor, 5000));
        ADD_FAILURE() << "saved";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), emptyBoxText(QStringLiteral("Daftar Order")));
        // box() names the refused box, not only the message.
        EXPECT_EQ(e.box(), QStringLiteral("Daftar Order"));
    }
    EXPECT_EQ(orderSnapshot(), zero);
}

// A failure just before the chosen version is marked "p" leaves the chain as
// it was: no second open version, no journal, no advance.
TEST_F(OrderChain, AFailureBeforeTheOldVersionIsMarkedLeavesTheChainAsItWas) {
    const SavedSalesOrder v1 = first();
    // The trigger raises on any update that sets Status to "p", in each engine's own syntax, so
    // the save fails exactly when it marks the chosen version.
    if (db().engine() == Engine::Postgres) {
        db().exec(
            QStringLiteral("CREATE FUNCTION bx_fail_mark() RETURNS trigger AS $$ BEGIN IF NEW.Status = 'p' "
                           "THEN RAISE EXCEPTION 'gagal menandai'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        db().exec(
            QStringLiteral("CREATE TRIGGER bx_fail_mark BEFORE UPDATE ON horjual FOR EACH ROW "
                           "EXECUTE FUNCTION bx_fail_mark()"));
    } else {
        db().exec(
            QStringLiteral("CREATE TRIGGER bx_fail_mark BEFORE UPDATE ON horjual WHEN NEW.Status = 'p' "
                           "BEGIN SELECT RAISE(ABORT, 'gagal menandai'); END"));
    }
    const QString before = orderSnapshot();
    try {
        saveOrderDownPayment(db(), further(v1.nomor, 5000));
        ADD_FAILURE() << "saved";
    } catch (const RuleError& e) {
        EXPECT_TRUE(e.text().startsWith(order_message::Failure));
    }
    EXPECT_EQ(orderSnapshot(), before);
    // The chosen version is still open.
    EXPECT_EQ(statusOf(v1.nomor), QStringLiteral("b"));
    EXPECT_TRUE(saveLockFree(db()));
}

class OrderCorrection : public OrderChain {
protected:
    // A correction that changes every header field and replaces the lines with 3 BKS of B02 at
    // 6,000.25: 3 × 6,000.25 = 18,000.75, plus 2,500.00 freight = 20,500.75.
    SalesOrderCorrection correctionOf(const QString& noSo) {
        SalesOrderCorrection k;
        k.noSo = noSo;
        k.tanggal = QDate(2024, 3, 15);
        k.kodePelanggan = QStringLiteral("C001");
        k.namaPelanggan = QStringLiteral("Toko Makmur");
        k.noRef = QStringLiteral("PO-78");
        k.keterangan = QStringLiteral("Pesanan dikoreksi");
        k.tglKirim = QDate(2024, 3, 22);
        k.masa = 10;
        k.biayaKirim = 2500;
        k.lines = {orderLine(QStringLiteral("B02"), 3, QStringLiteral("BKS"), 6000.25)};
        return k;
    }
};

TEST_F(OrderCorrection, RewritesTheHeaderAndReplacesTheLines) {
    const SavedSalesOrder v1 = first();
    updateSalesOrder(db(), correctionOf(v1.nomor));
    const QVariantList h = headerOf(v1.nomor);
    EXPECT_EQ(h[0].toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(h[3].toString(), QStringLiteral("PO-78"));
    EXPECT_EQ(h[4].toString(), QStringLiteral("Pesanan dikoreksi"));
    EXPECT_DOUBLE_EQ(h[5].toDouble(), 18000.75);
    EXPECT_DOUBLE_EQ(h[6].toDouble(), 2500.0);
    EXPECT_DOUBLE_EQ(h[7].toDouble(), 20500.75);
    EXPECT_EQ(h[8].toString(), QStringLiteral("2024-03-22"));
    // 15 March + 10 days.
    EXPECT_EQ(h[10].toString(), QStringLiteral("2024-03-25"));
    EXPECT_DOUBLE_EQ(h[11].toDouble(), 100000.0);  // the down payment stays
    EXPECT_DOUBLE_EQ(h[12].toDouble(), 100000.0);
    // 20,500.75 − 100,000.00 = −79,499.25.
    EXPECT_DOUBLE_EQ(h[13].toDouble(), -79499.25);
    EXPECT_EQ(h[14].toString(), v1.nomor);                      // number and chain stay
    EXPECT_EQ(h[15].toString(), QStringLiteral("2024-03-14"));  // first date stays
    const std::vector<SalesOrderLineRow> lines = readSalesOrderLines(db(), v1.nomor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kodeBarang, QStringLiteral("B02"));
    EXPECT_DOUBLE_EQ(lines[0].sisa, 3.0);
    EXPECT_EQ(lines[0].satuan3, QStringLiteral("BKS"));
    // No journal is written by a correction.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    expectOrderBooksAgree(db());
}

TEST_F(OrderCorrection, RefusedOrFailedCorrectionsLeaveTheOrderAsItWas) {
    std::unique_ptr<Database> second = m_db.openSecond();
    const SavedSalesOrder v1 = first();
    const SavedSalesOrder v2 = saveSalesOrder(db(), twoLineOrder());
    struct Case {
        const char* name;
        QString noSo;
        std::function<void()> before;
        bool refusal;
        // Cases that give no change keep the correction as correctionOf built it.
        std::function<void(SalesOrderCorrection&)> change = nullptr;
    };
    // The cases act in order. The failure case first undoes the delivery made by the delivered
    // case, so the correction passes its checks and reaches the line inserts the trigger stops.
    const Case cases[] = {
        // The order dated 15 March, to be delivered on the 14th.
        {"delivery before the order", v1.nomor, [] {}, true,
         [](SalesOrderCorrection& k) { k.tglKirim = QDate(2024, 3, 14); }},
        {"validity of 1000 days", v1.nomor, [] {}, true, [](SalesOrderCorrection& k) { k.masa = 1000; }},
        {"delivered meanwhile on another workstation", v1.nomor,
         [&] {
             second->exec(QStringLiteral("UPDATE dorjual SET jumlah_kirim = 1, sisa = 9 WHERE no_so = ? AND "
                                         "kode_barang = 'B01'"),
                          {v1.nomor});
         },
         true},
        {"not found (after Transaksi Baru)", QStringLiteral("SO0324A10077"), [] {}, true},
        {"replaced meanwhile", v2.nomor, [&] { saveOrderDownPayment(*second, further(v2.nomor, 1000)); }, true},
        {"failure while the new lines are written", v1.nomor,
         [&] {
             second->exec(QStringLiteral("UPDATE dorjual SET jumlah_kirim = 0, sisa = 10 WHERE no_so = ?"), {v1.nomor});
             if (db().engine() == Engine::Postgres) {
                 db().exec(
                     QStringLiteral("CREATE FUNCTION bx_fail_line() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                    "'baris rusak'; END $$ LANGUAGE plpgsql"));
                 db().exec(
                     QStringLiteral("CREATE TRIGGER bx_fail_line BEFORE INSERT ON dorjual FOR EACH ROW "
                                    "EXECUTE FUNCTION bx_fail_line()"));
             } else {
                 db().exec(
                     QStringLiteral("CREATE TRIGGER bx_fail_line BEFORE INSERT ON dorjual "
                                    "BEGIN SELECT RAISE(ABORT, 'baris rusak'); END"));
             }
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        const QString before = orderSnapshot();
        SalesOrderCorrection k = correctionOf(c.noSo);
        if (c.change) c.change(k);
        // A refusal is a ValidationError; a database failure inside the update is a RuleError.
        if (c.refusal) {
            EXPECT_THROW(updateSalesOrder(db(), k), ValidationError);
        } else {
            EXPECT_THROW(updateSalesOrder(db(), k), RuleError);
        }
        EXPECT_EQ(orderSnapshot(), before);
        EXPECT_TRUE(saveLockFree(db()));
    }
}

TEST_F(OrderChain, DeleteTakesHeaderAndLinesTogetherAndLeavesTheMoney) {
    const SavedSalesOrder v1 = first();
    // A second order, left open.
    const SavedSalesOrder open = saveSalesOrder(db(), twoLineOrder());
    // An open order is not deleted.
    const QString before = orderSnapshot();
    EXPECT_THROW(deleteSalesOrder(db(), open.nomor), ValidationError);
    EXPECT_EQ(orderSnapshot(), before);

    // Marked expired, so the delete is allowed.
    db().exec(QStringLiteral("UPDATE horjual SET Status = 'k' WHERE no_so = ?"), {v1.nomor});
    deleteSalesOrder(db(), v1.nomor);
    EXPECT_FALSE(readSalesOrder(db(), v1.nomor));
    EXPECT_TRUE(readSalesOrderLines(db(), v1.nomor).empty());
    // The other order's lines are untouched.
    EXPECT_EQ(readSalesOrderLines(db(), open.nomor).size(), 2u);
    // The down payment's journal and advance stay.
    EXPECT_EQ(advanceOf(v1.nomor), QStringLiteral("C001 0.00 100,000.00 -100,000.00"));
    EXPECT_FALSE(journalOf(v1.nomor).isEmpty());

    // A failure deleting the header keeps the lines too.
    db().exec(QStringLiteral("UPDATE horjual SET Status = 's' WHERE no_so = ?"), {open.nomor});
    if (db().engine() == Engine::Postgres) {
        db().exec(
            QStringLiteral("CREATE FUNCTION bx_fail_del() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                           "'tidak boleh'; END $$ LANGUAGE plpgsql"));
        db().exec(
            QStringLiteral("CREATE TRIGGER bx_fail_del BEFORE DELETE ON horjual FOR EACH ROW "
                           "EXECUTE FUNCTION bx_fail_del()"));
    } else {
        db().exec(
            QStringLiteral("CREATE TRIGGER bx_fail_del BEFORE DELETE ON horjual "
                           "BEGIN SELECT RAISE(ABORT, 'tidak boleh'); END"));
    }
    EXPECT_THROW(deleteSalesOrder(db(), open.nomor), RuleError);
    EXPECT_EQ(readSalesOrderLines(db(), open.nomor).size(), 2u);
    EXPECT_TRUE(readSalesOrder(db(), open.nomor));
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(OrderChain, SavesTellTheListeners) {
    int told = 0;
    // The returned id is what removeSalesOrdersListener takes.
    const int id = addSalesOrdersListener([&told] { ++told; });
    const SavedSalesOrder v1 = first();
    saveOrderDownPayment(db(), further(v1.nomor, 1000));
    // v1 was already replaced by the payment above, so this one is refused.
    EXPECT_THROW(saveOrderDownPayment(db(), further(v1.nomor, 1000)), ValidationError);  // refused: not told
    removeSalesOrdersListener(id);
    saveSalesOrder(db(), twoLineOrder());
    // first() and the first payment; the refused save and the save after removal add nothing.
    EXPECT_EQ(told, 2);
}

// A random series of orders, further payments, corrections and deletes
// mixed with sales; the books of both agree afterwards.
TEST_F(OrderCorrection, InvariantsHoldAfterARandomSeriesOfOrdersAndSales) {
    writeJumlahAkhir(db(), QStringLiteral("y"));
    // Stock per item before the series, for expectSalesBooksAgree to compare against.
    const std::map<QString, double> opening = stockOf(db());
    std::mt19937 random(20240316);
    // pick(n) draws uniformly from 0 to n − 1 from the seeded generator, so the series is the same
    // on every run.
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<QString> versions;  // every order version saved
    int saved = 0, refused = 0;
    for (int i = 0; i < 40; ++i) {
        const int what = pick(6);
        try {
            // Two draws in six, and every draw while nothing is saved yet, make a new order.
            if (what <= 1 || versions.empty()) {
                std::vector<SalesOrderLine> lines;
                for (int k = 0, n = 1 + pick(3); k < n; ++k) {
                    const bool b01 = pick(2) == 0;
                    // Each line is 1 to 10 units at list price plus 0.00 to 0.99.
                    lines.push_back(orderLine(b01 ? QStringLiteral("B01") : QStringLiteral("B02"), 1 + pick(10),
                                              b01 ? QStringLiteral("PCS") : QStringLiteral("KTN"),
                                              (b01 ? 2000 : 140000) + pick(100) / 100.0));
                }
                SalesOrderDocument d = order(lines);
                d.nomor.clear();
                // Half of the orders carry 1,500.50 of freight.
                d.biayaKirim = pick(2) == 0 ? 1500.5 : 0;
                // One in three has no down payment; the others pay the total divided by 2, 3 or 4,
                // rounded.
                d.uangMuka = pick(3) == 0 ? 0 : roundMoney(d.total / (2 + pick(3)));
                // One of the first four payment ways; combinations the service refuses are counted
                // below.
                d.payment = static_cast<OrderPayment>(pick(4));
                d.bank.kode = QStringLiteral("MDR");
                // Half of the BGs cover the payment in full; the others fall 100.00 short, leaving
                // a rest.
                d.bg = bg(d.uangMuka, pick(2) == 0 ? d.uangMuka : roundMoney(d.uangMuka - 100));
                versions.push_back(saveSalesOrder(db(), d).nomor);
            } else if (what == 2) {
                // 1,000.00 plus 0 to 12,499.75 in quarters, on any version saved so far; versions
                // already replaced or closed are refused.
                OrderDownPayment p = further(versions[pick(int(versions.size()))], 1000 + pick(50000) / 4.0);
                // Cleared, so the service picks the number itself.
                p.nomor.clear();
                p.payment = static_cast<OrderPayment>(pick(4));
                p.bank.kode = QStringLiteral("MDR");
                p.bg = bg(p.uangMuka, p.uangMuka);
                versions.push_back(saveOrderDownPayment(db(), p).nomor);
            } else if (what == 3) {
                SalesOrderCorrection k = correctionOf(versions[pick(int(versions.size()))]);
                // 1 to 5 BKS, with the total rounded, e.g. 3 × 6,000.25 = 18,000.75.
                k.lines[0].jumlah = 1 + pick(5);
                k.lines[0].total = roundMoney(k.lines[0].jumlah * k.lines[0].harga);
                updateSalesOrder(db(), k);
            } else if (what == 4) {
                const QString noSo = versions[pick(int(versions.size()))];
                // Only an open version is marked expired; a version in any other status keeps it,
                // and its delete may be refused.
                db().exec(QStringLiteral("UPDATE horjual SET Status = 'k' WHERE no_so = ? AND Status = 'b'"), {noSo});
                deleteSalesOrder(db(), noSo);
            } else {
                SaleDocument d = sale({line(QStringLiteral("B01"), 1 + pick(5), QStringLiteral("PCS"), 2000)});
                d.nomor.clear();
                // The sale is paid either in full or not at all.
                pay(d, pick(2) == 0 ? d.totals : 0);
                saveSale(db(), d);
            }
            ++saved;
        } catch (const ValidationError&) {
            ++refused;
        }
    }
    // Both outcomes must occur, so the closing checks cover saves and refusals alike.
    ASSERT_GT(saved, 20);
    ASSERT_GT(refused, 0);
    expectSalesBooksAgree(db(), opening);
    expectOrderBooksAgree(db());
    EXPECT_TRUE(saveLockFree(db()));
}

}  // namespace
