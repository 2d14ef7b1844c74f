#include "imports/cashier_import.h"

#include "cashbank/voucher.h"
#include "core/action_rights.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/settings.h"
#include "core/user_checks.h"
#include "imports/cashier_day.h"
#include "ledger/journal.h"
#include "ledger/vat_periods.h"
#include "masterdata/parties.h"
#include "masterdata/posting_items.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "sales/sale_receivable.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <cmath>
#include <map>
#include <vector>

namespace bx {

namespace {

struct CashierImportLine {
    QString kode, nama, satuan;
    double jumlah = 0, harga = 0, ppn = 0, hpp = 0;
    QString status;
};

struct CashierImportSale {
    QString kode;
    QString tanggal;
    QString kdPelanggan, pelanggan, caraBayar, sales;
    double total = 0, pembayaran = 0, dibayar = 0, kembali = 0, nilaidiscglobal = 0, voucher = 0, ppn = 0, hpp = 0;
    std::vector<CashierImportLine> lines;
};

// The accounts of one item as the two journals need them.
struct CashierItemAccounts {
    QString revenue, revenueName, cost, costName, stock, stockName;
};

// The linking rows of the cashier program and the refusal of each.
struct CashierLink {
    const char* kode;
    const char* refusal;
};
constexpr CashierLink kCashierLinks[] = {
    {"kas", "Ada masalah pada setup Kas Kecil di Brantolex Cashier !"},
    {"dsk", "Ada masalah pada setup Diskon di Brantolex Cashier!"},
    {"dbt", "Ada masalah pada setup Akun Debit di Brantolex Cashier !"},
    {"krd", "Ada masalah pada setup Akun Kredit di Brantolex Cashier!"},
    {"lln", "Ada masalah pada setup Akun Lain-lain di Brantolex Cashier !"},
    {"ppn", "Ada masalah pada setup Akun PPN di Brantolex Cashier !"},
    {"vch", "Ada masalah pada setup Akun Voucher di Brantolex Cashier !"},
};

// The payment ways the cashier program writes: paid by one of four means, or
// owed ("Hutang"). Any other is a sale the journals cannot place.
constexpr const char* kCashierPaymentWays[] = {"Kas", "Hutang", "Debit", "Kredit", "Lain-lain"};

bool cashierPaymentWayKnown(const QString& caraBayar) {
    for (const char* way : kCashierPaymentWays)
        if (caraBayar.trimmed().compare(QLatin1String(way), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool cashierPaidByMeans(const QString& caraBayar) {
    for (const char* means : {"Kas", "Debit", "Kredit", "Lain-lain"})
        if (caraBayar.compare(QLatin1String(means), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The payment role of a sale's means: "kas", "dbt", "krd", "lln"; empty for another.
QString cashierPaymentRole(const QString& caraBayar) {
    static const std::pair<const char*, const char*> roles[] = {
        {"Kas", "kas"}, {"Debit", "dbt"}, {"Kredit", "krd"}, {"Lain-lain", "lln"}};
    for (const auto& r : roles)
        if (caraBayar.compare(QLatin1String(r.first), Qt::CaseInsensitive) == 0) return QString::fromLatin1(r.second);
    return {};
}

// The sales the import takes: the day's live sales still "b" (only the
// closed ones under the closing rule), the balanced ones only when asked.
std::vector<CashierImportSale> takenCashierSales(Database& db, const QDate& day, bool balancedOnly) {
    QString sql = QStringLiteral(
        "SELECT KD_TRANSAKSI, TGL_TRANSAKSI, kd_pelanggan, pelanggan, cara_bayar, total, pembayaran, Dibayar, "
        "KEMBALI, nilaidiscglobal, voucher, ppn, hpp, KD_SALES FROM TBL_TRANSAKSI WHERE TGL_TRANSAKSI = ? AND status = "
        "'b'");
    if (balancedOnly) sql += QStringLiteral(" AND status2 = 'a'");
    if (settingOn(db, QStringLiteral("closing"))) sql += QStringLiteral(" AND closing = 's'");
    sql += QStringLiteral(" ORDER BY KD_TRANSAKSI");
    std::vector<CashierImportSale> sales;
    QHash<QString, size_t> byCode;
    db.eachRow(sql, {isoDate(day)}, [&](const QSqlQuery& q) {
        CashierImportSale s;
        s.kode = q.value(0).toString();
        s.tanggal = q.value(1).toString();
        s.kdPelanggan = q.value(2).toString();
        s.pelanggan = q.value(3).toString();
        s.caraBayar = q.value(4).toString();
        s.total = q.value(5).toDouble();
        s.pembayaran = q.value(6).toDouble();
        s.dibayar = q.value(7).toDouble();
        s.kembali = q.value(8).toDouble();
        s.nilaidiscglobal = q.value(9).toDouble();
        s.voucher = q.value(10).toDouble();
        s.ppn = q.value(11).toDouble();
        s.hpp = q.value(12).toDouble();
        s.sales = q.value(13).toString();
        byCode.insert(s.kode.toUpper(), sales.size());
        sales.push_back(std::move(s));
    });
    if (sales.empty()) return sales;
    db.eachRow(QStringLiteral("SELECT d.KD_TRANSAKSI, d.kode, d.nama, d.satuan, d.jumlah_barang, d.harga_barang, "
                              "d.ppn, d.hpp, d.status FROM TDL_DETAILTRANSAKSI d JOIN TBL_TRANSAKSI t "
                              "ON t.KD_TRANSAKSI = d.KD_TRANSAKSI WHERE t.TGL_TRANSAKSI = ? ORDER BY d.ID"),
               {isoDate(day)}, [&](const QSqlQuery& q) {
                   const auto found = byCode.constFind(q.value(0).toString().toUpper());
                   if (found == byCode.constEnd()) return;
                   sales[*found].lines.push_back({q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                                  q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble(),
                                                  q.value(7).toDouble(), q.value(8).toString()});
               });
    return sales;
}

// Refuses the import while a line of the taken sales is not yet on the stock
// card, naming every such line.
void refuseLinesNotCarded(const std::vector<CashierImportSale>& sales, const QString& title) {
    QStringList waiting;
    for (const CashierImportSale& s : sales)
        for (const CashierImportLine& l : s.lines)
            if (l.status.compare(QLatin1String("b"), Qt::CaseInsensitive) == 0)
                waiting << QStringLiteral("%1 - %2 (%3)").arg(s.kode, l.kode, l.nama);
    if (waiting.isEmpty()) return;
    throw ValidationError(QStringLiteral("Pastikan Anda sudah melakukan update kartu terlebih dahulu!\n"
                                         "Baris kasir yang belum masuk kartu:\n%1")
                              .arg(waiting.join(QLatin1Char('\n'))),
                          title);
}

// Signed amounts per account, in the order the accounts first come: a
// return at the till (a line of negative quantity) takes back from its
// account what the day's sales give it, and the journal carries the net.
class AccountNet {
public:
    void add(const QString& account, const QString& name, double amount) {
        const QString key = account.trimmed().toLower();
        auto found = m_at.constFind(key);
        if (found == m_at.constEnd()) {
            found = m_at.insert(key, m_rows.size());
            m_rows.push_back({account, name, 0});
        }
        m_rows[*found].amount += amount;
    }
    struct Row {
        QString account, name;
        double amount = 0;
    };
    const std::vector<Row>& rows() const { return m_rows; }

private:
    QHash<QString, size_t> m_at;
    std::vector<Row> m_rows;
};

// What the day's documents and journals will hold, checked as typed amounts
// are, each refusal naming the sale and its item: a line's value and cost,
// a sale's total and the day's sums of values, costs and totals.
void checkCashierAmounts(const std::vector<CashierImportSale>& sales) {
    double values = 0, costs = 0, totals = 0;
    for (const CashierImportSale& s : sales) {
        totals += checkAmountSize(s.total, QStringLiteral("Total penjualan kasir %1").arg(s.kode));
        for (const CashierImportLine& l : s.lines) {
            const QString at = QStringLiteral(" barang %1 pada penjualan kasir %2").arg(l.kode, s.kode);
            values += checkAmountSize(l.harga * l.jumlah, QStringLiteral("Nilai") + at);
            costs += checkAmountSize(l.hpp, QStringLiteral("Harga pokok") + at);
        }
    }
    checkAmountSize(totals, QStringLiteral("Total penjualan kasir hari ini"));
    checkAmountSize(values, QStringLiteral("Total nilai barang penjualan kasir hari ini"));
    checkAmountSize(costs, QStringLiteral("Total harga pokok penjualan kasir hari ini"));
}

// The day's sums the payment, discount, voucher and VAT lines carry.
struct CashierDaySums {
    std::map<QString, double> payments;  // by role, in role order of the journal
    double paymentsTotal = 0, discount = 0, voucher = 0, ppn = 0;
};

CashierDaySums cashierDaySums(const std::vector<CashierImportSale>& sales) {
    CashierDaySums sums;
    for (const CashierImportSale& s : sales) {
        sums.discount += s.nilaidiscglobal;
        sums.voucher += s.voucher;
        sums.paymentsTotal += s.pembayaran;
        sums.ppn += s.ppn;
        const QString role = cashierPaymentRole(s.caraBayar);
        if (!role.isEmpty()) sums.payments[role] += s.pembayaran;
    }
    return sums;
}

// The line's revenue: gross unless the settings take its VAT out.
double cashierLineRevenue(const CashierImportLine& l, bool grossOfVat) {
    const double value = l.harga * l.jumlah;
    if (moneyIsZero(l.ppn) || grossOfVat) return value;
    return value - l.ppn;
}

// What a sale leaves owing on its customer's account: the customer's debit
// less any credit the sales journal gives it. Above 0 it is an open item.
double cashierSaleOwing(const CashierImportSale& s) {
    const CashierCustomerAmounts c = cashierCustomerAmounts(s.caraBayar, s.total, s.pembayaran, s.dibayar, s.kembali);
    return roundMoney(c.debit - c.credit);
}

struct CashierCustomer {
    QString perkiraan, deskripsi;  // the receivable account
    QString nama;                  // the customer's name as the master keeps it
    int termin = 0;                // credit terms in days
};

// Everything the day's journals will need, each problem named once.
struct CashierSetup {
    QHash<QString, std::pair<QString, QString>> links;  // role -> account, name
    QHash<QString, CashierCustomer> customers;          // code (upper)
    QHash<QString, CashierItemAccounts> items;          // code (upper)
};

CashierSetup checkCashierSetup(Database& db, const std::vector<CashierImportSale>& sales, const CashierDaySums& sums) {
    QSet<QString> detail;
    db.eachRow(QStringLiteral("SELECT perkiraan FROM coa WHERE tingkat = 'D'"), {},
               [&detail](const QSqlQuery& q) { detail.insert(q.value(0).toString().trimmed().toLower()); });
    const auto isDetail = [&detail](const QString& account) {
        return !account.trimmed().isEmpty() && detail.contains(account.trimmed().toLower());
    };
    CashierSetup setup;
    QStringList problems;
    const auto problem = [&problems](const QString& text) {
        if (!problems.contains(text)) problems << text;
    };

    // A payment way the cashier program does not write: named with its sales,
    // never left to read as a journal that does not balance.
    QStringList unknownWays;
    QHash<QString, QStringList> salesOfWay;
    for (const CashierImportSale& s : sales) {
        if (cashierPaymentWayKnown(s.caraBayar)) continue;
        if (!salesOfWay.contains(s.caraBayar)) unknownWays << s.caraBayar;
        salesOfWay[s.caraBayar] << s.kode;
    }
    for (const QString& way : unknownWays)
        problem(QStringLiteral("Cara bayar \"%1\" tidak dikenal (yang dikenal: Kas, Hutang, Debit, Kredit, "
                               "Lain-lain) pada penjualan kasir: %2")
                    .arg(way, salesOfWay.value(way).join(QStringLiteral(", "))));

    // The linking roles the day uses.
    QSet<QString> needed;
    for (const auto& [role, amount] : sums.payments)
        if (!moneyIsZero(amount)) needed.insert(role);
    if (!moneyIsZero(sums.discount)) needed.insert(QStringLiteral("dsk"));
    if (!moneyIsZero(sums.voucher)) needed.insert(QStringLiteral("vch"));
    if (!moneyIsZero(sums.ppn)) needed.insert(QStringLiteral("ppn"));
    QHash<QString, std::pair<QString, QString>> rows;
    db.eachRow(QStringLiteral("SELECT kode, nomor, deskripsi FROM penghubung1"), {}, [&rows](const QSqlQuery& q) {
        const QString kode = q.value(0).toString().trimmed().toLower();
        if (!rows.contains(kode)) rows.insert(kode, {q.value(1).toString().trimmed(), q.value(2).toString()});
    });
    for (const CashierLink& link : kCashierLinks) {
        const QString kode = QString::fromLatin1(link.kode);
        if (!needed.contains(kode)) continue;
        const auto row = rows.constFind(kode);
        if (row != rows.constEnd() && row->first.isEmpty())
            problem(QStringLiteral("Masih ada setup penghubung yang kosong !"));
        else if (row == rows.constEnd() || !isDetail(row->first))
            problem(QString::fromUtf8(link.refusal));
        else
            setup.links.insert(kode, *row);
    }

    // The customers that need a line, and every line's item.
    // A sale that leaves something owing opens it as its customer's open
    // item, so its customer must be one the books know: the refusal names
    // the sale.
    QSet<QString> customerCodes;
    QHash<QString, QStringList> owingSales;  // code (upper) -> its sales that leave something owing
    for (const CashierImportSale& s : sales) {
        const CashierCustomerAmounts c =
            cashierCustomerAmounts(s.caraBayar, s.total, s.pembayaran, s.dibayar, s.kembali);
        if (!moneyIsZero(c.debit) || !moneyIsZero(c.credit)) customerCodes.insert(s.kdPelanggan.trimmed());
        const double owing = cashierSaleOwing(s);
        if (owing > 0 && !moneyIsZero(owing))
            owingSales[s.kdPelanggan.trimmed().toUpper()]
                << QStringLiteral("%1 (%2, %3)").arg(s.kode, s.pelanggan.trimmed(), formatStandard(owing));
    }
    for (const QString& kode : customerCodes) {
        const QVariantList c = db.firstRow(
            QStringLiteral("SELECT perkiraan, deskripsi, nama, termin FROM pelanggan WHERE kode = ?"), {kode});
        if (c.isEmpty()) {
            const QStringList owing = owingSales.value(kode.toUpper());
            if (owing.isEmpty())
                problem(QStringLiteral("Pelanggan dengan kode : %1 tidak ditemukan !").arg(kode));
            else
                problem(QStringLiteral("Penjualan kasir yang meninggalkan piutang tanpa pelanggan yang terdaftar "
                                       "(kode pelanggan \"%1\" tidak ditemukan): %2")
                            .arg(kode, owing.join(QStringLiteral(", "))));
        } else if (!isDetail(c[0].toString())) {
            problem(QStringLiteral("Perkiraan piutang pelanggan %1 belum benar !").arg(kode));
        } else {
            setup.customers.insert(kode.toUpper(),
                                   {c[0].toString().trimmed(), c[1].toString(), c[2].toString(), c[3].toInt()});
        }
    }
    for (const CashierImportSale& s : sales)
        for (const CashierImportLine& l : s.lines) {
            const QString key = l.kode.trimmed().toUpper();
            if (setup.items.contains(key)) continue;
            const QVariantList i = db.firstRow(
                QStringLiteral("SELECT perkiraan_pendapatan, deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp, "
                               "perkiraan_barang, deskripsi_barang FROM barang WHERE kode = ?"),
                {l.kode.trimmed()});
            if (i.isEmpty()) {
                problem(QStringLiteral("Barang dengan kode : %1 ,nama : %2 sudah dihapus!")
                            .arg(l.kode.trimmed().toUpper(), l.nama.toUpper()));
                continue;
            }
            if (!isDetail(i[0].toString()) || !isDetail(i[2].toString()) || !isDetail(i[4].toString())) {
                problem(QStringLiteral("Perkiraan pendapatan, HPP atau persediaan barang %1 belum benar !")
                            .arg(l.kode.trimmed()));
                continue;
            }
            setup.items.insert(key, {i[0].toString().trimmed(), i[1].toString(), i[2].toString().trimmed(),
                                     i[3].toString(), i[4].toString().trimmed(), i[5].toString()});
        }
    if (!problems.isEmpty()) throw ValidationError(problems.join(QLatin1Char('\n')));
    return setup;
}

// The sales whose own journal lines do not balance (debits: what stays owing,
// the payment, discount and voucher; credits: the change given back as
// credit, the revenue and the VAT).
QStringList unbalancedCashierSales(const std::vector<CashierImportSale>& sales, bool grossOfVat) {
    QStringList out;
    for (const CashierImportSale& s : sales) {
        const CashierCustomerAmounts c =
            cashierCustomerAmounts(s.caraBayar, s.total, s.pembayaran, s.dibayar, s.kembali);
        double debit = c.debit + s.nilaidiscglobal + s.voucher;
        if (!cashierPaymentRole(s.caraBayar).isEmpty()) debit += s.pembayaran;
        double credit = c.credit + s.ppn;
        for (const CashierImportLine& l : s.lines) credit += cashierLineRevenue(l, grossOfVat);
        if (!moneyEquals(debit, credit)) out << s.kode;
    }
    return out;
}

}  // namespace

bool cashierDayHasUnbalanced(Database& db, const QDate& day) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSI WHERE TGL_TRANSAKSI = ? AND status2 = 't'"),
                     {isoDate(day)})
               .toInt() > 0;
}

CashierCustomerAmounts cashierCustomerAmounts(const QString& caraBayar, double total, double pembayaran, double dibayar,
                                              double kembali) {
    double h = 0, o = 0;
    if (cashierPaidByMeans(caraBayar)) {
        if (!moneyEquals(total, pembayaran)) o = -kembali;
    } else if (caraBayar.compare(QLatin1String("Hutang"), Qt::CaseInsensitive) == 0) {
        h = -kembali;
    }
    CashierCustomerAmounts out;
    if (!moneyEquals(total, pembayaran) && !moneyIsZero(kembali))
        out.debit = kembali < 0 ? h + o : total - pembayaran + h;
    if (!moneyIsZero((dibayar - total) - kembali)) out.credit = dibayar - total;
    return out;
}

CashierPaidPart cashierPaidPart(double total, double pembayaran, double dibayar, double kembali) {
    if (moneyIsZero(kembali)) {
        if (!moneyIsZero(pembayaran)) return {total - pembayaran, pembayaran};
        return {total, 0};
    }
    if (kembali < 0) return {-kembali, dibayar};
    if (total >= 0) return {0, total};
    return {total, 0};
}

CashierImport importCashierDay(Database& db, const CashierImportRequest& r) {
    requireRight(db, Action::ImportCashierDay);
    const QString user = effectiveUser(r.userId);
    const QString pesan = QStringLiteral("Pesan");
    // What the screen checks first, checked here as if no screen had.
    const std::vector<CashierImportSale> before = takenCashierSales(db, r.day, r.balancedOnly);
    refuseLinesNotCarded(before, pesan);
    if (r.remark.trimmed().isEmpty()) throw ValidationError(QStringLiteral("Keterangan harus diisi!"), pesan);
    if (user.isEmpty()) throw ValidationError(QStringLiteral("Belum ada user yang login !"), pesan);
    if (!r.day.isValid() || !r.journalDate.isValid())
        throw ValidationError(QStringLiteral("Tanggal tidak benar !"), pesan);
    const bool grossOfVat = settingValue(db, QStringLiteral("statusppn")) != QLatin1String("n") &&
                            settingValue(db, QStringLiteral("includeppn")) == QLatin1String("n");
    checkCashierSetup(db, before, cashierDaySums(before));
    checkCashierAmounts(before);
    // The day's sales become journals, receivables and vouchers and leave the
    // till at once: the clerk agrees first to this day's sales.
    if (!before.empty()) {
        const QString key = QStringLiteral("cashier-import:%1:%2").arg(isoDate(r.day)).arg(before.size());
        if (!agreed(key))
            throw AgreementNeeded(key,
                                  QStringLiteral("%1 transaksi kasir tanggal %2 akan diimport ke jurnal tanggal %3 dan "
                                                 "dipindah ke history kasir.\r\nLanjutkan import ?")
                                      .arg(before.size())
                                      .arg(showDate(r.day), showDate(r.journalDate)),
                                  QStringLiteral("Transaksi kasir tidak diimport."));
    }

    CashierImport done;
    runLockedSave(db, refusalsPassFailure(pesan, QString()), [&](Database& work) {
        // The sales again, under the lock: another workstation may have taken them.
        const std::vector<CashierImportSale> sales = takenCashierSales(work, r.day, r.balancedOnly);
        // The till's sales with VAT are the output VAT of their month: one
        // already settled changes what was filed.
        std::vector<QDate> vatDays;
        for (const CashierImportSale& s : sales)
            if (!moneyIsZero(s.ppn)) vatDays.push_back(fromIsoDate(s.tanggal.left(10)));
        SettledVatMonthsCheck vat(work, vatDays, QStringLiteral("Penjualan kasir tanggal %1").arg(showDate(r.day)));
        if (sales.empty()) {
            // Balanced ones asked for while others of the day still wait: those were imported.
            const bool othersWait =
                r.balancedOnly &&
                work.scalar(
                        QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSI WHERE TGL_TRANSAKSI = ? AND status = 'b'"),
                        {isoDate(r.day)})
                        .toInt() > 0;
            if (othersWait) {
                // Said with the sales still waiting, so that it is not read as the day done.
                QStringList waiting;
                work.eachRow(QStringLiteral("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI WHERE TGL_TRANSAKSI = ? AND "
                                            "status = 'b' ORDER BY KD_TRANSAKSI"),
                             {isoDate(r.day)}, [&waiting](const QSqlQuery& q) { waiting << q.value(0).toString(); });
                throw ValidationError(QStringLiteral(" Semua data yang balance sudah di import ... \n"
                                                     "Penjualan kasir yang tidak balance belum di import: %1")
                                          .arg(waiting.join(QStringLiteral(", "))),
                                      pesan);
            }
            throw ValidationError(
                QStringLiteral("Penjualan kasir tanggal %1 sudah di import dari komputer lain !").arg(showDate(r.day)),
                pesan);
        }
        refuseLinesNotCarded(sales, pesan);
        const CashierDaySums sums = cashierDaySums(sales);
        const CashierSetup setup = checkCashierSetup(work, sales, sums);
        checkCashierAmounts(sales);
        // Read 500 at a time; named in the day's order.
        QStringList codes, already;
        for (const CashierImportSale& s : sales) codes << s.kode;
        QSet<QString> stored;
        inListBatches(codes, [&](const QString& marks, const QVariantList& values) {
            work.eachRow(QStringLiteral("SELECT nomor FROM hpenjualan WHERE nomor IN (%1)").arg(marks), values,
                         [&](const QSqlQuery& q) { stored.insert(q.value(0).toString().toUpper()); });
        });
        for (const QString& kode : std::as_const(codes))
            if (stored.contains(kode.toUpper())) already << kode;
        if (!already.isEmpty())
            throw ValidationError(
                QStringLiteral("Penjualan kasir berikut sudah ada di daftar penjualan:\n%1").arg(already.join(", ")),
                pesan);
        const QStringList unbalanced = unbalancedCashierSales(sales, grossOfVat);
        if (!unbalanced.isEmpty())
            throw ValidationError(QStringLiteral("Jurnal tidak balance. Penjualan kasir yang tidak balance:\n%1")
                                      .arg(unbalanced.join(", ")),
                                  pesan);

        // The sales as direct sales.
        std::vector<QVariantList> lines;
        for (const CashierImportSale& s : sales) {
            const CashierPaidPart paid = cashierPaidPart(s.total, s.pembayaran, s.dibayar, s.kembali);
            work.run(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, "
                                    "total, ppn, voucher, totals, cara_bayar, tipe, no_ref, piutang, uang_muka, hpp) "
                                    "VALUES (?, ?, 'Penjualan', ?, ?, ?, ?, ?, ?, ?, 'jl', '-', ?, ?, ?)"),
                     {s.kode, s.tanggal, s.kdPelanggan, s.pelanggan, s.total + s.voucher - s.ppn, s.ppn, s.voucher,
                      s.total, s.caraBayar, paid.piutang, paid.uangMuka, s.hpp});
            for (const CashierImportLine& l : s.lines)
                lines.push_back({s.kode, l.kode, l.nama, l.jumlah, l.satuan, l.satuan, l.satuan, l.harga,
                                 l.harga * l.jumlah, 0.0, l.jumlah});
        }
        work.insertRows(QStringLiteral("dpenjualan"),
                        QStringLiteral("nomor, kode, nama, jumlah, satuan, satuan2, satuan3, harga, total, "
                                       "jml_kembali, sisa"),
                        lines);

        // What a sale leaves owing: an open item of its customer, as a
        // back-office sale on credit opens one, due by the customer's terms.
        for (const CashierImportSale& s : sales) {
            const double owing = cashierSaleOwing(s);
            if (owing <= 0 || moneyIsZero(owing)) continue;
            const QString kode = s.kdPelanggan.trimmed();
            const CashierCustomer& customer = setup.customers.value(kode.toUpper());
            markPartyUsed(work, DocumentParty::Customer, kode);
            SaleReceivable receivable;
            receivable.kodePelanggan = kode;
            receivable.namaPelanggan = customer.nama;
            receivable.noRefSale = s.kode;
            receivable.noRefLine = QStringLiteral("-");
            receivable.sales = s.sales;
            receivable.tanggal = fromIsoDate(s.tanggal.left(10));
            receivable.jatuhTempo = dueDateByTerms(receivable.tanggal, customer.termin);
            receivable.keterangan = QStringLiteral("Penjualan");
            receivable.amount = checkAmountSize(owing, QStringLiteral("Piutang penjualan kasir %1").arg(s.kode));
            receivable.userId = user;
            done.receivables << simpanpiutang(work, receivable);
        }

        // The sales journal.
        JournalHeader header;
        header.tanggal = r.journalDate;
        header.noRef = QStringLiteral("Import");
        header.keterangan = r.remark.left(49);
        header.kode = journal_kind::Sales;
        header.userId = user;
        JournalWriter pj(work, header, LineMerge::ByAccount);
        for (const CashierImportSale& s : sales) {
            const CashierCustomerAmounts c =
                cashierCustomerAmounts(s.caraBayar, s.total, s.pembayaran, s.dibayar, s.kembali);
            if (moneyIsZero(c.debit) && moneyIsZero(c.credit)) continue;
            const CashierCustomer& account = setup.customers.value(s.kdPelanggan.trimmed().toUpper());
            if (!moneyIsZero(c.debit)) pj.add({account.perkiraan, account.deskripsi, c.debit, 0});
            if (c.credit > 0) pj.add({account.perkiraan, account.deskripsi, 0, c.credit});
            if (c.credit < 0) pj.add({account.perkiraan, account.deskripsi, -c.credit, 0});
        }
        const auto linkLine = [&](const char* role, double debit) {
            const auto& account = setup.links.value(QString::fromLatin1(role));
            if (debit > 0)
                pj.add({account.first, account.second, debit, 0}, LineMerge::Never);
            else
                pj.add({account.first, account.second, 0, -debit}, LineMerge::Never);
        };
        if (!moneyIsZero(sums.paymentsTotal))
            for (const char* role : {"kas", "dbt", "krd", "lln"}) {
                const auto found = sums.payments.find(QString::fromLatin1(role));
                if (found != sums.payments.end() && !moneyIsZero(found->second)) linkLine(role, found->second);
            }
        if (!moneyIsZero(sums.discount)) linkLine("dsk", sums.discount);
        if (!moneyIsZero(sums.voucher)) linkLine("vch", sums.voucher);
        AccountNet revenue;  // credit
        for (const CashierImportSale& s : sales)
            for (const CashierImportLine& l : s.lines) {
                const CashierItemAccounts& a = setup.items[l.kode.trimmed().toUpper()];
                revenue.add(a.revenue, a.revenueName, cashierLineRevenue(l, grossOfVat));
            }
        for (const AccountNet::Row& row : revenue.rows()) {
            if (row.amount >= 0)
                pj.add({row.account, row.name, 0, row.amount});
            else
                pj.add({row.account, row.name, -row.amount, 0});
        }
        if (!moneyIsZero(sums.ppn)) linkLine("ppn", -sums.ppn);
        done.salesJournal = pj.finish().nomor;

        // The day's cash in the cash book, posted by the journal's "kas" line.
        const auto cash = sums.payments.find(QStringLiteral("kas"));
        done.cash = cash == sums.payments.end() ? 0 : cash->second;
        if (!moneyIsZero(done.cash)) {
            VoucherEntry entry;
            entry.kind = VoucherKind::CashIn;
            entry.tanggal = r.journalDate;
            entry.noRef = done.salesJournal;
            entry.keterangan = QStringLiteral("retail");
            entry.perkiraan = setup.links.value(QStringLiteral("kas")).first;
            entry.deskripsi = setup.links.value(QStringLiteral("kas")).second;
            entry.lines.push_back({QStringLiteral("retail"), QStringLiteral("retail"), done.cash});
            entry.userId = user;
            entry.postJournal = false;
            done.cashVoucher = writeVoucher(work, entry).nomor;
        }

        // The cost of sales, then every sale marked imported. A line the
        // till sent without its cost is named; a day whose cost journal
        // would hold no line stores none (a header of 0 alone would hide it).
        AccountNet cost, stock;  // debit, credit
        for (const CashierImportSale& s : sales)
            for (const CashierImportLine& l : s.lines) {
                const CashierItemAccounts& a = setup.items[l.kode.trimmed().toUpper()];
                // A returned line's cost goes back to stock, whatever sign the till gave it.
                const double lineCost = l.jumlah < 0 ? -std::abs(l.hpp) : l.hpp;
                if (moneyIsZero(lineCost) && l.jumlah != 0)
                    done.linesWithoutCost << QStringLiteral("%1: %2 %3").arg(s.kode, l.kode, l.nama.trimmed());
                cost.add(a.cost, a.costName, lineCost);
                stock.add(a.stock, a.stockName, lineCost);
            }
        bool anyCost = false;
        for (const AccountNet::Row& row : cost.rows()) anyCost = anyCost || !moneyIsZero(row.amount);
        for (const AccountNet::Row& row : stock.rows()) anyCost = anyCost || !moneyIsZero(row.amount);
        if (anyCost) {
            header.kode = journal_kind::CostOfSales;
            JournalWriter hpp(work, header, LineMerge::ByAccountSide);
            for (const AccountNet::Row& row : cost.rows())
                hpp.add(row.amount >= 0 ? JournalLine{row.account, row.name, row.amount, 0}
                                        : JournalLine{row.account, row.name, 0, -row.amount});
            for (const AccountNet::Row& row : stock.rows())
                hpp.add(row.amount >= 0 ? JournalLine{row.account, row.name, 0, row.amount}
                                        : JournalLine{row.account, row.name, -row.amount, 0});
            done.costJournal = hpp.finish().nomor;
        }
        QStringList imported;
        for (const CashierImportSale& s : sales) imported << s.kode;
        inListBatches(imported, [&](const QString& marks, const QVariantList& values) {
            work.run(QStringLiteral("UPDATE TBL_TRANSAKSI SET status = 's' WHERE KD_TRANSAKSI IN (%1)").arg(marks),
                     values);
        });

        done.sales = moveToHistory(work, r.day, done.costJournal);
        writeSetting(work, QStringLiteral("im"), r.day.toString(QStringLiteral("dd/MM/yy")));
        vat.requireAgreed();
    });
    return done;
}

QString cashierNoCostText(const CashierImport& done) {
    if (done.linesWithoutCost.isEmpty()) return {};
    const QString lead = done.costJournal.isEmpty()
                             ? QStringLiteral("Tidak ada jurnal HPP: baris penjualan kasir berikut tidak membawa HPP")
                             : QStringLiteral("Baris penjualan kasir berikut tidak membawa HPP");
    return lead + QStringLiteral(" (persediaan tidak berkurang di pembukuan):\n") +
           done.linesWithoutCost.join(QLatin1Char('\n'));
}

}  // namespace bx
