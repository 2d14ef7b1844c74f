// The purchase frame of the purchase screen: its widgets, the hand-back of
// a warehouse transfer, the document as the save reads it, and "Simpan",
// "Cetak" and "Preview".
#include "purchases/ui/tpembelian.h"

#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "purchases/ui/htpembelian.h"
#include "purchases/ui/purchase_print_flow.h"
#include "purchases/ui/tpembelian_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace bx {

void TPembelian::buildPurchaseFrame() {
    // Builds the widgets of m_f[0], the purchase frame. buildFrameHead supplies the frame's outer
    // layout and the top row that the kind, references and payment options join.
    PurchaseFrameState& f = m_f[0];
    const auto [layout, top] = tpb::buildFrameHead(this, f);

    auto* kinds = group(f.body, "Frame2", QStringLiteral("Tipe Transaksi"));
    auto* kindsLayout = new QVBoxLayout(kinds);
    m_optBeli = option(kinds, "Optbeli", QStringLiteral("Beli &Langsung"));
    m_optOrder = option(kinds, "Optorder", QStringLiteral("Dari &Order"));
    m_optAdjust = option(kinds, "Option1", QStringLiteral("Pe&nyesuaian"));
    // The three kind buttons share one group box. Clicking one calls setKind, wired further down.
    for (QRadioButton* r : {m_optBeli, m_optOrder, m_optAdjust}) kindsLayout->addWidget(r);
    top->addWidget(kinds);

    auto* refs = new QGridLayout;
    auto* refFrame = group(f.body, "Frame5", QStringLiteral("Referensi Beli Langsung"));
    auto* refLayout = new QHBoxLayout(refFrame);
    m_ref = box(refFrame, "txtref", QStringLiteral("-"));
    // The reference box handles Enter itself: its key hook below moves focus to the supplier
    // picker button.
    m_ref->setProperty("bxOwnEnter", true);
    selectOnFocus(m_ref);
    refLayout->addWidget(m_ref);
    refs->addWidget(refFrame, 0, 0);
    // A document number the frame takes from a list, with the list's "..." button.
    auto pickedNumber = [&f](const char* frame, const QString& caption, const char* number, const char* pick,
                             QLineEdit*& numberBox, QPushButton*& pickButton) {
        QGroupBox* g = group(f.body, frame, caption);
        auto* row = new QHBoxLayout(g);
        numberBox = box(g, number, true);  // taken from the list only: no Tab stop
        pickButton = button(g, pick, QStringLiteral("..."));
        pickButton->setMaximumWidth(32);
        row->addWidget(numberBox);
        row->addWidget(pickButton);
        return g;
    };
    refs->addWidget(pickedNumber("Frame6", QStringLiteral("Nomor Order"), "Text5", "Command2", m_orderNo, m_orderPick),
                    0, 1);
    refs->addWidget(
        pickedNumber("Frame8", QStringLiteral("Dari  No. Transaksi"), "Text4", "Command1", m_adjustNo, m_adjustPick), 1,
        0);
    auto* dueFrame = group(f.body, "Frame7", QStringLiteral("Hutang Jatuh Tempo"));
    auto* dueLayout = new QHBoxLayout(dueFrame);
    m_due = datePicker(dueFrame, "DTPicker2");
    m_dueText = box(dueFrame, "Text3");
    followDateUnseen(m_due, m_dueText);
    dueLayout->addWidget(m_due);
    refs->addWidget(dueFrame, 1, 1);
    top->addLayout(refs, 2);
    tpb::addPaymentOptions(f, top, {"Frame10", QStringLiteral("Cara Bayar"), "optkas", "optbank", "optbg"});
    layout->addLayout(top);

    // The editor names list the grid's entry boxes in column order, from code to purchase price.
    buildGrid(f, QStringLiteral("flexgrid"),
              {QStringLiteral("tkode"), QStringLiteral("tnama"), QStringLiteral("txtjumlah"), QStringLiteral("Text1"),
               QStringLiteral("beli")},
              true);
    layout->addWidget(f.grid, 1);

    // The pop-up boxes of the price: a cascading discount and a line total.
    auto* popups = new QHBoxLayout;
    // The discount and line-total rows start hidden and are only shown while a price is being
    // entered.
    m_discountRow = new QWidget(f.body);
    auto* discountLayout = new QHBoxLayout(m_discountRow);
    discountLayout->setContentsMargins(0, 0, 0, 0);
    auto* discountCaption = label(m_discountRow, "Label46", QStringLiteral("diskon :"));
    m_discount = box(m_discountRow, "diskon", QStringLiteral("0"));
    m_discount->setProperty("bxOwnEnter", true);
    m_discount->setMaximumWidth(70);
    m_discount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    selectOnFocus(m_discount);
    auto* percent = label(m_discountRow, "Label45", QStringLiteral("%"));
    m_discountChain = label(f.body, "Label47", QString());
    discountLayout->addWidget(discountCaption);
    discountLayout->addWidget(m_discount);
    discountLayout->addWidget(percent);
    popups->addWidget(m_discountRow);
    popups->addWidget(m_discountChain);
    m_totalRow = new QWidget(f.body);
    auto* totalLayout = new QHBoxLayout(m_totalRow);
    totalLayout->setContentsMargins(0, 0, 0, 0);
    totalLayout->addWidget(label(m_totalRow, "Label51", QStringLiteral("Total :")));
    m_typedTotal = box(m_totalRow, "txttotbeli", QStringLiteral("0"));
    m_typedTotal->setProperty("bxOwnEnter", true);
    fitAmountBox(m_typedTotal);
    selectOnFocus(m_typedTotal);
    totalLayout->addWidget(m_typedTotal);
    popups->addWidget(m_totalRow);
    popups->addStretch(1);
    layout->addLayout(popups);
    m_discountRow->setVisible(false);
    m_totalRow->setVisible(false);
    // Returning true consumes the key, so Enter and Escape reach neither the box nor the
    // enter-as-tab handling. Any other key, digits included, goes through to the box. A "d" or "D"
    // typed here cancels instead of being entered.
    new EventHook(m_discount, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (isEnterKey(key)) {
            applyDiscount();
            return true;
        }
        if (key->key() == Qt::Key_Escape || key->text().toUpper() == QLatin1String("D")) {
            cancelDiscount();
            return true;
        }
        return false;
    });
    // Enter applies the typed line total and Escape cancels it. Other keys reach the box.
    new EventHook(m_typedTotal, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (isEnterKey(key)) {
            applyLineTotal();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            cancelLineTotal();
            return true;
        }
        return false;
    });

    // Totals ("Pembayaran").
    QLabel* freightPercent = nullptr;
    QLabel* vatPercent = nullptr;
    // The freight and VAT rows also get a rate box and a "%" label, returned through the pointers
    // passed in.
    QGroupBox* totalsFrame = totalsGroup(f.body, "Frame3", QStringLiteral("Pembayaran"),
                                         {{{QStringLiteral("Sub Total"), "txttotal", &f.subtotal},
                                           {m_settings.freightCaption, "txtbiaya", &f.freight, false, "Label8", nullptr,
                                            "tBiaya", "Label13", &m_freightRateBox, &freightPercent},
                                           {m_settings.vatCaption, "txtppn", &f.vat, false, "Label9", nullptr, "tPPn",
                                            "Label14", &m_vatRateBox, &vatPercent}},
                                          {{QStringLiteral("Total Seluruhnya"), "totals", &f.totals},
                                           {QStringLiteral("Bayar Uang Muka"), "txtuangmuka", &m_advance},
                                           {QStringLiteral("Jumlah"), "tjumlah", &f.paid, false},
                                           {QStringLiteral("Sisa"), "txtsisa", &f.rest}}})
                                 .group;
    // A rate of "0" hides its box and its "%".
    showRate(m_freightRateBox, freightPercent, m_settings.freightRate);
    showRate(m_vatRateBox, vatPercent, m_settings.vatRate);
    // The rates are read from the settings text, with 0 as the fallback.
    m_freightRate = parseTypedOr(m_settings.freightRate, 0);
    m_vatRate = parseTypedOr(m_settings.vatRate, 0);

    auto* bottom = new QHBoxLayout;
    auto* actions = new QGridLayout;
    f.save = button(f.body, "cmdsimpan", QStringLiteral("&Simpan"));
    f.print = button(f.body, "cmdcetak", QStringLiteral("&Cetak"));
    m_preview = button(f.body, "Command7", QStringLiteral("&Preview"));
    auto* more = button(f.body, "Command8", QStringLiteral("..."));
    f.fresh = button(f.body, "cmdbaru", QStringLiteral("Transaksi &Baru"));
    f.quit = button(f.body, "cmdkeluar", QStringLiteral("&Keluar"));
    auto* list = button(f.body, "cmdDaftarTran", QStringLiteral("&Daftar Transaksi"));
    m_stockCheck = button(f.body, "cekjumlah", QStringLiteral("Cek &Jmlh Stok"));
    actions->addWidget(f.save, 0, 0);
    actions->addWidget(f.print, 0, 1);
    actions->addWidget(m_preview, 0, 2);
    actions->addWidget(more, 0, 3);
    actions->addWidget(f.fresh, 1, 0);
    actions->addWidget(list, 1, 1);
    actions->addWidget(m_stockCheck, 1, 2);
    actions->addWidget(f.quit, 1, 3);
    m_warehouse = group(f.body, "Frame14", QStringLiteral("Multi Gudang"));
    auto* warehouseLayout = new QHBoxLayout(m_warehouse);
    auto* fromWarehouse = button(m_warehouse, "Command5", QStringLiteral("&Ambil dari gudang lain"));
    warehouseLayout->addWidget(fromWarehouse);
    // The "Multi Gudang" group is only visible when the multi-warehouse setting is on.
    m_warehouse->setVisible(m_settings.multiWarehouse);
    bottom->addLayout(actions);
    bottom->addWidget(m_warehouse);
    bottom->addStretch(1);
    bottom->addWidget(tpb::taxInvoiceGroup(f, "Frame15", "txtnofaktur", "txttglfaktur", "txtmasakredit", &m_db));
    bottom->addWidget(totalsFrame);
    layout->addLayout(bottom);

    wireCommon(f, QStringLiteral("cmdpilih"));
    connect(f.save, &QPushButton::clicked, this, &TPembelian::onSimpan);
    connect(f.print, &QPushButton::clicked, this, &TPembelian::onCetak);
    connect(m_preview, &QPushButton::clicked, this, &TPembelian::onPreview);
    connect(f.fresh, &QPushButton::clicked, this, [this] {
        // A new purchase starts only when mayDropTypedLines allows it; otherwise the frame is left
        // as it is.
        if (!tpb::mayDropTypedLines(m_f[0])) return;
        clear();
        markTypedClean(this);     // a new purchase: only what is typed from here on asks
        m_f[0].kode->setFocus();  // the supplier's code is typed first, as on opening
    });
    connect(m_optBeli, &QRadioButton::clicked, this, [this] { setKind(PurchaseKind::Direct); });
    connect(m_optOrder, &QRadioButton::clicked, this, [this] { setKind(PurchaseKind::FromOrder); });
    // Choosing an adjustment opens the list of transactions to adjust at once, as the "..." button
    // beside it does.
    connect(m_optAdjust, &QRadioButton::clicked, this, [this] {
        setKind(PurchaseKind::Adjustment);
        pickAdjustment();
    });
    connect(m_orderPick, &QPushButton::clicked, this, [this] { fromOrder(); });
    connect(m_adjustPick, &QPushButton::clicked, this, [this] { pickAdjustment(); });
    connect(list, &QPushButton::clicked, this, [this] { showPurchaseList(m_db); });
    connect(more, &QPushButton::clicked, this, [this] { mergeLines(); });
    connect(fromWarehouse, &QPushButton::clicked, this, [this] {
        // The sales list in its transfer mode, handing the taken-over lines back here.
        if (!screenRegistered(QStringLiteral("Htpenjualan"))) return;
        QPointer<TPembelian> self(this);
        openScreen(QStringLiteral("Htpenjualan"), [self](QWidget* w) {
            if (self) QMetaObject::invokeMethod(w, "offerTransferMode", Q_ARG(QObject*, self.data()));
        });
    });
    connect(m_due, &QDateEdit::dateChanged, this, [this] {
        // Example: the terms set the due date with m_settingDue true, so m_dueTyped stays false. A
        // date picked by the user arrives with it false and marks the due date typed, after which
        // showDueByTerms leaves it alone.
        if (!m_settingDue) m_dueTyped = true;
    });
    // The purchase's date moves the due date by the terms, unless one was chosen.
    connect(f.date, &QDateEdit::dateChanged, this, [this] { showDueByTerms(); });
    // With no sales list registered, the warehouse button is disabled as well as doing nothing
    // when clicked.
    fromWarehouse->setEnabled(screenRegistered(QStringLiteral("Htpenjualan")));

    // txtref: Enter to the supplier picker button, Down arrow to "Dari Order".
    new EventHook(m_ref, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (isEnterKey(key)) {
            m_f[0].supplierPick->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            m_optOrder->click();
            // The order list, once open, stays in front to choose from.
            if (m_orderPick->isEnabled() && !openInstance(QStringLiteral("Hopembelian"))) m_orderPick->setFocus();
            return true;
        }
        return false;
    });
    // The supplier picker button opens on any key but Tab.
    new EventHook(f.supplierPick, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Tab, Shift+Tab and the bare modifiers pass through so focus can leave the button. Any
        // other key, Enter included, clicks it.
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt)
            return false;
        m_f[0].supplierPick->click();
        return true;
    });
    hookAmounts(f);
    // Keyboard order: the header as it reads (the head rows, then the kind,
    // the references and the due date beside them), the lines, the supplier's
    // tax invoice and the amounts, then the actions.
    chainTabs({f.nomor, f.date, f.kode, f.supplierPick, f.ket, m_optBeli, m_optOrder, m_optAdjust, m_ref, m_orderPick,
               m_adjustPick, m_due});
    // The grid takes its place in the Tab chain between the due date and the tax invoice number.
    f.grid->chainTabOrder(m_due, f.taxNo);
    chainTabs({f.taxNo, f.taxDate, f.taxMonth, f.freight, f.vat, f.paid, f.save, f.print, m_preview, more, f.fresh,
               list, m_stockCheck, f.quit, fromWarehouse, f.optKas});
}

// Turns the lines handed back by the transfer into purchase lines. A key missing from a map gives
// an empty text or 0.
void TPembelian::takeTransferLines(const QString& asal, const QString& nomor, const QVariantList& lines) {
    std::vector<PurchaseEntryLine> taken;
    for (const QVariant& v : lines) {
        const QVariantMap m = v.toMap();
        PurchaseEntryLine l;
        l.kode = m.value(QStringLiteral("kode")).toString();
        l.nama = m.value(QStringLiteral("nama")).toString();
        l.jumlah = m.value(QStringLiteral("jumlah")).toDouble();
        l.satuan = m.value(QStringLiteral("satuan")).toString();
        l.harga = m.value(QStringLiteral("harga")).toDouble();
        l.total = m.value(QStringLiteral("total")).toDouble();
        taken.push_back(l);
    }
    takeTransfer(taken, asal, nomor);
}

bool TPembelian::mayReplacePurchase() {
    // The one question every replacing action asks, by the rule closing
    // uses: nothing typed (or all of it saved) asks nothing.
    return mayStartAfresh(m_f[0].frame);
}

void TPembelian::takeTransfer(const std::vector<PurchaseEntryLine>& lines, const QString& asal, const QString& nomor) {
    PurchaseFrameState& f = m_f[0];
    clear();
    // The transfer mark and its origin are set after clear, which would otherwise reset them.
    // purchaseDocument only reads them for a direct purchase.
    m_transfer->setChecked(true);
    m_transferAsal = asal;
    m_transferNomor = nomor;
    LineGrid* g = f.grid;
    // Each line is typed into the grid, split and committed as if keyed in. The totals are
    // recomputed once, after the last line.
    for (const PurchaseEntryLine& l : lines) {
        splitLine(f, tpb::typeLine(g, l));
        g->commitLine();
    }
    htotal();
}

// ---------------------------------------------------------------- the document

PurchaseDocument TPembelian::purchaseDocument() const {
    // Reads the purchase frame only, whichever frame is shown. The save and the preview both use
    // this, so they see the same document.
    const PurchaseFrameState& f = m_f[0];
    PurchaseDocument doc;
    doc.kind = m_kind;
    tpb::readFrame(f, doc);
    doc.jatuhTempo = m_due->date();
    doc.referensi = m_ref->text();
    doc.noPembelian = m_adjustNo->text();
    doc.noOrder = m_orderNo->text();
    doc.ppn = f.vat->text();
    doc.uangMuka = m_advance->text();
    doc.jumlahBayar = f.paid->text();
    tpb::readPayment(f, doc.payment, doc.bank, doc.bg);
    // Grid lines are numbered from 1 up to shownLines. Each line also carries its DPP and VAT
    // cells and the order line it came from.
    for (int line = 1; line <= shownLines(f); ++line) {
        PurchaseLine l = tpb::shownLine<PurchaseLine>(f.grid, line);
        l.dpp = f.grid->cell(line, ColDpp);
        l.ppn = f.grid->cell(line, ColPpn);
        l.orderLineId = orderLineOf(line);
        doc.lines.push_back(l);
    }
    // The transfer's origin goes into the document only for a direct purchase with the transfer
    // mark on; otherwise it keeps the document's default.
    if (m_kind == PurchaseKind::Direct && m_transfer->isChecked()) {
        doc.transferAsal = m_transferAsal;
        doc.transferNomor = m_transferNomor;
    }
    return doc;
}

// ---------------------------------------------------------------- the saves' buttons

// The order and return frames share these buttons' slots; their saves and
// prints are not done here yet, so only the purchase frame acts.

void TPembelian::onSimpan() {
    PurchaseFrameState& f = m_f[0];
    // Only acts while the purchase frame is the one shown.
    if (&visible() != &f) return;
    // The line being typed is committed as Enter would: the save stores the
    // lines as the screen shows them.
    if (!f.grid->commitPending()) return;
    const PurchaseDocument doc = purchaseDocument();
    SavedPurchase saved;
    // A failed save returns before anything is marked, leaving the frame as typed. The tax invoice
    // keys are passed along with the guarded call.
    if (!guarded([&] { saved = savePurchase(m_db, doc); }, tpb::keysToTaxInvoice(f))) return;
    // The frame shows the purchase stored: its freight stays what was
    // stored, whatever the order has left now.
    m_orderFreightKept = true;
    tpb::showSaved(f, saved.nomor);
}

void TPembelian::onCetak() {
    PurchaseFrameState& f = m_f[0];
    // Prints the number in the frame's number box without saving first. The order number caption
    // is only filled for a purchase from an order.
    if (&visible() != &f) return;
    PurchaseNoteCaptions captions{m_settings.freightCaption, m_settings.vatCaption, QString()};
    if (m_kind == PurchaseKind::FromOrder) captions.noOrder = m_orderNo->text();
    printPurchase(m_db, f.nomor->text(), captions);
}

void TPembelian::onPreview() {
    // A pending line that cannot be committed stops the preview.
    if (!m_f[0].grid->commitPending()) return;
    PurchasePreviewHooks hooks;
    // The document is read through this hook each time it is called, not once, so it reflects the
    // frame at that moment.
    hooks.document = [this] { return purchaseDocument(); };
    // ambil_preview: the last preview's lines from the first line on, each
    // split and totalled as if typed; the header stays as it is.
    hooks.restoreLines = [this](const std::vector<PurchaseLine>& lines) -> bool {
        PurchaseFrameState& f = m_f[0];
        LineGrid* g = f.grid;
        // When mayStartAfresh refuses, the lines stay and false goes back to the preview.
        if (!mayStartAfresh(g)) return false;
        g->clearLines();
        // Typing restarts at the first line after the grid is emptied.
        g->setRow(1);
        for (const PurchaseLine& l : lines) {
            // The stored quantity is parsed and reformatted; text that does not parse becomes 0.
            splitLine(f, tpb::typeLine(g, l.kode, l.nama, formatQuantity(parseTypedOr(l.jumlah, 0)), l.satuan, l.harga,
                                       l.total));
            g->commitLine();
        }
        htotal();
        return true;
    };
    // The same captions as onCetak, with the order number only for a purchase from an order.
    hooks.captions = {m_settings.freightCaption, m_settings.vatCaption,
                      m_kind == PurchaseKind::FromOrder ? m_orderNo->text() : QString()};
    previewPurchase(m_db, hooks);
}

}  // namespace bx
