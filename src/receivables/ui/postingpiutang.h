#pragma once
// The bulk settlement screen "Posting Pembayaran Piutang" (`postingpiutang`):
// the filter frame `Frame2`, the ticked list `ListView1` of this user's
// working rows, the payment account chosen through the account picker
// (`Command27`), "Cetak Rekap" (which locks the list and the filter), then
// "Posting" (receivables/bulk_settlement.h), and the spreadsheet export.
#include "platform/ui/ticked_list.h"
#include "receivables/bulk_settlement.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace bx {

class Database;

class Postingpiutang : public QWidget {
public:
    explicit Postingpiutang(Database& db, QWidget* parent = nullptr);

private:
    void applyOption();
    SettlementFilter filter() const;
    void refreshSalesmen();
    void tampilkan();
    void showRows(const std::vector<SettlementRow>& rows);
    void pilihSemua(bool on);
    void recount();
    void sortBy(int column);
    void cari();
    void cetakRekap();
    void posting();
    void exportList();
    void showNextNumber();

    Database& m_db;
    QString m_userId;
    QDate m_postingDate;  // Text4: today when the screen opened
    QGroupBox* m_frame2;
    QRadioButton* m_option1;
    QRadioButton* m_option2;
    QRadioButton* m_option3;
    QRadioButton* m_option4;
    QComboBox* m_combo1;
    QComboBox* m_combo2;
    QLabel* m_label2;
    QDateEdit* m_from;  // DTPicker2
    QDateEdit* m_to;    // DTPicker3
    QLabel* m_label10;
    QProgressBar* m_progress;  // P1
    QTreeWidget* m_list;       // ListView1
    QCheckBox* m_check1;
    QLineEdit* m_search;     // Text5
    QLineEdit* m_total;      // Text1
    QLineEdit* m_count;      // Text3
    QLineEdit* m_kode;       // txtkode
    QLineEdit* m_nama;       // txtnama
    QLineEdit* m_nomor;      // txtnomor
    QPushButton* m_rekap;    // Command2
    QPushButton* m_posting;  // Command3

    QString m_filterText;         // Text2
    bool m_salesmenDone = false;  // Check2
    bool m_filling = false;
    ListSort m_sort;
    ListSearch m_searchState;
    SettlementSelection m_selection;
};

}  // namespace bx
