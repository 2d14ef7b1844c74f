#pragma once
// The linking-accounts screen "Nomor Perkiraan Penghubung": six tabs, each
// showing the account of its roles (number and name boxes, a "q" button that
// opens the account picker) and, on "Biaya Kirim" and "Pajak", the captions
// and rates of the freight and VAT lines; one "Simpan" per tab, and the
// completeness check "Apakah ada yang belum di isi ?".
//
// Two maintenance entries stay hidden: a space typed on the screen shows the
// repair of journal lines without a date, "p" opens the bank-book repair.
// Each answers only a user who holds the rights of the maintenance menu
// ("File" and "Melakukan BackUp/Compact").
#include "ledger/linking.h"

#include <QWidget>
#include <map>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace bx {

class Database;

class Hubung : public QWidget {
    Q_OBJECT
public:
    explicit Hubung(Database& db, QWidget* parent = nullptr);

    // Reads the tab's rows again and shows them.
    void showTab(LinkTab tab);
    void saveTab(LinkTab tab);
    void checkCompleteness();
    void repairLineDates();
    // Whether the logged-in user may repair the journal lines' dates (the
    // hidden button's right, read from the rights table).
    static bool repairAllowed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct RoleBoxes {
        QLineEdit* number = nullptr;
        QLineEdit* name = nullptr;
    };
    QWidget* buildTab(LinkTab tab);
    QWidget* roleRow(QWidget* page, const QString& kode, const char* numberBox, const char* nameBox,
                     const char* qButton, const char* pickButton);
    QLineEdit* settingBox(QWidget* page, const QString& key, const char* name);

    Database& m_db;
    QTabWidget* m_tabs;  // SSTab1
    QPushButton* m_repair;  // Command16
    std::map<QString, RoleBoxes> m_roles;         // by role key
    std::map<QString, QLineEdit*> m_settings;     // by settings key
};

}  // namespace bx
