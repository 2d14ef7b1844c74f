// The purchase screen's return frame: "Simpan" with the question about the
// rest, "Cetak", "Potong Hutang" with the payable picker, the return of a
// whole earlier purchase taken from the purchase list, and the warehouse
// stock checks of the return and of an adjustment.
#include "core/ui/screen_registry.h"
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
#include "purchases/ui/tpembelian_parts.h"
#include "receivables/ui/open_item_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace bx {
namespace {

double boxAmount(const QLineEdit* edit) { return parseStandardOr(edit->text(), 0); }

// The question before a rest is kept as a new negative payable, with what
// each answer does spelled out under it.
QString restQuestion(const PurchaseFrameState& f) {
    return purchaseReturnQuestion() +
           QStringLiteral(
               "\n\nYa : sisa %1 dicatat sebagai hutang negatif pada pemasok %2, lalu retur disimpan."
               "\nTidak : retur belum disimpan; pilih hutang yang dipotong dengan \"Potong Hutang\".")
               .arg(f.rest->text(), f.nama->text().trimmed());
}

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
        PurchaseReturnLine l{f.grid->cell(line, ColKode),   f.grid->cell(line, ColNama),  f.grid->cell(line, ColJumlah),
                             f.grid->cell(line, ColSatuan), f.grid->cell(line, ColHarga), f.grid->cell(line, ColTotal)};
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
        if (!askYesNo(restQuestion(f), QStringLiteral("PESAN"))) return;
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
        g->editor(ColKode)->setText(l.kode);
        g->editor(ColJumlah)->setText(formatQuantity(l.jumlah));
        g->editor(ColSatuan)->setText(l.satuan);
        g->editor(ColHarga)->setText(formatStandard(l.harga));
        g->setCell(line, ColNama, l.nama);
        g->setCell(line, ColTotal, formatStandard(l.total));
        g->commitLine();
        m_returnLines.push_back(l.lineId);
    }
    m_wholeCount->setText(QString::number(pick->lines.size()));
    // The goods of the purchase as they stand: the lines are not typed over.
    g->setFixedLines(true);
    for (int column : {ColKode, ColJumlah, ColSatuan, ColHarga})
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
    for (int column : {ColKode, ColJumlah, ColSatuan, ColHarga})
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

// ---------------------------------------------------------------- building

void TPembelian::buildReturnFrame() {
    PurchaseFrameState& f = m_f[2];
    QHBoxLayout* top = nullptr;
    QVBoxLayout* layout = tpb::buildFrameHead(this, f,
                                              {"Frame111", QStringLiteral("Isi Data Retur Pembelian"), "Frame18", "txtnomor1", "DTPicker11", "Text21", "txtkode1",
                                               "txtnama1", "Command41", "txtket1", {}},
                                              top);
    auto* whole = new QGridLayout;
    m_wholeReturn =
        new QCheckBox(QStringLiteral("Retur semua barang dari sebuah transaksi pembelian yang lalu"), f.body);
    m_wholeReturn->setObjectName(QStringLiteral("Check1"));
    m_wholePick = tpb::button(f.body, "Command21", QStringLiteral("..."));
    m_wholePick->setMaximumWidth(32);
    m_wholeLabel = tpb::label(f.body, "Label44", QStringLiteral("Pilih transaksi pembeliannya"));
    m_wholeNo = tpb::box(f.body, "Text51");
    m_wholeNo->setReadOnly(true);
    m_wholeCount = tpb::box(f.body, "Text8");
    m_wholeCount->setVisible(false);
    whole->addWidget(m_wholeReturn, 0, 0, 1, 3);
    whole->addWidget(m_wholeLabel, 1, 0);
    whole->addWidget(m_wholeNo, 1, 1);
    whole->addWidget(m_wholePick, 1, 2);
    top->addLayout(whole, 1);
    tpb::addPaymentOptions(f, top, "Frame31", QStringLiteral("Cara Pembayaran"), "optkas1", "optbank1", "Optbg1");
    layout->addLayout(top);

    buildGrid(f, QStringLiteral("flexgrid1"),
              {QStringLiteral("tkode1"), QString(), QStringLiteral("txtjumlah1"), QStringLiteral("Text11"),
               QStringLiteral("beli1")},
              false);
    layout->addWidget(f.grid, 1);

    auto* bottom = new QHBoxLayout;
    auto* actions = new QGridLayout;
    f.save = tpb::button(f.body, "cmdsimpan1", QStringLiteral("&Simpan"));
    f.print = tpb::button(f.body, "cmdcetak1", QStringLiteral("&Cetak"));
    f.fresh = tpb::button(f.body, "cmdbaru1", QStringLiteral("Transaksi &Baru"));
    f.quit = tpb::button(f.body, "cmdkeluar1", QStringLiteral("&Keluar"));
    m_stockCheck2 = tpb::button(f.body, "Cekjumlah2", QStringLiteral("Cek &Jmlh Stok"));
    m_cutPayable = tpb::button(f.body, "cmdhutangR", QStringLiteral("Potong &Hutang"));
    m_cutAsk = tpb::button(f.body, "Command6", QStringLiteral(" P&otong Hutang?"));
    m_payableNo = tpb::box(f.body, "txthutangR");
    m_payableNo->setVisible(false);
    for (const char* hidden : {"hSisa", "hNoref", "TxtNomorBh"}) tpb::box(f.body, hidden)->setVisible(false);
    actions->addWidget(f.save, 0, 0);
    actions->addWidget(f.print, 0, 1);
    actions->addWidget(m_stockCheck2, 0, 2);
    actions->addWidget(f.fresh, 1, 0);
    actions->addWidget(f.quit, 1, 1);
    actions->addWidget(m_cutAsk, 1, 2);
    auto* totalsFrame = tpb::group(f.body, "Frame30", QStringLiteral("Pembayaran"));
    auto* t = new QGridLayout(totalsFrame);
    f.subtotal = tpb::amountBox(totalsFrame, "txttotal1", true);
    f.freight = tpb::amountBox(totalsFrame, "txtbiaya1", false);
    f.vat = tpb::amountBox(totalsFrame, "txtppn1", false);
    f.totals = tpb::amountBox(totalsFrame, "totals1", true);
    f.paid = tpb::amountBox(totalsFrame, "tjumlahR", false);
    f.rest = tpb::amountBox(totalsFrame, "txtsisaR", true);
    t->addWidget(tpb::label(totalsFrame, nullptr, QStringLiteral("Sub Total")), 0, 0);
    t->addWidget(f.subtotal, 0, 1);
    t->addWidget(tpb::label(totalsFrame, "Label39", m_settings.freightCaption), 1, 0);
    t->addWidget(f.freight, 1, 1);
    t->addWidget(tpb::label(totalsFrame, "Label40", m_settings.vatCaption), 2, 0);
    t->addWidget(f.vat, 2, 1);
    t->addWidget(tpb::label(totalsFrame, nullptr, QStringLiteral("Total Seluruhnya")), 0, 2);
    t->addWidget(f.totals, 0, 3);
    t->addWidget(tpb::label(totalsFrame, nullptr, QStringLiteral("Jumlah")), 1, 2);
    t->addWidget(f.paid, 1, 3);
    t->addWidget(tpb::label(totalsFrame, nullptr, QStringLiteral("Sisa")), 2, 2);
    t->addWidget(f.rest, 2, 3);
    t->addWidget(m_cutPayable, 3, 3);
    bottom->addLayout(actions);
    bottom->addStretch(1);
    bottom->addWidget(totalsFrame);
    layout->addLayout(bottom);

    wireCommon(f, QStringLiteral("Command4"));
    connect(f.fresh, &QPushButton::clicked, this, [this] {
        if (!tpb::mayDropTypedLines(m_f[2])) return;
        clear1();
        m_stockCheck2->setVisible(true);
    });
    const bool listThere = screenRegistered(QStringLiteral("Htpembelian"));
    m_wholeReturn->setEnabled(listThere);
    auto wholeControls = [this](bool on) {
        m_wholePick->setEnabled(on);
        m_wholeLabel->setEnabled(on);
        m_wholeNo->setEnabled(on);
    };
    wholeControls(false);
    connect(m_wholeReturn, &QCheckBox::clicked, this, [this, wholeControls](bool on) {
        wholeControls(on);
        if (on) pickWholeReturn();
    });
    connect(m_wholePick, &QPushButton::clicked, this, [this] { pickWholeReturn(); });
    m_cutPayable->setEnabled(false);
    for (QLineEdit* amount : {f.freight, f.vat, f.paid}) {
        amount->setProperty("bxOwnEnter", true);
        const bool point = amount == f.paid;
        new tpb::Hook(amount, [this, amount, point](QEvent* e) {
            // Left by Tab or a click, the box counts as Enter would count it: the rest follows.
            if (e->type() == QEvent::FocusOut) typedAmount(m_f[2], amount);
            if (e->type() != QEvent::KeyPress) return false;
            auto* key = static_cast<QKeyEvent*>(e);
            if (tpb::isEnter(key)) {
                if (amount == m_f[2].paid) {
                    refundEntered();
                } else {
                    typedAmount(m_f[2], amount);
                    tpb::tabOn(amount);
                }
                return true;
            }
            return !tpb::amountKey(key, point);
        });
    }
    setTabOrder(f.nomor, f.date);
    setTabOrder(f.date, f.kode);
    setTabOrder(f.kode, f.supplierPick);
    setTabOrder(f.supplierPick, f.ket);
    f.grid->chainTabOrder(f.ket, f.freight);
    setTabOrder(f.freight, f.vat);
    setTabOrder(f.vat, f.paid);
    setTabOrder(f.paid, f.save);
    setTabOrder(f.save, f.print);
    setTabOrder(f.print, f.fresh);
    setTabOrder(f.fresh, f.quit);
}

}  // namespace bx
