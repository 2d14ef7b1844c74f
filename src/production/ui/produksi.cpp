/*
 * Builds and runs the assembling screen: a head with number, date, reference, group and remark; a
 * finished-good frame filled from the item picker; the material lines in an ItemLineGrid; then
 * totals and action buttons. The grid reports its totals back through totalsChanged, which
 * refreshes the total, the grid's quantity figure and, once a good is chosen, the unit cost.
 * proses builds the document from the boxes, checks it, asks, saves, then shows the saved figures
 * and swaps the buttons from saving to printing and storing a template. baru readies a fresh
 * document, and fillFromTemplate calls it before replaying a template's lines through the grid's
 * editors.
 */
#include "production/ui/produksi.h"

#include "core/ui/screen_registry.h"
#include "masterdata/items.h"
#include "masterdata/stock_card.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/item_line_grid.h"
#include "masterdata/ui/master_picker.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "platform/values.h"
#include "production/assembling_print.h"
#include "production/ui/job_heading.h"
#include "production/ui/production_head.h"
#include "production/ui/rassembling.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace bx {

namespace {

// Shown by both checks, so they speak alike: a picked finished good that is already a material
// line, and a material code that matches the finished good.
const QString kSameAsFinishedGood =
    QStringLiteral(" Maaf ,Barang yang Anda pilih sama dengan barang yang di hasilkan, silahkan pilih yang lain ...");

}  // namespace

Produksi::Produksi(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Produksi"));
    setWindowTitle(QStringLiteral("Assembling (Proses Produksi)"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(jobHeading(this, QStringLiteral("Proses Produksi")));
    top->addStretch(1);
    m_clock = clockLabel(this, "Label13");
    top->addWidget(m_clock);
    layout->addLayout(top);

    auto* what = new QGroupBox(QStringLiteral("Apa itu Assembling ? "), this);
    what->setObjectName(QStringLiteral("Frame1"));
    auto* whatRow = new QHBoxLayout(what);
    auto* explanation = new QLabel(QStringLiteral("Assembling adalah proses membuat sebuah barang jadi yang terdiri "
                                                  "dari satu atau beberapa bahan baku"),
                                   what);
    explanation->setWordWrap(true);
    whatRow->addWidget(explanation);
    layout->addWidget(what);

    // Column 2 and column 3 of row 1, beside the reference, are left free by the head rows; the
    // group label and combo are placed there below.
    const HeadRows head = addProductionHeadRows(this);
    m_nomor = head.nomor;
    m_tanggal = head.date;
    m_tanggalText = head.dateText;
    m_ref = head.ref;
    m_ket = head.ket;
    // The group beside the reference.
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("Combo2"));
    // The group is chosen from the list, never typed over.
    m_group->setEditable(false);
    head.grid->addWidget(new QLabel(QStringLiteral("Pilih Group"), this), 1, 2);
    head.grid->addWidget(m_group, 1, 3);
    layout->addLayout(head.grid);

    auto* good = new QGroupBox(QStringLiteral("Pilih nama barang yang akan dihasilkan beserta jumlahnya"), this);
    good->setObjectName(QStringLiteral("Frame2"));
    auto* goodGrid = new QGridLayout(good);
    auto* hasilButton = button(good, "Command1", QStringLiteral("&Hasil"), QStringLiteral("Pilih barang jadi"));
    m_kode = box(good, "Text3", true);
    m_nama = box(good, "Text4", true);
    m_jumlah = box(good, "Text5", QStringLiteral("1"));
    m_jumlah->setAlignment(Qt::AlignRight);
    m_satuan = box(good, "Text6", true);
    m_hpp = shownAmountBox(good, "Text7");
    const QString captions[] = {QStringLiteral("Kode"), QStringLiteral("Nama Barang"), QStringLiteral("Jumlah"),
                                QStringLiteral("Satuan"), QStringLiteral("Harga Satuan")};
    QWidget* boxes[] = {m_kode, m_nama, m_jumlah, m_satuan, m_hpp};
    goodGrid->addWidget(hasilButton, 1, 0);
    // Captions go on row 0 above their boxes on row 1, shifted one column right of the Hasil
    // button in column 0.
    for (int i = 0; i < 5; ++i) {
        goodGrid->addWidget(new QLabel(captions[i], good), 0, i + 1);
        goodGrid->addWidget(boxes[i], 1, i + 1);
    }
    // Column 2 holds the name, so only the name box widens with the frame.
    goodGrid->setColumnStretch(2, 1);
    layout->addWidget(good);

    layout->addWidget(new QLabel(QStringLiteral("Detail Bahan Baku"), this));
    m_lines = new ItemLineGrid(db, itemGridSetup(ItemGridKind::Produksi), this);
    layout->addWidget(m_lines->grid(), 1);

    auto* totalsRow = new QHBoxLayout;
    m_quantity = box(this, "Text8", true);
    m_quantity->setMaximumWidth(90);
    m_quantity->setAlignment(Qt::AlignRight);
    m_total = shownAmountBox(this, "txttotal");
    totalsRow->addStretch(1);
    totalsRow->addWidget(m_quantity);
    totalsRow->addWidget(new QLabel(QStringLiteral("Total "), this));
    totalsRow->addWidget(m_total);
    layout->addLayout(totalsRow);

    auto* buttons = new QHBoxLayout;
    m_proses = button(this, "cmdsimpan", QStringLiteral("&Proses"));
    auto* baruButton = button(this, "cmdbaru", QStringLiteral("&Transaksi Baru"));
    m_cetak = button(this, "cmdCetak", QStringLiteral("&Cetak"));
    m_simpanRecurring = button(this, "Command3", QStringLiteral("Simpan &Recurring"));
    m_ambilRecurring = button(this, "Command2", QStringLiteral("&Ambil Recurring"));
    auto* keluar = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    for (QPushButton* b : {m_proses, baruButton, m_cetak, m_simpanRecurring, m_ambilRecurring, keluar})
        buttons->addWidget(b);
    buttons->insertStretch(0);
    layout->addLayout(buttons);
    // Storing a template needs a saved assembling; proses turns this on and baru turns it off
    // again.
    m_simpanRecurring->setEnabled(false);

    // The grid asks this before taking a line, so no material can be entered until a finished good
    // is chosen.
    m_lines->setGate([this] {
        if (!m_kode->text().trimmed().isEmpty()) return true;
        showMessage(QStringLiteral(" Silahkan pilih Kode Barang yang dihasilkan terlebih dahulu ..."));
        return false;
    });
    // Returns true to refuse a material whose code matches the finished good. This mirrors the
    // check that takeFinishedGood makes from the other side.
    m_lines->setRefusal([this](const QString& kode) {
        if (!sameText(kode, m_kode->text())) return false;
        showMessage(kSameAsFinishedGood);
        return true;
    });
    m_lines->setTotalsChanged([this](double total, double quantity) { totalsChanged(total, quantity); });

    connect(m_tanggal, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { m_tanggalText->setText(d.toString(QStringLiteral("dd/MM/yyyy"))); });
    connect(hasilButton, &QPushButton::clicked, this, &Produksi::hasil);
    connect(m_proses, &QPushButton::clicked, this, &Produksi::proses);
    // mayStartAfresh is asked before baru, so a refusal leaves the current document untouched.
    connect(baruButton, &QPushButton::clicked, this, [this] {
        if (!mayStartAfresh(this)) return;
        baru();
        markTypedClean(this);  // a new assembling: only what is typed from here on asks
    });
    connect(m_cetak, &QPushButton::clicked, this, &Produksi::cetak);
    connect(m_simpanRecurring, &QPushButton::clicked, this, &Produksi::simpanRecurring);
    connect(m_ambilRecurring, &QPushButton::clicked, this, &Produksi::ambilRecurring);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    // Entering any of these three boxes selects all of its text. The selection is queued on a
    // zero-delay timer so it runs after the focus event is done. The hook returns false so the box
    // still gets the event.
    for (QLineEdit* typed : {m_ref, m_ket, m_jumlah})
        new EventHook(typed, [typed](QEvent* e) {
            if (e->type() == QEvent::FocusIn) QTimer::singleShot(0, typed, [typed] { typed->selectAll(); });
            return false;
        });

    installEnterAsTab(this);
    // After Enter as Tab: the quantity's Enter and "=" are its own.
    m_jumlah->installEventFilter(this);
    makeNumberBox(m_jumlah, NumberKind::Number);
    // The cost of one unit follows the quantity however its box is left.
    whenApplied(m_jumlah, [this] { unitCost(); });
    // Tab as the screen reads: the reference, the group beside it, the remark.
    setTabOrder(m_ref, m_group);
    setTabOrder(m_group, m_ket);
    // Enter goes from the reference to the remark and on to the finished
    // good; it never lands in the group, which Tab and a click still reach.
    new EventHook(m_ref, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent*>(e))) return false;
        m_ket->setFocus(Qt::TabFocusReason);
        return true;
    });
    new EventHook(m_ket, [hasilButton](QEvent* e) {
        if (e->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent*>(e))) return false;
        hasilButton->setFocus(Qt::TabFocusReason);
        return true;
    });
    m_lines->grid()->chainTabOrder(m_jumlah, m_proses);

    // The text is also set by hand, because setDate with the date already shown emits no
    // dateChanged and the hidden text would stay empty.
    m_tanggal->setDate(clock::today());
    m_tanggalText->setText(m_tanggal->date().toString(QStringLiteral("dd/MM/yyyy")));
    QStringList groups;
    // If the query fails inside guarded, groups stays empty and the screen takes the same "-" path
    // as when no groups exist.
    guarded([&] { groups = activeAssemblingGroups(m_db); });
    m_group->addItems(groups);
    if (groups.isEmpty()) {
        showMessage(QStringLiteral(" Belum ada data grup assembling !"), QStringLiteral("Pesan"));
        // The "-" keeps the non-editable combo from being empty; document() also sends "-" for a
        // blank group.
        m_group->addItem(QStringLiteral("-"));
    } else {
        m_group->setCurrentIndex(0);
    }
    baru();
    m_ref->setFocus();
}

// Resets every box to a fresh document's defaults and takes the next assembling number. Proses and
// Ambil Recurring are turned on, Cetak and Simpan Recurring off.
void Produksi::baru() {
    m_lines->ready();
    m_ket->setText(QStringLiteral("Assembling"));
    m_ref->setText(QStringLiteral("-"));
    m_total->setText(QStringLiteral("0"));
    for (QLineEdit* b : {m_kode, m_nama, m_satuan, m_hpp}) b->clear();
    m_jumlah->setText(QStringLiteral("1"));
    m_quantity->setText(QStringLiteral("0"));
    // If the number lookup fails, the previously shown number stays.
    guarded([&] { m_nomor->setText(nextAssemblingNumber(m_db)); });
    m_proses->setEnabled(true);
    m_cetak->setEnabled(false);
    m_ambilRecurring->setEnabled(true);
    m_simpanRecurring->setEnabled(false);
    m_ref->setFocus();
}

void Produksi::hasil() {
    // The screen deletes itself on close, so the callback checks the QPointer first; once the
    // screen is gone the picker simply finishes.
    QPointer<Produksi> self(this);
    showItemPicker(m_db, QStringLiteral("cmdProduksi2"), [self](const PickedItem& item) {
        // A refused item keeps the picker open so another one can be chosen.
        if (self && !self->takeFinishedGood(item)) return Pick::KeepOpen;
        return Pick::Done;
    });
}

// Takes the item's code, name and unit, shows its hpp as the unit price, and moves focus to the
// quantity.
bool Produksi::takeFinishedGood(const PickedItem& item) {
    // A material already among the lines cannot be the good they make.
    for (const ItemLineGrid::Line& line : m_lines->lines())
        if (sameText(line.kode, item.kode)) {
            showMessage(kSameAsFinishedGood);
            return false;
        }
    m_kode->setText(item.kode);
    m_nama->setText(item.nama);
    // The quantity restarts at 1 for every newly picked good.
    m_jumlah->setText(QStringLiteral("1"));
    m_satuan->setText(item.nunit);
    m_hpp->setText(formatStandard(item.hpp));
    m_jumlah->setFocus();
    return true;
}

// The grid calls this whenever its totals change. The quantity shown here is what "=" in the
// quantity box copies.
void Produksi::totalsChanged(double total, double quantity) {
    m_total->setText(formatStandard(total));
    m_quantity->setText(QString::number(quantity));
    // Without a finished good, the unit price box is left as it stands.
    if (!m_kode->text().trimmed().isEmpty()) unitCost();
}

// The unit cost is the material total divided by the finished quantity; for example, a total of
// 150000 and a quantity of 3 give 50000.
void Produksi::unitCost() {
    const double quantity = parseTypedOr(m_jumlah->text(), 0);
    // A zero or unreadable quantity parses as 0 and leaves the price unchanged instead of dividing
    // by zero.
    if (quantity == 0) return;
    m_hpp->setText(formatStandard(parseTypedOr(m_total->text(), 0) / quantity));
}

void Produksi::quantityEntered() {
    // A zero or unreadable quantity shows a message, sets the box to 0 and keeps focus there, so
    // Enter cannot move on until a real quantity is typed.
    if (parseTypedOr(m_jumlah->text(), 0) == 0) {
        showMessage(QStringLiteral("Maaf Jumlah salah! "));
        m_jumlah->setText(QStringLiteral("0"));
        m_jumlah->setFocus();
        return;
    }
    unitCost();
    // A valid quantity moves focus straight into the code column of the grid's editor row.
    m_lines->grid()->focusEditor(ItemLineGrid::ColKode);
}

// Copies the grid's quantity figure into the finished quantity and checks it as Enter does. With
// no lines the figure is "0", so the wrong-quantity message appears.
void Produksi::quantityFromLines() {
    m_jumlah->setText(m_quantity->text());
    quantityEntered();
}

// Only Enter and "=" in the quantity box are handled here, and true is returned so neither reaches
// the box. Every other event goes to the base class.
bool Produksi::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_jumlah && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(key)) {
            quantityEntered();
            return true;
        }
        // Matches on the typed character, so any key that produces "=" counts.
        if (key->text() == QLatin1String("=")) {
            quantityFromLines();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Reads the boxes as they stand. A blank group becomes "-" and an unreadable quantity becomes 0,
// which is left for the checks in proses to judge.
Assembling Produksi::document() const {
    Assembling a;
    a.nomor = m_nomor->text();
    a.tanggal = m_tanggal->date();
    a.noRef = m_ref->text();
    a.ket = m_ket->text();
    a.group = m_group->currentText().trimmed().isEmpty() ? QStringLiteral("-") : m_group->currentText();
    a.kode = m_kode->text();
    a.nama = m_nama->text();
    a.jumlah = parseTypedOr(m_jumlah->text(), 0);
    a.satuan = m_satuan->text();
    for (const ItemLineGrid::Line& line : m_lines->lines())
        a.lines.push_back({line.kode, line.nama, line.jumlah, line.satuan, line.harga, line.total, line.barcode});
    return a;
}

void Produksi::proses() {
    // A line still in the grid's editors is committed first; if it cannot be committed, nothing is
    // saved.
    if (!m_lines->grid()->commitPending()) return;
    const Assembling doc = document();
    // A failing check stops proses before the confirmation is asked. The material total must be
    // non-zero, not just present.
    if (!guarded([&] {
            checkAssemblingBoxes(doc);
            if (m_jumlah->text().trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Jumlah"));
            if (m_hpp->text().trimmed().isEmpty() || moneyIsZero(m_lines->total()))
                refuseEmptyBox(QStringLiteral("Detail Bahan Baku"));
        }))
        return;
    if (!askDestructive(QStringLiteral(" Apakah yakin ingin melakukan proses assembling data ini ? "),
                        QStringLiteral("PESAN")))
        return;
    SavedAssembling saved;
    if (!guarded([&] { saved = saveAssembling(m_db, doc); })) return;
    // The shown number and costs are replaced by those the save returns, which can differ from
    // what the screen showed before.
    m_nomor->setText(saved.nomor);
    m_hpp->setText(formatStandard(saved.unitCost));
    m_total->setText(formatStandard(saved.total));
    // Marks the grid and the screen clean, so the stored document no longer counts as unsaved
    // typing.
    m_lines->grid()->markSaved();
    markTypedClean(this);
    showMessage(QStringLiteral("Data sudah disimpan !"), QStringLiteral("Pesan"));
    // After a save, Proses and Ambil Recurring are off and Cetak and Simpan Recurring are on,
    // until baru reverses them.
    m_proses->setEnabled(false);
    m_cetak->setEnabled(true);
    m_simpanRecurring->setEnabled(true);
    m_ambilRecurring->setEnabled(false);
}

// Prints the note for the number currently shown, so after a save it is the saved number. If the
// print cannot be built, no preview opens.
void Produksi::cetak() {
    report::DocumentPrint print;
    if (!guarded([&] { print = assemblingNotePrint(m_db, m_nomor->text()); })) return;
    guarded(
        [&] { report::ReportPreview::present(report::paginate(print.layout, std::move(print.rows)), print.caption); });
}

void Produksi::simpanRecurring() {
    // The button turns off only after a successful store; after a failure it stays on, so the
    // store can be tried again.
    if (!guarded([&] { storeAssemblingTemplate(m_db, m_nomor->text()); })) return;
    showMessage(QStringLiteral("Data sudah disimpan !"), QStringLiteral("Pesan"));
    m_simpanRecurring->setEnabled(false);
}

// Opens the template list and hands it this screen as its target. Through the QPointer, a screen
// that has since closed is seen as null.
void Produksi::ambilRecurring() {
    QPointer<Produksi> self(this);
    openScreen(QStringLiteral("RAssembling"), [self](QWidget* w) {
        if (auto* list = qobject_cast<RAssembling*>(w)) list->setTarget(self);
    });
}

void Produksi::fillFromTemplate(const LoadedTemplate& loaded) {
    // A readied document first: no line of an earlier one stays.
    baru();
    m_ref->setText(QStringLiteral("-"));
    m_ket->setText(loaded.header.keterangan);
    m_kode->setText(loaded.header.kode);
    m_nama->setText(loaded.header.nama);
    m_jumlah->setText(formatQuantity(loaded.header.jumlah));
    m_satuan->setText(loaded.header.satuan);
    LineGrid* g = m_lines->grid();
    // Each template line is replayed as typed input. Name, total and barcode go into the current
    // row's cells; code, quantity, unit and price go into the editors; commitLine then takes the
    // line as if it had been entered.
    for (const AssemblingLine& l : loaded.lines) {
        const int line = g->row();
        g->setCell(line, ItemLineGrid::ColNama, l.nama);
        g->setCell(line, ItemLineGrid::ColTotal, formatStandard(l.total));
        g->setCell(line, ItemLineGrid::ColBarcode, l.barcode);
        g->editor(ItemLineGrid::ColKode)->setText(l.kode);
        g->editor(ItemLineGrid::ColJumlah)->setText(formatQuantity(l.jumlah));
        g->editor(ItemLineGrid::ColSatuan)->setText(l.satuan);
        g->editor(ItemLineGrid::ColHarga)->setText(formatStandard(l.harga));
        g->commitLine();
    }
    // The total and unit cost are set from the template after the lines, overriding whatever the
    // per-line commits reported through totalsChanged.
    m_total->setText(formatStandard(loaded.total));
    m_hpp->setText(formatStandard(loaded.unitCost));
    // Leaves the grid on row 1 once all the lines are in.
    g->setRow(1);
}

}  // namespace bx
