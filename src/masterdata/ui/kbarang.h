#pragma once
// "Koreksi Data Barang": corrects an item's name, first selling prices, units,
// conversion, minimum level, accounts, active flag and warehouse quantity.
// A changed quantity is applied as the change to the stock as stored.
#include "masterdata/ui/item_boxes.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace bx {

class Database;

class Kbarang : public QWidget {
    Q_OBJECT
public:
    explicit Kbarang(Database& db, QWidget* parent = nullptr);
    // Loads the item of `kode`; false when it is gone.
    Q_INVOKABLE bool loadItem(const QString& kode);
    void update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Database& m_db;
    double m_loadedQuantity = 0;
    QString m_shownQuantity;  // the quantity box's text as loaded
    QLineEdit* m_kode;
    QLineEdit* m_nama;
    QLineEdit* m_jumlah;
    QLineEdit* m_big;
    QLineEdit* m_jual;
    QLineEdit* m_jualBig;
    QLineEdit* m_stok;
    ItemAccountBoxes m_accounts;
    QCheckBox* m_inactive;
    ItemUnitBoxes m_units;
    QLabel* m_clock;
    QLabel* m_smallUnit;
    QLabel* m_bigUnit;
};

}  // namespace bx
