#pragma once
// The purchase screen "Transaksi Pembelian": one window with three entry
// frames, of which one is visible (purchase `Frame1`, order `Frame11`, return
// `Frame111`), and the shared panel `Frame4` with the kind of transaction,
// the means of payment, the chosen bank, the BG amounts and a clock.
//
// Each frame owns its line grid (current line and count), its chosen bank and
// its BG draft: pickers and dialogs opened for a frame hand back to that
// frame and to the line they were opened for, whatever is visible by then.
// The computations live in purchases/purchase_entry.h.
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"
#include "platform/ui/line_grid.h"
#include "purchases/purchase_entry.h"
#include "purchases/purchase_list.h"
#include "purchases/purchase_order.h"
#include "purchases/purchase_return.h"

#include <QGroupBox>
#include <QWidget>
#include <map>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace bx {

class Database;
class TPembelian;
class UnitChooser;

// What every frame holds for itself.
struct PurchaseFrameState {
    PurchaseFrame which = PurchaseFrame::Purchase;
    QGroupBox* frame = nullptr;
    QWidget* body = nullptr;   // everything under the rights cover
    QWidget* cover = nullptr;  // "Pembatasan hak akses"
    LineGrid* grid = nullptr;
    UnitChooser* units = nullptr;  // its list List1 / List10 / List11
    QLineEdit* nomor = nullptr;
    QDateEdit* date = nullptr;
    QLineEdit* dateText = nullptr;
    QLineEdit* kode = nullptr;
    QLineEdit* nama = nullptr;
    QLineEdit* ket = nullptr;
    QPushButton* supplierPick = nullptr;
    QRadioButton* optKas = nullptr;
    QRadioButton* optBank = nullptr;
    QRadioButton* optBg = nullptr;
    QPushButton* save = nullptr;
    QPushButton* print = nullptr;
    QPushButton* fresh = nullptr;
    QPushButton* quit = nullptr;
    QLineEdit* subtotal = nullptr;
    QLineEdit* freight = nullptr;
    QLineEdit* vat = nullptr;  // none on the order frame
    QLineEdit* totals = nullptr;
    QLineEdit* paid = nullptr;  // tjumlah / txtuangmuka0 / tjumlahR
    QLineEdit* rest = nullptr;
    // The supplier's tax invoice (none on the order frame).
    QLineEdit* taxNo = nullptr;
    QLineEdit* taxDate = nullptr;
    QLineEdit* taxMonth = nullptr;  // "Masa Kredit": the purchase frame's only
    ChosenBank bank;
    BgDraft bg;
    QString bgNilai;  // what the BG dialog last showed for this frame
    QString bgSisa;
    bool allowed = true;
};

class TPembelian : public QWidget {
    Q_OBJECT
public:
    // The columns of the three frames' grids (the order and return grids end
    // at the line total).
    enum Col { ColNo = 0, ColKode, ColNama, ColJumlah, ColSatuan, ColHarga, ColTotal, ColDpp, ColPpn };

    explicit TPembelian(Database& db, QWidget* parent = nullptr);
    ~TPembelian() override;

    // Combo1: "Transaksi Pembelian", "Order Pembelian" or "Retur Pembelian".
    void chooseFrame(const QString& text);
    // Combo2: "Kas", "Bank" or "BG" for the visible frame.
    void choosePayment(const QString& text);

    // clear / clear0 / clear1.
    void clear();
    void clear0();
    void clear1();

    // The totals routines of the three frames.
    void htotal();
    void htotal0();
    void htotal1();

    PurchaseFrameState& purchaseFrame() { return m_f[0]; }
    PurchaseFrameState& orderFrame() { return m_f[1]; }
    PurchaseFrameState& returnFrame() { return m_f[2]; }
    const PurchaseSettings& settings() const { return m_settings; }
    PurchaseKind kind() const;

    // The purchase frame's lines (the line being typed counts once its
    // item has been accepted) and the totals as shown.
    std::vector<PurchaseEntryLine> purchaseLines() const;
    std::vector<PurchaseEntryLine> linesOf(const PurchaseFrameState& f) const;
    PurchaseTotals shownTotals() const;
    // The purchase frame as the save reads it: the boxes as shown, the
    // lines (the one being typed once its item was accepted), the frame's
    // own bank and BG.
    PurchaseDocument purchaseDocument() const;

    // The hand-back of the goods of another warehouse: the lines go into
    // columns 1 to 6, "Transfer" is ticked (no item prices while it is) and
    // the totals follow; the editors stand on the line after them.
    // `asal`/`nomor` name the fetched transfer, which the save marks taken.
    void takeTransfer(const std::vector<PurchaseEntryLine>& lines, const QString& asal = {}, const QString& nomor = {});
    // The hand-back of the sales list's transfer mode: the transfer's sender
    // and number, one QVariantMap per line (kode, nama, jumlah, satuan,
    // harga, total).
    Q_INVOKABLE void takeTransferLines(const QString& asal, const QString& nomor, const QVariantList& lines);
    // Asked before a transfer is taken over: a purchase being typed would be
    // replaced, so the user is asked first; true when it may be.
    Q_INVOKABLE bool mayReplacePurchase();

    // Purchase orders (tpembelian_order.cpp): the order frame as its save
    // reads it, and an order of the order list loaded for editing ("Edit").
    PurchaseOrderDocument orderDocument() const;
    void editOrder(const StoredPurchaseOrder& order);
    bool editingOrder() const { return m_editingOrder; }

    // Purchase list (tpembelian_list.cpp): the list opened for the purchase
    // an adjustment refers to, that purchase written into the frame, and the
    // merge of the purchase frame's lines ("...").
    void pickAdjustment();
    void takeAdjustment(const QString& nomor);
    void mergeLines();

    // Purchase returns (tpembelian_return.cpp): the return frame's save and
    // print, "Potong Hutang" with the payable picker, the goods of an earlier
    // purchase taken from the purchase list (what is left of each line, any
    // part of it returned) or the purchase named by its number typed, and
    // the stock checks of the return (`Cekjumlah2`) and of an adjustment
    // (`cekjumlah`).
    void wireReturns();
    PurchaseReturnDocument returnDocument() const;
    void saveReturn();
    void printReturn();
    void cutPayable();
    void pickWholeReturn();
    void takeWholeReturn(const QString& nomor);
    void clearWholeReturn();
    void checkStock(StockCheckKind kind);
    // The `dpembelian` line return row `line` was taken from (0: typed).
    qint64 returnLineOf(int line) const;

    // Receiving a purchase order (tpembelian_receipt.cpp): the order list's
    // "Pilih" takes the open order `noPo` into the purchase frame as "Dari
    // Order" (false, with the frame as it was, when it cannot be read); each
    // row keeps the order line it came from (0: none).
    bool takePurchaseOrder(const QString& noPo);
    qint64 orderLineOf(int line) const;

public slots:
    // Wired by the save of each document.
    void onSimpan();
    void onCetak();
    void onPreview();

private:
    void buildPanel();
    void buildPurchaseFrame();
    void buildOrderFrame();
    void buildReturnFrame();
    void buildGrid(PurchaseFrameState& f, const QString& gridName, const QStringList& editors, bool purchase);
    void wireCommon(PurchaseFrameState& f, const QString& pickButton);
    void clearFrame(PurchaseFrameState& f);
    void applyRights();

    // Line entry.
    LineGrid::Next onEnter(PurchaseFrameState& f, int column);
    bool acceptCode(PurchaseFrameState& f);
    // The supplier code typed into the frame's box, looked up: the name
    // follows and the focus goes on; an unknown code is said so.
    bool takeTypedSupplier(PurchaseFrameState& f, QLineEdit* next);
    // The purchase frame's supplier brings its credit terms: the due date
    // shown is the purchase's date plus them (dueDateByTerms) until the user
    // picks one, which is then kept.
    void supplierTermsTaken(PurchaseFrameState& f, int termin);
    void showDueByTerms();
    bool commitCell(PurchaseFrameState& f, int column);
    void fillFromItem(PurchaseFrameState& f, int line, const PurchaseItem& item, bool editorsToo);
    void hitungbaris(PurchaseFrameState& f);
    // A line's tax base and VAT; a failure is shown by splitLine and thrown by splitLineOf.
    void splitLine(PurchaseFrameState& f, int line);
    void splitLineOf(PurchaseFrameState& f, int line);
    void pickItem(PurchaseFrameState& f, int line);
    // The unit chooser of a frame's grid: one of the item's two units
    // (written as the item has it), another refused with a message.
    void addUnits(PurchaseFrameState& f);
    void totalsOf(PurchaseFrameState& f);
    bool lineHasItem(const PurchaseFrameState& f, int line) const;
    // The lines a save reads: the committed ones and the one being typed
    // once its item was accepted.
    int shownLines(const PurchaseFrameState& f) const;
    void toggleDiscount();
    void applyDiscount();
    void cancelDiscount();
    void toggleLineTotal();
    void applyLineTotal();
    void cancelLineTotal();

    // Kinds, pickers and payment.
    void setKind(PurchaseKind kind);
    void fromOrder();
    void pickSupplier(PurchaseFrameState& f, const QString& button, QLineEdit* next);
    void paymentChosen(PurchaseFrameState& f, int option);
    void pickBank(PurchaseFrameState& f);
    void payByBg(PurchaseFrameState& f);
    void showBankPanel(const PurchaseFrameState& f);
    void typedAmount(PurchaseFrameState& f, QLineEdit* edit);
    // The key handling of the frame's freight, VAT and payment boxes.
    void hookAmounts(PurchaseFrameState& f);
    void refundEntered();
    void openList(const QString& screen);
    PurchaseFrameState& visible();

    // Purchase orders (tpembelian_order.cpp).
    void wireOrderFrame();
    void orderFrameCleared();
    void saveOrder();
    void updateOrder();
    void printOrder();
    bool m_editingOrder = false;

    // Purchase returns (tpembelian_return.cpp).
    // The purchase typed into `Text51` named (empty: none); false with the
    // refusal shown when it cannot be.
    bool nameReturnPurchase(const QString& nomor);
    // Freight and VAT of a return naming its purchase follow its goods
    // whenever their total changes (one typed by hand stays until then).
    void followReturnCharges();
    // The note on a return with VAT that names no purchase.
    void showReturnVatNote();
    // The price of return row `line` taken from a purchase line, in the
    // unit the row shows; nullopt for a typed row.
    std::optional<double> returnLinePrice(int line) const;

    // Receiving a purchase order (tpembelian_receipt.cpp).
    LineGrid::Next cekorder(PurchaseFrameState& f);
    bool receivingOrder() const;  // "Dari Order" with its order taken
    double orderFreight() const;  // the order's freight for the rows as they stand
    // The freight box of the purchase frame applied (however it was left):
    // on a purchase from an order a figure typed stands from now on, an
    // emptied box gives the freight back to the order's proposal.
    void freightApplied();
    std::map<quint64, qint64> m_orderLines;  // purchase grid line key -> `dorbeli.ID`
    // The freight of a purchase from an order is the clerk's (typed) or the
    // stored purchase's, not the order's proposal: totals keep it.
    bool m_orderFreightKept = false;
    QString m_orderFreightShown;  // the freight as the totals last showed it

    Database& m_db;
    PurchaseSettings m_settings;
    double m_freightRate = 0;
    double m_vatRate = 0;
    PurchaseFrameState m_f[3];
    PurchaseKind m_kind = PurchaseKind::Direct;

    QComboBox* m_combo1;
    QComboBox* m_combo2;
    QGroupBox* m_bankPanel;    // Frame12
    QLineEdit* m_bankName;     // Text6
    QPushButton* m_bankAgain;  // Command3
    QGroupBox* m_bgPanel;      // Frame19
    QLineEdit* m_bgValue;      // Text9
    QLineEdit* m_bgRest;       // Text13
    QLabel* m_clock;           // Label48
    QTimer* m_timer;
    QCheckBox* m_optbaru;     // hidden: the visible frame's BG is passed on
    QLineEdit* m_bgKey;       // Text7, hidden
    QCheckBox* m_transfer;    // Check2, hidden
    QString m_transferAsal;   // the transfer taken over (sender, number);
    QString m_transferNomor;  // empty when the purchase is not one
    QCheckBox* m_check3;      // hidden, ticked by each clear

    // Purchase frame.
    QRadioButton* m_optBeli;
    QRadioButton* m_optOrder;
    QRadioButton* m_optAdjust;
    QLineEdit* m_ref;             // txtref
    QLineEdit* m_orderNo;         // Text5
    QPushButton* m_orderPick;     // Command2
    QLineEdit* m_adjustNo;        // Text4
    QPushButton* m_adjustPick;    // Command1
    QDateEdit* m_due;             // DTPicker2
    QLineEdit* m_dueText;         // Text3
    int m_terms = 0;              // the purchase frame's supplier's credit terms, in days
    bool m_dueTyped = false;      // the due date was chosen by the user
    bool m_settingDue = false;    // the screen itself sets the due date
    QLineEdit* m_freightRateBox;  // tBiaya
    QLineEdit* m_vatRateBox;      // tPPn
    QLineEdit* m_advance;         // txtuangmuka
    QWidget* m_discountRow;
    QLineEdit* m_discount;    // diskon
    QLabel* m_discountChain;  // Label47
    QWidget* m_totalRow;
    QLineEdit* m_typedTotal;    // txttotbeli
    QPushButton* m_preview;     // Command7
    QPushButton* m_stockCheck;  // cekjumlah
    QGroupBox* m_warehouse;     // Frame14

    // Order frame.
    QLineEdit* m_ref0;
    QDateEdit* m_delivery;
    QLineEdit* m_deliveryText;
    QLineEdit* m_validity;  // Text60

    // Return frame.
    QCheckBox* m_wholeReturn;             // Check1
    QPushButton* m_wholePick;             // Command21
    QLabel* m_wholeLabel;                 // Label44
    QLineEdit* m_wholeNo;                 // Text51
    QLineEdit* m_wholeCount;              // Text8
    QPushButton* m_cutPayable;            // cmdhutangR
    QPushButton* m_cutAsk;                // Command6
    QLineEdit* m_payableNo;               // txthutangR
    QPushButton* m_stockCheck2;           // Cekjumlah2
    QLabel* m_returnVatNote;              // LabelPPNRetur: a return naming no purchase
    QLabel* m_returnVatFigure = nullptr;  // LabelTarifPPN1: the goods' share beside a VAT off it
    // The `dpembelian` line of each return row taken from the purchase
    // (return grid line key -> id), the purchase named and its pick.
    std::map<quint64, qint64> m_returnLines;
    std::optional<PurchaseReturnBasis> m_returnBasis;
    std::optional<ReturnPick> m_returnPick;
    double m_returnChargesFor = -1;  // the goods total the charges shown were proposed for
};

}  // namespace bx
