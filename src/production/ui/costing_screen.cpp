/*
 * Builds and drives the costing entry screen: the constructor lays out the heading, head rows,
 * expense account box, job frame and item line grid, wires the buttons, then starts an empty
 * costing through baru. Lines are typed into the grid or taken from a purchase through
 * dariPembelian and takePurchase, and cekStock compares them with warehouse stock. simpan commits
 * the grid's pending line, assembles a Costing through document() and saves it, after which only
 * Cetak stays enabled until Transaksi Baru. The hidden job combo is the state behind refreshJobs,
 * chooseJob and takeJob, which keep the job code, name and group boxes in step with it.
 */
#include "production/ui/costing_screen.h"

#include "core/settings.h"
#include "ledger/ui/account_box.h"
#include "masterdata/stock_card.h"
#include "masterdata/ui/item_line_grid.h"
#include "masterdata/warehouse_needs.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "platform/values.h"
#include "production/costing_print.h"
#include "production/jobs.h"
#include "production/ui/djob.h"
#include "production/ui/hcosting.h"
#include "production/ui/job_heading.h"
#include "production/ui/production_head.h"
#include "purchases/purchase_list.h"
#include "purchases/ui/htpembelian.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace bx {
namespace {

// Shown whenever the stock check ends on a short item: when the user declines to go on, when the
// short item is the last one, and after a full pass that saw any shortage.
const QString kStockFirst = QStringLiteral(
    "Sebelum menyimpan, Anda harus melakukan transaksi untuk menambah jumlah stok barang yang kurang ! ");

}  // namespace

CostingScreen::CostingScreen(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Costing"));
    setWindowTitle(QStringLiteral("Costing"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    // What costing is, said beside the heading: the screen fits a 1366x768
    // desktop with its buttons in view.
    auto* top = new QHBoxLayout;
    top->addWidget(jobHeading(this, QStringLiteral("Costing")));
    auto* explanation = new QLabel(QStringLiteral("Costing adalah proses mengeluarkan / mengambil barang dari gudang "
                                                  "yang dialokasikan sebagai biaya"),
                                   this);
    explanation->setObjectName(QStringLiteral("lblApaItu"));
    explanation->setToolTip(QStringLiteral("Apa itu Costing ?"));
    explanation->setWordWrap(true);
    top->addSpacing(16);
    top->addWidget(explanation, 1);
    m_clock = clockLabel(this, "Label7");
    top->addWidget(m_clock);
    layout->addLayout(top);

    const HeadRows head = addProductionHeadRows(this, QStringLiteral("-"));
    m_nomor = head.nomor;
    m_tanggal = head.date;
    m_tanggalText = head.dateText;
    m_ref = head.ref;
    m_ket = head.ket;
    layout->addLayout(head.grid);

    auto* account = new QGroupBox(
        QStringLiteral("Pilih Perkiraan untuk alokasi biaya saat persediaan diatas di keluarkan dari gudang"), this);
    auto* accountRow = new QHBoxLayout(account);
    m_kode = box(account, "txtkode", true);
    m_nama = box(account, "txtnama", true);
    m_perkiraan = button(account, "Command3", QStringLiteral("q"), QStringLiteral("Pilih perkiraan biaya"));
    accountRow->addWidget(new QLabel(QStringLiteral("Perkiraan"), account));
    accountRow->addWidget(m_kode);
    accountRow->addWidget(m_perkiraan);
    accountRow->addWidget(m_nama, 1);
    layout->addWidget(account);

    m_jobFrame = new QGroupBox(QStringLiteral("Job Costing"), this);
    m_jobFrame->setObjectName(QStringLiteral("Frame3"));
    auto* jobRow = new QHBoxLayout(m_jobFrame);
    m_onJob = new QCheckBox(QStringLiteral("&Alokasikan costing ini untuk perkerjaan (Job Costing)  :"), m_jobFrame);
    m_onJob->setObjectName(QStringLiteral("Check1"));
    m_pilihJob = button(m_jobFrame, "Command2", QStringLiteral("Pilih &Job"));
    m_jobKode = box(m_jobFrame, "Text4", true);
    m_jobNama = box(m_jobFrame, "txtKerja", true);
    m_jobs = new QComboBox(m_jobFrame);
    m_jobs->setObjectName(QStringLiteral("Combo1"));
    m_jobs->setVisible(false);
    m_jobGroup = box(m_jobFrame, "txtGroup", true);
    m_jobGroup->setVisible(false);
    m_jobNomor = box(m_jobFrame, "txtnomor1", true);
    m_jobNomor->setVisible(false);
    jobRow->addWidget(m_onJob);
    jobRow->addWidget(m_pilihJob);
    jobRow->addWidget(m_jobKode);
    jobRow->addWidget(m_jobNama, 1);
    layout->addWidget(m_jobFrame);

    m_lines = new ItemLineGrid(db, itemGridSetup(ItemGridKind::Costing), this);
    // Prices stay visible only when 'hidehpp' is exactly "n"; if the read fails, m_hidePrices
    // keeps its false and the price and total columns are shown.
    guarded([&] { m_hidePrices = settingValue(m_db, QStringLiteral("hidehpp")) != QLatin1String("n"); });
    m_lines->grid()->setColumnHidden(ItemLineGrid::ColHarga, m_hidePrices);
    m_lines->grid()->setColumnHidden(ItemLineGrid::ColTotal, m_hidePrices);
    layout->addWidget(m_lines->grid(), 1);

    auto* totalsRow = new QHBoxLayout;
    // Hidden; set to the grid row of the last line taken from a purchase, and back to "0" by baru.
    m_fromPurchase = box(this, "Text3", QStringLiteral("0"));
    m_fromPurchase->setVisible(false);
    m_total = shownAmountBox(this, "txttotal");
    totalsRow->addStretch(1);
    totalsRow->addWidget(new QLabel(QStringLiteral("Total "), this));
    totalsRow->addWidget(m_total);
    layout->addLayout(totalsRow);

    auto* buttons = new QHBoxLayout;
    m_simpan = button(this, "cmdsimpan", QStringLiteral("&Simpan"));
    auto* baruButton = button(this, "cmdbaru", QStringLiteral("&Transaksi Baru"));
    m_cetak = button(this, "CmdCetak", QStringLiteral("&Cetak"));
    m_dariPembelian = button(this, "Command1", QStringLiteral("&Dari Pembelian"));
    m_cek = button(this, "cmd_cek", QStringLiteral("C&ek Stock"));
    auto* keluar = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    buttons->addStretch(1);
    for (QPushButton* b : {m_simpan, baruButton, m_cetak, m_dariPembelian, m_cek, keluar}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // The Total box follows the grid's running total; the grid's second figure is not used here.
    m_lines->setTotalsChanged([this](double total, double) { m_total->setText(formatStandard(total)); });
    connect(m_tanggal, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { m_tanggalText->setText(d.toString(QStringLiteral("dd/MM/yyyy"))); });
    connect(m_simpan, &QPushButton::clicked, this, &CostingScreen::simpan);
    // A new costing only when mayStartAfresh allows it, so typed data is not dropped unasked.
    connect(baruButton, &QPushButton::clicked, this, [this] {
        if (!mayStartAfresh(this)) return;
        baru();
        markTypedClean(this);  // a new costing: only what is typed from here on asks
    });
    connect(m_cetak, &QPushButton::clicked, this, &CostingScreen::cetak);
    connect(m_dariPembelian, &QPushButton::clicked, this, &CostingScreen::dariPembelian);
    connect(m_cek, &QPushButton::clicked, this, &CostingScreen::cekStock);
    // The picker offers only expense or cost-of-goods accounts; once one is chosen the focus moves
    // to the code of the line being typed.
    makeAccountBox(m_db, {m_kode, m_nama, m_perkiraan, AccountFilter::BiayaOrHpp, QStringLiteral("Command24")},
                   [this](const PickAccount&) { focusLines(); });  // the account chosen, the goods come next
    connect(m_pilihJob, &QPushButton::clicked, this, &CostingScreen::pilihJob);
    connect(m_onJob, &QCheckBox::toggled, this, &CostingScreen::jobCostingToggled);
    connect(m_jobs, &QComboBox::currentTextChanged, this, &CostingScreen::chooseJob);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);

    // The select-all is deferred to the next event-loop pass so the focus and click handling that
    // follow do not undo it; returning false lets the focus event go on as usual.
    for (QLineEdit* typed : {m_ref, m_ket})
        new EventHook(typed, [typed](QEvent* e) {
            if (e->type() == QEvent::FocusIn) QTimer::singleShot(0, typed, [typed] { typed->selectAll(); });
            return false;
        });

    installEnterAsTab(this);
    // The reference, the remark, the account's picker, then the lines: three
    // Tabs from the reference to the first code. The job (Alt+A ticks it,
    // Alt+J picks one) comes after the lines.
    setTabOrder(m_ref, m_ket);
    setTabOrder(m_ket, m_perkiraan);
    m_lines->grid()->chainTabOrder(m_perkiraan, m_onJob);
    setTabOrder(m_onJob, m_pilihJob);
    setTabOrder(m_pilihJob, m_simpan);

    // Without the 'jobcosting' setting, or when it cannot be read, the job frame stays hidden and
    // document() always charges the account.
    bool jobCosting = false;
    guarded([&] { jobCosting = settingOn(m_db, QStringLiteral("jobcosting")); });
    m_jobFrame->setVisible(jobCosting);
    // Sets the starting enabled states to match the unticked box: job picker off, account boxes
    // on.
    jobCostingToggled(false);
    m_tanggal->setDate(clock::today());
    m_tanggalText->setText(m_tanggal->date().toString(QStringLiteral("dd/MM/yyyy")));
    // Fills the job combo before the first costing; with no job chosen yet this selects the first
    // open job, if any.
    refreshJobs();
    baru();
    resize(1000, 680);
}

// Starts a new costing: the grid is readied, the account, remark and total cleared, and fresh
// costing and job-cost numbers drawn. The date, the job tick box and the chosen job carry over.
// Cetak stays off until a save and Cek Stock stays hidden until a purchase is taken.
void CostingScreen::baru() {
    m_lines->ready();
    for (QLineEdit* b : {m_kode, m_nama, m_ket}) b->clear();
    m_ref->setText(QStringLiteral("-"));
    m_total->setText(QStringLiteral("0"));
    m_fromPurchase->setText(QStringLiteral("0"));
    guarded([&] {
        m_nomor->setText(nextCostingNumber(m_db));
        m_jobNomor->setText(nextJobCostNumber(m_db));
    });
    m_simpan->setEnabled(true);
    m_dariPembelian->setEnabled(true);
    m_cetak->setEnabled(false);
    m_cek->setVisible(false);
    m_ref->setFocus();
}

// Rebuilds the job combo and keeps the chosen job when it is still open. Example: boxes showing
// "J02" with open codes {J01, J02} reselect index 1; an empty box selects index 0, the first job;
// a code no longer open, or no open jobs at all, gives index -1 and clears the code, name and
// group.
void CostingScreen::refreshJobs() {
    // The open jobs read afresh at each use: a job added meanwhile is offered,
    // one completed meanwhile is not.
    QStringList codes;
    guarded([&] { codes = openJobCodes(m_db); });
    const QString chosen = m_jobKode->text();
    // The blocker keeps clear and addItems from firing chooseJob for every change; chooseJob is
    // called once, directly, for the final choice.
    const QSignalBlocker quiet(m_jobs);
    m_jobs->clear();
    m_jobs->addItems(codes);
    const int at = chosen.isEmpty() ? 0 : int(codes.indexOf(chosen));
    if (at >= 0 && !codes.isEmpty()) {
        m_jobs->setCurrentIndex(at);
        chooseJob(codes[at]);
    } else {
        m_jobs->setCurrentIndex(-1);
        for (QLineEdit* b : {m_jobKode, m_jobNama, m_jobGroup}) b->clear();
    }
}

// Reads the job from the active jobs only; an empty code, a code with no active job or a failed
// read clears all three job boxes.
void CostingScreen::chooseJob(const QString& kode) {
    std::optional<Job> job;
    if (!kode.isEmpty()) guarded([&] { job = readJob(m_db, JobStatus::Active, kode); });
    m_jobKode->setText(job ? job->kode : QString());
    m_jobNama->setText(job ? job->nama : QString());
    m_jobGroup->setText(job ? job->grup : QString());
}

// Ticking job costing disables the account boxes, since document() charges either the job or the
// account, never both; ticking also reloads the open jobs.
void CostingScreen::jobCostingToggled(bool onJob) {
    m_pilihJob->setEnabled(onJob);
    m_kode->setEnabled(!onJob);
    m_nama->setEnabled(!onJob);
    m_perkiraan->setEnabled(!onJob);
    if (onJob) refreshJobs();
}

// The QPointer lets the picker's callback do nothing once this screen, deleted on close, is gone.
void CostingScreen::pilihJob() {
    refreshJobs();
    QPointer<CostingScreen> self(this);
    showJobPicker(m_db, QStringLiteral("CmdPilihCos"), [self](const QString& kode, const QString& nama) {
        if (self) self->takeJob(kode, nama);
    });
}

// Reloads the jobs first so a job added since the last load can be found, then selects it with
// signals blocked and fills the boxes by one explicit chooseJob.
void CostingScreen::takeJob(const QString& kode, const QString& nama) {
    refreshJobs();
    const int at = m_jobs->findText(kode);
    if (at >= 0) {
        const QSignalBlocker quiet(m_jobs);
        m_jobs->setCurrentIndex(at);
    }
    chooseJob(kode);
    // The picker's name is shown only when the job was found among the active jobs; otherwise the
    // boxes stay cleared.
    if (!m_jobKode->text().isEmpty()) m_jobNama->setText(nama);
    focusLines();
}

void CostingScreen::focusLines() {
    LineGrid* grid = m_lines->grid();
    grid->showEditors();
    grid->focusEditor(ItemLineGrid::ColKode);
}

// The database is captured by reference so the pick can be read without the screen; a failed read
// or no pick leaves the lines as they are.
void CostingScreen::dariPembelian() {
    QPointer<CostingScreen> self(this);
    Database& db = m_db;
    showPurchasePicker(db, PurchasePickButton::Costing, [self, &db](const QString& nomor) {
        if (!self) return;
        std::optional<CostingPick> pick;
        if (!guarded([&] { pick = costingPick(db, nomor); }) || !pick) return;
        self->takePurchase(*pick);
    });
}

// Starts from m_lines->ready(), as baru does, before the purchase's lines are written in.
void CostingScreen::takePurchase(const CostingPick& pick) {
    // The purchase's lines count as the costing's lines at once: a save right
    // after the pick saves them.
    m_lines->ready();
    LineGrid* grid = m_lines->grid();
    int line = 0;
    for (const CostingPickLine& l : pick.lines) {
        // Each line is written into the grid's current row (name and total as cells, code,
        // quantity, unit and price through the editors) and then committed; the row is read before
        // the commit, so after the loop `line` holds the row of the last line.
        line = grid->row();
        grid->setCell(line, ItemLineGrid::ColNama, l.nama);
        grid->setCell(line, ItemLineGrid::ColTotal, formatStandard(l.total));
        grid->editor(ItemLineGrid::ColKode)->setText(l.kode);
        grid->editor(ItemLineGrid::ColJumlah)->setText(formatQuantity(l.jumlah));
        grid->editor(ItemLineGrid::ColSatuan)->setText(l.satuan);
        grid->editor(ItemLineGrid::ColHarga)->setText(formatStandard(l.harga));
        grid->commitLine();
    }
    m_ket->setText(pick.keterangan);
    // The Total box is set from the grid's own total of the committed lines.
    m_total->setText(formatStandard(m_lines->total()));
    m_fromPurchase->setText(QString::number(line));
    // Cek Stock appears only after a purchase pick, to check the picked quantities against the
    // warehouse.
    m_cek->setVisible(true);
    m_cek->setEnabled(true);
    if (!pick.missing.isEmpty())
        showMessage(QStringLiteral("Barang berikut tidak ditemukan dan tidak diambil:\n") + pick.missing.join('\n'),
                    QStringLiteral("Pesan"));
}

// Checks each line's quantity against the warehouse in the order warehouseNeeds returns them. A
// line is short when wanted exceeds available by more than 1e-6; for example, 5 wanted against
// 4.9999995 available passes. Each short item is reported, and the user may go on to the next one
// unless it is the last.
void CostingScreen::cekStock() {
    std::vector<WarehouseNeedLine> asked;
    for (const ItemLineGrid::Line& l : m_lines->lines()) asked.push_back({l.kode, l.nama, l.jumlah, l.satuan});
    std::vector<WarehouseNeed> needs;
    if (!guarded([&] { needs = warehouseNeeds(m_db, asked); })) return;
    bool shortSeen = false;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        const WarehouseNeed& need = needs[i];
        if (need.wanted <= need.available + 1e-6) continue;
        shortSeen = true;
        showMessage(QStringLiteral("Jumlah stok ") + need.nama + QStringLiteral(" di gudang tidak mencukupi"));
        if (i + 1 == needs.size() ||
            !askYesNo(QStringLiteral("Apakah Anda ingin melanjutkan dengan item barang berikutnya ?"),
                      QStringLiteral("Konfirmasi"))) {
            showMessage(kStockFirst, QStringLiteral("Pesan"));
            return;
        }
    }
    // Any shortage ends with the advice to add stock first and leaves Cek Stock visible; only a
    // pass with no shortage hides it.
    if (shortSeen) {
        showMessage(kStockFirst, QStringLiteral("Pesan"));
        return;
    }
    showMessage(QStringLiteral("Jumlah stok mencukupi, Anda bisa melanjutkan penyimpanan !"));
    m_cek->setVisible(false);
}

// Collects the screen's fields into the Costing that simpan saves.
Costing CostingScreen::document() const {
    Costing c;
    c.nomor = m_nomor->text();
    c.tanggal = m_tanggal->date();
    c.noRef = m_ref->text();
    c.keterangan = m_ket->text();
    // isVisibleTo(this) tests the frame's own visibility, set by the 'jobcosting' setting, even
    // while the screen itself is hidden. A ticked box with a blank job code charges "-".
    if (m_jobFrame->isVisibleTo(const_cast<CostingScreen*>(this)) && m_onJob->isChecked()) {
        c.job = m_jobKode->text().trimmed().isEmpty() ? QStringLiteral("-") : m_jobKode->text();
        c.jobNomor = m_jobNomor->text();
    } else {
        c.kodePerkiraan = m_kode->text();
        c.perkiraan = m_nama->text();
    }
    for (const ItemLineGrid::Line& l : m_lines->lines())
        c.lines.push_back({l.kode, l.nama, l.jumlah, l.satuan, l.harga, l.total, l.barcode});
    // The total comes from the Total box's text, 0 when the text cannot be read as a number.
    c.total = parseTypedOr(m_total->text(), 0);
    return c;
}

// Saves nothing while the pending grid line cannot be committed.
void CostingScreen::simpan() {
    if (!m_lines->grid()->commitPending()) return;
    const Costing doc = document();
    SavedCosting saved;
    if (!guarded([&] { saved = saveCosting(m_db, doc); })) return;
    // The number, job-cost number and total shown are replaced by the ones the save returns; the
    // job-cost number only when one came back.
    m_nomor->setText(saved.nomor);
    if (!saved.jobNomor.isEmpty()) m_jobNomor->setText(saved.jobNomor);
    m_total->setText(formatStandard(saved.total));
    m_lines->grid()->markSaved();
    markTypedClean(this);
    showMessage(QStringLiteral("Data sudah disimpan !"), QStringLiteral("Pesan"));
    // After a save only Cetak and Transaksi Baru remain useful: saving or picking a purchase again
    // is disabled.
    m_simpan->setEnabled(false);
    m_dariPembelian->setEnabled(false);
    m_cetak->setEnabled(true);
    // An open costing list is refilled so it shows the new costing.
    if (auto* list = qobject_cast<HCosting*>(HCosting::openList())) list->isi_data();
}

// Prints the costing whose number is in the box, hiding prices as costingPricesHidden says at
// print time rather than by m_hidePrices. A failed read shows no preview.
void CostingScreen::cetak() {
    report::DocumentPrint print;
    if (!guarded([&] { print = costingNotePrint(m_db, m_nomor->text(), {.hidePrices = costingPricesHidden(m_db)}); }))
        return;
    guarded(
        [&] { report::ReportPreview::present(report::paginate(print.layout, std::move(print.rows)), print.caption); });
}

}  // namespace bx
