/*
 * Collects the data of a BG for a document's payment or receipt and hands it back to the frame
 * that asked, through the hooks of one shared BgRequest. A receipt opens "Isi BG" (Databg)
 * directly. A payment first opens the chooser "BG" (Pbg), which leads either to "Isi BG" for a new
 * own BG or to "Pilih BG" (Dbg), the list of received BGs not yet cleared, whose choice opens "Isi
 * BG" filled from the register. A window that passes the request on sets its own flag before it
 * closes, so its close does not cancel. The request finishes exactly once: OK confirms with a
 * BgDraft, any other close cancels, and losing the owner frame closes every window without a hook.
 */
#include "cashbank/ui/bg_dialog.h"

#include "cashbank/banks.h"
#include "cashbank/bg_register.h"
#include "cashbank/ui/dbank.h"
#include "ledger/ui/account_box.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_code.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace bx {
namespace {

// The due date's text format, used both by the picker and by the hidden text2 box whose text OK's
// filled-box check reads.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
// The starting text of the amount boxes, and the value both mirror fields return to when the
// dialog closes without handing back.
const QString kZero = QStringLiteral("0.00");

// Treats both the main Return key and the keypad Enter key as Enter.
bool isEnterPress(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A box the dialog fills itself: shown, never typed into.
QLineEdit* shownBox(QWidget* parent, const char* name, const QString& text = {}) {
    QLineEdit* edit = box(parent, name, text);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// One request of one frame, passed from the chooser to the picker and the
// dialog. Exactly one of its hooks runs, once: `confirmed` or `cancelled`.
// Once the frame that asked is gone, none runs.
struct BgRequest {
    // The amount is rounded once here, so "Jumlah Bayar" and the draft's comparison both start
    // from the same rounded value; hadOwner records whether any owner was given at all.
    BgRequest(Database& database, QWidget* ownerWidget, BgPayer who, double value, BgDialogHooks h)
        : db(database),
          owner(ownerWidget),
          hadOwner(ownerWidget != nullptr),
          payer(who),
          amount(roundMoney(value)),
          hooks(std::move(h)) {}

    Database& db;
    QPointer<QWidget> owner;
    bool hadOwner;
    BgPayer payer;
    double amount;
    BgDialogHooks hooks;
    bool finished = false;

    // Only a real owner that has since been destroyed counts as gone. Example: a null owner gives
    // hadOwner false, so ownerGone stays false and the hooks still run.
    bool ownerGone() const { return hadOwner && !owner; }
    // Unlike confirm and cancel, this may run many times, but only while the request is still
    // open.
    void mirror(const QString& nilai, const QString& sisa) const {
        if (!finished && !ownerGone() && hooks.mirror) hooks.mirror(nilai, sisa);
    }
    // finished is set before the hook runs, so a window closed by the hook, or later, finds the
    // request finished and cancels nothing.
    void confirm(const BgDraft& draft) {
        if (finished) return;
        finished = true;
        if (!ownerGone() && hooks.confirmed) hooks.confirmed(draft);
    }
    void cancel() {
        if (finished) return;
        finished = true;
        if (!ownerGone() && hooks.cancelled) hooks.cancelled();
    }
};
using Request = std::shared_ptr<BgRequest>;

// Every window of a request closes with the frame that asked, quietly.
void closeWithOwner(QWidget* window, const Request& request) {
    // With no owner frame there is nothing to follow.
    if (!request->owner) return;
    QPointer<QWidget> guard(window);
    // finished is set first so the window's closeEvent neither mirrors zeros nor cancels; the
    // connection uses the window as its context, so it is dropped if the window is destroyed
    // first.
    QObject::connect(request->owner.data(), &QObject::destroyed, window, [guard, request] {
        request->finished = true;
        if (guard) guard->close();
    });
}

// The caption of the passed-on mark for the BG taken from the list; the
// supplier payment shows none.
QString passedOnCaption(BgPayer payer) {
    // Used by takeListed for Label9; an empty caption keeps that label hidden.
    switch (payer) {
        case BgPayer::Purchase:
        case BgPayer::PurchaseOrder: return QStringLiteral("Transfer BG - Pembelian");
        case BgPayer::SalesReturn: return QStringLiteral("Transfer BG - Penjualan");
        case BgPayer::ManualReceivable: return QStringLiteral("Transfer BG - Piutang");
        case BgPayer::SupplierPayment: return {};
    }
    return {};
}

struct PayerButtons {
    const char* buatBaru;     // "Buat BG Baru" on the chooser
    const char* ambilDaftar;  // "Ambil Dari Daftar" on the chooser
    const char* pilih;        // the pick button of "Pilih BG"
};

// Each payer shows its own object names for the chooser's two buttons and for the picker's pick
// button; only the named button of each set is made visible. The value after the switch covers an
// enum value the switch does not list.
PayerButtons buttonsOf(BgPayer payer) {
    switch (payer) {
        case BgPayer::Purchase: return {"Command7", "Command1", "Command1"};
        case BgPayer::PurchaseOrder: return {"Command8", "Command3", "Command2"};
        case BgPayer::SalesReturn: return {"Command2", "Command4", "Command3"};
        case BgPayer::SupplierPayment: return {"Command9", "Command5", "Command4"};
        case BgPayer::ManualReceivable: return {"Command10", "Command6", "Command5"};
    }
    return {"Command7", "Command1", "Command1"};
}

// ---------------------------------------------------------------------------
// "Isi BG"

enum class BgSource { Received, NewOwn, FromList };

// "Isi BG": the data of one BG, either received, newly issued from an own bank, or taken from the
// register.
class Databg : public QWidget {
public:
    Databg(Request request, BgSource source, QWidget* parent = nullptr);

    // A BG taken from "Pilih BG": its register number, cheque number, bank
    // and amount; "Nilai BG" is then locked.
    void takeListed(const BgListRow& row);
    void ok();
    void batal();
    QWidget* firstField() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The value as the box takes it: a refused text counts for nothing.
    std::optional<double> nilai() const { return numberTaken(m_nilai->text()); }
    void nilaiChanged();
    void updateRestButton();
    void pickBank();
    void takeBank(const BankRecord& bank);
    // The own bank's code typed: looked up on Enter or Tab (false: Tab on an empty box).
    bool lookUpBank(bool viaEnter);

    Request m_request;
    BgSource m_source;
    QString m_listedNomor;
    // Set by ok() just before close(), so closeEvent does not treat the close as a cancel.
    bool m_handedBack = false;
    QLineEdit* m_nomor;        // txtnomor
    QLineEdit* m_bank;         // txtbank
    QLineEdit* m_namaBank;     // txtnamabank
    // Compared with the text of the bank box to tell whether the name, account and description
    // shown belong to the code as it now stands.
    QString m_bankTaken;       // the code whose name the boxes show
    QPushButton* m_pickBank;   // Command4
    QLabel* m_perkiraanLabel;  // Label8
    QLineEdit* m_perkiraan;    // txtperkiraan
    QLineEdit* m_deskripsi;    // txtdeskripsi
    QDateEdit* m_cairPicker;   // DTPicker2
    QLineEdit* m_cair;         // text2
    QLineEdit* m_nilai;        // Text1
    QLineEdit* m_jumlah;       // Text3
    QLineEdit* m_sisa;         // Text4
    QLineEdit* m_restKode;     // txtkode
    QLineEdit* m_restNama;     // txtnama
    QPushButton* m_pickRest;   // Command3
    QLabel* m_mark;            // Label9
    QPushButton* m_ok;         // Command1
};

// Builds the boxes in a grid, shows the own bank's boxes only for a new own BG, and starts both
// amounts at the caller's amount.
Databg::Databg(Request request, BgSource source, QWidget* parent)
    : QWidget(parent), m_request(std::move(request)), m_source(source) {
    setObjectName(QStringLiteral("databg"));
    setWindowTitle(QStringLiteral("Isi BG"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    m_nomor = box(this, "txtnomor");
    grid->addWidget(new QLabel(QStringLiteral("No. BG"), this), row, 0);
    grid->addWidget(m_nomor, row++, 1, 1, 3);

    m_bank = box(this, "txtbank");
    m_namaBank = shownBox(this, "txtnamabank", QStringLiteral("-"));
    m_pickBank = button(this, "Command4", QStringLiteral("q"));
    m_pickBank->setMaximumWidth(28);
    grid->addWidget(new QLabel(QStringLiteral("Bank"), this), row, 0);
    grid->addWidget(m_bank, row, 1);
    grid->addWidget(m_pickBank, row, 2);
    grid->addWidget(m_namaBank, row++, 3);

    m_perkiraanLabel = new QLabel(QStringLiteral("Pekiraan"), this);
    m_perkiraanLabel->setObjectName(QStringLiteral("Label8"));
    m_perkiraan = shownBox(this, "txtperkiraan", QStringLiteral("-"));
    m_deskripsi = shownBox(this, "txtdeskripsi", QStringLiteral("-"));
    grid->addWidget(m_perkiraanLabel, row, 0);
    grid->addWidget(m_perkiraan, row, 1);
    grid->addWidget(m_deskripsi, row++, 3);

    const QDate today = clock::today();
    m_cairPicker = new DateBox(today, this);
    m_cairPicker->setObjectName(QStringLiteral("DTPicker2"));
    m_cairPicker->setCalendarPopup(true);
    m_cairPicker->setDisplayFormat(kDateFormat);
    // Tab walks the date's day, month and year; Enter moves on to the value.
    m_cairPicker->setProperty("bxOwnEnter", true);
    // Hidden text copy of the picked date in dd/MM/yyyy; this is the due-date text that OK's
    // checks see.
    m_cair = shownBox(this, "text2", today.toString(kDateFormat));
    m_cair->setVisible(false);
    grid->addWidget(new QLabel(QStringLiteral("Tgl. Cair"), this), row, 0);
    grid->addWidget(m_cairPicker, row++, 1);

    m_nilai = box(this, "Text1", kZero);
    m_nilai->setAlignment(Qt::AlignRight);
    m_nilai->setProperty("bxOwnEnter", true);  // Enter formats and stays
    m_jumlah = box(this, "Text3", kZero);
    m_jumlah->setAlignment(Qt::AlignRight);
    m_jumlah->setReadOnly(true);  // the caller's amount
    m_sisa = shownBox(this, "Text4", kZero);
    m_sisa->setAlignment(Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("Nilai BG"), this), row, 0);
    grid->addWidget(m_nilai, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Jumlah Bayar"), this), row, 0);
    grid->addWidget(m_jumlah, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Sisa Bayar"), this), row, 0);
    grid->addWidget(m_sisa, row++, 1);
    layout->addLayout(grid);

    auto* frame3 = new QGroupBox(QString::fromLatin1(kBgDialogRestFrame), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* restRow = new QHBoxLayout(frame3);
    m_restKode = shownBox(frame3, "txtkode");
    m_restNama = shownBox(frame3, "txtnama");
    m_pickRest = button(frame3, "Command3", QStringLiteral("q"));
    m_pickRest->setMaximumWidth(28);
    // Enabled only while the value is below "Jumlah Bayar" (updateRestButton).
    m_pickRest->setEnabled(false);
    restRow->addWidget(m_restKode);
    restRow->addWidget(m_pickRest);
    restRow->addWidget(m_restNama, 1);
    layout->addWidget(frame3);

    m_mark = new QLabel(this);
    m_mark->setObjectName(QStringLiteral("Label9"));
    m_mark->setVisible(false);
    layout->addWidget(m_mark);

    auto* buttons = new QHBoxLayout;
    m_ok = button(this, "Command1", QStringLiteral("OK"));
    auto* cancel = button(this, "Command2", QStringLiteral("Batal"));
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The own bank's boxes belong to a new own BG only.
    const bool own = source == BgSource::NewOwn;
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_namaBank, m_pickBank, m_perkiraanLabel, m_perkiraan, m_deskripsi})
        w->setVisible(own);
    if (own) {
        // The "-" placeholders are cleared so that a new own BG starts with empty bank data.
        m_namaBank->clear();
        m_perkiraan->clear();
        m_deskripsi->clear();
    }

    connect(m_cairPicker, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { m_cair->setText(d.toString(kDateFormat)); });
    connect(m_nilai, &QLineEdit::textChanged, this, &Databg::nilaiChanged);
    connect(m_jumlah, &QLineEdit::textChanged, this, &Databg::updateRestButton);
    connect(m_pickBank, &QPushButton::clicked, this, &Databg::pickBank);
    // The rest account is chosen from accounts filtered by Aktiva; the pick button's object name
    // is passed as Command19, and m_ok is passed as the last field.
    makeAccountBox(m_request->db,
                   {m_restKode, m_restNama, m_pickRest, AccountFilter::Aktiva, QStringLiteral("Command19"), m_ok});
    connect(m_ok, &QPushButton::clicked, this, &Databg::ok);
    connect(cancel, &QPushButton::clicked, this, &Databg::batal);

    setTabOrder(m_nomor, m_bank);
    setTabOrder(m_bank, m_pickBank);
    setTabOrder(m_pickBank, m_cairPicker);
    setTabOrder(m_cairPicker, m_nilai);
    setTabOrder(m_nilai, m_jumlah);
    setTabOrder(m_jumlah, m_pickRest);
    setTabOrder(m_pickRest, m_ok);
    setTabOrder(m_ok, cancel);
    installEnterAsTab(this);
    // After Enter-as-Tab, so these boxes see their keys first.
    m_nilai->installEventFilter(this);
    m_jumlah->installEventFilter(this);
    m_cairPicker->installEventFilter(this);
    m_bank->installEventFilter(this);
    // Turns both amount boxes into number boxes; the value's text is then read through
    // numberTaken.
    makeNumberBox(m_nilai);
    makeNumberBox(m_jumlah);

    // The amount to pay first, then the BG's value: "Sisa Bayar" and the
    // caller's mirror follow the value.
    m_jumlah->setText(formatStandard(m_request->amount));
    // Setting the value fires nilaiChanged, which fills "Sisa Bayar" and the caller's mirror.
    // Example: an amount of 1,500,000 puts 1,500,000 in both boxes, so the rest is 0 and the rest
    // pick stays disabled.
    m_nilai->setText(formatStandard(m_request->amount));
    // Ties this window's life to the owner frame.
    closeWithOwner(this, m_request);
}

// For a listed BG the number, bank and value come from the register, so the keys start at the rest
// pick when a rest is needed and otherwise at OK.
QWidget* Databg::firstField() const {
    if (m_source != BgSource::FromList) return m_nomor;
    return m_pickRest->isEnabled() ? static_cast<QWidget*>(m_pickRest) : m_ok;
}

// Setting the value fires nilaiChanged, so the rest and the rest button follow. Example: an amount
// of 1,000,000 with a listed BG of 750,000 gives a rest of 250,000 and enables the rest pick.
void Databg::takeListed(const BgListRow& row) {
    m_listedNomor = row.nomor;
    m_nomor->setText(row.noBg);
    m_bank->setText(row.bank);
    // A register row without a valid due date leaves the picker at today.
    if (row.tglCair.isValid()) m_cairPicker->setDate(row.tglCair);
    m_nilai->setText(formatStandard(row.jumlah));
    // The value is the register's: the journal and the passed-on row agree.
    m_nilai->setReadOnly(true);
    const QString caption = passedOnCaption(m_request->payer);
    m_mark->setText(caption);
    m_mark->setVisible(!caption.isEmpty());
}

// Recomputes the rest as the amount minus the value and mirrors both to the caller; an amount that
// cannot be read counts as 0.
void Databg::nilaiChanged() {
    const std::optional<double> value = nilai();
    if (!value) return;  // an unfinished number changes nothing yet
    const double jumlah = parseTypedOr(m_jumlah->text(), 0.0);
    m_sisa->setText(formatStandard(roundMoney(jumlah - *value)));
    m_request->mirror(formatStandard(*value), m_sisa->text());
    updateRestButton();
}

// Enabled only when the value is strictly below the amount after rounding. Example: 500 against
// 800 enables it; 800 against 800, or 900 against 800, disables it. If either text cannot be read,
// the button is left as it was.
void Databg::updateRestButton() {
    const std::optional<double> value = nilai();
    const std::optional<double> jumlah = parseTyped(m_jumlah->text());
    if (!value || !jumlah) return;
    const double v = roundMoney(*value);
    const double j = roundMoney(*jumlah);
    m_pickRest->setEnabled(v < j && !moneyEquals(v, j));
}

bool Databg::eventFilter(QObject* watched, QEvent* event) {
    // For a new own BG, Enter or a plain Tab in the bank box looks up the code; when lookUpBank
    // returns false the key goes on as usual.
    if (watched == m_bank && m_source == BgSource::NewOwn && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier;
        if (isEnterKey(key) || tab) return lookUpBank(isEnterKey(key));
    }
    if ((watched == m_nilai || watched == m_jumlah) && event->type() == QEvent::FocusIn) {
        QPointer<QLineEdit> edit(static_cast<QLineEdit*>(watched));
        // Deferred to the event loop so the text is selected after the focus change has finished;
        // the QPointer skips a box that has been deleted by then.
        QTimer::singleShot(0, this, [edit] {
            if (edit) edit->selectAll();
        });
    }
    if (watched == m_nilai && event->type() == QEvent::KeyPress) {
        if (isEnterPress(event)) {
            // A value that is locked because it came from the register is left unformatted.
            if (const std::optional<double> value = nilai(); value && !m_nilai->isReadOnly())
                m_nilai->setText(formatStandard(*value));
            updateRestButton();
            return true;  // the focus stays
        }
    }
    // Enter on the date goes straight to the value, so that Enter does not step through the date's
    // day, month and year.
    if (watched == m_cairPicker && isEnterPress(event)) {
        m_nilai->setFocus();
        return true;
    }
    if (watched == m_jumlah && isEnterPress(event)) {
        if (const std::optional<double> value = parseTyped(m_jumlah->text())) m_jumlah->setText(formatStandard(*value));
        updateRestButton();
        // Returning false lets the Enter-as-Tab filter, installed earlier and therefore called
        // later, move on.
        return false;  // Enter then moves on
    }
    return QWidget::eventFilter(watched, event);
}

void Databg::pickBank() {
    // Guards against the dialog being closed while the bank list is still open; in that case the
    // chosen bank is dropped.
    QPointer<Databg> self(this);
    showBankPicker(m_request->db, QStringLiteral("Command6"), [self](const BankRecord& bank) {
        if (self) self->takeBank(bank);
    });
}

// Records the code taken, so lookUpBank and ok() see that the name shown matches the code, then
// moves to the due date.
void Databg::takeBank(const BankRecord& bank) {
    m_bank->setText(bank.kode);
    m_bankTaken = bank.kode;
    m_namaBank->setText(bank.nama);
    m_perkiraan->setText(bank.perkiraan);
    m_deskripsi->setText(bank.deskripsi);
    m_cairPicker->setFocus();
}

bool Databg::lookUpBank(bool viaEnter) {
    if (m_bankTaken != m_bank->text()) {
        // A code changed by hand no longer has the name shown.
        m_bankTaken.clear();
        m_namaBank->clear();
        m_perkiraan->clear();
        m_deskripsi->clear();
    }
    // Passes lookUpTypedCode the typed code, whether Enter was used, the lookup in the bank
    // register, what to do on a hit (takeBank), and the bank list as a fallback.
    return lookUpTypedCode(
        m_bank->text(), viaEnter, [this](const QString& code) { return findBank(m_request->db, code); },
        [this](const BankRecord& bank) { takeBank(bank); }, [this] { pickBank(); });
}

// Checks in two passes: first that every box is filled; then, after the own bank has been looked
// up and the rest button brought up to date, every check with the rest account as the button now
// requires it.
void Databg::ok() {
    const bool rest = m_pickRest->isEnabled();
    BgDialogInput input{m_nomor->text(), m_bank->text(),   m_cair->text(),
                        m_nilai->text(), m_jumlah->text(), rest ? m_restKode->text() : QString()};
    // Each refusal goes the screens' one road: it names its box and the keys
    // go there, in this window.
    if (!guarded([&] { checkBgDialogFilled(input); })) return;
    // An own bank's code typed and never looked up (the box left by a click)
    // is looked up now; an unknown one opens the bank list instead.
    if (m_source == BgSource::NewOwn && m_bankTaken != m_bank->text()) {
        lookUpBank(true);
        // The code is still not matched (for example the bank list opened instead), so the dialog
        // stays open.
        if (m_bankTaken != m_bank->text()) return;
    }
    // The rest button follows the boxes (also a value typed without Enter).
    updateRestButton();
    // Read again because updateRestButton may just have enabled or disabled the rest pick.
    input.restPerkiraan = m_pickRest->isEnabled() ? m_restKode->text() : QString();
    if (!guarded([&] { checkBgDialog(input); })) return;
    const std::optional<double> value = nilai();
    if (!value) return;

    BgDraft draft;
    draft.confirmed = true;
    draft.fromList = m_source == BgSource::FromList;
    draft.listedNomor = m_listedNomor;
    draft.noBg = m_nomor->text();
    draft.bank = m_bank->text();
    // The own bank's name, account and description go only into a new own BG's draft; other
    // sources leave them empty.
    if (m_source == BgSource::NewOwn) {
        draft.namaBank = m_namaBank->text();
        draft.perkiraan = m_perkiraan->text();
        draft.deskripsi = m_deskripsi->text();
    }
    draft.tglCair = m_cairPicker->date();
    draft.nilaiBg = roundMoney(*value);
    draft.jumlahBayar = roundMoney(parseTypedOr(m_jumlah->text(), 0.0));
    // A rest account chosen earlier but no longer needed, because the value has since risen to the
    // amount, is left out of the draft.
    if (m_pickRest->isEnabled()) {
        draft.restPerkiraan = m_restKode->text();
        draft.restDeskripsi = m_restNama->text();
    }
    // Marked before close(), so closeEvent neither sends zeros to the mirror nor cancels the
    // request.
    m_handedBack = true;
    const Request request = m_request;
    close();
    // After the close, so the frame's own focus move is the last one.
    request->confirm(draft);
}

// The close runs closeEvent, which cancels the request.
void Databg::batal() { close(); }

void Databg::closeEvent(QCloseEvent* event) {
    // Quiet if the request is already finished, either by the owner frame's loss or by an earlier
    // confirm or cancel.
    if (!m_handedBack && !m_request->finished) {
        // Nothing handed back: the frame's BG amounts return to nothing.
        m_request->mirror(kZero, kZero);
        m_request->cancel();
    }
    QWidget::closeEvent(event);
}

// Opens the dialog as a separate window with no parent, tied to the request's owner frame.
Databg* openDialog(const Request& request, BgSource source) {
    auto* dialog = new Databg(request, source);
    showChildWindow(dialog);
    // Opened by a key on the frame behind, it still comes in front with the keys.
    bringToFront(dialog, dialog->firstField());
    return dialog;
}

// ---------------------------------------------------------------------------
// "Pilih BG"

class Dbg : public QWidget {
public:
    // "Pilih BG": the received BGs not yet cleared, from which one is passed on to "Isi BG".
    Dbg(Request request, QWidget* parent = nullptr);
    void choose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onCurrentChanged();

    Request m_request;
    std::vector<BgListRow> m_rows;
    // Set by choose(), so the close that passes the request on does not cancel it.
    bool m_forwarded = false;
    QTreeWidget* m_grid;  // flexgrid
    QLineEdit* m_nomor;   // Text1
    // Hidden boxes holding the register number and the amount of the current row.
    QLineEdit* m_amount;  // Text2
};

Dbg::Dbg(Request request, QWidget* parent) : QWidget(parent), m_request(std::move(request)) {
    setObjectName(QStringLiteral("Dbg"));
    setWindowTitle(QStringLiteral("Pilih BG"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Daftar BG"), this));
    m_grid = new QTreeWidget(this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setRootIsDecorated(false);
    m_grid->setUniformRowHeights(true);
    m_grid->setHeaderLabels({QStringLiteral("nomor"), QStringLiteral("No. BG"), QStringLiteral("Nama Bank"),
                             QStringLiteral("Jumlah"), QStringLiteral("Tgl. Cair")});
    m_grid->header()->setStretchLastSection(false);
    m_grid->setColumnHidden(0, true);
    // Column widths are given in twips and divided by 15 to get pixels. Example: 1500 twips become
    // 100 px.
    const int twips[] = {0, 1200, 1500, 1400, 1200};
    for (int c = 1; c < 5; ++c) m_grid->setColumnWidth(c, twips[c] / 15);
    m_grid->headerItem()->setTextAlignment(3, Qt::AlignRight);
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid, 1);
    m_nomor = shownBox(this, "Text1");
    m_amount = shownBox(this, "Text2");
    m_nomor->setVisible(false);
    m_amount->setVisible(false);

    auto* buttons = new QHBoxLayout;
    // All five pick buttons are created and connected to choose(), but only the payer's own one is
    // shown.
    const QString visible = QLatin1String(buttonsOf(m_request->payer).pilih);
    for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5"}) {
        QPushButton* b = button(this, name, QStringLiteral("Pilih"));
        b->setVisible(visible == QLatin1String(name));
        connect(b, &QPushButton::clicked, this, &Dbg::choose);
        buttons->addWidget(b);
    }
    auto* cancel = button(this, "cmdbatal", QStringLiteral("Batal"));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // A refused read leaves m_rows empty, so the grid is empty and Pilih does nothing.
    guarded([&] { m_rows = bgList(m_request->db, BgList::MasukBelumCair); });
    QList<QTreeWidgetItem*> items;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const BgListRow& r = m_rows[i];
        auto* item =
            new QTreeWidgetItem(QStringList{r.nomor, r.noBg, r.bank, formatStandard(r.jumlah), showDate(r.tglCair)});
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        // The index into m_rows, which choose() reads back to get the full register row.
        item->setData(0, Qt::UserRole, int(i));
        items << item;
    }
    m_grid->addTopLevelItems(items);
    // A column narrower than its longest cheque number, bank or amount
    // widens to show it whole.
    for (int c = 1; c < 5; ++c) {
        const int designed = m_grid->columnWidth(c);
        m_grid->resizeColumnToContents(c);
        // Example: a column designed at 80 px whose contents need 120 px is widened to 120; if its
        // contents need only 60 px, it goes back to 80.
        if (m_grid->columnWidth(c) < designed) m_grid->setColumnWidth(c, designed);
    }
    connect(m_grid, &QTreeWidget::currentItemChanged, this, &Dbg::onCurrentChanged);
    connect(m_grid, &QTreeWidget::itemDoubleClicked, this, &Dbg::choose);
    // On the first shown column: on the hidden register number the arrow
    // keys would move the cursor without moving the highlight.
    if (!items.isEmpty()) m_grid->setCurrentItem(items.first(), 1);
    resize(520, 300);
    closeWithOwner(this, m_request);
}

void Dbg::onCurrentChanged() {
    const QTreeWidgetItem* item = m_grid->currentItem();
    m_nomor->setText(item ? item->text(0) : QString());
    m_amount->setText(item ? item->text(3) : QString());
}

void Dbg::choose() {
    const QTreeWidgetItem* item = m_grid->currentItem();
    if (!item) return;  // no received BG waiting: the picker stays open
    // Copied before close(), since m_rows belongs to this window.
    const BgListRow row = m_rows[size_t(item->data(0, Qt::UserRole).toInt())];
    m_forwarded = true;
    const Request request = m_request;
    close();
    Databg* dialog = openDialog(request, BgSource::FromList);
    dialog->takeListed(row);
    // Asked again after takeListed, because a listed value below the amount enables the rest pick,
    // which then takes the focus before OK.
    dialog->firstField()->setFocus();
}

bool Dbg::eventFilter(QObject* watched, QEvent* event) {
    // Enter on the grid picks the current row and is consumed.
    if (watched == m_grid && isEnterPress(event)) {
        choose();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Dbg::closeEvent(QCloseEvent* event) {
    // Closing without a choice cancels the request.
    if (!m_forwarded) m_request->cancel();
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------------------
// "BG"

class Pbg : public QWidget {
public:
    // "BG": the choice between issuing a new own BG and passing on one from the list.
    Pbg(Request request, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buatBaru();
    void ambilDaftar();

    Request m_request;
    bool m_forwarded = false;
};

Pbg::Pbg(Request request, QWidget* parent) : QWidget(parent), m_request(std::move(request)) {
    setObjectName(QStringLiteral("pbg"));
    setWindowTitle(QStringLiteral("BG"));
    setAttribute(Qt::WA_DeleteOnClose);
    const PayerButtons shown = buttonsOf(m_request->payer);
    auto* layout = new QVBoxLayout(this);

    // Builds one group box with its explanation and five buttons named for the payers; only the
    // button named by `visible` is shown, and all of them run `action`.
    auto frame = [&](const char* name, const QString& caption, const QString& text, const QString& buttonCaption,
                     std::initializer_list<const char*> names, const char* visible, void (Pbg::*action)()) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(QLatin1String(name));
        auto* v = new QVBoxLayout(box);
        auto* label = new QLabel(text, box);
        label->setWordWrap(true);
        v->addWidget(label);
        for (const char* n : names) {
            QPushButton* b = button(box, n, buttonCaption);
            b->setVisible(qstrcmp(n, visible) == 0);
            connect(b, &QPushButton::clicked, this, action);
            v->addWidget(b);
        }
        layout->addWidget(box);
    };
    frame("Frame1", QStringLiteral("Membuat BG baru"),
          QStringLiteral("Jika Anda ingin mengeluarkan / membuat BG Baru dari Bank Anda Sendiri, maka Buat BG Baru :"),
          QStringLiteral("Buat BG Baru"), {"Command2", "Command7", "Command8", "Command9", "Command10"}, shown.buatBaru,
          &Pbg::buatBaru);
    frame("Frame2", QStringLiteral("Ambil BG yang ada"),
          QStringLiteral("Jika Anda ingin menggunakan BG dari daftar BG yang Anda punya (yang belum dicairkan) untuk "
                         "melakukan transaksi, maka Ambil dari daftar :"),
          QStringLiteral("Ambil Dari Daftar"), {"Command1", "Command3", "Command4", "Command5", "Command6"},
          shown.ambilDaftar, &Pbg::ambilDaftar);
    resize(420, 260);
    closeWithOwner(this, m_request);
}

// Passes the request on to "Isi BG" for a new own BG.
void Pbg::buatBaru() {
    m_forwarded = true;
    const Request request = m_request;
    close();
    openDialog(request, BgSource::NewOwn)->firstField()->setFocus();
}

// Passes the request on to the picker, with the focus on its grid.
void Pbg::ambilDaftar() {
    m_forwarded = true;
    const Request request = m_request;
    close();
    auto* picker = new Dbg(request);
    showChildWindow(picker);
    picker->findChild<QTreeWidget*>(QStringLiteral("flexgrid"))->setFocus();
}

void Pbg::closeEvent(QCloseEvent* event) {
    // Closing without either choice cancels the request.
    if (!m_forwarded) m_request->cancel();
    QWidget::closeEvent(event);
}

}  // namespace

// Opens "Isi BG" directly for a received BG and returns the dialog; the hooks run later, when it
// closes.
QWidget* showBgReceiveDialog(Database& db, QWidget* owner, double amount, BgDialogHooks hooks) {
    // A received BG carries no passed-on mark: the payer plays no part.
    auto request = std::make_shared<BgRequest>(db, owner, BgPayer::SupplierPayment, amount, std::move(hooks));
    Databg* dialog = openDialog(request, BgSource::Received);
    dialog->firstField()->setFocus();
    return dialog;
}

QWidget* showBgChooser(Database& db, QWidget* owner, BgPayer payer, double amount, BgDialogHooks hooks) {
    auto request = std::make_shared<BgRequest>(db, owner, payer, amount, std::move(hooks));
    auto* chooser = new Pbg(request);
    showChildWindow(chooser);
    // The focus and the front position go to the payer's "Buat BG Baru" button; the chooser is
    // returned before any hook has run.
    if (QWidget* first = chooser->findChild<QPushButton*>(QLatin1String(buttonsOf(payer).buatBaru))) {
        first->setFocus();
        bringToFront(chooser, first);
    }
    return chooser;
}

}  // namespace bx
