/*
 * Enters or edits an existing item's shop-window data: barcode, group and department, two normal
 * and two big-unit prices, discount, shop-window quantity, three remarks and the BKP flag.
 * startNewItem fills code, name, conversion and unit of a freshly stored item and shows "Simpan";
 * loadItem fills every box from the stored record and shows "Update". Both call resetBoxes first
 * and return false for a code readItemRecord does not find. readBoxes turns the boxes into one
 * ShopWindowData for simpan (saveShopWindowNew) and updateItem (updateShopWindow). The group combo
 * drives the department combo through fillDepartments, and the hidden code boxes carry the codes
 * that are stored.
 */
#include "masterdata/ui/isibarang2.h"

#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "masterdata/item_upkeep.h"
#include "masterdata/stock_card.h"
#include "masterdata/ui/dbarang.h"
#include "masterdata/ui/isibarang.h"
#include "masterdata/ui/item_boxes.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace bx {
namespace {

// itemBox is called without its third argument, then the start text is set.
QLineEdit* itemFormBox(QWidget* parent, const QString& name, const QString& text = {}) {
    QLineEdit* e = itemBox(parent, name);
    e->setText(text);
    return e;
}

QLabel* label(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

// A settings caption, added with its default when the row is missing.
QString settingCaption(Database& db, const QString& key, const QString& fallback) {
    // ensureSetting comes first, so a missing row is created with the default before it is read;
    // an empty read still falls back to it.
    ensureSetting(db, key, fallback);
    return settingText(db, key).value_or(fallback);
}

}  // namespace

Isibarang2::Isibarang2(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Isibarang2"));
    setWindowTitle(QStringLiteral("Isi Barang untuk Etalase"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(m_frame);
    m_kode = itemBox(m_frame, QStringLiteral("txtkode"), true);
    m_nama = itemBox(m_frame, QStringLiteral("txtnama"), true);
    m_barcode = itemFormBox(m_frame, QStringLiteral("txtbarcode"), QStringLiteral("-"));
    m_group = new QComboBox(m_frame);
    m_group->setObjectName(QStringLiteral("namagrup"));
    m_groupCode = itemFormBox(m_frame, QStringLiteral("txtgrup"));
    // Never shown: fillDepartments keeps it in step with the group combo, and readBoxes reads the
    // code from here.
    m_groupCode->hide();
    m_dept = new QComboBox(m_frame);
    m_dept->setObjectName(QStringLiteral("namadept"));
    m_deptCode = itemFormBox(m_frame, QStringLiteral("txtdept"));
    m_deptCode->hide();
    m_jual1 = itemFormBox(m_frame, QStringLiteral("txtjual1"), QStringLiteral("0.00"));
    m_jual2 = itemFormBox(m_frame, QStringLiteral("txtjual"), QStringLiteral("0.00"));
    m_jualBig2 = itemFormBox(m_frame, QStringLiteral("txtjual1BU"), QStringLiteral("0.00"));
    m_jualBig3 = itemFormBox(m_frame, QStringLiteral("txtjual2BU"), QStringLiteral("0.00"));
    m_diskon = itemFormBox(m_frame, QStringLiteral("txtdiskon"), QStringLiteral("0"));
    m_jumlah = itemFormBox(m_frame, QStringLiteral("txtjumlah"), QStringLiteral("0"));
    m_konversi = label(m_frame, QStringLiteral("LabelKonversi"));
    m_nunit = label(m_frame, QStringLiteral("Labelnunit"));
    int row = 0;
    // Each call puts the caption in column 0, the widget in column 1 and an optional extra in
    // column 2, then moves to the next row.
    auto add = [&](const QString& text, QWidget* w, QWidget* extra = nullptr) {
        grid->addWidget(new QLabel(text, m_frame), row, 0);
        grid->addWidget(w, row, 1);
        if (extra) grid->addWidget(extra, row, 2);
        ++row;
    };
    add(QStringLiteral("Kode Barang"), m_kode);
    add(QStringLiteral("Nama"), m_nama);
    add(QStringLiteral("Barcode"), m_barcode);
    add(QStringLiteral("Nama Group"), m_group);
    add(QStringLiteral("Nama Departemen"), m_dept);
    auto* h2 = label(m_frame, QStringLiteral("Label5"));
    auto* h3 = label(m_frame, QStringLiteral("Label4"));
    auto* h2b = label(m_frame, QStringLiteral("LabelHargaJualB1"));
    auto* h3b = label(m_frame, QStringLiteral("LabelHargaJualB2"));
    // The two price headings take a row of their own above each price pair. Their captions come
    // from the "h2" and "h3" settings below.
    grid->addWidget(h2, row, 1);
    grid->addWidget(h3, row++, 2);
    add(QStringLiteral("Harga Jual Normal :"), m_jual1, m_jual2);
    grid->addWidget(h2b, row, 1);
    grid->addWidget(h3b, row++, 2);
    add(QStringLiteral("Harga Jual Big Unit :"), m_jualBig2, m_jualBig3);
    add(QStringLiteral("Diskon"), m_diskon);
    add(QStringLiteral("Jumlah di etalase"), m_jumlah, m_nunit);
    add(QStringLiteral("Konversi"), m_konversi);
    const char* comboNames[] = {"Combo2", "Combo1", "Combo3"};
    const char* labelNames[] = {"txtket1", "txtket2", "txtket3"};
    QLabel* ketLabels[3];
    for (int i = 0; i < 3; ++i) {
        m_ket[i] = new QComboBox(m_frame);
        m_ket[i]->setObjectName(QString::fromLatin1(comboNames[i]));
        // Editable, so a remark not yet in the list can be typed.
        m_ket[i]->setEditable(true);
        ketLabels[i] = label(m_frame, QString::fromLatin1(labelNames[i]));
        grid->addWidget(ketLabels[i], row, 0);
        grid->addWidget(m_ket[i], row++, 1);
    }
    m_bkp = new QRadioButton(QStringLiteral("BKP"), m_frame);
    m_bkp->setObjectName(QStringLiteral("OptionBKP"));
    m_nonBkp = new QRadioButton(QStringLiteral("NON-BKP"), m_frame);
    m_nonBkp->setObjectName(QStringLiteral("OptionNONBKP"));
    // A new entry starts as NON-BKP.
    m_nonBkp->setChecked(true);
    grid->addWidget(m_bkp, row, 1);
    grid->addWidget(m_nonBkp, row++, 2);
    layout->addWidget(m_frame);

    auto* bottom = new QHBoxLayout;
    m_clock = clockLabel(this, "Label3");
    m_simpan = new QPushButton(QStringLiteral("&Simpan"), this);
    m_simpan->setObjectName(QStringLiteral("cmdsimpan"));
    m_update = new QPushButton(QStringLiteral("&Update"), this);
    m_update->setObjectName(QStringLiteral("Command1"));
    // Hidden until loadItem switches the window to edit mode.
    m_update->hide();
    auto* keluar = new QPushButton(QStringLiteral("&Keluar"), this);
    keluar->setObjectName(QStringLiteral("Command2"));
    bottom->addWidget(m_clock);
    bottom->addStretch();
    bottom->addWidget(m_simpan);
    bottom->addWidget(m_update);
    bottom->addWidget(keluar);
    layout->addLayout(bottom);
    connect(m_simpan, &QPushButton::clicked, this, &Isibarang2::simpan);
    connect(m_update, &QPushButton::clicked, this, &Isibarang2::updateItem);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    formatAmountsWhenLeft({m_jual1, m_jual2, m_jualBig2, m_jualBig3});
    selectAllOnEntry({m_barcode, m_diskon, m_jual1, m_jual2, m_jualBig2, m_jualBig3});
    // Adding the first group in the constructor already fires this, moving the index from -1 to 0.
    connect(m_group, &QComboBox::currentIndexChanged, this, [this] { fillDepartments(); });
    connect(m_dept, &QComboBox::currentIndexChanged, this,
            [this] { m_deptCode->setText(m_dept->currentData().toString()); });

    guarded([&] {
        // With "ubahharga" on, the shop-window quantity box is disabled, as in the new-item entry.
        m_jumlah->setEnabled(!settingOn(m_db, QStringLiteral("ubahharga")));
        const QString p2 = settingCaption(m_db, QStringLiteral("h2"), QStringLiteral("Harga Jual 1"));
        const QString p3 = settingCaption(m_db, QStringLiteral("h3"), QStringLiteral("Harga Jual 2"));
        h2->setText(p2);
        h2b->setText(p2);
        h3->setText(p3);
        h3b->setText(p3);
        const QString defaults[] = {QStringLiteral("Supplier"), QStringLiteral("Letak Rak"), QStringLiteral("Expired")};
        for (int i = 0; i < 3; ++i) {
            // Captions come from settings "k1" to "k3", each created with its default when
            // missing.
            ketLabels[i]->setText(settingCaption(m_db, QStringLiteral("k%1").arg(i + 1), defaults[i]));
            // Each remark list offers the values in use for its slot, 1 to 3.
            m_ket[i]->addItems(itemRemarkValues(m_db, i + 1));
        }
        // Groups and departments carry their codes, so a department name used
        // in two groups resolves within the group chosen. The empty choice
        // first is "no group" ("999"), what a new item is stored with.
        m_group->addItem(QString(), QString::fromLatin1(kNoGroupCode));
        for (const ItemGroup& g : itemGroups(m_db)) m_group->addItem(g.name, g.code);
    });
    resetBoxes();
    installEnterAsTab(this);
    // Prices, the discount and the quantity are numbers read one way.
    for (QLineEdit* e : {m_jual1, m_jual2, m_jualBig2, m_jualBig3, m_diskon, m_jumlah})
        makeNumberBox(e, NumberKind::Number);
    // What is typed for the shop window and not stored is asked about first.
    guardTypedData(this);
}

void Isibarang2::resetBoxes() {
    setWindowTitle(QStringLiteral("Isi Barang untuk Etalase"));
    m_frame->setTitle(QString());
    m_simpan->show();
    m_update->hide();
    m_editing = false;
    m_kode->clear();
    m_nama->clear();
    m_barcode->setText(QStringLiteral("-"));
    // A new item starts in the first group, as the list has always offered it.
    m_group->setCurrentIndex(m_group->count() > 1 ? 1 : 0);
    // Called directly because setCurrentIndex emits nothing when the index does not change.
    fillDepartments();
    for (QLineEdit* price : {m_jual1, m_jual2, m_jualBig2, m_jualBig3}) price->setText(QStringLiteral("0.00"));
    m_diskon->setText(QStringLiteral("0"));
    m_jumlah->setText(QStringLiteral("0"));
    // The remarks start empty; their lists offer the values in use.
    for (QComboBox* remark : m_ket) {
        remark->setCurrentIndex(-1);
        remark->setEditText(QString());
    }
    m_nonBkp->setChecked(true);
    m_konversi->clear();
    m_nunit->clear();
    // Quantity baselines: nothing loaded, and the shown text "0" that readBoxes pairs with the
    // current text.
    m_loadedEtalase = 0;
    m_shownEtalase = m_jumlah->text();
}

void Isibarang2::fillDepartments() {
    // The code comes from the entry's data; an empty group combo gives an empty code.
    m_groupCode->setText(m_group->currentData().toString());
    m_dept->clear();
    m_deptCode->clear();  // a group without departments leaves the item incomplete
    if (m_groupCode->text() == QLatin1String(kNoGroupCode)) {
        m_deptCode->setText(QString::fromLatin1(kNoGroupCode));  // no group, no department
        return;
    }
    // No group code: there are no departments to read.
    if (m_groupCode->text().isEmpty()) return;
    guarded([this] {
        for (const ItemGroup& d : groupDepartments(m_db, m_groupCode->text())) m_dept->addItem(d.name, d.code);
    });
    // The first department's code. A group without departments leaves the combo empty and this
    // code empty.
    m_deptCode->setText(m_dept->currentData().toString());
}

bool Isibarang2::startNewItem(const QString& kode) {
    // A stored record shown over what is typed: asked first, "Tidak" keeps it.
    if (!mayStartAfresh(this)) return true;  // the window stays as it is
    std::optional<ItemRecord> item;
    // A failed guarded read or a missing record returns false and leaves the window unchanged.
    if (!guarded([&] { item = readItemRecord(m_db, kode); }) || !item) return false;
    // Whatever the window showed before (another item's edit), a new item
    // starts from the boxes' start texts.
    resetBoxes();
    m_kode->setText(item->kode);
    m_nama->setText(item->nama);
    // Only conversion and unit come from the record; prices and the other boxes keep their start
    // texts.
    m_konversi->setText(formatQuantity(item->konversi));
    m_nunit->setText(item->nunit);
    // Code and name are read-only, so entry starts at the barcode.
    m_barcode->setFocus();
    // Boxes filled from the record count as untyped.
    markTypedClean(this);
    return true;
}

bool Isibarang2::loadItem(const QString& kode) {
    // A stored record shown over what is typed: asked first, "Tidak" keeps it.
    if (!mayStartAfresh(this)) return true;  // the window stays as it is
    std::optional<ItemRecord> item;
    if (!guarded([&] { item = readItemRecord(m_db, kode); }) || !item) return false;
    // resetBoxes leaves new-entry mode, and the lines below switch to edit mode.
    resetBoxes();
    setWindowTitle(QStringLiteral("Edit Barang untuk Etalase"));
    m_frame->setTitle(QStringLiteral("Edit Data Barang"));
    m_update->show();
    m_simpan->hide();
    m_editing = true;
    m_kode->setText(item->kode);
    m_nama->setText(item->nama);
    (item->ppn.compare(QLatin1String("n"), Qt::CaseInsensitive) == 0 ? m_nonBkp : m_bkp)->setChecked(true);
    m_barcode->setText(item->barcode);
    // The group shown is the group stored: "999" (or a group no longer in
    // the table) shows the empty choice, and that is what is stored back.
    const int g = m_group->findData(item->kd_group.trimmed());
    m_group->setCurrentIndex(g >= 0 ? g : 0);
    fillDepartments();
    // The department is looked up within the group just chosen; one not found leaves the first
    // department, or none.
    const int d = m_dept->findData(item->kd_dept.trimmed());
    if (d >= 0) m_dept->setCurrentIndex(d);
    // Set again because setCurrentIndex with an unchanged index emits no signal.
    m_deptCode->setText(m_dept->currentData().toString());
    // The empty group choice always stores "999" as the department too.
    if (m_group->currentIndex() == 0) m_deptCode->setText(QString::fromLatin1(kNoGroupCode));
    m_jual1->setText(formatStandard(item->harga_jual1));
    m_jual2->setText(formatStandard(item->harga_jual2));
    m_jualBig2->setText(formatStandard(item->harga_jualBig2));
    m_jualBig3->setText(formatStandard(item->harga_jualBig3));
    m_konversi->setText(formatQuantity(item->konversi));
    m_nunit->setText(item->nunit);
    m_jumlah->setText(formatQuantity(item->jumlah_etalase));
    m_diskon->setText(formatQuantity(item->discount));
    m_ket[0]->setEditText(item->keterangan1);
    m_ket[1]->setEditText(item->keterangan2);
    m_ket[2]->setEditText(item->keterangan3);
    // m_loadedEtalase is the stored quantity passed to updateShopWindow. m_shownEtalase is the
    // text as first shown, which d.jumlah carries next to the current text.
    m_loadedEtalase = item->jumlah_etalase;
    m_shownEtalase = m_jumlah->text();
    markTypedClean(this);
    return true;
}

bool Isibarang2::readBoxes(ShopWindowData& d) const {
    d.kode = m_kode->text();
    d.barcode = m_barcode->text();
    d.groupCode = m_groupCode->text();
    d.deptCode = m_deptCode->text();
    // A box that holds text but no number is named; an empty one is left to
    // the save (the update takes it as 0, the save after a new item asks for
    // it, except the big-unit prices).
    const std::pair<QLineEdit*, const char*> numbers[] = {
        {m_jual1, "Harga Jual 1"},        {m_jual2, "Harga Jual 2"}, {m_jualBig2, "Harga Jual Big 1"},
        {m_jualBig3, "Harga Jual Big 2"}, {m_diskon, "Diskon"},      {m_jumlah, "Jumlah di etalase"}};
    // Any box holding text that is not a number is named and focused, e.g. "1,2x" in the discount
    // gives "Diskon harus diisi dengan angka !".
    for (const auto& [box, caption] : numbers)
        if (!box->text().trimmed().isEmpty() && !parseTyped(box->text())) {
            showMessage(QStringLiteral("%1 harus diisi dengan angka !").arg(QString::fromLatin1(caption)),
                        QStringLiteral("Pesan"), MessageIcon::Information);
            box->setFocus();
            return false;
        }
    // An empty box gives 0 when emptyIsZero is set and no value otherwise. A non-empty one parses,
    // which the loop above has already checked.
    const auto number = [](QLineEdit* box, bool emptyIsZero) -> std::optional<double> {
        if (box->text().trimmed().isEmpty()) return emptyIsZero ? std::optional(0.0) : std::nullopt;
        return parseTyped(box->text());
    };
    // In edit mode an empty price or discount becomes 0; for a new entry it stays empty for the
    // save to judge. The big-unit prices become 0 when empty in both modes.
    d.harga_jual1 = number(m_jual1, m_editing);
    d.harga_jual2 = number(m_jual2, m_editing);
    d.harga_jualBig2 = number(m_jualBig2, true);
    d.harga_jualBig3 = number(m_jualBig3, true);
    d.discount = number(m_diskon, m_editing);
    // The quantity is passed as the pair of texts, shown-at-load and current, not parsed here.
    d.jumlah = {m_shownEtalase, m_jumlah->text()};
    // currentText of an editable combo is the typed text, even when it is not in the list.
    d.keterangan1 = m_ket[0]->currentText();
    d.keterangan2 = m_ket[1]->currentText();
    d.keterangan3 = m_ket[2]->currentText();
    d.bkp = m_bkp->isChecked();
    return true;
}

void Isibarang2::simpan() {
    ShopWindowData d;
    if (!readBoxes(d)) return;
    // On a failed guarded save nothing else happens and the window stays open.
    if (!guarded([&] { saveShopWindowNew(m_db, d); })) return;
    markTypedClean(this);
    // Looked up before the question, so the entry can be cleared or closed by the answer.
    auto* entry = qobject_cast<Isibarang*>(openInstance(QStringLiteral("Isibarang")));
    const bool next = askYesNo(QStringLiteral("Data barang untuk etalase sudah disimpan.\r\n"
                                              "Apakah Anda ingin menyimpan barang baru ?"),
                               QStringLiteral("Konfirmasi"));
    // The item list is refilled whatever the answer.
    if (auto* list = qobject_cast<Dbarang*>(openInstance(QStringLiteral("Dbarang")))) list->isi_data();
    if (entry) {
        // Yes clears the entry for the next item; no closes it. This window closes in both cases.
        if (next)
            entry->clear();
        else
            entry->close();
    }
    close();
}

void Isibarang2::updateItem() {
    ShopWindowData d;
    if (!readBoxes(d)) return;
    // The stored quantity loaded with the item and the login's user name go along with the boxes.
    if (!guarded([&] { updateShopWindow(m_db, d, m_loadedEtalase, loginState().userName); })) return;
    markTypedClean(this);
    close();
}

}  // namespace bx
