#include "purchases/ui/htpembelian.h"

#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "masterdata/item_upkeep.h"
#include "masterdata/ui/ubahhargajual.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/list_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"
#include "purchases/purchase_list.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

const QString kScreen = QStringLiteral("Htpembelian");

QPointer<Htpembelian>& loadedList() {
    static QPointer<Htpembelian> list;
    return list;
}

// Enter and a double click on the detail grid both open the price editor.
class GridKeys : public QObject {
public:
    GridKeys(QTableWidget* grid, std::function<void(int)> open) : QObject(grid), m_grid(grid), m_open(std::move(open)) {
        grid->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (m_grid->currentRow() >= 0) m_open(m_grid->currentRow() + 1);
        return true;
    }

private:
    QTableWidget* m_grid;
    std::function<void(int)> m_open;
};

// "e": the goods were moved to the shop window.
bool movedStatus(const QString& status) {
    return status.trimmed().compare(QLatin1String("e"), Qt::CaseInsensitive) == 0;
}

void showPages(const report::Layout& layout, report::RowSet rows, const QString& caption) {
    report::ReportPreview::show(report::paginate(layout, std::move(rows)), caption);
}

}  // namespace

Htpembelian::Htpembelian(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Transaksi Pembelian"));
    buildUi();

    // Load: both dates today (as the range starts); the update follows its
    // setting, the labels the cashier mode.
    bool persen = false;
    guarded([&] { persen = settingOn(m_db, QStringLiteral("persenjual")); });
    m_updatePrices->setEnabled(persen);
    m_labels->setEnabled(loginState().cashierMode);
    isi_data();
}

Htpembelian::~Htpembelian() = default;

void Htpembelian::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A closed list only waits for its deletion: the next opening must build
    // a new one, not show the one about to go.
    if (event->isAccepted() && loadedList() == this) loadedList().clear();
}

Htpembelian* Htpembelian::loaded(Database& db) {
    QPointer<Htpembelian>& list = loadedList();
    if (!list) list = new Htpembelian(db);
    return list;
}

void Htpembelian::buildUi() {
    auto* layout = new QVBoxLayout(this);

    const DateRangeBlock range = makeDateRange(this, QStringLiteral("Kisaran Tanggal"));
    range.group->setObjectName(QStringLiteral("Frame2"));
    m_from = range.from;
    m_to = range.to;
    m_fromText = range.fromText;
    m_toText = range.toText;
    layout->addWidget(range.group);

    auto* heading = new QLabel(QStringLiteral("Daftar Transaksi Pembelian"), this);
    heading->setObjectName(QStringLiteral("Label10"));
    layout->addWidget(heading);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("No. Trans."), QStringLiteral("Tanggal"), QStringLiteral("No. Order"),
                             QStringLiteral("Kode "), QStringLiteral("Pemasok"), QStringLiteral("Keterangan"),
                             QStringLiteral("Bayar"), QStringLiteral("Status")});
    const int listWidths[] = {120, 90, 110, 70, 200, 200, 60, 50};
    for (int c = 0; c < 8; ++c) m_list->setColumnWidth(c, listWidths[c]);
    layout->addWidget(m_list, 2);

    auto* detailHead = new QHBoxLayout;
    auto* detailLabel = new QLabel(QStringLiteral("Detail Transaksi"), this);
    detailLabel->setObjectName(QStringLiteral("Label8"));
    m_shown = new QLabel(this);
    m_shown->setObjectName(QStringLiteral("Label7"));
    detailHead->addWidget(detailLabel);
    detailHead->addWidget(m_shown);
    detailHead->addStretch(1);
    layout->addLayout(detailHead);

    m_grid = new QTableWidget(0, 7, this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Kode"), QStringLiteral("Nama Barang"),
                                       QStringLiteral("Jumlah"), QStringLiteral("Satuan"),
                                       QStringLiteral("Harga Satuan"), QStringLiteral("Total")});
    m_grid->setColumnHidden(0, true);  // the line's id
    const int gridWidths[] = {0, 80, 320, 70, 60, 100, 100};
    for (int c = 1; c < 7; ++c) m_grid->setColumnWidth(c, gridWidths[c]);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setTabKeyNavigation(false);  // Tab goes on to the buttons
    layout->addWidget(m_grid, 2);

    auto* bottom = new QHBoxLayout;
    auto* actions = new QGridLayout;
    m_pickReturn = button(this, "cmdpilih", QStringLiteral("Pilih"));
    m_pickAdjustment = button(this, "cmdpilih2", QStringLiteral("Pilih"));
    m_pickCosting = button(this, "Cmd_Costing", QStringLiteral("Pilih"));
    m_etalase = button(this, "cmdEtalase", QStringLiteral("Transf ke  Etalase"));
    m_updatePrices = button(this, "cmd_persenharga", QStringLiteral("Update Hrg Jual"));
    m_checkPrices = button(this, "cmd_cek", QStringLiteral("Cek Hrg Jual"));
    m_labels = button(this, "Cetak_Gon", QStringLiteral("Cetak Gondola"));
    m_reprint = button(this, "cmd_cetak", QStringLiteral("Cetak Ulang"));
    m_quit = button(this, "cmdkeluar", QStringLiteral("Keluar"));
    actions->addWidget(m_pickReturn, 0, 0);
    actions->addWidget(m_pickAdjustment, 0, 1);
    actions->addWidget(m_pickCosting, 0, 2);
    actions->addWidget(m_etalase, 0, 3);
    actions->addWidget(m_updatePrices, 1, 0);
    actions->addWidget(m_checkPrices, 1, 1);
    actions->addWidget(m_labels, 1, 2);
    actions->addWidget(m_reprint, 1, 3);
    actions->addWidget(m_quit, 1, 4);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("P1"));
    m_progress->setVisible(false);
    actions->addWidget(m_progress, 2, 0, 1, 5);
    bottom->addLayout(actions);
    bottom->addStretch(1);

    const AmountPanel amounts = makeAmountPanel(this,
                                                {{"Total ", "txttotal", &m_total},
                                                 {"Biaya Kirim", "txtbiaya", &m_freight},
                                                 {"PPN", "tPPn", &m_vat},
                                                 {"Total", "totals", &m_totals}},
                                                QStringLiteral("Pembayaran"),
                                                {{"Jumlah", "txtuangmuka", &m_paid}, {"Sisa", "txtsisa", &m_rest}});
    amounts.payment->setObjectName(QStringLiteral("Frame3"));
    bottom->addLayout(amounts.layout);
    layout->addLayout(bottom);

    // Hidden and disabled as the screen loads.
    for (QPushButton* b : {m_pickReturn, m_pickAdjustment, m_pickCosting, m_etalase}) b->setVisible(false);
    m_checkPrices->setEnabled(false);
    m_labels->setEnabled(false);
    m_reprint->setEnabled(false);

    connect(m_from, &QDateEdit::dateChanged, this, [this] { isi_data(); });
    connect(m_to, &QDateEdit::dateChanged, this, [this] { isi_data(); });
    // A row chosen by mouse or by the arrow keys shows its purchase.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) showDetail(m_list->indexOfTopLevelItem(item));
    });
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showDetail(m_list->indexOfTopLevelItem(item)); });
    // Enter on a purchase picks it when the list was opened for a pick, as
    // its shown "Pilih" would.
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (!item) return;
        for (QPushButton* pick : {m_pickReturn, m_pickAdjustment, m_pickCosting})
            if (pick->isVisibleTo(this) && pick->isEnabled()) {
                pick->click();
                return;
            }
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { onEditPrice(r + 1); });
    new GridKeys(m_grid, [this](int line) { onEditPrice(line); });
    connect(m_pickReturn, &QPushButton::clicked, this, [this] { onPick(PurchasePickButton::Return); });
    connect(m_pickAdjustment, &QPushButton::clicked, this, [this] { onPick(PurchasePickButton::Adjustment); });
    connect(m_pickCosting, &QPushButton::clicked, this, [this] { onPick(PurchasePickButton::Costing); });
    connect(m_etalase, &QPushButton::clicked, this, &Htpembelian::onEtalase);
    connect(m_updatePrices, &QPushButton::clicked, this, &Htpembelian::onUpdatePrices);
    connect(m_checkPrices, &QPushButton::clicked, this, &Htpembelian::onCheckPrices);
    connect(m_labels, &QPushButton::clicked, this, &Htpembelian::onShelfLabels);
    connect(m_reprint, &QPushButton::clicked, this, &Htpembelian::onReprint);
    connect(m_quit, &QPushButton::clicked, this, &QWidget::close);
    escapeClicks(this, m_quit);

    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_list);
    setTabOrder(m_list, m_grid);
    installEnterAsTab(this);
    m_list->setProperty("bxOwnEnter", true);
    // Wide enough for the list's eight columns.
    setMinimumSize(1100, 680);
}

void Htpembelian::isi_data() {
    const QString selected = selectedNumber();
    std::vector<PurchaseListRow> rows;
    guarded([&] { rows = listPurchases(m_db, m_from->date(), m_to->date()); });
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    QTreeWidgetItem* keep = nullptr;
    for (const PurchaseListRow& r : rows) {
        auto* item = new QTreeWidgetItem(m_list, QStringList{r.nomor, showDate(r.tanggal), r.noPo, r.kodePemasok,
                                                             r.pemasok, r.keterangan, r.caraBayar, r.status});
        if (r.movedToShop())
            for (int c = 0; c < 8; ++c) item->setForeground(c, QBrush(Qt::red));
        if (!selected.isEmpty() && r.nomor == selected) keep = item;
    }
    // The selection stays on its purchase when the refill still lists it.
    if (keep) m_list->setCurrentItem(keep);
}

bool Htpembelian::showDetail(int row) {
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item) return false;
    std::optional<PurchaseDetail> detail;
    if (!guarded([&] { detail = readPurchaseDetail(m_db, item->text(0)); }) || !detail) return false;
    m_shown->setText(detail->nomor);
    m_total->setText(formatStandard(detail->total));
    m_freight->setText(formatStandard(detail->biayaKirim));
    m_vat->setText(formatStandard(detail->ppn));
    m_totals->setText(formatStandard(detail->totals));
    m_paid->setText(formatStandard(detail->uangMuka));
    m_rest->setText(formatStandard(detail->sisa()));
    m_lineCount = static_cast<int>(detail->lines.size());
    m_grid->setRowCount(m_lineCount);
    for (int i = 0; i < m_lineCount; ++i) {
        const PurchaseDetailLine& l = detail->lines[static_cast<size_t>(i)];
        const QStringList cells = {QString::number(l.id),    l.kode,   l.nama,
                                   formatQuantity(l.jumlah), l.satuan, formatStandard(l.harga),
                                   formatStandard(l.total)};
        setGridRow(m_grid, i, cells, {3, 5, 6});
    }
    m_reprint->setEnabled(m_lineCount > 0);
    m_etalase->setEnabled(!movedStatus(detail->status));
    return true;
}

QString Htpembelian::shownPurchase() const { return m_shown->text(); }

QString Htpembelian::selectedNumber() const {
    QTreeWidgetItem* item = m_list->currentItem();
    return item ? item->text(0) : QString();
}

void Htpembelian::bindPick(PurchasePickButton button, PurchasePickHandBack handBack) {
    m_pickButton = button;
    m_handBack = std::move(handBack);
    m_pickReturn->setVisible(button == PurchasePickButton::Return);
    m_pickAdjustment->setVisible(button == PurchasePickButton::Adjustment);
    m_pickCosting->setVisible(button == PurchasePickButton::Costing);
    // The costing takes the goods out of the warehouse: no shelf labels
    // from this list until it is loaded anew.
    if (button == PurchasePickButton::Costing) m_labels->setEnabled(false);
}

void Htpembelian::openAsBrowser() {
    m_handBack = nullptr;
    for (QPushButton* b : {m_pickReturn, m_pickAdjustment, m_pickCosting}) b->setVisible(false);
    const LoginState& s = loginState();
    m_checkPrices->setEnabled(s.allowed(QStringLiteral("CEditHpp")));
    m_etalase->setVisible(s.cashierMode && s.allowed(QStringLiteral("CEtalase")));
    bool movable = false;
    if (!m_shown->text().isEmpty())
        guarded([&] {
            const auto d = readPurchaseDetail(m_db, m_shown->text());
            movable = d && !movedStatus(d->status);
        });
    m_etalase->setEnabled(movable);
}

void Htpembelian::hideList() {
    // Hidden, not closed: the list keeps its dates, rows and selection.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->hide();
    else
        hide();
}

void Htpembelian::onPick(PurchasePickButton button) {
    if (!m_handBack || button != m_pickButton) return;
    const QString nomor = selectedNumber();
    if (nomor.isEmpty()) return;  // an empty list hands nothing
    // One pick per opening, to the caller that opened it.
    PurchasePickHandBack handBack = std::move(m_handBack);
    m_handBack = nullptr;
    m_pickReturn->setVisible(false);
    m_pickAdjustment->setVisible(false);
    m_pickCosting->setVisible(false);
    hideList();
    handBack(nomor);
}

void Htpembelian::onEtalase() {
    const QString purchase = m_shown->text();
    if (purchase.isEmpty()) return;
    ShopMovePlan plan;
    if (!guarded([&] { plan = planShopMove(m_db, purchase); })) return;
    if (plan.lines.empty()) {
        showMessage(QStringLiteral("Barang dari transaksi %1 sudah dipindahkan semua ke etalase.").arg(purchase),
                    QStringLiteral("Pesan"));
        return;
    }
    std::vector<qint64> chosen;
    const int n = static_cast<int>(plan.lines.size());
    for (int i = 0; i < n; ++i) {
        const ShopMoveLine& line = plan.lines[static_cast<size_t>(i)];
        if (line.movable && !line.shortage) {
            chosen.push_back(line.lineId);
            continue;
        }
        if (!line.movable)
            showMessage(QStringLiteral("Barang %1 %2 (%3) tidak ada di daftar barang atau satuannya bukan satuan "
                                       "barang itu, tidak bisa dipindahkan")
                            .arg(line.kode.trimmed(), line.nama.trimmed(), line.satuan.trimmed()));
        else
            showMessage(QStringLiteral("Jumlah stok ") + line.nama + QStringLiteral(" di gudang tidak mencukupi"));
        if (i + 1 < n && !askYesNo(QStringLiteral("Apakah Anda ingin melanjutkan dengan item barang berikutnya ?"),
                                   QStringLiteral("Konfirmasi")))
            break;
    }
    if (chosen.empty()) return;
    ShopMoveResult moved;
    if (!guarded([&] { moved = moveToShopWindow(m_db, purchase, chosen); })) return;
    showMessage(QStringLiteral("Proses selesai !"), QStringLiteral("Pesan"));
    isi_data();
    // The detail stays on the purchase moved, with its new status.
    for (int r = 0; r < m_list->topLevelItemCount(); ++r)
        if (m_list->topLevelItem(r)->text(0) == purchase) showDetail(r);
    m_etalase->setEnabled(!moved.purchaseDone);
}

void Htpembelian::onUpdatePrices() {
    PriceUpdateResult result;
    if (!guarded([&] { result = updateSellingPrices(m_db, m_shown->text()); })) return;
    if (!result.skipped.isEmpty())
        showMessage(QStringLiteral("Harga jual barang berikut tidak diubah (tidak aktif atau sudah dihapus):\r\n") +
                        result.skipped.join(QStringLiteral("\r\n")),
                    QStringLiteral("Pesan"));
    showMessage(QStringLiteral("Proses update harga jual selesai !"), QStringLiteral("Pesan"));
}

void Htpembelian::onCheckPrices() {
    if (!loginState().allowed(QStringLiteral("CEditHpp"))) {
        showMessage(QStringLiteral(" Tidak bisa cek harga jual... keterbatasan hak akses.."));
        return;
    }
    if (m_shown->text().isEmpty()) {
        showMessage(QStringLiteral(" data belum di pilih ..."));
        return;
    }
    m_progress->setRange(0, std::max(1, m_lineCount));
    m_progress->setValue(0);
    m_progress->setVisible(true);
    PriceCheckReport check;
    const bool done = guarded([&] { check = priceCheck(m_db, m_shown->text(), loginState().userId); });
    m_progress->setValue(m_progress->maximum());
    m_progress->setVisible(false);
    if (done) showPages(check.layout, std::move(check.rows), QStringLiteral("Cek Harga Jual"));
}

void Htpembelian::onEditPrice(int line) {
    if (!loginState().allowed(QStringLiteral("CEditHpp"))) {
        showMessage(QStringLiteral(" Tidak bisa edit harga jual... keterbatasan hak akses.."));
        return;
    }
    if (line < 1 || line > m_grid->rowCount()) return;
    QTableWidgetItem* cell = m_grid->item(line - 1, 1);
    const QString kode = cell ? cell->text().trimmed() : QString();
    std::optional<ItemRecord> item;
    if (!guarded([&] {
            priceLevelCaptions(m_db);  // the editor shows them: missing ones are created first
            if (!kode.isEmpty()) item = readItemRecord(m_db, kode);
        }))
        return;
    if (kode.isEmpty()) return;
    if (!item || !item->active()) {
        showMessage(
            QStringLiteral("Barang %1 tidak aktif atau sudah dihapus, harga jualnya tidak bisa diubah.").arg(kode),
            QStringLiteral("Pesan"));
        return;
    }
    auto fill = [kode](QWidget* w) {
        if (auto* editor = qobject_cast<UbahHargaJual*>(w)) editor->load(kode);
    };
    if (screenRegistered(QStringLiteral("ubahhargajual"))) {
        openScreen(QStringLiteral("ubahhargajual"), fill);
    } else {
        auto* editor = new UbahHargaJual(m_db);
        fill(editor);
        showChildWindow(editor);
    }
}

void Htpembelian::onShelfLabels() {
    if (m_shown->text().isEmpty()) {
        showMessage(QStringLiteral(" data belum di pilih ..."));
        return;
    }
    m_progress->setRange(0, std::max(1, m_lineCount));
    m_progress->setValue(0);
    m_progress->setVisible(true);
    ShelfLabels labels;
    const bool done = guarded([&] { labels = shelfLabels(m_db, m_shown->text(), loginState().userId); });
    m_progress->setValue(m_progress->maximum());
    m_progress->setVisible(false);
    if (done) showPages(labels.layout, std::move(labels.rows), QStringLiteral("Cetak Gondola"));
}

void Htpembelian::onReprint() {
    if (m_shown->text().isEmpty()) return;
    PurchaseNote note;
    if (guarded([&] { note = reprintPurchase(m_db, m_shown->text()); }))
        showPages(note.layout, std::move(note.rows), note.caption);
}

namespace {

// The list takes the focus once the caller's key or click is over, so the
// opening window does not take the front back.
void focusLater(Htpembelian* list) {
    QPointer<Htpembelian> guard(list);
    QTimer::singleShot(0, list, [guard] {
        if (!guard || !guard->isVisible()) return;
        if (auto* rows = guard->findChild<QTreeWidget*>(QStringLiteral("ListView1"))) rows->setFocus();
    });
}

Htpembelian* present(Database& db, const std::function<void(Htpembelian*)>& prepare) {
    Htpembelian* list = nullptr;
    if (screenRegistered(kScreen)) {
        list = qobject_cast<Htpembelian*>(openScreen(kScreen, [&](QWidget* screen) {
            if (auto* l = qobject_cast<Htpembelian*>(screen)) prepare(l);
        }));
    } else {
        list = Htpembelian::loaded(db);
        list->setAttribute(Qt::WA_DeleteOnClose);
        prepare(list);
        showChildWindow(list);
    }
    if (list) focusLater(list);
    return list;
}

}  // namespace

Htpembelian* showPurchaseList(Database& db) {
    return present(db, [](Htpembelian* list) { list->openAsBrowser(); });
}

Htpembelian* showPurchasePicker(Database& db, PurchasePickButton button, PurchasePickHandBack handBack) {
    return present(db, [&](Htpembelian* list) { list->bindPick(button, std::move(handBack)); });
}

}  // namespace bx
