#pragma once
// The balance list "Daftar Saldo": every detail account with its balance, for
// the current month from the running totals, for another month (a later one
// of this year too) from the lines up to that month's end, computed in memory
// and held by this screen. A group filter, the spreadsheet export "DAFTAR
// SALDO", the door to the account card, the budgets and "Hitung Ulang" (the
// balance replay or the totals recomputation, with its progress).
#include "ledger/balances.h"

#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace bx {

class Database;

class DSaldo : public QWidget {
    Q_OBJECT
public:
    explicit DSaldo(Database& db, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Month or year chosen from its list; group chosen.
    void periodChosen();
    void groupChosen();
    // "Buku Bantu" / a double-click: the selected account to the account card.
    void openCard();
    void exportList();
    void recompute();

    bool currentPeriod() const;
    const std::vector<BalanceRow>& shown() const { return m_shown; }

protected:
    // While a recomputation runs, closing the window asks it to stop
    // instead: the window stays until the run has ended.
    void closeEvent(QCloseEvent* event) override;

private:
    void showRows(const std::vector<BalanceRow>& rows, const QString& grup);
    QString chosenGroup() const;

    Database& m_db;
    std::vector<BalanceRow> m_month;  // the last month computed from the lines
    std::vector<BalanceRow> m_shown;  // what the list shows
    QComboBox* m_monthBox;            // Combo2
    QComboBox* m_yearBox;             // Combo3
    QComboBox* m_group;               // Combo1
    QTreeWidget* m_list;              // ListView1
    QPushButton* m_recompute;         // Command3
    QPushButton* m_budget;            // Command4
    QPushButton* m_card;              // Command5
    QPushButton* m_export;            // Command9
    QPushButton* m_quit;              // Command2
    QPushButton* m_cancel;            // cmdbatal, shown while a recomputation runs
    QProgressBar* m_progress;         // P1
    QLabel* m_label5;
    QLabel* m_label6;
    QLabel* m_label7;
    bool m_cancelled = false;
    bool m_running = false;
};

}  // namespace bx
