/*
 * A window that compares a month's input VAT invoices from a Coretax export file with the
 * purchases in the books. bacaFile reads the file's sheets into m_sheets and calls match. match
 * runs matchCoretaxInput for the month and year chosen and shows three lists: matched, Coretax
 * only and books only. Where the matching proposes tax invoice numbers for purchases, it asks
 * first, writes them, then matches again so the lists show what was written. The sheets are kept,
 * so "Cocokkan Ulang" reruns without rereading the file.
 */
#include "tax/ui/cocokppnmasukan.h"

#include "platform/clock.h"
#include "platform/csv_import.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/reading_progress.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// Amount columns start at `amountsFrom` and are right-aligned in the header. Rows select whole,
// and columns size to their contents.
QTreeWidget* matchList(QWidget* parent, const char* name, const QStringList& headers, int amountsFrom) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderLabels(headers);
    for (int c = amountsFrom; c < headers.size(); ++c) list->headerItem()->setTextAlignment(c, Qt::AlignRight);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return list;
}

// The new item is parented to `list`, which owns it. Cells from `amountsFrom` on are right-aligned
// to match the header.
void addRow(QTreeWidget* list, const QStringList& texts, int amountsFrom) {
    auto* item = new QTreeWidgetItem(list, texts);
    for (int c = amountsFrom; c < texts.size(); ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

// Count 3 gives "Cocok: 3 faktur, DPP …, PPN …", with the amounts formatted by formatStandard.
QString totalText(const QString& what, int count, double dpp, double ppn) {
    return QStringLiteral("%1: %2 faktur, DPP %3, PPN %4")
        .arg(what)
        .arg(count)
        .arg(formatStandard(dpp), formatStandard(ppn));
}

}  // namespace

Cocokppnmasukan::Cocokppnmasukan(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("cocokppnmasukan"));
    setWindowTitle(QStringLiteral("Cocokkan dengan Coretax"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    // Last month is the default: in January, addMonths(-1) gives December of the year before, for
    // both spin boxes.
    const QDate last = clock::today().addMonths(-1);
    m_month = new QSpinBox(this);
    m_month->setObjectName(QStringLiteral("txtBulan"));
    m_month->setRange(1, 12);
    m_month->setValue(last.month());
    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("txtTahun"));
    m_year->setRange(1900, 9999);
    m_year->setValue(last.year());
    // Buddies let the &B and &T mnemonics move focus to the spin boxes.
    auto* monthLabel = new QLabel(QStringLiteral("&Bulan"), this);
    monthLabel->setBuddy(m_month);
    auto* yearLabel = new QLabel(QStringLiteral("&Tahun"), this);
    yearLabel->setBuddy(m_year);
    auto* read = new QPushButton(QStringLiteral("&Pilih File Coretax..."), this);
    read->setObjectName(QStringLiteral("cmdBaca"));
    auto* again = new QPushButton(QStringLiteral("Cocokkan Ula&ng"), this);
    again->setObjectName(QStringLiteral("cmdCocokkan"));
    auto* quit = new QPushButton(QStringLiteral("&Keluar"), this);
    quit->setObjectName(QStringLiteral("cmdKeluar"));
    m_file = new QLabel(this);
    m_file->setObjectName(QStringLiteral("lblFile"));
    top->addWidget(monthLabel);
    top->addWidget(m_month);
    top->addWidget(yearLabel);
    top->addWidget(m_year);
    top->addWidget(read);
    top->addWidget(again);
    top->addWidget(m_file, 1);
    top->addWidget(quit);
    layout->addLayout(top);

    // The matched list spans both columns on top. The two one-sided lists sit side by side below,
    // with heights stretched 3 to 2.
    auto* lists = new QGridLayout;
    m_matched = matchList(this, "lstCocok",
                          {QStringLiteral("No. Faktur Pajak"), QStringLiteral("Tanggal"),
                           QStringLiteral("NPWP Penjual"), QStringLiteral("Pembelian"), QStringLiteral("Pemasok"),
                           QStringLiteral("DPP Coretax"), QStringLiteral("DPP Buku"), QStringLiteral("PPN Coretax"),
                           QStringLiteral("PPN Buku"), QStringLiteral("Selisih DPP"), QStringLiteral("Selisih PPN")},
                          5);
    m_coretaxOnly = matchList(this, "lstCoretax",
                              {QStringLiteral("No. Faktur Pajak"), QStringLiteral("Tanggal"),
                               QStringLiteral("NPWP Penjual"), QStringLiteral("Nama Penjual"), QStringLiteral("Status"),
                               QStringLiteral("Baris"), QStringLiteral("DPP"), QStringLiteral("PPN")},
                              6);
    m_booksOnly = matchList(
        this, "lstBuku",
        {QStringLiteral("Pembelian"), QStringLiteral("Tanggal"), QStringLiteral("Pemasok"), QStringLiteral("NPWP"),
         QStringLiteral("No. Faktur Pajak"), QStringLiteral("DPP"), QStringLiteral("PPN")},
        5);
    m_matchedTotal = new QLabel(this);
    m_matchedTotal->setObjectName(QStringLiteral("lblCocok"));
    m_coretaxTotal = new QLabel(this);
    m_coretaxTotal->setObjectName(QStringLiteral("lblCoretax"));
    m_booksTotal = new QLabel(this);
    m_booksTotal->setObjectName(QStringLiteral("lblBuku"));
    lists->addWidget(m_matchedTotal, 0, 0, 1, 2);
    lists->addWidget(m_matched, 1, 0, 1, 2);
    lists->addWidget(m_coretaxTotal, 2, 0);
    lists->addWidget(m_booksTotal, 2, 1);
    lists->addWidget(m_coretaxOnly, 3, 0);
    lists->addWidget(m_booksOnly, 3, 1);
    lists->setRowStretch(1, 3);
    lists->setRowStretch(3, 2);
    layout->addLayout(lists, 1);
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("txtCatatan"));
    m_notes->setReadOnly(true);
    m_notes->setMaximumHeight(90);
    layout->addWidget(m_notes);
    // An empty result fills the totals with zeros before any file is read.
    show(CoretaxInputMatching{});

    connect(read, &QPushButton::clicked, this, &Cocokppnmasukan::bacaFile);
    connect(again, &QPushButton::clicked, this, &Cocokppnmasukan::match);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
}

void Cocokppnmasukan::bacaFile() {
    const QString path = chooseExistingFile(this, QStringLiteral("Baca Daftar Faktur Pajak Masukan dari Coretax"),
                                            QString(), QStringLiteral("Daftar Coretax (*.xlsx *.csv);;Semua File (*)"));
    // A cancelled dialog leaves the sheets and the file label as they were.
    if (path.isEmpty()) return;
    std::vector<WorkbookSheet> sheets;
    {
        // The progress is scoped so it closes before matching starts.
        ReadingProgress progress(this);
        // If guarded reports failure, the earlier sheets and label are kept.
        if (!guarded([&] { sheets = readSheetFile(path, progress.steps()); })) return;
    }
    m_sheets = std::move(sheets);
    m_file->setText(QFileInfo(path).fileName());
    match();
}

void Cocokppnmasukan::match() {
    // Without a file there is nothing to match against.
    if (m_sheets.empty()) {
        showMessage(QStringLiteral("Baca dulu file daftar Faktur Pajak Masukan dari Coretax."), pesan());
        return;
    }
    CoretaxInputMatching m;
    // If matching fails, the lists stay as last shown.
    if (!guarded([&] { m = matchCoretaxInput(m_db, m_year->value(), m_month->value(), m_sheets); })) return;
    show(m);
    // Nothing proposed means nothing to write or ask about.
    if (m.proposals.empty()) return;
    // Declining keeps the lists as shown, with nothing written.
    if (!askDestructive(proposalsQuestion(m), pesan())) return;
    int written = 0;
    if (!guarded([&] { written = writeInputTaxNumbers(m_db, m.proposals); })) return;
    // Matched again so the lists reflect the numbers just written, before the count is reported.
    if (!guarded([&] { m = matchCoretaxInput(m_db, m_year->value(), m_month->value(), m_sheets); })) return;
    show(m);
    showMessage(QStringLiteral("%1 Nomor Faktur Pajak diisi pada pembeliannya.").arg(written), pesan());
}

void Cocokppnmasukan::show(const CoretaxInputMatching& m) {
    // Every list is rebuilt from scratch on each call.
    for (QTreeWidget* list : {m_matched, m_coretaxOnly, m_booksOnly}) list->clear();
    double dppC = 0, ppnC = 0, dppB = 0, ppnB = 0;
    int differ = 0;
    for (const CoretaxInputMatch& x : m.matched) {
        // Difference cells are left blank where the two sides agree.
        addRow(m_matched,
               {x.coretax.nomor, showDate(x.coretax.tanggal), x.coretax.npwp, x.purchase.nomor, x.purchase.pemasok,
                formatStandard(x.coretax.dpp), formatStandard(x.purchase.dpp), formatStandard(x.coretax.ppn),
                formatStandard(x.purchase.ppn), x.differs() ? formatStandard(x.dppDifference) : QString(),
                x.differs() ? formatStandard(x.ppnDifference) : QString()},
               5);
        // The matched total sums the Coretax side's figures.
        dppC += x.coretax.dpp;
        ppnC += x.coretax.ppn;
        if (x.differs()) ++differ;
    }
    m_matchedTotal->setText(totalText(QStringLiteral("Cocok"), int(m.matched.size()), dppC, ppnC) +
                            (differ ? QStringLiteral(" (%1 dengan selisih)").arg(differ) : QString()));
    // The Coretax-only total reuses the matched sums, so they are reset first.
    dppC = ppnC = 0;
    for (const CoretaxInputInvoice& c : m.coretaxOnly) {
        addRow(m_coretaxOnly,
               {c.nomor, showDate(c.tanggal), c.npwp, c.nama, c.status, c.where, formatStandard(c.dpp),
                formatStandard(c.ppn)},
               6);
        dppC += c.dpp;
        ppnC += c.ppn;
    }
    m_coretaxTotal->setText(
        totalText(QStringLiteral("Di Coretax, tidak ada di pembukuan"), int(m.coretaxOnly.size()), dppC, ppnC));
    for (const BookedInputPurchase& b : m.booksOnly) {
        addRow(m_booksOnly,
               {b.nomor, showDate(b.tanggal), b.pemasok, b.npwp.isEmpty() ? QStringLiteral("-") : b.npwp,
                b.noFaktur.isEmpty() ? QStringLiteral("(tanpa nomor)") : b.noFaktur, formatStandard(b.dpp),
                formatStandard(b.ppn)},
               5);
        dppB += b.dpp;
        ppnB += b.ppn;
    }
    m_booksTotal->setText(
        totalText(QStringLiteral("Di pembukuan, tidak ada di Coretax"), int(m.booksOnly.size()), dppB, ppnB));
    // Ambiguous lines come first, then a count line followed by each sheet line not taken.
    QStringList notes;
    if (!m.ambiguous.isEmpty()) notes << m.ambiguous;
    if (!m.notTaken.isEmpty())
        notes << QStringLiteral("%1 baris daftar tidak dicocokkan:").arg(m.notTaken.size()) << m.notTaken;
    m_notes->setPlainText(notes.join(QLatin1Char('\n')));
}

}  // namespace bx
