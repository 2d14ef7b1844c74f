#pragma once
// What the main window and the dashboard do with the sales and purchase
// orders (`horjual`, `horbeli`) at start-up.
#include <QDate>

namespace bx {

class Database;

struct ExpiredOrders {
    int purchase = 0;
    int sales = 0;
};

// Marks expired ("k") every open ("b") purchase and sales order whose expiry
// date `kadaluwarsa` is `today` or earlier, also one that expired on a day the
// program was not started. One transaction. Returns the numbers marked.
ExpiredOrders markExpiredOrders(Database& db, const QDate& today);

struct OrdersDueToday {
    bool purchase = false;  // open purchase orders arriving today (`tgl_kirim`)
    bool sales = false;     // open sales orders to deliver today
};

OrdersDueToday ordersDueToday(Database& db, const QDate& today);

}  // namespace bx
