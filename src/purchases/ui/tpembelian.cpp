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
namespace {

enum Column { ColNo = 0, ColKode, ColNama, ColJumlah, ColSatuan, ColHarga, ColTotal, ColDpp, ColPpn };

QString pesan() { return QStringLiteral("Pesan"); }

// A handler for the events of one widget, owned by it.
class Hook : public QObject {
public:
    using Fn = std::function<bool(QEvent*)>;
    Hook(QWidget* target, Fn fn) : QObject(target), m_fn(std::move(fn)) {
        setObjectName(QStringLiteral("bxPurchaseHook"));
        target->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override { return m_fn(event); }

private:
    Fn m_fn;
};

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

QLineEdit* box(QWidget* parent, const char* name, const QString& text = {}) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLineEdit* amountBox(QWidget* parent, const char* name, bool readOnly) {
    QLineEdit* edit = box(parent, name, QStringLiteral("0"));
    fitAmountBox(edit);
    edit->setReadOnly(readOnly);
    if (readOnly) edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

QDateEdit* datePicker(QWidget* parent, const char* name) {
    auto* d = new DateBox(clock::today(), parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    if (name) l->setObjectName(QLatin1String(name));
    return l;
}

QGroupBox* group(QWidget* parent, const char* name, const QString& caption) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

double amountOf(const QLineEdit* edit) { return parseStandardOr(edit->text(), 0); }

// A step of the line entry: a failure says which step failed, in the
// program's words and without a title, and leaves the line as far as it was
// written. An empty text passes the failure over in silence.
bool entryStep(const QString& failure, const std::function<void()>& step, MessageIcon icon = MessageIcon::Information) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        if (!failure.isEmpty()) showMessage(failure, QString(), icon);
        return false;
    }
}

const QString kCodeFailure = QStringLiteral(" Ada kesalahan Proses, Silahkan di ulangi ");

// The failure texts of a frame's steps, by frame (purchase, order, return).
const QString& lineFailure(PurchaseFrame frame) {
    static const QString texts[3] = {QStringLiteral(" -2- Ada kesalahan proses, silahkan ulangi ..."),
                                     QStringLiteral(" -5- Ada kesalahan proses, silahkan ulangi ... "), QString()};
    return texts[static_cast<int>(frame)];
}
const QString& priceFailure(PurchaseFrame frame) {
    static const QString texts[3] = {QStringLiteral(" -1- Ada kesalahan Proses, silahkan ulangi..."),
                                     QStringLiteral(" -4- Ada kesalahan proses, silahkan ulangi..."),
                                     QStringLiteral(" -6- Ada kesalahan proses, silahkan ulangi ... ")};
    return texts[static_cast<int>(frame)];
}

// Keys of the amount boxes: digits, Backspace, "-" and, where allowed, ".".
bool amountKey(const QKeyEvent* key, bool point) {
    if (!numericKeyAllowed(key)) return false;
    return point || key->text() != QLatin1String(".");
}

// Moves on from `w` as Tab does.
void tabOn(QWidget* w) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &tab);
}

// A window opened for a frame of this screen comes in front of it and takes
// the keys (a picker opened from a payment option would stay behind).
void bringToFront(QWidget* window, QWidget* focus) {
    if (!window) return;
    QTimer::singleShot(0, window, [w = QPointer<QWidget>(window), f = QPointer<QWidget>(focus)] {
        if (!w) return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
            sub->raise();
        } else {
            w->raise();
            w->activateWindow();
        }
        if (f) f->setFocus();
    });
}

// A box that selects its whole text when it gets the focus.
void selectOnFocus(QLineEdit* edit) {
    new Hook(edit, [edit](QEvent* e) {
        if (e->type() == QEvent::FocusIn) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        return false;
    });
}

}  // namespace

TPembelian::TPembelian(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("TPembelian"));
    setWindowTitle(QStringLiteral("Transaksi Pembelian"));
    setAttribute(Qt::WA_DeleteOnClose);
    guarded([&] { m_settings = readPurchaseSettings(m_db); });
    m_f[0].which = PurchaseFrame::Purchase;
    m_f[1].which = PurchaseFrame::Order;
    m_f[2].which = PurchaseFrame::Return;

    auto* layout = new QVBoxLayout(this);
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
    makeNumberBox(m_typedTotal);
    makeNumberBox(m_discount, NumberKind::Number);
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
    for (QObject* hook : findChildren<QObject*>(QStringLiteral("bxPurchaseHook"))) delete hook;
}

// ---------------------------------------------------------------- building

void TPembelian::buildPanel() {
    auto* panel = group(this, "Frame4", QString());
    auto* row = new QHBoxLayout(panel);
    QLabel* kindCaption = label(panel, nullptr, QStringLiteral("Jenis &Transaksi"));
    row->addWidget(kindCaption);
    m_combo1 = new QComboBox(panel);
    kindCaption->setBuddy(m_combo1);  // Alt+T
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->addItems(
        {QStringLiteral("Transaksi Pembelian"), QStringLiteral("Order Pembelian"), QStringLiteral("Retur Pembelian")});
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

    connect(m_combo1, &QComboBox::activated, this, [this] { chooseFrame(m_combo1->currentText()); });
    connect(m_combo2, &QComboBox::activated, this, [this] { choosePayment(m_combo2->currentText()); });
    connect(m_bankAgain, &QPushButton::clicked, this, [this] { pickBank(visible()); });
}

void TPembelian::buildGrid(PurchaseFrameState& f, const QString& gridName, const QStringList& editors, bool purchase) {
    using Col = LineGrid::Column;
    std::vector<Col> columns{
        Col::shown(QStringLiteral("No."), 500 / 15),
        Col::picker(QStringLiteral("Kode"), editors[0], 900 / 15, {}, QStringLiteral("8991234567890"))};
    if (purchase)
        columns.push_back(Col::text(QStringLiteral("Nama Barang"), editors[1], 3500 / 15, 3));
    else
        columns.push_back(Col::shown(QStringLiteral("Nama Barang"), 3500 / 15, 3));
    columns.push_back(Col::text(QStringLiteral("Jumlah"), editors[2], 900 / 15));
    columns.push_back(Col::text(QStringLiteral("Satuan"), editors[3], 1200 / 15));
    columns.push_back(Col::amount(QStringLiteral("Harga Satuan"), editors[4], 1200 / 15));
    columns.push_back(Col::shownAmount(QStringLiteral("Total"), (purchase ? 1800 : 1700) / 15, 1));
    if (purchase) {
        columns.push_back(Col::shownAmount(QStringLiteral("DPP"), 1200 / 15, 1));
        columns.push_back(Col::shownAmount(QStringLiteral("PPN"), 1200 / 15, 1));
    }
    f.grid = new LineGrid(gridName, std::move(columns), f.body);
    const int index = static_cast<int>(&f - m_f);
    f.grid->setEnterHandler([this, index](int column) { return onEnter(m_f[index], column); });
    f.grid->setPickHandler([this, index](int line) { pickItem(m_f[index], line); });
    f.grid->setCellCommit([this, index](int, int column) { return commitCell(m_f[index], column); });
    f.grid->setLinesChanged([this, index] {
        // A stored or removed line ends the discount chain shown for it.
        if (index == 0) {
            m_discountChain->clear();
            m_discountRow->setVisible(false);
        }
        totalsOf(m_f[index]);
    });
    connect(f.grid, &QTableWidget::cellClicked, this, [this, index] { refillUnits(m_f[index]); });

    // The unit list under the unit box.
    f.units = new QListWidget(f.grid->viewport());
    f.units->setObjectName(purchase ? QStringLiteral("List1")
                                    : (index == 1 ? QStringLiteral("List10") : QStringLiteral("List11")));
    f.units->setVisible(false);
    connect(f.units, &QListWidget::currentTextChanged, this, [this, index, purchase](const QString& unit) {
        // The purchase frame copies the unit at once; the other two on Enter or a click.
        if (purchase && !unit.isEmpty() && m_f[index].units->isVisible())
            m_f[index].grid->editor(ColSatuan)->setText(unit);
    });
    connect(f.units, &QListWidget::itemClicked, this, [this, index] { takeUnit(m_f[index]); });
    QListWidget* units = f.units;
    new Hook(units, [this, index, units](QEvent* e) {
        PurchaseFrameState& fr = m_f[index];
        if (e->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(e);
            if (isEnter(key)) {
                takeUnit(fr);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                units->hide();
                fr.grid->focusEditor(ColSatuan);
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            units->hide();
        }
        return false;
    });

    // The code box: "/" goes to the amount paid now (purchase frame).
    QLineEdit* code = f.grid->editor(ColKode);
    new Hook(code, [this, index, purchase](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (purchase && key->text() == QLatin1String("/")) {
            m_f[index].paid->setFocus();
            return true;
        }
        return false;
    });
    // The quantity: numbers only; never left empty while the line has a code.
    QLineEdit* qty = f.grid->editor(ColJumlah);
    new Hook(qty, [this, index, qty, purchase](QEvent* e) {
        if (e->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(e);
            if (isEnter(key)) return false;
            if (!numericKeyAllowed(key)) return true;
            if (purchase && !key->text().isEmpty() && qty->text().isEmpty()) {
                qty->setText(QStringLiteral("0"));
                qty->selectAll();
            }
        } else if (e->type() == QEvent::FocusOut && purchase) {
            PurchaseFrameState& fr = m_f[index];
            if (qty->text().trimmed().isEmpty() && !fr.grid->editor(ColKode)->text().trimmed().isEmpty() &&
                qty->isVisible()) {
                showMessage(QStringLiteral("jumlah harus diisi ..."), pesan());
                qty->setText(QStringLiteral("0"));
                qty->selectAll();
            }
        }
        return false;
    });
    // The unit box: the Down arrow opens the unit list.
    QLineEdit* unit = f.grid->editor(ColSatuan);
    new Hook(unit, [this, index](QEvent* e) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down) {
            showUnits(m_f[index]);
            return true;
        }
        return false;
    });
    // The price: on the purchase frame "D" opens the discount, "T" the line total.
    QLineEdit* price = f.grid->editor(ColHarga);
    if (purchase) {
        new Hook(price, [this](QEvent* e) {
            if (e->type() != QEvent::KeyPress) return false;
            const QString t = static_cast<QKeyEvent*>(e)->text().toUpper();
            if (t == QLatin1String("D")) {
                toggleDiscount();
                return true;
            }
            if (t == QLatin1String("T")) {
                toggleLineTotal();
                return true;
            }
            return false;
        });
    }
    f.grid->addRemoveButton(
        purchase ? QStringLiteral("tombol") : (index == 1 ? QStringLiteral("tombol0") : QStringLiteral("tombol1")),
        QStringLiteral("X"), ColNo);
}

void TPembelian::wireCommon(PurchaseFrameState& f, const QString& pickButton) {
    const int index = static_cast<int>(&f - m_f);
    QLineEdit* next = f.ket;
    if (index == 1) next = m_ref0;
    connect(f.supplierPick, &QPushButton::clicked, this,
            [this, index, pickButton, next] { pickSupplier(m_f[index], pickButton, next); });
    connect(f.date, &QDateEdit::dateChanged, this,
            [this, index](const QDate& d) { m_f[index].dateText->setText(showDate(d)); });
    f.dateText->setText(showDate(f.date->date()));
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
    f.nomor->setReadOnly(true);
}

void TPembelian::buildPurchaseFrame() {
    PurchaseFrameState& f = m_f[0];
    f.frame = group(this, "Frame1", QStringLiteral("Isi Data Transaksi Pembelian"));
    auto* outer = new QVBoxLayout(f.frame);
    f.cover = group(f.frame, "Frame16", QStringLiteral("Pembatasan hak akses"));
    outer->addWidget(f.cover);
    f.body = new QWidget(f.frame);
    outer->addWidget(f.body, 1);
    auto* layout = new QVBoxLayout(f.body);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* top = new QHBoxLayout;
    auto* head = new QGridLayout;
    f.nomor = box(f.body, "txtnomor");
    f.date = datePicker(f.body, "DTPicker1");
    f.dateText = box(f.body, "Text2");
    f.dateText->setReadOnly(true);
    f.kode = box(f.body, "txtkode");
    f.nama = box(f.body, "txtnama");
    f.nama->setReadOnly(true);
    f.nama->setFocusPolicy(Qt::ClickFocus);
    f.supplierPick = button(f.body, "Command4", QStringLiteral("..."));
    f.supplierPick->setMaximumWidth(32);
    f.ket = box(f.body, "txtket", QStringLiteral("-"));
    head->addWidget(label(f.body, nullptr, QStringLiteral("Nomor")), 0, 0);
    head->addWidget(f.nomor, 0, 1);
    head->addWidget(label(f.body, nullptr, QStringLiteral("Tanggal")), 0, 2);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(f.dateText);
    dateRow->addWidget(f.date);
    head->addLayout(dateRow, 0, 3);
    head->addWidget(label(f.body, nullptr, QStringLiteral("Pemasok")), 1, 0);
    auto* supplierRow = new QHBoxLayout;
    supplierRow->addWidget(f.kode);
    supplierRow->addWidget(f.supplierPick);
    supplierRow->addWidget(f.nama, 1);
    head->addLayout(supplierRow, 1, 1, 1, 3);
    head->addWidget(label(f.body, nullptr, QStringLiteral("Keterangan")), 2, 0);
    head->addWidget(f.ket, 2, 1, 1, 3);
    top->addLayout(head, 2);

    auto* kinds = group(f.body, "Frame2", QStringLiteral("Tipe Transaksi"));
    auto* kindsLayout = new QVBoxLayout(kinds);
    m_optBeli = option(kinds, "Optbeli", QStringLiteral("Beli &Langsung"));
    m_optOrder = option(kinds, "Optorder", QStringLiteral("Dari &Order"));
    m_optAdjust = option(kinds, "Option1", QStringLiteral("Pe&nyesuaian"));
    for (QRadioButton* r : {m_optBeli, m_optOrder, m_optAdjust}) kindsLayout->addWidget(r);
    top->addWidget(kinds);

    auto* refs = new QGridLayout;
    auto* refFrame = group(f.body, "Frame5", QStringLiteral("Referensi Beli Langsung"));
    auto* refLayout = new QHBoxLayout(refFrame);
    m_ref = box(refFrame, "txtref", QStringLiteral("-"));
    m_ref->setProperty("bxOwnEnter", true);
    selectOnFocus(m_ref);
    refLayout->addWidget(m_ref);
    refs->addWidget(refFrame, 0, 0);
    auto* orderFrame = group(f.body, "Frame6", QStringLiteral("Nomor Order"));
    auto* orderLayout = new QHBoxLayout(orderFrame);
    m_orderNo = box(orderFrame, "Text5");
    m_orderNo->setReadOnly(true);
    m_orderPick = button(orderFrame, "Command2", QStringLiteral("..."));
    m_orderPick->setMaximumWidth(32);
    orderLayout->addWidget(m_orderNo);
    orderLayout->addWidget(m_orderPick);
    refs->addWidget(orderFrame, 0, 1);
    auto* adjustFrame = group(f.body, "Frame8", QStringLiteral("Dari  No. Transaksi"));
    auto* adjustLayout = new QHBoxLayout(adjustFrame);
    m_adjustNo = box(adjustFrame, "Text4");
    m_adjustNo->setReadOnly(true);
    m_adjustPick = button(adjustFrame, "Command1", QStringLiteral("..."));
    m_adjustPick->setMaximumWidth(32);
    adjustLayout->addWidget(m_adjustNo);
    adjustLayout->addWidget(m_adjustPick);
    refs->addWidget(adjustFrame, 1, 0);
    auto* dueFrame = group(f.body, "Frame7", QStringLiteral("Hutang Jatuh Tempo"));
    auto* dueLayout = new QHBoxLayout(dueFrame);
    m_due = datePicker(dueFrame, "DTPicker2");
    m_dueText = box(dueFrame, "Text3", showDate(m_due->date()));
    m_dueText->setReadOnly(true);
    dueLayout->addWidget(m_dueText);
    dueLayout->addWidget(m_due);
    refs->addWidget(dueFrame, 1, 1);
    top->addLayout(refs, 2);
    auto* pay = group(f.body, "Frame10", QStringLiteral("Cara Bayar"));
    auto* payLayout = new QVBoxLayout(pay);
    f.optKas = option(pay, "optkas", QStringLiteral("Kas"));
    f.optBank = option(pay, "optbank", QStringLiteral("Bank"));
    f.optBg = option(pay, "optbg", QStringLiteral("BG"));
    for (QRadioButton* r : {f.optKas, f.optBank, f.optBg}) payLayout->addWidget(r);
    top->addWidget(pay);
    layout->addLayout(top);

    buildGrid(f, QStringLiteral("flexgrid"),
              {QStringLiteral("tkode"), QStringLiteral("tnama"), QStringLiteral("txtjumlah"), QStringLiteral("Text1"),
               QStringLiteral("beli")},
              true);
    layout->addWidget(f.grid, 1);

    // The pop-up boxes of the price: a cascading discount and a line total.
    auto* popups = new QHBoxLayout;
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
    new Hook(m_discount, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (isEnter(key)) {
            applyDiscount();
            return true;
        }
        if (key->key() == Qt::Key_Escape || key->text().toUpper() == QLatin1String("D")) {
            cancelDiscount();
            return true;
        }
        return !numericKeyAllowed(key);
    });
    new Hook(m_typedTotal, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (isEnter(key)) {
            applyLineTotal();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            cancelLineTotal();
            return true;
        }
        return !numericKeyAllowed(key);
    });

    // Totals ("Pembayaran").
    auto* totalsFrame = group(f.body, "Frame3", QStringLiteral("Pembayaran"));
    auto* t = new QGridLayout(totalsFrame);
    f.subtotal = amountBox(totalsFrame, "txttotal", true);
    m_freightRateBox = box(totalsFrame, "tBiaya", m_settings.freightRate);
    m_freightRateBox->setMaximumWidth(50);
    m_freightRateBox->setReadOnly(true);
    m_freightRateBox->setFocusPolicy(Qt::ClickFocus);
    f.freight = amountBox(totalsFrame, "txtbiaya", false);
    m_vatRateBox = box(totalsFrame, "tPPn", m_settings.vatRate);
    m_vatRateBox->setMaximumWidth(50);
    m_vatRateBox->setReadOnly(true);
    m_vatRateBox->setFocusPolicy(Qt::ClickFocus);
    f.vat = amountBox(totalsFrame, "txtppn", false);
    f.totals = amountBox(totalsFrame, "totals", true);
    m_advance = amountBox(totalsFrame, "txtuangmuka", true);
    f.paid = amountBox(totalsFrame, "tjumlah", false);
    f.rest = amountBox(totalsFrame, "txtsisa", true);
    auto* freightPercent = label(totalsFrame, "Label13", QStringLiteral("%"));
    auto* vatPercent = label(totalsFrame, "Label14", QStringLiteral("%"));
    t->addWidget(label(totalsFrame, nullptr, QStringLiteral("Sub Total")), 0, 0);
    t->addWidget(f.subtotal, 0, 3);
    t->addWidget(label(totalsFrame, "Label8", m_settings.freightCaption), 1, 0);
    t->addWidget(m_freightRateBox, 1, 1);
    t->addWidget(freightPercent, 1, 2);
    t->addWidget(f.freight, 1, 3);
    t->addWidget(label(totalsFrame, "Label9", m_settings.vatCaption), 2, 0);
    t->addWidget(m_vatRateBox, 2, 1);
    t->addWidget(vatPercent, 2, 2);
    t->addWidget(f.vat, 2, 3);
    t->addWidget(label(totalsFrame, nullptr, QStringLiteral("Total Seluruhnya")), 0, 4);
    t->addWidget(f.totals, 0, 5);
    t->addWidget(label(totalsFrame, nullptr, QStringLiteral("Bayar Uang Muka")), 1, 4);
    t->addWidget(m_advance, 1, 5);
    t->addWidget(label(totalsFrame, nullptr, QStringLiteral("Jumlah")), 2, 4);
    t->addWidget(f.paid, 2, 5);
    t->addWidget(label(totalsFrame, nullptr, QStringLiteral("Sisa")), 3, 4);
    t->addWidget(f.rest, 3, 5);
    // A rate of "0" hides its box and its "%".
    if (m_settings.freightRate == QLatin1String("0")) {
        m_freightRateBox->setVisible(false);
        freightPercent->setVisible(false);
    }
    if (m_settings.vatRate == QLatin1String("0")) {
        m_vatRateBox->setVisible(false);
        vatPercent->setVisible(false);
    }
    m_freightRate = parseStandardOr(m_settings.freightRate, 0);
    m_vatRate = parseStandardOr(m_settings.vatRate, 0);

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
    m_warehouse->setVisible(m_settings.multiWarehouse);
    bottom->addLayout(actions);
    bottom->addWidget(m_warehouse);
    bottom->addStretch(1);
    bottom->addWidget(totalsFrame);
    layout->addLayout(bottom);

    wireCommon(f, QStringLiteral("cmdpilih"));
    connect(f.save, &QPushButton::clicked, this, &TPembelian::onSimpan);
    connect(f.print, &QPushButton::clicked, this, &TPembelian::onCetak);
    connect(m_preview, &QPushButton::clicked, this, &TPembelian::onPreview);
    connect(f.fresh, &QPushButton::clicked, this, [this] { clear(); });
    connect(m_optBeli, &QRadioButton::clicked, this, [this] { setKind(PurchaseKind::Direct); });
    connect(m_optOrder, &QRadioButton::clicked, this, [this] { setKind(PurchaseKind::FromOrder); });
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
    connect(m_due, &QDateEdit::dateChanged, this, [this](const QDate& d) { m_dueText->setText(showDate(d)); });
    fromWarehouse->setEnabled(screenRegistered(QStringLiteral("Htpenjualan")));

    // txtref: Enter to the supplier picker button, Down arrow to "Dari Order".
    new Hook(m_ref, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (isEnter(key)) {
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
    new Hook(f.supplierPick, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt)
            return false;
        m_f[0].supplierPick->click();
        return true;
    });
    // The amount boxes below the grid.
    for (QLineEdit* amount : {f.freight, f.vat, f.paid}) {
        amount->setProperty("bxOwnEnter", true);
        const bool point = amount == f.paid;
        new Hook(amount, [this, amount, point](QEvent* e) {
            if (e->type() == QEvent::KeyPress) {
                auto* key = static_cast<QKeyEvent*>(e);
                if (isEnter(key)) {
                    typedAmount(m_f[0], amount);
                    tabOn(amount);
                    return true;
                }
                return !amountKey(key, point);
            }
            if (e->type() == QEvent::FocusOut && amount == m_f[0].paid) typedAmount(m_f[0], amount);
            return false;
        });
    }
    // Keyboard order: header, lines, amounts, actions, then the kind and references.
    setTabOrder(f.nomor, f.date);
    setTabOrder(f.date, f.kode);
    setTabOrder(f.kode, f.supplierPick);
    setTabOrder(f.supplierPick, f.ket);
    f.grid->chainTabOrder(f.ket, f.freight);
    setTabOrder(f.freight, f.vat);
    setTabOrder(f.vat, f.paid);
    setTabOrder(f.paid, f.save);
    setTabOrder(f.save, f.print);
    setTabOrder(f.print, m_preview);
    setTabOrder(m_preview, more);
    setTabOrder(more, f.fresh);
    setTabOrder(f.fresh, list);
    setTabOrder(list, f.quit);
    setTabOrder(f.quit, m_optBeli);
    setTabOrder(m_optBeli, m_ref);
    setTabOrder(m_ref, m_orderPick);
    setTabOrder(m_orderPick, m_adjustPick);
    setTabOrder(m_adjustPick, m_due);
    setTabOrder(m_due, f.optKas);
}

void TPembelian::buildOrderFrame() {
    PurchaseFrameState& f = m_f[1];
    f.frame = group(this, "Frame11", QStringLiteral("Isi Data Order Pembelian"));
    auto* outer = new QVBoxLayout(f.frame);
    f.cover = group(f.frame, "Frame17", QStringLiteral("Pembatasan hak akses"));
    outer->addWidget(f.cover);
    f.body = new QWidget(f.frame);
    outer->addWidget(f.body, 1);
    auto* layout = new QVBoxLayout(f.body);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* top = new QHBoxLayout;
    auto* head = new QGridLayout;
    f.nomor = box(f.body, "txtnomor0");
    f.date = datePicker(f.body, "DTPicker10");
    f.dateText = box(f.body, "Text20");
    f.dateText->setReadOnly(true);
    f.kode = box(f.body, "txtkode0");
    f.nama = box(f.body, "txtnama0");
    f.nama->setReadOnly(true);
    f.nama->setFocusPolicy(Qt::ClickFocus);
    f.supplierPick = button(f.body, "Command40", QStringLiteral("..."));
    f.supplierPick->setMaximumWidth(32);
    f.ket = box(f.body, "txtket0", QStringLiteral("-"));
    head->addWidget(label(f.body, nullptr, QStringLiteral("Nomor")), 0, 0);
    head->addWidget(f.nomor, 0, 1);
    head->addWidget(label(f.body, nullptr, QStringLiteral("Tanggal")), 0, 2);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(f.dateText);
    dateRow->addWidget(f.date);
    head->addLayout(dateRow, 0, 3);
    head->addWidget(label(f.body, nullptr, QStringLiteral("Pemasok")), 1, 0);
    auto* supplierRow = new QHBoxLayout;
    supplierRow->addWidget(f.kode);
    supplierRow->addWidget(f.supplierPick);
    supplierRow->addWidget(f.nama, 1);
    head->addLayout(supplierRow, 1, 1, 1, 3);
    head->addWidget(label(f.body, nullptr, QStringLiteral("Keterangan")), 2, 0);
    head->addWidget(f.ket, 2, 1, 1, 3);
    top->addLayout(head, 2);
    auto* notes = group(f.body, "Frame15", QStringLiteral("Keterangan"));
    auto* n = new QGridLayout(notes);
    m_ref0 = box(notes, "txtref0", QStringLiteral("-"));
    selectOnFocus(m_ref0);
    m_delivery = datePicker(notes, "DTPicker20");
    m_deliveryText = box(notes, "txtkirim0", showDate(m_delivery->date()));
    m_validity = box(notes, "Text60", QStringLiteral("1"));
    m_validity->setMaximumWidth(60);
    n->addWidget(label(notes, nullptr, QStringLiteral("No.Reff")), 0, 0);
    n->addWidget(m_ref0, 0, 1, 1, 2);
    n->addWidget(label(notes, nullptr, QStringLiteral("Tanggal Kirim")), 1, 0);
    n->addWidget(m_deliveryText, 1, 1);
    n->addWidget(m_delivery, 1, 2);
    n->addWidget(label(notes, nullptr, QStringLiteral("Masa Berlaku")), 2, 0);
    n->addWidget(m_validity, 2, 1);
    n->addWidget(label(notes, nullptr, QStringLiteral("hari")), 2, 2);
    top->addWidget(notes, 1);
    auto* pay = group(f.body, "Frame9", QStringLiteral("Cara Bayar"));
    auto* payLayout = new QVBoxLayout(pay);
    f.optKas = option(pay, "optkas0", QStringLiteral("Kas"));
    f.optBank = option(pay, "optbank0", QStringLiteral("Bank"));
    f.optBg = option(pay, "optbg0", QStringLiteral("BG"));
    for (QRadioButton* r : {f.optKas, f.optBank, f.optBg}) payLayout->addWidget(r);
    top->addWidget(pay);
    layout->addLayout(top);

    buildGrid(f, QStringLiteral("flexgrid0"),
              {QStringLiteral("tkode0"), QString(), QStringLiteral("txtjumlah0"), QStringLiteral("Text10"),
               QStringLiteral("beli0")},
              false);
    layout->addWidget(f.grid, 1);

    auto* bottom = new QHBoxLayout;
    auto* actions = new QGridLayout;
    f.save = button(f.body, "cmdsimpan0", QStringLiteral("&Simpan"));
    auto* update = button(f.body, "cmdupdate", QStringLiteral("&Update"));
    f.print = button(f.body, "cmdcetak0", QStringLiteral("&Cetak"));
    f.fresh = button(f.body, "cmdbaru0", QStringLiteral("Transaksi &Baru"));
    f.quit = button(f.body, "cmdkeluar0", QStringLiteral("&Keluar"));
    actions->addWidget(f.save, 0, 0);
    actions->addWidget(update, 0, 1);
    actions->addWidget(f.print, 0, 2);
    actions->addWidget(f.fresh, 1, 0);
    actions->addWidget(f.quit, 1, 1);
    update->setEnabled(false);
    auto* totalsFrame = group(f.body, "Frame13", QStringLiteral("Pembayaran"));
    auto* t = new QGridLayout(totalsFrame);
    f.subtotal = amountBox(totalsFrame, "txttotal0", true);
    f.freight = amountBox(totalsFrame, "txtbiaya0", false);
    f.totals = amountBox(totalsFrame, "totals0", true);
    f.paid = amountBox(totalsFrame, "txtuangmuka0", false);
    f.rest = amountBox(totalsFrame, "txtsisa0", true);
    t->addWidget(label(totalsFrame, nullptr, QStringLiteral("Sub Total")), 0, 0);
    t->addWidget(f.subtotal, 0, 1);
    t->addWidget(label(totalsFrame, "Label38", m_settings.freightCaption), 1, 0);
    t->addWidget(f.freight, 1, 1);
    t->addWidget(label(totalsFrame, nullptr, QStringLiteral("Total Seluruhnya")), 0, 2);
    t->addWidget(f.totals, 0, 3);
    t->addWidget(label(totalsFrame, nullptr, QStringLiteral("Bayar di Muka")), 1, 2);
    t->addWidget(f.paid, 1, 3);
    t->addWidget(label(totalsFrame, nullptr, QStringLiteral("Sisa")), 2, 2);
    t->addWidget(f.rest, 2, 3);
    bottom->addLayout(actions);
    bottom->addStretch(1);
    bottom->addWidget(totalsFrame);
    layout->addLayout(bottom);

    wireCommon(f, QStringLiteral("Command1"));
    connect(f.fresh, &QPushButton::clicked, this, [this] { clear0(); });
    connect(m_delivery, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { m_deliveryText->setText(showDate(d)); });
    new Hook(m_validity, [](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (isEnter(key) || key->text().isEmpty()) return false;
        return !(key->text()[0].isDigit() || key->key() == Qt::Key_Backspace || key->text() == QLatin1String("-"));
    });
    for (QLineEdit* amount : {f.freight, f.paid}) {
        amount->setProperty("bxOwnEnter", true);
        const bool point = amount == f.paid;
        new Hook(amount, [this, amount, point](QEvent* e) {
            if (e->type() != QEvent::KeyPress) return false;
            auto* key = static_cast<QKeyEvent*>(e);
            if (isEnter(key)) {
                typedAmount(m_f[1], amount);
                tabOn(amount);
                return true;
            }
            return !amountKey(key, point);
        });
    }
    setTabOrder(f.nomor, f.date);
    setTabOrder(f.date, f.kode);
    setTabOrder(f.kode, f.supplierPick);
    setTabOrder(f.supplierPick, f.ket);
    setTabOrder(f.ket, m_ref0);
    setTabOrder(m_ref0, m_deliveryText);
    setTabOrder(m_deliveryText, m_delivery);
    setTabOrder(m_delivery, m_validity);
    f.grid->chainTabOrder(m_validity, f.freight);
    setTabOrder(f.freight, f.paid);
    setTabOrder(f.paid, f.save);
    setTabOrder(f.save, f.print);
    setTabOrder(f.print, f.fresh);
    setTabOrder(f.fresh, f.quit);
    // Enter in the validity goes on into the lines.
    m_validity->setProperty("bxOwnEnter", true);
    connect(m_validity, &QLineEdit::returnPressed, this, [this] {
        m_f[1].grid->showEditors();
        m_f[1].grid->focusEditor(ColKode);
    });
}

void TPembelian::buildReturnFrame() {
    PurchaseFrameState& f = m_f[2];
    f.frame = group(this, "Frame111", QStringLiteral("Isi Data Retur Pembelian"));
    auto* outer = new QVBoxLayout(f.frame);
    f.cover = group(f.frame, "Frame18", QStringLiteral("Pembatasan hak akses"));
    outer->addWidget(f.cover);
    f.body = new QWidget(f.frame);
    outer->addWidget(f.body, 1);
    auto* layout = new QVBoxLayout(f.body);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* top = new QHBoxLayout;
    auto* head = new QGridLayout;
    f.nomor = box(f.body, "txtnomor1");
    f.date = datePicker(f.body, "DTPicker11");
    f.dateText = box(f.body, "Text21");
    f.dateText->setReadOnly(true);
    f.kode = box(f.body, "txtkode1");
    f.nama = box(f.body, "txtnama1");
    f.nama->setReadOnly(true);
    f.nama->setFocusPolicy(Qt::ClickFocus);
    f.supplierPick = button(f.body, "Command41", QStringLiteral("..."));
    f.supplierPick->setMaximumWidth(32);
    f.ket = box(f.body, "txtket1");
    head->addWidget(label(f.body, nullptr, QStringLiteral("Nomor")), 0, 0);
    head->addWidget(f.nomor, 0, 1);
    head->addWidget(label(f.body, nullptr, QStringLiteral("Tanggal")), 0, 2);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(f.dateText);
    dateRow->addWidget(f.date);
    head->addLayout(dateRow, 0, 3);
    head->addWidget(label(f.body, nullptr, QStringLiteral("Pemasok")), 1, 0);
    auto* supplierRow = new QHBoxLayout;
    supplierRow->addWidget(f.kode);
    supplierRow->addWidget(f.supplierPick);
    supplierRow->addWidget(f.nama, 1);
    head->addLayout(supplierRow, 1, 1, 1, 3);
    head->addWidget(label(f.body, nullptr, QStringLiteral("Keterangan")), 2, 0);
    head->addWidget(f.ket, 2, 1, 1, 3);
    top->addLayout(head, 2);
    auto* whole = new QGridLayout;
    m_wholeReturn =
        new QCheckBox(QStringLiteral("Retur semua barang dari sebuah transaksi pembelian yang lalu"), f.body);
    m_wholeReturn->setObjectName(QStringLiteral("Check1"));
    m_wholePick = button(f.body, "Command21", QStringLiteral("..."));
    m_wholePick->setMaximumWidth(32);
    m_wholeLabel = label(f.body, "Label44", QStringLiteral("Pilih transaksi pembeliannya"));
    m_wholeNo = box(f.body, "Text51");
    m_wholeNo->setReadOnly(true);
    m_wholeCount = box(f.body, "Text8");
    m_wholeCount->setVisible(false);
    whole->addWidget(m_wholeReturn, 0, 0, 1, 3);
    whole->addWidget(m_wholeLabel, 1, 0);
    whole->addWidget(m_wholeNo, 1, 1);
    whole->addWidget(m_wholePick, 1, 2);
    top->addLayout(whole, 1);
    auto* pay = group(f.body, "Frame31", QStringLiteral("Cara Pembayaran"));
    auto* payLayout = new QVBoxLayout(pay);
    f.optKas = option(pay, "optkas1", QStringLiteral("Kas"));
    f.optBank = option(pay, "optbank1", QStringLiteral("Bank"));
    f.optBg = option(pay, "Optbg1", QStringLiteral("BG"));
    for (QRadioButton* r : {f.optKas, f.optBank, f.optBg}) payLayout->addWidget(r);
    top->addWidget(pay);
    layout->addLayout(top);

    buildGrid(f, QStringLiteral("flexgrid1"),
              {QStringLiteral("tkode1"), QString(), QStringLiteral("txtjumlah1"), QStringLiteral("Text11"),
               QStringLiteral("beli1")},
              false);
    layout->addWidget(f.grid, 1);

    auto* bottom = new QHBoxLayout;
    auto* actions = new QGridLayout;
    f.save = button(f.body, "cmdsimpan1", QStringLiteral("&Simpan"));
    f.print = button(f.body, "cmdcetak1", QStringLiteral("&Cetak"));
    f.fresh = button(f.body, "cmdbaru1", QStringLiteral("Transaksi &Baru"));
    f.quit = button(f.body, "cmdkeluar1", QStringLiteral("&Keluar"));
    m_stockCheck2 = button(f.body, "Cekjumlah2", QStringLiteral("Cek &Jmlh Stok"));
    m_cutPayable = button(f.body, "cmdhutangR", QStringLiteral("Potong &Hutang"));
    m_cutAsk = button(f.body, "Command6", QStringLiteral(" P&otong Hutang?"));
    m_payableNo = box(f.body, "txthutangR");
    m_payableNo->setVisible(false);
    for (const char* hidden : {"hSisa", "hNoref", "TxtNomorBh"}) box(f.body, hidden)->setVisible(false);
    actions->addWidget(f.save, 0, 0);
    actions->addWidget(f.print, 0, 1);
    actions->addWidget(m_stockCheck2, 0, 2);
    actions->addWidget(f.fresh, 1, 0);
    actions->addWidget(f.quit, 1, 1);
    actions->addWidget(m_cutAsk, 1, 2);
    auto* totalsFrame = group(f.body, "Frame30", QStringLiteral("Pembayaran"));
    auto* t = new QGridLayout(totalsFrame);
    f.subtotal = amountBox(totalsFrame, "txttotal1", true);
    f.freight = amountBox(totalsFrame, "txtbiaya1", false);
    f.vat = amountBox(totalsFrame, "txtppn1", false);
    f.totals = amountBox(totalsFrame, "totals1", true);
    f.paid = amountBox(totalsFrame, "tjumlahR", false);
    f.rest = amountBox(totalsFrame, "txtsisaR", true);
    t->addWidget(label(totalsFrame, nullptr, QStringLiteral("Sub Total")), 0, 0);
    t->addWidget(f.subtotal, 0, 1);
    t->addWidget(label(totalsFrame, "Label39", m_settings.freightCaption), 1, 0);
    t->addWidget(f.freight, 1, 1);
    t->addWidget(label(totalsFrame, "Label40", m_settings.vatCaption), 2, 0);
    t->addWidget(f.vat, 2, 1);
    t->addWidget(label(totalsFrame, nullptr, QStringLiteral("Total Seluruhnya")), 0, 2);
    t->addWidget(f.totals, 0, 3);
    t->addWidget(label(totalsFrame, nullptr, QStringLiteral("Jumlah")), 1, 2);
    t->addWidget(f.paid, 1, 3);
    t->addWidget(label(totalsFrame, nullptr, QStringLiteral("Sisa")), 2, 2);
    t->addWidget(f.rest, 2, 3);
    t->addWidget(m_cutPayable, 3, 3);
    bottom->addLayout(actions);
    bottom->addStretch(1);
    bottom->addWidget(totalsFrame);
    layout->addLayout(bottom);

    wireCommon(f, QStringLiteral("Command4"));
    connect(f.fresh, &QPushButton::clicked, this, [this] {
        clear1();
        m_stockCheck2->setVisible(true);
    });
    const bool listThere = screenRegistered(QStringLiteral("Htpembelian"));
    m_wholeReturn->setEnabled(listThere);
    auto wholeControls = [this](bool on) {
        m_wholePick->setEnabled(on);
        m_wholeLabel->setEnabled(on);
        m_wholeNo->setEnabled(on);
    };
    wholeControls(false);
    connect(m_wholeReturn, &QCheckBox::clicked, this, [this, wholeControls](bool on) {
        wholeControls(on);
        if (on) pickWholeReturn();
    });
    connect(m_wholePick, &QPushButton::clicked, this, [this] { pickWholeReturn(); });
    m_cutPayable->setEnabled(false);
    for (QLineEdit* amount : {f.freight, f.vat, f.paid}) {
        amount->setProperty("bxOwnEnter", true);
        const bool point = amount == f.paid;
        new Hook(amount, [this, amount, point](QEvent* e) {
            if (e->type() != QEvent::KeyPress) return false;
            auto* key = static_cast<QKeyEvent*>(e);
            if (isEnter(key)) {
                if (amount == m_f[2].paid) {
                    refundEntered();
                } else {
                    typedAmount(m_f[2], amount);
                    tabOn(amount);
                }
                return true;
            }
            return !amountKey(key, point);
        });
    }
    setTabOrder(f.nomor, f.date);
    setTabOrder(f.date, f.kode);
    setTabOrder(f.kode, f.supplierPick);
    setTabOrder(f.supplierPick, f.ket);
    f.grid->chainTabOrder(f.ket, f.freight);
    setTabOrder(f.freight, f.vat);
    setTabOrder(f.vat, f.paid);
    setTabOrder(f.paid, f.save);
    setTabOrder(f.save, f.print);
    setTabOrder(f.print, f.fresh);
    setTabOrder(f.fresh, f.quit);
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
    if (index == 0) clear();
    if (index == 1) clear0();
    if (index == 2) {
        m_stockCheck2->setVisible(true);
        clear1();
    }
}

void TPembelian::clearFrame(PurchaseFrameState& f) {
    f.grid->clearLines();
    f.units->clear();
    f.units->hide();
    f.kode->clear();
    f.nama->clear();
    for (QLineEdit* amount : {f.subtotal, f.freight, f.totals, f.paid, f.rest}) amount->setText(QStringLiteral("0"));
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
    m_orderNo->clear();
    m_adjustNo->clear();
    m_advance->setText(QStringLiteral("0"));
    f.vat->setText(QStringLiteral("0.00"));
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
    // A new return starts without the last one's VAT, as with the purchase frame.
    f.vat->setText(QStringLiteral("0.00"));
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
        m_advance->setText(QStringLiteral("0"));
        m_orderLines.clear();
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
    if (kind == PurchaseKind::FromOrder) fromOrder();
}

void TPembelian::fromOrder() {
    if (!mayTakeFromOrder(loginState().flag)) {
        showMessage(QStringLiteral(" Maaf keterbatasan Hak Akses... "), pesan());
        // Without the right there is no order to take from: back to a direct purchase.
        setKind(PurchaseKind::Direct);
        return;
    }
    openList(QStringLiteral("Hopembelian"));
}

void TPembelian::openList(const QString& screen) {
    if (screenRegistered(screen)) openScreen(screen);
}

// ---------------------------------------------------------------- lines

std::vector<PurchaseEntryLine> TPembelian::linesOf(const PurchaseFrameState& f) const {
    std::vector<PurchaseEntryLine> lines;
    const int last = lineHasItem(f, f.grid->count() + 1) ? f.grid->count() + 1 : f.grid->count();
    for (int line = 1; line <= last; ++line) {
        PurchaseEntryLine l;
        l.kode = f.grid->cell(line, ColKode);
        l.nama = f.grid->cell(line, ColNama);
        l.jumlah = parseStandardOr(f.grid->cell(line, ColJumlah), 0);
        l.satuan = f.grid->cell(line, ColSatuan);
        l.harga = parseStandardOr(f.grid->cell(line, ColHarga), 0);
        l.total = parseStandardOr(f.grid->cell(line, ColTotal), 0);
        if (f.which == PurchaseFrame::Purchase) {
            l.dpp = parseStandardOr(f.grid->cell(line, ColDpp), l.total);
            l.ppn = parseStandardOr(f.grid->cell(line, ColPpn), 0);
        } else {
            l.dpp = l.total;
        }
        lines.push_back(l);
    }
    return lines;
}

std::vector<PurchaseEntryLine> TPembelian::purchaseLines() const { return linesOf(m_f[0]); }

bool TPembelian::lineHasItem(const PurchaseFrameState& f, int line) const {
    // A line counts once its item was accepted: it has a code and a total.
    if (line <= f.grid->count()) return true;
    return !f.grid->cell(line, ColKode).trimmed().isEmpty() && !f.grid->cell(line, ColTotal).isEmpty();
}

LineGrid::Next TPembelian::onEnter(PurchaseFrameState& f, int column) {
    LineGrid* g = f.grid;
    const bool purchase = f.which == PurchaseFrame::Purchase;
    switch (column) {
        case ColKode: acceptCode(f); return LineGrid::Next::Stay;
        case ColNama: return LineGrid::Next::NextEditor;
        case ColJumlah: {
            QLineEdit* qty = g->editor(ColJumlah);
            if (purchase && qty->text().trimmed().isEmpty() && !g->editor(ColKode)->text().trimmed().isEmpty()) {
                showMessage(QStringLiteral("jumlah harus diisi ..."), pesan());
                qty->setText(QStringLiteral("0"));
                qty->selectAll();
                return LineGrid::Next::Stay;
            }
            hitungbaris(f);
            totalsOf(f);
            return LineGrid::Next::NextEditor;
        }
        case ColSatuan:
            if (purchase && m_kind == PurchaseKind::FromOrder) return cekorder(f);  // against the order line
            hitungbaris(f);
            totalsOf(f);
            return LineGrid::Next::NextEditor;
        case ColHarga: {
            if (g->editor(ColKode)->text().trimmed().isEmpty() || !lineHasItem(f, g->row())) {
                g->focusEditor(ColKode);
                return LineGrid::Next::Stay;
            }
            const bool done = entryStep(priceFailure(f.which), [&] {
                QLineEdit* price = g->editor(ColHarga);
                const double value = roundMoney(amountOf(price));
                price->setText(formatStandard(value));
                const double qty = parseStandardOr(g->editor(ColJumlah)->text(), 0);
                g->setCell(g->row(), ColTotal, formatStandard(lineTotal(qty, value)));
                splitLineOf(f, g->row());
            });
            if (!done) return LineGrid::Next::Stay;
            f.units->clear();
            return LineGrid::Next::NextLine;  // the line is stored, the totals follow
        }
        default: return LineGrid::Next::NextEditor;
    }
}

// A cell left without Enter (Tab, a click, the save): the line is looked up
// and recomputed as Enter does, without the picker and the order check.
bool TPembelian::commitCell(PurchaseFrameState& f, int column) {
    LineGrid* g = f.grid;
    switch (column) {
        case ColKode: {
            const int threshold = f.which == PurchaseFrame::Purchase ? m_settings.barcodeThreshold : 13;
            std::optional<PurchaseItem> item;
            if (!guarded([&] { item = findPurchaseItem(m_db, g->editor(ColKode)->text(), threshold); })) return false;
            if (!item || (!item->active && f.which != PurchaseFrame::Return)) return false;
            fillFromItem(f, g->row(), *item, true);
            totalsOf(f);
            return true;
        }
        case ColJumlah:
        case ColSatuan:
            hitungbaris(f);
            totalsOf(f);
            return true;
        case ColHarga: {
            const double value = roundMoney(amountOf(g->editor(ColHarga)));
            const double qty = parseStandardOr(g->editor(ColJumlah)->text(), 0);
            g->setCell(g->row(), ColTotal, formatStandard(lineTotal(qty, value)));
            splitLine(f, g->row());
            totalsOf(f);
            return true;
        }
        default: return true;
    }
}

bool TPembelian::acceptCode(PurchaseFrameState& f) {
    LineGrid* g = f.grid;
    const QString typed = g->editor(ColKode)->text();
    // The order and return frames take 13 characters and more as a barcode.
    const int threshold = f.which == PurchaseFrame::Purchase ? m_settings.barcodeThreshold : 13;
    std::optional<PurchaseItem> item;
    if (!entryStep(
            kCodeFailure, [&] { item = findPurchaseItem(m_db, typed, threshold); }, MessageIcon::Critical))
        return false;
    if (!item) {
        pickItem(f, g->row());
        return false;
    }
    if (!item->active && f.which != PurchaseFrame::Return) {
        showMessage(QStringLiteral("Status barang TIDAK AKTIF"), pesan());
        g->focusEditor(ColKode);
        return false;
    }
    fillFromItem(f, g->row(), *item, true);
    totalsOf(f);
    g->focusEditor(f.which == PurchaseFrame::Purchase ? ColNama : ColJumlah);
    return true;
}

void TPembelian::fillFromItem(PurchaseFrameState& f, int line, const PurchaseItem& item, bool editorsToo) {
    LineGrid* g = f.grid;
    const bool here = editorsToo && line == g->row();
    auto put = [&](int column, const QString& text) {
        if (here && g->editor(column))
            g->editor(column)->setText(text);  // the editor writes its cell
        else
            g->setCell(line, column, text);
    };
    put(ColKode, item.kode);
    put(ColNama, item.nama);
    const bool transfer = f.which == PurchaseFrame::Purchase && m_transfer->isChecked();
    if (!transfer) {
        const QString price = formatStandard(item.harga_beli);
        put(ColSatuan, item.nunit);
        put(ColJumlah, QStringLiteral("1"));
        put(ColHarga, price);
        g->setCell(line, ColTotal, price);
    }
    if (here) {
        f.units->clear();
        f.units->addItem(item.nunit);
        if (item.bunit != item.nunit) f.units->addItem(item.bunit);
    }
    splitLine(f, line);
}

void TPembelian::hitungbaris(PurchaseFrameState& f) {
    entryStep(lineFailure(f.which), [&] {
        LineGrid* g = f.grid;
        const int line = g->row();
        QLineEdit* price = g->editor(ColHarga);
        double value = roundMoney(amountOf(price));
        const bool transfer = f.which == PurchaseFrame::Purchase && m_transfer->isChecked();
        if (!transfer) {
            const std::optional<PurchaseItem> item = readPurchaseItem(m_db, g->editor(ColKode)->text());
            if (item) {
                const double priced = unitPrice(*item, g->editor(ColSatuan)->text(), value);
                if (!moneyEquals(priced, value) || price->text().trimmed().isEmpty()) {
                    value = priced;
                    price->setText(formatStandard(value));
                }
            }
        }
        const double qty = parseStandardOr(g->editor(ColJumlah)->text(), 0);
        g->setCell(line, ColTotal, formatStandard(lineTotal(qty, value)));
        splitLineOf(f, line);
    });
}

void TPembelian::splitLine(PurchaseFrameState& f, int line) {
    guarded([&] { splitLineOf(f, line); });
}

void TPembelian::splitLineOf(PurchaseFrameState& f, int line) {
    if (f.which != PurchaseFrame::Purchase) return;
    LineGrid* g = f.grid;
    const QString code = g->cell(line, ColKode);
    if (code.trimmed().isEmpty()) return;
    if (receivingOrder()) {
        // An order's prices carry no VAT: its goods are never split.
        g->setCell(line, ColDpp, g->cell(line, ColTotal));
        g->setCell(line, ColPpn, formatStandard(0));
        return;
    }
    // The VAT mode and rate are read afresh for every line.
    bool taxable = false;
    const PurchaseSettings now = readPurchaseSettings(m_db);
    const bool inclusive = now.inclusiveVat;
    const double rate = now.lineVatRate;
    m_settings.inclusiveVat = inclusive;
    m_settings.lineVatRate = rate;
    if (inclusive) {
        const auto item = readPurchaseItem(m_db, code);
        taxable = item && item->taxable;
    }
    const PurchaseLineSplit s =
        splitPurchaseLine(parseStandardOr(g->cell(line, ColTotal), 0), inclusive, taxable, rate);
    g->setCell(line, ColDpp, formatStandard(s.dpp));
    g->setCell(line, ColPpn, formatStandard(s.ppn));
}

void TPembelian::pickItem(PurchaseFrameState& f, int line) {
    const int index = static_cast<int>(&f - m_f);
    const QString buttons[3] = {QStringLiteral("tbeli"), QStringLiteral("obeli"), QStringLiteral("rbeli")};
    QPointer<TPembelian> self(this);
    const quint64 key = f.grid->lineKey(line);
    showItemPicker(
        m_db, buttons[index],
        [self, index, key](const PickedItem& picked) {
            if (!self) return Pick::Done;
            PurchaseFrameState& fr = self->m_f[index];
            const int at = fr.grid->lineOf(key);
            if (at == 0) return Pick::Done;  // the line was removed or the frame cleared meanwhile
            std::optional<PurchaseItem> item;
            guarded([&] { item = readPurchaseItem(self->m_db, picked.kode); });
            if (!item) return Pick::Done;
            self->fillFromItem(fr, at, *item, true);
            self->totalsOf(fr);
            if (at == fr.grid->row()) fr.grid->focusEditor(fr.which == PurchaseFrame::Purchase ? ColNama : ColJumlah);
            return Pick::Done;
        },
        index == 0);
}

void TPembelian::showUnits(PurchaseFrameState& f) {
    if (f.units->count() == 0) refillUnits(f);
    if (f.units->count() == 0) return;
    QLineEdit* unit = f.grid->editor(ColSatuan);
    const QRect r = unit->geometry();
    f.units->setGeometry(r.x(), r.bottom() + 1, std::max(r.width(), 90), unit->height() * 2 + 6);
    f.units->show();
    f.units->raise();
    const auto found = f.units->findItems(unit->text(), Qt::MatchExactly);
    f.units->setCurrentRow(found.isEmpty() ? 0 : f.units->row(found.first()));
    f.units->setFocus();
}

void TPembelian::takeUnit(PurchaseFrameState& f) {
    if (QListWidgetItem* current = f.units->currentItem()) f.grid->editor(ColSatuan)->setText(current->text());
    f.units->hide();
    if (f.which == PurchaseFrame::Purchase && m_kind == PurchaseKind::FromOrder) {
        cekorder(f);  // against the order line
        return;
    }
    hitungbaris(f);
    totalsOf(f);
    f.grid->focusEditor(ColHarga);
}

void TPembelian::refillUnits(PurchaseFrameState& f) {
    f.units->clear();
    const QString code = f.grid->editor(ColKode)->text();
    if (code.trimmed().isEmpty()) return;
    // The order frame's own text for a row whose code is no item.
    const QString orderFailure = QStringLiteral(" -7- Ada kesalahan proses silahkan ulangi ... ");
    std::optional<PurchaseItem> item;
    if (f.which == PurchaseFrame::Order) {
        if (!entryStep(orderFailure, [&] { item = readPurchaseItem(m_db, code); })) return;
        if (!item) showMessage(orderFailure);
        if (!item) return;
    } else {
        if (!guarded([&] { item = readPurchaseItem(m_db, code); })) return;
        if (!item) {
            showMessage(QStringLiteral(" kode barang salah ..."));
            f.grid->editor(ColKode)->clear();
            return;
        }
    }
    f.units->addItem(item->nunit);
    if (item->bunit != item->nunit) f.units->addItem(item->bunit);
}

// ---------------------------------------------------------------- discount and typed total

void TPembelian::toggleDiscount() {
    if (m_discountRow->isVisible()) {
        m_discount->setText(QStringLiteral("0"));
        m_discountRow->setVisible(false);
        m_f[0].grid->focusEditor(ColHarga);
        return;
    }
    m_discount->setText(QStringLiteral("0"));
    m_discountRow->setVisible(true);
    m_discount->setFocus();
    m_discount->selectAll();
}

void TPembelian::applyDiscount() {
    QLineEdit* price = m_f[0].grid->editor(ColHarga);
    const QString typed = m_discount->text().trimmed();
    const double percent = parseStandardOr(typed, 0);
    if (moneyIsZero(percent)) {
        // No further discount: back to the price, the chain stays shown.
        m_discountRow->setVisible(false);
        m_f[0].grid->focusEditor(ColHarga);
        return;
    }
    price->setText(formatStandard(discountedPrice(amountOf(price), percent)));
    m_discountChain->setText(m_discountChain->text() + QStringLiteral(":") +
                             (typed.isEmpty() ? QStringLiteral("0") : typed));
    m_discount->setText(QStringLiteral("0"));
    m_discount->selectAll();
}

void TPembelian::cancelDiscount() {
    m_discount->setText(QStringLiteral("0"));
    m_discountChain->clear();
    m_discountRow->setVisible(false);
    m_f[0].grid->focusEditor(ColHarga);
}

void TPembelian::toggleLineTotal() {
    if (m_totalRow->isVisible()) {
        cancelLineTotal();
        return;
    }
    m_typedTotal->setText(QStringLiteral("0"));
    m_totalRow->setVisible(true);
    m_typedTotal->setFocus();
    m_typedTotal->selectAll();
}

void TPembelian::applyLineTotal() {
    PurchaseFrameState& f = m_f[0];
    LineGrid* g = f.grid;
    const double qty = parseStandardOr(g->editor(ColJumlah)->text(), 0);
    const std::optional<double> price = priceFromLineTotal(amountOf(m_typedTotal), qty);
    if (!price) {
        showMessage(QStringLiteral("Jumlah barang masih 0, total tidak dapat dibagi !"), pesan());
        m_typedTotal->selectAll();
        return;
    }
    if (g->editor(ColKode)->text().trimmed().isEmpty() || !lineHasItem(f, g->row())) {
        cancelLineTotal();
        g->focusEditor(ColKode);
        return;
    }
    g->editor(ColHarga)->setText(formatStandard(*price));
    g->setCell(g->row(), ColTotal, formatStandard(lineTotal(qty, *price)));
    splitLine(f, g->row());
    m_typedTotal->setText(QStringLiteral("0"));
    m_totalRow->setVisible(false);
    f.units->clear();
    g->commitLine();  // stores the line, recomputes the totals, back to the code
}

void TPembelian::cancelLineTotal() {
    m_typedTotal->setText(QStringLiteral("0"));
    m_totalRow->setVisible(false);
    m_f[0].grid->focusEditor(ColHarga);
}

// ---------------------------------------------------------------- totals

void TPembelian::totalsOf(PurchaseFrameState& f) {
    // Row numbers of the lines and the line being typed; none below them
    // (a removed line leaves no number behind).
    for (int line = 1; line <= f.grid->count() + 1; ++line) f.grid->setCell(line, ColNo, QString::number(line));
    for (int line = f.grid->count() + 2; line <= f.grid->rowCount(); ++line)
        if (!f.grid->cell(line, ColNo).isEmpty()) f.grid->setCell(line, ColNo, QString());
    // The amounts the grid computes stand right, as typed amounts do.
    const int lastColumn = f.which == PurchaseFrame::Purchase ? ColPpn : ColTotal;
    for (int line = 1; line <= f.grid->count() + 1; ++line)
        for (int column = ColTotal; column <= lastColumn; ++column)
            if (QTableWidgetItem* cell = f.grid->item(line - 1, column))
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (f.which == PurchaseFrame::Purchase) htotal();
    if (f.which == PurchaseFrame::Order) htotal0();
    if (f.which == PurchaseFrame::Return) htotal1();
}

PurchaseTotals TPembelian::shownTotals() const {
    const PurchaseFrameState& f = m_f[0];
    PurchaseTotals t;
    t.subtotal = amountOf(f.subtotal);
    t.freight = amountOf(f.freight);
    t.vat = amountOf(f.vat);
    t.totals = amountOf(f.totals);
    t.advance = amountOf(m_advance);
    t.paid = amountOf(f.paid);
    t.rest = amountOf(f.rest);
    return t;
}

void TPembelian::htotal() {
    PurchaseFrameState& f = m_f[0];
    bool inclusive = m_settings.inclusiveVat;
    guarded([&] { inclusive = readPurchaseSettings(m_db).inclusiveVat; });
    // Goods of an order keep the order's freight for what they receive and
    // the VAT the box holds; the rates play no part.
    const PurchaseTotals t =
        receivingOrder() ? recomputeOrderPurchaseTotals(purchaseLines(), orderFreight(), shownTotals())
                         : recomputePurchaseTotals(purchaseLines(), inclusive, m_freightRate, m_vatRate, shownTotals());
    f.subtotal->setText(formatStandard(t.subtotal));
    f.freight->setText(formatStandard(t.freight));
    f.vat->setText(formatStandard(t.vat));
    f.totals->setText(formatStandard(t.totals));
    f.rest->setText(formatStandard(t.rest));
}

void TPembelian::htotal0() {
    PurchaseFrameState& f = m_f[1];
    const PurchaseOrderTotals t =
        recomputeOrderTotals(sumOfLineTotals(linesOf(f)), amountOf(f.freight), amountOf(f.paid));
    f.subtotal->setText(formatStandard(t.subtotal));
    f.totals->setText(formatStandard(t.totals));
    f.rest->setText(formatStandard(t.rest));
}

void TPembelian::htotal1() {
    PurchaseFrameState& f = m_f[2];
    const PurchaseReturnTotals t =
        recomputeReturnTotals(sumOfLineTotals(linesOf(f)), amountOf(f.freight), amountOf(f.vat), amountOf(f.paid));
    f.subtotal->setText(formatStandard(t.subtotal));
    f.totals->setText(formatStandard(t.totals));
    f.rest->setText(formatStandard(t.rest));
}

void TPembelian::typedAmount(PurchaseFrameState& f, QLineEdit* edit) {
    // An emptied box counts as 0.
    edit->setText(formatStandard(roundMoney(amountOf(edit))));
    if (f.which == PurchaseFrame::Purchase) {
        PurchaseTotals t = retotal(shownTotals());
        f.totals->setText(formatStandard(t.totals));
        f.rest->setText(formatStandard(t.rest));
    } else if (f.which == PurchaseFrame::Order) {
        const PurchaseOrderTotals t = recomputeOrderTotals(amountOf(f.subtotal), amountOf(f.freight), amountOf(f.paid));
        f.totals->setText(formatStandard(t.totals));
        f.rest->setText(formatStandard(t.rest));
    } else {
        const PurchaseReturnTotals t =
            recomputeReturnTotals(amountOf(f.subtotal), amountOf(f.freight), amountOf(f.vat), amountOf(f.paid));
        f.totals->setText(formatStandard(t.totals));
        f.rest->setText(formatStandard(t.rest));
    }
}

void TPembelian::refundEntered() {
    PurchaseFrameState& f = m_f[2];
    f.paid->setText(formatStandard(roundMoney(amountOf(f.paid))));
    const PurchaseReturnTotals t =
        recomputeReturnTotals(amountOf(f.subtotal), amountOf(f.freight), amountOf(f.vat), amountOf(f.paid));
    if (refundRefused(t)) {
        showMessage(QStringLiteral("Sisa tidak boleh negatif !"), QStringLiteral("PESAN"));
        f.paid->setText(QStringLiteral("0"));
        f.rest->setText(f.totals->text());
        f.paid->setFocus();
        f.paid->selectAll();
        return;
    }
    f.totals->setText(formatStandard(t.totals));
    f.rest->setText(formatStandard(t.rest));
    m_cutPayable->setEnabled(!moneyIsZero(t.rest));
    tabOn(f.paid);
}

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
    const PurchaseFrameState& f = m_f[0];
    // Nothing typed, or what was typed is saved already.
    if (!f.save->isEnabled() || (f.grid->count() == 0 && !lineHasItem(f, f.grid->count() + 1))) return true;
    return askYesNo(QStringLiteral("Pembelian yang sedang diisi belum disimpan dan akan diganti dengan barang "
                                   "transfer ini. Lanjutkan ?"),
                    QStringLiteral("Konfirmasi"));
}

void TPembelian::takeTransfer(const std::vector<PurchaseEntryLine>& lines, const QString& asal, const QString& nomor) {
    PurchaseFrameState& f = m_f[0];
    clear();
    m_transfer->setChecked(true);
    m_transferAsal = asal;
    m_transferNomor = nomor;
    LineGrid* g = f.grid;
    for (const PurchaseEntryLine& l : lines) {
        const int line = g->row();
        g->editor(ColKode)->setText(l.kode);
        g->editor(ColNama)->setText(l.nama);
        g->editor(ColJumlah)->setText(formatQuantity(l.jumlah));
        g->editor(ColSatuan)->setText(l.satuan);
        g->editor(ColHarga)->setText(formatStandard(l.harga));
        g->setCell(line, ColTotal, formatStandard(l.total));
        splitLine(f, line);
        g->commitLine();
    }
    htotal();
}

// ---------------------------------------------------------------- suppliers and payment

void TPembelian::pickSupplier(PurchaseFrameState& f, const QString& button, QLineEdit* next) {
    const int index = static_cast<int>(&f - m_f);
    QPointer<TPembelian> self(this);
    QPointer<QLineEdit> after(next);
    showSupplierPicker(m_db, button, [self, index, after](const PickedParty& party) {
        if (!self) return Pick::Done;
        PurchaseFrameState& fr = self->m_f[index];
        fr.kode->setText(party.kode);
        fr.nama->setText(party.nama);
        if (after) {
            after->setFocus();
            after->selectAll();
        }
        return Pick::Done;
    });
}

void TPembelian::choosePayment(const QString& text) {
    PurchaseFrameState& f = visible();
    if (!f.allowed) {
        // A frame under "Pembatasan hak akses" takes no payment either.
        m_combo2->setCurrentText(QStringLiteral("Kas"));
        return;
    }
    if (text == QLatin1String("Kas")) {
        f.optKas->setChecked(true);
        paymentChosen(f, 0);
    } else if (text == QLatin1String("Bank")) {
        f.optBank->setChecked(true);
        paymentChosen(f, 1);
    } else if (text == QLatin1String("BG")) {
        f.optBg->setChecked(true);
        paymentChosen(f, 2);
    }
}

void TPembelian::paymentChosen(PurchaseFrameState& f, int option) {
    const bool shown = f.frame->isVisibleTo(this);
    const QString texts[3] = {QStringLiteral("Kas"), QStringLiteral("Bank"), QStringLiteral("BG")};
    if (shown && m_combo2->currentText() != texts[option]) m_combo2->setCurrentText(texts[option]);
    if (option == 0) {
        f.bg = {};
        if (shown) {
            m_bankPanel->setVisible(false);
            m_bgPanel->setVisible(false);
            m_optbaru->setChecked(false);
        }
        return;
    }
    if (option == 1) {
        f.bg = {};
        if (shown) m_optbaru->setChecked(false);
        pickBank(f);
        return;
    }
    payByBg(f);
}

void TPembelian::showBankPanel(const PurchaseFrameState& f) {
    if (!f.frame->isVisibleTo(this)) return;
    m_bankName->setText(f.bank.nama);
    m_bankPanel->setVisible(true);
    m_bgPanel->setVisible(false);
}

void TPembelian::pickBank(PurchaseFrameState& f) {
    const int index = static_cast<int>(&f - m_f);
    QPointer<TPembelian> self(this);
    Dbank* picker = showBankPicker(m_db, QStringLiteral("Command3"), [self, index](const BankRecord& bank) {
        if (!self) return;
        PurchaseFrameState& fr = self->m_f[index];
        fr.bank = chosenBankOf(bank);
        self->showBankPanel(fr);
    });
    bringToFront(picker, picker ? picker->list() : nullptr);
}

void TPembelian::payByBg(PurchaseFrameState& f) {
    const int index = static_cast<int>(&f - m_f);
    const double check = f.which == PurchaseFrame::Return ? amountOf(f.subtotal) : amountOf(f.paid);
    const QString refusal = bgRefusal(f.which, check);
    if (!refusal.isEmpty()) {
        showMessage(refusal, pesan());
        f.optKas->setChecked(true);
        paymentChosen(f, 0);
        return;
    }
    if (f.frame->isVisibleTo(this)) {
        m_bankPanel->setVisible(false);
        m_bgPanel->setVisible(true);
        m_bgValue->setText(QStringLiteral("0"));
        m_bgRest->setText(QStringLiteral("0"));
    }
    QPointer<TPembelian> self(this);
    BgDialogHooks hooks;
    hooks.confirmed = [self, index](const BgDraft& draft) {
        if (!self) return;
        PurchaseFrameState& fr = self->m_f[index];
        fr.bg = draft;
        if (fr.frame->isVisibleTo(self)) {
            self->m_optbaru->setChecked(draft.fromList);
            self->m_bgKey->setText(draft.fromList ? draft.listedNomor : QString());
        }
        fr.grid->showEditors();
        fr.grid->focusEditor(ColKode);
    };
    hooks.mirror = [self, index](const QString& nilai, const QString& sisa) {
        if (!self) return;
        PurchaseFrameState& fr = self->m_f[index];
        fr.bgNilai = nilai;
        fr.bgSisa = sisa;
        if (fr.frame->isVisibleTo(self)) {
            self->m_bgValue->setText(nilai);
            self->m_bgRest->setText(sisa);
        }
    };
    if (f.which == PurchaseFrame::Return) {
        if (f.frame->isVisibleTo(this)) m_optbaru->setChecked(false);
        QWidget* dialog = showBgReceiveDialog(m_db, f.frame, amountOf(f.totals), hooks);
        bringToFront(dialog, dialog ? dialog->focusWidget() : nullptr);
        return;
    }
    QWidget* chooser =
        showBgChooser(m_db, f.frame, f.which == PurchaseFrame::Order ? BgPayer::PurchaseOrder : BgPayer::Purchase,
                      amountOf(f.paid), hooks);
    bringToFront(chooser, chooser ? chooser->focusWidget() : nullptr);
}

// ---------------------------------------------------------------- the document

PurchaseDocument TPembelian::purchaseDocument() const {
    const PurchaseFrameState& f = m_f[0];
    PurchaseDocument doc;
    doc.kind = m_kind;
    doc.nomor = f.nomor->text();
    doc.tanggal = f.date->date();
    doc.jatuhTempo = m_due->date();
    doc.kodePemasok = f.kode->text();
    doc.namaPemasok = f.nama->text();
    doc.keterangan = f.ket->text();
    doc.referensi = m_ref->text();
    doc.noPembelian = m_adjustNo->text();
    doc.noOrder = m_orderNo->text();
    doc.subtotal = f.subtotal->text();
    doc.biayaKirim = f.freight->text();
    doc.ppn = f.vat->text();
    doc.totals = f.totals->text();
    doc.uangMuka = m_advance->text();
    doc.jumlahBayar = f.paid->text();
    doc.sisa = f.rest->text();
    if (f.optKas->isChecked()) doc.payment = PurchasePayment::Kas;
    if (f.optBank->isChecked()) {
        doc.payment = PurchasePayment::Bank;
        doc.bank = f.bank;
    }
    if (f.optBg->isChecked()) {
        doc.payment = PurchasePayment::BG;
        doc.bg = f.bg;
    }
    const int last = lineHasItem(f, f.grid->count() + 1) ? f.grid->count() + 1 : f.grid->count();
    for (int line = 1; line <= last; ++line)
        doc.lines.push_back({f.grid->cell(line, ColKode), f.grid->cell(line, ColNama), f.grid->cell(line, ColJumlah),
                             f.grid->cell(line, ColSatuan), f.grid->cell(line, ColHarga), f.grid->cell(line, ColTotal),
                             f.grid->cell(line, ColDpp), f.grid->cell(line, ColPpn), orderLineOf(line)});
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
    if (&visible() != &f) return;
    // The line being typed is committed as Enter would: the save stores the
    // lines as the screen shows them.
    if (!f.grid->commitPending()) return;
    const PurchaseDocument doc = purchaseDocument();
    SavedPurchase saved;
    if (!guarded([&] { saved = savePurchase(m_db, doc); })) return;
    f.nomor->setText(saved.nomor);  // the number stored, also when another save took the one shown
    f.grid->markSaved();
    showMessage(QStringLiteral("Data sudah disimpan !"), QStringLiteral("Pesan"));
    f.save->setEnabled(false);
    f.print->setEnabled(true);
    f.print->setFocus();
}

void TPembelian::onCetak() {
    PurchaseFrameState& f = m_f[0];
    if (&visible() != &f) return;
    PurchaseNoteCaptions captions{m_settings.freightCaption, m_settings.vatCaption, QString()};
    if (m_kind == PurchaseKind::FromOrder) captions.noOrder = m_orderNo->text();
    printPurchase(m_db, f.nomor->text(), captions);
}

void TPembelian::onPreview() {
    if (!m_f[0].grid->commitPending()) return;
    PurchasePreviewHooks hooks;
    hooks.document = [this] { return purchaseDocument(); };
    // ambil_preview: the last preview's lines from the first line on, each
    // split and totalled as if typed; the header stays as it is.
    hooks.restoreLines = [this](const std::vector<PurchaseLine>& lines) {
        PurchaseFrameState& f = m_f[0];
        LineGrid* g = f.grid;
        g->clearLines();
        g->setRow(1);
        for (const PurchaseLine& l : lines) {
            const int line = g->row();
            g->editor(ColKode)->setText(l.kode);
            g->editor(ColNama)->setText(l.nama);
            g->editor(ColJumlah)->setText(formatQuantity(parseStandardOr(l.jumlah, 0)));
            g->editor(ColSatuan)->setText(l.satuan);
            g->editor(ColHarga)->setText(l.harga);
            g->setCell(line, ColTotal, l.total);
            splitLine(f, line);
            g->commitLine();
        }
        htotal();
    };
    hooks.captions = {m_settings.freightCaption, m_settings.vatCaption,
                      m_kind == PurchaseKind::FromOrder ? m_orderNo->text() : QString()};
    previewPurchase(m_db, hooks);
}

}  // namespace bx
