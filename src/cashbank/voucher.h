#pragma once
// Cash and bank vouchers: the cash book `hkasbank`, the bank book `hbank` and
// their common lines `dkasbank`. Money in has its amount in the header's
// `debet` (tipe "i") and its lines' amounts in `kredit`; money out the other
// way round (tipe "o"). Each voucher posts one journal of kind "kas": the cash
// or bank account first, then one line per contra line in order.
//
// writeVoucher is the one writer of the books: it runs inside the caller's
// unit of work, so the voucher screen, the BG clearing and the refunds of the
// returns all write their vouchers through it. saveVoucher is the voucher
// screen's save: every check first, then the save lock and one transaction.
#include "ledger/control_accounts.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

enum class VoucherKind { CashIn, CashOut, BankIn, BankOut };

// "KM", "KK", "BM" or "BK".
QString voucherPrefix(VoucherKind kind);
bool isBankVoucher(VoucherKind kind);
bool isPayment(VoucherKind kind);

// One contra line as the entry grid holds it: the amount as text ("standard").
struct VoucherLine {
    QString perkiraan;
    QString deskripsi;
    QString jumlah;
};

// What the voucher screen's frame holds when "Simpan" is pressed.
struct Voucher {
    VoucherKind kind = VoucherKind::CashIn;
    QString nomor;  // the number the screen shows
    QDate tanggal;
    QString noRef;
    QString keterangan;
    QString kodeBank;  // bank vouchers: the code of the bank chosen for this voucher
    std::vector<VoucherLine> lines;
    bool chargeJob = false;  // payments only: the job-costing box is ticked
    QString kodeJob;
    QString jobCostNomor;  // the job-cost number the screen shows
    QString userId;        // empty: the logged-in user
    // The control accounts the clerk agreed to move (asked with
    // controlAccountQuestion); a voucher moving one not named here is refused.
    QStringList controlAccepted;
};

// The control accounts (ledger/control_accounts.h) the voucher's lines move,
// each once in line order: the screen asks about them before it saves.
std::vector<ControlAccount> voucherControlAccounts(Database& db, const Voucher& voucher);

// A checked voucher, ready for the writer: amounts as numbers, accounts and
// the bank as stored.
struct VoucherEntry {
    struct Line {
        QString perkiraan;
        QString deskripsi;
        double amount = 0;
    };
    struct JobCharge {
        QString kode;
        QString grup;
        QString nomor;  // the proposal shown, may be empty
    };
    VoucherKind kind = VoucherKind::CashIn;
    QString nomor;  // proposal, may be empty
    QDate tanggal;
    QString noRef;
    QString keterangan;
    QString perkiraan;  // the cash or bank account
    QString deskripsi;
    QString kodeBank;  // bank vouchers
    QString namaBank;
    std::vector<Line> lines;
    std::optional<JobCharge> job;
    QString userId;
    // false: the caller posts a journal of its own for this voucher (the BG
    // clearing, whose journal carries the bank charge the voucher leaves out).
    bool postJournal = true;
};

struct SavedVoucher {
    QString nomor;            // the voucher number stored
    bool renumbered = false;  // differs from the number the screen showed
    QString journal;          // the "GL" number of its journal
    QString jobCostNomor;     // the "JC" number, when a job was charged
    double total = 0;
};

// The refusal of a voucher that cannot be saved.
QString voucherFailureText();

// Checks everything before anything is written: at least one line, each on an
// existing detail account with a numeric, non-zero amount; the bank found by
// code (bank vouchers); the linking row "kas" (cash vouchers); the job found
// when one is charged. The total is the sum of the lines, never a typed total.
// Throws ValidationError with the failure text (and the cause on the next line).
VoucherEntry checkVoucher(Database& db, const Voucher& voucher);

// Writes the voucher inside the caller's open transaction: number formed from
// the user's counter ("KM" for KM/KK, "BM" for BM/BK; the next free one when
// the proposal was taken meanwhile), header, lines, the "kas" journal through
// post_journal, and for a charged job the "BL" cost entry, the job's
// `realbiaya` and the "JC" counter. Throws on any failure; the caller's unit
// of work then rolls everything back.
SavedVoucher writeVoucher(Database& db, const VoucherEntry& entry);

// The job a payment is charged to, read from the active jobs (`job`; a job
// completed meanwhile has moved to `jobhis` and is not found): nullopt when
// there is none of code `kode`. `nomor` is the job-cost number the screen shows.
std::optional<VoucherEntry::JobCharge> findJobToCharge(Database& db, const QString& kode, const QString& nomor);

// The "BL" cost entry of a payment charged to a job, inside the caller's
// transaction: the "JC" number from the user's counter (the next free one),
// the `jobcosting` row (`noreff` the paying document) and the job's
// `realbiaya` raised by `total`. Written by the vouchers and the manual
// payables. Throws RuleError when the job is gone; returns the "JC" number.
QString chargeJobCost(Database& db, const VoucherEntry::JobCharge& job, const QDate& tanggal, const QString& noreff,
                      const QString& keterangan, double total, const QString& userId);

// "Simpan" of the voucher screen: checkVoucher and the agreement to every
// control account its lines move, then the save lock and one
// transaction around writeVoucher. A refusal or failure writes nothing, raises
// no counter and frees the lock.
SavedVoucher saveVoucher(Database& db, const Voucher& voucher);

}  // namespace bx
