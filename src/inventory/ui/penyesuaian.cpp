#include "inventory/ui/penyesuaian.h"

#include "core/database.h"
#include "core/login_state.h"
#include "core/report_scratch.h"
#include "inventory/ui/ppenyesuaian.h"
#include "ledger/ui/account_box.h"
#include "masterdata/item_upkeep.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/column_fit.h"
#include "platform/ui/date_box.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace bx {
namespace {

constexpr int kColumns = 12;
constexpr int kShadeLimit = 500;  // rows shaded at most (rows 2 to 498)
constexpr int kFollowRows = 8;    // rows the box moves down before the grid scrolls

int pixels(int twips) { return twips / 15; }

// Widths in twips of the warehouse layout; the shop window swaps 4/5, 7/10, 8/11.
constexpr std::array<int, kColumns> kGudangWidths{0, 1300, 4700, 1000, 850, 0, 0, 900, 800, 0, 0, 0};
constexpr std::array<std::pair<int, int>, 3> kSwapped{{{4, 5}, {7, 10}, {8, 11}}};

QString plain(const QVariant& value) { return value.isNull() ? QString() : formatQuantity(value.toDouble()); }

}  // namespace

Penyesuaian::Penyesuaian(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Penyesuaian"));
    setWindowTitle(QStringLiteral("Stock Opname"));
    auto* page = new QVBoxLayout(this);
    auto* heading = label(this, "Label1", QStringLiteral("Stock Opname"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    auto* top = new QHBoxLayout;
    page->addWidget(heading);
    page->addLayout(top);

    m_frame4 = group(this, "Frame4", QStringLiteral("Langkah 1. Grup Barang yang akan di stock ulang"));
    auto* f4 = new QGridLayout(m_frame4);
    m_byAccount = option(m_frame4, "Option1", QString());
    m_byRemark = option(m_frame4, "Option2", QString());
    m_accounts = new QComboBox(m_frame4);
    m_accounts->setObjectName(QStringLiteral("Combo1"));
    m_remarks = new QComboBox(m_frame4);
    m_remarks->setObjectName(QStringLiteral("Combo2"));
    m_values = new QComboBox(m_frame4);
    m_values->setObjectName(QStringLiteral("Combo3"));
    for (QComboBox* c : {m_accounts, m_remarks, m_values}) c->setMinimumContentsLength(18);
    f4->addWidget(m_byAccount, 0, 0);
    f4->addWidget(m_accounts, 0, 1, 1, 2);
    f4->addWidget(m_byRemark, 1, 0);
    f4->addWidget(m_remarks, 1, 1);
    f4->addWidget(m_values, 1, 2);
    auto* placeRow = new QHBoxLayout;
    placeRow->addWidget(label(m_frame4, "Label3", QStringLiteral("Stock Opname di :")));
    m_gudang = option(m_frame4, "Option3", QStringLiteral("Gudang"));
    m_etalase = option(m_frame4, "Option4", QStringLiteral("Etalase"));
    placeRow->addWidget(m_gudang);
    placeRow->addWidget(m_etalase);
    auto* tampilkan = button(m_frame4, "Command3", QStringLiteral("&Tampilkan"));
    m_tampilkan = tampilkan;
    placeRow->addStretch(1);
    placeRow->addWidget(tampilkan);
    f4->addLayout(placeRow, 2, 0, 1, 3);
    // The selection (a group, or a supplier or rack by its remark) and the
    // place are two choices: the arrows move within one, Tab goes from one
    // to the other, and each always shows what is chosen.
    for (const auto& options : {std::pair{m_byAccount, m_byRemark}, std::pair{m_gudang, m_etalase}}) {
        auto* choice = new QButtonGroup(m_frame4);
        choice->addButton(options.first);
        choice->addButton(options.second);
        opensByKey({options.first, options.second}, {});
    }
    m_byAccount->setChecked(true);
    m_gudang->setChecked(true);
    // Which items are listed and where they are counted only choose what is
    // shown: the counts are stored as they are typed.
    notTypedData(m_frame4);
    top->addWidget(m_frame4, 3);

    auto* frame2 = group(this, "Frame2", QStringLiteral("Langkah 2. Reset"));
    auto* f2 = new QVBoxLayout(frame2);
    auto* reset = button(frame2, "Command4", QStringLiteral("&Reset"));
    m_reset = reset;
    f2->addWidget(reset);
    f2->addStretch(1);
    top->addWidget(frame2, 1);

    auto* frame9 = group(this, "Frame9", QStringLiteral("Langkah 6. Cetak dan Tutup Stock"));
    auto* f9 = new QVBoxLayout(frame9);
    auto* note9 = label(frame9, "Label30",
                        QStringLiteral("Setelah proses stock opname selesai,atau tidak ada selisih jumlah, maka Anda "
                                       "dapat menutup laporan stock periode ini  dan memulai laporan stock periode "
                                       "berikutnya"));
    note9->setWordWrap(true);
    auto* cetak = button(frame9, "Command11", QStringLiteral("&Cetak"));
    auto* tutup = button(frame9, "cetak2", QStringLiteral("T&utup Stock"));
    f9->addWidget(note9);
    auto* f9buttons = new QHBoxLayout;
    f9buttons->addWidget(cetak);
    f9buttons->addWidget(tutup);
    f9->addLayout(f9buttons);
    top->addWidget(frame9, 2);

    // Steps 3 to 5: the recap, the accounts, the posting.
    auto* steps = new QHBoxLayout;
    page->addLayout(steps);
    auto* frame5 = group(this, "Frame5", QStringLiteral("Langkah 3. Mencetak selisih barang"));
    auto* f5 = new QVBoxLayout(frame5);
    auto* rekap = button(frame5, "Command5", QStringLiteral(" Rekap &selisih"));
    f5->addWidget(rekap);
    steps->addWidget(frame5, 1);
    auto* frame6 = group(this, "Frame6", QStringLiteral("Langkah 4. Perkiraan (akun) untuk selisih barang"));
    auto* f6 = new QVBoxLayout(frame6);
    m_accountsStep = button(frame6, "Command6", QStringLiteral("&Perkiraan"));
    m_accountsStep->setEnabled(false);
    f6->addWidget(m_accountsStep);
    steps->addWidget(frame6, 1);
    auto* frame7 = group(this, "Frame7", QStringLiteral("Langkah 5. Proses Stock Opname"));
    auto* f7 = new QVBoxLayout(frame7);
    m_proses = button(frame7, "Command1", QStringLiteral("Pros&es"));
    m_proses->setEnabled(false);
    f7->addWidget(m_proses);
    steps->addWidget(frame7, 2);

    m_frame3 = group(this, "Frame3", QStringLiteral("Pilih Perkiraan"));
    auto* f3 = new QVBoxLayout(m_frame3);
    auto* gainNote = label(m_frame3, "Label26",
                           QStringLiteral("Jika jumlah barang di gudang LEBIH BESAR dengan yang tertulis di "
                                          "komputer,maka kelebihan barang tersebut akan di anggap sebagai pendapatan "
                                          "yang akan di tampung pada perkiraan pendapatan berikut:"));
    auto* lossNote = label(m_frame3, "Label27",
                           QStringLiteral("Akan tetapi jika barang di gudang LEBIH KECIL dengan yang tertulis di "
                                          "komputer, maka kekurangan/kehilangan barang tersebut akan di anggap sebagai "
                                          "kerugian yang akan di bebankan pada perkiraan biaya berikut:"));
    gainNote->setWordWrap(true);
    lossNote->setWordWrap(true);
    m_t1 = box(m_frame3, "t1");
    m_t2 = box(m_frame3, "t2", true);
    m_t3 = box(m_frame3, "t3");
    m_t4 = box(m_frame3, "t4", true);
    const auto arrow = [this](const char* name, const QString& tip) {
        auto* b = new QToolButton(m_frame3);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(Qt::DownArrow);
        b->setToolTip(tip);
        return b;
    };
    auto* gainPick = arrow("Command8", QStringLiteral("Pilih perkiraan pendapatan"));
    auto* lossPick = arrow("Command7", QStringLiteral("Pilih perkiraan biaya"));
    auto* ok = button(m_frame3, "cmdsimpan", QStringLiteral("&OK"));
    // Each account on its own row under its note: number, name, arrow.
    const auto accountRow = [this, f3](QLabel* note, const char* name, const QString& caption, QLineEdit* number,
                                       QLineEdit* accountName, QToolButton* pick) {
        f3->addWidget(note);
        auto* row = new QHBoxLayout;
        auto* side = label(m_frame3, name, caption);
        side->setMinimumWidth(90);
        number->setMaximumWidth(120);
        row->addWidget(side);
        row->addWidget(number);
        row->addWidget(accountName, 1);
        row->addWidget(pick);
        f3->addLayout(row);
    };
    accountRow(gainNote, "Label28", QStringLiteral(" Pendapatan"), m_t1, m_t2, gainPick);
    accountRow(lossNote, "Label29", QStringLiteral(" Biaya"), m_t3, m_t4, lossPick);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(ok);
    f3->addLayout(okRow);
    // The panel stands over the count grid while it is shown (placeAccountsPanel).
    m_frame3->setAutoFillBackground(true);
    m_frame3->hide();

    m_frame8 = group(this, "Frame8", QStringLiteral("Reset Jumlah Stock"));
    auto* f8 = new QGridLayout(m_frame8);
    m_resetLabel = label(m_frame8, "Label22", QStringLiteral("Reset Jumlah Hitungan di Gudang"));
    auto* note8 = label(m_frame8, "Label23",
                        QStringLiteral("CATATAN: Perhatikan Jika ada barang Anda yang kosong (0), tapi data di "
                                       "komputer masih ada barang (<> 0)"));
    note8->setWordWrap(true);
    auto* mobileNote = label(m_frame8, "Label24",
                             QStringLiteral("Pilih Tombol ini Jika Anda ingin mengganti jumlah Hitungan Stock "
                                            "(jumlah sebenarnya) , disamakan dengan jumlah yang sudah di stock lewat "
                                            "Brantolex Mobile Stock"));
    mobileNote->setWordWrap(true);
    auto* nol = button(m_frame8, "samanol", QStringLiteral("= &0"));
    auto* jumlah = button(m_frame8, "samajumlah", QStringLiteral("= &Jumlah"));
    auto* mobile = button(m_frame8, "sama_mobile", QStringLiteral("= &Mobile"));
    auto* batal = button(m_frame8, "Command9", QStringLiteral("&Batal"));
    f8->addWidget(m_resetLabel, 0, 0, 1, 4);
    f8->addWidget(nol, 1, 0);
    f8->addWidget(jumlah, 1, 1);
    f8->addWidget(mobile, 1, 2);
    f8->addWidget(batal, 1, 3);
    f8->addWidget(note8, 2, 0, 1, 4);
    f8->addWidget(mobileNote, 3, 0, 1, 4);
    m_frame8->hide();
    page->addWidget(m_frame8);

    // The day the counts typed now were taken: today unless the clerk types
    // the day of a count taken earlier (a count of 31 December typed on 2
    // January); never after today.
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(
        label(this, "Label2", QStringLiteral("Tulis jumlah barang yang sudah di hitung pada kolom stock")));
    countRow->addStretch(1);
    auto* dayLabel = label(this, "Label4", QStringLiteral("Tanggal &Hitung :"));
    auto* countDay = new DateBox(clock::today(), this);
    // A day after today (typed, stepped or picked) is refused by the rule
    // every count's save applies, on the whole day: 31/12 typed day first on
    // 2 January passes "31/01" on its way and is taken.
    countDay->setDateRule([](QDate day) { return countDayRefusal(day); });
    m_countDay = countDay;
    m_countDay->setObjectName(QStringLiteral("DTPicker1"));
    m_countDay->setCalendarPopup(true);
    m_countDay->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dayLabel->setBuddy(m_countDay);
    m_lastCountDay = m_countDay->date();
    countRow->addWidget(dayLabel);
    countRow->addWidget(m_countDay);
    page->addLayout(countRow);
    // Choosing the day stores nothing: closing never asks for it.
    notTypedData(m_countDay);
    m_grid = new QTableWidget(0, kColumns, this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    page->addWidget(m_grid, 1);
    m_box = new QLineEdit(m_grid->viewport());
    m_box->setObjectName(QStringLiteral("Text1"));
    m_box->setStyleSheet(QStringLiteral("background-color: #ffc0c0;"));
    m_box->installEventFilter(this);
    // A count is one number read one way, never below zero.
    makeNumberBox(m_box, NumberKind::Count);
    // A count left by Tab, Shift+Tab, a click or a shortcut is stored as on
    // Enter: the grid never shows a count the database does not hold.
    whenApplied(m_box, [this] {
        if (!storeIfChanged()) QTimer::singleShot(0, m_box, [this] { m_box->setFocus(); });
    });

    auto* bottom = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("P1"));
    m_progress->hide();
    m_clock = label(this, "Label25", QString());
    auto* keluar = button(this, "Command2", QStringLiteral("&Keluar"));
    bottom->addWidget(m_progress, 1);
    bottom->addStretch(1);
    bottom->addWidget(m_clock);
    bottom->addWidget(keluar);
    page->addLayout(bottom);

    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this,
            [this] { m_clock->setText(clock::now().time().toString(QStringLiteral("HH:mm:ss"))); });
    m_timer->start();
    m_clock->setText(clock::now().time().toString(QStringLiteral("HH:mm:ss")));

    connect(m_byAccount, &QRadioButton::clicked, this, &Penyesuaian::chooseAccount);
    connect(m_byRemark, &QRadioButton::clicked, this, &Penyesuaian::chooseRemark);
    // The arrows go through a list's choices; Enter (or a choice from the
    // opened list) shows the group chosen.
    for (QComboBox* c : {m_accounts, m_remarks, m_values}) activatesOnEnter(c);
    connect(m_accounts, &QComboBox::activated, this, &Penyesuaian::listGroup);
    connect(m_remarks, &QComboBox::currentIndexChanged, this, [this] {
        if (m_byRemark->isChecked()) refillRemarkValues();
    });
    connect(m_remarks, &QComboBox::activated, this, &Penyesuaian::listGroup);
    connect(m_values, &QComboBox::activated, this, &Penyesuaian::listGroup);
    for (QRadioButton* place : {m_gudang, m_etalase})
        connect(place, &QRadioButton::clicked, this, [this] {
            m_resetLabel->setText(m_etalase->isChecked() ? QStringLiteral("Reset Jumlah Hitungan Stock di Etalase")
                                                         : QStringLiteral("Reset Jumlah Hitungan Stock di Gudang"));
            if (m_byRemark->isChecked()) refillRemarkValues();
            listGroup();
        });
    connect(tampilkan, &QPushButton::clicked, this, &Penyesuaian::emptyGrid);
    connect(reset, &QPushButton::clicked, m_frame8, &QWidget::show);
    connect(batal, &QPushButton::clicked, m_frame8, &QWidget::hide);
    connect(nol, &QPushButton::clicked, this, [this] { runReset(CountReset::Zero); });
    connect(jumlah, &QPushButton::clicked, this, [this] { runReset(CountReset::Quantity); });
    connect(mobile, &QPushButton::clicked, this, [this] { runReset(CountReset::Mobile); });
    connect(cetak, &QPushButton::clicked, this, &Penyesuaian::printReport);
    connect(tutup, &QPushButton::clicked, this, &Penyesuaian::closeStockPeriod);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    connect(rekap, &QPushButton::clicked, this, &Penyesuaian::recapDifferences);
    connect(m_accountsStep, &QPushButton::clicked, this, &Penyesuaian::placeAccountsPanel);
    // Each account a number typed (Enter or Tab takes one of its side's
    // list) or chosen with its arrow in the chooser of its side; the keys go
    // on to the loss account, then to "OK".
    const auto chooser = [this](AdjustmentSide side, const char* pickButton) {
        return [this, side, pickButton](const QString&, std::function<void(const PickAccount&)> take) {
            showAdjustmentChooser(m_db, side, QLatin1String(pickButton), std::move(take));
        };
    };
    AccountBoxParts gainBox{
        m_t1, m_t2, gainPick, AccountFilter::PendapatanOrHpp, QString(), m_t3, QStringLiteral("Pendapatan")};
    gainBox.picker = chooser(AdjustmentSide::Gain, "cmdpilih2");
    makeAccountBox(m_db, gainBox);
    AccountBoxParts lossBox{m_t3, m_t4, lossPick, AccountFilter::BiayaOrHpp, QString(), ok, QStringLiteral("Biaya")};
    lossBox.picker = chooser(AdjustmentSide::Loss, "cmdpilih3");
    makeAccountBox(m_db, lossBox);
    connect(ok, &QPushButton::clicked, this, &Penyesuaian::confirmAccounts);
    connect(m_proses, &QPushButton::clicked, this, &Penyesuaian::postDifferences);
    connect(m_countDay, &QDateEdit::dateChanged, this, &Penyesuaian::countDayChosen);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) {
        m_box->show();
        moveTo(row + 1);
    });
    // With the count box hidden (a scroll) the grid itself takes the keys:
    // the arrows choose a row, Enter opens it as a click does.
    openRowsByKeys(m_grid, [this](int row) {
        m_box->show();
        moveTo(row + 1);
    });
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_placing) return;
        // Scrolled away from the row: a count typed there is stored first
        // (a refused one keeps the box where it is).
        if (m_box->isVisible() && !storeIfChanged()) return;
        m_box->hide();
    });

    applyLayout(CountPlace::Gudang);
    fillChoices();
    // Counts stored but not posted are asked about before the screen closes.
    guardTypedData(this, [this] { return m_countsStored; });
}

CountPlace Penyesuaian::place() const { return m_etalase->isChecked() ? CountPlace::Etalase : CountPlace::Gudang; }
int Penyesuaian::countColumn() const { return place() == CountPlace::Etalase ? 10 : 7; }
int Penyesuaian::diffColumn() const { return place() == CountPlace::Etalase ? 11 : 8; }
int Penyesuaian::stockColumn() const { return place() == CountPlace::Etalase ? 5 : 4; }

CountGroup Penyesuaian::chosenGroup() const {
    if (m_byRemark->isChecked())
        return {remarkOfCaption(m_captions, m_remarks->currentText()), m_values->currentText()};
    return {0, m_accounts->currentText()};
}

void Penyesuaian::fillChoices() {
    guarded([&] {
        const QStringList accounts = itemAccountNames(m_db);
        m_accounts->addItems(accounts);
        m_captions = remarkCaptions(m_db);
        m_remarks->addItems(m_captions);
        m_values->addItems(itemRemarkValues(m_db, 1));
        m_remarks->setEnabled(false);
        m_values->setEnabled(false);
        if (accounts.isEmpty()) {
            showMessage(QStringLiteral(" Belum ada data grup barang !"), QStringLiteral("Pesan"));
            return;
        }
        listGroup();
    });
}

void Penyesuaian::chooseAccount() {
    m_remarks->setEnabled(false);
    m_values->setEnabled(false);
    m_accounts->setEnabled(true);
    listGroup();
}

void Penyesuaian::chooseRemark() {
    m_accounts->setEnabled(false);
    m_remarks->setEnabled(true);
    m_values->setEnabled(true);
    refillRemarkValues();
    listGroup();
}

void Penyesuaian::refillRemarkValues() {
    // The value chosen (a supplier, a rack) stays chosen while it is listed.
    const QString chosen = m_values->currentText();
    guarded([&] {
        m_values->clear();
        m_values->addItems(itemRemarkValues(m_db, remarkOfCaption(m_captions, m_remarks->currentText())));
        if (const int at = m_values->findText(chosen); at >= 0) m_values->setCurrentIndex(at);
    });
}

void Penyesuaian::listGroup() {
    m_row = 1;
    m_grid->clearContents();
    m_grid->setRowCount(0);
    const CountGroup chosen = chosenGroup();
    if (chosen.value.isEmpty() && (m_byRemark->isChecked() ? m_values->count() : m_accounts->count()) == 0) {
        showMessage(QStringLiteral(" Belum ada data grup barang !"), QStringLiteral("Pesan"));
        return;
    }
    std::vector<CountRow> rows;
    if (!guarded([&] { rows = countRows(m_db, chosen); })) return;
    m_grid->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const CountRow& r = rows[size_t(i)];
        const QVariant total =
            r.gudang.isNull() && r.etalase.isNull() ? QVariant() : QVariant(r.gudang.toDouble() + r.etalase.toDouble());
        // A count waiting to be posted shows as it was stored; any other row
        // shows the stock as it stands, no difference.
        const QVariant manual = shownCount(r, CountPlace::Gudang);
        const QVariant manualE = shownCount(r, CountPlace::Etalase);
        // A waiting count shows the difference found when it was counted,
        // the one "Proses" posts, whatever moved since.
        const auto difference = [](const QVariant& shown, const QVariant& stock, const QVariant& waiting) {
            if (!waiting.isNull() && waiting.toDouble() != 0) return waiting;
            return shown.isNull() ? QVariant() : QVariant(shown.toDouble() - stock.toDouble());
        };
        const QVariant selisih = difference(manual, r.gudang, r.beda);
        const QVariant selisihE = difference(manualE, r.etalase, r.bedaE);
        const QStringList cells{QString(),       r.kode,           r.nama,         r.nunit,
                                plain(r.gudang), plain(r.etalase), plain(total),   plain(manual),
                                plain(selisih),  QString(),        plain(manualE), plain(selisihE)};
        for (int c = 0; c < kColumns; ++c) m_grid->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    applyLayout(place());
    shadeRows(int(rows.size()));
    if (!rows.empty()) m_grid->setCurrentCell(0, 1);
    m_box->show();
    placeBox();
    // A group chosen is a group to count; an option moved to by the arrows
    // keeps the keys, so the choice can move on.
    if (!qobject_cast<QRadioButton*>(QApplication::focusWidget())) m_box->setFocus();
}

void Penyesuaian::writeHeadings() {
    const QStringList headings{QString(),
                               QStringLiteral("Kode"),
                               QStringLiteral("Nama "),
                               QStringLiteral("Unit"),
                               QStringLiteral("Gudang"),
                               QStringLiteral("Etalase"),
                               QStringLiteral("Total"),
                               QStringLiteral("Stock Gd"),
                               QStringLiteral("Selisih"),
                               QString(),
                               QStringLiteral("Stock Et"),
                               QStringLiteral("Selisih")};
    m_grid->setHorizontalHeaderLabels(headings);
}

void Penyesuaian::applyLayout(CountPlace to) {
    writeHeadings();
    if (!m_laidOut) {
        for (int c = 0; c < kColumns; ++c) m_widths[size_t(c)] = pixels(kGudangWidths[size_t(c)]);
        m_laidOut = true;
        m_layoutPlace = CountPlace::Gudang;
    } else {
        // Widths the user changed are kept.
        for (int c = 0; c < kColumns; ++c)
            if (!m_grid->isColumnHidden(c)) m_widths[size_t(c)] = m_grid->columnWidth(c);
    }
    if (to != m_layoutPlace) {
        for (const auto& [gd, et] : kSwapped) std::swap(m_widths[size_t(gd)], m_widths[size_t(et)]);
        m_layoutPlace = to;
    }
    for (int c = 0; c < kColumns; ++c) {
        const int width = m_widths[size_t(c)];
        m_grid->setColumnHidden(c, width == 0);
        if (width > 0) m_grid->setColumnWidth(c, width);
    }
    // Stocks, counts and differences show whole (-999,999,999.99), and so
    // do the headings; the count box is as wide as its column.
    for (int c : {4, 5, 6, 7, 8, 10, 11})
        if (!m_grid->isColumnHidden(c)) fitColumn(m_grid, c, columns::quantity());
    fitHeadings(m_grid);
    m_grid->setMinimumWidth(std::min(columnsWidth(m_grid), kWidestListWidth));
}

void Penyesuaian::shadeRows(int items) {
    const QColor shade = QToolTip::palette().color(QPalette::ToolTipBase);
    const int last = std::min(items, kShadeLimit);
    for (int r = 2; r < last; r += 2)
        for (int c = 1; c < kColumns; ++c)
            if (QTableWidgetItem* item = m_grid->item(r - 1, c)) item->setBackground(shade);
}

void Penyesuaian::emptyGrid() {
    m_row = 1;
    m_grid->clearContents();
    m_grid->setHorizontalHeaderLabels(QStringList(kColumns, QString()));
    if (m_grid->rowCount() > 0) m_grid->setCurrentCell(0, 1);
    placeBox();
}

void Penyesuaian::placeBox() {
    m_placing = true;
    const int row = std::clamp(m_row, 1, std::max(1, m_grid->rowCount())) - 1;
    const int y = m_grid->rowCount() > 0 ? m_grid->rowViewportPosition(row) : 0;
    m_box->setGeometry(m_grid->columnViewportPosition(countColumn()), std::max(0, y),
                       std::max(pixels(900), m_grid->columnWidth(countColumn())),
                       m_grid->verticalHeader()->defaultSectionSize());
    const QTableWidgetItem* cell = m_grid->rowCount() > 0 ? m_grid->item(row, countColumn()) : nullptr;
    // Its refusals name the column it stands in, as the count's store does.
    setNumberBoxCaption(m_box, countBoxCaption(place()));
    const QSignalBlocker quiet(m_box);
    m_box->setText(cell ? cell->text() : QString());
    m_placedText = m_box->text();
    m_box->selectAll();
    m_placing = false;
}

void Penyesuaian::moveTo(int row) {
    if (m_grid->rowCount() == 0) return;
    m_row = std::clamp(row, 1, m_grid->rowCount());
    m_placing = true;
    const int top = m_grid->rowAt(0) + 1;
    if (m_row < top) {
        m_grid->verticalScrollBar()->setValue(m_grid->verticalScrollBar()->value() - 1);
    } else if (m_row - top >= kFollowRows) {
        m_grid->scrollToItem(m_grid->item(m_row - 1, 1), QAbstractItemView::PositionAtBottom);
    }
    m_grid->setCurrentCell(m_row - 1, 1);
    m_placing = false;
    placeBox();
    m_box->setFocus();
}

bool Penyesuaian::storeTyped() {
    if (m_row < 1 || m_row > m_grid->rowCount()) return true;
    const QTableWidgetItem* code = m_grid->item(m_row - 1, 1);
    const QString typed = m_box->text();
    StoredCount stored;
    // A refused figure names the count's box ("Stock Gd", "Stock Et"): the
    // keys stay in the box over the grid, its text selected.
    if (!guarded([&] { stored = storeCount(m_db, code ? code->text() : QString(), place(), typed, countDay()); },
                 keysToRefusedBox({{countBoxCaption(place()), m_box}})))
        return false;
    m_countsStored = true;
    m_placedText = typed;
    m_grid->setItem(m_row - 1, countColumn(), new QTableWidgetItem(typed));
    m_grid->setItem(m_row - 1, diffColumn(), new QTableWidgetItem(formatQuantity(stored.beda)));
    m_grid->setItem(m_row - 1, stockColumn(), new QTableWidgetItem(formatQuantity(stored.count - stored.beda)));
    shadeRows(m_grid->rowCount());
    writeHeadings();
    return true;
}

bool Penyesuaian::storeIfChanged() {
    if (m_box->text() == m_placedText) return true;
    if (!numberBoxAccepts(m_box)) return false;
    return storeTyped();
}

void Penyesuaian::storeCurrent() {
    if (m_grid->rowCount() == 0) return;
    // A row with no difference waiting, left as it was shown (its stock as
    // it stands, or no count for a stock below 0), holds no count to
    // store: Enter walks over it.
    const QTableWidgetItem* difference = m_grid->item(m_row - 1, diffColumn());
    const bool untouched = m_box->text() == m_placedText && (!difference || parseTypedOr(difference->text(), 0) == 0);
    if (!untouched && !storeTyped()) return;
    if (m_row < m_grid->rowCount())
        moveTo(m_row + 1);
    else
        placeBox();
}

bool Penyesuaian::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_box) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, m_box, &QLineEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: storeCurrent(); return true;
        case Qt::Key_Down:
            // Another row: the count typed on this one is stored first.
            if (m_row < m_grid->rowCount() && storeIfChanged()) moveTo(m_row + 1);
            return true;
        case Qt::Key_Up:
            if (storeIfChanged()) moveTo(m_row - 1);
            return true;
        default: break;
    }
    return false;  // the keys of a count are the number box's
}

QDate Penyesuaian::countDay() const { return m_lastCountDay; }

void Penyesuaian::countDayChosen(const QDate& day) {
    // The box tells only a whole day its rule took.
    if (countDayRefusal(day).isEmpty()) m_lastCountDay = day;
}

void Penyesuaian::progress(int done, int total) {
    m_progress->setMaximum(std::max(total, 1));
    m_progress->setValue(done);
    m_progress->show();
}

void Penyesuaian::runReset(CountReset reset) {
    static const char* const questions[] = {
        "Apakah ingin mereset jumlah hitungan stock menjadi = 0 ? ",
        "Apakah ingin mereset jumlah manual sama dengan jumlah yang ada di komputer ? ",
        "Apakah ingin mereset jumlah manual sama dengan jumlah di Brantolex Mobile Stock ? "};
    static const char* const done[] = {
        "  Jumlah Manual pada Grup ini sudah di ganti dengan Angka 0 ! ",
        "  Jumlah Manual pada Grup ini sudah disamakan dengan jumlah yang ada di komputer! ",
        "  Jumlah Manual pada Grup ini sudah disamakan dengan jumlah yang ada di Brantolex Mobile Stock! "};
    const int i = int(reset);
    if (!askDestructive(QString::fromLatin1(questions[i]), QStringLiteral("Konfirmasi"))) return;
    const bool ran = guarded([&] {
        resetCounts(
            m_db, chosenGroup(), place(), reset, [this](int d, int t) { progress(d, t); }, countDay());
    });
    m_progress->hide();
    if (!ran) return;
    showMessage(QString::fromLatin1(done[i]), QStringLiteral("Pesan"));
    m_frame8->hide();
    listGroup();
}

void Penyesuaian::printReport() {
    report::DocumentPrint print;
    if (!guarded([&] { print = stockReportPrint(m_db, clock::today()); })) return;
    guarded(
        [&] { report::ReportPreview::present(report::paginate(print.layout, std::move(print.rows)), print.caption); });
}

void Penyesuaian::closeStockPeriod() {
    if (!askDestructive(QStringLiteral(" Apakah yakin ingin melakukan tutup stock di hari ini ? "),
                        QStringLiteral("PESAN")))
        return;
    const bool closed = guarded([&] { closeStock(m_db, clock::today(), [this](int d, int t) { progress(d, t); }); });
    m_progress->hide();
    if (!closed) return;
    showMessage(QStringLiteral(" Tutup Stock Selesai "));
    m_countsStored = false;  // the period is closed on them: nothing is dropped
    close();
}

QString Penyesuaian::groupText() const {
    if (m_byRemark->isChecked()) return m_remarks->currentText() + QLatin1Char(' ') + m_values->currentText();
    return m_accounts->currentText();
}

void Penyesuaian::recapDifferences() {
    // A count typed and not yet stored is stored first (a recap reached
    // without leaving the box), so that the recap holds what the grid shows.
    if (m_box->isVisible() && !storeIfChanged()) return;
    StockRecap recap;
    if (!guarded([&] {
            recap = recapStockTaking(m_db, chosenGroup(), place(), loginState().userId, reports::runSession());
        }))
        return;
    m_recap = recap;
    if (m_recap.empty()) {
        showMessage(QString::fromLatin1(kNoDifferenceRecap));
        return;
    }
    report::DocumentPrint print;
    if (guarded([&] { print = stockRecapPrint(m_db, m_recap, groupText(), clock::today()); }))
        guarded([&] {
            report::ReportPreview::present(report::paginate(print.layout, std::move(print.rows)), print.caption);
        });
    // The group and place stay those of the recap; counting goes on.
    m_accountsStep->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_frame4, m_accounts, m_tampilkan, m_reset}) w->setEnabled(false);
}

void Penyesuaian::placeAccountsPanel() {
    const QPoint at = m_grid->mapTo(this, QPoint(0, 0));
    const int width = m_grid->width();
    m_frame3->setGeometry(at.x(), at.y(), width, m_frame3->layout()->totalHeightForWidth(width));
    // The grid and its count box lie under the panel: out of the keys' way
    // until "OK", so that Tab never lands in a count nobody can see.
    m_grid->setEnabled(false);
    m_frame3->show();
    m_frame3->raise();
    focusPanel("t1");  // the keys go on in the panel: the revenue account's number first
}

void Penyesuaian::focusPanel(const char* name) {
    if (auto* w = m_frame3->findChild<QWidget*>(QLatin1String(name))) {
        w->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
    }
}

void Penyesuaian::confirmAccounts() {
    if (m_t1->text().isEmpty() || m_t3->text().isEmpty()) {
        showMessage(QString::fromLatin1(kAccountsMissing));
        return;
    }
    m_frame3->hide();
    m_grid->setEnabled(true);
    m_proses->setEnabled(true);
    m_proses->setFocus(Qt::OtherFocusReason);  // the next step
}

void Penyesuaian::postDifferences() {
    // The question names where the differences go: an account chosen by
    // mistake is seen before anything is posted.
    const QString where = QStringLiteral("\r\n\r\nSelisih lebih (pendapatan) : %1 %2\r\nSelisih kurang (biaya) : %3 %4")
                              .arg(m_t1->text(), m_t2->text(), m_t3->text(), m_t4->text());
    // What moved since the counts were taken is said before anything is
    // posted; the question waits on "Tidak", so a hurried Enter posts nothing.
    QString moved;
    if (!guarded([&] { moved = movedSinceCountText(movedSinceCount(m_db, m_recap)); })) return;
    if (!moved.isEmpty()) moved = QStringLiteral("\r\n\r\n") + moved;
    // Each day's journal, with the items counted on it.
    const QString days = QStringLiteral("\r\n\r\n") + countDaysText(countDays(m_recap, clock::today()));
    if (!askDestructive(QStringLiteral("Apakah Anda yakin ingin melakukan proses pengakuan selisih Jumlah Stock "
                                       "Opname? ") +
                            where + days + moved,
                        QStringLiteral("Konfirmasi")))
        return;
    const PickAccount gain{m_t1->text(), m_t2->text(), QString()};
    const PickAccount loss{m_t3->text(), m_t4->text(), QString()};
    if (!guarded([&] { postStockTaking(m_db, m_recap, gain, loss); })) return;
    m_countsStored = false;
    // Posted once: a new recap is needed before "Proses" again, and the
    // group and place may be chosen again (the other place, another group).
    m_recap = StockRecap{};
    m_proses->setEnabled(false);
    m_accountsStep->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_frame4, m_tampilkan, m_reset}) w->setEnabled(true);
    m_accounts->setEnabled(!m_byRemark->isChecked());
    m_remarks->setEnabled(m_byRemark->isChecked());
    m_values->setEnabled(m_byRemark->isChecked());
    showMessage(QStringLiteral("Proses Selesai !"), QStringLiteral("Pesan"));
    // The grid shows the new quantities; the count row stays where it was.
    const int row = m_row;
    listGroup();
    moveTo(row);
    markTypedClean(this);  // posted: closing drops nothing
}

}  // namespace bx
