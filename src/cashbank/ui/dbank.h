#pragma once
// The bank picker "Pilih Bank": the banks of the bank master, searchable by
// code or name, from which one bank is handed back to the caller.
//
// Every showing serves one request of one caller: the caller binds its
// hand-back under the name of its pick button (all captioned "Pilih"), which
// becomes the one visible pick button. A second request gets a picker of its
// own, so no caller can take over another caller's open picker. The bank
// handed back is the list's current row, read again from the database at the
// pick; an empty list hands nothing. A document frame keeps the bank it gets
// for itself (ChosenBank); there is no holder shared by the screens.
//
//   showBankPicker(db, "cmdpilih", [self](const BankRecord& bank) { ... });
#include "cashbank/banks.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace bx {

class Database;

class Dbank : public QWidget {
    Q_OBJECT
public:
    using HandBack = std::function<void(const BankRecord&)>;

    explicit Dbank(Database& db, QWidget* parent = nullptr);

    // Binds this showing to one caller; false (nothing changed) when the
    // picker already serves one or `button` is not a pick button.
    bool bind(const QString& button, HandBack handBack);
    // The pick: the current bank to the caller, then the picker closes. No
    // current bank (or one deleted meanwhile): nothing is handed, it stays open.
    void choose();
    // Enter in the search box.
    void search();

    QTreeWidget* list() const { return m_list; }
    // The current bank's code (empty when the list is empty).
    QString currentCode() const;

    // Every pick button; Enter and a double click on the list choose as the
    // visible one does.
    static const QStringList& pickButtonNames();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBanks(const std::vector<BankRecord>& banks);

    Database& m_db;
    QTreeWidget* m_list;  // ListView1
    QLineEdit* m_search;  // Text7
    HandBack m_handBack;
    QString m_bound;
};

// Opens a fresh picker for one request, bound to `handBack` under `button`,
// as a child window (not modal) in front, its list taking the keys. Given
// `owner` (the screen that asked), it closes when the owner goes.
Dbank* showBankPicker(Database& db, const QString& button, Dbank::HandBack handBack, QWidget* owner = nullptr);

}  // namespace bx
