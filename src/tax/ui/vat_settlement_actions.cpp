/*
 * Puts three buttons on the monthly VAT report's parameter screen (`rppnbulan`) and hands the
 * final income tax report a print-or-sheet handler. Each button reads its period from the screen's
 * `tahun` and `bulan` arguments when pressed and does its reading inside `guarded`, stopping when
 * that returns false. It then confirms with the clerk (No by default) and calls the posting
 * function, which works from the database again. The handlers share no state, and the report
 * handler keeps `db` by reference for as long as it stays set.
 */
#include "tax/ui/vat_settlement_actions.h"

#include "core/settings.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/tax_number_dialog.h"
#include "purchases/supplier_tax_invoice.h"
#include "reports/report_registry.h"
#include "reports/ui/report_params.h"
#include "tax/ui/pph_final_screen.h"
#include "tax/vat_settlement.h"

#include <QLineEdit>
#include <cmath>
#include <optional>

namespace bx {
namespace {

struct Period {
    int year = 0, month = 0;
};

// Read fresh on each press, so a handler uses the period shown on the screen at that moment.
Period settlePeriodOf(reports::ReportParamScreen& screen) {
    const reports::ReportArgs args = screen.args();
    return {args.value(QStringLiteral("tahun")).toInt(), args.value(QStringLiteral("bulan")).toInt()};
}

// Null when the screen has no line edit of that object name; `pay` checks for null before each
// use.
QLineEdit* settleBoxOf(reports::ReportParamScreen& screen, const char* name) {
    return screen.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// What "Setor PPN" books, one line per account: "Debet 02.1201 PPN Keluaran 1,100.00".
QString settlementLinesText(const std::vector<VatSettlementMove>& moves) {
    // A zero amount prints as "Kredit", because only a positive amount reads as a debit; the
    // amount itself is always printed without its sign.
    QStringList lines;
    for (const VatSettlementMove& m : moves)
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(m.amount > 0 ? QStringLiteral("Debet ") : QStringLiteral("Kredit"), m.perkiraan, m.deskripsi,
                          formatStandard(std::abs(m.amount)));
    return lines.join(QLatin1Char('\n'));
}

// "Setor PPN": what it books is named and asked first ("Tidak" by default).
void settle(reports::ReportParamScreen& screen) {
    Database& db = screen.database();
    const Period p = settlePeriodOf(screen);
    const QString payable = screen.args().value(QStringLiteral("utang")).toString();
    const QString rounding = screen.args().value(QStringLiteral("bulat")).toString();
    // Declared outside the lambda so the guarded work can fill them by reference and the steps
    // after it can read them.
    VatSettlement s;
    QString refusal;
    std::vector<VatSettlementMove> moves;
    if (!guarded([&] {
            s = vatSettlementOf(db, p.year, p.month);
            refusal = vatSettleRefusal(db, s);
            // Journal lines are built only for a month that is not refused, so a refused month
            // never reaches `vatSettlementMoves`.
            if (refusal.isEmpty()) moves = vatSettlementMoves(db, s, payable, rounding);
        }))
        return;
    // A refusal is shown as it is and nothing is asked or booked.
    if (!refusal.isEmpty()) {
        showMessage(refusal, pesan());
        return;
    }
    const QString period = vatPeriodText(p.year, p.month);
    // No journal lines means the month ends in a surplus only, and the text names the amount
    // carried out instead of listing a journal.
    const QString books = moves.empty() ? QStringLiteral(
                                              "Tanpa jurnal: lebih bayar %1 dicatat, dibawa ke masa "
                                              "berikutnya.")
                                              .arg(formatStandard(s.month.carriedOut))
                                        : QStringLiteral("Jurnal:\n%1").arg(settlementLinesText(moves));
    // Not refused: open, or amended since it was settled.
    const QString question =
        s.standing() == VatStanding::Amended
            ? QStringLiteral(
                  "Angka PPN masa %1 berubah sejak disetor (%2).\nBukukan selisihnya: PPN Keluaran %3, "
                  "dikompensasikan %4, kurang bayar %5, lebih bayar %6%7 ?\n%8")
                  .arg(period, s.allJournals().join(QStringLiteral(", ")), formatStandard(s.outputDifference()),
                       formatStandard(s.setOffDifference()), formatStandard(s.payableDifference()),
                       formatStandard(s.carriedOutDifference()), vatRoundingText(s.fractionDifference()), books)
            : QStringLiteral(
                  "Setor PPN masa %1:\nPPN Keluaran %2 dikompensasikan dengan PPN Masukan %3,\n"
                  "kurang bayar %4, lebih bayar dibawa ke masa berikutnya %5%6 ?\n%7")
                  .arg(period, formatStandard(s.month.output), formatStandard(s.setOff), formatStandard(s.payable),
                       formatStandard(s.month.carriedOut), vatRoundingText(s.fraction), books);
    // Only an explicit Yes goes on; No or closing the box leaves the month untouched.
    if (ask(question, QStringLiteral("Konfirmasi"), AskButtons::YesNoDefaultNo) != Answer::Yes) return;
    PostedJournal posted;
    // `settleVatMonth` works the month out again from the database, with the same payable and
    // rounding arguments, rather than booking from `s`; the message below still quotes `s`'s
    // surplus.
    if (!guarded([&] { posted = settleVatMonth(db, p.year, p.month, payable, rounding); })) return;
    // An empty journal number means nothing was journaled, so the message reports the surplus
    // recorded instead of a journal.
    showMessage(
        posted.nomor.isEmpty()
            ? QStringLiteral("PPN masa %1 dicatat: lebih bayar %2.").arg(period, formatStandard(s.month.carriedOut))
            : QStringLiteral("PPN masa %1 disetor dengan jurnal %2.").arg(period, posted.nomor),
        pesan());
}

// "Bayar PPN": the billing code and NTPN typed on the screen, asked first
// naming the account paid from.
void pay(reports::ReportParamScreen& screen) {
    Database& db = screen.database();
    const Period p = settlePeriodOf(screen);
    QLineEdit* billing = settleBoxOf(screen, "kode_billing");
    QLineEdit* ntpn = settleBoxOf(screen, "ntpn");
    // A missing box gives an empty string, so `checkedTaxPaymentRefs` sees the same input as an
    // empty box.
    const TaxPaymentRefs typed{billing ? billing->text() : QString(), ntpn ? ntpn->text() : QString()};
    const QString cashTyped = screen.args().value(QStringLiteral("kas")).toString();
    VatSettlement s;
    TaxPaymentRefs refs;
    LinkedAccount cash;
    if (!guarded(
            [&] {
                s = vatSettlementOf(db, p.year, p.month);
                refs = checkedTaxPaymentRefs(typed);
                cash = vatPaymentAccount(db, cashTyped);
            },
            keysToRefusedBox({{QStringLiteral("Kode Billing"), billing},
                              {QStringLiteral("NTPN"), ntpn},
                              {QStringLiteral("Perkiraan Kas/Bank"), settleBoxOf(screen, "kas")}})))
        return;
    const QString period = vatPeriodText(p.year, p.month);
    // Asked only where there is something to pay; any other standing is
    // refused by the payment itself, naming why.
    if (s.standing() == VatStanding::Settled &&
        ask(QStringLiteral("Bayar PPN masa %1 sebesar Rp %2\ndari %3 %4\ndengan kode billing %5 dan NTPN %6 ?")
                .arg(period, formatStandard(s.toPay()), cash.perkiraan, cash.deskripsi, refs.billingCode, refs.ntpn),
            QStringLiteral("Konfirmasi"), AskButtons::YesNoDefaultNo) != Answer::Yes)
        return;
    // `payVatMonth` gets the checked refs but the account as typed, resolving it again itself.
    PostedJournal posted;
    if (!guarded([&] { posted = payVatMonth(db, p.year, p.month, refs, cashTyped); })) return;
    showMessage(
        QStringLiteral("PPN masa %1 dibayar dari %2 dengan jurnal %3.").arg(period, cash.perkiraan, posted.nomor),
        pesan());
    // The boxes are cleared only after a payment has posted, so a refused or failed payment keeps
    // what the clerk typed.
    if (billing) billing->clear();
    if (ntpn) ntpn->clear();
}

// "Lebih Bayar Awal...": the shop's VAT past, declared once in a small
// window: the first month the program settles (every month before it filed
// outside the program), the surplus of the last VAT return filed before it,
// and the VAT payable accounts kept by hand.
void startingSurplus(reports::ReportParamScreen& screen) {
    Database& db = screen.database();
    const QString amountBox = QStringLiteral("Lebih Bayar Awal");
    const QString monthBox = QStringLiteral("Masa Lebih Bayar Awal");
    const QString payablesBox = QStringLiteral("Perkiraan Utang PPN Manual");
    QString amount, month, inBooks, payables, proposal;
    // All reading runs before the window opens, so a failed read shows nothing.
    if (!guarded([&] {
            // Read unconditionally but shown only when a valid first month is stored; otherwise
            // the amount box starts empty.
            const double stored = settingValue(db, QStringLiteral("ppnlbawal")).toDouble();
            const QDate start = fromIsoDate(settingValue(db, QStringLiteral("ppnlbmasa")).trimmed());
            // The month the surplus is looked for in the ledger: the one
            // declared, else the one proposed, else the month running.
            QDate shown = start;
            if (start.isValid()) {
                amount = formatStandard(stored);
                month = showCreditingMonth(start);
            } else if (const QDate proposed = proposedFirstVatMonth(db); proposed.isValid()) {
                proposal = QStringLiteral(
                               "Usul masa pertama: %1 (sesudah setoran manual terakhir, atau ekspor "
                               "Coretax pertama).\n")
                               .arg(showCreditingMonth(proposed));
                shown = proposed;
            }
            // With neither a stored nor a proposed month, today's month is the one whose ledger
            // balance is shown.
            if (!shown.isValid()) shown = clock::today();
            // Where the surplus must stand, and what the ledger holds there.
            const VatSurplusInBooks books = vatSurplusInBooks(db, shown);
            inBooks = QStringLiteral(
                          "Lebih bayar itu harus ada di saldo %1 %2 pada awal masa pertama (lewat \"Saldo Awal\" "
                          "atau jurnal).\nSaldo %1 pada awal masa %3 di buku besar, setelah kompensasi masa "
                          "sebelumnya: %4.")
                          .arg(books.masukan, books.masukanNama, showCreditingMonth(shown), formatStandard(books.held));
            // The stored payable accounts are shown as raw text, so the box opens with what was
            // saved.
            payables = settingValue(db, QStringLiteral("ppnutanglain"));
        }))
        return;
    // One line for each box, in the order of the boxes; the month proposed;
    // the ledger's balance.
    TaxNumberDialog dialog(
        "lebihbayarawal", QStringLiteral("Lebih Bayar Awal"),
        QStringLiteral("Lebih Bayar Awal: lebih bayar SPT Masa PPN terakhir yang dilaporkan sebelum masa pertama.\n"
                       "Masa Lebih Bayar Awal (bulan/tahun): masa pertama yang disetor program. Masa sebelumnya\n"
                       "dilaporkan di luar program: tidak disetor, dikompensasikan atau dibayar di sini.\n"
                       "Perkiraan Utang PPN Manual: perkiraan utang PPN yang dipakai di jurnal manual, dipisahkan "
                       "koma.\nKosongkan lebih bayar dan masa untuk menghapus.\n") +
            proposal + QLatin1Char('\n') + inBooks,
        {{"txtlebihbayar", amountBox, amount, QStringLiteral("0.00"), 20, QStringLiteral("999,999,999,999.99")},
         {"txtmasa", monthBox, month, QStringLiteral("mm/yyyy"), 7, QStringLiteral("12/2026")},
         {"txtutangmanual", payablesBox, payables, QStringLiteral("mis. 02.1203, 02.1204 (kosong: tidak ada)"), 60,
          QStringLiteral("02.1203, 02.1204")}},
        [&](const QStringList& typed) {
            // `typed` follows the boxes' order: 0 is the amount, 1 the month, 2 the payable
            // accounts; `value` gives an empty string for a missing index.
            const QString amountText = typed.value(0).trimmed(), monthText = typed.value(1).trimmed();
            const QStringList payableAccounts = vatPayablesOfSetting(typed.value(2));
            // Both empty clears the surplus (zero and an invalid month) but still stores the
            // payable accounts typed.
            if (amountText.isEmpty() && monthText.isEmpty()) {
                setVatStartingSurplus(db, 0, QDate(), payableAccounts);
                return;
            }
            // An amount that can be read two ways is refused before parsing, pointing at the
            // amount box.
            if (readsTwoWays(amountText))
                throw ValidationError(twoReadingsRefusal(amountText), QStringLiteral("Pesan"), RefusedBox{amountBox});
            // A month given without an amount stores a surplus of zero from that month.
            const std::optional<double> value = amountText.isEmpty() ? 0.0 : parseAmount(amountText);
            if (!value)
                throw ValidationError(QStringLiteral("Lebih bayar awal \"%1\" bukan angka !").arg(amountText),
                                      QStringLiteral("Pesan"), RefusedBox{amountBox});
            // Once either box is filled, the month must read as month/year, e.g. "10/2026";
            // otherwise the month box is refused.
            const QDate start = typedCreditingMonth(monthText);
            if (!start.isValid())
                throw ValidationError(QStringLiteral("Masa lebih bayar awal harus diisi bulan/tahun (mis. 10/2026) !"),
                                      QStringLiteral("Pesan"), RefusedBox{monthBox});
            // Stored only when the amount and the month have both passed.
            setVatStartingSurplus(db, *value, start, payableAccounts);
        },
        &screen);
    dialog.exec();
}

}  // namespace

// All three buttons go on the same report screen id, each handler receiving that screen when
// pressed.
void registerTaxSettlementActions(Database& db) {
    reports::addParamScreenButton(QStringLiteral("rppnbulan"),
                                  {QStringLiteral("setorppn"), QStringLiteral("&Setor PPN"), settle});
    reports::addParamScreenButton(QStringLiteral("rppnbulan"),
                                  {QStringLiteral("bayarppn"), QStringLiteral("&Bayar PPN"), pay});
    reports::addParamScreenButton(
        QStringLiteral("rppnbulan"),
        {QStringLiteral("lebihbayarawal"), QStringLiteral("&Lebih Bayar Awal..."), startingSurplus});
    // Keeps `db` by reference, so the Database must outlive the handler.
    setPphFinalReportHandler([&db](int year, bool sheet) {
        const reports::ReportDefinition* def = reports::reportRegistry().find(QStringLiteral("rpphfinal"));
        // With no `rpphfinal` report registered, a request does nothing and says nothing.
        if (!def) return;
        const reports::ReportArgs args{{QStringLiteral("tahun"), year}};
        // The report gets only the year; `sheet` chooses the sheet export over the preview.
        if (sheet)
            reports::exportReportSheet(db, *def, args);
        else
            reports::previewReport(db, *def, args);
    });
}

}  // namespace bx
