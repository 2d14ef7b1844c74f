/*
 * Entry form for one customer or supplier record, with m_customer picking the captions, the
 * customer-only boxes (barcode, NIK, salesman, voucher) and how closing reopens a list. The
 * constructor builds the form and leaves it in new-record mode through startNew. startCorrection
 * loads a stored record and swaps Simpan for Update. typed() gathers every box into a PartyEntry
 * for save() or update(), and keysToRefused pairs the captions a refusal names with their boxes.
 * The event filter handles select-on-entry, reformatting the credit limit, Enter on the date
 * picker and the address, the salesman lookup and the duplicate-code check.
 */
#include "masterdata/ui/party_entry.h"

#include "core/action_rights.h"
#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "core/ui/screen_rights.h"
#include "ledger/ui/account_box.h"
#include "masterdata/salesmen.h"
#include "masterdata/ui/master_events.h"
#include "masterdata/ui/salesmen_screens.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_code.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace bx {
namespace {

// Start text of most optional boxes, restored by clearForNext. The customer's NPWP uses it too,
// while the supplier's starts empty.
const QString kDash = QStringLiteral("-");

}  // namespace

// Creates a line edit owned by this screen with the given object name; an empty hint leaves it
// without a tooltip.
QLineEdit* PartyEntryScreen::addBox(const char* name, const QString& start, const QString& hint) {
    auto* e = new QLineEdit(start, this);
    e->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) e->setToolTip(hint);
    return e;
}

// m_customer caches kind == Customer for the many branches below, while the data-layer calls pass
// m_kind.
PartyEntryScreen::PartyEntryScreen(Database& db, PartyKind kind, QWidget* parent)
    : QWidget(parent), m_db(db), m_kind(kind), m_customer(kind == PartyKind::Customer) {
    setObjectName(m_customer ? QStringLiteral("Isipelanggan") : QStringLiteral("IsiPemasok"));
    const QString title = m_customer ? QStringLiteral("Isi Data Pelanggan") : QStringLiteral("Isi Data Pemasok");
    setWindowTitle(title);

    m_kode = addBox("txtkode", {},
                    m_customer ? QStringLiteral("Masukkan Kode pelanggan disini, bisa Angka atau Huruf (harus di isi)")
                               : QStringLiteral("Masukkan kode pemasok disini (harus diisi) "));
    m_nama = addBox("txtnama", {},
                    m_customer ? QStringLiteral("Masukkan nama pelanggan disini ( nama perusahaan)")
                               : QStringLiteral("Masukkan nama pemasok disini (nama perusahaan) "));
    // Only the supplier's date box gets a tooltip; the customer's stays without one.
    m_tanggal = addBox(
        "txttanggal", {},
        m_customer ? QString() : QStringLiteral("Pilih tanggal registrasi dengan menekan tombol sebalah kanan "));
    // The box mirrors the date picker; the keyboard goes to the picker.
    m_tanggal->setReadOnly(true);
    m_tanggal->setFocusPolicy(Qt::NoFocus);
    m_picker = new DateBox(this);
    m_picker->setObjectName(QStringLiteral("DTPicker1"));
    m_picker->setCalendarPopup(true);
    m_picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_limit =
        addBox("txtbataskredit", QStringLiteral("0.00"),
               m_customer ? QStringLiteral("Masukkan batas kredit pelanggan tersebut. ( jika tidak ada tulis angka 0) ")
                          : QStringLiteral("Masukkan batas kredit disini (jika tidak ada isi dengan angka 0) "));
    m_limit->setAlignment(Qt::AlignRight);
    // The days from an invoice to its due date: a credit sale or purchase
    // left owing falls due by them unless a due date is typed.
    m_termin =
        addBox("txttermin", QStringLiteral("0"),
               m_customer ? QStringLiteral("Jumlah hari dari faktur penjualan sampai jatuh tempo (0: hari itu juga)")
                          : QStringLiteral("Jumlah hari dari faktur pembelian sampai jatuh tempo (0: hari itu juga)"));
    m_termin->setAlignment(Qt::AlignRight);
    m_keterangan = addBox("txtketerangan", kDash);
    m_perkiraan =
        addBox("txtperkiraan", {},
               m_customer ? QStringLiteral("Pilih nomer perkiraan PIUTANG dengan menekan tombol sebelah kanan ")
                          : QStringLiteral("Pilih nomer perkiraan hutang dengan menekan tombol sebelah kanan "));
    m_deskripsi = addBox("deskripsi", {});
    m_accountButton = new QPushButton(QStringLiteral("..."), this);
    m_accountButton->setObjectName(QStringLiteral("Command1"));
    // The receivable or payable account: typed by number or picked.
    makeAccountBox(
        db,
        {m_perkiraan, m_deskripsi, m_accountButton, m_customer ? AccountFilter::Aktiva : AccountFilter::Hutang,
         m_customer ? QStringLiteral("Command20") : QStringLiteral("cmdpilih"), nullptr, QStringLiteral("No. Perk.")});
    m_kontak = addBox("txtkontak", kDash);
    m_alamat = new QPlainTextEdit(kDash, this);
    m_alamat->setObjectName(QStringLiteral("txtalamat"));
    m_alamat->setTabChangesFocus(true);
    // Three lines tall, measured from the code box's size hint.
    m_alamat->setFixedHeight(m_kode->sizeHint().height() * 3);
    m_kota = addBox("txtkota", kDash);
    m_propinsi = addBox("txtpropinsi", kDash);
    m_kodepos = addBox("txtkodepos", kDash);
    m_telepon = addBox("txttelepon", kDash);
    m_fax = addBox("txtfax", kDash);
    m_email = addBox("txtemail", kDash);
    // Shows the last code stored. showLastCode fills it from the setting, and clearForNext fills
    // it with the code a save returned. It is display only and out of the Tab chain.
    m_last = addBox("Text1", kDash);
    m_last->setReadOnly(true);
    m_last->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(title, this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    // Two columns: the record on the left, the address on the right.
    int row = 0;
    int column = 0;
    // Puts the label in `column`, the widget in the next column and up to two extras in the two
    // after, then moves down a row. row and column are captured by reference, so setting them
    // repositions the following lines.
    auto line = [&](const char* label, QWidget* w, QWidget* extra = nullptr, QWidget* extra2 = nullptr) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), frame), row, column);
        grid->addWidget(w, row, column + 1);
        if (extra) grid->addWidget(extra, row, column + 2);
        if (extra2) grid->addWidget(extra2, row, column + 3);
        ++row;
    };
    line("Kode", m_kode, new QLabel(m_customer ? QStringLiteral("Terakhir") : QStringLiteral("Kode Terakhir"), frame),
         m_last);
    line("Nama", m_nama);
    line("Tgl. Reg.", m_tanggal, m_picker);
    line("Batas Kredit", m_limit);
    line("Termin (hari)", m_termin);
    line("Keterangan", m_keterangan);
    line("No. Perk.", m_perkiraan, m_accountButton, m_deskripsi);
    // Kept so the customer's salesman frame can start under the left column once the right column
    // has been filled from row 0.
    const int leftRows = row;
    row = 0;
    column = 4;
    line("Kontak", m_kontak);
    line("Alamat", m_alamat);
    line("Kota", m_kota);
    line("Propinsi", m_propinsi);
    line("Kode Pos", m_kodepos);
    line("Telepon", m_telepon);
    line("Fax", m_fax);
    line("Email", m_email);
    QPushButton* salesButton = nullptr;
    // The tax office's numbers: an NPWP of 15 or 16 digits, or for a buyer
    // without one the NIK (16); the NITKU left empty is the head office's
    // (the NPWP's 16 digits and "000000"). What they take is the save's to
    // say (core/tax_numbers.h).
    m_npwp = addBox("txtNPWP", m_customer ? kDash : QString());
    m_nitku = addBox("txtNITKU", {});
    m_nitku->setPlaceholderText(QStringLiteral("22 angka; kosong: NPWP + 000000"));
    // The supplier's NPWP and NITKU follow Email in the right column; the customer's come after
    // Barcode with the NIK between them.
    if (!m_customer) {
        m_npwp->setPlaceholderText(QStringLiteral("15 atau 16 angka"));
        line("NPWP", m_npwp);
        line("NITKU", m_nitku);
    }
    if (m_customer) {
        m_barcode = addBox("txtbarcode", kDash);
        m_npwp->setProperty("bxOwnEnter", true);
        m_nik = addBox("txtNIK", {});
        m_nik->setPlaceholderText(QStringLiteral("16 angka, bila tanpa NPWP"));
        line("Barcode", m_barcode);
        line("NPWP", m_npwp);
        line("NIK", m_nik);
        line("NITKU", m_nitku);
        // The salesman frame starts at leftRows in columns 0 to 3 and spans two rows. With seven
        // left lines (Kode to No. Perk.) it fills rows 7 and 8; row++ and ++row then put the
        // voucher line at row 9.
        row = leftRows;
        column = 0;
        auto* salesFrame = new QGroupBox(QStringLiteral("Data Salesman"), frame);
        salesFrame->setObjectName(QStringLiteral("Frame2"));
        auto* sales = new QHBoxLayout(salesFrame);
        m_kodes = addBox("kodes", {});
        m_namas = addBox("namas", {});
        // The name is the list's for the code: filled by the picker or by the
        // code typed, never typed itself.
        m_namas->setReadOnly(true);
        m_namas->setFocusPolicy(Qt::NoFocus);
        m_kodes->setProperty("bxOwnEnter", true);
        m_kodes->installEventFilter(this);
        // Typing in the code clears the name at once, so a name never stands beside a code it was
        // not looked up for.
        connect(m_kodes, &QLineEdit::textEdited, m_namas, &QLineEdit::clear);
        // The salesman's name follows a code typed however the box is left.
        fillsWhenFinished(m_kodes, QStringLiteral("Kode Salesman"), [this](const QString& code) {
            if (code.isEmpty()) {
                m_namas->clear();
                return true;
            }
            const std::optional<Salesman> found = findSalesman(m_db, code);
            if (!found) return false;
            m_kodes->setText(found->kodes);
            m_namas->setText(found->namas);
            return true;
        });
        salesButton = new QPushButton(QStringLiteral("..."), salesFrame);
        salesButton->setObjectName(QStringLiteral("Command2"));
        sales->addWidget(new QLabel(QStringLiteral("Kode"), salesFrame));
        sales->addWidget(m_kodes);
        sales->addWidget(new QLabel(QStringLiteral("Nama"), salesFrame));
        sales->addWidget(m_namas, 1);
        sales->addWidget(salesButton);
        grid->addWidget(salesFrame, row++, 0, 2, 4);
        ++row;
        m_voucherLabel = new QLabel(QStringLiteral("&Voucher"), frame);
        m_voucherLabel->setObjectName(QStringLiteral("Label7"));
        m_voucher = addBox("txtvoucher", QStringLiteral("0.00"));
        m_voucher->setReadOnly(true);
        m_voucher->setFocusPolicy(Qt::NoFocus);
        m_voucher->setProperty("bxOwnEnter", true);
        m_topUp = new QPushButton(QStringLiteral("+"), this);
        m_topUp->setObjectName(QStringLiteral("Command3"));
        // Enabled only when a tambahvoucher screen is registered; the rights check near the end
        // can only narrow this further.
        m_topUp->setEnabled(screenRegistered(QStringLiteral("tambahvoucher")));
        m_voucherLabel->setBuddy(m_topUp);  // Alt+V reaches the top-up
        grid->addWidget(m_voucherLabel, row, 0);
        grid->addWidget(m_voucher, row, 1);
        grid->addWidget(m_topUp, row, 2);
        ++row;
        // Connected only here because the salesman and top-up buttons exist only for customers.
        connect(salesButton, &QPushButton::clicked, this, &PartyEntryScreen::pickSalesman);
        connect(m_topUp, &QPushButton::clicked, this, &PartyEntryScreen::topUpVoucher);
    }
    layout->addWidget(frame);

    m_status = new QGroupBox(QStringLiteral("Status"), this);
    m_status->setObjectName(QStringLiteral("Frame3"));
    auto* statusLayout = new QHBoxLayout(m_status);
    m_active = new QRadioButton(QStringLiteral("Aktif"), m_status);
    m_active->setObjectName(QStringLiteral("Option1"));
    m_inactive = new QRadioButton(QStringLiteral("Tidak Aktif"), m_status);
    m_inactive->setObjectName(QStringLiteral("Option2"));
    statusLayout->addWidget(m_active);
    statusLayout->addWidget(m_inactive);
    layout->addWidget(m_status);

    auto* buttons = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("&Simpan"), this);
    m_save->setObjectName(QStringLiteral("cmdsimpan"));
    m_update = new QPushButton(QStringLiteral("&Update"), this);
    m_update->setObjectName(QStringLiteral("cmdupdate"));
    auto* close = new QPushButton(QStringLiteral("&Keluar"), this);
    close->setObjectName(QStringLiteral("cmdkeluar"));
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_update);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    followDateUnseen(m_picker, m_tanggal);
    connect(m_save, &QPushButton::clicked, this, &PartyEntryScreen::save);
    connect(m_update, &QPushButton::clicked, this, &PartyEntryScreen::update);
    connect(close, &QPushButton::clicked, this, [this] {
        // The supplier entry opens its list however it closes; the customer
        // entry by "Keluar" once it did close.
        if (QWidget::close() && m_customer) openScreen(QStringLiteral("Dpelanggan"));
    });

    // Watched for FocusOut, where the filter runs the duplicate-code check.
    m_kode->installEventFilter(this);
    // A Tab inside a date edit moves between day, month and year, so the
    // picker takes Enter itself and moves on to the next box.
    m_picker->setProperty("bxOwnEnter", true);
    m_picker->installEventFilter(this);
    m_limit->installEventFilter(this);
    m_alamat->installEventFilter(this);
    // These boxes select their whole text on focus, so typing replaces the dash or zero they start
    // with. The filter recognises them by the bxSelectOnEntry property.
    QList<QLineEdit*> selectOnEntry{m_limit,    m_termin,  m_keterangan, m_kontak, m_kota,
                                    m_propinsi, m_kodepos, m_telepon,    m_fax,    m_email};
    if (m_barcode) selectOnEntry << m_barcode;
    for (QLineEdit* e : selectOnEntry) {
        e->setProperty("bxSelectOnEntry", true);
        e->installEventFilter(this);
    }
    // Tab goes down the left column, the customer's salesman below it, then
    // down the address column and to the buttons.
    QList<QWidget*> chain{m_kode, m_nama, m_picker, m_limit, m_termin, m_keterangan, m_perkiraan, m_accountButton};
    if (m_customer) chain << m_kodes << salesButton;
    chain << m_kontak << m_alamat << m_kota << m_propinsi << m_kodepos << m_telepon << m_fax << m_email;
    if (m_customer)
        chain << m_barcode << m_npwp << m_nik << m_nitku << m_topUp;
    else
        chain << m_npwp << m_nitku;
    chain << m_active << m_inactive << m_save << m_update << close;
    // Each widget is tied to the next in the list. The supplier's chain leaves out m_kodes,
    // salesButton and m_topUp, which are never created for it.
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    installEnterAsTab(this);
    // The credit limit left is a whole amount the books hold, shown as it is used.
    makeNumberBox(m_limit);
    makeNumberBox(m_termin, NumberKind::Whole);
    // The account, the credit limit and the active state are what the side's
    // transactions take: out of reach for a user without the side's right,
    // as the services refuse them (core/action_rights.h). A new record sets
    // them, so it is not saved either.
    const bool mayChangeAccount =
        actionAllowed(m_customer ? Action::ChangeCustomerAccount : Action::ChangeSupplierAccount, loginState().flag);
    for (QWidget* w : std::initializer_list<QWidget*>{m_accountButton, m_active, m_inactive, m_save})
        w->setEnabled(mayChangeAccount);
    // Without the right, limit and term stay visible but are read-only and skipped by focus.
    for (QLineEdit* e : {m_limit, m_termin}) {
        e->setReadOnly(!mayChangeAccount);
        if (!mayChangeAccount) e->setFocusPolicy(Qt::NoFocus);
    }
    // The top-up stays enabled only if the screen was registered (checked above) and the login's
    // flag also allows it.
    if (m_topUp)
        m_topUp->setEnabled(m_topUp->isEnabled() && screenAllowed(QStringLiteral("tambahvoucher"), loginState().flag));

    // The picker starts on today and the read-only box mirrors it. showLastCode runs before
    // startNew, whose clearing needs m_last's text only later, on a correction.
    m_picker->setDate(clock::today());
    m_tanggal->setText(showDate(m_picker->date()));
    showLastCode();
    startNew();
    // A record typed and not stored is asked about before the entry closes.
    guardTypedData(this);
}

// Uses the setting key pl for customers and pm for suppliers. ensureSetting is given the dash as
// its default before the value is read, and both run inside guarded.
void PartyEntryScreen::showLastCode() {
    const QString key = m_customer ? QStringLiteral("pl") : QStringLiteral("pm");
    guarded([&] {
        ensureSetting(m_db, key, kDash);
        m_last->setText(settingValue(m_db, key));
    });
}

// From the constructor m_correcting is false, so nothing is asked or cleared. After a correction
// the user is asked first, and a refusal leaves the correction untouched. Otherwise the form is
// cleared and goes back to new-record mode: Simpan shown, Update and the status hidden, the code
// editable.
void PartyEntryScreen::startNew() {
    if (m_correcting) {
        // A correction being typed is dropped for a new record: asked first.
        if (!mayStartAfresh(this)) return;
        // m_last's own text is passed back, so the last-code box keeps what it showed.
        clearForNext(m_last->text());
        markTypedClean(this);
    }
    m_correcting = false;
    m_save->show();
    m_update->hide();
    m_status->hide();
    m_kode->setReadOnly(false);
    m_kode->setFocusPolicy(Qt::StrongFocus);
    if (m_customer) {
        m_voucherLabel->hide();
        m_voucher->hide();
        m_topUp->hide();
    }
    m_kode->setFocus();
}

// mayStartAfresh is asked before loading, so by the time a failed load or an unknown code returns
// here, the user has already agreed. The form is left as it was.
void PartyEntryScreen::startCorrection(const QString& code) {
    // A stored record shown over what is typed: asked first, "Tidak" keeps it.
    if (!mayStartAfresh(this)) return;
    std::optional<PartyRecord> found;
    if (!guarded([&] { found = loadParty(m_db, m_kind, code); }) || !found) return;
    const PartyRecord& r = *found;
    m_correcting = true;
    m_kode->setText(r.kode);
    m_nama->setText(r.nama);
    // An invalid stored date leaves the picker, and so the box mirroring it, on the date it
    // already showed.
    if (r.tgl_registrasi.isValid()) m_picker->setDate(r.tgl_registrasi);
    m_limit->setText(formatStandard(r.batas_kredit));
    m_termin->setText(QString::number(r.termin));
    m_keterangan->setText(r.keterangan);
    m_perkiraan->setText(r.perkiraan);
    m_deskripsi->setText(r.deskripsi);
    m_kontak->setText(r.kontak);
    m_alamat->setPlainText(r.alamat);
    m_kota->setText(r.kota);
    m_propinsi->setText(r.propinsi);
    m_kodepos->setText(r.kodepos);
    m_telepon->setText(r.telepon);
    m_fax->setText(r.fax);
    m_email->setText(r.email);
    m_npwp->setText(r.npwp);
    m_nitku->setText(r.nitku);
    (r.active ? m_active : m_inactive)->setChecked(true);
    m_save->hide();
    m_update->show();
    m_status->show();
    // The code is the record's key, so it is read-only and out of focus while correcting.
    // m_correcting also turns off the duplicate check.
    m_kode->setReadOnly(true);
    m_kode->setFocusPolicy(Qt::NoFocus);
    if (m_customer) {
        m_barcode->setText(r.barcode);
        m_nik->setText(r.nik);
        m_kodes->setText(r.kode_sales);
        m_namas->setText(r.nama_sales);
        m_voucher->setText(formatStandard(r.voucher));
        // The voucher line appears only when a customer is corrected in cashier mode; startNew
        // always hides it.
        const bool cashier = loginState().cashierMode;
        m_voucherLabel->setVisible(cashier);
        m_voucher->setVisible(cashier);
        m_topUp->setVisible(cashier);
    }
    m_nama->setFocus();
    markTypedClean(this);
}

PartyEntry PartyEntryScreen::typed() const {
    PartyEntry e;
    PartyRecord& r = e.record;
    r.kode = m_kode->text();
    r.nama = m_nama->text();
    // An empty date box gives a null QDate; otherwise the picker's date is taken, since the box
    // only mirrors it.
    r.tgl_registrasi = m_tanggal->text().isEmpty() ? QDate() : m_picker->date();
    r.perkiraan = m_perkiraan->text();
    r.deskripsi = m_deskripsi->text();
    r.alamat = m_alamat->toPlainText();
    r.kota = m_kota->text();
    r.propinsi = m_propinsi->text();
    r.kodepos = m_kodepos->text();
    r.kontak = m_kontak->text();
    r.telepon = m_telepon->text();
    r.fax = m_fax->text();
    r.email = m_email->text();
    r.keterangan = m_keterangan->text();
    r.npwp = m_npwp->text();
    r.nitku = m_nitku->text();
    if (m_customer) {
        r.kode_sales = m_kodes->text();
        r.nama_sales = m_namas->text();
        r.barcode = m_barcode->text();
        r.nik = m_nik->text();
    }
    // Only a checked Tidak Aktif makes the record inactive. With neither radio checked, as before
    // any correction, the record is active.
    r.active = !m_inactive->isChecked();
    // The limit goes over as text; parsing it is left to the save.
    e.batasKreditText = m_limit->text();
    // Whole days as the box takes them; an empty or refused text is a term
    // the save refuses, never read as 0.
    const std::optional<double> days = numberTaken(m_termin->text(), NumberKind::Whole);
    // Clamping to kMaxCreditTerms + 1 keeps a huge typed value above the maximum instead of
    // overflowing the int conversion. A text that gives no number becomes -1.
    r.termin = days ? int(std::min(*days, double(kMaxCreditTerms + 1))) : -1;
    return e;
}

// Resets the boxes to their new-record start values (dash, 0.00, 0 or empty). The date picker and
// the status radios keep their state.
void PartyEntryScreen::clearForNext(const QString& lastCode) {
    m_kode->clear();
    m_last->setText(lastCode);
    m_nama->clear();
    for (QLineEdit* e : {m_kota, m_propinsi, m_kodepos, m_kontak, m_telepon, m_fax, m_email, m_keterangan})
        e->setText(kDash);
    m_alamat->setPlainText(kDash);
    m_perkiraan->clear();
    m_deskripsi->clear();
    m_limit->setText(QStringLiteral("0.00"));
    m_termin->setText(QStringLiteral("0"));
    m_npwp->setText(m_customer ? kDash : QString());
    m_nitku->clear();
    if (m_customer) {
        m_nik->clear();
        m_kodes->clear();
        m_namas->clear();
        // The next customer does not inherit this one's card number.
        m_barcode->setText(kDash);
    }
}

// On success the code saveNewParty returns becomes the last code shown. On failure guarded is also
// handed keysToRefused's handler, and the typed values stay in place.
void PartyEntryScreen::save() {
    const PartyEntry entry = typed();
    QString stored;
    if (!guarded([&] { stored = saveNewParty(m_db, m_kind, entry); }, keysToRefused())) return;
    clearForNext(stored);
    markTypedClean(this);
    // The second argument is true for a new record here and false in update().
    emit MasterEvents::instance().partiesChanged(m_kind, true);
    showMessage(QStringLiteral("Data sudah di simpan"));
    // The next record is typed at once: the keys in its code.
    m_kode->setFocus();
}

// After a successful update the screen closes. For a supplier, closeEvent then opens the supplier
// list.
void PartyEntryScreen::update() {
    const PartyEntry entry = typed();
    if (!guarded([&] { updateParty(m_db, m_kind, entry); }, keysToRefused())) return;
    markTypedClean(this);
    emit MasterEvents::instance().partiesChanged(m_kind, false);
    close();
}

// Pairs each caption a refusal may name with the widget holding it. For a supplier, m_kodes and
// m_nik are never created and go in as null.
std::function<void(const QString&)> PartyEntryScreen::keysToRefused() {
    // The captions the saves name, as the screen shows them.
    return keysToRefusedBox({{QStringLiteral("Kode"), m_kode},
                             {QStringLiteral("Nama"), m_nama},
                             {QStringLiteral("Tgl. Reg."), m_picker},
                             {QStringLiteral("Batas Kredit"), m_limit},
                             {QStringLiteral("Termin"), m_termin},
                             {QStringLiteral("Keterangan"), m_keterangan},
                             {QStringLiteral("No. Perk."), m_perkiraan},
                             {QStringLiteral("Kontak"), m_kontak},
                             {QStringLiteral("Alamat"), m_alamat},
                             {QStringLiteral("Kota"), m_kota},
                             {QStringLiteral("Propinsi"), m_propinsi},
                             {QStringLiteral("Kode Pos"), m_kodepos},
                             {QStringLiteral("Telepon"), m_telepon},
                             {QStringLiteral("Fax"), m_fax},
                             {QStringLiteral("Email"), m_email},
                             {kSalesmanBox, m_kodes},
                             {QStringLiteral("NPWP"), m_npwp},
                             {QStringLiteral("NIK"), m_nik},
                             {QStringLiteral("NITKU"), m_nitku}});
}

// The QPointer covers a picker that answers after this screen is gone: then nothing is written.
void PartyEntryScreen::pickSalesman() {
    QPointer<PartyEntryScreen> self(this);
    showSalesmanPicker(m_db, QStringLiteral("Command1"), [self](const Salesman& s) {
        if (!self) return;
        self->m_kodes->setText(s.kodes);
        self->m_namas->setText(s.namas);
        // The keyboard goes on from the button that asked.
        if (auto* asked = self->findChild<QPushButton*>(QStringLiteral("Command2"))) {
            asked->activateWindow();
            asked->setFocus();
        }
    });
}

// Runs on Enter or plain Tab in the salesman code box. A code found is shown with its name and
// focus moves on. An unknown non-empty code opens the picker. An empty code opens the picker on
// Enter and just moves on with Tab. A failed lookup returns with focus left in the box.
void PartyEntryScreen::lookUpSalesman(bool viaEnter) {
    const QString code = m_kodes->text().trimmed();
    std::optional<Salesman> found;
    if (!code.isEmpty() && !guarded([&] { found = findSalesman(m_db, code); })) return;
    if (found) {
        m_kodes->setText(found->kodes);
        m_namas->setText(found->namas);
        focusNextChild();
    } else if (!code.isEmpty() || viaEnter) {
        // A code the list does not have, or Enter on none: chosen in the list.
        pickSalesman();
    } else {
        focusNextChild();
    }
}

// Code, name and balance are read before openScreen. The callback writes them into Text1 to Text3
// of the opened screen and skips any box that screen lacks.
void PartyEntryScreen::topUpVoucher() {
    const QString code = m_kode->text(), name = m_nama->text(), balance = m_voucher->text();
    openScreen(QStringLiteral("tambahvoucher"), [&](QWidget* screen) {
        const QString values[] = {code, name, balance};
        const char* const names[] = {"Text1", "Text2", "Text3"};
        for (int i = 0; i < 3; ++i)
            if (auto* e = screen->findChild<QLineEdit*>(QString::fromLatin1(names[i]))) e->setText(values[i]);
    });
}

bool PartyEntryScreen::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn && watched->property("bxSelectOnEntry").toBool()) {
        auto* box = static_cast<QLineEdit*>(watched);
        // Queued so selectAll runs after the focus event has been handled.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    if (type == QEvent::FocusIn && watched == m_alamat)
        QMetaObject::invokeMethod(m_alamat, &QPlainTextEdit::selectAll, Qt::QueuedConnection);
    if (watched == m_limit && type == QEvent::FocusOut) {
        // On leaving, a limit that parses is rewritten in the standard format; a text that does
        // not parse is left for the save to refuse.
        if (const auto value = parseTyped(m_limit->text().trimmed())) m_limit->setText(formatStandard(*value));
    }
    if (watched == m_picker && type == QEvent::KeyPress) {
        // The date picker keeps its arrows; Enter moves on as in every box.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_limit->setFocus();
            return true;
        }
    }
    if (watched == m_kodes && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier)) {
            lookUpSalesman(enter);
            return true;
        }
    }
    // For a supplier, Enter in the address moves to the next box and never reaches the text edit;
    // the customer's address gets no such handling here.
    if (watched == m_alamat && type == QEvent::KeyPress && !m_customer) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    // m_checking blocks re-entry, since the message and setFocus can bring another FocusOut while
    // the check is running. The check is skipped while correcting and for an empty code, and a
    // taken code puts focus back in the box.
    if (watched == m_kode && type == QEvent::FocusOut && !m_correcting && !m_checking &&
        !m_kode->text().trimmed().isEmpty()) {
        m_checking = true;
        bool taken = false;
        guarded([&] { taken = partyCodeTaken(m_db, m_kind, m_kode->text()); });
        if (taken) {
            showMessage(duplicateCodeMessage(), QStringLiteral("PESAN"));
            m_kode->setFocus();
        }
        m_checking = false;
    }
    // Events go on to their widget except where a branch above returned true.
    return QWidget::eventFilter(watched, event);
}

// The supplier list opens on each close event this screen receives; customers open their list from
// the Keluar button instead.
void PartyEntryScreen::closeEvent(QCloseEvent* event) {
    if (!m_customer) openScreen(QStringLiteral("DPemasok"));
    QWidget::closeEvent(event);
}

}  // namespace bx
