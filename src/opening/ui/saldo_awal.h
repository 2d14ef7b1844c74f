#pragma once
// "Saldo Awal": the shop's opening balance on one date, typed in four parts
// (Persediaan, Piutang, Hutang, Kas, Bank dan lainnya) with the capital
// account taking the rest, shown as it is typed, and saved in one go
// (opening/opening_balance.h). The stock part lists every item of the chosen
// kind at the chosen place ("Tampilkan Barang") with its purchase price as
// the cost; a code may also be typed or picked on a line of its own. A saved
// opening is shown again and may be changed and saved again while the books
// hold no other document; after that it is shown only.
//
// Keys: the date, Enter to the capital account, Enter to the first part's
// kind. The tabs open by their access keys (Alt+P, Alt+I, Alt+H, Alt+B); in
// each grid Enter walks a line (a code Enter on an empty box opens the
// picker) and commits it on its last box. Alt+S saves.
#include "opening/opening_balance.h"
#include "platform/ui/line_grid.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace bx {

class Database;
class DateBox;

class SaldoAwal : public QWidget {
    Q_OBJECT
public:
    explicit SaldoAwal(Database& db, QWidget* parent = nullptr);

    // The stock grid's columns; the invoice grids' and the account grid's.
    enum StockColumn { SNo, SKode, SNama, STempat, SJumlah, SHarga, SNilai };
    enum InvoiceColumn { INo, IKode, INama, IFaktur, ITanggal, IJatuh, IJumlah };
    enum AccountColumn { ANo, APerkiraan, ANama, ADebet, AKredit };

    LineGrid* stockGrid() const { return m_stock; }
    LineGrid* receivableGrid() const { return m_receivables; }
    LineGrid* payableGrid() const { return m_payables; }
    LineGrid* accountGrid() const { return m_accounts; }
    bool readOnly() const { return m_readOnly; }

private:
    LineGrid* invoiceGrid(const QString& name, const QString& partyEditor, const QString& pick, bool customers);
    LineGrid::Next stockEnter(int column);
    LineGrid::Next invoiceEnter(LineGrid* grid, bool customers, int column);
    LineGrid::Next accountEnter(int column);
    bool lookUpItem(int line);
    bool lookUpParty(LineGrid* grid, bool customers, int line);
    bool lookUpAccount(int line);
    bool dateCell(LineGrid* grid, int column, const QString& caption);
    void stockValue(int line);
    void showItems();
    void recompute();
    // The four parts as typed; false after a message naming the line and box.
    bool readOpening(OpeningBalance& out);
    void save();
    void load();
    void showOpening(const OpeningBalance& opening);
    void writeTemplate();
    void print();

public:
    // The four parts from a filled workbook (the "Isi dari File" button's
    // file); false when it was not taken (a message said why).
    bool fillFromFile(const QString& path);

private:
    void setReadOnly(bool readOnly);
    QString placeText(OpeningPlace place) const;

    Database& m_db;
    DateBox* m_date = nullptr;
    QLineEdit* m_modal = nullptr;
    QLineEdit* m_modalName = nullptr;
    QPushButton* m_modalButton = nullptr;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_place = nullptr;
    QPushButton* m_show = nullptr;
    LineGrid* m_stock = nullptr;
    LineGrid* m_receivables = nullptr;
    LineGrid* m_payables = nullptr;
    LineGrid* m_accounts = nullptr;
    QLineEdit* m_totalStock = nullptr;
    QLineEdit* m_totalReceivables = nullptr;
    QLineEdit* m_totalPayables = nullptr;
    QLineEdit* m_totalDebit = nullptr;
    QLineEdit* m_totalCredit = nullptr;
    QLineEdit* m_capital = nullptr;
    QLabel* m_state = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_template = nullptr;
    QPushButton* m_fromFile = nullptr;
    QPushButton* m_print = nullptr;
    bool m_readOnly = false;
    qint64 m_loadedId = 0;  // the stored opening shown when opened (0: none), carried by every save
};

}  // namespace bx
