#pragma once
// The sales entry screen "Transaksi Penjualan" (`Tpenjualan`): the frame
// chooser `Combo1` (sale, order, return), the payment way `Combo2`, the clock
// `Label45`, and the sale frame `Frame1`: header, the line grid with its
// floating editors, the discount box, totals, payment and the customer's
// credit view. The order and return frames plug in with their own screens'
// work; until then their frames stand empty.
//
// The frame owns its grid cursor, its chosen bank and its BG data: pickers
// and dialogs opened for it hand back to it (and to the line that asked).
// A line priced below its cost, with the below-cost check on, waits for a
// supervisor's answer (below_cost.h); the line editors are locked meanwhile
// and an allowed line keeps its approval for the save.
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"
#include "masterdata/items.h"
#include "platform/ui/line_grid.h"
#include "sales/below_cost.h"
#include "sales/sale_delivery.h"
#include "sales/sale_lines.h"
#include "sales/sale_save.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace bx {

class Database;
class Konfirmasi;
class Konfirmasi2;
class SalesReturnFrame;
class SalesOrderFrame;
class UnitChooser;
struct PickedParty;

class Tpenjualan : public QWidget {
    Q_OBJECT
public:
    // Grid columns of the sale frame.
    enum Col { ColNo = 0, ColKode, ColNama, ColJumlah, ColSatuan, ColHarga, ColTotal, ColDisc, ColAsli };

    explicit Tpenjualan(Database& db, QWidget* parent = nullptr);
    ~Tpenjualan() override;

    // Combo1: "Transaksi Penjualan", "Order Penjualan" or "Retur Penjualan".
    void switchFrame(const QString& text);
    // Whether what the frame shown holds may go for another document put in
    // its place (asked as closing would ask).
    bool mayReplaceShown();
    // "Transaksi Baru": a new sale (reference, source-sale number and the
    // dates are kept).
    void clear();
    // Totals from the grid; the rest follows.
    void htotal();
    // The current line priced from its unit at the chosen level.
    void tunit();
    // Payment way of the shown frame, as Combo2 chooses it.
    void choosePayment(SalePayment way);

    PriceOption priceLevel() const;
    SaleType saleType() const;
    SalePayment payWay() const;
    LineGrid* grid() const { return m_grid; }
    // Lines 1..count as the grid shows them.
    std::vector<SaleGridLine> lines() const;
    // The below-cost approval of a line (requestId 0: none).
    LineApproval approvalOf(int line) const;
    const SaleTotals& totals() const { return m_totals; }
    const ChosenBank& chosenBank() const { return m_bank; }
    const BgDraft& bgDraft() const { return m_bg; }
    // The sale as the frame holds it now, for the save and the preview.
    SaleDocument saleDocument() const;
    // The request of this screen waiting for a supervisor (0: none).
    qint64 pendingRequest() const { return m_request; }

    // The clerk's answer windows report back here.
    void approvalAnswered();   // "OK, sudah di konfirmasi"
    void approvalAbandoned();  // the waiting window or the busy notice closed
    void retryApproval();      // "Mencoba Konfirmasi"

    QSize sizeHint() const override;

public slots:
    // The sale's save, preview, print and the restore of the last preview.
    void onSimpan();
    void onPreview();
    void onCetak();
    void onRestorePreview();

    // Sales orders: the order frame inside `Frame11`.
    SalesOrderFrame* orderFrame() const { return m_orderFrame; }

    // Delivering a sales order (tpenjualan_delivery.cpp).
public:
    // The order list's delivery pick: a "Dari Order" sale of the order's
    // remainders, each grid row tied to its order line. False (nothing
    // changed) while a line of the frame waits for its price approval.
    bool fillFromOrder(const OrderForDelivery& order);
    // "Cek Jmlh Stok": the lines summed per item against the warehouse.
    void cekJumlahStok();
    // The order line a grid line delivers on (0: none).
    qint64 orderLineIdOf(int line) const;

private:
    bool cekorder();
    void resetDelivery();
    QHash<quint64, qint64> m_orderLines;  // grid line key -> `dorjual` ID
    bool m_shortageAccepted = false;      // Check4 unticked

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static QString pesan();

    void buildSaleFrame(QWidget* frame);
    void readSettings();
    void applyRights();
    void nomorjual();
    void selectSaleType(SaleType type, bool openList);
    void openOrderList();
    void openSalesList();
    void pickCustomer();
    // Fills the customer's code, name, salesman and credit; false (after a
    // message) when the credit cannot be read.
    bool takeCustomer(const PickedParty& p);
    // The due date shown is the sale's date plus the customer's terms
    // (dueDateByTerms) until the user picks one: a picked due date is kept.
    void showDueByTerms();
    void pickSalesman();
    void pickItemFor(int line);
    void pickBank();
    void openBgDialog();
    void fillLine(int line, const SaleItem& item);
    LineGrid::Next onEnter(int column);
    LineGrid::Next enterCode();
    LineGrid::Next enterUnit();
    LineGrid::Next enterPrice();
    bool commitCell(int column);
    bool cekstok();
    // A unit taken from the unit list.
    void chooseUnit(bool viaEnter);
    void toggleDiscount();
    void applyDiscountBox();
    void commitCurrentLine();
    void resetPriceToLevel();
    void lockEditors(bool locked);
    void askApproval(const SaleItem& item);
    void finishApproval();
    void mergeLines();
    void showTotals();
    void freightEntered();
    void vatEntered();
    QString paymentEntered();
    void goodsTotalChanged();
    void check3Toggled(bool on);
    double cellNumber(int line, int column) const;
    int filledLines() const;

    Database& m_db;
    // Settings read at load.
    bool m_cekHarga = false;
    bool m_multiGudang = false;
    bool m_stockLimited = false;
    int m_barcode = 0;
    std::optional<double> m_vatPercent;
    std::optional<double> m_freightPercent;
    QString m_prefix = QStringLiteral("ST");

    SaleTotals m_totals;
    QString m_saved;  // the number of the sale on screen once it is saved
    ChosenBank m_bank;
    BgDraft m_bg;
    QPointer<QWidget> m_bgDialog;
    QHash<quint64, LineApproval> m_approvals;  // by line key
    qint64 m_request = 0;
    quint64 m_requestLine = 0;
    BelowCostRequest m_asked;  // what the waiting or busy request asks for
    QPointer<Konfirmasi> m_wait;
    QPointer<Konfirmasi2> m_busy;
    bool m_settingPayment = false;

    QComboBox* m_combo1;
    QComboBox* m_combo2;
    QLabel* m_clock;  // Label45
    QGroupBox* m_frame1;
    QGroupBox* m_frame11;
    QGroupBox* m_frame111;
    QWidget* m_saleBody;
    QGroupBox* m_frame17;
    // Header.
    QLineEdit* m_nomor;
    QDateEdit* m_date;
    QLineEdit* m_dateText;  // Text2
    QLineEdit* m_kode;
    QLineEdit* m_nama;
    QPushButton* m_pickCustomer;  // Command4
    QLineEdit* m_sales;           // TxtSales
    QLineEdit* m_ket;
    QLineEdit* m_ref;
    QRadioButton* m_optJual;
    QRadioButton* m_optOrder;
    QRadioButton* m_optAdjust;  // Option1
    QLineEdit* m_orderNo;       // Text5
    QPushButton* m_orderList;   // Command2
    QLineEdit* m_sourceNo;      // Text4
    QPushButton* m_salesList;   // Command1
    QDateEdit* m_due;
    QLineEdit* m_dueText;       // Text3
    int m_terms = 0;            // the customer's credit terms, in days
    bool m_dueTyped = false;    // the due date was chosen by the user
    bool m_settingDue = false;  // the screen itself sets the due date
    QGroupBox* m_frame14;
    QRadioButton* m_levels[4];  // Option2..Option5
    QCheckBox* m_check3;
    // Lines.
    LineGrid* m_grid;
    QLineEdit* m_tkode;
    QLineEdit* m_tnama;
    QLineEdit* m_jumlah;
    QLineEdit* m_unit;  // Text1
    QLineEdit* m_jual;
    UnitChooser* m_units = nullptr;  // its list List1
    QLineEdit* m_diskon;
    QLabel* m_label49;
    QLabel* m_label50;
    QLabel* m_chain;  // Label51
    // Totals and payment.
    QLineEdit* m_total;
    QLabel* m_freightCaption;  // Label7
    QLineEdit* m_biaya;
    QLineEdit* m_biayaPct;  // tBiaya
    QLabel* m_label52;
    QLabel* m_vatCaption;  // Label37
    QLineEdit* m_ppn;
    QLineEdit* m_ppnPct;  // tPPn
    QLabel* m_label53;
    // Beside a charge typed by hand that the goods moved away from its rate:
    // the rate's figure (Label54 freight, Label55 VAT; hidden otherwise).
    QLabel* m_biayaByRate = nullptr;
    QLabel* m_ppnByRate = nullptr;
    QLineEdit* m_grandTotal;  // totals
    QLineEdit* m_bayar;       // tjumlah
    QLineEdit* m_uangMuka;
    QLineEdit* m_sisa;
    QRadioButton* m_optKas;
    QRadioButton* m_optBank;
    QRadioButton* m_optBg;
    QGroupBox* m_frame12;
    QLineEdit* m_bankName;         // Text6
    QPushButton* m_pickBankAgain;  // Command3
    QGroupBox* m_frame20;
    QLineEdit* m_bgRest;   // Text9
    QLineEdit* m_limit;    // Bkredit
    QLineEdit* m_open;     // TPiutang
    QLineEdit* m_overdue;  // TPiutangJT
    // Buttons.
    QPushButton* m_simpan;     // cmdSimpanPenj
    QPushButton* m_preview;    // Command5
    QPushButton* m_cetak;      // cmdcetak
    QPushButton* m_restore;    // cmdambilpreview
    QPushButton* m_merge;      // Command8
    QPushButton* m_cekJumlah;  // cekjumlah

    // The return frame, embedded in Frame111.
    SalesReturnFrame* m_returnFrame = nullptr;
    // Sales orders.
    SalesOrderFrame* m_orderFrame = nullptr;
};

}  // namespace bx
