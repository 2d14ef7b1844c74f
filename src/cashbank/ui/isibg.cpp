/*
 * Builds the hand-entry form for one BG and stores it through saveManualBg. The two kind buttons
 * drive chooseKind, which sets the number prefix, shows either the customer or the supplier pick
 * button, relabels the party and forms a fresh document number. Each date is a text box kept in
 * step with a calendar picker in dd/MM/yyyy. A save copies every field as typed into a ManualBg;
 * only when it succeeds is the form emptied, turned back to a received BG with a new number and
 * marked clean.
 */
#include "cashbank/ui/isibg.h"

#include "cashbank/bg_register.h"
#include "core/doc_number.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/widgets.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace bx {
namespace {

// One format for both pickers' display and the text boxes they write into, so a box and its picker
// read alike.
const QString kIsibgDateFormat = QStringLiteral("dd/MM/yyyy");

}  // namespace

Isibg::Isibg(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Isibg"));
    setWindowTitle(QStringLiteral("Isi Data BG"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Isi BG"), this);
    auto* form = new QFormLayout(frame);
    m_nomor = box(frame, "nomor");
    // The number comes from chooseKind and is never typed, so the box also takes no focus.
    m_nomor->setReadOnly(true);
    m_nomor->setFocusPolicy(Qt::NoFocus);
    m_ref = box(frame, "txtref");
    form->addRow(QStringLiteral("Nomor"), m_nomor);
    form->addRow(QStringLiteral("No. Ref."), m_ref);
    auto* kind = new QGroupBox(QStringLiteral("Jenis BG"), frame);
    auto* kindRow = new QHBoxLayout(kind);
    m_masuk = new QRadioButton(QStringLiteral("BG Masuk"), kind);
    m_masuk->setObjectName(QStringLiteral("Option1"));
    m_keluar = new QRadioButton(QStringLiteral("BG Keluar"), kind);
    m_keluar->setObjectName(QStringLiteral("Option2"));
    kindRow->addWidget(m_masuk);
    kindRow->addWidget(m_keluar);
    form->addRow(kind);
    m_kode = box(frame, "txtkode");
    m_kode->setReadOnly(true);
    m_nama = box(frame, "txtnama");
    m_nama->setReadOnly(true);
    m_pickCustomer = new QPushButton(QString(), frame);
    m_pickCustomer->setObjectName(QStringLiteral("Command3"));
    m_pickCustomer->setMaximumWidth(28);
    m_pickSupplier = new QPushButton(QStringLiteral("q"), frame);
    m_pickSupplier->setObjectName(QStringLiteral("Command4"));
    m_pickSupplier->setMaximumWidth(28);
    auto* partyRow = new QHBoxLayout;
    partyRow->addWidget(m_kode);
    partyRow->addWidget(m_pickCustomer);
    partyRow->addWidget(m_pickSupplier);
    partyRow->addWidget(m_nama, 1);
    m_partyLabel = new QLabel(QStringLiteral("Pelanggan"), frame);
    m_partyLabel->setObjectName(QStringLiteral("Label7"));
    form->addRow(m_partyLabel, partyRow);
    m_noBg = box(frame, "txtnomor");
    m_bank = box(frame, "txtbank");
    m_jumlah = box(frame, "txtjumlah");
    m_jumlah->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("No. BG"), m_noBg);
    form->addRow(QStringLiteral("Nama Bank"), m_bank);
    form->addRow(QStringLiteral("Nilai BG"), m_jumlah);
    const QDate today = clock::today();
    m_terima = box(frame, "Text1");
    // With click focus only, Tab and Enter pass over the picker and stop at the text box beside
    // it.
    m_terimaPicker = new DateBox(today, frame);
    m_terimaPicker->setObjectName(QStringLiteral("DTPicker1"));
    m_terimaPicker->setCalendarPopup(true);
    m_terimaPicker->setDisplayFormat(kIsibgDateFormat);
    m_terimaPicker->setFocusPolicy(Qt::ClickFocus);
    m_cair = box(frame, "text2");
    m_cairPicker = new DateBox(today, frame);
    m_cairPicker->setObjectName(QStringLiteral("DTPicker2"));
    m_cairPicker->setCalendarPopup(true);
    m_cairPicker->setDisplayFormat(kIsibgDateFormat);
    m_cairPicker->setFocusPolicy(Qt::ClickFocus);
    auto* terimaRow = new QHBoxLayout;
    terimaRow->addWidget(m_terima);
    terimaRow->addWidget(m_terimaPicker);
    auto* cairRow = new QHBoxLayout;
    cairRow->addWidget(m_cair);
    cairRow->addWidget(m_cairPicker);
    form->addRow(QStringLiteral("Tgl. Terima"), terimaRow);
    form->addRow(QStringLiteral("Tgl. Cair"), cairRow);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Simpan"), this);
    save->setObjectName(QStringLiteral("Command1"));
    auto* quit = new QPushButton(QStringLiteral("Keluar"), this);
    quit->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(save);
    buttons->addWidget(quit);
    layout->addLayout(buttons);

    // Both dates start at today; afterwards each box follows its picker's dateChanged, while text
    // typed into a box is not passed back to its picker.
    m_terima->setText(today.toString(kIsibgDateFormat));
    m_cair->setText(today.toString(kIsibgDateFormat));
    connect(m_terimaPicker, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { m_terima->setText(d.toString(kIsibgDateFormat)); });
    connect(m_cairPicker, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { m_cair->setText(d.toString(kIsibgDateFormat)); });
    // Only the button that turns on reacts, so one change of kind runs chooseKind once, not again
    // for the button turning off.
    connect(m_masuk, &QRadioButton::toggled, this, [this](bool on) {
        if (on) chooseKind();
    });
    connect(m_keluar, &QRadioButton::toggled, this, [this](bool on) {
        if (on) chooseKind();
    });
    // Both buttons share pickParty, which chooses supplier or customer from the checked kind, not
    // from the button pressed.
    connect(m_pickCustomer, &QPushButton::clicked, this, &Isibg::pickParty);
    connect(m_pickSupplier, &QPushButton::clicked, this, &Isibg::pickParty);
    connect(save, &QPushButton::clicked, this, &Isibg::simpan);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);

    // The party's row as it reads: code, its pickers, name.
    setTabOrder(m_kode, m_pickCustomer);
    setTabOrder(m_pickCustomer, m_pickSupplier);
    setTabOrder(m_pickSupplier, m_nama);
    setTabOrder(m_ref, m_noBg);
    setTabOrder(m_noBg, m_bank);
    setTabOrder(m_bank, m_jumlah);
    setTabOrder(m_jumlah, m_terima);
    setTabOrder(m_terima, m_cair);
    setTabOrder(m_cair, save);
    setTabOrder(save, quit);
    installEnterAsTab(this);
    // After Enter-as-Tab, so these boxes see their Enter first.
    m_noBg->installEventFilter(this);
    m_jumlah->installEventFilter(this);
    makeNumberBox(m_jumlah);  // the BG's value: an amount read one way
    // The form opens as a received BG, with the GM prefix and its number.
    m_masuk->setChecked(true);
    chooseKind();
    m_ref->setFocus();
}

void Isibg::chooseKind() {
    const bool keluar = m_keluar->isChecked();
    // GM for a received BG, GK for an issued one; formNumber hands this prefix to docNumber.
    m_prefix = keluar ? QStringLiteral("GK") : QStringLiteral("GM");
    m_pickCustomer->setVisible(!keluar);
    m_pickSupplier->setVisible(keluar);
    m_partyLabel->setText(keluar ? QStringLiteral("Pemasok") : QStringLiteral("Pelanggan"));
    formNumber();
}

void Isibg::formNumber() { m_nomor->setText(docNumber(m_db, m_prefix)); }

void Isibg::pickParty() {
    // The picker calls back later, maybe after this form is gone; the QPointer makes the hand-back
    // do nothing then.
    QPointer<Isibg> self(this);
    const auto handBack = [self](const PickedParty& p) {
        if (!self) return Pick::Done;
        self->m_kode->setText(p.kode);
        self->m_nama->setText(p.nama);
        // Enter in No. BG jumps to the pick button and the pick returns the focus to the bank
        // name, so the party is taken between those two fields.
        self->m_bank->setFocus();
        return Pick::Done;
    };
    if (m_keluar->isChecked())
        showSupplierPicker(m_db, QStringLiteral("Command5"), handBack);
    else
        showCustomerPicker(m_db, QStringLiteral("Command5"), handBack);
}

bool Isibg::eventFilter(QObject* watched, QEvent* event) {
    // Selected through a zero-delay timer so the selection is made after the focus change has been
    // handled, leaving the whole amount ready to be typed over.
    if (watched == m_jumlah && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_jumlah, [e = m_jumlah] { e->selectAll(); });
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == m_noBg) {
            // On to the party's pick button of the chosen kind.
            (m_pickCustomer->isVisible() ? m_pickCustomer : m_pickSupplier)->setFocus();
            return true;
        }
        if (enter && watched == m_jumlah) {
            // A value parseTyped can read is shown again through formatStandard; text it cannot
            // read is left as typed.
            if (const auto v = parseTyped(m_jumlah->text())) m_jumlah->setText(formatStandard(*v));
            return false;  // Enter then moves on
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Isibg::simpan() {
    ManualBg bg;
    // Every field goes to the register as text, exactly as it stands in its box; the amount and
    // dates are not converted here.
    bg.keluar = m_keluar->isChecked();
    bg.nomor = m_nomor->text();
    bg.noRef = m_ref->text();
    bg.noBg = m_noBg->text();
    bg.bank = m_bank->text();
    bg.jumlah = m_jumlah->text();
    bg.tglTerima = m_terima->text();
    bg.tglCair = m_cair->text();
    bg.kode = m_kode->text();
    bg.nama = m_nama->text();
    // When the save fails, everything typed stays in the form, so it can be corrected and saved
    // again.
    if (!guarded([&] { saveManualBg(m_db, bg); })) return;
    m_ref->clear();
    m_noBg->clear();
    m_bank->clear();
    m_kode->clear();
    m_nama->clear();
    // The two dates are not cleared and carry over to the next entry.
    m_jumlah->clear();
    // Back to a received BG with a new number: when Option1 is already checked, toggled would not
    // fire, so chooseKind is called directly; otherwise checking Option1 fires toggled, which
    // calls it.
    if (m_masuk->isChecked())
        chooseKind();
    else
        m_masuk->setChecked(true);
    markTypedClean(this);  // stored: the emptied form asks nothing
    m_ref->setFocus();
}

}  // namespace bx
