#pragma once
// The ledger's maintenance screens: `HapusJurnal` (deleting every journal,
// behind the typed text and a checked backup copy), `Optimasi3` (the
// compression screen's recomputation, unbalanced-journal search and journal
// compaction) and `Pembetulan` (repairing bank-book dates that hold only a time).
#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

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

private:
    void recompute();
    void compact();

    Database& m_db;
    QGroupBox* m_cutOffFrame;  // "Kondisi Fiskal"
    QDateEdit* m_cutOff;       // DTPicker1
    QLineEdit* m_cutOffText;   // Text2
    QPushButton* m_compact;    // Command1 "Rekap Jurnal "
    QPushButton* m_quit;       // Command14 "Keluar"
    QProgressBar* m_bar;       // P2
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
