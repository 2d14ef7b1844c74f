#include "purchases/ui/tpembelian.h"

#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "core/ui/screen_rights.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/line_grid_units.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_code.h"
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

TPembelian::TPembelian(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("TPembelian"));
    setWindowTitle(QStringLiteral("Transaksi Pembelian"));
    setAttribute(Qt::WA_DeleteOnClose);
    guarded([&] { m_settings = readPurchaseSettings(m_db); });
    m_f[0].which = PurchaseFrame::Purchase;
    m_f[1].which = PurchaseFrame::Order;
    m_f[2].which = PurchaseFrame::Return;

    auto* layout = new QVBoxLayout(this);
    // Narrow margins: on a 1366x768 desktop the frame fits whole, its totals
    // and buttons seen without scrolling.
    layout->setContentsMargins(8, 4, 8, 4);
    buildPanel();
    layout->addWidget(findChild<QWidget*>(QStringLiteral("Frame4")));
    buildPurchaseFrame();
    buildOrderFrame();
    wireOrderFrame();  // purchase orders
    buildReturnFrame();
    wireReturns();
    for (PurchaseFrameState& f : m_f) layout->addWidget(f.frame, 1);

    applyRights();
    m_combo1->setCurrentIndex(0);
    m_combo2->setCurrentIndex(0);
    m_f[1].frame->setVisible(false);
    m_f[2].frame->setVisible(false);
    clear0();
    clear1();
    clear();
    installEnterAsTab(this);
    // The amounts of the three frames: a text that is no whole amount is
    // refused where it is typed, never read as another.
    for (PurchaseFrameState& f : m_f)
        for (QLineEdit* amount : {f.freight, f.vat, f.paid})
            if (amount) makeNumberBox(amount);
    // A freight typed on a purchase from an order stands (the order's
    // proposal no longer replaces it), however the box was left.
    whenApplied(m_f[0].freight, [this] { freightApplied(); });
    makeNumberBox(m_typedTotal);
    makeDiscountBox(m_discount);
    // A percentage typed is taken however the discount box is left, as Enter
    // takes it; one the price cannot take is refused there, the price unchanged.
    whenAppliedOrRefused(m_discount, [this] {
        const double percent = parseTypedOr(m_discount->text(), 0);
        if (const QString why = discountRefusal(percent); !why.isEmpty()) {
            m_discount->setText(QStringLiteral("0"));
            return why;
        }
        if (!moneyIsZero(percent)) applyDiscount();
        return QString();
    });
    makeNumberBoxes(this, {"txtjumlah", "txtjumlah0", "txtjumlah1"}, NumberKind::Number);
    makeNumberBox(m_validity, NumberKind::Whole);
    // Lines typed in any of the three frames are not dropped without a word.
    guardUnsavedLines(this, [this] {
        return std::any_of(std::begin(m_f), std::end(m_f),
                           [](const PurchaseFrameState& f) { return f.grid && f.grid->hasUnsavedLines(); });
    });
    resize(sizeHint());
    m_f[0].kode->setFocus();
}

TPembelian::~TPembelian() {
    // The boxes' handlers reach into the frames, which are gone before the
    // boxes: no handler may run while the window is taken down (a focused
    // box losing its focus would).
    dropEventHooks(this);
}

// ---------------------------------------------------------------- building

void TPembelian::buildPanel() {
    auto* panel = group(this, "Frame4", QString());
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 2, 8, 2);
    QLabel* kindCaption = label(panel, nullptr, QStringLiteral("Jenis &Transaksi"));
    row->addWidget(kindCaption);
    m_combo1 = new QComboBox(panel);
    kindCaption->setBuddy(m_combo1);  // Alt+T
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->addItems(
        {QStringLiteral("Transaksi Pembelian"), QStringLiteral("Order Pembelian"), QStringLiteral("Retur Pembelian")});
    notTypedData(m_combo1);  // it shows another frame; the frames' boxes hold the data
    row->addWidget(m_combo1);
    QLabel* payCaption = label(panel, nullptr, QStringLiteral("Cara Ba&yar"));
    row->addWidget(payCaption);
    m_combo2 = new QComboBox(panel);
    payCaption->setBuddy(m_combo2);  // Alt+Y
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_combo2->addItems({QStringLiteral("Kas"), QStringLiteral("Bank"), QStringLiteral("BG")});
    row->addWidget(m_combo2);

    m_bankPanel = group(panel, "Frame12", QString());
    auto* bankRow = new QHBoxLayout(m_bankPanel);
    bankRow->setContentsMargins(4, 0, 4, 0);
    bankRow->addWidget(label(m_bankPanel, nullptr, QStringLiteral("Nama Bank")));
    m_bankName = box(m_bankPanel, "Text6");
    m_bankName->setReadOnly(true);
    bankRow->addWidget(m_bankName);
    m_bankAgain = button(m_bankPanel, "Command3", QStringLiteral("..."));
    m_bankAgain->setMaximumWidth(32);
    bankRow->addWidget(m_bankAgain);
    row->addWidget(m_bankPanel);

    m_bgPanel = group(panel, "Frame19", QString());
    auto* bgRow = new QHBoxLayout(m_bgPanel);
    bgRow->setContentsMargins(4, 0, 4, 0);
    bgRow->addWidget(label(m_bgPanel, nullptr, QStringLiteral("Nilai BG")));
    m_bgValue = amountBox(m_bgPanel, "Text9", true);
    bgRow->addWidget(m_bgValue);
    bgRow->addWidget(label(m_bgPanel, nullptr, QStringLiteral("Sisa")));
    m_bgRest = amountBox(m_bgPanel, "Text13", true);
    bgRow->addWidget(m_bgRest);
    row->addWidget(m_bgPanel);

    m_optbaru = new QCheckBox(panel);
    m_optbaru->setObjectName(QStringLiteral("optbaru"));
    m_optbaru->setVisible(false);
    m_bgKey = box(panel, "Text7");
    m_bgKey->setVisible(false);
    m_transfer = new QCheckBox(QStringLiteral("Transfer"), panel);
    m_transfer->setObjectName(QStringLiteral("Check2"));
    m_transfer->setVisible(false);
    m_check3 = new QCheckBox(panel);
    m_check3->setObjectName(QStringLiteral("Check3"));
    m_check3->setVisible(false);

    row->addStretch(1);
    m_clock = label(panel, "Label48", clock::now().toString(QStringLiteral("HH:mm:ss")));
    row->addWidget(m_clock);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this,
            [this] { m_clock->setText(clock::now().toString(QStringLiteral("HH:mm:ss"))); });
    m_timer->start();
    m_bankPanel->setVisible(false);
    m_bgPanel->setVisible(false);

    // A frame chosen (another, or the one shown again, which starts afresh)
    // while the one shown holds something typed asks first: "Tidak" keeps
    // the frame as it is, "Ya" lets what it held go.
    connect(m_combo1, &QComboBox::activated, this, [this] {
        static const char* const kFrameNames[] = {"Transaksi Pembelian", "Order Pembelian", "Retur Pembelian"};
        for (int i = 0; i < 3; ++i) {
            if (!m_f[i].frame->isVisibleTo(this)) continue;
            if (!tpb::mayDropTypedLines(m_f[i])) {
                m_combo1->setCurrentText(QLatin1String(kFrameNames[i]));
                return;
            }
            if (m_f[i].grid) m_f[i].grid->clearLines();
            break;
        }
        chooseFrame(m_combo1->currentText());
        markTypedClean(this);
    });
    activatesOnEnter(m_combo2);
    connect(m_combo2, &QComboBox::activated, this, [this] { choosePayment(m_combo2->currentText()); });
    connect(m_bankAgain, &QPushButton::clicked, this, [this] { pickBank(visible()); });
}

void TPembelian::wireCommon(PurchaseFrameState& f, const QString& pickButton) {
    const int index = static_cast<int>(&f - m_f);
    QLineEdit* next = f.ket;
    if (index == 1) next = m_ref0;
    connect(f.supplierPick, &QPushButton::clicked, this,
            [this, index, pickButton, next] { pickSupplier(m_f[index], pickButton, next); });
    // A code typed into the supplier box is looked up on Enter or Tab; an
    // empty box moves on to the picker button.
    f.kode->setProperty("bxOwnEnter", true);
    fillsWhenFinished(f.kode, QStringLiteral("Pemasok"), [this, index](const QString& code) {
        PurchaseFrameState& fr = m_f[index];
        if (code.isEmpty()) {
            fr.nama->clear();
            return true;
        }
        return takeTypedSupplier(fr, nullptr);
    });
    new EventHook(f.kode, [this, index, next](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        PurchaseFrameState& fr = m_f[index];
        const bool enter = isEnterKey(key);
        if (!enter && (key->key() != Qt::Key_Tab || key->modifiers() != Qt::NoModifier)) return false;
        if (fr.kode->text().trimmed().isEmpty()) {
            if (!enter) return false;
            fr.supplierPick->setFocus();
            return true;
        }
        takeTypedSupplier(fr, next);
        return true;
    });
    // The means of payment are chosen in "Cara Bayar" of the panel above; the
    // frame's own options only hold that choice.
    f.optKas->parentWidget()->setVisible(false);
    connect(f.optKas, &QRadioButton::clicked, this, [this, index] { paymentChosen(m_f[index], 0); });
    connect(f.optBank, &QRadioButton::clicked, this, [this, index] { paymentChosen(m_f[index], 1); });
    connect(f.optBg, &QRadioButton::clicked, this, [this, index] { paymentChosen(m_f[index], 2); });
    // "Keluar" closes this screen, not the main window it is hosted in.
    connect(f.quit, &QPushButton::clicked, this, &QWidget::close);
    // Enter in the remark goes on to the lines.
    f.ket->setProperty("bxOwnEnter", true);
    connect(f.ket, &QLineEdit::returnPressed, this, [this, index] {
        PurchaseFrameState& fr = m_f[index];
        if (index == 1) {
            m_ref0->setFocus();
            return;
        }
        fr.grid->showEditors();
        fr.grid->focusEditor(ColKode);
    });
    for (QLineEdit* e : {f.ket, f.freight, f.vat, f.paid})
        if (e) selectOnFocus(e);
    // The number is the program's: shown, never typed, so no Tab stop.
    f.nomor->setReadOnly(true);
    f.nomor->setFocusPolicy(Qt::ClickFocus);
}

void TPembelian::applyRights() {
    const char* boxes[3] = {"CTrBeli", "COrBeli", "CRtBeli"};
    for (int i = 0; i < 3; ++i) {
        PurchaseFrameState& f = m_f[i];
        f.allowed = loginState().allowed(QLatin1String(boxes[i]));
        f.cover->setVisible(!f.allowed);
        // Covered means untouchable: nothing under the cover takes a key or a
        // click; the cover keeps a way out of the screen.
        f.body->setEnabled(f.allowed);
        if (!f.allowed && !f.cover->layout()) {
            auto* row = new QHBoxLayout(f.cover);
            row->addStretch(1);
            auto* out = new QPushButton(QStringLiteral("&Keluar"), f.cover);
            row->addWidget(out);
            connect(out, &QPushButton::clicked, this, &QWidget::close);
        }
    }
}

// ---------------------------------------------------------------- frames

PurchaseFrameState& TPembelian::visible() {
    for (PurchaseFrameState& f : m_f)
        if (f.frame->isVisibleTo(this)) return f;
    return m_f[0];
}

void TPembelian::chooseFrame(const QString& text) {
    int index = -1;
    if (text == QLatin1String("Transaksi Pembelian")) index = 0;
    if (text == QLatin1String("Order Pembelian")) index = 1;
    if (text == QLatin1String("Retur Pembelian")) index = 2;
    if (index < 0) return;
    if (m_combo1->currentText() != text) m_combo1->setCurrentText(text);
    for (int i = 0; i < 3; ++i) m_f[i].frame->setVisible(i == index);
    m_combo2->setCurrentText(QStringLiteral("Kas"));
    // An order loaded for editing is left with its frame: kept, its "Update"
    // could later write the frame over an order received meanwhile.
    if (index != 1 && m_editingOrder) clear0();
    if (index == 0) {
        clear();
        m_f[0].kode->setFocus();  // the supplier's code is typed next
    }
    if (index == 1) clear0();
    if (index == 2) {
        m_stockCheck2->setVisible(true);
        clear1();
    }
}

void TPembelian::clearFrame(PurchaseFrameState& f) {
    f.grid->clearLines();
    f.units->hideList();
    f.kode->clear();
    f.nama->clear();
    for (QLineEdit* amount : {f.subtotal, f.freight, f.totals, f.paid, f.rest}) amount->setText(formatStandard(0));
    f.optKas->setChecked(true);
    f.bg = {};
    f.bgNilai.clear();
    f.bgSisa.clear();
    if (f.frame->isVisibleTo(this)) {
        m_combo2->setCurrentText(QStringLiteral("Kas"));
        m_bankPanel->setVisible(false);
        m_bgPanel->setVisible(false);
        m_optbaru->setChecked(false);
        m_bgKey->clear();
    }
    f.save->setEnabled(true);
    f.print->setEnabled(false);
    f.grid->setRow(1);
}

void TPembelian::clear() {
    PurchaseFrameState& f = m_f[0];
    clearFrame(f);
    f.ket->setText(QStringLiteral("-"));
    // The supplier's invoice number and the due date were the last
    // document's: a new one starts without them.
    m_ref->setText(QStringLiteral("-"));
    tpb::clearTaxInvoice(f);
    m_terms = 0;
    m_dueTyped = false;
    showDueByTerms();
    m_orderNo->clear();
    m_adjustNo->clear();
    m_orderFreightKept = false;
    m_advance->setText(formatStandard(0));
    f.vat->setText(formatStandard(0));
    m_transfer->setChecked(false);
    m_transferAsal.clear();
    m_transferNomor.clear();
    m_check3->setChecked(true);
    m_discount->setText(QStringLiteral("0"));
    m_discountChain->clear();
    m_discountRow->setVisible(false);
    m_typedTotal->setText(QStringLiteral("0"));
    m_totalRow->setVisible(false);
    m_optBeli->setChecked(true);
    setKind(PurchaseKind::Direct);
}

void TPembelian::clear0() {
    PurchaseFrameState& f = m_f[1];
    clearFrame(f);
    f.ket->setText(QStringLiteral("-"));
    m_ref0->setText(QStringLiteral("-"));
    m_validity->setText(QStringLiteral("1"));
    QString number;
    guarded([&] { number = docNumber(m_db, QStringLiteral("PO")); });
    f.nomor->setText(number);
    orderFrameCleared();  // purchase orders
    if (f.frame->isVisibleTo(this)) f.supplierPick->setFocus();
}

void TPembelian::clear1() {
    PurchaseFrameState& f = m_f[2];
    clearFrame(f);
    f.ket->clear();
    m_payableNo->clear();
    tpb::clearTaxInvoice(f);
    // A new return starts without the last one's VAT, as with the purchase frame.
    f.vat->setText(formatStandard(0));
    clearWholeReturn();
    m_cutAsk->setVisible(true);
    m_cutPayable->setEnabled(false);
    m_check3->setChecked(true);
    QString number;
    guarded([&] { number = docNumber(m_db, QStringLiteral("PR")); });
    f.nomor->setText(number);
    if (f.frame->isVisibleTo(this)) f.supplierPick->setFocus();
}

PurchaseKind TPembelian::kind() const { return m_kind; }

void TPembelian::setKind(PurchaseKind kind) {
    const bool leavesOrder = m_kind == PurchaseKind::FromOrder && kind != PurchaseKind::FromOrder;
    m_kind = kind;
    if (leavesOrder) {
        // The order number, its down payment and the rows' links to its lines
        // belong to "Dari Order" only; the lines typed stay.
        m_orderNo->clear();
        m_advance->setText(formatStandard(0));
        m_orderLines.clear();
        m_orderFreightKept = false;
        // The lines are split again by the purchase's own VAT rule.
        for (int line = 1; line <= m_f[0].grid->count(); ++line) splitLine(m_f[0], line);
        htotal();
    }
    (kind == PurchaseKind::Direct      ? m_optBeli
     : kind == PurchaseKind::FromOrder ? m_optOrder
                                       : m_optAdjust)
        ->setChecked(true);
    QString number;
    guarded([&] { number = docNumber(m_db, purchasePrefix(kind)); });
    m_f[0].nomor->setText(number);
    m_orderPick->setEnabled(kind == PurchaseKind::FromOrder && screenRegistered(QStringLiteral("Hopembelian")));
    m_adjustPick->setEnabled(kind == PurchaseKind::Adjustment && screenRegistered(QStringLiteral("Htpembelian")));
    m_stockCheck->setVisible(kind == PurchaseKind::Adjustment);
    // An adjustment is credited in its own month: no "Masa Kredit" to choose.
    if (QLineEdit* month = m_f[0].taxMonth) {
        if (kind == PurchaseKind::Adjustment) {
            month->clear();
            month->setProperty("proposedMonth", QString());
        }
        month->setEnabled(kind != PurchaseKind::Adjustment);
    }
    if (kind == PurchaseKind::FromOrder) fromOrder();
}

void TPembelian::fromOrder() {
    if (!screenAllowed(QStringLiteral("TPembelian:DariOrder"), loginState().flag)) {
        showMessage(QStringLiteral(" Maaf keterbatasan Hak Akses... "), tpb::pesan());
        // Without the right there is no order to take from: back to a direct purchase.
        setKind(PurchaseKind::Direct);
        return;
    }
    openList(QStringLiteral("Hopembelian"));
}

void TPembelian::openList(const QString& screen) {
    if (screenRegistered(screen)) openScreen(screen);
}

}  // namespace bx
