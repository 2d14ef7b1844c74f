#pragma once
// The stock-taking screen `Penyesuaian` "Stock Opname": step 1 chooses the
// group (by inventory account or by remark) and the location, step 2 resets
// the group's counts, the count grid `flexgrid` takes the counted quantities
// through the light-red count box `Text1` floating over its count column,
// steps 3 to 5 recap the differences of the group, take the gain and loss
// accounts and post the recap, and step 6 prints the period stock report and
// closes the stock.
//
// The current count row is this screen's own. Only Enter stores a count (at
// once, on the item); Down and Up move without storing.
#include "inventory/stocktake.h"
#include "inventory/stocktake_posting.h"

#include <QWidget>
#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace bx {

class Database;

class Penyesuaian : public QWidget {
    Q_OBJECT
public:
    explicit Penyesuaian(Database& db, QWidget* parent = nullptr);

    // The grid row (from 1) the count box edits.
    int countRow() const { return m_row; }
    CountPlace place() const;
    // The day the counts typed now are stored with ("Tanggal Hitung"): the
    // last day the box held that a count may carry.
    QDate countDay() const;
    // The recap this screen made and has not posted (empty after a posting).
    const StockRecap& recap() const { return m_recap; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillChoices();
    void chooseAccount();
    void chooseRemark();
    void refillRemarkValues();
    void listGroup();
    void applyLayout(CountPlace place);
    void writeHeadings();
    void shadeRows(int items);
    void emptyGrid();
    void placeBox();
    void moveTo(int row);
    void storeCurrent();
    // Stores the count typed on the current row; false when it was refused.
    bool storeTyped();
    // The box is left (Tab, a click, a shortcut, Up/Down, a scroll): a count
    // changed since the row was placed is stored as Enter stores it.
    bool storeIfChanged();
    void runReset(CountReset reset);
    void printReport();
    void closeStockPeriod();
    void recapDifferences();
    // The focus on a control of the accounts panel, by name.
    void focusPanel(const char* name);
    void placeAccountsPanel();
    void confirmAccounts();
    void postDifferences();
    QString groupText() const;
    int countColumn() const;
    int diffColumn() const;
    int stockColumn() const;
    CountGroup chosenGroup() const;
    void progress(int done, int total);
    void countDayChosen(const QDate& day);

    Database& m_db;
    QGroupBox* m_frame4;
    QRadioButton *m_byAccount, *m_byRemark, *m_gudang, *m_etalase;
    QComboBox *m_accounts, *m_remarks, *m_values;
    QGroupBox* m_frame8;
    QLabel* m_resetLabel;  // Label22
    QLabel* m_clock;       // Label25
    QTableWidget* m_grid;
    QLineEdit* m_box;             // Text1
    QDateEdit* m_countDay;        // DTPicker1, "Tanggal Hitung"
    QDate m_lastCountDay;         // the last day it held that a count may carry
    QProgressBar* m_progress;     // P1
    QPushButton* m_tampilkan;     // Command3
    QPushButton* m_reset;         // Command4
    QPushButton* m_accountsStep;  // Command6
    QGroupBox* m_frame3;          // the gain and loss accounts
    QLineEdit *m_t1, *m_t2, *m_t3, *m_t4;
    QPushButton* m_proses;  // Command1
    StockRecap m_recap;
    QTimer* m_timer;
    QStringList m_captions;  // k1, k2, k3
    int m_row = 1;
    std::array<int, 12> m_widths{};  // pixels by column, 0: hidden
    bool m_laidOut = false;
    CountPlace m_layoutPlace = CountPlace::Gudang;
    bool m_placing = false;
    QString m_placedText;         // the count the box showed when placed on its row
    bool m_countsStored = false;  // counts typed since the screen opened or last posted
};

}  // namespace bx
