#pragma once
// The salesman list `Dsales` ("Pilih Salesman"), opened from the menu, the
// dashboard and the first-run wizard, and as a picker: each request opens a
// list of its own, bound to its caller under the name of its pick button
// (`Command1` the customer entry, `Command4` the sale, `Command6` the report
// parameters). And the salesman entry `Isisales` ("Data Salesman").
#include "core/ui/wizard_step.h"
#include "masterdata/salesmen.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace bx {

class Database;

class Dsales : public QWidget, public WizardStep {
    Q_OBJECT
public:
    using HandBack = std::function<void(const Salesman&)>;

    explicit Dsales(Database& db, QWidget* parent = nullptr);

    // The picker's showing: `button` (Command1, Command4, Command6) is shown
    // and hands the chosen salesman to `handBack`. False when this list
    // already serves a caller or the name is no pick button.
    bool bind(const QString& button, HandBack handBack);
    // Opened from the menu or the dashboard: "Isi baru" is shown.
    void showNewButton();
    void enterWizardMode(std::function<void()> continued) override;

    // Reads the salesmen again; the first becomes the chosen one.
    void isi_data();
    // The current row handed to the caller; the list closes.
    void pick();

    QTreeWidget* list() const { return m_list; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showChosen();
    void remove();
    QPushButton* shownPickButton() const;

    Database& m_db;
    QTreeWidget* m_list;
    QLineEdit* m_code;  // Text1
    QLineEdit* m_name;  // Text2
    QPushButton* m_delete;
    QPushButton* m_close;
    QPushButton* m_new;
    QPushButton* m_continue;
    QList<QPushButton*> m_picks;  // Command1, Command4, Command6
    HandBack m_handBack;
    std::function<void()> m_continued;
};

// Opens a salesman list of its own for one request and shows it.
Dsales* showSalesmanPicker(Database& db, const QString& button, Dsales::HandBack handBack);

class Isisales : public QWidget {
    Q_OBJECT
public:
    explicit Isisales(Database& db, QWidget* parent = nullptr);

    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool codeTaken();

    Database& m_db;
    QLineEdit* m_kode;
    QLineEdit* m_nama;
    QLineEdit* m_alamat;
    QLineEdit* m_telepon;
    QLineEdit* m_fax;
    bool m_checking = false;
};

}  // namespace bx
