/*
 * Builds the Indonesian texts of a VAT month's check: what the month owes by its standing, and the
 * "TIDAK COCOK" message naming journals that took money off PPN Keluaran or a VAT payable after
 * the month ended that no month counts. Amounts are turned into whole sen before any arithmetic or
 * formatting. vatUncountedCheckText puts the message together from the owed text and the
 * per-journal advice. That advice sorts each journal by the road uncountedVatJournalRoad gives it.
 */
#include "tax/vat_month_check.h"

#include "ledger/journal_correction.h"
#include "ledger/vat_account.h"
#include "ledger/vat_periods.h"
#include "platform/format.h"
#include "tax/vat_settlement.h"

#include <algorithm>
#include <cmath>

namespace bx {

namespace {

// Rounds to the nearest sen, so 1500.5 rupiah becomes 150050.
qint64 checkSen(double v) { return std::llround(v * 100.0); }
QString checkAmount(qint64 sen) { return formatStandard(double(sen) / 100.0); }

}  // namespace

QString vatMonthOwedText(const VatSettlement& s) {
    const VatMonth& v = s.month;
    // Each standing has its own wording.
    switch (s.standing()) {
        case VatStanding::FiledOutside: return QStringLiteral("masa ini dilaporkan di luar program");
        case VatStanding::Open: {
            // Both figures are taken to sen before subtracting, so the rest shown agrees with the
            // two amounts shown.
            const qint64 payable = checkSen(v.payable), paid = checkSen(v.paid);
            // The rest never goes below zero: payable 100000 and paid 120000 show a rest of 0. A
            // month not final is marked as having figures that may still change.
            return QStringLiteral("masa ini belum disetor: kurang bayar %1%2, sudah dibayar %3, sisa %4")
                .arg(checkAmount(payable), v.isFinal() ? QString() : QStringLiteral(" (angka belum final)"),
                     checkAmount(paid), checkAmount(std::max<qint64>(0, payable - paid)));
        }
        case VatStanding::Settled:
        case VatStanding::Paid:
            // What "Setor PPN" booked to pay (the payable and what was paid
            // above it), what was paid, what is left.
            return QStringLiteral("masa ini sudah disetor: harus dibayar %1, sudah dibayar %2, sisa %3")
                .arg(checkAmount(checkSen(s.bookedPayable) + checkSen(s.bookedOverpaid)), checkAmount(checkSen(s.paid)),
                     checkAmount(checkSen(s.toPay())));
        // The amendment's own paid and rest figures are used, not the settlement's, since the
        // amended payable is measured against every payment so far.
        case VatStanding::Amended: {
            const VatAmendment a = vatAmendmentOf(s);
            // The amendment's payable now against every payment so far.
            return QStringLiteral(
                       "masa ini berubah sejak disetor: kurang bayar %1, sudah dibayar %2, sisa %3 (\"Setor PPN\" "
                       "dulu untuk selisihnya)")
                .arg(checkAmount(checkSen(s.payable)), checkAmount(checkSen(a.paid)), checkAmount(checkSen(a.toPay)));
        }
    }
    // Only reached for a standing none of the cases return for.
    return {};
}

QString vatUncountedRoadsText(Database& db, const QStringList& journals) {
    QStringList edit, remove, split, none;
    // Every journal lands in exactly one of four groups and keeps its place in the given order
    // within it.
    for (const QString& n : journals) switch (uncountedVatJournalRoad(db, n)) {
            case UncountedVatJournalRoad::EditAsPayment: edit << n; break;
            case UncountedVatJournalRoad::DeleteOnly: remove << n; break;
            case UncountedVatJournalRoad::SplitPayment: split << n; break;
            case UncountedVatJournalRoad::None: none << n; break;
        }
    const auto named = [](const QStringList& list) { return list.join(QStringLiteral(", ")); };
    QStringList out;
    // Each group that has journals gives one sentence of advice, in the fixed order edit, delete,
    // split, none.
    if (!edit.isEmpty())
        out << QStringLiteral(
                   "Jika jurnal %1 membayar PPN, betulkan jurnalnya (\"Edit Jurnal\", lalu \"Update\") dan nyatakan "
                   "masanya; jika bukan, hapus jurnal itu (\"Hapus Jurnal\").")
                   .arg(named(edit));
    if (!remove.isEmpty())
        out << QStringLiteral(
                   "Jurnal %1 tidak diterima sebagai pembayaran PPN lewat \"Edit Jurnal\": hapus jurnal itu (\"Hapus "
                   "Jurnal\") dan catat lagi pembayarannya dari perkiraan kas atau bank.")
                   .arg(named(remove));
    if (!split.isEmpty())
        out << QStringLiteral(
                   "Jurnal %1 membayar PPN bersama baris lain dan tidak diterima sebagai pembayaran PPN lewat \"Edit "
                   "Jurnal\": hapus jurnal itu (\"Hapus Jurnal\") dan catat lagi pembayaran PPN sebagai jurnal "
                   "tersendiri (PPN Keluaran atau utang PPN dengan kas atau bank saja), biaya atau baris lain dengan "
                   "jurnal lain.")
                   .arg(named(split));
    if (!none.isEmpty())
        out << QStringLiteral(
                   "Jurnal %1 dibuat oleh dokumennya dan tidak bisa diedit atau dihapus di \"Daftar Jurnal\"; jika "
                   "jurnal itu membayar masa ini, jangan bayar lagi lewat \"Bayar PPN\".")
                   .arg(named(none));
    // The sentences are joined by spaces. An empty list gives an empty text.
    return out.join(QLatin1Char(' '));
}

QString vatUncountedCheckText(Database& db, const VatSettlement& s, const QStringList& journals,
                              const QStringList& notMoney) {
    const QString month = vatMonthText(s.month.from);
    QStringList out;
    if (!journals.isEmpty())
        out << QStringLiteral(
                   "jurnal %1 mengurangi PPN Keluaran atau utang PPN dengan uang setelah masa %2 berakhir, tetapi "
                   "tidak dihitung sebagai pembayaran masa mana pun (%3). %4")
                   .arg(journals.join(QStringLiteral(", ")), month, vatMonthOwedText(s),
                        vatUncountedRoadsText(db, journals));
    // Reasons are gathered over every journal without repeats, in the order first met, and joined
    // by semicolons.
    if (!notMoney.isEmpty()) {
        // Named as "Setor PPN"'s stop names them: what they credit is no money.
        const VatLedgerAccounts vat = vatLedgerAccounts(db);
        QStringList reasons;
        for (const QString& n : notMoney)
            for (const QString& why : vatNotMoneyPaymentReasons(db, vat, n))
                if (!reasons.contains(why)) reasons << why;
        // The month's owed text is added here only when the first paragraph is absent, so it
        // appears once either way.
        out << QStringLiteral(
                   "jurnal %1 mengurangi PPN Keluaran atau utang PPN setelah masa %2 berakhir%3, tetapi %4, jadi "
                   "jurnal itu bukan pembayaran PPN. %5")
                   .arg(notMoney.join(QStringLiteral(", ")), month,
                        journals.isEmpty() ? QStringLiteral(" (%1)").arg(vatMonthOwedText(s)) : QString(),
                        reasons.join(QStringLiteral("; ")), vatUncountedRoadsText(db, notMoney));
    }
    // Each paragraph starts with a lowercase "jurnal" to follow the prefix. When both are present,
    // the second starts a new sentence and is capitalised.
    if (out.size() == 2) out[1] = out[1].left(1).toUpper() + out[1].mid(1);
    // With neither list filled, the text is the prefix alone.
    return QStringLiteral("TIDAK COCOK: ") + out.join(QLatin1Char(' '));
}

}  // namespace bx
