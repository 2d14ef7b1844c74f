#pragma once
// The sales list "Transaksi Penjualan" (`Htpenjualan`): the sales of a date
// range, the lines and money of the sale clicked, its reprint ("Cetak
// Ulang") and delivery note ("Srt Jalan"), and the picker of a past sale for
// the sales screen: the sale to return (`cmdpilih`) or the sale to adjust
// (`cmdpilih2`). A caller that opens the list for a pick hands its own
// hand-back with the request; the list closes after a pick, as "Keluar"
// closes it, and the buttons an opener showed go with it.
//
// Transfer mode (`Check1`, opened by the purchase screen's "Ambil dari gudang
// lain"): the list shows the transfers fetched from other warehouses
// ("Daftar Transaksi Mutasi Gudang", taken ones red and ticked), "Ambil Data"
// fetches more through `pilihdata`, and "Pilih" takes the selected transfer
// over and hands its lines to the purchase screen that asked.
#include "platform/ui/document_list.h"
#include "sales/sales_list.h"
#include "sales/warehouse_transfer.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace bx {

class Database;

class Htpenjualan : public DocumentListBase {
    Q_OBJECT
public:
    using ReturnHandBack = std::function<void(const SaleReturnPick&)>;
    using AdjustmentHandBack = std::function<void(const SaleAdjustmentPick&)>;

    explicit Htpenjualan(Database& db, QWidget* parent = nullptr);

    // The openers: each shows its button (the others stay as they were).
    void offerDeliveryNote();                               // `Command4` "Srt Jalan"
    void offerReturnPick(ReturnHandBack handBack);          // `cmdpilih`
    void offerAdjustmentPick(AdjustmentHandBack handBack);  // `cmdpilih2`
    // Transfer mode for the purchase screen `receiver`. Before a take-over
    // its invokable bool mayReplacePurchase() is asked (a purchase being
    // typed is not discarded unasked); the transfer then goes to its
    // invokable takeTransferLines(QString asal, QString nomor, QVariantList)
    // (one QVariantMap per line: kode, nama, jumlah, satuan, harga, total).
    Q_INVOKABLE void offerTransferMode(QObject* receiver);
    bool transferMode() const;

    // "Tampilkan": the sales of the date range.
    void isi_data();
    // A click on the sale `nomor` of the list (the money and the lines).
    void showSale(const QString& nomor);
    // The last sale clicked (`Text3`), empty before any click.
    QString chosenSale() const;

    void onPilih();       // the return pick
    void onPilih2();      // the adjustment pick
    void onCetakUlang();  // "Cetak Ulang"
    void onSuratJalan();  // "Srt Jalan"
    void onPilihTransfer();  // `Command2` "Pilih" of the transfer mode
    void onAmbilData();      // `Command3` "Ambil Data"

protected:
    void rowChosen(QTreeWidgetItem* item) override;

private:
    QString selectedSale() const;
    // Transfer mode: the key of the selected transfer (sender and number).
    TransferKey selectedTransfer() const;
    void closeAfterPick();

    Database& m_db;
    ReturnHandBack m_returnHandBack;
    AdjustmentHandBack m_adjustmentHandBack;
    QLineEdit* m_text3;
    QPushButton* m_cetak;       // cmd_cetak
    QPushButton* m_suratJalan;  // Command4
    QPushButton* m_pilih;       // cmdpilih
    QPushButton* m_pilih2;      // cmdpilih2
    QCheckBox* m_check1;        // Check1: transfer mode
    QPushButton* m_pilihTransfer;  // Command2
    QPushButton* m_ambilData;      // Command3
    QWidget* m_redSquare;          // Frame4
    QLabel* m_takenLabel;          // Label12
    QObject* m_receiver = nullptr;
};

}  // namespace bx
