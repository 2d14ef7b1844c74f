/*
 * Enters, edits, shows and completes one job on a single screen, whose mode decides which boxes
 * take input and which buttons show. startNew, edit, view and complete each ask mayReplace before
 * dropping anything typed. Then they fill or clear the boxes, set m_mode and switch the buttons:
 * Simpan for a new job, Update for an edit, Selesai for a completion and none for a finished job
 * that is only viewed. jobOfBoxes turns the boxes back into a Job for saveJob or updateJob, while
 * selesai builds a JobCompletion from the finished-good frame. Each successful save refreshes an
 * open job list through its isi_data, and the pickers return into the screen through callbacks
 * that hold it by QPointer.
 */
#include "production/ui/isijob1.h"

#include "core/ui/screen_registry.h"
#include "ledger/ui/account_box.h"
#include "masterdata/item_units.h"
#include "masterdata/items.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/column_fit.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "production/job_completion.h"
#include "production/job_prints.h"
#include "production/ui/job_heading.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace bx {
namespace {

QLabel* jobEntryCaption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

// The caption and heading of completion mode, or the screen's own.
void setCompletionCaptions(QWidget* screen, QLabel* heading, bool completing) {
    screen->setWindowTitle(completing ? QStringLiteral("Penyelesaian Pekerjaan") : QStringLiteral("Pekerjaan (Job)"));
    heading->setText(completing ? QStringLiteral("Penyelesaian Pekerjaan") : QStringLiteral("Pekerjaan"));
}

}  // namespace

// Until startNew, edit, view or complete runs, Simpan, Update and Selesai stay hidden and Cetak
// stays off, so only Keluar acts.
IsiJob1::IsiJob1(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("isiJob1"));
    setWindowTitle(QStringLiteral("Pekerjaan (Job)"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    m_heading = jobHeading(this, QStringLiteral("Pekerjaan"));
    layout->addWidget(m_heading);

    auto* names = new QGroupBox(QStringLiteral("Nama Pekerjaan"), this);
    names->setObjectName(QStringLiteral("Frame3"));
    auto* namesGrid = new QGridLayout(names);
    m_kode = box(names, "txtkode");
    // Typing in each box is capped by the job's field limits.
    m_kode->setMaxLength(kJobCodeMax);
    m_nama = box(names, "txtnama");
    m_nama->setMaxLength(kJobNameMax);
    m_grup = box(names, "txtGroup");
    m_grup->setMaxLength(kJobGroupMax);
    // Widths are counted in letters W of the screen's font: fourteen for the code and eighteen for
    // the group.
    const int letter = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    m_kode->setMaximumWidth(letter * 14);
    m_grup->setMaximumWidth(letter * 18);
    namesGrid->setColumnStretch(3, 1);
    namesGrid->addWidget(jobEntryCaption(names, QStringLiteral("Kode")), 0, 0);
    namesGrid->addWidget(m_kode, 0, 1);
    namesGrid->addWidget(jobEntryCaption(names, QStringLiteral("Nama")), 1, 0);
    namesGrid->addWidget(m_nama, 1, 1, 1, 3);
    namesGrid->addWidget(jobEntryCaption(names, QStringLiteral("Group")), 2, 0);
    namesGrid->addWidget(m_grup, 2, 1);
    layout->addWidget(names);

    auto* dates = new QGroupBox(QStringLiteral("Tanggal Pengerjaan"), this);
    dates->setObjectName(QStringLiteral("Frame2"));
    auto* datesGrid = new QGridLayout(dates);
    // Each date is a pair: a text box showing jobDateText of the date, with a date picker beside
    // it. Choosing a date rewrites the text box. jobOfBoxes reads a date only while its text box
    // is not empty, and then takes it from the picker.
    const auto dateRow = [&](int row, const QString& caption, const char* boxName, const char* pickerName,
                             QLineEdit*& text, QDateEdit*& picker) {
        text = box(dates, boxName, true);
        // Shown beside the date box on purpose: empty, the job has no such
        // date, which the date box cannot show.
        text->setProperty("bxDateOrNone", true);
        text->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
        picker = datePicker(dates, pickerName);
        datesGrid->addWidget(jobEntryCaption(dates, caption), row, 0);
        datesGrid->addWidget(text, row, 1);
        datesGrid->addWidget(picker, row, 2);
        QLineEdit* shown = text;
        connect(picker, &QDateEdit::dateChanged, this, [shown](const QDate& d) { shown->setText(jobDateText(d)); });
        // Filled once now so the box and the picker agree from the start.
        shown->setText(jobDateText(picker->date()));
    };
    dateRow(0, QStringLiteral("Mulai"), "txtMulai", "DTPicker1", m_mulai, m_pickMulai);
    dateRow(1, QStringLiteral("Sampai"), "txtSampai", "DTPicker2", m_sampai, m_pickSampai);
    dateRow(2, QStringLiteral("Transaksi"), "txtTglTrans", "DTPicker3", m_tglTrans, m_pickTrans);
    datesGrid->setColumnStretch(3, 1);
    layout->addWidget(dates);

    auto* parties = new QGridLayout;
    m_kdPelanggan = box(this, "tkode", true);
    m_nmPelanggan = box(this, "tnama", true);
    m_customer = button(this, "Command1", QStringLiteral("q"), QStringLiteral("Pilih pelanggan"));
    parties->addWidget(jobEntryCaption(this, QStringLiteral("Pelanggan")), 0, 0);
    parties->addWidget(m_kdPelanggan, 0, 1);
    parties->addWidget(m_nmPelanggan, 0, 2);
    parties->addWidget(m_customer, 0, 3);
    m_kdJawab = box(this, "txtKdJawab", true);
    // The person in charge's name can be typed, and the supplier picker can fill both it and its
    // code.
    m_jawab = box(this, "txtJawab");
    m_jawab->setMaxLength(kJobPersonMax);
    m_person = button(this, "cmdPemasok", QStringLiteral("q"), QStringLiteral("Pilih dari daftar pemasok"));
    parties->addWidget(jobEntryCaption(this, QStringLiteral("Penanggung Jawab")), 1, 0);
    parties->addWidget(m_kdJawab, 1, 1);
    parties->addWidget(m_jawab, 1, 2);
    parties->addWidget(m_person, 1, 3);
    m_kdProses = box(this, "txtKodeProses", true);
    m_nmProses = box(this, "txtNamaProses", true);
    m_account = button(this, "Command2", QStringLiteral("q"), QStringLiteral("Pilih perkiraan"));
    parties->addWidget(jobEntryCaption(this, QStringLiteral("Perkiraan Barang Dalam Proses")), 2, 0);
    parties->addWidget(m_kdProses, 2, 1);
    parties->addWidget(m_nmProses, 2, 2);
    parties->addWidget(m_account, 2, 3);
    parties->setColumnStretch(2, 1);
    layout->addLayout(parties);

    auto* costs = new QHBoxLayout;
    auto* material = new QGroupBox(QStringLiteral("Biaya Bahan"), this);
    material->setObjectName(QStringLiteral("Frame4"));
    auto* materialGrid = new QGridLayout(material);
    // The material estimate only shows an amount; its button opens the Estimasi screen, whose save
    // writes the amount back into this box.
    m_estBahan = shownAmountBox(material, "txtestbahan");
    m_estimate = button(material, "Command4", QStringLiteral("q"), QStringLiteral("Estimasi bahan"));
    m_realBahan = shownAmountBox(material, "txtRealbahan");
    materialGrid->addWidget(jobEntryCaption(material, QStringLiteral("Estimasi Rp.")), 0, 0);
    materialGrid->addWidget(m_estBahan, 0, 1);
    materialGrid->addWidget(m_estimate, 0, 2);
    materialGrid->addWidget(jobEntryCaption(material, QStringLiteral("Realisasi Rp.")), 1, 0);
    materialGrid->addWidget(m_realBahan, 1, 1);
    costs->addWidget(material);
    auto* other = new QGroupBox(QStringLiteral("Biaya Lain"), this);
    other->setObjectName(QStringLiteral("Frame5"));
    auto* otherGrid = new QGridLayout(other);
    // The other-cost estimate is the only amount typed here; both realised amounts are only shown.
    m_estBiaya = box(other, "txtestbiaya");
    m_estBiaya->setAlignment(Qt::AlignRight);
    m_realBiaya = shownAmountBox(other, "txtRealbiaya");
    otherGrid->addWidget(jobEntryCaption(other, QStringLiteral("Estimasi Rp.")), 0, 0);
    otherGrid->addWidget(m_estBiaya, 0, 1);
    otherGrid->addWidget(jobEntryCaption(other, QStringLiteral("Realisasi Rp.")), 1, 0);
    otherGrid->addWidget(m_realBiaya, 1, 1);
    costs->addWidget(other);
    layout->addLayout(costs);

    layout->addWidget(jobEntryCaption(this, QStringLiteral("Catatan")));
    m_catatan = new QPlainTextEdit(this);
    m_catatan->setObjectName(QStringLiteral("txtCatatan"));
    m_catatan->setTabChangesFocus(true);
    m_catatan->setMaximumHeight(70);
    layout->addWidget(m_catatan);

    m_finished = new QGroupBox(QStringLiteral("Pilih Hasil Barang Jadi"), this);
    m_finished->setObjectName(QStringLiteral("Frame6"));
    auto* finishedGrid = new QGridLayout(m_finished);
    auto* pickGood = button(m_finished, "Command3", QStringLiteral("q"), QStringLiteral("Pilih barang jadi"));
    m_kodeBrg = box(m_finished, "txtKodeBrg", true);
    m_namaBrg = box(m_finished, "lblNamaBrg", true);
    m_qty = box(m_finished, "lblQty");
    m_qty->setAlignment(Qt::AlignRight);
    m_hpp = shownAmountBox(m_finished, "txtHPP");
    m_satuan = new QComboBox(m_finished);
    m_satuan->setObjectName(QStringLiteral("txtSatuan"));
    const QString finishedCaptions[] = {QStringLiteral("Kode"), QStringLiteral("Nama Barang"), QStringLiteral("Qty"),
                                        QStringLiteral("HPP"), QStringLiteral("Satuan")};
    // The captions fill the first row over columns one to five; the pick button stands alone under
    // them in column zero.
    for (int c = 0; c < 5; ++c) finishedGrid->addWidget(jobEntryCaption(m_finished, finishedCaptions[c]), 0, c + 1);
    finishedGrid->addWidget(pickGood, 1, 0);
    finishedGrid->addWidget(m_kodeBrg, 1, 1);
    finishedGrid->addWidget(m_namaBrg, 1, 2);
    finishedGrid->addWidget(m_qty, 1, 3);
    finishedGrid->addWidget(m_hpp, 1, 4);
    finishedGrid->addWidget(m_satuan, 1, 5);
    finishedGrid->setColumnStretch(2, 1);
    // The code and the quantity take what they hold, the item's name the rest
    // (at least forty characters), the cost the widest amount.
    m_kodeBrg->setMaximumWidth(cellWidth(m_kodeBrg->fontMetrics(), columns::documentNumber()));
    m_qty->setMaximumWidth(cellWidth(m_qty->fontMetrics(), columns::quantity()));
    m_namaBrg->setMinimumWidth(m_namaBrg->fontMetrics().averageCharWidth() * 40);
    m_hpp->setMinimumWidth(cellWidth(m_hpp->fontMetrics(), columns::amount()));
    connect(pickGood, &QPushButton::clicked, this, &IsiJob1::pickFinishedGood);
    // Leaving the quantity box recomputes the unit cost, but only in completion mode.
    connect(m_qty, &QLineEdit::editingFinished, this, &IsiJob1::quantityEntered);
    // The finished-good frame is shown only in completion mode.
    m_finished->setVisible(false);
    layout->addWidget(m_finished);

    auto* buttons = new QHBoxLayout;
    m_simpan = button(this, "cmdsimpan", QStringLiteral("&Simpan"));
    m_update = button(this, "cmdupdate", QStringLiteral("&Update"));
    m_selesai = button(this, "cmdhapus", QStringLiteral("&Selesai "));
    m_cetak = button(this, "CmdCetak", QStringLiteral("&Cetak"));
    auto* keluar = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    for (QPushButton* b : {m_simpan, m_update, m_selesai, m_cetak, keluar}) buttons->addWidget(b);
    // The stretch goes in front so the buttons sit at the right.
    buttons->insertStretch(0);
    layout->addLayout(buttons);

    m_simpan->setVisible(false);
    m_update->setVisible(false);
    m_selesai->setVisible(false);
    m_cetak->setEnabled(false);
    // The estimate button works only when an Estimasi screen is registered to open.
    m_estimate->setEnabled(screenRegistered(QStringLiteral("Estimasi")));
    clearBoxes();

    connect(m_kode, &QLineEdit::editingFinished, this, &IsiJob1::checkCode);
    connect(m_customer, &QPushButton::clicked, this, &IsiJob1::pickCustomer);
    connect(m_person, &QPushButton::clicked, this, &IsiJob1::pickPerson);
    // The account box links the process account's code, name and picker button, limited to
    // AccountFilter::AktivaJob accounts.
    makeAccountBox(m_db, {m_kdProses, m_nmProses, m_account, AccountFilter::AktivaJob, QStringLiteral("Command30")},
                   [this](const PickAccount&) {
                       // On to the material estimate's button (its amount is only shown), or the other costs.
                       if (m_estimate->isEnabled())
                           m_estimate->setFocus();
                       else
                           m_estBiaya->setFocus();
                   });
    connect(m_estimate, &QPushButton::clicked, this, &IsiJob1::openEstimate);
    connect(m_simpan, &QPushButton::clicked, this, &IsiJob1::simpan);
    connect(m_update, &QPushButton::clicked, this, &IsiJob1::update);
    connect(m_cetak, &QPushButton::clicked, this, &IsiJob1::cetak);
    connect(m_selesai, &QPushButton::clicked, this, &IsiJob1::selesai);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);

    installEnterAsTab(this);
    // The other-cost estimate takes digits only: no decimal point, no minus.
    m_estBiaya->installEventFilter(this);
    // simpan and update both check this box with numberBoxAccepts before saving.
    makeNumberBox(m_estBiaya);
    // What is typed, ticked or picked asks before it is dropped, as on every
    // entry screen: closing, a new job, another job shown.
    guardTypedData(this);
    m_kode->setFocus();  // the keys start at the job's code
}

// Empties the text boxes, sets the four amounts to zero, sets the pickers to today and sets the
// note to "-". markClean then makes this blank state the one that later typing is judged against.
void IsiJob1::clearBoxes() {
    for (QLineEdit* b :
         {m_kode, m_nama, m_grup, m_kdPelanggan, m_nmPelanggan, m_kdJawab, m_jawab, m_kdProses, m_nmProses})
        b->clear();
    for (QLineEdit* b : {m_estBahan, m_realBahan, m_estBiaya, m_realBiaya}) b->setText(formatStandard(0));
    const QDate today = clock::today();
    for (QDateEdit* d : {m_pickMulai, m_pickSampai, m_pickTrans}) d->setDate(today);
    m_catatan->setPlainText(QStringLiteral("-"));
    markClean();
}

// Asks about unsaved typing first. Once allowed, the screen is marked clean, so the clearing or
// filling that follows does not count as typing.
bool IsiJob1::mayReplace() {
    if (!mayStartAfresh(this)) return false;
    markClean();
    return true;
}

// m_kode is not touched here: each mode sets its read-only state itself.
void IsiJob1::setEditable(bool editable) {
    // A box that may not change is no Tab stop either: it would take the keys
    // and swallow what is typed.
    for (QLineEdit* b : {m_nama, m_grup, m_jawab, m_estBiaya}) {
        b->setReadOnly(!editable);
        b->setFocusPolicy(editable ? Qt::StrongFocus : Qt::ClickFocus);
    }
    m_catatan->setReadOnly(!editable);
    for (QWidget* w :
         {static_cast<QWidget*>(m_pickMulai), static_cast<QWidget*>(m_pickSampai), static_cast<QWidget*>(m_pickTrans),
          static_cast<QWidget*>(m_customer), static_cast<QWidget*>(m_person), static_cast<QWidget*>(m_account)})
        w->setEnabled(editable);
    // The estimate button needs both an editable screen and a registered Estimasi screen.
    m_estimate->setEnabled(editable && screenRegistered(QStringLiteral("Estimasi")));
}

// A refusal at mayReplace leaves the screen and its mode unchanged and returns false.
bool IsiJob1::startNew() {
    if (!mayReplace()) return false;
    clearBoxes();
    m_mode = Mode::New;
    setCompletionCaptions(this, m_heading, false);
    m_kode->setReadOnly(false);
    setEditable(true);
    m_simpan->setVisible(true);
    m_simpan->setEnabled(true);
    m_update->setVisible(false);
    m_selesai->setVisible(false);
    m_finished->setVisible(false);
    m_cetak->setEnabled(false);
    m_kode->setFocus();
    return true;
}

// Returns no job when leaving is refused, when the read fails (reported by guarded) or when no job
// of that status has the code. Only the last case shows a message here.
std::optional<Job> IsiJob1::jobToOpen(JobStatus status, const QString& kode) {
    if (!mayReplace()) return std::nullopt;
    std::optional<Job> job;
    if (!guarded([&] { job = readJob(m_db, status, kode); })) return std::nullopt;
    if (!job)
        showMessage(QStringLiteral("Pekerjaan %1 tidak ditemukan !").arg(kode.trimmed()), QStringLiteral("Pesan"));
    return job;
}

// Only an active job opens for editing. The code is locked so that update stores the boxes under
// the same job.
bool IsiJob1::edit(const QString& kode) {
    const std::optional<Job> job = jobToOpen(JobStatus::Active, kode);
    if (!job) return false;
    showJob(*job);
    m_mode = Mode::Edit;
    setCompletionCaptions(this, m_heading, false);
    m_kode->setReadOnly(true);
    setEditable(true);
    m_update->setVisible(true);
    m_simpan->setVisible(false);
    m_selesai->setVisible(false);
    m_finished->setVisible(false);
    m_cetak->setEnabled(true);
    m_nama->setFocus();
    return true;
}

// Only a finished job opens here, with every box locked. Cetak alone acts, and it reads the job
// again as finished.
bool IsiJob1::view(const QString& kode) {
    const std::optional<Job> job = jobToOpen(JobStatus::Finished, kode);
    if (!job) return false;
    showJob(*job);
    m_mode = Mode::View;
    setCompletionCaptions(this, m_heading, false);
    m_kode->setReadOnly(true);
    setEditable(false);
    m_update->setVisible(false);
    m_simpan->setVisible(false);
    m_selesai->setVisible(false);
    m_finished->setVisible(false);
    m_cetak->setEnabled(true);
    return true;
}

// Fills every box from j and marks the screen clean. A date that is not valid leaves the picker as
// it was; only the text box takes what jobDateText gives for it.
void IsiJob1::showJob(const Job& j) {
    m_kode->setText(j.kode);
    m_nama->setText(j.nama);
    m_grup->setText(j.grup);
    m_kdPelanggan->setText(j.kdpelanggan);
    m_nmPelanggan->setText(j.nmpelanggan);
    m_kdJawab->setText(j.kdjawab);
    m_jawab->setText(j.tjawab);
    m_kdProses->setText(j.kdperkiraan);
    m_nmProses->setText(j.nmperkiraan);
    m_estBahan->setText(formatStandard(j.estbahan));
    m_estBiaya->setText(formatStandard(j.estbiaya));
    m_realBahan->setText(formatStandard(j.realbahan));
    m_realBiaya->setText(formatStandard(j.realbiaya));
    const auto setDate = [](QDateEdit* picker, QLineEdit* text, const QDate& d) {
        if (d.isValid()) picker->setDate(d);
        text->setText(jobDateText(d));
    };
    setDate(m_pickMulai, m_mulai, j.tanggalmulai);
    setDate(m_pickSampai, m_sampai, j.tanggalsampai);
    setDate(m_pickTrans, m_tglTrans, j.tgltrans);
    m_catatan->setPlainText(j.catatan);
    markClean();
}

Job IsiJob1::jobOfBoxes() const {
    Job j;
    // Only the code is trimmed; every other text is stored as typed.
    j.kode = m_kode->text().trimmed();
    j.nama = m_nama->text();
    j.grup = m_grup->text();
    j.kdpelanggan = m_kdPelanggan->text();
    j.nmpelanggan = m_nmPelanggan->text();
    j.tjawab = m_jawab->text();
    j.kdjawab = m_kdJawab->text();
    // An empty date box stands for no date and gives a null QDate, whatever the picker holds.
    j.tanggalmulai = m_mulai->text().isEmpty() ? QDate() : m_pickMulai->date();
    j.tanggalsampai = m_sampai->text().isEmpty() ? QDate() : m_pickSampai->date();
    j.tgltrans = m_tglTrans->text().isEmpty() ? QDate() : m_pickTrans->date();
    // An amount that does not parse counts as 0. The realised amounts are not taken from the
    // boxes.
    j.estbahan = parseTyped(m_estBahan->text()).value_or(0);
    j.estbiaya = parseTyped(m_estBiaya->text()).value_or(0);
    j.kdperkiraan = m_kdProses->text();
    j.nmperkiraan = m_nmProses->text();
    j.catatan = m_catatan->toPlainText();
    return j;
}

// Runs when the code box is left or Enter is pressed, and acts only for a new job not yet saved. A
// taken code is reported and selected for retyping; simpan does not repeat this check.
void IsiJob1::checkCode() {
    if (m_mode != Mode::New || !m_simpan->isVisible() || !m_simpan->isEnabled()) return;
    const QString code = m_kode->text().trimmed();
    if (code.isEmpty()) return;
    bool taken = false;
    // A failing read is reported by guarded and ends the check without a clash message.
    if (!guarded([&] { taken = jobCodeTaken(m_db, code); })) return;
    if (!taken) return;
    showMessage(QStringLiteral("Kode tersebut sudah dipakai,\n     Cari kode yang lain! "), QStringLiteral("PESAN"));
    m_kode->setFocus();
    m_kode->selectAll();
}

// After a save Simpan turns off, so the same job is not saved twice. Cetak turns on because the
// job can now be read back.
void IsiJob1::simpan() {
    if (!numberBoxAccepts(m_estBiaya)) return;
    const Job job = jobOfBoxes();
    if (!guarded([&] { saveJob(m_db, job); })) return;
    // The stored job now matches the boxes, so nothing typed so far counts as unsaved.
    markClean();
    // An open list shows the new job at once.
    if (QWidget* list = openInstance(QStringLiteral("job")))
        QMetaObject::invokeMethod(list, "isi_data", Qt::DirectConnection);
    showMessage(QStringLiteral(" Data sudah disimpan "));
    m_simpan->setEnabled(false);
    m_cetak->setEnabled(true);
}

// The screen is marked clean before close, so the close guard does not ask about what was just
// stored. The list is refreshed after the screen has closed.
void IsiJob1::update() {
    if (!numberBoxAccepts(m_estBiaya)) return;
    const Job job = jobOfBoxes();
    if (!guarded([&] { updateJob(m_db, job); })) return;
    markClean();
    close();
    // The list shows every active job again.
    if (QWidget* list = openInstance(QStringLiteral("job")))
        QMetaObject::invokeMethod(list, "isi_data", Qt::DirectConnection);
}

// Prints the stored job, not the boxes: the finished job while viewing, the active one otherwise.
// A code with no stored job of that status, such as a new one not yet saved, gets a message
// instead.
void IsiJob1::cetak() {
    const JobStatus status = m_mode == Mode::View ? JobStatus::Finished : JobStatus::Active;
    std::optional<Job> job;
    report::DocumentPrint print;
    if (!guarded([&] {
            job = readJob(m_db, status, m_kode->text());
            if (job) print = workOrderPrint(m_db, *job);
        }))
        return;
    if (!job) {
        showMessage(QStringLiteral("Pekerjaan %1 belum disimpan !").arg(m_kode->text().trimmed()),
                    QStringLiteral("Pesan"));
        return;
    }
    guarded(
        [&] { report::ReportPreview::present(report::paginate(print.layout, std::move(print.rows)), print.caption); });
}

// The picker may outlive this screen; the QPointer makes the callback do nothing once the screen
// is gone. A pick fills the customer's code and name and moves on to the person in charge.
void IsiJob1::pickCustomer() {
    QPointer<IsiJob1> self(this);
    showCustomerPicker(m_db, QStringLiteral("Command8"), [self](const PickedParty& p) {
        if (!self) return Pick::Done;
        self->m_kdPelanggan->setText(p.kode);
        self->m_nmPelanggan->setText(p.nama);
        self->m_jawab->setFocus();
        return Pick::Done;
    });
}

// The person in charge is picked from the supplier list, and its code and name replace what was
// typed.
void IsiJob1::pickPerson() {
    QPointer<IsiJob1> self(this);
    showSupplierPicker(m_db, QStringLiteral("cmdCosting"), [self](const PickedParty& p) {
        if (!self) return Pick::Done;
        self->m_kdJawab->setText(p.kode);
        self->m_jawab->setText(p.nama);
        return Pick::Done;
    });
}

// A code is needed first. The code is then locked so that the estimate stored under it stays with
// this job, and the Estimasi screen is opened and told to load that code.
void IsiJob1::openEstimate() {
    if (m_kode->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Silahkan isi kode pekerjaan terlebih dahulu"));
        m_kode->setFocus();
        return;
    }
    m_kode->setReadOnly(true);
    const QString code = m_kode->text().trimmed();
    openScreen(QStringLiteral("Estimasi"),
               [code](QWidget* estimate) { QMetaObject::invokeMethod(estimate, "loadJob", Q_ARG(QString, code)); });
}

// Each focus into the other-cost estimate selects its text, so typing replaces the amount. The
// selection is queued with a zero timer so it runs after the focus event has been handled. Every
// event still goes on to QWidget.
bool IsiJob1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_estBiaya) {
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, m_estBiaya, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}

// Opens an active job for completion. Its boxes are locked except the transaction date, the note
// and the person picker; the finished-good frame is cleared and shown, and only Selesai saves.
bool IsiJob1::complete(const QString& kode) {
    const std::optional<Job> job = jobToOpen(JobStatus::Active, kode);
    if (!job) return false;
    // The transaction date and the note are not the job's: they keep what the
    // screen holds and go into the history row.
    const QDate trans = m_pickTrans->date();
    const QString note = m_catatan->toPlainText();
    showJob(*job);
    m_pickTrans->setDate(trans);
    m_tglTrans->setText(jobDateText(trans));
    m_catatan->setPlainText(note);
    m_mode = Mode::Complete;
    // The title and heading read "Penyelesaian Pekerjaan" only in this mode.
    setCompletionCaptions(this, m_heading, true);
    m_kode->setReadOnly(true);
    setEditable(false);
    m_pickTrans->setEnabled(true);
    m_catatan->setReadOnly(false);
    m_person->setEnabled(true);
    // The estimate stays open to view while the rest of the screen is locked.
    m_estimate->setEnabled(screenRegistered(QStringLiteral("Estimasi")));
    m_simpan->setVisible(false);
    m_update->setVisible(false);
    m_selesai->setVisible(true);
    m_cetak->setEnabled(true);
    clearFinishedGood();
    m_finished->setVisible(true);
    // The completion starts where one chooses: the finished good.
    if (auto* pickGood = m_finished->findChild<QPushButton*>(QStringLiteral("Command3"))) pickGood->setFocus();
    return true;
}

// Also empties the unit list, so no unit is left over from an earlier pick.
void IsiJob1::clearFinishedGood() {
    for (QLineEdit* b : {m_kodeBrg, m_namaBrg, m_qty, m_hpp}) b->clear();
    m_satuan->clear();
}

// A pick fills the good's code and name, sets the quantity to 1 and lists its units: the normal
// unit first, then the big unit when one is given and isBigUnit accepts it. The unit cost is
// recomputed for quantity 1, and the quantity is selected for retyping.
void IsiJob1::pickFinishedGood() {
    QPointer<IsiJob1> self(this);
    showItemPicker(
        m_db, QStringLiteral("cmdJobDone"),
        [self](const PickedItem& item) {
            if (!self) return Pick::Done;
            self->m_kodeBrg->setText(item.kode);
            self->m_namaBrg->setText(item.nama);
            self->m_qty->setText(QStringLiteral("1"));
            self->m_satuan->clear();
            self->m_satuan->addItem(item.nunit);
            if (!item.bunit.trimmed().isEmpty() && isBigUnit(item.bunit, item.nunit, item.bunit))
                self->m_satuan->addItem(item.bunit);
            self->quantityEntered();
            self->m_qty->setFocus();
            self->m_qty->selectAll();
            return Pick::Done;
        },
        true);
}

// Works only while completing. The unit cost comes from jobUnitCost on the rounded realised
// material cost and the quantity. A quantity that is empty, not a number, zero or negative leaves
// the cost box empty, so "0" shows nothing.
void IsiJob1::quantityEntered() {
    if (m_mode != Mode::Complete) return;
    const double cost = roundMoney(parseTyped(m_realBahan->text()).value_or(0));
    const std::optional<double> quantity = parseTyped(m_qty->text().trimmed());
    m_hpp->setText(quantity && *quantity > 0 ? formatStandard(jobUnitCost(cost, *quantity)) : QString());
}

// Needs a finished good to be picked first. Declining the confirmation closes the screen without
// saving, after markClean so that no question follows.
void IsiJob1::selesai() {
    if (m_mode != Mode::Complete) return;
    if (m_kodeBrg->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Pilih hasil barang terlebih dahulu"));
        return;
    }
    if (!askDestructive(QStringLiteral("Project : ") + m_nama->text() + QStringLiteral(" Selesai ?"),
                        QStringLiteral("Konfirmasi"))) {
        markClean();
        close();
        return;
    }
    JobCompletion doc;
    doc.job = m_kode->text().trimmed();
    doc.barang = m_kodeBrg->text().trimmed();
    // The quantity goes as typed, untrimmed, and the unit is the one chosen in the list.
    doc.jumlah = m_qty->text();
    doc.satuan = m_satuan->currentText();
    // An empty date box gives a null transaction date, as in jobOfBoxes.
    doc.tgltrans = m_tglTrans->text().isEmpty() ? QDate() : m_pickTrans->date();
    doc.catatan = m_catatan->toPlainText();
    // A failing completion is reported, and the screen stays open with everything as it was.
    if (!guarded([&] { completeJob(m_db, doc); })) return;
    markClean();
    // The list shows every active job again.
    if (QWidget* list = openInstance(QStringLiteral("job")))
        QMetaObject::invokeMethod(list, "isi_data", Qt::DirectConnection);
    showMessage(QStringLiteral("Data berhasil disimpan"));
    close();
}

void IsiJob1::markClean() {
    markTypedClean(this);  // stored, shown as stored or started afresh: only what is typed from here on asks
}

}  // namespace bx
