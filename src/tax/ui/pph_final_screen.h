#pragma once
// "PPh Final UMKM" (`PPhFinal`): for a year, each month's gross turnover, the
// untaxed band used, the tax, what was paid and what remains ("Kurang
// Bayar") or was paid above it ("Lebih Bayar"), its due date, its payments'
// billing codes, NTPNs and journals, the tax code, the year's total, the warnings of the
// regime's limits and whether the year is outside it, "Bayar" on a month
// (with the billing code and NTPN typed, asked first), "Cetak" and "Export Ke
// Excel" of the year (the report `rpphfinal`), and the settings of the tax.
// Every figure and rule comes from tax/pph_final.h.
#include "tax/pph_final.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bx {

class Database;

// "Cetak" (sheet false) and "Export Ke Excel" (sheet true) of a year: the
// report layer registers how (reportdefs/ui), as it sits above this screen.
using PphFinalReportHandler = std::function<void(int year, bool sheet)>;
void setPphFinalReportHandler(PphFinalReportHandler handler);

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
    // "Cetak" and "Export Ke Excel".
    void print_year(bool sheet);

    // Wide enough for the year's columns side by side.
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(QSize(1340, 640)); }

private:
    void showSettings(const PphFinalSettings& s);

    Database& m_db;
    QLineEdit* m_year;         // txttahun
    QTableWidget* m_grid;      // flexgrid
    QLabel* m_taxCodeShown;    // lblkap: the year's tax code
    QLabel* m_warnings;        // lblperingatan
    QLineEdit* m_billing;      // txtbilling
    QLineEdit* m_ntpn;         // txtntpn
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
