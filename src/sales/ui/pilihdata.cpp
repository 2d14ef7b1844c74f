/*
 * Lets the clerk choose another warehouse's database, by the file dialog or by typing an address
 * into Textdata, and run one of two actions on it. An opener calls offerTransfer with a sale
 * number to show "Transfer", or offerAmbil to show "Ambil". Both buttons start hidden and
 * disabled, and chosen() enables them only while Textdata holds non-blank text. Each action opens
 * the other database through openTransferDatabase into a unique_ptr local to its handler, so that
 * connection lasts for one click only. Every database step runs inside guarded. A step that
 * returns false ends the handler with the screen still open, and success shows a message and
 * closes the screen.
 */
#include "sales/ui/pilihdata.h"

#include "core/database.h"
#include "platform/messages.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "sales/warehouse_transfer.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

Pilihdata::Pilihdata(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("pilihdata"));
    setWindowTitle(QStringLiteral("Lokasi Database"));
    auto* layout = new QVBoxLayout(this);

    auto* pick = new QGroupBox(QStringLiteral("Pilih file database"), this);
    auto* pickRow = new QHBoxLayout(pick);
    auto* file = new QPushButton(QStringLiteral("Pilih file database"), pick);
    file->setObjectName(QStringLiteral("File1"));
    pickRow->addWidget(file);
    pickRow->addWidget(new QLabel(QStringLiteral("atau ketik alamat postgresql:// di bawah"), pick), 1);
    layout->addWidget(pick);

    auto* choice = new QGroupBox(QStringLiteral("Database pilihan"), this);
    auto* choiceRow = new QHBoxLayout(choice);
    m_textdata = new QLineEdit(choice);
    m_textdata->setObjectName(QStringLiteral("Textdata"));
    m_textdata->setMinimumWidth(380);
    choiceRow->addWidget(m_textdata);
    layout->addWidget(choice);

    m_nomor = new QLineEdit(this);
    m_nomor->setObjectName(QStringLiteral("tnomor"));
    m_nomor->setReadOnly(true);
    // Holds the sale number handed over by offerTransfer; it stays hidden and read-only, so the
    // clerk never types it, and onTransfer reads it as the sale to send.
    m_nomor->setVisible(false);
    layout->addWidget(m_nomor);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("P1"));
    m_progress->setVisible(false);
    layout->addWidget(m_progress);

    auto* buttons = new QHBoxLayout;
    m_transfer = new QPushButton(QStringLiteral("Transfer"), this);
    m_transfer->setObjectName(QStringLiteral("Command1"));
    m_ambil = new QPushButton(QStringLiteral("Ambil"), this);
    m_ambil->setObjectName(QStringLiteral("Command3"));
    auto* batal = new QPushButton(QStringLiteral("Batal"), this);
    batal->setObjectName(QStringLiteral("Command2"));
    // Both action buttons start hidden and disabled; only the offer calls make one visible, and
    // chosen() decides whether it is enabled.
    for (QPushButton* b : {m_transfer, m_ambil}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    buttons->addStretch(1);
    buttons->addWidget(m_transfer);
    buttons->addWidget(m_ambil);
    buttons->addWidget(batal);
    layout->addLayout(buttons);

    connect(file, &QPushButton::clicked, this, &Pilihdata::onPilihFile);
    // Each edit re-runs chosen(), so the enabled state always follows the text; a button that is
    // enabled but still hidden stays out of reach.
    connect(m_textdata, &QLineEdit::textChanged, this, &Pilihdata::chosen);
    connect(m_transfer, &QPushButton::clicked, this, &Pilihdata::onTransfer);
    connect(m_ambil, &QPushButton::clicked, this, &Pilihdata::onAmbil);
    connect(batal, &QPushButton::clicked, this, &Pilihdata::closeScreen);
}

void Pilihdata::offerTransfer(const QString& nomor) {
    m_nomor->setText(nomor);
    m_transfer->setVisible(true);
    // Called so that the button just shown is enabled at once when a database was already typed
    // before the offer.
    chosen();
}

void Pilihdata::offerAmbil(std::function<void()> fetched) {
    // An empty function, the default, is skipped after a fetch, so an opener that needs no refresh
    // can pass nothing.
    m_fetched = std::move(fetched);
    m_ambil->setVisible(true);
    chosen();
}

void Pilihdata::chosen() {
    // Trimmed, so a box holding only spaces counts as no choice; both buttons follow together, and
    // the one not offered stays hidden.
    const bool any = !m_textdata->text().trimmed().isEmpty();
    m_transfer->setEnabled(any);
    m_ambil->setEnabled(any);
}

void Pilihdata::onPilihFile() {
    const QString now = m_textdata->text().trimmed();
    const QString chosen = chooseExistingFile(
        this, QStringLiteral("Pilih file database"),
        now.isEmpty() || Database::isPostgresUri(now) ? databaseFolder(m_db) : QFileInfo(now).absolutePath(),
        QStringLiteral("Database Brantolex (*.db)"));
    // A cancelled dialog returns empty text, so the box keeps what it had.
    if (!chosen.isEmpty()) m_textdata->setText(QDir::toNativeSeparators(chosen));
}

void Pilihdata::onTransfer() {
    // `there` is declared inside the lambda, so the other database is released when the lambda
    // returns, before the progress bar is hidden.
    const bool ok = guarded([&] {
        std::unique_ptr<Database> there = openTransferDatabase(m_db, m_textdata->text());
        // The maximum is reset on every report, and the bar shows only while total > 0; for
        // example, done 3 of total 10 shows 30%.
        transferSale(m_db, *there, m_nomor->text(), [this](int done, int total) {
            m_progress->setMaximum(total);
            m_progress->setValue(done);
            m_progress->setVisible(total > 0);
        });
    });
    // Hidden after success and failure alike, so a failed transfer leaves no bar behind.
    m_progress->setVisible(false);
    // On failure the screen stays open, so another database can be chosen and tried again.
    if (!ok) return;
    showMessage(QStringLiteral(" Proses Transfer Selesai"));
    closeScreen();
}

void Pilihdata::onAmbil() {
    // Declared outside the guarded calls so one connection serves the count, the fetch and the
    // price sync; it is released when the handler returns.
    std::unique_ptr<Database> there;
    if (!guarded([&] { there = openTransferDatabase(m_db, m_textdata->text()); })) return;
    int waiting = 0;
    if (!guarded([&] { waiting = waitingTransfers(m_db, *there); })) return;
    // With nothing waiting, nothing is fetched, and the screen stays open.
    if (waiting == 0) {
        showMessage(QStringLiteral(" Tidak ada data...."));
        return;
    }
    FetchResult fetched;
    if (!guarded([&] { fetched = fetchTransfers(m_db, *there); })) return;
    // Numbers already present here are listed in a warning; the other transfers still count as
    // fetched, and the flow goes on.
    if (!fetched.skipped.isEmpty())
        showMessage(QStringLiteral("Nomor berikut sudah ada di database ini, tidak diambil dan tetap di database "
                                   "pilihan: %1")
                        .arg(fetched.skipped.join(QStringLiteral(", "))),
                    QStringLiteral("Pesan"), MessageIcon::Warning);
    // The opener's hand-back runs before the price question, so its refresh happens whatever the
    // clerk answers.
    if (m_fetched) m_fetched();
    if (askDestructive(QStringLiteral(" Syncronisasi Harga Jual ? "), QStringLiteral("PESAN"))) {
        PriceSyncResult sync;
        // A failed sync shows nothing more here; the flow still reaches "Selesai" and closes. Only
        // a count of failed items above zero is reported.
        if (guarded([&] { sync = syncSellingPrices(m_db, *there); }) && sync.failed > 0)
            showMessage(QStringLiteral("%1 barang tidak dapat diubah harga jualnya.").arg(sync.failed),
                        QStringLiteral("PESAN"), MessageIcon::Warning);
    }
    showMessage(QStringLiteral(" Proses Ambil Selesai "));
    closeScreen();
}

// Inside an MDI subwindow the frame is closed, so no empty subwindow is left behind; a
// free-standing screen closes itself.
void Pilihdata::closeScreen() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

}  // namespace bx
