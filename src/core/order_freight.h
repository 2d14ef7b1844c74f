#pragma once
// An order's freight, sales and purchase orders alike: it is billed once over
// the documents taken from the order (the deliveries "do" of a sales order,
// the purchases "do" of a purchase order).
//
// What is left of it is the order's freight less what the documents taken
// from it billed, never below 0; a sales order counts over its chain of
// versions (`kd_order`: what a delivery of an earlier version billed is billed
// for the newest one too), a purchase order, which has no versions, alone.
// A freight given back by a return stays billed: it paid for the trip made.
//
// The document's frame proposes what is left (a purchase that takes part of
// the order its share of it, orderFreightShare) and keeps a freight the clerk
// typed; the document's save asks before it bills more than is left
// (checkOrderFreight, after every refusal, before the lock and again under
// it: "Tidak" writes nothing), whatever the frame showed.
//
//   const OrderFreight f = readOrderFreight(db, OrderSide::Purchase, noPo);
//   ... every refusal of the save ...
//   checkOrderFreight(db, OrderSide::Purchase, noPo, biayaKirim);  // last: may ask
#include <QString>

namespace bx {

class Database;

enum class OrderSide {
    Sales,     // `horjual`, delivered by `hpenjualan` "do" (`no_so`)
    Purchase,  // `horbeli`, received by `hpembelian` "do" (`no_po`)
};

struct OrderFreight {
    QString noOrder;    // the order (version) read
    double order = 0;   // its freight
    double billed = 0;  // what the documents taken from it (its chain) billed
    // What is left to bill: order - billed, to the sen, never below 0.
    double left() const;
};

// The chain a sales order version `noSo` belongs to: its `kd_order`, or the
// version itself when that is empty or the version is not there. Every
// reader of a sales order's chain (its deliveries, its freight) asks here.
QString salesOrderChainOf(Database& db, const QString& noSo);

// The freight of order `noOrder` of `side` and what was billed of it; an
// order that is not there has 0 of both.
OrderFreight readOrderFreight(Database& db, OrderSide side, const QString& noOrder);

// What the documents taken from order `noOrder` billed of its freight (over
// its chain for a sales order: `noOrder` may name the chain or any version).
double orderFreightBilled(Database& db, OrderSide side, const QString& noOrder);

// The share of what is left that a document takes when it takes goods worth
// `value` (at the order's prices) of the order's goods `goods`: all that is
// left when it leaves nothing on the order (`completes`), else the order's
// freight x value / goods to the sen, never more than is left; 0 for an order
// without goods.
double orderFreightShare(const OrderFreight& f, double value, double goods, bool completes);

// A freight `biayaKirim` above what the order has left asks first
// (AgreementNeeded naming the freight typed, the order, its freight and what
// earlier documents billed; "Tidak" writes nothing). At or below it, or once
// agreed to for these very figures, it returns.
void checkOrderFreight(const OrderFreight& f, OrderSide side, double biayaKirim);
void checkOrderFreight(Database& db, OrderSide side, const QString& noOrder, double biayaKirim);

}  // namespace bx
