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
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/report_preview.h"
#include "sales/sale_invoice.h"
#include "sales/sale_preview.h"
#include "sales/ui/below_cost_windows.h"
#include "sales/ui/htpenjualan.h"
#include "sales/ui/sales_return_frame.h"
#include "sales/ui/sales_order_frame.h"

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
namespace {

QLineEdit* box(QWidget* parent, const char* name, bool readOnly = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    if (readOnly) edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QLineEdit* amountBox(QWidget* parent, const char* name, bool readOnly) {
    QLineEdit* edit = box(parent, name, readOnly);
    fitAmountBox(edit);
    edit->setText(QStringLiteral("0"));
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QString pesan() { return QStringLiteral("Pesan"); }

// Typed characters a box accepts: digits and `extra`; other printable keys
// are swallowed (control keys pass).
bool refusedKey(QKeyEvent* key, const QString& extra) {
    const QString text = key->text();
    if (text.isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QChar c = text.at(0);
    if (c.isDigit() || extra.contains(c)) return false;
    return c.isPrint();
}

// A step of the line entry: a failure says which step failed, in the
// program's words, and leaves the grid as far as it was written.
bool lineStep(const QString& failure, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        showMessage(failure);
        return false;
    }
}

bool isEnter(QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// A window opened for this screen in front of it, with `focus` taking the keys.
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

}  // namespace

Tpenjualan::Tpenjualan(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Tpenjualan"));
    setWindowTitle(QStringLiteral("Transaksi Penjualan"));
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
    top->addWidget(m_combo1);
    auto* payCaption = new QLabel(QStringLiteral("Cara Ba&yar"), this);
    top->addWidget(payCaption);
    m_combo2 = new QComboBox(this);
    payCaption->setBuddy(m_combo2);  // Alt+Y
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_combo2->addItems({QStringLiteral("Kas"), QStringLiteral("Bank"), QStringLiteral("BG")});
    top->addWidget(m_combo2);
    top->addStretch(1);
    m_clock = new QLabel(this);
    m_clock->setObjectName(QStringLiteral("Label45"));
    top->addWidget(m_clock);
    layout->addLayout(top);

    m_frame1 = new QGroupBox(QStringLiteral("Isi Data Transaksi Penjualan"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    // The order and return frames come with their own work.
    m_frame11 = new QGroupBox(QStringLiteral("Isi Data Order Penjualan"), this);
    m_frame11->setObjectName(QStringLiteral("Frame11"));
    m_frame111 = new QGroupBox(QStringLiteral("Isi Data Retur Penjualan"), this);
    m_frame111->setObjectName(QStringLiteral("Frame111"));
    for (QGroupBox* f : {m_frame11, m_frame111}) {
        auto* l = new QVBoxLayout(f);
        l->addStretch(1);
        f->setVisible(false);
    }
    // Sales orders: the order frame fills Frame11.
    m_orderFrame = new SalesOrderFrame(db, m_frame11);
    static_cast<QVBoxLayout*>(m_frame11->layout())->insertWidget(0, m_orderFrame, 1);
    static_cast<QVBoxLayout*>(m_frame11->layout())->setStretch(1, 0);
    connect(m_orderFrame, &SalesOrderFrame::closeRequested, this, [this] { close(); });
    connect(m_orderFrame, &SalesOrderFrame::paymentShown, this, [this](const QString& way) {
        if (m_frame11->isVisible()) m_combo2->setCurrentText(way);
    });
    layout->addWidget(m_frame1, 1);
    layout->addWidget(m_frame11, 1);
    layout->addWidget(m_frame111, 1);

    readSettings();
    buildSaleFrame(m_frame1);
    applyRights();
    // The return frame.
    m_returnFrame = new SalesReturnFrame(m_db, m_combo2, m_frame111);
    static_cast<QVBoxLayout*>(m_frame111->layout())->insertWidget(0, m_returnFrame, 1);
    connect(m_returnFrame, &SalesReturnFrame::closeRequested, this, &QWidget::close);

    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this,
            [this] { m_clock->setText(clock::now().time().toString(QStringLiteral("HH:mm:ss"))); });
    m_clock->setText(clock::now().time().toString(QStringLiteral("HH:mm:ss")));
    m_timer->start();

    connect(m_combo1, &QComboBox::activated, this, [this] { switchFrame(m_combo1->currentText()); });
    connect(m_combo2, &QComboBox::activated, this, [this] {
        if (m_frame111->isVisible()) return;  // the return frame follows Combo2 itself
        const QString t = m_combo2->currentText();
        if (m_frame11->isVisible()) {  // sales orders: the order frame's down payment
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
    makeNumberBoxes(this, {"diskon"}, NumberKind::Number);
    // Lines typed in any of the three frames are not dropped without a word.
    guardUnsavedLines(this, [this] {
        return m_grid->hasUnsavedLines() || m_orderFrame->grid()->hasUnsavedLines() ||
               m_returnFrame->grid()->hasUnsavedLines();
    });
    clear();
    resize(sizeHint());
    m_pickCustomer->setFocus();  // a sale starts with its customer
}

Tpenjualan::~Tpenjualan() {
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

QSize Tpenjualan::sizeHint() const { return QWidget::sizeHint().expandedTo(QSize(1000, 680)); }

void Tpenjualan::readSettings() {
    guarded([&] {
        m_cekHarga = settingOn(m_db, QStringLiteral("cekharga"));
        m_multiGudang = settingOn(m_db, QStringLiteral("gudang"));
        m_barcode = barcodeThreshold(m_db);
        m_stockLimited = jumlahAkhir(m_db).value_or(QString()).trimmed() == QLatin1String("n");
    });
}

void Tpenjualan::buildSaleFrame(QWidget* frame) {
    auto* outer = new QVBoxLayout(frame);
    m_frame17 = new QGroupBox(QStringLiteral("Pembatasan hak akses"), frame);
    m_frame17->setObjectName(QStringLiteral("Frame17"));
    auto* coverLayout = new QVBoxLayout(m_frame17);
    coverLayout->addWidget(new QLabel(QStringLiteral("Anda tidak berhak membuat transaksi penjualan."), m_frame17));
    m_frame17->setVisible(false);
    outer->addWidget(m_frame17);
    m_saleBody = new QWidget(frame);
    outer->addWidget(m_saleBody, 1);
    auto* layout = new QVBoxLayout(m_saleBody);
    layout->setContentsMargins(0, 0, 0, 0);

    // Header.
    auto* top = new QHBoxLayout;
    auto* head = new QGridLayout;
    m_nomor = box(m_saleBody, "txtnomor", true);
    m_date = new DateBox(m_saleBody);
    m_date->setObjectName(QStringLiteral("DTPicker1"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dateText = box(m_saleBody, "Text2", true);
    m_kode = box(m_saleBody, "txtkode", true);
    m_nama = box(m_saleBody, "txtnama", true);
    m_pickCustomer = button(m_saleBody, "Command4", QStringLiteral("q"));
    m_pickCustomer->setMaximumWidth(28);
    m_sales = box(m_saleBody, "TxtSales", true);
    m_sales->setToolTip(QStringLiteral("Klik dua kali untuk memilih salesman"));
    m_ket = box(m_saleBody, "txtket");
    m_ref = box(m_saleBody, "txtref");
    int r = 0;
    head->addWidget(new QLabel(QStringLiteral("No. Transaksi"), m_saleBody), r, 0);
    head->addWidget(m_nomor, r, 1);
    head->addWidget(new QLabel(QStringLiteral("Tanggal"), m_saleBody), r, 2);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateText);
    dateRow->addWidget(m_date);
    head->addLayout(dateRow, r++, 3);
    head->addWidget(new QLabel(QStringLiteral("Pelanggan/Sales"), m_saleBody), r, 0);
    auto* customerRow = new QHBoxLayout;
    m_kode->setMaximumWidth(90);
    customerRow->addWidget(m_kode);
    customerRow->addWidget(m_pickCustomer);
    customerRow->addWidget(m_nama, 2);
    customerRow->addWidget(m_sales, 1);
    head->addLayout(customerRow, r++, 1, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Keterangan"), m_saleBody), r, 0);
    head->addWidget(m_ket, r, 1);
    head->addWidget(new QLabel(QStringLiteral("No. Reff"), m_saleBody), r, 2);
    head->addWidget(m_ref, r++, 3);
    top->addLayout(head, 3);

    auto* types = new QGroupBox(QStringLiteral("Tipe Transaksi"), m_saleBody);
    auto* tl = new QGridLayout(types);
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
    m_due = new DateBox(dueFrame);
    m_due->setObjectName(QStringLiteral("DTPicker2"));
    m_due->setCalendarPopup(true);
    m_due->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dueText = box(dueFrame, "Text3", true);
    dl->addWidget(m_dueText);
    dl->addWidget(m_due);
    right->addWidget(dueFrame);
    m_frame14 = new QGroupBox(QStringLiteral("Multi Gudang"), m_saleBody);
    m_frame14->setObjectName(QStringLiteral("Frame14"));
    auto* ml = new QGridLayout(m_frame14);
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
    for (int i = 0; i < 4; ++i) ml->addWidget(m_levels[i], i / 2, i % 2);
    m_levels[1]->setChecked(true);
    m_check3 = new QCheckBox(QStringLiteral("Pengiriman ke gudang lain"), m_frame14);
    m_check3->setObjectName(QStringLiteral("Check3"));
    ml->addWidget(m_check3, 2, 0, 1, 2);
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
         C::shownAmount(QStringLiteral("Total"), 1700 / 15, 1),
         C::shown(QStringLiteral("%"), 700 / 15),
         C::shownAmount(QStringLiteral("Harga Awal"), 1200 / 15)},
        m_saleBody);
    m_tkode = m_grid->editor(ColKode);
    m_tnama = m_grid->editor(ColNama);
    m_jumlah = m_grid->editor(ColJumlah);
    m_unit = m_grid->editor(ColSatuan);
    m_jual = m_grid->editor(ColHarga);
    QPushButton* remove = m_grid->addRemoveButton(QStringLiteral("tombol"), QStringLiteral("X"), ColNo);
    remove->setToolTip(QStringLiteral(" Tombol untuk menghapus satu baris "));
    layout->addWidget(m_grid, 1);
    m_unitList = new QListWidget(m_grid->viewport());
    m_unitList->setObjectName(QStringLiteral("List1"));
    m_unitList->setVisible(false);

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
    m_cekJumlah->setVisible(false);
    discountRow->addWidget(m_cekJumlah);
    discountRow->addWidget(m_merge);
    layout->addLayout(discountRow);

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
    bottom->addWidget(pay);

    auto* sums = new QGridLayout;
    m_total = amountBox(m_saleBody, "txttotal", true);
    m_freightCaption = new QLabel(QStringLiteral("Biaya Kirim"), m_saleBody);
    m_freightCaption->setObjectName(QStringLiteral("Label7"));
    m_biaya = amountBox(m_saleBody, "txtbiaya", false);
    m_biaya->setProperty("bxOwnEnter", true);
    m_biayaPct = box(m_saleBody, "tBiaya", true);
    m_biayaPct->setMaximumWidth(40);
    m_label52 = new QLabel(QStringLiteral("%"), m_saleBody);
    m_label52->setObjectName(QStringLiteral("Label52"));
    m_vatCaption = new QLabel(QStringLiteral("PPN"), m_saleBody);
    m_vatCaption->setObjectName(QStringLiteral("Label37"));
    m_ppn = amountBox(m_saleBody, "TxtPPn", false);
    m_ppn->setProperty("bxOwnEnter", true);
    m_ppnPct = box(m_saleBody, "tPPn", true);
    m_ppnPct->setMaximumWidth(40);
    m_label53 = new QLabel(QStringLiteral("%"), m_saleBody);
    m_label53->setObjectName(QStringLiteral("Label53"));
    m_grandTotal = amountBox(m_saleBody, "totals", true);
    m_uangMuka = amountBox(m_saleBody, "txtuangmuka", true);
    m_sisa = amountBox(m_saleBody, "txtsisa", true);
    int s = 0;
    sums->addWidget(new QLabel(QStringLiteral("Total "), m_saleBody), s, 0);
    sums->addWidget(m_total, s++, 1);
    sums->addWidget(m_freightCaption, s, 0);
    sums->addWidget(m_biaya, s, 1);
    sums->addWidget(m_biayaPct, s, 2);
    sums->addWidget(m_label52, s++, 3);
    sums->addWidget(m_vatCaption, s, 0);
    sums->addWidget(m_ppn, s, 1);
    sums->addWidget(m_ppnPct, s, 2);
    sums->addWidget(m_label53, s++, 3);
    sums->addWidget(new QLabel(QStringLiteral("Total Seluruhnya"), m_saleBody), s, 0);
    sums->addWidget(m_grandTotal, s++, 1);
    sums->addWidget(new QLabel(QStringLiteral("Terima Uang Muka"), m_saleBody), s, 0);
    sums->addWidget(m_uangMuka, s++, 1);
    sums->addWidget(new QLabel(QStringLiteral("Piutang"), m_saleBody), s, 0);
    sums->addWidget(m_sisa, s++, 1);
    bottom->addLayout(sums);
    layout->addLayout(bottom);

    // Freight and VAT captions and percentages.
    guarded([&] {
        m_freightCaption->setText(settingValue(m_db, QStringLiteral("p3")));
        m_vatCaption->setText(settingValue(m_db, QStringLiteral("p7")));
        const QString freight = settingValue(m_db, QStringLiteral("p4")).trimmed();
        const QString vat = settingValue(m_db, QStringLiteral("p8")).trimmed();
        m_biayaPct->setText(freight);
        m_ppnPct->setText(vat);
        m_freightPercent = parseStandard(freight);
        m_vatPercent = parseStandard(vat);
        m_biayaPct->setVisible(freight != QLatin1String("0"));
        m_label52->setVisible(freight != QLatin1String("0"));
        m_ppnPct->setVisible(vat != QLatin1String("0"));
        m_label53->setVisible(vat != QLatin1String("0"));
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
    daftar->setEnabled(screenRegistered(QStringLiteral("Htpenjualan")));

    // Keyboard order: header, the line editors, payment, then the buttons.
    setTabOrder(m_date, m_pickCustomer);
    setTabOrder(m_pickCustomer, m_sales);
    setTabOrder(m_sales, m_ket);
    setTabOrder(m_ket, m_ref);
    // The price level (Tab from the reference; Enter goes straight to the
    // lines), the lines, the merge button, then the payment.
    setTabOrder(m_ref, m_levels[0]);
    for (int i = 0; i < 3; ++i) setTabOrder(m_levels[i], m_levels[i + 1]);
    setTabOrder(m_levels[3], m_check3);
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
    m_grid->setPickHandler([this](int line) { pickItemFor(line); });
    m_grid->setLinesChanged([this] { htotal(); });
    m_grid->setCellCommit([this](int, int column) { return commitCell(column); });
    for (QWidget* w :
         {static_cast<QWidget*>(m_tkode), static_cast<QWidget*>(m_jumlah), static_cast<QWidget*>(m_unit),
          static_cast<QWidget*>(m_jual), static_cast<QWidget*>(m_diskon), static_cast<QWidget*>(m_unitList),
          static_cast<QWidget*>(m_biaya), static_cast<QWidget*>(m_ppn), static_cast<QWidget*>(m_bayar),
          static_cast<QWidget*>(m_sales), static_cast<QWidget*>(m_orderNo)})
        w->installEventFilter(this);
    connect(m_ref, &QLineEdit::returnPressed, this, [this] {
        m_grid->showEditors();
        m_grid->focusEditor(ColKode);
    });
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate& d) { m_dateText->setText(showDate(d)); });
    connect(m_due, &QDateEdit::dateChanged, this, [this](const QDate& d) { m_dueText->setText(showDate(d)); });
    connect(m_pickCustomer, &QPushButton::clicked, this, &Tpenjualan::pickCustomer);
    connect(m_optJual, &QRadioButton::clicked, this, [this] { selectSaleType(SaleType::Direct, true); });
    connect(m_optOrder, &QRadioButton::clicked, this, [this] { selectSaleType(SaleType::FromOrder, true); });
    connect(m_optAdjust, &QRadioButton::clicked, this, [this] { selectSaleType(SaleType::Adjustment, true); });
    connect(m_orderList, &QPushButton::clicked, this, &Tpenjualan::openOrderList);
    connect(m_salesList, &QPushButton::clicked, this, &Tpenjualan::openSalesList);
    connect(m_check3, &QCheckBox::toggled, this, &Tpenjualan::check3Toggled);
    connect(m_optKas, &QRadioButton::clicked, this, [this] { choosePayment(SalePayment::Cash); });
    connect(m_optBank, &QRadioButton::clicked, this, [this] { choosePayment(SalePayment::Bank); });
    connect(m_optBg, &QRadioButton::clicked, this, [this] { choosePayment(SalePayment::Bg); });
    connect(m_pickBankAgain, &QPushButton::clicked, this, &Tpenjualan::pickBank);
    connect(m_unitList, &QListWidget::itemClicked, this, [this] { chooseUnit(false); });
    connect(m_merge, &QPushButton::clicked, this, &Tpenjualan::mergeLines);
    connect(m_cekJumlah, &QPushButton::clicked, this, &Tpenjualan::cekJumlahStok);  // delivery of an order
    connect(m_simpan, &QPushButton::clicked, this, &Tpenjualan::onSimpan);
    connect(m_preview, &QPushButton::clicked, this, &Tpenjualan::onPreview);
    connect(m_cetak, &QPushButton::clicked, this, &Tpenjualan::onCetak);
    connect(m_restore, &QPushButton::clicked, this, &Tpenjualan::onRestorePreview);
    connect(baru, &QPushButton::clicked, this, [this] {
        clear();
        m_ref->setFocus();
        m_ref->selectAll();
    });
    connect(daftar, &QPushButton::clicked, this, [] {
        openScreen(QStringLiteral("Htpenjualan"), [](QWidget* w) {
            if (auto* list = qobject_cast<Htpenjualan*>(w)) list->offerDeliveryNote();
        });
    });
    connect(keluar, &QPushButton::clicked, this, [this] { close(); });

    m_date->setDate(clock::today());
    m_due->setDate(clock::today());
    m_dateText->setText(showDate(m_date->date()));
    m_dueText->setText(showDate(m_due->date()));
    m_ket->setText(QStringLiteral("-"));
    m_ref->setText(QStringLiteral("-"));
}

void Tpenjualan::applyRights() {
    const LoginState& s = loginState();
    const bool maySell = s.allowed(QStringLiteral("CTrJual"));
    m_frame17->setVisible(!maySell);
    m_saleBody->setEnabled(maySell);
    const bool mayPrice = s.allowed(QStringLiteral("EditJual"));
    m_jual->setReadOnly(!mayPrice);
}

void Tpenjualan::switchFrame(const QString& text) {
    QGroupBox* shown = nullptr;
    if (text == QLatin1String("Transaksi Penjualan"))
        shown = m_frame1;
    else if (text == QLatin1String("Order Penjualan"))
        shown = m_frame11;
    else if (text == QLatin1String("Retur Penjualan"))
        shown = m_frame111;
    if (!shown) return;
    if (m_combo1->currentText() != text) m_combo1->setCurrentText(text);
    m_combo2->setCurrentText(QStringLiteral("Kas"));
    for (QGroupBox* f : {m_frame1, m_frame11, m_frame111}) f->setVisible(f == shown);
    if (shown == m_frame1) clear();
    if (shown == m_frame111) m_returnFrame->clearR();
    if (shown == m_frame11) m_orderFrame->clear1();  // sales orders
}

void Tpenjualan::clear() {
    if (m_request != 0) return;  // a line waits for its approval
    m_grid->clearLines();
    m_approvals.clear();
    for (int line = 1; line <= m_grid->rowCount(); ++line) m_grid->setCell(line, ColNo, QString::number(line));
    for (QLineEdit* e : {m_kode, m_nama, m_tkode, m_tnama, m_jumlah, m_sales, m_jual, m_unit, m_orderNo}) e->clear();
    m_unitList->clear();
    m_unitList->setVisible(false);
    m_totals = {};
    for (QLineEdit* e : {m_bayar, m_biaya, m_open, m_overdue, m_limit, m_sisa, m_total, m_grandTotal, m_uangMuka})
        e->setText(QStringLiteral("0"));
    m_ppn->setText(QStringLiteral("0"));
    m_ket->setText(QStringLiteral("-"));
    m_diskon->setText(QStringLiteral("0"));
    for (QWidget* w : {static_cast<QWidget*>(m_label49), static_cast<QWidget*>(m_diskon),
                       static_cast<QWidget*>(m_label50), static_cast<QWidget*>(m_chain)})
        w->setVisible(false);
    m_chain->clear();
    m_combo2->setCurrentText(QStringLiteral("Kas"));
    choosePayment(SalePayment::Cash);
    m_bank = {};
    m_bg = {};
    m_bankName->clear();
    m_bgRest->clear();
    resetDelivery();
    selectSaleType(SaleType::Direct, false);
    m_grid->setRow(1);
    m_simpan->setEnabled(true);
    m_preview->setEnabled(true);
    m_cetak->setEnabled(false);
    m_cekJumlah->setVisible(false);
    if (m_frame14->isVisible()) {
        m_frame14->setEnabled(true);
        const QSignalBlocker quiet(m_check3);
        m_check3->setChecked(false);
    }
}

void Tpenjualan::nomorjual() {
    QString number;
    guarded([&] { number = docNumber(m_db, m_prefix); });
    m_nomor->setText(number);
}

void Tpenjualan::selectSaleType(SaleType type, bool openList) {
    if (type != SaleType::FromOrder &&
        (!m_orderNo->text().isEmpty() || !m_orderLines.isEmpty() || !moneyIsZero(m_totals.uangMuka))) {
        // The order number, its down payment and the rows' links to its lines
        // belong to "Dari Order" only; the lines typed stay.
        m_orderNo->clear();
        m_orderLines.clear();
        m_shortageAccepted = false;
        m_cekJumlah->setVisible(false);
        m_totals.uangMuka = 0;
        htotal();
    }
    m_optJual->setChecked(type == SaleType::Direct);
    m_optOrder->setChecked(type == SaleType::FromOrder);
    m_optAdjust->setChecked(type == SaleType::Adjustment);
    m_prefix = type == SaleType::Adjustment ? QStringLiteral("SA") : QStringLiteral("ST");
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
    if (!ran) return;
    if (flag.size() >= 6 && flag.at(5) == QLatin1Char('0')) {
        showMessage(QStringLiteral(" Maaf keterbatasan Hak Akses... "));
        return;
    }
    openScreen(QStringLiteral("Hopenjualan"));
}

void Tpenjualan::openSalesList() {
    QPointer<Tpenjualan> self(this);
    openScreen(QStringLiteral("Htpenjualan"), [self](QWidget* w) {
        auto* list = qobject_cast<Htpenjualan*>(w);
        if (!list) return;
        list->offerAdjustmentPick([self](const SaleAdjustmentPick& pick) {
            if (!self) return;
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
    if (!m_multiGudang) return PriceOption::HrgCover;
    if (m_levels[0]->isChecked()) return PriceOption::Hpp;
    if (m_levels[2]->isChecked()) return PriceOption::H1;
    if (m_levels[3]->isChecked()) return PriceOption::H2;
    return PriceOption::HrgCover;
}

void Tpenjualan::check3Toggled(bool on) {
    if (!on) return;
    m_levels[0]->setChecked(true);
    if (filledLines() > 0)
        showMessage(QStringLiteral(" Anda sudah melakukan transaksi, lakukan dari awal untuk merubah opsi ini... "));
}

// --- Customer, salesman, item picker -------------------------------------

void Tpenjualan::pickCustomer() {
    QPointer<Tpenjualan> self(this);
    showCustomerPicker(m_db, QStringLiteral("cmdpilih"), [self](const PickedParty& p) {
        if (!self) return Pick::Done;
        CreditView credit;
        if (!guarded([&] { credit = creditView(self->m_db, p.kode, clock::today()); })) return Pick::KeepOpen;
        self->m_kode->setText(p.kode);
        self->m_nama->setText(p.nama);
        self->m_sales->setText(p.nama_sales);
        self->m_limit->setText(formatStandard(p.batas_kredit));
        self->m_open->setText(formatStandard(credit.open));
        self->m_overdue->setText(formatStandard(credit.overdue));
        self->m_ket->setFocus();
        self->m_ket->selectAll();
        return Pick::Done;
    });
}

void Tpenjualan::pickSalesman() {
    QPointer<Tpenjualan> self(this);
    showSalesmanPicker(m_db, QStringLiteral("Command4"), [self](const Salesman& s) {
        if (self) self->m_sales->setText(s.namas);
    });
}

void Tpenjualan::pickItemFor(int line) {
    if (m_request != 0) return;
    QPointer<Tpenjualan> self(this);
    const quint64 key = m_grid->lineKey(line);
    showItemPicker(m_db, QStringLiteral("tjual"), [self, key](const PickedItem& picked) {
        if (!self) return Pick::Done;
        const int at = self->m_grid->lineOf(key);
        if (at == 0 || self->m_request != 0) return Pick::Done;  // the line is gone, or waits for approval
        std::optional<SaleItem> item;
        if (!guarded([&] { item = readSaleItem(self->m_db, picked.kode); }) || !item) return Pick::KeepOpen;
        self->fillLine(at, *item);
        if (at == self->m_grid->row()) self->m_grid->focusEditor(ColJumlah);
        return Pick::Done;
    });
}

// Writes the item into a line: code, name, one small unit at the level's price.
void Tpenjualan::fillLine(int line, const SaleItem& item) {
    const QString price = formatStandard(unitPrice(item, priceLevel(), item.nunit).value_or(0));
    const bool current = line == m_grid->row();
    if (current) {
        m_tkode->setText(item.kode);
        m_tnama->setText(item.nama);
        m_jumlah->setText(QStringLiteral("1"));
        m_unit->setText(item.nunit);
        m_jual->setText(price);
    }
    m_grid->setCell(line, ColKode, item.kode);
    m_grid->setCell(line, ColNama, item.nama);
    m_grid->setCell(line, ColJumlah, QStringLiteral("1"));
    m_grid->setCell(line, ColSatuan, item.nunit);
    m_grid->setCell(line, ColHarga, price);
    m_grid->setCell(line, ColTotal, price);
    m_grid->setCell(line, ColDisc, QString());
    m_grid->setCell(line, ColAsli, price);
    m_approvals.remove(m_grid->lineKey(line));
    if (current) {
        m_chain->clear();
        refillUnitList();
    }
    htotal();
}

// --- Line entry -------------------------------------------------------------

LineGrid::Next Tpenjualan::onEnter(int column) {
    if (m_request != 0) return LineGrid::Next::Stay;
    switch (column) {
        case ColKode: return enterCode();
        case ColNama: return LineGrid::Next::NextEditor;
        case ColJumlah:
            tunit();
            htotal();
            return LineGrid::Next::NextEditor;
        case ColSatuan: return enterUnit();
        case ColHarga: return enterPrice();
        default: return LineGrid::Next::NextEditor;
    }
}

// A cell left without Enter (Tab, a click, the save): the line is looked up
// and recomputed as Enter does, without the picker, the stock or order checks
// and the below-cost request, which belong to Enter and to the save.
bool Tpenjualan::commitCell(int column) {
    switch (column) {
        case ColKode: {
            std::optional<SaleItem> item;
            if (!guarded([&] { item = lookUpSaleItem(m_db, m_tkode->text(), m_barcode); })) return false;
            if (!item || !item->active()) return false;
            fillLine(m_grid->row(), *item);
            return true;
        }
        case ColJumlah:
        case ColSatuan:
            tunit();
            htotal();
            return true;
        case ColHarga:
            if (m_diskon->isVisible()) {
                // The discount is being worked out: the total follows the
                // price shown, the chain stays open.
                const int line = m_grid->row();
                m_grid->setCell(
                    line, ColTotal,
                    formatStandard(parseStandardOr(m_jumlah->text(), 0) * parseStandardOr(m_jual->text(), 0)));
            } else {
                commitCurrentLine();
            }
            htotal();
            return true;
        default: return true;
    }
}

LineGrid::Next Tpenjualan::enterCode() {
    std::optional<SaleItem> item;
    if (!guarded([&] { item = lookUpSaleItem(m_db, m_tkode->text(), m_barcode); })) return LineGrid::Next::Stay;
    if (!item) {
        pickItemFor(m_grid->row());
        return LineGrid::Next::Stay;
    }
    if (!item->active()) {
        showMessage(QStringLiteral("Status barang TIDAK AKTIF"), pesan());
        return LineGrid::Next::Stay;
    }
    fillLine(m_grid->row(), *item);
    return LineGrid::Next::NextEditor;
}

void Tpenjualan::tunit() {
    const int line = m_grid->row();
    std::optional<SaleItem> item;
    if (!lineStep(QStringLiteral("-2- Ada kesalahan proses, silahkan ulangi..."),
                  [&] { item = readSaleItem(m_db, m_tkode->text()); }))
        return;
    if (!item) return;
    if (const auto price = unitPrice(*item, priceLevel(), m_unit->text())) {
        m_jual->setText(formatStandard(*price));
        m_grid->setCell(line, ColHarga, formatStandard(*price));
    }
    const double qty = parseStandardOr(m_jumlah->text(), 0);
    m_grid->setCell(line, ColTotal, formatStandard(qty * parseStandardOr(m_jual->text(), 0)));
}

LineGrid::Next Tpenjualan::enterUnit() {
    m_unitList->setVisible(false);
    if (saleType() != SaleType::FromOrder && m_stockLimited)
        return cekstok() ? LineGrid::Next::NextEditor : LineGrid::Next::Stay;
    if (saleType() == SaleType::FromOrder) return cekorder() ? LineGrid::Next::NextEditor : LineGrid::Next::Stay;
    tunit();
    htotal();
    return LineGrid::Next::NextEditor;
}

bool Tpenjualan::cekstok() {
    std::optional<SaleItem> item;
    if (!lineStep(QStringLiteral(" -3- Ada kesalahan proses, silahkan di ulangi...... "),
                  [&] { item = readSaleItem(m_db, m_tkode->text()); }) ||
        !item)
        return false;
    const double wanted = smallUnits(*item, m_unit->text(), parseStandardOr(m_jumlah->text(), 0));
    if (wanted > item->jumlah_akhir && !moneyEquals(wanted, item->jumlah_akhir)) {
        showMessage(QStringLiteral("Jumlah pengambilan melebihi stok yang tersedia!"), pesan());
        m_jumlah->setText(QStringLiteral("1"));
        m_unit->setText(item->nunit);
        tunit();
        htotal();
        m_jumlah->setFocus();
        m_jumlah->selectAll();
        return false;
    }
    tunit();
    htotal();
    return true;
}

void Tpenjualan::refillUnitList() {
    m_unitList->clear();
    std::optional<SaleItem> item;
    if (!lineStep(QStringLiteral(" -6- Ada kesalahan proses, silahkan ulangi..."),
                  [&] { item = readSaleItem(m_db, m_tkode->text()); }))
        return;
    if (!item) return;
    m_unitList->addItem(item->nunit);
    if (item->bunit.trimmed().compare(item->nunit.trimmed(), Qt::CaseInsensitive) != 0)
        m_unitList->addItem(item->bunit);
}

void Tpenjualan::showUnitList() {
    refillUnitList();
    if (m_unitList->count() == 0) return;
    const QRect at = m_unit->geometry();
    m_unitList->setGeometry(at.x(), at.bottom() + 1, qMax(at.width(), 100), 2 * at.height() + 6);
    m_unitList->setCurrentRow(0);
    for (int i = 0; i < m_unitList->count(); ++i)
        if (m_unitList->item(i)->text() == m_unit->text()) m_unitList->setCurrentRow(i);
    m_unitList->setVisible(true);
    m_unitList->raise();
    m_unitList->setFocus();
}

void Tpenjualan::chooseUnit(bool viaEnter) {
    if (QListWidgetItem* it = m_unitList->currentItem()) m_unit->setText(it->text());
    m_unitList->setVisible(false);
    if (viaEnter) {
        if (enterUnit() == LineGrid::Next::NextEditor) m_grid->focusEditor(ColHarga);
        return;
    }
    tunit();
    htotal();
    m_grid->focusEditor(ColSatuan);
}

void Tpenjualan::toggleDiscount() {
    if (m_jual->isReadOnly()) return;
    if (m_diskon->isVisible()) {
        m_diskon->setText(QStringLiteral("0"));
        for (QWidget* w :
             {static_cast<QWidget*>(m_label49), static_cast<QWidget*>(m_diskon), static_cast<QWidget*>(m_label50)})
            w->setVisible(false);
        m_grid->focusEditor(ColHarga);
        return;
    }
    // The chain starts again from the price before discounts.
    m_jual->setText(m_grid->cell(m_grid->row(), ColAsli));
    m_chain->clear();
    for (QWidget* w : {static_cast<QWidget*>(m_label49), static_cast<QWidget*>(m_diskon),
                       static_cast<QWidget*>(m_label50), static_cast<QWidget*>(m_chain)})
        w->setVisible(true);
    m_diskon->setText(QStringLiteral("0"));
    m_diskon->setFocus();
    m_diskon->selectAll();
}

void Tpenjualan::applyDiscountBox() {
    const QString typed = m_diskon->text().trimmed();
    const auto percent = parseStandard(typed);
    if (!percent || *percent == 0) return;
    const DiscountStep step = applyDiscount(parseStandardOr(m_jual->text(), 0), m_chain->text(), *percent, typed);
    m_jual->setText(formatStandard(step.price));
    m_chain->setText(step.chain);
    m_diskon->setText(QStringLiteral("0"));
    m_diskon->selectAll();
}

LineGrid::Next Tpenjualan::enterPrice() {
    std::optional<SaleItem> item;
    if (!lineStep(QStringLiteral("-1- Ada kesalahan proses, silahkan ulangi .. "),
                  [&] { item = readSaleItem(m_db, m_tkode->text()); }))
        return LineGrid::Next::Stay;
    if (!item) {
        showMessage(QStringLiteral(" kode barang salah ..."));
        return LineGrid::Next::Stay;
    }
    const double price = parseStandardOr(m_jual->text(), 0);
    if (m_cekHarga && belowCost(*item, m_unit->text(), price)) {
        askApproval(*item);
        return LineGrid::Next::Stay;
    }
    commitCurrentLine();
    return LineGrid::Next::NextLine;
}

// Columns 5 to 8 of the current line as a committed line has them; the grid
// then writes the editors into columns 1 to 5 and moves on.
void Tpenjualan::commitCurrentLine() {
    const int line = m_grid->row();
    const QString price = formatStandard(parseStandardOr(m_jual->text(), 0));
    m_jual->setText(price);
    m_grid->setCell(line, ColHarga, price);
    m_grid->setCell(line, ColTotal, formatStandard(parseStandardOr(m_jumlah->text(), 0) * parseStandardOr(price, 0)));
    m_grid->setCell(line, ColDisc, m_chain->text());
    if (m_chain->text().isEmpty()) m_grid->setCell(line, ColAsli, price);
    m_chain->clear();
    m_diskon->setText(QStringLiteral("0"));
    for (QWidget* w : {static_cast<QWidget*>(m_label49), static_cast<QWidget*>(m_diskon),
                       static_cast<QWidget*>(m_label50), static_cast<QWidget*>(m_chain)})
        w->setVisible(false);
}

void Tpenjualan::resetPriceToLevel() {
    // No discount chain belongs to the price put back.
    m_chain->clear();
    m_diskon->setText(QStringLiteral("0"));
    for (QWidget* w : {static_cast<QWidget*>(m_label49), static_cast<QWidget*>(m_diskon),
                       static_cast<QWidget*>(m_label50), static_cast<QWidget*>(m_chain)})
        w->setVisible(false);
    std::optional<SaleItem> item;
    guarded([&] { item = readSaleItem(m_db, m_tkode->text()); });
    if (item) {
        // The level's price of the line's own unit (a box line gets a box price).
        const auto price = unitPrice(*item, priceLevel(), m_unit->text());
        m_jual->setText(formatStandard(price.value_or(item->harga_jual)));
    }
    m_grid->focusEditor(ColHarga);
    m_jual->selectAll();
}

// --- Below-cost approval ------------------------------------------------------

void Tpenjualan::lockEditors(bool locked) {
    for (QWidget* w : {static_cast<QWidget*>(m_tkode), static_cast<QWidget*>(m_tnama), static_cast<QWidget*>(m_jumlah),
                       static_cast<QWidget*>(m_unit), static_cast<QWidget*>(m_jual), static_cast<QWidget*>(m_diskon),
                       static_cast<QWidget*>(m_unitList)})
        w->setEnabled(!locked);
    if (auto* remove = m_grid->findChild<QPushButton*>(QStringLiteral("tombol")))
        remove->setEnabled(!locked && m_grid->row() <= m_grid->lastLine());
    m_grid->viewport()->setEnabled(!locked);
    m_merge->setEnabled(!locked);
}

void Tpenjualan::askApproval(const SaleItem& item) {
    m_asked = belowCostRequestFor(item, m_unit->text(), parseStandardOr(m_jual->text(), 0),
                                  parseStandardOr(m_jumlah->text(), 0), m_kode->text(), m_nama->text());
    m_requestLine = m_grid->lineKey(m_grid->row());
    lockEditors(true);
    retryApproval();
}

void Tpenjualan::retryApproval() {
    std::optional<qint64> id;
    if (!guarded([&] { id = submitBelowCostRequest(m_db, m_asked, loginState().userId); })) return;
    if (!id) {
        if (!m_busy) {
            m_busy = new Konfirmasi2(m_db, this);
            m_busy->show();
        }
        return;
    }
    const bool retried = m_busy != nullptr;
    if (m_busy) m_busy->finish();
    m_request = *id;
    m_wait = new Konfirmasi(this, retried);
    m_wait->show();
}

void Tpenjualan::approvalAnswered() {
    std::optional<BelowCostRequest> answer;
    if (!guarded([&] { answer = readBelowCostRequest(m_db, m_request); })) return;
    if (answer && answer->status == QLatin1String("k")) return;  // still waiting
    const qint64 id = m_request;
    guarded([&] { withdrawBelowCostRequest(m_db, id); });
    finishApproval();
    const int line = m_grid->lineOf(m_requestLine);
    if (!answer || line != m_grid->row()) {
        if (!answer)
            showMessage(QStringLiteral("Permintaan konfirmasi ini sudah tidak ada lagi (sudah dihapus). "
                                       "Harga dikembalikan."),
                        pesan());
        resetPriceToLevel();
        return;
    }
    if (answer->status != QLatin1String("y")) {
        resetPriceToLevel();
        return;
    }
    // Exactly what was allowed: the price, quantity and unit of the request.
    m_jual->setText(formatStandard(answer->hargaJual));
    m_jumlah->setText(formatQuantity(answer->jumlah));
    m_unit->setText(answer->satuan);
    m_approvals.insert(m_requestLine, LineApproval{id, answer->kode, answer->satuan, answer->hargaJual,
                                                   answer->penyetuju, answer->jumlah});
    commitCurrentLine();
    m_grid->commitLine();
}

void Tpenjualan::approvalAbandoned() {
    if (m_request != 0) {
        const qint64 id = m_request;
        guarded([&] { withdrawBelowCostRequest(m_db, id); });
    }
    finishApproval();
    resetPriceToLevel();
}

void Tpenjualan::finishApproval() {
    m_request = 0;
    if (m_wait) m_wait->finish();
    if (m_busy) m_busy->finish();
    m_wait = nullptr;
    m_busy = nullptr;
    lockEditors(false);
}

LineApproval Tpenjualan::approvalOf(int line) const {
    for (auto it = m_approvals.constBegin(); it != m_approvals.constEnd(); ++it)
        if (m_grid->lineOf(it.key()) == line) return it.value();
    return {};
}

// --- Totals and payment ---------------------------------------------------------

double Tpenjualan::cellNumber(int line, int column) const { return parseStandardOr(m_grid->cell(line, column), 0); }

// Filled lines: the committed ones, and the line being typed once an item
// is in it.
int Tpenjualan::filledLines() const {
    const int row = m_grid->row();
    if (row > m_grid->count() && !m_grid->cell(row, ColKode).trimmed().isEmpty()) return row;
    return m_grid->count();
}

void Tpenjualan::htotal() {
    for (int line = 1; line <= m_grid->rowCount(); ++line)
        if (m_grid->cell(line, ColNo).isEmpty()) m_grid->setCell(line, ColNo, QString::number(line));
    std::vector<double> totals;
    for (int line = 1; line <= filledLines(); ++line) totals.push_back(cellNumber(line, ColTotal));
    const double goods = goodsTotal(totals);
    // Freight and VAT follow their percentages only when the goods total
    // changes: an amount typed by hand stays until then.
    if (!moneyEquals(goods, m_totals.total))
        setGoodsTotal(m_totals, goods, m_vatPercent, m_freightPercent);
    else
        recompute(m_totals);
    showTotals();
}

void Tpenjualan::showTotals() {
    m_total->setText(formatStandard(m_totals.total));
    m_biaya->setText(formatStandard(m_totals.biaya));
    m_ppn->setText(formatStandard(m_totals.ppn));
    m_grandTotal->setText(formatStandard(m_totals.totals));
    m_uangMuka->setText(formatStandard(m_totals.uangMuka));
    m_bayar->setText(formatStandard(m_totals.bayar));
    m_sisa->setText(formatStandard(m_totals.sisa));
}

void Tpenjualan::freightEntered() {
    if (const auto v = parseStandard(m_biaya->text())) setFreight(m_totals, *v);
    showTotals();
}

void Tpenjualan::vatEntered() {
    if (const auto v = parseStandard(m_ppn->text())) setVat(m_totals, *v);
    showTotals();
}

bool Tpenjualan::paymentEntered() {
    if (m_bayar->text().trimmed().isEmpty()) m_bayar->setText(QStringLiteral("0"));
    const auto paid = parseStandard(m_bayar->text());
    if (!paid) {
        showTotals();
        return false;
    }
    const QString refusal = paymentRefusal(m_totals, *paid);
    if (!refusal.isEmpty()) {
        showTotals();  // the payment before stays
        showMessage(refusal, pesan());
        m_bayar->setFocus();
        m_bayar->selectAll();
        return false;
    }
    m_totals.bayar = roundMoney(*paid);
    recompute(m_totals);
    showTotals();
    return true;
}

SalePayment Tpenjualan::payWay() const {
    if (m_optBank->isChecked()) return SalePayment::Bank;
    if (m_optBg->isChecked()) return SalePayment::Bg;
    if (m_optKas->isChecked()) return SalePayment::Cash;
    return SalePayment::None;
}

void Tpenjualan::choosePayment(SalePayment way) {
    if (m_settingPayment) return;
    m_settingPayment = true;
    const QString text = way == SalePayment::Bank ? QStringLiteral("Bank")
                         : way == SalePayment::Bg ? QStringLiteral("BG")
                                                  : QStringLiteral("Kas");
    if (m_combo2->currentText() != text) m_combo2->setCurrentText(text);
    m_settingPayment = false;
    switch (way) {
        case SalePayment::None:
        case SalePayment::Cash:
            m_optKas->setChecked(true);
            m_frame12->setVisible(false);
            m_frame20->setVisible(false);
            break;
        case SalePayment::Bank:
            m_optBank->setChecked(true);
            pickBank();
            break;
        case SalePayment::Bg:
            if (moneyIsZero(m_totals.bayar)) {
                showMessage(QStringLiteral("Isi dulu jumlah bayar !"), pesan());
                choosePayment(SalePayment::Cash);
                return;
            }
            m_optBg->setChecked(true);
            m_frame12->setVisible(false);
            m_frame20->setVisible(true);
            openBgDialog();
            break;
    }
}

void Tpenjualan::pickBank() {
    QPointer<Tpenjualan> self(this);
    Dbank* picker = showBankPicker(m_db, QStringLiteral("Command4"), [self](const BankRecord& bank) {
        if (!self) return;
        self->m_bank = chosenBankOf(bank);
        self->m_bankName->setText(bank.nama);
        self->m_frame12->setVisible(true);
        self->m_frame20->setVisible(false);
    });
    // Chosen from the payment options, the picker must come to the front
    // and take the keys, not stay behind this window.
    bringToFront(picker, picker ? picker->list() : nullptr);
}

void Tpenjualan::openBgDialog() {
    // Every use starts from empty BG data: nothing of an earlier cheque stays.
    m_bg = {};
    m_bgRest->setText(QStringLiteral("0.00"));
    if (m_bgDialog) m_bgDialog->close();
    QPointer<Tpenjualan> self(this);
    BgDialogHooks hooks;
    hooks.confirmed = [self](const BgDraft& draft) {
        if (!self) return;
        self->m_bg = draft;
        self->m_grid->showEditors();
        self->m_grid->focusEditor(ColKode);
    };
    hooks.mirror = [self](const QString&, const QString& sisaBayar) {
        if (self) self->m_bgRest->setText(sisaBayar);
    };
    m_bgDialog = showBgReceiveDialog(m_db, this, m_totals.bayar, std::move(hooks));
    bringToFront(m_bgDialog, m_bgDialog ? m_bgDialog->focusWidget() : nullptr);
}

// --- Merge ----------------------------------------------------------------------

std::vector<SaleGridLine> Tpenjualan::lines() const {
    std::vector<SaleGridLine> out;
    for (int line = 1; line <= filledLines(); ++line) {
        SaleGridLine l;
        l.kode = m_grid->cell(line, ColKode);
        l.nama = m_grid->cell(line, ColNama);
        l.jumlah = cellNumber(line, ColJumlah);
        l.satuan = m_grid->cell(line, ColSatuan);
        l.harga = cellNumber(line, ColHarga);
        l.total = cellNumber(line, ColTotal);
        l.disc = m_grid->cell(line, ColDisc);
        l.hargaAsli = cellNumber(line, ColAsli);
        out.push_back(l);
    }
    return out;
}

void Tpenjualan::mergeLines() {
    if (m_request != 0) return;
    const std::vector<SaleGridLine> before = lines();
    if (before.empty()) {
        showMessage(nothingToMergeText());
        return;
    }
    std::vector<LineApproval> approvals;
    for (int line = 1; line <= int(before.size()); ++line)
        if (LineApproval a = approvalOf(line); a.requestId != 0) approvals.push_back(a);
    guarded([&] { storeUnmergedSaleLines(m_db, m_nomor->text(), saleDocument().lines); });
    const std::vector<SaleGridLine> merged = bx::mergeLines(before);
    m_grid->clearLines();
    m_approvals.clear();
    for (const SaleGridLine& l : merged) {
        const int line = m_grid->row();
        m_grid->setCell(line, ColTotal, formatStandard(l.total));
        m_grid->setCell(line, ColDisc, l.disc);
        m_grid->setCell(line, ColAsli, formatStandard(l.hargaAsli));
        m_tkode->setText(l.kode);
        m_tnama->setText(l.nama);
        m_jumlah->setText(formatQuantity(l.jumlah));
        m_unit->setText(l.satuan);
        m_jual->setText(formatStandard(l.harga));
        for (const LineApproval& a : approvals)
            if (a.covers(l.kode, l.satuan, l.harga, l.jumlah)) m_approvals.insert(m_grid->lineKey(line), a);
        m_grid->commitLine();
    }
    for (int line = 1; line <= m_grid->rowCount(); ++line) m_grid->setCell(line, ColNo, QString::number(line));
    htotal();
}

SaleDocument Tpenjualan::saleDocument() const {
    SaleDocument doc;
    doc.nomor = m_nomor->text();
    doc.type = saleType();
    doc.tanggal = m_date->date();
    doc.jatuhTempo = m_due->date();
    doc.kodePelanggan = m_kode->text();
    doc.namaPelanggan = m_nama->text();
    doc.sales = m_sales->text();
    doc.keterangan = m_ket->text();
    doc.noRef = m_ref->text();
    doc.noSo = m_orderNo->text();
    doc.adjustedSale = m_sourceNo->text();
    const std::vector<SaleGridLine> grid = lines();
    for (int i = 0; i < int(grid.size()); ++i) {
        const SaleGridLine& g = grid[size_t(i)];
        SaleLine line;
        line.kode = g.kode;
        line.nama = g.nama;
        line.jumlah = g.jumlah;
        line.satuan = g.satuan;
        line.harga = g.harga;
        line.total = g.total;
        line.disc = g.disc;
        line.hargaasli = g.hargaAsli;
        const LineApproval a = approvalOf(i + 1);
        if (a.requestId != 0) line.approval = PriceApproval{a.kode, a.satuan, a.harga, a.approvedBy, a.jumlah};
        line.orderLineId = orderLineIdOf(i + 1);
        doc.lines.push_back(line);
    }
    doc.total = m_totals.total;
    doc.biayaKirim = m_totals.biaya;
    doc.ppn = m_totals.ppn;
    doc.totals = m_totals.totals;
    doc.uangMuka = m_totals.uangMuka;
    doc.tjumlah = m_totals.bayar;
    doc.sisa = m_totals.sisa;
    doc.payment = payWay();
    doc.bank = m_bank;
    doc.bg = m_bg;
    doc.toOtherWarehouse = m_frame14->isVisible() && m_check3->isChecked();
    doc.userId = loginState().userId;
    return doc;
}

// --- Keys -------------------------------------------------------------------------

bool Tpenjualan::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_sales) {
        pickSalesman();
        return true;
    }
    if (event->type() == QEvent::FocusOut && watched == m_bayar && m_bayar->isVisible()) {
        paymentEntered();
        return false;
    }
    if (event->type() == QEvent::FocusOut && watched == m_jumlah && !m_tkode->text().trimmed().isEmpty() &&
        m_jumlah->text().trimmed().isEmpty() && m_request == 0) {
        m_jumlah->setText(QStringLiteral("0"));
        showMessage(QStringLiteral("jumlah harus diisi ..."));
        QTimer::singleShot(0, m_jumlah, [box = QPointer<QLineEdit>(m_jumlah)] {
            if (!box) return;
            box->setFocus();
            box->selectAll();
        });
        return false;
    }
    if (event->type() == QEvent::FocusOut && watched == m_unitList) {
        m_unitList->setVisible(false);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);

    if (watched == m_tkode && key->text() == QLatin1String("/")) {
        m_bayar->setFocus();
        m_bayar->selectAll();
        return true;
    }
    if (watched == m_orderNo && isEnter(key)) {
        m_kode->setFocus();
        return true;
    }
    if (watched == m_jumlah) {
        if (refusedKey(key, QStringLiteral(".-"))) return true;
        return false;
    }
    if (watched == m_unit && key->key() == Qt::Key_Down) {
        showUnitList();
        return true;
    }
    if (watched == m_unitList && isEnter(key)) {
        chooseUnit(true);
        return true;
    }
    if (watched == m_jual) {
        if (key->text().compare(QLatin1String("d"), Qt::CaseInsensitive) == 0) {
            toggleDiscount();
            return true;
        }
        return m_jual->isReadOnly() ? false : refusedKey(key, QStringLiteral(".-"));
    }
    if (watched == m_diskon) {
        if (isEnter(key)) {
            applyDiscountBox();
            return true;
        }
        if (key->key() == Qt::Key_Escape || key->text().compare(QLatin1String("d"), Qt::CaseInsensitive) == 0) {
            toggleDiscount();
            return true;
        }
        return refusedKey(key, QStringLiteral(".-"));
    }
    if (watched == m_biaya || watched == m_ppn) {
        if (isEnter(key)) {
            watched == m_biaya ? freightEntered() : vatEntered();
            focusNextChild();
            return true;
        }
        return refusedKey(key, QStringLiteral("-"));
    }
    if (watched == m_bayar) {
        if (isEnter(key)) {
            if (paymentEntered()) focusNextChild();
            return true;
        }
        return refusedKey(key, QStringLiteral(".-"));
    }
    return QWidget::eventFilter(watched, event);
}

void Tpenjualan::closeEvent(QCloseEvent* event) {
    if (m_request != 0) {
        const qint64 id = m_request;
        guarded([&] { withdrawBelowCostRequest(m_db, id); });
        finishApproval();
    }
    QWidget::closeEvent(event);
}

// --- Save, preview, print: wired by the sale's save ---------------------------------

void Tpenjualan::onSimpan() {
    if (m_request != 0) return;  // a line waits for its approval
    // The line being typed is committed as Enter would: the save stores the
    // lines as the screen shows them.
    if (!m_grid->commitPending()) return;
    const SaleDocument doc = saleDocument();
    // Every refusal comes before anything on the screen changes.
    if (!guarded([&] { checkSale(m_db, doc); })) return;
    // The save starts writing: the multi-warehouse choices are fixed from now.
    const bool multi = m_frame14->isVisible();
    if (multi) m_frame14->setEnabled(false);
    SavedSale saved;
    if (!guarded([&] { saved = saveSale(m_db, doc); })) {
        // Nothing was written: the sale can be changed and saved again.
        if (multi) m_frame14->setEnabled(true);
        return;
    }
    // The number stored, formed by the save (another workstation may have
    // taken the one shown).
    m_nomor->setText(saved.nomor);
    m_grid->markSaved();
    showMessage(sale_message::Saved, QStringLiteral("Pesan"));
    m_simpan->setEnabled(false);
    m_preview->setEnabled(false);
    m_cetak->setEnabled(true);
    m_cetak->setFocus();
    if (doc.toOtherWarehouse &&
        ask(QStringLiteral(" Transfer ke database lain ?"), QStringLiteral("Konfirmasi")) == Answer::Yes &&
        screenRegistered(QStringLiteral("pilihdata"))) {
        openScreen(QStringLiteral("pilihdata"), [nomor = saved.nomor](QWidget* w) {
            if (auto* chooser = qobject_cast<Pilihdata*>(w)) chooser->offerTransfer(nomor);
        });
    }
}

void Tpenjualan::onPreview() {
    if (m_request != 0) return;
    if (!m_grid->commitPending()) return;
    const SaleDocument doc = saleDocument();
    if (!guarded([&] { checkSalePreview(doc); })) return;
    if (doc.lines.empty()) {
        if (ask(sale_preview_message::AskRestore, QStringLiteral("Konfirmasi")) == Answer::Yes)
            onRestorePreview();
        else
            showMessage(sale_preview_message::NoTransaction);
        return;
    }
    SaleInvoiceOptions options;
    options.notaMutasi = doc.toOtherWarehouse;
    options.userName = loginState().userName;
    options.dueDateText = m_dueText->text();
    options.vatText = m_ppn->text();
    guarded([&] {
        try {
            storeSalePreview(m_db, doc);
            SaleInvoicePrint p = salePreviewPrint(m_db, options);
            report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
        } catch (const ValidationError&) {
            throw;
        } catch (const AppError& e) {
            throw RuleError(e.text(), sale_preview_message::FailureTitle, MessageIcon::Warning);
        }
    });
}

void Tpenjualan::onCetak() {
    const QString nomor = m_nomor->text().trimmed();
    SaleInvoiceOptions options;
    options.notaMutasi = m_frame14->isVisible() && m_check3->isChecked();
    options.userName = loginState().userName;
    guarded([&] {
        SaleInvoicePrint p = saleInvoicePrint(m_db, nomor, options);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    });
}

void Tpenjualan::onRestorePreview() {
    if (m_request != 0) return;
    std::vector<SaleLine> back;
    if (!guarded([&] { back = lastPreviewLines(m_db); })) return;
    if (back.empty()) {
        showMessage(sale_preview_message::NothingStored);
        return;
    }
    // Lines typed meanwhile are replaced only when the user says so.
    if (!lines().empty() && ask(sale_preview_message::AskRestore, QStringLiteral("Konfirmasi")) != Answer::Yes) return;
    m_grid->clearLines();
    m_approvals.clear();
    for (const SaleLine& l : back) {
        const int line = m_grid->row();
        m_grid->setCell(line, ColTotal, formatStandard(l.total));
        m_grid->setCell(line, ColDisc, l.disc);
        m_grid->setCell(line, ColAsli, formatStandard(l.hargaasli));
        m_tkode->setText(l.kode);
        m_tnama->setText(l.nama);
        m_jumlah->setText(formatQuantity(l.jumlah));
        m_unit->setText(l.satuan);
        m_jual->setText(formatStandard(l.harga));
        m_grid->commitLine();
    }
    for (int line = 1; line <= m_grid->rowCount(); ++line) m_grid->setCell(line, ColNo, QString::number(line));
    htotal();
    onPreview();
}

}  // namespace bx
