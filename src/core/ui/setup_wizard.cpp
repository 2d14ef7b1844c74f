/*
 * Builds the first-run wizard: a welcome screen (SETUP) whose OK opens the step list (SETUP1), and
 * a closing screen (SETUP2). Setup1 lays out one row per kSteps entry with a status label, a
 * button opening that step's screen and, for some steps, an import button. Position i in m_status
 * always matches kSteps[i], and statusLabel, showStepsDone and openStep rely on that. A step is
 * marked done either by a WizardStep callback or by rereading the database once the opened screen
 * is destroyed. wizardStepClosed ends the wizard when the flag and rights allow, then closes the
 * step screens and opens SETUP2.
 */
#include "core/ui/setup_wizard.h"

#include "core/action_rights.h"
#include "core/login_state.h"
#include "core/setup_steps.h"
#include "core/ui/screen_registry.h"
#include "core/ui/wizard_step.h"
#include "core/user_checks.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {
namespace {

// One wizard row. step is the key setupStepDone checks, text is the sentence shown, label and
// button are the object names given to the status label and the button, and screen is the
// registered screen the button opens.
struct StepDef {
    const char* step;
    const char* text;
    const char* label;
    const char* button;
    const char* screen;
    const char* importButton;  // the rows a workbook can fill at once
    const char* importCaption;
};

// The order of this table is the row order on screen and the index used by m_status and openStep.
// Each button's access key is its position plus one.
const StepDef kSteps[] = {
    {"perusahaan", "mengisi data perusahaan", "Label9", "Command1", "perusahaan", nullptr, nullptr},
    {"barang", "mengisi data barang", "Label12", "Command2", "Dbarang", "cmdimportbarang", "Import &Barang"},
    {"salesman", "mengisi data salesman", "Label13", "Command3", "Dsales", nullptr, nullptr},
    {"pelanggan", "mengisi data pelanggan", "Label15", "Command4", "Dpelanggan", "cmdimportpelanggan",
     "Import &Pelanggan"},
    {"pemasok", "mengisi data pemasok", "Label14", "Command6", "DPemasok", "cmdimportpemasok", "Import Pem&asok"},
    {"saldoawal", "mengisi saldo awal", "Label16", "Command8", "SaldoAwal", nullptr, nullptr},
};
const QString kImportScreen = QStringLiteral("ImportMaster");

QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

}  // namespace

Setup::Setup(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SETUP"));
    setWindowTitle(QStringLiteral("Selamat Datang"));
    auto* layout = new QVBoxLayout(this);
    auto* hallo = new QLabel(QStringLiteral("Hallo..."), this);
    QFont bold = hallo->font();
    bold.setBold(true);
    hallo->setFont(bold);
    layout->addWidget(hallo);
    layout->addWidget(wrapped(QStringLiteral("Selamat datang di program Brantolex Accounting "), this));
    layout->addWidget(wrapped(
        QStringLiteral("Tampilan berikut akan memandu Anda untuk melakukan setup awal sebelum memulai penggunaan "
                       "program ini. Anda dapat mengisinya satu persatu, atau bisa juga Anda mengisinya nanti di "
                       "menu Setup"),
        this));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(ok, 0, Qt::AlignRight);
    setMinimumWidth(420);
    // The welcome screen hands over to the step list and then closes itself.
    connect(ok, &QPushButton::clicked, this, [this] {
        openScreen(QStringLiteral("SETUP1"));
        close();
    });
    installEnterAsTab(this);
    ok->setFocus();
}

Setup1::Setup1(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("SETUP1"));
    setWindowTitle(QStringLiteral("Setup Awal"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wrapped(QStringLiteral("Untuk memulai pengisian,pilih tombol - tombol di samping kanan "), this));
    auto* grid = new QGridLayout;
    int row = 0;
    for (const StepDef& def : kSteps) {
        grid->addWidget(new QLabel(QStringLiteral("Anda "), this), row, 0);
        auto* status = new QLabel(QStringLiteral("belum"), this);
        status->setObjectName(QString::fromLatin1(def.label));
        grid->addWidget(status, row, 1);
        grid->addWidget(new QLabel(QString::fromLatin1(def.text), this), row, 2);
        // Six buttons of one caption: its four letters cannot key them
        // all, so each takes its row's number (Alt+1 .. Alt+6).
        auto* button = new QPushButton(QStringLiteral("Isi disini &%1").arg(row + 1), this);
        button->setObjectName(QString::fromLatin1(def.button));
        // A step whose screen is not in this program yet cannot be taken.
        button->setEnabled(screenRegistered(QString::fromLatin1(def.screen)));
        grid->addWidget(button, row, 3);
        // Copied for each row, so every button's lambda opens its own step rather than whatever
        // row holds after the loop.
        const int index = row;
        connect(button, &QPushButton::clicked, this, [this, index] { openStep(index); });
        if (def.importButton) {
            auto* import = new QPushButton(QString::fromLatin1(def.importCaption), this);
            import->setObjectName(QString::fromLatin1(def.importButton));
            import->setEnabled(screenRegistered(kImportScreen));
            grid->addWidget(import, row, 4);
            connect(import, &QPushButton::clicked, this, &Setup1::openImport);
        }
        // Appended in kSteps order, which keeps m_status[i] paired with kSteps[i].
        m_status << status;
        ++row;
    }
    layout->addLayout(grid);
    auto* start = new QPushButton(QStringLiteral("OK, Saya ingin memulai"), this);
    start->setObjectName(QStringLiteral("Command7"));
    layout->addWidget(start, 0, Qt::AlignRight);
    connect(start, &QPushButton::clicked, this, &QWidget::close);

    // Steps that the database already records as done show "sudah" as soon as the screen opens.
    showStepsDone();
    installEnterAsTab(this);
}

void Setup1::showStepsDone() {
    // Only ever turns labels to done; a label already showing "sudah" stays that way even if its
    // step no longer reads as done.
    guarded([&] {
        for (int i = 0; i < m_status.size(); ++i)
            if (setupStepDone(m_db, QString::fromLatin1(kSteps[i].step))) markDone(m_status[i]);
    });
}

void Setup1::openImport() {
    // The import screen can outlive this one, so the callback holds a QPointer and does nothing
    // once Setup1 is gone. One import can fill several steps, so every step is reread instead of
    // marking just one.
    QPointer<Setup1> self(this);
    openScreen(kImportScreen, [self](QWidget* screen) {
        if (auto* step = dynamic_cast<WizardStep*>(screen))
            step->enterWizardMode([self] {
                if (self) self->showStepsDone();
            });
    });
}

// Returns nullptr for a step name that kSteps does not hold.
QLabel* Setup1::statusLabel(const QString& step) const {
    for (int i = 0; i < m_status.size(); ++i)
        if (step == QLatin1String(kSteps[i].step)) return m_status[i];
    return nullptr;
}

void Setup1::markDone(QLabel* label) {
    label->setText(QStringLiteral("sudah"));
    label->setStyleSheet(QStringLiteral("color: blue;"));
}

// The label is held by QPointer because the step screen can outlive the wizard, and its done
// callback may then fire after the label is deleted.
void Setup1::openStep(int index) {
    QPointer<QLabel> label = m_status[index];
    openScreen(QString::fromLatin1(kSteps[index].screen), [this, label](QWidget* screen) {
        if (auto* step = dynamic_cast<WizardStep*>(screen))
            step->enterWizardMode([label] {
                if (label) markDone(label);
            });
        else  // it marked its step itself, if it saved
            connect(screen, &QObject::destroyed, this, &Setup1::showStepsDone);
    });
}

Setup2::Setup2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SETUP2"));
    setWindowTitle(QStringLiteral("Setup Awal Selesai"));
    auto* layout = new QVBoxLayout(this);
    for (const char* text :
         {"SELAMAT !!!  Proses setup awal sudah selesai. Untuk setup-setup tambahan seperti :", "- mengisi data bank ",
          "- mengisi data BG ", "- menambah user / mengatur hak akses", "bisa Anda kerjakan sendiri sewaktu - waktu."})
        layout->addWidget(wrapped(QString::fromLatin1(text), this));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
    ok->setFocus();
}

// Does nothing unless the wizard is still running and the user may finish it. supplierStep chooses
// which finishing call runs, and only the supplier path can ask for the step pages to close.
void wizardStepClosed(Database& db, bool supplierStep) {
    if (!loginState().setupWizard || !mayDo(db, Action::FinishSetupWizard)) return;
    bool closingPage = false;
    const bool done = guarded([&] {
        if (supplierStep)
            closingPage = finishSetupWizardFromSuppliers(db);
        else
            finishSetupWizard(db);
    });
    // When finishing fails, the wizard flag stays set, so a later step closing tries again.
    if (!done) return;
    loginState().setupWizard = false;
    if (!closingPage) return;
    // Closes whichever of these four step screens are still open before showing the closing page.
    for (const char* name : {"perusahaan", "Dbarang", "Dsales", "Dpelanggan"})
        if (QWidget* screen = openInstance(QString::fromLatin1(name))) screen->close();
    openScreen(QStringLiteral("SETUP2"));
}

// db is captured by reference and used whenever SETUP1 is built later, so it must outlive these
// registrations.
void registerSetupWizard(Database& db) {
    registerScreen(QStringLiteral("SETUP"), [] { return new Setup; });
    registerScreen(QStringLiteral("SETUP1"), [&db] { return new Setup1(db); });
    registerScreen(QStringLiteral("SETUP2"), [] { return new Setup2; });
}

}  // namespace bx
