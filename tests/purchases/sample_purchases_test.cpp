// The sample company's purchases: the SQL text of the sample writes exactly
// what the purchase save writes for the same three purchases, and the books
// of the sample still agree afterwards.
#include "ledger/ledger_fixture.h"
#include "purchases/purchase_save.h"

#include "core/login_state.h"
#include "ledger/accounts.h"
#include "ledger/journal.h"
#include "platform/clock.h"
#include "platform/format.h"

#include <array>
#include <map>

using namespace bx;
using namespace bx::test;

namespace {

// Runs every sample script before the purchase script, so both databases start where it starts.
void samplePurchasesRunBase(Database& db) { runSampleScriptsBefore(db, QStringLiteral("07_purchsave.sql")); }

// Builds one purchase line with a computed total, e.g. 2 x 325,000 = 650,000; the last two fields
// are left empty.
PurchaseLine samplePurchasesLine(const char* kode, const char* nama, double jumlah, const char* satuan, double harga) {
    return {QLatin1String(kode),
            QLatin1String(nama),
            QString::number(jumlah),
            QLatin1String(satuan),
            formatStandard(harga),
            formatStandard(jumlah * harga),
            QString(),
            QString()};
}

// Assembles a purchase whose due date is always typed as 30 days after its date, with user SR. The
// subtotal is rebuilt from the lines' formatted totals.
PurchaseDocument purchase(const QDate& day, const char* kode, const char* nama, const char* keterangan,
                          const char* referensi, std::vector<PurchaseLine> lines, double biaya, double ppn,
                          double bayar, PurchasePayment way) {
    PurchaseDocument doc;
    doc.tanggal = day;
    doc.jatuhTempo = day.addDays(30);
    doc.kodePemasok = QLatin1String(kode);
    doc.namaPemasok = QLatin1String(nama);
    doc.keterangan = QLatin1String(keterangan);
    doc.referensi = QLatin1String(referensi);
    doc.lines = std::move(lines);
    double subtotal = 0;
    for (const PurchaseLine& l : doc.lines) subtotal += *parseStandard(l.total);
    doc.subtotal = formatStandard(subtotal);
    doc.biayaKirim = formatStandard(biaya);
    doc.ppn = formatStandard(ppn);
    doc.jumlahBayar = formatStandard(bayar);
    doc.payment = way;
    doc.userId = QStringLiteral("SR");
    return doc;
}

}  // namespace

// Saves the sample's three purchases through savePurchase and runs the sample's purchase script on
// an identical base. The rows must match, and the chart of accounts must move by exactly the new
// journal lines.
TEST(SamplePurchaseSaves, TheSampleTextIsWhatTheSaveWritesAndTheBooksAgree) {
    MessageRecorder messages;
    TestDb bySample;
    samplePurchasesRunBase(bySample.db());
    runSampleScript(bySample.db(), QStringLiteral("07_purchsave.sql"));

    TestDb bySave;
    samplePurchasesRunBase(bySave.db());
    {
        resetLoginState();
        loginState().userId = QStringLiteral("SR");
        // One pinned day covers all three saves, the day of the last one, while each document
        // carries its own date.
        clock::FixedClock day(QDate(2026, 12, 12));
        Database& db = bySave.db();
        const char* spn = "PT Sumber Pangan Nusantara";
        // 650,000 + 672,000 = 1,322,000 of goods, 25,000 freight, VAT 145,420 (1,322,000 x 11 %),
        // with 500,000 paid in cash.
        savePurchase(db, purchase(QDate(2026, 12, 10), "S003", spn, "Belanja beras dan gula", "SPN/INV/1226/118",
                                  {samplePurchasesLine("BRS-001", "Beras Pandan Wangi", 2, "KARUNG", 325000),
                                   samplePurchasesLine("GLA-001", "Gula Pasir Gulaku 1 kg", 40, "PCS", 16800)},
                                  25000, 145420, 500000, PurchasePayment::Kas));
        // 5 DUS at 198,000 = 990,000, VAT 108,900, nothing paid.
        savePurchase(
            db, purchase(QDate(2026, 12, 11), "S001", "PT Indo Sukses Makmur", "Minyak goreng", "ISM/2612/0457",
                         {samplePurchasesLine("MYK-001", "Minyak Goreng Bimoli 2 L", 5, "DUS", 198000)}, 0, 108900, 0,
                         PurchasePayment::Kas));
        // 120 PCS at 11,700 = 1,404,000 plus VAT 154,440 gives 1,558,440, the whole of it paid by
        // BG.
        PurchaseDocument bg =
            purchase(QDate(2026, 12, 12), "S003", spn, "Tepung terigu", "SPN/INV/1226/131",
                     {samplePurchasesLine("TPG-001", "Tepung Terigu Segitiga Biru 1 kg", 120, "PCS", 11700)}, 0, 154440,
                     1558440, PurchasePayment::BG);
        // The BG's value and the amount paid by it both equal the purchase's 1,558,440.
        bg.bg.confirmed = true;
        bg.bg.noBg = QStringLiteral("CK-0093250");
        bg.bg.bank = QStringLiteral("BCA");
        bg.bg.namaBank = QStringLiteral("Bank BCA");
        bg.bg.perkiraan = QStringLiteral("01.1104");
        bg.bg.deskripsi = QStringLiteral("Bank BCA");
        bg.bg.tglCair = QDate(2027, 1, 12);
        bg.bg.nilaiBg = 1558440;
        bg.bg.jumlahBayar = 1558440;
        savePurchase(db, bg);
        resetLoginState();
    }

    // Each query covers a table the purchase save can write. The journals are limited to the
    // numbers made under SR in this month.
    const QString queries[] = {
        "SELECT nomor, tanggal, no_ref, keterangan, jumlah, kode, status FROM hjurnal ORDER BY nomor",
        "SELECT nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid FROM djurnal WHERE nomor LIKE 'GL1226SR%' "
        "ORDER BY id",
        "SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY perkiraan",
        "SELECT nomor, tanggal, keterangan, kode_pemasok, pemasok, total, biaya_kirim, ppn, totals, uang_muka, "
        "uang_muka2, hutang, tipe, no_ref, no_po, cara_bayar, Status FROM hpembelian ORDER BY nomor",
        "SELECT nomor, kode, nama, jumlah, satuan, harga, total, jml_kembali, sisa, satuan2, satuan3 FROM dpembelian "
        "ORDER BY id",
        "SELECT nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, debet, sisa, jatuh_tempo, "
        "Status FROM hutang ORDER BY nomor",
        "SELECT nomor, kode_pemasok, nama_pemasok, tgl_tagih, no_ref, keterangan, kredit, tanggal FROM dtrhutang "
        "ORDER BY nomor",
        "SELECT nomor, no_bg, no_ref, bank, nama_bank, perkiraan, deskripsi, jumlah, tgl_terima, tgl_cair, "
        "kode_pelanggan, pelanggan, kode_pemasok, pemasok, Status FROM bg ORDER BY nomor",
        "SELECT inv_code, tanggal, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total FROM keluar_masuk2 "
        "ORDER BY id",
        "SELECT kode, jumlah_akhir, jumlah_etalase, masuk, jumlah_beli, total_beli, harga_beli, tgl_beli, hpp FROM "
        "barang ORDER BY kode",
        "SELECT kode, Status FROM pemasok ORDER BY kode",
        "SELECT user_id, PT, GL, PN, GM FROM hitung ORDER BY user_id",
    };
    for (const QString& sql : queries) {
        SCOPED_TRACE(sql.toStdString());
        const auto expected = queryRows(bySave.db(), sql);
        const auto actual = queryRows(bySample.db(), sql);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(actual[i].join(QLatin1Char('|')).toStdString(), expected[i].join(QLatin1Char('|')).toStdString());
    }

    // The rows before the sample's purchases come from other sample scripts
    // whose running totals are set by hand; what the purchases add must
    // follow their journal lines, account by account, by each account's group.
    TestDb base;
    // A third database left at the base state supplies each account's totals before the purchases.
    samplePurchasesRunBase(base.db());
    std::map<QString, std::array<double, 3>> before;
    base.db().eachRow(
        QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1 FROM coa"), {}, [&before](const QSqlQuery& q) {
            before[q.value(0).toString()] = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
        });
    Database& db = bySample.db();
    // Sums the purchases' journal lines per account. result collects credit minus debit over
    // accounts whose group is a result group, which is what the profit account's balance must move
    // by.
    const QString rl = currentYearProfitAccount(db);
    std::map<QString, std::pair<double, double>> lines;
    double result = 0;
    db.eachRow(QStringLiteral("SELECT d.perkiraan, c.grup, sum(d.debet), sum(d.kredit) FROM djurnal d JOIN coa c ON "
                              "c.perkiraan = d.perkiraan WHERE d.nomor LIKE 'GL1226SR%' GROUP BY d.perkiraan, c.grup"),
               {}, [&](const QSqlQuery& q) {
                   lines[q.value(0).toString()] = {q.value(2).toDouble(), q.value(3).toDouble()};
                   const AccountGroup* g = findAccountGroup(q.value(1).toString());
                   if (g && g->result) result += q.value(3).toDouble() - q.value(2).toDouble();
               });
    // The three purchases touch exactly six accounts.
    EXPECT_EQ(lines.size(), 6u);
    // For every account in coa, the debit total must grow by the journal debits. The balance must
    // grow by debit minus credit or credit minus debit, by the group's normal side. Accounts with
    // no lines must not move at all.
    db.eachRow(QStringLiteral("SELECT perkiraan, grup, debet1, kredit1, saldo1 FROM coa"), {}, [&](const QSqlQuery& q) {
        const QString account = q.value(0).toString();
        // operator[] gives zeros for an account absent from the base.
        const auto& was = before[account];
        const auto [debet, kredit] = lines.count(account) ? lines[account] : std::pair<double, double>{0, 0};
        const AccountGroup* g = findAccountGroup(q.value(1).toString());
        double saldo = 0;
        // An account whose group is not found is expected to keep its balance.
        if (g) saldo = g->side == NormalSide::Debit ? debet - kredit : kredit - debet;
        // The profit account's balance moves by the collected result, not by its own lines.
        if (account == rl) saldo = result;
        EXPECT_NEAR(q.value(2).toDouble() - was[0], debet, 1e-6) << account.toStdString();
        if (account == rl)  // the profit account's credit total follows its balance
            EXPECT_NEAR(q.value(3).toDouble(), q.value(4).toDouble(), 1e-6);
        else
            EXPECT_NEAR(q.value(3).toDouble() - was[1], kredit, 1e-6) << account.toStdString();
        EXPECT_NEAR(q.value(4).toDouble() - was[2], saldo, 1e-6) << account.toStdString();
    });
    // Every journal of the purchases balances, and the new payables are the
    // purchases' unpaid parts (the history's purchases are paid).
    db.eachRow(QStringLiteral("SELECT nomor, sum(debet) - sum(kredit) FROM djurnal WHERE nomor LIKE 'GL1226SR%' "
                              "GROUP BY nomor"),
               {}, [](const QSqlQuery& q) { EXPECT_NEAR(q.value(1).toDouble(), 0, 1e-6); });
    // The payables raised for the three purchases must total their totals less uang_muka.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT sum(h.sisa) FROM hutang h JOIN hpembelian p ON p.nomor = "
                                              "h.no_ref WHERE p.nomor LIKE 'PT1226SR%'"))
                         .toDouble(),
                     db.scalar(QStringLiteral("SELECT sum(totals - uang_muka) FROM hpembelian WHERE nomor LIKE "
                                              "'PT1226SR%'"))
                         .toDouble());
}
