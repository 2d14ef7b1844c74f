#pragma once
// The customer list `Dpelanggan` ("Daftar Pelanggan") and its twin the
// supplier list `DPemasok` ("Daftar Pemasok"): the active records, searched
// by code or name, with the address of the current one beside them; new
// records, corrections, deletion, the export, the inactive list and, for
// customers, the buttons of the cashier and chart screens. And the inactive
// lists `PLGTA` / `PMSTA`, from which a record is made active again.
#include "core/ui/wizard_step.h"
#include "masterdata/party_records.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace bx {

class Database;

class PartyList : public QWidget, public WizardStep {
    Q_OBJECT
public:
    PartyList(Database& db, PartyKind kind, QWidget* parent = nullptr);

    PartyKind kind() const { return m_kind; }
    void enterWizardMode(std::function<void()> continued) override;

    // The active records in code order; the current row stays on `keepCode`
    // when it is still listed, else on the row at `keepRow` (or the last).
    void isi_data(const QString& keepCode = {}, int keepRow = 0);
    void search();
    void refresh();
    void edit();
    void remove();
    void exportSheet();
    // The hidden duplicate-code check: the heading's double click shows it
    // to users holding the right of the list's menu entry.
    void revealDoubleCheck();
    void checkDoubles();

    QTableWidget* grid() const { return m_grid; }
    // Code of the current row; empty when the list is empty.
    QString currentCode() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bind(const std::vector<PartyRow>& rows, int shadeLimit);
    void showAddress();
    void openEntry(const QString& correctionCode);
    void setWidths();
    void openPassword();
    void openVoucherCard();
    void openChart();

    Database& m_db;
    PartyKind m_kind;
    bool m_customer;
    std::vector<PartyRow> m_rows;
    QLabel* m_heading;
    QTableWidget* m_grid;
    QLineEdit* m_search;  // Text1
    QRadioButton* m_byCode;
    QRadioButton* m_byName;
    QPushButton* m_start;    // Command2
    QPushButton* m_refresh;  // Command3
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_inactive;  // cmdkeluar
    QPushButton* m_continue;  // Command5 "Lanjutkan Proses Setup" / Command6 "Lanjut"
    QPushButton* m_double;    // Command7 / Command5 "Cek Data Double"
    QLabel* m_progress;       // Label10
    QPushButton* m_password = nullptr;
    QPushButton* m_voucherAll = nullptr;
    QPushButton* m_voucherCard = nullptr;
    QPushButton* m_chart = nullptr;
    QList<QLineEdit*> m_address;
    std::function<void()> m_continued;
};

class InactiveList : public QWidget {
    Q_OBJECT
public:
    InactiveList(Database& db, PartyKind kind, QWidget* parent = nullptr);

    void fill();
    void search();
    void reactivate();
    QTableWidget* grid() const { return m_grid; }

private:
    void bind(const std::vector<PartyRow>& rows);

    Database& m_db;
    PartyKind m_kind;
    QTableWidget* m_grid;
    QLineEdit* m_search;  // Text3
    QRadioButton* m_byCode;
    QPushButton* m_start;  // Command3
};

}  // namespace bx
