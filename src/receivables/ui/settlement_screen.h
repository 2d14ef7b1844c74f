#pragma once
// The frame of the receipt screen `bpiutang` and the payment screen
// `bhutang`, one piece for both: a party's open items in the allocation grid,
// the amount now paid typed row by row in the floating editor `bayar`, the
// means (cash, the frame's own bank, the frame's own BG draft), the save
// (receivables/settlement.h), the slip and the sub-ledger. What differs is
// the wording: captions, names, the party, the BG dialog, which extras the
// screen has (the receipt's "Refresh", remark search and sub-ledger filter)
// and the payment's refusal of an amount above an item's rest. The second
// mode, the manual item, is its own frame (manual_frame.h) sharing the
// screen's means list and bank box.
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"
#include "masterdata/parties.h"
#include "receivables/settlement.h"
#include "receivables/ui/manual_frame.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace bx {

class Database;

struct SettlementScreenWording {
    SettlementKind kind;
    PartyKind party;
    QString objectName;                                    // "bpiutang" / "bhutang"
    QString title;                                         // the window's caption
    QStringList modes;                                     // `Combo1`: the manual item, then the settlement
    QString frameTitle;                                    // `Frame1`
    QString partyCaption;                                  // "Pelanggan" / "Pemasok"
    QString gridName;                                      // "flexgrid" / "FlexGrid"
    std::vector<int> widths;                               // the grid's columns in pixels
    QString owedName, owedCaption, restName, restCaption;  // the totals beside "Jumlah Bayar"
    QString noParty;                                       // the prints' and the history's refusal without a party
    QString bukuBantuName;                                 // the "Buku Bantu" button's name
    QString historyOpener;                                 // the report screen's opener of the payment history
    QString reminderScreen;                                // the reminder screen
    bool receiptExtras;                                    // "Refresh", the remark search, the sub-ledger filter
    QString allItemsOpener;                                // receiptExtras: the filter's "all items" opener
    ManualFrameWording manual;                             // the second mode, the manual item
};

class SettlementScreen : public QWidget {
public:
    SettlementScreen(Database& db, SettlementScreenWording wording, QWidget* parent = nullptr);
    ~SettlementScreen() override;

    // The grid cursor: the row being edited and the number of loaded items.
    int currentRow() const { return m_row; }
    int loadedCount() const { return m_count; }
    // `Combo1`: 0 the manual item, 1 the settlement.
    void chooseMode(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A new settlement; `fresh`: nothing typed so far counts (not when the
    // code the user typed is about to be loaded).
    void readyNew(bool fresh = true);
    void readyLayout();
    void refit();
    // The grid's columns wide enough for what they hold.
    void fitGrid();
    void showItems(const std::vector<OpenItem>& items, bool byNumber);
    void pickParty();
    // The open items of `p` into the grid; false (a message said why) when none load.
    bool loadParty(const PickedParty& p);
    // What another party's items leave as it is or fill themselves: the
    // party's code, name and remark, the date.
    QList<QWidget*> partyBoxes() const;
    // The code typed into `txtkode`: an active party's items are loaded
    // (true); an unknown or empty code opens the picker on Enter, and is put
    // back to the loaded party's code when the box is left.
    bool enterCode(bool viaEnter);
    void refresh();
    void search();
    void chooseMeans(int index);
    void onKas();
    void onBank();
    void onBg();
    void pickBank();
    void placeEditor(int row);
    void enterAmount();
    // The amount typed on the current row as Enter takes it; nullopt after a refusal.
    std::optional<double> typedAmount();
    void applyAmount(double amount);
    // What was typed on the row (not only passed over) taken as Enter takes
    // it, without moving on; false when it was refused (the editor keeps the
    // focus).
    bool applyTypedRow();
    // Up (-1) and Down (+1) in the amount editor.
    void stepAmount(int delta);
    void onGridClick(int row);
    // Column 5 and the totals from column 4; false (and a message) when a
    // row's amount does not read as a number.
    bool recompute();
    void onSimpan();
    void onCetak();
    void printLedger();
    void onTampilkan();
    void onHistori();
    void openReportOpener(const QString& opener);
    double amountAt(int row, int column) const;
    QString prefix() const;
    QString itemWord() const;

    Database& m_db;
    const SettlementScreenWording m_w;
    QGroupBox* m_frame1;  // the settlement
    ManualFrame* m_manual;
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
    QTableWidget* m_grid;
    QLineEdit* m_bayar;
    QLineEdit* m_towed;
    QLineEdit* m_tbayar;
    QLineEdit* m_srest;
    QRadioButton* m_optkas;
    QRadioButton* m_optbank;
    QRadioButton* m_optbg;
    QLineEdit* m_sKet = nullptr;
    QPushButton* m_simpan;
    QPushButton* m_cetak;
    QPushButton* m_bukuBantu;
    QPushButton* m_histori;   // Command10
    QPushButton* m_reminder;  // Command13
    QGroupBox* m_frame6 = nullptr;
    QRadioButton* m_option1 = nullptr;
    QRadioButton* m_option2 = nullptr;
    QPushButton* m_tampilkan = nullptr;  // Command12

    int m_row = 1;         // the row being edited (1-based; row 0 holds the headings)
    int m_count = 0;       // loaded items
    QString m_loadedKode;  // the party whose items the grid shows
    bool m_saved = false;  // the payments shown are stored: closing drops nothing
    ChosenBank m_bank;
    BgDraft m_bg;
    QPointer<QWidget> m_bgDialog;
};

}  // namespace bx
