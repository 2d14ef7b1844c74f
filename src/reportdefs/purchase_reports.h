#pragma once
// The purchase reports of the catalogue:
//
//   c1  Flaporan2 belil      belilr   direct purchases ("bl") of a range
//   c2  Flaporan2 belio      belior   purchases from an order ("do")
//   c3  Flaporan2 obeli      obelir   open orders ("b")
//   c4  Flaporan2 obeli2     obelir2  open orders with received and outstanding quantities
//   c5  direct               obelirs  every delivered order ("s"), any date
//   c6  direct               obelirk  every expired order ("k"), any date
//   c7  Flaporan2 rbeli      rbelir   purchase returns
//   c8  Flaporan2 pbeli      belipr   purchase adjustments ("p")
//   c10 Flaporan2 Command7   beliperpem  purchases per supplier (temp_report)
//   c11 Flaporan2 Command10  KMBarang5   goods received per item (penjualan)
//   a11 Flaporan8 Cmdbanding Perbandinganharga  price comparison of an item group
//
// Each returns the print (layout with its captions, rows, preview caption);
// the screens' actions show it (reportdefs/ui/purchase_report_actions).
#include "platform/report_blocks.h"
#include "reports/scratch.h"

#include <QDate>
#include <functional>
#include <optional>

namespace bx {
class Database;
}

namespace bx::reportdefs {

// The purchase freight and VAT captions ("p1", "p5") c1 prints in place of
// its own; empty keeps "Biaya Kirim" and "PPN".
struct PurchaseCaptions {
    QString freight;
    QString vat;
};

// The listing of `code` (c1 to c8) for the dates `from` to `to`, both
// included; c5 and c6 take every order of their state whatever its date.
// Another code is a ReportError.
report::DocumentPrint purchaseListing(Database& db, const QString& code, const QDate& from, const QDate& to,
                                      const PurchaseCaptions& captions = {});

// c10: every purchase of the range (all three kinds) summed per supplier
// code, written as the user's and run's rows of temp_report and printed from
// them. Nothing (and nothing written) when the range holds no purchase.
std::optional<report::DocumentPrint> purchasesPerSupplier(Database& db, const QString& userId, const QDate& from,
                                                          const QDate& to,
                                                          const QString& session = reports::runSession());

// c11's reminder, said before it reads the stock card.
inline const QString kStockCardReminder =
    QStringLiteral(" Pastikan Anda sudah melakukan update kartu (etalase) untuk hasil yang lebih valid...");

// Progress of a long run: the row reached and the number of rows.
using PurchaseReportProgress = std::function<void(int value, int maximum)>;

// c11: the purchase rows ("PT" references) of the stock card in the range
// summed per item, written as the user's and run's rows of penjualan and
// printed from them, the most frequent first. Nothing when there is none.
std::optional<report::DocumentPrint> goodsReceived(Database& db, const QString& userId, const QDate& from,
                                                   const QDate& to, const PurchaseReportProgress& progress = {},
                                                   const QString& session = reports::runSession());

// a11: the active items of the item group `group` with a purchase price,
// by name then code, or (`byMargin`) by margin then name.
report::DocumentPrint priceComparison(Database& db, const QString& group, bool byMargin);

}  // namespace bx::reportdefs
