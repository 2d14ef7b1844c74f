#pragma once
// "Export Faktur Pajak Keluaran": lists the sales (all, or of a date range),
// lets the user tick the invoices to report and writes them into one of two
// files: the tax office's Coretax XML import (the default), or the old
// e-Faktur import file, each invoice with its tax-invoice serial from the
// start number typed here (its list position decides which). The serial
// settings belong to the old file only: they open in the boxes and move on
// after every such file written.
//
// The list lives in this window only: two workstations listing at once, even
// under one login, never see each other's rows.
#include "platform/ui/step_progress.h"
#include "platform/ui/ticked_list.h"
#include "platform/work_steps.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QVBoxLayout;

namespace bx {

class Database;
struct PpnListEntry;
struct CoretaxExport;
struct CoretaxWriteOptions;

class Postingppnkeluaran : public QWidget {
    Q_OBJECT
public:
    explicit Postingppnkeluaran(Database& db, QWidget* parent = nullptr);

    void tampilkan();          // Command6
    void pilihSemua(bool on);  // Check1
    void cari();               // Enter in Text5
    void simpan();             // cmd_simpan
    void proses();             // Command9: the file chosen below
    void prosesCoretax();      // the Coretax XML file
    void prosesEfaktur();      // the old e-Faktur file
    // Sorts by a column heading; the column already sorted by is reversed.
    void sortBy(int column);
    // The tax office's number of the highlighted sale, typed (F2).
    void ketikNoFaktur();
    // The numbers of the list downloaded from Coretax.
    void bacaDaftarCoretax();
    // Tells what an export a crash interrupted left and mends it: the new
    // set marked or the earlier one put back, one question where both can be
    // had ("Tidak", the default, puts back). False when one is left as it was.
    bool selesaikanEksporTerhenti();

    QTreeWidget* list() const { return m_list; }
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(QSize(1000, 560)); }

private:
    // The constructor's steps, in order.
    void buildPeriod(QVBoxLayout* layout);
    void buildList(QVBoxLayout* layout);
    void buildTotals(QVBoxLayout* layout);
    void buildFileChoice(QVBoxLayout* layout);
    void buildSerialsAndActions(QVBoxLayout* layout);
    void orderTabs();
    void connectActions();
    void openAsStarted(QVBoxLayout* layout);

    // The Coretax file's steps, in order; each false (or empty) where the
    // clerk stops or is told why nothing is written.
    bool readCoretaxSales(std::vector<PpnListEntry> list, CoretaxExport& out);
    // Asks, for each return line of a ticked sale to be issued again whose
    // sale line the records cannot tell, which line it took back (kept).
    bool askReturnedSaleLines(const std::vector<PpnListEntry>& list);
    bool askAboutMismatches(CoretaxExport& out, QStringList& leftOut);
    bool askAboutExportedBefore(CoretaxExport& out, CoretaxWriteOptions& options, QStringList& leftOut);
    QString chooseCoretaxFile(const CoretaxExport& out, CoretaxWriteOptions& options);
    void writeCoretax(const CoretaxExport& out, const QString& path, const CoretaxWriteOptions& options,
                      const QStringList& leftOut);
    // The bar and "Batal" hear of the work's steps.
    WorkSteps stepHeard();

    void recount();
    std::vector<PpnListEntry> entries() const;
    void buildTaxNumberActions(QVBoxLayout* layout);
    // The columns "No. Faktur Pajak" and "Diekspor" read again for the sales listed.
    void refreshTaxNumbers();  // listed again after a number or a list changed the sales
    void refreshMarksShown();  // the numbers and marks of the rows shown read again

    Database& m_db;
    QRadioButton* m_belum;     // not yet exported to Coretax
    QRadioButton* m_semua;     // Option1
    QRadioButton* m_dari;      // Option4
    QDateEdit* m_from;         // DTPicker2
    QDateEdit* m_to;           // DTPicker3
    QProgressBar* m_progress;  // P1
    QPushButton* m_cancel;     // stops a long export
    std::unique_ptr<StepProgress> m_steps;
    QTreeWidget* m_list;       // ListView1
    QCheckBox* m_all;          // Check1
    QLineEdit* m_total;        // Text1
    QLineEdit* m_count;        // Text3
    QLineEdit* m_search;       // Text5
    QLineEdit* m_serial;       // txtNoSeri
    QLineEdit* m_left;         // txt_jml
    QRadioButton* m_coretax;   // optCoretax
    QRadioButton* m_efaktur;   // optEfaktur
    QPushButton* m_tampilkan;  // Command6
    QPushButton* m_simpan;     // cmd_simpan
    QPushButton* m_proses;     // Command9
    QPushButton* m_keluar;     // Command1
    bool m_filling = false;
    ListSort m_sort;
    ListSearch m_searchState;
};

}  // namespace bx
