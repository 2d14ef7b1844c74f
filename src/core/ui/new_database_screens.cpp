/*
 * Builds the screens that make a new company database: a yes/no question whose "Ya" opens the
 * registered databasebaru screen, the DatabaseBaru form, and the JenisUsaha business-type picker.
 * Both DatabaseBaru constructors call buildHeading, buildBusinessType and buildButtons in that
 * order, because buildHeading installs the QVBoxLayout that the others add to. Simpan goes to
 * save() when no CompanyHere::made callback is set. save() builds a file or PostgreSQL target,
 * records its location, closes the other windows and hands the new database to m_db. Otherwise
 * saveHere() makes the company and its first user inside m_db. The picker returns its choice
 * through a callback that checks the screen still exists.
 */
#include "core/ui/new_database_screens.h"

#include "core/database.h"
#include "core/login.h"
#include "core/login_state.h"
#include "core/lokasi.h"
#include "core/new_database.h"
#include "core/ui/mdiform1.h"
#include "core/ui/screen_registry.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {

namespace {

// Makes a read-only line edit that takes focus only on a mouse click, so Tab moves past it while
// its text can still be selected and copied.
QLineEdit* shownOnly(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

// Every child window of the main window but `keep`.
void closeMainWindowChildren(QWidget* keep) {
    // Looks in the MDI areas of every top-level window, so sub-windows are found wherever the main
    // window is. Each sub-window may refuse close() and then stays open.
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QMdiArea* area : top->findChildren<QMdiArea*>())
            for (QMdiSubWindow* sub : area->subWindowList())
                if (sub->widget() != keep) sub->close();
}

}  // namespace

// ---------------------------------------------------------------------- Form1

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Pesan"));
    // The widget is freed once it closes, so each registry request builds a fresh question.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("Jika Anda ingin membuat data perusahaan baru, maka data aktif saat ini tidak akan digunakan "
                       "lagi.  Anda harus memulai pengisian data dari awal. Apakah Anda ingin melanjutkan ?"),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* row = new QHBoxLayout;
    auto* yes = button(this, "Command1", QStringLiteral("Ya"));
    auto* no = button(this, "Command2", QStringLiteral("Tidak "));
    row->addStretch();
    row->addWidget(yes);
    row->addWidget(no);
    layout->addLayout(row);
    // The next screen is requested before this one closes, so the question stays visible until
    // databasebaru has been asked for.
    connect(yes, &QPushButton::clicked, this, [this] {
        openScreen(QStringLiteral("databasebaru"));
        close();
    });
    connect(no, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
}

// --------------------------------------------------------------- databasebaru

DatabaseBaru::DatabaseBaru(Database& db, QString programDir, std::function<void()> closeOthers, QWidget* parent)
    : QWidget(parent), m_db(db), m_programDir(std::move(programDir)), m_closeOthers(std::move(closeOthers)) {
    // An empty programDir falls back to the program's folder, which is where save() writes the
    // location file.
    if (m_programDir.isEmpty()) m_programDir = programFolder();
    // Without a closer from the caller, the default closes every MDI sub-window except this
    // screen. It captures this, which is safe to do because the function is a member of the same
    // object.
    if (!m_closeOthers) m_closeOthers = [this] { closeMainWindowChildren(this); };
    buildHeading(QStringLiteral("Membuat data baru"));
    buildBusinessType();

    auto* file = new QGroupBox(QStringLiteral("Nama file data"), this);
    auto* fileLayout = new QVBoxLayout(file);
    fileLayout->addWidget(new QLabel(QStringLiteral("Tulis nama file data Anda disini"), file));
    // A default name is given, and the focus code below selects it so the first keystroke replaces
    // it.
    m_name = new QLineEdit(QStringLiteral("Brantolex"), file);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_name->setToolTip(QStringLiteral("Nama file, atau alamat postgresql:// database kosong di server"));
    fileLayout->addWidget(m_name);
    layout()->addWidget(file);

    auto* place = new QGroupBox(QStringLiteral("Lokasi penyimpanan data baru Anda"), this);
    auto* placeLayout = new QVBoxLayout(place);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("Folder"), place));
    // The folder of the database in use to start with.
    m_folder = new QLineEdit(QDir::toNativeSeparators(databaseFolder(db)), place);
    m_folder->setObjectName(QStringLiteral("Dir1"));
    folderRow->addWidget(m_folder, 1);
    auto* browse = button(place, "cmdfolder", QStringLiteral("..."));
    folderRow->addWidget(browse);
    placeLayout->addLayout(folderRow);
    placeLayout->addWidget(new QLabel(QStringLiteral("File-file yang ada"), place));
    m_files = new QListWidget(place);
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setFocusPolicy(Qt::ClickFocus);
    m_files->setMaximumHeight(110);
    placeLayout->addWidget(m_files);
    layout()->addWidget(place);
    buildButtons();

    connect(browse, &QPushButton::clicked, this, &DatabaseBaru::chooseFolder);
    // Every edit of the folder text relists the files, so typing or browsing updates the list at
    // once. The explicit call below fills the list for the starting folder.
    connect(m_folder, &QLineEdit::textChanged, this, &DatabaseBaru::listFiles);
    listFiles();
    m_name->setFocus();
    m_name->selectAll();
}

// This form has no file name, folder or file list: m_name, m_folder and m_files stay null. Code
// shared with the file form checks m_name or m_here.made before touching them.
DatabaseBaru::DatabaseBaru(Database& db, CompanyHere here, QWidget* parent)
    : QWidget(parent), m_db(db), m_here(std::move(here)) {
    buildHeading(QStringLiteral("Membuat data perusahaan baru"));
    auto* where = new QLabel(QStringLiteral("Database ini belum berisi data perusahaan. Pilih jenis usaha Anda dan "
                                            "isi user pertama, yang memegang semua hak akses:"),
                             this);
    where->setWordWrap(true);
    layout()->addWidget(where);
    // Shows where the current database lives, read-only, so the user sees which database gets the
    // company.
    layout()->addWidget(shownOnly(this, "txtlokasi", shownLocation(db.location())));
    buildBusinessType();

    auto* user = new QGroupBox(QStringLiteral("User pertama"), this);
    auto* grid = new QGridLayout(user);
    // Puts the caption in column 0 and a length-capped edit in column 1 of row `at`. Secret rows
    // echo as password characters.
    const auto row = [&](int at, const QString& caption, const char* name, int maxLength, bool secret) {
        grid->addWidget(new QLabel(caption, user), at, 0);
        auto* box = new QLineEdit(user);
        box->setObjectName(QLatin1String(name));
        box->setMaxLength(maxLength);
        if (secret) box->setEchoMode(QLineEdit::Password);
        grid->addWidget(box, at, 1);
        return box;
    };
    m_userName = row(0, QStringLiteral("Nama User"), "txtnama", kUserNameMax, false);
    m_userId = row(1, QStringLiteral("User ID"), "txtid", kUserIdMax, false);
    m_password = row(2, QStringLiteral("Password"), "txtpassword", kPasswordMax, true);
    m_repeat = row(3, QStringLiteral("Ulangi Password"), "txtulang", kPasswordMax, true);
    layout()->addWidget(user);
    buildButtons();
    m_userName->setFocus();
}

// Sets the identity shared by both forms: each is named databasebaru, so the registry and the
// window host treat them alike. It must run first, since later builders add to layout().
void DatabaseBaru::buildHeading(const QString& text) {
    setObjectName(QStringLiteral("databasebaru"));
    setWindowTitle(QStringLiteral("Database Baru"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(520);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(text, this);
    QFont bold = heading->font();
    bold.setBold(true);
    // The heading is two points larger than the label's default font; for example, 9 pt becomes 11
    // pt.
    bold.setPointSize(bold.pointSize() + 2);
    heading->setFont(bold);
    layout->addWidget(heading);
}

void DatabaseBaru::buildBusinessType() {
    auto* type = new QGroupBox(QStringLiteral("Jenis Usaha"), this);
    auto* typeRow = new QHBoxLayout(type);
    typeRow->addWidget(new QLabel(QStringLiteral("Pilih Jenis Usaha Anda :"), type));
    // Both boxes start at the default business and are read-only; only setBusinessType changes
    // them.
    m_typeName = shownOnly(type, "Text3", kDefaultBusinessName);
    m_typeCode = shownOnly(type, "Text2", kDefaultBusinessType);
    m_typeCode->setMaximumWidth(70);
    typeRow->addWidget(m_typeName, 1);
    typeRow->addWidget(m_typeCode);
    auto* pickButton = button(type, "Command1", QStringLiteral("Pilih"));
    typeRow->addWidget(pickButton);
    layout()->addWidget(type);
    connect(pickButton, &QPushButton::clicked, this, &DatabaseBaru::pick);
}

void DatabaseBaru::buildButtons() {
    auto* buttons = new QHBoxLayout;
    auto* saveButton = button(this, "cmdsimpan", QStringLiteral("Simpan"));
    auto* cancel = button(this, "Command3", QStringLiteral("Batal"));
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    // The cast relies on buildHeading having installed a QVBoxLayout, because plain QLayout has no
    // addLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    // The path is chosen at click time: a set made callback means the company goes into m_db
    // itself.
    connect(saveButton, &QPushButton::clicked, this, [this] { m_here.made ? saveHere() : save(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Closing asks first when a first user was typed; kept open, nothing ends.
        const std::function<void()> cancelled = m_here.cancelled;
        if (close() && cancelled) cancelled();
    });
    installEnterAsTab(this);
}

void DatabaseBaru::setBusinessType(const QString& kode, const QString& jenis) {
    m_typeCode->setText(kode);
    m_typeName->setText(jenis);
}

void DatabaseBaru::pick() {
    // The QPointer turns the hand-back into a no-op if this screen was closed and deleted before
    // the picker chose.
    QPointer<DatabaseBaru> self(this);
    auto* picker = new JenisUsaha(m_db, [self](const QString& kode, const QString& jenis) {
        if (!self) return;
        self->setBusinessType(kode, jenis);
        // In the file form focus returns to the file name. In the company form m_name is null, so
        // it goes to the first user's name.
        QLineEdit* next = self->m_name ? self->m_name : self->m_userName;
        next->setFocus();
        next->selectAll();
    });
    showChildWindow(picker);
}

void DatabaseBaru::chooseFolder() {
    const QString chosen = bx::chooseFolder(this, QStringLiteral("Pilih Folder"), m_folder->text());
    // An empty result means the dialog was cancelled and the folder stays as it was. Setting the
    // text relists the files through textChanged.
    if (!chosen.isEmpty()) m_folder->setText(QDir::toNativeSeparators(chosen));
}

void DatabaseBaru::listFiles() {
    m_files->clear();
    // Converts backslashes to forward slashes so QDir reads typed Windows paths; for example,
    // C:\Data becomes C:/Data.
    const QDir dir(QDir::fromNativeSeparators(m_folder->text().trimmed()));
    // Empty text is checked on its own because QDir with an empty path means the current
    // directory, which always exists.
    if (m_folder->text().trimmed().isEmpty() || !dir.exists()) return;
    // Lists only regular files matching *.db, sorted by name; subfolders are not listed.
    m_files->addItems(dir.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name));
}

void DatabaseBaru::save() {
    const QString name = m_name->text().trimmed();
    // A name that is only ".db" counts as empty, since it has no file name before the extension.
    if (name.isEmpty() || name == QLatin1String(".db")) {
        showMessage(QStringLiteral("Nama file data belum diisi !"), QStringLiteral("Pesan"));
        m_name->setFocus();
        return;
    }
    NewDatabaseRequest request;
    request.businessType = m_typeCode->text().trimmed();
    request.userId = loginState().userId;
    if (Database::isPostgresUri(name)) {
        request.target = name;
    } else {
        const QString folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
        if (folder.isEmpty() || !QDir(folder).exists()) {
            showMessage(QStringLiteral("Folder penyimpanan data baru tidak ditemukan !"), QStringLiteral("Pesan"));
            m_folder->setFocus();
            return;
        }
        request.target = QDir(folder).filePath(newDatabaseFileName(name));
        // A file that holds no company yet is taken without the question.
        if (QFileInfo::exists(request.target) && !fileHoldsNoCompanyYet(request.target)) {
            if (!askDestructive(QStringLiteral("File %1 sudah ada. Apakah Anda ingin menggantinya dengan data baru?")
                                    .arg(QDir::toNativeSeparators(request.target)),
                                QStringLiteral("KONFIRMASI")))
                return;
            request.overwrite = true;
        }
    }

    std::unique_ptr<Database> made;
    {
        // The wait cursor is restored whether or not creation succeeded; every override must be
        // paired with a restore.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool ok = guarded([&] { made = createDatabaseFromTemplate(m_db, request); });
        QApplication::restoreOverrideCursor();
        // On failure the screen stays open, the location file is untouched and m_db keeps the
        // current database.
        if (!ok) return;
    }
    // A URI is stored as given; a file path is stored with native separators.
    const QString location =
        Database::isPostgresUri(request.target) ? request.target : QDir::toNativeSeparators(request.target);
    // If the location can't be written, the new database exists but is not switched to, and m_db
    // stays on the old one.
    if (!writeLokasi(m_programDir, location)) {
        showMessage(QStringLiteral("Database baru sudah dibuat di %1, tetapi lokasinya tidak bisa disimpan ! "
                                   "File %2 tidak bisa ditulis.")
                        .arg(shownLocation(location), QDir::toNativeSeparators(lokasiPath(m_programDir))),
                    QStringLiteral("Pesan"), MessageIcon::Warning);
        return;
    }
    markTypedClean(this);  // made and stored: closing drops nothing
    showMessage(QStringLiteral("Lokasi database baru sudah disimpan !"));
    // Other windows close before the connection changes, so none stays open across the switch.
    m_closeOthers();
    // takeOver receives the new database. If it fails, the screen stays open and the wizard does
    // not start.
    if (!guarded([&] { m_db.takeOver(std::move(made)); })) return;
    if (MDIForm1* main = MDIForm1::current()) main->showCompany(false);
    // The wizard flag is set before SETUP opens, so that screen finds it already set.
    loginState().setupWizard = true;
    openScreen(QStringLiteral("SETUP"));
    close();
}

void DatabaseBaru::saveHere() {
    NewUser user;
    user.name = m_userName->text();
    user.id = m_userId->text();
    user.password = m_password->text();
    user.repeat = m_repeat->text();
    // The Ok default is never read when guarded fails, because the method returns first.
    NewUserOutcome outcome = NewUserOutcome::Ok;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = guarded([&] { outcome = makeCompanyHere(m_db, m_typeCode->text().trimmed(), user); });
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    if (outcome != NewUserOutcome::Ok) {
        showMessage(newUserMessage(outcome, user), QStringLiteral("Pesan"));
        // Picks the box to refocus. RepeatDiffers goes to the repeat box, NameTaken to the name,
        // and Incomplete to the first empty box in the order name, id, password, repeat (the name
        // if none is empty). Any other outcome goes to the user id.
        QLineEdit* box = outcome == NewUserOutcome::RepeatDiffers ? m_repeat
                         : outcome == NewUserOutcome::Incomplete  ? m_userName
                                                                  : m_userId;
        if (outcome == NewUserOutcome::Incomplete)
            for (QLineEdit* b : {m_userName, m_userId, m_password, m_repeat})
                if (b->text().trimmed().isEmpty()) {
                    box = b;
                    break;
                }
        if (outcome == NewUserOutcome::NameTaken) box = m_userName;
        box->setFocus();
        box->selectAll();
        return;
    }
    markTypedClean(this);  // made: closing drops nothing
    // The trimmed name is shown in the message and handed to made, so surrounding spaces are not
    // part of the login hint.
    const QString name = user.name.trimmed();
    showMessage(QStringLiteral("Data perusahaan sudah dibuat !\nLogin sebagai %1 dengan password yang Anda pilih; "
                               "Setup Awal (data perusahaan, barang, salesman, pelanggan, pemasok) dimulai "
                               "setelah login.")
                    .arg(name));
    // The login first: the program ends when its last window closes.
    m_here.made(name);
    close();
}

// ----------------------------------------------------------------- jenisusaha

JenisUsaha::JenisUsaha(Database& db, HandBack handBack, QWidget* parent)
    : QWidget(parent), m_handBack(std::move(handBack)) {
    setObjectName(QStringLiteral("jenisusaha"));
    setWindowTitle(QStringLiteral("Pilih Jenis Usaha Anda"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(520, 320);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Pilih salah satu dari jenis usaha yang ada pada daftar pilihan, kemudian "
                                            "tekan tombol PILIH"),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    // The columns are kode 0, file 1, jenis 2, ID 3 and keterangan 4; columns 1 and 3 are hidden
    // below, and choose reads columns 0 and 2.
    m_list->setHeaderLabels({QStringLiteral("Kode"), QStringLiteral("file"), QStringLiteral("Jenis Usaha"),
                             QStringLiteral("ID"), QStringLiteral("Keterangan")});
    m_list->setProperty("bxOwnEnter", true);
    layout->addWidget(m_list, 1);
    auto* chosen = new QGroupBox(QStringLiteral("Pilihan Jenis Usaha"), this);
    auto* chosenRow = new QHBoxLayout(chosen);
    m_jenis = shownOnly(chosen, "Text1", kDefaultBusinessName);
    m_kode = shownOnly(chosen, "Text2", kDefaultBusinessType);
    chosenRow->addWidget(m_jenis, 1);
    chosenRow->addWidget(m_kode);
    layout->addWidget(chosen);
    auto* buttons = new QHBoxLayout;
    auto* choose = button(this, "Command1", QStringLiteral("Pilih"));
    auto* quit = button(this, "Command2", QStringLiteral("Keluar"));
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(quit);
    layout->addLayout(buttons);

    // If loading the types fails, the list keeps whatever rows were added before the failure.
    guarded([&] {
        for (const BusinessType& t : businessTypes(db)) {
            auto* item = new QTreeWidgetItem(m_list, {t.kode, t.file, t.jenis, t.id, t.keterangan});
            // Preselects the default type's row; if several rows share that code, the last one
            // wins.
            if (t.kode == kDefaultBusinessType) m_list->setCurrentItem(item);
        }
    });
    m_list->setColumnWidth(0, 60);
    m_list->setColumnHidden(1, true);
    m_list->setColumnWidth(2, 160);
    m_list->setColumnHidden(3, true);
    // With no default row, the first row becomes current; an empty list leaves none.
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));

    // The choice is always the row the list shows as current.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item) return;
        m_kode->setText(item->text(0));
        m_jenis->setText(item->text(2));
    });
    // The change signal was connected after the preselection, so the boxes are filled by hand once
    // here.
    if (QTreeWidgetItem* item = m_list->currentItem()) {
        m_kode->setText(item->text(0));
        m_jenis->setText(item->text(2));
    }
    // Double-click, activation (for example Enter) and the Pilih button all lead to the same
    // choose.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &JenisUsaha::choose);
    connect(m_list, &QTreeWidget::itemActivated, this, &JenisUsaha::choose);
    connect(choose, &QPushButton::clicked, this, &JenisUsaha::choose);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    m_list->setFocus();
}

void JenisUsaha::choose() {
    // With no current row, nothing is handed back and the picker stays open.
    if (!m_list->currentItem()) return;
    if (m_handBack) m_handBack(m_kode->text(), m_jenis->text());
    close();
}

void registerNewDatabaseScreens(Database& db) {
    registerScreen(QStringLiteral("Form1"), [] { return new Form1; });
    // db is captured by reference, so it must outlive the screen registry's use of this factory.
    registerScreen(QStringLiteral("databasebaru"), [&db] { return typedDataGuarded(new DatabaseBaru(db)); });
}

}  // namespace bx
