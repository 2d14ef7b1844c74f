#pragma once
// "Daftar BG": the BG register in five lists on nested tabs, with searches of
// the uncleared lists, the own bank of an issued BG, and the clearings:
// incoming through "Pencairan BG" (Bgcair), outgoing directly.
#include "cashbank/bg_register.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QGroupBox;

namespace bx {

class Database;

class BG : public QWidget {
    Q_OBJECT
public:
    explicit BG(Database& db, QWidget* parent = nullptr);

    // Refills one list with its amounts and total.
    void fill(BgList list);
    void refreshIncoming();  // "mb" and "ms", with Command1
    void refreshOutgoing();  // "kb" and "ks", with Command2
    QTreeWidget* grid(BgList list) const { return m_grids[int(list)]; }
    const QDate& listDate() const { return m_listDate; }

    void cairkanKeluar();  // Command2
    // Wide enough for the issued BGs' columns.
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(QSize(900, 480)); }

protected:
    // Enter on an issued BG does what a double click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row under an uncleared list: "Cairkan" and the search.
    void addClearingRow(QWidget* page, bool incoming);
    void showRows(BgList list, const std::vector<BgListRow>& rows);
    void search(bool incoming);
    void setBank(int row);
    QString selectedNomor(BgList list) const;
    void openClearing();

    Database& m_db;
    QDate m_listDate;              // Text6
    QTreeWidget* m_grids[5] = {};  // flexgrid .. flexgrid5
    QLineEdit* m_totals[5] = {};   // Text1 .. Text5
    QPushButton* m_cairMasuk;      // Command1
    QPushButton* m_cairKeluar;     // Command2
    QRadioButton* m_masukByNo;     // Option1
    QRadioButton* m_keluarByNo;    // Option4
    QLineEdit* m_cariMasuk;        // Text7
    QLineEdit* m_cariKeluar;       // Text8
};

// "Pencairan BG": clears one received BG into cash or a bank.
class Bgcair : public QWidget {
    Q_OBJECT
public:
    Bgcair(Database& db, QPointer<BG> list, const BgListRow& bg, QWidget* parent = nullptr);

    void cairkan();  // Command2

protected:
    // The charge box takes digits, ".", "-" and Backspace, and selects its text on entry.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chargeEntered();

    Database& m_db;
    QPointer<BG> m_list;
    QString m_nomor;  // Text3
    double m_amount;  // the BG amount as the list showed it
    QDate m_date;     // Text4
    QLineEdit* m_text2;
    QLineEdit* m_charge;   // Text5
    QRadioButton* m_bank;  // optbank
    QGroupBox* m_frame3;
    QPushButton* m_pickBank = nullptr;  // Command1: the bank's boxes take no keys, the pick does
    QLineEdit* m_kode;
    QLineEdit* m_nama;
    QLineEdit* m_perkiraan;
    QLineEdit* m_deskripsi;
};

}  // namespace bx
