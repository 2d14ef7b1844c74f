/*
 * Turns the sales ticked in the export list into tax invoices in sen, writes them as one bulk XML
 * text, and reads such a text back to check that its lines add up. CoretaxBuilder takes the list
 * entry by entry. Its constructor checks the company's NPWP and NITKU. add() sorts each ticked
 * sale into a reason to refuse, a sale needing no faktur, a buyer without identity, or an invoice
 * made by invoiceOf. finish() either throws every reason at once or hands over the export. The
 * database overload reads the ticked sales 500 at a time, and each sale is dropped once added.
 * Line amounts come from integer floor and ceiling division, in 128 bits where a product of two
 * sen amounts could overflow.
 */
#include "tax/ppn_export_coretax.h"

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
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace bx {
namespace {

// floor(a / b) for b > 0, also below zero.
qint64 floorDiv(qint64 a, qint64 b) {
    // C++ division truncates toward zero, so a negative quotient with a remainder is one too high:
    // -7 / 2 gives -3, remainder -1, stepped down to -4.
    qint64 q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

// The GCC/Clang 128-bit integer, so a price in sen times a base in sen, or times a scaled
// quantity, cannot overflow.
__extension__ typedef __int128 Wide;

// floor(a / b) and ceil(a / b) for b > 0, also below zero, without overflow.
Wide wideFloorDiv(Wide a, Wide b) {
    Wide q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}
// ceil(a / b) = -floor(-a / b): for 7 / 2, floor(-7 / 2) is -4, giving 4.
Wide wideCeilDiv(Wide a, Wide b) { return -wideFloorDiv(-a, b); }

// The price a line's discounts were taken from, in sen: its "Harga Awal"
// only while its discount chain, taken from that price, gives the price it
// was sold at; otherwise its own price (a unit changed after the discount
// leaves a "Harga Awal" of the other unit behind).
qint64 ownPriceBeforeDiscounts(const PpnSaleLine& line) {
    const qint64 own = ppnCents(line.harga);
    const qint64 before = ppnCents(priceBeforeDiscounts(line.disc, line.harga, line.hargaAsli));
    // The "Harga Awal" with the chain taken from it already gives the price sold at, so nothing
    // needs checking further.
    if (before == own) return own;
    double price = line.hargaAsli;
    // The discount chain is split on ':'. Each part is trimmed and its trailing '%' dropped, and
    // empty parts are skipped. Each remaining rate is applied in turn from hargaAsli, with 0
    // passed to parseTypedOr as the fallback.
    for (const QString& part : line.disc.split(QLatin1Char(':'))) {
        QString rate = part.trimmed();
        if (rate.endsWith(QLatin1Char('%'))) rate.chop(1);
        if (rate.isEmpty()) continue;
        price = applyDiscount(price, {}, parseTypedOr(rate, 0), rate).price;
    }
    // The comparison is in sen, so a chain landing within half a sen of the sold price still
    // counts as giving it.
    return ppnCents(price) == own ? before : own;
}

// Sen as the file writes them: "1250.50", "-0.05", "0.00".
QString coretaxAmount(qint64 cents) {
    // The sign is taken apart so that -5 sen prints "-0.05", not "0.-5". The magnitude is split
    // into rupiah and two zero-padded sen: 125050 gives "1250.50".
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString(), QString::number(a / 100))
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Appends `text` escaped as coretaxEscaped() escapes it.
void appendEscaped(QString& out, const QString& text);

// Appends one element, "<Name>value</Name>" or "<Name/>", on its own line.
void appendElement(QString& x, QLatin1String indent, QLatin1String name, const QString& value) {
    x += indent;
    x += u'<';
    x += name;
    // An empty value becomes a self-closing element; a value of spaces only is still written as
    // text.
    if (value.isEmpty()) {
        x += QLatin1String("/>\n");
        return;
    }
    x += u'>';
    appendEscaped(x, value);
    x += QLatin1String("</");
    x += name;
    x += QLatin1String(">\n");
}

// Used below for address lines, the city and the email, not only for tax numbers.
bool dashOrEmpty(const QString& text) { return noTaxNumber(text); }

// The buyer's address as one line: the address's lines, then the city.
QString buyerAddress(const PpnSale& s) {
    QStringList parts;
    // Each address line is trimmed, and lines that dashOrEmpty takes as none are dropped. The city
    // is added only when the joined lines do not already contain it, ignoring case: "Jl. Merdeka
    // 5\nBandung" with kota "Bandung" gives "Jl. Merdeka 5, Bandung".
    for (const QString& line : s.alamat.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!dashOrEmpty(t)) parts << t;
    }
    if (!dashOrEmpty(s.kota) && !parts.join(u' ').contains(s.kota.trimmed(), Qt::CaseInsensitive))
        parts << s.kota.trimmed();
    return parts.join(QStringLiteral(", "));
}

// What stops a sale's invoice: its customer's numbers.
// An NPWP of only zeros is none: the NIK serves.
bool buyerWithoutIdentity(const PpnSale& s) { return noNpwp(s.npwp) && noTaxNumber(s.nik); }

QStringList buyerProblems(const PpnSale& s) {
    QStringList out;
    // With an NPWP, only it and its NITKU are checked and the NIK is not looked at; without one,
    // only the NIK is. An empty problem text means none.
    const bool hasNpwp = !noNpwp(s.npwp);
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
    // add() reaches this only after buyerProblems reported nothing and the buyer has an NPWP or a
    // NIK. The dereferences of nitkuOf and taxDigits below are made under that condition.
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
    // The VAT stored on the sale, in sen, which add() compares with the sum of the lines' computed
    // VAT.
    inv.bookedVat = ppnCents(s.ppn);

    // The lines' amounts are the sale's base; where they add up to more than
    // the sale's total (prices that include the VAT) each line's base is its
    // share of that total, the last line taking what the rounding leaves.
    qint64 linesSum = 0;
    for (const PpnSaleLine& line : s.lines) linesSum += ppnCents(line.total);
    const qint64 saleBase = ppnCents(s.total);
    // Scaled example in sen: lines of 100 and 233 (sum 333) against a base of 300. The first line
    // gets llround(100 x 300 / 333) = 90, and the last takes 300 - 90 = 210, so the bases add to
    // the sale's base exactly.
    const bool scaled = linesSum != 0 && linesSum != saleBase;
    qint64 given = 0;
    for (size_t i = 0; i < s.lines.size(); ++i) {
        const PpnSaleLine& line = s.lines[i];
        CoretaxGoodService g;
        // Kinds are keyed by the trimmed, upper-cased item code. An item not found defaults to
        // goods with kNoCoretaxCode.
        const CoretaxKind kind = kinds.value(line.kode.trimmed().toUpper(), {kCoretaxGoods, kNoCoretaxCode});
        g.opt = kind.jenis;
        g.code = kind.kode;
        g.name = line.nama;
        g.item = line.kode;
        g.satuan = line.satuan;
        g.unit = coretaxUnitCode(units, line.satuan);
        g.qty = line.jumlah;
        // When not scaled, linesSum is 0 or equals saleBase, so coretaxShareOfBase returns the
        // line's own total in sen.
        if (!scaled || i + 1 < s.lines.size())
            g.taxBase = coretaxShareOfBase(ppnCents(line.total), linesSum, saleBase);
        else
            g.taxBase = saleBase - given;
        given += g.taxBase;
        // The line's own price before its discounts; with the VAT in the
        // prices, its share of the sale's base rounded up to the sen, so
        // that the rounding goes into the discount and never below it.
        const qint64 own = ownPriceBeforeDiscounts(line);
        g.price = !scaled        ? own
                  : linesSum > 0 ? qint64(wideCeilDiv(Wide(own) * saleBase, linesSum))
                                 : qint64(wideCeilDiv(-Wide(own) * saleBase, -Wide(linesSum)));
        // This may raise g.price by reference. It returns gross minus base, so Price x Qty -
        // TotalDiscount is exactly TaxBase.
        g.totalDiscount = coretaxLineDiscount(g.price, ppnPlain(g.qty), g.taxBase);
        // Base 100000 sen gives an other base of floor(1100006 / 12) = 91667, and a VAT of
        // floor((91667 x 12 + 50) / 100) = 11000.
        g.otherTaxBase = coretaxOtherBase(g.taxBase);
        g.vat = coretaxVat(g.otherTaxBase);
        inv.goods.push_back(std::move(g));
    }
    return inv;
}

}  // namespace

qint64 coretaxShareOfBase(qint64 partCents, qint64 saleLinesCents, qint64 saleBaseCents) {
    // With nothing to scale, the part passes through unchanged. Otherwise the share is computed in
    // double, and llround rounds halves away from zero.
    if (saleLinesCents == 0 || saleLinesCents == saleBaseCents) return partCents;
    return std::llround(double(partCents) * (double(saleBaseCents) / double(saleLinesCents)));
}
// Adding 6 before dividing by 12 rounds 11/12 of the base half up to the sen.
qint64 coretaxOtherBase(qint64 taxBaseCents) { return floorDiv(taxBaseCents * 11 + 6, 12); }
// Adding 50 before dividing by 100 rounds 12% half up to the sen.
qint64 coretaxVat(qint64 otherBaseCents) { return floorDiv(otherBaseCents * 12 + 50, 100); }
bool coretaxVatAgrees(qint64 computedCents, qint64 bookedCents) {
    const qint64 gap = computedCents - bookedCents;
    // The two agree within one rupiah (100 sen) either way.
    return gap <= 100 && gap >= -100;
}

namespace {

// A quantity as the file writes it ("2", "2.5", "-1") as a whole number over
// a power of ten; nullopt for a text that is not one (or of more than 18
// digits).
std::optional<std::pair<Wide, Wide>> decimalQty(const QString& qty) {
    // "2.5" gives (25, 10) and "-1" gives (-1, 1). A second '.', a '+', a lone "-" and any
    // non-digit are all refused. Eighteen digits fit in 64 bits, so a product with a qint64 price
    // stays within 128 bits.
    const QString t = qty.trimmed();
    const bool negative = t.startsWith(QLatin1Char('-'));
    const QString digits = negative ? t.mid(1) : t;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    Wide scaled = 0, scale = 1;
    const QString all = (point < 0 ? digits : digits.left(point)) + fraction;
    if (all.isEmpty() || all.size() > 18) return std::nullopt;
    for (QChar c : all) {
        if (c < u'0' || c > u'9') return std::nullopt;
        scaled = scaled * 10 + (c.unicode() - u'0');
    }
    for (qsizetype i = 0; i < fraction.size(); ++i) scale *= 10;
    return std::pair<Wide, Wide>{negative ? -scaled : scaled, scale};
}

}  // namespace

qint64 coretaxGross(qint64 priceCents, const QString& qty) {
    const auto parsed = decimalQty(qty);
    // An unreadable quantity counts as a gross of 0.
    if (!parsed) return 0;
    const auto [scaled, scale] = *parsed;
    // Halves up: floor(x + 1/2).
    return qint64(wideFloorDiv(Wide(priceCents) * scaled * 2 + scale, scale * 2));
}

qint64 coretaxLineDiscount(qint64& priceCents, const QString& qty, qint64 taxBaseCents) {
    // Where the price does not reach the line's base (a total typed apart
    // from its price), it is raised to the least price in sen that does:
    // floor(p x q + 1/2) >= base <=> p >= (2 x base - 1) / (2 x q).
    const auto parsed = decimalQty(qty);
    // Price 100 sen, qty "3", base 301: gross 300 falls short, so the price becomes ceil(601 / 6)
    // = 101. That gives a gross of 303 and a discount of 2. With a zero, negative or unreadable
    // quantity, the price is left as it is and the discount can come out below zero.
    if (parsed && parsed->first > 0 && coretaxGross(priceCents, qty) < taxBaseCents)
        priceCents = qint64(wideCeilDiv((Wide(taxBaseCents) * 2 - 1) * parsed->second, parsed->first * 2));
    return coretaxGross(priceCents, qty) - taxBaseCents;
}

qint64 CoretaxInvoice::vat() const {
    qint64 sum = 0;
    for (const CoretaxGoodService& g : goods) sum += g.vat;
    return sum;
}

namespace {

// The export built entry by entry: every reason to refuse it collected (the
// company's, then each ticked sale's in the list's order), the invoices made
// while there is none.
class CoretaxBuilder {
public:
    CoretaxBuilder(const CoretaxCompany& company, const QHash<QString, CoretaxKind>& kinds,
                   const QHash<QString, QString>& units)
        : m_kinds(kinds), m_units(units) {
        // Every company problem is collected; the company TIN and seller IDTKU are set only when
        // there is none, so their dereferences follow passed checks.
        const QString where = QStringLiteral(" (Data Perusahaan)");
        if (noNpwp(company.npwp))
            m_refused << QStringLiteral("- NPWP perusahaan belum diisi") + where;
        else if (const QString p = npwpProblem(company.npwp, QStringLiteral("NPWP perusahaan")); !p.isEmpty())
            m_refused << QStringLiteral("- ") + p + where;
        if (noNitku(company.nitku))
            m_refused << QStringLiteral("- NITKU perusahaan belum diisi") + where;
        else if (const QString p = nitkuProblem(company.nitku, company.npwp, QStringLiteral("NITKU perusahaan"));
                 !p.isEmpty())
            m_refused << QStringLiteral("- ") + p + where;
        // Even when refused here, add() still runs for each entry and collects the sales' own
        // reasons.
        if (!m_refused.isEmpty()) return;
        m_out.tin = *npwp16(company.npwp);
        m_sellerIdtku = *nitkuOf(company.npwp, company.nitku);
    }

    void add(const PpnListEntry& entry) {
        // The checks run in this order: unticked, sale gone, customer gone, unlinked returns,
        // nothing kept, no identity, then the buyer's numbers. Each of the first five ends the
        // entry's handling.
        if (!entry.ticked) return;
        if (!entry.sale) {
            m_refused << QStringLiteral("- Faktur %1 tidak ada lagi (hapus centangnya)").arg(entry.nomor);
            return;
        }
        const PpnSale& s = *entry.sale;
        const QString who = QStringLiteral("- Faktur %1, pelanggan %2 %3: ").arg(s.nomor, s.kodePelanggan, s.pelanggan);
        if (!s.customerFound) {
            m_refused << who + QStringLiteral("pelanggan tidak ada lagi di Data Pelanggan");
            return;
        }
        if (!s.returnsUnlinked.isEmpty()) {
            m_refused << who + unlinkedReturnsText(s.returnsUnlinked);
            return;
        }
        // A sale with nothing kept is only listed as not needed; it does not refuse the export.
        if (s.nothingKept()) {
            m_out.notNeeded << s.nomor;
            return;
        }
        if (buyerWithoutIdentity(s)) {
            m_out.withoutIdentity.push_back({s.nomor, s.kodePelanggan, s.pelanggan, s.total, s.ppn});
            return;
        }
        const QStringList problems = buyerProblems(s);
        for (const QString& p : problems) m_refused << who + p + QStringLiteral(" (Data Pelanggan)");
        // Once refused, no invoice is made any more: only the reasons are named.
        if (!m_refused.isEmpty()) return;
        CoretaxInvoice inv = invoiceOf(s, m_sellerIdtku, m_kinds, m_units);
        // The mismatch is only recorded and the invoice is kept; leaveOutMismatches can drop it
        // later.
        if (!coretaxVatAgrees(inv.vat(), inv.bookedVat))
            m_out.mismatches.push_back({inv.refDesc, inv.bookedVat, inv.vat()});
        m_out.invoices.push_back(std::move(inv));
    }

    CoretaxExport finish() {
        if (!m_refused.isEmpty())
            throw ValidationError(
                QStringLiteral("File Faktur Pajak Coretax tidak dibuat:\n%1").arg(m_refused.join(QLatin1Char('\n'))),
                QStringLiteral("Pesan"), MessageIcon::Warning);
        // m_out is moved out, so finish() gives a whole export only once.
        return std::move(m_out);
    }

private:
    // Held by reference: the hashes passed in must outlive the builder, as the locals in
    // buildCoretaxExport do.
    const QHash<QString, CoretaxKind>& m_kinds;
    const QHash<QString, QString>& m_units;
    QStringList m_refused;
    CoretaxExport m_out;
    QString m_sellerIdtku;
};

// How many listed sales are read at a time: a part's sales are made into
// invoices before the next part is read, so a year's sales are never held
// all at once beside their invoices.
constexpr int kSalesReadAtATime = 500;

}  // namespace

CoretaxExport buildCoretaxExport(const CoretaxCompany& company, const std::vector<PpnListEntry>& list,
                                 const QHash<QString, CoretaxKind>& kinds, const QHash<QString, QString>& units) {
    CoretaxBuilder builder(company, kinds, units);
    for (const PpnListEntry& entry : list) builder.add(entry);
    return builder.finish();
}

CoretaxExport buildCoretaxExport(Database& db, std::vector<PpnListEntry> list, const WorkSteps& steps) {
    // No company record gives an empty one, whose empty NPWP the constructor refuses as not filled
    // in.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    const QHash<QString, CoretaxKind> kinds = coretaxKinds(db);
    const QHash<QString, QString> units = coretaxUnitCodes(db);
    CoretaxBuilder builder({company.npwp, company.nitku}, kinds, units);
    const int total = int(list.size());
    for (int first = 0; first < total; first += kSalesReadAtATime) {
        const int end = std::min(total, first + kSalesReadAtATime);
        QStringList ticked;
        for (int i = first; i < end; ++i)
            if (list[size_t(i)].ticked) ticked << list[size_t(i)].nomor;
        // One read per part, returned in the order of `ticked`. `next` walks that order alongside
        // the list.
        std::vector<std::optional<PpnSale>> sales = readPpnSales(db, ticked);
        size_t next = 0;
        for (int i = first; i < end; ++i) {
            PpnListEntry& entry = list[size_t(i)];
            if (!entry.ticked) continue;
            entry.sale = std::move(sales[next++]);
            builder.add(entry);
            // Each sale is freed as soon as it is added, so only one part's sales are held at a
            // time.
            entry.sale.reset();
        }
        // steps gets the entries done and the total after every part. When it returns false, an
        // export marked stopped comes back with nothing else; the collected reasons are not
        // thrown.
        if (steps && !steps(end, total)) {
            CoretaxExport stopped;
            stopped.stopped = true;
            return stopped;
        }
    }
    return builder.finish();
}

void leaveOutMismatches(CoretaxExport& out) {
    // Invoices are matched on refDesc, the sale number, so every invoice with a listed number is
    // dropped.
    QSet<QString> mismatched;
    for (const CoretaxMismatch& m : out.mismatches) mismatched.insert(m.nomor);
    std::vector<CoretaxInvoice> kept;
    for (CoretaxInvoice& inv : out.invoices)
        if (!mismatched.contains(inv.refDesc)) kept.push_back(std::move(inv));
    out.invoices = std::move(kept);
    out.mismatches.clear();
}

// ---- The file ------------------------------------------------------------------------

QString coretaxEscaped(const QString& text) {
    QString out;
    // Only the input size is reserved; escaped text can grow beyond it.
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

namespace {

void appendEscaped(QString& out, const QString& text) {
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
}

}  // namespace

namespace {

void appendGoodService(QString& x, const CoretaxGoodService& s) {
    const QLatin1String g("          ");
    x += QLatin1String("        <GoodService>\n");
    appendElement(x, g, QLatin1String("Opt"), s.opt);
    appendElement(x, g, QLatin1String("Code"), s.code);
    appendElement(x, g, QLatin1String("Name"), s.name);
    appendElement(x, g, QLatin1String("Unit"), s.unit);
    appendElement(x, g, QLatin1String("Price"), coretaxAmount(s.price));
    appendElement(x, g, QLatin1String("Qty"), ppnPlain(s.qty));
    appendElement(x, g, QLatin1String("TotalDiscount"), coretaxAmount(s.totalDiscount));
    appendElement(x, g, QLatin1String("TaxBase"), coretaxAmount(s.taxBase));
    appendElement(x, g, QLatin1String("OtherTaxBase"), coretaxAmount(s.otherTaxBase));
    // The VAT rate and the STLG pair are written as fixed values for every line.
    appendElement(x, g, QLatin1String("VATRate"), QStringLiteral("12"));
    appendElement(x, g, QLatin1String("VAT"), coretaxAmount(s.vat));
    appendElement(x, g, QLatin1String("STLGRate"), QStringLiteral("0"));
    appendElement(x, g, QLatin1String("STLG"), coretaxAmount(0));
    x += QLatin1String("        </GoodService>\n");
}

void appendInvoice(QString& x, const CoretaxInvoice& inv) {
    const QLatin1String in("      ");
    x += QLatin1String("    <TaxInvoice>\n");
    appendElement(x, in, QLatin1String("TaxInvoiceDate"), isoDate(inv.date));
    appendElement(x, in, QLatin1String("TaxInvoiceOpt"), QStringLiteral("Normal"));
    appendElement(x, in, QLatin1String("TrxCode"), kCoretaxTrxCode);
    appendElement(x, in, QLatin1String("AddInfo"), {});
    appendElement(x, in, QLatin1String("CustomDoc"), {});
    appendElement(x, in, QLatin1String("CustomDocMonthYear"), {});
    appendElement(x, in, QLatin1String("RefDesc"), inv.refDesc);
    appendElement(x, in, QLatin1String("FacilityStamp"), {});
    appendElement(x, in, QLatin1String("SellerIDTKU"), inv.sellerIdtku);
    appendElement(x, in, QLatin1String("BuyerTin"), inv.buyerTin);
    appendElement(x, in, QLatin1String("BuyerDocument"), inv.buyerDocument);
    appendElement(x, in, QLatin1String("BuyerCountry"), QStringLiteral("IDN"));
    appendElement(x, in, QLatin1String("BuyerDocumentNumber"), inv.buyerDocumentNumber);
    appendElement(x, in, QLatin1String("BuyerName"), inv.buyerName);
    appendElement(x, in, QLatin1String("BuyerAdress"), inv.buyerAddress);
    appendElement(x, in, QLatin1String("BuyerEmail"), inv.buyerEmail);
    appendElement(x, in, QLatin1String("BuyerIDTKU"), inv.buyerIdtku);
    x += QLatin1String("      <ListOfGoodService>\n");
    for (const CoretaxGoodService& s : inv.goods) appendGoodService(x, s);
    x += QLatin1String("      </ListOfGoodService>\n");
    x += QLatin1String("    </TaxInvoice>\n");
}

}  // namespace

QByteArray coretaxXml(const QString& tin, std::span<const CoretaxInvoice> invoices) {
    // Written into one text grown in place (an invoice of a few lines is
    // about 2,500 characters), then made UTF-8 once.
    QString x;
    // About 2600 characters are reserved per invoice, plus the envelope, so the text is seldom
    // grown again.
    x.reserve(qsizetype(invoices.size()) * 2600 + 200);
    x += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TaxInvoiceBulk>\n");
    appendElement(x, QLatin1String("  "), QLatin1String("TIN"), tin);
    x += QLatin1String("  <ListOfTaxInvoice>\n");
    for (const CoretaxInvoice& inv : invoices) appendInvoice(x, inv);
    x += QLatin1String("  </ListOfTaxInvoice>\n</TaxInvoiceBulk>\n");
    // UTF-8, matching the encoding the declaration names.
    return x.toUtf8();
}

namespace {

// An amount as the file writes it ("1250.50", "-0.05") in sen; nullopt for
// anything else.
std::optional<qint64> coretaxCents(const QString& text) {
    // An optional minus, one to fifteen digits, a point and exactly two digits. "1250.5" and
    // "1,250.50" are refused, and fifteen digits times 100 fit in qint64.
    static const QRegularExpression amount(QStringLiteral("^(-?)([0-9]{1,15})\\.([0-9]{2})$"));
    const QRegularExpressionMatch m = amount.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const qint64 cents = m.captured(2).toLongLong() * 100 + m.captured(3).toLongLong();
    return m.captured(1).isEmpty() ? cents : -cents;
}

}  // namespace

QStringList coretaxLinesNotAdding(const QByteArray& xml) {
    QStringList out;
    QXmlStreamReader r(xml);
    QString invoice;
    QHash<QString, QString> line;
    int lineNo = 0;
    QString element;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString name = r.name().toString();
            if (name == QLatin1String("TaxInvoice")) {
                // Cleared so that an invoice without RefDesc reports an empty number rather than
                // the previous one.
                invoice.clear();
                lineNo = 0;
            } else if (name == QLatin1String("GoodService")) {
                line.clear();
                ++lineNo;
            } else if (name == QLatin1String("RefDesc")) {
                invoice = r.readElementText();
            } else if (lineNo > 0) {
                // Child elements of the current line are kept by name. readElementText consumes
                // each one's end tag.
                line.insert(name, r.readElementText());
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("GoodService")) {
            const QString where = QStringLiteral("- Faktur %1, baris %2 (%3): ")
                                      .arg(invoice, QString::number(lineNo), line.value(QStringLiteral("Name")));
            const auto price = coretaxCents(line.value(QStringLiteral("Price")));
            const auto discount = coretaxCents(line.value(QStringLiteral("TotalDiscount")));
            const auto base = coretaxCents(line.value(QStringLiteral("TaxBase")));
            const QString qty = line.value(QStringLiteral("Qty"));
            // A line whose fields cannot be read is reported instead of computed.
            if (!price || !discount || !base || !decimalQty(qty)) {
                out << where + QStringLiteral("Price, Qty, TotalDiscount atau TaxBase tidak terbaca");
                continue;
            }
            // The gross is recomputed with the writer's own half-up rounding, so a line written by
            // invoiceOf adds exactly.
            const qint64 adds = coretaxGross(*price, qty) - *discount;
            if (adds != *base)
                out << where + QStringLiteral("Price %1 x Qty %2 - TotalDiscount %3 = %4, bukan TaxBase %5")
                                   .arg(coretaxAmount(*price), qty, coretaxAmount(*discount), coretaxAmount(adds),
                                        coretaxAmount(*base));
            else if (*discount < 0)
                out << where + QStringLiteral("TotalDiscount %1 di bawah 0").arg(coretaxAmount(*discount));
        }
    }
    // A parse error is added after whatever lines were reported before it was met.
    if (r.hasError()) out << QStringLiteral("- File tidak terbaca sebagai XML: %1").arg(r.errorString());
    return out;
}

}  // namespace bx
