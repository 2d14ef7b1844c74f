/*
 * The purchase list "Transaksi Pembelian", used both to browse and to pick. Without a registered
 * screen, a single instance is kept in loadedList and reused. showPurchaseList opens it as a
 * browser (openAsBrowser). showPurchasePicker binds one pick button and a hand-back (bindPick),
 * and onPick delivers one number to that hand-back and hides the list. isi_data refills the rows
 * for the date range and keeps the selection. showDetail reads the chosen purchase, sets
 * m_lineCount and the reprint and shop-window buttons, and the report actions use that purchase as
 * their input.
 */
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
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"
#include "purchases/purchase_list.h"
#include "purchases/ui/supplier_tax_invoice_entry.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace bx {
namespace {

// The name under which the screen registry may know this list; present() asks for it.
const QString kScreen = QStringLiteral("Htpembelian");

// The list shown when the registry lacks the screen; the QPointer clears itself once that widget
// is deleted.
QPointer<Htpembelian>& loadedList() {
    static QPointer<Htpembelian> list;
    return list;
}

// Enter and a double click on the detail grid both open the price editor.
class GridKeys : public QObject {
public:
    // Parented to the grid, so the filter is deleted with it; the callback takes a 1-based line
    // number.
    GridKeys(QTableWidget* grid, std::function<void(int)> open) : QObject(grid), m_grid(grid), m_open(std::move(open)) {
        grid->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // Enter is consumed even when no row is current, so it never reaches the grid.
        if (m_grid->currentRow() >= 0) m_open(m_grid->currentRow() + 1);
        return true;
    }

private:
    QTableWidget* m_grid;
    std::function<void(int)> m_open;
};

// "e": the goods were moved to the shop window.
bool movedStatus(const QString& status) {
    // Blanks and case are ignored, so " E" also counts as moved.
    return status.trimmed().compare(QLatin1String("e"), Qt::CaseInsensitive) == 0;
}

void showPages(const report::Layout& layout, report::RowSet rows, const QString& caption) {
    report::ReportPreview::show(report::paginate(layout, std::move(rows)), caption);
}

DocumentListSetup purchaseListSetup() {
    DocumentListSetup s{};
    s.objectName = "Htpembelian";
    s.title = "Transaksi Pembelian";
    s.headingName = "Label10";
    s.heading = "Daftar Transaksi Pembelian";
    s.rangeName = "Frame2";
    s.columns = {{"No. Trans.", 1800}, {"Tanggal", 1350}, {"No. Order", 1650},
                 {"Kode ", 1050},      {"Pemasok", 3000}, {"Keterangan", 3000},
                 {"Bayar", 900},       {"Status", 750},   {"No. Faktur Pajak", 1900}};
    s.lineColumn = {"", 0};  // the line's id
    s.detailName = "Label8";
    s.shownName = "Label7";
    s.vat = {"PPN", "tPPn"};
    s.totalsCaption = "Total";
    s.paymentName = "Frame3";
    s.size = {1100, 680};
    return s;
}

}  // namespace

// Built with no parent here; present() either lets the registry host it or shows it as a child
// window.
Htpembelian::Htpembelian(Database& db, QWidget* parent) : DocumentListBase(purchaseListSetup(), parent), m_db(db) {
    buildUi();

    // Load: both dates today (as the range starts); the update follows its
    // setting, the labels the cashier mode.
    bool persen = false;
    // If the setting cannot be read, persen stays false and "Update Hrg Jual" stays disabled.
    guarded([&] { persen = settingOn(m_db, QStringLiteral("persenjual")); });
    m_updatePrices->setEnabled(persen);
    m_labels->setEnabled(loginState().cashierMode);
    isi_data();
}

Htpembelian::~Htpembelian() = default;

void Htpembelian::closeEvent(QCloseEvent* event) {
    // The base handler runs first, so isAccepted() reflects the final decision on the close.
    QWidget::closeEvent(event);
    // A closed list only waits for its deletion: the next opening must build
    // a new one, not show the one about to go.
    if (event->isAccepted() && loadedList() == this) loadedList().clear();
}

Htpembelian* Htpembelian::loaded(Database& db) {
    QPointer<Htpembelian>& list = loadedList();
    // A new list is made when there never was one or the last one was deleted.
    if (!list) list = new Htpembelian(db);
    return list;
}

void Htpembelian::buildUi() {
    m_pickReturn = addPick(button(this, "cmdpilih", QStringLiteral("Pilih")), 0, 0);
    m_pickAdjustment = addPick(button(this, "cmdpilih2", QStringLiteral("Pilih")), 0, 1);
    m_pickCosting = addPick(button(this, "Cmd_Costing", QStringLiteral("Pilih")), 0, 2);
    m_etalase = addAction(button(this, "cmdEtalase", QStringLiteral("Transf ke  Etalase")), 0, 3);
    m_updatePrices = addAction(button(this, "cmd_persenharga", QStringLiteral("Update Hrg Jual")), 1, 0);
    m_checkPrices = addAction(button(this, "cmd_cek", QStringLiteral("Cek Hrg Jual")), 1, 1);
    m_labels = addAction(button(this, "Cetak_Gon", QStringLiteral("Cetak Gondola")), 1, 2);
    m_reprint = addAction(button(this, "cmd_cetak", QStringLiteral("Cetak Ulang")), 1, 3);
    m_taxInvoice = addAction(button(this, "cmdFakturPajak", QStringLiteral("Faktur Pajak...")), 1, 4);
    m_taxInvoice->setToolTip(
        QStringLiteral("No., tanggal dan masa kredit Faktur Pajak pemasok pembelian yang "
                       "disorot (F2)"));
    m_quit = start();
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("P1"));
    m_progress->setVisible(false);
    // The progress bar spans all five action columns on row 2.
    actions()->addWidget(m_progress, 2, 0, 1, 5);

    // Hidden and disabled as the screen loads.
    for (QPushButton* b : {m_pickReturn, m_pickAdjustment, m_pickCosting, m_etalase}) b->setVisible(false);
    m_checkPrices->setEnabled(false);
    m_labels->setEnabled(false);
    m_reprint->setEnabled(false);

    // Changing either end of the range refills the list at once.
    connect(fromBox(), &QDateEdit::dateChanged, this, [this] { isi_data(); });
    connect(toBox(), &QDateEdit::dateChanged, this, [this] { isi_data(); });
    // The grid row is 0-based and onEditPrice takes a line from 1, hence r + 1.
    connect(grid(), &QTableWidget::cellDoubleClicked, this, [this](int r, int) { onEditPrice(r + 1); });
    new GridKeys(grid(), [this](int line) { onEditPrice(line); });
    connect(m_pickReturn, &QPushButton::clicked, this, [this] { onPick(PurchasePickButton::Return); });
    connect(m_pickAdjustment, &QPushButton::clicked, this, [this] { onPick(PurchasePickButton::Adjustment); });
    connect(m_pickCosting, &QPushButton::clicked, this, [this] { onPick(PurchasePickButton::Costing); });
    connect(m_etalase, &QPushButton::clicked, this, &Htpembelian::onEtalase);
    connect(m_updatePrices, &QPushButton::clicked, this, &Htpembelian::onUpdatePrices);
    connect(m_checkPrices, &QPushButton::clicked, this, &Htpembelian::onCheckPrices);
    connect(m_labels, &QPushButton::clicked, this, &Htpembelian::onShelfLabels);
    connect(m_reprint, &QPushButton::clicked, this, &Htpembelian::onReprint);
    connect(m_taxInvoice, &QPushButton::clicked, this, &Htpembelian::onTaxInvoice);
    // F2 on a row asks for its tax invoice, as the button does.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), list(), nullptr, nullptr, Qt::WidgetShortcut);
    connect(f2, &QShortcut::activated, this, &Htpembelian::onTaxInvoice);
    // Wide enough for the list's nine columns.
    setMinimumSize(1100, 680);
}

void Htpembelian::isi_data() {
    // The selection is read before the clear, which would lose it.
    const QString selected = currentNumber();
    std::vector<PurchaseListRow> rows;
    guarded([&] { rows = listPurchases(m_db, fromBox()->date(), toBox()->date()); });
    // The blocker keeps the list silent while rows are cleared and re-added, and also through the
    // re-selection below, so no row change fires along the way.
    const QSignalBlocker quiet(list());
    list()->clear();
    QTreeWidgetItem* keep = nullptr;
    for (const PurchaseListRow& r : rows) {
        QTreeWidgetItem* item = addRow({r.nomor, showDate(r.tanggal), r.noPo, r.kodePemasok, r.pemasok, r.keterangan,
                                        r.caraBayar, r.status, r.noFakturPajak},
                                       r.movedToShop());
        if (!selected.isEmpty() && r.nomor == selected) keep = item;
    }
    // The selection stays on its purchase when the refill still lists it.
    if (keep) list()->setCurrentItem(keep);
}

void Htpembelian::rowChosen(QTreeWidgetItem* item) { showDetail(list()->indexOfTopLevelItem(item)); }

// Returns false for a missing row, a failed read or a purchase that no longer exists, and leaves
// the detail as it was.
bool Htpembelian::showDetail(int row) {
    QTreeWidgetItem* item = list()->topLevelItem(row);
    if (!item) return false;
    std::optional<PurchaseDetail> detail;
    if (!guarded([&] { detail = readPurchaseDetail(m_db, item->text(0)); }) || !detail) return false;
    shown()->setText(detail->nomor);
    showDocument(*detail, detail->sisa(), [](const PurchaseDetailLine& l) { return QString::number(l.id); });
    // m_lineCount sets the length of the progress bar in withProgress.
    m_lineCount = static_cast<int>(detail->lines.size());
    m_reprint->setEnabled(m_lineCount > 0);
    // Moving to the shop window is offered only while the purchase's status is not "e".
    m_etalase->setEnabled(!movedStatus(detail->status));
    return true;
}

QString Htpembelian::shownPurchase() const { return shown()->text(); }

void Htpembelian::bindPick(PurchasePickButton button, PurchasePickHandBack handBack) {
    // The button and the hand-back are remembered together; onPick accepts only that button.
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
    // As a browser the list drops any pending hand-back, so a pick bound earlier is never
    // delivered.
    m_handBack = nullptr;
    for (QPushButton* b : {m_pickReturn, m_pickAdjustment, m_pickCosting}) b->setVisible(false);
    const LoginState& s = loginState();
    m_checkPrices->setEnabled(s.allowed(QStringLiteral("CEditHpp")));
    m_etalase->setVisible(s.cashierMode && s.allowed(QStringLiteral("CEtalase")));
    bool movable = false;
    // The status is read from the books, not the list, and a failed read leaves the button
    // disabled.
    if (!shown()->text().isEmpty())
        guarded([&] {
            const auto d = readPurchaseDetail(m_db, shown()->text());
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
    // A click from a button other than the bound one, or after the one pick was already made, does
    // nothing.
    if (!m_handBack || button != m_pickButton) return;
    const QString nomor = currentNumber();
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
    const QString purchase = shown()->text();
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
        // Lines that can be moved are collected; each other line is reported, with a question
        // about going on except after the last one. For example, with three lines where the second
        // is short: a message, then "No" stops the loop, and the first line is still moved.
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
    // Nothing is moved when no line could be taken.
    if (chosen.empty()) return;
    ShopMoveResult moved;
    if (!guarded([&] { moved = moveToShopWindow(m_db, purchase, chosen); })) return;
    showMessage(QStringLiteral("Proses selesai !"), QStringLiteral("Pesan"));
    isi_data();
    // The detail stays on the purchase moved, with its new status.
    for (int r = 0; r < list()->topLevelItemCount(); ++r)
        if (list()->topLevelItem(r)->text(0) == purchase) showDetail(r);
    m_etalase->setEnabled(!moved.purchaseDone);
}

void Htpembelian::onUpdatePrices() {
    PriceUpdateResult result;
    // Works on the purchase shown in the detail; items skipped as inactive or deleted are listed
    // before the closing message.
    if (!guarded([&] { result = updateSellingPrices(m_db, shown()->text()); })) return;
    if (!result.skipped.isEmpty())
        showMessage(QStringLiteral("Harga jual barang berikut tidak diubah (tidak aktif atau sudah dihapus):\r\n") +
                        result.skipped.join(QStringLiteral("\r\n")),
                    QStringLiteral("Pesan"));
    showMessage(QStringLiteral("Proses update harga jual selesai !"), QStringLiteral("Pesan"));
}

void Htpembelian::onCheckPrices() {
    // Access rights are checked before the selection, so a user without CEditHpp never gets as far
    // as the selection check.
    if (!loginState().allowed(QStringLiteral("CEditHpp"))) {
        showMessage(QStringLiteral(" Tidak bisa cek harga jual... keterbatasan hak akses.."));
        return;
    }
    if (shown()->text().isEmpty()) {
        showMessage(QStringLiteral(" data belum di pilih ..."));
        return;
    }
    PriceCheckReport check;
    if (withProgress([&] { check = priceCheck(m_db, shown()->text(), loginState().userId); }))
        showPages(check.layout, std::move(check.rows), QStringLiteral("Cek Harga Jual"));
}

void Htpembelian::onEditPrice(int line) {
    if (!loginState().allowed(QStringLiteral("CEditHpp"))) {
        showMessage(QStringLiteral(" Tidak bisa edit harga jual... keterbatasan hak akses.."));
        return;
    }
    // Out-of-range lines are ignored; column 1 of the grid holds the item code.
    if (line < 1 || line > grid()->rowCount()) return;
    QTableWidgetItem* cell = grid()->item(line - 1, 1);
    const QString kode = cell ? cell->text().trimmed() : QString();
    std::optional<ItemRecord> item;
    if (!guarded([&] {
            priceLevelCaptions(m_db);  // the editor shows them: missing ones are created first
            if (!kode.isEmpty()) item = readItemRecord(m_db, kode);
        }))
        return;
    if (kode.isEmpty()) return;
    // Inactive or missing items are refused before any editor opens.
    if (!item || !item->active()) {
        showMessage(
            QStringLiteral("Barang %1 tidak aktif atau sudah dihapus, harga jualnya tidak bisa diubah.").arg(kode),
            QStringLiteral("Pesan"));
        return;
    }
    auto fill = [kode](QWidget* w) {
        if (auto* editor = qobject_cast<UbahHargaJual*>(w)) editor->load(kode);
    };
    // The editor comes from the registry when it knows it; otherwise a new editor is shown as a
    // child window.
    if (screenRegistered(QStringLiteral("ubahhargajual"))) {
        openScreen(QStringLiteral("ubahhargajual"), fill);
    } else {
        auto* editor = new UbahHargaJual(m_db);
        fill(editor);
        showChildWindow(editor);
    }
}

void Htpembelian::onShelfLabels() {
    if (shown()->text().isEmpty()) {
        showMessage(QStringLiteral(" data belum di pilih ..."));
        return;
    }
    ShelfLabels labels;
    if (withProgress([&] { labels = shelfLabels(m_db, shown()->text(), loginState().userId); }))
        showPages(labels.layout, std::move(labels.rows), QStringLiteral("Cetak Gondola"));
}

bool Htpembelian::withProgress(const std::function<void()>& work) {
    // The range is at least 0..1, because a 0..0 range would make QProgressBar show a busy
    // indicator for a purchase without lines.
    m_progress->setRange(0, std::max(1, m_lineCount));
    m_progress->setValue(0);
    m_progress->setVisible(true);
    const bool done = guarded(work);
    // The work gives no progress of its own, so the bar goes straight to full once it ends,
    // whether it succeeded or failed.
    m_progress->setValue(m_progress->maximum());
    m_progress->setVisible(false);
    return done;
}

void Htpembelian::onReprint() {
    if (shown()->text().isEmpty()) return;
    PurchaseNote note;
    if (guarded([&] { note = reprintPurchase(m_db, shown()->text()); }))
        showPages(note.layout, std::move(note.rows), note.caption);
}

namespace {

// The list takes the focus once the caller's key or click is over, so the
// opening window does not take the front back.
void focusLater(Htpembelian* list) {
    // The zero-delay timer runs after the current event; the guard and the visibility check skip a
    // list that was deleted or hidden by then.
    QPointer<Htpembelian> guard(list);
    QTimer::singleShot(0, list, [guard] {
        if (!guard || !guard->isVisible()) return;
        // "ListView1" is the object name of the purchase rows widget.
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
        // Set on every showing, so closing the list deletes it and closeEvent clears loadedList.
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

void Htpembelian::onTaxInvoice() {
    QTreeWidgetItem* item = list()->currentItem();
    if (!item) {
        showMessage(QStringLiteral("Sorot dulu pembelian yang diberi Faktur Pajak pemasok."));
        return;
    }
    // The current row is used, not the detail shown; a stored change refills the list so the "No.
    // Faktur Pajak" column shows it, and the selection is kept.
    if (askSupplierTaxInvoice(this, m_db, item->text(0))) isi_data();
    // Focus goes back to the list, because the F2 shortcut fires only while the list has focus.
    list()->setFocus();
}

}  // namespace bx
