#pragma once
// "Isi Data BG": hand entry of a received ("BG Masuk") or issued ("BG Keluar")
// BG into the register. The save posts nothing (cashbank/bg_register.h).
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bx {

class Database;

class Isibg : public QWidget {
    Q_OBJECT
public:
    explicit Isibg(Database& db, QWidget* parent = nullptr);

    void simpan();  // Command1 "Simpan"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseKind();
    void formNumber();
    void pickParty();

    Database& m_db;
    QString m_prefix = QStringLiteral("GM");
    QLineEdit* m_nomor;
    QLineEdit* m_ref;
    QRadioButton* m_masuk;   // Option1
    QRadioButton* m_keluar;  // Option2
    QLabel* m_partyLabel;    // Label7
    QLineEdit* m_kode;
    QLineEdit* m_nama;
    QPushButton* m_pickCustomer;  // Command3
    QPushButton* m_pickSupplier;  // Command4
    QLineEdit* m_noBg;
    QLineEdit* m_bank;
    QLineEdit* m_jumlah;
    QLineEdit* m_terima;  // Text1
    QDateEdit* m_terimaPicker;
    QLineEdit* m_cair;  // text2
    QDateEdit* m_cairPicker;
};

}  // namespace bx
