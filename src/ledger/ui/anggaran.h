#pragma once
// "Isi Anggaran": the monthly budget of one account for one year, typed in a
// twelve-month grid through an editor standing over the current month.
#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bx {

class Database;
struct PickAccount;

class Anggaran : public QWidget {
    Q_OBJECT
public:
    explicit Anggaran(Database& db, QWidget* parent = nullptr);

    // The current month row, 1 (January) to 12.
    int monthRow() const { return m_row; }
    void takePick(const PickAccount& account);
    // The chosen account's budget of the year typed; the keys go to the
    // first month when `keysToMonths`.
    void loadBudget(bool keysToMonths = true);
    void save();
    // Whether a month holds another amount than when last read or stored.
    bool amountsChanged() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void moveEditorTo(int row);
    // Puts the editor over the current month's amount.
    void placeEditor();
    // The month's cell takes what the editor holds; the total follows.
    void applyEditor();
    void recomputeTotal();
    void resetGrid();
    // What the grid shows now is stored: closing asks only about what is typed from here on.
    void noteStored();

    Database& m_db;
    QLineEdit* m_kode;     // txtkode
    QLineEdit* m_nama;     // txtnama
    QPushButton* m_pick;   // Command3
    QLineEdit* m_year;     // Text5
    QTableWidget* m_grid;  // FlexGrid
    QLineEdit* m_editor;   // Text1
    QLineEdit* m_total;    // Text4
    int m_row = 1;
    bool m_loading = false;
    std::array<QString, 12> m_stored;  // each month's amount as last read or stored
};

}  // namespace bx
