#pragma once
// The shop's opening balance ("Saldo Awal"): what it owns and owes on the day
// before its first day of trade, in four parts, saved in one go.
//
// - the stock: an item, its place (warehouse or shop window), the quantity in
//   small units and the unit cost; the item's average cost becomes the cost
//   typed (weighted by quantity when both places hold it);
// - what customers owe and what the shop owes suppliers, invoice by invoice:
//   each opens an open item as a credit sale or a credit purchase does (the
//   invoice's number as the reference, its date and due date), so the lists,
//   the ageing and the settlements take it like any other;
// - any other balance-sheet account with its balance on one side, but never
//   a control account (ledger/control_accounts.h): receivables, payables and
//   stock come in only through their own parts, so their lists hold them;
// - the capital account takes the rest: what is owned less what is owed.
//
// One locked save writes the stock with a stock-card row "Saldo Awal" per item
// and place, the open items and one journal of its own kind ("sa"): the items'
// inventory accounts, the parties' receivable and payable accounts, the other
// accounts and the capital; nothing through cash that did not move. Every
// figure is checked before the lock, each refusal naming its part, line and
// box. The opening is saved while the books hold no other document (a
// journal, a stock movement or an open item not its own), whether or not one
// was saved before, and saved again it replaces itself; after the first other
// document it stays as it is and corrections go through the documents. A save
// from a screen that loaded another stored opening than the one stored now
// (another workstation saved meanwhile) is refused and replaces nothing.
//
//   OpeningBalance o;  // date, capital account, the four parts
//   const SavedOpening s = saveOpeningBalance(db, o);
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

namespace opening_message {
inline const QString Failure = QStringLiteral("Saldo awal tidak berhasil disimpan !");
inline const QString Saved = QStringLiteral("Saldo awal sudah disimpan !");
inline const QString Closed = QStringLiteral(
    "Saldo awal tidak dapat diubah lagi: buku sudah berisi transaksi lain.\n"
    "Koreksi dilakukan melalui transaksi biasa.");
inline const QString Empty = QStringLiteral("Saldo awal belum diisi !");
inline const QString Changed = QStringLiteral(
    "Saldo awal sudah diubah di komputer lain sejak layar ini dibuka.\n"
    "Tutup dan buka lagi layar Saldo Awal.");
inline const QString Marker = QStringLiteral("Saldo Awal");
}  // namespace opening_message

namespace journal_kind {
inline const QString Opening = QStringLiteral("sa");
}

enum class OpeningPlace { Warehouse, ShopWindow };

struct OpeningStockLine {
    QString kode;
    OpeningPlace place = OpeningPlace::Warehouse;
    double jumlah = 0;  // small units
    double harga = 0;   // cost of one small unit
};

// One invoice still owed, by a customer or to a supplier.
struct OpeningInvoice {
    QString kode;  // the party
    QString noFaktur;
    QDate tanggal;
    QDate jatuhTempo;
    double jumlah = 0;
    QString nomor;  // the open item written (read back from a stored opening)
};

struct OpeningAccountLine {
    QString perkiraan;
    double debet = 0;
    double kredit = 0;
};

struct OpeningBalance {
    QDate tanggal;
    QString perkiraanModal;
    std::vector<OpeningStockLine> stock;
    std::vector<OpeningInvoice> receivables;
    std::vector<OpeningInvoice> payables;
    std::vector<OpeningAccountLine> accounts;
    QString userId;  // empty: the logged-in user
    // The stored opening the screen started from (`saldo_awal.id`, as
    // storedOpening reads it); 0: none was stored. A save is refused when the
    // stored opening is another one by then.
    qint64 loadedId = 0;
};

// What the four parts come to, as the screen shows them while they are typed.
struct OpeningTotals {
    double stock = 0;
    double receivables = 0;
    double payables = 0;
    double debit = 0;   // the other accounts' debit balances
    double credit = 0;  // and their credit balances
    // The capital: the stock, the receivables and the debits less the
    // payables and the credits (below 0: on the debit side).
    double capital() const;
};
OpeningTotals openingTotals(const OpeningBalance& opening);

struct SavedOpening {
    QString journal;  // the opening journal's number
    double capital = 0;
    double debit = 0;  // the journal's total
    qint64 id = 0;     // the stored opening's id, the loadedId of a save after it
};

// The default capital account: "Modal Disetor" when the chart has it as a
// detail account of the capital group, else the first such account.
QString defaultCapitalAccount(Database& db);

// The opening as stored, nullopt when none was saved.
std::optional<OpeningBalance> storedOpening(Database& db);

// Whether the books hold a document other than the opening (a journal with a
// line of more or less than 0, a stock movement, an open item or a stock count waiting to be posted; an
// order moves none of them), whether or not an opening is stored: the
// opening is then read-only.
bool booksHoldOtherDocuments(Database& db);

// Every check first (nothing written on a refusal), then one locked save that
// replaces the opening saved before, if any.
SavedOpening saveOpeningBalance(Database& db, const OpeningBalance& opening);

}  // namespace bx
