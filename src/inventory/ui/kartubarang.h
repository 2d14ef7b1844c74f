#pragma once
// The stock card `Kartubarang` "Kartu Barang": one item's movements over a
// period by date ("Tampilkan") or by entry order ("Smart Query "), the print
// `kmbarang`, and, in cashier mode, the carding of the cashier program's
// pending sale lines ("Update Kartu Penjualan Cashier").
//
// The item list opens it through the registry and calls loadItem(kode).
#include "inventory/stock_card_view.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace bx {

class Database;

class Kartubarang : public QWidget {
    Q_OBJECT
public:
    explicit Kartubarang(Database& db, QWidget* parent = nullptr);

    // Fills the card for `kode`: the last closing, the item's quantities,
    // both dates today and today's rows. False when the item is gone.
    Q_INVOKABLE bool loadItem(const QString& kode);
    // Headings and widths of the grid.
    void tampil();
    // "Tampilkan", "Smart Query ", "Cetak", "Update Kartu Penjualan Cashier".
    void showByDate();
    void showByEntry();
    void print();
    void updateCashierCard();

    CardOrder order() const { return m_card.order; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QSize sizeHint() const override;

private:
    void showCard(const CardDisplay& card);
    void datesChanged();

    Database& m_db;
    CardItemHead m_item;
    CardDisplay m_card;
    QLineEdit* m_kode;
    QLineEdit* m_nama;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLineEdit* m_fromText;
    QLineEdit* m_toText;
    QTableWidget* m_grid;
    QLineEdit* m_closedOn;
    QLineEdit* m_closedQty;
    QLabel* m_closedUnit;
    QLineEdit* m_before;
    QLineEdit* m_masuk;
    QLineEdit* m_keluar;
    QLineEdit* m_mutasi;
    QLineEdit* m_after;
    QLineEdit* m_now;
    QLabel* m_nowUnit;
    QLabel* m_count;
    QLineEdit* m_masuk1;
    QLineEdit* m_keluar1;
    QLineEdit* m_firstId;
    QLineEdit* m_lastId;
    QRadioButton* m_byDate;
    QRadioButton* m_byEntry;
    QPushButton* m_smartQuery;
    QPushButton* m_cashier;
    QProgressBar* m_progress;
    QLabel* m_mutasiHeading;
};

}  // namespace bx
