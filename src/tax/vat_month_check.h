#pragma once
// "Pemeriksaan" of "Ringkasan PPN Bulanan" where money moved off PPN Keluaran
// or a VAT payable that no month counts: what the month owes as its standing
// reads it, and for each such journal only a road the program takes for it
// ("Edit Jurnal" where its correction would keep it as a payment, "Hapus
// Jurnal" where only that is open, "Hapus Jurnal" and the payment entered
// again as a journal of its own where a bank fee or another line stands
// beside it, none for a document's journal).
#include <QString>
#include <QStringList>

namespace bx {

class Database;
struct VatSettlement;

// What the month owes by its standing (VatSettlement::standing): not
// settled yet, its payable worked out now; settled, what is left of what
// "Setor PPN" booked; amended since, what the amendment leaves to pay; paid
// whole; or filed outside the program. "masa ini belum disetor: kurang bayar
// 2,750,483.00, sudah dibayar 0.00, sisa 2,750,483.00".
QString vatMonthOwedText(const VatSettlement& s);

// The roads the program takes for `journals` (vatUncountedPayments), one
// sentence per road, each naming its journals.
QString vatUncountedRoadsText(Database& db, const QStringList& journals);

// The check's text for a month with such journals: "TIDAK COCOK: jurnal ...
// (what the month owes). The roads." Then the journals `notMoney` that
// "paid" from what is no money (vatNotMoneyPayments), each account named as
// "Setor PPN"'s stop names it (vatNotMoneyPaymentReasons), and their roads.
QString vatUncountedCheckText(Database& db, const VatSettlement& s, const QStringList& journals,
                              const QStringList& notMoney = {});

}  // namespace bx
