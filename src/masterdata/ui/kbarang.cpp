#include "masterdata/ui/kbarang.h"

#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "masterdata/item_upkeep.h"
#include "masterdata/stock_card.h"
#include "masterdata/ui/dbarang.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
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

QLineEdit* box(QWidget* parent, const QString& name, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    if (readOnly) e->setFocusPolicy(Qt::NoFocus);  // shown only: Tab and Enter pass it by
    return e;
}

}  // namespace

Kbarang::Kbarang(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Kbarang"));
    setWindowTitle(QStringLiteral("Koreksi Data Barang"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_kode = box(this, QStringLiteral("txtkode"), true);
    m_nama = box(this, QStringLiteral("txtnama"));
    m_jumlah = box(this, QStringLiteral("txtjumlah"));
    m_big = box(this, QStringLiteral("Text4"), true);
    m_jual = box(this, QStringLiteral("txtjual"));
    m_jualBig = box(this, QStringLiteral("txtjualBig"));
    m_stok = box(this, QStringLiteral("txtstok"));
    m_smallUnit = new QLabel(this);
    m_smallUnit->setObjectName(QStringLiteral("Label14"));
    m_bigUnit = new QLabel(this);
    m_bigUnit->setObjectName(QStringLiteral("Label15"));
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Kode Barang"), this), row, 0);
    grid->addWidget(m_kode, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nama Barang"), this), row, 0);
    grid->addWidget(m_nama, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Jumlah "), this), row, 0);
    auto* qty = new QHBoxLayout;
    qty->addWidget(m_jumlah);
    qty->addWidget(m_smallUnit);
    qty->addWidget(new QLabel(QStringLiteral("atau"), this));
    qty->addWidget(m_big);
    qty->addWidget(m_bigUnit);
    grid->addLayout(qty, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Harga Jual Normal"), this), row, 0);
    grid->addWidget(m_jual, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Harga Jual Big Unit"), this), row, 0);
    grid->addWidget(m_jualBig, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Minimum Level "), this), row, 0);
    grid->addWidget(m_stok, row++, 1);
    const char* captions[] = {"Persediaan", "Pendapatan", "HPP"};
    const char* numbers[] = {"pbarang", "ppendapatan", "phpp"};
    const char* names[] = {"pb", "pp", "ph"};
    const char* buttons[] = {"Command2", "Command3", "Command4"};
    for (int i = 0; i < 3; ++i) {
        m_acc[i] = box(this, QString::fromLatin1(numbers[i]), true);
        m_accName[i] = box(this, QString::fromLatin1(names[i]), true);
        auto* q = new QPushButton(QStringLiteral("q"), this);
        q->setObjectName(QString::fromLatin1(buttons[i]));
        q->setMaximumWidth(28);
        connect(q, &QPushButton::clicked, this, [this, i] { pickAccount(i); });
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), this), row, 0);
        grid->addWidget(m_acc[i], row, 1);
        grid->addWidget(m_accName[i], row, 2);
        grid->addWidget(q, row++, 3);
    }
    m_inactive = new QCheckBox(QStringLiteral("Barang ini sudah tidak aktif "), this);
    m_inactive->setObjectName(QStringLiteral("Check1"));
    grid->addWidget(m_inactive, row++, 1, 1, 3);
    layout->addLayout(grid);

    auto* units = new QGroupBox(QStringLiteral("Satuan"), this);
    auto* ul = new QGridLayout(units);
    m_normal1 = box(units, QStringLiteral("normal1"), true);  // the small unit stays
    m_big1 = box(units, QStringLiteral("big1"));
    ul->addWidget(new QLabel(QStringLiteral("Normal Unit"), units), 0, 0);
    ul->addWidget(m_normal1, 0, 1);
    ul->addWidget(new QLabel(QStringLiteral("Big Unit"), units), 1, 0);
    ul->addWidget(m_big1, 1, 1);
    auto* conv = new QGroupBox(QStringLiteral("Konversi"), this);
    auto* cl = new QHBoxLayout(conv);
    m_big2 = box(conv, QStringLiteral("big2"), true);
    m_konversi = box(conv, QStringLiteral("konversi"));
    m_normal2 = box(conv, QStringLiteral("normal2"), true);
    cl->addWidget(new QLabel(QStringLiteral("1"), conv));
    cl->addWidget(m_big2);
    cl->addWidget(new QLabel(QStringLiteral("="), conv));
    cl->addWidget(m_konversi);
    cl->addWidget(m_normal2);
    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(units);
    unitRow->addWidget(conv);
    layout->addLayout(unitRow);
    connect(m_normal1, &QLineEdit::textChanged, m_normal2, &QLineEdit::setText);
    connect(m_big1, &QLineEdit::textChanged, m_big2, &QLineEdit::setText);

    auto* bottom = new QHBoxLayout;
    m_clock = new QLabel(this);
    m_clock->setObjectName(QStringLiteral("Label13"));
    auto* update = new QPushButton(QStringLiteral("Update"), this);
    update->setObjectName(QStringLiteral("cmdupdate"));
    auto* keluar = new QPushButton(QStringLiteral("Keluar"), this);
    keluar->setObjectName(QStringLiteral("cmdkeluar"));
    bottom->addWidget(m_clock);
    bottom->addStretch();
    bottom->addWidget(update);
    bottom->addWidget(keluar);
    layout->addLayout(bottom);
    connect(update, &QPushButton::clicked, this, &Kbarang::update);
    connect(keluar, &QPushButton::clicked, this, [this] {
        openScreen(QStringLiteral("Dbarang"));
        close();
    });
    for (QLineEdit* amount : {m_jual, m_jualBig})
        connect(amount, &QLineEdit::editingFinished, amount, [amount] {
            if (const auto v = parseStandard(amount->text())) amount->setText(formatStandard(*v));
        });
    m_jumlah->installEventFilter(this);
    m_nama->installEventFilter(this);

    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] { m_clock->setText(stockCardTime()); });
    timer->start(1000);
    m_clock->setText(stockCardTime());
    // Quantities change only through documents when "ubahharga" is on.
    guarded([this] { m_jumlah->setEnabled(!settingOn(m_db, QStringLiteral("ubahharga"))); });
    installEnterAsTab(this);
}

bool Kbarang::loadItem(const QString& kode) {
    std::optional<ItemRecord> item;
    if (!guarded([&] { item = readItemRecord(m_db, kode); }) || !item) return false;
    m_kode->setText(item->kode);
    m_nama->setText(item->nama);
    m_jual->setText(formatStandard(item->harga_jual));
    m_jualBig->setText(formatStandard(item->harga_jualBig));
    m_acc[0]->setText(item->perkiraan_barang);
    m_accName[0]->setText(item->deskripsi_barang);
    m_acc[1]->setText(item->perkiraan_pendapatan);
    m_accName[1]->setText(item->deskripsi_pendapatan);
    m_acc[2]->setText(item->perkiraan_hpp);
    m_accName[2]->setText(item->deskripsi_hpp);
    m_inactive->setChecked(!item->active());
    m_normal1->setText(item->nunit);
    m_big1->setText(item->bunit);
    m_konversi->setText(formatQuantity(item->konversi));
    m_smallUnit->setText(item->nunit);
    m_bigUnit->setText(item->bunit);
    m_big->setText(item->konversi > 0 ? formatMargin(item->jumlah_akhir / item->konversi) : QString());
    m_stok->setText(formatQuantity(item->stok_min));
    m_jumlah->setText(formatQuantity(item->jumlah_akhir));
    m_loadedQuantity = item->jumlah_akhir;
    m_nama->setFocus();
    return true;
}

void Kbarang::pickAccount(int which) {
    const AccountFilter filters[] = {AccountFilter::Aktiva, AccountFilter::Pendapatan, AccountFilter::Hpp};
    const char* pickButtons[] = {"Command81", "Command91", "Command101"};
    QPointer<Kbarang> self(this);
    showAccountPicker(m_db, filters[which], QString::fromLatin1(pickButtons[which]),
                      [self, which](const PickAccount& a) {
                          if (!self) return;
                          self->m_acc[which]->setText(a.perkiraan);
                          self->m_accName[which]->setText(a.deskripsi);
                      });
}

void Kbarang::update() {
    ItemCorrection c;
    c.kode = m_kode->text();
    c.nama = m_nama->text();
    const auto jual = parseStandard(m_jual->text());
    const auto jualBig = parseStandard(m_jualBig->text());
    const auto stok = parseStandard(m_stok->text());
    const auto jumlah = parseStandard(m_jumlah->text());
    c.konversi = parseStandard(m_konversi->text());
    c.nunit = m_normal1->text();
    c.bunit = m_big1->text();
    try {
        checkUnits(c.konversi, c.nunit, c.bunit);
    } catch (const ValidationError& e) {
        showMessage(e.text(), e.title(), e.icon());
        QLineEdit* focus = c.konversi && *c.konversi >= 1 ? m_big1 : m_konversi;
        focus->setFocus();
        focus->selectAll();
        return;
    }
    if (!jual || !jualBig || !stok || !jumlah) {
        showMessage(QStringLiteral("Harga, jumlah dan minimum level harus diisi dengan angka !"),
                    QStringLiteral("Pesan"), MessageIcon::Information);
        return;
    }
    c.harga_jual = *jual;
    c.harga_jualBig = *jualBig;
    c.stok_min = *stok;
    c.jumlahLoaded = m_loadedQuantity;
    c.jumlah = *jumlah;
    for (int i = 0; i < 3; ++i) {
        QString* number[] = {&c.perkiraan_barang, &c.perkiraan_pendapatan, &c.perkiraan_hpp};
        QString* name[] = {&c.deskripsi_barang, &c.deskripsi_pendapatan, &c.deskripsi_hpp};
        *number[i] = m_acc[i]->text();
        *name[i] = m_accName[i]->text();
    }
    c.inactive = m_inactive->isChecked();
    if (!guarded([&] { correctItem(m_db, c, loginState().userName); })) return;
    if (auto* list = qobject_cast<Dbarang*>(openInstance(QStringLiteral("Dbarang")))) list->isi_data();
    close();
}

bool Kbarang::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_jumlah) return !numericKeyAllowed(key);
        if (watched == m_nama && key->key() == Qt::Key_Escape) {
            openScreen(QStringLiteral("Dbarang"));
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace bx
