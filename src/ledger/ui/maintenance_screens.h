#pragma once
// The ledger's maintenance screens: `HapusJurnal` (deleting every journal,
// behind the typed text and a checked backup copy), `Optimasi3` (the
// compression screen: the purge of old periods step by step, the
// recomputation, the unbalanced-journal search and the journal compaction) and `Pembetulan` (repairing bank-book dates
// that hold only a time).
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace bx {

class Database;

class HapusJurnal : public QWidget {
    Q_OBJECT
public:
    explicit HapusJurnal(Database& db, QWidget* parent = nullptr);

    // The backup screen's journal-deletion copy was made and checked.
    void backupMade();

private:
    void checkText();
    void openBackup();
    void deleteAll();

    Database& m_db;
    QLineEdit* m_text;      // Text1
    QPushButton* m_backup;  // Command1 "BackUp Data"
    QPushButton* m_delete;  // Command2 "Hapus Jurnal"
    QProgressBar* m_bar;    // P1
};

class Optimasi3 : public QWidget {
    Q_OBJECT
public:
    explicit Optimasi3(Database& db, QWidget* parent = nullptr);

    // Runs purge step `number` (1 to 14; 15 is the journal compaction) and,
    // with `Check1` ticked, the steps after it that have not run yet.
    void runFrom(int number);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class StepOutcome { Done, Nothing, Failed };
    StepOutcome runPurgeStep(int number, bool chained);
    void recompute();
    void compact();
    void lockCutOff();
    void showProgress(bool shown);

    Database& m_db;
    QGroupBox* m_cutOffFrame;       // "Kondisi Fiskal"
    QDateEdit* m_cutOff;            // DTPicker1
    QLineEdit* m_cutOffText;        // Text2
    QLineEdit* m_number;            // txtnomor
    QCheckBox* m_chain;             // Check1
    QPushButton* m_steps[15] = {};  // the purge steps in chain order, the compaction last
    QPushButton* m_compact;         // Command1 "Rekap Jurnal "
    QPushButton* m_quit;            // Command14 "Keluar"
    QProgressBar* m_bar;            // P2
    QProgressBar* m_lineBar;        // P1
    QStackedWidget* m_top;          // the notes, or while a step runs its progress
    QWidget* m_progress;            // Label9 .. Label13
    QLabel* m_percent;              // Label9
    QLabel* m_caption;              // Label11
    QLabel* m_headerShown;          // Label12
    QPushButton* m_cancel;          // cmdbatal, shown while a chained run goes on
    bool m_running = false;
    bool m_cancelRequested = false;
    // What the clerk agreed to in this run (the cut-off of its steps).
    QStringList m_agreed;
    QLabel* m_lineShown;  // Label13
};

class Pembetulan : public QWidget {
    Q_OBJECT
public:
    explicit Pembetulan(Database& db, QWidget* parent = nullptr);

private:
    Database& m_db;
};

void registerMaintenanceScreens(Database& db);

}  // namespace bx
