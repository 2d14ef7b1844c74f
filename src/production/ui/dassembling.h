#pragma once
// The assembling groups' screens: the list of active groups `dassembling`
// "Daftar Group Assembling", its entry form `Isigroupassembling` (a new group,
// or the edit of one: its name and " Tidak Aktif") and the list of inactive
// groups `groupAssTA`, from which a group is made active again. Each change
// refills the lists open (`isi_data`).
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bx {

class Database;
class Isigroupassembling;
class GroupAssTA;

class Dassembling : public QWidget {
    Q_OBJECT
public:
    explicit Dassembling(Database& db, QWidget* parent = nullptr);

    // Refills the active groups.
    void isi_data();
    QTableWidget* grid() const { return m_grid; }
    // The form or inactive list opened last (null once closed).
    Isigroupassembling* form() const { return m_form; }
    GroupAssTA* inactive() const { return m_inactive; }

    // The three buttons' work.
    void newGroup();
    void editGroup();
    void showInactive();

private:
    Database& m_db;
    QTableWidget* m_grid;
    QPointer<Isigroupassembling> m_form;
    QPointer<GroupAssTA> m_inactive;
};

class Isigroupassembling : public QWidget {
    Q_OBJECT
public:
    Isigroupassembling(Database& db, QPointer<Dassembling> list, QWidget* parent = nullptr);

    // The edit form of the group `id` named `nama`.
    void edit(int id, const QString& nama);

    void simpan();  // Command1
    void update();  // Command3

private:
    Database& m_db;
    QPointer<Dassembling> m_list;
    QLabel* m_heading;
    QLineEdit* m_nama;        // Text1
    QLineEdit* m_id;          // Text2
    QCheckBox* m_tidakAktif;  // Check1
    QPushButton* m_simpan;    // Command1
    QPushButton* m_update;    // Command3
};

class GroupAssTA : public QWidget {
    Q_OBJECT
public:
    GroupAssTA(Database& db, QPointer<Dassembling> list, QWidget* parent = nullptr);

    // Refills the inactive groups.
    void isi_data();
    QTableWidget* grid() const { return m_grid; }
    // Command1: the current row's group made active.
    void activate();

private:
    Database& m_db;
    QPointer<Dassembling> m_list;
    QTableWidget* m_grid;
};

}  // namespace bx
