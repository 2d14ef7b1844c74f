#pragma once
// "Isi Barang untuk Etalase": an item's shop-window data (barcode, group and
// department, second and third prices, discount, remarks, tax class, the
// shop-window quantity), after a new item or edited from the item list.
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bx {

class Database;
struct ShopWindowData;

class Isibarang2 : public QWidget {
    Q_OBJECT
public:
    explicit Isibarang2(Database& db, QWidget* parent = nullptr);
    // New mode: the item just saved.
    Q_INVOKABLE bool startNewItem(const QString& kode);
    // Edit mode ("Edit Barang untuk Etalase"): every field of the item.
    Q_INVOKABLE bool loadItem(const QString& kode);
    void simpan();
    void updateItem();

private:
    // False (with the message shown) when a number box holds no number.
    bool readBoxes(ShopWindowData& d) const;
    void fillDepartments();
    // Every box back to its start text, in the new-item layout.
    void resetBoxes();

    Database& m_db;
    bool m_editing = false;
    double m_loadedEtalase = 0;
    QString m_shownEtalase;  // the quantity box's text as loaded
    QGroupBox* m_frame;
    QLineEdit* m_kode;
    QLineEdit* m_nama;
    QLineEdit* m_barcode;
    QComboBox* m_group;
    QLineEdit* m_groupCode;
    QComboBox* m_dept;
    QLineEdit* m_deptCode;
    QLineEdit* m_jual1;
    QLineEdit* m_jual2;
    QLineEdit* m_jualBig2;
    QLineEdit* m_jualBig3;
    QLineEdit* m_diskon;
    QLineEdit* m_jumlah;
    QComboBox* m_ket[3]{};
    QRadioButton* m_bkp;
    QRadioButton* m_nonBkp;
    QLabel* m_konversi;
    QLabel* m_nunit;
    QLabel* m_clock;
    QPushButton* m_simpan;
    QPushButton* m_update;
};

}  // namespace bx
