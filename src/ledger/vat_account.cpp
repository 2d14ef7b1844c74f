/*
 * Gathers the VAT account sets and reads a VAT account's movement over a date range.
 * vatLedgerAccounts takes the output and input VAT accounts from the linking table, and the VAT
 * payables from settings, the deposit table and hand-closing journals. The refusal checks use
 * those sets to decide whether an account may serve as a VAT payable, or whether a program
 * document may post to it. readVatAccountMonth sums the account's lines in cents, groups the lines
 * a document explains by that document, and sorts the rest into settlements and hand entries.
 * outputVatDocumentOf and inputVatDocumentOf supply the SQL expression that names the explaining
 * document.
 */
#include "ledger/vat_account.h"

#include "core/database.h"
#include "core/settings.h"
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "ledger/vat_periods.h"
#include "platform/format.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace bx {

// The kind code is compared case-insensitively against the two settlement kinds; either one
// counts.
bool isVatSettlementKind(const QString& kode) {
    return kode.compare(journal_kind::VatSettlement, Qt::CaseInsensitive) == 0 ||
           kode.compare(journal_kind::VatPayment, Qt::CaseInsensitive) == 0;
}

VatLedgerAccounts vatLedgerAccounts(Database& db, bool withCash) {
    VatLedgerAccounts a;
    // Codes are trimmed and upper-cased so set lookups match however the code was stored; a role
    // with no row gives an empty string.
    auto linked = [&](const char* role) {
        return db.scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = ?"), {QString::fromLatin1(role)})
            .toString()
            .trimmed()
            .toUpper();
    };
    a.keluaran = linked("pj");
    a.masukan = linked("pb");
    // The typed payable counts only when it is non-blank; "2101 " is stored as "2101".
    if (const QString typed = settingValue(db, QStringLiteral("ppnutang")).trimmed().toUpper(); !typed.isEmpty())
        a.payables.insert(typed);
    for (const QString& declared : vatPayablesOfSetting(settingValue(db, QStringLiteral("ppnutanglain"))))
        a.payables.insert(declared);
    // Adds every distinct payable account recorded on a stored VAT deposit.
    db.eachRow(QStringLiteral("SELECT DISTINCT perkiraan_utang FROM ppn_setor"), {},
               [&](const QSqlQuery& q) { a.payables.insert(q.value(0).toString().trimmed().toUpper()); });
    // The shop's own payables its hand closings moved VAT to, as the clerk
    // kept them (a HUTANG account credited by a journal kept as closing a
    // month).
    db.eachRow(QStringLiteral("SELECT DISTINCT upper(trim(d.perkiraan)) FROM ppn_tutup_manual t JOIN djurnal d ON "
                              "d.nomor = t.nomor_jurnal JOIN coa c ON c.perkiraan = d.perkiraan WHERE d.kredit > 0 AND "
                              "upper(trim(c.grup)) = 'HUTANG'"),
               {}, [&](const QSqlQuery& q) { a.payables.insert(q.value(0).toString()); });
    // The output VAT account is never kept as a payable, even when a setting names it, and blank
    // codes from any source are dropped.
    a.payables.remove(a.keluaran);
    a.payables.remove(QString());
    // Cash and bank accounts are read only on request; declaredVatPayableRefusal asks for the set
    // without them.
    if (withCash) a.cash = moneyAccounts(db);
    return a;
}

QString vatPayableRefusal(Database& db, const QString& perkiraan, const QString& deskripsi, bool outputVatAccepted) {
    const VatLedgerAccounts vat = vatLedgerAccounts(db);
    const QString code = perkiraan.trimmed().toUpper();
    // When the caller accepts output VAT, that account passes before any other check; every other
    // account must pass all the checks below.
    if (outputVatAccepted && code == vat.keluaran) return {};
    if (code == vat.keluaran || code == vat.masukan || vat.cash.contains(code))
        return QStringLiteral(
                   "Perkiraan %1 %2 bukan perkiraan utang PPN: PPN Keluaran, PPN Masukan dan perkiraan kas/bank "
                   "tidak dapat dipakai !")
            .arg(perkiraan, deskripsi);
    // A VAT payable is a liability: an account of the group HUTANG.
    if (db.scalar(QStringLiteral("SELECT grup FROM coa WHERE perkiraan = ?"), {perkiraan})
            .toString()
            .trimmed()
            .compare(QLatin1String("HUTANG"), Qt::CaseInsensitive) != 0)
        return QStringLiteral(
                   "Perkiraan %1 %2 bukan perkiraan hutang: utang PPN dicatat pada perkiraan kelompok HUTANG !")
            .arg(perkiraan, deskripsi);
    // The program's own documents post to it: their payments would read as
    // VAT paid, the payable's balance as anything but VAT.
    if (const QString use = documentAccountUse(db, perkiraan); !use.isEmpty())
        return QStringLiteral(
                   "Perkiraan %1 %2 bukan perkiraan utang PPN: %3, dibukukan oleh dokumen program. Pakai "
                   "perkiraan hutang tersendiri untuk utang PPN !")
            .arg(perkiraan, deskripsi, use);
    // An empty string means the account is accepted.
    return {};
}

QString declaredVatPayableRefusal(Database& db, const QString& perkiraan, const QString& deskripsi) {
    const QString code = perkiraan.trimmed().toUpper();
    // Empty codes, and codes not among the VAT payables, pass with no refusal.
    if (code.isEmpty() || !vatLedgerAccounts(db, false).payables.contains(code)) return {};
    return QStringLiteral(
               "Perkiraan %1 %2 adalah perkiraan utang PPN (\"Perkiraan Utang PPN Manual\" atau \"Perkiraan Utang "
               "PPN\" di \"Ringkasan PPN Bulanan\"): dokumen program tidak boleh membukukan ke perkiraan itu. Pilih "
               "perkiraan lain, atau ganti perkiraan utang PPN di \"Lebih Bayar Awal...\" !")
        .arg(perkiraan.trimmed(), deskripsi.trimmed());
}

QSet<QString> keptVatPayments(Database& db, const QStringList& nomors) {
    QSet<QString> out;
    // The numbers are split into batches; each batch's placeholders go into the IN list with its
    // values bound, and the matches of all batches are merged into one set.
    inListBatches(nomors, [&](const QString& marks, const QVariantList& values) {
        db.eachRow(QStringLiteral("SELECT DISTINCT nomor_jurnal FROM ppn_bayar WHERE nomor_jurnal IN (%1)").arg(marks),
                   values, [&](const QSqlQuery& q) { out.insert(q.value(0).toString()); });
    });
    return out;
}

QSet<QString> vatSettlingJournals(Database& db, const QStringList& nomors) {
    // A journal settles VAT when it is a kept payment, a journal recorded in ppn_tutup_manual, or
    // one of the stored hand journals; the set drops duplicates.
    QSet<QString> out = keptVatPayments(db, nomors);
    inListBatches(nomors, [&](const QString& marks, const QVariantList& values) {
        db.eachRow(QStringLiteral("SELECT nomor_jurnal FROM ppn_tutup_manual WHERE nomor_jurnal IN (%1)").arg(marks),
                   values, [&](const QSqlQuery& q) { out.insert(q.value(0).toString()); });
    });
    const QMap<QString, QDate> stored = vatStoredHandJournals(db);
    for (const QString& n : nomors)
        if (stored.contains(n)) out.insert(n);
    return out;
}

VatAccountMonth readVatAccountMonth(Database& db, const QString& perkiraan, const QDate& from, const QDate& to,
                                    VatSide side, const QString& documentOf) {
    VatAccountMonth m;
    // Amounts become signed cents with the side's normal direction positive. Example: kredit
    // 1100.50 and debet 0 give 110050 on the Credit side and -110050 on the Debit side.
    const QString signedAmount = side == VatSide::Credit
                                     ? QStringLiteral("round(d.kredit * 100) - round(d.debet * 100)")
                                     : QStringLiteral("round(d.debet * 100) - round(d.kredit * 100)");
    // The upper bound is the day after `to` and exclusive, so lines stamped with a time on the
    // last day are still included.
    const QString start = isoDate(from), next = isoDate(to.addDays(1));
    std::vector<VatAccountLine> others;  // lines no document explains, in date order
    db.eachRow(QStringLiteral("SELECT d.nomor, d.tanggal, %1, h.keterangan, %2, h.kode "
                              "FROM djurnal d LEFT JOIN hjurnal h ON h.nomor = d.nomor "
                              "WHERE d.perkiraan = ? AND d.tanggal >= ? AND d.tanggal < ? ORDER BY d.tanggal, d.id")
                   .arg(signedAmount, documentOf),
               {perkiraan, start, next}, [&](const QSqlQuery& q) {
                   const qint64 amount = std::llround(q.value(2).toDouble());
                   // Every line counts toward the movement, whether a document explains it or not.
                   m.movement += amount;
                   // Column 4 is the documentOf expression; when it is not null the line is summed
                   // under that document and not listed.
                   if (!q.value(4).isNull()) {
                       m.byDocument[q.value(4).toString()] += amount;
                       return;
                   }
                   // Unexplained lines of zero are left out of the lists; they add nothing to the
                   // movement anyway.
                   if (amount == 0) return;
                   // left(10) keeps only the date part of a stored date-time.
                   others.push_back({q.value(0).toString(), fromIsoDate(q.value(1).toString().left(10)),
                                     q.value(3).toString(), amount, q.value(5).toString()});
               });
    if (others.empty()) return m;
    // A line of "Setor PPN" is a settlement, and so is a journal a month's
    // record keeps as settling it.
    QStringList hand;
    // Journals of the settlement kinds need no lookup; each other journal number is queried once.
    for (const VatAccountLine& l : others)
        if (!isVatSettlementKind(l.kode) && !hand.contains(l.nomor)) hand << l.nomor;
    // No query runs when every line is already a settlement kind.
    const QSet<QString> settling = hand.isEmpty() ? QSet<QString>() : vatSettlingJournals(db, hand);
    // Lines go through in date order, so each of the two lists stays in date order.
    for (VatAccountLine& l : others) {
        if (isVatSettlementKind(l.kode) || settling.contains(l.nomor))
            m.settlements.push_back(std::move(l));
        else
            m.hand.push_back(std::move(l));
    }
    return m;
}

QString outputVatDocumentOf() {
    // An SQL fragment for readVatAccountMonth's documentOf; it needs the hjurnal alias h. It names
    // a sale or sales return by no_ref, or an imported output VAT journal; otherwise it is NULL
    // and the line counts as unexplained.
    return QStringLiteral(
        "CASE WHEN EXISTS (SELECT 1 FROM hpenjualan p WHERE p.nomor = h.no_ref) "
        "OR EXISTS (SELECT 1 FROM hrjual s WHERE s.nomor = h.no_ref) "
        "OR (h.no_ref = 'Import' AND h.kode = 'pj') THEN h.no_ref END");
}

QString inputVatDocumentOf() {
    // Purchases and purchase returns are named by no_ref; other input VAT journals are keyed by
    // the journal's own number.
    return QStringLiteral(
        "CASE WHEN EXISTS (SELECT 1 FROM hpembelian p WHERE p.nomor = h.no_ref) "
        "OR EXISTS (SELECT 1 FROM hrbeli s WHERE s.nomor = h.no_ref) THEN h.no_ref "
        "WHEN EXISTS (SELECT 1 FROM ppn_masukan_lain k WHERE k.nomor_jurnal = h.nomor) THEN h.nomor END");
}

}  // namespace bx
