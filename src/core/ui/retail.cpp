/*
 * Builds the application-settings form: three tabs plus a small-receipt checkbox. It loads the
 * stored retail settings into the form and writes them back on Simpan. Checkboxes are kept in
 * m_check by their number, and fill() and read() map each to one RetailSettings field. The
 * exception is index 1, which comes from the login state's cashier flag, not from the stored
 * settings. Toggling that checkbox enables or disables the three cashier frames, and a successful
 * save pushes its value to the login state and the main window before closing.
 */
#include "core/ui/retail.h"

#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/mdiform1.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// A grey, wrapping explanatory label.
QLabel* note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #444;"));
    return label;
}

QLineEdit* edit(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

}  // namespace

Retail::Retail(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Retail"));
    setWindowTitle(QStringLiteral("Setting Aplikasi"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(tabs);

    // Names each box CheckN and stores it at m_check[n], so later code reaches a setting by the
    // same number.
    auto check = [this](int n, const QString& text, QWidget* holder) {
        auto* box = new QCheckBox(text, holder);
        box->setObjectName(QStringLiteral("Check%1").arg(n));
        m_check[n] = box;
        return box;
    };

    // Tab "Properties".
    auto* props = new QWidget(tabs);
    auto* pl = new QVBoxLayout(props);
    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(check(12, QStringLiteral("Update Harga Jual Otomatis berdasarkan "), props));
    m_percent = edit("persenHarga", props);
    // Its refusals name it: its caption is the tick beside it.
    setNumberBoxCaption(m_percent, QStringLiteral("Update Harga Jual Otomatis (%)"));
    m_percent->setMaximumWidth(80);
    m_percent->setAlignment(Qt::AlignRight);
    percentRow->addWidget(m_percent);
    percentRow->addWidget(new QLabel(QStringLiteral("%"), props));
    percentRow->addStretch();
    pl->addLayout(percentRow);
    pl->addWidget(check(10, QStringLiteral("Sembunyikan Nilai HPP di modul Costing"), props));
    pl->addWidget(check(9, QStringLiteral("Saya ingin mengaktifkan fungsi Job Costing"), props));
    pl->addWidget(check(2, QStringLiteral("Beri Peringatan jika saya menjual di bawah Harga Pokok"), props));
    pl->addWidget(check(3, QStringLiteral("Harga Jual per barang pada Nota Penjualan boleh ditampilkan"), props));
    pl->addWidget(check(4, QStringLiteral("Tidak Boleh Menjual jika jumlah barang = 0"), props));
    pl->addWidget(check(5, QStringLiteral("Tidak boleh mengedit Jumlah barang secara manual"), props));
    pl->addWidget(check(6, QStringLiteral("Saya ingin mengaktifkan fungsi- fungsi untuk multi gudang"), props));
    pl->addWidget(check(
        8, QStringLiteral("Tidak boleh menjual kepada pelanggan yang mempunyai piutang lewat jatuh tempo"), props));
    pl->addStretch();
    tabs->addTab(props, QStringLiteral("Properties"));

    // Tab "Brantolex Cashier".
    auto* cashier = new QWidget(tabs);
    auto* cl = new QVBoxLayout(cashier);
    cl->addWidget(check(1, QStringLiteral("Saya juga Menggunakan Brantolex Cashier"), cashier));
    m_passwordFrame = new QGroupBox(QStringLiteral("Password"), cashier);
    auto* pwl = new QVBoxLayout(m_passwordFrame);
    pwl->addWidget(
        check(11, QStringLiteral("Aktifkan PASSWORD pelanggan, saat transaksi Brantolex Cashier menambah piutang"),
              m_passwordFrame));
    cl->addWidget(m_passwordFrame);
    m_priceFrame = new QGroupBox(QStringLiteral("Label pada harga jual"), cashier);
    auto* prl = new QFormLayout(m_priceFrame);
    // The name and caption arrays line up by index with m_h.
    const char* priceNames[3] = {"Text2", "Text3", "Text4"};
    const char* priceLabels[3] = {"Harga Cover", "Harga Jual 1", "Harga Jual 2"};
    for (int i = 0; i < 3; ++i) {
        m_h[i] = edit(priceNames[i], m_priceFrame);
        prl->addRow(QString::fromLatin1(priceLabels[i]), m_h[i]);
    }
    prl->addRow(note(QStringLiteral("Brantolex Cashier memberikan fasilitas 3 tingkatan harga, beri nama pembeda pada "
                                    "masing-masing tingkatan harga tersebut, nama ini akan muncul pada form transaksi "
                                    "penjualan"),
                     m_priceFrame));
    cl->addWidget(m_priceFrame);
    m_remarkFrame = new QGroupBox(QStringLiteral("Keterangan (Option) Lain"), cashier);
    auto* rl = new QFormLayout(m_remarkFrame);
    const char* remarkNames[3] = {"txtket1", "txtket2", "txtket3"};
    const char* remarkLabels[3] = {"Keterangan 1", "Keterangan 2", "Keterangan 3"};
    for (int i = 0; i < 3; ++i) {
        m_k[i] = edit(remarkNames[i], m_remarkFrame);
        rl->addRow(QString::fromLatin1(remarkLabels[i]), m_k[i]);
    }
    rl->addRow(note(QStringLiteral("Anda dapat menambahkan 3 macam keterangan tambahan pada daftar barang yang Anda "
                                   "punya, sesuaikan pengelompokan keterangan dengan kebutuhan Anda"),
                    m_remarkFrame));
    cl->addWidget(m_remarkFrame);
    cl->addStretch();
    tabs->addTab(cashier, QStringLiteral("Brantolex Cashier"));

    // Tab "Marivolta".
    auto* online = new QWidget(tabs);
    auto* ol = new QFormLayout(online);
    ol->addRow(check(13, QStringLiteral("Saya juga Menggunakan Marivolta"), online));
    m_dbName = edit("Text1", online);
    // The "-" is only a starting value; fill replaces it with the stored one.
    m_dbName->setText(QStringLiteral("-"));
    ol->addRow(QStringLiteral("DB Name"), m_dbName);
    m_apiKey = edit("Text5", online);
    m_apiKey->setText(QStringLiteral("-"));
    // The access key is a secret: typed and shown masked.
    m_apiKey->setEchoMode(QLineEdit::Password);
    ol->addRow(QStringLiteral("API Key"), m_apiKey);
    m_address = edit("txtalamat", online);
    m_address->setPlaceholderText(QStringLiteral("https://server-marivolta"));
    ol->addRow(QStringLiteral("Alamat Server"), m_address);
    tabs->addTab(online, QStringLiteral("Marivolta"));

    // The small-receipt box sits outside the tabs, below them.
    layout->addWidget(check(7, QStringLiteral("Saya menggunakan Format Nota Penjualan Kecil ( Bukan Standard)"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_save = new QPushButton(QStringLiteral("&Simpan"), this);
    m_save->setObjectName(QStringLiteral("cmdpilih"));
    m_close = new QPushButton(QStringLiteral("&Keluar"), this);
    m_close->setObjectName(QStringLiteral("Command1"));
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    // Connected before the initial setChecked. That call emits toggled only if the state changes,
    // so the explicit call below also covers a flag that stays unchecked.
    connect(m_check[1], &QCheckBox::toggled, this, &Retail::cashierToggled);
    connect(m_save, &QPushButton::clicked, this, &Retail::save);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
    makeNumberBox(m_percent, NumberKind::Number);  // a rate read one way

    // Check1 follows the login state's cashier flag, not the stored row.
    m_check[1]->setChecked(loginState().cashierMode);
    cashierToggled(loginState().cashierMode);
    // fill never touches m_check[1], so the login-state value set above stands. If loading fails,
    // the boxes keep their defaults.
    guarded([&] { fill(openRetailSettings(m_db)); });
    m_check[12]->setFocus();  // the keys start at the first setting
}

void Retail::cashierToggled(bool on) {
    m_priceFrame->setEnabled(on);
    m_remarkFrame->setEnabled(on);
    m_passwordFrame->setEnabled(on);
}

void Retail::fill(const RetailSettings& s) {
    m_check[2]->setChecked(s.cekharga);
    m_check[3]->setChecked(s.cetakharga);
    m_check[4]->setChecked(s.stockLimit);
    m_check[5]->setChecked(s.ubahharga);
    m_check[6]->setChecked(s.gudang);
    m_check[7]->setChecked(s.notakecil);
    m_check[8]->setChecked(s.jatuhtempo);
    m_check[9]->setChecked(s.jobcosting);
    m_check[10]->setChecked(s.hidehpp);
    m_check[11]->setChecked(s.pascas);
    m_check[12]->setChecked(s.persenjual);
    m_check[13]->setChecked(s.mvt);
    m_percent->setText(s.nilaipersenjual);
    // Copied into arrays so one loop fills the three price and three remark boxes.
    const QString h[3] = {s.h1, s.h2, s.h3};
    const QString k[3] = {s.k1, s.k2, s.k3};
    for (int i = 0; i < 3; ++i) {
        m_h[i]->setText(h[i]);
        m_k[i]->setText(k[i]);
    }
    m_dbName->setText(s.c1);
    m_apiKey->setText(s.c2);
    m_address->setText(s.c3);
}

RetailSettings Retail::read() const {
    RetailSettings s;
    // read takes retail from m_check[1], although fill never sets that box from the stored
    // settings.
    s.retail = m_check[1]->isChecked();
    s.cekharga = m_check[2]->isChecked();
    s.cetakharga = m_check[3]->isChecked();
    s.stockLimit = m_check[4]->isChecked();
    s.ubahharga = m_check[5]->isChecked();
    s.gudang = m_check[6]->isChecked();
    s.notakecil = m_check[7]->isChecked();
    s.jatuhtempo = m_check[8]->isChecked();
    s.jobcosting = m_check[9]->isChecked();
    s.hidehpp = m_check[10]->isChecked();
    s.pascas = m_check[11]->isChecked();
    s.persenjual = m_check[12]->isChecked();
    s.mvt = m_check[13]->isChecked();
    s.nilaipersenjual = m_percent->text();
    s.h1 = m_h[0]->text();
    s.h2 = m_h[1]->text();
    s.h3 = m_h[2]->text();
    s.k1 = m_k[0]->text();
    s.k2 = m_k[1]->text();
    s.k3 = m_k[2]->text();
    s.c1 = m_dbName->text();
    s.c2 = m_apiKey->text();
    s.c3 = m_address->text();
    return s;
}

void Retail::save() {
    const RetailSettings values = read();
    const bool saved = guarded([&] { saveRetailSettings(m_db, values); });
    if (!saved) {
        const QString percent = values.nilaipersenjual.trimmed();
        // Focus goes to the percentage box only when its text is non-empty and does not parse. For
        // other failures the form stays as it is.
        if (!percent.isEmpty() && !parseTyped(percent)) {
            m_percent->setFocus();
            m_percent->selectAll();
        }
        return;
    }
    // The cashier flag reaches this workstation at once, other ones at their next login.
    loginState().cashierMode = values.retail;
    // Without a current main window, only the login state changes.
    if (MDIForm1* main = MDIForm1::current()) main->applyCashierMode(values.retail);
    markTypedClean(this);  // stored: closing drops nothing
    showMessage(QStringLiteral("Data sudah disimpan !"), QStringLiteral("Pesan"));
    close();
}

}  // namespace bx
