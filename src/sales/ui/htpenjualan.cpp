/*
 * Runs the sales transaction list on DocumentListBase, with two data sources chosen by the hidden
 * Check1: this database's sales, or warehouse transfers keyed by origin and number. At first only
 * "Cetak Ulang" is offered. Each offer* call from an opener stores a hand-back or receiver and
 * shows its pick. Clicking a row loads the detail and keeps its number in the hidden Text3, which
 * the reprint and delivery note use. A pick passes the chosen sale or transfer back through its
 * callback, or to the receiver by method name, and then closes the frame.
 */
#include "sales/ui/htpenjualan.h"

#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "sales/ui/pilihdata.h"
#include "sales/warehouse_transfer.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace bx {

namespace {

DocumentListSetup salesListSetup() {
    DocumentListSetup s{};
    s.objectName = "Htpenjualan";
    s.title = "Transaksi Penjualan";
    s.headingName = "Label7";
    s.heading = "Daftar Transaksi Penjualan";
    // The last two columns have width 0. Sale rows fill eight cells, while transfer rows also fill
    // "cek" with Y or N.
    s.columns = {{"No. Trans.", 1800}, {"Tanggal", 1350}, {"No. Order", 1650}, {"Kode", 1050}, {"Pelanggan", 3000},
                 {"Keterangan", 3000}, {"Bayar", 900},    {"total", 0},        {"cek", 0}};
    s.lineColumn = {"No.", 450};
    s.vat = {"Pajak", "TxtPPn"};
    s.totalsCaption = "Total ";
    s.size = {980, 640};
    return s;
}

}  // namespace

Htpenjualan::Htpenjualan(Database& db, QWidget* parent) : DocumentListBase(salesListSetup(), parent), m_db(db) {
    // closeAfterPick closes the window or its frame, and the list is then deleted, so each opener
    // builds a new one with no earlier offers set.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* tampilkan = button(this, "Command1", QStringLiteral("Tampilkan"));
    addToRange(tampilkan);
    // Hidden holder of the number of the sale shown in the detail, which is what chosenSale
    // returns for the prints.
    m_text3 = new QLineEdit(this);
    m_text3->setObjectName(QStringLiteral("Text3"));
    m_text3->setVisible(false);
    // The detail grid is looked at, not worked in.
    grid()->setFocusPolicy(Qt::ClickFocus);

    // The legend of the transfer mode above the buttons.
    m_redSquare = new QWidget(this);
    m_redSquare->setObjectName(QStringLiteral("Frame4"));
    m_redSquare->setFixedSize(14, 14);
    m_redSquare->setAutoFillBackground(true);
    QPalette red = m_redSquare->palette();
    red.setColor(QPalette::Window, Qt::red);
    m_redSquare->setPalette(red);
    m_takenLabel = new QLabel(QStringLiteral("= Sudah pernah diproses"), this);
    m_takenLabel->setObjectName(QStringLiteral("Label12"));
    auto* legend = new QHBoxLayout;
    legend->addWidget(m_redSquare);
    legend->addWidget(m_takenLabel);
    legend->addStretch(1);
    // The legend spans row 0 across seven columns, and the buttons sit in row 1 beneath it.
    actions()->addLayout(legend, 0, 0, 1, 7);

    m_cetak = addAction(button(this, "cmd_cetak", QStringLiteral("Cetak Ulang")), 1, 0);
    m_suratJalan = addAction(button(this, "Command4", QStringLiteral("Srt Jalan")), 1, 1);
    m_pilih = addPick(button(this, "cmdpilih", QStringLiteral("Pilih")), 1, 2);
    m_pilih2 = addPick(button(this, "cmdpilih2", QStringLiteral("Pilih")), 1, 3);
    m_ambilData = addAction(button(this, "Command3", QStringLiteral("Ambil Data")), 1, 4);
    m_pilihTransfer = addPick(button(this, "Command2", QStringLiteral("Pilih")), 1, 5);
    // Hidden checkbox whose checked state is the transfer mode. Only offerTransferMode checks it.
    m_check1 = new QCheckBox(this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setVisible(false);
    // Every pick, the delivery note and the legend start hidden, leaving "Cetak Ulang" as the only
    // action until an offer* call.
    for (QWidget* w : std::initializer_list<QWidget*>{m_suratJalan, m_pilih, m_pilih2, m_pilihTransfer, m_ambilData,
                                                      m_redSquare, m_takenLabel})
        w->setVisible(false);

    connect(tampilkan, &QPushButton::clicked, this, &Htpenjualan::isi_data);
    connect(m_cetak, &QPushButton::clicked, this, &Htpenjualan::onCetakUlang);
    connect(m_suratJalan, &QPushButton::clicked, this, &Htpenjualan::onSuratJalan);
    connect(m_pilih, &QPushButton::clicked, this, &Htpenjualan::onPilih);
    connect(m_pilih2, &QPushButton::clicked, this, &Htpenjualan::onPilih2);
    connect(m_pilihTransfer, &QPushButton::clicked, this, &Htpenjualan::onPilihTransfer);
    connect(m_ambilData, &QPushButton::clicked, this, &Htpenjualan::onAmbilData);
    start();
}

void Htpenjualan::offerDeliveryNote() { m_suratJalan->setVisible(true); }

void Htpenjualan::offerReturnPick(ReturnHandBack handBack) {
    m_returnHandBack = std::move(handBack);
    m_pilih->setVisible(true);
}

void Htpenjualan::offerAdjustmentPick(AdjustmentHandBack handBack) {
    m_adjustmentHandBack = std::move(handBack);
    // The hand-back is stored before the pick shows, so onPilih2 never finds it empty once the
    // button is visible.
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
    // The transfer pick stays disabled until isi_data has loaded transfer rows.
    m_pilihTransfer->setEnabled(false);
    m_ambilData->setVisible(true);
    m_redSquare->setVisible(true);
    m_takenLabel->setVisible(true);
    heading()->setText(QStringLiteral("Daftar Transaksi Mutasi Gudang"));
    // A transfer is not a sale of this database: its number may name another
    // sale here, so the sale prints and the sale picks stay away.
    m_cetak->setVisible(false);
    m_suratJalan->setVisible(false);
    m_pilih->setVisible(false);
    m_pilih2->setVisible(false);
}

void Htpenjualan::isi_data() {
    if (transferMode()) {
        std::vector<TransferListRow> rows;
        // Transfer dates go to listTransfers as ISO strings, while sales take QDate. A failed read
        // returns before clear(), so the old rows stay.
        if (!guarded([&] {
                rows =
                    listTransfers(m_db, fromBox()->date().toString(Qt::ISODate), toBox()->date().toString(Qt::ISODate));
            }))
            return;
        m_pilihTransfer->setEnabled(true);
        m_ambilData->setEnabled(true);
        list()->clear();
        for (const TransferListRow& r : rows) {
            // Only the first ten characters, the date part of an ISO date-time text, are parsed;
            // if they do not form a valid date, the raw text is shown.
            const QDate tanggal = QDate::fromString(r.tanggal.left(10), Qt::ISODate);
            QTreeWidgetItem* item =
                addRow({r.nomor, tanggal.isValid() ? showDate(tanggal) : r.tanggal, r.noSo, r.kodePelanggan,
                        r.pelanggan, r.keterangan, r.caraBayar, formatStandard(r.total),
                        r.taken ? QStringLiteral("Y") : QStringLiteral("N")},
                       r.taken);
            if (r.taken) item->setCheckState(0, Qt::Checked);
            // The origin is stored on the row so that selectedTransfer can rebuild the full key
            // from the current item.
            item->setData(0, Qt::UserRole, r.asal);
        }
    } else {
        std::vector<SaleListRow> rows;
        if (!guarded([&] { rows = listSales(m_db, fromBox()->date(), toBox()->date()); })) return;
        list()->clear();
        for (const SaleListRow& r : rows)
            addRow({r.nomor, r.tanggal.isValid() ? showDate(r.tanggal) : QString(), r.noSo, r.kodePelanggan,
                    r.pelanggan, r.keterangan, r.caraBayar, formatStandard(r.total)});
    }
    // The first row is made current so the keyboard can move straight through the list.
    if (list()->topLevelItemCount() > 0) {
        list()->setFocus();
        list()->setCurrentItem(list()->topLevelItem(0));
    }
}

void Htpenjualan::rowChosen(QTreeWidgetItem* item) { showSale(item->text(0)); }

void Htpenjualan::showSale(const QString& nomor) {
    std::optional<SaleDetail> d;
    if (!guarded([&] {
            // In transfer mode the origin comes from the current row and the number from the
            // argument. A failed or empty read leaves the detail and Text3 as they were.
            d = transferMode() ? transferDetail(m_db, {selectedTransfer().asal, nomor}) : saleDetail(m_db, nomor);
        }) ||
        !d)
        return;
    m_text3->setText(d->nomor);
    // The remaining amount goes to the document footer, and the per-line callback adds no text.
    showDocument(*d, d->sisa, [](const SaleDetailLine&) { return QString(); });
}

QString Htpenjualan::chosenSale() const { return m_text3->text(); }

QString Htpenjualan::selectedSale() const { return currentNumber(); }

TransferKey Htpenjualan::selectedTransfer() const {
    const QTreeWidgetItem* item = list()->currentItem();
    if (!item) return {};
    // With no current row an empty key comes back, and onPilihTransfer stops on its empty number.
    return {item->data(0, Qt::UserRole).toString(), item->text(0)};
}

void Htpenjualan::onPilih() {
    const QString nomor = selectedSale();
    // If the list was not opened for a return pick, the button does nothing.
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
    // The pick is handed back only when it was read; then the list closes.
    if (!guarded([&] { pick = saleAdjustmentPick(m_db, nomor); }) || !pick) return;
    m_adjustmentHandBack(*pick);
    closeAfterPick();
}

void Htpenjualan::onPilihTransfer() {
    // The selected transfer with its own lines, whatever row was clicked last.
    const TransferKey key = selectedTransfer();
    if (key.nomor.isEmpty()) return;
    bool mayReplace = true;
    // The receiver is asked by name and may refuse to replace what it holds. If it has no such
    // method, the call fails and mayReplace stays true.
    if (m_receiver)
        QMetaObject::invokeMethod(m_receiver, "mayReplacePurchase", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, mayReplace));
    if (!mayReplace) return;
    QStringList newItems;
    TakeOverResult taken;
    if (!guarded([&] {
            // takeOverTransfer calls back once for each item it will add, and each call queues a
            // message. The messages are shown only after the whole take-over completed.
            taken = takeOverTransfer(m_db, key, [&](const QString& kode, const QString& nama) {
                newItems << QStringLiteral("Kode Barang baru  : '%1' : '%2' \r\nakan ditambahkan di data barang...")
                                .arg(kode, nama);
            });
        }))
        return;
    for (const QString& text : newItems) showMessage(text);
    showMessage(QStringLiteral(" data barang lengkap, siap untuk Proses Transfer"));
    QVariantList lines;
    // Each line becomes a map with fixed keys, since the receiver is reached through invokeMethod
    // and not through a typed call.
    for (const TransferLine& l : taken.lines)
        lines << QVariantMap{{QStringLiteral("kode"), l.kode},     {QStringLiteral("nama"), l.nama},
                             {QStringLiteral("jumlah"), l.jumlah}, {QStringLiteral("satuan"), l.satuan},
                             {QStringLiteral("harga"), l.harga},   {QStringLiteral("total"), l.total}};
    // The receiver gets the origin, the number and the lines. The list closes afterwards even
    // without a receiver.
    if (m_receiver)
        QMetaObject::invokeMethod(m_receiver, "takeTransferLines", Q_ARG(QString, key.asal), Q_ARG(QString, key.nomor),
                                  Q_ARG(QVariantList, lines));
    closeAfterPick();
}

void Htpenjualan::onAmbilData() {
    if (!screenRegistered(QStringLiteral("pilihdata"))) return;
    QPointer<Htpenjualan> self(this);
    // The chooser's "Ambil" refills this list only if the list still exists when it runs.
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
        // The printout uses Text3, the sale last shown in the detail, not the current row. Any
        // exception, from building or from showing, ends in the same message.
        SaleInvoicePrint p = saleReprint(m_db, chosenSale(), loginState().userName);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    } catch (const std::exception&) {
        showMessage(kSaleReprintFailure);
    }
}

void Htpenjualan::onSuratJalan() {
    try {
        // The delivery note follows the same path as the reprint: the sale in Text3, the login
        // name, and the same failure message.
        SaleInvoicePrint p = saleDeliveryNote(m_db, chosenSale(), loginState().userName);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    } catch (const std::exception&) {
        showMessage(kSaleReprintFailure);
    }
}

}  // namespace bx
