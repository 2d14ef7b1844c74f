#pragma once
// The listings of the "Hutang" and "Piutang" groups of the catalogue:
//
//   e1   direct                    every supplier by name                rpemasok
//   f1   direct                    active customers by name              rpelanggan
//   e2   Flaporan2 hutang          open payables of a range, by line     rhutang
//   f2   Flaporan2 piutang         open receivables of a range, by line  rpiutang
//   e3   Flaporan2 bhutang         payments of a range, by line          rbhutang
//   f3   Flaporan2 bpiutang        receipts of a range, by date first    rbpiutang
//   e10  Flaporan2 byrhutang       one supplier's payments               tHutangR4
//   f10  Flaporan2 ByrPiutang      one customer's receipts               tPiutangR4
//        (and byrpiutang1 from the receipt screen's "Histori Bayar")
//   f11a Flaporan2 byrpiutang2     receipts of one salesman's customers  tPiutangR5
//   f13  Flaporan2 KVoucher        one customer's voucher movements      kartuvoucher
//
// Each function reads its rows with bound values (a failing query is a
// report::ReportError, an empty result an empty report) and returns the
// layout with its captions set, the rows and the preview's caption. Nothing
// is written.
#include "platform/report_blocks.h"

#include <QDate>
#include <QString>

namespace bx {
class Database;
}

namespace bx::reportdefs {

// The date range of Flaporan2: the two dates and the texts its boxes show.
struct ArapPeriod {
    QDate from;
    QDate to;
    QString fromText;
    QString toText;
};
// The period of two dates, the texts as the date boxes show them.
ArapPeriod arapPeriod(const QDate& from, const QDate& to);

// A supplier or customer the report is about (Flaporan2's txtkode, txtnama).
struct ArapParty {
    QString code;
    QString name;
};

// The party checks: an empty (or blank) code is refused with the report's own
// message (a ValidationError) before anything is read.
void requireSupplierForHistory(const QString& code);  // e10 "Pilih pemasok dulu !"
void requireCustomerForHistory(const QString& code);  // f10 "Pilih pelanggan dulu !"
void requireVoucherCustomer(const QString& code);     // f13 "Pilih nama pelanggan dulu !"

report::Layout rpemasok();
report::Layout rpelanggan();
report::Layout rhutang();
report::Layout rpiutang();
report::Layout rbhutang();
report::Layout rbpiutang();
report::Layout tHutangR4();
report::Layout tPiutangR4();
report::Layout tPiutangR5();

report::DocumentPrint supplierDirectory(Database& db);                                 // e1
report::DocumentPrint customerDirectory(Database& db);                                 // f1
report::DocumentPrint payablesDaybook(Database& db, const ArapPeriod& period);         // e2
report::DocumentPrint receivablesDaybook(Database& db, const ArapPeriod& period);      // f2
report::DocumentPrint paymentsDaybook(Database& db, const ArapPeriod& period);         // e3
report::DocumentPrint receiptsDaybook(Database& db, const ArapPeriod& period);         // f3
report::DocumentPrint supplierPaymentHistory(Database& db, const ArapParty& supplier,  // e10
                                             const ArapPeriod& period);
report::DocumentPrint customerReceiptHistory(Database& db, const ArapParty& customer,  // f10, byrpiutang1
                                             const ArapPeriod& period);
report::DocumentPrint salesmanReceipts(Database& db, const QString& salesman, const ArapPeriod& period);  // f11a
report::DocumentPrint customerVoucherCard(Database& db, const ArapParty& customer,                        // f13
                                          const ArapPeriod& period);

}  // namespace bx::reportdefs
