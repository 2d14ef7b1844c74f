#pragma once
// The return frame "Isi Data Retur Penjualan" of the sales screen: goods a
// customer brings back, typed by item code or taken from an earlier sale
// picked in the sales list (`Check1`), the refund paid back now ("Jumlah")
// by cash, the frame's own bank or a BG, and the rest ("Sisa") that cuts one
// open receivable of the customer (" Potong Piutang?") or is kept as a
// negative receivable. The frame keeps its own grid cursor, the sale line
// each picked row comes from, its chosen bank and its BG data; the save is
// saveSalesReturn.
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/line_grid.h"
#include "sales/sale_lines.h"
#include "sales/sales_list.h"
#include "sales/sales_return.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bx {

class Database;
class UnitChooser;

class SalesReturnFrame : public QWidget {
    Q_OBJECT
public:
    enum Col { ColNo = 0, ColKode, ColNama, ColJumlah, ColSatuan, ColHarga, ColTotal };

    // `cashWay` is the screen's "Cara Bayar" box (`Combo2`): the frame
    // follows it while it is shown.
    SalesReturnFrame(Database& db, QComboBox* cashWay, QWidget* parent = nullptr);

    // "Transaksi Baru", and the choice of "Retur Penjualan": a new return.
    void clearR();
    // Totals from the grid; the rest follows.
    void htotalr();
    // A return of a picked sale: freight and VAT follow the goods returned
    // whenever their total changes (one typed by hand stays until then).
    void proposeCharges();
    // The refund way chosen in "Cara Bayar".
    void chooseRefund(SalesReturnRefund way);
    // The sale picked in the sales list, with what is left of it.
    void takeSale(const SaleReturnPick& pick);

    LineGrid* grid() const { return m_grid; }
    SalesReturnDocument document() const;
    const ChosenBank& chosenBank() const { return m_bank; }
    const BgDraft& bgDraft() const { return m_bg; }

public slots:
    void onSimpan();
    void onCetak();
    void onPotongPiutang();
    void onCekBarang();

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nomorretur();
    void fillLine(int line, const SaleItem& item);
    LineGrid::Next onEnter(int column);
    LineGrid::Next enterCode();
    bool commitCell(int column);
    void tunitr();
    // The item of `line` as it was entered (read once; nullopt: none). May throw.
    std::optional<SaleItem> lineItem(int line);
    void pickItemFor(int line);
    void pickCustomer();
    void openSalesList();
    void refundEntered();
    void pickBank();
    void openBgChooser();
    double number(const QLineEdit* box) const;
    double cellNumber(int line, int column) const;

    Database& m_db;
    QComboBox* m_cashWay;
    bool m_settingWay = false;
    ChosenBank m_bank;
    BgDraft m_bg;
    QPointer<QWidget> m_bgDialog;
    QHash<quint64, qint64> m_saleLineOf;   // grid line key -> `dpenjualan.ID`
    std::optional<SaleReturnPick> m_pick;  // the sale being returned, as picked
    double m_chargesFor = 0;               // the goods total the freight and VAT shown were proposed for
    QHash<quint64, SaleItem> m_itemOf;     // grid line key -> the item as it was entered

    QLineEdit* m_nomor;           // txtnomorR
    QDateEdit* m_date;            // DTPicker1R
    QLineEdit* m_dateText;        // Text2R
    QLineEdit* m_kode;            // txtkodeR
    QLineEdit* m_nama;            // txtnamaR
    QPushButton* m_pickCustomer;  // Command4R
    QLineEdit* m_ket;             // txtketR
    QCheckBox* m_check1;
    QLineEdit* m_text5;       // Text5R
    QPushButton* m_command2;  // Command2R
    QLabel* m_label44;
    LineGrid* m_grid;      // flexgridR
    UnitChooser* m_units;  // its list List1R
    QLineEdit* m_total;    // txttotalR
    QLabel* m_freightCaption;
    QLineEdit* m_biaya;  // txtbiayaR
    QLabel* m_vatCaption;
    QLineEdit* m_ppn;               // txtppnR
    QLabel* m_ppnFigure = nullptr;  // LabelTarifPPNR: the goods' share beside a VAT off it
    QString m_vatRate;              // the sales VAT rate "p8", as stored
    QLineEdit* m_totals;            // totalsR
    QLineEdit* m_jumlah;            // tjumlahR
    QLineEdit* m_sisa;              // txtsisaR
    QPushButton* m_potong;          // cmdpiutangR
    QPushButton* m_potong2;         // Command6
    QLineEdit* m_piutang;           // txtpiutangR
    QLineEdit* m_pNoref;
    QLineEdit* m_pSisa;
    QLineEdit* m_tglPiut;      // TglPiut
    QLineEdit* m_nomorBp;      // TxtNomorBp
    PaymentOptions m_refund;   // Frame3R: optkasR, optbankR, optbgR
    QLabel* m_wayInfo;         // the bank or BG chosen for the refund
    QPushButton* m_cekBarang;  // Command7
    QPushButton* m_simpan;     // cmdsimpanR
    QPushButton* m_cetak;      // cmdcetakR
};

}  // namespace bx
