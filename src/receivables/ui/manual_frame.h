#pragma once
// The second mode of the receipt and payment screens, one frame for both
// twins: a receivable or payable entered by hand ("Isi Transaksi Piutang",
// `Frame1p`; "Isi Transaksi Hutang", `Frame1h`). The party by its picker, the
// dates, the reference, the remark, the lines in the two-column line grid
// ("KETERANGAN", "JUMLAH"), the total, the means (cash, the frame's own bank,
// the frame's own BG draft), the save (receivables/manual_item.h) and the
// slip. The payable's frame also charges a job while job costing is on.
//
// The frame's own controls are named as the screen names them: the common
// stem and the twin's letter ("txtnomor" + "p"); the rest is data.
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"
#include "masterdata/parties.h"
#include "receivables/manual_item.h"

#include <QGroupBox>
#include <QPointer>
#include <functional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bx {

class Database;
class LineGrid;

struct ManualFrameWording {
    ManualKind kind;
    PartyKind party;
    QString frameName;     // "Frame1p" / "Frame1h"
    QString frameTitle;    // "Isi Transaksi Piutang" / "Isi Transaksi Hutang"
    QString letter;        // "p" / "h": the last letter of the frame's own names
    QString keluarName;    // "Command4p" / "cmdkeluarh"
    QString partyCaption;  // "Pelanggan" / "Pemasok"
    QString zeroTotal;     // the total with no line: "0" / "0.00"
    bool jobCosting;       // the job box `FraJobCosting` (payables)
};

class ManualFrame : public QGroupBox {
public:
    // What the frame asks of the screen it stands in: the means list
    // `Combo2` set to `index`, and the bank box `Frame12` showing `bankName`
    // (empty: hidden).
    struct Hooks {
        std::function<void(int index)> meansShown;
        std::function<void(const QString& bankName)> bankShown;
        std::function<void()> keluar;
    };

    ManualFrame(Database& db, ManualFrameWording wording, Hooks hooks, QWidget* parent = nullptr);
    ~ManualFrame() override;

    // The mode was chosen in `Combo1`: a new item readied, the job box shown
    // while job costing is on (the job chosen stays), the focus on the party.
    void enter();
    // `Combo2` chose a means (0 Kas, 1 Bank, 2 BG).
    void chooseMeans(int index);
    // The bank button of `Frame12`: this frame's bank chosen again.
    void pickBank();

    LineGrid* grid() const { return m_grid; }
    // The means options Kas, Bank, BG ("Cara Bayar" of the screen shows the one ticked).
    std::vector<QRadioButton*> meansOptions() const { return {m_optkas, m_optbank, m_optbg}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ready();
    void readyJob();
    void pickParty();
    // The party picked or looked up: its code and name, the focus on the remark.
    void takeParty(const PickedParty& p);
    // The code typed into the code box: an active party is taken; an unknown
    // or empty code opens the picker on Enter, and is put back to the code of
    // the name shown when the box is left.
    bool enterCode(bool viaEnter);
    void onKas();
    void onBank();
    void onBg();
    bool enterAmount();
    void recomputeTotal();
    double linesTotal() const;
    void onSimpan();
    void onCetak();
    void pickJob();
    QString prefix() const;

    Database& m_db;
    const ManualFrameWording m_w;
    const Hooks m_hooks;
    QLineEdit* m_nomor;
    QDateEdit* m_date;
    QLineEdit* m_dateText;
    QDateEdit* m_due;
    QLineEdit* m_dueText;
    QLineEdit* m_kode;
    QString m_shownKode;  // the code of the name shown, when the code box got the focus
    QPushButton* m_pick;
    QLineEdit* m_nama;
    QLineEdit* m_ket;
    QLineEdit* m_ref;
    LineGrid* m_grid;
    QLineEdit* m_total;
    QRadioButton* m_optkas;
    QRadioButton* m_optbank;
    QRadioButton* m_optbg;
    QPushButton* m_simpan;
    QPushButton* m_cetak;
    QGroupBox* m_jobFrame = nullptr;   // FraJobCosting
    QCheckBox* m_jobTick = nullptr;    // chkPilihAlokasi1
    QPushButton* m_jobPick = nullptr;  // cmdpilih
    QLineEdit* m_jobKode = nullptr;    // txtKdJob
    QLineEdit* m_jobNama = nullptr;    // txtNamaJob
    QLineEdit* m_jobNomor = nullptr;   // txtnomor1

    ChosenBank m_bank;
    BgDraft m_bg;
    QPointer<QWidget> m_bgDialog;
};

}  // namespace bx
