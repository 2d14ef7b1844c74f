#pragma once
// The backup screens: `Optimasi` (the introduction of "&Compress Database")
// and the copy screen `Optimasi2` ("Meng-Copy Database"), which serves three
// callers. Which "Simpan" is on top decides what follows a checked copy:
// `cmdsimpan` (compress) opens the purge screen `Optimasi3`, `CmdSimpan3`
// (the menu, the cashier import) only closes, `CmdSimpan2` (deleting all
// journals) calls back its caller. A copy that failed its check says why and
// unlocks nothing.
#include <QWidget>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace bx {

class Database;

class Optimasi : public QWidget {
    Q_OBJECT
public:
    explicit Optimasi(QWidget* parent = nullptr);
};

class Optimasi2 : public QWidget {
    Q_OBJECT
public:
    enum class Caller { Compress, Backup, DeleteJournals };

    explicit Optimasi2(Database& db, QWidget* parent = nullptr);

    // Puts the caller's "Simpan" on top. DeleteJournals also hides " Butuh Saran?";
    // `onCopied` runs after a checked copy (before the screen closes).
    void setCaller(Caller caller, std::function<void()> onCopied = {});
    Caller caller() const { return m_caller; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onSimpan();
    void chooseFolder();

    Database& m_db;
    Caller m_caller = Caller::Compress;
    std::function<void()> m_onCopied;
    QLineEdit* m_folder;          // Dir1
    QLineEdit* m_name;            // Text1
    QPushButton* m_advice;        // Command1 " Butuh Saran?"
    QGroupBox* m_adviceBox;       // "Saran"
    QPushButton* m_saveCompress;  // cmdsimpan
    QPushButton* m_saveDelete;    // CmdSimpan2
    QPushButton* m_saveBackup;    // CmdSimpan3
};

void registerBackupScreens(Database& db);

}  // namespace bx
