#pragma once
// The cashier import screen `JRetail` "Transaksi Brantolex Cashier": the days
// the cashier program left to import, the chosen day's sales and the lines of
// the sale pointed at, "Backup" (the copy window `Optimasi2` with its
// cashier-import "Simpan"), "Update Kartu" (the cashier lines carded, then
// the day's balance check), "Import Jurnal" and "Keluar".
#include <QDate>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace bx {

class Database;

class JRetail : public QWidget {
    Q_OBJECT
public:
    explicit JRetail(Database& db, QWidget* parent = nullptr);

    // Load: today's dates, the last import, the days (with the warnings of the
    // cashiers not yet closed) and the first day chosen.
    void loadDays();
    // Click of `Combo1`: "Update Kartu" enabled again, the day shown.
    void chooseDay(int index);
    // `show_cashier_day`: the chosen day's sales, their total and shading.
    void showCashierDay();
    // Click, Up or Down in `flexgrid`: the lines of the sale in `row`.
    void showSaleLines(int row);
    // "Update Kartu" (`Command3`) and "Backup" (`Command2`).
    void updateCard();
    void backup();
    // "Import Jurnal" (`cmdsimpan`, or Enter in `txtket` while it is enabled):
    // the day's sales, journals, cash voucher and history in one save.
    void importDay();

    QDate chosenDay() const { return m_day; }

protected:
    QSize sizeHint() const override;

private:
    void tampil();
    void runBalanceCheck();

    Database& m_db;
    QDate m_day;
    int m_shownRow = -1;
    bool m_widthsSet = false;
    bool m_lineWidthsSet = false;
    QLineEdit* m_today;         // Text3
    QDateEdit* m_todayPicker;   // DTPicker2
    QLabel* m_lastImport;       // Label10
    QCheckBox* m_steps[10];     // Check1 .. Check10
    QComboBox* m_days;          // Combo1
    QLineEdit* m_dayText;       // Text1 (hidden)
    QProgressBar* m_progress;   // P1
    QLineEdit* m_remark;        // txtket
    QTableWidget* m_sales;      // flexgrid
    QLabel* m_withoutLines;     // Label14
    QLabel* m_withoutLinesSum;  // Label15
    QLineEdit* m_salesTotal;    // Text2
    QTableWidget* m_lines;      // FlexGrid1
    QLineEdit* m_linesTotal;    // Text4
    QPushButton* m_backup;      // Command2
    QPushButton* m_update;      // Command3
    QPushButton* m_import;      // cmdsimpan
    QLabel* m_stepCaption;      // Label8
    QLabel* m_saleCode;         // Label11
};

}  // namespace bx
