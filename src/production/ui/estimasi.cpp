/*
 * Shows one job's material estimate as item lines in an ItemLineGrid, with their total beneath.
 * loadJob resets the grid, keeps the job's code in the hidden txtnomor box and copies the stored
 * lines into the grid one by one. save turns the grid's lines into JobMaterial rows and stores
 * them under that code. While typing, the total box follows the grid through setTotalsChanged.
 * After a save it shows the total that saveEstimate returns, and that total is also written into
 * txtestbahan of an open isiJob1 screen.
 */
#include "production/ui/estimasi.h"

#include "core/ui/screen_registry.h"
#include "masterdata/ui/item_line_grid.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"
#include "production/job_estimate.h"
#include "production/jobs.h"
#include "production/ui/job_heading.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

Estimasi::Estimasi(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Estimasi"));
    setWindowTitle(QStringLiteral("Estimasi Bahan"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(jobHeading(this, QStringLiteral("Estimasi Bahan")));
    m_nomor = box(this, "txtnomor", true);
    m_nomor->setVisible(false);

    m_lines = new ItemLineGrid(db, itemGridSetup(ItemGridKind::Estimasi), this);
    layout->addWidget(m_lines->grid(), 1);

    auto* totalsRow = new QHBoxLayout;
    m_total = shownAmountBox(this, "txttotal");
    totalsRow->addStretch(1);
    totalsRow->addWidget(new QLabel(QStringLiteral("Total "), this));
    totalsRow->addWidget(m_total);
    layout->addLayout(totalsRow);

    auto* buttons = new QHBoxLayout;
    m_simpan = button(this, "cmdsimpan", QStringLiteral("&Simpan"));
    m_update = button(this, "cmd_update", QStringLiteral("&Update"));
    auto* reset = button(this, "Command1", QStringLiteral("&Reset Daftar"));
    auto* keluar = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    buttons->addStretch(1);
    for (QPushButton* b : {m_simpan, m_update, reset, keluar}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // Only the first total the grid reports is shown; the second argument is ignored.
    m_lines->setTotalsChanged([this](double total, double) { m_total->setText(formatStandard(total)); });
    connect(m_simpan, &QPushButton::clicked, this, &Estimasi::simpan);
    connect(m_update, &QPushButton::clicked, this, &Estimasi::update);
    connect(reset, &QPushButton::clicked, this, &Estimasi::resetDaftar);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);

    // resetDaftar enables Update, so it is hidden right after. Only loadJob shows it, and only for
    // a job with stored lines.
    resetDaftar();
    m_update->setVisible(false);
    resize(900, 560);
}

// Enables both buttons and shows a zero total while the grid is readied, then puts the cursor in
// the grid's first editor.
void Estimasi::resetDaftar() {
    m_lines->ready();
    m_total->setText(QStringLiteral("0"));
    m_simpan->setEnabled(true);
    m_update->setEnabled(true);
    m_lines->grid()->focusFirstEditor();
}

void Estimasi::loadJob(const QString& kode) {
    // Every opening starts afresh: nothing of an earlier job stays on view,
    // once lines typed and not saved may go.
    if (!mayStartAfresh(this)) return;
    resetDaftar();
    m_nomor->setText(kode.trimmed());
    std::vector<JobMaterial> stored;
    // A failing read leaves the screen reset, with the job's code kept and no lines.
    if (!guarded([&] { stored = jobMaterials(m_db, kode); })) return;
    LineGrid* grid = m_lines->grid();
    for (const JobMaterial& m : stored) {
        const int line = grid->row();
        grid->setCell(line, ItemLineGrid::ColNama, m.nama);
        // The line total is rounded from quantity times price: 2.5 at 4000 gives 10000.
        grid->setCell(line, ItemLineGrid::ColTotal, formatStandard(roundMoney(m.jumlah * m.harga)));
        grid->editor(ItemLineGrid::ColKode)->setText(m.kode);
        grid->editor(ItemLineGrid::ColJumlah)->setText(formatQuantity(m.jumlah));
        grid->editor(ItemLineGrid::ColSatuan)->setText(m.satuan);
        grid->editor(ItemLineGrid::ColHarga)->setText(formatStandard(m.harga));
        // Each line is typed into the editors and committed, as if entered by hand.
        grid->commitLine();
    }
    if (!stored.empty()) m_total->setText(formatStandard(estimateTotal(stored)));
    m_update->setVisible(!stored.empty());
    // Marked unchanged so that the loaded lines alone do not count as unsaved work.
    grid->markUnchanged();
}

bool Estimasi::save() {
    std::vector<JobMaterial> lines;
    for (const ItemLineGrid::Line& l : m_lines->lines()) lines.push_back({l.kode, l.nama, l.jumlah, l.satuan, l.harga});
    double total = 0;
    // A failing save keeps the screen as it is and leaves both buttons untouched.
    if (!guarded([&] { total = saveEstimate(m_db, m_nomor->text(), lines); })) return false;
    m_lines->grid()->markSaved();
    markTypedClean(this);
    showMessage(QStringLiteral("Data sudah disimpan !"), QStringLiteral("Pesan"));
    m_total->setText(formatStandard(total));
    // The job screen's estimate box takes the total; the job's own save stores it.
    if (QWidget* job = openInstance(QStringLiteral("isiJob1")))
        if (auto* box = job->findChild<QLineEdit*>(QStringLiteral("txtestbahan"))) box->setText(m_total->text());
    // Simpan goes off after every successful save from either button; update() also turns Update
    // off.
    m_simpan->setEnabled(false);
    return true;
}

void Estimasi::simpan() { save(); }

void Estimasi::update() {
    if (save()) m_update->setEnabled(false);
}

}  // namespace bx
