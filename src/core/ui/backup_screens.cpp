/*
 * Two screens that lead to a checked copy of the database. Optimasi shows the compress
 * introduction; on "Lanjutkan" it opens the screen registered as "Optimasi2", switches it to
 * Compress and closes itself. Optimasi2 holds a folder and a name, and setCaller shows one of its
 * three "Simpan" buttons. onSimpan builds the target path, refuses the database in use, asks
 * before overwriting and runs backupDatabase under guarded. After a successful copy it closes,
 * then opens "Optimasi3" for Compress and runs any stored callback.
 */
#include "core/ui/backup_screens.h"

#include "core/backup.h"
#include "core/database.h"
#include "core/ui/screen_registry.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

Optimasi::Optimasi(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Optimasi"));
    setWindowTitle(QStringLiteral("BackUp / Compress Database"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral(
            "BackUp / Compress Database merupakan suatu proses rekap data yang bertujuan untuk meningkatkan "
            "kecepatan software. Sebelum memulai proses ini, data-data yang dianggap bermasalah harus dibetulkan "
            "terlebih dahulu. Proses ini dilakukan dengan cara meng-copy (mem-backup) database kemudian menghapus "
            "data-data yang tidak diperlukan lagi."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    auto* next = new QPushButton(QStringLiteral("Lanjutkan"), this);
    next->setObjectName(QStringLiteral("Command2"));
    auto* cancel = new QPushButton(QStringLiteral("Batal"), this);
    cancel->setObjectName(QStringLiteral("Command1"));
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // "Batal" only closes, by mouse or by the space bar: the purge is reached
    // only through a checked copy.
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(next, &QPushButton::clicked, this, [this] {
        // The registered factory builds the copy screen as Backup; this callback switches it to
        // Compress so that cmdsimpan shows and a successful copy leads on to Optimasi3. The cast
        // leaves a screen of any other class untouched.
        openScreen(QStringLiteral("Optimasi2"), [](QWidget* screen) {
            if (auto* copy = qobject_cast<Optimasi2*>(screen)) copy->setCaller(Optimasi2::Caller::Compress);
        });
        // Closing after the copy screen is opened deletes the introduction, because of
        // WA_DeleteOnClose.
        close();
    });
}

Optimasi2::Optimasi2(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Optimasi2"));
    setWindowTitle(QStringLiteral("Meng-Copy Database"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(460);
    auto* layout = new QVBoxLayout(this);

    auto* place = new QGroupBox(QStringLiteral("Lokasi Penyimpanan"), this);
    auto* placeLayout = new QHBoxLayout(place);
    m_folder = new QLineEdit(place);
    m_folder->setObjectName(QStringLiteral("Dir1"));
    auto* browse = new QPushButton(QStringLiteral("Pilih Folder..."), place);
    browse->setObjectName(QStringLiteral("cmdfolder"));
    placeLayout->addWidget(new QLabel(QStringLiteral("Folder :"), place));
    placeLayout->addWidget(m_folder, 1);
    placeLayout->addWidget(browse);
    layout->addWidget(place);

    auto* nameBox = new QGroupBox(QStringLiteral("Nama untuk Database (Hasil BackUp)"), this);
    auto* nameLayout = new QHBoxLayout(nameBox);
    m_name = new QLineEdit(QStringLiteral("Brantolex"), nameBox);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_advice = new QPushButton(QStringLiteral(" Butuh Saran?"), nameBox);
    m_advice->setObjectName(QStringLiteral("Command1"));
    nameLayout->addWidget(m_name, 1);
    nameLayout->addWidget(m_advice);
    layout->addWidget(nameBox);

    m_adviceBox = new QGroupBox(QStringLiteral("Saran"), this);
    m_adviceBox->setObjectName(QStringLiteral("Frame3"));
    auto* adviceLayout = new QVBoxLayout(m_adviceBox);
    auto* adviceText = new QLabel(
        QStringLiteral(
            "Sebaiknya Anda memberikan nama sesuai dengan periode transaksi - transaksi yang ada dalam database, "
            "misalnya:            \n- Januari_2005\n- Jan05-Mar05\n- 17Jan05-31Jan05"),
        m_adviceBox);
    adviceText->setWordWrap(true);
    adviceLayout->addWidget(adviceText);
    auto* adviceOk = new QPushButton(QStringLiteral("OK"), m_adviceBox);
    adviceOk->setObjectName(QStringLiteral("Command2"));
    adviceLayout->addWidget(adviceOk, 0, Qt::AlignRight);
    layout->addWidget(m_adviceBox);
    // Stays hidden until " Butuh Saran?" is pressed; its OK hides it again and puts the name back
    // under the cursor.
    m_adviceBox->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_saveCompress = new QPushButton(QStringLiteral("Simpan"), this);
    m_saveCompress->setObjectName(QStringLiteral("cmdsimpan"));
    m_saveDelete = new QPushButton(QStringLiteral("Simpan"), this);
    m_saveDelete->setObjectName(QStringLiteral("CmdSimpan2"));
    m_saveBackup = new QPushButton(QStringLiteral("Simpan"), this);
    m_saveBackup->setObjectName(QStringLiteral("CmdSimpan3"));
    auto* cancel = new QPushButton(QStringLiteral("Batal"), this);
    cancel->setObjectName(QStringLiteral("Command3"));
    for (auto* b : {m_saveCompress, m_saveDelete, m_saveBackup, cancel}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // All three buttons run the same onSimpan; what follows the copy is read from m_caller, not
    // from which button was pressed.
    for (auto* b : {m_saveCompress, m_saveDelete, m_saveBackup})
        connect(b, &QPushButton::clicked, this, &Optimasi2::onSimpan);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(browse, &QPushButton::clicked, this, &Optimasi2::chooseFolder);
    connect(m_advice, &QPushButton::clicked, this, [this] { m_adviceBox->show(); });
    connect(adviceOk, &QPushButton::clicked, this, [this] {
        m_adviceBox->hide();
        m_name->setFocus();
        m_name->selectAll();
    });

    // The copy goes beside the database in use unless the user picks another folder.
    m_folder->setText(databaseFolder(db));
    m_name->selectAll();
    installEnterAsTab(this);
    // Sets the buttons' visibility before any caller does, so exactly one "Simpan" shows from the
    // start.
    setCaller(Caller::Compress);
}

void Optimasi2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The name is what the user types first; "Brantolex" is overtyped.
    m_name->setFocus();
    m_name->selectAll();
}

void Optimasi2::setCaller(Caller caller, std::function<void()> onCopied) {
    m_caller = caller;
    // Each call replaces the callback; a call without `onCopied` clears any earlier one.
    m_onCopied = std::move(onCopied);
    m_saveCompress->setVisible(caller == Caller::Compress);
    m_saveDelete->setVisible(caller == Caller::DeleteJournals);
    m_saveBackup->setVisible(caller == Caller::Backup);
    // Each caller's own button is visible and the other two are hidden.
    m_advice->setVisible(caller != Caller::DeleteJournals);
}

void Optimasi2::chooseFolder() {
    // The dialog is offered the file name built from the typed name and the database's engine,
    // starting in the folder box's directory; a cancelled dialog returns an empty text and changes
    // nothing.
    const QString chosen =
        askSaveFile(QStringLiteral("Lokasi Penyimpanan"), backupFileName(m_name->text().trimmed(), m_db.engine()),
                    backupFilter(m_db.engine()), m_folder->text().trimmed());
    if (chosen.isEmpty()) return;
    const QFileInfo info(chosen);
    // The chosen path is split back into the two boxes, folder and file name.
    m_folder->setText(info.absolutePath());
    m_name->setText(info.fileName());
}

void Optimasi2::onSimpan() {
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        showMessage(QStringLiteral("Nama database hasil BackUp belum diisi !"), QStringLiteral("Pesan"));
        m_name->setFocus();
        return;
    }
    // QDir resolves an empty or relative folder against the working directory, so the target is
    // always an absolute path.
    const QString target = QDir(m_folder->text().trimmed()).absoluteFilePath(backupFileName(name, m_db.engine()));
    // Copying onto the database in use is refused before the file-exists check.
    if (isDatabaseInUse(m_db, target)) {
        showMessage(databaseInUseText(), QStringLiteral("Pesan"));
        m_name->setFocus();
        return;
    }
    BackupOptions options;
    // An existing file needs consent; declining returns with nothing written, and consenting sets
    // `overwrite` for backupDatabase.
    if (QFileInfo(target).isFile()) {
        if (!askDestructive(QStringLiteral("File %1 sudah ada. Apakah Anda ingin menimpanya?").arg(target),
                            QStringLiteral("KONFIRMASI")))
            return;
        options.overwrite = true;
    }
    // `outcome` is assigned only inside the guarded call; a failure returns before it is read.
    BackupOutcome outcome = BackupOutcome::NotAvailable;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = guarded([&] { outcome = backupDatabase(m_db, target, options); });
    // The cursor is restored whether the copy succeeded or failed, because guarded reports through
    // its result.
    QApplication::restoreOverrideCursor();
    if (!ok) return;  // the reason was shown; nothing follows a failed copy
    // NotAvailable is a completed call that made no copy: it is reported and the screen stays
    // open.
    if (outcome == BackupOutcome::NotAvailable) {
        showMessage(backupNotAvailableText(), QStringLiteral("Pesan"));
        return;
    }
    showMessage(backupDoneText());
    // The caller and the callback go into locals before close(), which deletes the widget through
    // WA_DeleteOnClose, so nothing after close() reads members.
    const Caller caller = m_caller;
    auto onCopied = m_onCopied;
    markTypedClean(this);  // copied: closing drops nothing
    close();
    if (caller == Caller::Compress) openScreen(QStringLiteral("Optimasi3"));
    // The callback runs after the screen has closed and, for Compress, after Optimasi3 is opened.
    if (onCopied) onCopied();
}

void registerBackupScreens(Database& db) {
    // The introduction takes no database and is not wrapped by the typed-data guard.
    registerScreen(QStringLiteral("Optimasi"), [] { return new Optimasi; });
    // The menu's "B&ackUp Database" opens the copy screen with its own "Simpan".
    registerScreen(QStringLiteral("Optimasi2"), [&db] {
        auto* screen = new Optimasi2(db);
        // Opened from the menu it is Backup: CmdSimpan3 shows, and a successful copy only closes
        // the screen.
        screen->setCaller(Optimasi2::Caller::Backup);
        return typedDataGuarded(screen);
    });
}

}  // namespace bx
