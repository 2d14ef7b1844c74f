#pragma once
// The base of the order lists (sales orders, purchase orders): the orders
// whose delivery date lies in a range ("Kisaran Tanggal Kirim", both ends
// included) on three tabs by state ("Belum Dikirim", "Sudah Dikirim",
// "Kadaluwarsa"), the lines and money of the order chosen, and the band of
// the open orders to be delivered today. A list says what it reads as data
// (rows(), detail()) and places its own buttons; the base keeps the lists,
// the detail and the buttons' state in step with the range and the tabs.
//
// A new list of this kind:
//
//   class Hopembelian : public OrderListBase {
//       Hopembelian(Database& db, QWidget* parent)
//           : OrderListBase({"Hopembelian", "Order Pembelian", "Nama Pemasok", {}, {980, 660}}, parent) {
//           m_pilih = addPick(button(this, "cmdpilih", "Pilih"), 0, 0);   // Enter on a row clicks it
//           m_edit = addAction(button(this, "cmdkoreksi", "Edit"), 0, 1);  // its other buttons
//           ...
//           start();                                  // today to today, the open orders
//       }
//       std::vector<OrderListRow> rows(int tab, QDate from, QDate to) override;  // one query per tab
//       std::optional<OrderDetail> detail(int tab, const QString& number) override;
//       void setButtons(int tab, bool rows) override;
//   };
#include "platform/ui/list_blocks.h"

#include <QColor>
#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class QGridLayout;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace bx {

// One order of a list.
struct OrderListRow {
    QString number;
    QDate tanggal;
    QString party;
    double totals = 0;
    double paid = 0;  // the down payment shown in the list
    QDate tglKirim;
    QString keterangan;
};

// The order chosen: its money and its lines (eleven cells each: number,
// code, name, ordered, unit, price, total, delivered, unit, rest, unit).
struct OrderDetail {
    double total = 0;
    double biayaKirim = 0;
    double biayaKirimDitagih = 0;  // what the documents taken from the order billed of the freight
    double totals = 0;
    double paid = 0;
    std::vector<QStringList> lines;
};

class OrderListBase : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        const char* objectName;
        const char* title;
        const char* partyHeading;   // the third column of the lists
        const char* detailCaption;  // a box around the detail grid; null: none
        QSize size;                 // the smallest size it opens at
    };

    // Refill one list each (open, delivered, expired).
    void isi_data() { fill(0); }
    void isi_data2() { fill(1); }
    void isi_data3() { fill(2); }

    QTreeWidget* list(int tab) const { return m_lists[tab]; }
    int shownTab() const;

    // The band of the open orders to be delivered today.
    static QColor todayBand() { return QColor(128, 255, 128); }

    QSize sizeHint() const override;

protected:
    OrderListBase(const Setup& setup, QWidget* parent);

    // The orders of one tab (0 open "b", 1 delivered "s", 2 expired "k")
    // with a delivery date in the range.
    virtual std::vector<OrderListRow> rows(int tab, QDate from, QDate to) = 0;
    // The state letter of a tab's orders: "b", "s", "k".
    static QString orderStatus(int tab);
    // A service's orders as list rows, one by one through `toRow`.
    template <class Order, class ToRow>
    static std::vector<OrderListRow> orderRows(const std::vector<Order>& orders, ToRow toRow) {
        std::vector<OrderListRow> out;
        out.reserve(orders.size());
        for (const Order& o : orders) out.push_back(toRow(o));
        return out;
    }
    // The order `number` as chosen on `tab`; nothing when it is gone or
    // could not be read (the detail then stays as it was).
    virtual std::optional<OrderDetail> detail(int tab, const QString& number) = 0;
    // The buttons as the list shown asks (`rows`: it lists any order).
    virtual void setButtons(int tab, bool rows) = 0;
    // After the detail of a chosen order is shown.
    virtual void detailShown(int /*tab*/, const OrderDetail& /*detail*/) {}

    // Places a button in the button area; "Keluar" (Command1) follows the
    // last one. Returns the button.
    QPushButton* addAction(QPushButton* b, int row, int column);
    // A pick button: Enter on a row clicks the first of them shown and enabled.
    QPushButton* addPick(QPushButton* b, int row, int column);
    // Builds "Keluar", sets the Tab order, fills the open list and puts the
    // focus on it: the last step of a list's constructor.
    void start();

    // Every list again (after a save elsewhere or a new range); the chosen
    // order stays chosen while it is listed.
    void refreshAll();
    void fill(int tab);
    void clearDetail();
    // The number of the current row of `tab`, empty when none.
    QString currentNumber(int tab) const;

    QTabWidget* tabs() const { return m_tabs; }
    QDateEdit* fromBox() const { return m_range.from; }
    QDateEdit* toBox() const { return m_range.to; }

private:
    void tabChosen(int tab);
    void rowChosen(int tab);

    QSize m_size;
    DateRangeBlock m_range;   // DTPicker1, DTPicker2, Text1, Text2
    QTabWidget* m_tabs;       // SSTab1
    QTreeWidget* m_lists[3];  // ListView1..3
    QTableWidget* m_grid;     // flexgrid
    AmountPanel m_money;      // txttotal, txtbiaya, totals; txtuangmuka, txtsisa
    ListActions m_buttons;
};

}  // namespace bx
