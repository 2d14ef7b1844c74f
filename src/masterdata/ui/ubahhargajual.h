#pragma once
// "Ubah Harga Jual": the six selling prices of one item, typed as prices or
// as margins over its average cost (a big unit's cost is hpp x konversi).
#include <QWidget>
#include <array>

class QLineEdit;
class QLabel;

namespace bx {

class Database;

class UbahHargaJual : public QWidget {
    Q_OBJECT
public:
    explicit UbahHargaJual(Database& db, QWidget* parent = nullptr);
    // Fills the boxes from the item of `kode`; false (nothing shown) when the
    // code is empty or the item is gone.
    bool load(const QString& kode);
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Enter in a price box: its margin; in a margin box: its price.
    void priceEntered(int index);
    // The price at the margin typed; Enter also shows the margin in its own
    // form ("25."), which the box then keeps while the keys stay in it.
    void marginEntered(int index, bool showMargin = true);
    double base(int index) const;  // cost of one unit of the price's level

    Database& m_db;
    QLineEdit* m_kode;
    QLineEdit* m_nama;
    QLineEdit* m_hpp;
    QLineEdit* m_beli;
    QLineEdit* m_stock;
    QLineEdit* m_bunit;
    QLineEdit* m_konversi;
    QLineEdit* m_nunit;
    std::array<QLineEdit*, 6> m_prices{};   // Text6..Text8, Text21..Text23
    std::array<QLineEdit*, 6> m_margins{};  // Text9..Text11, Text12..Text14
    std::array<QLabel*, 6> m_levels{};
};

}  // namespace bx
