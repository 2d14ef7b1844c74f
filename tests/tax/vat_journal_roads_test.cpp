// Every road that deletes or replaces journals against the VAT months'
// records that name them, and "Pemeriksaan" of "Ringkasan PPN Bulanan"
// naming what a month owes as it stands and only a road the program takes.
//
// The two small months of vat_settlement_fixture.h, April declared the first
// month the program settles with March's surplus of 2,200 carried in:
// April 2026: output 5,500 - credited 1,100 - carried in 2,200 = payable 2,200.
#include "core/doc_number.h"
#include "core/unit_of_work.h"
#include "ledger/journal.h"
#include "ledger/journal_correction.h"
#include "ledger/journal_entry.h"
#include "ledger/journal_list.h"
#include "ledger/journal_maintenance.h"
#include "reportdefs/report_families.h"
#include "reports/report_definition.h"
#include "reports/report_registry.h"
#include "support/agreements.h"
#include "support/refusals.h"
#include "tax/vat_month.h"
#include "tax/vat_settlement_fixture.h"

#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

struct RoadLine {
    const char* account;
    double debit, credit;
};

class VatJournalRoads : public VatSettlementTest {
protected:
    void SetUp() override {
        VatSettlementTest::SetUp();
        Database& d = db();
        // The chart's KAS DAN BANK, as a shop's chart keeps its money.
        d.exec(QStringLiteral("UPDATE coa SET grup3 = 'KAS DAN BANK' WHERE perkiraan = '01.1101'"));
        addAccount(d, QStringLiteral("01.1102"), QStringLiteral("Kas Kecil"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"), QStringLiteral("AKTIVA"), QStringLiteral("KAS DAN BANK"));
        addAccount(d, QStringLiteral("01.1301"), QStringLiteral("Uang Muka Pembelian"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        d.exec(
            QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('umb', '01.1301', "
                           "'Uang Muka Pembelian')"));
        const clock::FixedClock may(QDate(2026, 5, 2));
        agreeingTo([&] { setVatStartingSurplus(d, 2200, QDate(2026, 4, 1)); });
    }
    ManualJournal entry(const QDate& day, const std::vector<RoadLine>& lines) {
        ManualJournal j;
        j.tanggal = day;
        j.noRef = QStringLiteral("-");
        j.keterangan = QStringLiteral("Jurnal");
        for (const RoadLine& l : lines)
            j.lines.push_back({QString::fromLatin1(l.account), QString(),
                               l.debit > 0 ? formatStandard(l.debit) : QString(),
                               l.credit > 0 ? formatStandard(l.credit) : QString()});
        return j;
    }
    // A hand journal saved as the clerk answers "Ya" to every question.
    QString saved(const QDate& day, const std::vector<RoadLine>& lines) {
        const clock::FixedClock today(day);
        return whenAgreed([&] { return saveManualJournal(db(), entry(day, lines)); }).nomor;
    }
    // A journal as an earlier version wrote it, asked nothing: of `kind`
    // and `status` ("um" and "e" a hand journal, "kas" and "" a voucher's).
    QString written(const QDate& day, const std::vector<RoadLine>& lines, const QString& kind = journal_kind::General,
                    const QString& status = QStringLiteral("e")) {
        JournalHeader header;
        header.nomor = docNumber(db(), QStringLiteral("GL"));
        header.tanggal = day;
        header.noRef = QStringLiteral("PPN");
        header.keterangan = QStringLiteral("PPN dibayar");
        header.kode = kind;
        header.status = status;
        UnitOfWork work(db());
        const PostedJournal posted = post_journal(db(), header, checkManualJournal(db(), entry(day, lines)));
        work.commit();
        return posted.nomor;
    }
    // April's payable of 2,200 settled by "Setor PPN" on 17/05.
    QString settleApril() {
        const clock::FixedClock today(QDate(2026, 5, 17));
        return settleVatMonth(db(), 2026, 4).nomor;
    }
    // The journal's lines stored, as "Edit Jurnal" shows them and "Update" saves them.
    JournalCorrection asItStands(const QString& nomor) {
        const std::optional<JournalToCorrect> j = journalToCorrect(db(), nomor);
        JournalCorrection c;
        if (!j) return c;
        c.nomor = j->nomor;
        c.tanggal = j->tanggal;
        c.noRef = j->noRef;
        c.keterangan = j->keterangan;
        for (const JournalToCorrect::Line& l : j->lines)
            c.lines.push_back({l.id, l.debet > 0 ? formatStandard(l.debet) : QString(),
                               l.kredit > 0 ? formatStandard(l.kredit) : QString()});
        return c;
    }
    // The records of the VAT months naming a journal with no lines or none at all.
    int recordsLeftBehind() {
        const QString gone =
            QStringLiteral(" NOT IN (SELECT DISTINCT d.nomor FROM djurnal d JOIN hjurnal h ON h.nomor = d.nomor)");
        return db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor WHERE nomor_jurnal <> '' AND nomor_jurnal") +
                           gone)
                   .toInt() +
               db().scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar WHERE nomor_jurnal") + gone).toInt() +
               db().scalar(QStringLiteral("SELECT count(*) FROM ppn_masukan_lain WHERE nomor_jurnal") + gone).toInt() +
               db().scalar(QStringLiteral("SELECT count(*) FROM ppn_tutup_manual WHERE nomor_jurnal") + gone).toInt();
    }
    int rows(const char* table) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    }
    // Each account's debits less credits over the whole journal.
    QStringList netByAccount() {
        QStringList out;
        db().eachRow(QStringLiteral("SELECT perkiraan, sum(debet) - sum(kredit) FROM djurnal GROUP BY perkiraan ORDER "
                                    "BY perkiraan"),
                     {}, [&](const QSqlQuery& q) {
                         out << q.value(0).toString() + QLatin1Char(' ') + formatStandard(q.value(1).toDouble());
                     });
        return out;
    }
    QString check(int month) {
        reports::ReportRegistry registry;
        reportdefs::registerAllReports(registry);
        const reports::ReportRun run =
            reports::runReport(db(), *registry.find(QStringLiteral("rppnbulan")),
                               {{QStringLiteral("bulan"), month}, {QStringLiteral("tahun"), 2026}});
        return run.figures.value(QStringLiteral("pemeriksaan")).toString();
    }
};

}  // namespace

// Each road that deletes or replaces journals, on each journal a VAT month's
// record names: a hand payment kept as April's (D 02.1201 / K 01.1101 1,000
// on 12/05, before April is settled), "Setor PPN"'s set-off of April (17/05)
// and "Bayar PPN"'s payment of it (2,200 on 18/05, with billing code and
// NTPN), import VAT kept by hand with its PIB number, credited in May
// (D 01.1402 / K 01.1101 1,000 on 12/05), and the shop's own closing of
// February kept at its save (D 02.1201 / K 01.1402 500 on 20/03, before the
// program's first month). A road either takes the record
// with its journal or refuses naming the month and the journal, writing
// nothing; no record is ever left naming a journal that is gone. An
// ordinary journal (D 06.1101 / K 01.1101 500 on 05/05) is what the summary
// up to 31/05 folds away.
TEST_F(VatJournalRoads, NoRoadLeavesAVatRecordNamingAJournalThatIsGone) {
    enum class Kind { HandPayment, HandPaymentWithRefs, SetOff, Payment, InputVat, HandClosing };
    enum class Road { DeleteAll, Summarise, Delete, Edit };
    struct Case {
        const char* name;
        Kind kind;
        Road road;
        const char* refusal;  // %1 the journal acted on, %2 "Setor PPN"'s; "" : done
        int paymentsAfter;    // `ppn_bayar` rows after
        int settlementsAfter;
        int inputVatAfter = 0;  // `ppn_masukan_lain` rows after
        int closingsAfter = 0;  // `ppn_tutup_manual` rows after
    };
    const Case cases[] = {
        {"Hapus semua jurnal, a hand payment", Kind::HandPayment, Road::DeleteAll,
         "Jurnal tidak dihapus: jurnal masa PPN 04/2026 (pembayaran manual %1) tercatat sebagai penyetoran atau "
         "pembayaran masa itu, dan catatan masa yang sudah disetor atau dibayar tidak boleh hilang bersama "
         "jurnalnya. Untuk memulai pembukuan baru, buat database baru (\"Database Baru\").",
         1, 0},
        {"Hapus semua jurnal, Setor PPN", Kind::SetOff, Road::DeleteAll,
         "Jurnal tidak dihapus: jurnal masa PPN 04/2026 (Setor PPN %1) tercatat", 0, 1},
        {"Hapus semua jurnal, Bayar PPN", Kind::Payment, Road::DeleteAll,
         "Jurnal tidak dihapus: jurnal masa PPN 04/2026 (Setor PPN %2, Bayar PPN %1) tercatat", 1, 1},
        {"rekap jurnal, a hand payment", Kind::HandPayment, Road::Summarise, "", 1, 0},
        {"rekap jurnal, Setor PPN", Kind::SetOff, Road::Summarise, "", 0, 1},
        {"rekap jurnal, Bayar PPN", Kind::Payment, Road::Summarise, "", 1, 1},
        {"Hapus Jurnal, a hand payment", Kind::HandPayment, Road::Delete, "", 0, 0},
        {"Hapus Jurnal, a hand payment with its billing code and NTPN", Kind::HandPaymentWithRefs, Road::Delete, "", 0,
         0},
        {"Hapus semua jurnal, a hand payment with its billing code and NTPN", Kind::HandPaymentWithRefs,
         Road::DeleteAll, "Jurnal tidak dihapus: jurnal masa PPN 04/2026 (pembayaran manual %1) tercatat", 1, 0},
        {"Hapus Jurnal, Setor PPN", Kind::SetOff, Road::Delete,
         "Jurnal %1 dibukukan \"Setor PPN\" untuk masa 04/2026 dan tercatat sebagai penyetoran masa itu: tidak bisa "
         "diedit atau dihapus. Angka masa yang berubah dibukukan \"Setor PPN\" sebagai selisihnya.",
         0, 1},
        {"Hapus Jurnal, Bayar PPN", Kind::Payment, Road::Delete,
         "Jurnal %1 dibukukan \"Bayar PPN\" untuk masa 04/2026 dan tercatat sebagai pembayaran masa itu (kode billing "
         "dan NTPN): tidak bisa diedit atau dihapus.",
         1, 1},
        {"Edit Jurnal, a hand payment", Kind::HandPayment, Road::Edit, "", 1, 0},
        {"Edit Jurnal, Setor PPN", Kind::SetOff, Road::Edit, "Jurnal %1 dibukukan \"Setor PPN\" untuk masa 04/2026", 0,
         1},
        {"Edit Jurnal, Bayar PPN", Kind::Payment, Road::Edit, "Jurnal %1 dibukukan \"Bayar PPN\" untuk masa 04/2026", 1,
         1},
        {"Hapus semua jurnal, import VAT", Kind::InputVat, Road::DeleteAll,
         "Jurnal tidak dihapus: jurnal masa PPN 05/2026 (PPN Masukan dokumen lain %1) tercatat sebagai penyetoran "
         "atau pembayaran masa itu",
         0, 0, 1},
        {"rekap jurnal, import VAT", Kind::InputVat, Road::Summarise, "", 0, 0, 1},
        {"Hapus Jurnal, import VAT", Kind::InputVat, Road::Delete, "", 0, 0, 0},
        {"Edit Jurnal, import VAT", Kind::InputVat, Road::Edit, "", 0, 0, 1},
        {"Hapus semua jurnal, a hand closing of the past", Kind::HandClosing, Road::DeleteAll,
         "Jurnal tidak dihapus: jurnal masa PPN 02/2026 (penutupan manual %1) tercatat", 0, 0, 0, 1},
        {"rekap jurnal, a hand closing of the past", Kind::HandClosing, Road::Summarise, "", 0, 0, 0, 1},
        {"Hapus Jurnal, a hand closing of the past", Kind::HandClosing, Road::Delete, "", 0, 0, 0, 0},
        {"Edit Jurnal, a hand closing of the past", Kind::HandClosing, Road::Edit, "", 0, 0, 0, 1},
    };
    // The clerk answers "Ya" to every question and a chooser with the month
    // it proposes, the PIB number typed where it is asked.
    const auto answered = [](const std::function<void()>& action) {
        choosing(QString(), action, {{QStringLiteral("no_dokumen"), QStringLiteral("PIB-1")}});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table :
             {"djurnal", "hjurnal", "ppn_setor", "ppn_bayar", "ppn_masukan_lain", "ppn_tutup_manual"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        const QString ordinary = saved(QDate(2026, 5, 5), {{"06.1101", 500, 0}, {"01.1101", 0, 500}});
        QString acted, setOff;
        switch (c.kind) {
            case Kind::HandPayment:
            case Kind::HandPaymentWithRefs:
                acted = saved(QDate(2026, 5, 12), {{"02.1201", 1000, 0}, {"01.1101", 0, 1000}});
                // The references of the tax office's receipt, where the clerk kept them.
                if (c.kind == Kind::HandPaymentWithRefs)
                    db().exec(QStringLiteral("UPDATE ppn_bayar SET kode_billing = ?, ntpn = ?"),
                              {kVatPaymentRefs.billingCode, kVatPaymentRefs.ntpn});
                break;
            case Kind::SetOff: acted = setOff = settleApril(); break;
            case Kind::HandClosing:
                acted = saved(QDate(2026, 3, 20), {{"02.1201", 500, 0}, {"01.1402", 0, 500}});
                break;
            case Kind::InputVat: {
                const clock::FixedClock today(QDate(2026, 5, 12));
                choosing(QStringLiteral("05/2026"),
                         [&] {
                             acted = saveManualJournal(
                                         db(), entry(QDate(2026, 5, 12), {{"01.1402", 1000, 0}, {"01.1101", 0, 1000}}))
                                         .nomor;
                         },
                         {{QStringLiteral("no_dokumen"), QStringLiteral("PIB-1")}});
                break;
            }
            case Kind::Payment: {
                setOff = settleApril();
                const clock::FixedClock today(QDate(2026, 5, 18));
                acted = payVatMonth(db(), 2026, 4, kVatPaymentRefs).nomor;
                break;
            }
        }
        ASSERT_EQ(rows("ppn_bayar") + rows("ppn_setor") + rows("ppn_masukan_lain") + rows("ppn_tutup_manual"),
                  c.kind == Kind::Payment ? 2 : 1);
        const QStringList actedLines = linesOf(acted);
        const QStringList net = netByAccount();
        const int journals = rows("hjurnal");

        const clock::FixedClock today(QDate(2026, 6, 2));
        QString refused;
        switch (c.road) {
            case Road::DeleteAll: refused = refusalOf([&] { deleteAllJournals(db()); }); break;
            case Road::Summarise: {
                CompactionResult summary;
                refused = refusalOf([&] { summary = compactJournal(db(), QDate(2026, 5, 31)); });
                // The records' journals stay whole, outside the "Saldo Awal" journal.
                QStringList kept{acted};
                if (c.kind == Kind::Payment) kept.prepend(setOff);
                EXPECT_EQ(summary.keptVatJournals, kept);
                EXPECT_EQ(rows("hjurnal"), kept.size() + 1);
                EXPECT_EQ(
                    db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE nomor = ?"), {ordinary}).toInt(), 0);
                break;
            }
            case Road::Delete:
                refused = refusalOf([&] {
                    answered([&] {
                        ManualJournal j = entry(QDate(2026, 5, 18), {});
                        j.nomor = acted;
                        saveJournalReentry(db(), j);
                    });
                });
                break;
            case Road::Edit:
                refused = refusalOf([&] { answered([&] { saveJournalCorrection(db(), asItStands(acted)); }); });
                break;
        }
        if (QString::fromLatin1(c.refusal).isEmpty()) {
            EXPECT_EQ(refused, QStringLiteral("(not refused)"));
        } else {
            const QString expected =
                QString::fromLatin1(c.refusal).replace(QLatin1String("%2"), setOff).replace(QLatin1String("%1"), acted);
            EXPECT_TRUE(refused.startsWith(expected)) << refused.toStdString();
            // Nothing written.
            EXPECT_EQ(rows("hjurnal"), journals);
            EXPECT_EQ(linesOf(acted), actedLines);
        }
        EXPECT_EQ(recordsLeftBehind(), 0);
        EXPECT_EQ(rows("ppn_bayar"), c.paymentsAfter);
        EXPECT_EQ(rows("ppn_setor"), c.settlementsAfter);
        EXPECT_EQ(rows("ppn_masukan_lain"), c.inputVatAfter);
        EXPECT_EQ(rows("ppn_tutup_manual"), c.closingsAfter);
        // The summary and every refusal move no account.
        if (c.road != Road::Delete) EXPECT_EQ(netByAccount(), net);
        // What April has paid: the hand payment 1,000 while it is kept,
        // "Bayar PPN"'s 2,200 always.
        const VatSettlement april = vatSettlementOf(db(), 2026, 4);
        EXPECT_EQ(formatStandard(april.paid), c.kind == Kind::Payment ? QStringLiteral("2,200.00")
                                              : c.kind != Kind::SetOff && c.paymentsAfter == 1
                                                  ? QStringLiteral("1,000.00")
                                                  : QStringLiteral("0.00"));
    }
}

// "Pemeriksaan" where a journal an earlier version saved moved money off
// PPN Keluaran after April and no month counts it (its shape is no payment:
// typed from Kas Kecil too high and put right by a line back to Kas Kecil,
// or with a bank fee or an advance beside the money): the figure April owes
// as it stands (not settled: its payable worked out now; settled: what
// "Setor PPN" booked, less what was paid), and the road the program takes
// for that journal, which is then taken: "Edit Jurnal" keeps the journal
// whose lines net to a payment from Kas Kecil as April's payment (the
// chooser proposes April, the oldest ended month still owing); a payment
// with a bank fee is entered again as the payment alone and kept; one paid
// partly from Uang Muka Pembelian is no payment, only "Hapus Jurnal" takes
// it; a voucher's journal is open to neither.
TEST_F(VatJournalRoads, TheCheckNamesWhatTheMonthOwesAndARoadTheProgramTakes) {
    enum class Mend { Edit, Split, Delete, None };
    struct Case {
        const char* name;
        bool settled;                  // April settled on 17/05 (payable 2,200)
        double keptPaid;               // paid by a hand journal kept as April's, on 18/05 from Kas
        double paid;                   // the uncounted journal of 20/05: D 02.1201 this, and
        std::vector<RoadLine> others;  // these lines
        const char* kind;              // its kind and status
        const char* status;
        const char* owed;  // what April owes, as the check names it
        Mend mend;
    };
    const Case cases[] = {
        // Not settled: payable 5,500 - 1,100 - 2,200 = 2,200, nothing paid;
        // K Kas Kecil 2,300, D Kas Kecil 100: 2,200 paid.
        {"not settled",
         false,
         0,
         2200,
         {{"01.1102", 0, 2300}, {"01.1102", 100, 0}},
         "um",
         "e",
         "masa ini belum disetor: kurang bayar 2,200.00, sudah dibayar 0.00, sisa 2,200.00",
         Mend::Edit},
        // Not settled, 1,000 paid: 2,200 - 1,000 = 1,200 left; 1,300 - 100
        // = 1,200 paid.
        {"not settled, part paid",
         false,
         1000,
         1200,
         {{"01.1102", 0, 1300}, {"01.1102", 100, 0}},
         "um",
         "e",
         "masa ini belum disetor: kurang bayar 2,200.00, sudah dibayar 1,000.00, sisa 1,200.00",
         Mend::Edit},
        // Settled at 2,200, 1,000 paid: 1,200 left.
        {"settled, part paid",
         true,
         1000,
         1200,
         {{"01.1102", 0, 1300}, {"01.1102", 100, 0}},
         "um",
         "e",
         "masa ini sudah disetor: harus dibayar 2,200.00, sudah dibayar 1,000.00, sisa 1,200.00",
         Mend::Edit},
        // 2,200 and a bank fee of 10 from Kas Kecil (2,210).
        {"settled, with a bank fee",
         true,
         0,
         2200,
         {{"06.1101", 10, 0}, {"01.1102", 0, 2210}},
         "um",
         "e",
         "masa ini sudah disetor: harus dibayar 2,200.00, sudah dibayar 0.00, sisa 2,200.00",
         Mend::Split},
        // 1,200 from Kas Kecil, 1,000 from the purchase advance.
        {"settled, partly from a purchase advance",
         true,
         0,
         2200,
         {{"01.1102", 0, 1200}, {"01.1301", 0, 1000}},
         "um",
         "e",
         "masa ini sudah disetor: harus dibayar 2,200.00, sudah dibayar 0.00, sisa 2,200.00",
         Mend::Delete},
        {"settled, a voucher's journal",
         true,
         0,
         2200,
         {{"01.1102", 0, 2300}, {"01.1102", 100, 0}},
         "kas",
         "",
         "masa ini sudah disetor: harus dibayar 2,200.00, sudah dibayar 0.00, sisa 2,200.00",
         Mend::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"djurnal", "hjurnal", "ppn_setor", "ppn_bayar"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        if (c.settled) settleApril();
        if (c.keptPaid > 0) saved(QDate(2026, 5, 18), {{"02.1201", c.keptPaid, 0}, {"01.1101", 0, c.keptPaid}});
        std::vector<RoadLine> lines{{"02.1201", c.paid, 0}};
        lines.insert(lines.end(), c.others.begin(), c.others.end());
        const QString uncounted =
            written(QDate(2026, 5, 20), lines, QString::fromLatin1(c.kind), QString::fromLatin1(c.status));
        const clock::FixedClock today(QDate(2026, 5, 21));
        const QString road =
            c.mend == Mend::Edit
                ? QStringLiteral(
                      "Jika jurnal %1 membayar PPN, betulkan jurnalnya (\"Edit Jurnal\", lalu \"Update\") "
                      "dan nyatakan masanya; jika bukan, hapus jurnal itu (\"Hapus Jurnal\").")
            : c.mend == Mend::Split
                ? QStringLiteral(
                      "Jurnal %1 membayar PPN bersama baris lain dan tidak diterima sebagai pembayaran PPN lewat "
                      "\"Edit Jurnal\": hapus jurnal itu (\"Hapus Jurnal\") dan catat lagi pembayaran PPN sebagai "
                      "jurnal tersendiri (PPN Keluaran atau utang PPN dengan kas atau bank saja), biaya atau baris "
                      "lain dengan jurnal lain.")
            : c.mend == Mend::Delete
                ? QStringLiteral(
                      "Jurnal %1 tidak diterima sebagai pembayaran PPN lewat \"Edit Jurnal\": hapus jurnal "
                      "itu (\"Hapus Jurnal\") dan catat lagi pembayarannya dari perkiraan kas atau bank.")
                : QStringLiteral(
                      "Jurnal %1 dibuat oleh dokumennya dan tidak bisa diedit atau dihapus di \"Daftar "
                      "Jurnal\"; jika jurnal itu membayar masa ini, jangan bayar lagi lewat \"Bayar PPN\".");
        EXPECT_EQ(check(4), QStringLiteral("TIDAK COCOK: jurnal %1 mengurangi PPN Keluaran atau utang PPN dengan uang "
                                           "setelah masa 04/2026 berakhir, tetapi tidak dihitung sebagai pembayaran "
                                           "masa mana pun (%2). %3")
                                .arg(uncounted, QString::fromLatin1(c.owed), road.arg(uncounted)))
            << check(4).toStdString();
        // The road named is one the program takes.
        const auto keptFor = [&] {
            return db()
                .scalar(QStringLiteral("SELECT bulan FROM ppn_bayar WHERE nomor_jurnal = ?"), {uncounted})
                .toInt();
        };
        switch (c.mend) {
            case Mend::Edit:
                EXPECT_EQ(refusalOf([&] { agreeingTo([&] { saveJournalCorrection(db(), asItStands(uncounted)); }); }),
                          QStringLiteral("(not refused)"));
                EXPECT_EQ(keptFor(), 4);
                break;
            case Mend::Split:
                EXPECT_TRUE(
                    refusalOf([&] { agreeingTo([&] { saveJournalCorrection(db(), asItStands(uncounted)); }); })
                        .startsWith(QStringLiteral("Jurnal %1 membayar PPN 2,200.00 dari 01.1102 Kas Kecil bersama "
                                                   "baris lain (06.1101 ")
                                        .arg(uncounted)));
                // "Hapus Jurnal", entered again as the payment alone.
                EXPECT_EQ(
                    refusalOf([&] {
                        agreeingTo([&] {
                            ManualJournal j = entry(QDate(2026, 5, 20), {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}});
                            j.nomor = uncounted;
                            saveJournalReentry(db(), j);
                        });
                    }),
                    QStringLiteral("(not refused)"));
                EXPECT_EQ(keptFor(), 4);
                break;
            case Mend::Delete:
                EXPECT_NE(refusalOf([&] { agreeingTo([&] { saveJournalCorrection(db(), asItStands(uncounted)); }); }),
                          QStringLiteral("(not refused)"));
                EXPECT_EQ(refusalOf([&] {
                              agreeingTo([&] {
                                  ManualJournal j = entry(QDate(2026, 5, 20), {});
                                  j.nomor = uncounted;
                                  saveJournalReentry(db(), j);
                              });
                          }),
                          QStringLiteral("(not refused)"));
                break;
            case Mend::None:
                ASSERT_TRUE(journalToCorrect(db(), uncounted).has_value());
                EXPECT_FALSE(journalPermission(c.paid, c.paid, journalToCorrect(db(), uncounted)->status).canEdit);
                EXPECT_FALSE(journalPermission(c.paid, c.paid, journalToCorrect(db(), uncounted)->status).canDelete);
                break;
        }
        if (c.mend != Mend::None) {
            EXPECT_TRUE(vatMonthUncountedPayments(db(), vatMonth(db(), 2026, 4)).isEmpty());
        }
    }
}

// A journal an earlier version saved that "paid" April's VAT from Uang Muka
// Pembelian alone (D 02.1201 / K 01.1301 2,200 on 20/05): nothing was paid,
// and no month counts it. "Setor PPN" of April stops naming the advance as
// no money; "Pemeriksaan" names the journal with the same words, what April
// owes (not settled: 5,500 - 1,100 - 2,200 = 2,200 payable, 0 paid;
// settled on 17/05: 2,200 booked, 0 paid) and the road the program takes
// ("Hapus Jurnal", the payment entered again from money). Deleted, the
// check names it no more.
TEST_F(VatJournalRoads, TheCheckNamesAJournalPaidFromNoMoneyAsSetorPpnStopsAtIt) {
    const QString advance = QStringLiteral(
        "Perkiraan 01.1301 Uang Muka Pembelian bukan perkiraan kas atau bank: perkiraan penghubung Piutang Uang "
        "Muka (umb), dibukukan oleh dokumen program");
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "settled" : "not settled");
        for (const char* table : {"djurnal", "hjurnal", "ppn_setor", "ppn_bayar"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        if (settled) settleApril();
        const QString paid = written(QDate(2026, 5, 20), {{"02.1201", 2200, 0}, {"01.1301", 0, 2200}});
        const clock::FixedClock today(QDate(2026, 5, 21));
        if (!settled) {
            const QString stop = refusalOf([&] { agreeingTo([&] { settleVatMonth(db(), 2026, 4); }); });
            EXPECT_TRUE(stop.contains(advance + QStringLiteral(", jadi jurnal itu bukan pembayaran PPN.")))
                << stop.toStdString();
        }
        const QString owed =
            settled
                ? QStringLiteral("masa ini sudah disetor: harus dibayar 2,200.00, sudah dibayar 0.00, sisa 2,200.00")
                : QStringLiteral("masa ini belum disetor: kurang bayar 2,200.00, sudah dibayar 0.00, sisa 2,200.00");
        EXPECT_EQ(check(4), QStringLiteral("TIDAK COCOK: jurnal %1 mengurangi PPN Keluaran atau utang PPN setelah masa "
                                           "04/2026 berakhir (%2), tetapi %3, jadi jurnal itu bukan pembayaran PPN. "
                                           "Jurnal %1 tidak diterima sebagai pembayaran PPN lewat \"Edit Jurnal\": "
                                           "hapus jurnal itu (\"Hapus Jurnal\") dan catat lagi pembayarannya dari "
                                           "perkiraan kas atau bank.")
                                .arg(paid, owed, advance));
        // The road named is one the program takes.
        EXPECT_EQ(refusalOf([&] {
                      agreeingTo([&] {
                          ManualJournal j = entry(QDate(2026, 5, 20), {});
                          j.nomor = paid;
                          saveJournalReentry(db(), j);
                      });
                  }),
                  QStringLiteral("(not refused)"));
        EXPECT_TRUE(vatMonthNotMoneyPayments(db(), vatMonth(db(), 2026, 4)).isEmpty());
        EXPECT_FALSE(check(4).contains(paid)) << check(4).toStdString();
    }
}

// April carries in March's surplus of 2,200, which PPN Masukan does not hold
// at April's start (nothing journalled before it: 0.00 held). The check
// names the road that is taken however many documents the book holds: a
// journal dated before April on PPN Masukan (D 01.1402 / K 03.1101 2,200 on
// 31/03), after which April's check no longer names the surplus.
TEST_F(VatJournalRoads, TheCheckOfTheStartingSurplusNamesAJournalTheProgramTakes) {
    const clock::FixedClock today(QDate(2026, 5, 21));
    EXPECT_TRUE(check(4).startsWith(
        QStringLiteral("TIDAK COCOK: lebih bayar awal 2,200.00 tidak ada di saldo PPN Masukan 01.1402 awal masa "
                       "04/2026 (yang ada 0.00; catat selisihnya dengan jurnal bertanggal sebelum masa 04/2026 pada "
                       "PPN Masukan 01.1402)")))
        << check(4).toStdString();
    EXPECT_EQ(refusalOf([&] {
                  agreeingTo([&] {
                      saveManualJournal(db(), entry(QDate(2026, 3, 31), {{"01.1402", 2200, 0}, {"03.1101", 0, 2200}}));
                  });
              }),
              QStringLiteral("(not refused)"));
    EXPECT_TRUE(vatMonth(db(), 2026, 4).startingSurplusHeld());
    EXPECT_FALSE(check(4).contains(QStringLiteral("lebih bayar awal"))) << check(4).toStdString();
}
