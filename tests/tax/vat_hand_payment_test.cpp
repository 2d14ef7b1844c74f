// Every way a shop pays or corrects its VAT by hand after the first month the
// program settles, each against an accountant's hand sums. The two small
// months of vat_settlement_fixture.h and a third, April declared the first
// month with March's surplus of 2,200 as the shop filed it:
//
// April 2026: output 5,500 - credited 1,100 - carried in 2,200 = payable 2,200.
// May 2026:   ST0526A0001 exported, VAT 3,300, nothing credited, nothing
//             carried in (April left a payable): payable 3,300.
//
// Accounts of the chart a shop pays from: Kas 01.1101 (linking role "kas"),
// Kas Kecil 01.1102 (in no list), Bank Mandiri 01.1103 (in "Daftar Bank"),
// Bank BCA 01.1104 (only in the chart), Bank BRI 01.1105 (the cashier's card
// takings go to it: linking role "dbt"); Piutang Dagang 01.1201 (a customer's
// account), Uang Muka Pembelian 01.1301 (linking role "umb"), the shop's own
// Hutang PPN 02.1203.
#include "cashbank/banks.h"
#include "cashbank/voucher.h"
#include "core/doc_number.h"
#include "core/settings.h"
#include "core/unit_of_work.h"
#include "ledger/journal.h"
#include "ledger/journal_correction.h"
#include "ledger/journal_entry.h"
#include "ledger/linking.h"
#include "ledger/vat_periods.h"
#include "masterdata/party_records.h"
#include "reportdefs/report_families.h"
#include "reports/report_definition.h"
#include "reports/report_registry.h"
#include "support/agreements.h"
#include "support/refusals.h"
#include "tax/vat_hand_past.h"
#include "tax/vat_month.h"
#include "tax/vat_settlement_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

struct PaidLine {
    const char* account;
    double debit, credit;
};

class VatHandPaymentTest : public VatSettlementTest {
protected:
    void SetUp() override {
        VatSettlementTest::SetUp();
        Database& d = db();
        // The chart's KAS DAN BANK, as a shop's chart keeps its money.
        d.exec(QStringLiteral("UPDATE coa SET grup3 = 'KAS DAN BANK' WHERE perkiraan = '01.1101'"));
        for (const auto& [number, name] : {std::pair{"01.1102", "Kas Kecil"},
                                           {"01.1103", "Bank Mandiri"},
                                           {"01.1104", "Bank BCA"},
                                           {"01.1105", "Bank BRI"}})
            addAccount(d, QString::fromLatin1(number), QString::fromLatin1(name), QStringLiteral("AKTIVA"),
                       QStringLiteral("D"), QStringLiteral("AKTIVA"), QStringLiteral("KAS DAN BANK"));
        addAccount(d, QStringLiteral("01.1201"), QStringLiteral("Piutang Dagang"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        addAccount(d, QStringLiteral("01.1301"), QStringLiteral("Uang Muka Pembelian"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        d.exec(
            QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('umb', '01.1301', "
                           "'Uang Muka Pembelian')"));
        d.exec(
            QStringLiteral("INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES ('dbt', '01.1105', 'Bank BRI')"));
        d.exec(
            QStringLiteral("INSERT INTO bank (kode, nama, perkiraan, deskripsi) VALUES ('MDR', 'Mandiri', "
                           "'01.1103', 'Bank Mandiri')"));
        d.exec(QStringLiteral("UPDATE pelanggan SET perkiraan = '01.1201' WHERE kode = 'C01'"));
        sale("ST0526A0001", "2026-05-04", 30000, 3300, true);
        const clock::FixedClock may(QDate(2026, 5, 2));
        agreeingTo([&] { setVatStartingSurplus(d, 2200, QDate(2026, 4, 1)); });
    }
    ManualJournal journal(const QDate& day, const QString& noRef, const std::vector<PaidLine>& lines) {
        ManualJournal j;
        j.nomor = QStringLiteral("GL0626A0001");
        j.tanggal = day;
        j.noRef = noRef;
        j.keterangan = QStringLiteral("PPN dibayar manual");
        for (const PaidLine& l : lines)
            j.lines.push_back({QString::fromLatin1(l.account), QString(),
                               l.debit > 0 ? formatStandard(l.debit) : QString(),
                               l.credit > 0 ? formatStandard(l.credit) : QString()});
        return j;
    }
    QString toPay(int month) {
        return refusalOf([&] {
            const VatSettlement s = vatSettlementOf(db(), 2026, month);
            throw RuleError(formatStandard(s.toPay()), QString());
        });
    }
};

// The table of cases: each journal saved as a clerk answers "Ya" to every
// question and the month proposed to the chooser (or "Batal": `answersNo`), then what April and May have paid and
// still owe, and what "Bayar PPN" then does for April.
TEST_F(VatHandPaymentTest, AHandJournalOnTheVatAccountsSaysWhatItIsAtItsSave) {
    struct Case {
        const char* name;
        const char* payable;  // "Setor PPN"'s payable for April and May ("" : PPN Keluaran)
        bool settledFirst;    // April and May settled before the journal
        QDate day;
        const char* noRef;
        std::vector<PaidLine> lines;
        bool answersNo;
        const char* refusal;  // the save's refusal begins so ("" : saved)
        int keptFor;          // the month its payment is kept for (0: none)
        const char* aprilPaid;
        const char* aprilToPay;
        const char* mayToPay;
    };
    const Case cases[] = {
        {"petty cash",
         "",
         true,
         QDate(2026, 6, 18),
         "",
         {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
         false,
         "",
         4,
         "2,200.00",
         "0.00",
         "3,300.00"},
        {"a bank not listed",
         "",
         true,
         QDate(2026, 6, 18),
         "",
         {{"02.1201", 2200, 0}, {"01.1104", 0, 2200}},
         false,
         "",
         4,
         "2,200.00",
         "0.00",
         "3,300.00"},
        {"the bank the cashier's card takings go to",
         "",
         true,
         QDate(2026, 6, 18),
         "",
         {{"02.1201", 2200, 0}, {"01.1105", 0, 2200}},
         false,
         "",
         4,
         "2,200.00",
         "0.00",
         "3,300.00"},
        {"a listed bank",
         "",
         true,
         QDate(2026, 6, 18),
         "",
         {{"02.1201", 2200, 0}, {"01.1103", 0, 2200}},
         false,
         "",
         4,
         "2,200.00",
         "0.00",
         "3,300.00"},
        {"its own payable",
         "02.1203",
         true,
         QDate(2026, 6, 18),
         "",
         {{"02.1203", 2200, 0}, {"01.1101", 0, 2200}},
         false,
         "",
         4,
         "2,200.00",
         "0.00",
         "3,300.00"},
        {"a part payment",
         "",
         true,
         QDate(2026, 6, 18),
         "",
         {{"02.1201", 1000, 0}, {"01.1102", 0, 1000}},
         false,
         "",
         4,
         "1,000.00",
         "1,200.00",
         "3,300.00"},
        // May named in No. Ref.: free text picks no month, April (the
        // oldest owing) is proposed and paid whole.
        {"a payment made in June, May named in No. Ref.",
         "",
         true,
         QDate(2026, 6, 18),
         "PPN 05/2026",
         {{"02.1201", 2200, 0}, {"01.1101", 0, 2200}},
         false,
         "",
         4,
         "2,200.00",
         "0.00",
         "3,300.00"},
        {"before Setor PPN",
         "",
         false,
         QDate(2026, 5, 12),
         "",
         {{"02.1201", 1000, 0}, {"01.1101", 0, 1000}},
         false,
         "",
         4,
         "1,000.00",
         "",
         ""},
        {"answered Tidak",
         "",
         true,
         QDate(2026, 6, 18),
         "",
         {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
         true,
         "Jurnal GL0626A0001 mengurangi PPN Keluaran atau utang PPN dengan uang dan tidak dinyatakan sebagai "
         "pembayaran PPN masa mana pun: tidak disimpan.",
         0,
         "0.00",
         "2,200.00",
         "3,300.00"},
        {"paid from a purchase advance",
         "",
         true,
         QDate(2026, 6, 18),
         "",
         {{"02.1201", 2200, 0}, {"01.1301", 0, 2200}},
         false,
         "Jurnal GL0626A0001 mendebet PPN Keluaran atau utang PPN dari perkiraan yang bukan uang: Perkiraan 01.1301 "
         "Uang Muka Pembelian bukan perkiraan kas atau bank: perkiraan penghubung Piutang Uang Muka (umb), "
         "dibukukan oleh dokumen program.",
         0,
         "0.00",
         "2,200.00",
         "3,300.00"},
        {"a set-off by hand",
         "",
         false,
         QDate(2026, 5, 10),
         "",
         {{"02.1201", 5500, 0}, {"01.1402", 0, 3300}, {"01.1101", 0, 2200}},
         false,
         "Jurnal GL0626A0001 mengkompensasikan PPN Keluaran atau utang PPN dengan PPN Masukan atau utang PPN dan "
         "tidak dinyatakan sebagai jurnal penutup masa sebelum 04/2026: tidak disimpan.",
         0,
         "0.00",
         "",
         ""},
        {"a correction against sales before April is settled",
         "",
         false,
         QDate(2026, 5, 12),
         "",
         {{"02.1201", 500, 0}, {"04.1101", 0, 500}},
         false,
         "Jurnal GL0626A0001 mengubah PPN pada perkiraan 02.1201 PPN Keluaran dalam masa 05/2026, masa yang disetor "
         "program, dan bukan pembayaran PPN: tidak disimpan.",
         0,
         "0.00",
         "",
         ""},
        {"the own payable taken off against income",
         "02.1203",
         true,
         QDate(2026, 6, 18),
         "",
         {{"02.1203", 2200, 0}, {"04.1101", 0, 2200}},
         false,
         "Jurnal GL0626A0001 mengubah PPN pada perkiraan 02.1203 Hutang PPN dalam masa 06/2026, masa yang disetor "
         "program, dan bukan pembayaran PPN: tidak disimpan.",
         0,
         "0.00",
         "2,200.00",
         "3,300.00"},
        {"a correction against sales once the months are settled",
         "",
         true,
         QDate(2026, 6, 18),
         "",
         {{"02.1201", 500, 0}, {"04.1101", 0, 500}},
         false,
         "Jurnal GL0626A0001 mengubah PPN pada perkiraan 02.1201 PPN Keluaran dalam masa 06/2026",
         0,
         "0.00",
         "2,200.00",
         "3,300.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"djurnal", "hjurnal", "ppn_setor", "ppn_bayar"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        const clock::FixedClock today(c.day);
        if (c.settledFirst) {
            settleVatMonth(db(), 2026, 4, QString::fromLatin1(c.payable));
            settleVatMonth(db(), 2026, 5, QString::fromLatin1(c.payable));
        }
        const ManualJournal j = journal(c.day, QString::fromLatin1(c.noRef), c.lines);
        QString refused;
        if (c.answersNo) {
            refused = refusalOf([&] { saveManualJournal(db(), j); });
        } else {
            refused = refusalOf([&] { agreeingTo([&] { saveManualJournal(db(), j); }); });
        }
        if (QString::fromLatin1(c.refusal).isEmpty()) {
            EXPECT_EQ(refused, QStringLiteral("(not refused)"));
        } else {
            EXPECT_TRUE(refused.startsWith(QString::fromLatin1(c.refusal))) << refused.toStdString();
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'um'")).toInt(), 0);
        }
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT coalesce(max(bulan), 0) FROM ppn_bayar")).toInt(), c.keptFor);
        EXPECT_EQ(formatStandard(vatSettlementOf(db(), 2026, 4).paid), QString::fromLatin1(c.aprilPaid));
        if (!c.settledFirst) continue;
        EXPECT_EQ(toPay(4), QString::fromLatin1(c.aprilToPay));
        EXPECT_EQ(toPay(5), QString::fromLatin1(c.mayToPay));
        // "Bayar PPN" pays what is left, never what was paid by hand again.
        if (QString::fromLatin1(c.aprilToPay) == QStringLiteral("0.00"))
            EXPECT_TRUE(refusalOf([&] {
                            payVatMonth(db(), 2026, 4, kVatPaymentRefs);
                        }).startsWith(QStringLiteral("PPN masa 04/2026 sudah dibayar dengan jurnal")));
        else
            EXPECT_EQ(linesOf(payVatMonth(db(), 2026, 4, kVatPaymentRefs).nomor).last(),
                      QStringLiteral("01.1101 0.00 %1").arg(QString::fromLatin1(c.aprilToPay)));
    }
}

// The month proposed is the oldest not paid whole, whatever the journal's
// date; a correction of the payment's amount keeps it with its month and
// its record follows the amount; a journal deleted ("Hapus Jurnal": its
// lines removed) keeps no payment.
TEST_F(VatHandPaymentTest, APaymentStaysWithTheMonthChosenThroughCorrectionAndDeletion) {
    const clock::FixedClock today(QDate(2026, 6, 18));
    settleVatMonth(db(), 2026, 4);
    settleVatMonth(db(), 2026, 5);
    const QStringList asked = agreeingTo([&] {
        saveManualJournal(db(), journal(QDate(2026, 6, 18), {}, {{"02.1201", 2000, 0}, {"01.1102", 0, 2000}}));
    });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("Pembayaran PPN masa mana ?"))) << asked[0].toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT bulan FROM ppn_bayar")).toInt(), 4);  // the one proposed
    const QString nomor = db().scalar(QStringLiteral("SELECT nomor FROM hjurnal WHERE kode = 'um'")).toString();
    EXPECT_EQ(toPay(4), QStringLiteral("200.00"));

    // Re-entered at 2,200: April's again, paid whole.
    agreeingTo([&] {
        ManualJournal j = journal(QDate(2026, 6, 18), {}, {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}});
        j.nomor = nomor;
        saveJournalReentry(db(), j);
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar")).toInt(), 1);
    EXPECT_EQ(toPay(4), QStringLiteral("0.00"));
    EXPECT_EQ(toPay(5), QStringLiteral("3,300.00"));

    // Its lines removed: no payment kept, April owes 2,200 again.
    agreeingTo([&] {
        ManualJournal j = journal(QDate(2026, 6, 18), {}, {});
        j.nomor = nomor;
        saveJournalReentry(db(), j);
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar")).toInt(), 0);
    EXPECT_EQ(toPay(4), QStringLiteral("2,200.00"));
}

// The payable boxes take only a VAT payable: every account a document of
// the program posts to (found in the books themselves: the linking roles,
// the till's, the own banks, the customers', suppliers' and items'
// accounts) is refused by "Perkiraan Utang PPN Manual" and by "Setor PPN"'s
// "Perkiraan Utang PPN" alike, naming it; the shop's own Hutang PPN is taken.
TEST_F(VatHandPaymentTest, ThePayableBoxesTakeOnlyAVatPayable) {
    Database& d = db();
    addAccount(d, QStringLiteral("02.1102"), QStringLiteral("Hutang BG"), QStringLiteral("HUTANG"),
               QStringLiteral("D"));
    addAccount(d, QStringLiteral("02.1103"), QStringLiteral("Uang Muka Penjualan"), QStringLiteral("HUTANG"),
               QStringLiteral("D"));
    addAccount(d, QStringLiteral("02.1104"), QStringLiteral("Hutang Voucher"), QStringLiteral("HUTANG"),
               QStringLiteral("D"));
    d.exec(
        QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('hg', '02.1102', 'Hutang BG'), "
                       "('umj', '02.1103', 'Uang Muka Penjualan')"));
    d.exec(QStringLiteral("INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES ('vch', '02.1104', 'Voucher')"));
    d.exec(QStringLiteral("INSERT INTO pemasok (kode, nama, perkiraan) VALUES ('S01', 'CV Sumber', ?)"), {kHutang});
    QStringList linked;
    for (const char* sql :
         {"SELECT perkiraan FROM penghubung", "SELECT nomor FROM penghubung1", "SELECT perkiraan FROM bank",
          "SELECT perkiraan FROM pelanggan", "SELECT perkiraan FROM pemasok", "SELECT perkiraan_barang FROM barang"})
        d.eachRow(QString::fromLatin1(sql), {}, [&](const QSqlQuery& q) {
            const QString a = q.value(0).toString().trimmed();
            if (!a.isEmpty() && !linked.contains(a)) linked << a;
        });
    ASSERT_GE(linked.size(), 8);
    const clock::FixedClock june(QDate(2026, 6, 5));
    for (const QString& account : linked) {
        SCOPED_TRACE(account.toStdString());
        const QString manual =
            refusalOf([&] { setVatStartingSurplus(d, 2200, QDate(2026, 4, 1), QStringList{account}); });
        EXPECT_TRUE(manual.startsWith(QStringLiteral("Perkiraan %1 ").arg(account))) << manual.toStdString();
        EXPECT_TRUE(manual.contains(QStringLiteral("bukan perkiraan "))) << manual.toStdString();
        if (account == kKeluaran) continue;  // "Setor PPN"'s default payable
        const QString setor = refusalOf([&] { settleVatMonth(d, 2026, 4, account); });
        EXPECT_TRUE(setor.startsWith(QStringLiteral("Perkiraan %1 ").arg(account))) << setor.toStdString();
    }
    EXPECT_EQ(refusalOf([&] { setVatStartingSurplus(d, 2200, QDate(2026, 4, 1), QStringList{kHutang}); }),
              QStringLiteral("Perkiraan 02.1101 Hutang Dagang bukan perkiraan utang PPN: perkiraan hutang pemasok, "
                             "dibukukan oleh dokumen program. Pakai perkiraan hutang tersendiri untuk utang PPN !"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor")).toInt(), 0);
    agreeingTo([&] { setVatStartingSurplus(d, 2200, QDate(2026, 4, 1), QStringList{kUtangPpn}); });
    const PostedJournal settled = settleVatMonth(d, 2026, 4, kUtangPpn);
    EXPECT_EQ(linesOf(settled.nomor).last(), QStringLiteral("02.1203 0.00 2,200.00"));
}

// A new book: Hutang Dagang is nobody's account until the first supplier, so
// "Perkiraan Utang PPN Manual" takes it. The rule then holds from the other
// side: the first supplier on it, a linking role moved onto it and a bank
// listed on it are refused naming the VAT payable (their payments would read as VAT paid),
// nothing written; declared again on the shop's own Hutang PPN, the supplier
// is saved on Hutang Dagang.
TEST_F(VatHandPaymentTest, AVatPayableDeclaredBeforeAnySupplierIsNoDocumentsAccount) {
    Database& d = db();
    addAccount(d, QStringLiteral("02.1103"), QStringLiteral("Uang Muka Penjualan"), QStringLiteral("HUTANG"),
               QStringLiteral("D"));
    d.exec(QStringLiteral(
        "INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('umj', '02.1103', 'Uang Muka Penjualan')"));
    const clock::FixedClock june(QDate(2026, 6, 5));
    agreeingTo([&] { setVatStartingSurplus(d, 2200, QDate(2026, 4, 1), QStringList{kHutang}); });
    const QString named = QStringLiteral(
        "Perkiraan 02.1101 Hutang Dagang adalah perkiraan utang PPN (\"Perkiraan Utang PPN Manual\" "
        "atau \"Perkiraan Utang PPN\" di \"Ringkasan PPN Bulanan\"): dokumen program tidak boleh "
        "membukukan ke perkiraan itu. Pilih perkiraan lain, atau ganti perkiraan utang PPN di \"Lebih "
        "Bayar Awal...\" !");
    PartyEntry supplier;
    supplier.record.kode = QStringLiteral("S09");
    supplier.record.nama = QStringLiteral("CV Pangan Jaya");
    supplier.record.tgl_registrasi = QDate(2026, 6, 5);
    supplier.record.perkiraan = kHutang;
    for (QString* f : {&supplier.record.alamat, &supplier.record.kota, &supplier.record.propinsi,
                       &supplier.record.kodepos, &supplier.record.kontak, &supplier.record.telepon,
                       &supplier.record.fax, &supplier.record.email, &supplier.record.keterangan})
        *f = QStringLiteral("-");
    supplier.batasKreditText = QStringLiteral("0.00");
    EXPECT_EQ(refusalOf([&] { saveNewParty(d, PartyKind::Supplier, supplier); }), named);
    const auto moveAdvance = [&] {
        saveLinkTab(d, LinkTab::UangMuka,
                    {{{QStringLiteral("umb"), QStringLiteral("01.1301"), QStringLiteral("Uang Muka Pembelian")},
                      {QStringLiteral("umj"), kHutang, QStringLiteral("Hutang Dagang")}},
                     {}});
    };
    EXPECT_EQ(refusalOf(moveAdvance), named);
    EXPECT_EQ(refusalOf([&] {
                  addBank(d, BankRecord{QStringLiteral("BRI"), QStringLiteral("BRI"), kHutang, {}, {}, {}, {}, {}, {}});
              }),
              named);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM bank WHERE kode = 'BRI'")).toInt(), 0);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM pemasok WHERE kode = 'S09'")).toInt(), 0);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'umj'")).toString(),
              QStringLiteral("02.1103"));
    agreeingTo([&] { setVatStartingSurplus(d, 2200, QDate(2026, 4, 1), QStringList{kUtangPpn}); });
    EXPECT_EQ(refusalOf([&] { saveNewParty(d, PartyKind::Supplier, supplier); }), QStringLiteral("(not refused)"));
}

}  // namespace

namespace {

// A hand journal as a version before the question at the save wrote it.
QString journalAsBefore(Database& db, const QDate& day, const std::vector<PaidLine>& lines) {
    std::vector<JournalLine> posted;
    for (const PaidLine& l : lines) posted.push_back({QString::fromLatin1(l.account), QString(), l.debit, l.credit});
    return postJournalAsBefore(db, day, posted);
}

}  // namespace

// Journals an earlier version saved that stop "Setor PPN": the refusal names
// each with the road that works, never a declaration the window refuses nor
// one that would leave a month never set off. After the first month (April
// settled), May set off by hand on 05/06 stops May's "Setor PPN" naming
// "Hapus Jurnal"; a reversing journal of 06/06 lifts the stop, and May is
// settled as its figures give (payable 3,300). Before the first settlement,
// April "paid" on 11/05 from Uang Muka Pembelian, no money, stops April's
// saying why, no list advised; reversed, and April paid on 12/05 from Bank
// BCA, money of the chart in no list, April settles with that payment.
TEST_F(VatHandPaymentTest, AStopByAnOlderJournalNamesTheRoadThatWorks) {
    {
        const clock::FixedClock may(QDate(2026, 5, 20));
        settleVatMonth(db(), 2026, 4);
    }
    const clock::FixedClock june(QDate(2026, 6, 8));
    const QString setOff = journalAsBefore(db(), QDate(2026, 6, 5), {{"02.1201", 3300, 0}, {"01.1402", 0, 3300}});
    const QString refused = refusalOf([&] { settleVatMonth(db(), 2026, 5); });
    EXPECT_EQ(refused, QStringLiteral("PPN Keluaran sudah didebet dengan jurnal %1 setelah masa 05/2026 berakhir: "
                                      "\"Setor PPN\" tidak mengkompensasikannya lagi. Hapus atau betulkan jurnal itu "
                                      "(\"Daftar Jurnal\": \"Hapus Jurnal\" atau \"Edit Jurnal\"), lalu ulangi !")
                           .arg(setOff));
    EXPECT_FALSE(refused.contains(QStringLiteral("Lebih Bayar Awal")));
    journalAsBefore(db(), QDate(2026, 6, 6), {{"01.1402", 3300, 0}, {"02.1201", 0, 3300}});
    const PostedJournal may = settleVatMonth(db(), 2026, 5);
    EXPECT_EQ(linesOf(may.nomor),
              (QStringList{QStringLiteral("02.1201 3,300.00 0.00"), QStringLiteral("02.1201 0.00 3,300.00")}));
}

TEST_F(VatHandPaymentTest, APaymentFromABankNotListedIsNeverAReasonToFileTheMonthOutside) {
    const clock::FixedClock may(QDate(2026, 5, 20));
    // From Uang Muka Pembelian (linking role "umb"), no money: the stop says
    // why, never advising a list nor the declaration.
    const QString advance = journalAsBefore(db(), QDate(2026, 5, 11), {{"02.1201", 2200, 0}, {"01.1301", 0, 2200}});
    const QString refused = refusalOf([&] { settleVatMonth(db(), 2026, 4); });
    EXPECT_TRUE(
        refused.contains(QStringLiteral("Perkiraan 01.1301 Uang Muka Pembelian bukan perkiraan kas atau bank: "
                                        "perkiraan penghubung Piutang Uang Muka (umb), dibukukan oleh dokumen "
                                        "program, jadi jurnal itu bukan pembayaran PPN.")))
        << refused.toStdString();
    EXPECT_TRUE(refused.contains(advance));
    EXPECT_FALSE(refused.contains(QStringLiteral("Daftar Bank")));
    EXPECT_FALSE(refused.contains(QStringLiteral("Lebih Bayar Awal")));
    journalAsBefore(db(), QDate(2026, 5, 11), {{"01.1301", 2200, 0}, {"02.1201", 0, 2200}});  // reversed
    // From Bank BCA, money of the chart in no list: April's payment.
    const QString paid = journalAsBefore(db(), QDate(2026, 5, 12), {{"02.1201", 2200, 0}, {"01.1104", 0, 2200}});
    keepVatHandPast(db());  // the book opened by this version
    const PostedJournal april = settleVatMonth(db(), 2026, 4);
    EXPECT_FALSE(april.nomor.isEmpty());
    const VatSettlement s = vatSettlementOf(db(), 2026, 4);
    EXPECT_EQ(s.payments, QStringList{paid});
    EXPECT_EQ(s.toPay(), 0.0);
}

// Every "Cocok" compares the ledger: April settled (payable 2,200) and paid
// on 18/05 from Kas Kecil with a bank fee of 10 in one journal an earlier
// version saved without a word (D 02.1201 2,200, D 06.1101 10 / K 01.1102
// 2,210): April reads "TIDAK COCOK" naming it and the road its correction
// leaves ("Edit Jurnal" refuses a payment beside a fee: "Hapus Jurnal" and
// the payment entered again alone), "Bayar PPN" asks before paying April
// again ("Tidak": nothing paid). The journal entered again as the payment
// alone (D 02.1201 / K 01.1102 2,200, the fee booked apart) and kept as
// April's payment, April is paid and agrees.
TEST_F(VatHandPaymentTest, MoneyTheLedgerMovedThatTheMonthDoesNotCountIsNoMatch) {
    {
        const clock::FixedClock may(QDate(2026, 5, 17));
        settleVatMonth(db(), 2026, 4);
    }
    const clock::FixedClock today(QDate(2026, 5, 20));
    const QString paid =
        journalAsBefore(db(), QDate(2026, 5, 18), {{"02.1201", 2200, 0}, {"06.1101", 10, 0}, {"01.1102", 0, 2210}});
    // (The fixture's documents have no journals: the accounts' own check
    // reads them apart.)
    EXPECT_EQ(vatMonthUncountedPayments(db(), vatMonth(db(), 2026, 4)), QStringList{paid});
    // "Pemeriksaan" of "Ringkasan PPN Bulanan", on the screen and the print.
    reports::ReportRegistry registry;
    reportdefs::registerAllReports(registry);
    const reports::ReportRun run = reports::runReport(db(), *registry.find(QStringLiteral("rppnbulan")),
                                                      {{QStringLiteral("bulan"), 4}, {QStringLiteral("tahun"), 2026}});
    EXPECT_EQ(
        run.figures.value(QStringLiteral("pemeriksaan")).toString(),
        QStringLiteral("TIDAK COCOK: jurnal %1 mengurangi PPN Keluaran atau utang PPN dengan uang setelah masa "
                       "04/2026 berakhir, tetapi tidak dihitung sebagai pembayaran masa mana pun (masa ini sudah "
                       "disetor: harus dibayar 2,200.00, sudah dibayar 0.00, sisa 2,200.00). Jurnal %1 membayar "
                       "PPN bersama baris lain dan tidak diterima sebagai pembayaran PPN lewat \"Edit Jurnal\": "
                       "hapus jurnal itu (\"Hapus Jurnal\") dan catat lagi pembayaran PPN sebagai jurnal "
                       "tersendiri (PPN Keluaran atau utang PPN dengan kas atau bank saja), biaya atau baris lain "
                       "dengan jurnal lain.")
            .arg(paid))
        << run.figures.value(QStringLiteral("pemeriksaan")).toString().toStdString();
    EXPECT_EQ(toPay(4), QStringLiteral("2,200.00"));
    try {
        payVatMonth(db(), 2026, 4, kVatPaymentRefs);
        ADD_FAILURE() << "paid unasked";
    } catch (const AgreementNeeded& e) {
        EXPECT_TRUE(e.question().startsWith(
            QStringLiteral("Buku besar menunjukkan PPN masa 04/2026 mungkin sudah dibayar: jurnal %1").arg(paid)))
            << e.question().toStdString();
        EXPECT_TRUE(e.question().endsWith(QStringLiteral("Tetap bayar 2,200.00 ?")));
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar")).toInt(), 0);

    // "Edit Jurnal" as it stands: refused, naming the split.
    JournalCorrection asItStands;
    asItStands.nomor = paid;
    asItStands.tanggal = QDate(2026, 5, 18);
    asItStands.noRef = QStringLiteral("PPN");
    asItStands.keterangan = QStringLiteral("Jurnal");
    db().eachRow(QStringLiteral("SELECT id, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {paid},
                 [&](const QSqlQuery& q) {
                     asItStands.lines.push_back({q.value(0).toLongLong(), formatStandard(q.value(1).toDouble()),
                                                 formatStandard(q.value(2).toDouble())});
                 });
    EXPECT_TRUE(refusalOf([&] {
                    agreeingTo([&] { saveJournalCorrection(db(), asItStands); });
                }).contains(QStringLiteral("bersama baris lain")));
    // Entered again as the payment alone: asked, kept as April's payment.
    ManualJournal again =
        journal(QDate(2026, 5, 18), QStringLiteral("PPN"), {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}});
    again.nomor = paid;
    agreeingTo([&] { saveJournalReentry(db(), again); });
    EXPECT_TRUE(vatMonthUncountedPayments(db(), vatMonth(db(), 2026, 4)).isEmpty());
    EXPECT_EQ(toPay(4), QStringLiteral("0.00"));
    EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, 4, kVatPaymentRefs); }),
              QStringLiteral("PPN masa 04/2026 sudah dibayar dengan jurnal %1 !").arg(paid));
}

namespace {

// The same months in a book that declared nothing (its months computed from
// the first export, March): April's 2,200 payable set off by hand.
class UndeclaredVatBook : public VatSettlementTest {
protected:
    void SetUp() override {
        VatSettlementTest::SetUp();
        writeSetting(db(), QStringLiteral("ppnutang"), kUtangPpn);  // the shop's own payable
    }
};

}  // namespace

// One journal that both moves output VAT to a payable and pays part from
// cash, on 10/05 (journalled on an earlier version, the book then opened by
// this one): D 02.1201 5,500 / K 01.1402 3,300 / K 02.1203 1,200 / K
// 01.1101 1,000; the rest paid on 15/05 (D 02.1203 / K 01.1101 1,200). April
// is settled by hand: output 5,500, set off 3,300, payable 2,200 (1,200
// moved + 1,000 paid), paid 2,200 in all, nothing left, nothing carried on.
TEST_F(UndeclaredVatBook, OneJournalThatMovesToThePayableAndPaysPartIsOneHandSettlement) {
    const clock::FixedClock today(QDate(2026, 5, 20));
    const QString setOff =
        journalAsBefore(db(), QDate(2026, 5, 10),
                        {{"02.1201", 5500, 0}, {"01.1402", 0, 3300}, {"02.1203", 0, 1200}, {"01.1101", 0, 1000}});
    const QString rest = journalAsBefore(db(), QDate(2026, 5, 15), {{"02.1203", 1200, 0}, {"01.1101", 0, 1200}});
    keepVatHandPast(db());  // the book opened by this version
    const VatSettlement april = vatSettlementOf(db(), 2026, 4);
    EXPECT_EQ(april.standing(), VatStanding::FiledOutside);
    EXPECT_EQ(april.handJournals, QStringList{setOff});
    EXPECT_EQ(formatStandard(april.bookedSetOff), QStringLiteral("3,300.00"));
    EXPECT_EQ(formatStandard(april.bookedPayable), QStringLiteral("2,200.00"));
    EXPECT_EQ(april.payments, (QStringList{setOff, rest}));
    EXPECT_EQ(formatStandard(april.paid), QStringLiteral("2,200.00"));
    EXPECT_EQ(april.toPay(), 0.0);
    EXPECT_FALSE(april.changedSinceSettled());
    EXPECT_EQ(vatMonth(db(), 2026, 5).carriedIn, 0.0);
    EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, 4); }),
              QStringLiteral("PPN masa 04/2026 sudah disetor manual dengan jurnal %1 !").arg(setOff));
}

// April settled by hand in a book that declared nothing (as above) is filed
// outside the program: a write that moves it (a sale of VAT 1,100 dated
// 20/04 and exported: output 5,500 + 1,100 = 6,600) asks naming its journal
// and says the difference is amended outside the program, not booked by
// "Setor PPN", which still refuses the month after it.
TEST_F(UndeclaredVatBook, AWriteIntoAMonthSettledByHandSaysItIsAmendedOutsideTheProgram) {
    const clock::FixedClock today(QDate(2026, 5, 20));
    const QString setOff =
        journalAsBefore(db(), QDate(2026, 5, 10),
                        {{"02.1201", 5500, 0}, {"01.1402", 0, 3300}, {"02.1203", 0, 1200}, {"01.1101", 0, 1000}});
    keepVatHandPast(db());  // the book opened by this version
    ASSERT_EQ(vatSettlementOf(db(), 2026, 4).standing(), VatStanding::FiledOutside);
    const QStringList asked = agreeingTo([&] {
        UnitOfWork work(db());
        SettledVatMonthsCheck vat(db(), {QDate(2026, 4, 20)}, QStringLiteral("Penjualan ST0426A0002"));
        sale("ST0426A0002", "2026-04-20", 10000, 1100, true);
        vat.requireAgreed();
        work.commit();
    });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(
        QStringLiteral("- masa 04/2026 (disetor manual dengan jurnal %1): PPN Keluaran 5,500.00 menjadi 6,600.00")
            .arg(setOff)))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral(
        "Masa yang dilaporkan di luar program dibetulkan di luar program (pembetulan SPT Masa PPN); program tidak "
        "membukukannya.")))
        << asked[0].toStdString();
    EXPECT_FALSE(asked[0].contains(QStringLiteral("\"Setor PPN\""))) << asked[0].toStdString();
    EXPECT_EQ(formatStandard(vatSettlementOf(db(), 2026, 4).month.output), QStringLiteral("6,600.00"));
    EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, 4); }),
              QStringLiteral("PPN masa 04/2026 sudah disetor manual dengan jurnal %1 !").arg(setOff));
    // "Ringkasan PPN Bulanan" names the difference and the road the program
    // takes for such a month, never "Setor PPN".
    reports::ReportRegistry registry;
    reportdefs::registerAllReports(registry);
    const reports::ReportRun run = reports::runReport(db(), *registry.find(QStringLiteral("rppnbulan")),
                                                      {{QStringLiteral("bulan"), 4}, {QStringLiteral("tahun"), 2026}});
    const QString status = run.figures.value(QStringLiteral("status")).toString();
    EXPECT_TRUE(
        status.startsWith(QStringLiteral("BERUBAH sejak disetor (%1): selisih PPN Keluaran 1,100.00").arg(setOff)))
        << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("dibetulkan di luar program"))) << status.toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("Setor PPN"))) << status.toStdString();
    const QString amendment = run.figures.value(QStringLiteral("pembetulan")).toString();
    EXPECT_FALSE(amendment.contains(QStringLiteral("Setor PPN"))) << amendment.toStdString();
}

// A book that declared nothing whose hand journals touch only its own
// payable: April's 2,200 paid on 12/05 from Kas to 02.1203 before any
// settlement. No month is set off by hand, so "Setor PPN" settles April
// (set off 3,300, payable 2,200 to 02.1203) and the journal is April's
// payment: paid 2,200, nothing left, "Bayar PPN" pays nothing again, and
// the payable's account holds 0.
TEST_F(UndeclaredVatBook, HandJournalsOnTheOwnPayableAloneArePayments) {
    const clock::FixedClock today(QDate(2026, 5, 20));
    const QString paid = journalAsBefore(db(), QDate(2026, 5, 12), {{"02.1203", 2200, 0}, {"01.1101", 0, 2200}});
    keepVatHandPast(db());  // the book opened by this version
    const VatSettlement before = vatSettlementOf(db(), 2026, 4);
    EXPECT_FALSE(before.recorded);
    EXPECT_TRUE(before.handJournals.isEmpty());
    const PostedJournal setor = settleVatMonth(db(), 2026, 4);
    EXPECT_EQ(linesOf(setor.nomor),
              (QStringList{QStringLiteral("02.1201 5,500.00 0.00"), QStringLiteral("01.1402 0.00 3,300.00"),
                           QStringLiteral("02.1203 0.00 2,200.00")}));
    const VatSettlement april = vatSettlementOf(db(), 2026, 4);
    EXPECT_TRUE(april.recorded);
    EXPECT_EQ(april.payments, QStringList{paid});
    EXPECT_EQ(april.toPay(), 0.0);
    EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, 4, kVatPaymentRefs); }),
              QStringLiteral("PPN masa 04/2026 sudah dibayar dengan jurnal %1 !").arg(paid));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT sum(kredit) - sum(debet) FROM djurnal WHERE perkiraan = '02.1203'"))
                  .toDouble(),
              0.0);
}

// The Kas-Bank screen's voucher paying VAT is asked as a hand journal is:
// April settled, its 2,200 paid from Bank Mandiri on 18/06 by a bank voucher
// with a line on PPN Keluaran, kept as April's payment ("Tidak": nothing
// saved).
TEST_F(VatHandPaymentTest, AVoucherPayingVatSaysWhichMonthItPays) {
    const clock::FixedClock today(QDate(2026, 6, 18));
    settleVatMonth(db(), 2026, 4);
    settleVatMonth(db(), 2026, 5);
    Voucher v;
    v.kind = VoucherKind::BankOut;
    v.nomor = QStringLiteral("BK0626A0001");
    v.tanggal = QDate(2026, 6, 18);
    v.noRef = QStringLiteral("PPN");
    v.keterangan = QStringLiteral("Setor PPN masa 04/2026");
    v.kodeBank = QStringLiteral("MDR");
    v.lines = {{kKeluaran, QStringLiteral("PPN Keluaran"), QStringLiteral("2,200.00")}};
    EXPECT_TRUE(refusalOf([&] { saveVoucher(db(), v); })
                    .startsWith(QStringLiteral("Jurnal BK0626A0001 mengurangi PPN Keluaran atau utang PPN dengan uang "
                                               "dan tidak dinyatakan sebagai pembayaran PPN")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hbank")).toInt(), 0);
    const QStringList asked = agreeingTo([&] { saveVoucher(db(), v); });
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("Pembayaran PPN masa mana ?")));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT perkiraan FROM ppn_bayar WHERE tahun = 2026 AND bulan = 4")).toString(),
        QStringLiteral("01.1103"));
    EXPECT_EQ(toPay(4), QStringLiteral("0.00"));
    EXPECT_EQ(toPay(5), QStringLiteral("3,300.00"));

    // The voucher's journal with its lines removed: no payment kept, April
    // owes its 2,200 again.
    const QString nomor = db().scalar(QStringLiteral("SELECT nomor FROM hjurnal WHERE kode = 'kas'")).toString();
    ASSERT_FALSE(nomor.isEmpty());
    agreeingTo([&] {
        ManualJournal j = journal(QDate(2026, 6, 18), {}, {});
        j.nomor = nomor;
        saveJournalReentry(db(), j);
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar")).toInt(), 0);
    EXPECT_EQ(toPay(4), QStringLiteral("2,200.00"));
}
