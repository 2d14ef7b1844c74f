#include "tax/ppn_export.h"
#include "tax/ppn_export_files.h"
#include "tax/ppn_faktur_state.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/tax_numbers.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/clock.h"
#include "platform/durable_files.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bx {
namespace {

const PpnRow& fkHeader() {
    static const PpnRow row{"FK",
                            "KD_JENIS_TRANSAKSI",
                            "FG_PENGGANTI",
                            "NOMOR_FAKTUR",
                            "MASA_PAJAK",
                            "TAHUN_PAJAK",
                            "TANGGAL_FAKTUR",
                            "NPWP",
                            "NAMA",
                            "ALAMAT_LENGKAP",
                            "JUMLAH_DPP",
                            "JUMLAH_PPN",
                            "JUMLAH_PPNBM",
                            "ID_KETERANGAN_TAMBAHAN",
                            "FG_UANG_MUKA",
                            "UANG_MUKA_DPP",
                            "UANG_MUKA_PPN",
                            "UANG_MUKA_PPNBM",
                            "REFERENSI"};
    return row;
}

const PpnRow& ltHeader() {
    static const PpnRow row{"LT", "NPWP",      "NAMA",      "JALAN",     "BLOK",     "NOMOR",    "RT",
                            "RW", "KECAMATAN", "KELURAHAN", "KABUPATEN", "PROPINSI", "KODE_POS", "NOMOR_TELEPON",
                            "",   "",          "",          "",          ""};
    return row;
}

const PpnRow& ofHeader() {
    static const PpnRow row{"OF",
                            "KODE_OBJEK",
                            "NAMA",
                            "HARGA_SATUAN",
                            "JUMLAH_BARANG",
                            "HARGA_TOTAL",
                            "DISKON",
                            "DPP",
                            "PPN",
                            "TARIF_PPNBM",
                            "PPNBM",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            ""};
    return row;
}

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QDate ppnDate(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return fromIsoDate(v.toString().left(10));
}

// Cuts every field of `row` to the length the import takes and says which
// were cut, naming the field by its heading.
void clip(PpnRow& row, const PpnRow& header, const QString& where, QStringList& notes) {
    for (int i = 0; i < kPpnFields; ++i) {
        if (row[i].size() <= kPpnFieldLength) continue;
        row[i].truncate(kPpnFieldLength);
        notes << QStringLiteral("%1: %2 lebih dari %3 karakter, ditulis \"%4\".")
                     .arg(where, header[i], QString::number(kPpnFieldLength), row[i]);
    }
}

// Unicode code points of Windows-1252's bytes 0x80 to 0x9F (0 where the code
// page has no character).
constexpr char32_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char windows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == c) return char(0x80 + i);
    return '?';
}

bool needsQuotes(const QString& field) {
    for (QChar c : field)
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') return true;
    return false;
}

}  // namespace

// ---- The list ------------------------------------------------------------------

std::vector<PpnListRow> listPpnSales(Database& db, const std::optional<QDate>& from, const std::optional<QDate>& to,
                                     bool notExported) {
    QString sql = QStringLiteral(
        "SELECT tanggal, nomor, kode_pelanggan, pelanggan, totals, piutang, ppn, cara_bayar, keterangan, "
        "no_faktur_pajak FROM hpenjualan WHERE (ppn >= 0.005 OR ppn <= -0.005)");
    QVariantList params;
    if (from && to) {
        sql += QStringLiteral(" AND tanggal >= ? AND tanggal <= ?");
        params << isoDate(*from) << isoDate(*to);
    }
    if (notExported)
        sql += QStringLiteral(
            " AND NOT EXISTS (SELECT 1 FROM ekspor_coretax_penjualan m WHERE m.nomor = hpenjualan.nomor) AND "
            "(no_faktur_pajak IS NULL OR trim(no_faktur_pajak) = '')");
    sql += QStringLiteral(" ORDER BY tanggal, nomor");
    std::vector<PpnListRow> rows;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        PpnListRow r;
        r.tanggal = ppnDate(q.value(0));
        r.nomor = text(q.value(1));
        r.kodePelanggan = text(q.value(2));
        r.pelanggan = text(q.value(3));
        r.totals = q.value(4).toDouble();
        r.piutang = q.value(5).toDouble();
        r.ppn = q.value(6).toDouble();
        r.caraBayar = text(q.value(7));
        r.keterangan = text(q.value(8));
        r.noFakturPajak = text(q.value(9));
        rows.push_back(std::move(r));
    }
    // The marks and the faktur states of the sales listed, and only theirs.
    QStringList nomors;
    nomors.reserve(qsizetype(rows.size()));
    for (const PpnListRow& r : rows) nomors << r.nomor;
    const QHash<QString, SaleFaktur> states = saleFakturStates(db, nomors);
    for (PpnListRow& r : rows) {
        const SaleFaktur faktur = states.value(r.nomor.toUpper());
        r.fakturState = fakturStateText(faktur);
        r.offered = faktur.offered();
        // After a cancellation the faktur carries what was kept: its VAT is shown.
        if (faktur.afterCancellation) r.ppn = double(faktur.carriedPpnSen) / 100.0;
    }
    if (notExported) {
        // A sale that needs no faktur any more is not offered.
        std::erase_if(
            rows, [&](const PpnListRow& r) { return states.value(r.nomor.toUpper()).state == FakturState::NotNeeded; });
        return rows;
    }
    const QHash<QString, CoretaxMark> marks = coretaxMarks(db, nomors);
    for (PpnListRow& r : rows) {
        if (auto m = marks.constFind(r.nomor.toUpper()); m != marks.constEnd()) {
            r.diekspor = m->waktu;
            r.eksporFile = m->file;
            r.eksporUser = m->userId;
        }
    }
    return rows;
}

namespace {

// A sale header as readPpnSales reads it, with its customer's record.
PpnSale saleOfRow(const QSqlQuery& h) {
    PpnSale s;
    s.nomor = text(h.value(0));
    s.tanggal = ppnDate(h.value(1));
    s.kodePelanggan = text(h.value(2));
    s.pelanggan = text(h.value(3));
    s.total = h.value(4).toDouble();
    s.ppn = h.value(5).toDouble();
    s.customerFound = !h.value(6).isNull();
    // "-" is what a customer without a tax number holds: the field stays empty.
    s.npwp = text(h.value(7)).trimmed() == QLatin1String("-") ? QString() : text(h.value(7));
    s.alamat = text(h.value(8));
    s.kota = text(h.value(9));
    s.email = text(h.value(10));
    s.nik = text(h.value(11));
    s.nitku = text(h.value(12));
    return s;
}

PpnSaleLine lineOfRow(const QSqlQuery& d) {
    PpnSaleLine line;
    line.id = d.value(9).toLongLong();
    line.kode = text(d.value(1));
    line.nama = text(d.value(2));
    line.harga = d.value(3).toDouble();
    line.jumlah = d.value(4).toDouble();
    line.total = d.value(5).toDouble();
    line.satuan = text(d.value(6));
    line.hargaAsli = d.value(7).toDouble();
    line.disc = text(d.value(8));
    return line;
}

}  // namespace

std::optional<PpnSale> readPpnSale(Database& db, const QString& nomor) {
    std::vector<std::optional<PpnSale>> one = readPpnSales(db, {nomor});
    return std::move(one.front());
}

std::vector<std::optional<PpnSale>> readPpnSales(Database& db, const QStringList& nomors) {
    // Read a part at a time by the sales' numbers (two statements a part,
    // never one a sale), each sale then found by its number in capitals.
    QHash<QString, PpnSale> read;
    read.reserve(nomors.size());
    inListBatches(nomors, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT h.nomor, h.tanggal, h.kode_pelanggan, h.pelanggan, h.total, h.ppn, "
                                  "p.kode, p.npwp, p.alamat, p.kota, p.email, p.nik, p.nitku FROM hpenjualan h "
                                  "LEFT JOIN pelanggan p ON p.kode = h.kode_pelanggan "
                                  "WHERE h.nomor IN (%1) ORDER BY h.id")
                       .arg(marks),
                   params, [&](const QSqlQuery& h) {
                       const QString key = text(h.value(0)).toUpper();
                       if (!read.contains(key)) read.emplace(key, saleOfRow(h));
                   });
        db.eachRow(QStringLiteral("SELECT nomor, kode, nama, harga, jumlah, total, satuan, hargaasli, Disc, "
                                  "ID FROM dpenjualan WHERE nomor IN (%1) ORDER BY id")
                       .arg(marks),
                   params, [&](const QSqlQuery& d) {
                       const auto sale = read.find(text(d.value(0)).toUpper());
                       if (sale != read.end()) sale->lines.push_back(lineOfRow(d));
                   });
    });
    // A faktur issued after a cancellation covers what was kept.
    takeReturnsOffCancelledSales(db, read);
    std::vector<std::optional<PpnSale>> out;
    out.reserve(size_t(nomors.size()));
    QHash<QString, size_t> given;  // where each sale went first: a number listed twice reads the same
    for (const QString& nomor : nomors) {
        const QString key = nomor.toUpper();
        if (const auto first = given.constFind(key); first != given.constEnd()) {
            out.push_back(out[*first]);
            continue;
        }
        const auto sale = read.find(key);
        if (sale == read.end()) {
            out.emplace_back(std::nullopt);
            continue;
        }
        given.insert(key, out.size());
        out.emplace_back(std::move(*sale));
    }
    return out;
}

QString unlinkedReturnsText(const QStringList& returns) {
    return QStringLiteral(
               "retur %1: baris penjualan yang diambil kembali belum dipilih (dipilih saat Proses atau "
               "No. Faktur Pajak...)")
        .arg(returns.join(QStringLiteral(", ")));
}

// ---- Numbers and texts ------------------------------------------------------------

double ppnRound(double x, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::floor(x * scale + 0.5) / scale;
}

QString ppnWhole(double x) { return QString::number(qint64(ppnRound(x, 0))); }

QString ppnPlain(double x) {
    if (!std::isfinite(x)) return QString();
    // Fifteen significant digits, as the amount was stored, then the shortest
    // plain text of that value.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", x);
    double value = std::strtod(buffer, nullptr);
    if (value == 0) value = 0;  // no "-0"
    char out[400];
    const auto result = std::to_chars(out, out + sizeof out, value, std::chars_format::fixed);
    return QString::fromLatin1(out, int(result.ptr - out));
}

QString ppnSerialText(qint64 serial) { return QStringLiteral("%1").arg(serial, kSerialDigits, 10, QLatin1Char('0')); }

QString ppnDateText(const QDate& date) {
    if (!date.isValid()) return QString();
    const QLatin1Char zero('0');
    return QStringLiteral("%1/%2/%3")
        .arg(QStringLiteral("%1").arg(date.day(), 2, 10, zero), QStringLiteral("%1").arg(date.month(), 2, 10, zero),
             QStringLiteral("%1").arg(date.year(), 4, 10, zero));
}

qint64 ppnCents(double x) { return std::isfinite(x) ? std::llround(x * 100.0) : 0; }

QString ppnCentsText(qint64 cents) {
    const qint64 whole = (cents < 0 ? -cents : cents) / 100;
    const qint64 sen = (cents < 0 ? -cents : cents) % 100;
    QString out = (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (sen == 0) return out;
    out += QLatin1Char('.') + QStringLiteral("%1").arg(sen, 2, 10, QLatin1Char('0'));
    if (out.endsWith(QLatin1Char('0'))) out.chop(1);
    return out;
}

std::optional<QString> ppnNpwp(const QString& stored) {
    if (noNpwp(stored)) return kNoNpwp;
    // Read as every tax number is read: dots, dashes, slashes and blanks
    // are punctuation.
    const auto typed = taxDigits(stored);
    if (!typed) return std::nullopt;
    const QString& digits = *typed;
    if (digits.size() == kNoNpwp.size()) return digits;
    // Sixteen digits beginning with 0 are the fifteen after it.
    if (digits.size() == kNoNpwp.size() + 1 && digits.startsWith(QLatin1Char('0'))) return digits.mid(1);
    return std::nullopt;
}

std::vector<qint64> apportionPpn(const std::vector<double>& lineTotals, double ppn) {
    const size_t n = lineTotals.size();
    std::vector<qint64> shares(n, 0);
    if (n == 0) return shares;
    double sum = 0;
    for (double t : lineTotals) sum += t;
    std::vector<double> exact(n);
    qint64 given = 0;
    for (size_t i = 0; i < n; ++i) {
        // Lines without any total between them share the VAT evenly.
        exact[i] = sum != 0 ? ppn * lineTotals[i] / sum : ppn / double(n);
        shares[i] = qint64(ppnRound(exact[i], 0));
        given += shares[i];
    }
    // The rounded shares may miss the invoice's VAT by a few rupiah: the
    // lines that rounding moved furthest take them, the first line on a tie.
    qint64 missing = qint64(ppnRound(ppn, 0)) - given;
    while (missing != 0) {
        size_t pick = 0;
        for (size_t i = 1; i < n; ++i) {
            const double gap = exact[i] - double(shares[i]);
            const double best = exact[pick] - double(shares[pick]);
            if (missing > 0 ? gap > best : gap < best) pick = i;
        }
        const qint64 step = missing > 0 ? 1 : -1;
        shares[pick] += step;
        missing -= step;
    }
    return shares;
}

std::optional<qint64> parseSerialNumber(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty() || t.size() > kSerialDigits) return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    return t.toLongLong();
}

// ---- The rows ------------------------------------------------------------------------

namespace {

// The list position of each row that takes a new serial (0 for a sale
// exported before: it keeps its own), and the serials used: every position
// up to the last ticked row. Refused when the last serial would pass 13 digits.
std::vector<int> serialPositions(qint64 startSerial, const std::vector<PpnListEntry>& list, int& serialsUsed) {
    std::vector<int> position(list.size(), 0);
    int positions = 0;
    int lastTicked = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].serial) continue;
        position[i] = ++positions;
        // A sale needing no faktur is written as if it were not ticked.
        if (list[i].ticked && !(list[i].sale && list[i].sale->nothingKept())) lastTicked = positions;
    }
    if (lastTicked > 0 && startSerial > kSerialMax - (lastTicked - 1))
        throw ValidationError(
            QStringLiteral("Nomor seri faktur pajak terakhir (%1 + %2) melebihi %3 angka.")
                .arg(QString::number(startSerial), QString::number(lastTicked - 1), QString::number(kSerialDigits)));
    serialsUsed = lastTicked;
    return position;
}

// A tax number the import would refuse stops the whole file: every such
// customer is named at once.
void refuseBadNpwps(const std::vector<PpnListEntry>& list) {
    QStringList badNpwp;
    QSet<QString> named;
    for (const PpnListEntry& entry : list) {
        if (!entry.ticked || !entry.sale || !entry.sale->customerFound || entry.sale->nothingKept() ||
            ppnNpwp(entry.sale->npwp))
            continue;
        const QString line = QStringLiteral("- %1 %2: NPWP \"%3\"")
                                 .arg(entry.sale->kodePelanggan, entry.sale->pelanggan, entry.sale->npwp);
        if (!named.contains(line)) {
            named.insert(line);
            badNpwp << line;
        }
    }
    if (!badNpwp.isEmpty())
        throw ValidationError(
            QStringLiteral("NPWP pelanggan berikut tidak dapat ditulis sebagai 15 angka (file e-Faktur lama "
                           "hanya menerima 15 angka, atau 16 angka yang diawali 0):\n%1\n"
                           "Perbaiki NPWP pelanggan tersebut (kosongkan atau isi \"-\" bila tidak "
                           "ada). File tidak dibuat.")
                .arg(badNpwp.join(QLatin1Char('\n'))));
}

// A sale to be issued again whose returns name no sale line the records
// can tell stops the file: the clerk names the lines first.
void refuseUnlinkedReturns(const std::vector<PpnListEntry>& list) {
    QStringList named;
    for (const PpnListEntry& entry : list)
        if (entry.ticked && entry.sale && !entry.sale->returnsUnlinked.isEmpty())
            named << QStringLiteral("- Faktur %1: %2")
                         .arg(entry.sale->nomor, unlinkedReturnsText(entry.sale->returnsUnlinked));
    if (!named.isEmpty())
        throw ValidationError(QStringLiteral("File tidak dibuat:\n%1").arg(named.join(QLatin1Char('\n'))));
}

// Why a ticked entry goes into no row (its sale or customer is gone, or its
// faktur was cancelled in Coretax and every good came back since, so none is
// needed); empty when it goes in.
QString leftOutNote(const PpnListEntry& entry) {
    if (!entry.sale)
        return QStringLiteral("Faktur %1: data penjualan tidak ditemukan, faktur ini tidak diekspor.").arg(entry.nomor);
    if (entry.sale->nothingKept())
        return QStringLiteral("Faktur %1: %2, faktur ini tidak diekspor.").arg(entry.sale->nomor, kNotNeededText);
    if (!entry.sale->customerFound)
        return QStringLiteral(
                   "Faktur %1: pelanggan \"%2\" tidak ada di data pelanggan, faktur ini tidak "
                   "diekspor.")
            .arg(entry.sale->nomor, entry.sale->kodePelanggan);
    return {};
}

// The sale's "FK" row: its amounts are the sums of its OF rows as written.
PpnRow fkRow(const PpnSale& s, const QString& serial, const std::vector<qint64>& vat) {
    const QString zero = QStringLiteral("0");
    qint64 dppCents = 0;
    for (const PpnSaleLine& line : s.lines) dppCents += ppnCents(line.total);
    qint64 vatSum = 0;
    for (qint64 v : vat) vatSum += v;
    return PpnRow{
        QStringLiteral("FK"),
        QStringLiteral("01"),
        zero,
        serial,
        s.tanggal.isValid() ? QStringLiteral("%1").arg(s.tanggal.month(), 2, 10, QLatin1Char('0')) : QString(),
        s.tanggal.isValid() ? QStringLiteral("%1").arg(s.tanggal.year(), 2, 10, QLatin1Char('0')) : QString(),
        ppnDateText(s.tanggal),
        *ppnNpwp(s.npwp),
        s.pelanggan,
        s.alamat,
        ppnCentsText(dppCents),
        QString::number(vatSum),
        zero,
        QString(),
        zero,
        zero,
        zero,
        zero,
        QString()};
}

// A sale line's "OF" row with its share of the VAT.
PpnRow ofRow(const PpnSaleLine& line, qint64 vat) {
    const QString zero = QStringLiteral("0");
    QString nama = line.nama;
    nama.replace(QStringLiteral(" & "), QStringLiteral("&"));
    // Price and quantity to the sen, as the import checks them:
    // HARGA_TOTAL = HARGA_SATUAN x JUMLAH_BARANG and DPP = HARGA_TOTAL.
    // A line whose price and quantity so written do not give its total
    // (a quantity of more than two decimals) goes as one lot of its total.
    const qint64 total = ppnCents(line.total);
    qint64 price = ppnCents(line.harga);
    qint64 quantity = ppnCents(line.jumlah);
    if (quantity <= 0 || (total * 100) % quantity != 0 || (total * 100) / quantity != price) {
        price = total;
        quantity = 100;
    }
    return PpnRow{QStringLiteral("OF"),
                  line.kode,
                  nama,
                  ppnCentsText(price),
                  ppnCentsText(quantity),
                  ppnCentsText(total),
                  zero,
                  ppnCentsText(total),
                  QString::number(vat),
                  zero,
                  zero};
}

// The rows of one sale under `serial`: its FK row, then an OF row per line.
void addSaleRows(PpnExport& out, const PpnSale& s, const QString& serial) {
    std::vector<double> totals;
    for (const PpnSaleLine& line : s.lines) totals.push_back(line.total);
    const std::vector<qint64> vat = apportionPpn(totals, s.ppn);
    PpnRow fk = fkRow(s, serial, vat);
    clip(fk, fkHeader(), QStringLiteral("Faktur %1").arg(s.nomor), out.notes);
    out.rows.push_back(std::move(fk));
    out.issued.push_back({serial, s.nomor});
    for (size_t l = 0; l < s.lines.size(); ++l) {
        PpnRow of = ofRow(s.lines[l], vat[l]);
        clip(of, ofHeader(), QStringLiteral("Faktur %1, barang %2").arg(s.nomor, s.lines[l].kode), out.notes);
        out.rows.push_back(std::move(of));
    }
}

}  // namespace

PpnExport buildPpnExport(qint64 startSerial, const std::vector<PpnListEntry>& list) {
    PpnExport out;
    out.rows = {fkHeader(), ltHeader(), ofHeader()};
    const std::vector<int> position = serialPositions(startSerial, list, out.serialsUsed);
    refuseBadNpwps(list);
    refuseUnlinkedReturns(list);
    for (size_t i = 0; i < list.size(); ++i) {
        const PpnListEntry& entry = list[i];
        if (!entry.ticked) continue;
        if (const QString note = leftOutNote(entry); !note.isEmpty()) {
            out.notes << note;
            continue;
        }
        const QString serial = entry.serial ? *entry.serial : ppnSerialText(startSerial + qint64(position[i]) - 1);
        addSaleRows(out, *entry.sale, serial);
    }
    return out;
}

namespace {

// The serial a sale was first given, when an earlier export gave it one.
std::optional<QString> recordedSerial(Database& db, const QString& nomor) {
    const QVariant serial =
        db.scalar(QStringLiteral("SELECT nomor_faktur FROM faktur_pajak WHERE nomor = ? ORDER BY id LIMIT 1"), {nomor});
    if (!serial.isValid() || serial.isNull()) return std::nullopt;
    return serial.toString();
}

// Refuses serials recorded for another sale, and a new serial for a sale
// that was given one meanwhile; notes the sales exported again.
void checkRecordedSerials(Database& db, PpnExport& out) {
    QStringList taken;
    for (const PpnIssued& issued : out.issued) {
        const QVariant owner =
            db.scalar(QStringLiteral("SELECT nomor FROM faktur_pajak WHERE nomor_faktur = ?"), {issued.serial});
        if (owner.isValid() && !owner.isNull() && owner.toString().compare(issued.nomor, Qt::CaseInsensitive) != 0)
            taken << QStringLiteral("- %1 sudah dipakai faktur %2").arg(issued.serial, owner.toString());
    }
    if (!taken.isEmpty())
        throw ValidationError(QStringLiteral("Nomor Seri Faktur Pajak berikut sudah pernah diberikan:\n%1\n"
                                             "Ganti Nomor Seri Faktur Pajak. File tidak dibuat.")
                                  .arg(taken.join(QLatin1Char('\n'))));
    // Given a serial since the list was read (another workstation exported it).
    QStringList given;
    for (const PpnIssued& issued : out.issued) {
        const std::optional<QString> first = recordedSerial(db, issued.nomor);
        if (first && first->compare(issued.serial, Qt::CaseInsensitive) != 0)
            given << QStringLiteral("- faktur %1 dengan nomor seri %2").arg(issued.nomor, *first);
    }
    if (!given.isEmpty())
        throw ValidationError(QStringLiteral("Faktur berikut sudah diekspor dengan nomor seri lain:\n%1\n"
                                             "Proses ulang agar nomor serinya tetap. File tidak dibuat.")
                                  .arg(given.join(QLatin1Char('\n'))));
    for (const PpnIssued& issued : out.issued)
        if (db.scalar(QStringLiteral("SELECT 1 FROM faktur_pajak WHERE nomor = ? AND nomor_faktur = ?"),
                      {issued.nomor, issued.serial})
                .isValid())
            out.notes << QStringLiteral(
                             "Faktur %1 sudah pernah diekspor, diekspor lagi dengan nomor seri %2 yang sama.")
                             .arg(issued.nomor, issued.serial);
}

}  // namespace

PpnExport buildPpnExport(Database& db, qint64 startSerial, std::vector<PpnListEntry> list) {
    for (PpnListEntry& entry : list) {
        if (entry.ticked) entry.sale = readPpnSale(db, entry.nomor);
        entry.serial = recordedSerial(db, entry.nomor);
    }
    PpnExport out = buildPpnExport(startSerial, list);
    checkRecordedSerials(db, out);
    return out;
}

// ---- The file -----------------------------------------------------------------------

QByteArray toWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) out.append(windows1252(c));
    return out;
}

QByteArray ppnCsv(const std::vector<PpnRow>& rows) {
    QString all;
    for (const PpnRow& row : rows) {
        for (int i = 0; i < kPpnFields; ++i) {
            if (i > 0) all += u',';
            const QString& field = row[i];
            if (needsQuotes(field)) {
                QString quoted = field;
                quoted.replace(u'"', QStringLiteral("\"\""));
                all += u'"' + quoted + u'"';
            } else {
                all += field;
            }
        }
        all += QStringLiteral("\r\n");
    }
    return toWindows1252(all);
}

void writePpnFile(const QString& path, const std::vector<PpnRow>& rows) { writeFileWhole(path, ppnCsv(rows)); }

// ---- Serial settings --------------------------------------------------------------------

PpnSerials readPpnSerials(Database& db) {
    return {settingValue(db, QStringLiteral("nonsfp")).trimmed(),
            settingValue(db, QStringLiteral("jmlnsfp")).trimmed()};
}

void savePpnSerials(Database& db, const QString& next, const QString& left) {
    requireRight(db, Action::SavePpnSerials);
    const auto start = parseSerialNumber(next);
    if (!start)
        throw ValidationError(QStringLiteral("Nomor Seri Faktur Pajak harus bilangan bulat, paling banyak 13 angka."));
    const auto count = parseSerialNumber(left);
    if (!count) throw ValidationError(QStringLiteral("Jml NSFP harus bilangan bulat, paling banyak 13 angka."));
    UnitOfWork work(db);
    // The serial as typed: its leading zeros are part of how the user keeps it.
    writeSetting(db, QStringLiteral("nonsfp"), next.trimmed());
    writeSetting(db, QStringLiteral("jmlnsfp"), QString::number(*count));
    work.commit();
}

PpnSerials advancePpnSerials(Database& db, const QString& startSerial, qint64 left, int serialsUsed) {
    requireRight(db, Action::AdvancePpnSerials);
    const auto start = parseSerialNumber(startSerial);
    if (!start)
        throw ValidationError(QStringLiteral("Nomor Seri Faktur Pajak harus bilangan bulat, paling banyak 13 angka."));
    const int width = int(startSerial.trimmed().size());
    const PpnSerials now{QStringLiteral("%1").arg(*start + serialsUsed, width, 10, QLatin1Char('0')),
                         QString::number(std::max<qint64>(0, left - serialsUsed))};
    UnitOfWork work(db);
    writeSetting(db, QStringLiteral("nonsfp"), now.next);
    writeSetting(db, QStringLiteral("jmlnsfp"), now.left);
    work.commit();
    return now;
}

PpnSerials issuePpnExport(Database& db, const PpnExport& rows, const QString& startSerial, qint64 left,
                          const QString& path) {
    requireRight(db, Action::IssuePpnExport);
    UnitOfWork work(db);
    PpnExport checked;
    checked.issued = rows.issued;
    checkRecordedSerials(db, checked);  // again, inside the transaction: another workstation may have exported
    const QString today = isoDate(clock::today());
    QSet<QString> recordedBefore;
    for (const PpnIssued& issued : rows.issued) {
        if (db.scalar(QStringLiteral("SELECT 1 FROM faktur_pajak WHERE nomor_faktur = ?"), {issued.serial}).isValid()) {
            recordedBefore.insert(issued.serial);
            continue;  // the same sale, written again
        }
        db.exec(QStringLiteral("INSERT INTO faktur_pajak (nomor_faktur, nomor, tanggal) VALUES (?, ?, ?)"),
                {issued.serial, issued.nomor, today});
    }
    const PpnSerials before = readPpnSerials(db);
    const PpnSerials now = rows.serialsUsed > 0 ? advancePpnSerials(db, startSerial, left, rows.serialsUsed) : before;
    // The file under a hidden name beside the one chosen, on the disk, before
    // the serials are recorded; it takes its name only once they are. A crash
    // in between leaves the serials recorded and no new file: exported again,
    // the same sales take the same serials, never another sale's. The file of
    // that name there before stays until the new one replaces it.
    const QFileInfo target(path);
    const QString temporary = target.dir().filePath(QStringLiteral(".%1.efaktur.tmp").arg(target.fileName()));
    QFile::remove(temporary);  // what a crash left of an export to this name
    {
        QFile file(temporary);
        const QByteArray bytes = ppnCsv(rows.rows);
        errno = 0;
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() ||
            !file.setPermissions(QFileInfo::exists(path)
                                     ? QFile::permissions(path)
                                     : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                           QFile::ReadGroup | QFile::ReadOther) ||
            !syncFile(file)) {
            const QString why = fileWriteFailure(file, errno);
            file.close();
            QFile::remove(temporary);
            throw FileNotWritten(path, why);
        }
    }
    try {
        work.commit();
    } catch (...) {
        QFile::remove(temporary);  // a file whose serials are not recorded is not handed out
        throw;
    }
    if (!renameReplacing(temporary, path)) {
        const int systemError = errno;
        const QString why = fileWriteFailure(QFile(temporary), systemError);
        QFile::remove(temporary);
        // The serials recorded go back, and the settings where no other
        // workstation has moved them since.
        UnitOfWork undo(db);
        for (const PpnIssued& issued : rows.issued)
            if (!recordedBefore.contains(issued.serial))
                db.run(QStringLiteral("DELETE FROM faktur_pajak WHERE nomor_faktur = ? AND nomor = ?"),
                       {issued.serial, issued.nomor});
        if (rows.serialsUsed > 0 && readPpnSerials(db).next == now.next) {
            writeSetting(db, QStringLiteral("nonsfp"), before.next);
            writeSetting(db, QStringLiteral("jmlnsfp"), before.left);
        }
        undo.commit();
        throw FileNotWritten(path, why);
    }
    syncFolder(target.absolutePath());
    return now;
}

}  // namespace bx
