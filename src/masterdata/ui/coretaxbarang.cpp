/*
 * A screen for two Coretax tables. On the left, a code or name search lists items with tick boxes,
 * and `terapkan` writes the chosen kind and code to every ticked item through `setCoretaxKind`. On
 * the right is the unit-to-code list, edited through the two boxes under it. The constructor
 * builds both panels, chains the tab order, wires the buttons and loads both lists. Every database
 * call runs through `guarded`, and a false result ends the slot before any list or box changes.
 * After a successful write the affected list is reloaded and `markTypedClean` is called.
 */
#include "masterdata/ui/coretaxbarang.h"

#include "masterdata/coretax_codes.h"
#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// These are column indexes of `m_items`: `ItemTick` holds the tick box and `ItemKode` holds the
// code that `terapkan` collects.
enum ItemCol { ItemTick, ItemKode, ItemNama, ItemJenis, ItemKodeCoretax };

// Any kind other than `kCoretaxServices` is shown as goods.
QString kindCaption(const QString& jenis) {
    return jenis == kCoretaxServices ? QStringLiteral("B - Jasa") : QStringLiteral("A - Barang");
}

}  // namespace

Coretaxbarang::Coretaxbarang(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("coretaxbarang"));
    setWindowTitle(QStringLiteral("Kode Coretax Barang dan Satuan"));
    auto* layout = new QHBoxLayout(this);

    auto* itemsBox = new QGroupBox(QStringLiteral("Barang"), this);
    auto* itemsLayout = new QVBoxLayout(itemsBox);
    auto* searchRow = new QHBoxLayout;
    m_cari = box(itemsBox, "txtcari");
    auto* cari = button(itemsBox, "cmdcari", QStringLiteral("Ta&mpilkan"));
    searchRow->addWidget(new QLabel(QStringLiteral("Kode / Nama :"), itemsBox));
    searchRow->addWidget(m_cari, 1);
    searchRow->addWidget(cari);
    itemsLayout->addLayout(searchRow);
    m_items = new QTreeWidget(itemsBox);
    m_items->setObjectName(QStringLiteral("lstbarang"));
    m_items->setRootIsDecorated(false);
    m_items->setUniformRowHeights(true);
    m_items->setAlternatingRowColors(true);
    m_items->setHeaderLabels({QString(), QStringLiteral("Kode"), QStringLiteral("Nama Barang"), QStringLiteral("Jenis"),
                              QStringLiteral("Kode Coretax")});
    // One width per column in `ItemCol` order; the loop bound of 5 must match this array and the
    // header list.
    const int widths[] = {30, 90, 190, 80, 90};
    for (int c = 0; c < 5; ++c) m_items->setColumnWidth(c, widths[c]);
    itemsLayout->addWidget(m_items, 1);
    m_all = new QCheckBox(QStringLiteral("Pilih Semua"), itemsBox);
    m_all->setObjectName(QStringLiteral("chksemua"));
    itemsLayout->addWidget(m_all);
    auto* setRow = new QHBoxLayout;
    m_jenis = new QComboBox(itemsBox);
    m_jenis->setObjectName(QStringLiteral("cbojenis"));
    // The combo's data is the stored kind value, which `terapkan` reads back; the caption is only
    // for display.
    m_jenis->addItem(kindCaption(kCoretaxGoods), kCoretaxGoods);
    m_jenis->addItem(kindCaption(kCoretaxServices), kCoretaxServices);
    m_kode = box(itemsBox, "txtkodecoretax", kNoCoretaxCode);
    m_kode->setMaxLength(6);
    m_kode->setProperty("bxDigitCode", true);
    auto* terapkan = button(itemsBox, "cmdterapkan", QStringLiteral("&Terapkan ke yang dicentang"));
    setRow->addWidget(new QLabel(QStringLiteral("Jenis"), itemsBox));
    setRow->addWidget(m_jenis);
    setRow->addWidget(new QLabel(QStringLiteral("Kode Coretax"), itemsBox));
    setRow->addWidget(m_kode);
    setRow->addWidget(terapkan);
    itemsLayout->addLayout(setRow);
    layout->addWidget(itemsBox, 3);

    auto* unitsBox = new QGroupBox(QStringLiteral("Kode Satuan Coretax"), this);
    auto* unitsLayout = new QVBoxLayout(unitsBox);
    m_units = new QTreeWidget(unitsBox);
    m_units->setObjectName(QStringLiteral("lstsatuan"));
    m_units->setRootIsDecorated(false);
    m_units->setHeaderLabels({QStringLiteral("Satuan"), QStringLiteral("Kode")});
    m_units->setColumnWidth(0, 110);
    unitsLayout->addWidget(m_units, 1);
    unitsLayout->addWidget(new QLabel(QStringLiteral("Satuan lain: UM.0021 (Piece)"), unitsBox));
    auto* unitRow = new QGridLayout;
    m_satuan = box(unitsBox, "txtsatuan");
    m_kodeSatuan = box(unitsBox, "txtkodesatuan");
    m_kodeSatuan->setPlaceholderText(QStringLiteral("UM.0021"));
    unitRow->addWidget(new QLabel(QStringLiteral("Satuan"), unitsBox), 0, 0);
    unitRow->addWidget(m_satuan, 0, 1);
    unitRow->addWidget(new QLabel(QStringLiteral("Kode Satuan"), unitsBox), 1, 0);
    unitRow->addWidget(m_kodeSatuan, 1, 1);
    unitsLayout->addLayout(unitRow);
    auto* unitButtons = new QHBoxLayout;
    auto* simpan = button(unitsBox, "cmdsimpansatuan", QStringLiteral("&Simpan Satuan"));
    auto* hapus = button(unitsBox, "cmdhapussatuan", QStringLiteral("&Hapus Satuan"));
    unitButtons->addWidget(simpan);
    unitButtons->addWidget(hapus);
    unitsLayout->addLayout(unitButtons);
    auto* keluar = button(unitsBox, "cmdkeluar", QStringLiteral("Ke&luar"));
    unitsLayout->addWidget(keluar);
    layout->addWidget(unitsBox, 2);

    // `setTabOrder` is called on each adjacent pair, so a new widget must be inserted here at its
    // place in the chain.
    QWidget* chain[] = {m_cari,  cari,     m_items,      m_all,  m_jenis, m_kode, terapkan,
                        m_units, m_satuan, m_kodeSatuan, simpan, hapus,   keluar};
    for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);

    connect(cari, &QPushButton::clicked, this, &Coretaxbarang::tampilkan);
    connect(m_cari, &QLineEdit::returnPressed, this, &Coretaxbarang::tampilkan);
    m_cari->setProperty("bxOwnEnter", true);
    // `clicked` fires only on user clicks, so the `setChecked(false)` in `tampilkan` does not
    // untick any rows.
    connect(m_all, &QCheckBox::clicked, this, [this](bool on) { tickAllRows(m_items, ItemTick, on); });
    connect(terapkan, &QPushButton::clicked, this, &Coretaxbarang::terapkan);
    connect(simpan, &QPushButton::clicked, this, &Coretaxbarang::simpanSatuan);
    connect(hapus, &QPushButton::clicked, this, &Coretaxbarang::hapusSatuan);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    // A unit chosen in the table is put in the boxes to be changed.
    connect(m_units, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item) return;
        m_satuan->setText(item->text(0));
        m_kodeSatuan->setText(item->text(1));
    });
    installEnterAsTab(this);
    notTypedData(m_cari);
    tampilkan();
    fillUnits();
    m_cari->setFocus();
}

// When the query fails, the old list stays. Otherwise the list is rebuilt with every row unticked,
// the first row is made current, and Pilih Semua is cleared to match. All rows are added in one
// `addTopLevelItems` call.
void Coretaxbarang::tampilkan() {
    std::vector<CoretaxItem> rows;
    if (!guarded([&] { rows = coretaxItems(m_db, m_cari->text()); })) return;
    m_items->clear();
    QList<QTreeWidgetItem*> list;
    for (const CoretaxItem& r : rows) {
        auto* item = new QTreeWidgetItem(QStringList{QString(), r.kode, r.nama, kindCaption(r.jenis), r.kodeCoretax});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ItemTick, Qt::Unchecked);
        list << item;
    }
    m_items->addTopLevelItems(list);
    if (!list.isEmpty()) m_items->setCurrentItem(list.first());
    m_all->setChecked(false);
}

// Codes of the ticked rows are collected in list order; with none ticked, the empty list still
// goes to `setCoretaxKind`. The message shows the count it returns, the kind's caption and the
// trimmed code.
void Coretaxbarang::terapkan() {
    QStringList codes;
    for (int i = 0; i < m_items->topLevelItemCount(); ++i)
        if (m_items->topLevelItem(i)->checkState(ItemTick) == Qt::Checked)
            codes << m_items->topLevelItem(i)->text(ItemKode);
    const QString jenis = m_jenis->currentData().toString();
    const QString kode = m_kode->text();
    int done = 0;
    if (!guarded([&] { done = setCoretaxKind(m_db, codes, jenis, kode); },
                 keysToRefusedBox({{QStringLiteral("Kode Coretax"), m_kode}, {QStringLiteral("Jenis"), m_jenis}})))
        return;
    // Reloading shows the new kind and code, and also clears every tick.
    tampilkan();
    markTypedClean(this);
    showMessage(QStringLiteral("%1 barang diubah menjadi %2, kode %3.")
                    .arg(QString::number(done), kindCaption(jenis), kode.trimmed()));
}

// When the query fails, the old rows stay in the table.
void Coretaxbarang::fillUnits() {
    std::vector<CoretaxUnit> rows;
    if (!guarded([&] { rows = coretaxUnits(m_db); })) return;
    m_units->clear();
    for (const CoretaxUnit& u : rows) m_units->addTopLevelItem(new QTreeWidgetItem(QStringList{u.satuan, u.kode}));
}

// The two box texts go to `saveCoretaxUnit` as typed. After success, the table is reloaded and
// both boxes are emptied for the next unit.
void Coretaxbarang::simpanSatuan() {
    if (!guarded(
            [&] { saveCoretaxUnit(m_db, m_satuan->text(), m_kodeSatuan->text()); },
            keysToRefusedBox({{QStringLiteral("Satuan"), m_satuan}, {QStringLiteral("Kode Satuan"), m_kodeSatuan}})))
        return;
    fillUnits();
    m_satuan->clear();
    m_kodeSatuan->clear();
    markTypedClean(this);
    m_satuan->setFocus();
}

// Deletes the unit named in the Satuan box, trimmed, which need not be the row selected in the
// table; an empty box sends focus to the table instead. The question defaults to No, so only an
// explicit Yes goes on.
void Coretaxbarang::hapusSatuan() {
    const QString unit = m_satuan->text().trimmed();
    if (unit.isEmpty()) {
        showMessage(QStringLiteral("Pilih satuan yang akan dihapus."));
        m_units->setFocus();
        return;
    }
    if (ask(QStringLiteral("Satuan %1 dihapus dari tabel (ditulis sebagai UM.0021)?").arg(unit),
            QStringLiteral("Konfirmasi"), AskButtons::YesNoDefaultNo) != Answer::Yes)
        return;
    if (!guarded([&] { removeCoretaxUnit(m_db, unit); })) return;
    fillUnits();
    m_satuan->clear();
    m_kodeSatuan->clear();
    markTypedClean(this);
}

}  // namespace bx
