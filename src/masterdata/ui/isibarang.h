#pragma once
// "Isi Data Barang": a new item with its prices, opening quantity, units and
// accounts. In the shop-window layout the save goes on to the item's
// shop-window data when the user wants it.
#include "masterdata/ui/item_boxes.h"

#include <QWidget>

class QLineEdit;

namespace bx {

class Database;

class Isibarang : public QWidget {
    Q_OBJECT
public:
    explicit Isibarang(Database& db, QWidget* parent = nullptr);
    // Every box back to its start text (the accounts stay for the next item),
    // the last code saved shown, focus on the code.
    void clear();
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetBoxes();
    bool codeFree();

    Database& m_db;
    QLineEdit* m_kode;
    QLineEdit* m_last;
    QLineEdit* m_nama;
    QLineEdit* m_beli;
    QLineEdit* m_hpp;
    QLineEdit* m_jumlah;
    QLineEdit* m_jual;
    QLineEdit* m_jualBig;
    QLineEdit* m_stok;
    ItemAccountBoxes m_accounts;
    ItemUnitBoxes m_units;
};

}  // namespace bx
