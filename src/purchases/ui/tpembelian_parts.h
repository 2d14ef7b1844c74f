#pragma once
// The small pieces the files of the purchase screen share: the purchase
// frames' adapters of the shared frame blocks (platform/ui/frame_blocks.h),
// the failure texts of the line entry's steps (entryStep).
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/widgets.h"
#include "purchases/purchase_entry.h"
#include "purchases/supplier_tax_invoice.h"
#include "purchases/ui/tpembelian.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace bx::tpb {

inline QString pesan() { return QStringLiteral("Pesan"); }

inline double amountOf(const QLineEdit* edit) { return parseTypedOr(edit->text(), 0); }

inline const QString kCodeFailure = QStringLiteral(" Ada kesalahan Proses, Silahkan di ulangi ");

// The failure texts of a frame's steps, by frame (purchase, order, return).
inline const QString& lineFailure(PurchaseFrame frame) {
    static const QString texts[3] = {QStringLiteral(" -2- Ada kesalahan proses, silahkan ulangi ..."),
                                     QStringLiteral(" -5- Ada kesalahan proses, silahkan ulangi ... "), QString()};
    return texts[static_cast<int>(frame)];
}
inline const QString& priceFailure(PurchaseFrame frame) {
    static const QString texts[3] = {QStringLiteral(" -1- Ada kesalahan Proses, silahkan ulangi..."),
                                     QStringLiteral(" -4- Ada kesalahan proses, silahkan ulangi..."),
                                     QStringLiteral(" -6- Ada kesalahan proses, silahkan ulangi ... ")};
    return texts[static_cast<int>(frame)];
}

// "Transaksi Baru" on a frame holding what closing would ask about (a box
// typed, lines not saved yet) asks first; true when the frame may be cleared.
inline bool mayDropTypedLines(const PurchaseFrameState& f) { return !f.frame || mayStartAfresh(f.frame); }

// A frame's group, its access cover and body, and the head rows (number,
// date, supplier, remark); `top` holds the head rows, the frame lays the
// rest of its top row into it and `layout` is the body's.
struct FrameHead {
    QVBoxLayout* layout;
    QHBoxLayout* top;
};
inline FrameHead buildFrameHead(QWidget* owner, PurchaseFrameState& f) {
    // The names of each frame's group, caption and access cover, and of its
    // head rows (purchase, order, return).
    struct Names {
        const char* frame;
        QString title;
        const char* cover;
        HeadRowNames rows;
    };
    static const Names names[3] = {
        {"Frame1",
         QStringLiteral("Isi Data Transaksi Pembelian"),
         "Frame16",
         {"txtnomor", "DTPicker1", "Text2", "txtkode", "Command4", "txtnama", "txtket", QStringLiteral("Pemasok"),
          QStringLiteral("-")}},
        {"Frame11",
         QStringLiteral("Isi Data Order Pembelian"),
         "Frame17",
         {"txtnomor0", "DTPicker10", "Text20", "txtkode0", "Command40", "txtnama0", "txtket0",
          QStringLiteral("Pemasok"), QStringLiteral("-")}},
        {"Frame111",
         QStringLiteral("Isi Data Retur Pembelian"),
         "Frame18",
         {"txtnomor1", "DTPicker11", "Text21", "txtkode1", "Command41", "txtnama1", "txtket1",
          QStringLiteral("Pemasok")}},
    };
    const Names& n = names[static_cast<int>(f.which)];
    f.frame = group(owner, n.frame, n.title);
    const CoveredBody covered = coverFrame(f.frame, n.cover);
    f.frame->layout()->setContentsMargins(8, 4, 8, 4);  // room for the totals at 1366x768
    f.cover = covered.cover;
    f.body = covered.body;
    const HeadRows head = addHeadRows(f.body, n.rows);
    f.nomor = head.nomor;
    f.date = head.date;
    f.dateText = head.dateText;
    f.kode = head.kode;
    f.nama = head.nama;
    f.supplierPick = head.pick;
    f.ket = head.ket;
    auto* top = new QHBoxLayout;
    top->addLayout(head.grid, 2);
    return {covered.layout, top};
}

// The frame's own "Cara Bayar" options (kept hidden behind the panel's
// combo, they still hold the choice), laid into `top`.
inline void addPaymentOptions(PurchaseFrameState& f, QHBoxLayout* top, const PaymentOptionNames& names) {
    const PaymentOptions options = paymentOptions(f.body, names);
    f.optKas = options.kas;
    f.optBank = options.bank;
    f.optBg = options.bg;
    top->addWidget(options.group);
}

// The month the program proposes for an invoice dated `d` (typed): the
// first of its crediting window not settled yet (proposedCreditingMonth);
// empty for no date.
inline QString proposedMonthText(Database& db, const QDate& d) {
    if (!d.isValid()) return {};
    QDate month(d.year(), d.month(), 1);
    guarded([&] { month = proposedCreditingMonth(db, d); });
    return showCreditingMonth(month);
}

// The crediting month box ("Masa Kredit", mm/yyyy) beside an invoice date
// box: whenever the date finishes its typing the month becomes the one the
// program proposes for it (the invoice's, or the first after it whose VAT
// is not settled yet), unless the clerk typed another month there (a month
// the program put is replaced, one typed is kept). A month box turned off
// (an adjustment, credited in its own month) stays empty.
inline void followInvoiceMonth(QLineEdit* date, QLineEdit* month, Database& db) {
    QObject::connect(date, &QLineEdit::editingFinished, month, [date, month, &db] {
        if (!month->isEnabled()) return;
        const QString shown = month->text().trimmed();
        const QString proposed = month->property("proposedMonth").toString();
        if (!shown.isEmpty() && shown != proposed) return;
        const QString next = proposedMonthText(db, typedTaxInvoiceDate(date->text()));
        month->setProperty("proposedMonth", next);
        if (shown != next) month->setText(next);
    });
}

// The supplier's tax invoice of the VAT: "No. Faktur Pajak" and "Tgl. Faktur
// Pajak" (dd/mm/yyyy), both left empty until the invoice is in hand, and on
// the purchase frame (`month` given) "Masa Kredit" (mm/yyyy, the invoice's
// month unless another is typed); what they take is the save's to say
// (purchases/supplier_tax_invoice.h).
inline QGroupBox* taxInvoiceGroup(PurchaseFrameState& f, const char* frame, const char* number, const char* date,
                                  const char* month = nullptr, Database* db = nullptr) {
    QGroupBox* g = group(f.body, frame, QStringLiteral("Faktur Pajak Pemasok"));
    // Each caption above its box: the frame stays as narrow as the number,
    // the date and the month side by side under it.
    auto* grid = new QGridLayout(g);
    grid->setVerticalSpacing(2);
    f.taxNo = box(g, number);
    f.taxNo->setPlaceholderText(QStringLiteral("17 angka"));
    // Wide enough for the 17 digits with Coretax's dots.
    f.taxNo->setMinimumWidth(f.taxNo->fontMetrics().horizontalAdvance(QStringLiteral("040.026.0000000.0123")) + 12);
    f.taxDate = box(g, date);
    f.taxDate->setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    const auto narrow = [](QLineEdit* e, const QString& widest) {
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(widest) + 16);
    };
    if (month) narrow(f.taxDate, QStringLiteral("00/00/00000"));
    grid->addWidget(label(g, QByteArray(number).append("_label").constData(), kTaxInvoiceNumberBox), 0, 0, 1, 2);
    grid->addWidget(f.taxNo, 1, 0, 1, 2);
    QLabel* dateCaption = label(g, QByteArray(date).append("_label").constData(), kTaxInvoiceDateBox);
    grid->addWidget(dateCaption, 2, 0);
    grid->addWidget(f.taxDate, 3, 0);
    if (month) {
        f.taxMonth = box(g, month);
        f.taxMonth->setPlaceholderText(QStringLiteral("mm/yyyy"));
        f.taxMonth->setMaxLength(7);
        narrow(f.taxMonth, QStringLiteral("00/00000"));
        QLabel* monthCaption = label(g, QByteArray(month).append("_label").constData(), kCreditingMonthBox);
        grid->addWidget(monthCaption, 2, 1);
        // The two captions side by side no wider than the number.
        dateCaption->setWordWrap(true);
        monthCaption->setWordWrap(true);
        grid->addWidget(f.taxMonth, 3, 1);
        if (db) followInvoiceMonth(f.taxDate, f.taxMonth, *db);
    }
    grid->setRowStretch(4, 1);
    return g;
}

// The invoice boxes emptied (a new document).
inline void clearTaxInvoice(PurchaseFrameState& f) {
    f.taxNo->clear();
    f.taxDate->clear();
    if (f.taxMonth) {
        f.taxMonth->clear();
        f.taxMonth->setProperty("proposedMonth", QString());
    }
}

// The invoice of the purchase a return or an adjustment is made from, shown
// in the frame's boxes (the save carries it too when they are left empty).
inline void showCarriedTaxInvoice(PurchaseFrameState& f, const TypedTaxInvoice& invoice) {
    clearTaxInvoice(f);
    f.taxNo->setText(invoice.number);
    f.taxDate->setText(invoice.date);
    if (f.taxMonth && f.taxMonth->isEnabled()) {
        f.taxMonth->setText(invoice.month);
        f.taxMonth->setProperty("proposedMonth", invoice.month);
    }
}

// The boxes a save's refusal names, the keys put back in it.
inline std::function<void(const QString&)> keysToTaxInvoice(const PurchaseFrameState& f) {
    return keysToRefusedBox(
        {{kTaxInvoiceNumberBox, f.taxNo}, {kTaxInvoiceDateBox, f.taxDate}, {kCreditingMonthBox, f.taxMonth}});
}

// The head and totals boxes every purchase document reads alike.
template <class Document>
void readFrame(const PurchaseFrameState& f, Document& doc) {
    doc.nomor = f.nomor->text();
    doc.tanggal = f.date->date();
    doc.kodePemasok = f.kode->text();
    doc.namaPemasok = f.nama->text();
    doc.keterangan = f.ket->text();
    doc.subtotal = f.subtotal->text();
    doc.biayaKirim = f.freight->text();
    doc.totals = f.totals->text();
    doc.sisa = f.rest->text();
    if constexpr (requires { doc.noFakturPajak; }) {
        doc.noFakturPajak = f.taxNo->text();
        doc.tglFakturPajak = f.taxDate->text();
    }
    if constexpr (requires { doc.masaKredit; }) doc.masaKredit = f.taxMonth ? f.taxMonth->text() : QString();
}

// The means of payment (or refund) the frame's options hold, with the
// frame's own bank or BG.
template <class Way>
void readPayment(const PurchaseFrameState& f, Way& way, ChosenBank& bank, BgDraft& bg) {
    if (f.optKas->isChecked()) way = Way::Kas;
    if (f.optBank->isChecked()) {
        way = Way::Bank;
        bank = f.bank;
    }
    if (f.optBg->isChecked()) {
        way = Way::BG;
        bg = f.bg;
    }
}

// Grid columns 1 to 6 of `line` as the grid shows them.
template <class Line>
Line shownLine(const LineGrid* g, int line) {
    using C = TPembelian::Col;
    Line l;
    l.kode = g->cell(line, C::ColKode);
    l.nama = g->cell(line, C::ColNama);
    l.jumlah = g->cell(line, C::ColJumlah);
    l.satuan = g->cell(line, C::ColSatuan);
    l.harga = g->cell(line, C::ColHarga);
    l.total = g->cell(line, C::ColTotal);
    return l;
}

// Writes a line into the grid's current line as if it were typed (the name
// into its cell where the grid has no editor for it) and returns the line;
// the caller splits and commits it.
inline int typeLine(LineGrid* g, const QString& kode, const QString& nama, const QString& jumlah, const QString& satuan,
                    const QString& harga, const QString& total) {
    using C = TPembelian::Col;
    const int line = g->row();
    g->editor(C::ColKode)->setText(kode);
    if (QLineEdit* name = g->editor(C::ColNama))
        name->setText(nama);
    else
        g->setCell(line, C::ColNama, nama);
    g->editor(C::ColJumlah)->setText(jumlah);
    g->editor(C::ColSatuan)->setText(satuan);
    g->editor(C::ColHarga)->setText(harga);
    g->setCell(line, C::ColTotal, total);
    return line;
}
inline int typeLine(LineGrid* g, const PurchaseEntryLine& l) {
    return typeLine(g, l.kode, l.nama, formatQuantity(l.jumlah), l.satuan, formatStandard(l.harga),
                    formatStandard(l.total));
}

// After a save: the number stored (also when another save took the one
// shown), the lines saved, the message, and the print next.
inline void showSaved(PurchaseFrameState& f, const QString& nomor) {
    f.nomor->setText(nomor);
    f.grid->markSaved();
    showMessage(QStringLiteral("Data sudah disimpan !"), pesan());
    f.save->setEnabled(false);
    f.print->setEnabled(true);
    f.print->setFocus();
}

}  // namespace bx::tpb
