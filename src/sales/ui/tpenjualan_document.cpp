// The sale as a document: read from the frame, saved, previewed, printed,
// and the last preview restored.
#include "sales/ui/tpenjualan.h"

#include "sales/ui/pilihdata.h"

#include "cashbank/ui/bg_dialog.h"
#include "cashbank/ui/dbank.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "masterdata/parties.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "masterdata/ui/salesmen_screens.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/report_preview.h"
#include "sales/sale_invoice.h"
#include "sales/sale_preview.h"
#include "sales/ui/below_cost_windows.h"
#include "sales/ui/htpenjualan.h"
#include "sales/ui/sales_order_frame.h"
#include "sales/ui/sales_return_frame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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
#include <functional>

namespace bx {

// Gathers the frame's header boxes, grid lines and totals into one SaleDocument, which the save,
// the preview and the merge's stored copy all work from.
SaleDocument Tpenjualan::saleDocument() const {
    SaleDocument doc;
    doc.nomor = m_nomor->text();
    doc.type = saleType();
    doc.tanggal = m_date->date();
    doc.jatuhTempo = m_due->date();
    doc.kodePelanggan = m_kode->text();
    doc.namaPelanggan = m_nama->text();
    doc.sales = m_sales->text();
    doc.keterangan = m_ket->text();
    doc.noRef = m_ref->text();
    doc.noSo = m_orderNo->text();
    doc.adjustedSale = m_sourceNo->text();
    const std::vector<SaleGridLine> grid = lines();
    // Grid index i is grid line i + 1, and that line number is what the approval and order-line
    // lookups are keyed by.
    for (int i = 0; i < int(grid.size()); ++i) {
        const SaleGridLine& g = grid[size_t(i)];
        SaleLine line;
        line.kode = g.kode;
        line.nama = g.nama;
        line.jumlah = g.jumlah;
        line.satuan = g.satuan;
        line.harga = g.harga;
        line.total = g.total;
        line.disc = g.disc;
        line.hargaasli = g.hargaAsli;
        const LineApproval a = approvalOf(i + 1);
        // A line carries a PriceApproval only when its approval has a nonzero request id; any
        // other line goes without one.
        if (a.requestId != 0) line.approval = PriceApproval{a.kode, a.satuan, a.harga, a.approvedBy, a.jumlah};
        // orderLineIdOf gives 0 for a line that was not filled from the order being delivered.
        line.orderLineId = orderLineIdOf(i + 1);
        doc.lines.push_back(line);
    }
    doc.total = m_totals.total;
    doc.biayaKirim = m_totals.biaya;
    doc.ppn = m_totals.ppn;
    doc.biayaTypedOn = m_totals.biayaTypedOn;
    doc.ppnTypedOn = m_totals.ppnTypedOn;
    doc.totals = m_totals.totals;
    doc.uangMuka = m_totals.uangMuka;
    doc.tjumlah = m_totals.bayar;
    doc.sisa = m_totals.sisa;
    doc.payment = payWay();
    doc.bank = m_bank;
    doc.bg = m_bg;
    // Only while the multi-warehouse frame shows does its tick count, so a tick left on a hidden
    // frame sends nothing to another warehouse.
    doc.toOtherWarehouse = m_frame14->isVisible() && m_check3->isChecked();
    doc.userId = loginState().userId;
    return doc;
}

// --- Save, preview, print: wired by the sale's save ---------------------------------

void Tpenjualan::onSimpan() {
    if (m_request != 0) return;  // a line waits for its approval
    // The line being typed is committed as Enter would: the save stores the
    // lines as the screen shows them.
    if (!m_grid->commitPending()) return;
    // Read after the commit, so the line that was still being typed is in the document.
    const SaleDocument doc = saleDocument();
    // Every refusal comes before anything on the screen changes; the save
    // takes what this check read.
    SaleCheck checked;
    // A refusal inside guarded returns false before anything changes; saveSale then writes from
    // checked rather than reading the screen again.
    if (!guarded([&] { checked = checkSale(m_db, doc); })) return;
    // The save starts writing: the multi-warehouse choices are fixed from now.
    const bool multi = m_frame14->isVisible();
    if (multi) m_frame14->setEnabled(false);
    SavedSale saved;
    // The multi-warehouse frame stays disabled only when the save succeeded.
    if (!guarded([&] { saved = saveSale(m_db, checked); })) {
        // Nothing was written: the sale can be changed and saved again.
        if (multi) m_frame14->setEnabled(true);
        return;
    }
    // The number stored, formed by the save (another workstation may have
    // taken the one shown).
    m_nomor->setText(saved.nomor);
    // A non-empty m_saved marks the frame as holding a stored sale: the preview and the restore
    // then print it by number instead of the screen's lines.
    m_saved = saved.nomor;
    m_grid->markSaved();
    // The customer's receivables now hold this sale.
    guarded([&] {
        const CreditView credit = creditView(m_db, doc.kodePelanggan, clock::today());
        m_open->setText(formatStandard(credit.open));
        m_overdue->setText(formatStandard(credit.overdue));
    });
    showMessage(sale_message::Saved, QStringLiteral("Pesan"));
    // Only printing is left after the save, so the same lines cannot be stored a second time from
    // this frame.
    m_simpan->setEnabled(false);
    m_preview->setEnabled(false);
    m_cetak->setEnabled(true);
    m_cetak->setFocus();
    // The transfer is offered only for a sale to another warehouse, after a Yes, and when the
    // "pilihdata" screen is registered; the chooser gets the stored number.
    if (doc.toOtherWarehouse &&
        ask(QStringLiteral(" Transfer ke database lain ?"), QStringLiteral("Konfirmasi")) == Answer::Yes &&
        screenRegistered(QStringLiteral("pilihdata"))) {
        openScreen(QStringLiteral("pilihdata"), [nomor = saved.nomor](QWidget* w) {
            if (auto* chooser = qobject_cast<Pilihdata*>(w)) chooser->offerTransfer(nomor);
        });
    }
}

void Tpenjualan::onPreview() {
    if (m_request != 0) return;
    if (!m_saved.isEmpty()) {  // a saved sale is shown as it is stored, with its number
        onCetak();
        return;
    }
    // As in the save, a line that cannot be committed stops the preview.
    if (!m_grid->commitPending()) return;
    const SaleDocument doc = saleDocument();
    if (!guarded([&] { checkSalePreview(doc); })) return;
    // An empty sale offers the last stored preview instead of printing nothing.
    if (doc.lines.empty()) {
        if (ask(sale_preview_message::AskRestore, QStringLiteral("Konfirmasi")) == Answer::Yes)
            onRestorePreview();
        else
            showMessage(sale_preview_message::NoTransaction);
        return;
    }
    SaleInvoiceOptions options;
    options.notaMutasi = doc.toOtherWarehouse;
    options.userName = loginState().userName;
    options.dueDateText = m_dueText->text();
    options.vatText = m_ppn->text();
    guarded([&] {
        try {
            // The document is stored before its print is built, and that stored copy is what
            // onRestorePreview later reads back.
            storeSalePreview(m_db, doc);
            SaleInvoicePrint p = salePreviewPrint(m_db, options);
            report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
        } catch (const ValidationError&) {
            throw;
        } catch (const AppError& e) {
            throw RuleError(e.text(), sale_preview_message::FailureTitle, MessageIcon::Warning);
        }
    });
}

void Tpenjualan::onCetak() {
    // Prints the stored sale by its shown number, trimmed; unlike the preview, no due-date or VAT
    // text from the screen goes with it.
    const QString nomor = m_nomor->text().trimmed();
    SaleInvoiceOptions options;
    // The same rule as the document's toOtherWarehouse: the tick counts only while the
    // multi-warehouse frame shows.
    options.notaMutasi = m_frame14->isVisible() && m_check3->isChecked();
    options.userName = loginState().userName;
    guarded([&] {
        SaleInvoicePrint p = saleInvoicePrint(m_db, nomor, options);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    });
}

void Tpenjualan::onRestorePreview() {
    if (m_request != 0) return;
    if (!m_saved.isEmpty()) {
        onCetak();
        return;
    }
    std::vector<SaleLine> back;
    // A failed read leaves the grid as it was.
    if (!guarded([&] { back = lastPreviewLines(m_db); })) return;
    if (back.empty()) {
        showMessage(sale_preview_message::NothingStored);
        return;
    }
    // Lines typed meanwhile are replaced only when the user says so.
    if (!lines().empty() && !askDestructive(sale_preview_message::AskRestore, QStringLiteral("Konfirmasi"))) return;
    // Approvals belonged to the lines being replaced, so the restored lines start with none.
    m_grid->clearLines();
    m_approvals.clear();
    // Each line is set as the merge sets its lines: total, discount chain and price before
    // discounts go into the cells, then the editors are filled and committed, which moves the grid
    // to its next row.
    for (const SaleLine& l : back) {
        const int line = m_grid->row();
        m_grid->setCell(line, ColTotal, formatStandard(l.total));
        m_grid->setCell(line, ColDisc, l.disc);
        m_grid->setCell(line, ColAsli, formatStandard(l.hargaasli));
        m_tkode->setText(l.kode);
        m_tnama->setText(l.nama);
        m_jumlah->setText(formatQuantity(l.jumlah));
        m_unit->setText(l.satuan);
        m_jual->setText(formatStandard(l.harga));
        m_grid->commitLine();
    }
    // Line numbers are written from 1 once every line is in.
    for (int line = 1; line <= m_grid->rowCount(); ++line) m_grid->setCell(line, ColNo, QString::number(line));
    htotal();
    // The grid now holds lines, so the preview prints them rather than asking to restore again.
    onPreview();
}

}  // namespace bx
