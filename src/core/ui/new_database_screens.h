#pragma once
// Making a new company database: the question `Form1`, the screen
// `databasebaru` (business type, file name, folder) and the business-type
// picker `jenisusaha`. A new database built and checked becomes the one in
// use: Lokasi.txt names it, the other windows close, the shared connection
// switches to it and the first-run wizard starts there.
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

class DatabaseBaru : public QWidget {
    Q_OBJECT
public:
    // `programDir` holds Lokasi.txt (default: the program's folder);
    // `closeOthers` closes the other child windows (default: those of the main window).
    explicit DatabaseBaru(Database& db, QString programDir = {}, std::function<void()> closeOthers = {},
                          QWidget* parent = nullptr);

    // The picker's hand-back.
    void setBusinessType(const QString& kode, const QString& jenis);

private:
    void pick();
    void chooseFolder();
    void listFiles();
    void save();

    Database& m_db;
    QString m_programDir;
    std::function<void()> m_closeOthers;
    QLineEdit* m_typeName;  // Text3
    QLineEdit* m_typeCode;  // Text2
    QLineEdit* m_name;      // Text1
    QLineEdit* m_folder;    // Dir1
    QListWidget* m_files;   // File1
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
