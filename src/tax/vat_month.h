#pragma once
// "Ringkasan PPN Bulanan": a month's VAT as the monthly VAT return takes it,
// beside the ledger.
//
// - Output VAT: the VAT of the month's sales exported to Coretax, less the
//   VAT of its sales returns, plus the sales to buyers without NPWP or NIK as
//   one total (the figures of reconcileOutputVat, tax/ppn_reconciliation).
// - Input VAT (tax/input_vat): credited are the purchases with the
//   supplier's tax invoice number whose crediting month ("Masa Kredit": the
//   invoice's month or one of the three after it; an adjustment's own
//   month) is this one, whatever month they were booked in, less the VAT of
//   the purchase returns made in the month of purchases credited by then
//   (or not known), less the returns made before their purchase's crediting
//   month when it is this one; the month's purchases without a number are
//   shown apart and not credited yet, less the returns made in the month of
//   purchases not credited yet ("Retur: ..." among them).
// - Output less input credited less the surplus carried from the month
//   before: payable when above zero, otherwise the surplus carried on to the
//   next month, each in whole rupiah as the return and the billing code
//   carry it, the sen below rounded down (vatMonthResult). What was paid on
//   the month counts: paid above the payable (a paid month an amendment
//   lowered) is the month's surplus too and is carried on with it. The
//   surplus carried in is the previous month's as this same computation
//   gives it (a month settled: as its record keeps it), month by month from
//   where the program's months begin.
// - The ledger: the month's movement on PPN Keluaran (link role "pj", credits
//   less debits) and on PPN Masukan (link role "pb", debits less credits),
//   each explained by the documents and the named differences:
//     PPN Keluaran = exported - returns + without identity + not exported
//                    + hand journals - settlements + unexplained
//     PPN Masukan  = credited + not creditable
//                    - credited here, booked in another month
//                    + booked here, credited in another month
//                    + hand journals - settlements + unexplained
//   The VAT is settled by "Setor PPN" (tax/vat_settlement.h): a journal
//   setting PPN Keluaran off against PPN Masukan, the rest to the payable,
//   and the payment; their journals (and the hand journals a month's record
//   keeps as settling it: a closing of a month the program does not settle
//   or a payment, kept at their saves, ledger/vat_account) are the
//   settlements listed on both accounts.
// - Final only when the month has ended and all its sales with VAT are
//   exported (isFinal); the count and VAT of those not exported are named.
// Reads only. docs/ppn-export.md, "Ringkasan PPN Bulanan".
#include "ledger/vat_periods.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <vector>

namespace bx {

class Database;

enum class VatMonthKind {
    Exported,       // a sale with VAT an export marked
    SalesReturn,    // a sales return with VAT (taken off)
    NoIdentity,     // a sale with VAT to a buyer without NPWP or NIK
    Credited,       // a purchase credited in the month, or a purchase return taken off it
    NotCreditable,  // a purchase with VAT of the month without the supplier's invoice number,
                    // or a return of the month of a purchase not credited yet (taken off)
    NotExported,    // a sale with VAT in the ledger, not exported yet
    OutputJournal,  // a line on PPN Keluaran without a sale or sales return behind it
    InputJournal,   // a line on PPN Masukan without a purchase or purchase return behind it
    Settlement,     // a line on either account settling the VAT of an earlier month
    // PPN Masukan in the ledger against the input VAT credited:
    InputBookedElsewhere,    // credited in the month, booked in another (its VAT negative; a return
                             // made before its purchase's crediting month positive)
    InputCreditedElsewhere,  // booked in the month, credited in another
    WithoutFaktur,           // a sale's VAT its returns took back while its faktur stood cancelled, and those
                             // returns: in the ledger, no faktur carries them
};

struct VatMonthLine {
    VatMonthKind kind = VatMonthKind::Exported;
    QString nomor;
    QDate tanggal;
    QString keterangan;  // buyer or supplier, or the journal's remark
    double dpp = 0;
    double ppn = 0;    // as it moves its account's figure: returns and settlements negative
    QString npwp;      // the buyer's or supplier's NPWP (a buyer without one: its NIK)
    QString noFaktur;  // the tax invoice number (a sales return: its sale's), empty while unknown
    QDate tglFaktur;   // the supplier's tax invoice date
};

struct VatMonth {
    QDate from, to;
    QString keluaran, keluaranNama;  // PPN Keluaran (link role "pj")
    QString masukan, masukanNama;    // PPN Masukan (link role "pb")

    // Output VAT.
    double exported = 0;
    double returns = 0;  // positive: what the returns took off
    double noIdentity = 0;
    double noIdentityDpp = 0;
    double output = 0;  // exported - returns + noIdentity
    // Input VAT.
    double credited = 0;
    double notCreditable = 0;
    // The month's result.
    double carriedIn = 0;   // the surplus carried from the month before
    double payable = 0;     // output - credited - carriedIn, when above zero
    double paid = 0;        // what was paid on the month: every payment kept and each one journalled by hand
    double overpaid = 0;    // paid above the payable: the month's surplus from an amendment
    double carriedOut = 0;  // the surplus carried to the next month: credited and carried in above output,
                            // and what was overpaid
    // The sen the result leaves below whole rupiah (vatMonthResult): above
    // zero taken off a payable, below zero off a surplus; "Setor PPN" books
    // it to the rounding account. Output less credited less carried in is
    // payable + fraction, or -(surplus) + fraction.
    double fraction = 0;
    // The month counts in sen as it was booked: settled by hand, or recorded
    // with sen by an earlier version of "Setor PPN" (vatMonthResult).
    bool inSen = false;
    // The month's record: settled by whom, its payments journalled by hand.
    VatMonthSettlement filed;
    // Whether the surplus carried in is known (the starting surplus stated
    // for it or a month before, or an earlier month from the start settled).
    bool carryKnown = false;
    // Where the months the program computes begin with the surplus the shop
    // stated ("Lebih Bayar Awal"): that surplus against PPN Masukan's balance
    // at the month's start, less the VAT booked before it and credited from
    // it on (what the ledger holds of the surplus).
    bool startingMonth = false;
    double startingSurplus = 0;
    double startingHeld = 0;
    bool startingSurplusHeld() const;
    // Whether the result is final: the month has ended and every sale with
    // VAT of it is exported to Coretax. Until then the payable and the surplus
    // are what the month would give so far, not what it gives.
    int notExportedCount = 0;  // the month's sales with VAT not exported yet (their VAT: notExported)
    QStringList unanswered;    // among them, those whose figures wait for a return line's answer
    bool ended = false;
    bool exportedWhole() const { return notExportedCount == 0; }
    bool isFinal() const { return ended && exportedWhole(); }

    // PPN Keluaran in the ledger.
    double ledgerKeluaran = 0;
    double notExported = 0;
    double outputJournals = 0;     // signed
    double outputSettlements = 0;  // positive
    double outputUnexplained = 0;
    // PPN Masukan in the ledger.
    double ledgerMasukan = 0;
    double inputBookedElsewhere = 0;    // positive: credited in the month, booked in another
    double inputCreditedElsewhere = 0;  // positive: booked in the month, credited in another
    double inputJournals = 0;           // signed
    double inputSettlements = 0;        // positive
    double inputUnexplained = 0;

    std::vector<VatMonthLine> lines;  // by kind in the order above, each by date and number

    // A month of the program that ended owing more than it has paid: the
    // journals that moved money off PPN Keluaran or a VAT payable after it
    // and that no month counts (vatMonthUncountedPayments; filled by the
    // summary and "Bayar PPN", which read it, not by vatMonth).
    QStringList uncountedPayments;
    // Of the same month, the journals shaped as such a payment that credit
    // no money: they paid nothing (vatMonthNotMoneyPayments; filled by the
    // summary).
    QStringList notMoneyPayments;

    // Whether both accounts are explained to the sen (and, in the starting
    // surplus's month, PPN Masukan holds that surplus), and no money moved
    // off the VAT accounts, nor a payment from what is no money was
    // journalled, that the month does not count.
    bool ledgerAgrees() const;
};

// Where the month waits for the clerk's answer to which sale line an old
// return took back: "; baris retur penjualan ST1126KT0001 belum dijawab
// (...)" naming the sales and where it is answered; else empty.
QString vatMonthUnansweredText(const VatMonth& v);

// The summary of `month` (1-12) of `year`. RuleError when the link role "pj"
// or "pb" names no account.
VatMonth vatMonth(Database& db, int year, int month);

// For a month of the program that ended owing more than it has paid, the
// journals that moved money off PPN Keluaran or a VAT payable after it and
// that no month counts (ledger/vat_hand_payment.h, vatUncountedPayments):
// the ledger shows paid what the month does not. Empty for any other month.
QStringList vatMonthUncountedPayments(Database& db, const VatMonth& v);
// For the same months, the journals after it shaped as such a payment that
// credit no money and that no month counts (vatNotMoneyPayments).
QStringList vatMonthNotMoneyPayments(Database& db, const VatMonth& v);

// What PPN Masukan holds at the start of the month of `day` of a surplus
// carried into it: the account's balance then, less what the settlements
// dated in the month take off it (the month before, settled in this one),
// less the input VAT booked before it and credited from that month on
// (tax/input_vat.h, inputVatCreditedFromSen). A starting surplus
// stated for that month must stand there (through "Saldo Awal" or a
// journal). RuleError when the link role "pb" names no account.
struct VatSurplusInBooks {
    QString masukan, masukanNama;
    double held = 0;
};
VatSurplusInBooks vatSurplusInBooks(Database& db, const QDate& day);

// A month's result, the one place it is worked out (all in sen; whole
// rupiah by vatWholeRupiah, ledger/vat_periods.h): output
// less input credited less the surplus carried in is the payable when above
// zero, else the surplus; paid above the payable is overpaid, carried on with
// the surplus. The SPT Masa PPN and the billing code carry whole rupiah, and
// the tax office's rule rounds the fraction down ("dibulatkan ke bawah",
// SE-22/PJ.24/1990; the SPT Masa PPN's filling guide): the payable, the
// surplus and what was overpaid are their whole rupiah, `fraction` the sen
// left (signed as the result: a payable's above zero, a surplus's below).
// `inSen`: a month that counts in sen as it was booked (settled by hand, or
// recorded with sen by an earlier version): nothing dropped.
struct VatMonthResult {
    qint64 payable = 0, overpaid = 0, carriedOut = 0, fraction = 0;
};
VatMonthResult vatMonthResult(qint64 output, qint64 credited, qint64 carriedIn, qint64 paid, bool inSen);
// Whether a settlement "Setor PPN" recorded carries sen in its payable, its
// surplus or what was overpaid: an earlier version booked the result to the
// sen, and the month counts in sen as it was booked.
bool vatRecordedInSen(double payable, double carriedOut, double overpaid);

// A month's figures as the months carry them (whole sen), worked out from
// grouped sums.
struct VatCarriedMonth {
    QDate month;
    qint64 output = 0, credited = 0, carriedIn = 0, payable = 0, paid = 0, overpaid = 0, carriedOut = 0;
    qint64 fraction = 0;  // the sen left below whole rupiah (vatMonthResult)
    // What the next month carries in: the surplus a record keeps, nothing
    // after a month settled by hand that left a payable (the return the shop
    // filed carried nothing on), else `carriedOut`.
    qint64 carriedOn = 0;
    bool stored = false;     // read from its record (`ppn_setor`): only the carry is known then
    bool anchor = false;     // settled by hand with a payable, not worked out: only the carry is known
    VatHandSettlement hand;  // its hand settlement, where its journals hold one not stored
};
struct VatCarriedMonths {
    std::vector<VatCarriedMonth> months;
    bool settledBefore = false;  // a month among them (or the record they start from) is settled
};
// The months from where the program's months begin up to `last` (any day of
// it), each as the next one takes it: from the last month with a record,
// or from the last month settled by hand that left a payable (`whole`:
// every month after the record is worked out). Empty before the start.
VatCarriedMonths vatCarriedMonths(Database& db, const QDate& last, bool whole = false);

}  // namespace bx
