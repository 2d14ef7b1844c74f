#pragma once
// Open items of one party: the customer's open receivables (`piutang`) and the
// supplier's open payables (`hutang`), as the returns set a return's rest off
// against one of them. Both sides share the same reading and the same rule
// for the item a return may cut: its rest may not be smaller than the
// return's rest, or the cut would take the item below zero (the return then
// becomes a negative open item of its own instead).
//
//   for (const OpenBalance& item : listOpenItems(db, OpenItemSide::Payable, kode)) ...
//   if (QString no = openItemRefusal(OpenItemSide::Payable, item.sisa, rest); !no.isEmpty()) ...
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

enum class OpenItemSide {
    Receivable,  // `piutang` of a customer (`kode_pelanggan`)
    Payable      // `hutang` of a supplier (`kode_pemasok`)
};

struct OpenBalance {
    QString nomor;
    double sisa = 0;     // the rest as stored
    QString tanggal;     // ISO text as stored
    QString noRef;       // the source document
    QString keterangan;  // remark
};

// The party's items with `Status` "b", in the order they were written.
std::vector<OpenBalance> listOpenItems(Database& db, OpenItemSide side, const QString& partyCode);

// Whether the party has at least one open item.
bool hasOpenItems(Database& db, OpenItemSide side, const QString& partyCode);

// One item read again by number, whatever its state; nullopt when it is gone.
// `open` tells whether it is still "b".
struct OpenItemNow {
    OpenBalance item;
    QString partyCode;
    bool open = false;
};
std::optional<OpenItemNow> readOpenItem(Database& db, OpenItemSide side, const QString& nomor);

// What became of an item loaded for the party `partyCode` with the rest
// `loaded`, as read again (`now`): empty while it is still open, the party's
// and owing that rest; else the cause in words, to follow the item's number:
// "tidak ditemukan", "sudah lunas", "milik pelanggan C2, bukan pelanggan C1"
// (or "pemasok"), "sisanya sudah berubah: 1,000.00, sekarang 500.00".
QString openItemChange(OpenItemSide side, const std::optional<OpenItemNow>& now, const QString& partyCode,
                       double loaded);

// The three-line refusal of an item whose rest is below the return's rest
// (money compared to the half sen: an equal rest is accepted); empty when the
// item may be cut.
QString openItemRefusal(OpenItemSide side, double itemRest, double returnRest);

}  // namespace bx
