/*
 * Provides the screen for entering a sales return: a header with the return number, date,
 * customer, note and an optional earlier sale, a grid of returned items, freight and VAT totals,
 * and a refund box (cash, bank or BG, or cutting a customer receivable). Lines come from a typed
 * code or barcode, from the item picker (fillLine), or all at once from an earlier sale picked in
 * the sales list (takeSale). Each change recomputes the line's total and then htotalr, and
 * proposeCharges may first re-propose the picked sale's freight and VAT. The methods share the
 * picked sale m_pick, the per-line maps m_itemOf and m_saleLineOf keyed by the grid's line key,
 * m_chargesFor and the chosen bank or BG. Saving runs onSimpan: it commits the open line,
 * validates, builds document(), may ask about an unpaid rest, then stores; printing is enabled
 * only after a save, and clearR resets all of it for the next return.
 */
#include "sales/ui/sales_return_frame.h"

#include "cashbank/bg_step.h"
#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "masterdata/item_units.h"
#include "masterdata/parties.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/line_refusal.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "receivables/ui/open_item_picker.h"
#include "sales/sales_return_print.h"
#include "sales/ui/htpenjualan.h"
#include "sales/ui/tpenjualan_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace bx {

namespace {

// Makes a box with box(), passing true as its third argument, and hides it. The frame keeps values
// in it between steps without showing them, such as the receivable chosen in onPotongPiutang or
// the receipt number after a save.
QLineEdit* returnHolder(QWidget* parent, const char* name) {
    QLineEdit* edit = box(parent, name, true);
    edit->setVisible(false);
    return edit;
}

// The caption passed with this frame's own messages and to the unit list, so they all carry the
// same title.
QString returnPesan() { return QStringLiteral("PESAN"); }

// A return frame's item code is looked up as a code below 13 characters,
// as a barcode from 13 on.
constexpr int kReturnBarcodeLength = 13;

}  // namespace

// Builds the header, the grid, the totals and the refund block, then wires the handlers. The
// captions and VAT rate are read only after the totals block has created the caption labels.
// clearR runs last, so the frame opens with a fresh number and cash refund.
SalesReturnFrame::SalesReturnFrame(Database& db, QComboBox* cashWay, QWidget* parent)
    : QWidget(parent), m_db(db), m_cashWay(cashWay) {
    setObjectName(QStringLiteral("SalesReturnFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // Header.
    auto* head = new QGridLayout;
    m_nomor = box(this, "txtnomorR", true);
    m_date = datePicker(this, "DTPicker1R");
    m_dateText = returnHolder(this, "Text2R");
    m_kode = box(this, "txtkodeR");
    m_nama = box(this, "txtnamaR", true);
    m_pickCustomer = button(this, "Command4R", QStringLiteral("q"));
    m_pickCustomer->setFixedWidth(28);
    m_ket = box(this, "txtketR");
    m_check1 = new QCheckBox(QStringLiteral("Retur semua barang dari sebuah transaksi penjualan yang lalu"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_text5 = box(this, "Text5R", true);
    m_command2 = button(this, "Command2R", QStringLiteral("q"));
    m_command2->setFixedWidth(28);
    m_label44 = new QLabel(QStringLiteral("Pilih Transaksi penjualannya"), this);
    m_label44->setObjectName(QStringLiteral("Label44"));
    head->addWidget(new QLabel(QStringLiteral("No. Retur"), this), 0, 0);
    head->addWidget(m_nomor, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Tanggal"), this), 0, 2);
    head->addWidget(m_date, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("Pelanggan"), this), 1, 0);
    auto* customer = new QHBoxLayout;
    customer->addWidget(m_kode);
    customer->addWidget(m_pickCustomer);
    customer->addWidget(m_nama, 1);
    head->addLayout(customer, 1, 1, 1, 4);
    head->addWidget(new QLabel(QStringLiteral("Keterangan"), this), 2, 0);
    head->addWidget(m_ket, 2, 1, 1, 4);
    head->addWidget(m_check1, 3, 0, 1, 2);
    head->setColumnStretch(4, 1);
    m_nomor->setMinimumWidth(160);
    m_kode->setMaximumWidth(140);
    m_nama->setMinimumWidth(320);
    auto* source = new QHBoxLayout;
    source->addWidget(m_label44);
    source->addWidget(m_text5);
    source->addWidget(m_command2);
    head->addLayout(source, 3, 2, 1, 3);
    layout->addLayout(head);

    // Lines.
    using C = LineGrid::Column;
    // The Kode column is the one that opens the item picker; Total is computed and only shown.
    m_grid = new LineGrid(
        QStringLiteral("flexgridR"),
        {C::shown(QStringLiteral("No."), 40),
         C::picker(QStringLiteral("Kode"), QStringLiteral("tkodeR"), 110, {}, QStringLiteral("8991234567890")),
         C::shown(QStringLiteral("Nama Barang"), 260, 1),
         C::amount(QStringLiteral("Jumlah"), QStringLiteral("txtjumlahR"), 80),
         C::text(QStringLiteral("Satuan"), QStringLiteral("Text1R"), 80),
         C::amount(QStringLiteral("Harga Satuan"), QStringLiteral("jualR"), 110),
         C::shownAmount(QStringLiteral("Total"), 120)},
        this);
    // The X button removes a line; it is placed in the No. column.
    m_grid->addRemoveButton(QStringLiteral("tombolR"), QStringLiteral("X"), ColNo);
    // A price typed on a line stays until its item or unit changes.
    m_grid->setPriceColumn(ColHarga, {ColKode, ColSatuan});
    // A pick on a line's code opens the item picker for that line.
    m_grid->setPickHandler([this](int line) { pickItemFor(line); });
    // onEnter tells the grid where the focus goes next after Enter in a column.
    m_grid->setEnterHandler([this](int column) { return onEnter(column); });
    // However a line is finished, the charges of a picked sale follow its
    // goods, then the totals.
    m_grid->setTotalsFollow([this] {
        // Charges are proposed before the totals, so the totals already include any newly proposed
        // freight and VAT.
        proposeCharges();
        htotalr();
    });
    // A cell left without Enter is committed through commitCell.
    m_grid->setCellCommit([this](int, int column) { return commitCell(column); });
    layout->addWidget(m_grid, 1);
    // The unit list takes the line's item from lineItem. When a unit is chosen, tunitr reprices
    // the line and the focus goes on to the price.
    m_units = addSaleUnits(
        m_grid, ColSatuan,
        {QStringLiteral("List1R"), returnPesan(), QStringLiteral(" -8- Ada kesalahan proses, silahkan di ulangi"),
         [this](int line) { return lineItem(line); },
         [this](bool) {
             tunitr();
             m_grid->focusEditor(ColHarga);
         }});
    // With the filter installed, the quantity and price editors get their text selected on focus,
    // through the FocusIn branch of eventFilter.
    for (int column : {ColJumlah, ColHarga})
        if (QLineEdit* e = m_grid->editor(column)) e->installEventFilter(this);

    // Totals and refund.
    auto* bottom = new QHBoxLayout;
    // Four boxes: goods total, freight, VAT and grand total. The freight and VAT captions stay
    // empty here and are filled from the settings further down.
    const TotalsBlock totals = addTotalsBlock(this, nullptr,
                                              {{{QStringLiteral("Total"), "txttotalR", &m_total},
                                                {QString(), "txtbiayaR", &m_biaya, false, nullptr, &m_freightCaption},
                                                {QString(), "txtppnR", &m_ppn, false, nullptr, &m_vatCaption},
                                                {QStringLiteral("Total Seluruhnya"), "totalsR", &m_totals}}});
    // Shows the VAT share that htotalr computes, in the VAT row beside its box.
    m_ppnFigure = rateFigureLabel(this, "LabelTarifPPNR");
    totals.grid->addWidget(m_ppnFigure, 2, 2);
    bottom->addLayout(totals.grid);

    auto* pay = new QGroupBox(QStringLiteral("Pembayaran"), this);
    auto* payLayout = new QGridLayout(pay);
    m_jumlah = amountBox(pay, "tjumlahR", false);
    m_sisa = amountBox(pay, "txtsisaR", true);
    // Both receivable buttons run onPotongPiutang; the second stays hidden until a receivable has
    // been chosen.
    m_potong = button(pay, "cmdpiutangR", QStringLiteral(" P&otong Piutang?"));
    m_potong2 = button(pay, "Command6", QStringLiteral(" Potong p&iutang"));
    m_wayInfo = new QLabel(pay);
    m_wayInfo->setObjectName(QStringLiteral("LabelCaraR"));
    payLayout->addWidget(new QLabel(QStringLiteral("Jumlah"), pay), 0, 0);
    payLayout->addWidget(m_jumlah, 0, 1);
    payLayout->addWidget(new QLabel(QStringLiteral("Sisa"), pay), 1, 0);
    payLayout->addWidget(m_sisa, 1, 1);
    payLayout->addWidget(m_potong, 2, 0);
    payLayout->addWidget(m_potong2, 2, 1);
    payLayout->addWidget(m_wayInfo, 3, 0, 1, 2);
    // The refund options follow "Cara Bayar"; they are not shown themselves.
    m_refund = paymentOptions(pay, {"Frame3R", QStringLiteral("Cara Pembayaran"), "optkasR", "optbankR", "optbgR"},
                              Qt::Horizontal);
    m_refund.group->setVisible(false);
    bottom->addWidget(pay);
    layout->addLayout(bottom);

    // m_piutang holds "t" once cutting a receivable was started, or the chosen receivable's
    // number. document() reads it: empty gives Undecided, "t" gives Negative, anything else gives
    // Cut with that number.
    m_piutang = returnHolder(this, "txtpiutangR");
    m_pNoref = returnHolder(this, "pNoref");
    m_pSisa = returnHolder(this, "pSisa");
    m_tglPiut = returnHolder(this, "TglPiut");
    m_nomorBp = returnHolder(this, "TxtNomorBp");

    auto* buttons = new QHBoxLayout;
    m_cekBarang = button(this, "Command7", QStringLiteral("Cek Bara&ng"));
    m_simpan = button(this, "cmdsimpanR", QStringLiteral("&Simpan"));
    m_cetak = button(this, "cmdcetakR", QStringLiteral("&Cetak"));
    auto* baru = button(this, "cmdbaruR", QStringLiteral("Transaksi &Baru"));
    auto* keluar = button(this, "cmdkeluarR", QStringLiteral("&Keluar"));
    buttons->addWidget(m_cekBarang);
    buttons->addStretch(1);
    for (QPushButton* b : {m_simpan, m_cetak, baru, keluar}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // The captions of freight and VAT are the sales screen's.
    guarded([&] {
        // p8 is kept as m_vatRate; htotalr uses it for the VAT share when no earlier sale is
        // named.
        m_freightCaption->setText(settingValue(m_db, QStringLiteral("p3")));
        m_vatCaption->setText(settingValue(m_db, QStringLiteral("p7")));
        m_vatRate = settingValue(m_db, QStringLiteral("p8"));
    });

    setTabOrder(m_pickCustomer, m_ket);
    setTabOrder(m_ket, m_check1);
    m_grid->chainTabOrder(m_check1, m_biaya);
    setTabOrder(m_biaya, m_ppn);
    setTabOrder(m_ppn, m_jumlah);
    setTabOrder(m_jumlah, m_potong);
    setTabOrder(m_potong, m_simpan);

    // The filter handles Enter on freight, VAT, refund and customer code, and focus-out on
    // freight, VAT and refund; each watched box also selects its text on focus.
    for (QLineEdit* e : {m_biaya, m_ppn, m_jumlah, m_kode, m_ket}) e->installEventFilter(this);
    partyFillsWhenFinished(m_db, PartyKind::Customer, m_kode, m_nama, QStringLiteral("Pelanggan"),
                           [this](const PickedParty& party) {
                               m_kode->setText(party.kode);
                               m_nama->setText(party.nama);
                               return true;
                           });
    m_kode->setProperty("bxOwnEnter", true);
    // These three boxes, and the customer code above, have their Enter handled in eventFilter.
    for (QLineEdit* e : {m_biaya, m_ppn, m_jumlah}) e->setProperty("bxOwnEnter", true);

    followDateUnseen(m_date, m_dateText);
    connect(m_pickCustomer, &QPushButton::clicked, this, &SalesReturnFrame::pickCustomer);
    // Only a checked box makes the earlier sale's number, its button and its label usable.
    connect(m_check1, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w :
             {static_cast<QWidget*>(m_command2), static_cast<QWidget*>(m_text5), static_cast<QWidget*>(m_label44)})
            w->setEnabled(on);
    });
    // The sale picked replaces the customer, the charges and the lines typed:
    // asked first.
    replacesTyped(m_check1, this, [this] { openSalesList(); }, {m_date, m_check1});
    replacesTyped(m_command2, this, [this] { openSalesList(); }, {m_date, m_check1});
    connect(m_potong, &QPushButton::clicked, this, &SalesReturnFrame::onPotongPiutang);
    connect(m_potong2, &QPushButton::clicked, this, &SalesReturnFrame::onPotongPiutang);
    connect(m_cekBarang, &QPushButton::clicked, this, &SalesReturnFrame::onCekBarang);
    connect(m_simpan, &QPushButton::clicked, this, &SalesReturnFrame::onSimpan);
    connect(m_cetak, &QPushButton::clicked, this, &SalesReturnFrame::onCetak);
    // mayStartAfresh can refuse, for example over unsaved typing; the frame then stays as it is.
    connect(baru, &QPushButton::clicked, this, [this] {
        if (!mayStartAfresh(this)) return;
        clearR();
        markTypedClean(this);  // a new return: only what is typed from here on asks
        m_pickCustomer->setFocus();
    });
    connect(keluar, &QPushButton::clicked, this, &SalesReturnFrame::closeRequested);
    // The "Cara Bayar" combo belongs to the parent and may be null. The frame reacts only while it
    // is visible: "Bank" and "BG" pick those refunds, and any other text picks cash.
    if (m_cashWay) {
        connect(m_cashWay, &QComboBox::activated, this, [this] {
            if (!isVisible()) return;
            const QString t = m_cashWay->currentText();
            chooseRefund(t == QLatin1String("Bank") ? SalesReturnRefund::Bank
                         : t == QLatin1String("BG") ? SalesReturnRefund::Bg
                                                    : SalesReturnRefund::Cash);
        });
    }

    m_date->setDate(clock::today());
    // The hidden date text is set once here to match today's date.
    m_dateText->setText(showDate(m_date->date()));
    // A user without the right to make returns sees the frame but cannot use it.
    setEnabled(loginState().allowed(QStringLiteral("CRtJual")));
    // The earlier-sale controls start disabled, since the box starts unchecked.
    for (QWidget* w :
         {static_cast<QWidget*>(m_command2), static_cast<QWidget*>(m_text5), static_cast<QWidget*>(m_label44)})
        w->setEnabled(false);
    clearR();
}

// Takes the next document number for the "SR" series. If the read fails, the number box is left
// empty.
void SalesReturnFrame::nomorretur() {
    QString number;
    guarded([&] { number = docNumber(m_db, QStringLiteral("SR")); });
    m_nomor->setText(number);
}

// Resets the frame for a new return. m_pick and m_chargesFor are cleared first so that
// proposeCharges does nothing for the emptied grid. The maps are cleared after the grid, because
// their keys belonged to the lines just removed.
void SalesReturnFrame::clearR() {
    m_pick.reset();
    m_chargesFor = 0;
    m_grid->clearLines();
    m_saleLineOf.clear();
    m_itemOf.clear();
    // The No. column is rewritten, since clearing the lines leaves each row's number to be set
    // again.
    for (int line = 1; line <= m_grid->rowCount(); ++line) m_grid->setCell(line, ColNo, QString::number(line));
    for (QLineEdit* e : {m_kode, m_nama, m_piutang, m_pNoref, m_pSisa, m_tglPiut, m_nomorBp, m_text5}) e->clear();
    m_ket->setText(QStringLiteral("-"));
    // A new return starts from nothing: no VAT or source sale of the last one.
    for (QLineEdit* e : {m_biaya, m_ppn, m_totals, m_total, m_jumlah, m_sisa}) e->setText(QStringLiteral("0"));
    {
        // Signals are blocked, so unchecking neither runs the toggled handler nor whatever
        // replacesTyped hooked on the box. The controls are therefore disabled by hand below.
        const QSignalBlocker quiet(m_check1);
        m_check1->setChecked(false);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(m_command2), static_cast<QWidget*>(m_text5), static_cast<QWidget*>(m_label44)})
        w->setEnabled(false);
    m_units->hideList();
    m_bank = {};
    m_bg = {};
    m_wayInfo->clear();
    if (m_cashWay && isVisible()) {
        // m_settingWay is raised around the change, so chooseRefund returns at once if it is
        // reached meanwhile.
        m_settingWay = true;
        m_cashWay->setCurrentText(QStringLiteral("Kas"));
        m_settingWay = false;
    }
    // Cash is the refund that document() reads unless bank or BG gets checked later.
    m_refund.kas->setChecked(true);
    nomorretur();
    m_grid->setRow(1);
    // Check Goods appears only after a sale is picked; Print waits for a save. Cut is enabled by
    // htotalr once a rest exists, and its second button waits for a chosen receivable.
    m_cekBarang->setVisible(false);
    m_cetak->setEnabled(false);
    m_simpan->setEnabled(true);
    m_potong->setEnabled(false);
    m_potong2->setVisible(false);
}

// Text that cannot be parsed counts as 0, so an empty or partly typed box adds nothing.
double SalesReturnFrame::number(const QLineEdit* box) const { return parseTypedOr(box->text(), 0.0); }

double SalesReturnFrame::cellNumber(int line, int column) const {
    return parseTypedOr(m_grid->cell(line, column), 0.0);
}

void SalesReturnFrame::htotalr() {
    double total = 0;
    for (int line = 1; line <= m_grid->lastLine(); ++line) total += cellNumber(line, ColTotal);
    total = roundMoney(total);
    m_total->setText(formatStandard(total));
    const double totals = roundMoney(total + number(m_biaya) + number(m_ppn));
    m_totals->setText(formatStandard(totals));
    const double rest = roundMoney(totals - number(m_jumlah));
    m_sisa->setText(formatStandard(rest));
    m_potong->setEnabled(!moneyIsZero(rest));
    // The share of the goods beside a VAT the save would ask about: of the
    // sale picked, or of the goods at the rate.
    int lines = 0;
    // Counts only lines with a quantity other than 0, matching the lines document() would save.
    for (int line = 1; line <= m_grid->lastLine(); ++line)
        if (cellNumber(line, ColJumlah) != 0) ++lines;
    const bool named = m_check1->isChecked() && !m_text5->text().trimmed().isEmpty();
    std::optional<double> share;
    // The share is computed when no sale is named, or when the named number equals the picked
    // sale's, compared with sameText. For a number typed apart from the pick, the share stays
    // empty and the figure shows none.
    if (!named || (m_pick && sameText(m_pick->nomor, m_text5->text().trimmed())))
        share = returnVatOffShare(named ? returnVatRuleOf(*m_pick) : ratedReturnVatRule(m_vatRate), total, lines,
                                  number(m_ppn));
    showRateFigure(m_ppnFigure, share);
}

void SalesReturnFrame::proposeCharges() {
    // Charges are proposed only for a picked sale while the box is checked; a typed return keeps
    // its freight and VAT as typed.
    if (!m_pick || !m_check1->isChecked()) return;
    double total = 0;
    for (int line = 1; line <= m_grid->lastLine(); ++line) total += cellNumber(line, ColTotal);
    total = roundMoney(total);
    // Freight or VAT typed by hand stays while the goods stand.
    if (!chargesProposedAnew(total, m_chargesFor)) return;
    const ReturnCharges charges = proposedReturnCharges(*m_pick, total);
    m_biaya->setText(formatStandard(charges.biayaKirim));
    m_ppn->setText(formatStandard(charges.ppn));
    m_chargesFor = total;
}

// --- Line entry -------------------------------------------------------------

void SalesReturnFrame::pickItemFor(int line) {
    // Picks under the "rjual" key. The quantity editor takes the focus only when the filled line
    // is the current one.
    pickSaleItem(m_db, m_grid, line, QStringLiteral("rjual"), [this](int at, const SaleItem& item) {
        fillLine(at, item);
        if (at == m_grid->row()) m_grid->focusEditor(ColJumlah);
        return Pick::Done;
    });
}

void SalesReturnFrame::fillLine(int line, const SaleItem& item) {
    const quint64 key = m_grid->lineKey(line);
    m_itemOf.insert(key, item);
    m_saleLineOf.remove(key);
    const QString price = formatStandard(item.harga_jual);
    writeItemCells<SalesReturnFrame>(*m_grid, line, item, price);
    // The editors show only the current line, so they are updated only when it is the line being
    // filled.
    if (line == m_grid->row()) {
        if (QLineEdit* e = m_grid->editor(ColKode)) e->setText(item.kode);
        if (QLineEdit* e = m_grid->editor(ColJumlah)) e->setText(QStringLiteral("1"));
        if (QLineEdit* e = m_grid->editor(ColSatuan)) e->setText(item.nunit);
        if (QLineEdit* e = m_grid->editor(ColHarga)) e->setText(price);
    }
    htotalr();
}

// Looks the code up as a code or a barcode, by its length. A failed read keeps the cell, and an
// unknown code opens the picker. The result is always Stay, because the focus has already been
// moved where it should go.
LineGrid::Next SalesReturnFrame::enterCode() {
    const QString typed = m_grid->cell(m_grid->row(), ColKode).trimmed();
    std::optional<SaleItem> item;
    if (!guarded([&] { item = lookUpSaleItem(m_db, typed, kReturnBarcodeLength); })) return LineGrid::Next::Stay;
    if (!item) {
        pickItemFor(m_grid->row());
        return LineGrid::Next::Stay;
    }
    fillLine(m_grid->row(), *item);
    m_grid->focusEditor(ColJumlah);
    return LineGrid::Next::Stay;
}

// Returns the cached item of a line, or reads it by the line's code. Only a found item is cached,
// so an unknown code is read again on every call.
std::optional<SaleItem> SalesReturnFrame::lineItem(int line) {
    const quint64 key = m_grid->lineKey(line);
    if (const auto it = m_itemOf.constFind(key); it != m_itemOf.cend()) return *it;
    std::optional<SaleItem> item = readSaleItem(m_db, m_grid->cell(line, ColKode));
    if (item) m_itemOf.insert(key, *item);
    return item;
}

// The price of the current line for its unit, and its total. A unit changed
// prices the line from that unit, as on every grid (priceLine): a line of an
// earlier sale takes the sale's own price in that unit, a typed line the
// item's selling price of the unit. A price the clerk set stays while the
// unit does.
void SalesReturnFrame::tunitr() {
    // Any failure here (no item, a unit that is neither of the item's two, a failed read) ends in
    // the one -9- message, and the line's total is left as it was.
    const int line = m_grid->row();
    const quint64 key = m_grid->lineKey(line);
    try {
        const std::optional<SaleItem> entered = lineItem(line);
        if (!entered) throw std::runtime_error("item");
        const SaleItem& item = *entered;
        const QString unit = m_grid->cell(line, ColSatuan).trimmed();
        const bool big = isBigUnit(unit, item.nunit, item.bunit);
        const bool small = isSmallUnit(unit, item.nunit);
        if (!big && !small) throw std::runtime_error("unit");
        // The grid keeps the unit the line had before. It is set at the end of this method and on
        // Enter or commit in the quantity column, and it tells whether the unit switched.
        const QString priorUnit = m_grid->property("bxPriorUnit").toString();
        const SaleReturnPickLine* sold = nullptr;
        if (m_pick && m_saleLineOf.contains(key))
            for (const SaleReturnPickLine& l : m_pick->lines)
                if (l.saleLineId == m_saleLineOf.value(key)) sold = &l;
        // Nothing is repriced while the clerk's own price holds (priceOpen false); the total is
        // still recomputed below.
        if (m_grid->priceOpen(line)) {
            if (sold) {
                // The sale's own price in that unit (not a rounded price converted back).
                m_grid->priceLine(line, big ? sold->hargaBig : sold->hargaSmall);
            } else if (m_saleLineOf.contains(key)) {
                // A line of an earlier sale not found in the pick converts its current price only
                // when the unit switched between small and big. Example: 1,000 per small unit with
                // factor 12 becomes 12,000 in the big unit, and 12,000 becomes 1,000 again when
                // switched back.
                const double k = bigUnitFactor(item.konversi);
                const bool wasBig = isBigUnit(priorUnit, item.nunit, item.bunit);
                const bool changed = big ? isSmallUnit(priorUnit, item.nunit) : wasBig;
                const double price = cellNumber(line, ColHarga);
                if (changed) m_grid->priceLine(line, roundMoney(big ? price * k : price / k));
            } else {
                m_grid->priceLine(line, big ? item.harga_jualBig : item.harga_jual);
            }
        }
        const double total = roundMoney(cellNumber(line, ColJumlah) * cellNumber(line, ColHarga));
        m_grid->setCell(line, ColTotal, formatStandard(total));
        m_grid->setProperty("bxPriorUnit", unit);
    } catch (const std::exception&) {
        showMessage(QStringLiteral(" -9- Ada kesalahan proses, silahkan di ulangi"));
        return;
    }
    htotalr();
}

// Handles Enter in each grid column and returns where the focus goes next.
LineGrid::Next SalesReturnFrame::onEnter(int column) {
    const int line = m_grid->row();
    switch (column) {
        case ColKode: return enterCode();
        case ColJumlah: {
            // Quantity times price, rounded. For example, 3 at 2,500 gives 7,500. The totals
            // follow at once.
            m_grid->setCell(line, ColTotal,
                            formatStandard(roundMoney(cellNumber(line, ColJumlah) * cellNumber(line, ColHarga))));
            htotalr();
            // The unit at the time of the quantity's Enter becomes the prior unit for the next
            // unit change.
            m_grid->setProperty("bxPriorUnit", m_grid->cell(line, ColSatuan).trimmed());
            return LineGrid::Next::NextEditor;
        }
        case ColSatuan: {
            // Only one of the item's two units.
            if (!m_units->accept(line)) return LineGrid::Next::Stay;
            tunitr();
            return LineGrid::Next::NextEditor;
        }
        case ColHarga: {
            m_grid->setCell(line, ColTotal,
                            formatStandard(roundMoney(cellNumber(line, ColJumlah) * cellNumber(line, ColHarga))));
            // A price on a line without an item stays on that line; with an item, the grid moves
            // to the next line and the unit list is hidden.
            if (m_grid->cell(line, ColKode).trimmed().isEmpty()) return LineGrid::Next::Stay;
            m_units->hideList();
            return LineGrid::Next::NextLine;
        }
        default: return LineGrid::Next::NextEditor;
    }
}

// A cell left without Enter (Tab, a click, the save): the line is looked up
// and recomputed as Enter does, without the picker.
bool SalesReturnFrame::commitCell(int column) {
    // Returns false for an empty, unreadable or unknown code, and true once the line has been
    // filled. The picker is never opened here.
    const int line = m_grid->row();
    switch (column) {
        case ColKode: {
            const QString typed = m_grid->cell(line, ColKode).trimmed();
            std::optional<SaleItem> item;
            if (typed.isEmpty() || !guarded([&] { item = lookUpSaleItem(m_db, typed, kReturnBarcodeLength); }) || !item)
                return false;
            fillLine(line, *item);
            return true;
        }
        case ColJumlah:
        case ColHarga:
            m_grid->setCell(line, ColTotal,
                            formatStandard(roundMoney(cellNumber(line, ColJumlah) * cellNumber(line, ColHarga))));
            if (column == ColJumlah) m_grid->setProperty("bxPriorUnit", m_grid->cell(line, ColSatuan).trimmed());
            return true;  // the charges and totals follow (the grid's totals hand-back)
        case ColSatuan: tunitr(); return true;
        default: return true;
    }
}

// --- Customer, the earlier sale and its check -----------------------------

void SalesReturnFrame::pickCustomer() {
    // The QPointer keeps the callback from touching the frame if it is gone before the picker
    // answers.
    QPointer<SalesReturnFrame> self(this);
    showCustomerPicker(m_db, QStringLiteral("Command4"), [self](const PickedParty& p) {
        if (!self) return Pick::Done;
        self->m_kode->setText(p.kode);
        self->m_nama->setText(p.nama);
        self->m_ket->setFocus();
        self->m_ket->selectAll();
        return Pick::Done;
    });
}

void SalesReturnFrame::openSalesList() {
    QPointer<SalesReturnFrame> self(this);
    // fresh is true when no sales list was open before this call. Only a list opened for the pick
    // has its delivery-note button hidden; one the user already had open keeps it.
    const bool fresh = openInstance(QStringLiteral("Htpenjualan")) == nullptr;
    openScreen(QStringLiteral("Htpenjualan"), [self, fresh](QWidget* w) {
        auto* list = qobject_cast<Htpenjualan*>(w);
        if (!list || !self) return;
        // Opened for the pick only, the list offers no delivery note.
        if (fresh)
            if (auto* b = list->findChild<QWidget*>(QStringLiteral("Command4"))) b->setVisible(false);
        // Each sale picked from the list replaces this return's contents through takeSale.
        list->offerReturnPick([self](const SaleReturnPick& pick) {
            if (self) self->takeSale(pick);
        });
    });
}

// Replaces the lines, customer and charges with those of the picked sale. m_pick is set first, so
// the sale is already known to anything the commits below run.
void SalesReturnFrame::takeSale(const SaleReturnPick& pick) {
    m_pick = pick;
    m_grid->clearLines();
    m_saleLineOf.clear();
    m_itemOf.clear();
    for (int line = 1; line <= m_grid->rowCount(); ++line) m_grid->setCell(line, ColNo, QString::number(line));
    {
        // A sale was picked: this is the return of that sale.
        const QSignalBlocker quiet(m_check1);
        m_check1->setChecked(true);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(m_command2), static_cast<QWidget*>(m_text5), static_cast<QWidget*>(m_label44)})
        w->setEnabled(true);
    m_text5->setText(pick.nomor);
    m_kode->setText(pick.kodePelanggan);
    m_nama->setText(pick.pelanggan);
    m_biaya->setText(formatStandard(pick.biayaKirim));
    m_ppn->setText(formatStandard(pick.ppn));
    m_ket->setText(QStringLiteral("Pengembalian barang"));
    int line = 1;
    for (const SaleReturnPickLine& l : pick.lines) {
        m_grid->setCell(line, ColKode, l.kode);
        m_grid->setCell(line, ColNama, l.nama);
        m_grid->setCell(line, ColJumlah, formatQuantity(l.jumlah));
        m_grid->setCell(line, ColSatuan, l.satuan);
        m_grid->setCell(line, ColHarga, formatStandard(l.harga));
        m_grid->setCell(line, ColTotal, formatStandard(l.total));
        // Each line is linked to its sale line after its commit, by the line's key, which tunitr
        // and document() look up later.
        m_grid->setRow(line);  // the editors take the line, and committing counts it
        m_grid->commitLine();
        m_saleLineOf.insert(m_grid->lineKey(line), l.saleLineId);
        ++line;
    }
    m_grid->setRow(1);
    // The charges shown are the sale's for what is left of it.
    m_biaya->setText(formatStandard(pick.biayaKirim));
    m_ppn->setText(formatStandard(pick.ppn));
    m_chargesFor = roundMoney(pick.total);
    // The refund starts at 0 and no receivable is chosen, so the rest is undecided again.
    m_jumlah->setText(QStringLiteral("0"));
    m_piutang->clear();
    m_potong2->setVisible(false);
    // The value of the return is what is left of the sale, recomputed.
    htotalr();
    m_cekBarang->setVisible(true);
    // The user goes over the lines first: what comes back may be less.
    m_grid->focusEditor(ColJumlah);
}

// Checks each line's item for being active and stops at the first inactive one, naming it. A
// failed read ends the check silently, and an unknown code passes. The button is hidden only after
// every line has passed.
void SalesReturnFrame::onCekBarang() {
    for (int line = 1; line <= m_grid->count(); ++line) {
        const QString kode = m_grid->cell(line, ColKode).trimmed();
        std::optional<SaleItem> item;
        if (!guarded([&] { item = readSaleItem(m_db, kode); })) return;
        if (item && !item->active()) {
            showMessage(QStringLiteral("Barang %1 Kode : %2 sudah tidak aktif, aktifkan terlebih dahulu")
                            .arg(m_grid->cell(line, ColNama), kode));
            return;
        }
    }
    showMessage(QStringLiteral("Data barang siap silahkan melakukan retur !"));
    m_cekBarang->setVisible(false);
}

// --- Refund ------------------------------------------------------------------

void SalesReturnFrame::refundEntered() {
    // Rounds the refund and recomputes the rest. A refund above the totals is refused: for totals
    // of 18,500, a refund of 20,000 leaves -1,500, so the refund goes back to 0 and the rest to
    // the totals. moneyIsZero keeps a rounding residue from being refused.
    m_jumlah->setText(formatStandard(roundMoney(number(m_jumlah))));
    const double rest = roundMoney(number(m_totals) - number(m_jumlah));
    m_sisa->setText(formatStandard(rest));
    if (rest < 0 && !moneyIsZero(rest)) {
        showMessage(return_message::NegativeRest, returnPesan());
        m_jumlah->setText(QStringLiteral("0"));
        m_sisa->setText(m_totals->text());
        m_jumlah->setFocus();
        m_jumlah->selectAll();
        return;
    }
    m_potong->setEnabled(!moneyIsZero(rest));
}

void SalesReturnFrame::chooseRefund(SalesReturnRefund way) {
    // Set while this frame itself changes the combo, so that change does not choose again.
    if (m_settingWay) return;
    const QString text = way == SalesReturnRefund::Bank ? QStringLiteral("Bank")
                         : way == SalesReturnRefund::Bg ? QStringLiteral("BG")
                                                        : QStringLiteral("Kas");
    // The combo is brought into line with the chosen way, so choosing from the hidden options and
    // from the combo agree.
    if (m_cashWay && m_cashWay->currentText() != text) {
        m_settingWay = true;
        m_cashWay->setCurrentText(text);
        m_settingWay = false;
    }
    switch (way) {
        case SalesReturnRefund::Cash:
            m_refund.kas->setChecked(true);
            m_wayInfo->clear();
            break;
        case SalesReturnRefund::Bank:
            m_refund.bank->setChecked(true);
            pickBank();
            break;
        case SalesReturnRefund::Bg:
            // Refused through the screens' one road: the keys go to "Jumlah",
            // or to the lines when nothing is returned yet.
            if (!guarded([&] {
                    requireBgAmount(number(m_jumlah), QStringLiteral("Jumlah"));
                    if (moneyIsZero(number(m_total)))
                        throw ValidationError(QStringLiteral("Lakukan transaksi terlebih dahulu !"),
                                              QStringLiteral("Pesan"), RefusedBox{QStringLiteral("Kode")});
                })) {
                chooseRefund(SalesReturnRefund::Cash);
                return;
            }
            m_refund.bg->setChecked(true);
            openBgChooser();
            break;
    }
}

void SalesReturnFrame::pickBank() {
    QPointer<SalesReturnFrame> self(this);
    showBankPicker(
        m_db, QStringLiteral("Command4"),
        [self](const BankRecord& bank) {
            if (!self) return;
            // The chosen bank is kept for document(), and its name is shown under the refund.
            self->m_bank = chosenBankOf(bank);
            self->m_wayInfo->setText(QStringLiteral("Bank : %1").arg(bank.nama));
        },
        this);
}

void SalesReturnFrame::openBgChooser() {
    // Every use starts from empty BG data.
    m_bg = {};
    m_wayInfo->clear();
    // A BG dialog still open from an earlier choice is closed before a new one opens.
    if (m_bgDialog) m_bgDialog->close();
    QPointer<SalesReturnFrame> self(this);
    BgDialogHooks hooks;
    hooks.confirmed = [self](const BgDraft& draft) {
        if (!self) return;
        self->m_bg = draft;
        self->m_wayInfo->setText(QStringLiteral("BG : %1").arg(draft.noBg));
        self->m_simpan->setFocus();
    };
    // The dialog gets the refund amount as it stands now; a refund changed later is not passed on
    // to it.
    m_bgDialog = showBgChooser(m_db, this, BgPayer::SalesReturn, number(m_jumlah), std::move(hooks));
}

// --- Cutting a receivable ----------------------------------------------------------

void SalesReturnFrame::onPotongPiutang() {
    // Requires a customer and goods returned, each refused with its own message.
    if (m_kode->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Pilih pelanggan terlebih dahulu !"), returnPesan());
        return;
    }
    if (moneyIsZero(number(m_total))) {
        showMessage(QStringLiteral("Lakukan transaksi terlebih dahulu !"), returnPesan());
        return;
    }
    // From here the holder reads "t", which document() maps to ReturnRest::Negative until a
    // receivable is chosen.
    m_piutang->setText(QStringLiteral("t"));
    bool any = false;
    if (!guarded([&] { any = hasOpenItems(m_db, OpenItemSide::Receivable, m_kode->text()); })) return;
    if (!any) {
        showMessage(QStringLiteral("Tidak ada piutang pada pelanggan tersebut !"), returnPesan());
        return;
    }
    QPointer<SalesReturnFrame> self(this);
    // The picker asks for the current rest through a function, so it gets the rest as it is when
    // it asks; the frame gone gives 0.
    showReceivablePicker(
        m_db, m_kode->text().trimmed(), [self] { return self ? self->number(self->m_sisa) : 0.0; },
        [self](const ChosenOpenItem& item) {
            if (!self) return;
            self->m_piutang->setText(item.nomor);
            self->m_tglPiut->setText(item.tanggal);
            self->m_pSisa->setText(formatStandard(item.sisa));
            self->m_pNoref->setText(item.noRef);
            self->m_potong2->setVisible(true);
        });
}

// --- Save and print ------------------------------------------------------------

SalesReturnDocument SalesReturnFrame::document() const {
    // Builds what the save and the check store, from the screen as it stands.
    SalesReturnDocument d;
    d.nomor = m_nomor->text().trimmed();
    d.tanggal = m_date->date();
    d.kodePelanggan = m_kode->text().trimmed();
    d.namaPelanggan = m_nama->text().trimmed();
    d.keterangan = m_ket->text();
    d.namedSale = m_check1->isChecked() && !m_text5->text().trimmed().isEmpty();
    d.noTrans = d.namedSale ? m_text5->text().trimmed() : QString();
    for (int line = 1; line <= m_grid->count(); ++line) {
        SalesReturnLine l;
        readItemCells<SalesReturnFrame>(*m_grid, line, l);
        // A line of quantity 0 returns nothing and is skipped.
        if (l.jumlah == 0.0) continue;  // a line of quantity 0 returns nothing
        l.kode = l.kode.trimmed();
        l.satuan = l.satuan.trimmed();
        // The link to the earlier sale's line is kept only when a sale is named; a typed line, or
        // one with no link, gets 0.
        if (d.namedSale) l.saleLineId = m_saleLineOf.value(m_grid->lineKey(line), 0);
        d.lines.push_back(l);
    }
    d.biayaKirim = number(m_biaya);
    d.ppn = number(m_ppn);
    d.totals = number(m_totals);
    d.tjumlah = number(m_jumlah);
    d.refund = m_refund.bank->isChecked() ? SalesReturnRefund::Bank
               : m_refund.bg->isChecked() ? SalesReturnRefund::Bg
                                          : SalesReturnRefund::Cash;
    d.bank = m_bank;
    d.bg = m_bg;
    const QString holder = m_piutang->text().trimmed();
    d.rest = holder.isEmpty()               ? ReturnRest::Undecided
             : holder == QLatin1String("t") ? ReturnRest::Negative
                                            : ReturnRest::Cut;
    d.piutangNomor = d.rest == ReturnRest::Cut ? holder : QString();
    return d;
}

void SalesReturnFrame::onSimpan() {
    // The line being typed is committed as Enter would: the save stores the
    // lines as the screen shows them.
    if (!m_grid->commitPending()) return;
    // Totals are recomputed after the commit, so the checks below see the committed lines.
    htotalr();
    if (!guarded([&] {
            if (m_kode->text().trimmed().isEmpty() || m_nama->text().trimmed().isEmpty())
                refuseEmptyBox(QStringLiteral("Pelanggan"));
            if (m_ket->text().isEmpty()) refuseEmptyBox(QStringLiteral("Keterangan"));
            // Nothing returned: the first line adding nothing is named.
            if (moneyIsZero(number(m_total))) {
                // Builds the document only when the total is zero, to tell no lines apart from
                // lines that add nothing.
                const SalesReturnDocument doc = document();
                if (doc.lines.empty()) refuseNoLines();
                refuseZeroTotal(doc.lines, QStringLiteral("Harga Satuan"));
            }
        }))
        return;
    // "Ya" holds for this save of this rest only: a save refused after it
    // asks again, about the rest it then has. Every refusal of the save, and
    // its question about a VAT off the goods' share, come before it: what
    // the clerk agreed to there holds for the save, each question once.
    SalesReturnDocument doc = document();
    QStringList agreements;
    // The question is asked only for a rest that is not zero and not decided yet. The save is
    // first checked as if the answer were Negative, so its refusals and agreements come before the
    // question.
    if (!moneyIsZero(number(m_sisa)) && doc.rest == ReturnRest::Undecided) {
        SalesReturnDocument answered = doc;
        answered.rest = ReturnRest::Negative;
        if (!guarded([&] {
                checkSalesReturn(m_db, answered);
                agreements = agreedKeys();
            }))
            return;
        if (!askDestructive(return_message::RestQuestion, returnPesan())) return;
        doc.rest = ReturnRest::Negative;
    }
    SavedSalesReturn saved;
    bool done = false;
    {
        // The agreements given during the check hold for this save alone, so each question is
        // asked once.
        const AgreementScope agreedBefore(agreements);
        done = guarded([&] { saved = saveSalesReturn(m_db, doc); });
    }
    if (!done) return;
    // The saved number may differ from the one shown and replaces it. The receipt number is kept
    // in its hidden holder.
    m_nomor->setText(saved.nomor);
    m_grid->markSaved();
    m_nomorBp->setText(saved.receiptNomor);
    showMessage(return_message::Saved, QStringLiteral("Pesan"));
    // After a save only printing stays open, until a new transaction.
    m_simpan->setEnabled(false);
    m_cetak->setEnabled(true);
    m_cetak->setFocus();
}

void SalesReturnFrame::onCetak() {
    // Prints the return by the number shown, which is the saved number after a save.
    const QString nomor = m_nomor->text().trimmed();
    guarded([&] {
        SalesReturnPrint p = salesReturnPrint(m_db, nomor);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    });
}

bool SalesReturnFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = isEnterKey(key);
        // Enter in freight or VAT rounds the value, updates the totals and moves on.
        if (watched == m_biaya || watched == m_ppn) {
            if (enter) {
                auto* edit = static_cast<QLineEdit*>(watched);
                edit->setText(formatStandard(roundMoney(number(edit))));
                htotalr();
                focusNextChild();
                return true;
            }
        } else if (watched == m_jumlah) {
            if (enter) {
                refundEntered();
                // Enter in the refund moves the focus on when the amount is not zero or the text
                // is exactly "0"; otherwise the box keeps the focus.
                if (!moneyIsZero(number(m_jumlah)) || m_jumlah->text() == QLatin1String("0")) focusNextChild();
                return true;
            }
        } else if (watched == m_kode && (enter || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier))) {
            const auto take = [this](const PickedParty& party) {
                m_kode->setText(party.kode);
                m_nama->setText(party.nama);
                m_ket->setFocus();
                m_ket->selectAll();
            };
            if (!lookUpTypedParty(m_db, PartyKind::Customer, m_kode->text(), enter, take, [this] { pickCustomer(); }))
                focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && (watched == m_biaya || watched == m_ppn)) {
        // Freight and PPN are taken also when they are left (Tab, a click, a
        // shortcut): the totals follow as on Enter. A refused text never gets
        // here (the number box keeps the focus); a message box taking the
        // focus for a while does not leave the box.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            auto* edit = static_cast<QLineEdit*>(watched);
            edit->setText(formatStandard(roundMoney(number(edit))));
            htotalr();
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_jumlah) {
        // Leaving the box checks the refund; a message box taking the focus
        // from it does not.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) refundEntered();
    } else if (event->type() == QEvent::FocusIn) {
        // Selecting all is deferred to the event loop, so it runs after the focus change finishes;
        // a mouse click placing the cursor would otherwise undo the selection.
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    // Events not consumed above go on to the base class, so the boxes still get their keys.
    return QWidget::eventFilter(watched, event);
}

}  // namespace bx
