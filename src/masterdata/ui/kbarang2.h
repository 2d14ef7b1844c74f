#pragma once
// "Cek HPP dan Harga Beli": overrides an item's last purchase price and
// average cost by hand (users with the right to see and edit costs).
#include <QWidget>

class QLineEdit;

namespace bx {

class Database;

class Kbarang2 : public QWidget {
    Q_OBJECT
public:
    explicit Kbarang2(Database& db, QWidget* parent = nullptr);
    // Fills the boxes from the item of `kode`; false when it is gone.
    bool load(const QString& kode);
    void update();

signals:
    void saved();

private:
    Database& m_db;
    QLineEdit* m_kode;
    QLineEdit* m_nama;
    QLineEdit* m_beli;
    QLineEdit* m_hpp;
    // The texts shown at loading: a box left as shown keeps the stored value.
    QString m_shownBeli;
    QString m_shownHpp;
};

}  // namespace bx
