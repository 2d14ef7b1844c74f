/*
 * Builds the posting screen for one re-stocked item. `fill` loads a RestockDocument into locked
 * header fields and into the grid's second row. `post` copies that document, adds the edited date
 * and remark, posts it, and shows the journal and re-stock numbers it returns. `print` reports
 * from whatever numbers the fields then hold. The order is fill, then Proses, then Cetak: only
 * `fill` enables "Proses", and only a successful post enables "Cetak".
 */
#include "inventory/ui/penyesuaianb.h"

#include "inventory/restock_print.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// Twips divided by 15 give pixels; the last column, the total quantity, has width 0 and is hidden.
constexpr int kPostingColumns = 7;
constexpr int kPostingWidths[kPostingColumns] = {900, 3500, 900, 1200, 1200, 1700, 0};

}  // namespace

PenyesuaianB::PenyesuaianB(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("PenyesuaianB"));
    setWindowTitle(QStringLiteral("Penyesuaian Barang"));
    // Deleted on close; the search screen holds it through a QPointer, which clears when it is
    // deleted.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* page = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    m_nomor = box(this, "txtnomor", true);
    m_nomorRs = box(this, "txtnomorrs", true);
    m_date = datePicker(this, "DTPicker1");
    m_ket = box(this, "txtket");
    m_kode = box(this, "txtkode", true);
    m_nama = box(this, "txtnama", true);
    m_total = box(this, "Text1", true);
    m_beli = box(this, "beli", true);
    head->addWidget(label(this, "Label1", QStringLiteral("No. Jurnal")), 0, 0);
    head->addWidget(m_nomor, 0, 1);
    head->addWidget(label(this, "Label2", QStringLiteral("No. Re-Stock")), 0, 2);
    head->addWidget(m_nomorRs, 0, 3);
    head->addWidget(label(this, "Label3", QStringLiteral("Tanggal")), 1, 0);
    head->addWidget(m_date, 1, 1);
    head->addWidget(label(this, "Label4", QStringLiteral("Keterangan")), 1, 2);
    head->addWidget(m_ket, 1, 3);
    head->addWidget(label(this, "Label5", QStringLiteral("Perkiraan")), 2, 0);
    head->addWidget(m_kode, 2, 1);
    head->addWidget(m_nama, 2, 2, 1, 2);
    page->addLayout(head);

    auto* sideRow = new QHBoxLayout;
    m_untung = option(this, "untung", QStringLiteral("Keuntungan"));
    m_rugi = option(this, "rugi", QStringLiteral("Kerugian"));
    m_gudang = new QCheckBox(QStringLiteral("Gudang"), this);
    m_gudang->setObjectName(QStringLiteral("Check1"));
    // The side and the place are the ones the count gave.
    for (QWidget* locked : std::initializer_list<QWidget*>{m_untung, m_rugi, m_gudang}) locked->setEnabled(false);
    m_clock = clockLabel(this, "Label6");
    sideRow->addWidget(m_untung);
    sideRow->addWidget(m_rugi);
    sideRow->addWidget(m_gudang);
    sideRow->addStretch(1);
    sideRow->addWidget(label(this, "Label7", QStringLiteral("Harga")));
    sideRow->addWidget(m_beli);
    sideRow->addWidget(m_total);
    sideRow->addWidget(m_clock);
    // Hidden; it holds the same total quantity as the grid's hidden last column.
    m_total->hide();
    page->addLayout(sideRow);

    // The horizontal header is hidden, so row 0 holds the headings as ordinary cells and row 1
    // holds the document.
    m_grid = new QTableWidget(2, kPostingColumns, this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->hide();
    const QStringList headings{QStringLiteral("Kode"),   QStringLiteral("Nama Barang"),  QStringLiteral("Jumlah"),
                               QStringLiteral("Satuan"), QStringLiteral("Harga Satuan"), QStringLiteral("Total"),
                               QStringLiteral("jumlah")};
    for (int c = 0; c < kPostingColumns; ++c) {
        m_grid->setItem(0, c, new QTableWidgetItem(headings[c]));
        m_grid->setColumnHidden(c, kPostingWidths[c] == 0);
        if (kPostingWidths[c] > 0) m_grid->setColumnWidth(c, kPostingWidths[c] / 15);
    }
    // Sized to exactly the two rows plus a small margin, so there is no scrolling.
    m_grid->setFixedHeight(m_grid->verticalHeader()->defaultSectionSize() * 2 + 6);
    m_grid->setMinimumWidth(640);
    page->addWidget(m_grid);

    auto* buttons = new QHBoxLayout;
    m_proses = button(this, "cmdsimpan", QStringLiteral("&Proses"));
    m_cetak = button(this, "CmdCetak", QStringLiteral("&Cetak"));
    auto* keluar = button(this, "Command2", QStringLiteral("&Keluar"));
    buttons->addStretch(1);
    buttons->addWidget(m_proses);
    buttons->addWidget(m_cetak);
    buttons->addWidget(keluar);
    page->addLayout(buttons);
    // Both stay off until `fill` supplies a document.
    m_proses->setEnabled(false);
    m_cetak->setEnabled(false);

    connect(m_proses, &QPushButton::clicked, this, &PenyesuaianB::post);
    connect(m_cetak, &QPushButton::clicked, this, &PenyesuaianB::print);
    connect(keluar, &QPushButton::clicked, this, &PenyesuaianB::leave);
}

void PenyesuaianB::fill(const RestockDocument& doc) {
    m_doc = doc;
    // The date resets to today on each fill, whatever was picked before.
    m_date->setDate(clock::today());
    const bool gain = doc.side == RestockSide::Gain;
    m_untung->setChecked(gain);
    m_rugi->setChecked(!gain);
    m_gudang->setChecked(doc.place == CountPlace::Gudang);
    m_kode->setText(doc.account.perkiraan);
    m_nama->setText(doc.account.deskripsi);
    m_ket->setText(doc.keterangan);
    // The numbers the document came with, shown until `post` replaces them with the posted ones.
    m_nomor->setText(doc.shownJournal);
    m_nomorRs->setText(doc.shownRestock);
    m_beli->setText(formatStandard(doc.harga));
    m_total->setText(formatQuantity(doc.semua));
    const QStringList cells{doc.kode,
                            doc.nama,
                            formatQuantity(doc.jumlah),
                            doc.satuan,
                            formatStandard(doc.harga),
                            formatStandard(doc.total),
                            formatQuantity(doc.semua)};
    for (int c = 0; c < kPostingColumns; ++c) m_grid->setItem(1, c, new QTableWidgetItem(cells[c]));
    m_proses->setEnabled(true);
    // Turned off again so a refilled document can't be printed before it is posted.
    m_cetak->setEnabled(false);
    m_proses->setFocus();
}

void PenyesuaianB::post() {
    // Only the date and the remark come from the screen; everything else is the document as
    // filled, and `m_doc` itself is left unchanged.
    RestockDocument doc = m_doc;
    doc.tanggal = m_date->date();
    doc.keterangan = m_ket->text();
    PostedRestock posted;
    // On failure "Proses" stays enabled, so posting can be tried again.
    if (!guarded([&] { posted = postRestock(m_db, doc); })) return;
    m_nomor->setText(posted.journal);
    m_nomorRs->setText(posted.restock);
    showMessage(QString::fromLatin1(kRestockPosted), QString());
    // After a successful post "Proses" is off, so this screen posts the document once.
    m_proses->setEnabled(false);
    m_cetak->setEnabled(true);
    m_cetak->setFocus();
}

void PenyesuaianB::print() {
    guarded([&] {
        // Prints by the re-stock and journal numbers in the fields, i.e. those `post` filled in.
        report::DocumentPrint p = restockNotePrint(m_db, m_nomorRs->text(), m_nomor->text());
        report::ReportPreview::present(report::paginate(p.layout, std::move(p.rows)), p.caption);
    });
}

void PenyesuaianB::leave() {
    // The callback is copied before `close()`, which, with WA_DeleteOnClose, schedules this
    // widget's deletion. The search screen's `comeBack` then runs from the copy.
    const std::function<void()> back = m_leave;
    close();
    if (back) back();
}

}  // namespace bx
