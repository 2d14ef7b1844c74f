/*
 * A window for changing an item's six selling prices: three levels for the normal unit and three
 * for the big unit, each with a margin box. load fills the read-only header from readItemRecord
 * and the level captions from the settings h1 to h3. Each price and its margin are linked:
 * applying a price recomputes its margin over the cost base, and applying a margin recomputes the
 * price. base is HPP for the normal unit and HPP times the unit factor for the big unit. save
 * checks and stores the six prices, then closes.
 */
#include "masterdata/ui/ubahhargajual.h"

#include "core/settings.h"
#include "masterdata/item_units.h"
#include "masterdata/item_upkeep.h"
#include "masterdata/ui/item_boxes.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

UbahHargaJual::UbahHargaJual(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("ubahhargajual"));
    setWindowTitle(QStringLiteral("Ubah Harga Jual"));
    // Each window frees itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    m_kode = itemBox(this, QStringLiteral("Text1"), true);
    m_nama = itemBox(this, QStringLiteral("Text2"), true);
    m_hpp = itemBox(this, QStringLiteral("Text3"), true);
    m_beli = itemBox(this, QStringLiteral("Text4"), true);
    m_stock = itemBox(this, QStringLiteral("Text5"), true);
    const std::pair<const char*, QLineEdit*> heads[] = {
        {"Kode", m_kode}, {"Nama", m_nama}, {"HPP", m_hpp}, {"Harga Beli ", m_beli}, {"Stock", m_stock}};
    int row = 0;
    for (const auto& [caption, edit] : heads) {
        head->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        head->addWidget(edit, row++, 1);
    }
    auto* konv = new QHBoxLayout;
    // The row reads "1 bunit = konversi nunit". The leading 1 is fixed text.
    auto* one = itemBox(this, QStringLiteral("txtNilaiSatuan"), true);
    one->setText(QStringLiteral("1"));
    m_bunit = itemBox(this, QStringLiteral("txtKonversi"), true);
    m_konversi = itemBox(this, QStringLiteral("txtNilaiSatuanBig"), true);
    m_nunit = itemBox(this, QStringLiteral("txtKonversiBig"), true);
    konv->addWidget(one);
    konv->addWidget(m_bunit);
    konv->addWidget(new QLabel(QStringLiteral("="), this));
    konv->addWidget(m_konversi);
    konv->addWidget(m_nunit);
    head->addWidget(new QLabel(QStringLiteral("Konversi Satuan"), this), row, 0);
    head->addLayout(konv, row, 1);
    layout->addLayout(head);

    // Index k runs 0 to 2 for the normal unit and 3 to 5 for the big unit; all three name arrays
    // are indexed by k.
    const char* priceNames[] = {"Text6", "Text7", "Text8", "Text21", "Text22", "Text23"};
    const char* marginNames[] = {"Text9", "Text10", "Text11", "Text12", "Text13", "Text14"};
    const char* labelNames[] = {"Label12", "Label13", "Label14", "Label21", "Label22", "Label23"};
    for (int frame = 0; frame < 2; ++frame) {
        auto* group = new QGroupBox(frame == 0 ? QStringLiteral("Harga Jual Normal Unit dan Margin")
                                               : QStringLiteral("Harga Jual Big Unit dan Margin"),
                                    this);
        auto* grid = new QGridLayout(group);
        for (int i = 0; i < 3; ++i) {
            // For example, frame 1 and i 2 give k 5: price Text23, margin Text14, label Label23.
            const int k = frame * 3 + i;
            m_levels[k] = new QLabel(group);
            m_levels[k]->setObjectName(QString::fromLatin1(labelNames[k]));
            m_prices[k] = itemBox(group, QString::fromLatin1(priceNames[k]));
            m_margins[k] = itemBox(group, QString::fromLatin1(marginNames[k]));
            // A margin starts at 0. load leaves it unchanged when the item's cost base is 0.
            m_margins[k]->setText(QStringLiteral("0"));
            // A price typed sets its margin, a margin its price, however the
            // box is left.
            whenApplied(m_prices[k], [this, k] { priceEntered(k); });
            whenApplied(m_margins[k], [this, k] { marginEntered(k, false); });
            for (QLineEdit* e : {m_prices[k], m_margins[k]}) {
                // Return and Enter in these boxes are handled in eventFilter instead of moving on
                // by themselves.
                e->setProperty("bxOwnEnter", true);
                e->installEventFilter(this);
            }
            grid->addWidget(m_levels[k], i, 0);
            grid->addWidget(m_prices[k], i, 1);
            grid->addWidget(m_margins[k], i, 2);
            grid->addWidget(new QLabel(QStringLiteral("%"), group), i, 3);
        }
        layout->addWidget(group);
    }

    auto* buttons = new QHBoxLayout;
    auto* simpan = new QPushButton(QStringLiteral("Simpan"), this);
    simpan->setObjectName(QStringLiteral("cmdsimpan"));
    auto* keluar = new QPushButton(QStringLiteral("Keluar"), this);
    keluar->setObjectName(QStringLiteral("cmdkeluar"));
    buttons->addStretch();
    buttons->addWidget(simpan);
    buttons->addWidget(keluar);
    layout->addLayout(buttons);
    connect(simpan, &QPushButton::clicked, this, &UbahHargaJual::save);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
    // Prices and margins are numbers read one way.
    for (QLineEdit* e : m_prices) makeNumberBox(e, NumberKind::Number);
    for (QLineEdit* e : m_margins) makeNumberBox(e, NumberKind::Number);
    // Their refusals name them: the levels' own captions come with the item.
    for (int k = 0; k < 6; ++k) {
        const QString unit = k < 3 ? QStringLiteral("Normal Unit") : QStringLiteral("Big Unit");
        // For example, k 4 gives "Harga Jual Big Unit 2" and "Margin Big Unit 2".
        setNumberBoxCaption(m_prices[k], QStringLiteral("Harga Jual %1 %2").arg(unit).arg(k % 3 + 1));
        setNumberBoxCaption(m_margins[k], QStringLiteral("Margin %1 %2").arg(unit).arg(k % 3 + 1));
    }
}

// Returns false for a blank code, a failed read or an unknown item. If mayStartAfresh declines, it
// returns true and changes nothing.
bool UbahHargaJual::load(const QString& kode) {
    if (kode.trimmed().isEmpty()) return false;
    // A stored record shown over what is typed: asked first, "Tidak" keeps it.
    if (!mayStartAfresh(this)) return true;  // the window stays as it is
    std::optional<ItemRecord> item;
    if (!guarded([&] { item = readItemRecord(m_db, kode); }) || !item) return false;
    const QString captions[] = {settingValue(m_db, QStringLiteral("h1")), settingValue(m_db, QStringLiteral("h2")),
                                settingValue(m_db, QStringLiteral("h3"))};
    // Both frames share the three captions: k and k+3 show the same level name.
    for (int k = 0; k < 6; ++k) m_levels[k]->setText(captions[k % 3]);
    m_kode->setText(item->kode);
    m_nama->setText(item->nama);
    m_hpp->setText(formatStandard(item->hpp));
    m_beli->setText(formatStandard(item->harga_beli));
    // Stock shown is jumlah_akhir plus jumlah_etalase.
    m_stock->setText(formatQuantity(item->jumlah_akhir + item->jumlah_etalase));
    m_bunit->setText(item->bunit);
    m_konversi->setText(formatQuantity(item->konversi));
    m_nunit->setText(item->nunit);
    // Same k order as the boxes: three normal-unit prices, then three big-unit prices.
    const double prices[] = {item->harga_jual,    item->harga_jual1,    item->harga_jual2,
                             item->harga_jualBig, item->harga_jualBig2, item->harga_jualBig3};
    for (int k = 0; k < 6; ++k) {
        m_prices[k]->setText(formatStandard(prices[k]));
        // A cost of 0 leaves the margin as it was.
        if (const auto margin = marginOver(prices[k], base(k))) m_margins[k]->setText(formatMargin(*margin));
    }
    markTypedClean(this);  // the stored prices shown: only what is typed from here on asks
    return true;
}

// HPP text that cannot be parsed counts as 0. For the big unit, an HPP of 1000 and a unit factor
// of 12 give a base of 12000.
double UbahHargaJual::base(int index) const {
    const double hpp = parseTypedOr(m_hpp->text(), 0);
    if (index < 3) return hpp;
    // The big unit's cost by the one unit rule; a big unit without its
    // factor has none (its margin is left as it was).
    const std::optional<double> factor =
        unitFactor(m_bunit->text(), m_nunit->text(), m_bunit->text(), parseTypedOr(m_konversi->text(), 0));
    return factor ? hpp * *factor : 0;
}

// Text that is not a number leaves both boxes as they are. The margin is rewritten only when
// marginOver gives one, and the price is shown again in standard format.
void UbahHargaJual::priceEntered(int index) {
    const auto price = parseTyped(m_prices[index]->text());
    if (!price) return;
    if (const auto margin = marginOver(*price, base(index))) m_margins[index]->setText(formatMargin(*margin));
    m_prices[index]->setText(formatStandard(*price));
}

// Text that is not a number changes nothing. The new price is rounded with roundMoney before it is
// shown. The margin box is rewritten only when showMargin is true.
void UbahHargaJual::marginEntered(int index, bool showMargin) {
    const auto margin = parseTyped(m_margins[index]->text());
    if (!margin) return;
    const double price = roundMoney(priceAtMargin(*margin, base(index)));
    m_prices[index]->setText(formatStandard(price));
    if (showMargin) m_margins[index]->setText(formatMargin(*margin));
}

bool UbahHargaJual::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    for (int k = 0; k < 6; ++k) {
        const bool price = watched == m_prices[k];
        if (!price && watched != m_margins[k]) continue;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Applied here and left as Tab leaves it (the box's hand-back then
            // finds the same text applied).
            price ? priceEntered(k) : marginEntered(k);
            focusNextChild();
            return true;
        }
        // Any other key in a price or margin box goes on to the box unfiltered.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// Stops at the first price that is not a number, focuses and selects it, and stores nothing.
// Margins are not stored, only the six prices.
void UbahHargaJual::save() {
    std::array<double, 6> v{};
    for (int k = 0; k < 6; ++k) {
        const auto price = parseTyped(m_prices[k]->text());
        if (!price) {
            showMessage(QStringLiteral("Harga Jual harus diisi dengan angka !"), QStringLiteral("Pesan"),
                        MessageIcon::Information);
            m_prices[k]->setFocus();
            m_prices[k]->selectAll();
            return;
        }
        v[k] = *price;
    }
    // The prices are stored under the code as shown in the header.
    const bool saved = guarded([&] { saveSellingPrices(m_db, m_kode->text(), {v[0], v[1], v[2], v[3], v[4], v[5]}); });
    if (!saved) return;
    markTypedClean(this);  // stored: closing drops nothing
    showMessage(QStringLiteral(" Harga Jual baru sudah di simpan ... "));
    close();
}

}  // namespace bx
