#pragma once
// "PPh Final UMKM" (`PPhFinal`): for a year, each month's gross turnover, the
// untaxed band used, the tax, its due date and tax code, the warnings of the
// regime's limits, "Bayar" on a month, and the settings of the tax. Every
// figure and rule comes from tax/pph_final.h.
#include "tax/pph_final.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bx {

class Database;

class PPhFinalScreen : public QWidget {
    Q_OBJECT
public:
    explicit PPhFinalScreen(Database& db, QWidget* parent = nullptr);

    // "Tampilkan": the year typed, from the books.
    void show_year();
    // "Bayar": the month of the current row.
    void pay();
    // "Simpan Setting".
    void save_settings();

    // Wide enough for the year's columns side by side.
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(QSize(1120, 640)); }

private:
    void showSettings(const PphFinalSettings& s);

    Database& m_db;
    QLineEdit* m_year;         // txttahun
    QTableWidget* m_grid;      // flexgrid
    QLabel* m_warnings;        // lblperingatan
    QLineEdit* m_rate;         // txttarif
    QLineEdit* m_band;         // txtbebas
    QLineEdit* m_limit;        // txtbatas
    QLineEdit* m_yearsPerson;  // txtthop
    QLineEdit* m_yearsEntity;  // txtthbadan
    QLineEdit* m_yearsPt;      // txtthpt
    QLineEdit* m_taxCode;      // txtkap
    QLineEdit* m_expense;      // txtbiaya
    QLineEdit* m_cash;         // txtkas
    PphFinalYear m_shown;
};

}  // namespace bx
