#pragma once
// "Kode Coretax Barang dan Satuan": the kind (goods or services) and the
// six-digit code the tax office's output-VAT file gives an item, set for
// every ticked item at once, and the table of the tax office's unit code for
// each unit name the shop sells in. Opened from the item list.
#include "platform/ui/ticked_list.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace bx {

class Database;

class Coretaxbarang : public QWidget {
    Q_OBJECT
public:
    explicit Coretaxbarang(Database& db, QWidget* parent = nullptr);

    void tampilkan();     // cmdcari: the items whose code or name holds the text
    void terapkan();      // cmdterapkan: the kind and code to every ticked item
    void simpanSatuan();  // cmdsimpansatuan
    void hapusSatuan();   // cmdhapussatuan

    QTreeWidget* items() const { return m_items; }
    QTreeWidget* units() const { return m_units; }

private:
    void fillUnits();

    Database& m_db;
    QLineEdit* m_cari;        // txtcari
    QTreeWidget* m_items;     // lstbarang
    QCheckBox* m_all;         // chksemua
    QComboBox* m_jenis;       // cbojenis
    QLineEdit* m_kode;        // txtkodecoretax
    QTreeWidget* m_units;     // lstsatuan
    QLineEdit* m_satuan;      // txtsatuan
    QLineEdit* m_kodeSatuan;  // txtkodesatuan
};

}  // namespace bx
