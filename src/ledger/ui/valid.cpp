/*
 * Builds the reconciliation window: an account code, a from and to date, and a list of that
 * account's open lines, each with a tick box. Any change of the code or of either date refills the
 * list through isi_data, which keeps m_lines in the same order as the list rows. validate maps the
 * ticked rows back to line ids by that shared index and reconciles them. The picker button opens
 * an account lookup; its choice fills the name and the code, and the code change triggers the
 * refill.
 */
#include "ledger/ui/valid.h"

#include "ledger/ui/dperkiraan_sok.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {

Valid::Valid(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("valid"));
    setWindowTitle(QStringLiteral("Rekonsiliasi"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;

    m_kode = new QLineEdit(this);
    m_kode->setObjectName(QStringLiteral("txtkode"));
    m_nama = new QLineEdit(this);
    m_nama->setObjectName(QStringLiteral("txtnama"));
    m_nama->setReadOnly(true);
    // The name comes only from the picker; with it read-only and taking focus only on a click, Tab
    // and Enter skip past it.
    m_nama->setFocusPolicy(Qt::ClickFocus);
    auto* pick = new QPushButton(QStringLiteral("q"), this);
    pick->setObjectName(QStringLiteral("Command1"));
    head->addWidget(new QLabel(QStringLiteral("Nomor Perkiraan"), this), 0, 0);
    head->addWidget(m_kode, 0, 1);
    head->addWidget(pick, 0, 2);
    head->addWidget(m_nama, 0, 3, 1, 3);

    auto dateBox = [this](const char* textName, const char* pickerName, QLineEdit*& text, QDateEdit*& picker) {
        text = new QLineEdit(this);
        text->setObjectName(QLatin1String(textName));
        picker = new DateBox(this);
        picker->setObjectName(QLatin1String(pickerName));
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // The date is set before the dateChanged connection below, so starting at today fills
        // nothing; the list stays empty until the code or a date changes.
        picker->setDate(clock::today());
        followDateUnseen(picker, text);
        connect(picker, &QDateEdit::dateChanged, this, [this] { isi_data(); });
    };
    dateBox("Text1", "DTPicker2", m_fromText, m_from);
    dateBox("Text7", "DTPicker1", m_toText, m_to);
    head->addWidget(new QLabel(QStringLiteral("Dari Tanggal"), this), 1, 0);
    head->addWidget(m_fromText, 1, 1);
    head->addWidget(m_from, 1, 2);
    head->addWidget(new QLabel(QStringLiteral("Sampai Tanggal"), this), 1, 3);
    head->addWidget(m_toText, 1, 4);
    head->addWidget(m_to, 1, 5);
    layout->addLayout(head);

    layout->addWidget(new QLabel(QStringLiteral("Daftar Transaksi"), this));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Tanggal"), QStringLiteral("No. Transaksi"), QStringLiteral("Referensi"),
                             QStringLiteral("Keterangan"), QStringLiteral("Debet"), QStringLiteral("Kredit")});
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(false);
    layout->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    auto* valid = new QPushButton(QStringLiteral("Valid"), this);
    valid->setObjectName(QStringLiteral("cmdsimpan"));
    auto* quit = new QPushButton(QStringLiteral("Keluar"), this);
    quit->setObjectName(QStringLiteral("Command2"));
    buttons->addStretch(1);
    buttons->addWidget(valid);
    buttons->addWidget(quit);
    layout->addLayout(buttons);

    setTabOrder(m_kode, pick);
    setTabOrder(pick, m_from);
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_list);
    setTabOrder(m_list, valid);
    setTabOrder(valid, quit);

    // Every keystroke refills the list, so partly typed codes are queried too.
    connect(m_kode, &QLineEdit::textChanged, this, [this] { isi_data(); });
    connect(pick, &QPushButton::clicked, this, [this] {
        // The lookup may answer after this window has been closed and deleted; the QPointer then
        // turns the callback into a no-op.
        QPointer<Valid> self(this);
        showAccountPicker(m_db, AccountFilter::AllButProfit, QStringLiteral("Command17"),
                          [self](const PickAccount& account) {
                              if (self) self->takePick(account);
                          });
    });
    connect(valid, &QPushButton::clicked, this, &Valid::validate);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
    resize(820, 480);
    m_kode->setFocus();
}

void Valid::takePick(const PickAccount& account) {
    m_nama->setText(account.deskripsi);
    // The code is set after the name, and its textChanged signal refills the list with the name
    // already in place.
    m_kode->setText(account.perkiraan);
}

void Valid::isi_data() {
    // m_lines is cleared along with the list, so a failed query leaves both empty and their
    // indexes still match.
    m_list->clear();
    m_lines.clear();
    guarded([this] { m_lines = openLinesOf(m_db, m_kode->text(), m_from->date(), m_to->date()); });
    for (const OpenLine& line : m_lines) {
        auto* item = new QTreeWidgetItem(m_list, {showDate(line.tanggal), line.nomor, line.noRef, line.keterangan,
                                                  formatStandard(line.debet), formatStandard(line.kredit)});
        // Each row gets an unticked box in column 0, the column validate reads.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
}

void Valid::validate() {
    std::vector<qint64> ticked;
    // Bounded by both counts, so a mismatch between the rows and m_lines never indexes past the
    // end of m_lines.
    for (int i = 0; i < m_list->topLevelItemCount() && i < static_cast<int>(m_lines.size()); ++i)
        if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked) ticked.push_back(m_lines[static_cast<size_t>(i)].id);
    // On failure there is no refill, so the clerk's ticks stay in place for another try.
    if (!guarded([&] { reconcileLines(m_db, ticked); })) return;
    // The refill rebuilds every row, unticked, from the database.
    isi_data();
}

}  // namespace bx
