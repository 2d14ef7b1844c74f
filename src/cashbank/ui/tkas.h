#pragma once
// The cash and bank voucher screen "Transaksi Kas-Bank": two frames of one
// layout, cash (`Frame1`) and bank (`Frame1b`), switched by `Combo1`. A frame
// readies one voucher at a time: its kind (in or out, with the frame's
// colour), the proposed number, date, reference, remark, the contra lines in
// the line grid with their total, for a bank voucher the bank chosen for it,
// and for a payment with job costing on, the job it is charged to. "Simpan"
// saves through saveVoucher; "Cetak" prints the stored voucher.
//
// Each frame owns its grid cursor and its chosen bank; pickers opened for a
// frame hand back to that frame (and to the line they were opened for).
#include "cashbank/banks.h"
#include "cashbank/voucher.h"
#include "platform/ui/line_grid.h"

#include <QGroupBox>
#include <QHash>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bx {

class Database;

// The job picker, which production registers at start (it sits above this
// subsystem): shows a picker bound to `button` ("CmdPilihKas" for the cash
// frame, "CmdPilihBank" for the bank frame) whose pick hands the job's code
// and name to `handBack`. Without one the frames' "Pilih" stays disabled.
using JobHandBack = std::function<void(const QString& kode, const QString& nama)>;
using JobPickerHook = std::function<void(Database& db, const QString& button, JobHandBack handBack)>;
void setJobPickerHook(JobPickerHook hook);
// Whether a job picker is registered; the registered picker bound to
// `button`, for the other screens that charge a job (the manual payable).
bool jobPickerRegistered();
void showRegisteredJobPicker(Database& db, const QString& button, JobHandBack handBack);

// One frame of the screen (cash or bank).
class VoucherFrame : public QGroupBox {
    Q_OBJECT
public:
    VoucherFrame(Database& db, bool bank, const QHash<QString, std::pair<QString, QString>>& accounts, bool jobCosting,
                 const QStringList& jobCodes, QWidget* parent);

    // clear_kas / clear_bank: a new voucher, the date kept.
    void ready();
    // Where the keyboard starts: the reference (cash), the bank pick (bank).
    void focusStart();
    void selectKind(bool out);
    VoucherKind kind() const;
    // The voucher as the frame holds it (lines 1..count of the grid, as the
    // cells read now).
    Voucher voucher() const;
    void save();
    void print();

    LineGrid* grid() const { return m_grid; }
    const ChosenBank& chosenBank() const { return m_bank; }
    // The number of the voucher saved last by this frame (empty before).
    const QString& savedNumber() const { return m_saved; }

signals:
    // "Keluar": the screen holding the frame closes.
    void quitRequested();

private:
    void formNumbers();
    void recomputeTotal();
    LineGrid::Next onEnter(int column);
    bool commitCell(int line, int column);
    void pickAccountFor(int line);
    void cariBank();
    void pickBank();
    void takeBank(const BankRecord& bank);
    void showBank(const BankRecord& bank);  // the bank's boxes only (an empty record: none)
    void showJob(const QString& code);
    void pickJob();
    void updateJobControls();

    Database& m_db;
    bool m_isBank;
    const QHash<QString, std::pair<QString, QString>>& m_accounts;
    bool m_jobCosting;
    ChosenBank m_bank;
    QString m_saved;

    QRadioButton* m_in;
    QRadioButton* m_out;
    QLineEdit* m_nomor;
    QDateEdit* m_date;
    QLineEdit* m_dateText;
    QLineEdit* m_ref;
    QLineEdit* m_ket;
    QLineEdit* m_kodeBank = nullptr;    // txtkodeb
    QLineEdit* m_namaBank = nullptr;    // txtnamab
    QLineEdit* m_rekBank = nullptr;     // txtrekb
    QPushButton* m_pickBank = nullptr;  // Command3b
    LineGrid* m_grid;
    QLineEdit* m_account;
    QLineEdit* m_amount;
    QLineEdit* m_total;
    QPushButton* m_save;
    QPushButton* m_new;
    QPushButton* m_printOpen;
    QGroupBox* m_jobFrame;
    QCheckBox* m_jobCheck;
    QComboBox* m_jobList;
    QPushButton* m_jobPick;
    QLineEdit* m_jobCode;
    QLineEdit* m_jobName;
    QLineEdit* m_jobGroup;
    QLineEdit* m_jobNumber;
    QGroupBox* m_printFrame;
    QRadioButton* m_receipt;
    QRadioButton* m_validation;
    QPushButton* m_printGo;
};

class Tkas : public QWidget {
    Q_OBJECT
public:
    explicit Tkas(Database& db, QWidget* parent = nullptr);

    VoucherFrame* cashFrame() const { return m_cash; }
    VoucherFrame* bankFrame() const { return m_bank; }
    // Combo1: "Transaksi Kas" or "Transaksi Bank".
    void switchFrame(const QString& text);
    // Wide enough for the bank frame's boxes side by side.
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(QSize(820, 560)); }

private:
    Database& m_db;
    QHash<QString, std::pair<QString, QString>> m_accounts;  // detail accounts by upper-case number
    QComboBox* m_combo;
    VoucherFrame* m_cash;
    VoucherFrame* m_bank;
};

}  // namespace bx
