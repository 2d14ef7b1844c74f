/*
 * Lists jobs of one status, active or finished, either all of them or only one customer's or one
 * group's, with totals of the material used and the cost spent. From the list it opens the IsiJob1
 * screen by name in its new, edit, view or complete mode, and it previews three prints: the list,
 * a job's cost detail and a job's materials used. m_jobs holds the shown jobs in grid order, so
 * the selection, the row shading and every print read from it. m_filling mutes the option handlers
 * while the code itself checks options, so that one change refills the grid only once.
 */
#include "production/ui/job_list.h"

#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "production/job_prints.h"
#include "production/ui/job_heading.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace bx {
namespace {

// Turns twips into pixels at 96 dots per inch (1440 twips to the inch), with integer division:
// 1000 twips gives 66, 1200 gives 80 and 2500 gives 166.
int jobListPixels(int twips) { return twips * 96 / 1440; }

// A date column: 1000 twips, widened to show a whole date.
LineGrid::Column jobListDate(const QString& heading) {
    LineGrid::Column c = LineGrid::Column::shown(heading, jobListPixels(1000));
    c.fits = QStringLiteral("30/04/2026");
    return c;
}

// Radio buttons with the same parent exclude each other, so the status pair and the show trio sit
// in separate group boxes; checking "Semua" then leaves "Aktif" checked.
QRadioButton* jobListOption(QWidget* parent, const char* name, const QString& caption) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(QLatin1String(name));
    return option;
}

}  // namespace

// The list is deleted when it closes, whether by Keluar or by Escape.
JobList::JobList(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("job"));
    setWindowTitle(QStringLiteral("Daftar Pekerjaan"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(jobHeading(this, QStringLiteral("Daftar Pekerjaan (Job)")));

    auto* options = new QHBoxLayout;
    auto* status = new QGroupBox(QStringLiteral("Status Pekerjaan : "), this);
    auto* statusRow = new QHBoxLayout(status);
    m_active = jobListOption(status, "Option2", QStringLiteral("Aktif"));
    m_finished = jobListOption(status, "Option5", QStringLiteral("Selesai "));
    // The default view is the active jobs, all of them, with both lists off until their option is
    // chosen.
    m_active->setChecked(true);
    statusRow->addWidget(m_active);
    statusRow->addWidget(m_finished);
    options->addWidget(status);
    auto* show = new QGroupBox(QStringLiteral("Tampilkan :"), this);
    auto* showRow = new QHBoxLayout(show);
    m_all = jobListOption(show, "Option3", QStringLiteral("Semua"));
    m_byCustomer = jobListOption(show, "Option4", QStringLiteral("Kode Pelanggan"));
    m_customers = new QComboBox(show);
    m_customers->setObjectName(QStringLiteral("Combo1"));
    m_byGroup = jobListOption(show, "Option1", QStringLiteral("Group"));
    m_groups = new QComboBox(show);
    m_groups->setObjectName(QStringLiteral("Combo2"));
    m_all->setChecked(true);
    m_customers->setEnabled(false);
    m_groups->setEnabled(false);
    for (QWidget* w :
         {static_cast<QWidget*>(m_all), static_cast<QWidget*>(m_byCustomer), static_cast<QWidget*>(m_customers),
          static_cast<QWidget*>(m_byGroup), static_cast<QWidget*>(m_groups)})
        showRow->addWidget(w);
    options->addWidget(show, 1);
    layout->addLayout(options);

    using Col = LineGrid::Column;
    // These twelve columns, the twelve cells built in showJobs and the Col indices must keep one
    // order. The four zero-width columns (id, the person responsible, and the estimated material
    // and cost) are filled but hidden below.
    m_grid = new LineGrid(QStringLiteral("FlexGrid"),
                          {Col::shown(QString(), 0), Col::shown(QStringLiteral("Kode "), jobListPixels(1200)),
                           Col::shown(QStringLiteral("Pekerjaan "), jobListPixels(2500), 1),
                           Col::shown(QStringLiteral("Group"), jobListPixels(1300)),
                           Col::shown(QStringLiteral("Pelanggan"), jobListPixels(1000)),
                           jobListDate(QStringLiteral("Mulai")), jobListDate(QStringLiteral("Selesai")),
                           Col::shownAmount(QStringLiteral("Bahan Terpakai"), jobListPixels(1500)),
                           Col::shownAmount(QStringLiteral("Biaya Dikeluarkan"), jobListPixels(1500)),
                           Col::shown(QString(), 0), Col::shownAmount(QString(), 0), Col::shownAmount(QString(), 0)},
                          this);
    for (int c : {int(ColId), int(ColJawab), int(ColEstBahan), int(ColEstBiaya)}) m_grid->setColumnHidden(c, true);
    // A list, not an entry grid: a row is chosen by the keyboard or the mouse.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setFocusPolicy(Qt::StrongFocus);
    m_grid->setMinimumHeight(300);
    // Every second job among the first thousand is shaded.
    m_grid->setRowShading([this](int line) {
        if (line % 2 != 0 || line > kShadeLimit || line > int(m_jobs.size())) return QColor();
        return QToolTip::palette().color(QPalette::ToolTipBase);
    });
    layout->addWidget(m_grid, 1);

    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total"), this));
    // The totals add up the real material and cost of the shown jobs only, so they change with the
    // filter.
    m_totalBahan = shownAmountBox(this, "Text1");
    m_totalBiaya = shownAmountBox(this, "Text2");
    for (QLineEdit* total : {m_totalBahan, m_totalBiaya}) {
        total->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        totals->addWidget(total);
    }
    layout->addLayout(totals);

    // The bar stays hidden except while a print is being built.
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("P1"));
    m_progress->setVisible(false);
    layout->addWidget(m_progress);

    // The entries a detail report takes: all, or those of a period.
    m_detailFrame = new QGroupBox(QStringLiteral("Detail transaksi yang ingin ditampilkan :"), this);
    m_detailFrame->setObjectName(QStringLiteral("Frame4"));
    auto* detailRow = new QHBoxLayout(m_detailFrame);
    m_allDates = jobListOption(m_detailFrame, "Option6", QStringLiteral("Semua "));
    m_byDate = jobListOption(m_detailFrame, "Option7", QStringLiteral("Tanggal"));
    m_allDates->setChecked(true);
    // The period pickers are enabled only while "Tanggal" is checked (see the toggled connection
    // below). A report of all entries ignores them.
    m_dates = new QGroupBox(m_detailFrame);
    m_dates->setObjectName(QStringLiteral("Frame5"));
    auto* datesRow = new QHBoxLayout(m_dates);
    m_from = datePicker(m_dates, "DTPicker1");
    m_to = datePicker(m_dates, "DTPicker2");
    // These hidden boxes hold the picker dates as jobDateText, and the two dateChanged connections
    // keep them in step.
    m_fromText = box(m_dates, "Text3", true);
    m_toText = box(m_dates, "Text4", true);
    m_fromText->setVisible(false);
    m_toText->setVisible(false);
    datesRow->addWidget(new QLabel(QStringLiteral("Mulai"), m_dates));
    datesRow->addWidget(m_from);
    datesRow->addWidget(new QLabel(QStringLiteral("Sampai"), m_dates));
    datesRow->addWidget(m_to);
    m_dates->setEnabled(false);
    // Both buttons share the frame. askDetail shows only one of them, and that choice decides
    // whether the cost detail or the materials used is printed.
    m_showDetail = button(m_detailFrame, "Command2", QStringLiteral("&Tampilkan"));
    m_showUsed = button(m_detailFrame, "Command4", QStringLiteral("&Tampilkan"));
    auto* batal = button(m_detailFrame, "Command3", QStringLiteral("&Batal"));
    for (QWidget* w :
         {static_cast<QWidget*>(m_allDates), static_cast<QWidget*>(m_byDate), static_cast<QWidget*>(m_dates),
          static_cast<QWidget*>(m_showDetail), static_cast<QWidget*>(m_showUsed), static_cast<QWidget*>(batal)})
        detailRow->addWidget(w);
    m_detailFrame->setVisible(false);
    layout->addWidget(m_detailFrame);
    const QDate today = clock::today();
    for (QDateEdit* d : {m_from, m_to}) d->setDate(today);
    m_fromText->setText(jobDateText(today));
    m_toText->setText(jobDateText(today));
    connect(m_from, &QDateEdit::dateChanged, this, [this](const QDate& d) { m_fromText->setText(jobDateText(d)); });
    connect(m_to, &QDateEdit::dateChanged, this, [this](const QDate& d) { m_toText->setText(jobDateText(d)); });
    connect(m_byDate, &QRadioButton::toggled, m_dates, &QWidget::setEnabled);
    // Batal only hides the frame; the chosen dates stay for its next opening.
    connect(batal, &QPushButton::clicked, m_detailFrame, &QWidget::hide);
    connect(m_showDetail, &QPushButton::clicked, this, &JobList::cetakDetail);
    connect(m_showUsed, &QPushButton::clicked, this, &JobList::cetakTerpakai);

    auto* buttons = new QHBoxLayout;
    auto* isi = button(this, "cmdisi", QStringLiteral("&Isi Baru"));
    m_edit = button(this, "cmdkoreksi", QStringLiteral("&Edit"));
    m_complete = button(this, "cmdhapus", QStringLiteral("&Selesai "));
    auto* detail = button(this, "Command1", QStringLiteral("Cetak &Detail"));
    auto* used = button(this, "CmdPakai1", QStringLiteral("Bahan Te&rpakai"));
    auto* print = button(this, "CmdCetak", QStringLiteral("&Cetak Daftar"));
    auto* keluar = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    for (QPushButton* b : {isi, m_edit, m_complete, detail, used, print, keluar}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(m_complete, &QPushButton::clicked, this, &JobList::completeSelected);
    connect(detail, &QPushButton::clicked, this, [this] { askDetail(false); });
    connect(used, &QPushButton::clicked, this, [this] { askDetail(true); });

    // toggled fires both for the button going off and for the one going on, so acting only on "on"
    // handles each change once.
    connect(m_active, &QRadioButton::toggled, this, [this](bool on) {
        if (on) statusChanged();
    });
    connect(m_finished, &QRadioButton::toggled, this, [this](bool on) {
        if (on) statusChanged();
    });
    // Without the m_filling check, statusChanged checking "Semua" would refill here and then
    // refill again itself.
    connect(m_all, &QRadioButton::toggled, this, [this](bool on) {
        if (!on || m_filling) return;
        m_customers->setEnabled(false);
        m_groups->setEnabled(false);
        refill();
    });
    // The lists are reloaded before the refill, because filter() takes the customer or group from
    // the list's current text.
    connect(m_byCustomer, &QRadioButton::toggled, this, [this](bool on) {
        if (!on || m_filling) return;
        m_customers->setEnabled(true);
        m_groups->setEnabled(false);
        fillLists();
        refill();
    });
    connect(m_byGroup, &QRadioButton::toggled, this, [this](bool on) {
        if (!on || m_filling) return;
        m_groups->setEnabled(true);
        m_customers->setEnabled(false);
        fillLists();
        refill();
    });
    // activated fires only on a user's choice, not on the clear and addItems in fillLists, so
    // reloading the lists never refills the grid on its own.
    for (QComboBox* list : {m_customers, m_groups}) connect(list, &QComboBox::activated, this, [this] { refill(); });
    connect(isi, &QPushButton::clicked, this, &JobList::openNew);
    connect(m_edit, &QPushButton::clicked, this, &JobList::openSelected);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { openSelected(); });
    connect(print, &QPushButton::clicked, this, &JobList::cetakDaftar);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    escapeClicks(this, keluar);

    // The lists are filled for the default active status before the first refill.
    fillLists();
    refill();
}

// With "Semua" checked, by and value keep JobFilter's defaults. An empty list gives an empty
// value.
JobFilter JobList::filter() const {
    JobFilter f;
    f.status = m_finished->isChecked() ? JobStatus::Finished : JobStatus::Active;
    if (m_byCustomer->isChecked()) {
        f.by = JobFilter::By::Customer;
        f.value = m_customers->currentText();
    } else if (m_byGroup->isChecked()) {
        f.by = JobFilter::By::Group;
        f.value = m_groups->currentText();
    }
    return f;
}

// If either query fails, the lists keep their old items. The notice appears when either list is
// empty, for example when there are customers but no groups, and it appears again on every switch
// to "Kode Pelanggan" or "Group".
void JobList::fillLists() {
    const JobStatus status = m_finished->isChecked() ? JobStatus::Finished : JobStatus::Active;
    QStringList customers, groups;
    if (!guarded([&] {
            customers = jobCustomers(m_db, status);
            groups = jobGroups(m_db, status);
        }))
        return;
    m_customers->clear();
    m_customers->addItems(customers);
    m_groups->clear();
    m_groups->addItems(groups);
    if (customers.isEmpty() || groups.isEmpty())
        showMessage(QStringLiteral(" Belum ada data !"), QStringLiteral("Pesan"));
}

// Finished jobs can only be viewed, so Edit and Selesai are turned off for them. The filter falls
// back to "Semua" because the lists still hold the other status's customers and groups.
void JobList::statusChanged() {
    if (m_filling) return;
    const bool active = m_active->isChecked();
    m_edit->setEnabled(active);
    m_complete->setEnabled(active);
    m_filling = true;
    m_all->setChecked(true);
    m_customers->setEnabled(false);
    m_groups->setEnabled(false);
    m_filling = false;
    refill();
}

// Checking "Aktif" here does not reach statusChanged, which returns at once because m_filling is
// set. That is why the buttons are turned back on by hand before the single refill.
void JobList::isi_data() {
    m_filling = true;
    m_active->setChecked(true);
    m_all->setChecked(true);
    m_customers->setEnabled(false);
    m_groups->setEnabled(false);
    m_filling = false;
    m_edit->setEnabled(true);
    m_complete->setEnabled(true);
    refill();
}

void JobList::refill() {
    std::vector<Job> jobs;
    const JobFilter f = filter();
    // A failing fill shows why and leaves the list empty, never half filled.
    if (!guarded([&] { jobs = listJobs(m_db, f); })) jobs.clear();
    showJobs(std::move(jobs));
}

// m_jobs is replaced before the grid is redrawn, so the shading and the selection count the new
// jobs. The totals add realbahan and realbiaya: jobs of 1000 and 2500 give 3500, shown in the
// standard format.
void JobList::showJobs(std::vector<Job> jobs) {
    m_jobs = std::move(jobs);
    m_grid->clearLines();
    m_grid->setRowCount(0);
    double bahan = 0, biaya = 0;
    int line = 0;
    for (const Job& j : m_jobs) {
        ++line;
        const QStringList cells{QString::number(j.id),
                                j.kode,
                                j.nama,
                                j.grup,
                                j.kdpelanggan,
                                jobDateText(j.tanggalmulai),
                                jobDateText(j.tanggalsampai),
                                formatStandard(j.realbahan),
                                formatStandard(j.realbiaya),
                                j.tjawab,
                                formatStandard(j.estbahan),
                                formatStandard(j.estbiaya)};
        for (int c = 0; c < ColumnCount; ++c) m_grid->setCell(line, c, cells[c]);
        bahan += j.realbahan;
        biaya += j.realbiaya;
    }
    m_totalBahan->setText(formatStandard(bahan));
    m_totalBiaya->setText(formatStandard(biaya));
    // The first job becomes current, so Edit, Selesai and the prints have a job without a click.
    if (!m_jobs.empty()) m_grid->setCurrentCell(0, ColKode);
}

// An empty code, when no row is current or the row is past the jobs, makes every opener do
// nothing.
QString JobList::selectedCode() const {
    const int row = m_grid->currentRow();
    if (row < 0 || row >= int(m_jobs.size())) return {};
    return m_jobs[size_t(row)].kode;
}

// The method name must match one of IsiJob1's Q_INVOKABLE openers. A direct connection runs it at
// once, before openScreen returns. Its answer (false when the user kept unsaved changes) is not
// used here.
void JobList::openNew() {
    openScreen(QStringLiteral("isiJob1"),
               [](QWidget* screen) { QMetaObject::invokeMethod(screen, "startNew", Qt::DirectConnection); });
}

// A finished job opens read-only in view. An active one opens in edit, and only while the Edit
// button is enabled.
void JobList::openSelected() {
    const QString code = selectedCode();
    if (code.isEmpty()) return;
    const bool finished = m_finished->isChecked();
    if (!finished && !m_edit->isEnabled()) return;
    openScreen(QStringLiteral("isiJob1"), [code, finished](QWidget* screen) {
        QMetaObject::invokeMethod(screen, finished ? "view" : "edit", Qt::DirectConnection, Q_ARG(QString, code));
    });
}

// The range is at least 0 to 1, because a 0 to 0 bar on an empty list would show Qt's busy
// indicator. The preview opens only when the print was built.
void JobList::cetakDaftar() {
    report::DocumentPrint print;
    m_progress->setRange(0, qMax(1, int(m_jobs.size())));
    m_progress->setValue(0);
    m_progress->setVisible(true);
    const bool printed = guarded([&] {
        print = jobListPrint(m_db, loginState().userId, m_jobs, jobListFilterCaption(filter()),
                             [this](int done, int) { m_progress->setValue(done); });
    });
    m_progress->setVisible(false);
    if (!printed) return;
    guarded(
        [&] { report::ReportPreview::present(report::paginate(print.layout, std::move(print.rows)), print.caption); });
}

// The pointer is into m_jobs, so it holds only until the next showJobs replaces the vector.
const Job* JobList::selectedJob() const {
    const int row = m_grid->currentRow();
    if (row < 0 || row >= int(m_jobs.size())) return nullptr;
    return &m_jobs[size_t(row)];
}

// Only an active job can be completed. The complete opener shows the finished-good boxes on the
// job screen.
void JobList::completeSelected() {
    const QString code = selectedCode();
    if (code.isEmpty() || m_finished->isChecked()) return;
    openScreen(QStringLiteral("isiJob1"), [code](QWidget* screen) {
        QMetaObject::invokeMethod(screen, "complete", Qt::DirectConnection, Q_ARG(QString, code));
    });
}

// The detail frame shows one of its two buttons. Here the window grows to hold the frame rather
// than squeezing the list.
void JobList::askDetail(bool materialsUsed) {
    m_showDetail->setVisible(!materialsUsed);
    m_showUsed->setVisible(materialsUsed);
    m_detailFrame->setVisible(true);
    // The window grows to hold the frame rather than the frame covering the list.
    QWidget* frame = parentWidget() ? parentWidget() : this;
    frame->resize(frame->width(), qMax(frame->height(), frame->sizeHint().height()));
}

// With "Semua " checked, the period is a default JobReportPeriod. Otherwise it carries the two
// picker dates.
JobReportPeriod JobList::period() const {
    if (m_allDates->isChecked()) return {};
    return {false, m_from->date(), m_to->date()};
}

// The status goes to the report so that it reads the same active or finished jobs that the list
// shows. The frame stays open after a failure, so the dates can be changed and the report tried
// again.
void JobList::cetakDetail() {
    const Job* job = selectedJob();
    if (!job) return;
    const JobStatus status = m_finished->isChecked() ? JobStatus::Finished : JobStatus::Active;
    report::DocumentPrint print;
    if (!guarded([&] { print = jobCostDetailPrint(m_db, status, *job, period()); })) return;
    m_detailFrame->setVisible(false);
    guarded(
        [&] { report::ReportPreview::present(report::paginate(print.layout, std::move(print.rows)), print.caption); });
}

// Here the range comes from the report's own total through the progress hook, again at least 1.
// Notices raised while it is built are shown as messages. As in the cost detail, the frame closes
// only once the print is built.
void JobList::cetakTerpakai() {
    const Job* job = selectedJob();
    if (!job) return;
    const JobStatus status = m_finished->isChecked() ? JobStatus::Finished : JobStatus::Active;
    report::DocumentPrint print;
    m_progress->setValue(0);
    m_progress->setVisible(true);
    MaterialsUsedHooks hooks;
    hooks.notice = [](const QString& message) { showMessage(message); };
    hooks.progress = [this](int done, int total) {
        m_progress->setRange(0, qMax(1, total));
        m_progress->setValue(done);
    };
    const bool printed = guarded([&] { print = materialsUsedPrint(m_db, status, *job, period(), hooks); });
    m_progress->setVisible(false);
    if (!printed) return;
    m_detailFrame->setVisible(false);
    guarded(
        [&] { report::ReportPreview::present(report::paginate(print.layout, std::move(print.rows)), print.caption); });
}

}  // namespace bx
