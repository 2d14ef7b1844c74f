#pragma once
// The settlement of a party's open items, shared by the customer receipt
// "Penerimaan Piutang" (receivables/receipt.h) and the supplier payment
// "Pembayaran Hutang" (receivables/payment.h): the party's open items with
// the amount now paid against each, saved as one document (`bpiutang` /
// `bhutang`) with its allocation lines (`dbpiutang` / `dbhutang`), the items
// reduced, and for a non-zero total the cash voucher, the bank voucher or the
// BG and one journal between the party's account and the money.
//
// The screen hands the grid as it stands; the save trusts none of its sums:
// each line's rest and the total are computed from the amounts paid, and each
// item paid is read again under the lock (an item paid or changed meanwhile
// refuses the document, which must then be loaded again).
//
//   SettlementDocument d = ...;               // party, remark, means, lines
//   const SavedSettlement s = saveSettlement(db, SettlementKind::Payment, d);
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"
#include "cashbank/voucher.h"
#include "ledger/linking.h"
#include "receivables/open_items.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace bx {

class Database;

// The messages both screens and both saves share.
namespace settlement_message {
inline const QString NoMeans = QStringLiteral("Pilih Cara Pembayaran");
inline const QString Failure = QStringLiteral("Penyimpanan gagal atau Masih ada data yang belum diisi!");
inline const QString Saved = QStringLiteral("Data sudah disimpan !");
inline const QString NoBank = QStringLiteral("Bank belum dipilih !");
inline const QString ZeroForBg = QStringLiteral("Jumlah pembayaran tidak boleh nol !");
}  // namespace settlement_message

enum class SettlementKind {
    Receipt,  // a customer pays its receivables (`piutang`), "RY", journal "pt"
    Payment   // the business pays its supplier's payables (`hutang`), "PY", journal "ht"
};

enum class SettlementMeans { None, Cash, Bank, Bg };

// "Kas", "Bank", "BG" (empty for None).
QString settlementMeansText(SettlementMeans means);

// One row of the allocation grid: the loaded item and the amount typed.
struct SettlementLine {
    QString noRef;          // column 1 as shown: the item's reference or its number
    QString keterangan;     // column 2
    double sebelumnya = 0;  // column 3: the item's rest when it was loaded
    double bayar = 0;       // column 4: the amount paid now (may be negative)
    QString nomor;          // column 6: the item's number; empty on a row below the items
};

struct SettlementDocument {
    QString nomor;  // the number the screen shows (a proposal)
    QDate tanggal;
    QString kode;  // the customer or supplier
    QString nama;
    QString keterangan;
    SettlementMeans means = SettlementMeans::None;
    ChosenBank bank;  // the bank this frame chose (means Bank)
    BgDraft bg;       // this frame's confirmed BG (means BG)
    std::vector<SettlementLine> lines;
    QString userId;  // empty: the logged-in user
    // The over-payment the user agreed to (settlementExcess, asked with
    // overPaymentQuestion); a save paying more than is open is refused
    // unless this is that excess.
    double excessAccepted = 0;
};

struct SavedSettlement {
    QString nomor;  // the "RY" / "PY" number stored
    bool renumbered = false;
    double total = 0;  // the sum of the amounts paid
    QString journal;   // "GL" number; empty for a zero total (a set-off)
    QString voucher;   // "KM"/"BM" or "KK"/"BK" number
    QString bgNomor;   // the "GM"/"GK" row added, or the listed BG passed on
};

// What the document pays beyond what is open: per row paid, the amount
// above the item's rest as loaded (a rest at or below 0 owes nothing);
// 0 when no row pays more than it owes.
double settlementExcess(const SettlementDocument& doc);
// The question asked before such a document is saved, naming the excess
// ("Pembayaran melebihi sisa piutang sebesar 650,000.00. Tetap simpan ?"),
// and the refusal of a save that pays it unasked.
QString overPaymentQuestion(SettlementKind kind, double excess);
QString overPaymentRefusal(SettlementKind kind, double excess);

// Every check first (nothing written on a refusal), then one locked save.
SavedSettlement saveSettlement(Database& db, SettlementKind kind, const SettlementDocument& doc);

// The party's receivable or payable account as `party` (kode, nama,
// perkiraan) names it, a detail account of the chart; `accountWord` names it
// in the refusal ("piutang pelanggan ", "hutang pemasok ").
LinkedAccount requirePartyAccount(Database& db, const QVariantList& party, const QString& accountWord);

// The money side of a document between the business and a party, shared by
// the settlements and the manual receivables and payables (manual_item.h):
// cash with its voucher, the frame's bank with its voucher, or the frame's
// BG. Checked before the lock: cash the linking row "kas", a bank chosen and
// found, a BG confirmed for exactly `amount` and its account ("hg" for an own
// BG issued, else "bg"). Throws ValidationError.
struct MoneySide {
    SettlementMeans means = SettlementMeans::Cash;
    LinkedAccount money;  // cash or the bank
    QString kodeBank, namaBank;
};
MoneySide checkMoneySide(Database& db, SettlementMeans means, const ChosenBank& bank, const BgDraft& bg,
                         BgDirection direction, double amount);

// Written inside the caller's locked save, into the caller's journal: the
// voucher (no journal of its own) and the money's journal line, or the BG
// step's lines and register row.
struct MoneyEntry {
    VoucherKind cash = VoucherKind::CashIn, bank = VoucherKind::BankIn;
    double amount = 0;
    QDate tanggal;
    QString nomor;  // the document's number: the vouchers' reference
    QString cashRemark, bankRemark;
    LinkedAccount contra;      // the voucher's line: the party's account
    bool moneyDebited = true;  // money comes in
    BgStep bgStep;             // means BG
    QString userId;
};
// The entry of a document between the business and a party, as the
// settlements and the manual items fill it: the voucher of the `cash` or
// `bank` kind numbered by the document against the party's account, money
// coming in unless the party's account is debited; the cash voucher keeps
// the remark cut to `cashRemarkWidth` characters (-1 whole), the bank voucher
// keeps it whole. The BG step names the party (`kode`, `nama`) in its own
// pair, and a BG paid out in both the customer and the supplier pair.
struct MoneyKinds {
    VoucherKind cash, bank;
    BgDirection bg;
    bool partyDebited;  // the party's account on the debit side: money goes out
    bool supplier;      // the party a supplier, else a customer
};
MoneyEntry documentMoneyEntry(const MoneyKinds& kinds, double amount, const QDate& tanggal, const QString& nomor,
                              const QString& keterangan, int cashRemarkWidth, const LinkedAccount& party,
                              const QString& kode, const QString& nama, const QString& userId);

struct PostedMoney {
    QString voucher;
    QString bgNomor;
};
PostedMoney postMoneySide(Database& db, JournalWriter& journal, const MoneySide& side, const BgDraft& draft,
                          const MoneyEntry& entry);

// The two writes a settlement makes per document and per item, shared with
// the bulk settlement of receivables (bulk_settlement.h). Both run inside the
// caller's locked save.
//
// One header row as stored; the remark is cut as the kind keeps it.
struct SettlementHeaderRow {
    QString nomor;
    QDate tanggal;
    QString kode;
    QString nama;
    double jumlah = 0;
    SettlementMeans means = SettlementMeans::Cash;
    QVariant kodeBank = QVariant(QMetaType(QMetaType::QString));  // NULL text unless paid by bank
    QVariant noBg = QVariant(QMetaType(QMetaType::QString));      // NULL text unless paid by BG
    QString keterangan;
};
void writeSettlementHeader(Database& db, SettlementKind kind, const SettlementHeaderRow& row);
// One item paid by document `nomor`: its allocation line (the rest before,
// the amount, the rest after) and the item moved by `paid` (its paid column
// up, its rest down, "l" when the rest is within half a sen of 0). `item` is
// the item as read again under the lock. Returns the rest after.
double writeSettlementAllocation(Database& db, SettlementKind kind, const QString& nomor, const QDate& tanggal,
                                 const OpenItemNow& item, const QString& noRef, const QString& keterangan, double paid);

}  // namespace bx
