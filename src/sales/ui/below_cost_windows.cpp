/*
 * Builds the three always-on-top windows of the below-cost price approval. Konfirmasi and
 * Konfirmasi2 belong to the Tpenjualan screen that asked: their buttons call back into it
 * (approvalAnswered, retryApproval), and any close not made through finish() reports
 * approvalAbandoned exactly once. Cekhpp is the supervisor's side. It reads the single waiting
 * request once, when it is built, fills read-only boxes and a grid from it, and shows the loss.
 * Each answer is written with the request's id, the chosen date and the login name, after which
 * the window closes.
 */
#include "sales/ui/below_cost_windows.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/message_box.h"
#include "sales/ui/tpenjualan.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// Qt::Window makes each window a separate top-level window even with the sales screen as parent,
// so it is still destroyed with that parent. The hint keeps it above the other windows.
constexpr Qt::WindowFlags kOnTop = Qt::Window | Qt::WindowStaysOnTopHint;

// Shown when answerBelowCostRequest returns false, meaning the request it names no longer exists
// and the answer changed nothing.
QString requestGoneText() {
    return QStringLiteral(
        "Permintaan konfirmasi ini sudah tidak ada lagi (sudah ditarik atau dihapus). "
        "Tidak ada yang disimpan.");
}

}  // namespace

// m_screen is a QPointer, so if the sales screen is destroyed first, the button and closeEvent
// skip their calls instead of touching a dead object. compact hides only the Label1 warning; the
// waiting instructions below always show.
Konfirmasi::Konfirmasi(Tpenjualan* screen, bool compact) : QWidget(screen, kOnTop), m_screen(screen) {
    setObjectName(QStringLiteral("konfirmasi"));
    setWindowTitle(QStringLiteral("Konfirmasi"));
    // Every close path (finish, Esc, title bar) deletes the window, so it is built afresh for each
    // request.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("Harga tersebut dibawah harga rata-rata.        Konfirmasikan terlebih dahulu !! "), this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    text->setVisible(!compact);
    layout->addWidget(text);
    // What the window waits for, also in its compact form: a clerk left
    // with a lone button does not know whom to ask or how to get out.
    auto* waiting = new QLabel(QStringLiteral("Menunggu jawaban atasan lewat menu \"Konfirmasi Harga\" "
                                              "(di komputer mana saja).\n"
                                              "Sesudah dijawab, tekan \"OK, sudah di konfirmasi\".\n"
                                              "Esc: batalkan permintaan, harga kembali ke harga jual."),
                               this);
    waiting->setObjectName(QStringLiteral("lblTunggu"));
    waiting->setWordWrap(true);
    layout->addWidget(waiting);
    auto* ok = new QPushButton(QStringLiteral("OK, sudah di konfirmasi"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(ok);
    // The button only reports to the screen and does not close anything itself; the window stays
    // open until the screen calls finish() or it is closed some other way.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (m_screen) m_screen->approvalAnswered();
    });
    // Escape leaves it as closing it does: the request is withdrawn.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut fires only while focus is inside this window, not from the sales screen behind
    // it.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // close() goes through closeEvent, so Esc withdraws the request exactly as the title-bar close
    // does.
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Being the default button and the focus proxy, OK is what Enter presses when the window gets
    // focus.
    ok->setDefault(true);
    setFocusProxy(ok);
}

void Konfirmasi::finish() {
    // The flag is set before close() so that closeEvent treats this as a taken answer and does not
    // report abandonment.
    m_finished = true;
    close();
}

void Konfirmasi::closeEvent(QCloseEvent* event) {
    // The flag is set before approvalAbandoned runs, so a second close event, for example one
    // caused by the screen's own handling, cannot report the withdrawal twice.
    if (!m_finished && m_screen) {
        m_finished = true;
        m_screen->approvalAbandoned();
    }
    event->accept();
}

// Follows the same finish/closeEvent pattern as Konfirmasi: retry hands control back to the
// screen, and an unfinished close abandons the request.
Konfirmasi2::Konfirmasi2(Database& db, Tpenjualan* screen) : QWidget(screen, kOnTop), m_db(db), m_screen(screen) {
    setObjectName(QStringLiteral("konfirmasi2"));
    setWindowTitle(QStringLiteral("Pesan"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* text =
        new QLabel(QStringLiteral("Harga tersebut dibawah harga rata-rata.  User lain sedang melakukan "
                                  "konfirmasi harga. Tunggu beberapa saat lagi untuk melakukan konfirmasi ....."),
                   this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* retry = new QPushButton(QStringLiteral("Mencoba Konfirmasi"), this);
    retry->setObjectName(QStringLiteral("Command1"));
    m_clear = new QPushButton(QStringLiteral("Hapus Data konfirmasi yang lain"), this);
    m_clear->setObjectName(QStringLiteral("Command2"));
    // The clear button stays hidden until Space is pressed; see eventFilter.
    m_clear->setVisible(false);
    layout->addWidget(retry);
    layout->addWidget(m_clear);
    // The filter sits on both the retry button and the window, so Space works wherever the focus
    // is. Because the filter eats the key, Space never clicks the focused retry button.
    retry->installEventFilter(this);
    installEventFilter(this);
    connect(retry, &QPushButton::clicked, this, [this] {
        if (m_screen) m_screen->retryApproval();
    });
    connect(m_clear, &QPushButton::clicked, this, &Konfirmasi2::clearOthers);
}

void Konfirmasi2::finish() {
    m_finished = true;
    close();
}

bool Konfirmasi2::eventFilter(QObject* watched, QEvent* event) {
    // Any Space press, repeated or not, only shows m_clear. Returning true stops the key from
    // reaching its target, and every other event passes through unchanged.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        m_clear->setVisible(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Konfirmasi2::clearOthers() {
    // Another clerk's request belongs to his sale: only a user who may
    // approve prices drops it, and only after a question.
    if (!actionAllowed(Action::ClearBelowCostRequests, loginState().flag)) {
        showMessage(QStringLiteral(" Maaf keterbatasan Hak Akses... "));
        return;
    }
    if (!askDestructive(QStringLiteral("Hapus permintaan konfirmasi harga yang sedang menunggu ?"),
                        QStringLiteral("Konfirmasi")))
        return;
    // The button is hidden again only if clearBelowCostRequests returns without throwing, since
    // both steps sit in the same block.
    guarded([&] {
        clearBelowCostRequests(m_db);
        m_clear->setVisible(false);
    });
}

void Konfirmasi2::closeEvent(QCloseEvent* event) {
    if (!m_finished && m_screen) {
        m_finished = true;
        m_screen->approvalAbandoned();
    }
    event->accept();
}

// Unlike the clerk's windows, this one needs no sales screen and may have no parent at all.
Cekhpp::Cekhpp(Database& db, QWidget* parent) : QWidget(parent, kOnTop), m_db(db) {
    setObjectName(QStringLiteral("cekhpp"));
    setWindowTitle(QStringLiteral("Konfirmasi Penjualan dibawah HPP"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Konfirmasi Harga Jual Barang"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    heading->setFont(big);
    layout->addWidget(heading);

    auto* sale = new QGroupBox(QStringLiteral("Konfirmasi Penjualan"), this);
    auto* g = new QGridLayout(sale);
    // Each box is read-only and cannot take focus, and it is stored under its own number. Numbers
    // 1 to 11 are used and index 0 stays null. The numbers do not follow screen position: quantity
    // is box 6 and price is box 5.
    auto box = [this](int n) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Text%1").arg(n));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        m_box[n] = e;
        return e;
    };
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Pelanggan Anda"), sale), r, 0);
    g->addWidget(box(1), r, 1);
    g->addWidget(new QLabel(QStringLiteral("Kode Pelanggan"), sale), r, 2);
    // The post-increment moves to the next grid row after the fourth column is filled.
    g->addWidget(box(2), r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Ingin Membeli"), sale), r, 0);
    g->addWidget(box(3), r, 1);
    g->addWidget(new QLabel(QStringLiteral("Kode Barang"), sale), r, 2);
    g->addWidget(box(4), r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Sebanyak"), sale), r, 0);
    auto* qty = new QHBoxLayout;
    qty->addWidget(box(6));
    m_unit = new QLabel(sale);
    m_unit->setObjectName(QStringLiteral("Label8"));
    qty->addWidget(m_unit);
    g->addLayout(qty, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Dengan Harga Rp"), sale), r, 2);
    g->addWidget(box(5), r++, 3);
    layout->addWidget(sale);

    auto* info = new QGroupBox(QStringLiteral("Informasi mengenai barang ini"), this);
    auto* gi = new QGridLayout(info);
    gi->addWidget(new QLabel(QStringLiteral("Jumlah yang Anda punya"), info), 0, 0);
    auto* stock = new QHBoxLayout;
    stock->addWidget(box(7));
    m_smallUnit = new QLabel(info);
    m_smallUnit->setObjectName(QStringLiteral("Label15"));
    stock->addWidget(m_smallUnit);
    gi->addLayout(stock, 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("Harga Pokok Penjualan (HPP) Rp."), info), 1, 0);
    gi->addWidget(box(8), 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("Harga beli terakhir Rp."), info), 2, 0);
    gi->addWidget(box(9), 2, 1);
    layout->addWidget(info);

    auto* loss = new QGroupBox(QStringLiteral("Kalkulasi selisih kerugian"), this);
    auto* gl = new QGridLayout(loss);
    gl->addWidget(new QLabel(QStringLiteral("Per Barang Rp."), loss), 0, 0);
    gl->addWidget(box(10), 0, 1);
    gl->addWidget(new QLabel(QStringLiteral("Semua       Rp."), loss), 1, 0);
    gl->addWidget(box(11), 1, 1);
    layout->addWidget(loss);
    // Right-aligns the money boxes: price, HPP, last purchase price and both loss amounts.
    for (int n : {5, 8, 9, 10, 11}) m_box[n]->setAlignment(Qt::AlignRight);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("Tanggal"), this));
    // This picker's date is the one sent with the answer; m_dateText beside it shows the same day
    // in showDate form.
    m_date = new DateBox(clock::today(), this);
    m_date->setObjectName(QStringLiteral("DTPicker1"));
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_date->setCalendarPopup(true);
    m_dateText = new QLineEdit(showDate(clock::today()), this);
    m_dateText->setObjectName(QStringLiteral("tgl"));
    m_dateText->setReadOnly(true);
    dateRow->addWidget(m_date);
    dateRow->addWidget(m_dateText);
    dateRow->addStretch(1);
    layout->addLayout(dateRow);
    followDateUnseen(m_date, m_dateText);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setVisible(false);
    // The grid is read-only and kept short, since at most one request fills it.
    m_grid->setMaximumHeight(140);
    layout->addWidget(m_grid);

    auto* answerRow = new QHBoxLayout;
    answerRow->addWidget(new QLabel(QStringLiteral("Bagaimana menurut Anda?"), this));
    auto* allow = new QPushButton(QStringLiteral("Boleh"), this);
    allow->setObjectName(QStringLiteral("Command1"));
    auto* refuse = new QPushButton(QStringLiteral("Tidak Boleh"), this);
    refuse->setObjectName(QStringLiteral("cmdbatal"));
    answerRow->addWidget(allow);
    answerRow->addWidget(refuse);
    layout->addLayout(answerRow);
    m_dateText->setFocusPolicy(Qt::NoFocus);
    m_grid->setFocusPolicy(Qt::NoFocus);
    allow->setFocus();
    connect(allow, &QPushButton::clicked, this, [this] { answer(true); });
    connect(refuse, &QPushButton::clicked, this, [this] { answer(false); });
    // The request is read only here, when the window is built, so a request that arrives later
    // needs a new Cekhpp.
    load();
}

void Cekhpp::load() {
    // The vector holds at most one request, because waitingBelowCostRequest yields an optional. If
    // reading fails inside guarded, the vector stays empty.
    std::vector<BelowCostRequest> waiting;
    guarded([&] {
        if (auto r = waitingBelowCostRequest(m_db)) waiting.push_back(*r);
    });
    static const QStringList headings{QStringLiteral("Kode Barang"),    QStringLiteral("Nama Barang"),
                                      QStringLiteral("Satuan"),         QStringLiteral("HPP"),
                                      QStringLiteral("Harga Jual"),     QStringLiteral("jumlah"),
                                      QStringLiteral("kode_pelanggan"), QStringLiteral("pelanggan"),
                                      QStringLiteral("jumlah_gudang"),  QStringLiteral("beli"),
                                      QStringLiteral("satuan_gudang"),  QStringLiteral("Status")};
    m_grid->setColumnCount(int(headings.size()));
    m_grid->setHorizontalHeaderLabels(headings);
    // The widths are divided by 15 to get pixels, for example 1400 / 15 = 93 and 2500 / 15 = 166.
    // Only the first five columns are sized; the other seven keep the default width.
    const int widths[] = {1400, 2500, 1400, 1400, 1400};
    for (int c = 0; c < 5; ++c) m_grid->setColumnWidth(c, widths[c] / 15);
    // Five rows are always made, even though at most one is filled; the rest stay blank.
    m_grid->setRowCount(5);
    int row = 0;
    for (const BelowCostRequest& r : waiting) {
        const QStringList cells{r.kode,
                                r.nama,
                                r.satuan,
                                formatStandard(r.hpp),
                                formatStandard(r.hargaJual),
                                formatQuantity(r.jumlah),
                                r.kodePelanggan,
                                r.pelanggan,
                                formatQuantity(r.jumlahGudang),
                                formatStandard(r.beli),
                                r.satuanGudang,
                                r.status};
        for (int c = 0; c < cells.size(); ++c) m_grid->setItem(row, c, new QTableWidgetItem(cells[c]));
        ++row;
    }
    // With nothing waiting, m_request keeps its initial value, so answer() later finds id 0 and
    // reports "Belum ada konfirmasi harga".
    if (waiting.empty()) return;
    m_request = waiting.front();
    const BelowCostRequest& r = m_request;
    m_box[1]->setText(r.pelanggan);
    m_box[2]->setText(r.kodePelanggan);
    m_box[3]->setText(r.nama);
    m_box[4]->setText(r.kode);
    m_box[6]->setText(formatQuantity(r.jumlah));
    m_unit->setText(r.satuan);
    m_box[5]->setText(formatStandard(r.hargaJual));
    m_box[7]->setText(formatQuantity(r.jumlahGudang));
    m_smallUnit->setText(r.satuanGudang);
    m_box[8]->setText(formatStandard(r.hpp));
    m_box[9]->setText(formatStandard(r.beli));
    // The loss is worked out from the same price, HPP and quantity shown above. The per-unit
    // figure goes to box 10 and the figure for the whole quantity to box 11.
    const BelowCostLoss loss = belowCostLoss(r.hargaJual, r.hpp, r.jumlah);
    m_box[10]->setText(formatStandard(loss.perUnit));
    m_box[11]->setText(formatStandard(loss.all));
}

void Cekhpp::answer(bool allow) {
    // id 0 means load found no request. Both buttons then just report this and close.
    if (m_request.id == 0) {
        showMessage(QStringLiteral("Belum ada konfirmasi harga !"), QStringLiteral("Pesan"));
        close();
        return;
    }
    bool done = false;
    // If guarded reports that the write did not complete, the window stays open so the supervisor
    // can answer again. Otherwise it closes whether or not the request still existed.
    const bool ran = guarded([&] {
        // The answer carries the picker's date and the trimmed login name, and it is keyed by the
        // id loaded when the window was built.
        done = answerBelowCostRequest(m_db, m_request.id, allow, m_date->date(), loginState().userName.trimmed());
    });
    if (!ran) return;
    if (!done) showMessage(requestGoneText(), QStringLiteral("Pesan"));
    close();
}

}  // namespace bx
