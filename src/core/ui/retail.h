#pragma once
// The settings screen `Retail` ("Setting Aplikasi"): three tabs of switches
// and captions kept in `tambahan` and `jumlahakhir`.
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace bx {

class Database;
struct RetailSettings;

class Retail : public QWidget {
    Q_OBJECT
public:
    // Opening creates the missing rows and shows every stored value.
    explicit Retail(Database& db, QWidget* parent = nullptr);

private:
    void fill(const RetailSettings& s);
    RetailSettings read() const;
    void save();
    void cashierToggled(bool on);

    Database& m_db;
    QCheckBox* m_check[14] = {};  // Check1 .. Check13 (index = number)
    QLineEdit* m_percent;         // persenHarga
    QLineEdit* m_h[3];            // Text2, Text3, Text4
    QLineEdit* m_k[3];            // txtket1 .. txtket3
    QLineEdit* m_dbName;          // Text1
    QLineEdit* m_apiKey;          // Text5
    QLineEdit* m_address;         // txtalamat: the service's base address
    QGroupBox* m_priceFrame;
    QGroupBox* m_remarkFrame;
    QGroupBox* m_passwordFrame;
    QPushButton* m_save;   // cmdpilih
    QPushButton* m_close;  // Command1
};

}  // namespace bx
