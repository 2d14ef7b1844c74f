#include "receivables/vouchers.h"

#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "core/report_scratch.h"
#include "core/save_runner.h"
#include "ledger/journal.h"
#include "ledger/posting.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "reports/report_period.h"

#include <QSqlQuery>
#include <cmath>
#include <functional>

namespace bx {

namespace {

const QString kVoucherRef = QStringLiteral("VC");

struct VoucherAccounts {
    LinkedAccount bvc;  // the expense of vouchers given
    LinkedAccount vch;  // where vouchers given wait until spent
};

[[noreturn]] void refuseVoucherRun() { throw ValidationError(kVoucherFailure, QString(), MessageIcon::Warning); }

// A customer of the run that is not (or no longer) on file: named, so the
// refusal does not send the user to the account links.
[[noreturn]] void refuseUnknownVoucherCustomer(const VoucherCustomer& customer) {
    const QString kode = customer.kode.trimmed();
    if (kode.isEmpty()) throw ValidationError(QStringLiteral("Kode pelanggan belum diisi !"));
    throw ValidationError(QStringLiteral("Pelanggan %1 tidak ditemukan !").arg(kode));
}

// The "bvc" and "vch" rows naming detail accounts of the chart, and a
// current-year profit account ("rl"): every voucher run needs all three,
// whatever its amount.
VoucherAccounts requireVoucherAccounts(Database& db) {
    VoucherAccounts accounts;
    const auto link = [&db](const QString& kode) {
        const LinkedAccount row = voucherLink(db, kode);
        const std::optional<LinkedAccount> chart = detailAccountOf(db, row.perkiraan);
        if (!chart) refuseVoucherRun();
        return LinkedAccount{chart->perkiraan, row.deskripsi.trimmed().isEmpty() ? chart->deskripsi : row.deskripsi};
    };
    accounts.bvc = link(QStringLiteral("bvc"));
    accounts.vch = link(QStringLiteral("vch"));
    if (!detailAccountOf(db, currentYearProfitAccount(db))) refuseVoucherRun();
    return accounts;
}

// A failure under the lock reaches the screen as it is, without a title of
// its own where the run gives none.
const SaveFailure kVoucherSaveFailure{QString(), QString(), true, false, true};

// The customer's balance moved by `delta` (or set to 0 with `reset`), read
// back, and its movement stored; returns the balance after it.
double moveBalance(Database& db, const VoucherCustomer& customer, const QString& nomor, const QString& tanggal,
                   const QString& ket, double delta) {
    const int changed =
        db.execAffected(QStringLiteral("UPDATE pelanggan SET voucher = COALESCE(voucher, 0) + ? WHERE kode = ?"),
                        {delta, customer.kode});
    if (changed != 1) refuseUnknownVoucherCustomer(customer);
    const double sisa =
        db.scalar(QStringLiteral("SELECT voucher FROM pelanggan WHERE kode = ?"), {customer.kode}).toDouble();
    db.run(QStringLiteral("INSERT INTO voucher (nomor, tanggal, kode_pelanggan, nama_pelanggan, ket, mutasi, sisa) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {nomor, tanggal, customer.kode, customer.nama, ket, delta, sisa});
    return sisa;
}

// One voucher run: `deltas` (called inside the transaction, one per customer)
// give each movement; the journal carries the size of their sum.
// A sum of 0 writes the movements under a "GL" number of their own and no
// journal.
VoucherRun runVoucherJournal(Database& db, const std::vector<VoucherCustomer>& customers, const QDate& tanggal,
                             const QString& userId, const QString& keterangan, const QString& ket,
                             const std::function<std::vector<double>(Database&)>& deltas) {
    checkDocumentDates(tanggal, QDate(), false);
    for (const VoucherCustomer& c : customers)
        if (c.kode.trimmed().isEmpty()) refuseUnknownVoucherCustomer(c);
    const VoucherAccounts accounts = requireVoucherAccounts(db);
    VoucherRun run;
    runLockedSave(db, kVoucherSaveFailure, [&](Database& save) {
        // Every customer on file before anything is written.
        for (const VoucherCustomer& c : customers)
            if (save.firstRow(QStringLiteral("SELECT kode FROM pelanggan WHERE kode = ?"), {c.kode}).isEmpty())
                refuseUnknownVoucherCustomer(c);
        const std::vector<double> moves = deltas(save);
        double total = 0;
        for (double m : moves) total += m;
        const QString day = isoDate(tanggal);
        if (moneyIsZero(total)) {
            run.nomor = allocateDocNumberIn(save, QStringLiteral("GL"), QStringLiteral("hjurnal"),
                                            QStringLiteral("nomor"), userId);
        } else {
            JournalWriter journal(save, documentJournal(tanggal, kVoucherRef, keterangan, std::abs(total),
                                                        journal_kind::General, userId));
            run.nomor = journal.nomor();
            run.journal = true;
            // A rise of the balances debits "bvc" and credits "vch"; a fall
            // (the reset, a negative top-up) the reverse, debit line first.
            if (total > 0) {
                addSigned(journal, accounts.bvc, total);
                addSigned(journal, accounts.vch, -total);
            } else {
                addSigned(journal, accounts.vch, -total);
                addSigned(journal, accounts.bvc, total);
            }
            journal.finish();
        }
        run.total = std::abs(total);
        run.balances.reserve(customers.size());
        for (size_t i = 0; i < customers.size(); ++i)
            run.balances.push_back(moveBalance(save, customers[i], run.nomor, day, ket, moves[i]));
    });
    return run;
}

}  // namespace

LinkedAccount voucherLink(Database& db, const QString& kode) {
    const QVariantList row =
        db.firstRow(QStringLiteral("SELECT nomor, deskripsi FROM penghubung1 WHERE kode = ?"), {kode});
    if (row.isEmpty()) return {};
    return {row[0].toString().trimmed(), row[1].toString()};
}

VoucherRun topUpVoucher(Database& db, const VoucherCustomer& customer, double amount, const QDate& tanggal,
                        const QString& userId) {
    checkAmount(amount, QStringLiteral("Nilai voucher"), true);
    return runVoucherJournal(db, {customer}, tanggal, userId,
                             QStringLiteral("Tambah Voucher: ") + customer.kode.trimmed(), voucher_kind::TopUp,
                             [amount](Database&) { return std::vector<double>{amount}; });
}

VoucherRun postVouchers(Database& db, const std::vector<VoucherCustomer>& customers, double nominal,
                        const QDate& tanggal, const QString& userId) {
    checkAmount(nominal, QStringLiteral("Nominal Voucher"), true);
    if (moneyIsZero(nominal))
        throw ValidationError(
            QStringLiteral("Nominal Penambahan Voucher tidak boleh Rp 0,- ! , ulangi proses dari awal "));
    return runVoucherJournal(
        db, customers, tanggal, userId, QStringLiteral("Posting Voucher"), voucher_kind::Posting,
        [&customers, nominal](Database&) { return std::vector<double>(customers.size(), nominal); });
}

VoucherRun resetVouchers(Database& db, const std::vector<VoucherCustomer>& customers, const QDate& tanggal,
                         const QString& userId) {
    // Each balance as stored now, read inside the transaction: the reset takes
    // back exactly what the customer holds, whatever changed since the list.
    return runVoucherJournal(db, customers, tanggal, userId, QStringLiteral("Reset Saldo Voucher"), voucher_kind::Reset,
                             [&customers](Database& save) {
                                 const QString read = QStringLiteral(
                                                          "SELECT COALESCE(voucher, 0) FROM pelanggan "
                                                          "WHERE kode = ?") +
                                                      save.lockRowsClause();
                                 std::vector<double> moves;
                                 moves.reserve(customers.size());
                                 for (const VoucherCustomer& c : customers) {
                                     const QVariant stored = save.scalar(read, {c.kode});
                                     if (!stored.isValid()) refuseUnknownVoucherCustomer(c);
                                     moves.push_back(-stored.toDouble());
                                 }
                                 return moves;
                             });
}

QStringList voucherSalesmen(Database& db) {
    QStringList names;
    db.eachRow(QStringLiteral("SELECT DISTINCT nama_sales FROM pelanggan WHERE status2 = 'a' AND nama_sales IS NOT "
                              "NULL ORDER BY nama_sales"),
               {}, [&names](const QSqlQuery& q) { names << q.value(0).toString(); });
    return names;
}

std::vector<VoucherListRow> fillVoucherList(Database& db, const QString& userId, const QString& salesman,
                                            double nominal) {
    std::vector<QVariantMap> rows;
    QString sql =
        QStringLiteral("SELECT kode, nama, nama_sales, COALESCE(voucher, 0) FROM pelanggan WHERE status2 = 'a'");
    QVariantList params;
    if (!salesman.isEmpty()) {
        sql += QStringLiteral(" AND nama_sales = ?");
        params << salesman;
    }
    sql += QStringLiteral(" ORDER BY kode");
    db.eachRow(sql, params, [&rows, nominal](const QSqlQuery& q) {
        const double saldo = q.value(3).toDouble();
        QVariantMap row;
        row.insert(QStringLiteral("t1"), q.value(0).toString());
        row.insert(QStringLiteral("t2"), q.value(1).toString());
        row.insert(QStringLiteral("t3"), q.value(2).toString());
        row.insert(QStringLiteral("n1"), saldo);
        row.insert(QStringLiteral("n2"), nominal);
        row.insert(QStringLiteral("n3"), saldo + nominal);
        rows.push_back(std::move(row));
    });
    reports::ScratchTable scratch = reports::ScratchTable::tempReport(db, userId);
    scratch.replace(rows);
    const report::RowSet back = scratch.select({QStringLiteral("t1"), QStringLiteral("t2")});
    std::vector<VoucherListRow> list;
    list.reserve(size_t(back.size()));
    for (int i = 0; i < back.size(); ++i) {
        VoucherListRow r;
        r.id = back.value(i, QStringLiteral("id")).toInt();
        r.kode = back.value(i, QStringLiteral("t1")).toString();
        r.nama = back.value(i, QStringLiteral("t2")).toString();
        r.sales = back.value(i, QStringLiteral("t3")).toString();
        r.saldo = back.value(i, QStringLiteral("n1")).toDouble();
        r.tambah = back.value(i, QStringLiteral("n2")).toDouble();
        r.akhir = back.value(i, QStringLiteral("n3")).toDouble();
        list.push_back(std::move(r));
    }
    return list;
}

VoucherCard voucherCard(Database& db, const QString& kode, const QDate& dari, const QDate& sampai) {
    reports::checkPeriod(dari, sampai);
    VoucherCard card;
    // Both days included: a stored date with a time of day still falls before
    // the day after `sampai`.
    db.eachRow(QStringLiteral("SELECT id, tanggal, nomor, ket, mutasi, sisa FROM voucher WHERE kode_pelanggan = ? "
                              "AND tanggal >= ? AND tanggal < ? ORDER BY tanggal, id"),
               {kode.trimmed(), isoDate(dari), isoDate(sampai.addDays(1))}, [&card](const QSqlQuery& q) {
                   VoucherMovement m;
                   m.id = q.value(0).toLongLong();
                   m.tanggal = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
                   m.nomor = q.value(2).toString();
                   m.ket = q.value(3).toString();
                   m.mutasi = q.value(4).toDouble();
                   m.sisa = q.value(5).toDouble();
                   card.mutasi += m.mutasi;
                   card.rows.push_back(std::move(m));
               });
    if (!card.rows.empty()) card.awal = card.rows.front().sisa - card.rows.front().mutasi;
    card.akhir = card.awal + card.mutasi;
    return card;
}

}  // namespace bx
