#include "core/save_lock.h"
#include "platform/format.h"
#include "sales_order_fixture.h"

#include <functional>
#include <random>

using namespace bx;
using namespace bx::test;

namespace {

class SalesOrderSave : public OrderTest {
protected:
    QVariantList headerOf(const QString& noSo) {
        return db().firstRow(
            QStringLiteral("SELECT tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, total, "
                           "biaya_kirim, totals, tgl_kirim, masa, kadaluwarsa, uang_muka, uang_muka2, "
                           "sisa2, kd_order, tgl_order, Status FROM horjual WHERE no_so = ?"),
            {noSo});
    }
    // The journal of `noRef`: header kind and amount, then its lines as
    // "account:debit/credit" in line order.
    QString journalOf(const QString& noRef) {
        const QVariantList h = db().firstRow(
            QStringLiteral("SELECT nomor, COALESCE(kode, ''), jumlah FROM hjurnal WHERE no_ref = ?"), {noRef});
        if (h.isEmpty()) return QString();
        QStringList parts{QStringLiteral("[%1] %2").arg(h[1].toString(), formatStandard(h[2].toDouble()))};
        db().eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {h[0]},
                     [&parts](const QSqlQuery& q) {
                         parts << QStringLiteral("%1:%2/%3")
                                      .arg(q.value(0).toString(), formatStandard(q.value(1).toDouble()),
                                           formatStandard(q.value(2).toDouble()));
                     });
        return parts.join(QLatin1Char(' '));
    }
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
        d.totals = d.total + d.biayaKirim;
        return d;
    }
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
    EXPECT_EQ(saved.nomor, QStringLiteral("SO0324A10001"));
    EXPECT_FALSE(saved.renumbered);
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
    EXPECT_EQ(h[16].toString(), QStringLiteral("b"));

    const std::vector<SalesOrderLineRow> lines = readSalesOrderLines(db(), saved.nomor);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].kodeBarang, QStringLiteral("B01"));
    EXPECT_EQ(lines[0].namaBarang, QStringLiteral("Sabun Mandi"));
    EXPECT_DOUBLE_EQ(lines[0].jumlahOrder, 10.0);
    EXPECT_DOUBLE_EQ(lines[0].jumlahKirim, 0.0);
    EXPECT_DOUBLE_EQ(lines[0].sisa, 10.0);
    EXPECT_EQ(lines[1].satuan1, QStringLiteral("KTN"));
    EXPECT_EQ(lines[1].satuan2, QStringLiteral("KTN"));
    EXPECT_EQ(lines[1].satuan3, QStringLiteral("KTN"));
    EXPECT_DOUBLE_EQ(lines[1].harga, 140000.0);
    EXPECT_DOUBLE_EQ(lines[1].total, 280000.0);

    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("jpiutang")), 0);
    EXPECT_EQ(readCounter(db(), Counter::SO, QStringLiteral("A1")), 1);
    EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), 0);
    // An order moves no stock and makes no receivable.
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("piutang")), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM pelanggan WHERE kode = 'C001'")).toString(),
              QStringLiteral("p"));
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalesOrderDocument d = twoLineOrder();
        d.uangMuka = 300000;
        d.payment = c.payment;
        d.bank.kode = QStringLiteral("MDR");
        d.bg = bg(300000, c.nilaiBg);
        const SavedSalesOrder saved = saveSalesOrder(db(), d);
        EXPECT_EQ(journalOf(saved.nomor), c.journal);
        EXPECT_EQ(advanceOf(saved.nomor), QStringLiteral("C001 0.00 300,000.00 -300,000.00"));
        const QVariantList h = headerOf(saved.nomor);
        EXPECT_DOUBLE_EQ(h[11].toDouble(), 300000.0);
        EXPECT_DOUBLE_EQ(h[12].toDouble(), 300000.0);
        EXPECT_DOUBLE_EQ(h[13].toDouble(), 5000.0);
        EXPECT_DOUBLE_EQ(saved.sisa2, 5000.0);
        if (!c.bgStatus.isEmpty()) {
            const QVariantList row = db().firstRow(
                QStringLiteral(
                    "SELECT Status, no_ref, kode_pelanggan, tgl_terima, jumlah, nomor FROM bg WHERE no_ref = ?"),
                {saved.nomor});
            ASSERT_FALSE(row.isEmpty());
            EXPECT_EQ(row[0].toString(), c.bgStatus);
            EXPECT_EQ(row[2].toString(), QStringLiteral("C001"));
            EXPECT_EQ(row[3].toString(), QStringLiteral("2024-03-14"));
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
    d.masa = 0;
    const SavedSalesOrder saved = saveSalesOrder(db(), d);
    EXPECT_EQ(headerOf(saved.nomor)[10].toString(), QStringLiteral("2024-03-14"));
    EXPECT_EQ(headerOf(saved.nomor)[9].toInt(), 0);
}

TEST_F(SalesOrderSave, DownPaymentAboveTheTotalLeavesANegativeRest) {
    SalesOrderDocument d = twoLineOrder();
    d.uangMuka = 400000;
    const SavedSalesOrder saved = saveSalesOrder(db(), d);
    EXPECT_DOUBLE_EQ(headerOf(saved.nomor)[13].toDouble(), -95000.0);
    expectOrderBooksAgree(db());
}

TEST_F(SalesOrderSave, LargeAmountsAreKeptToTheSen) {
    SalesOrderDocument d = order({orderLine(QStringLiteral("B02"), 1, QStringLiteral("KTN"), 123456789.25)});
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
    std::unique_ptr<Database> second = m_db.openSecond();
    const SavedSalesOrder first = saveSalesOrder(db(), twoLineOrder());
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
    const QString incomplete = order_message::Incomplete;
    const QString pesan = QStringLiteral("Pesan");
    const Case cases[] = {
        {"no customer code", [](SalesOrderDocument& d) { d.kodePelanggan.clear(); }, incomplete, pesan},
        {"no customer name", [](SalesOrderDocument& d) { d.namaPelanggan = QStringLiteral("  "); }, incomplete, pesan},
        {"no remark", [](SalesOrderDocument& d) { d.keterangan.clear(); }, incomplete, pesan},
        {"no reference", [](SalesOrderDocument& d) { d.noRef.clear(); }, incomplete, pesan},
        {"no validity", [](SalesOrderDocument& d) { d.masa.reset(); }, incomplete, pesan},
        {"no lines", [](SalesOrderDocument& d) { d.lines.clear(); }, incomplete, pesan},
        {"total zero",
         [](SalesOrderDocument& d) {
             for (SalesOrderLine& l : d.lines) l.total = 0;
         },
         incomplete, pesan},
        {"down payment without a way",
         [](SalesOrderDocument& d) {
             d.uangMuka = 1000;
             d.payment = OrderPayment::None;
         },
         order_message::NoPaymentWay, QString()},
        {"bank without a bank",
         [](SalesOrderDocument& d) {
             d.uangMuka = 1000;
             d.payment = OrderPayment::Bank;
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
        {"negative validity", [](SalesOrderDocument& d) { d.masa = -1; },
         QStringLiteral("Masa berlaku tidak boleh negatif !"), pesan},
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
    const QString before = orderSnapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalesOrderDocument d = twoLineOrder();
        c.change(d);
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
        EXPECT_TRUE(e.text().startsWith(order_message::Failure)) << e.text().toStdString();
        EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
    }
    EXPECT_EQ(orderSnapshot(), before);
    EXPECT_TRUE(saveLockFree(db()));
}

}  // namespace
