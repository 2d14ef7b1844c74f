#pragma once
// The account picker "Pilih Perkiraan": a list of detail accounts, narrowed by
// the filter its caller asks for, searchable by name or number, from which
// one account is handed back to the caller.
//
// Every showing serves one request of one caller: the caller binds its
// hand-back under the name of its pick button (all captioned "Pilih"), which
// becomes the one visible pick button. A second request gets a picker of its
// own, so no caller can take over another caller's open picker. The account
// handed back is always the list's current row; an empty list hands nothing.
// The picker opens with the focus in the list (arrows and Enter choose);
// typing a letter or digit there goes on in the search box.
//
//   showAccountPicker(db, AccountFilter::AllButProfit, "Command12",
//                     [row](const PickAccount& a) { ... write a.perkiraan, a.deskripsi ... });
#include "ledger/account_list.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace bx {

class Database;

class Dperkiraan_sok : public QWidget {
    Q_OBJECT
public:
    using HandBack = std::function<void(const PickAccount&)>;

    explicit Dperkiraan_sok(Database& db, QWidget* parent = nullptr);

    // The list operations a caller may call once after showing the picker.
    void isi_data() { fill(AccountFilter::AllButProfit); }
    void isi_data1() { fill(AccountFilter::Aktiva); }
    void isi_data2() { fill(AccountFilter::Hutang); }
    void isi_data3() { fill(AccountFilter::Modal); }
    void isi_data4() { fill(AccountFilter::Pendapatan); }
    void isi_data5() { fill(AccountFilter::Hpp); }
    void isi_data7() { fill(AccountFilter::BiayaOrHpp); }
    void isi_data9() { fill(AccountFilter::AktivaJob); }
    void fill(AccountFilter filter);

    // The searches run by "Mulai cari" and Enter in the search box.
    void cari1();  // by name
    void cari2();  // by number

    // Binds this showing to one caller: makes `button` the visible pick button
    // and `handBack` what it runs. False (and nothing changed) when the picker
    // already serves a caller or `button` is not a pick button.
    bool bind(const QString& button, HandBack handBack);
    bool bound() const { return static_cast<bool>(m_handBack); }

    // What a pick button does: hands the current row to the caller and
    // closes the picker. With an empty list nothing is handed and it stays open.
    void choose();
    // The first visible pick button of the Enter chain / double-click chain.
    QPushButton* enterButton() const;
    QPushButton* doubleClickButton() const;

    QTreeWidget* list() const { return m_list; }
    // The current row's account (empty texts when the list is empty).
    PickAccount current() const;
    // Moves the current row to the account a box's typed number points at:
    // the first whose number starts with it, else the first numbered after
    // it, else the last; the text waits in the search box.
    void positionAt(const QString& typed);

    // Every pick button, and the orders in which Enter and a double click on
    // the list look for the visible one.
    static const QStringList& pickButtonNames();
    static const QStringList& enterOrder();
    static const QStringList& doubleClickOrder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAccounts(const std::vector<PickAccount>& accounts);
    void search();
    void onCurrentChanged();
    QPushButton* firstVisible(const QStringList& order) const;

    Database& m_db;
    AccountFilter m_filter = AccountFilter::AllButProfit;  // the list shown; a search keeps to some lists
    QTreeWidget* m_list;                                   // ListView1
    QLineEdit* m_number;                                   // Text1 (not shown)
    QLineEdit* m_name;                                     // Text2 (not shown)
    QLineEdit* m_search;                                   // Text3
    QRadioButton* m_byNumber;                              // Option1
    QRadioButton* m_byName;                                // Option2
    QPushButton* m_start;                                  // Command29
    HandBack m_handBack;
};

// Opens a fresh picker for one request: fills it with `filter`, binds `button`
// to `handBack` and shows it as a child window (not modal), positioned at
// `typed` when a box's number was typed.
Dperkiraan_sok* showAccountPicker(Database& db, AccountFilter filter, const QString& button,
                                  Dperkiraan_sok::HandBack handBack, const QString& typed = QString());

}  // namespace bx
