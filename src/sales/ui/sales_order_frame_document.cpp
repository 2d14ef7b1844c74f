// The order frame as a document: read from the frame, saved, its down
// payment and correction updated, printed, and a stored order loaded back.
#include "sales/ui/sales_order_frame.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "masterdata/parties.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "sales/sale_lines.h"
#include "sales/sales_order_print.h"
#include "sales/ui/tpenjualan_parts.h"

namespace bx {

// --- Documents -------------------------------------------------------------------

void SalesOrderFrame::refreshLineTotals() {
    // A quantity or price changed in the editors without Enter is in its cell
    // already; its line total follows it before the save reads the lines.
    if (m_mode == Mode::DownPayment) return;
    for (int line = 1; line <= filledLines(); ++line) {
        const std::optional<double> qty = parseTyped(m_grid->cell(line, ColJumlah));
        const std::optional<double> price = parseTyped(m_grid->cell(line, ColHarga));
        if (qty && price) m_grid->setCell(line, ColTotal, formatStandard(roundMoney(*qty * *price)));
    }
    htotalo();
}

std::vector<SalesOrderLine> SalesOrderFrame::gridLines() const {
    std::vector<SalesOrderLine> out;
    for (int line = 1; line <= filledLines(); ++line) {
        SalesOrderLine l;
        readItemCells<SalesOrderFrame>(*m_grid, line, l);
        out.push_back(l);
    }
    return out;
}

// The boxes a new order and its correction share, and their lines.
template <typename Document>
void SalesOrderFrame::readBoxes(Document& d) const {
    d.tanggal = m_date->date();
    d.kodePelanggan = m_kode->text();
    d.namaPelanggan = m_nama->text();
    d.noRef = m_ref->text();
    d.keterangan = m_ket->text();
    d.tglKirim = m_kirim->date();
    bool ok = false;
    const int masa = m_masa->text().trimmed().toInt(&ok);
    if (ok) d.masa = masa;
    d.biayaKirim = amount(m_biaya);
    d.lines = gridLines();
}

// The down payment a new order and a down payment on a stored one share.
template <typename Document>
void SalesOrderFrame::readPayment(Document& d) const {
    d.uangMuka = amount(m_uangMuka);
    d.payment = payWay();
    d.bank = m_bank;
    d.bg = m_bg;
}

SalesOrderDocument SalesOrderFrame::orderDocument() const {
    SalesOrderDocument d;
    d.nomor = m_nomor->text();
    readBoxes(d);
    d.total = amount(m_total);
    d.totals = amount(m_totals);
    readPayment(d);
    return d;
}

OrderDownPayment SalesOrderFrame::downPayment() const {
    OrderDownPayment p;
    p.chosenNoSo = m_chosen->text();
    p.nomor = m_nomor->text();
    p.tanggal = m_date->date();
    p.keterangan = m_ket->text();
    readPayment(p);
    return p;
}

SalesOrderCorrection SalesOrderFrame::correction() const {
    SalesOrderCorrection k;
    k.noSo = m_nomor->text();
    readBoxes(k);
    return k;
}

void SalesOrderFrame::onSimpan() {
    // A line typed but not yet committed with Enter is saved as shown.
    if (!m_grid->commitPending()) return;
    refreshLineTotals();
    const SalesOrderDocument d = orderDocument();
    SavedSalesOrder saved;
    if (!guarded([&] { saved = saveSalesOrder(m_db, d); })) return;
    m_nomor->setText(saved.nomor);
    m_grid->markSaved();
    showMessage(order_message::Saved, QStringLiteral("Pesan"));
    m_simpan->setEnabled(false);
    m_cetak->setEnabled(true);
    m_cetak->setFocus();  // Enter prints the order just saved
}

void SalesOrderFrame::onUpdateUM() {
    htotalo();
    const OrderDownPayment p = downPayment();
    SavedSalesOrder saved;
    if (!guarded([&] { saved = saveOrderDownPayment(m_db, p); })) return;
    m_nomor->setText(saved.nomor);
    showMessage(order_message::Saved, QStringLiteral("Pesan"));
    m_updateUM->setEnabled(false);
    m_cetak->setEnabled(true);
    m_cetak->setFocus();
}

void SalesOrderFrame::onUpdate() {
    if (!m_grid->commitPending()) return;
    refreshLineTotals();
    const SalesOrderCorrection k = correction();
    if (!guarded([&] { updateSalesOrder(m_db, k); })) return;
    m_grid->markSaved();
    emit closeRequested();
}

void SalesOrderFrame::onCetak() {
    OrderPrintOptions options;
    options.downPayment = m_updateUM->isVisible();
    options.paidTotal = amount(m_uangMuka) + amount(m_kurang);
    const QString nomor = m_nomor->text().trimmed();
    guarded([&] {
        OrderPrint p = salesOrderPrint(m_db, nomor, options);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    });
}

void SalesOrderFrame::onHistory() {
    if (m_kode->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Pilih pelanggan dulu !"));
        return;
    }
    guarded([&] {
        OrderHistory h = orderPaymentHistory(m_db, m_kode->text(), m_nama->text(), m_kdOrder->text(), amount(m_totals));
        report::ReportPreview::show(report::paginate(h.layout, std::move(h.rows)), h.caption);
    });
}

void SalesOrderFrame::openOrderList() {
    openScreen(QStringLiteral("Hopenjualan"), [](QWidget* w) {
        if (auto* b = w->findChild<QWidget*>(QStringLiteral("cmdPilihOrder"))) b->setVisible(true);
    });
}

// --- Loading a stored order ------------------------------------------------------

bool SalesOrderFrame::readStored(const QString& noSo, std::optional<SalesOrderHeader>& h,
                                 std::vector<SalesOrderLineRow>& rows) const {
    return guarded([&] {
        h = readSalesOrder(m_db, noSo);
        if (h) rows = readSalesOrderLines(m_db, noSo);
    });
}

void SalesOrderFrame::showStored(const SalesOrderHeader& h, const std::vector<SalesOrderLineRow>& rows,
                                 bool remainderTotals) {
    m_kode->setText(h.kodePelanggan);
    m_nama->setText(h.namaPelanggan);
    m_biaya->setText(formatStandard(h.biayaKirim));
    m_masa->setText(QString::number(h.masa));
    m_ref->setText(h.noRef);
    m_ket->setText(h.keterangan);
    if (h.tglKirim.isValid()) m_kirim->setDate(h.tglKirim);
    int line = 0;
    for (const SalesOrderLineRow& row : rows) {
        ++line;
        m_grid->setCell(line, ColKode, row.kodeBarang);
        m_grid->setCell(line, ColNama, row.namaBarang);
        m_grid->setCell(line, ColJumlah, formatQuantity(row.sisa));
        m_grid->setCell(line, ColSatuan, row.satuan3);
        m_grid->setCell(line, ColHarga, formatStandard(row.harga));
        m_grid->setCell(line, ColTotal, formatStandard(remainderTotals ? roundMoney(row.harga * row.sisa) : row.total));
        m_grid->setRow(line);
        m_grid->commitLine();
    }
    m_grid->setRow(1);
}

bool SalesOrderFrame::loadForCorrection(const QString& noSo) {
    std::optional<SalesOrderHeader> h;
    std::vector<SalesOrderLineRow> rows;
    if (!readStored(noSo, h, rows) || !h) {
        showMessage(QStringLiteral("Ada kesalahan proses, silahkan di ulangi"), QString(), MessageIcon::Critical);
        return false;
    }
    m_update->setVisible(true);
    clear1();
    m_mode = Mode::Correction;
    m_nomor->setText(h->noSo);
    m_uangMuka->setText(formatStandard(h->uangMuka));
    m_uangMuka->setReadOnly(true);  // the down payment is not changed here
    // Money paid on the order is its customer's: he stays (the save refuses too).
    double paid = 0;
    guarded([&] { paid = chainDownPayment(m_db, h->kdOrder.isEmpty() ? h->noSo : h->kdOrder); });
    m_pickCustomer->setEnabled(moneyIsZero(paid));
    // The order's own dates, so that "Update" does not move them.
    if (h->tanggal.isValid()) m_date->setDate(h->tanggal);
    showStored(*h, rows, false);
    // The order as stored: only a change of it is unsaved.
    m_grid->markUnchanged();
    htotalo();
    m_sisa->setText(formatStandard(h->totals - h->uangMuka));
    m_simpan->setEnabled(false);
    return true;
}

bool SalesOrderFrame::loadForDownPayment(const QString& noSo) {
    std::optional<SalesOrderHeader> h;
    std::vector<SalesOrderLineRow> rows;
    if (!readStored(noSo, h, rows) || !h) return false;
    clear1();
    m_mode = Mode::DownPayment;
    m_chosen->setText(h->noSo);
    m_kdOrder->setText(h->kdOrder);
    m_tglOrder->setText(h->tglOrder.isValid() ? showDate(h->tglOrder) : QString());
    // What is still to deliver at its price: the line total of the new version.
    showStored(*h, rows, true);
    m_grid->setFixedLines(true);
    m_grid->markUnchanged();
    m_total->setText(formatStandard(h->total));
    m_totals->setText(formatStandard(h->totals));
    m_sisa->setText(formatStandard(h->sisa2));
    m_kurang->setText(formatStandard(h->totals - h->sisa2));
    m_uangMuka->setText(QStringLiteral("0"));
    lockForDownPayment(true);
    m_terbayar->setVisible(true);
    m_kurang->setVisible(true);
    m_updateUM->setVisible(true);
    m_updateUM->setEnabled(true);
    m_simpan->setEnabled(false);
    m_history->setVisible(true);
    // The number shown is the next one: a second payment after a save gets a
    // new number (the save forms the final one in any case).
    nomororder();
    m_uangMuka->setFocus();
    return true;
}

}  // namespace bx
