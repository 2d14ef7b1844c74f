/*
 * Builds and drives the frame for a receivable or payable entered by hand, one class for both
 * twins; ManualFrameWording supplies the names, captions, kind and party. The constructor lays out
 * the head rows, the line grid, the means options, the optional job box, the total and the
 * buttons, then wires keys and signals; ready and readyJob set up a new item with freshly drawn
 * numbers. linesTotal sums the grid. recomputeTotal shows that sum, and onBg uses it as the BG
 * amount. Choosing a means leaves m_bank or m_bg set, and onSimpan gathers the head, lines, means
 * and job into a ManualItemDocument for saveManualItem. Each picker or dialog callback holds a
 * QPointer and does nothing once the frame is gone.
 */
#include "receivables/ui/manual_frame.h"

#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "cashbank/ui/tkas.h"
#include "core/doc_number.h"
#include "core/settings.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/typed_code.h"
#include "platform/ui/widgets.h"
#include "platform/values.h"
#include "receivables/receipt_print.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bx {

namespace {

// The two columns of the lines, and a narrow one where "X" stands level
// with the editors.
enum ManualColumn { ManualColKet = 0, ManualColJumlah = 1, ManualColRemove = 2 };

}  // namespace

ManualFrame::ManualFrame(Database& db, ManualFrameWording wording, Hooks hooks, QWidget* parent)
    : QGroupBox(wording.frameTitle, parent), m_db(db), m_w(std::move(wording)), m_hooks(std::move(hooks)) {
    setObjectName(m_w.frameName);
    // The frame's own names: the stem and the twin's letter.
    const auto own = [this](const char* stem) { return (QLatin1String(stem) + m_w.letter).toLatin1(); };
    auto* body = new QVBoxLayout(this);

    // The names live in named QByteArrays so the constData pointers in HeadRowNames stay valid
    // while addHeadRows runs.
    const QByteArray nomorName = own("txtnomor"), dateName = own("DTPicker1"), dateText = own("Text5"),
                     kodeName = own("txtkode"), pickName = own("Command1"), namaName = own("txtnama"),
                     ketName = own("tket");
    HeadRowNames names{nomorName.constData(), dateName.constData(), dateText.constData(), kodeName.constData(),
                       pickName.constData(),  namaName.constData(), ketName.constData(),  m_w.partyCaption};
    names.nomorCaption = QStringLiteral("No. Transaksi");
    names.pickCaption = QStringLiteral("q");
    names.pickWidth = 28;
    names.nomorReadOnly = true;
    names.kodeWidth = 90;
    const HeadRows head = addHeadRows(this, names);
    m_nomor = head.nomor;
    m_date = head.date;
    m_dateText = head.dateText;
    m_kode = head.kode;
    m_pick = head.pick;
    m_nama = head.nama;
    m_ket = head.ket;
    // The due date beside the date, the reference beside the remark.
    m_due = datePicker(this, "DTPicker2");
    m_dueText = box(this, "Text3", true);
    m_ref = box(this, own("txtref").constData());
    // The two shown date boxes are at least 90 pixels wide.
    for (QLineEdit* shown : {m_dateText, m_dueText}) shown->setMinimumWidth(90);
    selectOnFocus(m_ref);
    head.grid->addWidget(label(this, nullptr, QStringLiteral("Jatuh Tempo")), 1, 4);
    auto* dueRow = new QHBoxLayout;
    dueRow->addWidget(m_dueText);
    dueRow->addWidget(m_due);
    head.grid->addLayout(dueRow, 1, 5);
    head.grid->addWidget(label(this, nullptr, QStringLiteral("No. Ref.")), 2, 4);
    head.grid->addWidget(m_ref, 2, 5);
    head.grid->setColumnStretch(3, 1);
    body->addLayout(head.grid);
    body->addSpacing(4);

    using Col = LineGrid::Column;
    // KETERANGAN is 300 wide and JUMLAH is 100 wide. The third column has no heading, is 28 wide
    // and holds the "X" remove button, which is why it is ManualColRemove.
    m_grid = new LineGrid(own("flexgrid"),
                          {Col::text(QStringLiteral("KETERANGAN"), own("txtket"), 300, 3),
                           Col::amount(QStringLiteral("JUMLAH"), own("txtjumlah"), 100, 1), Col::shown(QString(), 28)},
                          this);
    m_grid->addRemoveButton(own("tombol"), QStringLiteral("X"), ManualColRemove);
    m_grid->shadeEvenLines();
    body->addWidget(m_grid, 1);
    body->addSpacing(8);  // room for the means' caption below the grid

    auto* lower = new QHBoxLayout;
    const QByteArray frame2 = own("Frame2"), optkas = own("optkas"), optbank = own("optbank"), optbg = own("optbg");
    const PaymentOptions means = paymentOptions(this,
                                                {frame2.constData(), QStringLiteral("Metode Bayar"), optkas.constData(),
                                                 optbank.constData(), optbg.constData()},
                                                Qt::Horizontal);
    m_optkas = means.kas;
    m_optbank = means.bank;
    m_optbg = means.bg;
    lower->addWidget(means.group);
    // The job box is built only when the wording asks for it; otherwise every m_job* pointer stays
    // null. readyJob, enter, onSimpan and the wiring below each check m_jobFrame or m_jobTick
    // before using them. The box starts hidden, and enter shows it according to the setting.
    if (m_w.jobCosting) {
        m_jobFrame = group(this, "FraJobCosting", QStringLiteral("Job Costing"));
        auto* job = new QGridLayout(m_jobFrame);
        m_jobTick = new QCheckBox(QStringLiteral("Pilih Alokasi Biaya (Job Costing)"), m_jobFrame);
        m_jobTick->setObjectName(QStringLiteral("chkPilihAlokasi1"));
        m_jobPick = button(m_jobFrame, "cmdpilih", QStringLiteral("&Pilih"));
        m_jobKode = box(m_jobFrame, "txtKdJob", true);
        m_jobNama = box(m_jobFrame, "txtNamaJob", true);
        m_jobNomor = box(m_jobFrame, "txtnomor1", true);
        m_jobKode->setMaximumWidth(100);
        job->addWidget(m_jobTick, 0, 0, 1, 2);
        job->addWidget(m_jobPick, 0, 2);
        job->addWidget(m_jobNomor, 0, 3);
        job->addWidget(m_jobKode, 1, 0);
        job->addWidget(m_jobNama, 1, 1, 1, 3);
        m_jobFrame->setVisible(false);
        lower->addWidget(m_jobFrame, 1);
    }
    // Without the job box, this stretch pushes the total to the right. With the box, the box
    // itself takes the spare width (stretch 1 above).
    lower->addStretch(m_w.jobCosting ? 0 : 1);
    lower->addWidget(label(this, nullptr, QStringLiteral("Total ")));
    m_total = box(this, own("txttotal").constData());
    m_total->setReadOnly(true);
    fitAmountBox(m_total);
    lower->addWidget(m_total);
    body->addLayout(lower);

    auto* buttons = new QHBoxLayout;
    m_simpan = button(this, own("cmdsimpan").constData(), QStringLiteral("&Simpan"));
    m_cetak = button(this, "Command3", QStringLiteral("&Cetak"));
    QPushButton* baru = button(this, "Command4", QStringLiteral("Transaksi &Baru"));
    // The Keluar button's name comes whole from the wording, not from the stem and the letter.
    QPushButton* keluar = button(this, m_w.keluarName.toLatin1().constData(), QStringLiteral("&Keluar"));
    buttons->addStretch(1);
    for (QPushButton* b : {m_simpan, m_cetak, baru, keluar}) buttons->addWidget(b);
    body->addLayout(buttons);

    // Tab: the party, the remark, the reference, the due date, the lines,
    // the means.
    setTabOrder(m_kode, m_pick);
    setTabOrder(m_pick, m_ket);
    setTabOrder(m_ket, m_ref);
    setTabOrder(m_ref, m_due);
    // Tab runs from the due date through the grid's editors to the Kas option.
    m_grid->chainTabOrder(m_due, m_optkas);

    connect(m_pick, &QPushButton::clicked, this, [this] { pickParty(); });
    followDateUnseen(m_due, m_dueText);
    connect(m_optkas, &QRadioButton::clicked, this, [this] { onKas(); });
    connect(m_optbank, &QRadioButton::clicked, this, [this] { onBank(); });
    connect(m_optbg, &QRadioButton::clicked, this, [this] { onBg(); });
    // Enter in KETERANGAN goes to the amount editor. Enter in JUMLAH starts a new line only when
    // enterAmount accepts the amount; otherwise the focus stays on the amount.
    m_grid->setEnterHandler([this](int column) {
        if (column == ManualColKet) return LineGrid::Next::NextEditor;
        return enterAmount() ? LineGrid::Next::NextLine : LineGrid::Next::Stay;
    });
    m_grid->setTotalsFollow([this] { recomputeTotal(); });
    // The total is also recomputed on each keystroke in the amount editor, not only when the grid
    // reports a change.
    connect(m_grid->editor(ManualColJumlah), &QLineEdit::textEdited, this, [this] { recomputeTotal(); });
    connect(m_simpan, &QPushButton::clicked, this, [this] { onSimpan(); });
    connect(m_cetak, &QPushButton::clicked, this, [this] { onCetak(); });
    connect(baru, &QPushButton::clicked, this, [this] {
        // When mayStartAfresh refuses, the item on screen is left exactly as it is.
        if (!mayStartAfresh(this)) return;
        ready();
        readyJob();
        markTypedClean(this);  // a new item: only what is typed from here on asks
        m_kode->setFocus();
    });
    connect(keluar, &QPushButton::clicked, this, [this] {
        // Keluar only calls the screen's hook, and does nothing when the screen gave none.
        if (m_hooks.keluar) m_hooks.keluar();
    });
    if (m_jobTick) {
        // The job pick button is enabled exactly while the tick is on.
        connect(m_jobTick, &QCheckBox::toggled, m_jobPick, &QPushButton::setEnabled);
        connect(m_jobPick, &QPushButton::clicked, this, [this] { pickJob(); });
    }
    for (QLineEdit* e : {m_kode, m_ket, m_ref}) e->installEventFilter(this);
    // A code typed and left by Tab, a click or an access key is looked up as
    // on Enter, without the picker; an empty box takes back the code shown.
    fillsWhenFinished(m_kode, m_w.partyCaption, [this](const QString& typed) {
        // A typed code is looked up without opening the picker. An emptied box gets back the code
        // it held when it took the focus, and is accepted.
        if (!typed.isEmpty()) return enterCode(false);
        m_kode->setText(m_shownKode);
        return true;
    });
    m_due->installEventFilter(this);

    // The dates start at today and stay as chosen from one item to the next.
    m_date->setDate(clock::today());
    m_due->setDate(clock::today());
    m_dateText->setText(showDate(m_date->date()));
    m_dueText->setText(showDate(m_due->date()));
    ready();
    readyJob();
}

ManualFrame::~ManualFrame() {
    // m_bgDialog is a QPointer, so a dialog that has already been destroyed is skipped.
    if (m_bgDialog) m_bgDialog->close();
}

QString ManualFrame::prefix() const {
    // The prefix is handed to docNumber by ready: RN for a receivable, PN for a payable.
    return m_w.kind == ManualKind::Receivable ? QStringLiteral("RN") : QStringLiteral("PN");
}

// --- Readying ----------------------------------------------------------------------

void ManualFrame::ready() {
    // Ticking Kas and running onKas drops any bank or BG choice and tells the screen that Kas is
    // chosen with no bank.
    m_grid->clearLines();
    m_optkas->setChecked(true);
    onKas();
    // If drawing the number fails, the previous number stays in the box.
    guarded([&] { m_nomor->setText(docNumber(m_db, prefix())); });
    m_dueText->setText(showDate(m_due->date()));
    m_kode->clear();
    m_nama->clear();
    m_ket->clear();
    m_ref->setText(QStringLiteral("-"));
    m_total->setText(m_w.zeroTotal);
    // Save is open and Print is shut until a save succeeds.
    m_simpan->setEnabled(true);
    m_cetak->setEnabled(false);
}

void ManualFrame::readyJob() {
    if (!m_jobFrame) return;
    // Each new item draws its own job-cost number with the "JC" prefix.
    guarded([&] { m_jobNomor->setText(docNumber(m_db, QStringLiteral("JC"))); });
    m_jobTick->setChecked(false);
    m_jobPick->setEnabled(false);
    m_jobKode->clear();
    m_jobNama->clear();
}

void ManualFrame::enter() {
    ready();
    if (m_jobFrame) {
        bool on = false;
        // The setting is read each time the mode is entered; if reading fails, `on` stays false
        // and the job box is hidden.
        guarded([&] { on = settingOn(m_db, QStringLiteral("jobcosting")); });
        m_jobFrame->setVisible(on);
        // The job chosen stays across items, so the pick button is brought back in line with the
        // tick.
        m_jobPick->setEnabled(m_jobTick->isChecked());
    }
    m_kode->setFocus();
}

// --- Party -----------------------------------------------------------------------------

void ManualFrame::takeParty(const PickedParty& p) {
    m_kode->setText(p.kode);
    // The code is marked as not edited by the user, since it came from the picker or a lookup.
    m_kode->setModified(false);
    m_nama->setText(p.nama);
    m_ket->setFocus();
}

bool ManualFrame::enterCode(bool viaEnter) {
    const QString typed = m_kode->text().trimmed();
    std::optional<PickedParty> party;
    // Only a non-empty code is looked up. A failed lookup returns false without opening the
    // picker.
    if (!typed.isEmpty() && !guarded([&] { party = readOpenParty(m_db, m_w.party, typed); })) return false;
    if (party) {
        takeParty(*party);
        return true;
    }
    // No such code (or none typed): Enter chooses from the picker; leaving
    // the box refuses it (fillsWhenFinished).
    if (viaEnter) pickParty();
    return false;
}

void ManualFrame::pickParty() {
    QPointer<ManualFrame> self(this);
    // The picker may outlive the frame; the hand-back then does nothing but still reports Done.
    const PartyPicker::HandBack handBack = [self](const PickedParty& p) {
        if (!self) return Pick::Done;
        self->takeParty(p);
        return Pick::Done;
    };
    // A customer picker is shown for customer parties, and a supplier picker for all others.
    if (m_w.party == PartyKind::Customer)
        showCustomerPicker(m_db, QStringLiteral("command2"), handBack);
    else
        showSupplierPicker(m_db, QStringLiteral("command2"), handBack);
}

// --- Means -----------------------------------------------------------------------------

void ManualFrame::chooseMeans(int index) {
    // Index 1 is Bank, 2 is BG, and any other value is Kas; for example, chooseMeans(5) ticks Kas.
    // setChecked does not emit clicked, so the matching handler is called directly.
    QRadioButton* chosen = index == 1 ? m_optbank : index == 2 ? m_optbg : m_optkas;
    chosen->setChecked(true);
    if (index == 1)
        onBank();
    else if (index == 2)
        onBg();
    else
        onKas();
}

void ManualFrame::onKas() {
    m_bank = {};
    m_bg = {};
    if (m_bgDialog) m_bgDialog->close();
    if (m_hooks.meansShown) m_hooks.meansShown(0);
    if (m_hooks.bankShown) m_hooks.bankShown(QString());
}

void ManualFrame::onBank() {
    // Bank drops any BG draft but keeps the earlier bank until the picker hands a new one back.
    m_bg = {};
    if (m_bgDialog) m_bgDialog->close();
    if (m_hooks.meansShown) m_hooks.meansShown(1);
    pickBank();
}

void ManualFrame::pickBank() {
    QPointer<ManualFrame> self(this);
    showBankPicker(
        m_db, QStringLiteral("Command2"),
        [self](const BankRecord& bank) {
            if (!self) return;
            // The stored bank is what onSimpan saves; the screen's bank box shows the bank's name.
            self->m_bank = chosenBankOf(bank);
            if (self->m_hooks.bankShown) self->m_hooks.bankShown(bank.nama);
        },
        this);
}

void ManualFrame::onBg() {
    // If a pending line cannot be committed, the method stops before any means state changes.
    if (!m_grid->commitPending()) return;
    recomputeTotal();
    const double total = linesTotal();
    // A BG needs an amount. For example, with a total of 0 the message is shown and the frame
    // falls back to Kas.
    if (moneyIsZero(total)) {
        showMessage(manual_message::ZeroForBg, pesan());
        m_optkas->setChecked(true);
        onKas();
        return;
    }
    // Any earlier bank, draft or dialog is dropped before the new dialog opens, and the screen is
    // told BG with no bank.
    m_bank = {};
    m_bg = {};
    if (m_bgDialog) m_bgDialog->close();
    if (m_hooks.meansShown) m_hooks.meansShown(2);
    if (m_hooks.bankShown) m_hooks.bankShown(QString());
    QPointer<ManualFrame> self(this);
    BgDialogHooks hooks;
    // Only a confirmed draft is stored in m_bg. Focus then moves to Simpan.
    hooks.confirmed = [self](const BgDraft& draft) {
        if (!self) return;
        self->m_bg = draft;
        self->m_simpan->setFocus();
    };
    // A receivable pays a BG out (a new own one, or a received one passed
    // on); a payable takes one in.
    m_bgDialog = m_w.kind == ManualKind::Receivable
                     ? showBgChooser(m_db, this, BgPayer::ManualReceivable, total, std::move(hooks))
                     : showBgReceiveDialog(m_db, this, total, std::move(hooks));
}

// --- Lines -----------------------------------------------------------------------------

bool ManualFrame::enterAmount() {
    QLineEdit* editor = m_grid->editor(ManualColJumlah);
    const QString typed = editor->text().trimmed();
    // An empty amount counts as 0, so the zero check below refuses it. Text that does not parse is
    // refused with the line's row in the message.
    const std::optional<double> amount = typed.isEmpty() ? std::optional<double>(0.0) : parseAmount(typed);
    if (!amount) {
        showMessage(QStringLiteral("Jumlah pada baris %1 bukan angka yang benar !").arg(m_grid->row()), pesan());
        m_grid->focusEditor(ManualColJumlah);
        return false;
    }
    if (moneyIsZero(*amount)) {
        showMessage(manual_message::AmountNeeded, pesan());
        m_grid->focusEditor(ManualColJumlah);
        return false;
    }
    return true;
}

double ManualFrame::linesTotal() const {
    double total = 0;
    // Lines are numbered from 1 to count. An amount that numberTaken cannot read adds 0, and the
    // sum is rounded as money.
    for (int line = 1; line <= m_grid->count(); ++line)
        total += numberTaken(m_grid->cell(line, ManualColJumlah), NumberKind::LineAmount).value_or(0);
    return cleanMoney(roundMoney(total));
}

void ManualFrame::recomputeTotal() {
    const double total = linesTotal();
    // A zero total shows the wording's zeroTotal instead of the standard format.
    m_total->setText(moneyIsZero(total) ? m_w.zeroTotal : formatStandard(total));
}

// --- Save and print --------------------------------------------------------------------

void ManualFrame::onSimpan() {
    // A job is charged only when the box exists, is visible and is ticked. An empty code or name,
    // or "-", is refused before anything is gathered.
    const bool chargeJob = m_jobFrame && m_jobFrame->isVisible() && m_jobTick->isChecked();
    if (chargeJob) {
        const QString kode = m_jobKode->text().trimmed(), nama = m_jobNama->text().trimmed();
        if (kode.isEmpty() || nama.isEmpty() || kode == QLatin1String("-") || nama == QLatin1String("-")) {
            showMessage(manual_message::NoJob);
            m_jobPick->setFocus();
            return;
        }
    }
    // A line typed without Enter counts as the grid shows it.
    if (!m_grid->commitPending()) return;
    recomputeTotal();
    ManualItemDocument d;
    d.nomor = m_nomor->text().trimmed();
    d.tanggal = m_date->date();
    d.jatuhTempo = m_due->date();
    d.kode = m_kode->text().trimmed();
    d.nama = m_nama->text();
    d.noRef = m_ref->text();
    d.keterangan = m_ket->text();
    // Each line keeps its text; an amount parseAmount cannot read is saved as 0.
    for (int line = 1; line <= m_grid->count(); ++line)
        d.lines.push_back(
            {m_grid->cell(line, ManualColKet), parseAmount(m_grid->cell(line, ManualColJumlah)).value_or(0)});
    // The means follows the ticked option, with Cash when neither Bank nor BG is ticked.
    d.means = m_optbank->isChecked() ? SettlementMeans::Bank
              : m_optbg->isChecked() ? SettlementMeans::Bg
                                     : SettlementMeans::Cash;
    d.bank = m_bank;
    d.bg = m_bg;
    if (chargeJob) {
        d.chargeJob = true;
        d.kodeJob = m_jobKode->text().trimmed();
        d.jobCostNomor = m_jobNomor->text().trimmed();
    }
    SavedManualItem saved;
    // If the save fails, Save stays enabled and nothing is marked saved.
    if (!guarded([&] { saved = saveManualItem(m_db, m_w.kind, d); })) return;
    // The screen takes the number the save returns, which replaces the one drawn by ready.
    m_nomor->setText(saved.nomor);
    if (!saved.jobCostNomor.isEmpty()) m_jobNomor->setText(saved.jobCostNomor);
    // After a save the grid and the typing are marked clean, Save is shut and Print opens. The
    // next item needs "Transaksi Baru".
    m_grid->markSaved();
    markTypedClean(this);
    showMessage(manual_message::Saved, pesan());
    m_simpan->setEnabled(false);
    m_cetak->setEnabled(true);
    m_cetak->setFocus();
}

void ManualFrame::onCetak() {
    // Print reads the number from the box, which after a save holds the saved number.
    const QString nomor = m_nomor->text().trimmed();
    guarded([&] {
        report::DocumentPrint p =
            m_w.kind == ManualKind::Receivable ? manualReceivableSlip(m_db, nomor) : manualPayableSlip(m_db, nomor);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    });
}

void ManualFrame::pickJob() {
    // Without a registered job picker, the Pilih button does nothing.
    if (!jobPickerRegistered()) return;
    QPointer<ManualFrame> self(this);
    showRegisteredJobPicker(m_db, QStringLiteral("cmdPilihHtg"), [self](const QString& kode, const QString& nama) {
        if (!self) return;
        self->m_jobKode->setText(kode);
        self->m_jobNama->setText(nama);
    });
}

// --- Keys --------------------------------------------------------------------------------

bool ManualFrame::eventFilter(QObject* watched, QEvent* event) {
    // The party's code: a code typed is looked up when the box is left, as
    // on Enter but without the picker.
    if (watched == m_kode && event->type() == QEvent::FocusIn) m_shownKode = m_kode->text().trimmed();
    // Every event other than a key press goes on to the base class.
    if (event->type() != QEvent::KeyPress) return QGroupBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter in the code box looks the code up and opens the picker for an unknown code. The key is
    // consumed.
    if (watched == m_kode && isEnterKey(key)) {
        enterCode(true);
        return true;
    }
    // Enter in the remark, the reference or the due date moves on as Tab would.
    if (isEnterKey(key) && (watched == m_ket || watched == m_ref || watched == m_due)) {
        tabOn(static_cast<QWidget*>(watched));
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace bx
