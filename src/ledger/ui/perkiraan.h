#pragma once
// The chart-of-accounts list "Nomor Perkiraan": six tabs, one per account
// group, from which accounts are added, corrected and deleted.
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace bx {

class Database;
class Perkiraan;

// Opens the account entry screen: for a new account (`perkiraan` empty) or to
// correct the given account of the tab `tab` (0 = "01" ... 5 = "06"). The
// entry screen installs it; without one "Isi baru" and "Edit" are disabled.
using AccountEntryOpener = std::function<void(Perkiraan& list, const QString& perkiraan, int tab)>;
void setAccountEntryOpener(AccountEntryOpener opener);

class Perkiraan : public QWidget {
    Q_OBJECT
public:
    explicit Perkiraan(Database& db, QWidget* parent = nullptr);

    // Refill one tab's list from the database: isi_data "01" ... isi_data6 "06".
    void isi_data() { fill(0); }
    void isi_data2() { fill(1); }
    void isi_data3() { fill(2); }
    void isi_data4() { fill(3); }
    void isi_data5() { fill(4); }
    void isi_data6() { fill(5); }
    void fill(int tab);

    QTabWidget* tabs() const { return m_tabs; }
    QTreeWidget* list(int tab) const { return m_lists[static_cast<size_t>(tab)]; }
    // Number of the highlighted account of the tab shown (empty when none).
    QString currentAccount() const;
    // "Isi baru" and "Edit" are enabled exactly while an entry screen is installed.
    void refreshEntryButtons();
    QSize sizeHint() const override;

private:
    void onTabChanged(int tab);
    void onDelete();

    Database& m_db;
    QTabWidget* m_tabs;  // SSTab1
    std::array<QTreeWidget*, 6> m_lists{};
    std::array<QLabel*, 6> m_labels{};
    QPushButton* m_add = nullptr;   // Command1 "Isi baru"
    QPushButton* m_edit = nullptr;  // cmdkoreksi "Edit"
};

}  // namespace bx
