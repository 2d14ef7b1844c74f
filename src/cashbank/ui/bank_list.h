#pragma once
// The bank list "Daftar Bank" and its entry form "Isi Data Bank".
//
// `Bank` lists the banks with the address data of the current one and adds,
// edits and deletes them; `Isibank` is the form of one bank, opened by the
// list in the new mode ("Simpan" shown, the code editable) or the edit mode
// ("Update" shown, the code locked). The services (cashbank/banks.h) check
// every save; the code box only warns early.
#include "cashbank/banks.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace bx {

class Database;
class Isibank;

class Bank : public QWidget {
    Q_OBJECT
public:
    explicit Bank(Database& db, QWidget* parent = nullptr);

    // Refills the list (after a save or an update of the form).
    void isi_data();
    QTreeWidget* list() const { return m_list; }
    // The form opened last by "Isi Baru" or "Edit" (null once closed).
    Isibank* form() const { return m_form; }
    // Wide enough for the five columns.
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(QSize(680, 400)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDetail();
    void newBank();
    void editBank();
    void deleteBank();

    Database& m_db;
    QTreeWidget* m_list;  // ListView1
    QLineEdit* m_alamat;
    QLineEdit* m_telepon;
    QLineEdit* m_fax;
    QList<QPushButton*> m_buttons;  // cmdisi, cmdkoreksi, cmdhapus, cmdkeluar
    QPointer<Isibank> m_form;
};

class Isibank : public QWidget {
    Q_OBJECT
public:
    enum class Mode { New, Edit };
    Isibank(Database& db, Mode mode, QPointer<Bank> list, QWidget* parent = nullptr);

    void load(const BankRecord& bank);
    BankRecord record() const;

    void simpan();
    void update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checkCode();
    void clearBoxes();

    Database& m_db;
    Mode m_mode;
    QPointer<Bank> m_listScreen;
    QLineEdit* m_kode;
    QLineEdit* m_nama;
    QLineEdit* m_perkiraan;
    QLineEdit* m_deskripsi;
    QLineEdit* m_penabung;
    QLineEdit* m_noRek;
    QLineEdit* m_alamat;
    QLineEdit* m_telepon;
    QLineEdit* m_fax;
};

}  // namespace bx
