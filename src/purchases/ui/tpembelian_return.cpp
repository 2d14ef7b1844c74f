// The purchase screen's return frame: "Simpan" with the question about the
// rest, "Cetak", "Potong Hutang" with the payable picker, the goods of an
// earlier purchase taken from the purchase list (any part of them returned)
// or the purchase named by its number, the charges following the goods
// returned, the note on a return naming no purchase, and the warehouse stock
// checks of the return and of an adjustment.
#include "core/ui/screen_registry.h"
#include "masterdata/item_units.h"
#include "masterdata/posting_items.h"
#include "platform/agreement.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/typed_code.h"
#include "platform/ui/window_host.h"
#include "platform/values.h"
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
    tpb::readFrame(f, doc);
    doc.wholePurchase = m_wholeReturn->isChecked();
    doc.noPembelian = m_wholeNo->text();
    doc.ppn = f.vat->text();
    doc.jumlahBayar = f.paid->text();
    doc.hutang = m_payableNo->text();
    doc.caraBayar = m_combo2->currentText();
    tpb::readPayment(f, doc.refund, doc.bank, doc.bg);
    for (int line = 1; line <= shownLines(f); ++line) {
        PurchaseReturnLine l = tpb::shownLine<PurchaseReturnLine>(f.grid, line);
        if (!isBlank(doc.noPembelian)) l.purchaseLine = returnLineOf(line);
        doc.lines.push_back(l);
    }
    return doc;
}

qint64 TPembelian::returnLineOf(int line) const {
    const LineGrid* g = m_f[2].grid;
    for (const auto& [key, id] : m_returnLines)
        if (g->lineOf(key) == line) return id;
    return 0;
}

void TPembelian::saveReturn() {
    PurchaseFrameState& f = m_f[2];
    if (!f.grid->commitPending()) return;
    PurchaseReturnDocument doc = returnDocument();
    bool asks = false;
    // What the clerk agreed to while the checks before the rest's question
    // ran (a VAT off the goods' share) holds for the save that follows: each
    // question is asked once.
    QStringList agreements;
    if (!guarded(
            [&] {
                asks = purchaseReturnAsks(m_db, doc);
                agreements = agreedKeys();
            },
            tpb::keysToTaxInvoice(f)))
        return;
    // "Ya" holds for this save of this rest only: a save refused after it
    // asks again, about the rest it then has.
    if (asks) {
        if (!askDestructive(restQuestion(f), QStringLiteral("PESAN"))) return;
        doc.hutang = QStringLiteral("t");
    }
    SavedPurchaseReturn saved;
    bool done = false;
    {
        const AgreementScope agreedBefore(agreements);
        done = guarded([&] { saved = savePurchaseReturn(m_db, doc); }, tpb::keysToTaxInvoice(f));
    }
    if (!done) return;
    tpb::showSaved(f, saved.nomor);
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
    if (moneyIsZero(tpb::amountOf(f.subtotal))) {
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
        m_db, kode, [self] { return self ? tpb::amountOf(self->m_f[2].rest) : 0.0; },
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
    std::optional<PurchaseReturnBasis> basis;
    // A purchase deleted meanwhile leaves the frame as it was.
    if (!guarded([&] {
            pick = returnPick(m_db, nomor);
            if (pick) basis = readPurchaseReturnBasis(m_db, pick->nomor);
        }) ||
        !pick || !basis)
        return;
    PurchaseFrameState& f = m_f[2];
    LineGrid* g = f.grid;
    g->clearLines();
    m_returnLines.clear();
    m_returnBasis = basis;
    m_returnPick = pick;
    f.kode->setText(pick->kodePemasok);
    f.nama->setText(pick->namaPemasok);
    f.ket->setText(pick->keterangan);
    f.freight->setText(formatStandard(pick->biayaKirim));
    f.vat->setText(formatStandard(pick->ppn));
    m_wholeNo->setText(pick->nomor);
    m_wholeNo->setModified(false);
    m_wholeReturn->setChecked(true);
    guarded([&] {
        TypedTaxInvoice invoice = storedSupplierTaxInvoice(m_db, pick->nomor);
        invoice.month.clear();  // a return's VAT is taken off where it is made
        tpb::showCarriedTaxInvoice(f, invoice);
    });
    for (const ReturnPickLine& l : pick->lines) {
        const int line = tpb::typeLine(g, l.kode, l.nama, formatQuantity(l.jumlah), l.satuan, formatStandard(l.harga),
                                       formatStandard(l.total));
        m_returnLines[g->lineKey(line)] = l.lineId;
        g->commitLine();
    }
    m_wholeCount->setText(QString::number(pick->lines.size()));
    // The charges shown are the purchase's for what is left of it; they
    // follow the goods as the clerk takes less.
    m_returnChargesFor = roundMoney(pick->subtotal);
    htotal1();
    showChildWindow(this);
    // The clerk goes over the lines first: what goes back may be less.
    if (!pick->lines.empty()) {
        g->setRow(1);
        g->focusEditor(ColJumlah);
    } else {
        f.paid->setFocus();
    }
}

bool TPembelian::nameReturnPurchase(const QString& nomor) {
    PurchaseFrameState& f = m_f[2];
    const QString named = nomor.trimmed();
    if (m_returnBasis && sameText(m_returnBasis->nomor, named)) return true;
    if (named.isEmpty()) {
        // No purchase named: the rows are the clerk's, the charges too.
        m_returnBasis.reset();
        m_returnPick.reset();
        m_returnLines.clear();
        m_returnChargesFor = -1;
        showReturnVatNote();
        return true;
    }
    const PurchaseReturnBasis basis = namedReturnPurchase(m_db, named, f.kode->text());
    if (isBlank(f.kode->text())) {
        f.kode->setText(basis.kodePemasok);
        f.nama->setText(partyNameOf(m_db, DocumentParty::Supplier, basis.kodePemasok));
    }
    m_wholeNo->setText(basis.nomor);
    // The rows typed are tied to the purchase by their items (and priced
    // as the purchase valued them); rows of another purchase taken before
    // lose their lines.
    m_returnLines.clear();
    m_returnPick = returnPick(m_db, basis.nomor);
    m_returnBasis = basis;
    m_returnChargesFor = -1;
    totalsOf(f);
    return true;
}

void TPembelian::followReturnCharges() {
    if (!m_returnBasis) return;
    PurchaseFrameState& f = m_f[2];
    const double goods = roundMoney(sumOfLineTotals(linesOf(f)));
    // Freight or VAT typed by hand stays while the goods stand.
    if (!chargesProposedAnew(goods, m_returnChargesFor)) return;
    const ReturnCharges charges = proposeReturnCharges(*m_returnBasis, goods);
    f.freight->setText(formatStandard(charges.biayaKirim));
    f.vat->setText(formatStandard(charges.ppn));
    m_returnChargesFor = goods;
}

void TPembelian::showReturnVatNote() {
    const PurchaseFrameState& f = m_f[2];
    const double vat = tpb::amountOf(f.vat);
    const bool unnamed = isBlank(m_wholeNo->text());
    m_returnVatNote->setText(unnamed && !moneyIsZero(vat) ? unnamedReturnVatNote() : QString());
    // The share of the goods beside a VAT the save would ask about: of the
    // purchase named (once taken), or of the goods at the rate.
    std::optional<double> share;
    if (unnamed || (m_returnBasis && sameText(m_returnBasis->nomor, m_wholeNo->text().trimmed()))) {
        int lines = 0;
        double goods = 0;
        for (const PurchaseEntryLine& l : linesOf(f)) {
            if (l.jumlah != 0) ++lines;
            goods += l.total;
        }
        share = returnVatOffShare(purchaseReturnVatRule(m_settings.vatRate, unnamed ? std::nullopt : m_returnBasis),
                                  roundMoney(goods), lines, vat);
    }
    showRateFigure(m_returnVatFigure, share);
}

std::optional<double> TPembelian::returnLinePrice(int line) const {
    if (!m_returnPick) return std::nullopt;
    const LineGrid* g = m_f[2].grid;
    const auto shown = [&](int column) {
        return (line == g->row() ? g->editor(column)->text() : g->cell(line, column)).trimmed();
    };
    // A row typed: the purchase's first line of its item with something
    // left, as the save ties it.
    qint64 id = returnLineOf(line);
    for (const ReturnPickLine& l : m_returnPick->lines)
        if (id == 0 && sameText(l.kode, shown(ColKode)) && l.jumlah > 0) id = l.lineId;
    for (const ReturnPickLine& l : m_returnPick->lines) {
        if (id == 0 || l.lineId != id) continue;
        const QString unit = shown(ColSatuan);
        if (sameText(unit, l.satuan)) return l.harga;
        const std::optional<PurchaseItem> item = readPurchaseItem(m_db, l.kode);
        if (!item) return std::nullopt;
        if (isBigUnit(unit, item->nunit, item->bunit)) return l.hargaBig;
        if (isSmallUnit(unit, item->nunit)) return l.hargaSmall;
        return std::nullopt;
    }
    return std::nullopt;
}

void TPembelian::clearWholeReturn() {
    m_returnLines.clear();
    m_returnBasis.reset();
    m_returnPick.reset();
    m_returnChargesFor = -1;
    m_wholeReturn->setChecked(false);
    m_wholeNo->clear();
    m_wholeCount->clear();
    m_wholePick->setEnabled(false);
    showReturnVatNote();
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
    const auto [layout, top] = tpb::buildFrameHead(this, f);
    auto* whole = new QGridLayout;
    m_wholeReturn =
        new QCheckBox(QStringLiteral("Retur semua barang dari sebuah transaksi pembelian yang lalu"), f.body);
    m_wholeReturn->setObjectName(QStringLiteral("Check1"));
    m_wholePick = button(f.body, "Command21", QStringLiteral("..."));
    m_wholePick->setMaximumWidth(32);
    m_wholeLabel = label(f.body, "Label44", QStringLiteral("Pilih transaksi pembeliannya"));
    m_wholeNo = box(f.body, "Text51");  // picked from the list, or typed
    m_wholeCount = box(f.body, "Text8");
    m_wholeCount->setVisible(false);
    m_returnVatNote = label(f.body, "LabelPPNRetur", QString());
    m_returnVatNote->setWordWrap(true);
    m_returnVatNote->setStyleSheet(QStringLiteral("color: #a00000;"));
    whole->addWidget(m_wholeReturn, 0, 0, 1, 3);
    whole->addWidget(m_wholeLabel, 1, 0);
    whole->addWidget(m_wholeNo, 1, 1);
    whole->addWidget(m_wholePick, 1, 2);
    whole->addWidget(m_returnVatNote, 2, 0, 1, 3);
    top->addLayout(whole, 1);
    tpb::addPaymentOptions(f, top, {"Frame31", QStringLiteral("Cara Pembayaran"), "optkas1", "optbank1", "Optbg1"});
    layout->addLayout(top);

    buildGrid(f, QStringLiteral("flexgrid1"),
              {QStringLiteral("tkode1"), QString(), QStringLiteral("txtjumlah1"), QStringLiteral("Text11"),
               QStringLiteral("beli1")},
              false);
    layout->addWidget(f.grid, 1);

    auto* bottom = new QHBoxLayout;
    auto* actions = new QGridLayout;
    f.save = button(f.body, "cmdsimpan1", QStringLiteral("&Simpan"));
    f.print = button(f.body, "cmdcetak1", QStringLiteral("&Cetak"));
    f.fresh = button(f.body, "cmdbaru1", QStringLiteral("Transaksi &Baru"));
    f.quit = button(f.body, "cmdkeluar1", QStringLiteral("&Keluar"));
    m_stockCheck2 = button(f.body, "Cekjumlah2", QStringLiteral("Cek &Jmlh Stok"));
    m_cutPayable = button(f.body, "cmdhutangR", QStringLiteral("Potong &Hutang"));
    m_cutAsk = button(f.body, "Command6", QStringLiteral(" P&otong Hutang?"));
    m_payableNo = box(f.body, "txthutangR");
    m_payableNo->setVisible(false);
    for (const char* hidden : {"hSisa", "hNoref", "TxtNomorBh"}) box(f.body, hidden)->setVisible(false);
    actions->addWidget(f.save, 0, 0);
    actions->addWidget(f.print, 0, 1);
    actions->addWidget(m_stockCheck2, 0, 2);
    actions->addWidget(f.fresh, 1, 0);
    actions->addWidget(f.quit, 1, 1);
    actions->addWidget(m_cutAsk, 1, 2);
    const TotalsBlock totals = totalsGroup(f.body, "Frame30", QStringLiteral("Pembayaran"),
                                           {{{QStringLiteral("Sub Total"), "txttotal1", &f.subtotal},
                                             {m_settings.freightCaption, "txtbiaya1", &f.freight, false, "Label39"},
                                             {m_settings.vatCaption, "txtppn1", &f.vat, false, "Label40"}},
                                            {{QStringLiteral("Total Seluruhnya"), "totals1", &f.totals},
                                             {QStringLiteral("Jumlah"), "tjumlahR", &f.paid, false},
                                             {QStringLiteral("Sisa"), "txtsisaR", &f.rest}}});
    QGroupBox* totalsFrame = totals.group;
    totals.grid->addWidget(m_cutPayable, 3, 3);
    m_returnVatFigure = rateFigureLabel(f.body, "LabelTarifPPN1");
    totals.grid->addWidget(m_returnVatFigure, 3, 1);
    bottom->addLayout(actions);
    bottom->addStretch(1);
    bottom->addWidget(tpb::taxInvoiceGroup(f, "Frame32", "txtnofaktur1", "txttglfaktur1"));
    bottom->addWidget(totalsFrame);
    layout->addLayout(bottom);

    wireCommon(f, QStringLiteral("Command4"));
    connect(f.fresh, &QPushButton::clicked, this, [this] {
        if (!tpb::mayDropTypedLines(m_f[2])) return;
        clear1();
        m_stockCheck2->setVisible(true);
        markTypedClean(this);  // a new return: only what is typed from here on asks
    });
    const bool listThere = screenRegistered(QStringLiteral("Htpembelian"));
    m_wholeReturn->setEnabled(listThere);
    // The purchase's number typed names it, the rows typed kept; the list
    // (the tick, "...") takes its lines instead of those typed.
    auto wholeControls = [this](bool on) { m_wholePick->setEnabled(on); };
    wholeControls(false);
    fillsWhenFinished(m_wholeNo, QStringLiteral("Pembelian"),
                      [this](const QString& nomor) { return nameReturnPurchase(nomor); });
    connect(m_wholeNo, &QLineEdit::textChanged, this, [this] { showReturnVatNote(); });
    // The lines of the purchase picked replace those typed: asked first.
    const QList<QWidget*> kept{f.date, m_wholeReturn};
    replacesTyped(
        m_wholeReturn, f.frame,
        [this, wholeControls] {
            wholeControls(true);
            pickWholeReturn();
        },
        kept);
    connect(m_wholeReturn, &QCheckBox::clicked, this, [wholeControls](bool on) {
        if (!on) wholeControls(false);
    });
    replacesTyped(
        m_wholePick, f.frame, [this] { pickWholeReturn(); }, kept);
    m_cutPayable->setEnabled(false);
    hookAmounts(f);
    // Keyboard order: the header as it reads (the head rows, then the whole
    // return beside them), the lines, the supplier's tax invoice and the
    // amounts, then the actions.
    chainTabs({f.nomor, f.date, f.kode, f.supplierPick, f.ket, m_wholeReturn, m_wholeNo, m_wholePick});
    f.grid->chainTabOrder(m_wholePick, f.taxNo);
    chainTabs({f.taxNo, f.taxDate, f.freight, f.vat, f.paid, m_cutPayable, f.save, f.print, m_stockCheck2, f.fresh,
               f.quit, m_cutAsk});
}

}  // namespace bx
