#pragma once
// "Barang Tidak Aktif": the inactive items, searched by code or name, and
// made active again one at a time.
#include <QWidget>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace bx {

class Database;
struct InactiveItem;

class DBTA : public QWidget {
    Q_OBJECT
public:
    explicit DBTA(Database& db, QWidget* parent = nullptr);
    void isi_data();
    void cari();
    void aktifkan();

signals:
    // An item became active again: the item list refills.
    void reactivated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const std::vector<InactiveItem>& rows);

    Database& m_db;
    QTableWidget* m_grid;
    QLineEdit* m_text;
    QRadioButton* m_byCode;
    QRadioButton* m_byName;
    QPushButton* m_cari;
};

}  // namespace bx
