#pragma once
// The transfer list "Daftar Mutasi": the transfers of a date range ("Dari",
// "Sampai", "Tampilkan"), those of the purchase list among them, and the
// lines of the one clicked, every line of it.
#include <QWidget>

class QDateEdit;
class QTableWidget;

namespace bx {

class Database;

class DMutasi : public QWidget {
    Q_OBJECT
public:
    explicit DMutasi(Database& db, QWidget* parent = nullptr);

    // "Tampilkan": the transfers of the range, by date and number.
    void isiData();
    // The lines of the transfer on list row `row`.
    void showLines(int row);

private:
    Database& m_db;
    QDateEdit* m_from;      // DTPicker1
    QDateEdit* m_to;        // DTPicker2
    QTableWidget* m_list;   // ListView1
    QTableWidget* m_lines;  // flexgrid
};

}  // namespace bx
