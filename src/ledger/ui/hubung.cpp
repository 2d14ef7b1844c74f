/*
 * Builds the linking-accounts screen: one page per LinkTab in kHubungTabs order, each made of role
 * rows (number box, "q" picker button, name box) and, on the charge tabs, caption and rate boxes,
 * all filed by key in m_roles and m_settings. showTab reads a tab's stored rows through
 * readLinkTab and writes them into those boxes; saveTab gathers the boxes named by linkKeys and
 * linkSettingKeys into a LinkTabValues and stores it. Most database calls go through guarded, and
 * a failed one ends the step early. A tab is read again each time it becomes current and after
 * each save, so its boxes show what the database holds.
 */
#include "ledger/ui/hubung.h"

#include "core/action_rights.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/ui/screen_registry.h"
#include "core/ui/screen_rights.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_code.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// Index i of the tab widget is kHubungTabs[i]; the constructor's loop and the currentChanged
// handler both rely on this, and their bound of 6 must follow any change to this list.
constexpr LinkTab kHubungTabs[] = {LinkTab::BiayaKirim, LinkTab::Kas,   LinkTab::UangMuka,
                                   LinkTab::RugiLaba,   LinkTab::Pajak, LinkTab::BG};

// Word wrap lets long captions break within the page's width.
QLabel* noteLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Asked at each call rather than cached, so the right is judged against the login state at the
// moment of the key press or click.
bool Hubung::repairAllowed() { return actionAllowed(Action::RepairJournalLineDates, loginState().flag); }

Hubung::Hubung(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Hubung"));
    setWindowTitle(QStringLiteral("Nomor Perkiraan Penghubung"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Perkiraan penghubung"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    const QString titles[] = {QStringLiteral("Biaya Kirim"), QStringLiteral("Kas"),   QStringLiteral("Uang Muka"),
                              QStringLiteral("Rugi / Laba"), QStringLiteral("Pajak"), QStringLiteral("BG")};
    // Every page is built, and its boxes filed in m_roles and m_settings, before any tab is shown,
    // so showTab finds the boxes of any tab.
    for (int i = 0; i < 6; ++i) m_tabs->addTab(buildTab(kHubungTabs[i]), titles[i]);
    layout->addWidget(m_tabs);

    auto* bottom = new QHBoxLayout;
    auto* check = new QPushButton(QStringLiteral("Apakah ada yang belum di isi ?"), this);
    check->setObjectName(QStringLiteral("Command5"));
    m_repair = new QPushButton(QStringLiteral("TANGGAL TABEL DJURNAL YG KOSONG"), this);
    m_repair->setObjectName(QStringLiteral("Command16"));
    m_repair->setVisible(false);
    bottom->addWidget(check);
    bottom->addStretch();
    bottom->addWidget(m_repair);
    layout->addLayout(bottom);

    connect(check, &QPushButton::clicked, this, &Hubung::checkCompleteness);
    connect(m_repair, &QPushButton::clicked, this, &Hubung::repairLineDates);
    // Switching to a tab reads it again, so edits left unsaved on that tab earlier are replaced by
    // the stored values.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && index < 6) showTab(kHubungTabs[index]);
    });

    // The handler was connected after the tabs were added, so it missed the first tab becoming
    // current; this call fills that tab.
    showTab(LinkTab::BiayaKirim);
    // The screen opens on the first box the user can type in.
    m_roles[QStringLiteral("bkb")].number->setFocus();
}

// Files the row's two boxes in m_roles under kode; the lambdas below look them up by kode when
// they run instead of holding the pointers, and pickButton goes to the picker, not to the "q"
// button's name.
QWidget* Hubung::roleRow(QWidget* page, const QString& kode, const char* numberBox, const char* nameBox,
                         const char* qButton, const char* pickButton) {
    auto* row = new QWidget(page);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    RoleBoxes boxes;
    boxes.number = new QLineEdit(row);
    boxes.number->setObjectName(QLatin1String(numberBox));
    boxes.number->setMaximumWidth(110);
    boxes.number->setToolTip(linkRoleCaption(kode));
    boxes.name = new QLineEdit(row);
    boxes.name->setObjectName(QLatin1String(nameBox));
    auto* q = new QPushButton(QStringLiteral("q"), row);
    q->setObjectName(QLatin1String(qButton));
    q->setMaximumWidth(28);
    h->addWidget(boxes.number);
    h->addWidget(q);
    h->addWidget(boxes.name, 1);
    // Tab as the row reads: number, its picker, name.
    QWidget::setTabOrder(boxes.number, q);
    QWidget::setTabOrder(q, boxes.name);
    m_roles[kode] = boxes;

    // A typed number shows the name of the account it names, nothing when the
    // chart has no such account.
    connect(boxes.number, &QLineEdit::textEdited, this, [this, kode](const QString& text) {
        // textEdited fires only for typing, not for setText, so filling the boxes from showTab or
        // the picker triggers no lookup; a failed lookup leaves the name as it was.
        std::optional<LinkRow> account;
        if (!guarded([&] { account = linkAccount(m_db, text); })) return;
        m_roles[kode].name->setText(account ? account->deskripsi : QString());
    });

    // However the number is left, one the chart does not have is refused.
    fillsWhenFinished(boxes.number, QStringLiteral("Perkiraan"), [this, kode](const QString& text) {
        const RoleBoxes& b = m_roles[kode];
        // An empty number is accepted, so a role may be left unset, and its name box is cleared to
        // match.
        if (text.isEmpty()) {
            b.name->clear();
            return true;
        }
        // Example: leaving the box with a number the chart lacks gives no account, so false
        // refuses the number and the name box is left unchanged.
        const std::optional<LinkRow> account = linkAccount(m_db, text);
        if (account) b.name->setText(account->deskripsi);
        return account.has_value();
    });

    // Only the profit role "rl" opens the picker with the Modal filter; every other role uses
    // AllButProfit.
    const AccountFilter filter = kode == QLatin1String("rl") ? AccountFilter::Modal : AccountFilter::AllButProfit;
    const QString pick = QLatin1String(pickButton);
    connect(q, &QPushButton::clicked, this, [this, kode, filter, pick] {
        // The screen deletes itself on close, so the QPointer lets a pick that arrives after the
        // screen has closed be dropped.
        QPointer<Hubung> self(this);
        showAccountPicker(m_db, filter, pick, [self, kode](const PickAccount& account) {
            if (!self) return;
            const RoleBoxes& b = self->m_roles[kode];
            b.number->setText(account.perkiraan);
            b.name->setText(account.deskripsi);
        });
    });
    return row;
}

QLineEdit* Hubung::settingBox(QWidget* page, const QString& key, const char* name) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(QLatin1String(name));
    // Rate settings, as isRateSetting decides, get a narrow right-aligned number box; captions
    // stay plain text.
    if (isRateSetting(key)) {
        edit->setMaximumWidth(70);
        edit->setAlignment(Qt::AlignRight);
        makeNumberBox(edit, NumberKind::Number);
    }
    m_settings[key] = edit;
    return edit;
}

QWidget* Hubung::buildTab(LinkTab tab) {
    auto* page = new QWidget(m_tabs);
    auto* v = new QVBoxLayout(page);
    QString saveName;  // "Simpan" comes after the tab's boxes, also for the keyboard

    // The freight and VAT tabs share one shape: per side a role, a caption and a rate.
    auto chargeSide = [&](QGridLayout* g, int row, const QString& side, const QString& kode, const char* numberBox,
                          const char* nameBox, const char* qButton, const char* pick, const QString& captionKey,
                          const char* captionBox, const QString& rateLabel, const QString& rateKey,
                          const char* rateBox) {
        // Each side takes three grid rows from row: its heading, its role row, then the caption in
        // columns 0-1 and the rate with "%" in columns 2-3; so the second side starts at row 3.
        g->addWidget(noteLabel(page, side), row, 0, 1, 4);
        g->addWidget(roleRow(page, kode, numberBox, nameBox, qButton, pick), row + 1, 0, 1, 4);
        g->addWidget(noteLabel(page, QStringLiteral("Deskripsi")), row + 2, 0);
        g->addWidget(settingBox(page, captionKey, captionBox), row + 2, 1);
        g->addWidget(noteLabel(page, rateLabel), row + 2, 2);
        auto* rate = new QHBoxLayout;
        rate->addWidget(settingBox(page, rateKey, rateBox));
        rate->addWidget(noteLabel(page, QStringLiteral("%")));
        rate->addStretch();
        g->addLayout(rate, row + 2, 3);
    };

    // Role keys by tab: bkb/bkj, kas, umb/umj, rl, pb/pj and bg/ag/hg; setting keys p1-p4 sit on
    // Biaya Kirim and p5-p8 on Pajak.
    switch (tab) {
        case LinkTab::BiayaKirim: {
            auto* frame =
                new QGroupBox(QStringLiteral("Biaya-biaya tambahan saat transaksi pembelian dan penjualan"), page);
            auto* g = new QGridLayout(frame);
            chargeSide(g, 0, QStringLiteral("Transaksi Pembelian"), QStringLiteral("bkb"), "t1", "t2", "Command1",
                       "Command1", QStringLiteral("p1"), "Text12", QStringLiteral("Auto Charge"), QStringLiteral("p2"),
                       "Text11");
            chargeSide(g, 3, QStringLiteral("Transaksi Penjualan"), QStringLiteral("bkj"), "t3", "t4", "Command2",
                       "Command2", QStringLiteral("p3"), "Text14", QStringLiteral("Auto Charge"), QStringLiteral("p4"),
                       "Text13");
            v->addWidget(frame);
            saveName = QStringLiteral("cmdsimpan");
            break;
        }
        case LinkTab::Kas: {
            auto* frame = new QGroupBox(QStringLiteral("Kas dan BG"), page);
            auto* f = new QVBoxLayout(frame);
            f->addWidget(
                noteLabel(frame, QStringLiteral("Perkiraan yang menandai CARA BAYAR KAS atau yang mewakili pada "
                                                "modul KAS MASUK dan KAS KELUAR : ")));
            f->addWidget(roleRow(frame, QStringLiteral("kas"), "t5", "t6", "Command8", "Command3"));
            v->addWidget(frame);
            saveName = QStringLiteral("Command7");
            break;
        }
        case LinkTab::UangMuka:
            v->addWidget(noteLabel(page, QStringLiteral("Perkiraan untuk menampung Piutang Uang Muka pada saat kita "
                                                        "melakukan Order Pembelian :")));
            v->addWidget(roleRow(page, QStringLiteral("umb"), "t11", "t12", "Command9", "Command6"));
            v->addWidget(noteLabel(page, QStringLiteral("Perkiraan untuk menampung Hutang Uang Muka pada saat terdapat "
                                                        "Order Penjualan :")));
            v->addWidget(roleRow(page, QStringLiteral("umj"), "t13", "t14", "Command10", "Command7"));
            saveName = QStringLiteral("Command13");
            break;
        case LinkTab::RugiLaba:
            v->addWidget(noteLabel(page, QStringLiteral("Perkiraan untuk menampung Nilai Laba Tahun Berjalan :")));
            v->addWidget(roleRow(page, QStringLiteral("rl"), "t15", "t16", "Command6", "Command21"));
            saveName = QStringLiteral("Command14");
            break;
        case LinkTab::Pajak: {
            auto* frame = new QGroupBox(QStringLiteral("Pajak saat transaksi pembelian dan penjualan"), page);
            auto* g = new QGridLayout(frame);
            chargeSide(g, 0, QStringLiteral("Transaksi Pembelian"), QStringLiteral("pb"), "t17", "t18", "Command12",
                       "Command25", QStringLiteral("p5"), "Text7", QStringLiteral("Nilai"), QStringLiteral("p6"),
                       "Text8");
            chargeSide(g, 3, QStringLiteral("Transaksi Penjualan"), QStringLiteral("pj"), "t19", "t20", "Command11",
                       "Command26", QStringLiteral("p7"), "Text9", QStringLiteral("Nilai"), QStringLiteral("p8"),
                       "Text10");
            v->addWidget(frame);
            saveName = QStringLiteral("Command15");
            break;
        }
        case LinkTab::BG: {
            auto* frame = new QGroupBox(QStringLiteral("Bilyet Giro (BG)"), page);
            auto* f = new QVBoxLayout(frame);
            f->addWidget(
                noteLabel(frame, QStringLiteral("Perkiraan untuk mencatat Penerimaan Pembayaran menggunakan  BG  "
                                                "(Aktiva)")));
            f->addWidget(roleRow(frame, QStringLiteral("bg"), "Text1", "Text2", "Command3", "Command15"));
            f->addWidget(noteLabel(frame, QStringLiteral("Perkiraan untuk biaya Administrasi Pencairan BG  (Biaya)")));
            f->addWidget(roleRow(frame, QStringLiteral("ag"), "Text3", "Text4", "Command4", "Command23"));
            f->addWidget(
                noteLabel(frame, QStringLiteral("Perkiraan untuk mencatat BG keluar yang belum di cairkan (Hutang)")));
            f->addWidget(roleRow(frame, QStringLiteral("hg"), "Text6", "Text5", "Command18", "Command28"));
            v->addWidget(frame);
            saveName = QStringLiteral("Command17");
            break;
        }
    }
    v->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = new QPushButton(QStringLiteral("Simpan"), page);
    save->setObjectName(saveName);
    buttons->addWidget(save);
    v->addLayout(buttons);
    // The tab is captured by value, so each page's "Simpan" stores only its own tab.
    connect(save, &QPushButton::clicked, this, [this, tab] { saveTab(tab); });
    return page;
}

void Hubung::showTab(LinkTab tab) {
    LinkTabValues values;
    // When the read fails, the boxes keep whatever they showed.
    if (!guarded([&] { values = readLinkTab(m_db, tab); })) return;
    for (const LinkRow& row : values.links) {
        const RoleBoxes& boxes = m_roles[row.kode];
        boxes.number->setText(row.perkiraan);
        boxes.name->setText(row.deskripsi);
    }
    // Only the settings the read returns are written; boxes for keys it leaves out keep their
    // text.
    for (const auto& [key, value] : values.settings) m_settings[key]->setText(value);
}

void Hubung::saveTab(LinkTab tab) {
    LinkTabValues values;
    // The rows sent are the keys linkKeys and linkSettingKeys give for the tab, with the boxes'
    // text as typed.
    for (const QString& kode : linkKeys(tab)) {
        const RoleBoxes& boxes = m_roles[kode];
        values.links.push_back({kode, boxes.number->text(), boxes.name->text()});
    }
    for (const QString& key : linkSettingKeys(tab)) values.settings.emplace_back(key, m_settings[key]->text());
    // After a failed save nothing further runs: no message, no reload, and the typed text stays
    // marked unsaved.
    if (!guarded([&] { saveLinkTab(m_db, tab, values); })) return;
    showMessage(QStringLiteral("Data sudah disimpan!"), pesan());
    showTab(tab);          // the numbers as the chart writes them
    markTypedClean(this);  // stored: closing drops nothing
}

void Hubung::checkCompleteness() {
    LinkCheck result;
    if (!guarded([&] { result = checkLinks(m_db); })) return;
    // The icon follows the verdict: Information when result.ok, Warning otherwise; the text is
    // shown as checkLinks gives it.
    showMessage(result.text, pesan(), result.ok ? MessageIcon::Information : MessageIcon::Warning);
}

void Hubung::repairLineDates() {
    // The right is tested again at click time, not only when the button was revealed.
    if (!repairAllowed()) return;
    if (guarded([&] { repairJournalLineDates(m_db); })) showMessage(QStringLiteral("sudah"), QString());
}

void Hubung::keyPressEvent(QKeyEvent* event) {
    // Keys reach this handler only when the focused child leaves them unhandled; a line edit takes
    // typed characters itself.
    const QString text = event->text();
    // The hidden entries show only to a user who may use what they lead to.
    if (text == QLatin1String(" ") && repairAllowed()) {
        // Once shown, the button stays visible while the screen is open; further spaces are
        // swallowed with no effect.
        m_repair->setVisible(true);
        return;
    }
    if (text == QLatin1String("p") && screenAllowed(QStringLiteral("Pembetulan"), loginState().flag)) {
        openScreen(QStringLiteral("Pembetulan"));
        return;
    }
    // Any other key, or a space or "p" from a user without the matching right, goes on to the
    // default handling.
    QWidget::keyPressEvent(event);
}

}  // namespace bx
