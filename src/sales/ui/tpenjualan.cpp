// The sales entry screen's frame: the three frames and their chooser, the
// settings and rights, the sale type, the customer and salesman pickers, the
// keys of the sale frame's boxes, and the small makers its files share.
#include "sales/ui/tpenjualan.h"

#include "sales/ui/pilihdata.h"

#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "core/ui/screen_rights.h"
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
#include "platform/ui/line_grid_units.h"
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

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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
#include <functional>

namespace bx {

QString Tpenjualan::pesan() { return QStringLiteral("Pesan"); }

Tpenjualan::Tpenjualan(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Tpenjualan"));
    setWindowTitle(QStringLiteral("Transaksi Penjualan"));
    // Closing deletes the screen. A request still waiting at that point is withdrawn by
    // closeEvent, or by the destructor if the screen is deleted without being closed.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* kindCaption = new QLabel(QStringLiteral("Jenis &Transaksi"), this);
    top->addWidget(kindCaption);
    m_combo1 = new QComboBox(this);
    kindCaption->setBuddy(m_combo1);  // Alt+T
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->addItems(
        {QStringLiteral("Transaksi Penjualan"), QStringLiteral("Order Penjualan"), QStringLiteral("Retur Penjualan")});
    notTypedData(m_combo1);  // it shows another frame; the frames' boxes hold the data
    top->addWidget(m_combo1);
    auto* payCaption = new QLabel(QStringLiteral("Cara Ba&yar"), this);
    top->addWidget(payCaption);
    m_combo2 = new QComboBox(this);
    payCaption->setBuddy(m_combo2);  // Alt+Y
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_combo2->addItems({QStringLiteral("Kas"), QStringLiteral("Bank"), QStringLiteral("BG")});
    top->addWidget(m_combo2);
    top->addStretch(1);
    m_clock = clockLabel(this, "Label45");
    top->addWidget(m_clock);
    layout->addLayout(top);

    m_frame1 = new QGroupBox(QStringLiteral("Isi Data Transaksi Penjualan"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    // The order and return frames come with their own work.
    m_frame11 = new QGroupBox(QStringLiteral("Isi Data Order Penjualan"), this);
    m_frame11->setObjectName(QStringLiteral("Frame11"));
    m_frame111 = new QGroupBox(QStringLiteral("Isi Data Retur Penjualan"), this);
    m_frame111->setObjectName(QStringLiteral("Frame111"));
    // The order and return frames start hidden. Each gets a stretch below the frame that is
    // inserted above it at index 0.
    for (QGroupBox* f : {m_frame11, m_frame111}) {
        auto* l = new QVBoxLayout(f);
        l->addStretch(1);
        f->setVisible(false);
    }
    // Sales orders: the order frame fills Frame11.
    m_orderFrame = new SalesOrderFrame(db, m_frame11);
    static_cast<QVBoxLayout*>(m_frame11->layout())->insertWidget(0, m_orderFrame, 1);
    // This takes the trailing stretch's share away, so the order frame alone fills Frame11.
    static_cast<QVBoxLayout*>(m_frame11->layout())->setStretch(1, 0);
    connect(m_orderFrame, &SalesOrderFrame::closeRequested, this, [this] { close(); });
    // The order frame sets Combo2 only while Frame11 is shown. While another frame is shown, the
    // order frame's payment never overwrites the payment way of the sale or the return.
    connect(m_orderFrame, &SalesOrderFrame::paymentShown, this, [this](const QString& way) {
        if (m_frame11->isVisible()) m_combo2->setCurrentText(way);
    });
    layout->addWidget(m_frame1, 1);
    layout->addWidget(m_frame11, 1);
    layout->addWidget(m_frame111, 1);

    readSettings();
    buildSaleFrame(m_frame1);
    // "Cara Bayar" shows the kind ticked in the shown frame, by the arrows too.
    showChosenKind(m_combo2, {m_optKas, m_optBank, m_optBg});
    showChosenKind(m_combo2, {m_orderFrame->findChild<QRadioButton*>(QStringLiteral("optkas1")),
                              m_orderFrame->findChild<QRadioButton*>(QStringLiteral("Optbank1")),
                              m_orderFrame->findChild<QRadioButton*>(QStringLiteral("optbg1"))});
    // applyRights dereferences m_frame17, m_saleBody and m_jual, so it is called only after the
    // sale frame is built.
    applyRights();
    // The return frame.
    m_returnFrame = new SalesReturnFrame(m_db, m_combo2, m_frame111);
    static_cast<QVBoxLayout*>(m_frame111->layout())->insertWidget(0, m_returnFrame, 1);
    connect(m_returnFrame, &SalesReturnFrame::closeRequested, this, &QWidget::close);

    // A frame chosen (another, or the one shown again, which starts afresh)
    // while the one shown holds something typed asks first: "Tidak" keeps the
    // frame as it is, "Ya" lets what it held go.
    connect(m_combo1, &QComboBox::activated, this, [this] {
        // isVisibleTo(this) judges visibility relative to the screen, so the frame shown is found
        // even while the screen itself is not yet on screen. With neither the sale frame nor the
        // order frame shown, the return frame is the one shown.
        const bool sale = m_frame1->isVisibleTo(this);
        const bool order = !sale && m_frame11->isVisibleTo(this);
        const QString shown = sale    ? QStringLiteral("Transaksi Penjualan")
                              : order ? QStringLiteral("Order Penjualan")
                                      : QStringLiteral("Retur Penjualan");
        LineGrid* lines = sale ? m_grid : order ? m_orderFrame->grid() : m_returnFrame->grid();
        // QComboBox::activated fires after the combo has already taken the new text. A refusal
        // therefore puts back the caption of the frame that stays.
        if (!mayStartAfresh(sale ? m_frame1 : order ? m_frame11 : m_frame111)) {
            m_combo1->setCurrentText(shown);
            return;
        }
        // The lines of the frame being left are cleared before the switch. Otherwise they would
        // still count as unsaved for the close guard below.
        lines->clearLines();
        switchFrame(m_combo1->currentText());
        markTypedClean(this);  // the frame left is dropped, the one shown fresh
    });
    activatesOnEnter(m_combo2);
    connect(m_combo2, &QComboBox::activated, this, [this] {
        if (m_frame111->isVisible()) return;  // the return frame follows Combo2 itself
        const QString t = m_combo2->currentText();
        if (m_frame11->isVisible()) {  // sales orders: the order frame's down payment
            // "Bank" maps to Bank, "BG" maps to Bg, and any other text (that is, "Kas") maps to
            // Cash. The sale payment below uses the same mapping.
            m_orderFrame->choosePayment(t == QLatin1String("Bank") ? OrderPayment::Bank
                                        : t == QLatin1String("BG") ? OrderPayment::Bg
                                                                   : OrderPayment::Cash);
            return;
        }
        choosePayment(t == QLatin1String("Bank") ? SalePayment::Bank
                      : t == QLatin1String("BG") ? SalePayment::Bg
                                                 : SalePayment::Cash);
    });

    installEnterAsTab(this);
    // The amounts of the three frames: a text that is no whole amount is
    // refused where it is typed, never read as another.
    makeNumberBoxes(this, {"txtbiaya", "TxtPPn", "tjumlah", "txtuangmuka", "txtuangmuka1", "txtbiaya1", "txtbiayaR",
                           "txtppnR", "tjumlahR"});
    // The two quantity boxes take NumberKind::Number rather than the whole-amount kind used by the
    // boxes above.
    makeNumberBoxes(this, {"txtjumlah", "txtjumlah1"}, NumberKind::Number);
    makeDiscountBox(m_diskon);
    // Freight, VAT, the payment and a discount percentage are taken however
    // their box is left (Tab, Enter, a click elsewhere, an access key,
    // "Simpan"): the totals follow at once and the save stores what shows.
    whenApplied(m_biaya, [this] { freightEntered(); });
    whenApplied(m_ppn, [this] { vatEntered(); });
    // paymentEntered returns a QString rather than nothing, so this box can be refused as well as
    // applied.
    whenAppliedOrRefused(m_bayar, [this] { return paymentEntered(); });
    whenApplied(m_diskon, [this] { applyDiscountBox(); });
    // Lines typed in any of the three frames are not dropped without a word.
    guardUnsavedLines(this, [this] {
        // The check covers the grids of all three frames, so unsaved lines in a hidden frame still
        // stop the close.
        return m_grid->hasUnsavedLines() || m_orderFrame->grid()->hasUnsavedLines() ||
               m_returnFrame->grid()->hasUnsavedLines();
    });
    // clear() comes last, after every box exists. m_request is still 0 at this point, so clear()
    // does not return early.
    clear();
    resize(sizeHint());
    m_kode->setFocus();  // a sale starts with its customer's code
}

Tpenjualan::~Tpenjualan() {
    // A destructor must not let an exception escape, so a failed withdrawal is swallowed here
    // instead of being reported. m_request is zeroed before the call.
    if (m_request != 0) {
        // The screen goes away while its request waits: the request goes too.
        const qint64 id = m_request;
        m_request = 0;
        try {
            withdrawBelowCostRequest(m_db, id);
        } catch (...) {
        }
    }
}

// The screen asks for at least 1000×680, or more if its contents need more.
QSize Tpenjualan::sizeHint() const { return QWidget::sizeHint().expandedTo(QSize(1000, 680)); }

void Tpenjualan::readSettings() {
    // If a read fails partway, the settings not yet read keep their defaults: off, and a barcode
    // threshold of 0.
    guarded([&] {
        m_cekHarga = settingOn(m_db, QStringLiteral("cekharga"));
        m_multiGudang = settingOn(m_db, QStringLiteral("gudang"));
        m_barcode = barcodeThreshold(m_db);
        // Stock counts as limited only when the stored value, trimmed, is exactly "n". A missing
        // value reads as empty and so counts as unlimited.
        m_stockLimited = jumlahAkhir(m_db).value_or(QString()).trimmed() == QLatin1String("n");
    });
}

void Tpenjualan::applyRights() {
    const LoginState& s = loginState();
    const bool maySell = s.allowed(QStringLiteral("CTrJual"));
    // Without the CTrJual right, Frame17 is shown and the whole sale body is disabled. Without
    // EditJual, the price box becomes read-only.
    m_frame17->setVisible(!maySell);
    m_saleBody->setEnabled(maySell);
    const bool mayPrice = s.allowed(QStringLiteral("EditJual"));
    m_jual->setReadOnly(!mayPrice);
}

bool Tpenjualan::mayReplaceShown() {
    // The frame shown is picked in the order sale, then order, then return. The return frame is
    // assumed when neither of the others is visible.
    return mayStartAfresh(m_frame1->isVisible() ? m_frame1 : m_frame11->isVisible() ? m_frame11 : m_frame111);
}

void Tpenjualan::switchFrame(const QString& text) {
    QGroupBox* shown = nullptr;
    if (text == QLatin1String("Transaksi Penjualan"))
        shown = m_frame1;
    else if (text == QLatin1String("Order Penjualan"))
        shown = m_frame11;
    else if (text == QLatin1String("Retur Penjualan"))
        shown = m_frame111;
    // A text that names no frame changes nothing, not even Combo1 or Combo2.
    if (!shown) return;
    // Combo1 is set only for callers outside the combo, whose text may still name another frame.
    if (m_combo1->currentText() != text) m_combo1->setCurrentText(text);
    m_combo2->setCurrentText(QStringLiteral("Kas"));
    // Exactly one frame ends up visible. For example, "Retur Penjualan" hides Frame1 and Frame11,
    // shows Frame111 and resets the return frame through clearR.
    for (QGroupBox* f : {m_frame1, m_frame11, m_frame111}) f->setVisible(f == shown);
    if (shown == m_frame1) clear();
    if (shown == m_frame111) m_returnFrame->clearR();
    if (shown == m_frame11) m_orderFrame->clear1();  // sales orders
}

void Tpenjualan::clear() {
    // While a below-cost request waits, nothing at all is cleared, not even the grid, so the
    // waiting line keeps its place.
    if (m_request != 0) return;  // a line waits for its approval
    m_grid->clearLines();
    m_saved.clear();
    m_approvals.clear();
    // Every row is renumbered 1..rowCount in the No column, including rows that are still empty.
    for (int line = 1; line <= m_grid->rowCount(); ++line) m_grid->setCell(line, ColNo, QString::number(line));
    for (QLineEdit* e : {m_kode, m_nama, m_tkode, m_tnama, m_jumlah, m_sales, m_jual, m_unit, m_orderNo}) e->clear();
    m_units->hideList();
    m_totals = {};
    for (QLineEdit* e : {m_bayar, m_biaya, m_open, m_overdue, m_limit, m_sisa, m_total, m_grandTotal, m_uangMuka})
        e->setText(QStringLiteral("0"));
    m_ppn->setText(QStringLiteral("0"));
    m_ket->setText(QStringLiteral("-"));
    m_diskon->setText(QStringLiteral("0"));
    // The discount box, its two captions and the discount chain are hidden until toggleDiscount
    // shows them again.
    for (QWidget* w : {static_cast<QWidget*>(m_label49), static_cast<QWidget*>(m_diskon),
                       static_cast<QWidget*>(m_label50), static_cast<QWidget*>(m_chain)})
        w->setVisible(false);
    m_chain->clear();
    // The due date is the new sale's, not the one before's.
    m_terms = 0;
    // With m_dueTyped false, showDueByTerms sets the due date again from the sale date and 0
    // terms.
    m_dueTyped = false;
    showDueByTerms();
    m_combo2->setCurrentText(QStringLiteral("Kas"));
    // setCurrentText does not emit activated, so the cash payment is chosen directly rather than
    // through Combo2's handler.
    choosePayment(SalePayment::Cash);
    m_bank = {};
    m_bg = {};
    m_bankName->clear();
    m_bgRest->clear();
    resetDelivery();
    // This drops any order link and takes a fresh "ST" number without opening a list.
    selectSaleType(SaleType::Direct, false);
    m_grid->setRow(1);
    m_simpan->setEnabled(true);
    m_preview->setEnabled(true);
    m_cetak->setEnabled(false);
    m_cekJumlah->setVisible(false);
    if (m_frame14->isVisible()) {
        m_frame14->setEnabled(true);
        // The blocker keeps check3Toggled from running. Otherwise it would tick the first price
        // level and might warn about lines already typed.
        const QSignalBlocker quiet(m_check3);
        m_check3->setChecked(false);
    }
}

void Tpenjualan::nomorjual() {
    QString number;
    // If the number cannot be made, `number` stays empty and the number box is emptied.
    guarded([&] { number = docNumber(m_db, m_prefix); });
    m_nomor->setText(number);
}

void Tpenjualan::selectSaleType(SaleType type, bool openList) {
    // Any trace of an order (number, line links or a down payment) is cleared when leaving "Dari
    // Order". Choosing "Dari Order" again keeps them.
    if (type != SaleType::FromOrder &&
        (!m_orderNo->text().isEmpty() || !m_orderLines.isEmpty() || !moneyIsZero(m_totals.uangMuka))) {
        // The order number, its down payment and the rows' links to its lines
        // belong to "Dari Order" only; the lines typed stay.
        m_orderNo->clear();
        m_orderLines.clear();
        m_shortageAccepted = false;
        m_cekJumlah->setVisible(false);
        m_totals.uangMuka = 0;
        // The totals are recomputed because the down payment just went to 0.
        htotal();
    }
    m_optJual->setChecked(type == SaleType::Direct);
    m_optOrder->setChecked(type == SaleType::FromOrder);
    m_optAdjust->setChecked(type == SaleType::Adjustment);
    // Only an adjustment numbers with "SA". A direct sale and a sale from an order both use "ST".
    m_prefix = type == SaleType::Adjustment ? QStringLiteral("SA") : QStringLiteral("ST");
    // Only "Dari Order" enables the order list, and only an adjustment enables the sales list.
    m_orderList->setEnabled(type == SaleType::FromOrder);
    m_salesList->setEnabled(type == SaleType::Adjustment);
    nomorjual();
    if (!openList) return;
    if (type == SaleType::FromOrder) openOrderList();
    if (type == SaleType::Adjustment) openSalesList();
}

SaleType Tpenjualan::saleType() const {
    if (m_optOrder->isChecked()) return SaleType::FromOrder;
    if (m_optAdjust->isChecked()) return SaleType::Adjustment;
    // Direct is the answer whenever neither the order option nor the adjustment option is ticked.
    return SaleType::Direct;
}

void Tpenjualan::openOrderList() {
    // The right to see the order list is read afresh: it may have changed
    // since the login.
    QString flag;
    const bool ran = guarded([&] {
        flag = m_db.scalar(QStringLiteral("SELECT Flag FROM user1 WHERE kelompok = 'a' AND \"User\" = ?"),
                           {loginState().userName.trimmed()})
                   .toString();
    });
    // A failed read leaves the list closed.
    if (!ran) return;
    // The flag is that of the logged-in user's row in group 'a', with the name trimmed.
    // screenAllowed decides from it whether "Dari Order" may open the order list.
    if (!screenAllowed(QStringLiteral("Tpenjualan:DariOrder"), flag)) {
        showMessage(QStringLiteral(" Maaf keterbatasan Hak Akses... "));
        return;
    }
    openScreen(QStringLiteral("Hopenjualan"));
}

void Tpenjualan::openSalesList() {
    // The pick can arrive after this screen is closed and deleted. The guarded pointer turns such
    // a late pick into a no-op.
    QPointer<Tpenjualan> self(this);
    openScreen(QStringLiteral("Htpenjualan"), [self](QWidget* w) {
        auto* list = qobject_cast<Htpenjualan*>(w);
        if (!list) return;
        list->offerAdjustmentPick([self](const SaleAdjustmentPick& pick) {
            if (!self) return;
            // The three boxes are emptied first, so fields the pick does not carry are not left
            // over from before. The remark is set to "Penyesuaian".
            self->m_kode->clear();
            self->m_nama->clear();
            self->m_ket->clear();
            self->m_sourceNo->setText(pick.nomor);
            self->m_nama->setText(pick.pelanggan);
            self->m_kode->setText(pick.kodePelanggan);
            self->m_ket->setText(QStringLiteral("Penyesuaian"));
        });
    });
}

PriceOption Tpenjualan::priceLevel() const {
    // Without the multi-warehouse setting, the level is always HrgCover. Otherwise Option2 gives
    // Hpp, Option4 gives H1, Option5 gives H2, and Option3, or no option ticked, gives HrgCover.
    if (!m_multiGudang) return PriceOption::HrgCover;
    if (m_levels[0]->isChecked()) return PriceOption::Hpp;
    if (m_levels[2]->isChecked()) return PriceOption::H1;
    if (m_levels[3]->isChecked()) return PriceOption::H2;
    return PriceOption::HrgCover;
}

void Tpenjualan::check3Toggled(bool on) {
    // Unticking changes nothing. Ticking selects the first level (Hpp) even when lines are already
    // filled; the message only warns.
    if (!on) return;
    m_levels[0]->setChecked(true);
    if (filledLines() > 0)
        showMessage(QStringLiteral(" Anda sudah melakukan transaksi, lakukan dari awal untuk merubah opsi ini... "));
}

// --- Customer, salesman, item picker -------------------------------------

void Tpenjualan::pickCustomer() {
    QPointer<Tpenjualan> self(this);
    showCustomerPicker(m_db, QStringLiteral("cmdpilih"), [self](const PickedParty& p) {
        // The picker closes once the customer is taken or the screen is gone. It stays open when
        // the credit could not be read.
        if (!self) return Pick::Done;
        return self->takeCustomer(p) ? Pick::Done : Pick::KeepOpen;
    });
}

bool Tpenjualan::takeCustomer(const PickedParty& p) {
    CreditView credit;
    // The credit is read first, as of today. If the read fails, no box changes.
    if (!guarded([&] { credit = creditView(m_db, p.kode, clock::today()); })) return false;
    m_kode->setText(p.kode);
    m_nama->setText(p.nama);
    m_sales->setText(p.nama_sales);
    m_terms = p.termin;
    showDueByTerms();
    m_limit->setText(formatStandard(p.batas_kredit));
    m_open->setText(formatStandard(credit.open));
    m_overdue->setText(formatStandard(credit.overdue));
    for (QLineEdit* e : {m_nama, m_sales}) e->setCursorPosition(0);  // their start shows
    m_ket->setFocus();
    m_ket->selectAll();
    return true;
}

void Tpenjualan::showDueByTerms() {
    // A due date the user picked is never replaced.
    if (m_dueTyped) return;
    // The flag marks this change as the screen's own, so it is not taken as the user's pick.
    m_settingDue = true;
    m_due->setDate(dueDateByTerms(m_date->date(), m_terms));
    m_settingDue = false;
}

void Tpenjualan::pickSalesman() {
    QPointer<Tpenjualan> self(this);
    showSalesmanPicker(m_db, QStringLiteral("Command4"), [self](const Salesman& s) {
        if (!self) return;
        self->m_sales->setText(s.namas);
        self->m_sales->setCursorPosition(0);
    });
}

// --- Keys -------------------------------------------------------------------------

bool Tpenjualan::eventFilter(QObject* watched, QEvent* event) {
    // A double-click on the salesman box opens the salesman picker and is consumed.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_sales) {
        pickSalesman();
        return true;
    }
    // Leaving an empty quantity while an item code is typed puts 0 in the box and warns. This is
    // skipped while a request waits, since the editors are locked then.
    if (event->type() == QEvent::FocusOut && watched == m_jumlah && !m_tkode->text().trimmed().isEmpty() &&
        m_jumlah->text().trimmed().isEmpty() && m_request == 0) {
        m_jumlah->setText(QStringLiteral("0"));
        showMessage(QStringLiteral("jumlah harus diisi ..."));
        // Focus is given back on the next pass of the event loop. Setting it during the focus-out
        // would be undone by the focus change still under way.
        QTimer::singleShot(0, m_jumlah, [box = QPointer<QLineEdit>(m_jumlah)] {
            if (!box) return;
            box->setFocus();
            box->selectAll();
        });
        // Returning false lets the focus-out still reach the box.
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);

    // "/" in the item code box jumps straight to the payment box.
    if (watched == m_tkode && key->text() == QLatin1String("/")) {
        m_bayar->setFocus();
        m_bayar->selectAll();
        return true;
    }
    if (watched == m_orderNo && isEnterKey(key)) {
        m_kode->setFocus();
        return true;
    }
    // Only Enter or a plain Tab looks the code up, so Shift+Tab moves back untouched. If the
    // lookup is not settled, focus goes to the customer pick button.
    if (watched == m_kode && (isEnterKey(key) || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier))) {
        if (!lookUpTypedParty(
                m_db, PartyKind::Customer, m_kode->text(), isEnterKey(key),
                [this](const PickedParty& p) { takeCustomer(p); }, [this] { pickCustomer(); }))
            m_pickCustomer->setFocus();
        return true;
    }
    if (watched == m_jual) {
        // "d" or "D" in the price box toggles the discount. Every other key is left to the box.
        if (key->text().compare(QLatin1String("d"), Qt::CaseInsensitive) == 0) {
            toggleDiscount();
            return true;
        }
        return false;
    }
    if (watched == m_diskon) {
        if (isEnterKey(key)) {
            applyDiscountBox();
            return true;
        }
        // In the discount box, Escape acts like "d": it toggles the discount off.
        if (key->key() == Qt::Key_Escape || key->text().compare(QLatin1String("d"), Qt::CaseInsensitive) == 0) {
            toggleDiscount();
            return true;
        }
        return false;
    }
    if ((watched == m_biaya || watched == m_ppn || watched == m_bayar) && isEnterKey(key)) {
        // Enter takes the amount as leaving the box does (whenApplied), then moves on.
        if (numberBoxAccepts(static_cast<QLineEdit*>(watched))) focusNextChild();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Tpenjualan::closeEvent(QCloseEvent* event) {
    // Closing withdraws a request that is still waiting. A failed withdrawal is reported through
    // guarded, and the approval is finished anyway before the close goes ahead.
    if (m_request != 0) {
        const qint64 id = m_request;
        guarded([&] { withdrawBelowCostRequest(m_db, id); });
        finishApproval();
    }
    QWidget::closeEvent(event);
}

}  // namespace bx
