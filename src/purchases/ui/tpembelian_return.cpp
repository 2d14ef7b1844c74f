// The purchase screen's return frame: "Simpan" with the question about the
// rest, "Cetak", "Potong Hutang" with the payable picker, the return of a
// whole earlier purchase taken from the purchase list, and the warehouse
// stock checks of the return and of an adjustment.
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/window_host.h"
#include "purchases/purchase_list.h"
#include "purchases/purchase_return_print.h"
#include "purchases/ui/htpembelian.h"
#include "purchases/ui/tpembelian.h"
#include "receivables/ui/open_item_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace bx {
namespace {

// The return grid's columns as the frame numbers them.
constexpr int kKode = 1, kNama = 2, kJumlah = 3, kSatuan = 4, kHarga = 5, kTotal = 6;

double boxAmount(const QLineEdit* edit) { return parseStandardOr(edit->text(), 0); }

}  // namespace

void TPembelian::wireReturns() {
    connect(m_f[2].save, &QPushButton::clicked, this, [this] { saveReturn(); });
    connect(m_f[2].print, &QPushButton::clicked, this, [this] { printReturn(); });
    connect(m_cutPayable, &QPushButton::clicked, this, [this] { cutPayable(); });
    connect(m_cutAsk, &QPushButton::clicked, this, [this] { cutPayable(); });
    connect(m_stockCheck2, &QPushButton::clicked, this, [this] { checkStock(StockCheckKind::Return); });
    connect(m_stockCheck, &QPushButton::clicked, this, [this] { checkStock(StockCheckKind::Adjustment); });
}

PurchaseReturnDocument TPembelian::returnDocument() const {
    const PurchaseFrameState& f = m_f[2];
    PurchaseReturnDocument doc;
    doc.nomor = f.nomor->text();
    doc.tanggal = f.date->date();
    doc.kodePemasok = f.kode->text();
    doc.namaPemasok = f.nama->text();
    doc.keterangan = f.ket->text();
    doc.wholePurchase = m_wholeReturn->isChecked();
    doc.noPembelian = m_wholeNo->text();
    doc.subtotal = f.subtotal->text();
    doc.biayaKirim = f.freight->text();
    doc.ppn = f.vat->text();
    doc.totals = f.totals->text();
    doc.jumlahBayar = f.paid->text();
    doc.sisa = f.rest->text();
    doc.hutang = m_payableNo->text();
    doc.caraBayar = m_combo2->currentText();
    if (f.optKas->isChecked()) doc.refund = ReturnRefund::Kas;
    if (f.optBank->isChecked()) {
        doc.refund = ReturnRefund::Bank;
        doc.bank = f.bank;
    }
    if (f.optBg->isChecked()) {
        doc.refund = ReturnRefund::BG;
        doc.bg = f.bg;
    }
    const int last = lineHasItem(f, f.grid->count() + 1) ? f.grid->count() + 1 : f.grid->count();
    for (int line = 1; line <= last; ++line) {
        PurchaseReturnLine l{f.grid->cell(line, kKode),   f.grid->cell(line, kNama),  f.grid->cell(line, kJumlah),
                             f.grid->cell(line, kSatuan), f.grid->cell(line, kHarga), f.grid->cell(line, kTotal)};
        if (doc.wholePurchase && line <= static_cast<int>(m_returnLines.size()))
            l.purchaseLine = m_returnLines[static_cast<size_t>(line - 1)];
        doc.lines.push_back(l);
    }
    return doc;
}

void TPembelian::saveReturn() {
    PurchaseFrameState& f = m_f[2];
    if (!f.grid->commitPending()) return;
    PurchaseReturnDocument doc = returnDocument();
    bool asks = false;
    if (!guarded([&] { asks = purchaseReturnAsks(m_db, doc); })) return;
    if (asks) {
        if (!askYesNo(purchaseReturnQuestion(), QStringLiteral("PESAN"))) return;
        m_payableNo->setText(QStringLiteral("t"));
        doc.hutang = m_payableNo->text();
    }
    SavedPurchaseReturn saved;
    if (!guarded([&] { saved = savePurchaseReturn(m_db, doc); })) return;
    f.nomor->setText(saved.nomor);  // the number stored, also when another save took the one shown
    f.grid->markSaved();
    showMessage(QStringLiteral("Data sudah disimpan !"), QStringLiteral("Pesan"));
    f.save->setEnabled(false);
    f.print->setEnabled(true);
    f.print->setFocus();
}

void TPembelian::printReturn() {
    const PurchaseFrameState& f = m_f[2];
    guarded([&] {
        PurchaseReturnPrint print =
            purchaseReturnPrint(m_db, f.nomor->text(), m_settings.freightCaption, m_settings.vatCaption);
        report::ReportPreview::show(report::paginate(print.layout, std::move(print.rows)), print.caption);
    });
}

void TPembelian::cutPayable() {
    PurchaseFrameState& f = m_f[2];
    const QString kode = f.kode->text().trimmed();
    if (kode.isEmpty()) {
        showMessage(QStringLiteral("Pilih pelanggan terlebih dahulu !"), QStringLiteral("PESAN"));
        return;
    }
    if (moneyIsZero(boxAmount(f.subtotal))) {
        showMessage(QStringLiteral("Lakukan transaksi terlebih dahulu !"), QStringLiteral("PESAN"));
        return;
    }
    m_payableNo->setText(QStringLiteral("t"));
    bool any = false;
    if (!guarded([&] { any = hasOpenItems(m_db, OpenItemSide::Payable, kode); })) return;
    if (!any) {
        showMessage(QStringLiteral("Tidak ada hutang pada pemasok tersebut !"), QStringLiteral("PESAN"));
        return;
    }
    QPointer<TPembelian> self(this);
    showPayablePicker(
        m_db, kode, [self] { return self ? boxAmount(self->m_f[2].rest) : 0.0; },
        [self](const ChosenOpenItem& item) {
            if (!self) return;
            self->m_payableNo->setText(item.nomor);
            if (auto* rest = self->findChild<QLineEdit*>(QStringLiteral("hSisa")))
                rest->setText(formatStandard(item.sisa));
            if (auto* ref = self->findChild<QLineEdit*>(QStringLiteral("hNoref"))) ref->setText(item.noRef);
            self->m_cutAsk->setVisible(false);
        });
}

void TPembelian::pickWholeReturn() {
    QPointer<TPembelian> self(this);
    showPurchasePicker(m_db, PurchasePickButton::Return, [self](const QString& nomor) {
        if (self) self->takeWholeReturn(nomor);
    });
}

void TPembelian::takeWholeReturn(const QString& nomor) {
    std::optional<ReturnPick> pick;
    // A purchase deleted meanwhile leaves the frame as it was.
    if (!guarded([&] { pick = returnPick(m_db, nomor); }) || !pick) return;
    PurchaseFrameState& f = m_f[2];
    LineGrid* g = f.grid;
    g->setFixedLines(false);
    g->clearLines();
    m_returnLines.clear();
    f.kode->setText(pick->kodePemasok);
    f.nama->setText(pick->namaPemasok);
    f.ket->setText(pick->keterangan);
    f.freight->setText(formatStandard(pick->biayaKirim));
    f.vat->setText(formatStandard(pick->ppn));
    m_wholeNo->setText(pick->nomor);
    m_wholeReturn->setChecked(true);
    for (const ReturnPickLine& l : pick->lines) {
        const int line = g->row();
        g->editor(kKode)->setText(l.kode);
        g->editor(kJumlah)->setText(formatQuantity(l.jumlah));
        g->editor(kSatuan)->setText(l.satuan);
        g->editor(kHarga)->setText(formatStandard(l.harga));
        g->setCell(line, kNama, l.nama);
        g->setCell(line, kTotal, formatStandard(l.total));
        g->commitLine();
        m_returnLines.push_back(l.lineId);
    }
    m_wholeCount->setText(QString::number(pick->lines.size()));
    // The goods of the purchase as they stand: the lines are not typed over.
    g->setFixedLines(true);
    for (int column : {kKode, kJumlah, kSatuan, kHarga})
        if (QLineEdit* e = g->editor(column)) {
            e->setEnabled(false);
            e->setVisible(false);
        }
    // Lines, freight and VAT: the grand total and the rest follow them.
    htotal1();
    showChildWindow(this);
    f.paid->setFocus();
}

void TPembelian::clearWholeReturn() {
    PurchaseFrameState& f = m_f[2];
    m_returnLines.clear();
    f.grid->setFixedLines(false);
    for (int column : {kKode, kJumlah, kSatuan, kHarga})
        if (QLineEdit* e = f.grid->editor(column)) e->setEnabled(true);
    m_wholeReturn->setChecked(false);
    m_wholeNo->clear();
    m_wholeCount->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{m_wholePick, m_wholeLabel, m_wholeNo}) w->setEnabled(false);
}

void TPembelian::checkStock(StockCheckKind kind) {
    const bool ret = kind == StockCheckKind::Return;
    const PurchaseFrameState& f = ret ? m_f[2] : m_f[0];
    QPushButton* button = ret ? m_stockCheck2 : m_stockCheck;
    std::vector<StockCheckLine> lines;
    for (const PurchaseEntryLine& l : linesOf(f)) lines.push_back({l.kode, l.nama, l.jumlah, l.satuan});
    std::vector<StockCheckResult> results;
    if (!guarded([&] { results = checkWarehouseStock(m_db, lines, kind); })) return;
    const QString closing =
        ret ? QStringLiteral(
                  "Sebelum menyimpan, Anda harus melakukan transaksi untuk menambah jumlah stok barang yang "
                  "kurang ! ")
            : QStringLiteral(
                  "Sebelum mengulang transaksi penyesuaian ini, Anda harus melakukan transaksi untuk "
                  "menambah jumlah stok barang yang kurang ! ");
    bool shortage = false;
    for (size_t i = 0; i < results.size(); ++i) {
        if (!results[i].shortage) continue;
        shortage = true;
        showMessage(QStringLiteral("Jumlah stok %1 di gudang tidak mencukupi").arg(results[i].nama), QString());
        if (i + 1 == results.size() ||
            !askYesNo(QStringLiteral("Apakah Anda ingin melanjutkan dengan item barang berikutnya ?"),
                      QStringLiteral("Konfirmasi"))) {
            showMessage(closing, QStringLiteral("Pesan"));
            return;
        }
        m_check3->setChecked(false);
    }
    // Shortages passed over still need stock before the save.
    if (shortage) {
        showMessage(closing, QStringLiteral("Pesan"));
        return;
    }
    showMessage(QStringLiteral("Jumlah stok mencukupi, Anda bisa melanjutkan penyimpanan !"), QString());
    if (m_check3->isChecked()) button->setVisible(false);
}

}  // namespace bx
