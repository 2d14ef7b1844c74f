#include "ledger/vat_hand_payment.h"

#include "core/database.h"
#include "ledger/linking.h"
#include "ledger/vat_account.h"
#include "ledger/vat_periods.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <cmath>

namespace bx {
namespace {

qint64 paidSenOf(double v) { return std::llround(v * 100.0); }
QString paidText(qint64 sen) { return formatStandard(double(sen) / 100.0); }

// The roads that take VAT off PPN Keluaran or a payable, as a refusal names them.
QString vatRoads() {
    return QStringLiteral(
        "Koreksi PPN Keluaran dibuat lewat dokumennya (retur penjualan), kompensasi dengan PPN Masukan lewat "
        "\"Setor PPN\", pembayaran lewat \"Bayar PPN\" atau jurnal pembayaran yang dinyatakan untuk masanya.");
}

// The months "Setor PPN" recorded (not a hand settlement an earlier
// version stored), from `from` on.
QSet<QDate> recordedMonths(Database& db, const QDate& from) {
    QSet<QDate> out;
    db.eachRow(QStringLiteral("SELECT DISTINCT tahun, bulan FROM ppn_setor WHERE tahun * 12 + bulan >= ? AND "
                              "coalesce(trim(jurnal_manual), '') = ''"),
               {from.year() * 12 + from.month()},
               [&](const QSqlQuery& q) { out.insert(QDate(q.value(0).toInt(), q.value(1).toInt(), 1)); });
    return out;
}

// What is paid on a month and kept (`ppn_bayar`), in sen.
qint64 keptPaidSen(Database& db, const QDate& month) {
    return paidSenOf(db.scalar(QStringLiteral("SELECT coalesce(sum(jumlah), 0) FROM ppn_bayar WHERE tahun = ? AND "
                                              "bulan = ?"),
                               {month.year(), month.month()})
                         .toDouble());
}

// A month named "MM/YYYY" in the journal's reference or remark, among `months`.
QDate namedMonth(const QString& noRef, const QString& keterangan, const std::vector<QDate>& months) {
    static const QRegularExpression masa(QStringLiteral("(\\d{1,2})\\s*/\\s*(\\d{4})"));
    for (const QString& text : {noRef, keterangan}) {
        auto it = masa.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            const QDate d(m.captured(2).toInt(), m.captured(1).toInt(), 1);
            if (d.isValid() && std::find(months.begin(), months.end(), d) != months.end()) return d;
        }
    }
    return {};
}

// "01.1102 Kas Kecil, 01.1104 Bank BCA".
QString namedAccounts(Database& db, const QStringList& accounts) {
    QStringList out;
    for (const QString& a : accounts)
        out << QStringLiteral("%1 %2").arg(
            a, db.scalar(QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = ?"), {a}).toString().trimmed());
    return out.join(QStringLiteral(", "));
}

// The accounts a hand payment may be paid from besides the shop's cash and
// own banks: the cashier's till cash and the bank its card takings go to
// (roles "kas" and "dbt"), money whichever import posts to them. A new
// book's Bank BCA is the cashier's card bank.
QSet<QString> cashierMoneyAccounts(Database& db) {
    QSet<QString> out;
    db.eachRow(QStringLiteral("SELECT upper(trim(nomor)) FROM penghubung1 WHERE kode IN ('kas', 'dbt')"), {},
               [&](const QSqlQuery& q) { out.insert(q.value(0).toString()); });
    return out;
}

}  // namespace

QDate vatProgramStart(Database& db) {
    if (const VatPastDeclaration d = vatPastDeclaration(db); d.declared()) return d.firstMonth;
    const QVariantList first =
        db.firstRow(QStringLiteral("SELECT tahun, bulan FROM ppn_setor WHERE coalesce(trim(jurnal_manual), '') = '' "
                                   "ORDER BY tahun, bulan LIMIT 1"));
    return first.isEmpty() ? QDate() : QDate(first[0].toInt(), first[1].toInt(), 1);
}

std::optional<VatHandPaymentAnswer> checkHandVatJournal(Database& work, const VatLedgerAccounts& vat,
                                                        const QString& nomor, const QDate& day, const QString& noRef,
                                                        const QString& keterangan,
                                                        const std::vector<JournalLine>& lines, const QDate& previous) {
    if (!day.isValid() || lines.empty()) return std::nullopt;
    if (vat.keluaran.isEmpty()) return std::nullopt;
    auto isPayable = [&](const QString& a) { return a == vat.keluaran || vat.payables.contains(a); };
    qint64 debited = 0, payableDebits = 0;
    bool paymentShape = true;
    QStringList credited;
    for (const JournalLine& l : lines) {
        const QString a = l.perkiraan.trimmed().toUpper();
        const qint64 d = paidSenOf(l.debet), k = paidSenOf(l.kredit);
        if (isPayable(a) && d > 0) {
            debited += d;
            if (a != vat.keluaran) payableDebits += d;
        } else if (d > 0 || isPayable(a) || a == vat.masukan) {
            paymentShape = false;  // a debit elsewhere, or a credit on a VAT account
        } else if (k > 0 && !credited.contains(l.perkiraan.trimmed())) {
            credited << l.perkiraan.trimmed();
        }
        if (k > 0 && d > 0) paymentShape = false;
    }
    if (debited == 0) return std::nullopt;
    // Money is paid out of an asset (cash or a bank): a credit elsewhere
    // (income, another liability) takes the VAT off without paying it.
    for (const QString& a : credited)
        if (work.scalar(QStringLiteral("SELECT grup FROM coa WHERE perkiraan = ?"), {a})
                .toString()
                .trimmed()
                .compare(QLatin1String("AKTIVA"), Qt::CaseInsensitive) != 0)
            paymentShape = false;
    const QDate start = vatProgramStart(work);
    if (!start.isValid()) return std::nullopt;
    // The months of the program that ended before the journal's day.
    std::vector<QDate> ended;
    for (QDate m = start; m.addMonths(1) <= day; m = m.addMonths(1)) ended.push_back(m);
    if (ended.empty()) return std::nullopt;
    const QString shown = nomor.trimmed().isEmpty() ? QStringLiteral("ini") : nomor.trimmed();

    if (!paymentShape || credited.isEmpty()) {
        const QSet<QDate> recorded = recordedMonths(work, start);
        QDate open;
        for (const QDate& m : ended)
            if (!recorded.contains(m)) {
                open = m;
                break;
            }
        if (payableDebits > 0)
            throw RuleError(
                QStringLiteral("Jurnal %1 mengurangi utang PPN dan bukan pembayaran PPN: tidak disimpan. %2")
                    .arg(shown, vatRoads()),
                QStringLiteral("Pesan"));
        if (open.isValid())
            throw RuleError(
                QStringLiteral("Jurnal %1 mendebet PPN Keluaran %2 setelah masa %3 berakhir, sebelum masa itu "
                               "disetor, dan bukan pembayaran PPN: tidak disimpan. %4")
                    .arg(shown, vat.keluaran, vatMonthText(open), vatRoads()),
                QStringLiteral("Pesan"));
        return std::nullopt;  // its own month's correction
    }

    // Paid from an account of the chart money is paid from: never one the
    // program's documents post to (the cash, the own banks and the cashier's
    // money aside).
    const QSet<QString> cash = cashAndBankAccounts(work) + cashierMoneyAccounts(work);
    for (const QString& a : credited) {
        if (cash.contains(a.toUpper())) continue;
        if (const QString use = documentAccountUse(work, a); !use.isEmpty()) {
            const QString name =
                work.scalar(QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = ?"), {a}).toString().trimmed();
            throw RuleError(QStringLiteral("Jurnal %1 mendebet PPN Keluaran atau utang PPN dari perkiraan %2 %3 (%4): "
                                           "itu bukan uang yang dibayarkan. Pembayaran PPN dicatat dari perkiraan kas "
                                           "atau bank. %5")
                                .arg(shown, a, name, use, vatRoads()),
                            QStringLiteral("Pesan"));
        }
    }

    // The month proposed: named in the journal, the one a correction's
    // journal paid, the oldest not paid whole, else the month before its own.
    QDate proposed = namedMonth(noRef, keterangan, ended);
    if (!proposed.isValid() && previous.isValid() && std::find(ended.begin(), ended.end(), previous) != ended.end())
        proposed = previous;
    // What each month owes: a month "Setor PPN" recorded, what its last
    // settlement booked (read at once); another, its figures worked out.
    QMap<QDate, qint64> booked;
    work.eachRow(QStringLiteral("SELECT s.tahun, s.bulan, round(s.kurang_bayar * 100) + round(s.kelebihan * 100) "
                                "FROM ppn_setor s WHERE coalesce(trim(s.jurnal_manual), '') = '' AND s.tahun * 12 + "
                                "s.bulan >= ? AND s.ke = (SELECT max(k.ke) FROM ppn_setor k WHERE k.tahun = s.tahun "
                                "AND k.bulan = s.bulan)"),
                 {start.year() * 12 + start.month()}, [&](const QSqlQuery& q) {
                     booked.insert(QDate(q.value(0).toInt(), q.value(1).toInt(), 1),
                                   std::llround(q.value(2).toDouble()));
                 });
    struct Owed {
        qint64 payable = -1;  // not known
        bool final = true;
    };
    auto owedOf = [&](const QDate& m) {
        if (const auto b = booked.constFind(m); b != booked.cend()) return Owed{b.value(), true};
        if (const std::optional<VatMonthFigures> f = readVatMonthFigures(work, m); f && f->known)
            return Owed{f->payable, f->notExportedCount == 0};
        return Owed{};
    };
    if (!proposed.isValid())
        for (const QDate& m : ended)
            // A rest below one rupiah (a month settled with sen before) is no debt.
            if (const Owed o = owedOf(m); o.payable >= 0 && vatWholeRupiah(o.payable - keptPaidSen(work, m)) > 0) {
                proposed = m;
                break;
            }
    if (!proposed.isValid()) proposed = ended.back();
    const Owed owedNow = owedOf(proposed);
    const qint64 payable = owedNow.payable, paid = keptPaidSen(work, proposed);
    const bool final = owedNow.final;

    const QString period = vatMonthText(proposed);
    const QString key = QStringLiteral("ppn-bayar|%1|%2|%3").arg(shown, period).arg(debited);
    if (agreed(key)) return VatHandPaymentAnswer{proposed, debited, credited.front()};
    // What the month owes, where its figures are final.
    const QString owed =
        payable < 0 ? QString()
        : !final    ? QStringLiteral(
                          " (angka masa itu belum final: penjualannya belum diekspor semua; "
                             "sudah dibayar %1)")
                       .arg(paidText(paid))
                 : QStringLiteral(" (kurang bayar %1, sudah dibayar %2, sisa %3)")
                       .arg(paidText(payable), paidText(paid), paidText(std::max<qint64>(0, payable - paid)));
    const QString question =
        QStringLiteral(
            "Jurnal %1 mengurangi PPN Keluaran atau utang PPN sebesar %2 dari perkiraan %3.\n\n"
            "Jika jurnal ini pembayaran PPN, pembayaran itu dicatat untuk masa %4%5; untuk masa lain, tulis "
            "masanya (BB/TTTT) di No. Ref. atau Keterangan. Jika bukan pembayaran, jurnal ini tidak disimpan.\n\n"
            "Apakah jurnal ini pembayaran PPN masa %4 ?")
            .arg(shown, paidText(debited), namedAccounts(work, credited), period, owed);
    const QString refusal =
        QStringLiteral(
            "Jurnal %1 mengurangi PPN Keluaran atau utang PPN setelah masa %2 berakhir dan tidak dinyatakan sebagai "
            "pembayaran PPN: tidak disimpan. %3")
            .arg(shown, vatMonthText(ended.back()), vatRoads());
    throw AgreementNeeded(key, question, refusal);
}

void keepHandVatPayment(Database& work, const QString& nomor, const QDate& day, const VatHandPaymentAnswer& paid) {
    const int ke = work.scalar(QStringLiteral("SELECT coalesce(max(ke), 0) + 1 FROM ppn_bayar WHERE tahun = ? AND "
                                              "bulan = ?"),
                               {paid.month.year(), paid.month.month()})
                       .toInt();
    work.exec(
        QStringLiteral("INSERT INTO ppn_bayar (tahun, bulan, ke, nomor_jurnal, tanggal, jumlah, kode_billing, "
                       "ntpn, perkiraan) VALUES (?, ?, ?, ?, ?, ?, '', '', ?)"),
        {paid.month.year(), paid.month.month(), ke, nomor, isoDate(day), double(paid.sen) / 100.0, paid.perkiraan});
}

QDate dropHandVatPayment(Database& work, const QString& nomor) {
    // Every record naming the journal, its billing code and NTPN too: a
    // journal "Bayar PPN" booked never comes here (ledger/vat_records.h).
    const QVariantList kept = work.firstRow(
        QStringLiteral("SELECT tahun, bulan FROM ppn_bayar WHERE nomor_jurnal = ? ORDER BY ke LIMIT 1"), {nomor});
    if (kept.isEmpty()) return {};
    work.exec(QStringLiteral("DELETE FROM ppn_bayar WHERE nomor_jurnal = ?"), {nomor});
    return QDate(kept[0].toInt(), kept[1].toInt(), 1);
}

QStringList vatUncountedPayments(Database& db, const QDate& day) {
    QStringList out;
    const QDate next = QDate(day.year(), day.month(), 1).addMonths(1);
    const VatLedgerAccounts vat = vatLedgerAccounts(db);
    if (vat.keluaran.isEmpty()) return out;
    QStringList debited{vat.keluaran};
    for (const QString& a : vat.payables) debited << a;
    QStringList candidates;
    inListBatches(debited, [&](const QString& marks, QVariantList values) {
        values << isoDate(next) << journal_kind::VatSettlement << journal_kind::VatPayment
               << journal_kind::FinalIncomeTax;
        db.eachRow(QStringLiteral("SELECT d.nomor FROM djurnal d JOIN hjurnal h ON h.nomor = d.nomor WHERE "
                                  "d.perkiraan IN (%1) AND d.tanggal >= ? AND d.debet > 0 AND coalesce(h.kode, '') "
                                  "NOT IN (?, ?, ?) AND %2 IS NULL AND NOT EXISTS (SELECT 1 FROM ppn_bayar b WHERE "
                                  "b.nomor_jurnal = d.nomor) ORDER BY h.tanggal, d.nomor")
                       .arg(marks, outputVatDocumentOf()),
                   values, [&](const QSqlQuery& q) {
                       if (const QString n = q.value(0).toString(); !candidates.contains(n)) candidates << n;
                   });
    });
    if (candidates.isEmpty()) return out;
    const QHash<QString, VatJournalShape> shapes = vatJournalShapes(db, vat, candidates);
    for (const QString& n : candidates) {
        if (shapes.contains(n)) continue;  // counted by its shape
        // Money left the shop where it credits money (linking.h, isMoneyAccount).
        bool money = false;
        db.eachRow(QStringLiteral("SELECT upper(trim(perkiraan)) FROM djurnal WHERE nomor = ? AND kredit > 0"), {n},
                   [&](const QSqlQuery& q) {
                       if (vat.cash.contains(q.value(0).toString())) money = true;
                   });
        if (money) out << n;
    }
    return out;
}

}  // namespace bx
