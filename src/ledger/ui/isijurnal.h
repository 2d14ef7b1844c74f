#pragma once
// The journal entry screen "Transaksi Jurnal" in its new-journal mode: a
// header (number, date, reference, remark) and any number of debit or credit
// lines entered in the line grid `flexgrid` through floating editors that
// stand over the current line (`tkode` account, `debet`, `kredit`, `tombol` "X").
// "Simpan" posts the journal (kind "um", status "e") once the difference is
// 0; "Cetak" prints the saved journal on the slip `isijurnalr`.
//
// From the journal list the screen also corrects a posted journal:
// - correction mode (startCorrection): the journal's lines with their ids;
//   only their amounts change (no other account, no line added or removed);
//   "Update" (`Command3`) saves the correction and closes the screen.
// - re-entry mode (startReentry): the journal's header over an empty grid;
//   the lines typed replace the journal's lines when the second "Simpan"
//   (`cmdsimpan2`) is pressed. Until then nothing is written, and closing the
//   screen asks first and leaves the journal as it was.
//
// The grid cursor (current line, count of filled lines) belongs to this
// screen's grid; two open entry screens never write into each other's grid,
// and a picker opened for a line writes into that line, wherever it is now.
#include "ledger/control_accounts.h"
#include "platform/ui/line_grid.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace bx {

class Database;
struct PickAccount;
struct ManualJournal;
struct JournalToCorrect;

// Told after the entry saved a journal: a new one, a re-entry after "Hapus
// Jurnal" or a correction by "Edit Jurnal", whichever road opened the entry.
// The journal list refills from it (it showed the lines before the save).
class JournalEntryNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void journalSaved(const QString& nomor);
};
JournalEntryNotifier& journalEntryNotifier();

class Isijurnal : public QWidget {
    Q_OBJECT
public:
    explicit Isijurnal(Database& db, QWidget* parent = nullptr);

    // The grid cursor: the line (from 1) the editors stand on, and the number
    // of filled lines (rows 1..gridRowCount()).
    int gridRow() const;
    int gridRowCount() const;
    // Text of grid cell (line from 1, column 0..4).
    QString cell(int line, int column) const;

    enum class Mode { NewJournal, Correction, Reentry };
    Mode mode() const { return m_mode; }
    // Puts the screen into correction or re-entry mode for `journal`. False
    // (and a message) while a re-entry of another journal is not saved yet.
    bool startCorrection(const JournalToCorrect& journal);
    bool startReentry(const JournalToCorrect& journal);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum Column { ColNo = 0, ColAccount = 1, ColName = 2, ColDebit = 3, ColCredit = 4 };

    void loadAccounts();
    void formNumber();

    LineGrid::Next onEnter(int column);
    LineGrid::Next onAccountEnter();
    LineGrid::Next onDebitEnter();
    LineGrid::Next onCreditEnter();
    // A cell of the current line left without Enter (Tab, a click, a save):
    // the account named, the amount standing on its side, the totals after it.
    bool commitCell(int column);
    void newJournal();
    // The journal as typed, or nullopt (after the message) while the
    // difference shown is not 0.
    std::optional<ManualJournal> balancedJournal();
    // Asks about the control accounts `find` names (none: no question);
    // false when the clerk declined or the search failed (said already).
    bool controlAgreed(const std::function<std::vector<ControlAccount>()>& find, QStringList& accepted);
    void save();
    void saveCorrection();
    void saveReentry();
    void print();
    bool mayLeaveReentry();
    void setHeader(const JournalToCorrect& journal);
    void setMode(Mode mode);

    void recomputeTotals();
    void pickAccountFor(int line);
    void takePick(quint64 lineKey, const PickAccount& account);

    Database& m_db;
    QHash<QString, std::pair<QString, QString>> m_accounts;  // upper-case number -> number, name

    QLineEdit* m_nomor;        // txtnomor
    QDateEdit* m_date;         // DTPicker1
    QLineEdit* m_dateText;     // Text2
    QLineEdit* m_ref;          // txtref
    QLineEdit* m_ket;          // txtket
    LineGrid* m_grid;          // flexgrid
    QLineEdit* m_account;      // tkode
    QLineEdit* m_debit;        // debet
    QLineEdit* m_credit;       // kredit
    QPushButton* m_remove;     // tombol
    QLineEdit* m_totalDebit;   // tdebet
    QLineEdit* m_totalCredit;  // tkredit
    QLineEdit* m_difference;   // selisih
    QPushButton* m_save;       // cmdsimpan
    QPushButton* m_new;        // Command2
    QPushButton* m_update;     // Command3
    QPushButton* m_save2;      // cmdsimpan2
    QPushButton* m_print;      // Command1
    QPushButton* m_quit;       // cmdkeluar
    QGroupBox* m_note;         // Frame2

    Mode m_mode = Mode::NewJournal;
    std::vector<qint64> m_lineIds;  // correction: the stored line of grid line i + 1
    bool m_reentryOpen = false;     // re-entry mode, not saved yet
};

}  // namespace bx
