#pragma once
// The sale fixture plus what a return needs: the selling prices of B01
// (2,000.00 a PCS, 24,000.00 a DUS of 12) and B02 (6,000.00 a BKS, 140,000.00
// a KTN of 24), a stored sale to return from, and a return document built
// the way the return frame hands it over.
#include "sale_save_fixture.h"
#include "sales/sales_list.h"
#include "sales/sales_return.h"
#include "support/checked.h"

namespace bx::test {

class SalesReturnTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        db().exec(QStringLiteral("UPDATE barang SET harga_jual = 2000, harga_jualBig = 24000 WHERE kode = 'B01'"));
        db().exec(QStringLiteral("UPDATE barang SET harga_jual = 6000, harga_jualBig = 140000 WHERE kode = 'B02'"));
    }

    static SalesReturnLine returnLine(const QString& kode, double jumlah, const QString& satuan, double harga,
                                      qint64 saleLineId = 0) {
        SalesReturnLine l;
        l.kode = kode;
        l.nama = kode == QLatin1String("B01") ? QStringLiteral("Sabun Mandi") : QStringLiteral("Kopi Bubuk");
        l.jumlah = jumlah;
        l.satuan = satuan;
        l.harga = harga;
        l.total = jumlah * harga;
        l.saleLineId = saleLineId;
        return l;
    }

    // A free return of C001 on 20 March 2024, refunded in full in cash.
    static SalesReturnDocument freeReturn(std::vector<SalesReturnLine> lines) {
        SalesReturnDocument d;
        d.nomor = QStringLiteral("SR0324A10001");
        d.tanggal = QDate(2024, 3, 20);
        d.kodePelanggan = QStringLiteral("C001");
        d.namaPelanggan = QStringLiteral("Toko Makmur");
        d.keterangan = QStringLiteral("Barang rusak");
        d.lines = std::move(lines);
        d.totals = returnGrandTotal(d);
        d.tjumlah = d.totals;
        return d;
    }

    // The return of what the pick of sale `nomor` offers, nothing refunded yet.
    SalesReturnDocument namedReturn(const QString& nomor) {
        const std::optional<SaleReturnPick> pick = saleReturnPick(db(), nomor);
        EXPECT_TRUE(pick.has_value());
        SalesReturnDocument d = freeReturn({});
        d.namedSale = true;
        d.noTrans = nomor;
        d.keterangan = QStringLiteral("Pengembalian barang");
        for (const SaleReturnPickLine& l : bx::test::valueOf(pick).lines) {
            SalesReturnLine r;
            r.kode = l.kode;
            r.nama = l.nama;
            r.jumlah = l.jumlah;
            r.satuan = l.satuan;
            r.harga = l.harga;
            r.total = l.total;
            r.saleLineId = l.saleLineId;
            d.lines.push_back(r);
        }
        d.biayaKirim = pick->biayaKirim;
        d.ppn = pick->ppn;
        d.totals = pick->totals;
        d.tjumlah = 0;
        return d;
    }

    static void refundCash(SalesReturnDocument& d, double amount) {
        d.refund = SalesReturnRefund::Cash;
        d.tjumlah = amount;
    }

    // The sale's lines: ID, kode, satuan2, satuan3, jml_kembali, sisa, harga.
    struct SaleLineState {
        qint64 id;
        QString kode, satuan2, satuan3;
        double jmlKembali, sisa, harga;
    };
    std::vector<SaleLineState> saleLines(const QString& nomor) {
        std::vector<SaleLineState> out;
        db().eachRow(QStringLiteral("SELECT ID, kode, satuan2, satuan3, jml_kembali, sisa, harga FROM dpenjualan "
                                    "WHERE nomor = ? ORDER BY ID"),
                     {nomor}, [&out](const QSqlQuery& q) {
                         out.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                                        q.value(3).toString(), q.value(4).toDouble(), q.value(5).toDouble(),
                                        q.value(6).toDouble()});
                     });
        return out;
    }
    double sumOf(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toDouble(); }
};

}  // namespace bx::test
