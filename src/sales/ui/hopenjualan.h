#pragma once
// The sales order list "Order penjualan" (`Hopenjualan`): the orders whose
// delivery date lies in a range, in three tabs by state (open, delivered,
// expired), the lines and money of the order clicked, and the hand-overs to
// the sales screen: the delivery pick `cmdpilih`, the further down payment
// `cmdPilihOrder` and the correction "Edit". "Hapus" deletes a delivered or
// expired order, "Cetak Ulang" prints an open one again. A pick hides the
// list (it keeps its range, tab and rows for the next showing); "Keluar"
// closes it. Orders due for delivery today are banded light green.
#include "platform/ui/order_list.h"

#include <QString>

class QPushButton;

namespace bx {

class Database;

class Hopenjualan : public OrderListBase {
    Q_OBJECT
public:
    explicit Hopenjualan(Database& db, QWidget* parent = nullptr);
    ~Hopenjualan() override;

    // The order of the selected row of the open list (empty: none).
    QString selectedOpenOrder() const;

public slots:
    // "Pilih" (`cmdpilih`): the selected open order into the sale frame for
    // its delivery.
    void onPilihKirim();
    void onPilihOrder();  // cmdPilihOrder
    void onKoreksi();     // cmdkoreksi "Edit"
    void onHapus();       // cmdhapus
    void onCetakUlang();  // cmd_cetak

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::vector<OrderListRow> rows(int tab, QDate from, QDate to) override;
    std::optional<OrderDetail> detail(int tab, const QString& number) override;
    void setButtons(int tab, bool rows) override;
    void detailShown(int tab, const OrderDetail& detail) override;

private:
    void hideList();

    Database& m_db;
    int m_listener = 0;
    double m_delivered = 0;     // of the order shown
    QPushButton* m_pilih;       // cmdpilih
    QPushButton* m_pilihOrder;  // cmdPilihOrder
    QPushButton* m_koreksi;     // cmdkoreksi
    QPushButton* m_hapus;       // cmdhapus
    QPushButton* m_cetak;       // cmd_cetak
};

}  // namespace bx
