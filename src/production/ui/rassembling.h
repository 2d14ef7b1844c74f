#pragma once
// The recurring assembling templates' list `RAssembling` "Daftar Assembling
// Berulang (Recurring)": the templates (searchable by remark), the lines and
// stored total of the one clicked, "Ambil" (load it into the assembling
// screen that opened the list, at today's costs, and close), "Hapus " and
// "Keluar".
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace bx {

class Database;
class Produksi;

class RAssembling : public QWidget {
    Q_OBJECT
public:
    explicit RAssembling(Database& db, QWidget* parent = nullptr);

    // The assembling screen "Ambil" fills.
    void setTarget(Produksi* target) { m_target = target; }

    QTreeWidget* list() const { return m_list; }
    QTableWidget* grid() const { return m_grid; }
    // Wide enough for the list's six columns and the lines' shown six.
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(QSize(760, 560)); }

    // Every template (at opening and after a delete).
    void loadList();
    // Enter in the search box.
    void search();
    // A click on a list entry.
    void showTemplate(QTreeWidgetItem* item);
    void ambil();
    void hapus();

private:
    void fillList(bool withUnit, const QString& text);
    void clearShown();

    Database& m_db;
    QPointer<Produksi> m_target;
    QLineEdit* m_search;   // Text2
    QTreeWidget* m_list;   // ListView1
    QTableWidget* m_grid;  // flexgrid
    QLineEdit* m_total;    // txttotal
    QLineEdit* m_nomor;    // Text1
    QPushButton* m_ambil;  // Command1
    QPushButton* m_hapus;  // Command2
};

}  // namespace bx
