#pragma once
// "Rekonsiliasi": the open lines of one account in a date range, each with a
// tick box; "Valid" marks the ticked lines reconciled.
#include "ledger/reconciliation.h"

#include <QWidget>
#include <vector>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace bx {

class Database;
struct PickAccount;

class Valid : public QWidget {
    Q_OBJECT
public:
    explicit Valid(Database& db, QWidget* parent = nullptr);

    // Refills the list from the account box and the two dates.
    void isi_data();
    // "Valid": marks the ticked lines, then refills the list.
    void validate();
    void takePick(const PickAccount& account);

private:
    Database& m_db;
    QLineEdit* m_kode;      // txtkode
    QLineEdit* m_nama;      // txtnama
    QDateEdit* m_from;      // DTPicker2
    QDateEdit* m_to;        // DTPicker1
    QLineEdit* m_fromText;  // Text1
    QLineEdit* m_toText;    // Text7
    QTreeWidget* m_list;    // ListView1
    std::vector<OpenLine> m_lines;
};

}  // namespace bx
