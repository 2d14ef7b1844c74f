/*
 * Handles sales-order entry: the head rows, a grid of item lines, a down-payment block with a
 * cash, bank or BG choice, and the totals. A line's total comes from tunito as the rounded product
 * of quantity and price. htotalo adds up the line totals plus freight and subtracts the down
 * payment into "Sisa". m_mode is set by clear1 from whether "Update" is visible, and in
 * DownPayment mode htotalo recomputes only "Sisa" from totals it keeps. Every payment choice goes
 * through choosePayment, which ignores nested calls. The bank and BG pickers write m_bank or m_bg
 * through a QPointer, so a hand-back arriving after the frame is gone does nothing.
 */
#include "sales/ui/sales_order_frame.h"

#include "cashbank/bg_step.h"
#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "masterdata/item_units.h"
#include "masterdata/parties.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "platform/values.h"
#include "sales/sale_lines.h"
#include "sales/sales_order_print.h"
#include "sales/ui/tpenjualan_parts.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {

namespace {

// The caption used for this frame's messages and handed to the unit list and the BG check.
QString orderPesan() { return QStringLiteral("Pesan"); }

// kOrderFail7 is shown when tunito cannot read the quantity or price, kOrderFail4 when Enter on
// the price lacks quantity, price or code, and kOrderFail8 goes to the unit list.
const QString kOrderFail7 = QStringLiteral(" -7- Ada kesalahan proses, silahkan ulangi...");
const QString kOrderFail8 = QStringLiteral(" -8- Ada kesalahan proses, silahkan di ulangi");
const QString kOrderFail4 = QStringLiteral(" -4- Ada kesalahan proses, silahkan ulangi...");

}  // namespace

SalesOrderFrame::SalesOrderFrame(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("salesOrderFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // Header: the head rows, the reference before the remark, and beside
    // them the order list's pick, the delivery date and the days it holds.
    HeadRowNames names{"txtnomor1", "DTPicker11", "Text21",  "txtkode1",
                       "Command41", "txtnama1",   "txtket1", QStringLiteral("Pelanggan")};
    names.nomorCaption = QStringLiteral("No. Order");
    names.pickCaption = QStringLiteral("q");
    names.pickWidth = 28;
    names.ketColumns = 1;
    names.ketColumn = 2;
    // The order number is not typed; nomororder fills it on every clear1.
    names.nomorReadOnly = true;
    names.kodeWidth = 90;
    const HeadRows rows = addHeadRows(this, names);
    QGridLayout* head = rows.grid;
    m_nomor = rows.nomor;
    m_date = rows.date;
    m_dateText = rows.dateText;
    m_dateText->setVisible(false);
    m_kode = rows.kode;
    m_nama = rows.nama;
    m_pickCustomer = rows.pick;
    m_ket = rows.ket;
    m_ref = box(this, "txtref1");
    m_masa = box(this, "Text61");
    m_masa->setMaximumWidth(50);
    // Whole days only; clear1 puts back 1.
    makeNumberBox(m_masa, NumberKind::Whole);
    m_kirim = datePicker(this, "DTPicker21");
    m_kirimText = box(this, "txtkirim1", true);
    // A hidden text copy of the delivery date, kept in step by followDateUnseen further down.
    m_kirimText->setVisible(false);
    m_chosen = box(this, "Text10", true);
    m_cmdQ = button(this, "cmdQ", QStringLiteral("q"));
    m_cmdQ->setMaximumWidth(28);
    m_kdOrder = box(this, "txtKdOrder", true);
    // Hidden order fields, emptied by clear1 along with the other boxes.
    m_kdOrder->setVisible(false);
    m_tglOrder = box(this, "txtTglOrder", true);
    m_tglOrder->setVisible(false);

    head->addWidget(new QLabel(QStringLiteral("Daftar Order"), this), 0, 4);
    auto* chosenRow = new QHBoxLayout;
    chosenRow->addWidget(m_chosen);
    chosenRow->addWidget(m_cmdQ);
    head->addLayout(chosenRow, 0, 5);
    head->addWidget(new QLabel(QStringLiteral("Tanggal Kirim"), this), 1, 4);
    head->addWidget(m_kirim, 1, 5);
    head->addWidget(new QLabel(QStringLiteral("Referensi"), this), 2, 0);
    head->addWidget(m_ref, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("Masa Berlaku"), this), 2, 4);
    auto* masaRow = new QHBoxLayout;
    masaRow->addWidget(m_masa);
    masaRow->addWidget(new QLabel(QStringLiteral("hari"), this));
    masaRow->addStretch(1);
    head->addLayout(masaRow, 2, 5);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 2);
    layout->addLayout(head);

    // Lines.
    using C = LineGrid::Column;
    m_grid = new LineGrid(
        QStringLiteral("FlexGrid1"),
        {C::shown(QStringLiteral("No."), 500 / 15),
         C::picker(QStringLiteral("Kode"), QStringLiteral("tkode1"), 900 / 15, {}, QStringLiteral("8991234567890")),
         C::shown(QStringLiteral("Nama Barang"), 3500 / 15, 3),
         C::text(QStringLiteral("Jumlah"), QStringLiteral("txtjumlah1"), 900 / 15),
         C::text(QStringLiteral("Satuan"), QStringLiteral("Text11"), 1200 / 15, 0,
                 QStringLiteral("Jika ingin pindah ke satuan  Big Unit tekan tombol panah kebawah ")),
         C::amount(QStringLiteral("Harga Satuan"), QStringLiteral("jual0"), 1200 / 15, 1),
         C::shownAmount(QStringLiteral("Total"), 1700 / 15, 1)},
        this);
    // These are the grid's editors for the current row; fillLine and tunito write them for the row
    // being typed, while other rows are written straight into cells.
    m_tkode = m_grid->editor(ColKode);
    m_jumlah = m_grid->editor(ColJumlah);
    m_unit = m_grid->editor(ColSatuan);
    m_jual = m_grid->editor(ColHarga);
    // A price typed on a line stays until its item or unit changes.
    m_grid->setPriceColumn(ColHarga, {ColKode, ColSatuan});
    m_remove = m_grid->addRemoveButton(QStringLiteral("tombol1"), QStringLiteral("X"), ColNo);
    m_remove->setToolTip(QStringLiteral(" Tombol untuk menghapus satu baris "));
    layout->addWidget(m_grid, 1);
    // The unit list of the Satuan column looks up the item by the code in the line's cell, and a
    // chosen unit goes to chooseUnit.
    m_units = addSaleUnits(m_grid, ColSatuan,
                           {QStringLiteral("List11"), orderPesan(), kOrderFail8,
                            [this](int line) { return readSaleItem(m_db, m_grid->cell(line, ColKode)); },
                            [this](bool viaEnter) { chooseUnit(viaEnter); }});

    // Totals and the down payment.
    auto* bottom = new QHBoxLayout;
    auto* dp = new QGroupBox(QStringLiteral("Bayar di Muka"), this);
    auto* dl = new QGridLayout(dp);
    m_uangMuka = amountBox(dp, "txtuangmuka1", false);
    // Enter on this box is taken in eventFilter, which formats the amount, updates the totals and
    // moves the focus.
    m_uangMuka->setProperty("bxOwnEnter", true);
    m_terbayar = new QLabel(QStringLiteral("DP Terbayar"), dp);
    m_terbayar->setObjectName(QStringLiteral("lblTerbayar"));
    // Read-only; hidden by clear1. In DownPayment mode htotalo subtracts it from the kept totals.
    m_kurang = amountBox(dp, "txtKurang", true);
    const PaymentOptions options =
        paymentOptions(dp, {"Frame9", QString(), "optkas1", "Optbank1", "optbg1", false}, Qt::Horizontal);
    m_frame9 = options.group;
    m_optKas = options.kas;
    m_optBank = options.bank;
    m_optBg = options.bg;
    // Chosen here or through "Cara Bayar" alike.
    connect(m_optKas, &QRadioButton::clicked, this, [this] { choosePayment(OrderPayment::Cash); });
    connect(m_optBank, &QRadioButton::clicked, this, [this] { choosePayment(OrderPayment::Bank); });
    connect(m_optBg, &QRadioButton::clicked, this, [this] { choosePayment(OrderPayment::Bg); });
    m_bankName = new QLabel(dp);
    m_bankName->setObjectName(QStringLiteral("lblBank1"));
    dl->addWidget(new QLabel(QStringLiteral("Jumlah"), dp), 0, 0);
    dl->addWidget(m_uangMuka, 0, 1);
    dl->addWidget(m_frame9, 1, 0, 1, 2);
    dl->addWidget(m_bankName, 2, 0, 1, 2);
    dl->addWidget(m_terbayar, 3, 0);
    dl->addWidget(m_kurang, 3, 1);
    bottom->addWidget(dp);
    bottom->addStretch(1);
    const TotalsBlock sums =
        addTotalsBlock(this, nullptr,
                       {{{QStringLiteral("Total"), "txttotal1", &m_total},
                         {QStringLiteral("Biaya Kirim"), "txtbiaya1", &m_biaya, false, "Label71", &m_freightCaption},
                         {QStringLiteral("Total Seluruhnya"), "totals1", &m_totals},
                         {QStringLiteral("Sisa"), "txtsisa1", &m_sisa}}});
    m_biaya->setProperty("bxOwnEnter", true);
    bottom->addLayout(sums.grid);
    layout->addLayout(bottom);
    // The freight caption comes from the setting p3; a failed read leaves the caption the block
    // was built with.
    guarded([&] { m_freightCaption->setText(settingValue(m_db, QStringLiteral("p3"))); });

    // Buttons.
    auto* buttons = new QHBoxLayout;
    m_simpan = button(this, "cmdsimpan1", QStringLiteral("&Simpan"));
    m_update = button(this, "cmdupdate", QStringLiteral("&Update"));
    m_updateUM = button(this, "cmdUpdateUM", QStringLiteral("U&pdate"));
    m_cetak = button(this, "cmdcetak1", QStringLiteral("&Cetak"));
    m_history = button(this, "cmdDaftarTransaksi", QStringLiteral(" &History Bayar"));
    auto* baru = button(this, "cmdbaru1", QStringLiteral("Transaksi &Baru"));
    auto* keluar = button(this, "cmdkeluar1", QStringLiteral("&Keluar"));
    for (QPushButton* b : {m_simpan, m_update, m_updateUM, m_cetak, m_history, baru, keluar}) buttons->addWidget(b);
    // Hidden from the start; clear1 reads this visibility to choose Correction over New, so
    // showing it before a clear1 makes that clear a correction.
    m_update->setVisible(false);
    layout->addLayout(buttons);

    // Keyboard order: header, the lines, freight, down payment, buttons.
    setTabOrder(m_date, m_cmdQ);
    setTabOrder(m_cmdQ, m_kode);
    setTabOrder(m_kode, m_pickCustomer);
    setTabOrder(m_pickCustomer, m_ref);
    setTabOrder(m_ref, m_ket);
    setTabOrder(m_ket, m_kirim);
    setTabOrder(m_kirim, m_masa);
    // The tab chain runs from the validity days through the grid's editors to the freight.
    m_grid->chainTabOrder(m_masa, m_biaya);
    setTabOrder(m_biaya, m_uangMuka);
    chainTabs({m_uangMuka, m_optKas, m_optBank, m_optBg, m_simpan});
    setTabOrder(m_simpan, m_update);
    setTabOrder(m_update, m_updateUM);
    setTabOrder(m_updateUM, m_cetak);
    setTabOrder(m_cetak, m_history);
    setTabOrder(m_history, baru);
    setTabOrder(baru, keluar);
    m_kirim->setProperty("bxOwnEnter", true);  // Enter goes on to the days below it

    // The value onEnter returns tells the grid whether to stay, move to the next editor or move to
    // the next line.
    m_grid->setEnterHandler([this](int column) { return onEnter(column); });
    m_grid->setPickHandler([this](int line) { pickItemFor(line); });
    // However a line is finished, the totals follow.
    m_grid->setTotalsFollow([this] { htotalo(); });
    // A cell left without Enter goes through commitCell, so its line total is kept up to date as
    // well.
    m_grid->setCellCommit([this](int, int column) { return commitCell(column); });
    // Every watched box selects its text on gaining focus; the key handling for some of them is in
    // eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(m_tkode), static_cast<QWidget*>(m_unit), static_cast<QWidget*>(m_jumlah),
                       static_cast<QWidget*>(m_jual), static_cast<QWidget*>(m_biaya), static_cast<QWidget*>(m_uangMuka),
                       static_cast<QWidget*>(m_kirim), static_cast<QWidget*>(m_kode)})
        w->installEventFilter(this);
    // Enter and plain Tab on the customer code are handled in eventFilter, which looks up the
    // typed code.
    m_kode->setProperty("bxOwnEnter", true);
    // A customer code finished by other means is filled in the same way; the hand-back returning
    // true accepts the pick.
    partyFillsWhenFinished(m_db, PartyKind::Customer, m_kode, m_nama, QStringLiteral("Pelanggan"),
                           [this](const PickedParty& party) {
                               m_kode->setText(party.kode);
                               m_nama->setText(party.nama);
                               return true;
                           });
    followDateUnseen(m_kirim, m_kirimText);
    // A delivery date chosen on the calendar moves on to the remark (typing
    // the date keeps the focus until the date is whole).
    connect(m_kirim->calendarWidget(), &QCalendarWidget::clicked, this, [this] {
        m_ket->setFocus();
        m_ket->selectAll();
    });
    connect(m_pickCustomer, &QPushButton::clicked, this, &SalesOrderFrame::pickCustomer);
    connect(m_cmdQ, &QPushButton::clicked, this, &SalesOrderFrame::openOrderList);
    // Leaving the box rewrites the amount in the standard format, e.g. a typed 1500 is shown
    // formatted, and then the totals are recomputed.
    connect(m_uangMuka, &QLineEdit::editingFinished, this, [this] {
        m_uangMuka->setText(formatStandard(amount(m_uangMuka)));
        htotalo();
    });
    connect(m_biaya, &QLineEdit::editingFinished, this, [this] {
        m_biaya->setText(formatStandard(amount(m_biaya)));
        htotalo();
    });
    connect(m_simpan, &QPushButton::clicked, this, &SalesOrderFrame::onSimpan);
    connect(m_update, &QPushButton::clicked, this, &SalesOrderFrame::onUpdate);
    connect(m_updateUM, &QPushButton::clicked, this, &SalesOrderFrame::onUpdateUM);
    connect(m_cetak, &QPushButton::clicked, this, &SalesOrderFrame::onCetak);
    connect(m_history, &QPushButton::clicked, this, &SalesOrderFrame::onHistory);
    connect(baru, &QPushButton::clicked, this, [this] {
        // mayStartAfresh decides whether typed work may be dropped; a refusal leaves the order as
        // it is.
        if (!mayStartAfresh(this)) return;
        clear1();
        m_sisa->setText(QStringLiteral("0"));
        markTypedClean(this);  // a new order: only what is typed from here on asks
        m_pickCustomer->setFocus();
    });
    connect(keluar, &QPushButton::clicked, this, [this] { emit closeRequested(); });

    // Set up once (the frame's own start).
    m_date->setDate(clock::today());
    m_kirim->setDate(clock::today());
    m_dateText->setText(showDate(m_date->date()));
    m_kirimText->setText(showDate(m_kirim->date()));
    // clear1 also takes the first order number.
    clear1();
}

void SalesOrderFrame::nomororder() {
    QString number;
    // Numbers come from the "SO" series; a failed docNumber leaves the number empty and the box
    // cleared.
    guarded([&] { number = docNumber(m_db, QStringLiteral("SO")); });
    m_nomor->setText(number);
}

void SalesOrderFrame::clear1() {
    // Only Correction or New is chosen here; clear1 never sets DownPayment.
    m_mode = m_update->isVisible() ? Mode::Correction : Mode::New;
    m_grid->setFixedLines(false);
    m_grid->clearLines();
    // After clearing, every row of the grid is numbered again from 1.
    for (int line = 1; line <= m_grid->rowCount(); ++line) m_grid->setCell(line, ColNo, QString::number(line));
    for (QLineEdit* e : {m_kode, m_nama, m_jumlah, m_chosen, m_tkode, m_jual, m_unit, m_kdOrder, m_tglOrder})
        e->clear();
    // Remark and reference start as "-", not empty.
    m_ket->setText(QStringLiteral("-"));
    m_ref->setText(QStringLiteral("-"));
    for (QLineEdit* e : {m_biaya, m_sisa, m_total, m_uangMuka, m_kurang}) e->setText(QStringLiteral("0"));
    // Left empty rather than "0"; amount() reads empty text as 0, so htotalo still works.
    m_totals->clear();
    m_units->hideList();
    // Unlocks what a down-payment version locked, then hides the down-payment-only widgets.
    lockForDownPayment(false);
    m_uangMuka->setReadOnly(false);
    m_terbayar->setVisible(false);
    m_kurang->setVisible(false);
    m_updateUM->setVisible(false);
    m_history->setVisible(false);
    // The bank and the BG data are reset before choosePayment sets Cash and clears the bank label.
    m_bank = {};
    m_bg = {};
    m_bankName->clear();
    choosePayment(OrderPayment::Cash);
    m_masa->setText(QStringLiteral("1"));
    nomororder();
    // The first row becomes current with its editors shown, ready for the first item.
    m_grid->setRow(1);
    m_grid->showEditors();
    m_simpan->setEnabled(true);
    // Printing starts disabled on a fresh order.
    m_cetak->setEnabled(false);
}

void SalesOrderFrame::lockForDownPayment(bool locked) {
    // The header fields and the line editors are locked together, while the date, the remark, the
    // down payment box and the payment options stay usable.
    for (QWidget* w : {static_cast<QWidget*>(m_ref), static_cast<QWidget*>(m_masa), static_cast<QWidget*>(m_kirim),
                       static_cast<QWidget*>(m_kode), static_cast<QWidget*>(m_nama),
                       static_cast<QWidget*>(m_pickCustomer), static_cast<QWidget*>(m_biaya)})
        w->setEnabled(!locked);
    for (QWidget* w : {static_cast<QWidget*>(m_tkode), static_cast<QWidget*>(m_jumlah), static_cast<QWidget*>(m_unit),
                       static_cast<QWidget*>(m_jual), static_cast<QWidget*>(m_remove)})
        w->setEnabled(!locked);
    // The unit list is hidden so it cannot stay open over a locked line.
    if (locked) m_units->hideList();
}

// Text that cannot be read as a number, empty text included, counts as 0.
double SalesOrderFrame::amount(const QLineEdit* b) const { return parseTypedOr(b->text(), 0); }

double SalesOrderFrame::cellNumber(int line, int column) const { return parseTypedOr(m_grid->cell(line, column), 0); }

// Committed lines, plus the current row when it lies past them and has a code; e.g. count 3 with
// row 4 holding a code gives 4, and with row 4 blank gives 3.
int SalesOrderFrame::filledLines() const {
    const int row = m_grid->row();
    if (row > m_grid->count() && !m_grid->cell(row, ColKode).trimmed().isEmpty()) return row;
    return m_grid->count();
}

void SalesOrderFrame::htotalo() {
    // Any row missing its number in the No. column gets one first.
    for (int line = 1; line <= m_grid->rowCount(); ++line)
        if (m_grid->cell(line, ColNo).isEmpty()) m_grid->setCell(line, ColNo, QString::number(line));
    if (m_mode == Mode::DownPayment) {
        // The chosen version's totals stay; only what remains open follows
        // the payment typed.
        m_sisa->setText(formatStandard(amount(m_totals) - amount(m_kurang) - amount(m_uangMuka)));
        return;
    }
    double total = 0;
    // Summed over filledLines, so a line still being typed already counts.
    for (int line = 1; line <= filledLines(); ++line) total += cellNumber(line, ColTotal);
    m_total->setText(formatStandard(total));
    // Example: lines of 150,000 plus freight 10,000 give 160,000; with a down payment of 50,000,
    // sisa is 110,000.
    const double totals = total + amount(m_biaya);
    m_totals->setText(formatStandard(totals));
    m_sisa->setText(formatStandard(totals - amount(m_uangMuka)));
}

// --- Line entry ---------------------------------------------------------------

void SalesOrderFrame::fillLine(int line, const SaleItem& item) {
    // Quantity is set to 1, so the line total equals the item's price until the quantity or price
    // changes.
    const QString price = formatStandard(item.harga_jual);
    if (line == m_grid->row()) {
        // On the current row the editors are written, and a code already typed is kept; other rows
        // get their cells directly.
        m_tkode->setText(m_tkode->text().isEmpty() ? item.kode : m_tkode->text());
        m_jumlah->setText(QStringLiteral("1"));
        m_unit->setText(item.nunit);
        m_jual->setText(price);
    } else {
        m_grid->setCell(line, ColKode, item.kode);
        m_grid->setCell(line, ColJumlah, QStringLiteral("1"));
        m_grid->setCell(line, ColSatuan, item.nunit);
        m_grid->setCell(line, ColHarga, price);
    }
    m_grid->setCell(line, ColNama, item.nama);
    m_grid->setCell(line, ColTotal, price);
    htotalo();
}

void SalesOrderFrame::pickItemFor(int line) {
    pickSaleItem(m_db, m_grid, line, QStringLiteral("ojual"), [this](int at, const SaleItem& item) {
        // Picking an inactive item shows a message and keeps the picker open for another choice.
        if (!item.active()) {
            showMessage(QStringLiteral("Status barang TIDAK AKTIF"), orderPesan());
            return Pick::KeepOpen;
        }
        if (at == m_grid->row()) m_tkode->setText(item.kode);
        fillLine(at, item);
        // Only the current row moves the focus on to its quantity.
        if (at == m_grid->row()) m_grid->focusEditor(ColJumlah);
        return Pick::Done;
    });
}

// Reads the item again so the price can follow the unit, then sets the line total; it does not
// update the totals itself.
void SalesOrderFrame::tunito() {
    const int line = m_grid->row();
    std::optional<SaleItem> item;
    // A failed lookup ends here, leaving the line total unchanged.
    if (!guarded([&] { item = readSaleItem(m_db, m_tkode->text()); })) return;
    // A price the clerk typed stays while the line keeps its item and unit.
    if (item && m_grid->priceOpen(line)) {
        // The small unit takes harga_jual and the big unit harga_jualBig; any other unit text
        // leaves the price alone, and an unknown item skips this step.
        if (isSmallUnit(m_unit->text(), item->nunit)) {
            m_grid->priceLine(line, item->harga_jual);
        } else if (isBigUnit(m_unit->text(), item->nunit, item->bunit)) {
            m_grid->priceLine(line, item->harga_jualBig);
        }
    }
    const std::optional<double> qty = parseTyped(m_jumlah->text());
    const std::optional<double> price = parseTyped(m_jual->text());
    // Unreadable quantity or price shows kOrderFail7 and leaves the total as it was.
    if (!qty || !price) {
        showMessage(kOrderFail7);
        return;
    }
    // Example: 3 × 12,500 gives 37,500, rounded by roundMoney.
    m_grid->setCell(line, ColTotal, formatStandard(roundMoney(*qty * *price)));
}

LineGrid::Next SalesOrderFrame::onEnter(int column) {
    switch (column) {
        // An unknown code opens the picker and stays; an inactive item stays with a message; a
        // found item fills the line and moves on to the quantity.
        case ColKode: {
            std::optional<SaleItem> item;
            if (!guarded([&] { item = readSaleItem(m_db, m_tkode->text()); })) return LineGrid::Next::Stay;
            if (!item) {
                pickItemFor(m_grid->row());
                return LineGrid::Next::Stay;
            }
            if (!item->active()) {
                showMessage(QStringLiteral("Status barang TIDAK AKTIF"), orderPesan());
                return LineGrid::Next::Stay;
            }
            fillLine(m_grid->row(), *item);
            m_jumlah->selectAll();
            return LineGrid::Next::NextEditor;
        }
        case ColSatuan: {
            // Only one of the item's two units.
            if (!m_units->accept(m_grid->row())) return LineGrid::Next::Stay;
            tunito();
            htotalo();
            return LineGrid::Next::NextEditor;
        }
        case ColJumlah: tunito(); return LineGrid::Next::NextEditor;  // the totals follow (the grid's totals hand-back)
        // Enter on the price needs a readable quantity and price and a code; otherwise the focus
        // stays.
        case ColHarga: {
            const std::optional<double> qty = parseTyped(m_jumlah->text());
            const std::optional<double> price = parseTyped(m_jual->text());
            if (!qty || !price || m_tkode->text().trimmed().isEmpty()) {
                showMessage(kOrderFail4);
                return LineGrid::Next::Stay;
            }
            m_grid->setCell(m_grid->row(), ColTotal, formatStandard(roundMoney(*qty * *price)));
            m_units->hideList();
            return LineGrid::Next::NextLine;  // committed; the totals follow
        }
        default: return LineGrid::Next::NextEditor;
    }
}

// A cell left without Enter (Tab, a click, the save): the line is looked up
// and recomputed as Enter does, without the picker.
bool SalesOrderFrame::commitCell(int column) {
    switch (column) {
        case ColKode: {
            std::optional<SaleItem> item;
            if (!guarded([&] { item = readSaleItem(m_db, m_tkode->text()); })) return false;
            // A failed lookup and an unknown or inactive code all give false, with no message.
            if (!item || !item->active()) return false;
            fillLine(m_grid->row(), *item);
            return true;
        }
        case ColJumlah:
        // Quantity and unit both recompute the line total; unlike Enter, the unit is not checked
        // against the unit list here.
        case ColSatuan: tunito(); return true;
        case ColHarga: {
            const std::optional<double> qty = parseTyped(m_jumlah->text());
            const std::optional<double> price = parseTyped(m_jual->text());
            // When quantity or price cannot be read, the total stays as it was and the cell still
            // counts as committed.
            if (qty && price) m_grid->setCell(m_grid->row(), ColTotal, formatStandard(roundMoney(*qty * *price)));
            return true;
        }
        default: return true;
    }
}

void SalesOrderFrame::chooseUnit(bool viaEnter) {
    tunito();
    htotalo();
    // A unit chosen with Enter moves on to the price; chosen any other way, the focus stays on the
    // unit.
    m_grid->focusEditor(viaEnter ? ColHarga : ColSatuan);
}

bool SalesOrderFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The selection is made on the next event-loop pass, after focus handling that could
        // otherwise undo it; false lets the focus event carry on.
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the down payment formats it and recomputes the totals, then goes to "Update" in
    // DownPayment mode or to "Simpan" otherwise; the key is consumed.
    if (watched == m_uangMuka && isEnterKey(key)) {
        m_uangMuka->setText(formatStandard(amount(m_uangMuka)));
        htotalo();
        if (m_mode == Mode::DownPayment)
            m_updateUM->setFocus();
        else
            m_simpan->setFocus();
        return true;
    }
    // Enter on the freight formats it, recomputes the totals and moves on to the down payment.
    if (watched == m_biaya && isEnterKey(key)) {
        m_biaya->setText(formatStandard(amount(m_biaya)));
        htotalo();
        m_uangMuka->setFocus();
        return true;
    }
    // Only plain Tab is taken here, so Shift+Tab still moves back; a lookup that returns false
    // sends the focus to the picker button.
    if (watched == m_kode && (isEnterKey(key) || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier))) {
        const auto take = [this](const PickedParty& party) {
            m_kode->setText(party.kode);
            m_nama->setText(party.nama);
            m_ref->setFocus();
            m_ref->selectAll();
        };
        if (!lookUpTypedParty(m_db, PartyKind::Customer, m_kode->text(), isEnterKey(key), take,
                              [this] { pickCustomer(); }))
            m_pickCustomer->setFocus();
        return true;
    }
    // Enter on the delivery date goes on to the validity days as a Tab would.
    if (watched == m_kirim && isEnterKey(key)) {
        m_masa->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// --- Customer, bank, BG -----------------------------------------------------

void SalesOrderFrame::pickCustomer() {
    // The picker can outlive the frame; the hand-back then does nothing.
    QPointer<SalesOrderFrame> self(this);
    QWidget* picker = showCustomerPicker(m_db, QStringLiteral("Command1"), [self](const PickedParty& p) {
        if (!self) return Pick::Done;
        self->m_kode->setText(p.kode);
        self->m_nama->setText(p.nama);
        self->m_ref->setFocus();
        self->m_ref->selectAll();
        return Pick::Done;
    });
    bringToFront(picker, nullptr);
}

// Bank is checked first, then BG, then cash; with no option checked the result is None.
OrderPayment SalesOrderFrame::payWay() const {
    if (m_optBank->isChecked()) return OrderPayment::Bank;
    if (m_optBg->isChecked()) return OrderPayment::Bg;
    if (m_optKas->isChecked()) return OrderPayment::Cash;
    return OrderPayment::None;
}

void SalesOrderFrame::showPaymentWay(OrderPayment way) {
    // None is shown as cash, and both are announced as "Kas".
    m_optKas->setChecked(way == OrderPayment::Cash || way == OrderPayment::None);
    m_optBank->setChecked(way == OrderPayment::Bank);
    m_optBg->setChecked(way == OrderPayment::Bg);
    emit paymentShown(way == OrderPayment::Bank ? QStringLiteral("Bank")
                      : way == OrderPayment::Bg ? QStringLiteral("BG")
                                                : QStringLiteral("Kas"));
}

void SalesOrderFrame::choosePayment(OrderPayment way) {
    // A nested call made while a choice is being applied is ignored; the flag is cleared at the
    // end of every case.
    if (m_settingPayment) return;
    m_settingPayment = true;
    switch (way) {
        case OrderPayment::None:
        case OrderPayment::Cash:
            showPaymentWay(OrderPayment::Cash);
            m_bankName->clear();
            break;
        case OrderPayment::Bank:
            showPaymentWay(OrderPayment::Bank);
            // m_bank changes only when the picker hands back a bank, so a cancelled pick keeps the
            // earlier bank.
            pickBank();
            break;
        case OrderPayment::Bg:
            // Refused through the screens' one road: the keys go to "Jumlah".
            if (!guarded([&] { requireBgAmount(amount(m_uangMuka), QStringLiteral("Jumlah"), orderPesan()); })) {
                showPaymentWay(OrderPayment::Cash);
                break;
            }
            showPaymentWay(OrderPayment::Bg);
            m_bankName->clear();
            openBgDialog();
            break;
    }
    m_settingPayment = false;
}

void SalesOrderFrame::pickBank() {
    QPointer<SalesOrderFrame> self(this);
    Dbank* picker = showBankPicker(
        m_db, QStringLiteral("Command4"),
        [self](const BankRecord& bank) {
            if (!self) return;
            self->m_bank = chosenBankOf(bank);
            self->m_bankName->setText(bank.nama);
        },
        this);
    // The picker is raised with its list focused, so a bank can be chosen at once.
    bringToFront(picker, picker ? picker->list() : nullptr);
}

void SalesOrderFrame::openBgDialog() {
    // Every use starts from empty BG data: nothing of an earlier cheque stays.
    m_bg = {};
    // An open BG dialog is closed first, so only one is ever open.
    if (m_bgDialog) m_bgDialog->close();
    QPointer<SalesOrderFrame> self(this);
    BgDialogHooks hooks;
    hooks.confirmed = [self](const BgDraft& draft) {
        if (self) self->m_bg = draft;
    };
    // The dialog's value and remainder are shown in the bank label while BG is chosen.
    hooks.mirror = [self](const QString& nilai, const QString& sisa) {
        if (self) self->m_bankName->setText(QStringLiteral("Nilai BG %1, Sisa %2").arg(nilai, sisa));
    };
    // The dialog receives the down payment as it is when opened; a later change to the box does
    // not reach it.
    m_bgDialog = showBgReceiveDialog(m_db, window(), amount(m_uangMuka), std::move(hooks));
    bringToFront(m_bgDialog, m_bgDialog ? m_bgDialog->focusWidget() : nullptr);
}

}  // namespace bx
