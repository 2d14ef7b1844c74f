#pragma once
// Making a new company database: the question `Form1`, the screen
// `databasebaru` (business type, file name, folder) and the business-type
// picker `jenisusaha`. A new database built and checked becomes the one in
// use: Lokasi.txt names it, the other windows close, the shared connection
// switches to it and the first-run wizard starts there.
//
// The same screen makes the company in the database in use when that holds
// no company yet (the start-up's way): the business type and the company's
// first user instead of a file, and the login follows.
#include <QWidget>
#include <functional>

class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace bx {

class Database;

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
};

// What follows the making of the company in the database in use: `made`
// gets the first user's name, `cancelled` follows "Batal".
struct CompanyHere {
    std::function<void(const QString& userName)> made;
    std::function<void()> cancelled;
};

class DatabaseBaru : public QWidget {
    Q_OBJECT
public:
    // `programDir` holds Lokasi.txt (default: the program's folder);
    // `closeOthers` closes the other child windows (default: those of the main window).
    explicit DatabaseBaru(Database& db, QString programDir = {}, std::function<void()> closeOthers = {},
                          QWidget* parent = nullptr);
    // The company made in `db` itself, which holds no company yet.
    DatabaseBaru(Database& db, CompanyHere here, QWidget* parent = nullptr);

    // The picker's hand-back.
    void setBusinessType(const QString& kode, const QString& jenis);

private:
    void buildHeading(const QString& text);
    void buildBusinessType();
    void buildButtons();
    void pick();
    void chooseFolder();
    void listFiles();
    void save();
    void saveHere();

    Database& m_db;
    QString m_programDir;
    std::function<void()> m_closeOthers;
    CompanyHere m_here;               // set: the company is made in m_db itself
    QLineEdit* m_typeName = nullptr;  // Text3
    QLineEdit* m_typeCode = nullptr;  // Text2
    QLineEdit* m_name = nullptr;      // Text1
    QLineEdit* m_folder = nullptr;    // Dir1
    QListWidget* m_files = nullptr;   // File1
    // The first user (the company made in m_db).
    QLineEdit* m_userName = nullptr;  // txtnama
    QLineEdit* m_userId = nullptr;    // txtid
    QLineEdit* m_password = nullptr;  // txtpassword
    QLineEdit* m_repeat = nullptr;    // txtulang
};

class JenisUsaha : public QWidget {
    Q_OBJECT
public:
    using HandBack = std::function<void(const QString& kode, const QString& jenis)>;
    JenisUsaha(Database& db, HandBack handBack, QWidget* parent = nullptr);

private:
    void choose();

    HandBack m_handBack;
    QTreeWidget* m_list;  // ListView1
    QLineEdit* m_jenis;   // Text1
    QLineEdit* m_kode;    // Text2
};

void registerNewDatabaseScreens(Database& db);

}  // namespace bx
