#pragma once
// The order frame of the sales screen ("Isi Data Order Penjualan", inside
// `Frame11` of Tpenjualan): header, the seven-column line grid with its
// floating editors, totals, the down payment and its way, and the buttons of
// a new order, a correction ("Edit" of the order list, saved by `cmdupdate`)
// and a further down payment (the list's `cmdPilihOrder`, saved by
// `cmdUpdateUM`).
//
// The frame owns its grid cursor, its chosen bank and its BG data: the item,
// customer and bank pickers and the BG dialog hand back to it. Order lines
// look items up by code only and price them at `harga_jual` (small unit) or
// `harga_jualBig` (big unit), without discounts.
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"
#include "platform/ui/line_grid.h"
#include "sales/sales_order.h"

#include <QPointer>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bx {

class Database;
struct SaleItem;
class UnitChooser;

class SalesOrderFrame : public QWidget {
    Q_OBJECT
public:
    enum Col { ColNo = 0, ColKode, ColNama, ColJumlah, ColSatuan, ColHarga, ColTotal };
    enum class Mode { New, Correction, DownPayment };

    explicit SalesOrderFrame(Database& db, QWidget* parent = nullptr);

    // "Transaksi Baru": a new order (leaves the further-payment mode).
    void clear1();
    // Totals from the grid, the freight and the down payment.
    void htotalo();
    // The current line's price from its unit, and its total.
    void tunito();
    // The down payment's way, as "Cara Bayar" chooses it.
    void choosePayment(OrderPayment way);
    OrderPayment payWay() const;

    // The order list's "Edit": the order into the frame for a correction.
    bool loadForCorrection(const QString& noSo);
    // The order list's `cmdPilihOrder`: the version into the frame for a
    // further down payment.
    bool loadForDownPayment(const QString& noSo);

    Mode mode() const { return m_mode; }
    LineGrid* grid() const { return m_grid; }
    int filledLines() const;
    const ChosenBank& chosenBank() const { return m_bank; }
    const BgDraft& bgDraft() const { return m_bg; }
    SalesOrderDocument orderDocument() const;
    OrderDownPayment downPayment() const;
    SalesOrderCorrection correction() const;

public slots:
    void onSimpan();       // cmdsimpan1
    void onUpdate();       // cmdupdate
    void onUpdateUM();     // cmdUpdateUM
    void onCetak();        // cmdcetak1
    void onHistory();      // cmdDaftarTransaksi
    void openOrderList();  // cmdQ

signals:
    // "Keluar", or a correction saved: the whole sales screen closes.
    void closeRequested();
    // The way the frame now holds ("Kas", "Bank", "BG"), for "Cara Bayar".
    void paymentShown(const QString& way);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nomororder();
    void pickCustomer();
    void pickItemFor(int line);
    void pickBank();
    void openBgDialog();
    void fillLine(int line, const SaleItem& item);
    LineGrid::Next onEnter(int column);
    bool commitCell(int column);
    // A unit taken from the unit list.
    void chooseUnit(bool viaEnter);
    void lockForDownPayment(bool locked);
    void showPaymentWay(OrderPayment way);
    double amount(const QLineEdit* box) const;
    double cellNumber(int line, int column) const;
    std::vector<SalesOrderLine> gridLines() const;
    template <typename Document>
    void readBoxes(Document& d) const;
    template <typename Document>
    void readPayment(Document& d) const;
    bool readStored(const QString& noSo, std::optional<SalesOrderHeader>& h,
                    std::vector<SalesOrderLineRow>& rows) const;
    // The stored order's head boxes and lines; `remainderTotals`: a line's
    // total is what is left of it at its price, else its stored total.
    void showStored(const SalesOrderHeader& h, const std::vector<SalesOrderLineRow>& rows, bool remainderTotals);
    void refreshLineTotals();

    Database& m_db;
    Mode m_mode = Mode::New;
    ChosenBank m_bank;
    BgDraft m_bg;
    QPointer<QWidget> m_bgDialog;
    bool m_settingPayment = false;

    QLineEdit* m_nomor;           // txtnomor1
    QDateEdit* m_date;            // DTPicker11
    QLineEdit* m_dateText;        // Text21
    QLineEdit* m_kode;            // txtkode1
    QLineEdit* m_nama;            // txtnama1
    QPushButton* m_pickCustomer;  // Command41
    QLineEdit* m_ref;             // txtref1
    QLineEdit* m_ket;             // txtket1
    QLineEdit* m_masa;            // Text61
    QDateEdit* m_kirim;           // DTPicker21
    QLineEdit* m_kirimText;       // txtkirim1
    QLineEdit* m_chosen;          // Text10
    QPushButton* m_cmdQ;
    QLineEdit* m_kdOrder;   // txtKdOrder
    QLineEdit* m_tglOrder;  // txtTglOrder
    LineGrid* m_grid;
    QLineEdit* m_tkode;       // tkode1
    QLineEdit* m_jumlah;      // txtjumlah1
    QLineEdit* m_unit;        // Text11
    QLineEdit* m_jual;        // jual0
    QPushButton* m_remove;    // tombol1
    UnitChooser* m_units;     // its list List11
    QLineEdit* m_total;       // txttotal1
    QLabel* m_freightCaption;
    QLineEdit* m_biaya;     // txtbiaya1
    QLineEdit* m_totals;    // totals1
    QLineEdit* m_uangMuka;  // txtuangmuka1
    QLineEdit* m_sisa;      // txtsisa1
    QLabel* m_terbayar;     // lblTerbayar
    QLineEdit* m_kurang;    // txtKurang
    QWidget* m_frame9;
    QRadioButton* m_optKas;   // optkas1
    QRadioButton* m_optBank;  // Optbank1
    QRadioButton* m_optBg;    // optbg1
    QLabel* m_bankName;
    QPushButton* m_simpan;    // cmdsimpan1
    QPushButton* m_cetak;     // cmdcetak1
    QPushButton* m_update;    // cmdupdate
    QPushButton* m_updateUM;  // cmdUpdateUM
    QPushButton* m_history;   // cmdDaftarTransaksi
};

}  // namespace bx
