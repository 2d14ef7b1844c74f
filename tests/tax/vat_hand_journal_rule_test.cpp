// One rule of what a journal does to the VAT accounts, read by the net of
// its lines whatever its date and signs, on every road that writes journal
// lines. The months of vat_settlement_fixture.h with April declared the
// first month the program settles (March's surplus of 2,200 carried in),
// figured by hand:
//
// March 2026: filed outside the program.
// April 2026: output 5,500 - credited 1,100 - carried in 2,200 = payable 2,200.
// May 2026:   ST0526A0001 exported, VAT 3,300, nothing credited, nothing
//             carried in (April left a payable): payable 3,300.
//
// The shop's own VAT payable 02.1203 is declared with it.
//
// Money: Kas 01.1101 (linking role "kas"), Kas Kecil 01.1102 (in no list,
// of the chart's KAS DAN BANK),
// Bank Mandiri 01.1103 (in "Daftar Bank"); Biaya Bank 06.1102 an expense.
#include "cashbank/banks.h"
#include "cashbank/voucher.h"
#include "core/doc_number.h"
#include "core/settings.h"
#include "core/unit_of_work.h"
#include "imports/mvt_answer.h"
#include "imports/mvt_import.h"
#include "ledger/journal.h"
#include "ledger/journal_correction.h"
#include "ledger/journal_entry.h"
#include "ledger/vat_periods.h"
#include "support/agreements.h"
#include "support/refusals.h"
#include "tax/input_vat.h"
#include "tax/vat_month.h"
#include "tax/vat_settlement_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

struct RuleLine {
    const char* account;
    double debit, credit;
};

enum class RuleRoad { Hand, Reentry, Correction, Voucher, Import };

// A journal as a version before the rule wrote it.
QString journalSavedBefore(Database& db, const QDate& day, const std::vector<RuleLine>& lines) {
    std::vector<JournalLine> posted;
    for (const RuleLine& l : lines) posted.push_back({QString::fromLatin1(l.account), QString(), l.debit, l.credit});
    JournalHeader header;
    header.nomor = docNumber(db, QStringLiteral("GL"));
    header.tanggal = day;
    header.noRef = QStringLiteral("PPN");
    header.keterangan = QStringLiteral("PPN dibukukan manual");
    header.kode = journal_kind::General;
    header.status = QStringLiteral("e");
    UnitOfWork work(db);
    const PostedJournal p = post_journal(db, header, posted);
    work.commit();
    return p.nomor;
}

class VatHandJournalRule : public VatSettlementTest {
protected:
    void SetUp() override {
        VatSettlementTest::SetUp();
        Database& d = db();
        // The chart's KAS DAN BANK, as a shop's chart keeps its money.
        d.exec(QStringLiteral("UPDATE coa SET grup3 = 'KAS DAN BANK' WHERE perkiraan = '01.1101'"));
        addAccount(d, QStringLiteral("01.1102"), QStringLiteral("Kas Kecil"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"), QStringLiteral("AKTIVA"), QStringLiteral("KAS DAN BANK"));
        addAccount(d, QStringLiteral("01.1103"), QStringLiteral("Bank Mandiri"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"), QStringLiteral("AKTIVA"), QStringLiteral("KAS DAN BANK"));
        addAccount(d, QStringLiteral("06.1102"), QStringLiteral("Biaya Bank"), QStringLiteral("BIAYA"),
                   QStringLiteral("D"));
        d.exec(
            QStringLiteral("INSERT INTO bank (kode, nama, perkiraan, deskripsi) VALUES ('MDR', 'Mandiri', "
                           "'01.1103', 'Bank Mandiri')"));
        sale("ST0526A0001", "2026-05-04", 30000, 3300, true);
        const clock::FixedClock may(QDate(2026, 5, 2));
        agreeingTo([&] { setVatStartingSurplus(d, 2200, QDate(2026, 4, 1), QStringList{kUtangPpn}); });
    }

    static QString amount(double v) { return v == 0 ? QString() : formatStandard(v); }

    ManualJournal journal(const QDate& day, const std::vector<RuleLine>& lines, const QString& keterangan = {}) {
        ManualJournal j;
        j.nomor = QStringLiteral("GL0000A0001");
        j.tanggal = day;
        j.noRef = QStringLiteral("PPN");
        j.keterangan = keterangan.isEmpty() ? QStringLiteral("PPN dibayar manual") : keterangan;
        for (const RuleLine& l : lines)
            j.lines.push_back({QString::fromLatin1(l.account), QString(), amount(l.debit), amount(l.credit)});
        return j;
    }

    // A journal moving cash to petty cash, saved first where a road corrects
    // a journal (no VAT on it).
    QString transfer(const QDate& day) {
        saveManualJournal(db(), journal(day, {{"01.1102", 2200, 0}, {"01.1101", 0, 2200}}, QStringLiteral("Kas")));
        return db()
            .scalar(QStringLiteral("SELECT nomor FROM hjurnal WHERE keterangan = 'Kas' ORDER BY nomor DESC"))
            .toString();
    }

    // The save of `lines` dated `day` by `road`, inside `answer` (the
    // clerk's answers to what is asked).
    void save(RuleRoad road, const QDate& day, const std::vector<RuleLine>& lines,
              const std::function<void(const std::function<void()>&)>& answer) {
        switch (road) {
            case RuleRoad::Hand: answer([&] { saveManualJournal(db(), journal(day, lines)); }); return;
            case RuleRoad::Reentry: {
                ManualJournal j = journal(day, lines);
                j.nomor = transfer(day);
                answer([&] { saveJournalReentry(db(), j); });
                return;
            }
            case RuleRoad::Correction: {
                // A journal an earlier version saved on the same accounts
                // (of one rupiah each), corrected to the case's amounts.
                std::vector<RuleLine> small;
                for (const RuleLine& l : lines)
                    small.push_back({l.account, l.debit != 0 ? 1.0 : 0.0, l.credit != 0 ? 1.0 : 0.0});
                const QString nomor = journalSavedBefore(db(), day, small);
                JournalCorrection c;
                c.nomor = nomor;
                c.tanggal = day;
                c.noRef = QStringLiteral("PPN");
                c.keterangan = QStringLiteral("PPN dibayar manual");
                std::size_t i = 0;
                db().eachRow(QStringLiteral("SELECT id FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
                             [&](const QSqlQuery& q) {
                                 const RuleLine& l = lines[i++];
                                 c.lines.push_back({q.value(0).toLongLong(), amount(l.debit), amount(l.credit)});
                             });
                answer([&] { saveJournalCorrection(db(), c); });
                return;
            }
            case RuleRoad::Voucher: {
                // A bank payment from Bank Mandiri: its lines the debits.
                Voucher v;
                v.kind = VoucherKind::BankOut;
                v.nomor = QStringLiteral("BK0000A0001");
                v.tanggal = day;
                v.noRef = QStringLiteral("PPN");
                v.keterangan = QStringLiteral("Setor PPN");
                v.kodeBank = QStringLiteral("MDR");
                for (const RuleLine& l : lines)
                    if (QString::fromLatin1(l.account) != QStringLiteral("01.1103"))
                        v.lines.push_back({QString::fromLatin1(l.account), QString(), formatStandard(l.debit)});
                answer([&] { saveVoucher(db(), v); });
                return;
            }
            case RuleRoad::Import: {
                QByteArray rows;
                for (const RuleLine& l : lines)
                    rows += QStringLiteral(R"(%1{"nomor":"%2","deskripsi":"-","debet":%3,"kredit":%4})")
                                .arg(rows.isEmpty() ? QString() : QStringLiteral(","), QString::fromLatin1(l.account))
                                .arg(l.debit, 0, 'f', 2)
                                .arg(l.credit, 0, 'f', 2)
                                .toUtf8();
                MvtImport doc;
                doc.entryId = QStringLiteral("101");
                doc.dbName = QStringLiteral("brantolex");
                doc.shownNomor = QStringLiteral("GL0000A10001");
                doc.tanggal = day;
                doc.noRef = QStringLiteral("PPN");
                doc.keterangan = QStringLiteral("PPN dibayar");
                doc.lines = mvtDetailLines(
                    readMvtAnswer({200, QStringLiteral("OK"), QByteArray(R"({"data":[)") + rows + "]}", {}}, {}));
                answer([&] { saveMvtImport(db(), doc); });
                return;
            }
        }
    }

    QString toPay(int month) {
        return refusalOf([&] {
            const VatSettlement s = vatSettlementOf(db(), 2026, month);
            throw RuleError(formatStandard(s.toPay()), QString());
        });
    }
    // The input VAT of other documents kept: "number|crediting month|VAT|date".
    QString keptInputVat() {
        QStringList out;
        db().eachRow(QStringLiteral("SELECT no_dokumen, masa_kredit, ppn, tanggal FROM ppn_masukan_lain ORDER BY "
                                    "nomor_jurnal"),
                     {}, [&](const QSqlQuery& q) {
                         out << QStringLiteral("%1|%2|%3|%4")
                                    .arg(q.value(0).toString(), q.value(1).toString().left(10),
                                         formatStandard(q.value(2).toDouble()), q.value(3).toString().left(10));
                     });
        return out.join(QStringLiteral(", "));
    }
    QString keptPayments() {
        QStringList out;
        db().eachRow(QStringLiteral("SELECT tahun, bulan, jumlah FROM ppn_bayar ORDER BY tahun, bulan, ke"), {},
                     [&](const QSqlQuery& q) {
                         out << QStringLiteral("%1/%2 %3")
                                    .arg(q.value(1).toInt(), 2, 10, QLatin1Char('0'))
                                    .arg(q.value(0).toInt())
                                    .arg(formatStandard(q.value(2).toDouble()));
                     });
        return out.join(QStringLiteral(", "));
    }
};

// The chooser a save asks (nothing answered), or nullopt where it asks none.
template <class F>
std::optional<AgreementNeeded> chooserAsked(F&& action) {
    try {
        action();
    } catch (const AgreementNeeded& e) {
        return e;
    }
    return std::nullopt;
}

QStringList chooserLabels(const AgreementNeeded& e) {
    QStringList out;
    for (const Choice& c : e.choices()) out << c.label;
    return out;
}

}  // namespace

// The table of cases. Each journal is saved by its road as the clerk answers
// the chooser (`choice`: a month "MM/YYYY", "luar" for a month before the
// program's first, "" for none: the save's refusal stands). April and May
// are settled by "Setor PPN" as they end (May only where the journal comes
// after it), the rest after the journal; then what each month still owes,
// the payments kept, and what "Bayar PPN" does for April.
TEST_F(VatHandJournalRule, AJournalIsJudgedByWhatItDoesWhateverItsDateSignAndRoad) {
    struct Case {
        const char* name;
        RuleRoad road;
        QDate day;
        std::vector<RuleLine> lines;
        const char* choice;
        const char* refusal;  // begins so ("" : saved)
        const char* kept;     // the payments kept, "MM/YYYY amount"
        const char* aprilToPay;
        const char* mayToPay;
    };
    const Case cases[] = {
        // Payments of April's 2,200: before April ends, on its last day, on
        // the first day after it, after it; by each road; the minus form.
        {"payment before the month ends",
         RuleRoad::Hand,
         QDate(2026, 4, 28),
         {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"payment on its last day",
         RuleRoad::Hand,
         QDate(2026, 4, 30),
         {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"payment on the first day after it",
         RuleRoad::Hand,
         QDate(2026, 5, 1),
         {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"part payment after it",
         RuleRoad::Hand,
         QDate(2026, 6, 18),
         {{"02.1201", 1000, 0}, {"01.1101", 0, 1000}},
         "04/2026",
         "",
         "04/2026 1,000.00",
         "1,200.00",
         "3,300.00"},
        {"payment in the minus form",
         RuleRoad::Hand,
         QDate(2026, 6, 18),
         {{"01.1101", -2200, 0}, {"02.1201", 0, -2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"payment re-entered",
         RuleRoad::Reentry,
         QDate(2026, 6, 18),
         {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"payment corrected onto PPN Keluaran",
         RuleRoad::Correction,
         QDate(2026, 6, 18),
         {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"payment by voucher",
         RuleRoad::Voucher,
         QDate(2026, 4, 30),
         {{"02.1201", 2200, 0}, {"01.1103", 0, 2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"payment imported",
         RuleRoad::Import,
         QDate(2026, 5, 1),
         {{"02.1201", 2200, 0}, {"01.1101", 0, 2200}},
         "04/2026",
         "",
         "04/2026 2,200.00",
         "0.00",
         "3,300.00"},
        {"May paid by hand on its last day",
         RuleRoad::Hand,
         QDate(2026, 5, 31),
         {{"02.1201", 3300, 0}, {"01.1101", 0, 3300}},
         "05/2026",
         "",
         "05/2026 3,300.00",
         "2,200.00",
         "0.00"},
        // March, filed outside the program, paid late in May: kept as
        // March's, April and May untouched.
        {"a month filed outside paid late",
         RuleRoad::Hand,
         QDate(2026, 5, 5),
         {{"02.1201", 1500, 0}, {"01.1103", 0, 1500}},
         "luar",
         "",
         "03/2026 1,500.00",
         "2,200.00",
         "3,300.00"},
        {"a payment not declared",
         RuleRoad::Hand,
         QDate(2026, 5, 5),
         {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
         "",
         "Jurnal GL0000A0001 mengurangi PPN Keluaran atau utang PPN dengan uang dan tidak dinyatakan sebagai "
         "pembayaran PPN masa mana pun: tidak disimpan.",
         "",
         "2,200.00",
         "3,300.00"},
        // Closing entries of a program month: refused naming "Setor PPN",
        // however dated (the last day, or after), each sign.
        {"closing entry on the month's last day",
         RuleRoad::Hand,
         QDate(2026, 4, 30),
         {{"02.1201", 5500, 0}, {"01.1402", 0, 3300}, {"02.1203", 0, 2200}},
         "04/2026",
         "Masa 04/2026 disetor program: kompensasi PPN Keluaran dengan PPN Masukan dan utang PPN masa itu dibukukan "
         "oleh \"Setor PPN\".",
         "",
         "2,200.00",
         "3,300.00"},
        {"closing entry typed after the month",
         RuleRoad::Hand,
         QDate(2026, 5, 5),
         {{"02.1201", 5500, 0}, {"01.1402", 0, 3300}, {"02.1203", 0, 2200}},
         "04/2026",
         "Masa 04/2026 disetor program",
         "",
         "2,200.00",
         "3,300.00"},
        {"closing entry not declared",
         RuleRoad::Hand,
         QDate(2026, 5, 5),
         {{"02.1201", 5500, 0}, {"01.1402", 0, 3300}, {"02.1203", 0, 2200}},
         "",
         "Jurnal GL0000A0001 mengkompensasikan PPN Keluaran atau utang PPN dengan PPN Masukan atau utang PPN dan "
         "tidak dinyatakan sebagai jurnal penutup masa sebelum 04/2026: tidak disimpan. Masa yang disetor program "
         "ditutup dengan \"Setor PPN\".",
         "",
         "2,200.00",
         "3,300.00"},
        {"set-off in the minus form",
         RuleRoad::Hand,
         QDate(2026, 5, 5),
         {{"01.1402", -3300, 0}, {"02.1201", 0, -3300}},
         "04/2026",
         "Masa 04/2026 disetor program",
         "",
         "2,200.00",
         "3,300.00"},
        {"set-off imported",
         RuleRoad::Import,
         QDate(2026, 5, 5),
         {{"02.1201", 3300, 0}, {"01.1402", 0, 3300}},
         "04/2026",
         "Masa 04/2026 disetor program",
         "",
         "2,200.00",
         "3,300.00"},
        // A correction of output VAT by hand, each sign: refused naming its
        // document.
        {"correction against sales",
         RuleRoad::Hand,
         QDate(2026, 6, 18),
         {{"02.1201", 500, 0}, {"04.1101", 0, 500}},
         "",
         "Jurnal GL0000A0001 mengubah PPN pada perkiraan 02.1201 PPN Keluaran dalam masa 06/2026, masa yang disetor "
         "program, dan bukan pembayaran PPN: tidak disimpan. Koreksi PPN Keluaran dibuat lewat dokumennya (retur "
         "penjualan)",
         "",
         "2,200.00",
         "3,300.00"},
        {"correction in the minus form",
         RuleRoad::Hand,
         QDate(2026, 6, 18),
         {{"04.1101", -500, 0}, {"02.1201", 0, -500}},
         "",
         "Jurnal GL0000A0001 mengubah PPN pada perkiraan 02.1201 PPN Keluaran dalam masa 06/2026",
         "",
         "2,200.00",
         "3,300.00"},
        {"correction by voucher",
         RuleRoad::Voucher,
         QDate(2026, 6, 18),
         {{"01.1402", 500, 0}, {"01.1103", 0, 500}},
         "",
         "Jurnal BK0000A0001 mengubah PPN pada perkiraan 01.1402 PPN Masukan dalam masa 06/2026",
         "",
         "2,200.00",
         "3,300.00"},
        // The tax and a bank fee in one journal: refused naming the split.
        {"tax plus fee",
         RuleRoad::Hand,
         QDate(2026, 5, 5),
         {{"02.1201", 2200, 0}, {"06.1102", 6500, 0}, {"01.1103", 0, 8700}},
         "04/2026",
         "Jurnal GL0000A0001 membayar PPN 2,200.00 dari 01.1103 Bank Mandiri bersama baris lain (06.1102 Biaya "
         "Bank): tidak disimpan. Catat pembayaran PPN sebagai jurnal tersendiri",
         "",
         "2,200.00",
         "3,300.00"},
        {"tax plus fee by voucher",
         RuleRoad::Voucher,
         QDate(2026, 5, 5),
         {{"02.1201", 2200, 0}, {"06.1102", 6500, 0}, {"01.1103", 0, 8700}},
         "04/2026",
         "Jurnal BK0000A0001 membayar PPN 2,200.00 dari 01.1103 Bank Mandiri bersama baris lain",
         "",
         "2,200.00",
         "3,300.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table :
             {"djurnal", "hjurnal", "ppn_setor", "ppn_bayar", "hbank", "hkasbank", "dkasbank", "mvt_import"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        if (c.day >= QDate(2026, 5, 1)) {
            const clock::FixedClock may(QDate(2026, 5, 1));
            settleVatMonth(db(), 2026, 4);
        }
        if (c.day >= QDate(2026, 6, 1)) {
            const clock::FixedClock june(QDate(2026, 6, 1));
            settleVatMonth(db(), 2026, 5);
        }
        {
            const clock::FixedClock today(c.day);
            const QString choice = QString::fromLatin1(c.choice);
            const QString refused = refusalOf([&] {
                save(c.road, c.day, c.lines, [&](const std::function<void()>& action) {
                    if (choice.isEmpty())
                        action();
                    else
                        choosing(choice, action);
                });
            });
            if (QString::fromLatin1(c.refusal).isEmpty())
                EXPECT_EQ(refused, QStringLiteral("(not refused)"));
            else
                EXPECT_TRUE(refused.startsWith(QString::fromLatin1(c.refusal))) << refused.toStdString();
        }
        EXPECT_EQ(keptPayments(), QString::fromLatin1(c.kept));
        // Every journal written balances.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM (SELECT nomor FROM djurnal GROUP BY nomor HAVING "
                                             "abs(sum(debet) - sum(kredit)) > 0.005) x"))
                      .toInt(),
                  0);
        const clock::FixedClock later(QDate(2026, 6, 20));
        for (int month : {4, 5})
            if (!vatMonthSettlement(db(), QDate(2026, month, 1)).recorded) settleVatMonth(db(), 2026, month);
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

// The chooser lists each month that owes with what it owes, has paid and
// still owes, the journal's own month and "a month before the first month
// of the program"; nothing typed in No. Ref. or Keterangan picks the month;
// the billing code and NTPN typed in it are kept with the payment.
TEST_F(VatHandJournalRule, TheChooserListsTheMonthsWithTheirFiguresAndFreeTextPicksNone) {
    {
        const clock::FixedClock may(QDate(2026, 5, 20));
        settleVatMonth(db(), 2026, 4);
    }
    const clock::FixedClock today(QDate(2026, 5, 20));
    // May named in the remark (and a date), not ended yet: April proposed.
    const ManualJournal j = journal(QDate(2026, 5, 20), {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}},
                                    QStringLiteral("PPN 05/2026 dibayar 30/05/2026"));
    const std::optional<AgreementNeeded> asked = chooserAsked([&] { saveManualJournal(db(), j); });
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->proposed(), QStringLiteral("04/2026"));
    EXPECT_EQ(chooserLabels(*asked),
              (QStringList{QStringLiteral("Masa 04/2026: kurang bayar 2,200.00, sudah dibayar 0.00, sisa 2,200.00"),
                           QStringLiteral("Masa 05/2026 (masa berjalan): kurang bayar 3,300.00, sudah dibayar 0.00, "
                                          "sisa 3,300.00"),
                           QStringLiteral("Masa sebelum 04/2026 (dilaporkan di luar program)")}));
    EXPECT_TRUE(asked->question().endsWith(QStringLiteral("Pembayaran PPN masa mana ?")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'um'")).toInt(), 0);
    // Paid with its billing code and NTPN.
    choosing(QStringLiteral("04/2026"), [&] { saveManualJournal(db(), j); },
             {{QStringLiteral("kode_billing"), QStringLiteral(" 123456789012345 ")},
              {QStringLiteral("ntpn"), QStringLiteral("0A1B2C3D4E5F6G7H")}});
    const QVariantList kept = db().firstRow(QStringLiteral("SELECT bulan, jumlah, kode_billing, ntpn FROM ppn_bayar"));
    ASSERT_EQ(kept.size(), 4);
    EXPECT_EQ(kept[0].toInt(), 4);
    EXPECT_EQ(kept[1].toDouble(), 2200.0);
    EXPECT_EQ(kept[2].toString(), QStringLiteral("123456789012345"));  // trimmed
    EXPECT_EQ(kept[3].toString(), QStringLiteral("0A1B2C3D4E5F6G7H"));
    EXPECT_EQ(toPay(4), QStringLiteral("0.00"));
}

// After April is paid whole ("Bayar PPN"), a May payment with no month named
// is proposed for May, April no longer listed.
TEST_F(VatHandJournalRule, AfterAprilIsPaidWholeAMayPaymentIsProposedForMay) {
    {
        const clock::FixedClock may(QDate(2026, 5, 2));
        settleVatMonth(db(), 2026, 4);
        payVatMonth(db(), 2026, 4, kVatPaymentRefs);
    }
    const clock::FixedClock june(QDate(2026, 6, 18));
    settleVatMonth(db(), 2026, 5);
    const std::optional<AgreementNeeded> asked = chooserAsked([&] {
        saveManualJournal(db(), journal(QDate(2026, 6, 18), {{"02.1201", 3300, 0}, {"01.1101", 0, 3300}}));
    });
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->proposed(), QStringLiteral("05/2026"));
    EXPECT_FALSE(chooserLabels(*asked).join(QLatin1Char('|')).contains(QStringLiteral("04/2026:")));
    agreeingTo([&] {
        saveManualJournal(db(), journal(QDate(2026, 6, 18), {{"02.1201", 3300, 0}, {"01.1101", 0, 3300}}));
    });
    EXPECT_EQ(toPay(5), QStringLiteral("0.00"));
}

// "A Ya stands for the figures it showed": the chooser answered for April
// while another workstation paid April meanwhile is asked again, the answer
// given holding nothing.
TEST_F(VatHandJournalRule, AnAnswerGivenWhileAnotherWorkstationPaidTheMonthIsAskedAgain) {
    {
        const clock::FixedClock may(QDate(2026, 5, 2));
        settleVatMonth(db(), 2026, 4);
    }
    const clock::FixedClock june(QDate(2026, 5, 20));
    const ManualJournal j = journal(QDate(2026, 5, 20), {{"02.1201", 2200, 0}, {"01.1102", 0, 2200}});
    const std::optional<AgreementNeeded> asked = chooserAsked([&] { saveManualJournal(db(), j); });
    ASSERT_TRUE(asked.has_value());
    payVatMonth(db(), 2026, 4, kVatPaymentRefs);  // the other workstation
    const AgreementScope answer({}, {{asked->key(), AgreementAnswer{QStringLiteral("04/2026"), {}}}});
    const std::optional<AgreementNeeded> again = chooserAsked([&] { saveManualJournal(db(), j); });
    ASSERT_TRUE(again.has_value());
    EXPECT_NE(again->key(), asked->key());
    EXPECT_TRUE(chooserLabels(*again).join(QLatin1Char('|')).contains(QStringLiteral("sudah dibayar 2,200.00")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'um'")).toInt(), 0);
}

// An amended month's shortfall: April settled and paid 2,200, then a late
// April sale (VAT 1,100) makes its payable 5,500 + 1,100 - 1,100 - 2,200 =
// 3,300. A hand payment of 1,100 before the second "Setor PPN" is offered
// April's shortfall (owes 3,300, paid 2,200, still owes 1,100) and kept as
// April's; April's second settlement leaves nothing to pay.
TEST_F(VatHandJournalRule, AnAmendedMonthsShortfallIsPaidByHandAsThatMonths) {
    {
        const clock::FixedClock may(QDate(2026, 5, 2));
        settleVatMonth(db(), 2026, 4);
        payVatMonth(db(), 2026, 4, kVatPaymentRefs);
    }
    sale("ST0426A0002", "2026-04-20", 10000, 1100, true);
    const clock::FixedClock june(QDate(2026, 6, 18));
    const auto pay = [&] {
        saveManualJournal(db(), journal(QDate(2026, 6, 18), {{"02.1201", 1100, 0}, {"01.1101", 0, 1100}}));
    };
    const std::optional<AgreementNeeded> asked = chooserAsked(pay);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->proposed(), QStringLiteral("04/2026"));
    EXPECT_EQ(chooserLabels(*asked).front(),
              QStringLiteral("Masa 04/2026: kurang bayar 3,300.00, sudah dibayar 2,200.00, sisa 1,100.00"));
    agreeingTo(pay);
    EXPECT_EQ(keptPayments(), QStringLiteral("04/2026 2,200.00, 04/2026 1,100.00"));
    agreeingTo([&] { settleVatMonth(db(), 2026, 4); });
    EXPECT_EQ(toPay(4), QStringLiteral("0.00"));
}

// A payment kept for April moved inside April by "Edit Jurnal" (28/04) is
// asked again, April proposed (the month it was kept for), and kept; a
// corrected journal that paid April once April was paid whole by another
// payment keeps April too, April then overpaid.
TEST_F(VatHandJournalRule, ACorrectedPaymentIsAskedAgainWithItsMonthProposed) {
    {
        const clock::FixedClock may(QDate(2026, 5, 2));
        settleVatMonth(db(), 2026, 4);
    }
    const clock::FixedClock june(QDate(2026, 6, 18));
    settleVatMonth(db(), 2026, 5);
    agreeingTo([&] {
        saveManualJournal(db(), journal(QDate(2026, 6, 18), {{"02.1201", 1000, 0}, {"01.1102", 0, 1000}}));
    });
    const QString first = db().scalar(QStringLiteral("SELECT nomor_jurnal FROM ppn_bayar")).toString();
    ASSERT_FALSE(first.isEmpty());
    // Another payment pays the rest: April paid whole (1,000 + 1,200).
    choosing(QStringLiteral("04/2026"), [&] {
        saveManualJournal(db(), journal(QDate(2026, 6, 19), {{"02.1201", 1200, 0}, {"01.1101", 0, 1200}}));
    });
    EXPECT_EQ(toPay(4), QStringLiteral("0.00"));
    // The first moved to 28/04 by "Edit Jurnal".
    JournalCorrection c;
    c.nomor = first;
    c.tanggal = QDate(2026, 4, 28);
    c.noRef = QStringLiteral("PPN");
    c.keterangan = QStringLiteral("PPN dibayar manual");
    db().eachRow(
        QStringLiteral("SELECT id, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {first},
        [&](const QSqlQuery& q) {
            c.lines.push_back({q.value(0).toLongLong(), amount(q.value(1).toDouble()), amount(q.value(2).toDouble())});
        });
    EXPECT_THROW(saveJournalCorrection(db(), c), AgreementNeeded);
    const std::optional<AgreementNeeded> asked = chooserAsked([&] { saveJournalCorrection(db(), c); });
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->proposed(), QStringLiteral("04/2026"));
    EXPECT_EQ(chooserLabels(*asked).front(),
              QStringLiteral("Masa 04/2026: kurang bayar 2,200.00, sudah dibayar 1,200.00, sisa 1,000.00"));
    agreeingTo([&] { saveJournalCorrection(db(), c); });
    EXPECT_EQ(keptPayments(), QStringLiteral("04/2026 1,200.00, 04/2026 1,000.00"));
    EXPECT_EQ(toPay(4), QStringLiteral("0.00"));
}

// A closing entry of the month before the program's first, dated in the
// first month: kept as March's hand settlement (the shop's own past), April
// untouched and settled by "Setor PPN" as its figures give. Kept at its
// journal's save, it goes when the journal is deleted; a hand settlement an
// earlier version stored keeps its journal from "Hapus Jurnal".
TEST_F(VatHandJournalRule, AClosingEntryOfTheShopsOwnPastIsKeptAsSuch) {
    const clock::FixedClock may(QDate(2026, 5, 2));
    // March: output 1,100 set off against input 1,100 of its 3,300.
    choosing(QStringLiteral("luar"), [&] {
        saveManualJournal(db(), journal(QDate(2026, 4, 5), {{"02.1201", 1100, 0}, {"01.1402", 0, 1100}}));
    });
    const VatMonthSettlement march = vatMonthSettlement(db(), QDate(2026, 3, 1));
    EXPECT_EQ(march.standing(), VatStanding::FiledOutside);
    EXPECT_EQ(march.handJournals.size(), 1);
    const PostedJournal april = settleVatMonth(db(), 2026, 4);
    EXPECT_EQ(linesOf(april.nomor),
              (QStringList{QStringLiteral("02.1201 5,500.00 0.00"), QStringLiteral("01.1402 0.00 3,300.00"),
                           QStringLiteral("02.1201 0.00 2,200.00")}));
    // Deleted (its lines removed): the kept settlement goes with it, as a
    // kept hand payment does.
    ManualJournal j = journal(QDate(2026, 4, 5), {});
    j.nomor = march.handJournals.front();
    EXPECT_EQ(refusalOf([&] { agreeingTo([&] { saveJournalReentry(db(), j); }); }), QStringLiteral("(not refused)"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor WHERE bulan = 3")).toInt(), 0);

    // February's hand settlement as an earlier version stored it at "Setor
    // PPN" (its journal named in `jurnal_manual` alone) stays: its journal
    // is neither deleted nor corrected.
    const QString stored =
        whenAgreed([&] {
            return saveManualJournal(db(), journal(QDate(2026, 3, 10), {{"02.1201", 500, 0}, {"01.1402", 0, 500}}));
        }).nomor;
    db().exec(QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, dikreditkan, "
                             "kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, perkiraan_utang, dibayar, "
                             "kelebihan, jurnal_manual) VALUES (2026, 2, 1, '', '2026-03-10', 500, 500, 0, 500, 0, 0, "
                             "'02.1201', 0, 0, ?)"),
              {stored});
    ManualJournal gone = journal(QDate(2026, 3, 10), {});
    gone.nomor = stored;
    EXPECT_EQ(refusalOf([&] { agreeingTo([&] { saveJournalReentry(db(), gone); }); }),
              QStringLiteral("Jurnal %1 tercatat sebagai penyetoran manual PPN masa 02/2026 yang dilaporkan di luar "
                             "program: tidak bisa diedit atau dihapus.")
                  .arg(stored));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor WHERE bulan = 2")).toInt(), 1);
}

// Journals an earlier version saved stop May's "Setor PPN" by what they do:
// two equal set-offs (05/06, 06/06) and one reversal (07/06) still stop it,
// naming the set-off left; a reversal dated before its set-off (04/06)
// nets nothing; May's closing entry dated on its last day stops it too.
TEST_F(VatHandJournalRule, SetOffsStopSetorPpnByWhatTheyNet) {
    {
        const clock::FixedClock may(QDate(2026, 5, 2));
        settleVatMonth(db(), 2026, 4);
    }
    const clock::FixedClock june(QDate(2026, 6, 10));
    const QString one = journalSavedBefore(db(), QDate(2026, 6, 5), {{"02.1201", 3300, 0}, {"01.1402", 0, 3300}});
    const QString two = journalSavedBefore(db(), QDate(2026, 6, 6), {{"02.1201", 3300, 0}, {"01.1402", 0, 3300}});
    journalSavedBefore(db(), QDate(2026, 6, 7), {{"01.1402", 3300, 0}, {"02.1201", 0, 3300}});
    EXPECT_TRUE(
        refusalOf([&] {
            settleVatMonth(db(), 2026, 5);
        }).startsWith(QStringLiteral("PPN Keluaran sudah didebet dengan jurnal %1 setelah masa 05/2026").arg(two)))
        << one.toStdString();

    for (const char* table : {"djurnal", "hjurnal"})
        db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    journalSavedBefore(db(), QDate(2026, 6, 4), {{"01.1402", 3300, 0}, {"02.1201", 0, 3300}});
    const QString setOff = journalSavedBefore(db(), QDate(2026, 6, 5), {{"02.1201", 3300, 0}, {"01.1402", 0, 3300}});
    EXPECT_TRUE(refusalOf([&] {
                    settleVatMonth(db(), 2026, 5);
                }).startsWith(QStringLiteral("PPN Keluaran sudah didebet dengan jurnal %1 ").arg(setOff)));

    for (const char* table : {"djurnal", "hjurnal"})
        db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    const QString closing = journalSavedBefore(db(), QDate(2026, 5, 31), {{"02.1201", 3300, 0}, {"02.1203", 0, 3300}});
    EXPECT_TRUE(refusalOf([&] { settleVatMonth(db(), 2026, 5); })
                    .startsWith(QStringLiteral("PPN Keluaran masa 05/2026 sudah dikompensasikan dengan jurnal %1 "
                                               "(jurnal penutup masa): \"Setor PPN\" tidak mengkompensasikannya lagi.")
                                    .arg(closing)));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor WHERE bulan = 5")).toInt(), 0);
}

// A Kas-Bank voucher paying PPN Keluaran dated 20/03, before the program's
// first month (the shop's own past: nothing asked, nothing kept), moved to
// 05/05 by "Edit Jurnal": judged as the voucher's save judges it, asked,
// and kept as the payment of a month before the program's first (March,
// 1,500), April untouched (owes 2,200).
TEST_F(VatHandJournalRule, AVoucherJournalCorrectedIntoTheProgramIsJudgedAgain) {
    const clock::FixedClock today(QDate(2026, 5, 5));
    save(RuleRoad::Voucher, QDate(2026, 3, 20), {{"02.1201", 1500, 0}, {"01.1103", 0, 1500}},
         [](const std::function<void()>& action) { agreeingTo(action); });
    EXPECT_EQ(keptPayments(), QString());
    const QString nomor = db().scalar(QStringLiteral("SELECT nomor FROM hjurnal WHERE kode = 'kas'")).toString();
    ASSERT_FALSE(nomor.isEmpty());
    JournalCorrection c;
    c.nomor = nomor;
    c.tanggal = QDate(2026, 5, 5);
    c.noRef = QStringLiteral("PPN");
    c.keterangan = QStringLiteral("Setor PPN");
    db().eachRow(
        QStringLiteral("SELECT id, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
        [&](const QSqlQuery& q) {
            c.lines.push_back({q.value(0).toLongLong(), amount(q.value(1).toDouble()), amount(q.value(2).toDouble())});
        });
    EXPECT_THROW(saveJournalCorrection(db(), c), AgreementNeeded);
    choosing(QStringLiteral("luar"), [&] { saveJournalCorrection(db(), c); });
    EXPECT_EQ(keptPayments(), QStringLiteral("03/2026 1,500.00"));
    settleVatMonth(db(), 2026, 4);
    EXPECT_EQ(toPay(4), QStringLiteral("2,200.00"));
}

// Input VAT paid at customs on an import (PIB), put on PPN Masukan by hand
// against money: asked what it is at the save, kept with its PIB number and
// the month it is credited in, and counted in that month's credited input
// VAT, by every road. By hand:
//   credited in April: April 5,500 - (1,100 + 1,000) - 2,200 = 1,200;
//                      May 3,300 - 0 - 0 (April left a payable) = 3,300.
//   credited in May:   April 5,500 - 1,100 - 2,200 = 2,200;
//                      May 3,300 - 1,000 - 0 = 2,300.
// April's input VAT report explains the journal by its kept record (nothing
// unexplained), credited there or named as credited in May.
TEST_F(VatHandJournalRule, ImportVatIsAskedKeptWithItsDocumentAndCreditedInItsMonth) {
    struct Case {
        const char* name;
        RuleRoad road;
        std::vector<RuleLine> lines;
        const char* month;  // chosen crediting month
        const char* aprilCredited;
        const char* aprilToPay;
        const char* mayToPay;
    };
    const std::vector<RuleLine> byBank{{"01.1402", 1000, 0}, {"01.1103", 0, 1000}};
    const std::vector<RuleLine> minus{{"01.1103", -1000, 0}, {"01.1402", 0, -1000}};
    const Case cases[] = {
        {"by hand, credited in April", RuleRoad::Hand, byBank, "04/2026", "2,100.00", "1,200.00", "3,300.00"},
        {"by hand, credited a month later", RuleRoad::Hand, byBank, "05/2026", "1,100.00", "2,200.00", "2,300.00"},
        {"in the minus form", RuleRoad::Hand, minus, "04/2026", "2,100.00", "1,200.00", "3,300.00"},
        {"re-entered", RuleRoad::Reentry, byBank, "05/2026", "1,100.00", "2,200.00", "2,300.00"},
        {"corrected onto PPN Masukan", RuleRoad::Correction, byBank, "04/2026", "2,100.00", "1,200.00", "3,300.00"},
        {"by voucher", RuleRoad::Voucher, byBank, "04/2026", "2,100.00", "1,200.00", "3,300.00"},
        {"imported", RuleRoad::Import, byBank, "05/2026", "1,100.00", "2,200.00", "2,300.00"},
    };
    const QDate day(2026, 4, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"djurnal", "hjurnal", "ppn_setor", "ppn_bayar", "ppn_masukan_lain", "hbank",
                                  "hkasbank", "dkasbank", "mvt_import"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        {
            const clock::FixedClock today(day);
            // Not answered: refused, naming what to do.
            const QString refused = refusalOf([&] { save(c.road, day, c.lines, [](const auto& a) { a(); }); });
            EXPECT_TRUE(
                refused.contains(QStringLiteral("mengubah PPN pada perkiraan 01.1402 PPN Masukan dalam masa "
                                                "04/2026, masa yang disetor program, dan tidak dinyatakan "
                                                "sebagai PPN Masukan impor (PIB) atau dokumen lain: tidak "
                                                "disimpan.")))
                << refused.toStdString();
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_masukan_lain")).toInt(), 0);
            db().exec(QStringLiteral("DELETE FROM djurnal"));
            db().exec(QStringLiteral("DELETE FROM hjurnal"));
            // Answered with its PIB number and crediting month.
            const QString saved = refusalOf([&] {
                save(c.road, day, c.lines, [&](const std::function<void()>& action) {
                    choosing(QString::fromLatin1(c.month), action,
                             {{QStringLiteral("no_dokumen"), QStringLiteral(" 123456/KPU.01/2026 ")}});
                });
            });
            EXPECT_EQ(saved, QStringLiteral("(not refused)"));
        }
        EXPECT_EQ(keptInputVat(),
                  QStringLiteral("123456/KPU.01/2026|%1-%2-01|1,000.00|2026-04-20")
                      .arg(QString::fromLatin1(c.month).right(4), QString::fromLatin1(c.month).left(2)));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal h WHERE EXISTS (SELECT 1 FROM "
                                             "ppn_masukan_lain k WHERE k.nomor_jurnal = h.nomor)"))
                      .toInt(),
                  1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM (SELECT nomor FROM djurnal GROUP BY nomor HAVING "
                                             "abs(sum(debet) - sum(kredit)) > 0.005) x"))
                      .toInt(),
                  0);
        const InputVat april = inputVat(db(), 2026, 4);
        EXPECT_EQ(formatStandard(april.credited()), QString::fromLatin1(c.aprilCredited));
        EXPECT_EQ(formatStandard(april.unexplained), QStringLiteral("0.00"));
        const clock::FixedClock later(QDate(2026, 6, 20));
        for (int month : {4, 5}) settleVatMonth(db(), 2026, month);
        EXPECT_EQ(toPay(4), QString::fromLatin1(c.aprilToPay));
        EXPECT_EQ(toPay(5), QString::fromLatin1(c.mayToPay));
    }
}

// The chooser lists the journal's month and the three after it, April
// proposed; chosen without the document's number it is refused; a
// correction drops the record and asks again (May proposed, the month it was
// kept for); the journal deleted takes its record with it. Input VAT taken
// off by hand stays refused naming the purchase return.
TEST_F(VatHandJournalRule, ImportVatIsCorrectedAndDeletedWithItsRecord) {
    const clock::FixedClock today(QDate(2026, 4, 20));
    const ManualJournal j = journal(QDate(2026, 4, 20), {{"01.1402", 1000, 0}, {"01.1101", 0, 1000}});
    const std::optional<AgreementNeeded> asked = chooserAsked([&] { saveManualJournal(db(), j); });
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->proposed(), QStringLiteral("04/2026"));
    EXPECT_EQ(chooserLabels(*asked),
              (QStringList{QStringLiteral("PPN Masukan dokumen lain, dikreditkan pada Masa 04/2026"),
                           QStringLiteral("PPN Masukan dokumen lain, dikreditkan pada Masa 05/2026"),
                           QStringLiteral("PPN Masukan dokumen lain, dikreditkan pada Masa 06/2026"),
                           QStringLiteral("PPN Masukan dokumen lain, dikreditkan pada Masa 07/2026")}));
    ASSERT_EQ(asked->fields().size(), 1u);
    EXPECT_EQ(asked->fields().front().label, QStringLiteral("No. Dokumen (PIB)"));
    EXPECT_TRUE(refusalOf([&] {
                    choosing(QStringLiteral("04/2026"), [&] { saveManualJournal(db(), j); },
                             {{QStringLiteral("no_dokumen"), QStringLiteral("  ")}});
                })
                    .startsWith(QStringLiteral("Nomor dokumen PPN Masukan jurnal GL0000A0001 (nomor PIB atau dokumen "
                                               "lain) belum diisi: tidak disimpan.")));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    choosing(QStringLiteral("05/2026"), [&] { saveManualJournal(db(), j); },
             {{QStringLiteral("no_dokumen"), QStringLiteral("PIB-1")}});
    const QString nomor = db().scalar(QStringLiteral("SELECT nomor_jurnal FROM ppn_masukan_lain")).toString();
    ASSERT_FALSE(nomor.isEmpty());

    // Corrected to 1,500: asked again, its month proposed; not answered, the
    // record stands as it was.
    JournalCorrection c;
    c.nomor = nomor;
    c.tanggal = QDate(2026, 4, 20);
    c.noRef = QStringLiteral("PIB");
    c.keterangan = QStringLiteral("PPN impor");
    db().eachRow(QStringLiteral("SELECT id, debet FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
                 [&](const QSqlQuery& q) {
                     const bool vat = q.value(1).toDouble() > 0;
                     c.lines.push_back(
                         {q.value(0).toLongLong(), vat ? amount(1500) : QString(), vat ? QString() : amount(1500)});
                 });
    const std::optional<AgreementNeeded> again = chooserAsked([&] { saveJournalCorrection(db(), c); });
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->proposed(), QStringLiteral("05/2026"));
    EXPECT_EQ(keptInputVat(), QStringLiteral("PIB-1|2026-05-01|1,000.00|2026-04-20"));
    choosing(QStringLiteral("04/2026"), [&] { saveJournalCorrection(db(), c); },
             {{QStringLiteral("no_dokumen"), QStringLiteral("PIB-2")}});
    EXPECT_EQ(keptInputVat(), QStringLiteral("PIB-2|2026-04-01|1,500.00|2026-04-20"));

    // Deleted (its lines removed): the record goes with it.
    ManualJournal gone = journal(QDate(2026, 4, 20), {});
    gone.nomor = nomor;
    EXPECT_EQ(refusalOf([&] { agreeingTo([&] { saveJournalReentry(db(), gone); }); }), QStringLiteral("(not refused)"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("ppn_masukan_lain")), 0);

    // Input VAT taken off by hand: refused naming the purchase return.
    EXPECT_TRUE(
        refusalOf([&] {
            choosing(QStringLiteral("04/2026"), [&] {
                saveManualJournal(db(), journal(QDate(2026, 4, 20), {{"01.1101", 500, 0}, {"01.1402", 0, 500}}));
            });
        }).contains(QStringLiteral("koreksi PPN Masukan lewat dokumennya (retur pembelian)")));
}

// April settled by "Setor PPN": import VAT of 1,000 dated 28/04 and credited
// in April moves April's credited input VAT (1,100 + 1,000), so every road
// asks about the settled month before it is kept, as any writer into April
// does.
TEST_F(VatHandJournalRule, ImportVatCreditedInASettledMonthIsAskedAboutIt) {
    for (const RuleRoad road : {RuleRoad::Hand, RuleRoad::Correction, RuleRoad::Voucher, RuleRoad::Import}) {
        SCOPED_TRACE(int(road));
        for (const char* table : {"djurnal", "hjurnal", "ppn_setor", "ppn_bayar", "ppn_masukan_lain", "hbank",
                                  "hkasbank", "dkasbank", "mvt_import"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        const clock::FixedClock may(QDate(2026, 5, 2));
        settleVatMonth(db(), 2026, 4);
        QStringList asked;
        save(road, QDate(2026, 4, 28), {{"01.1402", 1000, 0}, {"01.1103", 0, 1000}},
             [&](const std::function<void()>& action) {
                 asked = choosing(QStringLiteral("04/2026"), action,
                                  {{QStringLiteral("no_dokumen"), QStringLiteral("PIB-9")}});
             });
        QStringList settledAsked;
        for (const QString& q : asked)
            if (!q.endsWith(QStringLiteral("Dikreditkan pada masa mana ?")) && q.contains(QStringLiteral("04/2026")))
                settledAsked << q;
        EXPECT_FALSE(settledAsked.isEmpty()) << asked.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_EQ(keptInputVat(), QStringLiteral("PIB-9|2026-04-01|1,000.00|2026-04-28"));
    }
}
