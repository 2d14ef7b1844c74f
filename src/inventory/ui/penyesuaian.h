#pragma once
// The stock-taking screen `Penyesuaian` "Stock Opname": step 1 chooses the
// group (by inventory account or by remark) and the location, step 2 resets
// the group's counts, the count grid `flexgrid` takes the counted quantities
// through the light-red count box `Text1` floating over its count column,
// and step 6 prints the period stock report and closes the stock.
//
// The current count row is this screen's own. Only Enter stores a count (at
// once, on the item); Down and Up move without storing.
#include "inventory/stocktake.h"

#include <QWidget>
#include <array>

class QComboBox;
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
    void runReset(CountReset reset);
    void printReport();
    void closeStockPeriod();
    int countColumn() const;
    int diffColumn() const;
    int stockColumn() const;
    CountGroup chosenGroup() const;
    void progress(int done, int total);

    Database& m_db;
    QGroupBox* m_frame4;
    QRadioButton *m_byAccount, *m_byRemark, *m_gudang, *m_etalase;
    QComboBox *m_accounts, *m_remarks, *m_values;
    QGroupBox* m_frame8;
    QLabel* m_resetLabel;  // Label22
    QLabel* m_clock;       // Label25
    QTableWidget* m_grid;
    QLineEdit* m_box;          // Text1
    QProgressBar* m_progress;  // P1
    QTimer* m_timer;
    QStringList m_captions;  // k1, k2, k3
    int m_row = 1;
    std::array<int, 12> m_widths{};  // pixels by column, 0: hidden
    bool m_laidOut = false;
    CountPlace m_layoutPlace = CountPlace::Gudang;
    bool m_placing = false;
};

}  // namespace bx
