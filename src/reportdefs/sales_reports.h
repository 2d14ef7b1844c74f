#pragma once
// The sales listings and the sales cost and profit listings, all of the
// "Penjualan" group but b16:
//
//   d1  Flaporan2 juall            direct sales ("jl", cashier sales too)     juallr
//   d17 Flaporan2 jualperpelanggan one customer's direct sales                juallr
//   d11 Flaporan2 juall2           one customer's sales of every kind        juallR2
//   d19 Flaporan2 JualS1           the sales stamped with one salesman       juallR2
//   d2  Flaporan2 jualo            sales delivered from orders ("do")        jualor
//   d9  Flaporan2 pjual            sales adjustments ("p")                   jualpr
//   d7  Flaporan2 rjual            sales returns                             rjualr
//   d3  Flaporan2 ojual            open orders, money                        ojualr
//   d4  Flaporan2 ojual2           open orders, quantities                   ojualr2
//   d5  the catalogue directly     every delivered order                     ojualrs
//   d6  the catalogue directly     every expired order                       ojualrk
//   d12 Flaporan2 Command1         every sale with its cost and profit       DataReport81
//   d8  Flaporan2 psales2          the sales stamped with one salesman,      DataReport8
//                                  summed by the customer's salesman now
//   d13 Flaporan2 Command5         the sales numbered by one user            DataReport8
//   b16 Flaporan2 cmdrugi          the sales approved below cost             dbarangrg
//
// Each listing is one query over the sales tables with bound values; the
// layout groups its rows into one group per document, the lines in entry
// order. Every run starts from a fresh copy of its layout's design. The
// salesman re-stamp (restampSalesmen) writes the customers' salesman names
// onto the stored sales.
#include "platform/report_data.h"
#include "platform/report_layout.h"

#include <QDate>
#include <QString>
#include <functional>

namespace bx {
class Database;
}

namespace bx::reportdefs {

// A layout with its captions set, its rows and the preview window's caption.
struct SalesPrint {
    report::Layout layout;
    report::RowSet rows;
    QString caption;
};

// The dates of a run, as values and as the screen shows them.
struct SalesPeriod {
    QDate from;
    QDate to;
    QString fromText;
    QString toText;
};

enum class SalesListing {
    Direct,
    DirectOfCustomer,
    OfCustomer,
    OfSalesman,
    FromOrders,
    Adjustments,
    Returns,
    OpenOrders,
    OpenOrderQuantities,
    DeliveredOrders,
    ExpiredOrders
};

// What a listing reads from Flaporan2 besides the dates: the party (code and
// name) and the freight and VAT captions of the settings rows "p3" and "p7".
struct SalesListingInput {
    SalesPeriod period;
    QString partyCode;
    QString partyName;
    QString freightCaption;
    QString vatCaption;
};

// A listing with its run-time labels. The customer listings refuse an empty
// customer code ("Pilih pelanggan dulu !"), the salesman's an empty salesman
// ("Pilih salesman dulu !"): a ValidationError, nothing read.
SalesPrint salesListing(Database& db, SalesListing listing, const SalesListingInput& input);

// The first step of a listing shown before its whole query has run: the
// listings of sales (direct, per customer, per salesman, adjustments) read
// the lines of their first `firstDocuments` documents in the order the
// listing groups them (by number), each document whole with its marks;
// `every` tells that those were every document. The other listings read
// every row (`every` set). The same checks and refusals as salesListing().
struct SalesListingStart {
    SalesPrint print;
    bool every = true;
};
// Enough documents for more than two pages of any of those listings.
inline constexpr int kFirstDocuments = 64;
SalesListingStart salesListingStart(Database& db, SalesListing listing, const SalesListingInput& input,
                                    int firstDocuments = kFirstDocuments);

// d12, d8 and d13. `withCost` false ("Dengan HPP" "Tidak") hides every cost
// and profit heading, field, sum and rule; the totals of `total` stay.
SalesPrint salesWithCost(Database& db, const SalesPeriod& period, bool withCost);
SalesPrint salesOfSalesman(Database& db, const SalesPeriod& period, const QString& salesman, bool withCost);
// The sales whose number carries the user id of the login name `userName`
// (docNumberUser); cashier sales belong to no user.
SalesPrint salesOfUser(Database& db, const SalesPeriod& period, const QString& userName, bool withCost);
// b16: the below-cost approvals of the range in approval order.
SalesPrint belowCostSales(Database& db, const SalesPeriod& period);

// The designs, every label under its name.
report::Layout juallr();
report::Layout juallR2();
report::Layout jualor();
report::Layout jualpr();
report::Layout rjualr();
report::Layout ojualr();
report::Layout ojualr2();
report::Layout ojualrs();
report::Layout ojualrk();
report::Layout DataReport81();
report::Layout DataReport8();
report::Layout dbarangrg();

// The salesman re-stamp: every sale's `sales` set to the current salesman
// name of its customer (a sale whose customer is gone keeps its name), in one
// unit of work. Refused (ValidationError, nothing written) unless `userId`
// holds right 36. `progress` is told (done, total) after each sale; whatever
// it throws rolls the whole re-stamp back. Returns the number of sales read.
using RestampProgress = std::function<void(int done, int total)>;
int restampSalesmen(Database& db, const QString& userId, const RestampProgress& progress = {});

// The right the re-stamp needs and its refusal.
inline constexpr int kRestampRight = 36;
QString restampRefusal();

}  // namespace bx::reportdefs
