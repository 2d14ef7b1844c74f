#pragma once
// The job screen "Pekerjaan (Job)": enters a new job, corrects an active one
// and shows a finished one read-only, and prints the job's work order
// ("Surat Perintah Kerja"). It is opened from the job list in the list's
// mode: startNew() ("Isi Baru"), edit(kode) ("Edit", a double click on an
// active job), view(kode) (a double click on a finished job), complete(kode)
// ("Selesai ": the job is completed into a finished good). An opening that
// would drop typed changes asks first ("Ya"/"Tidak").
//
// The amounts are numbers in the boxes' "standard" format and the dates the
// pickers' dates; the save stores them as numbers and ISO dates.
#include "production/jobs.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace bx {

class Database;

class IsiJob1 : public QWidget {
    Q_OBJECT
public:
    enum class Mode { New, Edit, View, Complete };

    explicit IsiJob1(Database& db, QWidget* parent = nullptr);

    // The openers; false when the user kept unsaved changes, or the job is gone.
    Q_INVOKABLE bool startNew();
    Q_INVOKABLE bool edit(const QString& kode);
    Q_INVOKABLE bool view(const QString& kode);
    Q_INVOKABLE bool complete(const QString& kode);

    Mode mode() const { return m_mode; }

    // The buttons' work.
    void simpan();
    void update();
    void cetak();
    // Completion mode: "Selesai " and the unit cost after the quantity.
    void selesai();
    void quantityEntered();
    // The code test when the code box is left.
    void checkCode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mayReplace();
    // The job an opener shows, after the question about typed changes; nullopt
    // (after its message) when the user kept them or the job is gone.
    std::optional<Job> jobToOpen(JobStatus status, const QString& kode);
    void clearBoxes();
    // Nothing typed is unsaved from here on (saved, shown as stored, afresh).
    void markClean();
    void showJob(const Job& job);
    Job jobOfBoxes() const;
    void setEditable(bool editable);
    void pickCustomer();
    void pickPerson();
    void openEstimate();
    void pickFinishedGood();
    void clearFinishedGood();

    Database& m_db;
    Mode m_mode = Mode::New;
    bool m_printFinished = false;

    QLineEdit* m_kode;          // txtkode
    QLineEdit* m_nama;          // txtnama
    QLineEdit* m_grup;          // txtGroup
    QLineEdit* m_mulai;         // txtMulai
    QLineEdit* m_sampai;        // txtSampai
    QLineEdit* m_tglTrans;      // txtTglTrans
    QDateEdit* m_pickMulai;     // DTPicker1
    QDateEdit* m_pickSampai;    // DTPicker2
    QDateEdit* m_pickTrans;     // DTPicker3
    QLineEdit* m_kdPelanggan;   // tkode
    QLineEdit* m_nmPelanggan;   // tnama
    QLineEdit* m_kdJawab;       // txtKdJawab
    QLineEdit* m_jawab;         // txtJawab
    QLineEdit* m_kdProses;      // txtKodeProses
    QLineEdit* m_nmProses;      // txtNamaProses
    QLineEdit* m_estBahan;      // txtestbahan
    QLineEdit* m_realBahan;     // txtRealbahan
    QLineEdit* m_estBiaya;      // txtestbiaya
    QLineEdit* m_realBiaya;     // txtRealbiaya
    QPlainTextEdit* m_catatan;  // txtCatatan
    QPushButton* m_customer;    // Command1
    QPushButton* m_person;      // cmdPemasok
    QPushButton* m_account;     // Command2
    QPushButton* m_estimate;    // Command4
    QGroupBox* m_finished;      // Frame6
    QLineEdit* m_kodeBrg;       // txtKodeBrg
    QLineEdit* m_namaBrg;       // lblNamaBrg
    QLineEdit* m_qty;           // lblQty
    QLineEdit* m_hpp;           // txtHPP
    QComboBox* m_satuan;        // txtSatuan: the good's two units
    QLabel* m_heading;          // Label1
    QPushButton* m_simpan;      // cmdsimpan
    QPushButton* m_update;      // cmdupdate
    QPushButton* m_selesai;     // cmdhapus
    QPushButton* m_cetak;       // CmdCetak
};

}  // namespace bx
