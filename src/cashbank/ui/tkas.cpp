/*
 * Implements the cash and bank voucher screen: one window holding two VoucherFrame objects, cash
 * and bank, of which the combo shows one. Tkas loads the detail accounts, the job-costing setting
 * and the job codes once and hands them to both frames. A frame forms its number from the voucher
 * kind, takes lines through a LineGrid whose enter, pick, total and commit hooks call back into
 * it, and on save builds a Voucher, asks about control accounts, stores it and enables printing.
 * The job picker arrives through a process-wide hook set by setJobPickerHook.
 */
#include "cashbank/ui/tkas.h"

#include "cashbank/ui/dbank.h"
#include "cashbank/voucher_print.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/settings.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/typed_code.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bx {
namespace {

// A function-local static shared by every frame in the process; it stays empty until
// setJobPickerHook stores a hook.
JobPickerHook& jobPickerHook() {
    static JobPickerHook hook;
    return hook;
}

}  // namespace

// The hook is read when a frame is built, to enable its pick button, and at each pick; a hook set
// after a Tkas opened is used by pickJob, but that frame's button stays disabled.
void setJobPickerHook(JobPickerHook hook) { jobPickerHook() = std::move(hook); }
bool jobPickerRegistered() { return static_cast<bool>(jobPickerHook()); }
void showRegisteredJobPicker(Database& db, const QString& button, JobHandBack handBack) {
    // With no hook registered the call does nothing, and handBack is never called.
    if (const JobPickerHook& hook = jobPickerHook()) hook(db, button, std::move(handBack));
}

namespace {

// Column indexes of the LineGrid; cells are addressed by line number, counted from 1, and one of
// these columns.
enum TkasColumn { ColNo = 0, ColAccount = 1, ColName = 2, ColAmount = 3 };

// The controls' names of the two frames.
struct FrameNames {
    // kCash and kBank fill these fields by position, so the order here must match theirs: a field
    // added or moved shifts every name after it.
    const char *frame, *caption, *kinds, *in, *inCaption, *out, *outCaption, *nomor, *date, *dateText, *ref, *ket;
    const char *grid, *gridCaption, *account, *amount, *remove, *total, *save, *fresh, *print, *quit;
    const char *jobFrame, *jobCheck, *jobList, *jobPick, *jobCode, *jobName, *jobGroup, *jobNumber;
    const char *printFrame, *receipt, *validation, *printGo, *printCancel, *accountPick;
};

// The cash frame's names; each line of the list fills two consecutive fields, starting with the
// frame name and its caption.
const FrameNames kCash{"Frame1",     "Isi Transaksi Kas",
                       "Frame2",     "Option1",
                       "Kas Masuk",  "Option2",
                       "Kas Keluar", "txtnomor",
                       "DTPicker1",  "Text2",
                       "txtref",     "txtket",
                       "flexgrid",   "Detail Transaksi Kas",
                       "tkode",      "txtjumlah",
                       "tombol",     "txttotal",
                       "cmdsimpan",  "Command2",
                       "Command1",   "cmdkeluar",
                       "Frame3",     "Check1",
                       "Combo2",     "Command9",
                       "Text1",      "txtKerja",
                       "txtGroup",   "txtnomor1",
                       "Frame5",     "Option3",
                       "Option4",    "Command5",
                       "Command6",   "Command13"};
// The bank frame's names in the same order; every widget name differs from the cash one, so both
// frames can live in one window and be found by name.
const FrameNames kBank{"Frame1b",     "Isi Transaksi Bank",
                       "Frame2b",     "Optbank1",
                       "Bank Masuk",  "Optbank2",
                       "Bank Keluar", "txtnomorb",
                       "DTPicker1b",  "Text2b",
                       "txtrefb",     "txtketb",
                       "flexgridb",   "Detail Transaksi Bank",
                       "tkodeb",      "txtjumlahb",
                       "tombolb",     "txttotalb",
                       "cmdsimpanb",  "Command4",
                       "Command3",    "cmdkeluarb",
                       "Frame7",      "Check2",
                       "Combo3",      "Command10",
                       "Text3",       "txtkerja1",
                       "TxtGroup1",   "txtnomor2",
                       "Frame6",      "Option6",
                       "Option5",     "Command8",
                       "Command7",    "Command14"};

// The print options by keys: Enter presses the frame's print button, an
// arrow key chooses the other option.
class PrintOptionKeys : public QObject {
public:
    PrintOptionKeys(QPushButton* target, QRadioButton* first, QRadioButton* second, QObject* parent)
        : QObject(parent), m_target(target), m_first(first), m_second(second) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter is consumed here, so it prints and goes no further to move the focus on.
                m_target->click();
                return true;
            }
            if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
                // With two options, any arrow key moves to the other one: Down on Validasi goes
                // back to Tanda Terima.
                QRadioButton* other = watched == m_first ? m_second : m_first;
                other->setChecked(true);
                other->setFocus();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton* m_target;
    QRadioButton* m_first;
    QRadioButton* m_second;
};

}  // namespace

VoucherFrame::VoucherFrame(Database& db, bool bank, const QHash<QString, std::pair<QString, QString>>& accounts,
                           bool jobCosting, const QStringList& jobCodes, QWidget* parent)
    : QGroupBox(parent), m_db(db), m_isBank(bank), m_accounts(accounts), m_jobCosting(jobCosting) {
    // Both books are built by the same code; only the names, the captions and the bank row differ.
    const FrameNames& n = bank ? kBank : kCash;
    setObjectName(QLatin1String(n.frame));
    setTitle(QString::fromLatin1(n.caption));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* kinds = new QGroupBox(QStringLiteral("Tipe Transaksi"), this);
    kinds->setObjectName(QLatin1String(n.kinds));
    auto* kindsLayout = new QVBoxLayout(kinds);
    m_in = new QRadioButton(QString::fromLatin1(n.inCaption), kinds);
    m_in->setObjectName(QLatin1String(n.in));
    m_out = new QRadioButton(QString::fromLatin1(n.outCaption), kinds);
    m_out->setObjectName(QLatin1String(n.out));
    kindsLayout->addWidget(m_in);
    kindsLayout->addWidget(m_out);
    top->addWidget(kinds);

    auto* head = new QGridLayout;
    m_nomor = box(this, n.nomor, true);
    m_date = new DateBox(this);
    m_date->setObjectName(QLatin1String(n.date));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dateText = box(this, n.dateText, true);
    m_ref = box(this, n.ref);
    m_ket = box(this, n.ket);
    m_ket->setProperty("bxOwnEnter", true);  // Enter goes on into the line grid
    // r counts the header's grid rows, so the bank row present only in the bank frame pushes
    // reference and remark down one: rows 2 and 3 for bank, 1 and 2 for cash.
    int r = 0;
    head->addWidget(new QLabel(QStringLiteral("Nomor"), this), r, 0);
    head->addWidget(m_nomor, r, 1);
    head->addWidget(new QLabel(QStringLiteral("Tanggal"), this), r, 2);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateText);
    dateRow->addWidget(m_date);
    head->addLayout(dateRow, r++, 3);
    if (bank) {
        m_kodeBank = box(this, "txtkodeb");
        m_kodeBank->setProperty("bxOwnEnter", true);
        m_kodeBank->setMaximumWidth(90);
        m_pickBank = button(this, "Command3b", QStringLiteral("q"));
        m_pickBank->setMaximumWidth(28);
        m_namaBank = box(this, "txtnamab", true);
        m_rekBank = box(this, "txtrekb", true);
        head->addWidget(new QLabel(QStringLiteral("Nama Bank"), this), r, 0);
        auto* bankRow = new QHBoxLayout;
        bankRow->addWidget(m_kodeBank);
        bankRow->addWidget(m_pickBank);
        bankRow->addWidget(m_namaBank, 1);
        head->addLayout(bankRow, r, 1);
        head->addWidget(new QLabel(QStringLiteral("No. Rekening"), this), r, 2);
        head->addWidget(m_rekBank, r++, 3);
    }
    head->addWidget(new QLabel(QStringLiteral("No. Reff"), this), r, 0);
    head->addWidget(m_ref, r++, 1);
    head->addWidget(new QLabel(QStringLiteral("Keterangan"), this), r, 0);
    head->addWidget(m_ket, r++, 1, 1, 3);
    top->addLayout(head, 1);
    layout->addLayout(top);

    layout->addWidget(new QLabel(QString::fromLatin1(n.gridCaption), this));
    using Col = LineGrid::Column;
    // Four columns in the order of TkasColumn; the account and amount columns have editors, taken
    // below, that the frame reads and writes directly.
    m_grid = new LineGrid(QLatin1String(n.grid),
                          {Col::shown(QStringLiteral("No."), 500 / 15),
                           Col::picker(QStringLiteral("No. Perkiraan"), QLatin1String(n.account), 1300 / 15, {},
                                       QStringLiteral("01.00000000")),
                           Col::shown(QStringLiteral("Nama Perkiraan"), 3325 / 15, 2),
                           Col::amount(QStringLiteral("Jumlah"), QLatin1String(n.amount), 1500 / 15, 1)},
                          this);
    m_account = m_grid->editor(ColAccount);
    m_amount = m_grid->editor(ColAmount);
    m_grid->addRemoveButton(QLatin1String(n.remove), QStringLiteral("X"), ColNo);
    layout->addWidget(m_grid, 1);

    auto* totalRow = new QHBoxLayout;
    m_total = box(this, n.total, true);
    fitAmountBox(m_total);
    totalRow->addStretch(1);
    totalRow->addWidget(new QLabel(QStringLiteral("Total"), this));
    totalRow->addWidget(m_total);
    layout->addLayout(totalRow);

    m_jobFrame = new QGroupBox(QStringLiteral("Job Costing"), this);
    m_jobFrame->setObjectName(QLatin1String(n.jobFrame));
    auto* job = new QGridLayout(m_jobFrame);
    m_jobCheck = new QCheckBox(QStringLiteral("Pilih Alokasi Biaya (Job Costing)"), m_jobFrame);
    m_jobCheck->setObjectName(QLatin1String(n.jobCheck));
    m_jobList = new QComboBox(m_jobFrame);
    m_jobList->setObjectName(QLatin1String(n.jobList));
    m_jobList->addItems(jobCodes);
    m_jobPick = button(m_jobFrame, n.jobPick, QStringLiteral("&Pilih"));
    // Disabled when no job picker has been registered by the time this frame is built.
    m_jobPick->setEnabled(static_cast<bool>(jobPickerHook()));
    m_jobCode = box(m_jobFrame, n.jobCode, true);
    m_jobName = box(m_jobFrame, n.jobName, true);
    m_jobGroup = box(m_jobFrame, n.jobGroup, true);
    m_jobNumber = box(m_jobFrame, n.jobNumber, true);
    job->addWidget(m_jobCheck, 0, 0, 1, 2);
    job->addWidget(m_jobNumber, 0, 2);
    job->addWidget(m_jobList, 1, 0);
    job->addWidget(m_jobPick, 1, 1);
    job->addWidget(m_jobCode, 2, 0);
    job->addWidget(m_jobName, 2, 1);
    job->addWidget(m_jobGroup, 2, 2);
    layout->addWidget(m_jobFrame);
    // A payment shows the frame, a receipt hides it: its room is kept either
    // way, so that the window sized for the one fits the other (shown later
    // in a window sized without it, it would be laid over the lines).
    if (m_jobCosting) {
        QSizePolicy keep = m_jobFrame->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        m_jobFrame->setSizePolicy(keep);
    }

    m_printFrame = new QGroupBox(QStringLiteral("Cetak "), this);
    m_printFrame->setObjectName(QLatin1String(n.printFrame));
    auto* printRow = new QHBoxLayout(m_printFrame);
    m_receipt = new QRadioButton(QStringLiteral("Tanda Terima"), m_printFrame);
    m_receipt->setObjectName(QLatin1String(n.receipt));
    m_validation = new QRadioButton(QStringLiteral("Validasi"), m_printFrame);
    m_validation->setObjectName(QLatin1String(n.validation));
    m_receipt->setChecked(true);
    m_receipt->setProperty("bxOwnEnter", true);
    m_validation->setProperty("bxOwnEnter", true);
    m_printGo = button(m_printFrame, n.printGo, QStringLiteral("C&etak"));
    auto* printCancel = button(m_printFrame, n.printCancel, QStringLiteral("B&atal"));
    for (QWidget* w : {static_cast<QWidget*>(m_receipt), static_cast<QWidget*>(m_validation),
                       static_cast<QWidget*>(m_printGo), static_cast<QWidget*>(printCancel)})
        printRow->addWidget(w);
    // Parented to the frame, so the filter lives as long as the two options it watches.
    auto* enterPrints = new PrintOptionKeys(m_printGo, m_receipt, m_validation, this);
    m_receipt->installEventFilter(enterPrints);
    m_validation->installEventFilter(enterPrints);
    m_printFrame->setVisible(false);
    totalRow->insertWidget(0, m_printFrame);  // beside the total: no room taken from the grid
    // Its room is kept while hidden: shown after a save, it moves nothing.
    QSizePolicy keepPrint = m_printFrame->sizePolicy();
    keepPrint.setRetainSizeWhenHidden(true);
    m_printFrame->setSizePolicy(keepPrint);

    auto* buttons = new QHBoxLayout;
    m_save = button(this, n.save, QStringLiteral("&Simpan"));
    m_new = button(this, n.fresh, QStringLiteral("Transaksi &Baru"));
    m_printOpen = button(this, n.print, QStringLiteral("&Cetak"));
    auto* quit = button(this, n.quit, QStringLiteral("&Keluar"));
    for (QPushButton* b : {m_save, m_new, m_printOpen, quit}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // Keyboard order: kind, date, (bank), reference, remark, the line editors,
    // then the buttons.
    QWidget* previous = m_date;
    setTabOrder(m_in, m_out);
    setTabOrder(m_out, m_date);
    if (bank) {
        setTabOrder(m_date, m_kodeBank);
        setTabOrder(m_kodeBank, m_pickBank);
        previous = m_pickBank;
    }
    setTabOrder(previous, m_ref);
    setTabOrder(m_ref, m_ket);
    m_grid->chainTabOrder(m_ket, m_save);
    setTabOrder(m_save, m_new);
    setTabOrder(m_new, m_printOpen);
    setTabOrder(m_printOpen, quit);

    // clicked, not toggled: setChecked in selectKind and ready emits no clicked, so setting the
    // kind in code does not run selectKind a second time.
    connect(m_in, &QRadioButton::clicked, this, [this] { selectKind(false); });
    connect(m_out, &QRadioButton::clicked, this, [this] { selectKind(true); });
    followDateUnseen(m_date, m_dateText);
    // Enter in the remark opens the line editors and starts on the account of the line being
    // typed.
    connect(m_ket, &QLineEdit::returnPressed, this, [this] {
        m_grid->showEditors();
        m_grid->focusEditor(ColAccount);
    });
    // The grid drives the lines through these hooks: onEnter decides where Enter goes,
    // pickAccountFor opens the account picker, recomputeTotal refreshes the total, and commitCell
    // checks a cell left without Enter.
    m_grid->setEnterHandler([this](int column) { return onEnter(column); });
    m_grid->setPickHandler([this](int line) { pickAccountFor(line); });
    m_grid->setTotalsFollow([this] { recomputeTotal(); });
    m_grid->setCellCommit([this](int line, int column) { return commitCell(line, column); });
    // editingFinished also fires when the amount is left by Tab or a click, so the total follows
    // those exits as well as Enter.
    connect(m_amount, &QLineEdit::editingFinished, this, [this] { recomputeTotal(); });
    connect(m_jobCheck, &QCheckBox::toggled, this, [this] { updateJobControls(); });
    connect(m_jobList, &QComboBox::currentTextChanged, this, &VoucherFrame::showJob);
    connect(m_jobPick, &QPushButton::clicked, this, &VoucherFrame::pickJob);
    if (bank) {
        // An empty code opens the picker; a typed code is looked up by cariBank, and an unknown
        // one is cleared and the picker opened instead.
        connect(m_kodeBank, &QLineEdit::returnPressed, this, [this] {
            if (m_kodeBank->text().trimmed().isEmpty())
                pickBank();
            else
                cariBank();
        });
        connect(m_pickBank, &QPushButton::clicked, this, &VoucherFrame::pickBank);
        // A code typed over the bank shown names the bank however the box
        // is left, never only on Enter.
        fillsWhenFinished(m_kodeBank, QStringLiteral("Nama Bank"), [this](const QString& code) {
            // Emptying the box clears the chosen bank with its name and account, and counts as
            // accepted.
            if (code.isEmpty()) {
                showBank({});
                return true;
            }
            const std::optional<BankRecord> found = findBank(m_db, code);
            if (found) showBank(*found);
            // false reports the code as unknown; the frame's chosen bank is then left as it was,
            // since showBank is not called.
            return found.has_value();
        });
    }
    connect(m_save, &QPushButton::clicked, this, &VoucherFrame::save);
    connect(m_new, &QPushButton::clicked, this, [this] {
        // When mayStartAfresh refuses, the voucher on screen stays untouched.
        if (!mayStartAfresh(this)) return;
        ready();
        markTypedClean(this);  // a new voucher: only what is typed from here on asks
        if (m_isBank)
            m_pickBank->setFocus();
        else
            m_ref->setFocus();
    });
    connect(m_printOpen, &QPushButton::clicked, this, [this] {
        m_printFrame->setVisible(true);
        m_receipt->setFocus();
    });
    connect(printCancel, &QPushButton::clicked, m_printFrame, &QWidget::hide);
    connect(m_printGo, &QPushButton::clicked, this, &VoucherFrame::print);
    connect(quit, &QPushButton::clicked, this, &VoucherFrame::quitRequested);

    // The date starts at today, written into its text box as showDate formats it.
    m_date->setDate(clock::today());
    m_dateText->setText(showDate(m_date->date()));
    // With no job codes, the job boxes stay empty until a pick.
    if (m_jobList->count() > 0) showJob(m_jobList->currentText());
    ready();
}

// Resets to an empty receipt: no lines, no saved number, reference "-", printing off and Simpan
// on; selectKind forms fresh numbers, so each call takes new numbers from docNumber.
void VoucherFrame::ready() {
    m_grid->clearLines();
    m_saved.clear();
    m_in->setChecked(true);
    selectKind(false);
    m_ref->setText(QStringLiteral("-"));
    m_ket->clear();
    m_total->clear();
    m_account->clear();
    m_amount->clear();
    m_save->setEnabled(true);
    m_printOpen->setEnabled(false);
    m_printFrame->setVisible(false);
    m_jobCheck->setChecked(false);
    // A bank voucher also drops its bank, so the next voucher must choose one again.
    if (m_isBank) {
        m_bank = {};
        m_kodeBank->clear();
        m_namaBank->clear();
        m_rekBank->clear();
    }
}

void VoucherFrame::focusStart() {
    // A bank voucher starts at the bank pick button, since the bank comes before the reference.
    if (m_isBank) {
        m_pickBank->setFocus();
        return;
    }
    m_ref->setFocus();
    m_ref->selectAll();  // "-" is replaced by what is typed
}

// Four kinds from two choices: the book, fixed when the frame was built, and the direction, from
// the checked button.
VoucherKind VoucherFrame::kind() const {
    const bool out = m_out->isChecked();
    if (m_isBank) return out ? VoucherKind::BankOut : VoucherKind::BankIn;
    return out ? VoucherKind::CashOut : VoucherKind::CashIn;
}

void VoucherFrame::selectKind(bool out) {
    (out ? m_out : m_in)->setChecked(true);
    QPalette p = palette();
    // Receipts and payments get different background colours; the autoFillBackground set in the
    // constructor makes the frame paint it.
    p.setColor(QPalette::Window, out ? QColor(192, 192, 255) : QColor(223, 224, 192));
    setPalette(p);
    // The kind sets the prefix, so the number is formed again on each switch; the job controls
    // follow because only payments show them.
    formNumbers();
    updateJobControls();
}

void VoucherFrame::formNumbers() {
    QString number;
    QString jobNumber;
    // A failure inside guarded leaves both boxes empty.
    guarded([&] {
        number = docNumber(m_db, voucherPrefix(kind()));
        // A job-costing number is formed even when job costing is off or the voucher is a receipt.
        jobNumber = docNumber(m_db, QStringLiteral("JC"));
    });
    m_nomor->setText(number);
    m_jobNumber->setText(jobNumber);
}

void VoucherFrame::updateJobControls() {
    // The job frame shows only for a payment with job costing on; ticking the box shows the job
    // list and number and enables the code and name.
    const bool shown = m_jobCosting && isPayment(kind());
    m_jobFrame->setVisible(shown);
    const bool ticked = m_jobCheck->isChecked();
    m_jobList->setVisible(ticked);
    m_jobCode->setEnabled(ticked);
    m_jobName->setEnabled(ticked);
    m_jobNumber->setVisible(ticked);
}

void VoucherFrame::pickJob() {
    const JobPickerHook& hook = jobPickerHook();
    if (!hook) return;
    QPointer<VoucherFrame> self(this);
    hook(m_db, m_isBank ? QStringLiteral("CmdPilihBank") : QStringLiteral("CmdPilihKas"),
         [self](const QString& kode, const QString& nama) {
             if (!self) return;
             // A job entered after the screen opened joins the list.
             if (self->m_jobList->findText(kode, Qt::MatchFixedString) < 0) self->m_jobList->addItem(kode);
             // findText with MatchFixedString ignores case, so a code that differs only in case is
             // not added a second time.
             self->m_jobList->setCurrentIndex(self->m_jobList->findText(kode, Qt::MatchFixedString));
             self->showJob(kode);
             // The picked code and name are written after showJob, so they stand even when the job
             // table has no row for the code; the group box then keeps what it held.
             self->m_jobCode->setText(kode);
             self->m_jobName->setText(nama);
         });
}

void VoucherFrame::showJob(const QString& code) {
    QVariantList job;
    guarded([&] { job = m_db.firstRow(QStringLiteral("SELECT kode, nama, grup FROM job WHERE kode = ?"), {code}); });
    // A code with no job row leaves the three boxes as they were.
    if (job.isEmpty()) return;
    m_jobCode->setText(job[0].toString());
    m_jobName->setText(job[1].toString());
    m_jobGroup->setText(job[2].toString());
}

LineGrid::Next VoucherFrame::onEnter(int column) {
    if (column == ColAccount) {
        // Accounts are keyed trimmed and upper-cased, as Tkas loads them, so the typed number is
        // turned the same way: " 1101a " finds "1101A".
        const auto it = m_accounts.constFind(m_account->text().trimmed().toUpper());
        if (it == m_accounts.constEnd()) {
            pickAccountFor(m_grid->row());  // the typed number stays in the box
            return LineGrid::Next::Stay;
        }
        // A known number fills the line's name column with the description loaded with it.
        m_grid->setCell(m_grid->row(), ColName, it->second);
        return LineGrid::Next::NextEditor;
    }
    if (column == ColAmount) {
        const QString typed = m_amount->text().trimmed();
        // The amount is checked first, then the account; each refusal puts the focus back on its
        // box and keeps the line open.
        if (typed.isEmpty() || typed == QLatin1String("0")) {
            showMessage(QStringLiteral("Jumlah harus diisi !"), pesan());
            m_amount->setFocus();
            return LineGrid::Next::Stay;
        }
        if (m_account->text().trimmed().isEmpty()) {
            showMessage(QStringLiteral("Kode harus diisi !"), pesan());
            m_account->setFocus();
            return LineGrid::Next::Stay;
        }
        // Both are filled, so the grid moves on to a new line.
        return LineGrid::Next::NextLine;
    }
    return LineGrid::Next::NextEditor;
}

// An account number left by Tab, a click or a save without Enter: its name
// follows it, or the cell is marked and the save refused.
bool VoucherFrame::commitCell(int line, int column) {
    if (column != ColAccount) return true;
    const auto it = m_accounts.constFind(m_account->text().trimmed().toUpper());
    const bool known = it != m_accounts.constEnd();
    // An unknown number blanks the name, so a name left from an earlier number cannot stay beside
    // it.
    m_grid->setCell(line, ColName, known ? it->second : QString());
    return known;
}

void VoucherFrame::pickAccountFor(int line) {
    QPointer<VoucherFrame> self(this);
    // The line is held by its key, not its index, since lines can be removed or renumbered while
    // the picker is open; lineOf finds where the line is now.
    const quint64 key = m_grid->lineKey(line);
    showAccountPicker(m_db, AccountFilter::AllButProfit,
                      m_isBank ? QStringLiteral("Command14") : QStringLiteral("Command13"),
                      [self, key](const PickAccount& account) {
                          if (!self) return;
                          const int at = self->m_grid->lineOf(key);
                          if (at == 0) return;  // the line was removed or a new voucher begun
                          // The line being typed lives in the editors, the other lines in the
                          // grid's cells, so the number goes where that line is held; only for the
                          // line being typed does the cursor move on to the amount.
                          if (at == self->m_grid->row())
                              self->m_account->setText(account.perkiraan);
                          else
                              self->m_grid->setCell(at, ColAccount, account.perkiraan);
                          self->m_grid->setCell(at, ColName, account.deskripsi);
                          if (at == self->m_grid->row()) self->m_grid->focusEditor(ColAmount);
                      });
}

void VoucherFrame::recomputeTotal() {
    double total = 0;
    for (int line = 1; line <= m_grid->count(); ++line) {
        m_grid->setCell(line, ColNo, QString::number(line));  // the lines are numbered 1..count
        total += numberTaken(m_grid->cell(line, ColAmount), NumberKind::LineAmount).value_or(0);
    }
    // The line being typed counts once it has its amount (the save takes it).
    const int typed = m_grid->count() + 1;
    // Two lines of 100 and 50 plus a typed line with an account and 25 show 175; with no account
    // on the typed line its 25 is left out.
    if (!m_grid->cell(typed, ColAccount).trimmed().isEmpty())
        total += numberTaken(m_grid->cell(typed, ColAmount), NumberKind::LineAmount).value_or(0);
    m_total->setText(formatStandard(total));
}

void VoucherFrame::cariBank() {
    std::optional<BankRecord> found;
    // A lookup that fails inside guarded is treated like an unknown code.
    guarded([&] { found = findBank(m_db, m_kodeBank->text()); });
    // An unknown code clears the code, the name and the chosen bank, then opens the picker to
    // choose one.
    if (!found) {
        m_kodeBank->clear();
        m_namaBank->clear();
        m_bank = {};
        pickBank();
        return;
    }
    takeBank(*found);
}

void VoucherFrame::pickBank() {
    QPointer<VoucherFrame> self(this);
    // Passing this as owner closes the picker when the frame is destroyed, and self guards the
    // hand-back until then.
    showBankPicker(
        m_db, QStringLiteral("cmdpilih"),
        [self](const BankRecord& bank) {
            if (self) self->takeBank(bank);
        },
        this);
}

void VoucherFrame::showBank(const BankRecord& bank) {
    // An empty code means no bank: the chosen bank is reset instead of built from an empty record.
    m_bank = bank.kode.isEmpty() ? ChosenBank{} : chosenBankOf(bank);
    m_kodeBank->setText(bank.kode);
    m_namaBank->setText(bank.nama);
    m_rekBank->setText(bank.no_rek);
}

void VoucherFrame::takeBank(const BankRecord& bank) {
    showBank(bank);
    m_ref->setFocus();
    m_ref->selectAll();  // the reference typed next replaces the "-"
}

Voucher VoucherFrame::voucher() const {
    Voucher v;
    v.kind = kind();
    v.nomor = m_nomor->text();
    v.tanggal = m_date->date();
    v.noRef = m_ref->text();
    v.keterangan = m_ket->text();
    // The bank the frame chose, or the code typed into the box since.
    if (m_isBank) v.kodeBank = m_kodeBank->text().trimmed();
    for (int line = 1; line <= m_grid->count(); ++line)
        v.lines.push_back({m_grid->cell(line, ColAccount), m_grid->cell(line, ColName), m_grid->cell(line, ColAmount)});
    // The job is charged only when job costing is on and the box is ticked; the job code and
    // number are copied either way.
    v.chargeJob = m_jobCosting && m_jobCheck->isChecked();
    v.kodeJob = m_jobList->currentText();
    v.jobCostNomor = m_jobNumber->text();
    return v;
}

void VoucherFrame::save() {
    // A line typed and left by Tab, not Enter, is a line of the voucher too.
    if (!m_grid->commitPending()) return;
    Voucher v = voucher();
    // A line to a receivable, payable or stock account is asked about once.
    std::vector<ControlAccount> control;
    // Each guarded step stops the save on failure and leaves the form as typed.
    if (!guarded([&] { control = voucherControlAccounts(m_db, v); })) return;
    // agreeToControlAccounts receives v.controlAccepted along with the list; a refusal stops the
    // save before anything is stored.
    if (!agreeToControlAccounts(control, ControlDocument::Voucher, v.controlAccepted)) return;
    SavedVoucher saved;
    if (!guarded([&] { saved = saveVoucher(m_db, v); })) return;
    // The number returned by saveVoucher replaces the one shown and is the one print uses.
    m_saved = saved.nomor;
    m_nomor->setText(saved.nomor);
    m_grid->markSaved();
    if (!saved.jobCostNomor.isEmpty()) m_jobNumber->setText(saved.jobCostNomor);
    // The total stored is the sum of the lines as saved.
    m_total->setText(formatStandard(saved.total));
    showMessage(QStringLiteral("Data sudah disimpan !"), pesan());
    // Simpan stays disabled until ready runs again, and Cetak is enabled and focused for the
    // voucher just stored.
    m_save->setEnabled(false);
    m_printOpen->setEnabled(true);
    m_printOpen->setFocus();
}

void VoucherFrame::print() {
    // Back on "Cetak" when the preview closes, not on whatever follows the
    // hidden options.
    m_printOpen->setFocus();
    m_printFrame->setVisible(false);
    // Before any save m_saved is empty and nothing prints; the options are hidden either way.
    if (m_saved.isEmpty()) return;
    // A checked Validasi gives the validation print; otherwise the receipt is printed.
    const VoucherPrintKind which = m_validation->isChecked() ? VoucherPrintKind::Validation : VoucherPrintKind::Receipt;
    guarded([&] {
        VoucherPrint p = voucherPrint(m_db, m_saved, which, loginState().userName);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    });
}

Tkas::Tkas(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Tkas"));
    setWindowTitle(QStringLiteral("Transaksi Kas-Bank"));
    setAttribute(Qt::WA_DeleteOnClose);
    bool jobCosting = false;
    QStringList jobCodes;
    // Loaded once for the screen, and both frames receive the same accounts, setting and job
    // codes; a failure leaves the lists empty and job costing off.
    guarded([&] {
        QSqlQuery q = m_db.exec(QStringLiteral("SELECT perkiraan, deskripsi FROM coa WHERE tingkat = 'D'"));
        while (q.next()) {
            const QString number = q.value(0).toString();
            // Keyed by the trimmed, upper-cased number so typed input matches whatever its case
            // and spaces; the value keeps the number as stored and its description.
            m_accounts.insert(number.trimmed().toUpper(), {number, q.value(1).toString()});
        }
        jobCosting = settingOn(m_db, QStringLiteral("jobcosting"));
        QSqlQuery jobs = m_db.exec(QStringLiteral("SELECT DISTINCT kode FROM job ORDER BY kode"));
        while (jobs.next()) jobCodes << jobs.value(0).toString();
    });

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* kindCaption = new QLabel(QStringLiteral("Jenis &Transaksi"), this);
    top->addWidget(kindCaption);
    m_combo = new QComboBox(this);
    kindCaption->setBuddy(m_combo);  // Alt+T
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->addItems({QStringLiteral("Transaksi Kas"), QStringLiteral("Transaksi Bank")});
    notTypedData(m_combo);  // it shows the other book; the books' boxes hold the data
    top->addWidget(m_combo);
    top->addStretch(1);
    layout->addLayout(top);
    m_cash = new VoucherFrame(m_db, false, m_accounts, jobCosting, jobCodes, this);
    m_bank = new VoucherFrame(m_db, true, m_accounts, jobCosting, jobCodes, this);
    layout->addWidget(m_cash, 1);
    layout->addWidget(m_bank, 1);
    // Both frames are built up front and only one is visible; switchFrame swaps them.
    m_bank->setVisible(false);
    for (VoucherFrame* frame : {m_cash, m_bank}) connect(frame, &VoucherFrame::quitRequested, this, &QWidget::close);
    // A book chosen (the other, or the one shown again, which starts afresh)
    // while the one shown holds something typed asks first; "Ya" drops it.
    connect(m_combo, &QComboBox::activated, this, [this] {
        // isVisibleTo(this) tells which book is chosen even while the window itself is hidden.
        VoucherFrame* shown = m_bank->isVisibleTo(this) ? m_bank : m_cash;
        if (!mayStartAfresh(shown)) {
            // A refusal puts the combo back on the book still shown.
            m_combo->setCurrentText(shown == m_bank ? QStringLiteral("Transaksi Bank")
                                                    : QStringLiteral("Transaksi Kas"));
            return;
        }
        // The book being left is emptied before the switch, and switchFrame readies the new one,
        // so either way the shown book starts afresh.
        shown->ready();
        switchFrame(m_combo->currentText());
        markTypedClean(this);
    });
    installEnterAsTab(this);
    // Lines typed in either book are not dropped without a word.
    guardUnsavedLines(this, [this] { return m_cash->grid()->hasUnsavedLines() || m_bank->grid()->hasUnsavedLines(); });
    // Only the fields and buttons move on with Enter: an Enter that a box
    // keeps for itself (the remark, the bank code) and passes on to its frame
    // must not move the focus a second time.
    if (QObject* enterAsTab = findChild<QObject*>(QStringLiteral("bxEnterAsTab"), Qt::FindDirectChildrenOnly))
        for (QWidget* w : findChildren<QWidget*>())
            if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractButton*>(w) &&
                !qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QComboBox*>(w))
                w->removeEventFilter(enterAsTab);
    resize(sizeHint());
    // The cash book opens focused on its reference, with the "-" selected.
    m_cash->focusStart();
}

void Tkas::switchFrame(const QString& text) {
    const bool bank = text == QLatin1String("Transaksi Bank");
    // Text naming neither book changes nothing.
    if (!bank && text != QLatin1String("Transaksi Kas")) return;
    // Setting the text in code emits no activated, so this does not run the combo's handler again.
    if (m_combo->currentText() != text) m_combo->setCurrentText(text);
    m_cash->setVisible(!bank);
    m_bank->setVisible(bank);
    VoucherFrame* frame = bank ? m_bank : m_cash;
    frame->ready();
    frame->focusStart();
}

}  // namespace bx
