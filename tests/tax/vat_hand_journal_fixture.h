#pragma once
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

namespace bx::test {

struct RuleLine {
    const char* account;
    double debit, credit;
};

enum class RuleRoad { Hand, Reentry, Correction, Voucher, Import };

// A journal as a version before the rule wrote it.
inline QString journalSavedBefore(Database& db, const QDate& day, const std::vector<RuleLine>& lines) {
    std::vector<JournalLine> posted;
    for (const RuleLine& l : lines) posted.push_back({QString::fromLatin1(l.account), QString(), l.debit, l.credit});
    return postJournalAsBefore(db, day, posted);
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

inline QStringList chooserLabels(const AgreementNeeded& e) {
    QStringList out;
    for (const Choice& c : e.choices()) out << c.label;
    return out;
}

}  // namespace bx::test
