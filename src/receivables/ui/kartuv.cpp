/*
 * Builds the voucher card screen: a customer's code and name, a date range, a six-column grid that
 * cannot be edited, and the opening, movement and closing boxes below it. "Tampilkan" asks
 * voucherCard for the customer's movements between the two dates, then fills the grid and the
 * three totals. "Cetak" asks voucherCardPrint for a print of the same range, paginates it and
 * shows it in the report preview. Both lookups run inside guarded, and each method returns early
 * when guarded reports a failure.
 */
#include "receivables/ui/kartuv.h"

#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "receivables/ui/tambahvoucher.h"
#include "receivables/voucher_print.h"
#include "receivables/vouchers.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx {

namespace {

// Twips of the card's columns as pixels (15 twips a pixel).
constexpr int kCardColumnWidths[] = {0, 1450 / 15, 1950 / 15, 5000 / 15, 2300 / 15, 2300 / 15};

}  // namespace

KartuV::KartuV(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("KartuV"));
    setWindowTitle(QStringLiteral("KartuVoucher"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(voucherHeading(this, QStringLiteral("KARTU VOUCHER PELANGGAN")));
    auto* head = new QGridLayout;
    m_kode = box(this, "Text1", true);
    m_nama = box(this, "Text2", true);
    m_dari = datePicker(this, "DTPicker1");
    m_sampai = datePicker(this, "DTPicker2");
    // Both dates start at today, so a first "Tampilkan" covers a single day.
    m_dari->setDate(clock::today());
    m_sampai->setDate(clock::today());
    head->addWidget(label(this, "Label2", QStringLiteral("Kode Pelanggan")), 0, 0);
    head->addWidget(m_kode, 0, 1);
    head->addWidget(label(this, "Label3", QStringLiteral("Nama Pelanggan")), 1, 0);
    head->addWidget(m_nama, 1, 1, 1, 3);
    head->addWidget(label(this, "Label4", QStringLiteral("Dari")), 2, 0);
    head->addWidget(m_dari, 2, 1);
    head->addWidget(label(this, "Label5", QStringLiteral("Sampai")), 2, 2);
    head->addWidget(m_sampai, 2, 3);
    auto* show = button(this, "ComButtonEx1", QStringLiteral("&Tampilkan"));
    auto* print = button(this, "cmdCetak", QStringLiteral("&Cetak"));
    auto* quit = button(this, "cmdExit", QStringLiteral("&Keluar"));
    head->addWidget(show, 3, 1);
    head->addWidget(print, 3, 2);
    head->addWidget(quit, 3, 3);
    layout->addLayout(head);

    // The grid starts with no rows. Column 0 gets no heading or text and stays hidden.
    m_grid = new QTableWidget(0, 6, this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    // Headings and widths are set before the first show, so the empty grid already has its
    // headings.
    showCardHeadings();
    layout->addWidget(m_grid, 1);

    auto* totals = new QGridLayout;
    m_awal = shownAmountBox(this, "Text3");
    m_mutasi = shownAmountBox(this, "Text4");
    m_akhir = shownAmountBox(this, "Text5");
    totals->addWidget(label(this, "Label6", QStringLiteral("Saldo Awal")), 0, 0);
    totals->addWidget(m_awal, 0, 1);
    totals->addWidget(label(this, "Label7", QStringLiteral("Mutasi")), 0, 2);
    totals->addWidget(m_mutasi, 0, 3);
    totals->addWidget(label(this, "Label8", QStringLiteral("Saldo Akhir")), 0, 4);
    totals->addWidget(m_akhir, 0, 5);
    layout->addLayout(totals);

    connect(show, &QPushButton::clicked, this, &KartuV::showCard);
    connect(print, &QPushButton::clicked, this, &KartuV::printCard);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
}

void KartuV::showCard() {
    VoucherCard card;
    // When the lookup fails, the method returns before the grid or the totals are touched.
    if (!guarded([&] { card = voucherCard(m_db, m_kode->text(), m_dari->date(), m_sampai->date()); })) return;
    // With no movements, the previous rows and totals stay on screen under the message.
    if (card.rows.empty()) {
        showMessage(QStringLiteral("Tidak ada kartu voucher pada pelanggan ini!"), QStringLiteral("PESAN"));
        return;
    }
    // QTableWidget::clear drops the header labels as well as the items, which is why
    // showCardHeadings runs again after the rows are filled.
    m_grid->clear();
    m_grid->setRowCount(int(card.rows.size()));
    for (int r = 0; r < int(card.rows.size()); ++r) {
        const VoucherMovement& m = card.rows[size_t(r)];
        // The cells follow the heading order. The hidden first cell is left empty, and the
        // movement and the rest use the standard number format.
        const QString cells[] = {QString(), showDate(m.tanggal),      m.nomor,
                                 m.ket,     formatStandard(m.mutasi), formatStandard(m.sisa)};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Only the two amount columns, 4 and 5, are right-aligned.
            if (c >= 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    }
    showCardHeadings();
    m_awal->setText(formatStandard(card.awal));
    m_mutasi->setText(formatStandard(card.mutasi));
    m_akhir->setText(formatStandard(card.akhir));
}

void KartuV::showCardHeadings() {
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Tanggal"), QStringLiteral("Nomor"),
                                       QStringLiteral("Keterangan"), QStringLiteral("Mutasi"), QStringLiteral("Sisa")});
    // The widths are twips divided by 15 in integer arithmetic. For example, 1450 / 15 gives 96
    // pixels. Column 0 has width 0 and is also hidden.
    for (int c = 0; c < 6; ++c) m_grid->setColumnWidth(c, kCardColumnWidths[c]);
    m_grid->setColumnHidden(0, true);
}

void KartuV::printCard() {
    report::DocumentPrint print;
    if (!guarded(
            [&] { print = voucherCardPrint(m_db, m_kode->text(), m_nama->text(), m_dari->date(), m_sampai->date()); }))
        return;
    // The print's rows are moved into paginate, so `print` is not used for them afterwards.
    report::ReportPreview::show(report::paginate(print.layout, std::move(print.rows)), print.caption);
}

}  // namespace bx
