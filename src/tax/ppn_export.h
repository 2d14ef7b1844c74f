#pragma once
// The output-VAT export: the list of sales the export screen ticks from, the
// rows of the tax office's e-invoice import file (three header rows, then per
// ticked sale one "FK" row and one "OF" row per sale line), the file itself
// (comma-separated, CR LF, Windows-1252) and the tax-invoice serial settings
// "nonsfp" (next serial) and "jmlnsfp" (serials left).
//
// Every invoice gets its serial from its position in the screen's list: the
// row at position k (1 for the top row, unticked rows counted too) carries
// start + k - 1, so an unticked row uses up its serial. A serial written into
// a file is recorded with its sale (`faktur_pajak`) and is never given to
// another sale; a sale exported before keeps the serial it was first given
// and takes no position, so exporting a month again reports no invoice under
// a second serial and uses up none.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace bx {

class Database;

// ---- The list ---------------------------------------------------------------

// One sale as the export list shows it.
struct PpnListRow {
    QDate tanggal;
    QString nomor;
    QString kodePelanggan;
    QString pelanggan;
    double totals = 0;   // "Total Penjualan"
    double piutang = 0;  // "Kredit"
    double ppn = 0;      // "PPN"
    QString caraBayar;
    QString keterangan;
    // The latest Coretax export that wrote the sale (none: not exported).
    QDateTime diekspor{};
    QString eksporFile{};
    QString eksporUser{};
    // The tax office's number of its tax invoice (empty until known).
    QString noFakturPajak{};
    // Its faktur's state as the list shows it ("dibatalkan di Coretax",
    // "diretur seluruhnya", "diganti", ...: fakturStateText).
    QString fakturState{};
    // Still to be sent (SaleFaktur::offered): no export wrote it and it
    // carries no number, or its faktur was cancelled in Coretax and one is
    // still needed. The list ticks these, and only these.
    bool offered = true;
};

// Every sale carrying VAT (a sale without VAT has no tax invoice), or those
// dated from `from` to `to`, both ends included, or (notExported) those
// still to be sent: no Coretax export has written them and they carry no
// number, or their faktur was cancelled in Coretax (a sale whose goods then
// all came back needs none and is not listed); in date order, then by number.
std::vector<PpnListRow> listPpnSales(Database& db, const std::optional<QDate>& from = std::nullopt,
                                     const std::optional<QDate>& to = std::nullopt, bool notExported = false);

// ---- The sale the rows are built from ----------------------------------------

struct PpnSaleLine {
    QString kode;
    QString nama;
    double harga = 0;
    double jumlah = 0;
    double total = 0;
    QString satuan{};      // the unit it was sold in
    double hargaAsli = 0;  // the price before discounts
    QString disc{};        // the discount chain
    qint64 id = 0;         // dpenjualan.ID
};

struct PpnSale {
    QString nomor;
    QDate tanggal;
    QString kodePelanggan;
    QString pelanggan;  // the name stored on the sale
    bool customerFound = true;
    QString npwp;      // of the customer record
    QString alamat;    // of the customer record
    QString kota;      // of the customer record
    QString email;     // of the customer record
    QString nik;       // of the customer record
    QString nitku;     // of the customer record
    double total = 0;  // sum of the line totals: the tax base
    double ppn = 0;
    std::vector<PpnSaleLine> lines;  // in entry order
    // A faktur of it was cancelled in Coretax: the one issued again covers
    // what was kept, so the lines, `total` and `ppn` above are the sale's
    // less every return of it (`returnsTaken`); nothing kept, no faktur is
    // needed.
    bool afterCancellation = false;
    QStringList returnsTaken{};
    // Returns with a line whose sale line the records cannot tell: no faktur
    // is issued on them until the clerk names it (tax/sale_goods_kept.h).
    QStringList returnsUnlinked{};
    bool nothingKept() const { return afterCancellation && lines.empty(); }
};

// Why a sale whose faktur was cancelled is not issued again yet: "retur
// SR1226A0001: baris penjualan yang diambil kembali belum dipilih".
QString unlinkedReturnsText(const QStringList& returns);

// Why a sale is in no file of either kind: its faktur was cancelled in
// Coretax and every good came back since (PpnSale::nothingKept).
inline const QString kNotNeededText =
    QStringLiteral("diretur seluruhnya setelah fakturnya dibatalkan di Coretax: tidak perlu faktur");

// The sale `nomor` with its customer's tax number and address and its lines;
// nullopt when the sale no longer exists.
std::optional<PpnSale> readPpnSale(Database& db, const QString& nomor);
// The sales `nomors` in that order (nullopt for one no longer on file), read
// a part at a time by their numbers, as readPpnSale reads one.
std::vector<std::optional<PpnSale>> readPpnSales(Database& db, const QStringList& nomors);

// ---- Numbers and texts of the file -------------------------------------------

// Int(x * 10^digits + 0.5) / 10^digits with Int the floor: halves go up, also
// below zero (2.5 -> 3, -2.5 -> -2, -2.6 -> -3).
double ppnRound(double x, int digits = 0);
// ppnRound(x, 0) as plain digits ("-3", "1251").
QString ppnWhole(double x);
// An amount as stored, with a "." decimal point whatever the locale, no
// thousands separators and no exponent: 1250.5 -> "1250.5", 39 -> "39".
QString ppnPlain(double x);
// The serial as thirteen digits, zero-padded: 100 -> "0000000000100".
QString ppnSerialText(qint64 serial);
// "dd/mm/yyyy" with a fixed "/".
QString ppnDateText(const QDate& date);
// The invoice VAT `ppn` over the lines in proportion to their totals, each
// rounded to whole rupiah so that they add up to ppnRound(ppn).
std::vector<qint64> apportionPpn(const std::vector<double>& lineTotals, double ppn);

// An amount in sen as the file writes it: no separators, a "." decimal
// point, no trailing zeros (125050 -> "1250.5", 3900 -> "39").
QString ppnCentsText(qint64 cents);
// A stored amount or quantity to the sen (half away from zero).
qint64 ppnCents(double x);

// The customer's tax number as the import takes it: fifteen digits without
// punctuation ("02.345.678.9-617.000" -> "023456789617000"; sixteen that
// begin with 0 are the fifteen after it, "0023456789617000" ->
// "023456789617000"), fifteen zeros for a customer without one (noNpwp:
// empty, "-" or only zeros); nullopt when the stored text gives neither.
inline const QString kNoNpwp = QStringLiteral("000000000000000");
std::optional<QString> ppnNpwp(const QString& stored);

// A serial count or start as typed: a whole number of at most 13 digits.
inline constexpr int kSerialDigits = 13;
inline constexpr qint64 kSerialMax = 9999999999999LL;
std::optional<qint64> parseSerialNumber(const QString& text);

// ---- The rows --------------------------------------------------------------

inline constexpr int kPpnFields = 19;
inline constexpr int kPpnFieldLength = 40;
using PpnRow = std::array<QString, kPpnFields>;

// One row of the screen's list, in the list's current order. `sale` is read
// for ticked rows only; nullopt for a ticked row means the sale is gone.
struct PpnListEntry {
    QString nomor;
    bool ticked = true;
    std::optional<PpnSale> sale;
    // The serial an earlier export gave this sale: kept, and the row takes
    // no position.
    std::optional<QString> serial = std::nullopt;
};

// A serial given to a sale in the file.
struct PpnIssued {
    QString serial;  // thirteen digits
    QString nomor;   // the sale
};

struct PpnExport {
    std::vector<PpnRow> rows;
    std::vector<PpnIssued> issued;
    // What the user must hear before the file is written: values cut to 40
    // characters and ticked sales left out (customer or sale missing).
    QStringList notes;
    // Serials used: every list position up to the last ticked row that does
    // not keep an earlier serial.
    int serialsUsed = 0;
};

// The three header rows and the rows of every ticked sale, but a sale that
// needs no faktur (nothingKept: noted, and written as if not ticked). Refused
// (ValidationError): a start that would carry a serial beyond 13 digits, and
// a ticked sale whose customer's tax number does not give fifteen digits (the
// message names every such customer).
PpnExport buildPpnExport(qint64 startSerial, const std::vector<PpnListEntry>& list);
// The same, reading each ticked sale and the serial every listed sale was
// given before from the database; refused when a serial is already recorded
// for another sale, and noted when a sale is exported again (with the serial
// it keeps).
PpnExport buildPpnExport(Database& db, qint64 startSerial, std::vector<PpnListEntry> list);

// ---- The file ---------------------------------------------------------------

// Text as Windows-1252; a character it cannot hold becomes "?".
QByteArray toWindows1252(const QString& text);
// Every row as its 19 fields joined by "," and ended by CR LF. A field holding
// a comma, a double quote or a line break is written in double quotes with its
// inner quotes doubled; every other field as it is.
QByteArray ppnCsv(const std::vector<PpnRow>& rows);
// Writes the file whole or not at all (an existing file is replaced);
// RuleError naming the file when it cannot be written.
void writePpnFile(const QString& path, const std::vector<PpnRow>& rows);

// ---- Serial settings ----------------------------------------------------------

struct PpnSerials {
    QString next;  // "nonsfp"
    QString left;  // "jmlnsfp"
};
// The stored texts (a missing row reads "0").
PpnSerials readPpnSerials(Database& db);
// "Simpan": both must be whole numbers of at most 13 digits (ValidationError
// otherwise, nothing written); both rows written in one transaction.
void savePpnSerials(Database& db, const QString& next, const QString& left);
// After a file is written: the next serial follows the serials used, as wide
// as the start was typed (leading zeros kept: "0000000000041" and 3 used give
// "0000000000044"), and the count left falls by them (never below 0). Returns
// what was stored.
PpnSerials advancePpnSerials(Database& db, const QString& startSerial, qint64 left, int serialsUsed);

// Writes the file and, in one transaction with it, records the serials given
// (refusing, as buildPpnExport does, one already recorded for another sale)
// and moves the serial settings on when serials were used. A refusal or a
// failed write changes nothing and leaves no new file (the file of that name
// there before stays). The file is written under a hidden name beside it and
// synced, the serials committed, and only then is it given its name: a crash
// in between leaves the serials recorded and no new file, so the sales take
// the same serials when exported again. Returns the settings now stored.
PpnSerials issuePpnExport(Database& db, const PpnExport& rows, const QString& startSerial, qint64 left,
                          const QString& path);

}  // namespace bx
