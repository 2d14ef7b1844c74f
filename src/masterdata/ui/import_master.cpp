/*
 * Writes the master-data template workbook and imports a filled one in three guarded steps: read
 * the workbook, check every row, and save after a confirmation. Each step runs between m_steps
 * start and end, so its callback drives the bar and "Batal" can stop it. m_running and the Finish
 * guard in importFile keep the three buttons disabled and closing blocked for the whole run, and
 * give them back on every return. After a save, the open item list, the customer and supplier
 * listeners and the wizard callback are told, in that order, before the closing message.
 */
#include "masterdata/ui/import_master.h"

#include "core/ui/screen_registry.h"
#include "masterdata/master_import.h"
#include "masterdata/ui/dbarang.h"
#include "masterdata/ui/master_events.h"
#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/sheet_rows.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_application.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {
namespace {
const QString kTitle = QStringLiteral("Import Data Master");
}  // namespace

ImportMaster::ImportMaster(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("ImportMaster"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* help = new QLabel(
        QStringLiteral("1. \"Buat Template\" membuat file Excel dengan sheet Barang, Pelanggan dan Pemasok.\n"
                       "2. Isi mulai baris 3 (baris 2 adalah judul kolom, jangan diubah). Stok barang diisi "
                       "nanti di \"Saldo Awal\".\n"
                       "3. \"Isi dari File\" memeriksa semua baris; bila ada yang salah, tidak ada yang disimpan "
                       "dan setiap kesalahan disebut sheet, baris dan kolomnya."),
        this);
    help->setObjectName(QStringLiteral("Label2"));
    help->setWordWrap(true);
    layout->addWidget(help);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("Label1"));
    m_state->setWordWrap(true);
    // A line for what the running step does, there from the start: the
    // window opens tall enough for it and the bar.
    m_state->setMinimumHeight(m_state->fontMetrics().lineSpacing());
    layout->addWidget(m_state);

    auto* progressRow = new QHBoxLayout;
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("P1"));
    m_cancel = button(this, "cmdbatal", QStringLiteral("&Batal"));
    // The import's own way out: the only input the program takes while it saves.
    m_steps = std::make_unique<StepProgress>(m_bar, m_cancel, m_state);
    // The row keeps its room while hidden: the bar showing takes none from the help.
    for (QWidget* w : {static_cast<QWidget*>(m_bar), static_cast<QWidget*>(m_cancel)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    progressRow->addWidget(m_bar, 1);
    progressRow->addWidget(m_cancel);
    layout->addLayout(progressRow);

    auto* buttons = new QHBoxLayout;
    m_template = button(this, "cmdtemplate", QStringLiteral("Buat &Template"));
    m_fromFile = button(this, "cmdisi", QStringLiteral("&Isi dari File"));
    m_quit = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    buttons->addWidget(m_template);
    buttons->addWidget(m_fromFile);
    buttons->addStretch(1);
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);

    connect(m_template, &QPushButton::clicked, this, &ImportMaster::writeTemplate);
    connect(m_fromFile, &QPushButton::clicked, this, [this] {
        const QString path = chooseExistingFile(this, QStringLiteral("Isi Data Master dari File"), QString(),
                                                QStringLiteral("File Excel (*.xlsx)"));
        if (!path.isEmpty()) importFile(path);
    });
    connect(m_quit, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
    // The window opens at least 620 by 260, larger when its size hint asks for more.
    resize(sizeHint().expandedTo(QSize(620, 260)));
    m_template->setFocus();
}

// Left empty outside the wizard, so the save path skips the call.
void ImportMaster::enterWizardMode(std::function<void()> continued) { m_continued = std::move(continued); }

void ImportMaster::closeEvent(QCloseEvent* event) {
    // m_running is true only while importFile is on its way.
    if (m_running) {
        event->ignore();  // "Batal" stops the running step first
        return;
    }
    QWidget::closeEvent(event);
}

void ImportMaster::writeTemplate() {
    const QString path = askSaveFile(QStringLiteral("Buat Template"), QStringLiteral("Template Data Master.xlsx"),
                                     QStringLiteral("File Excel (*.xlsx)"));
    if (path.isEmpty()) return;
    // The success message shows only when guarded reports success; an empty path returned earlier
    // without asking anything.
    if (guarded([&] { writeMasterTemplate(m_db, path); }))
        showMessage(QStringLiteral("Template sudah dibuat:\n%1").arg(path), kTitle);
}

void ImportMaster::importFile(const QString& path) {
    // A second import started while one runs (events are handled during the progress) returns at
    // once.
    if (m_running) return;
    m_running = true;
    // These three stay disabled until Finish's destructor re-enables them on every return below,
    // the early ones included.
    for (QPushButton* b : {m_template, m_fromFile, m_quit}) b->setEnabled(false);
    // Finish's destructor resets m_running, ends the progress and re-enables the buttons,
    // whichever return leaves importFile.
    struct Finish {
        ImportMaster* screen;
        ~Finish() {
            screen->m_running = false;
            screen->m_steps->end();
            for (QPushButton* b : {screen->m_template, screen->m_fromFile, screen->m_quit}) b->setEnabled(true);
        }
    } finish{this};

    m_state->setText(QStringLiteral("Membaca file ..."));
    std::vector<WorkbookSheet> sheets;
    // The reading runs under the progress too: "Batal" stops it.
    m_steps->start();
    bool stopped = false;
    const bool opened = guarded([&] {
        try {
            sheets = readMasterWorkbook(path, [this](int done, int total) {
                return m_steps->step(done, total, QStringLiteral("Membaca file ..."));
            });
        } catch (const ReadingStopped&) {
            stopped = true;
        }
    });
    m_steps->end();
    // Tested before `opened`, because a stopped read leaves `opened` true.
    if (stopped) {
        m_state->setText(QStringLiteral("Dibatalkan, tidak ada yang disimpan."));
        return;
    }
    if (!opened) {
        m_state->setText(QStringLiteral("Tidak ada yang disimpan."));
        return;
    }
    MasterImport checked;
    m_steps->start();
    const bool read = guarded([&] {
        checked = checkMasterWorkbook(m_db, sheets, [this](int done, int total) {
            return m_steps->step(done, total, QStringLiteral("Memeriksa data ..."));
        });
    });
    m_steps->end();
    if (!read) return;
    // The check reports its stop through checked.stopped instead of throwing.
    if (checked.stopped) {
        m_state->setText(QStringLiteral("Dibatalkan, tidak ada yang disimpan."));
        return;
    }
    // Any fault ends the import before anything is asked or saved. With 3 faults the state reads
    // "File belum bisa diambil: 3 kesalahan." and the message lists them by sheet, row and column.
    if (!checked.faults.isEmpty()) {
        m_state->setText(QStringLiteral("File belum bisa diambil: %1 kesalahan.").arg(checked.faults.size()));
        showMessage(sheetFaultsMessage(checked.faults), kTitle, MessageIcon::Warning);
        return;
    }
    // Reused in the state line, the question and the final message. With 5 items, 2 customers and
    // no suppliers it reads "5 barang, 2 pelanggan dan 0 pemasok".
    const QString counts = QStringLiteral("%1 barang, %2 pelanggan dan %3 pemasok")
                               .arg(checked.items.size())
                               .arg(checked.customers.size())
                               .arg(checked.suppliers.size());
    m_state->setText(QStringLiteral("Semua baris sudah diperiksa: %1.").arg(counts));
    // Answering no leaves the checked rows unsaved.
    if (!askDestructive(QStringLiteral("Semua baris sudah diperiksa: %1.\nSimpan sekarang?").arg(counts), kTitle)) {
        m_state->setText(QStringLiteral("Tidak disimpan."));
        return;
    }
    bool saved = false;
    m_steps->start();
    const bool ran = guarded([&] {
        // A false result is taken as a stop: the user is told nothing was stored.
        saved = saveMasterImport(m_db, checked, [this](int done, int total) {
            return m_steps->step(done, total, QStringLiteral("Menyimpan data ..."));
        });
    });
    m_steps->end();
    // A failed guarded save reports that nothing was stored, without the stop message.
    if (!ran) {
        m_state->setText(QStringLiteral("Tidak ada yang disimpan."));
        return;
    }
    if (!saved) {
        m_state->setText(QStringLiteral("Dibatalkan, tidak ada yang disimpan."));
        showMessage(QStringLiteral("Import dibatalkan, tidak ada data yang disimpan."), kTitle);
        return;
    }
    m_state->setText(QStringLiteral("Sudah disimpan: %1.").arg(counts));
    // The open lists read again; the wizard's steps follow the saves.
    if (!checked.items.empty())
        if (auto* list = qobject_cast<Dbarang*>(openInstance(QStringLiteral("Dbarang")))) {
            list->refresh();
            list->itemSaved();
        }
    // Customers and suppliers are each announced only when rows of that kind were saved.
    if (!checked.customers.empty()) emit MasterEvents::instance().partiesChanged(PartyKind::Customer, true);
    if (!checked.suppliers.empty()) emit MasterEvents::instance().partiesChanged(PartyKind::Supplier, true);
    // The wizard hears of the save before the modal message is shown.
    if (m_continued) m_continued();
    showMessage(QStringLiteral("Data sudah di simpan: %1.").arg(counts), kTitle);
}

}  // namespace bx
