#include "core/purge.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/user_checks.h"
#include "platform/agreement.h"
#include "platform/format.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace bx {

namespace {

// What keeps a header row the date chooses: a condition on the row "h",
// each of its parameters bound to the cut-off, read from the tables `reads`
// (where one is not there yet nothing is kept).
struct Keep {
    QString condition;
    QStringList reads;
};

// A document goes only together with the documents read against it, so
// that what stays reads as before:
// - a sale or a purchase with all its returns: a return is read against its
//   document (the sale's faktur and what a faktur issued again left out,
//   the purchase's crediting month, the VAT its earlier returns left), so
//   one with a return dated after the cut-off stays, and every return of a
//   document that stays stays with it;
// - an order with all its deliveries: a delivery of an order bills what is
//   left of its freight and of its down payment over every delivery of its
//   chain (core/order_freight.h), so an order's deliveries stay while the
//   order is open or one of them stays, and the order stays with them.

// Each condition below reads the documents after the cut-off as a set
// worked out once per statement (an uncorrelated IN), never per row.

// The sales and purchases with a return dated after the cut-off.
const QString kSalesReturnedLater =
    QStringLiteral("SELECT r.no_trans FROM hrjual r WHERE r.tanggal > ? AND r.no_trans IS NOT NULL");
const QString kPurchasesReturnedLater =
    QStringLiteral("SELECT r.no_trans FROM hrbeli r WHERE r.tanggal > ? AND r.no_trans IS NOT NULL");

// A sales order version's chain (core/order_freight.h, salesOrderChainOf),
// in capitals: numbers compare without regard to case.
QString salesOrderChainSql(const QString& version) {
    return QStringLiteral("upper(CASE WHEN trim(coalesce(%1.kd_order, '')) = '' THEN %1.no_so ELSE %1.kd_order END)")
        .arg(version);
}

// Whether the sales order chain of the version `noSo` (an expression) stays
// with its deliveries: a version still open, or a delivery dated after the
// cut-off or with a return dated after it.
QString salesOrderStaysSql(const QString& noSo) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM horjual o WHERE o.no_so = %1 AND %2 IN (SELECT %3 FROM horjual v WHERE "
               "v.Status = 'b' UNION SELECT %4 FROM hpenjualan d JOIN horjual w ON w.no_so = d.no_so WHERE d.tipe = "
               "'do' AND (d.tanggal > ? OR d.nomor IN (%5))))")
        .arg(noSo, salesOrderChainSql(QStringLiteral("o")), salesOrderChainSql(QStringLiteral("v")),
             salesOrderChainSql(QStringLiteral("w")), kSalesReturnedLater);
}
// The same of the purchase order `noPo` (an expression), which has no versions.
QString purchaseOrderStaysSql(const QString& noPo) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM horbeli o WHERE o.no_po = %1 AND o.no_po IN (SELECT v.no_po FROM horbeli v "
               "WHERE v.Status = 'b' UNION SELECT d.no_po FROM hpembelian d WHERE d.tipe = 'do' AND d.no_po IS NOT "
               "NULL AND (d.tanggal > ? OR d.nomor IN (%2))))")
        .arg(noPo, kPurchasesReturnedLater);
}
// A sale or purchase `row` (an alias) kept though dated up to the cut-off.
QString saleKeptSql(const QString& row) {
    return QStringLiteral("(%1.nomor IN (%2) OR (%1.tipe = 'do' AND %3))")
        .arg(row, kSalesReturnedLater, salesOrderStaysSql(row + QStringLiteral(".no_so")));
}
QString purchaseKeptSql(const QString& row) {
    return QStringLiteral("(%1.nomor IN (%2) OR (%1.tipe = 'do' AND %3))")
        .arg(row, kPurchasesReturnedLater, purchaseOrderStaysSql(row + QStringLiteral(".no_po")));
}

std::optional<Keep> keepOf(PurgeStep step) {
    const QStringList sales{QStringLiteral("hpenjualan"), QStringLiteral("hrjual"), QStringLiteral("horjual")};
    const QStringList purchases{QStringLiteral("hpembelian"), QStringLiteral("hrbeli"), QStringLiteral("horbeli")};
    switch (step) {
        case PurgeStep::Sales: return Keep{saleKeptSql(QStringLiteral("h")), sales};
        case PurgeStep::Purchases: return Keep{purchaseKeptSql(QStringLiteral("h")), purchases};
        case PurgeStep::SalesReturns:
            return Keep{QStringLiteral("EXISTS (SELECT 1 FROM hpenjualan s WHERE s.nomor = h.no_trans AND (s.tanggal > "
                                       "? OR %1))")
                            .arg(saleKeptSql(QStringLiteral("s"))),
                        sales};
        case PurgeStep::PurchaseReturns:
            return Keep{QStringLiteral("EXISTS (SELECT 1 FROM hpembelian s WHERE s.nomor = h.no_trans AND (s.tanggal "
                                       "> ? OR %1))")
                            .arg(purchaseKeptSql(QStringLiteral("s"))),
                        purchases};
        case PurgeStep::DeliveredSalesOrders: return Keep{salesOrderStaysSql(QStringLiteral("h.no_so")), sales};
        case PurgeStep::ReceivedPurchaseOrders:
            return Keep{purchaseOrderStaysSql(QStringLiteral("h.no_po")), purchases};
        default: return std::nullopt;
    }
}

// Cashier sales not yet imported, or with a line not yet on the stock card.
constexpr const char* kNotImported =
    "(COALESCE(h.status, '') = 'b' OR EXISTS (SELECT 1 FROM TDL_DETAILTRANSAKSI d "
    "WHERE d.KD_TRANSAKSI = h.KD_TRANSAKSI AND d.status = 'b'))";

// One table pair of a step: the header rows selected by their date column
// (and a further condition), and the lines joined to them by a key.
struct Family {
    const char* header;
    const char* dateColumn;
    const char* condition;  // further condition on the header row "h", or nullptr
    const char* headerShown;
    const char* lines;    // nullptr: the step has no lines table
    const char* lineKey;  // the lines' column holding the header's key
    const char* headerKey;
    const char* lineShown;
    const char* caption;  // nullptr: the step's own progress caption
};

std::vector<Family> familiesOf(PurgeStep step) {
    switch (step) {
        case PurgeStep::Sales:
            return {{"hpenjualan", "tanggal", nullptr, "nomor", "dpenjualan", "nomor", "nomor", "kode", nullptr}};
        case PurgeStep::CustomerReceipts:
            return {{"bpiutang", "tanggal", nullptr, "nomor", "dbpiutang", "nomor", "nomor", "no_ref", nullptr}};
        case PurgeStep::DeliveredSalesOrders:
            return {
                {"horjual", "tanggal", "h.Status = 's'", "no_so", "dorjual", "no_so", "no_so", "kode_barang", nullptr}};
        case PurgeStep::SalesReturns:
            return {{"hrjual", "tanggal", nullptr, "nomor", "drjual", "nomor", "nomor", "kode", nullptr}};
        case PurgeStep::SettledReceivables:
            return {
                {"piutang", "tanggal", "h.status = 'l'", "nomor", "dtrpiutang", "nomor", "nomor", "no_ref", nullptr}};
        case PurgeStep::Purchases:
            return {{"hpembelian", "tanggal", nullptr, "nomor", "dpembelian", "nomor", "nomor", "kode", nullptr}};
        case PurgeStep::SupplierPayments:
            return {{"bhutang", "tanggal", nullptr, "nomor", "dbhutang", "nomor", "nomor", "no_ref", nullptr}};
        case PurgeStep::ReceivedPurchaseOrders:
            return {
                {"horbeli", "tanggal", "h.Status = 's'", "no_po", "dorbeli", "no_po", "no_po", "kode_barang", nullptr}};
        case PurgeStep::PurchaseReturns:
            return {{"hrbeli", "tanggal", nullptr, "nomor", "drbeli", "nomor", "nomor", "kode", nullptr}};
        case PurgeStep::SettledPayables:
            return {
                {"hutang", "tanggal", "h.status = 'l'", "nomor", "dtrhutang", "nomor", "nomor", "keterangan", nullptr}};
        case PurgeStep::CashierSales:
            return {{"TBL_TRANSAKSI", "TGL_TRANSAKSI", nullptr, "KD_TRANSAKSI", "TDL_DETAILTRANSAKSI", "KD_TRANSAKSI",
                     "KD_TRANSAKSI", "kode", nullptr}};
        case PurgeStep::CashierHistory:
            return {{"TBL_TRANSAKSIHIS", "TGL_TRANSAKSI", nullptr, "KD_TRANSAKSI", "TDL_DETAILTRANSAKSIHIS",
                     "KD_TRANSAKSI", "KD_TRANSAKSI", "kode", nullptr}};
        case PurgeStep::StockCard:
            return {{"keluar_masuk2", "tanggal", nullptr, "inv_code", nullptr, nullptr, nullptr, "no_ref", nullptr}};
        case PurgeStep::CashBank:
            return {{"hkasbank", "tanggal", nullptr, "nomor", nullptr, nullptr, nullptr, "nomor",
                     " Proses Penghapusan Data Transaksi Kas Bank ..."},
                    {"hbank", "tanggal", nullptr, "nomor", nullptr, nullptr, nullptr, "nomor",
                     " Proses Penghapusan Data Detail Transaksi Bank ..."},
                    {"dkasbank", "tanggal", nullptr, "nomor", nullptr, nullptr, nullptr, "nomor",
                     " Proses Penghapusan Data Detail Transksi Kas  ..."}};
    }
    return {};
}

QString latin(const char* text) { return QString::fromLatin1(text); }

// What records a document's faktur under its number, in tables of its own:
// it goes with the document, so that a later document given a purged number
// (a till's code carries no year: "K1-1210-01") starts with none of it.
struct KeyedRecords {
    const char* table;
    const char* column;  // holding the document's number
};

std::vector<KeyedRecords> recordsKeyedBy(PurgeStep step) {
    switch (step) {
        case PurgeStep::Sales:
            // Its Coretax export marks, the records of what each faktur sent
            // carried, the returns a faktur issued again took off it, the
            // numbers Coretax cancelled or replaced, and the old e-Faktur
            // file's serial.
            return {{"ekspor_coretax_penjualan", "nomor"},
                    {"faktur_coretax_barang", "nomor"},
                    {"faktur_coretax", "nomor"},
                    {"ekspor_coretax_retur", "nomor"},
                    {"faktur_nomor_retur", "nomor"},
                    {"faktur_nomor", "nomor"},
                    {"batal_coretax", "nomor"},
                    {"faktur_pajak", "nomor"}};
        case PurgeStep::SalesReturns: return {{"ekspor_coretax_retur", "retur"}, {"faktur_nomor_retur", "retur"}};
        // Its crediting month still to be confirmed: a new purchase given
        // the number starts off that list.
        case PurgeStep::Purchases: return {{"masa_kredit_periksa", "nomor"}};
        default: return {};
    }
}

// The Coretax exports `batal_coretax` names (their codes, one a line), of
// the rows `where` chooses.
QSet<QString> exportsNamedByVoids(Database& db, const QString& where, const QVariantList& params) {
    QSet<QString> codes;
    db.eachRow(QStringLiteral("SELECT ekspor FROM batal_coretax WHERE ekspor IS NOT NULL%1").arg(where), params,
               [&](const QSqlQuery& q) {
                   for (const QString& code : q.value(0).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                       codes.insert(code.trimmed());
               });
    return codes;
}

// Deletes the records keyed by the numbers `keys` selects (a SELECT of the
// step's header rows, bound to `day`), and a Coretax export whose sales are
// all gone with them: no mark, no return taken and no cancellation names it
// any more.
void purgeKeyedRecords(Database& db, PurgeStep step, const QString& keys, const QVariantList& day) {
    const std::vector<KeyedRecords> records = recordsKeyedBy(step);
    if (records.empty()) return;
    QSet<QString> exports;
    const bool sales = step == PurgeStep::Sales && tableExists(db, QStringLiteral("ekspor_coretax"));
    if (sales) {
        for (const char* table : {"ekspor_coretax_penjualan", "ekspor_coretax_retur"})
            db.eachRow(QStringLiteral("SELECT DISTINCT ekspor FROM %1 WHERE nomor IN (%2)").arg(latin(table), keys),
                       day, [&](const QSqlQuery& q) { exports.insert(q.value(0).toString()); });
        exports += exportsNamedByVoids(db, QStringLiteral(" AND nomor IN (%1)").arg(keys), day);
    }
    for (const KeyedRecords& r : records) {
        if (!tableExists(db, latin(r.table))) continue;
        db.run(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(latin(r.table), latin(r.column), keys), day);
    }
    if (!sales || exports.isEmpty()) return;
    const QSet<QString> stillNamed = exportsNamedByVoids(db, QString(), {});
    for (const QString& code : exports) {
        if (stillNamed.contains(code)) continue;
        db.run(QStringLiteral("DELETE FROM ekspor_coretax WHERE kode = ? AND NOT EXISTS (SELECT 1 FROM "
                              "ekspor_coretax_penjualan m WHERE m.ekspor = ?) AND NOT EXISTS (SELECT 1 FROM "
                              "ekspor_coretax_retur r WHERE r.ekspor = ?) AND NOT EXISTS (SELECT 1 FROM "
                              "faktur_coretax f WHERE f.ekspor = ?)"),
               {code, code, code, code});
    }
}

PurgeVatQuestion& purgeVatQuestion() {
    static PurgeVatQuestion question;
    return question;
}

// The days of the documents with VAT a step deletes (`chosen`: the FROM and
// WHERE of its header rows "h", bound to `bound`), whose VAT months it
// moves: a purchase's crediting month (every purchase with a faktur number
// keeps it), the day of one without. Other steps move none.
std::vector<QDate> purgedVatDays(Database& db, PurgeStep step, const QString& chosen, const QVariantList& bound) {
    QStringList columns;
    switch (step) {
        case PurgeStep::Sales:
        case PurgeStep::SalesReturns:
        case PurgeStep::PurchaseReturns: columns << QStringLiteral("h.tanggal"); break;
        case PurgeStep::Purchases: columns << QStringLiteral("coalesce(h.masa_kredit, h.tanggal)"); break;
        default: return {};
    }
    std::vector<QDate> days;
    for (const QString& c : columns)
        db.eachRow(
            QStringLiteral("SELECT DISTINCT %1 %2 AND round(h.ppn * 100) <> 0 AND %1 IS NOT NULL").arg(c, chosen),
            bound, [&](const QSqlQuery& q) {
                const QDate d = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
                if (d.isValid()) days.push_back(QDate(d.year(), d.month(), 1));
            });
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

}  // namespace

void setPurgeVatQuestion(PurgeVatQuestion question) { purgeVatQuestion() = std::move(question); }

PurgeStepTexts purgeStepTexts(PurgeStep step) {
    switch (step) {
        case PurgeStep::Sales:
            return {QStringLiteral(" Proses Penghapusan Data Transaksi Penjualan..."),
                    QStringLiteral("Data transaksi penjualan sampai dengan tanggal tersebut sudah dihapus!"),
                    QStringLiteral(" Proses Hapus tidak sukses ..... "), QStringLiteral("Data transaksi penjualan")};
        case PurgeStep::CustomerReceipts:
            return {QStringLiteral(" Proses Penghapusan Data Pembayaran Piutang..."),
                    QStringLiteral("Data pembayaran piutang sampai dengan tanggal tersebut sudah dihapus!"),
                    QStringLiteral(" Proses Hapus tidak berhasil.... "), QStringLiteral("Data pembayaran piutang")};
        case PurgeStep::DeliveredSalesOrders:
            return {QStringLiteral(" Proses Penghapusan Data Order Penjualan yang sudah terkirim ..."),
                    QStringLiteral("Data order penjualan yang sudah terkirim sudah dihapus!"),
                    QStringLiteral(" Proses Hapus tidak berhasil.... "),
                    QStringLiteral("Data order penjualan yang sudah terkirim")};
        case PurgeStep::SalesReturns:
            return {QStringLiteral(" Proses Penghapusan Data Retur Penjualan  ..."),
                    QStringLiteral("Data retur penjualan sampai dengan tanggal tersebut sudah dihapus!"),
                    QStringLiteral(" Proses hapus tidak berhasil ..... "), QStringLiteral("Data retur penjualan")};
        case PurgeStep::SettledReceivables:
            return {QStringLiteral(" Proses Penghapusan Data Piutang yang sudah lunas  ..."),
                    QStringLiteral("Data piutang yang sudah lunas sudah dihapus!"),
                    QStringLiteral(" Proses Hapus tidak berhasil .... "),
                    QStringLiteral("Data piutang yang sudah lunas")};
        case PurgeStep::Purchases:
            return {QStringLiteral(" Proses Penghapusan Data Transaksi Pembelian  ..."),
                    QStringLiteral("Data transaksi pembelian sampai dengan tanggal tersebut sudah dihapus!"),
                    QStringLiteral(" Proses Hapus tidak berhasil... "), QStringLiteral("Data transaksi pembelian")};
        case PurgeStep::SupplierPayments:
            return {QStringLiteral(" Proses Penghapusan Data Pembayaran Hutang  ..."),
                    QStringLiteral("Data pembayaran hutang sampai dengan tanggal tersebut sudah dihapus!"),
                    QStringLiteral(" Proses Hapus data tidak berhasil....! "),
                    QStringLiteral("Data pembayaran hutang")};
        case PurgeStep::ReceivedPurchaseOrders:
            return {QStringLiteral(" Proses Penghapusan Data Order pembelian diterima ..."),
                    QStringLiteral("Data order pembelian barang yang sudah diterima sudah dihapus!"),
                    QStringLiteral(" Proses Hapus tidak berhasil .... "),
                    QStringLiteral("Data order pembelian yang sudah diterima")};
        case PurgeStep::PurchaseReturns:
            return {QStringLiteral(" Proses Penghapusan Data Retur Pembelian ..."),
                    QStringLiteral("Data retur pembelian sampai dengan tanggal tersebut sudah dihapus!"),
                    QStringLiteral(" Proses Hapus tidak berhasil.... "), QStringLiteral("Data retur pembelian")};
        case PurgeStep::SettledPayables:
            return {QStringLiteral(" Proses Penghapusan Data Hutang yang sudah lunas ..."),
                    QStringLiteral("Data hutang yang sudah lunas sudah dihapus!"),
                    QStringLiteral(" Proses Hapus tidak berhasil .... "),
                    QStringLiteral("Data hutang yang sudah lunas")};
        case PurgeStep::CashierSales:
            return {QStringLiteral(" Proses Penghapusan Data Transaksi Penjualan Brantolex Cashier  ..."),
                    QStringLiteral("Data transaksi pejualan kasir sampai dengan tanggal tersebut sudah dihapus!"),
                    QStringLiteral(" Proses Hapus Data Transaksi Penjualan Brantolex Cashier Tidak berhasil .... "),
                    QStringLiteral("Data transaksi penjualan kasir yang sudah diimport")};
        case PurgeStep::CashierHistory:
            return {QStringLiteral(" Proses Penghapusan Data Histori Penjualan Brantolex Cashier  ..."),
                    QStringLiteral("Data history penjualan kasir sampai dengan tanggal tersebut sudah di hapus!"),
                    QStringLiteral(" Proses Hapus Data Histori Penjualan Brantolex Cashier tidak berhasil.... "),
                    QStringLiteral("Data history penjualan kasir")};
        case PurgeStep::StockCard:
            return {QStringLiteral(" Proses Penghapusan Data Kartu Persediaan  ..."),
                    QStringLiteral("Data kartu persediaan sampai dengan tanggal tersebut sudah dihapus!"),
                    QStringLiteral(" Proses hapus tidak berhasil.... "), QStringLiteral("Data kartu persediaan")};
        case PurgeStep::CashBank:
            return {QStringLiteral(" Proses Penghapusan Data Transaksi Kas Bank ..."),
                    QStringLiteral("Data transaksi kas bank sampai dengan tanggal tersebut sudah dihapus!"),
                    QStringLiteral(" Proses Hapus tidak berhasil .... "), QStringLiteral("Data transaksi kas bank")};
    }
    return {};
}

QString purgeNothingText() { return QStringLiteral("Data sudah dihapus!"); }

QString purgeKeptText(PurgeStep step, int kept) {
    const QString n = QString::number(kept);
    switch (step) {
        case PurgeStep::Sales:
            return QStringLiteral(
                       "%1 penjualan yang masih punya retur sesudah tanggal tersebut, atau pengiriman order yang "
                       "belum selesai dikirim, tidak dihapus.")
                .arg(n);
        case PurgeStep::DeliveredSalesOrders:
            return QStringLiteral(
                       "%1 order penjualan yang masih punya pengiriman sesudah tanggal tersebut tidak dihapus.")
                .arg(n);
        case PurgeStep::SalesReturns:
            return QStringLiteral("%1 retur penjualan yang penjualannya tidak dihapus juga tidak dihapus.").arg(n);
        case PurgeStep::Purchases:
            return QStringLiteral(
                       "%1 pembelian yang masih punya retur sesudah tanggal tersebut, atau penerimaan order yang "
                       "belum selesai diterima, tidak dihapus.")
                .arg(n);
        case PurgeStep::ReceivedPurchaseOrders:
            return QStringLiteral(
                       "%1 order pembelian yang masih punya penerimaan sesudah tanggal tersebut tidak dihapus.")
                .arg(n);
        case PurgeStep::PurchaseReturns:
            return QStringLiteral("%1 retur pembelian yang pembeliannya tidak dihapus juga tidak dihapus.").arg(n);
        default: return {};
    }
}

PurgeResult purgeStep(Database& db, PurgeStep step, const QDate& cutOff, const PurgeProgressFn& progress) {
    requireRight(db, Action::PurgeStep);
    const PurgeStepTexts texts = purgeStepTexts(step);
    if (!cutOff.isValid())
        throw ValidationError(QStringLiteral("Tanggal batas belum diisi !"), QStringLiteral("Pesan"));
    const QString day = cutOff.toString(Qt::ISODate);
    // Every record of the step up to the cut-off goes at once: the clerk
    // agrees first (one answer for the cut-off holds for a run of steps).
    const QString key = QStringLiteral("purge:") + day;
    if (!agreed(key))
        throw AgreementNeeded(key,
                              QStringLiteral("%1 sampai dengan tanggal %2 akan dihapus dari database dan tidak "
                                             "bisa dikembalikan.\r\nLanjutkan penghapusan ?")
                                  .arg(texts.what, showDate(cutOff)),
                              QStringLiteral("Data tidak dihapus."));
    PurgeResult result;
    try {
        LockedSave save(db);
        for (const Family& f : familiesOf(step)) {
            const QString header = latin(f.header);
            if (!tableExists(db, header)) continue;
            QString where = QStringLiteral("h.%1 <= ?").arg(latin(f.dateColumn));
            if (step == PurgeStep::CashierSales) {
                result.keptNotImported =
                    db.scalar(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSI h WHERE %1 AND %2")
                                  .arg(where, QString::fromLatin1(kNotImported)),
                              {day})
                        .toInt();
                where += QStringLiteral(" AND NOT %1").arg(QString::fromLatin1(kNotImported));
            } else if (f.condition) {
                where += QStringLiteral(" AND ") + latin(f.condition);
            }
            // The cut-off, and again for what keeps a row it chooses.
            QVariantList bound{day};
            QString keep;
            const std::optional<Keep> kept = keepOf(step);
            if (kept && std::all_of(kept->reads.begin(), kept->reads.end(),
                                    [&](const QString& table) { return tableExists(db, table); })) {
                keep = QStringLiteral(" AND NOT (%1)").arg(kept->condition);
                QVariantList keptBound = bound;
                for (qsizetype i = kept->condition.count(QLatin1Char('?')); i > 0; --i) keptBound << day;
                result.keptTogether += db.scalar(QStringLiteral("SELECT count(*) FROM %1 h WHERE %2 AND %3")
                                                     .arg(header, where, kept->condition),
                                                 keptBound)
                                           .toInt();
                where += keep;
                bound = keptBound;
            }
            const QString chosen = QStringLiteral("FROM %1 h WHERE %2").arg(header, where);
            const int headers = db.scalar(QStringLiteral("SELECT count(*) %1").arg(chosen), bound).toInt();
            if (headers == 0) continue;
            // A settled VAT month it moves is asked about before anything goes.
            if (const std::vector<QDate> days = purgedVatDays(db, step, chosen, bound);
                !days.empty() && purgeVatQuestion())
                purgeVatQuestion()(db, days, QStringLiteral("%1 sampai dengan %2").arg(texts.what, showDate(cutOff)));
            PurgeProgress shown;
            shown.caption = f.caption ? latin(f.caption) : texts.progress;
            shown.total = headers;
            shown.header =
                db.scalar(QStringLiteral("SELECT max(h.%1) %2").arg(latin(f.headerShown), chosen), bound).toString();
            const bool hasLines = f.lines && tableExists(db, latin(f.lines));
            if (hasLines) {
                const QString linesOf = QStringLiteral("FROM %1 WHERE %2 IN (SELECT h.%3 %4)")
                                            .arg(latin(f.lines), latin(f.lineKey), latin(f.headerKey), chosen);
                shown.line =
                    db.scalar(QStringLiteral("SELECT max(%1) %2").arg(latin(f.lineShown), linesOf), bound).toString();
                result.lines += db.execAffected(QStringLiteral("DELETE %1").arg(linesOf), bound);
                if (progress && !progress(shown)) throw RuleError(QStringLiteral("Proses dibatalkan."));
            }
            purgeKeyedRecords(db, step, QStringLiteral("SELECT h.%1 %2").arg(latin(f.headerKey), chosen), bound);
            // The header table's own alias is not allowed in every engine's DELETE: select by key instead.
            const int deleted =
                !keep.isEmpty()
                    ? db.execAffected(QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT h.%2 %3)")
                                          .arg(header, latin(f.headerKey), chosen),
                                      bound)
                    : db.execAffected(
                          QStringLiteral("DELETE FROM %1 WHERE %2 <= ?%3")
                              .arg(header, latin(f.dateColumn),
                                   step == PurgeStep::CashierSales
                                       ? QStringLiteral(" AND NOT %1")
                                             .arg(QString::fromLatin1(kNotImported)
                                                      .replace(QLatin1String("h."), header + QLatin1Char('.')))
                                       : (f.condition ? QStringLiteral(" AND ") +
                                                            latin(f.condition)
                                                                .replace(QLatin1String("h."), header + QLatin1Char('.'))
                                                      : QString())),
                          {day});
            result.headers += deleted;
            shown.done = deleted;
            if (progress && !progress(shown)) throw RuleError(QStringLiteral("Proses dibatalkan."));
        }
        save.commit();
    } catch (const AgreementNeeded&) {
        throw;  // asked, nothing written
    } catch (const AppError& e) {
        throw RuleError(QStringLiteral("%1\r\n%2").arg(texts.failed, e.text()));
    }
    return result;
}

}  // namespace bx
