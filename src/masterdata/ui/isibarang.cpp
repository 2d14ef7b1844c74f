#include "masterdata/ui/isibarang.h"

#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "masterdata/item_upkeep.h"
#include "masterdata/party_records.h"
#include "masterdata/ui/dbarang.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"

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

Isibarang::Isibarang(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Isibarang"));
    setWindowTitle(QStringLiteral("Isi Data Barang"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_kode = box(this, QStringLiteral("txtkode"));
    m_last = box(this, QStringLiteral("Text1"), true);
    m_nama = box(this, QStringLiteral("txtnama"));
    m_beli = box(this, QStringLiteral("txtbeli"));
    m_hpp = box(this, QStringLiteral("txtHPP"), true);
    m_jumlah = box(this, QStringLiteral("txtjumlah"));
    m_jual = box(this, QStringLiteral("txtjual"));
    m_jualBig = box(this, QStringLiteral("txtjualBig"));
    m_stok = box(this, QStringLiteral("txtstok"));
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Kode Barang", m_kode},       {"KodeTerakhir", m_last},           {"Nama Barang", m_nama},
        {"Harga Beli", m_beli},        {"Harga Rata-Rata", m_hpp},         {"Jumlah ", m_jumlah},
        {"Harga Jual Normal", m_jual}, {"Harga Jual Big Unit", m_jualBig}, {"Minimum Level", m_stok}};
    int row = 0;
    for (const auto& [caption, edit] : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        grid->addWidget(edit, row++, 1, 1, edit == m_nama ? 3 : 1);
    }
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
    layout->addLayout(grid);

    auto* units = new QGroupBox(QStringLiteral("Unit (Satuan)"), this);
    auto* ul = new QGridLayout(units);
    m_normal1 = box(units, QStringLiteral("normal1"));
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
    auto* simpan = new QPushButton(QStringLiteral("Simpan"), this);
    simpan->setObjectName(QStringLiteral("cmdsimpan"));
    auto* keluar = new QPushButton(QStringLiteral("Keluar"), this);
    keluar->setObjectName(QStringLiteral("cmdkeluar"));
    bottom->addStretch();
    bottom->addWidget(simpan);
    bottom->addWidget(keluar);
    layout->addLayout(bottom);
    connect(simpan, &QPushButton::clicked, this, &Isibarang::save);
    connect(keluar, &QPushButton::clicked, this, [this] {
        openScreen(QStringLiteral("Dbarang"));
        close();
    });

    for (QLineEdit* amount : {m_beli, m_jual, m_jualBig, m_hpp})
        connect(amount, &QLineEdit::editingFinished, amount, [amount] {
            if (const auto v = parseStandard(amount->text())) amount->setText(formatStandard(*v));
        });
    for (QLineEdit* e : {m_kode, m_beli, m_jual, m_jualBig, m_jumlah, m_stok, m_hpp, m_konversi, m_normal1, m_big1})
        e->installEventFilter(this);

    guarded([this] {
        ensureSetting(m_db, QStringLiteral("br"), QStringLiteral("-"));
        // Quantities change only through documents when "ubahharga" is on.
        m_jumlah->setEnabled(!settingOn(m_db, QStringLiteral("ubahharga")));
    });
    installEnterAsTab(this);
    clear();
}

void Isibarang::resetBoxes() {
    m_kode->clear();
    m_nama->clear();
    m_hpp->clear();
    m_beli->setText(QStringLiteral("0.00"));
    m_jual->setText(QStringLiteral("0.00"));
    m_jualBig->setText(QStringLiteral("0.00"));
    m_stok->setText(QStringLiteral("1"));
    m_jumlah->setText(QStringLiteral("0"));
    m_normal1->setText(QStringLiteral("PCS"));
    m_big1->setText(QStringLiteral("PCS"));
    m_normal2->clear();
    m_big2->clear();
    m_konversi->setText(QStringLiteral("1"));
    guarded([this] { m_last->setText(settingText(m_db, QStringLiteral("br")).value_or(QStringLiteral("-"))); });
}

void Isibarang::clear() {
    resetBoxes();
    m_kode->setFocus();
}

bool Isibarang::codeFree() {
    if (m_kode->text().trimmed().isEmpty()) return true;
    bool taken = false;
    guarded([&] { taken = itemCodeTaken(m_db, m_kode->text()); });
    if (!taken) return true;
    showMessage(duplicateCodeMessage(), QStringLiteral("PESAN"), MessageIcon::Information);
    QTimer::singleShot(0, m_kode, [kode = QPointer<QLineEdit>(m_kode)] {
        if (kode) kode->setFocus();
    });
    return false;
}

void Isibarang::pickAccount(int which) {
    const AccountFilter filters[] = {AccountFilter::Aktiva, AccountFilter::Pendapatan, AccountFilter::Hpp};
    const char* pickButtons[] = {"Command8", "Command9", "Command10"};
    QPointer<Isibarang> self(this);
    showAccountPicker(m_db, filters[which], QString::fromLatin1(pickButtons[which]),
                      [self, which](const PickAccount& a) {
                          if (!self) return;
                          self->m_acc[which]->setText(a.perkiraan);
                          self->m_accName[which]->setText(a.deskripsi);
                      });
}

void Isibarang::save() {
    NewItem item;
    item.kode = m_kode->text();
    item.nama = m_nama->text();
    item.konversi = parseStandard(m_konversi->text());
    item.nunit = m_normal1->text();
    item.bunit = m_big1->text();
    try {
        checkUnits(item.konversi, item.nunit, item.bunit);
    } catch (const ValidationError& e) {
        showMessage(e.text(), e.title(), e.icon());
        QLineEdit* focus = item.konversi && *item.konversi >= 1 ? m_big1 : m_konversi;
        focus->setFocus();
        focus->selectAll();
        return;
    }
    const auto beli = parseStandard(m_beli->text());
    const auto jual = parseStandard(m_jual->text());
    const auto jualBig = parseStandard(m_jualBig->text());
    const auto jumlah = parseStandard(m_jumlah->text());
    const auto stok = parseStandard(m_stok->text());
    if (!beli || !jual || !jualBig || !jumlah || !stok) {
        showMessage(QStringLiteral("Harga, jumlah dan minimum level harus diisi dengan angka !"),
                    QStringLiteral("Pesan"), MessageIcon::Information);
        return;
    }
    item.harga_beli = *beli;
    item.harga_jual = *jual;
    item.harga_jualBig = *jualBig;
    item.jumlah = *jumlah;
    item.stok_min = *stok;
    for (int i = 0; i < 3; ++i) {
        QString* number[] = {&item.perkiraan_barang, &item.perkiraan_pendapatan, &item.perkiraan_hpp};
        QString* name[] = {&item.deskripsi_barang, &item.deskripsi_pendapatan, &item.deskripsi_hpp};
        *number[i] = m_acc[i]->text();
        *name[i] = m_accName[i]->text();
    }
    if (!guarded([&] { saveNewItem(m_db, item); })) return;
    auto* list = qobject_cast<Dbarang*>(openInstance(QStringLiteral("Dbarang")));
    if (list) list->itemSaved();
    if (loginState().cashierMode &&
        askYesNo(QStringLiteral("Data barang sudah disimpan.\r\nApakah Anda ingin melanjutkan \r\n"
                                "proses penyimpanan untuk etalase ?"),
                 QStringLiteral("Konfirmasi")) &&
        screenRegistered(QStringLiteral("Isibarang2"))) {
        const QString kode = item.kode.trimmed();
        openScreen(QStringLiteral("Isibarang2"),
                   [&](QWidget* w) { QMetaObject::invokeMethod(w, "startNewItem", Q_ARG(QString, kode)); });
        resetBoxes();
        return;
    }
    clear();
    if (list) list->isi_data();
}

bool Isibarang::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && edit != m_kode) QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    if (event->type() == QEvent::FocusOut && edit == m_kode) codeFree();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (edit == m_kode && key->key() == Qt::Key_Escape) {
            openScreen(QStringLiteral("Dbarang"));
            close();
            return true;
        }
        if (edit == m_konversi && key->text() == QStringLiteral("-")) return true;
        if (edit == m_beli || edit == m_jual || edit == m_jualBig || edit == m_jumlah || edit == m_stok ||
            edit == m_hpp || edit == m_konversi)
            return !numericKeyAllowed(key);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace bx
