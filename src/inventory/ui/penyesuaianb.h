#pragma once
// The per-item re-stock's posting screen `PenyesuaianB` "Penyesuaian Barang",
// filled by the chooser's re-stock pick button: the side, the place and the
// account are the chooser's and stay locked; the date and the remark may be
// changed. "Proses" posts (postRestock), "Cetak" prints `CtkReStock`,
// "Keluar" goes back to the search screen.
#include "inventory/restock.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace bx {

class Database;

class PenyesuaianB : public QWidget {
    Q_OBJECT
public:
    explicit PenyesuaianB(Database& db, QWidget* parent = nullptr);

    // Shows `doc` and enables "Proses".
    void fill(const RestockDocument& doc);
    // What "Keluar" does besides closing (the search screen comes back).
    void onLeave(std::function<void()> leave) { m_leave = std::move(leave); }

    const RestockDocument& document() const { return m_doc; }

private:
    void post();
    void print();
    void leave();

    Database& m_db;
    RestockDocument m_doc;
    QLineEdit *m_nomor, *m_nomorRs, *m_ket, *m_kode, *m_nama, *m_total, *m_beli;
    QDateEdit* m_date;
    QRadioButton *m_untung, *m_rugi;
    QCheckBox* m_gudang;
    QLabel* m_clock;
    QTableWidget* m_grid;
    QPushButton *m_proses, *m_cetak;
    std::function<void()> m_leave;
};

}  // namespace bx
