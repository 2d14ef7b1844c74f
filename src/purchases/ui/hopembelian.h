#pragma once
// The purchase order list "Order Pembelian": the orders to be delivered in a
// range of dates ("Kisaran Tanggal Kirim", both ends included) on three tabs
// by state ("Belum Dikirim", "Sudah Dikirim", "Kadaluwarsa"), the lines and
// amounts of the order chosen, and what can be done with it: "Pilih" takes
// an open order into a purchase, "Edit" loads an open order of which nothing
// was received into the order frame of the purchase screen, "Cetak Ulang"
// prints an open order again, "Hapus" deletes a received or expired order.
// Orders to be delivered today are banded light green. The lists refresh
// themselves whenever an order is saved, changed, received or deleted.
#include "platform/ui/order_list.h"

#include <QString>

class QPushButton;

namespace bx {

class Database;

class Hopembelian : public OrderListBase {
    Q_OBJECT
public:
    explicit Hopembelian(Database& db, QWidget* parent = nullptr);

    // The order chosen in the list shown, empty when none.
    QString chosenOrder() const;

public slots:
    void onPilih();  // takes the chosen open order into a purchase
    void onEdit();
    void onCetakUlang();
    void onHapus();

protected:
    std::vector<OrderListRow> rows(int tab, QDate from, QDate to) override;
    std::optional<OrderDetail> detail(int tab, const QString& number) override;
    void setButtons(int tab, bool rows) override;
    void detailShown(int tab, const OrderDetail& detail) override;

private:
    QString requireChosen(int tab) const;

    Database& m_db;
    double m_received = 0;  // of the order shown
    QPushButton* m_pilih;   // cmdpilih
    QPushButton* m_edit;    // cmdkoreksi
    QPushButton* m_cetak;   // cmd_cetak
    QPushButton* m_hapus;   // cmdhapus
};

}  // namespace bx
