/*
 * Edits the database location stored in Lokasi.txt under the program directory. The constructor
 * reads the current location into m_inUse and shows its shownLocation form in Text1. browse fills
 * the box from a file dialog. save writes the location with writeLokasi, marks the screen clean,
 * reports, and then calls m_endProgram.
 */
#include "core/ui/database_location.h"

#include "core/database.h"
#include "core/lokasi.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

DatabaseLocation::DatabaseLocation(QString programDir, std::function<void()> endProgram, QWidget* parent)
    : QWidget(parent), m_programDir(std::move(programDir)), m_endProgram(std::move(endProgram)) {
    // An empty directory falls back to programFolder(), and an empty end hook falls back to
    // exiting with code 0.
    if (m_programDir.isEmpty()) m_programDir = programFolder();
    if (!m_endProgram) m_endProgram = [] { QApplication::exit(0); };
    setObjectName(QStringLiteral("database"));
    setWindowTitle(QStringLiteral("Lokasi Database"));
    // Closing, whether by Keluar or otherwise, destroys the screen.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(520);

    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Pilih Lokasi Database : "), this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(new QLabel(QStringLiteral("Lokasi database terpilih :"), frame));
    auto* row = new QHBoxLayout;
    m_path = new QLineEdit(frame);
    m_path->setObjectName(QStringLiteral("Text1"));
    auto* find = new QPushButton(QStringLiteral("Cari File..."), frame);
    find->setObjectName(QStringLiteral("cmdcari"));
    row->addWidget(m_path, 1);
    row->addWidget(find);
    frameLayout->addLayout(row);
    auto* hint =
        new QLabel(QStringLiteral("File database (*.db) atau alamat server postgresql://user@host:port/nama"), frame);
    hint->setWordWrap(true);
    frameLayout->addWidget(hint);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = new QPushButton(QStringLiteral("Simpan"), this);
    save->setObjectName(QStringLiteral("Command1"));
    auto* quit = new QPushButton(QStringLiteral("Keluar"), this);
    quit->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(save);
    buttons->addWidget(quit);
    layout->addLayout(buttons);

    connect(find, &QPushButton::clicked, this, &DatabaseLocation::browse);
    connect(save, &QPushButton::clicked, this, &DatabaseLocation::save);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);

    // The screen starts with the location in use; an unreadable Lokasi.txt leaves the box empty.
    QFile file(lokasiPath(m_programDir));
    // When the file cannot be opened, m_inUse and the box stay empty, and save takes whatever is
    // typed as it stands.
    if (file.open(QIODevice::ReadOnly)) {
        m_inUse = firstField(file.readAll());
        m_path->setText(shownLocation(m_inUse));
    }
}

void DatabaseLocation::browse() {
    // The dialog starts in the folder of the typed location as resolved by lokasiLocation;
    // cancelling leaves the box unchanged.
    const QString chosen =
        chooseExistingFile(this, QStringLiteral("Pilih Lokasi Database"),
                           QFileInfo(lokasiLocation(m_programDir, m_path->text().trimmed())).absolutePath(),
                           QStringLiteral("Database (*.db)"));
    if (!chosen.isEmpty()) m_path->setText(QDir::toNativeSeparators(chosen));
}

void DatabaseLocation::save() {
    const QString typed = m_path->text().trimmed();
    // While the box still shows exactly shownLocation(m_inUse), the stored form is written back
    // rather than the shown text; any edit saves the typed text instead.
    const QString location = !m_inUse.isEmpty() && typed == shownLocation(m_inUse) ? m_inUse : typed;
    if (location.isEmpty()) {
        showMessage(QStringLiteral("Lokasi database belum diisi !"), QStringLiteral("Pesan"));
        m_path->setFocus();
        return;
    }
    // Declining the confirmation returns without writing anything.
    if (!askDestructive(
            QStringLiteral("Anda yakin ingin memakai database ini?, Pastikan Anda mengetahui password untuk Login nya"),
            QStringLiteral("KONFIRMASI")))
        return;
    // A failed write leaves the screen open and the program running.
    if (!writeLokasi(m_programDir, location)) {
        showMessage(QStringLiteral("Lokasi baru tidak bisa disimpan ! File %1 tidak bisa ditulis.")
                        .arg(QDir::toNativeSeparators(lokasiPath(m_programDir))),
                    QStringLiteral("Pesan"), MessageIcon::Warning);
        return;
    }
    markTypedClean(this);  // stored: the program may end without asking about it
    showMessage(QStringLiteral("Lokasi baru sudah disimpan ! "));
    // The program ends only after a successful write and its message.
    m_endProgram();
}

}  // namespace bx
