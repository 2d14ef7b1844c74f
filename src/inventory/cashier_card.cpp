#include "inventory/cashier_card.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "masterdata/item_units.h"
#include "masterdata/stock_card.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <QSqlQuery>
#include <cmath>
#include <exception>
#include <vector>

namespace bx {
namespace {

// Lines carded in one transaction; each has its own savepoint.
constexpr int kCashierBatch = 200;

struct CashierLine {
    qint64 id = 0;
    QString nota;  // KD_TRANSAKSI
    QString kode;
    QString nama;
    double jumlah = 0;
    QString satuan;
    double harga = 0;
    double sisa = 0;
    QString waktu;
};

QString lineCaption(const CashierLine& line) {
    return QStringLiteral("%1 - %2 (%3)").arg(line.nota, line.kode, line.nama);
}

// Claims the line for this run: "b" to `status` by one conditional update.
// False when another run took it meanwhile.
bool claimCashierLine(Database& db, qint64 id, const QString& status) {
    return db.execAffected(QStringLiteral("UPDATE TDL_DETAILTRANSAKSI SET status = ? WHERE ID = ? AND status = 'b'"),
                           {status, id}) == 1;
}

// One line inside its savepoint: adds to `run` what became of it.
void cardCashierLine(Database& db, const CashierLine& line, CashierCardRun& run) {
    const QVariantList item = db.firstRow(
        QStringLiteral("SELECT kode, nama, nunit, bunit, konversi FROM barang WHERE kode = ?"), {line.kode});
    if (item.isEmpty()) {
        if (claimCashierLine(db, line.id, QStringLiteral("x")))
            run.deletedItems << QStringLiteral("Barang dengan kode : ") + line.kode.toUpper() +
                                    QStringLiteral(", nama : ") + line.nama.toUpper() +
                                    QStringLiteral(" sudah dihapus!");
        return;
    }
    const QVariantList sale = db.firstRow(
        QStringLiteral("SELECT TGL_TRANSAKSI, pelanggan FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?"), {line.nota});
    const QDate tanggal = sale.isEmpty() ? QDate() : fromIsoDate(sale[0].toString().left(10));
    if (!tanggal.isValid()) {
        run.notCarded << lineCaption(line) + QStringLiteral(": nota penjualan tidak ditemukan");
        return;
    }
    CardItem card{item[0].toString(), item[1].toString(), item[2].toString(), item[3].toString(), item[4].toDouble()};
    // The unit as the cashier program wrote it, read as every unit is.
    const bool big = isBigUnit(line.satuan, card.nunit, card.bunit);
    if (!big && !isSmallUnit(line.satuan, card.nunit)) {
        run.notCarded << lineCaption(line) + QStringLiteral(": satuan %1 bukan satuan barang ini").arg(line.satuan);
        return;
    }
    if (!std::isfinite(line.jumlah) || !std::isfinite(line.harga) || !std::isfinite(line.sisa)) {
        run.notCarded << lineCaption(line) + QStringLiteral(": jumlah, harga atau sisa stok bukan angka");
        return;
    }
    if (!claimCashierLine(db, line.id, QStringLiteral("s"))) return;  // carded by another run

    card.kode = line.kode;
    StockMovement movement;
    movement.kode = line.kode;
    movement.tanggal = tanggal;
    movement.noRef = line.nota;
    movement.party = sale[1].toString();
    // A return at the till comes as a line of negative quantity: goods coming
    // back, an incoming movement of its size.
    const bool returned = line.jumlah < 0;
    movement.quantity = std::abs(line.jumlah);
    movement.bigUnit = big;
    movement.price = line.harga;
    movement.direction = returned ? StockDirection::In : StockDirection::Out;
    // The till sells from the shop window, and lowered its stock when it rang
    // the sale up: the row is the shop window's, so that a count of a day
    // before it takes the sale back from there.
    const std::vector<StockCardRow> rows = writeStockCard(
        db, {DeliveredLine{movement, card, 0, DeliveredFigures{line.sisa, line.waktu, line.satuan, line.nama},
                           StockPlace::ShopWindow}});
    if (returned)
        db.run(QStringLiteral("UPDATE barang SET masuk = coalesce(masuk, 0) + ? WHERE kode = ?"),
               {rows.front().masuk, line.kode});
    else
        db.run(QStringLiteral("UPDATE barang SET keluar = coalesce(keluar, 0) + ? WHERE kode = ?"),
               {rows.front().keluar, line.kode});
    ++run.carded;
}

}  // namespace

CashierCardRun cardCashierLines(Database& db, const std::function<void(int, int)>& progress) {
    return cardCashierLines(db, [&progress](const QString& nota, int done, int total) {
        // Before each line but the first, and once at the end: (1, n) .. (n, n).
        if (progress && (nota.isEmpty() || done > 0)) progress(done, total);
    });
}

CashierCardRun cardCashierLines(Database& db, const std::function<void(const QString&, int, int)>& step) {
    requireRight(db, Action::CardCashierLines);
    std::vector<CashierLine> lines;
    db.eachRow(QStringLiteral("SELECT ID, KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, sisa, waktu "
                              "FROM TDL_DETAILTRANSAKSI WHERE status = 'b' ORDER BY ID"),
               {}, [&lines](const QSqlQuery& q) {
                   lines.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString().trimmed(),
                                    q.value(3).toString(), q.value(4).toDouble(), q.value(5).toString(),
                                    q.value(6).toDouble(), q.value(7).toDouble(), q.value(8).toString()});
               });
    // Every waiting line moves its item's stock at once: the clerk agrees
    // first to these lines (another line waiting meanwhile asks again).
    if (!lines.empty()) {
        QStringList items;
        for (const CashierLine& l : lines)
            if (!items.contains(l.kode, Qt::CaseInsensitive)) items << l.kode;
        const QString key = QStringLiteral("cashier-card:%1:%2").arg(lines.size()).arg(lines.back().id);
        if (!agreed(key))
            throw AgreementNeeded(
                key,
                QStringLiteral("%1 baris transaksi kasir (%2 barang) akan dicatat di kartu persediaan "
                               "dan mengubah stok barangnya.\r\nLanjutkan update kartu ?")
                    .arg(lines.size())
                    .arg(items.size()),
                QStringLiteral("Kartu persediaan tidak diubah."));
    }
    CashierCardRun run;
    run.pending = static_cast<int>(lines.size());
    const int total = run.pending;
    QStringList goneCodes;  // item codes already reported gone in this run
    for (int start = 0; start < total; start += kCashierBatch) {
        UnitOfWork work(db);
        const int end = std::min(total, start + kCashierBatch);
        for (int i = start; i < end; ++i) {
            const CashierLine& line = lines[static_cast<size_t>(i)];
            if (step) step(line.nota, i, total);
            CashierCardRun lineRun;
            // A line's failure is undone alone; one that ended the whole
            // transaction (a full disk) comes back out of rollbackToSavepoint
            // and stops the run, told as any save tells it.
            db.savepoint();
            try {
                cardCashierLine(db, line, lineRun);
                db.releaseSavepoint();
            } catch (const AppError& e) {
                db.rollbackToSavepoint();
                lineRun = {};
                lineRun.notCarded << lineCaption(line) + QStringLiteral(": ") + e.text();
            } catch (const std::exception&) {
                db.rollbackToSavepoint();
                lineRun = {};
                lineRun.notCarded << lineCaption(line) + QStringLiteral(
                                                             ": baris ini tidak dapat dicatat di kartu "
                                                             "persediaan");
            }
            // What a line adds counts only once its savepoint stands.
            run.carded += lineRun.carded;
            if (!lineRun.deletedItems.isEmpty() && !goneCodes.contains(line.kode, Qt::CaseInsensitive)) {
                goneCodes << line.kode;
                run.deletedItems << lineRun.deletedItems;
            }
            run.notCarded << lineRun.notCarded;
        }
        work.commit();
    }
    if (step && total > 0) step(QString(), total, total);
    return run;
}

QString cashierCardEndText(const CashierCardRun& run) {
    if (run.nothingPending()) return QStringLiteral("Semua data sudah di-Update!");
    if (run.complete()) return QStringLiteral("Proses Update Selesai !");
    return QStringLiteral("Baris kasir berikut belum masuk kartu dan tetap menunggu (%1 dari %2):\n")
               .arg(run.notCarded.size())
               .arg(run.pending) +
           run.notCarded.join(QLatin1Char('\n'));
}

}  // namespace bx
