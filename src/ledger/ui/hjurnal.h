#pragma once
// The journal list "Jurnal" ("Daftar Jurnal"): the journal headers of one
// month, all kinds in "Semua" and each main kind on its own tab, the lines
// and totals of the journal picked in any tab, and the search by number or
// remark over all periods.
//
// The screen keeps the number of the journal whose lines it shows;
// "Edit Jurnal" and "Hapus Jurnal" are enabled for that journal by the
// permission rule (a pick in any tab) and act on it (editRequested /
// deleteRequested carry its number).
#include <QString>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace bx {

class Database;

class Hjurnal : public QWidget {
    Q_OBJECT
public:
    explicit Hjurnal(Database& db, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // The fillers: "Semua" (isi_data) and the seven kinds' tabs (isi_data1 ..
    // isi_data7, index 1..7), from the month and year boxes.
    void fill(int tab);
    void fillAll();
    // The search of the text in `Text1` (Enter in the box).
    void search();
    // Shows the lines and totals of journal `nomor` and applies the
    // permission rule; false (nothing changed) when there is no such journal.
    bool showJournal(const QString& nomor);

    const QString& shownJournal() const { return m_shown; }
    QTreeWidget* list(int tab) const { return m_lists[static_cast<size_t>(tab)]; }

signals:
    void editRequested(const QString& nomor);
    void deleteRequested(const QString& nomor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "Edit Jurnal" and "Hapus Jurnal" on the journal shown.
    void editShown();
    bool deleteShown();

    void readyGrid(int rows);
    // Empties the shown journal (lines, sums, its commands); `listed` rows in the list.
    void clearDetail(int listed);
    void tabChosen(int tab);
    void picked(QTreeWidgetItem* item);
    void revealDeleteAll();

    Database& m_db;
    QString m_shown;     // the journal whose lines are shown
    QComboBox* m_month;  // Combo2
    QComboBox* m_year;   // Combo3
    QTabWidget* m_tabs;  // SSTab1
    std::array<QTreeWidget*, 8> m_lists{};
    QLineEdit* m_search;       // Text1
    QTableWidget* m_grid;      // flexgrid
    QLineEdit* m_debit;        // txtdebet
    QLineEdit* m_credit;       // txtkredit
    QLabel* m_difference;      // Label3
    QPushButton* m_edit;       // cmdedit
    QPushButton* m_delete;     // Command2
    QPushButton* m_deleteAll;  // Command3
    QPushButton* m_import;     // Command4
};

}  // namespace bx
