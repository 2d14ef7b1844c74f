#pragma once
// The items and customers the sales tests sell: soap in pieces and boxes of
// 12 with four price levels in both units and a barcode, and a customer.
#include "core/database.h"
#include "masterdata/masterdata_fixture.h"

namespace bx::test {

struct SaleItemSpec {
    QString kode;
    QString nama;
    QString barcode;
    QString nunit = QStringLiteral("PCS");
    QString bunit = QStringLiteral("DUS");
    double konversi = 12;
    double hpp = 0;
    double harga_beli = 0;
    double small[3] = {0, 0, 0};  // harga_jual, harga_jual1, harga_jual2
    double big[3] = {0, 0, 0};    // harga_jualBig, harga_jualBig2, harga_jualBig3
    double jumlah_akhir = 0;
    QString status = QStringLiteral("Aktif");
};

inline void addSaleItem(Database& db, const SaleItemSpec& s) {
    db.exec(QStringLiteral("INSERT INTO barang (kode, nama, BARCODE, nunit, bunit, konversi, hpp, harga_beli, "
                           "harga_jual, harga_jual1, harga_jual2, harga_jualBig, harga_jualBig2, harga_jualBig3, "
                           "jumlah_akhir, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {s.kode, s.nama, s.barcode, s.nunit, s.bunit, s.konversi, s.hpp, s.harga_beli, s.small[0], s.small[1],
             s.small[2], s.big[0], s.big[1], s.big[2], s.jumlah_akhir, s.status});
}

// Soap: cost 2,500.00 a piece, boxes of 12.
inline SaleItemSpec soap() {
    SaleItemSpec s;
    s.kode = QStringLiteral("SBN01");
    s.nama = QStringLiteral("Sabun Mandi 90g");
    s.barcode = QStringLiteral("8991234567890");  // 13 characters
    s.hpp = 2500;
    s.harga_beli = 2400;
    s.small[0] = 3500;
    s.small[1] = 3300;
    s.small[2] = 3100;
    s.big[0] = 40000;
    s.big[1] = 38000;
    s.big[2] = 36000;
    s.jumlah_akhir = 100;
    return s;
}

}  // namespace bx::test
