#pragma once
// Clearing of BGs: a received BG ("mb") cashed into the cash account or one of
// the business's banks, an issued BG ("kb") paid from the own bank it is drawn
// on. Each clearing takes the save lock and writes, in one transaction, one
// journal, one cash or bank voucher (through writeVoucher, which then posts no
// journal of its own) and the BG's new status with its clearing date.
//
// The BG row is read again under the lock: a BG that is no longer uncleared
// (cleared meanwhile on another workstation, or passed on) is refused and
// nothing is written, so no BG is ever cleared twice.
#include <QDate>
#include <QString>

namespace bx {

class Database;

// What the clearing dialog holds at "Cairkan".
struct IncomingBgClearing {
    QString nomor;  // the register number of the BG
    QDate tanggal;  // the clearing date (the day the dialog opened)
    QString biaya;  // the bank charge as typed; empty counts as 0
    bool toBank = false;
    QString kodeBank;  // "Bank": the chosen bank's code
    QString namaBank;  // "Bank": the chosen bank's name as shown
    QString userId;    // empty: the logged-in user
};

struct ClearedBg {
    QString journal;    // the "GL" number
    QString voucher;    // the "KM", "BM" or "BK" number
    double amount = 0;  // the amount cleared (the BG amount less the charge)
    double charge = 0;
};

// Incoming "Cairkan". The amount to clear is the BG amount as stored less the
// charge, whether or not the charge was confirmed with Enter; "bg" is
// credited with the BG amount. Refusals (ValidationError / RuleError):
// "Data harus dilengkapi !" for "Bank" without a bank, a charge that is not
// an amount ("Biaya Administrasi harus diisi dengan angka !"), a charge below
// 0 ("Biaya Administrasi tidak boleh negatif !"), the save lock's
// warning, and a BG that is not an uncleared received BG any more.
ClearedBg clearIncomingBg(Database& db, const IncomingBgClearing& clearing);

// Outgoing "Cairkan" of the BG list on the issued BG `nomor`, dated the day
// the list was opened. An issued BG without an account is refused with
// " Isi (pilih) dulu nama Bank rekening giro nya ".
ClearedBg clearOutgoingBg(Database& db, const QString& nomor, const QDate& listDate, const QString& userId = {});

}  // namespace bx
