#include "tax/coretax_input_match.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/save_lock.h"
#include "core/tax_numbers.h"
#include "core/user_checks.h"
#include "ledger/vat_periods.h"
#include "platform/csv_import.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/sheet_rows.h"
#include "purchases/supplier_tax_invoice.h"
#include "tax/input_vat.h"
#include "tax/ppn_tax_numbers.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>

namespace bx {
namespace {

enum InputColumn { ColNpwp, ColNomor, ColTanggal, ColDpp, ColPpn, ColNama, ColDppLain, ColMasa, ColStatus };

qint64 inputSen(double v) { return std::llround(v * 100.0); }

// A purchase's or an invoice's key: the seller's NPWP and the invoice's number.
QString invoiceKey(const QString& npwp, const QString& nomor) { return npwp + QLatin1Char('/') + nomor; }

// The month of a list's "Masa Pajak" ("11", "11/2026", "November"... read
// by its first number); 0 when none.
int listMonth(const QString& masa) {
    QString digits;
    for (const QChar c : masa.trimmed()) {
        if (!c.isDigit()) break;
        digits += c;
    }
    const int m = digits.left(2).toInt();
    return m >= 1 && m <= 12 ? m : 0;
}

QString purchaseText(const BookedInputPurchase& p) {
    return QStringLiteral("%1 %2 %3").arg(p.nomor, showDate(p.tanggal), p.pemasok);
}

// The month's purchases with VAT, by date and number, as "PPN Masukan"
// takes them (inputVatDocuments): those with a number credited in the month
// (whatever their date), those without one dated in it.
std::vector<BookedInputPurchase> bookedPurchases(Database& db, const QDate& from, const QDate& to) {
    std::vector<BookedInputPurchase> out;
    for (const InputVatLine& l : inputVatDocuments(db, from, to)) {
        // The Coretax list holds the suppliers' tax invoices: an import's PIB
        // kept from its journal is none.
        if ((l.kind != InputVatKind::WithNumber && l.kind != InputVatKind::NoNumber) || l.otherDocument) continue;
        BookedInputPurchase p;
        p.nomor = l.nomor;
        p.tanggal = l.tanggal;
        p.pemasok = l.pemasok;
        p.npwp = npwp16(l.npwp).value_or(QString());
        p.noFaktur = taxDigits(l.noFaktur).value_or(l.noFaktur);
        p.tglFaktur = l.tglFaktur;
        p.dpp = l.dpp;
        p.ppn = l.ppn;
        out.push_back(p);
    }
    std::stable_sort(out.begin(), out.end(), [](const BookedInputPurchase& a, const BookedInputPurchase& b) {
        return a.tanggal != b.tanggal ? a.tanggal < b.tanggal : a.nomor < b.nomor;
    });
    return out;
}

}  // namespace

const std::vector<SheetHeaderColumn>& coretaxInputColumns() {
    static const std::vector<SheetHeaderColumn> columns{
        {QStringLiteral("NPWP Penjual"),
         {QStringLiteral("NPWP Pemasok"), QStringLiteral("NPWP/NIK Penjual"), QStringLiteral("Seller TIN"),
          QStringLiteral("NPWP")},
         true},
        {QStringLiteral("Nomor Faktur Pajak"),
         {QStringLiteral("Nomor Faktur"), QStringLiteral("No. Faktur Pajak"), QStringLiteral("NSFP"),
          QStringLiteral("Tax Invoice Number")},
         true},
        {QStringLiteral("Tanggal Faktur Pajak"),
         {QStringLiteral("Tanggal Faktur"), QStringLiteral("Tgl. Faktur Pajak"), QStringLiteral("Tax Invoice Date")},
         true},
        {QStringLiteral("Harga Jual"),
         {QStringLiteral("Harga Jual/Penggantian/DPP"), QStringLiteral("Harga Jual / Penggantian"),
          QStringLiteral("DPP"), QStringLiteral("Tax Base")},
         true},
        {QStringLiteral("PPN"), {QStringLiteral("Jumlah PPN"), QStringLiteral("VAT")}, true},
        {QStringLiteral("Nama Penjual"),
         {QStringLiteral("Nama Pemasok"), QStringLiteral("Seller Name"), QStringLiteral("Nama")},
         false},
        {QStringLiteral("DPP Nilai Lain"),
         {QStringLiteral("DPP Nilai Lain/DPP"), QStringLiteral("Other Tax Base")},
         false},
        {QStringLiteral("Masa Pajak"), {QStringLiteral("Masa"), QStringLiteral("Tax Period")}, false},
        {QStringLiteral("Status Faktur"),
         {QStringLiteral("Status Faktur Pajak"), QStringLiteral("Status"), QStringLiteral("Tax Invoice Status")},
         false},
    };
    return columns;
}

bool CoretaxInputMatch::differs() const { return !moneyIsZero(dppDifference) || !moneyIsZero(ppnDifference); }

namespace {

// The list's columns as its header row placed them, with the captions a
// fault names.
struct InputListColumns {
    const SheetHeader& header;
    int operator()(InputColumn c) const { return header.columns[size_t(c)]; }
    QString caption(InputColumn c) const { return coretaxInputColumns()[size_t(c)].header; }
};

// One row of the list read into `inv`, or its faults noted on `line`: a void
// status, an NPWP or a number that cannot be one, a number the spreadsheet
// kept as a number, a date outside the month that the list's "Masa Pajak"
// does not credit in it.
void readInputInvoice(const WorkbookSheet& sheet, int row, const InputListColumns& col, SheetRow& line, int month,
                      const CoretaxInputMatching& period, CoretaxInputInvoice& inv) {
    const QString npwpText = line.text(col(ColNpwp));
    const QString numberText = line.text(col(ColNomor));
    inv.where = QStringLiteral("Sheet %1 baris %2").arg(sheet.name).arg(row);
    inv.nama = col(ColNama) ? line.text(col(ColNama)) : QString();
    inv.masa = col(ColMasa) ? line.text(col(ColMasa)) : QString();
    inv.status = col(ColStatus) ? line.text(col(ColStatus)) : QString();
    if (!inv.status.isEmpty() && coretaxStatusVoid(inv.status)) {
        line.fault(col(ColStatus), col.caption(ColStatus),
                   QStringLiteral("\"%1\": faktur %2 tidak berlaku, tidak dicocokkan").arg(inv.status, numberText));
        return;
    }
    const std::optional<QString> npwp = npwp16(npwpText);
    if (!npwp) {
        line.fault(col(ColNpwp), col.caption(ColNpwp),
                   npwpText.isEmpty() ? QStringLiteral("kosong (faktur %1)").arg(numberText)
                                      : QStringLiteral("%1 bukan NPWP 15 atau 16 angka").arg(npwpText));
        return;
    }
    if (numberText.isEmpty()) {
        line.fault(col(ColNomor), col.caption(ColNomor), QStringLiteral("kosong"));
        return;
    }
    if (sheet.cell(row, col(ColNomor)).typeId() == QMetaType::Double) {
        line.fault(col(ColNomor), col.caption(ColNomor),
                   QStringLiteral("%1 tersimpan sebagai angka, angka terakhirnya hilang; simpan kolom ini "
                                  "sebagai teks")
                       .arg(numberText));
        return;
    }
    if (const QString problem = taxInvoiceNumberProblem(numberText, QStringLiteral("nomor %1").arg(numberText));
        !problem.isEmpty()) {
        line.fault(col(ColNomor), col.caption(ColNomor), problem);
        return;
    }
    inv.npwp = *npwp;
    inv.nomor = *taxInvoiceNumber(numberText);
    inv.tanggal = line.date(col(ColTanggal), col.caption(ColTanggal));
    inv.dpp = line.number(col(ColDpp), col.caption(ColDpp), {.decimals = 2});
    inv.ppn = line.number(col(ColPpn), col.caption(ColPpn), {.decimals = 2});
    if (col(ColDppLain) > 0)
        inv.dppNilaiLain = line.number(col(ColDppLain), col.caption(ColDppLain), {.decimals = 2, .emptyIsZero = true});
    // An invoice of the month, or one of the three months before that the
    // list's "Masa Pajak" credits in this one.
    const bool creditedHere = inv.tanggal >= period.from.addMonths(-kCreditingMonthsLate) && inv.tanggal <= period.to &&
                              listMonth(inv.masa) == month;
    if (!line.failed() && (inv.tanggal < period.from || inv.tanggal > period.to) && !creditedHere)
        line.fault(col(ColTanggal), col.caption(ColTanggal),
                   QStringLiteral("%1 di luar masa %2 (faktur %3)")
                       .arg(showDate(inv.tanggal), period.from.toString(QStringLiteral("MM/yyyy")), inv.nomor));
}

// Every row of the list on its own; a row not taken is named in
// `out.notTaken`. Blank rows and totals or notes under the list are passed by.
std::vector<CoretaxInputInvoice> readInputInvoices(const SheetHeader& header, int month, CoretaxInputMatching& out) {
    const WorkbookSheet& sheet = *header.sheet;
    const InputListColumns col{header};
    std::vector<CoretaxInputInvoice> rows;
    for (int row : sheetRows(sheet, header.row + 1)) {
        QStringList faults;
        SheetRow line(sheet, row, faults);
        if (line.text(col(ColNpwp)).isEmpty() && line.text(col(ColNomor)).isEmpty()) continue;
        CoretaxInputInvoice inv;
        readInputInvoice(sheet, row, col, line, month, out, inv);
        if (line.failed()) {
            out.notTaken << faults;
            continue;
        }
        rows.push_back(inv);
    }
    return rows;
}

// A number on two rows is taken from neither (each named in `notTaken`).
std::vector<CoretaxInputInvoice> withoutRepeatedNumbers(const std::vector<CoretaxInputInvoice>& rows,
                                                        QStringList& notTaken) {
    QHash<QString, int> rowsOf;
    for (const CoretaxInputInvoice& inv : rows) ++rowsOf[inv.nomor];
    std::vector<CoretaxInputInvoice> invoices;
    for (const CoretaxInputInvoice& inv : rows)
        if (rowsOf[inv.nomor] > 1)
            notTaken << QStringLiteral("%1: nomor %2 tercantum di beberapa baris, tidak dicocokkan")
                            .arg(inv.where, inv.nomor);
        else
            invoices.push_back(inv);
    return invoices;
}

// The invoices matched with the purchases by the seller's NPWP and the
// number; what is left on either side goes to `coretaxOnly` and `booksOnly`.
void matchByNumber(const std::vector<BookedInputPurchase>& purchases, const std::vector<CoretaxInputInvoice>& invoices,
                   CoretaxInputMatching& out) {
    QHash<QString, size_t> purchaseByKey;
    for (size_t i = 0; i < purchases.size(); ++i)
        if (!purchases[i].npwp.isEmpty() && !purchases[i].noFaktur.isEmpty())
            purchaseByKey.insert(invoiceKey(purchases[i].npwp, purchases[i].noFaktur), i);
    std::vector<bool> purchaseMatched(purchases.size(), false);
    for (const CoretaxInputInvoice& inv : invoices) {
        const auto found = purchaseByKey.constFind(invoiceKey(inv.npwp, inv.nomor));
        if (found == purchaseByKey.constEnd() || purchaseMatched[*found]) {
            out.coretaxOnly.push_back(inv);
            continue;
        }
        purchaseMatched[*found] = true;
        const BookedInputPurchase& p = purchases[*found];
        out.matched.push_back({inv, p, double(inputSen(inv.dpp) - inputSen(p.dpp)) / 100.0,
                               double(inputSen(inv.ppn) - inputSen(p.ppn)) / 100.0});
    }
    for (size_t i = 0; i < purchases.size(); ++i)
        if (!purchaseMatched[i]) out.booksOnly.push_back(purchases[i]);
}

// The purchases without a number against the invoices left, by NPWP, date
// and DPP: one invoice for one purchase is proposed; a purchase fitting
// several invoices, or an invoice fitting several purchases, is named in
// `ambiguous` and proposed for none.
void proposeForUnnumbered(CoretaxInputMatching& out) {
    std::map<size_t, std::vector<size_t>> invoicesOf;  // purchase (in booksOnly) -> invoices (in coretaxOnly)
    std::map<size_t, std::vector<size_t>> purchasesOf;
    for (size_t p = 0; p < out.booksOnly.size(); ++p) {
        const BookedInputPurchase& b = out.booksOnly[p];
        if (!b.noFaktur.isEmpty() || b.npwp.isEmpty()) continue;
        for (size_t c = 0; c < out.coretaxOnly.size(); ++c) {
            const CoretaxInputInvoice& inv = out.coretaxOnly[c];
            if (inv.npwp == b.npwp && inv.tanggal == b.tanggal && inputSen(inv.dpp) == inputSen(b.dpp)) {
                invoicesOf[p].push_back(c);
                purchasesOf[c].push_back(p);
            }
        }
    }
    for (const auto& [p, found] : invoicesOf) {
        const BookedInputPurchase& b = out.booksOnly[p];
        if (found.size() > 1) {
            QStringList numbers;
            for (size_t c : found) numbers << out.coretaxOnly[c].nomor;
            out.ambiguous << QStringLiteral("Pembelian %1 cocok dengan beberapa faktur (%2): nomor tidak diisi")
                                 .arg(purchaseText(b), numbers.join(QStringLiteral(", ")));
            continue;
        }
        const size_t c = found.front();
        if (purchasesOf[c].size() > 1) continue;  // named once below
        out.proposals.push_back({b, out.coretaxOnly[c]});
    }
    for (const auto& [c, found] : purchasesOf) {
        if (found.size() < 2) continue;
        QStringList names;
        for (size_t p : found) names << out.booksOnly[p].nomor;
        out.ambiguous << QStringLiteral("Faktur %1 (%2) cocok dengan beberapa pembelian (%3): nomor tidak diisi")
                             .arg(out.coretaxOnly[c].nomor, out.coretaxOnly[c].where, names.join(QStringLiteral(", ")));
    }
}

}  // namespace

CoretaxInputMatching matchCoretaxInput(Database& db, int year, int month, const std::vector<WorkbookSheet>& sheets) {
    requireRight(db, Action::StoreInputTaxNumbers);
    if (month < 1 || month > 12 || year < 1900) throw ValidationError(QStringLiteral("Bulan atau tahun tidak benar !"));
    const SheetHeader header =
        findSheetHeader(sheets, coretaxInputColumns(), QStringLiteral("Daftar Faktur Pajak Masukan"));
    CoretaxInputMatching out;
    out.from = QDate(year, month, 1);
    out.to = out.from.addMonths(1).addDays(-1);
    const std::vector<CoretaxInputInvoice> invoices =
        withoutRepeatedNumbers(readInputInvoices(header, month, out), out.notTaken);
    matchByNumber(bookedPurchases(db, out.from, out.to), invoices, out);
    proposeForUnnumbered(out);
    return out;
}

CoretaxInputMatching readCoretaxInput(Database& db, int year, int month, const QString& path) {
    requireRight(db, Action::StoreInputTaxNumbers);
    return matchCoretaxInput(db, year, month, readSheetFile(path));
}

QString proposalsQuestion(const CoretaxInputMatching& matching) {
    QStringList lines;
    for (const CoretaxInputProposal& p : matching.proposals)
        lines << QStringLiteral("- %1: %2 tanggal %3")
                     .arg(purchaseText(p.purchase), p.coretax.nomor, showDate(p.coretax.tanggal));
    return QStringLiteral(
               "%1 pembelian tanpa Nomor Faktur Pajak cocok dengan faktur di Coretax menurut NPWP "
               "pemasok, tanggal dan DPP:\n%2\n\nIsi Nomor dan Tanggal Faktur Pajak pembelian tersebut ?")
        .arg(matching.proposals.size())
        .arg(lines.join(QLatin1Char('\n')));
}

int writeInputTaxNumbers(Database& db, const std::vector<CoretaxInputProposal>& proposals) {
    requireRight(db, Action::StoreInputTaxNumbers);
    // Under the save lock: the one-supplier rule reads what every other
    // writer of a number has committed.
    LockedSave work(db);
    for (const CoretaxInputProposal& p : proposals) {
        const QVariantList h =
            db.firstRow(QStringLiteral("SELECT nomor, no_faktur_pajak, kode_pemasok FROM hpembelian WHERE nomor = ?") +
                            db.lockRowsClause(),
                        {p.purchase.nomor});
        if (h.isEmpty()) throw ValidationError(QStringLiteral("Pembelian %1 tidak ada lagi.").arg(p.purchase.nomor));
        if (!h[1].toString().trimmed().isEmpty())
            throw ValidationError(QStringLiteral("Pembelian %1 sudah mempunyai Nomor Faktur Pajak %2. Tidak ada yang "
                                                 "disimpan.")
                                      .arg(p.purchase.nomor, h[1].toString()));
        requireTaxInvoiceOfOneSupplier(db, p.coretax.nomor, h[2].toString(),
                                       QStringLiteral("pembelian %1").arg(p.purchase.nomor));
        const QVariant other =
            db.scalar(QStringLiteral("SELECT nomor FROM hpembelian WHERE no_faktur_pajak = ? AND nomor <> ?"),
                      {p.coretax.nomor, p.purchase.nomor});
        if (other.isValid())
            throw ValidationError(QStringLiteral("Nomor Faktur Pajak %1 sudah dipakai pembelian %2. Tidak ada yang "
                                                 "disimpan.")
                                      .arg(p.coretax.nomor, other.toString()));
        // Credited in the invoice's own month, or the first after it within
        // the crediting window whose VAT is not settled yet.
        const QDate month = proposedCreditingMonth(db, p.coretax.tanggal);
        // The months it may move: its crediting month, and those of the
        // returns whose VAT follows its crediting, as input VAT reads them
        // (those naming it, and those of its supplier carrying the number
        // that name no purchase the books know).
        std::vector<QDate> moved{month};
        for (const QDate& day : returnDaysFollowingPurchase(db, p.purchase.nomor, h[2].toString(), p.coretax.nomor))
            moved.push_back(day);
        SettledVatMonthsCheck vat(db, moved, QStringLiteral("Faktur Pajak pembelian %1").arg(p.purchase.nomor));
        db.run(QStringLiteral("UPDATE hpembelian SET no_faktur_pajak = ?, tgl_faktur_pajak = ?, masa_kredit = ? "
                              "WHERE nomor = ?"),
               {p.coretax.nomor, isoDate(p.coretax.tanggal), isoDate(month), p.purchase.nomor});
        vat.requireAgreed();
    }
    work.commit();
    return int(proposals.size());
}

}  // namespace bx
