#pragma once
// The receipt screen "Penerimaan Piutang" (`bpiutang`): a customer's open
// receivables in the allocation grid `flexgrid`, the amount now paid typed
// row by row in the floating editor `bayar`, and the save by cash, bank or
// BG (receivables/receipt.h); the slip `DataReport9` and the sub-ledger
// `tPiutangR3`. The frame keeps its own grid cursor, bank and BG draft.
// "Transaksi Piutang" (the manual receivable) is listed but not yet built.
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"
#include "masterdata/parties.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace bx {

class Database;

class Bpiutang : public QWidget {
public:
    explicit Bpiutang(Database& db, QWidget* parent = nullptr);
    ~Bpiutang() override;

    // The grid cursor: the row being edited and the number of loaded items.
    int currentRow() const { return m_row; }
    int loadedCount() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readyNew();
    void readyLayout();
    void showItems(const std::vector<OpenItem>& items, bool byNumber);
    void pickCustomer();
    void refresh();
    void search();
    void chooseMeans(int index);
    void onKas();
    void onBank();
    void onBg();
    void pickBank();
    void placeEditor(int row);
    void enterAmount();
    void onGridClick(int row);
    // Column 5 and the totals from column 4; false (and a message) when a
    // row's amount does not read as a number.
    bool recompute();
    void onSimpan();
    void onCetak();
    void onTampilkan();
    void onHistori();
    void openReportOpener(const QString& opener);
    double amountAt(int row, int column) const;

    Database& m_db;
    QComboBox* m_combo1;
    QComboBox* m_combo2;
    QGroupBox* m_frame12;
    QLineEdit* m_bankName;  // Text6
    QLineEdit* m_nomor;
    QDateEdit* m_date;
    QLineEdit* m_dateText;  // Text5
    QLineEdit* m_kode;
    QPushButton* m_pick;  // Command2
    QLineEdit* m_nama;
    QLineEdit* m_ket;
    QTableWidget* m_grid;  // flexgrid
    QLineEdit* m_bayar;
    QLineEdit* m_tpiutang;
    QLineEdit* m_tbayar;
    QLineEdit* m_spiutang;
    QRadioButton* m_optkas;
    QRadioButton* m_optbank;
    QRadioButton* m_optbg;
    QLineEdit* m_sKet;
    QPushButton* m_simpan;
    QPushButton* m_cetak;
    QPushButton* m_bukuBantu;  // Command9
    QPushButton* m_histori;    // Command10
    QPushButton* m_reminder;   // Command13
    QGroupBox* m_frame6;
    QRadioButton* m_option1;
    QRadioButton* m_option2;
    QPushButton* m_tampilkan;  // Command12

    int m_row = 1;    // the row being edited (1-based; row 0 holds the headings)
    int m_count = 0;  // loaded items
    ChosenBank m_bank;
    BgDraft m_bg;
    QPointer<QWidget> m_bgDialog;
};

}  // namespace bx
