#pragma once
// The windows of the below-cost approval, all kept above every other window:
// the clerk's waiting window `konfirmasi` and busy notice `konfirmasi2`, both
// bound to the sales screen that asked, and the supervisor's approval window
// `cekhpp` ("Konfirmasi Penjualan dibawah HPP"), opened from "Konfirmasi
// &Harga" on any workstation.
#include "sales/below_cost.h"

#include <QPointer>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bx {

class Database;
class Tpenjualan;

// "Konfirmasi": waits for the supervisor; "OK, sudah di konfirmasi" reads the
// answer. Closing it any other way withdraws the request.
class Konfirmasi : public QWidget {
    Q_OBJECT
public:
    Konfirmasi(Tpenjualan* screen, bool compact);
    // Closed by the screen once the answer was taken: no withdrawal.
    void finish();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<Tpenjualan> m_screen;
    bool m_finished = false;
};

// "Pesan": another request holds the slot. "Mencoba Konfirmasi" asks again;
// Space reveals "Hapus Data konfirmasi yang lain".
class Konfirmasi2 : public QWidget {
    Q_OBJECT
public:
    Konfirmasi2(Database& db, Tpenjualan* screen);
    void finish();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearOthers();
    Database& m_db;
    QPointer<Tpenjualan> m_screen;
    QPushButton* m_clear;  // Command2
    bool m_finished = false;
};

// The supervisor's window: the waiting request, its losses, "Boleh" and
// "Tidak Boleh" for exactly the request shown.
class Cekhpp : public QWidget {
    Q_OBJECT
public:
    explicit Cekhpp(Database& db, QWidget* parent = nullptr);
    // The request shown (0: none waits).
    qint64 shownRequest() const { return m_request.id; }
    void answer(bool allow);

private:
    void load();
    Database& m_db;
    BelowCostRequest m_request;
    QLineEdit* m_box[12] = {};  // Text1 .. Text11 by number (index 0 unused)
    QLabel* m_unit;             // Label8
    QLabel* m_smallUnit;        // Label15
    QDateEdit* m_date;          // DTPicker1
    QLineEdit* m_dateText;      // tgl
    QTableWidget* m_grid;       // flexgrid
};

}  // namespace bx
