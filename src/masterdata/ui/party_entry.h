#pragma once
// The customer entry `Isipelanggan` ("Isi Data Pelanggan") and its twin the
// supplier entry `IsiPemasok` ("Isi Data Pemasok"): a new record ("Simpan")
// or the correction of one ("Update"). The account is typed by number or
// picked (an account box, ledger/ui/account_box.h), the customer's salesman
// typed by code or picked from the salesman list. After a refusal the keys
// are in the box it names.
#include "masterdata/party_records.h"

#include <QWidget>
#include <functional>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace bx {

class Database;

class PartyEntryScreen : public QWidget {
    Q_OBJECT
public:
    PartyEntryScreen(Database& db, PartyKind kind, QWidget* parent = nullptr);

    // New-record mode: "Simpan" shown, "Update" and the status frame hidden.
    Q_INVOKABLE void startNew();
    // Correction mode for the record of `code`: every box filled from it.
    void startCorrection(const QString& code);

    void save();
    void update();
    bool correcting() const { return m_correcting; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addBox(const char* name, const QString& start, const QString& hint = {});
    PartyEntry typed() const;
    void clearForNext(const QString& lastCode);
    void pickSalesman();
    // Enter or Tab in the salesman code box: a code of the list brings its
    // name; any other code, or Enter on none, opens the salesman picker.
    void lookUpSalesman(bool viaEnter);
    void topUpVoucher();
    void showLastCode();
    // guarded()'s hand-back that puts the keys in the box a refusal names.
    std::function<void(const QString&)> keysToRefused();

    Database& m_db;
    PartyKind m_kind;
    bool m_customer;
    bool m_correcting = false;
    bool m_checking = false;
    QLineEdit* m_kode;
    QLineEdit* m_nama;
    QLineEdit* m_tanggal;
    QDateEdit* m_picker;  // DTPicker1
    QLineEdit* m_limit;   // txtbataskredit
    QLineEdit* m_termin;  // txttermin: the credit terms in days
    QLineEdit* m_keterangan;
    QLineEdit* m_perkiraan;
    QLineEdit* m_deskripsi;
    QLineEdit* m_kontak;
    QPlainTextEdit* m_alamat;
    QLineEdit* m_kota;
    QLineEdit* m_propinsi;
    QLineEdit* m_kodepos;
    QLineEdit* m_telepon;
    QLineEdit* m_fax;
    QLineEdit* m_email;
    QLineEdit* m_barcode = nullptr;
    QLineEdit* m_npwp = nullptr;
    QLineEdit* m_nik = nullptr;    // txtNIK
    QLineEdit* m_nitku = nullptr;  // txtNITKU
    QLineEdit* m_kodes = nullptr;
    QLineEdit* m_namas = nullptr;
    QLineEdit* m_voucher = nullptr;
    QLabel* m_voucherLabel = nullptr;
    QPushButton* m_topUp = nullptr;
    QLineEdit* m_last;  // Text1
    QGroupBox* m_status;
    QRadioButton* m_active;
    QRadioButton* m_inactive;
    QPushButton* m_accountButton;
    QPushButton* m_save;
    QPushButton* m_update;
};

}  // namespace bx
