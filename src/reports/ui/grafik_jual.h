#pragma once
// GrafikJual "Grafik Penjualan": the sales of a month per day or of a year
// per month as a line or bar chart in millions of rupiah, for all sales, one
// customer or one user, with the period's total; "Cetak" prints a picture of
// the window fitted to the page. The customer list's "Grafik Penjualan"
// opens it (registered as an opener: the "Penjualan" report right first),
// filling Combo3 with the customers and Combo4 with the users.
//
// The three "Semua" / "Pelanggan" / "User" options only switch the lists;
// a click on one of the four chart options that leaves it chosen draws, and
// "Refresh" draws; a change of month or year alone does not.
#include "reports/sales_chart.h"

#include <QWidget>

class QChartView;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace bx {

class Database;

class GrafikJual : public QWidget {
    Q_OBJECT
public:
    explicit GrafikJual(Database& db, QWidget* parent = nullptr);

    // Draws the chart of the chosen period, kind and scope; a failure says
    // so and leaves an empty chart and "0.00".
    void draw();
    // "Cetak": the window's picture printed fitted to the page.
    void print();
    // What is drawn now (empty before the first drawing and after a failure).
    const reports::SalesChart& drawn() const { return m_drawn; }
    // The chart (Qt Charts' view; null when the module could not be loaded).
    QChartView* chartView() const { return m_view; }

private:
    void showChart();
    void clearChart();
    void scopeChosen();
    void customerChosen(const QString& name);
    void userChosen(const QString& name);

    Database& m_db;
    QComboBox* m_month;
    QComboBox* m_year;
    QRadioButton* m_perMonth;
    QRadioButton* m_perYear;
    QRadioButton* m_line;
    QRadioButton* m_bar;
    QRadioButton* m_all;
    QRadioButton* m_customer;
    QRadioButton* m_user;
    QComboBox* m_customers;
    QComboBox* m_users;
    QLineEdit* m_customerCode;
    QLineEdit* m_userId;
    QChartView* m_view = nullptr;
    QLineEdit* m_total;
    QProgressBar* m_progress;
    reports::SalesChart m_drawn;
};

// Registers GrafikJual as an opener for the customer list.
void registerSalesChartScreen(Database& db);

}  // namespace bx
