#pragma once
// The base of the document lists (the sales list, the purchase list): a
// title, the documents of a date range ("Kisaran Tanggal") in one list, the
// lines and money of the document chosen ("Detail Transaksi"), and the
// list's buttons with "Keluar" last. A list gives its columns, captions and
// box names as data, fills the rows itself and says what a chosen row
// shows; the base keeps the frame, the keys (Enter on a row picks with the
// pick button shown, Escape is "Keluar", Enter moves on as Tab) and the
// detail's boxes.
//
// A new list of this kind:
//
//   class Htpembelian : public DocumentListBase {
//       Htpembelian(Database& db, QWidget* parent) : DocumentListBase(purchaseListSetup(), parent) {
//           m_reprint = addAction(button(this, "cmd_cetak", "Cetak Ulang"), 1, 3);   // its own buttons
//           addPick(button(this, "cmdpilih", "Pilih"), 0, 0);   // Enter on a row clicks it when shown
//           ...
//           start();                                           // "Keluar", the Tab order
//       }
//       void rowChosen(QTreeWidgetItem* item) override;   // read it, then showDocument(...)
//   };
#include "platform/format.h"
#include "platform/ui/list_blocks.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace bx {

struct DocumentListSetup {
    const char* objectName;
    const char* title;        // the window's
    const char* headingName;  // the title label above the range
    const char* heading;
    const char* rangeName = nullptr;    // the range's group box, if named
    std::vector<ListColumn> columns;    // ListView1 (width 0: hidden)
    ListColumn lineColumn;              // the detail grid's first column (width 0: hidden)
    const char* detailName = nullptr;   // the label "Detail Transaksi", if named
    const char* shownName = nullptr;    // a label beside it with the number shown; null: none
    AmountLine vat;                     // the third amount (the tax)
    const char* totalsCaption;          // the fourth amount, box "totals"
    const char* paymentName = nullptr;  // the group "Pembayaran", if named
    QSize size;                         // the smallest size it opens at
};

// The money of the document shown.
struct DocumentMoney {
    double total = 0;
    double biayaKirim = 0;
    double ppn = 0;
    double totals = 0;
    double paid = 0;  // "Jumlah" of the payment
    double rest = 0;  // "Sisa"
};

class DocumentListBase : public QWidget {
    Q_OBJECT
public:
    QTreeWidget* list() const { return m_list; }
    QSize sizeHint() const override;

protected:
    DocumentListBase(const DocumentListSetup& setup, QWidget* parent);

    // A row of the list was chosen (by key or click): show its document.
    virtual void rowChosen(QTreeWidgetItem* item) = 0;

    // Places a button in the button area; "Keluar" (cmdkeluar) follows the
    // last one. Returns the button.
    QPushButton* addAction(QPushButton* b, int row, int column);
    // A pick button: Enter on a row clicks the first of them shown and enabled.
    QPushButton* addPick(QPushButton* b, int row, int column);
    // A widget after the two dates (before the Tab goes on to the list).
    void addToRange(QWidget* w);
    // Builds "Keluar" and sets the Tab order: the last step of a list's
    // constructor. Returns "Keluar".
    QPushButton* start();

    // A row of the list with `cells`; `marked` rows are red.
    QTreeWidgetItem* addRow(const QStringList& cells, bool marked = false);
    // The number of the current row, empty when none.
    QString currentNumber() const;

    // The document's money and lines; a line shows `firstCell(line)`, code,
    // name, quantity, unit, price and total.
    template <class Detail, class FirstCell>
    void showDocument(const Detail& d, double rest, FirstCell firstCell) {
        std::vector<QStringList> lines;
        lines.reserve(d.lines.size());
        for (const auto& l : d.lines)
            lines.push_back({firstCell(l), l.kode, l.nama, formatQuantity(l.jumlah), l.satuan, formatStandard(l.harga),
                             formatStandard(l.total)});
        showDetail({d.total, d.biayaKirim, d.ppn, d.totals, d.uangMuka, rest}, lines);
    }
    void showDetail(const DocumentMoney& money, const std::vector<QStringList>& lines);

    QLabel* heading() const { return m_heading; }
    QLabel* shown() const { return m_shown; }
    QDateEdit* fromBox() const { return m_range.from; }
    QDateEdit* toBox() const { return m_range.to; }
    QTableWidget* grid() const { return m_grid; }
    QGridLayout* actions() const { return m_buttons.grid; }

private:
    QSize m_size;
    QLabel* m_heading;
    DateRangeBlock m_range;  // DTPicker1, DTPicker2, Text1, Text2
    std::vector<QWidget*> m_rangeExtras;
    QTreeWidget* m_list;  // ListView1
    QLabel* m_shown = nullptr;
    QTableWidget* m_grid;  // flexgrid
    AmountPanel m_money;   // txttotal, txtbiaya, the tax, totals; txtuangmuka, txtsisa
    ListActions m_buttons;
};

}  // namespace bx
