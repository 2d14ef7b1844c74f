#pragma once
// The collective voucher posting "Posting Voucher" (`postingvoucher`): the
// active customers (all, or one salesman's) listed with their balance and the
// nominal, ticked; "Cetak Rekap" prints `PostVoucher` of the ticked rows and
// locks the list for "Posting"; " Reset Saldo" sets the ticked balances to 0;
// "Export Ke Excel" writes the ticked rows to a workbook. The runs are the
// services of receivables/vouchers.h; the list is the user's own working rows.
#include "receivables/vouchers.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace bx {

class Database;

class Postingvoucher : public QWidget {
public:
    explicit Postingvoucher(Database& db, QWidget* parent = nullptr);

private:
    void fill();
    void showRows();
    void recomputeTotals();
    std::vector<VoucherListRow> tickedRows() const;
    double nominal() const;
    void recap();
    void post();
    void reset();
    void exportRows();
    void setBusy(bool busy);
    void showNextNumber();

    Database& m_db;
    QRadioButton* m_all;
    QRadioButton* m_salesman;
    QComboBox* m_salesmen;
    QPushButton* m_showAll;
    QPushButton* m_showSalesman;
    QGroupBox* m_filter;
    QLineEdit* m_nominal;
    QLineEdit* m_nomor;
    QLineEdit* m_filterText;
    QLabel* m_today;
    QTableWidget* m_list;
    QCheckBox* m_tickAll;
    QLineEdit* m_sumSaldo;
    QLineEdit* m_sumTambah;
    QLineEdit* m_sumAkhir;
    QLineEdit* m_count;
    QPushButton* m_recap;
    QPushButton* m_post;
    QPushButton* m_reset;
    QProgressBar* m_progress;
    std::vector<VoucherListRow> m_rows;      // the list as filled
    std::vector<VoucherListRow> m_recapped;  // the rows "Cetak Rekap" printed
    int m_sortColumn = -1;                   // the column the list is sorted by (-1: as filled)
    bool m_sortDescending = false;
};

}  // namespace bx
