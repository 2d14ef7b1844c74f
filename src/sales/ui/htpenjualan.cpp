#include "sales/ui/htpenjualan.h"

#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/list_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "sales/ui/pilihdata.h"
#include "sales/warehouse_transfer.h"

#include <QCheckBox>
#include <QPointer>

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {

namespace {

const QStringList kGridHeadings = {QStringLiteral("No."),    QStringLiteral("Kode"),   QStringLiteral("Nama Barang"),
                                   QStringLiteral("Jumlah"), QStringLiteral("Satuan"), QStringLiteral("Harga Satuan"),
                                   QStringLiteral("Total")};

}  // namespace

Htpenjualan::Htpenjualan(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Htpenjualan"));
    setWindowTitle(QStringLiteral("Transaksi Penjualan"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(QStringLiteral("Daftar Transaksi Penjualan"), this);
    m_title->setObjectName(QStringLiteral("Label7"));
    QFont big = m_title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_title->setFont(big);
    layout->addWidget(m_title);

    auto* tampilkan = button(this, "Command1", QStringLiteral("Tampilkan"));
    const DateRangeBlock range = makeDateRange(this, QStringLiteral("Kisaran Tanggal"), tampilkan);
    m_from = range.from;
    m_to = range.to;
    m_text1 = range.fromText;
    m_text2 = range.toText;
    layout->addWidget(range.group);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("No. Trans."), QStringLiteral("Tanggal"), QStringLiteral("No. Order"),
                             QStringLiteral("Kode"), QStringLiteral("Pelanggan"), QStringLiteral("Keterangan"),
                             QStringLiteral("Bayar"), QStringLiteral("total"), QStringLiteral("cek")});
    m_list->setColumnHidden(7, true);
    m_list->setColumnHidden(8, true);
    m_list->setColumnWidth(0, 120);
    m_list->setColumnWidth(4, 200);
    m_list->setColumnWidth(5, 200);
    layout->addWidget(m_list, 2);

    layout->addWidget(new QLabel(QStringLiteral("Detail Transaksi"), this));
    m_grid = new QTableWidget(200, 7, this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setHorizontalHeaderLabels(kGridHeadings);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFocusPolicy(Qt::ClickFocus);
    const int widths[] = {30, 90, 280, 70, 90, 110, 110};
    for (int c = 0; c < 7; ++c) m_grid->setColumnWidth(c, widths[c]);
    layout->addWidget(m_grid, 2);

    QGridLayout* money = makeAmountPanel(this,
                                         {{"Total ", "txttotal", &m_total},
                                          {"Biaya Kirim", "txtbiaya", &m_biaya},
                                          {"Pajak", "TxtPPn", &m_ppn},
                                          {"Total ", "totals", &m_totals}},
                                         QStringLiteral("Pembayaran"),
                                         {{"Jumlah", "txtuangmuka", &m_uangMuka}, {"Sisa", "txtsisa", &m_sisa}})
                             .layout;
    m_text3 = new QLineEdit(this);
    m_text3->setObjectName(QStringLiteral("Text3"));
    m_text3->setVisible(false);

    auto* buttons = new QHBoxLayout;
    m_cetak = button(this, "cmd_cetak", QStringLiteral("Cetak Ulang"));
    m_suratJalan = button(this, "Command4", QStringLiteral("Srt Jalan"));
    m_pilih = button(this, "cmdpilih", QStringLiteral("Pilih"));
    m_pilih2 = button(this, "cmdpilih2", QStringLiteral("Pilih"));
    auto* keluar = button(this, "cmdkeluar", QStringLiteral("Keluar"));
    m_pilihTransfer = button(this, "Command2", QStringLiteral("Pilih"));
    m_ambilData = button(this, "Command3", QStringLiteral("Ambil Data"));
    m_check1 = new QCheckBox(this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setVisible(false);
    m_redSquare = new QWidget(this);
    m_redSquare->setObjectName(QStringLiteral("Frame4"));
    m_redSquare->setFixedSize(14, 14);
    m_redSquare->setAutoFillBackground(true);
    QPalette red = m_redSquare->palette();
    red.setColor(QPalette::Window, Qt::red);
    m_redSquare->setPalette(red);
    m_takenLabel = new QLabel(QStringLiteral("= Sudah pernah diproses"), this);
    m_takenLabel->setObjectName(QStringLiteral("Label12"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_suratJalan, m_pilih, m_pilih2, m_pilihTransfer, m_ambilData,
                                                      m_redSquare, m_takenLabel})
        w->setVisible(false);
    buttons->addWidget(m_redSquare);
    buttons->addWidget(m_takenLabel);
    buttons->addStretch(1);
    for (QPushButton* b : {m_cetak, m_suratJalan, m_pilih, m_pilih2, m_ambilData, m_pilihTransfer, keluar})
        buttons->addWidget(b);
    money->addLayout(buttons, 4, 0, 1, 3);
    layout->addLayout(money);

    connect(tampilkan, &QPushButton::clicked, this, &Htpenjualan::isi_data);
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) showSale(item->text(0));
    });
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Enter on a sale picks it when the list was opened for a pick.
        if (!item) return;
        if (transferMode())
            onPilihTransfer();
        else if (m_pilih->isVisible())
            onPilih();
        else if (m_pilih2->isVisible())
            onPilih2();
    });
    connect(m_cetak, &QPushButton::clicked, this, &Htpenjualan::onCetakUlang);
    connect(m_suratJalan, &QPushButton::clicked, this, &Htpenjualan::onSuratJalan);
    connect(m_pilih, &QPushButton::clicked, this, &Htpenjualan::onPilih);
    connect(m_pilih2, &QPushButton::clicked, this, &Htpenjualan::onPilih2);
    connect(m_pilihTransfer, &QPushButton::clicked, this, &Htpenjualan::onPilihTransfer);
    connect(m_ambilData, &QPushButton::clicked, this, &Htpenjualan::onAmbilData);
    connect(keluar, &QPushButton::clicked, this, [this] { close(); });
    escapeClicks(this, keluar);

    setTabOrder(m_from, m_to);
    setTabOrder(m_to, tampilkan);
    setTabOrder(tampilkan, m_list);
    installEnterAsTab(this);
    m_list->setProperty("bxOwnEnter", true);
    resize(900, 620);
}

void Htpenjualan::offerDeliveryNote() { m_suratJalan->setVisible(true); }

void Htpenjualan::offerReturnPick(ReturnHandBack handBack) {
    m_returnHandBack = std::move(handBack);
    m_pilih->setVisible(true);
}

void Htpenjualan::offerAdjustmentPick(AdjustmentHandBack handBack) {
    m_adjustmentHandBack = std::move(handBack);
    m_pilih2->setVisible(true);
    // Opened to choose the sale an adjustment corrects: no delivery note
    // from here (the list of the menu may be the one reused).
    m_suratJalan->setVisible(false);
}

bool Htpenjualan::transferMode() const { return m_check1->isChecked(); }

void Htpenjualan::offerTransferMode(QObject* receiver) {
    m_receiver = receiver;
    m_check1->setChecked(true);
    m_pilihTransfer->setVisible(true);
    m_pilihTransfer->setEnabled(false);
    m_ambilData->setVisible(true);
    m_redSquare->setVisible(true);
    m_takenLabel->setVisible(true);
    m_title->setText(QStringLiteral("Daftar Transaksi Mutasi Gudang"));
    // A transfer is not a sale of this database: its number may name another
    // sale here, so the sale prints stay away.
    m_cetak->setVisible(false);
    m_suratJalan->setVisible(false);
}

void Htpenjualan::isi_data() {
    if (transferMode()) {
        std::vector<TransferListRow> rows;
        if (!guarded([&] {
                rows = listTransfers(m_db, m_from->date().toString(Qt::ISODate), m_to->date().toString(Qt::ISODate));
            }))
            return;
        m_pilihTransfer->setEnabled(true);
        m_ambilData->setEnabled(true);
        m_list->clear();
        for (const TransferListRow& r : rows) {
            auto* item = new QTreeWidgetItem(m_list);
            const QDate tanggal = QDate::fromString(r.tanggal.left(10), Qt::ISODate);
            const QStringList cells = {r.nomor,
                                       tanggal.isValid() ? showDate(tanggal) : r.tanggal,
                                       r.noSo,
                                       r.kodePelanggan,
                                       r.pelanggan,
                                       r.keterangan,
                                       r.caraBayar,
                                       formatStandard(r.total),
                                       r.taken ? QStringLiteral("Y") : QStringLiteral("N")};
            for (int c = 0; c < 9; ++c) {
                item->setText(c, cells[c]);
                if (r.taken) item->setForeground(c, Qt::red);
            }
            if (r.taken) item->setCheckState(0, Qt::Checked);
            item->setData(0, Qt::UserRole, r.asal);
        }
        if (m_list->topLevelItemCount() > 0) {
            m_list->setFocus();
            m_list->setCurrentItem(m_list->topLevelItem(0));
        }
        return;
    }
    std::vector<SaleListRow> rows;
    if (!guarded([&] { rows = listSales(m_db, m_from->date(), m_to->date()); })) return;
    m_list->clear();
    for (const SaleListRow& r : rows) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, r.nomor);
        item->setText(1, r.tanggal.isValid() ? showDate(r.tanggal) : QString());
        item->setText(2, r.noSo);
        item->setText(3, r.kodePelanggan);
        item->setText(4, r.pelanggan);
        item->setText(5, r.keterangan);
        item->setText(6, r.caraBayar);
        item->setText(7, formatStandard(r.total));
    }
    if (m_list->topLevelItemCount() > 0) {
        m_list->setFocus();
        m_list->setCurrentItem(m_list->topLevelItem(0));
    }
}

void Htpenjualan::showSale(const QString& nomor) {
    std::optional<SaleDetail> d;
    if (!guarded([&] {
            d = transferMode() ? transferDetail(m_db, {selectedTransfer().asal, nomor}) : saleDetail(m_db, nomor);
        }) ||
        !d)
        return;
    m_text3->setText(d->nomor);
    m_total->setText(formatStandard(d->total));
    m_biaya->setText(formatStandard(d->biayaKirim));
    m_ppn->setText(formatStandard(d->ppn));
    m_totals->setText(formatStandard(d->totals));
    m_uangMuka->setText(formatStandard(d->uangMuka));
    m_sisa->setText(formatStandard(d->sisa));
    m_grid->clearContents();
    int row = 0;
    for (const SaleDetailLine& l : d->lines) {
        const QStringList cells = {QString(),
                                   l.kode,
                                   l.nama,
                                   formatQuantity(l.jumlah),
                                   l.satuan,
                                   formatStandard(l.harga),
                                   formatStandard(l.total)};
        setGridRow(m_grid, row, cells, {3, 5, 6});
        ++row;
    }
}

QString Htpenjualan::chosenSale() const { return m_text3->text(); }

QString Htpenjualan::selectedSale() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    return item ? item->text(0) : QString();
}

TransferKey Htpenjualan::selectedTransfer() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item) return {};
    return {item->data(0, Qt::UserRole).toString(), item->text(0)};
}

void Htpenjualan::onPilih() {
    const QString nomor = selectedSale();
    if (nomor.isEmpty() || !m_returnHandBack) return;  // nothing chosen: nothing to hand back
    std::optional<SaleReturnPick> pick;
    if (!guarded([&] { pick = saleReturnPick(m_db, nomor); }) || !pick) return;
    m_returnHandBack(*pick);
    closeAfterPick();
}

void Htpenjualan::onPilih2() {
    const QString nomor = selectedSale();
    if (nomor.isEmpty() || !m_adjustmentHandBack) return;
    std::optional<SaleAdjustmentPick> pick;
    if (!guarded([&] { pick = saleAdjustmentPick(m_db, nomor); }) || !pick) return;
    m_adjustmentHandBack(*pick);
    closeAfterPick();
}

void Htpenjualan::onPilihTransfer() {
    // The selected transfer with its own lines, whatever row was clicked last.
    const TransferKey key = selectedTransfer();
    if (key.nomor.isEmpty()) return;
    bool mayReplace = true;
    if (m_receiver)
        QMetaObject::invokeMethod(m_receiver, "mayReplacePurchase", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, mayReplace));
    if (!mayReplace) return;
    QStringList newItems;
    TakeOverResult taken;
    if (!guarded([&] {
            taken = takeOverTransfer(m_db, key, [&](const QString& kode, const QString& nama) {
                newItems << QStringLiteral("Kode Barang baru  : '%1' : '%2' \r\nakan ditambahkan di data barang...")
                                .arg(kode, nama);
            });
        }))
        return;
    for (const QString& text : newItems) showMessage(text);
    showMessage(QStringLiteral(" data barang lengkap, siap untuk Proses Transfer"));
    QVariantList lines;
    for (const TransferLine& l : taken.lines)
        lines << QVariantMap{{QStringLiteral("kode"), l.kode},     {QStringLiteral("nama"), l.nama},
                             {QStringLiteral("jumlah"), l.jumlah}, {QStringLiteral("satuan"), l.satuan},
                             {QStringLiteral("harga"), l.harga},   {QStringLiteral("total"), l.total}};
    if (m_receiver)
        QMetaObject::invokeMethod(m_receiver, "takeTransferLines", Q_ARG(QString, key.asal), Q_ARG(QString, key.nomor),
                                  Q_ARG(QVariantList, lines));
    closeAfterPick();
}

void Htpenjualan::onAmbilData() {
    if (!screenRegistered(QStringLiteral("pilihdata"))) return;
    QPointer<Htpenjualan> self(this);
    openScreen(QStringLiteral("pilihdata"), [self](QWidget* w) {
        if (auto* chooser = qobject_cast<Pilihdata*>(w))
            chooser->offerAmbil([self] {
                if (self) self->isi_data();
            });
    });
}

void Htpenjualan::closeAfterPick() {
    // The list goes with its frame; the next opener builds it afresh.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void Htpenjualan::onCetakUlang() {
    try {
        SaleInvoicePrint p = saleReprint(m_db, chosenSale(), loginState().userName);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    } catch (const std::exception&) {
        showMessage(kSaleReprintFailure);
    }
}

void Htpenjualan::onSuratJalan() {
    try {
        SaleInvoicePrint p = saleDeliveryNote(m_db, chosenSale(), loginState().userName);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    } catch (const std::exception&) {
        showMessage(kSaleReprintFailure);
    }
}

}  // namespace bx
