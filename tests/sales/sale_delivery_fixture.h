#pragma once
// Sales orders to deliver: the order fixture (the down-payment account "umj")
// with orders made by the order saves, rows of the delivery grid on their
// order lines, and the figures the delivery tests compare.
#include "platform/format.h"
#include "sales/sale_delivery.h"
#include "sales_order_fixture.h"

namespace bx::test {

struct OrderLineSpec {
    QString kode;
    double jumlah = 0;
    QString satuan;
    double harga = 0;
};

class DeliveryTest : public OrderTest {
protected:
    // A new order for C001 through the order save, its down payment paid in
    // cash; returns its number.
    QString addOrder(const std::vector<OrderLineSpec>& lines, double downPayment, double biaya = 0) {
        std::vector<SalesOrderLine> rows;
        for (const OrderLineSpec& l : lines)
            rows.push_back(
                {l.kode, QStringLiteral("Barang ") + l.kode, l.jumlah, l.satuan, l.harga, l.jumlah * l.harga});
        SalesOrderDocument d = order(std::move(rows));
        d.nomor.clear();
        d.biayaKirim = biaya;
        d.totals = d.total + biaya;
        d.uangMuka = downPayment;
        return saveSalesOrder(db(), d).nomor;
    }
    // A further down payment in cash on the open version `noSo`; returns the
    // new version's number.
    QString addDownPayment(const QString& noSo, double amount) {
        OrderDownPayment p;
        p.chosenNoSo = noSo;
        p.tanggal = QDate(2024, 3, 14);
        p.keterangan = QStringLiteral("Tambahan uang muka");
        p.uangMuka = amount;
        return saveOrderDownPayment(db(), p).nomor;
    }

    // The ID of the order's n-th line (from 0, in ID order).
    qint64 lineId(const QString& noSo, int n) {
        std::vector<qint64> ids;
        db().eachRow(QStringLiteral("SELECT ID FROM dorjual WHERE no_so = ? ORDER BY ID"), {noSo},
                     [&ids](const QSqlQuery& q) { ids.push_back(q.value(0).toLongLong()); });
        return ids.at(size_t(n));
    }

    // A row of the delivery grid on the order's n-th line.
    SaleLine row(const QString& noSo, int n, double jumlah, const QString& satuan, double harga) {
        const QVariantList r =
            rowOf(db(), QStringLiteral("SELECT kode_barang FROM dorjual WHERE ID = ?"), {lineId(noSo, n)});
        SaleLine l = line(r.value(0).toString(), jumlah, satuan, harga);
        l.orderLineId = lineId(noSo, n);
        return l;
    }

    // A delivery of the order to C001 as the pick fills the frame: the
    // chain's unused advance, nothing paid yet.
    SaleDocument delivery(const QString& noSo, std::vector<SaleLine> lines) {
        SaleDocument d = sale(std::move(lines));
        d.nomor.clear();
        d.type = SaleType::FromOrder;
        d.noSo = noSo;
        d.uangMuka = unusedAdvance(db(), noSo);
        d.sisa = std::max(0.0, d.totals - d.uangMuka);
        return d;
    }

    // Credit less debit of the down-payment account over all its lines.
    double umjBalance() {
        return db()
            .scalar(QStringLiteral("SELECT COALESCE(SUM(kredit), 0) - COALESCE(SUM(debet), 0) FROM djurnal "
                                   "WHERE perkiraan = ?"),
                    {kUangMuka})
            .toDouble();
    }
    QVariantList orderHeader(const QString& noSo) {
        return rowOf(db(), QStringLiteral("SELECT uang_muka, sisa, Status, uang_muka2 FROM horjual WHERE no_so = ?"),
                     {noSo});
    }
    QVariantList orderLine(qint64 id) {
        return rowOf(db(),
                     QStringLiteral("SELECT jumlah_kirim, satuan2, sisa, satuan3, harga FROM dorjual "
                                    "WHERE ID = ?"),
                     {id});
    }
    // The order's down-payment row, empty when the order has none.
    QVariantList advanceRow(const QString& noSo) {
        return db().firstRow(QStringLiteral("SELECT debet, kredit, sisa FROM jpiutang WHERE no_ref = ?"), {noSo});
    }
    double openReceivables() {
        return db()
            .scalar(QStringLiteral("SELECT COALESCE(SUM(sisa), 0) FROM piutang WHERE kode_pelanggan = 'C001' "
                                   "AND Status = 'b'"))
            .toDouble();
    }
};

}  // namespace bx::test
