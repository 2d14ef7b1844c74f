/*
 * Lists the journals in a date range whose debits and credits do not balance. search fills m_found
 * and the grid from findUnbalancedJournals. print previews m_found, so it always prints the last
 * search that found journals. A button hidden at start is revealed by double-clicking the heading
 * when the login's rights allow it; it reports a journal line that has no journal header.
 */
#include "ledger/ui/jurnalsalah.h"

#include "core/login_state.h"
#include "core/ui/screen_rights.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx {

JurnalSalah::JurnalSalah(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("JurnalSalah"));
    setWindowTitle(QStringLiteral("Jurnal Tidak Balance"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    m_heading = new QLabel(QStringLiteral(" Daftar Jurnal Tidak Balance"), this);
    m_heading->setObjectName(QStringLiteral("Label3"));
    QFont big = m_heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_heading->setFont(big);
    m_heading->installEventFilter(this);
    layout->addWidget(m_heading);

    auto* range = new QGroupBox(QStringLiteral("Kisaran Tanggal"), this);
    auto* grid = new QGridLayout(range);
    auto dateBox = [range](const char* textName, const char* pickerName, QLineEdit*& text, QDateEdit*& picker) {
        text = new QLineEdit(range);
        text->setObjectName(QLatin1String(textName));
        picker = new DateBox(range);
        picker->setObjectName(QLatin1String(pickerName));
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        followDateUnseen(picker, text);
        // Each picker starts at today, so the default range is a single day.
        picker->setDate(clock::today());
    };
    dateBox("Txttgl1", "DTPicker1", m_fromText, m_from);
    dateBox("Txttgl2", "DTPicker2", m_toText, m_to);
    grid->addWidget(new QLabel(QStringLiteral("Dari"), range), 0, 0);
    grid->addWidget(m_fromText, 0, 1);
    grid->addWidget(m_from, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Sampai"), range), 0, 3);
    grid->addWidget(m_toText, 0, 4);
    grid->addWidget(m_to, 0, 5);
    auto* show = new QPushButton(QStringLiteral("Tampilkan"), range);
    show->setObjectName(QStringLiteral("Command1"));
    grid->addWidget(show, 0, 6);
    layout->addWidget(range);

    m_grid = new QTableWidget(0, 6, this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Nomor"), QStringLiteral("Tanggal"),
                                       QStringLiteral("No.Reff"), QStringLiteral("Keterangan"),
                                       QStringLiteral("Selisih")});
    m_grid->setColumnHidden(0, true);
    // The design widths are divided by 12 to get pixels: Nomor 1300 becomes 108. Column 0 is
    // hidden and its width is not used.
    const int widths[] = {0, 1300, 900, 900, 2500, 1200};
    for (int c = 1; c < 6; ++c) m_grid->setColumnWidth(c, widths[c] / 12);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_grid, 1);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("P1"));
    m_progress->setVisible(false);
    layout->addWidget(m_progress);

    auto* buttons = new QHBoxLayout;
    m_lonely = new QPushButton(QStringLiteral("Djurnal tanpa Hjurnal"), this);
    m_lonely->setObjectName(QStringLiteral("Command2"));
    // Stays hidden until an allowed double-click on the heading.
    m_lonely->setVisible(false);
    m_print = new QPushButton(QStringLiteral("Cetak"), this);
    m_print->setObjectName(QStringLiteral("Command3"));
    // Print stays disabled until a search finds unbalanced journals.
    m_print->setEnabled(false);
    auto* quit = new QPushButton(QStringLiteral("Keluar"), this);
    quit->setObjectName(QStringLiteral("cmdkeluar"));
    buttons->addWidget(m_lonely);
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(quit);
    layout->addLayout(buttons);

    setTabOrder(m_from, m_to);
    setTabOrder(m_to, show);
    setTabOrder(show, m_grid);
    setTabOrder(m_grid, m_print);
    setTabOrder(m_print, quit);

    connect(show, &QPushButton::clicked, this, &JurnalSalah::search);
    connect(m_print, &QPushButton::clicked, this, &JurnalSalah::print);
    connect(m_lonely, &QPushButton::clicked, this, &JurnalSalah::findLonelyLines);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
    resize(760, 460);
    m_from->setFocus();
}

void JurnalSalah::search() {
    std::vector<UnbalancedJournal> found;
    int headers = 0;
    // headers counts the journal headers in the range. A failed query returns before anything
    // shown changes.
    if (!guarded([&] { found = findUnbalancedJournals(m_db, m_from->date(), m_to->date(), &headers); })) return;
    // No journal in the range: the list shown stays as it was.
    if (headers == 0) return;
    // m_found is replaced before the empty check. After a search with no unbalanced journals,
    // print therefore finds nothing as well.
    m_found = std::move(found);
    m_grid->setRowCount(0);
    if (m_found.empty()) {
        m_print->setEnabled(false);
        showMessage(QStringLiteral("Tidak ada jurnal yang tidak balance !"));
        return;
    }
    m_grid->setRowCount(static_cast<int>(m_found.size()));
    int row = 0;
    for (const UnbalancedJournal& j : m_found) {
        // Hidden column 0 gets no item. The difference in column 5 is right-aligned like an
        // amount.
        const QString cells[] = {QString(), j.nomor,      showDate(j.tanggal),
                                 j.noRef,   j.keterangan, formatStandard(j.selisih)};
        for (int c = 1; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(row, c, item);
        }
        ++row;
    }
    m_print->setEnabled(true);
}

void JurnalSalah::print() {
    // Nothing is printed before a search that found journals. A failure while paginating or
    // previewing is caught by guarded.
    if (m_found.empty()) return;
    guarded([this] {
        report::ReportPreview::show(report::paginate(cetakJsalah(), unbalancedRows(m_found)),
                                    QStringLiteral("Jurnal Tidak Balance"));
    });
}

void JurnalSalah::findLonelyLines() {
    std::optional<QString> nomor;
    if (!guarded([&] { nomor = lineWithoutHeader(m_db); })) return;
    // While a line without a header is found, the button stays visible for another check. It hides
    // only once none is found.
    if (nomor) {
        showMessage(QStringLiteral("%1 Forever Alone ").arg(*nomor));
        return;
    }
    showMessage(QStringLiteral("tidak ada djurnal yang Forever Alone"));
    m_lonely->setVisible(false);
}

bool JurnalSalah::eventFilter(QObject* watched, QEvent* event) {
    // The double-click is consumed whether or not the right is granted. It only ever shows the
    // button and never hides it.
    if (watched == m_heading && event->type() == QEvent::MouseButtonDblClick) {
        if (screenAllowed(QStringLiteral("JurnalSalah:Command2"), loginState().flag)) m_lonely->setVisible(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace bx
