// The sale frame's widgets: header, line grid and editors, totals, payment,
// the customer's credit view and the buttons, with their wiring.
#include "sales/ui/tpenjualan.h"

#include "sales/ui/pilihdata.h"

#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/screen_fit.h"
#include "core/ui/screen_registry.h"
#include "masterdata/parties.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "masterdata/ui/salesmen_screens.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "sales/sale_invoice.h"
#include "sales/sale_preview.h"
#include "sales/ui/below_cost_windows.h"
#include "sales/ui/htpenjualan.h"
#include "sales/ui/sales_order_frame.h"
#include "sales/ui/sales_return_frame.h"
#include "sales/ui/tpenjualan_parts.h"

#include <QCheckBox>
#include <QCloseEvent>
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
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace bx {

// The body sits under a cover widget. The cover carries the "not allowed to make sales" notice and
// starts hidden, so the form shows until something else shows the cover.
void Tpenjualan::buildSaleFrame(QWidget* frame) {
    const CoveredBody covered = coverFrame(frame, "Frame17");
    m_frame17 = covered.cover;
    auto* coverLayout = new QVBoxLayout(m_frame17);
    coverLayout->addWidget(new QLabel(QStringLiteral("Anda tidak berhak membuat transaksi penjualan."), m_frame17));
    m_frame17->setVisible(false);
    m_saleBody = covered.body;
    QVBoxLayout* layout = covered.layout;

    // Header: the number and the date are shown, not typed.
    auto* top = new QHBoxLayout;
    // The object names of the header widgets in order, then the caption of the party row.
    HeadRowNames names{"txtnomor", "DTPicker1", "Text2",  "txtkode",
                       "Command4", "txtnama",   "txtket", QStringLiteral("Pelanggan/Sales")};
    names.nomorCaption = QStringLiteral("No. Transaksi");
    names.pickCaption = QStringLiteral("q");
    names.pickWidth = 28;
    names.ketColumns = 1;
    const HeadRows head = addHeadRows(m_saleBody, names);
    m_nomor = head.nomor;
    m_date = head.date;
    m_dateText = head.dateText;
    m_kode = head.kode;
    m_nama = head.nama;
    m_pickCustomer = head.pick;
    m_ket = head.ket;
    // Read-only with click focus only, so Tab passes over the number and the date text.
    for (QLineEdit* e : {m_nomor, m_dateText}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
    }
    // The customer's code is typed and looked up on Enter or Tab (Enter on
    // an empty box opens the picker); a code typed over is no customer until
    // it is taken, so its name goes.
    m_kode->setProperty("bxOwnEnter", true);
    // textEdited fires only on the user's typing, so filling the code from code does not clear the
    // name.
    connect(m_kode, &QLineEdit::textEdited, m_nama, &QLineEdit::clear);
    partyFillsWhenFinished(m_db, PartyKind::Customer, m_kode, m_nama, QStringLiteral("Pelanggan"),
                           [this](const PickedParty& p) { return takeCustomer(p); });
    m_kode->setMaximumWidth(90);
    m_sales = box(m_saleBody, "TxtSales", true);
    m_sales->setToolTip(QStringLiteral("Klik dua kali untuk memilih salesman"));
    // Column 2 of the party row, the name, gets stretch 2 against the salesman's 1.
    head.partyRow->setStretch(2, 2);  // the name, then the salesman
    head.partyRow->addWidget(m_sales, 1);
    m_ref = box(m_saleBody, "txtref");
    keptForNextDocument(m_ref);  // a series of sales shares its reference
    head.grid->addWidget(new QLabel(QStringLiteral("No. Reff"), m_saleBody), 2, 2);
    head.grid->addWidget(m_ref, 2, 3);
    // The top row splits its width 3:2:2 between the header grid, the types group and the right
    // column.
    top->addLayout(head.grid, 3);

    auto* types = new QGroupBox(QStringLiteral("Tipe Transaksi"), m_saleBody);
    auto* tl = new QGridLayout(types);
    tl->setContentsMargins(6, 2, 6, 2);
    m_optJual = option(types, "Optjual", QStringLiteral("Jual &Langsung"));
    m_optOrder = option(types, "Optorder", QStringLiteral("Dari &Order"));
    m_optAdjust = option(types, "Option1", QStringLiteral("Pe&nyesuaian"));
    m_orderNo = box(types, "Text5");
    m_orderNo->setProperty("bxOwnEnter", true);  // Enter goes to the customer code
    m_orderList = button(types, "Command2", QStringLiteral("q"));
    m_sourceNo = box(types, "Text4", true);
    m_salesList = button(types, "Command1", QStringLiteral("q"));
    for (QPushButton* b : {m_orderList, m_salesList}) b->setMaximumWidth(28);
    // Wide enough for a whole document number ("SO0126AD0001").
    for (QLineEdit* e : {m_nomor, m_orderNo, m_sourceNo})
        e->setMinimumWidth(LineGrid::widthFor(e->fontMetrics(), QStringLiteral("SO0000WW0000")));
    tl->addWidget(m_optJual, 0, 0);
    tl->addWidget(m_optOrder, 1, 0);
    tl->addWidget(new QLabel(QStringLiteral("Nomor Order"), types), 1, 1);
    tl->addWidget(m_orderNo, 1, 2);
    tl->addWidget(m_orderList, 1, 3);
    tl->addWidget(m_optAdjust, 2, 0);
    tl->addWidget(new QLabel(QStringLiteral("Dari  No. Transaksi"), types), 2, 1);
    tl->addWidget(m_sourceNo, 2, 2);
    tl->addWidget(m_salesList, 2, 3);
    top->addWidget(types, 2);

    auto* right = new QVBoxLayout;
    auto* dueFrame = new QGroupBox(QStringLiteral("Piutang Jatuh Tempo"), m_saleBody);
    auto* dl = new QHBoxLayout(dueFrame);
    // The groups beside the header stand as tight as their boxes allow: the
    // screen fits a 1366x768 desktop under a window manager's title bar.
    dl->setContentsMargins(6, 2, 6, 2);
    m_due = datePicker(dueFrame, "DTPicker2");
    m_dueText = box(dueFrame, "Text3", true);
    dl->addWidget(m_dueText);
    dl->addWidget(m_due);
    right->addWidget(dueFrame);
    m_frame14 = new QGroupBox(QStringLiteral("Multi Gudang"), m_saleBody);
    m_frame14->setObjectName(QStringLiteral("Frame14"));
    auto* ml = new QGridLayout(m_frame14);
    ml->setContentsMargins(6, 2, 6, 2);
    ml->setVerticalSpacing(0);
    // Defaults used if reading the settings fails. Setting h1 captions the second price level, h2
    // the third and h3 the fourth; the first level is always "HPP".
    QString captions[3] = {QStringLiteral("Hrg Cover"), QStringLiteral("H1"), QStringLiteral("H2")};
    guarded([&] {
        captions[0] = settingValue(m_db, QStringLiteral("h1"));
        captions[1] = settingValue(m_db, QStringLiteral("h2"));
        captions[2] = settingValue(m_db, QStringLiteral("h3"));
    });
    m_levels[0] = option(m_frame14, "Option2", QStringLiteral("HPP"));
    m_levels[1] = option(m_frame14, "Option3", captions[0]);
    m_levels[2] = option(m_frame14, "Option4", captions[1]);
    m_levels[3] = option(m_frame14, "Option5", captions[2]);
    // i/2 and i%2 lay the four levels out two by two: 0 at (0,0), 1 at (0,1), 2 at (1,0), 3 at
    // (1,1). The check box then spans row 2.
    for (int i = 0; i < 4; ++i) ml->addWidget(m_levels[i], i / 2, i % 2);
    // The second level, captioned by h1, is the one chosen at start.
    m_levels[1]->setChecked(true);
    m_check3 = new QCheckBox(QStringLiteral("Pengiriman ke gudang lain"), m_frame14);
    m_check3->setObjectName(QStringLiteral("Check3"));
    ml->addWidget(m_check3, 2, 0, 1, 2);
    // The whole price-level group shows only when m_multiGudang is set.
    m_frame14->setVisible(m_multiGudang);
    right->addWidget(m_frame14);
    top->addLayout(right, 2);
    layout->addLayout(top);

    // Lines.
    using C = LineGrid::Column;
    m_grid = new LineGrid(
        QStringLiteral("flexgrid"),
        {C::shown(QStringLiteral("No."), 500 / 15),
         C::picker(QStringLiteral("Kode"), QStringLiteral("tkode"), 900 / 15, {}, QStringLiteral("8991234567890")),
         C::text(QStringLiteral("Nama Barang"), QStringLiteral("tnama"), 3500 / 15, 3),
         C::text(QStringLiteral("Jumlah"), QStringLiteral("txtjumlah"), 900 / 15),
         C::text(QStringLiteral("Satuan"), QStringLiteral("Text1"), 1200 / 15, 0,
                 QStringLiteral("Jika ingin pindah ke satuan  Big Unit tekan tombol panah kebawah ")),
         C::amount(QStringLiteral("Harga Satuan"), QStringLiteral("jual"), 1200 / 15, 1,
                   QStringLiteral(" Anda dapat mengganti harga jual dengan mengeditnya di sini ")),
         C::shownAmount(QStringLiteral("Total"), 1700 / 15, 1), C::shown(QStringLiteral("%"), 700 / 15),
         C::shownAmount(QStringLiteral("Harga Awal"), 1200 / 15)},
        m_saleBody);
    // The line editors are taken from the grid by column constant. lockEditors, askApproval and
    // the type switch work on these pointers.
    m_tkode = m_grid->editor(ColKode);
    m_tnama = m_grid->editor(ColNama);
    m_jumlah = m_grid->editor(ColJumlah);
    m_unit = m_grid->editor(ColSatuan);
    m_jual = m_grid->editor(ColHarga);
    // A price typed on a line stays until its item or unit changes.
    m_grid->setPriceColumn(ColHarga, {ColKode, ColSatuan});
    m_grid->setPriceOrigin(ColAsli, ColDisc);
    // A price typed over a discount chain is the price given: the chain goes.
    m_grid->setPriceTyped([this](int) { m_chain->clear(); });
    // The remove button lives in the No. column. lockEditors finds it by this object name, so the
    // two must stay the same.
    QPushButton* remove = m_grid->addRemoveButton(QStringLiteral("tombol"), QStringLiteral("X"), ColNo);
    remove->setToolTip(QStringLiteral(" Tombol untuk menghapus satu baris "));
    layout->addWidget(m_grid, 1);
    // The unit list under the Satuan column reads the item of a line by that line's code.
    // chooseUnit is told whether the choice came by Enter.
    m_units =
        addSaleUnits(m_grid, ColSatuan,
                     {QStringLiteral("List1"), pesan(), QStringLiteral(" -6- Ada kesalahan proses, silahkan ulangi..."),
                      [this](int line) { return readSaleItem(m_db, m_grid->cell(line, ColKode)); },
                      [this](bool viaEnter) { chooseUnit(viaEnter); }});

    auto* discountRow = new QHBoxLayout;
    m_label49 = new QLabel(QStringLiteral("diskon :"), m_saleBody);
    m_label49->setObjectName(QStringLiteral("Label49"));
    m_diskon = box(m_saleBody, "diskon");
    m_diskon->setMaximumWidth(70);
    m_diskon->setToolTip(
        QStringLiteral("Tekan ENTER untuk mengkalkulasi, dan tekan ESC atau huruf \"d\" untuk mengakhiri"));
    m_diskon->setProperty("bxOwnEnter", true);
    m_label50 = new QLabel(QStringLiteral("%"), m_saleBody);
    m_label50->setObjectName(QStringLiteral("Label50"));
    m_chain = new QLabel(m_saleBody);
    m_chain->setObjectName(QStringLiteral("Label51"));
    // The discount row starts hidden: the label, the box, the % sign and the chain label.
    for (QWidget* w : {static_cast<QWidget*>(m_label49), static_cast<QWidget*>(m_diskon),
                       static_cast<QWidget*>(m_label50), static_cast<QWidget*>(m_chain)}) {
        discountRow->addWidget(w);
        w->setVisible(false);
    }
    discountRow->addStretch(1);
    m_merge = button(m_saleBody, "Command8", QStringLiteral("..."));
    m_merge->setToolTip(QStringLiteral(" Menggabungkan barang yang sama "));
    m_merge->setMaximumWidth(40);
    m_cekJumlah = button(m_saleBody, "cekjumlah", QStringLiteral("Cek &Jmlh Stok"));
    m_cekJumlah->setToolTip(QStringLiteral(" Cek jumlah stock apakah cukup untuk melakukan retur "));
    // Hidden at start; its click is wired to cekJumlahStok below.
    m_cekJumlah->setVisible(false);
    discountRow->addWidget(m_cekJumlah);
    discountRow->addWidget(m_merge);

    // Totals, payment, credit view.
    auto* bottom = new QHBoxLayout;
    auto* credit = new QGroupBox(QStringLiteral("Piutang"), m_saleBody);
    credit->setObjectName(QStringLiteral("Frame16"));
    auto* cl = new QGridLayout(credit);
    m_limit = amountBox(credit, "Bkredit", true);
    m_limit->setToolTip(QStringLiteral("Batas kredit pelanggan diatas "));
    m_open = amountBox(credit, "TPiutang", true);
    m_open->setToolTip(QStringLiteral("Piutang yang menggantung dari pelanggan diatas "));
    m_overdue = amountBox(credit, "TPiutangJT", true);
    m_overdue->setToolTip(QStringLiteral(" Piutang yang sudah jatuh tempo (harus diabayar) "));
    cl->addWidget(new QLabel(QStringLiteral("Limit"), credit), 0, 0);
    cl->addWidget(m_limit, 0, 1);
    cl->addWidget(new QLabel(QStringLiteral("Total"), credit), 1, 0);
    cl->addWidget(m_open, 1, 1);
    cl->addWidget(new QLabel(QStringLiteral("Jt Tempo"), credit), 2, 0);
    cl->addWidget(m_overdue, 2, 1);
    bottom->addWidget(credit);

    auto* pay = new QGroupBox(QStringLiteral("Pembayaran"), m_saleBody);
    auto* pl = new QGridLayout(pay);
    m_bayar = amountBox(pay, "tjumlah", false);
    m_bayar->setToolTip(QStringLiteral(" Tulis Jumlah Bayar di sini "));
    m_bayar->setProperty("bxOwnEnter", true);
    m_optKas = option(pay, "optkas", QStringLiteral("Kas"));
    m_optBank = option(pay, "optbank", QStringLiteral("Bank"));
    m_optBg = option(pay, "optbg", QStringLiteral("BG"));
    pl->addWidget(new QLabel(QStringLiteral("Jumlah"), pay), 0, 0);
    pl->addWidget(m_bayar, 0, 1, 1, 3);
    pl->addWidget(m_optKas, 1, 1);
    pl->addWidget(m_optBank, 1, 2);
    pl->addWidget(m_optBg, 1, 3);
    m_frame12 = new QGroupBox(pay);
    m_frame12->setObjectName(QStringLiteral("Frame12"));
    auto* bl = new QHBoxLayout(m_frame12);
    bl->addWidget(new QLabel(QStringLiteral("Nama"), m_frame12));
    m_bankName = box(m_frame12, "Text6", true);
    m_pickBankAgain = button(m_frame12, "Command3", QStringLiteral("q"));
    m_pickBankAgain->setMaximumWidth(28);
    bl->addWidget(m_bankName, 1);
    bl->addWidget(m_pickBankAgain);
    // The bank name and BG remainder groups start hidden.
    m_frame12->setVisible(false);
    pl->addWidget(m_frame12, 2, 0, 1, 4);
    m_frame20 = new QGroupBox(pay);
    m_frame20->setObjectName(QStringLiteral("Frame20"));
    auto* gl = new QHBoxLayout(m_frame20);
    gl->addWidget(new QLabel(QStringLiteral("Sisa"), m_frame20));
    m_bgRest = box(m_frame20, "Text9", true);
    gl->addWidget(m_bgRest, 1);
    m_frame20->setVisible(false);
    pl->addWidget(m_frame20, 3, 0, 1, 4);
    // The discount and the merging of lines stand under the payment, not in a
    // row of their own under the grid.
    auto* payColumn = new QVBoxLayout;
    payColumn->addWidget(pay, 1);
    payColumn->addLayout(discountRow);
    bottom->addLayout(payColumn);

    // Rows in order: total, freight with its rate, VAT with its rate, grand total, down payment,
    // receivable. The freight and VAT rows also hand back their caption, rate box and rate label
    // pointers.
    const TotalsBlock sums = addTotalsBlock(m_saleBody, nullptr,
                                            {{{QStringLiteral("Total "), "txttotal", &m_total},
                                              {QStringLiteral("Biaya Kirim"), "txtbiaya", &m_biaya, false, "Label7",
                                               &m_freightCaption, "tBiaya", "Label52", &m_biayaPct, &m_label52},
                                              {QStringLiteral("PPN"), "TxtPPn", &m_ppn, false, "Label37", &m_vatCaption,
                                               "tPPn", "Label53", &m_ppnPct, &m_label53},
                                              {QStringLiteral("Total Seluruhnya"), "totals", &m_grandTotal},
                                              {QStringLiteral("Terima Uang Muka"), "txtuangmuka", &m_uangMuka},
                                              {QStringLiteral("Piutang"), "txtsisa", &m_sisa}}},
                                            RatePlace::AfterAmount, 40);
    // Freight and VAT handle their own Enter, as the other boxes marked bxOwnEnter do.
    for (QLineEdit* e : {m_biaya, m_ppn}) e->setProperty("bxOwnEnter", true);
    // The rate's figure beside a typed charge the goods moved away from it.
    m_biayaByRate = rateFigureLabel(m_saleBody, "Label54");
    m_ppnByRate = rateFigureLabel(m_saleBody, "Label55");
    // Columns 4 of rows 1 and 2 hold the rate figures, beside freight and VAT, matching the row
    // order given above.
    sums.grid->addWidget(m_biayaByRate, 1, 4);
    sums.grid->addWidget(m_ppnByRate, 2, 4);
    bottom->addLayout(sums.grid);
    layout->addLayout(bottom);

    // Freight and VAT captions and percentages.
    guarded([&] {
        m_freightCaption->setText(settingValue(m_db, QStringLiteral("p3")));
        m_vatCaption->setText(settingValue(m_db, QStringLiteral("p7")));
        const QString freight = settingValue(m_db, QStringLiteral("p4")).trimmed();
        const QString vat = settingValue(m_db, QStringLiteral("p8")).trimmed();
        showRate(m_biayaPct, m_label52, freight);
        showRate(m_ppnPct, m_label53, vat);
        m_freightPercent = parseTyped(freight);
        m_vatPercent = parseTyped(vat);
    });

    // Buttons.
    auto* buttons = new QHBoxLayout;
    m_simpan = button(m_saleBody, "cmdSimpanPenj", QStringLiteral("&Simpan"));
    m_preview = button(m_saleBody, "Command5", QStringLiteral("&Preview"));
    m_cetak = button(m_saleBody, "cmdcetak", QStringLiteral("&Cetak"));
    m_cetak->setToolTip(QStringLiteral(" Cetak Invoice (tagihan) "));
    m_restore = button(m_saleBody, "cmdambilpreview", QStringLiteral("Preview T&erakhir"));
    auto* baru = button(m_saleBody, "cmdbaru", QStringLiteral("Transaksi &Baru"));
    auto* daftar = button(m_saleBody, "cmdDaftarTran", QStringLiteral("&Daftar Transaksi"));
    auto* keluar = button(m_saleBody, "cmdkeluar", QStringLiteral("&Keluar"));
    for (QPushButton* b : {m_simpan, m_preview, m_cetak, m_restore, baru, daftar, keluar}) buttons->addWidget(b);
    layout->addLayout(buttons);
    // The transaction list button works only when the Htpenjualan screen is registered.
    daftar->setEnabled(screenRegistered(QStringLiteral("Htpenjualan")));

    // Keyboard order: header, the line editors, payment, then the buttons.
    setTabOrder(m_date, m_kode);
    setTabOrder(m_kode, m_pickCustomer);
    setTabOrder(m_pickCustomer, m_sales);
    setTabOrder(m_sales, m_ket);
    setTabOrder(m_ket, m_ref);
    // Left by Tab or Enter, the remark shows its start, as the name boxes do
    // once filled: the end of an order's long remark says little.
    for (QLineEdit* e : {m_ket, m_nama})
        new EventHook(e, [e](QEvent* event) {
            if (event->type() == QEvent::FocusOut &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
                e->setCursorPosition(0);
            return false;
        });
    // The price level (Tab from the reference; Enter goes straight to the
    // lines), the lines, the merge button, then the payment.
    setTabOrder(m_ref, m_levels[0]);
    for (int i = 0; i < 3; ++i) setTabOrder(m_levels[i], m_levels[i + 1]);
    setTabOrder(m_levels[3], m_check3);
    // The chain runs from the check box through the grid's editors to the merge button.
    m_grid->chainTabOrder(m_check3, m_merge);
    setTabOrder(m_merge, m_bayar);
    setTabOrder(m_bayar, m_optKas);
    setTabOrder(m_optKas, m_optBank);
    setTabOrder(m_optBank, m_optBg);
    setTabOrder(m_optBg, m_biaya);
    setTabOrder(m_biaya, m_ppn);
    setTabOrder(m_ppn, m_simpan);
    setTabOrder(m_simpan, m_preview);
    setTabOrder(m_preview, m_cetak);
    setTabOrder(m_cetak, m_restore);
    setTabOrder(m_restore, baru);
    setTabOrder(baru, daftar);
    setTabOrder(daftar, keluar);
    m_ref->setProperty("bxOwnEnter", true);  // Enter goes on into the line grid

    // Hand-backs and keys.
    m_grid->setEnterHandler([this](int column) { return onEnter(column); });
    // The quantity comes after the code, as on the order and return frames
    // (the name is the item's).
    m_grid->setEnterStep(ColKode, ColJumlah);
    m_grid->setPickHandler([this](int line) { pickItemFor(line); });
    // However a line is finished, the totals follow and with them freight
    // and VAT from their rates (htotal).
    m_grid->setTotalsFollow([this] { htotal(); });
    // Committing a cell is decided by commitCell for its column alone; the row number is ignored.
    m_grid->setCellCommit([this](int, int column) { return commitCell(column); });
    // These widgets' keys pass through this frame's eventFilter first.
    for (QWidget* w : {static_cast<QWidget*>(m_tkode), static_cast<QWidget*>(m_jumlah), static_cast<QWidget*>(m_unit),
                       static_cast<QWidget*>(m_jual), static_cast<QWidget*>(m_diskon), static_cast<QWidget*>(m_biaya),
                       static_cast<QWidget*>(m_ppn), static_cast<QWidget*>(m_bayar), static_cast<QWidget*>(m_sales),
                       static_cast<QWidget*>(m_orderNo), static_cast<QWidget*>(m_kode)})
        w->installEventFilter(this);
    // Enter in the reference skips the price levels and opens the line editors at the code column.
    connect(m_ref, &QLineEdit::returnPressed, this, [this] {
        m_grid->showEditors();
        m_grid->focusEditor(ColKode);
    });
    followDateUnseen(m_due, m_dueText);
    // m_settingDue marks changes made by code. Only a due date changed while it is unset counts as
    // one the user chose.
    connect(m_due, &QDateEdit::dateChanged, this, [this] {
        if (!m_settingDue) m_dueTyped = true;
    });
    // The sale's date moves the due date by the terms, unless one was chosen.
    connect(m_date, &QDateEdit::dateChanged, this, [this] { showDueByTerms(); });
    connect(m_pickCustomer, &QPushButton::clicked, this, &Tpenjualan::pickCustomer);
    // "Dari Order" takes its lines from the order picked, in place of those
    // typed (the other types keep them): with lines typed it asks first,
    // "Tidak" keeps the lines and the type, "Ya" lets the lines go.
    const auto chooseType = [this](SaleType type) {
        // The type in force: the list button it enabled.
        const SaleType shown = m_orderList->isEnabledTo(m_orderList->parentWidget())   ? SaleType::FromOrder
                               : m_salesList->isEnabledTo(m_salesList->parentWidget()) ? SaleType::Adjustment
                                                                                       : SaleType::Direct;
        // Only a switch to FromOrder from another type, with unsaved lines, asks first; other
        // switches keep the lines.
        if (type == SaleType::FromOrder && type != shown && m_grid->hasUnsavedLines()) {
            if (!mayDropLines(true)) {
                // The click has already checked the new option, so all three are set back to the
                // type in force.
                m_optJual->setChecked(shown == SaleType::Direct);
                m_optOrder->setChecked(shown == SaleType::FromOrder);
                m_optAdjust->setChecked(shown == SaleType::Adjustment);
                return;
            }
            // The grid, the approvals, the order's lines and the line editors are cleared
            // together, and the totals recomputed, so no approval outlives its line.
            m_grid->clearLines();
            m_approvals.clear();
            m_orderLines.clear();
            for (QLineEdit* e : {m_tkode, m_tnama, m_jumlah, m_unit, m_jual}) e->clear();
            htotal();
        }
        selectSaleType(type, true);
    };
    connect(m_optJual, &QRadioButton::clicked, this, [chooseType] { chooseType(SaleType::Direct); });
    connect(m_optOrder, &QRadioButton::clicked, this, [chooseType] { chooseType(SaleType::FromOrder); });
    connect(m_optAdjust, &QRadioButton::clicked, this, [chooseType] { chooseType(SaleType::Adjustment); });
    connect(m_orderList, &QPushButton::clicked, this, &Tpenjualan::openOrderList);
    connect(m_salesList, &QPushButton::clicked, this, &Tpenjualan::openSalesList);
    connect(m_check3, &QCheckBox::toggled, this, &Tpenjualan::check3Toggled);
    connect(m_optKas, &QRadioButton::clicked, this, [this] { choosePayment(SalePayment::Cash); });
    connect(m_optBank, &QRadioButton::clicked, this, [this] { choosePayment(SalePayment::Bank); });
    connect(m_optBg, &QRadioButton::clicked, this, [this] { choosePayment(SalePayment::Bg); });
    opensByKey({m_optKas, m_optBank, m_optBg}, {m_optBank, m_optBg});
    connect(m_pickBankAgain, &QPushButton::clicked, this, &Tpenjualan::pickBank);
    connect(m_merge, &QPushButton::clicked, this, &Tpenjualan::mergeLines);
    connect(m_cekJumlah, &QPushButton::clicked, this, &Tpenjualan::cekJumlahStok);  // delivery of an order
    connect(m_simpan, &QPushButton::clicked, this, &Tpenjualan::onSimpan);
    connect(m_preview, &QPushButton::clicked, this, &Tpenjualan::onPreview);
    connect(m_cetak, &QPushButton::clicked, this, &Tpenjualan::onCetak);
    connect(m_restore, &QPushButton::clicked, this, &Tpenjualan::onRestorePreview);
    // mayStartAfresh can stop the reset, presumably when typed data would be lost.
    connect(baru, &QPushButton::clicked, this, [this] {
        if (!mayStartAfresh(m_saleBody)) return;
        clear();
        markTypedClean(m_saleBody);  // a new sale: only what is typed from here on asks
        // A new sale starts as the screen does, with its customer's code,
        // the screen scrolled back to its top.
        m_kode->setFocus();
        scrollScreenToTop(this);
    });
    connect(daftar, &QPushButton::clicked, this, [] {
        // Opens the transaction list; if the screen opened is an Htpenjualan, it is asked to offer
        // a delivery note.
        openScreen(QStringLiteral("Htpenjualan"), [](QWidget* w) {
            if (auto* list = qobject_cast<Htpenjualan*>(w)) list->offerDeliveryNote();
        });
    });
    connect(keluar, &QPushButton::clicked, this, [this] { close(); });

    // Setting the sale's date fires showDueByTerms; the due date is then set to today as well.
    m_date->setDate(clock::today());
    m_due->setDate(clock::today());
    m_dateText->setText(showDate(m_date->date()));
    m_dueText->setText(showDate(m_due->date()));
    m_dueTyped = false;
    // Remark and reference start as "-".
    m_ket->setText(QStringLiteral("-"));
    m_ref->setText(QStringLiteral("-"));
}

}  // namespace bx
