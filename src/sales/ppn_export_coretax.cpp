/*
 * Turns the ticked sales of the PPN list into Coretax bulk tax-invoice XML. The database overload
 * of buildCoretaxExport reads each ticked sale and the company's NPWP and NITKU. The other
 * overload first gathers every problem with the seller's and buyers' numbers and throws them as
 * one ValidationError. Only then does it convert each sale with invoiceOf, noting invoices whose
 * computed VAT strays from the booked VAT. leaveOutMismatches can drop those invoices before
 * coretaxXml writes the file text. All amounts travel as integer sen.
 */
#include "sales/ppn_export_coretax.h"

#include "core/action_rights.h"
#include "core/company.h"
#include "core/database.h"
#include "core/tax_numbers.h"
#include "core/user_checks.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/open_database_files.h"
#include "sales/sale_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

namespace bx {
namespace {

// floor(a / b) for b > 0, also below zero.
qint64 floorDiv(qint64 a, qint64 b) {
    // C++ division truncates toward zero, so a negative quotient with a remainder is lowered by
    // one: floorDiv(-7, 2) gives -3, then -4.
    qint64 q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

// Sen as the file writes them: "1250.50", "-0.05", "0.00".
QString coretaxAmount(qint64 cents) {
    // The sign is handled apart so that the quotient and remainder are non-negative: -5 gives
    // "-0.05", 125050 gives "1250.50".
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString(), QString::number(a / 100))
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString xmlElement(const QString& indent, const char* name, const QString& value) {
    const QString tag = QString::fromLatin1(name);
    // An empty value is written as a self-closing element, e.g. "<AddInfo/>".
    if (value.isEmpty()) return QStringLiteral("%1<%2/>\n").arg(indent, tag);
    return QStringLiteral("%1<%2>%3</%2>\n").arg(indent, tag, coretaxEscaped(value));
}

bool dashOrEmpty(const QString& text) { return noTaxNumber(text); }

// The buyer's address as one line: the address's lines, then the city.
QString buyerAddress(const PpnSale& s) {
    QStringList parts;
    // Each address line is trimmed, and lines that fail the tax-number emptiness test are dropped.
    for (const QString& line : s.alamat.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!dashOrEmpty(t)) parts << t;
    }
    // The city is added only when the lines do not already contain it (ignoring case): lines "Jl.
    // Merdeka 5" and "Bandung" with kota "Bandung" give "Jl. Merdeka 5, Bandung".
    if (!dashOrEmpty(s.kota) && !parts.join(u' ').contains(s.kota.trimmed(), Qt::CaseInsensitive))
        parts << s.kota.trimmed();
    return parts.join(QStringLiteral(", "));
}

// What stops a sale's invoice: its customer's numbers.
QStringList buyerProblems(const PpnSale& s) {
    QStringList out;
    const bool hasNpwp = !noTaxNumber(s.npwp);
    const bool hasNik = !noTaxNumber(s.nik);
    // With neither number, this is the one problem reported and nothing else is checked.
    if (!hasNpwp && !hasNik) {
        out << QStringLiteral("pelanggan tidak punya NPWP maupun NIK");
        return out;
    }
    // When an NPWP is present, the NPWP and its NITKU are checked and the NIK is ignored; only
    // without an NPWP is the NIK checked.
    if (hasNpwp) {
        if (const QString p = npwpProblem(s.npwp); !p.isEmpty()) out << p;
        if (const QString p = nitkuProblem(s.nitku, s.npwp); !p.isEmpty()) out << p;
    } else if (const QString p = nikProblem(s.nik); !p.isEmpty()) {
        out << p;
    }
    return out;
}

CoretaxInvoice invoiceOf(const PpnSale& s, const QString& sellerIdtku, const QHash<QString, CoretaxKind>& kinds,
                         const QHash<QString, QString>& units) {
    CoretaxInvoice inv;
    inv.date = s.tanggal;
    inv.refDesc = s.nomor;
    inv.sellerIdtku = sellerIdtku;
    // Called only for sales whose buyerProblems came back empty, which the dereferences of nitkuOf
    // and taxDigits below rely on.
    if (const auto npwp = npwp16(s.npwp)) {
        inv.buyerTin = *npwp;
        inv.buyerDocument = QStringLiteral("TIN");
        inv.buyerDocumentNumber = QStringLiteral("-");
        inv.buyerIdtku = *nitkuOf(s.npwp, s.nitku);
    } else {
        inv.buyerTin = kNoBuyerTin;
        inv.buyerDocument = QStringLiteral("National ID");
        inv.buyerDocumentNumber = *taxDigits(s.nik);
        inv.buyerIdtku = kHeadOfficePlace;
    }
    inv.buyerName = s.pelanggan;
    inv.buyerAddress = buyerAddress(s);
    inv.buyerEmail = dashOrEmpty(s.email) ? QString() : s.email.trimmed();
    // The VAT booked on the sale, in sen, is kept only for comparison with the lines' computed
    // VAT.
    inv.bookedVat = ppnCents(s.ppn);

    // The lines' amounts are the sale's base; where they add up to more than
    // the sale's total (prices that include the VAT) each line's base is its
    // share of that total, the last line taking what the rounding leaves.
    qint64 linesSum = 0;
    for (const PpnSaleLine& line : s.lines) linesSum += ppnCents(line.total);
    const qint64 saleBase = ppnCents(s.total);
    // Example: lines of 60,000.00 and 50,000.00 (11,000,000 sen) against a sale total of
    // 100,000.00 (10,000,000 sen). The first line gets llround(6,000,000 × 0.90909…) = 5,454,545
    // and the last gets 10,000,000 − 5,454,545 = 4,545,455, so the bases add up exactly.
    const bool scaled = linesSum != 0 && linesSum != saleBase;
    const double factor = scaled ? double(saleBase) / double(linesSum) : 1.0;
    qint64 given = 0;
    for (size_t i = 0; i < s.lines.size(); ++i) {
        const PpnSaleLine& line = s.lines[i];
        CoretaxGoodService g;
        // Kinds are looked up by the trimmed, upper-cased item code; an unlisted item is goods
        // with kNoCoretaxCode.
        const CoretaxKind kind = kinds.value(line.kode.trimmed().toUpper(), {kCoretaxGoods, kNoCoretaxCode});
        g.opt = kind.jenis;
        g.code = kind.kode;
        g.name = line.nama;
        g.unit = coretaxUnitCode(units, line.satuan);
        g.qty = line.jumlah;
        if (!scaled)
            g.taxBase = ppnCents(line.total);
        else if (i + 1 < s.lines.size())
            g.taxBase = std::llround(double(ppnCents(line.total)) * factor);
        else
            g.taxBase = saleBase - given;
        given += g.taxBase;
        // The line's own price before its discounts (none: its price).
        const double before = priceBeforeDiscounts(line.disc, line.harga, line.hargaAsli);
        // The price is scaled by the same factor as the base so that the two stay comparable.
        g.price = std::llround(double(ppnCents(before)) * factor);
        const qint64 gross = std::llround(double(g.price) * line.jumlah);
        // The discount is whatever the gross exceeds the base by, never negative: price 1,000,000
        // sen × 3 = 3,000,000 against a base of 2,700,000 gives 300,000.
        g.totalDiscount = gross > g.taxBase ? gross - g.taxBase : 0;
        g.otherTaxBase = coretaxOtherBase(g.taxBase);
        g.vat = coretaxVat(g.otherTaxBase);
        inv.goods.push_back(std::move(g));
    }
    return inv;
}

}  // namespace

// 11/12 of the base, rounded half up through floorDiv: base 1 gives floor(17/12) = 1; base
// 1,200,000 gives 1,100,000.
qint64 coretaxOtherBase(qint64 taxBaseCents) { return floorDiv(taxBaseCents * 11 + 6, 12); }
// 12% of the other base, rounded half up: 1,100,000 gives floor(13,200,050/100) = 132,000.
qint64 coretaxVat(qint64 otherBaseCents) { return floorDiv(otherBaseCents * 12 + 50, 100); }
bool coretaxVatAgrees(qint64 computedCents, qint64 bookedCents) {
    // Agreement allows a gap of up to 100 sen either way, inclusive.
    const qint64 gap = computedCents - bookedCents;
    return gap <= 100 && gap >= -100;
}

qint64 CoretaxInvoice::vat() const {
    qint64 sum = 0;
    for (const CoretaxGoodService& g : goods) sum += g.vat;
    return sum;
}

CoretaxExport buildCoretaxExport(const CoretaxCompany& company, const std::vector<PpnListEntry>& list,
                                 const QHash<QString, CoretaxKind>& kinds, const QHash<QString, QString>& units) {
    QStringList refused;
    const QString where = QStringLiteral(" (Data Perusahaan)");
    // Seller problems are gathered, not thrown one by one; each is prefixed "- " and names Data
    // Perusahaan as the place to fix it.
    if (noTaxNumber(company.npwp))
        refused << QStringLiteral("- NPWP perusahaan belum diisi") + where;
    else if (const QString p = npwpProblem(company.npwp, QStringLiteral("NPWP perusahaan")); !p.isEmpty())
        refused << QStringLiteral("- ") + p + where;
    if (noTaxNumber(company.nitku))
        refused << QStringLiteral("- NITKU perusahaan belum diisi") + where;
    else if (const QString p = nitkuProblem(company.nitku, company.npwp, QStringLiteral("NITKU perusahaan"));
             !p.isEmpty())
        refused << QStringLiteral("- ") + p + where;

    for (const PpnListEntry& entry : list) {
        // Unticked entries are ignored here and in the second loop. A ticked entry whose sale
        // could not be read is refused.
        if (!entry.ticked) continue;
        if (!entry.sale) {
            refused << QStringLiteral("- Faktur %1 tidak ada lagi (hapus centangnya)").arg(entry.nomor);
            continue;
        }
        const PpnSale& s = *entry.sale;
        const QString who = QStringLiteral("- Faktur %1, pelanggan %2 %3: ").arg(s.nomor, s.kodePelanggan, s.pelanggan);
        // A missing customer skips the number checks for that sale.
        if (!s.customerFound) {
            refused << who + QStringLiteral("pelanggan tidak ada lagi di Data Pelanggan");
            continue;
        }
        for (const QString& p : buyerProblems(s)) refused << who + p + QStringLiteral(" (Data Pelanggan)");
    }
    // One throw lists every problem, and no invoice is built.
    if (!refused.isEmpty())
        throw ValidationError(
            QStringLiteral("File Faktur Pajak Coretax tidak dibuat:\n%1").arg(refused.join(QLatin1Char('\n'))),
            QStringLiteral("Pesan"), MessageIcon::Warning);

    CoretaxExport out;
    // Relies on the company checks above having passed.
    out.tin = *npwp16(company.npwp);
    const QString sellerIdtku = *nitkuOf(company.npwp, company.nitku);
    for (const PpnListEntry& entry : list) {
        if (!entry.ticked) continue;
        // Every ticked entry has a sale here, since one without was refused above.
        CoretaxInvoice inv = invoiceOf(*entry.sale, sellerIdtku, kinds, units);
        // A mismatch is recorded but the invoice is still kept; leaveOutMismatches is the step
        // that drops it.
        if (!coretaxVatAgrees(inv.vat(), inv.bookedVat))
            out.mismatches.push_back({inv.refDesc, inv.bookedVat, inv.vat()});
        out.invoices.push_back(std::move(inv));
    }
    return out;
}

CoretaxExport buildCoretaxExport(Database& db, std::vector<PpnListEntry> list) {
    // Only ticked entries are read from the database; `list` is a copy, so the caller's entries
    // keep their own sale.
    for (PpnListEntry& entry : list)
        if (entry.ticked) entry.sale = readPpnSale(db, entry.nomor);
    // With no company record, an empty one is used, and its numbers go through the same checks as
    // any other.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    return buildCoretaxExport({company.npwp, company.nitku}, list, coretaxKinds(db), coretaxUnitCodes(db));
}

void leaveOutMismatches(CoretaxExport& out) {
    std::vector<CoretaxInvoice> kept;
    for (CoretaxInvoice& inv : out.invoices) {
        bool mismatched = false;
        // Invoices are matched to mismatches by sale number (refDesc). The list is cleared
        // afterwards, so a second call keeps every invoice.
        for (const CoretaxMismatch& m : out.mismatches) mismatched = mismatched || m.nomor == inv.refDesc;
        if (!mismatched) kept.push_back(std::move(inv));
    }
    out.invoices = std::move(kept);
    out.mismatches.clear();
}

// ---- The file ------------------------------------------------------------------------

QString coretaxEscaped(const QString& text) {
    QString out;
    // The five XML special characters become entities. Control characters other than tab, LF and
    // CR, and U+FFFE and U+FFFF, are not allowed in XML 1.0 and become spaces.
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'&')
            out += QStringLiteral("&amp;");
        else if (u == u'<')
            out += QStringLiteral("&lt;");
        else if (u == u'>')
            out += QStringLiteral("&gt;");
        else if (u == u'"')
            out += QStringLiteral("&quot;");
        else if (u == u'\'')
            out += QStringLiteral("&apos;");
        else if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF)
            out += u' ';
        else
            out += c;
    }
    return out;
}

QByteArray coretaxXml(const QString& tin, const std::vector<CoretaxInvoice>& invoices) {
    // The text is built as a QString and returned as UTF-8, matching the declaration.
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TaxInvoiceBulk>\n");
    x += xmlElement(QStringLiteral("  "), "TIN", tin);
    x += QStringLiteral("  <ListOfTaxInvoice>\n");
    const QString in = QStringLiteral("      ");
    for (const CoretaxInvoice& inv : invoices) {
        x += QStringLiteral("    <TaxInvoice>\n");
        x += xmlElement(in, "TaxInvoiceDate", isoDate(inv.date));
        // Option "Normal", country "IDN", rate 12 and STLG 0 are fixed for every invoice and line.
        x += xmlElement(in, "TaxInvoiceOpt", QStringLiteral("Normal"));
        x += xmlElement(in, "TrxCode", kCoretaxTrxCode);
        x += xmlElement(in, "AddInfo", {});
        x += xmlElement(in, "CustomDoc", {});
        x += xmlElement(in, "CustomDocMonthYear", {});
        x += xmlElement(in, "RefDesc", inv.refDesc);
        x += xmlElement(in, "FacilityStamp", {});
        x += xmlElement(in, "SellerIDTKU", inv.sellerIdtku);
        x += xmlElement(in, "BuyerTin", inv.buyerTin);
        x += xmlElement(in, "BuyerDocument", inv.buyerDocument);
        x += xmlElement(in, "BuyerCountry", QStringLiteral("IDN"));
        x += xmlElement(in, "BuyerDocumentNumber", inv.buyerDocumentNumber);
        x += xmlElement(in, "BuyerName", inv.buyerName);
        x += xmlElement(in, "BuyerAdress", inv.buyerAddress);
        x += xmlElement(in, "BuyerEmail", inv.buyerEmail);
        x += xmlElement(in, "BuyerIDTKU", inv.buyerIdtku);
        x += in + QStringLiteral("<ListOfGoodService>\n");
        const QString g = in + QStringLiteral("    ");
        for (const CoretaxGoodService& s : inv.goods) {
            x += in + QStringLiteral("  <GoodService>\n");
            x += xmlElement(g, "Opt", s.opt);
            x += xmlElement(g, "Code", s.code);
            x += xmlElement(g, "Name", s.name);
            x += xmlElement(g, "Unit", s.unit);
            x += xmlElement(g, "Price", coretaxAmount(s.price));
            // The quantity is written with ppnPlain; every money field goes through coretaxAmount.
            x += xmlElement(g, "Qty", ppnPlain(s.qty));
            x += xmlElement(g, "TotalDiscount", coretaxAmount(s.totalDiscount));
            x += xmlElement(g, "TaxBase", coretaxAmount(s.taxBase));
            x += xmlElement(g, "OtherTaxBase", coretaxAmount(s.otherTaxBase));
            x += xmlElement(g, "VATRate", QStringLiteral("12"));
            x += xmlElement(g, "VAT", coretaxAmount(s.vat));
            x += xmlElement(g, "STLGRate", QStringLiteral("0"));
            x += xmlElement(g, "STLG", coretaxAmount(0));
            x += in + QStringLiteral("  </GoodService>\n");
        }
        x += in + QStringLiteral("</ListOfGoodService>\n");
        x += QStringLiteral("    </TaxInvoice>\n");
    }
    x += QStringLiteral("  </ListOfTaxInvoice>\n</TaxInvoiceBulk>\n");
    return x.toUtf8();
}

}  // namespace bx
