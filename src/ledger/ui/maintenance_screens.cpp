/*
 * Builds three maintenance windows and registers them together with Konsolidasi. HapusJurnal opens
 * its buttons one after another: a matching password together with the DeleteAllJournals right
 * enables the backup, the backup screen's callback enables deleting, and the delete is confirmed
 * once more. Optimasi3 runs up to fifteen steps in table order up to a cut-off date, the first
 * fourteen as purge steps and the fifteenth as journal compaction; the date is locked from the
 * first step on and each button is disabled once its step has run. Pembetulan runs one of two bank
 * repair functions and reports how many rows they left alone.
 */
#include "ledger/ui/maintenance_screens.h"

#include "ledger/ui/konsolidasi.h"

#include "core/action_rights.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/purge.h"
#include "core/rights.h"
#include "core/ui/backup_screens.h"
#include "core/ui/screen_registry.h"
#include "ledger/balance_replay.h"
#include "ledger/journal_maintenance.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace bx {

namespace {

// Shows the wait cursor for the life of the scope; the destructor restores it on every exit,
// including exceptions, and each instance pushes and pops exactly one override cursor.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// ---------------------------------------------------------------- HapusJurnal

HapusJurnal::HapusJurnal(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("HapusJurnal"));
    setWindowTitle(QStringLiteral("Hapus Jurnal"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Menghapus Seluruh Jurnal"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Masukkan Password"), this));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setEchoMode(QLineEdit::Password);
    row->addWidget(m_text, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    m_backup = button(this, "Command1", QStringLiteral("BackUp Data"));
    m_delete = button(this, "Command2", QStringLiteral("Hapus Jurnal"));
    // Both buttons stay disabled until the password is accepted and then the backup is made.
    m_backup->setEnabled(false);
    m_delete->setEnabled(false);
    buttons->addWidget(m_backup);
    buttons->addWidget(m_delete);
    layout->addLayout(buttons);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("P1"));
    m_bar->hide();
    layout->addWidget(m_bar);

    // The password is only checked when Enter is pressed in the field.
    connect(m_text, &QLineEdit::returnPressed, this, &HapusJurnal::checkText);
    connect(m_backup, &QPushButton::clicked, this, &HapusJurnal::openBackup);
    connect(m_delete, &QPushButton::clicked, this, &HapusJurnal::deleteAll);
}

void HapusJurnal::checkText() {
    bool matches = false;
    // If the check itself fails, nothing changes and the backup stays disabled.
    if (!guarded([&] { matches = deleteAllJournalsTextMatches(m_db, m_text->text()); })) return;
    // A matching password is still refused when the login flag lacks the right to delete all
    // journals; the field is left as it is.
    if (matches && !actionAllowed(Action::DeleteAllJournals, loginState().flag)) {
        showMessage(QStringLiteral("Anda tidak berhak menghapus seluruh jurnal !"), QStringLiteral("Pesan"));
        return;
    }
    if (!matches) {
        showMessage(QStringLiteral("Password Salah !"));
        m_text->setFocus();
        m_text->selectAll();
        return;
    }
    // Reached only with a matching password and the right.
    m_backup->setEnabled(true);
    m_backup->setFocus();
}

void HapusJurnal::openBackup() {
    // The window deletes itself on close, so the QPointer lets the backup screen's callback see
    // whether it still exists.
    QPointer<HapusJurnal> self(this);
    openScreen(QStringLiteral("Optimasi2"), [self](QWidget* screen) {
        auto* copy = qobject_cast<Optimasi2*>(screen);
        if (!copy) return;
        // The callback is the only route to backupMade, so deleting stays disabled until the
        // backup screen calls it.
        copy->setCaller(Optimasi2::Caller::DeleteJournals, [self] {
            if (self) self->backupMade();
        });
    });
}

void HapusJurnal::backupMade() {
    m_delete->setEnabled(true);
    m_delete->setFocus();
}

void HapusJurnal::deleteAll() {
    if (!askDestructive(QStringLiteral("Seluruh jurnal akan dihapus dan saldo semua perkiraan dijadikan 0. "
                                       "Apakah Anda yakin ingin menghapus seluruh jurnal?"),
                        QStringLiteral("KONFIRMASI")))
        return;
    m_bar->setValue(0);
    m_bar->show();
    DeleteAllResult result;
    bool ok = false;
    {
        // The wait cursor ends with this block, before the progress bar is updated and the message
        // is shown.
        BusyCursor busy;
        ok = guarded([&] { result = deleteAllJournals(m_db); });
    }
    // Headers plus lines set the maximum, at least 1: 0 and 0 give 1. After a failure the result
    // keeps its default counts.
    m_bar->setMaximum(std::max(1, result.headers + result.lines));
    m_bar->setValue(m_bar->maximum());
    m_bar->hide();
    if (!ok) return;
    showMessage(QStringLiteral("Proses hapus jurnal sudah selesai !"));
    close();
}

// ------------------------------------------------------------------ Optimasi3

namespace {

// The step buttons in chain order: objectName, caption and the group they sit in.
struct StepButton {
    // The caption is read as Latin-1 and group picks one of the three group boxes: 0, 1 or 2.
    const char* name;
    const char* caption;
    int group;
};
// Entry i is step i + 1 and its number is passed to runFrom: "Command4" at index 0 is step 1, and
// "Command1" at index 14 is step 15, the compaction.
const StepButton kStepButtons[15] = {
    {"Command4", "Transaksi Penjualan", 0},
    {"Command3", "Pembayaran Piutang", 0},
    {"Command10", "Order Penjualan terkirim", 0},
    {"Command6", " Retur Penjualan", 0},
    {"Command9", "Piutang Lunas", 0},
    {"Command5", "Transaksi Pembelian", 1},
    {"Command2", "Pembayaran hutang", 1},
    {"Command11", "Order Pembelian diterima", 1},
    {"Command7", " Retur Pembelian", 1},
    {"Command8", "Hutang Lunas", 1},
    {"Command15", "Transaksi Penjualan (Cashier)", 2},
    {"Command16", "History Penjualan (Cashier)", 2},
    {"Command13", "Kartu Persediaan", 2},
    {"Command12", " Transaksi Kas Bank", 2},
    {"Command1", "Rekap Jurnal ", 2},
};

}  // namespace

Optimasi3::Optimasi3(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Optimasi3"));
    setWindowTitle(QStringLiteral("Kompressi Database"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(620);
    auto* layout = new QVBoxLayout(this);
    // The notes at the top give their room to the progress while a step
    // runs: showing it never makes the window taller than the screen leaves
    // it (where the step buttons would be squeezed out of sight).
    m_top = new QStackedWidget(this);
    auto* notes = new QWidget(m_top);
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    auto* note = new QLabel(
        QStringLiteral(
            "Jika suatu saat Anda memerlukan data-data yang sudah terlanjur dihapus, Anda bisa membuka kembali "
            "database BackUp dengan cara mengubah lokasi database ke direktori tempat Anda menyimpan database "
            "BackUp. "),
        this);
    note->setWordWrap(true);
    notesLayout->addWidget(note);
    // What "Rekap Jurnal" does to the reports of the cut-off's year: every
    // line up to the cut-off is dated on it, so that year opens at 0.
    auto* yearNote = new QLabel(
        QStringLiteral(
            "Rekap Jurnal meringkas semua jurnal s/d tanggal batas menjadi satu jurnal \"Saldo Awal\" bertanggal "
            "batas itu. Bila tanggal batas di tengah tahun, saldo awal tahun itu menjadi 0 untuk semua perkiraan "
            "dan seluruh mutasi tahun-tahun sebelumnya tampil sebagai mutasi bulan batas: Neraca Percobaan, "
            "Neraca Lajur, Buku Besar, Kartu Perkiraan, Rugi Laba (bulan batas, tahunan, komparatif, Actual VS "
            "Budget) dan Neraca Komparatif tahun itu ikut memuat ringkasan tahun-tahun sebelumnya (saldo akhir "
            "tetap benar). Pilih tanggal akhir tahun (31/12) agar hal ini tidak terjadi."),
        this);
    yearNote->setObjectName(QStringLiteral("Label3"));
    yearNote->setWordWrap(true);
    notesLayout->addWidget(yearNote);
    // Page 0 holds the notes and page 1 the running progress; showProgress and recompute switch
    // between them.
    m_top->addWidget(notes);
    auto* running = new QWidget(m_top);
    auto* runningLayout = new QVBoxLayout(running);
    runningLayout->setContentsMargins(0, 0, 0, 0);
    m_top->addWidget(running);
    layout->addWidget(m_top);
    layout->addWidget(new QLabel(QStringLiteral("Tentukan batas terakhir data yang ingin dihapus"), this));

    m_cutOffFrame = new QGroupBox(QStringLiteral("Kondisi Fiskal"), this);
    auto* frame = new QHBoxLayout(m_cutOffFrame);
    frame->addWidget(new QLabel(QStringLiteral("s/d Tanggal"), m_cutOffFrame));
    m_cutOff = new DateBox(clock::today(), m_cutOffFrame);
    m_cutOff->setObjectName(QStringLiteral("DTPicker1"));
    m_cutOff->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_cutOff->setCalendarPopup(true);
    frame->addWidget(m_cutOff);
    m_cutOffText = new QLineEdit(m_cutOffFrame);
    m_cutOffText->setObjectName(QStringLiteral("Text2"));
    frame->addWidget(m_cutOffText);
    frame->addStretch();
    frame->addWidget(new QLabel(QStringLiteral("No. Jurnal"), m_cutOffFrame));
    m_number = new QLineEdit(m_cutOffFrame);
    m_number->setObjectName(QStringLiteral("txtnomor"));
    m_number->setReadOnly(true);
    m_number->setFocusPolicy(Qt::ClickFocus);
    frame->addWidget(m_number);
    layout->addWidget(m_cutOffFrame);
    followDateUnseen(m_cutOff, m_cutOffText);
    // The journal number field starts with the next "GL" number; a failure leaves it empty.
    guarded([this] { m_number->setText(docNumber(m_db, QStringLiteral("GL"))); });

    layout->addWidget(new QLabel(QStringLiteral("Klik tombol-tombol dibawah untuk menghapus data"), this));
    auto* groups = new QHBoxLayout;
    const QString groupCaptions[3] = {QStringLiteral("Data-data penjualan dan piutang"),
                                      QStringLiteral("Data-data pembelian dan hutang"),
                                      QStringLiteral("Data-data penjualan kasir , kas bank dan rekap jurnal")};
    QVBoxLayout* groupLayouts[3];
    for (int g = 0; g < 3; ++g) {
        auto* box = new QGroupBox(groupCaptions[g], this);
        groupLayouts[g] = new QVBoxLayout(box);
        groups->addWidget(box);
    }
    // Each button runs the chain from its own step, so a click on the third button starts at step
    // 3.
    for (int i = 0; i < 15; ++i) {
        const StepButton& b = kStepButtons[i];
        m_steps[i] = button(this, b.name, QString::fromLatin1(b.caption));
        groupLayouts[b.group]->addWidget(m_steps[i]);
        const int number = i + 1;
        connect(m_steps[i], &QPushButton::clicked, this, [this, number] { runFrom(number); });
    }
    for (auto* g : groupLayouts) g->addStretch();
    layout->addLayout(groups);
    // The last button is kept apart because only compact disables it.
    m_compact = m_steps[14];
    m_chain = new QCheckBox(QStringLiteral("Jalankan langsung tombol berikutnya"), this);
    m_chain->setObjectName(QStringLiteral("Check1"));
    layout->addWidget(m_chain);

    m_progress = new QWidget(running);
    auto* progress = new QGridLayout(m_progress);
    progress->setContentsMargins(0, 0, 0, 0);
    m_caption = new QLabel(m_progress);
    m_caption->setObjectName(QStringLiteral("Label11"));
    progress->addWidget(m_caption, 0, 0, 1, 2);
    m_percent = new QLabel(m_progress);
    m_percent->setObjectName(QStringLiteral("Label9"));
    auto* percentSign = new QLabel(QStringLiteral("%"), m_progress);
    percentSign->setObjectName(QStringLiteral("Label10"));
    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(m_percent);
    percentRow->addWidget(percentSign);
    percentRow->addStretch();
    progress->addLayout(percentRow, 0, 2);
    m_headerShown = new QLabel(m_progress);
    m_headerShown->setObjectName(QStringLiteral("Label12"));
    m_lineShown = new QLabel(m_progress);
    m_lineShown->setObjectName(QStringLiteral("Label13"));
    progress->addWidget(m_headerShown, 1, 0);
    progress->addWidget(m_lineShown, 1, 1);
    // The progress parts stay hidden until showProgress(true).
    m_progress->hide();
    runningLayout->addWidget(m_progress);
    m_bar = new QProgressBar(running);
    m_bar->setObjectName(QStringLiteral("P2"));
    m_bar->hide();
    runningLayout->addWidget(m_bar);
    m_lineBar = new QProgressBar(running);
    m_lineBar->setObjectName(QStringLiteral("P1"));
    m_lineBar->hide();
    runningLayout->addWidget(m_lineBar);
    // Stops a chained run before its next step.
    m_cancel = button(running, "cmdbatal", QStringLiteral("Batal"));
    m_cancel->hide();
    runningLayout->addWidget(m_cancel, 0, Qt::AlignRight);
    runningLayout->addStretch();
    // Their room counts while they are hidden, so that the notes' place is
    // as tall as the progress whatever the fonts.
    for (QWidget* shown : {m_progress, static_cast<QWidget*>(m_bar), static_cast<QWidget*>(m_lineBar),
                           static_cast<QWidget*>(m_cancel)}) {
        QSizePolicy policy = shown->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        shown->setSizePolicy(policy);
    }
    // Cancelling only sets the flag; the progress callback and runFrom check it between records
    // and between steps.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelRequested = true; });

    auto* tools = new QHBoxLayout;
    auto* recompute = button(this, "Command18", QStringLiteral("Hitung Ulang Saldo"));
    auto* search = button(this, "Command17", QStringLiteral("Cari Jurnal tidak balance "));
    m_quit = button(this, "Command14", QStringLiteral("Keluar"));
    tools->addWidget(recompute);
    tools->addWidget(search);
    tools->addStretch();
    tools->addWidget(m_quit);
    layout->addLayout(tools);

    connect(recompute, &QPushButton::clicked, this, &Optimasi3::recompute);
    // Between chained steps runFrom lets clicks through, so this button opens the unbalanced
    // journal list only when no step is running.
    connect(search, &QPushButton::clicked, this, [this] {
        if (!m_running) openScreen(QStringLiteral("JurnalSalah"));
    });
    connect(m_quit, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
}

void Optimasi3::lockCutOff() { m_cutOffFrame->setEnabled(false); }

void Optimasi3::showProgress(bool shown) {
    m_top->setCurrentIndex(shown ? 1 : 0);
    m_progress->setVisible(shown);
    m_bar->setVisible(shown);
    m_lineBar->setVisible(shown);
}

// The window refuses to close while a chain runs, because runFrom lets a close request through
// between steps.
void Optimasi3::closeEvent(QCloseEvent* event) {
    if (m_running) {
        event->ignore();  // "Batal" stops a running step first
        return;
    }
    QWidget::closeEvent(event);
}

// Runs step number and, when the chain box is ticked, the later enabled steps up to 15. With the
// box ticked a click on step 3 runs steps 3 to 14 unless one fails or is cancelled, then compacts;
// steps 1 and 2 are not touched. Without it only step 3 runs.
void Optimasi3::runFrom(int number) {
    if (m_running) return;  // one step at a time
    m_running = true;
    m_cancelRequested = false;
    // Agreements given in an earlier run do not carry over, so every destructive question is asked
    // again.
    m_agreed.clear();  // each run asks anew
    m_cancel->show();
    m_quit->setEnabled(false);
    // The destructor resets the running state on every return path, including the early returns
    // inside the loop.
    struct Finish {
        Optimasi3* screen;
        ~Finish() {
            screen->m_running = false;
            screen->m_cancel->hide();
            screen->m_quit->setEnabled(true);
        }
    } finish{this};
    for (int n = number; n <= 15; ++n) {
        // Later steps whose button is already disabled have run before and are skipped; the
        // clicked step always runs.
        if (n != number && !m_steps[n - 1]->isEnabled()) continue;  // ran already
        if (n != number) QApplication::processEvents();             // between steps "Batal" stops the chain
        if (m_cancelRequested) return;
        if (n == 15) {
            // Compaction has no progress callback, so cancel is hidden; it only asks for
            // confirmation.
            m_cancel->hide();
            compact();
            return;
        }
        const bool chained = m_chain->isChecked();
        const StepOutcome outcome = runPurgeStep(n, chained);
        // A step that found nothing still counts, and the chain goes on.
        if (outcome == StepOutcome::Failed || !chained) return;
    }
}

Optimasi3::StepOutcome Optimasi3::runPurgeStep(int number, bool chained) {
    // The button number is cast directly, so button n runs PurgeStep n and the table order has to
    // follow the step numbering.
    const auto step = static_cast<PurgeStep>(number);
    const PurgeStepTexts texts = purgeStepTexts(step);
    // An enabled cut-off frame means no step has run yet; a declined question re-enables it so the
    // date can still be changed.
    const bool firstStep = m_cutOffFrame->isEnabled();
    lockCutOff();  // from the first step on the cut-off stays
    m_caption->setText(texts.progress);
    m_percent->clear();
    m_headerShown->clear();
    m_lineShown->clear();
    m_bar->setValue(0);
    m_lineBar->setValue(0);
    showProgress(true);
    PurgeResult result;
    QString failure;
    // A step is retried after each question it raises is agreed to, each attempt reading the
    // agreed keys from m_agreed; an AppError ends the loop with its text kept.
    for (;;) {
        BusyCursor busy;
        try {
            const AgreementScope agreement(m_agreed);
            result = purgeStep(m_db, step, m_cutOff->date(), [this](const PurgeProgress& p) {
                m_caption->setText(p.caption);
                m_bar->setMaximum(std::max(1, p.total));
                m_bar->setValue(p.done);
                m_lineBar->setMaximum(1);
                m_lineBar->setValue(1);
                // Integer percent: 37 done of 150 shows 24, and a total of 0 shows 100.
                m_percent->setText(QString::number(p.total > 0 ? (100 * p.done) / p.total : 100));
                m_headerShown->setText(p.header);
                m_lineShown->setText(p.line);
                // No clicks inside the step's transaction: another screen's save would join it.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                // Returning false asks purgeStep to stop when cancel was pressed.
                return !m_cancelRequested;
            });
        } catch (const AgreementNeeded& e) {
            // The step deletes many records: asked once per run, "Tidak" by
            // default (a chained run goes on with the same answer); a settled
            // VAT month it moves is asked about once too.
            QString question = e.question();
            // In a chained run the question also says that the next steps follow without asking.
            if (chained)
                question.replace(QStringLiteral(".\r\nLanjutkan"),
                                 QStringLiteral(", dan langkah berikutnya dijalankan langsung.\r\nLanjutkan"));
            // A key already agreed to that is raised again counts as a failure, which keeps the
            // step from retrying forever.
            if (m_agreed.contains(e.key()) || !askDestructive(question, e.questionTitle())) {
                showProgress(false);
                m_caption->clear();
                m_cutOffFrame->setEnabled(firstStep);
                return StepOutcome::Failed;  // nothing deleted, the button stays enabled
            }
            m_agreed << e.key();
            continue;
        } catch (const AppError& e) {
            failure = e.text();
        }
        break;
    }
    showProgress(false);
    if (!failure.isEmpty()) {
        showMessage(failure, QString(), MessageIcon::Warning);
        return StepOutcome::Failed;  // the button stays enabled, the chain stops
    }
    // The button is disabled after any successful step, even one that found nothing to delete.
    m_steps[number - 1]->setEnabled(false);
    const bool kept = result.keptNotImported > 0 || result.keptTogether > 0;
    // Nothing deleted and nothing kept back: a chained run stays silent, a single step says so.
    if (result.nothing() && !kept) {
        if (!chained) showMessage(purgeNothingText());
        return StepOutcome::Nothing;
    }
    QString text = result.nothing() ? purgeNothingText() : texts.done;
    if (result.keptNotImported > 0)
        text += QStringLiteral("\r\n%1 transaksi kasir yang belum diimport tidak dihapus.")
                    .arg(QString::number(result.keptNotImported));
    if (result.keptTogether > 0) text += QStringLiteral("\r\n") + purgeKeptText(step, result.keptTogether);
    // A chained run goes on at once; what was kept back is still said.
    if (!chained || kept) showMessage(text);
    return StepOutcome::Done;
}

// The progress callback always returns true, so a recompute cannot be cancelled.
void Optimasi3::recompute() {
    if (m_running) return;
    if (!askDestructive(QStringLiteral("Apakah Anda yakin ingin menghitung ulang saldo ?"),
                        QStringLiteral("Konfirmasi")))
        return;
    ReplayOutcome outcome = ReplayOutcome::NoLines;
    m_bar->setValue(0);
    m_bar->show();
    m_top->setCurrentIndex(1);
    const bool ok = guarded([&] {
        outcome = recompute_totals(m_db, [this](const ReplayStep& step) {
            m_bar->setMaximum(std::max(1, step.maximum));
            m_bar->setValue(step.value);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        });
    });
    m_bar->hide();
    m_top->setCurrentIndex(0);
    // A failure is reported by guarded; an outcome other than Done, such as NoLines, shows no
    // message.
    if (ok && outcome == ReplayOutcome::Done) showMessage(QStringLiteral("Hitung ulang selesai !"));
}

void Optimasi3::compact() {
    const QString question = QStringLiteral(
        " Sebelum melakukan REKAP JURNAL, Pastikan Anda sudah melakukan HITUNG ULANG SALDO \r\n"
        "dan memeriksa tidak ada JURNAL YANG TIDAK BALANCE,\r\n"
        "Apakah Anda ingin melanjutkan Proses ini?");
    if (!askDestructive(question, QStringLiteral("PESAN"))) return;
    // The cut-off is locked even when compaction is started directly from the last button.
    lockCutOff();
    CompactionResult result;
    bool ok = false;
    {
        BusyCursor busy;
        ok = guarded([&] { result = compactJournal(m_db, m_cutOff->date()); });
    }
    if (!ok) return;  // rolled back: nothing of the compaction stays
    QString text = QStringLiteral("Proses rekap jurnal sudah selesai !");
    // Without a journal number the message has no number line and the field keeps its previous
    // number.
    if (!result.nomor.isEmpty()) {
        text += QStringLiteral("\r\nNomor jurnal Saldo Awal : %1").arg(result.nomor);
        m_number->setText(result.nomor);
    }
    if (!result.keptVatJournals.isEmpty())
        text += QStringLiteral("\r\nJurnal setor dan bayar PPN tidak direkap: %1")
                    .arg(result.keptVatJournals.join(QStringLiteral(", ")));
    showMessage(text);
    // Only a successful compaction disables its button; a failure returns earlier and leaves it
    // enabled.
    m_compact->setEnabled(false);
    m_quit->setEnabled(true);
    m_quit->setFocus();
}

// ----------------------------------------------------------------- Pembetulan

Pembetulan::Pembetulan(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Pembetulan"));
    setWindowTitle(QStringLiteral("Membetulkan Tabel Bank"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(320);  // room for the caption
    auto* layout = new QHBoxLayout(this);
    auto* first = button(this, "Command1", QStringLiteral("PROSES 1"));
    auto* second = button(this, "Command2", QStringLiteral("PROSES 2"));
    layout->addWidget(first);
    layout->addWidget(second);
    // Runs one repair function and reports "sudah", adding the count of unpaired rows when it is
    // above 0: 3 such rows add a line with 3. A failure returns without a message of its own.
    auto run = [this](BankRepairResult (*step)(Database&)) {
        BankRepairResult result;
        if (!guarded([&] { result = step(m_db); })) return;
        QString text = QStringLiteral("sudah");
        if (result.left > 0)
            text += QStringLiteral("\r\n%1 baris tanpa pasangan tidak diubah.").arg(QString::number(result.left));
        showMessage(text, QString());
    };
    // Each button passes its own repair function to the same lambda, which is captured by copy.
    connect(first, &QPushButton::clicked, this, [run] { run(&repairBankVoucherDates); });
    connect(second, &QPushButton::clicked, this, [run] { run(&repairBankLineDates); });
}

void registerMaintenanceScreens(Database& db) {
    registerScreen(QStringLiteral("HapusJurnal"), [&db] { return new HapusJurnal(db); });
    registerScreen(QStringLiteral("Optimasi3"), [&db] { return new Optimasi3(db); });
    registerScreen(QStringLiteral("Pembetulan"), [&db] { return new Pembetulan(db); });
    registerScreen(QStringLiteral("Konsolidasi"), [&db] { return new Konsolidasi(db); });
}

}  // namespace bx
