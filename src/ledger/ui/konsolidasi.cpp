/*
 * Builds the consolidation window and makes its steps run in order through a few members. "Hitung
 * Mutasi" only reveals the period frame; its OK button runs prepare, which computes the chosen
 * month's mutation from the database in use and records that month and year in m_preparedMonth and
 * m_preparedYear. checkLinks needs a typed target and a recorded preparation, and only a
 * successful check enables the send button. send opens the target again, passes it the journal
 * date, remark and prepared period, reports the journal number it gets back and closes the window.
 * Each database call runs inside guarded, and a false result returns before the recorded period or
 * the buttons change.
 */
#include "ledger/ui/konsolidasi.h"

#include "core/database.h"
#include "ledger/consolidation.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

namespace {

// Makes the italic, word-wrapped note shown in the last column of a step; it is created with the
// step box as parent, so Qt deletes it with the box.
QLabel* hint(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont small = label->font();
    small.setItalic(true);
    label->setFont(small);
    return label;
}

}  // namespace

Konsolidasi::Konsolidasi(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Konsolidasi"));
    setWindowTitle(QStringLiteral("Konsolidasi"));
    // Closing deletes the window, so a new one always starts with m_preparedMonth at 0 and has to
    // go through step 3 again.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(560);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Jika Anda memiliki lebih dari satu database (perusahaan), Anda dapat menggunakan menu "
                       "Konsolidasi ini untuk menggabungkan Neraca dan Rugi laba antara dua atau lebih data "
                       "tersebut. Proses ini adalah MENGIRIMKAN MUTASI PERKIRAAN YANG TERJADI SELAMA SATU "
                       "BULAN,ke sebuah database lain, yang akan menghasilkan sebuah jurnal di database tujuan "
                       "tersebut."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // Step 1: the target journal's date and remark.
    auto* step1 = new QGroupBox(QStringLiteral("Langkah 1. Menentukan tanggal dan judul (header) jurnal"), this);
    auto* grid1 = new QGridLayout(step1);
    grid1->addWidget(new QLabel(QStringLiteral("Tanggal"), step1), 0, 0);
    // The journal date starts at today's date from the application clock.
    m_date = new DateBox(clock::today(), step1);
    m_date->setObjectName(QStringLiteral("DTPicker1"));
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_date->setCalendarPopup(true);
    grid1->addWidget(m_date, 0, 1);
    m_dateText = new QLineEdit(step1);
    m_dateText->setObjectName(QStringLiteral("Text1"));
    grid1->addWidget(m_dateText, 0, 2);
    grid1->addWidget(hint(QStringLiteral("Isi dengan tanggal terakhir bulan sebelumnya"), step1), 0, 3);
    grid1->addWidget(new QLabel(QStringLiteral("Keterangan"), step1), 1, 0);
    m_remark = new QLineEdit(step1);
    m_remark->setObjectName(QStringLiteral("txtket"));
    grid1->addWidget(m_remark, 1, 1, 1, 2);
    grid1->addWidget(hint(QStringLiteral("Misalnya: Konsolidasi PT ... bulan ..."), step1), 1, 3);
    layout->addWidget(step1);
    followDateUnseen(m_date, m_dateText);

    // Step 2: the target database, chosen by file or typed (a file path or a postgresql:// address).
    auto* step2 = new QGroupBox(QStringLiteral("Langkah 2. Pilih database konsolidasi (tujuan)"), this);
    auto* row2 = new QHBoxLayout(step2);
    m_target = new QLineEdit(step2);
    m_target->setObjectName(QStringLiteral("Text3"));
    m_target->setPlaceholderText(QStringLiteral("File database atau alamat postgresql://"));
    row2->addWidget(m_target, 1);
    auto* choose = button(step2, "Command4", QStringLiteral("Pilih Database"));
    row2->addWidget(choose);
    layout->addWidget(step2);

    // Step 3: the month.
    auto* step3 = new QGroupBox(QStringLiteral("Langkah 3. Mempersiapkan data mutasi perkiraan"), this);
    auto* row3 = new QHBoxLayout(step3);
    auto* compute = button(step3, "Command3", QStringLiteral("Hitung Mutasi"));
    row3->addWidget(compute);
    // The "Data Bulan ... Tahun ... Siap" row sits in one widget so prepare can reveal it at once;
    // it stays hidden until a preparation succeeds.
    m_readyLabels = new QWidget(step3);
    auto* ready = new QHBoxLayout(m_readyLabels);
    ready->setContentsMargins(0, 0, 0, 0);
    ready->addWidget(new QLabel(QStringLiteral("Data Bulan :"), m_readyLabels));
    m_readyMonth = new QLabel(m_readyLabels);
    m_readyMonth->setObjectName(QStringLiteral("Label6"));
    ready->addWidget(m_readyMonth);
    ready->addWidget(new QLabel(QStringLiteral("Tahun"), m_readyLabels));
    m_readyYear = new QLabel(m_readyLabels);
    m_readyYear->setObjectName(QStringLiteral("Label8"));
    ready->addWidget(m_readyYear);
    auto* siap = new QLabel(QStringLiteral("Siap"), m_readyLabels);
    QFont bold = siap->font();
    bold.setBold(true);
    siap->setFont(bold);
    ready->addWidget(siap);
    m_readyLabels->hide();
    row3->addWidget(m_readyLabels);
    row3->addStretch();
    layout->addWidget(step3);

    m_periodFrame = new QGroupBox(QStringLiteral("Pilih Periode Fiskal"), this);
    m_periodFrame->setObjectName(QStringLiteral("Frame3"));
    auto* period = new QGridLayout(m_periodFrame);
    period->addWidget(new QLabel(QStringLiteral("Bulan"), m_periodFrame), 0, 0);
    m_month = new QComboBox(m_periodFrame);
    m_month->setObjectName(QStringLiteral("Combo1"));
    // Each item carries its month number as data, and prepare reads currentData rather than the
    // index: index 0 holds 1, index 11 holds 12.
    for (int m = 1; m <= 12; ++m) m_month->addItem(QString::number(m), m);
    period->addWidget(m_month, 0, 1);
    period->addWidget(new QLabel(QStringLiteral("Tahun"), m_periodFrame), 0, 2);
    m_year = new QComboBox(m_periodFrame);
    m_year->setObjectName(QStringLiteral("Combo2"));
    const QDate today = clock::today();
    // Years run from 2005 up to the current year; std::max keeps the single 2005 entry when the
    // clock reports an earlier year, so the list is never empty.
    for (int y = 2005; y <= std::max(2005, today.year()); ++y) m_year->addItem(QString::number(y), y);
    period->addWidget(m_year, 0, 3);
    auto* ok = button(m_periodFrame, "Command5", QStringLiteral("OK"));
    period->addWidget(ok, 0, 4);
    m_bar = new QProgressBar(m_periodFrame);
    m_bar->setObjectName(QStringLiteral("P1"));
    m_bar->hide();
    period->addWidget(m_bar, 1, 0, 1, 5);
    m_month->setCurrentIndex(m_month->findData(today.month()));
    m_year->setCurrentIndex(m_year->findData(today.year()));
    // The window keeps the frame's room, so showing it squeezes nothing.
    QSizePolicy keepRoom = m_periodFrame->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_periodFrame->setSizePolicy(keepRoom);
    // The period frame stays hidden until "Hitung Mutasi" shows it, and prepare hides it again
    // after a successful run.
    m_periodFrame->hide();
    layout->addWidget(m_periodFrame);

    // Step 4 and 5.
    auto* step4 = new QGroupBox(QStringLiteral("Langkah 4.  Memastikan Link Perkiraan"), this);
    auto* row4 = new QHBoxLayout(step4);
    auto* check = button(step4, "Command2", QStringLiteral("Cek Link"));
    // Kept so that prepare can move the focus to the link check once the month is ready.
    m_check = check;
    row4->addWidget(check);
    row4->addStretch();
    layout->addWidget(step4);
    auto* step5 = new QGroupBox(QStringLiteral("Langkah 5. Lakukan Konsolidasi"), this);
    auto* row5 = new QHBoxLayout(step5);
    m_send = button(step5, "Command1", QStringLiteral("Konsolidasi"));
    // Starts disabled; checkLinks is the only place that enables it, and send disables it again.
    m_send->setEnabled(false);
    row5->addWidget(m_send);
    row5->addStretch();
    layout->addWidget(step5);

    connect(choose, &QPushButton::clicked, this, &Konsolidasi::chooseTarget);
    // This button only reveals the period frame; the computation itself runs when OK calls
    // prepare.
    connect(compute, &QPushButton::clicked, this, [this] {
        m_periodFrame->show();
        m_month->setFocus();
    });
    connect(ok, &QPushButton::clicked, this, &Konsolidasi::prepare);
    connect(check, &QPushButton::clicked, this, &Konsolidasi::checkLinks);
    connect(m_send, &QPushButton::clicked, this, &Konsolidasi::send);
    installEnterAsTab(this);
}

// The month combo only offers 1 to 12, so a value above 0 means a preparation has succeeded in
// this window.
bool Konsolidasi::prepared() const { return m_preparedMonth > 0; }

void Konsolidasi::chooseTarget() {
    const QString now = m_target->text().trimmed();
    // The dialog opens in the database folder when the field is empty or holds a postgres address,
    // and otherwise in the folder of the typed file: "C:/data/pt2.db" opens in "C:/data".
    const QString chosen = chooseExistingFile(
        this, QStringLiteral("Pilih Database Tujuan"),
        now.isEmpty() || Database::isPostgresUri(now) ? databaseFolder(m_db) : QFileInfo(now).absolutePath(),
        QStringLiteral("Database (*.db)"));
    // A cancelled dialog gives an empty string and leaves the field as it was.
    if (!chosen.isEmpty()) m_target->setText(QDir::toNativeSeparators(chosen));
}

void Konsolidasi::prepare() {
    const int month = m_month->currentData().toInt();
    const int year = m_year->currentData().toInt();
    std::vector<AccountMutation> mutation;
    m_bar->setValue(0);
    m_bar->show();
    // Only the size of the returned mutation is used here, to size the progress bar.
    const bool ok = guarded([&] { mutation = monthMutation(m_db, month, year); });
    // The maximum is at least 1, so an empty month still fills the bar; it is filled and hidden at
    // once, so it is only visible while monthMutation runs.
    m_bar->setMaximum(std::max<int>(1, int(mutation.size())));
    m_bar->setValue(m_bar->maximum());
    m_bar->hide();
    // On failure the earlier preparation, if any, stays recorded and the period frame stays open.
    if (!ok) return;
    // checkLinks and send read these members, not the combos, so picking another month without
    // pressing OK changes nothing.
    m_preparedMonth = month;
    m_preparedYear = year;
    m_readyMonth->setText(QString::number(month));
    m_readyYear->setText(QString::number(year));
    m_readyLabels->show();
    showMessage(QStringLiteral("Proses Hitung Saldo selesai !"));
    m_periodFrame->hide();
    m_check->setFocus();
}

void Konsolidasi::checkLinks() {
    // The target is checked before the preparation; trimming makes a field of spaces count as
    // empty.
    if (m_target->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Pilih dulu database tujuan !"));
        m_target->setFocus();
        return;
    }
    if (!prepared()) {
        showMessage(QStringLiteral("Hitung dulu mutasi perkiraan (Langkah 3) !"));
        return;
    }
    // The target is opened from the field's current text for the check, and send opens it again
    // from the text as it is then.
    const bool ok = guarded([&] {
        auto target = openConsolidationTarget(m_db, m_target->text());
        checkConsolidationLinks(m_db, *target, m_preparedMonth, m_preparedYear);
    });
    if (!ok) return;
    showMessage(QStringLiteral("Proses selesai. Anda bisa melanjutkan proses konsolidasi ! "));
    // Enabling the send button is the only way into step 5.
    m_send->setEnabled(true);
    m_send->setFocus();
}

void Konsolidasi::send() {
    ConsolidationResult result;
    // The prepared month and year, the date box and the trimmed remark make up the request; the
    // combos are not read here.
    const bool ok = guarded([&] {
        auto target = openConsolidationTarget(m_db, m_target->text());
        result =
            consolidate(m_db, *target, {m_date->date(), m_remark->text().trimmed(), m_preparedMonth, m_preparedYear});
    });
    if (!ok) return;
    showMessage(QStringLiteral("Proses selesai !\r\nNomor jurnal di database tujuan : %1").arg(result.nomor),
                QStringLiteral("Pesan"));
    // The button is disabled before closing, so a second click cannot send the same month again
    // while the window goes away.
    m_send->setEnabled(false);
    close();
}

}  // namespace bx
