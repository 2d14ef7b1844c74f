#pragma once
// The VAT months ("masa PPN") as filed: a month once settled is filed with the
// tax office, and nothing moves its figures without a word.
//
// A month is settled when "Setor PPN" recorded it (`ppn_setor`), or when it
// was filed outside the program (below). A month the program does not settle
// may be closed by the shop by hand: the journal that set PPN Keluaran off
// against PPN Masukan, moved it to a VAT payable or paid it straight from
// cash or bank is asked at its save which month it closes and kept so
// (`ppn_tutup_manual`; ledger/vat_hand_payment.h), and a payment is kept
// with the month it pays (`ppn_bayar`). Hand settlements an earlier version
// stored in `ppn_setor` (`jurnal_manual`) are read from there; what earlier
// versions read from the shape of journals was made records by migration
// 0080 (tax/vat_hand_past.h). No month is read from a journal's date or
// shape: a correction of either VAT account against any other account is a
// hand journal of its own month, never a settlement or a payment.
//
// Every write that may move a month's VAT (a document with VAT dated or
// credited in it, an export mark, a cancellation, the starting surplus)
// holds a SettledVatMonthsCheck inside its own transaction under the save
// lock: the figures of the settled months it may reach are read before the
// write and again after it, and where any moved the write stops until the
// clerk agrees (platform/agreement.h: the screens ask, "Tidak" by default).
//
// The shop declares its VAT past once (the settings "ppnlbmasa", "ppnlbawal"
// and "ppnutanglain"): the first month the program settles, the surplus
// ("lebih bayar") of the last return filed before it, and the VAT payable
// accounts it kept by hand. Every month before that first month is filed
// outside the program ("dilaporkan di luar program"): shown, never settled,
// set off or paid here. From it on a month is settled by "Setor PPN" alone.
// A book that never declared its past computes from the first sale exported
// to Coretax, carrying nothing in; its months closed by hand are settled by
// those journals, and "Setor PPN" asks for the declaration while journals
// that took VAT off PPN Keluaran by hand stand before its first settlement.
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace bx {

class Database;

// What the hand journals kept as closing a month (`ppn_tutup_manual`: the
// shop's own closing of a month the program does not settle) did to its VAT.
struct VatHandSettlement {
    QStringList journals;  // the journals kept as closing the month, by date
    qint64 outputSen = 0;  // what they took off PPN Keluaran
    qint64 setOffSen = 0;  // what they took off PPN Masukan
};

// The hand settlements of the months `first`..`last` (first days) kept as
// journals closing them (`ppn_tutup_manual`), each read by the one rule of
// what a journal does to the VAT accounts (ledger/vat_hand_payment.h); a
// month without any is left out. A payment of such a month is a payment
// kept in `ppn_bayar`, as any month's.
std::vector<std::pair<QDate, VatHandSettlement>> vatHandSettlements(Database& db, const QDate& first,
                                                                    const QDate& last);

// A VAT month's standing, one value. The ledger tells whether a month is
// filed outside the program (before the declared first month, or, in a
// book that declared nothing, settled by hand journals), open, or settled
// by "Setor PPN"; the month's figures (tax/vat_settlement.h,
// VatSettlement::standing) tell a settled month paid whole or amended since.
enum class VatStanding { FiledOutside, Open, Settled, Paid, Amended };

// What a month's settlement holds it to: the figures compared since it was
// settled, a change of which reads as the month changed since (an
// amendment), and the differences "Setor PPN" books.
enum class VatHeldTo {
    Nothing,  // open: not settled
    // Filed outside the program before the first month it settles: what the
    // shop filed (output VAT, input credited), amended outside the program;
    // the carry, payable and payments the program works out were not filed.
    Filed,
    // Settled by hand while the surplus carried into it is not known to the
    // program: its output VAT alone.
    Output,
    // Settled by hand journals not stored: what they set off and paid (its
    // output VAT, set off, payable and paid above it); they say nothing of
    // the input credited nor of the carry.
    Result,
    // Recorded by "Setor PPN" or a hand settlement stored: every figure that
    // defines its result, the input credited and the carry included.
    Every,
};

struct VatMonthSettlement {
    QDate month;               // its first day
    bool recorded = false;     // "Setor PPN" recorded it (`ppn_setor`, a journal or figures of its own)
    bool outside = false;      // before the first month the program settles: filed outside the program
    QDate firstProgramMonth;   // that first month, where the shop declared it
    bool handStored = false;   // its hand settlement is stored (`ppn_setor.jurnal_manual`)
    QStringList journals;      // the journals "Setor PPN" booked for it, in order
    QStringList handJournals;  // the hand journals that closed it (kept, or stored by an earlier version), by date
    // What the hand journals took off PPN Keluaran (its debits) and off PPN
    // Masukan (its credits), in sen; read from the journals kept as closing
    // it while the hand settlement is not stored.
    qint64 handOutputSen = 0;
    qint64 handSetOffSen = 0;
    // FiledOutside, Open or Settled: what every reader of the month's
    // standing switches on (`outside` and `handJournals` say only why a month
    // is filed outside, and name it).
    VatStanding standing() const {
        return recorded                             ? VatStanding::Settled
               : outside || !handJournals.isEmpty() ? VatStanding::FiledOutside
                                                    : VatStanding::Open;
    }
    // What its settlement holds it to as the ledger reads it (Nothing,
    // Filed, Result or Every; VatSettlement::heldTo tells Output, which
    // needs the month's carry).
    VatHeldTo heldTo() const {
        switch (standing()) {
            case VatStanding::Open: return VatHeldTo::Nothing;
            case VatStanding::FiledOutside:
                if (outside) return VatHeldTo::Filed;
                break;
            default: break;
        }
        return recorded || handStored ? VatHeldTo::Every : VatHeldTo::Result;
    }
    // Its journals as a refusal names them: "Setor PPN"'s, else the hand ones.
    QStringList named() const { return recorded ? journals : handJournals; }
};

// The journals a hand settlement an earlier version stored names
// (`ppn_setor.jurnal_manual`), each with the month it settled: the one
// reading of that list.
QMap<QString, QDate> vatStoredHandJournals(Database& db);

// What was paid on each month of `first`..`last` (any days of them) and
// kept (`ppn_bayar`: "Bayar PPN"'s payments and the hand payments kept at
// their journals' saves), in sen, by the month's first day; an invalid
// `last`: every month from `first` on. The one reading of a month's payments.
QMap<QDate, qint64> vatPaidSenByMonth(Database& db, const QDate& first, const QDate& last = {});

// Whether the month of `day` is settled, and by which journals.
VatMonthSettlement vatMonthSettlement(Database& db, const QDate& day);

// How a settled month is named in a question or a refusal: "disetor dengan
// jurnal ...", "disetor manual dengan jurnal ...", "dilaporkan di luar
// program (...)".
QString vatSettledByText(const VatMonthSettlement& s);

// The VAT past as the shop declared it.
struct VatPastDeclaration {
    QDate firstMonth;       // the first month the program settles; invalid: not declared
    qint64 surplusSen = 0;  // the surplus carried into it
    QStringList payables;   // the VAT payable accounts the shop kept by hand (upper case)
    bool declared() const { return firstMonth.isValid(); }
};
VatPastDeclaration vatPastDeclaration(Database& db);
// The accounts a setting lists ("02.1203, 02.1204"), upper case, each once.
QStringList vatPayablesOfSetting(const QString& setting);

// Why the month of `day` may not be declared the first the program settles
// (empty: it may): it is not after every month hand journals closed (kept
// as closing it, or stored so), or it is after a month "Setor PPN" recorded.
QString firstVatMonthRefusal(Database& db, const QDate& day);

// Why the program neither settles nor pays a month filed outside it (empty:
// it may): before the declared first month, or, in a book that declared
// nothing, settled by hand journals. The one text "Setor PPN", "Bayar PPN"
// and the checks of the past give.
QString vatFiledOutsideRefusal(const VatMonthSettlement& s);

// Why the program may not settle the month `s` reads (vatMonthSettlement)
// from what the books hold (empty: it may):
// - a month before the declared first month is filed outside the program;
// - a book that declared nothing and has no month recorded by "Setor PPN"
//   before it, where a journal no document made (nor the program) debits
//   PPN Keluaran or a VAT payable before the month ends (the VAT kept by
//   hand), is asked for the declaration, the month after its last hand
//   set-off proposed;
// - a month not recorded yet whose output VAT a journal other than a
//   payment already took off PPN Keluaran after the month ended (a set-off
//   or a move to another account by hand), or a closing entry dated inside
//   the month (its last day included) where the month before is the
//   program's too, naming those journals.
QString vatSettlementPastRefusal(Database& db, const VatMonthSettlement& s);

// Why journal `nomor`, shaped as a payment of VAT (its debits on PPN
// Keluaran or a VAT payable, its credits elsewhere than on the VAT
// accounts), paid nothing: for each account it credits that is no money,
// linking.h's moneyAccountRefusal ("Perkiraan 01.1301 Uang Muka Pembelian
// bukan perkiraan kas atau bank: ..."). Empty for a journal of another shape
// or paid from money alone. "Setor PPN"'s stop and "Pemeriksaan" of
// "Ringkasan PPN Bulanan" name such a journal by it.
struct VatLedgerAccounts;
QStringList vatNotMoneyPaymentReasons(Database& db, const VatLedgerAccounts& accounts, const QString& nomor);

// The first month the program may settle, as proposed to a book that has
// not declared it: the month after the last one its hand journals set off
// (the month of the last journal no document made that debits PPN
// Keluaran), else the month of the first sale exported; invalid when
// neither is known.
QDate proposedFirstVatMonth(Database& db);

// Why `month` (any day of it) may not take a supplier's invoice typed for
// it now: a month filed outside the program (before the declared first
// month, or, in a book that declared nothing, settled by hand journals),
// naming it and the month to use instead (the first of the invoice's
// crediting window the program settles and that is not settled yet). Empty:
// it may.
QString creditingMonthOutsideRefusal(Database& db, const QDate& month, const QDate& invoiceDate);

// The first month of `from`..`last` (any day of each) not settled; invalid
// when every one is.
QDate firstUnsettledVatMonth(Database& db, const QDate& from, const QDate& last);

// Where the months the program computes begin, and what is carried into it.
struct VatCarryStart {
    QDate month;            // its first day; invalid: nothing exported yet and no starting surplus
    qint64 surplusSen = 0;  // the starting surplus carried into it
    bool stated = false;    // the shop stated it (the settings), not the first export
};
VatCarryStart vatCarryStart(Database& db);

// "MM/YYYY".
QString vatMonthText(const QDate& day);

// `sen` with the sen below whole rupiah dropped (towards zero): what the SPT
// Masa PPN and a billing code carry (tax/vat_month.h, vatMonthResult).
qint64 vatWholeRupiah(qint64 sen);

// The figures a settled month is compared on (what "Setor PPN" compares it
// on against its settlement), in sen, as the tax library works them out
// (tax/vat_month_figures.h registers the reader at start).
struct VatMonthFigures {
    bool known = false;  // worked out; false: the month could not be (a link role missing)
    qint64 output = 0, credited = 0, carriedIn = 0, carriedOut = 0, setOff = 0, payable = 0;
    qint64 overpaid = 0;  // paid above the payable
    // The VAT of the month's sales not exported to Coretax yet: output VAT
    // once exported (a sale added or an export mark removed moves it).
    qint64 notExported = 0;
    int notExportedCount = 0;
    // What the month reads with these figures, as the question says it
    // ("terbaca \"BERUBAH sejak disetor\": selisih ...").
    QString reads;
    // The figures alone (not `reads`).
    bool sameFigures(const VatMonthFigures& o) const;
};
using VatMonthFiguresReader = std::function<VatMonthFigures(Database& db, const QDate& month)>;
// Installs the reader (the tax library's, at the program's start); without
// one a write asks for every settled month it may reach, as if each moved.
void setVatMonthFiguresReader(VatMonthFiguresReader reader);

// The month's figures as the registered reader works them out; nullopt
// without a reader.
std::optional<VatMonthFigures> readVatMonthFigures(Database& db, const QDate& month);

// The settled months a write may move and whether it moved them, held inside
// the write's own transaction under the save lock (so that no other
// workstation's "Setor PPN" comes between the check and the write):
//
//   LockedSave save(db);
//   SettledVatMonthsCheck vat(save.db(), {doc.tanggal}, "Penjualan ST...");
//   ... the write ...
//   vat.requireAgreed();        // AgreementNeeded: the write is rolled back
//   save.commit();
//
// The months it may reach are those of `days` (any day of each; duplicates
// and invalid dates passed over) that are settled, and, for one of them not
// settled by "Setor PPN" from the months the program computes on, the first
// settled month after it (the surplus it carries in follows). Only those are
// worked out, before the write and after it: a write into a month not
// settled with none settled after it reads nothing more. `what` names the
// write as the question's subject ("Pembelian PT1226KT0001", "Faktur Pajak
// pembelian ...").
// The days whose VAT months a journal no document made, dated `day`, may
// move by its lines on `accounts`: its own month and the month before (a
// hand set-off or payment settles the month before), where a line is on PPN
// Keluaran, PPN Masukan or a VAT payable; none otherwise. For a
// SettledVatMonthsCheck of the journal's save.
std::vector<QDate> vatDaysOfJournal(Database& db, const QDate& day, const QStringList& accounts);
// The same over the VAT accounts read already.
std::vector<QDate> vatDaysOfJournal(const VatLedgerAccounts& vat, const QDate& day, const QStringList& accounts);

//
// A write that takes its documents' VAT out of every month it reaches (a
// purge) passes Figures::NotRead: nothing is worked out, and requireAgreed,
// called before the write, asks for each settled month it reaches as one
// that moves. A write that deletes (Write::Deletes) is asked about and
// refused as a deletion ("Tetap hapus ?"), a save as a save.
class SettledVatMonthsCheck {
public:
    enum class Figures { Compared, NotRead };
    enum class Write { Saves, Deletes };
    SettledVatMonthsCheck(Database& work, const std::vector<QDate>& days, QString what,
                          Figures figures = Figures::Compared, Write write = Write::Saves);
    // After the write, in its transaction: AgreementNeeded (its question
    // naming each month that moved, its journals, the figures that move and
    // what the month reads after it) unless the clerk agreed to exactly that.
    void requireAgreed();

private:
    struct Watched {
        QDate month;
        VatMonthSettlement settlement;
        QDate carriedFrom;  // valid: reached through the surplus this earlier month carries on
        std::optional<VatMonthFigures> before;
    };
    Database& m_db;
    QString m_what;
    Write m_write;
    std::vector<Watched> m_watched;
};

}  // namespace bx
