#pragma once
// Receivables and payables entered by hand, one save for both twins: the
// second mode of the receipt screen ("Transaksi Piutang": money or a BG the
// business hands a customer, who then owes it) and of the payment screen
// ("Transaksi Hutang": money or a BG a supplier hands the business, which
// then owes it).
//
// A manual receivable writes one open item `piutang` ("RN", "b", owed = rest
// = the total) with one `dtrpiutang` per line, the customer marked used, and
// one "pt" journal: one debit per line on the customer's receivable account
// (not merged), the credit on cash with its voucher "KK", on the bank with
// its voucher "BK", or the BG paid out (a received BG passed on, credited to
// "bg", or a new own BG "GK" credited to "hg"; a rest on the dialog's account).
//
// A manual payable writes one `hutang` ("PN", `kredit` = `sisa` = the total)
// with one `dtrhutang` per line, the supplier marked used, and one "ht"
// journal: the debit on cash with its voucher "KM", on the bank with its
// voucher "BM", or the BG received ("GM", "mb", the supplier in the supplier
// pair only; a rest on the dialog's account), then one credit per line on the
// supplier's payable account. With the job box ticked while job costing is on
// at the save, the total is charged to the job ("BL", `realbiaya`).
//
// The journal carries the typed reference; the vouchers, the BG and the job
// charge the document number. The lines' sum is the total: the save trusts no
// total of the screen's.
//
//   ManualItemDocument d = ...;           // party, dates, reference, lines, means
//   const SavedManualItem s = saveManualReceivable(db, d);
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"
#include "receivables/settlement.h"

#include <QDate>
#include <QString>
#include <vector>

namespace bx {

class Database;

namespace manual_message {
inline const QString Failure = settlement_message::Failure;
inline const QString Saved = settlement_message::Saved;
inline const QString NoJob = QStringLiteral("Silahkan pilih job terlebih dahulu");
inline const QString AmountNeeded = QStringLiteral("Jumlah harus diisi !");
inline const QString ZeroForBg = QStringLiteral("Lakukan transaksi terlebih dahulu !");
}  // namespace manual_message

enum class ManualKind {
    Receivable,  // `piutang`, "RN", journal "pt", money going out to the customer
    Payable      // `hutang`, "PN", journal "ht", money coming in from the supplier
};

struct ManualLine {
    QString keterangan;
    double jumlah = 0;
};

struct ManualItemDocument {
    QString nomor;  // the number the screen shows (a proposal)
    QDate tanggal;
    QDate jatuhTempo;
    QString kode;  // the customer or supplier
    QString nama;
    QString noRef;  // the typed reference ("-")
    QString keterangan;
    std::vector<ManualLine> lines;
    SettlementMeans means = SettlementMeans::Cash;
    ChosenBank bank;  // the bank this frame chose (means Bank)
    BgDraft bg;       // this frame's confirmed BG (means BG)
    // Payables: the job box ticked and the job chosen; the job-cost number shown.
    bool chargeJob = false;
    QString kodeJob;
    QString jobCostNomor;
    QString userId;  // empty: the logged-in user
};

struct SavedManualItem {
    QString nomor;  // the "RN" / "PN" number stored
    bool renumbered = false;
    double total = 0;
    QString journal;       // "GL"
    QString voucher;       // "KK"/"BK" or "KM"/"BM"
    QString bgNomor;       // the BG added or passed on
    QString jobCostNomor;  // the "JC" entry, when a job was charged
};

// Every check first (nothing written on a refusal), then one locked save.
SavedManualItem saveManualItem(Database& db, ManualKind kind, const ManualItemDocument& doc);

inline SavedManualItem saveManualReceivable(Database& db, const ManualItemDocument& doc) {
    return saveManualItem(db, ManualKind::Receivable, doc);
}
inline SavedManualItem saveManualPayable(Database& db, const ManualItemDocument& doc) {
    return saveManualItem(db, ManualKind::Payable, doc);
}

}  // namespace bx
