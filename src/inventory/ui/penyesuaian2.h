#pragma once
// The per-item re-stock's search screen `Penyesuaian2` "Re Stock Barang": an
// item is found by code, barcode or name at one place (warehouse or shop
// window), its shelf count typed in the count box `Text1` floating over the
// grid's "Jml di Rak" column, and "Re Stock" asks the adjustment account
// chooser for the gain or loss account; its "Pilih" opens the posting screen
// `PenyesuaianB` filled. The current row is this screen's own.
#include "inventory/restock.h"
#include "inventory/ui/penyesuaianb.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace bx {

class Database;
class Ppenyesuaian;

class Penyesuaian2 : public QWidget {
    Q_OBJECT
public:
    explicit Penyesuaian2(Database& db, QWidget* parent = nullptr);

    // Headings and widths; the count box on row 1.
    void tampil();
    // Empties the grid's cells (it keeps its rows) and the count box.
    void clear();

    int currentRow() const { return m_row; }
    CountPlace place() const;
    // The posting screen the last "Pilih" opened (nullptr when none is open).
    PenyesuaianB* postingScreen() const { return m_posting; }
    // Back from the posting screen: emptied and shown again.
    void comeBack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search();
    void reStock();
    // Takes the typed count into the row; `moveOn` puts the focus on
    // "Re-Stock" as Enter does (a box left otherwise keeps where it went).
    void takeCount(bool moveOn = true);
    void placeBox();
    void moveTo(int row);
    void openPosting(const PickAccount& account, const RestockRow& counted, CountPlace place);
    void hideScreen();
    QString cell(int row, int column) const;

    Database& m_db;
    QRadioButton *m_gudang, *m_etalase;  // Option3, Option4
    QRadioButton *m_byCode, *m_byName;   // Option1, Option2
    QLineEdit* m_text;                   // Text2
    QPushButton* m_search;               // Command4
    QPushButton* m_reStock;              // Command1
    QTableWidget* m_grid;
    QLineEdit* m_box;  // Text1
    QLabel* m_clock;
    int m_row = 1;
    int m_threshold = 0;
    bool m_placing = false;
    QPointer<PenyesuaianB> m_posting;
    std::vector<RestockRow> m_rows;  // the rows found, in grid order
};

}  // namespace bx
