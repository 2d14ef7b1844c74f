#pragma once
// A small shop's December 2026 for the purchase and production reports:
//
// Purchases (the range is 1-31 December):
//   PT1226AD0001 "bl" 3 Dec, S001 PT Alfa Sentosa: 2 KARUNG rice at 325,000 and
//     1,000 PCS sugar at 16,127.217; goods 16,777,217.00, freight 50,000, VAT
//     1,677,721.70, total 18,504,938.70, paid 4,938.70, owed 18,500,000.
//   PT1226AD0002 "bl" 5 Dec, S002 CV Beta Plastik: 10 PAK bags at 50,000;
//     goods 500,000, VAT 55,000, total 555,000, all paid.
//   PT1226AD0003 "do" 6 Dec, S001 under the name PT Alfa Baru, from order
//     PO1226AD0009 which was deleted since: 5 KARUNG rice at 24,691,357.85;
//     goods and total 123,456,789.25, advance 1,000,000, owed 122,456,789.25.
//   PA1226AD0001 "p" 7 Dec, S002: 2 PAK bags at 50,000; total 100,000 owed.
//   PT1126AD0009 "bl" 30 Nov, S003 UD Gamma (outside the range).
// Orders: PO1226AD0001 open ("b") 2 Dec (4 KARUNG ordered, 1 received, 3 to
//   come), PO1126AD0002 open 20 Nov (outside), PO1026AD0003 delivered ("s")
//   1 Oct, PO1226AD0004 expired ("k") 1 Dec, PO0126AD0005 expired 10 Jan.
// Return PR1226AD0001 8 Dec of PT1226AD0002: 2 PAK, 100,000.
// Stock card: rice BRG-1 (small unit KG, 50 KG a KARUNG) a first "PT" row of
//   nothing in, then 100 KG and 250 KG at 6,500 a KG; sugar BRG-2 1,000 PCS at
//   16,127.217; bags PLS-1 100 PCS at 5,000, and rows of an adjustment (PA),
//   a sales return (SR), a sale (ST) and a November purchase, none counted.
// Items of the group "Persediaan Barang Dagang": rice (hpp 6,400, price
//   8,000), palm sugar GLA-2 (12,000 / 13,200), sugar (hpp 0), bags (no
//   purchase price), charcoal OLD-1 (inactive); one item of another group.
// Assemblings: PP1226AD0001 9 Dec "Parcel Lebaran" (two material lines),
//   PP1226AD0002 10 Dec "Parcel Natal" (one line), PP1226AD0003 11 Dec
//   "Parcel Lebaran" without lines.
// Costings: CT1226AD0001 12 Dec, lines 80,000 + 120,000 but its own total
//   200,000.50; CT1226AD0002 13 Dec without lines.
#include "core/database.h"
#include "support/test_db.h"

namespace bx::test {

inline void addPurchaseReportShop(Database& db) {
    const char* statements[] = {
        "INSERT INTO perusahaan (kode, nama) VALUES ('SMS', 'PT Sinar Maju Sentosa')",
        // Purchases.
        "INSERT INTO hpembelian (nomor, tanggal, kode_pemasok, pemasok, total, biaya_kirim, ppn, totals, uang_muka, "
        "uang_muka2, hutang, tipe, no_ref, no_po) VALUES "
        "('PT1226AD0001', '2026-12-03', 'S001', 'PT Alfa Sentosa', 16777217.00, 50000, 1677721.70, 18504938.70, "
        "4938.70, 0, 18500000, 'bl', 'ALF/INV/0311', NULL), "
        "('PT1226AD0002', '2026-12-05', 'S002', 'CV Beta Plastik', 500000, 0, 55000, 555000, 555000, 0, 0, 'bl', "
        "'BP-77', NULL), "
        "('PT1226AD0003', '2026-12-06', 'S001', 'PT Alfa Baru', 123456789.25, 0, 0, 123456789.25, 0, 1000000, "
        "122456789.25, 'do', NULL, 'PO1226AD0009'), "
        "('PA1226AD0001', '2026-12-07', 'S002', 'CV Beta Plastik', 100000, 0, 0, 100000, 0, 0, 100000, 'p', "
        "'PT1226AD0002', NULL), "
        "('PT1126AD0009', '2026-11-30', 'S003', 'UD Gamma', 300000, 0, 0, 300000, 0, 0, 300000, 'bl', 'G-1', NULL)",
        "INSERT INTO dpembelian (nomor, kode, nama, jumlah, satuan, harga, total) VALUES "
        "('PT1226AD0001', 'BRG-1', 'Beras Pandan', 2, 'KARUNG', 325000, 650000), "
        "('PT1226AD0001', 'BRG-2', 'Gula Pasir', 1000, 'PCS', 16127.217, 16127217), "
        "('PT1226AD0002', 'PLS-1', 'Kantong Plastik', 10, 'PAK', 50000, 500000), "
        "('PT1226AD0003', 'BRG-1', 'Beras Pandan', 5, 'KARUNG', 24691357.85, 123456789.25), "
        "('PA1226AD0001', 'PLS-1', 'Kantong Plastik', 2, 'PAK', 50000, 100000), "
        "('PT1126AD0009', 'GLA-2', 'Gula Aren', 25, 'PCS', 12000, 300000)",
        // Orders.
        "INSERT INTO horbeli (no_po, tanggal, kode_pemasok, nama_pemasok, total, biaya_kirim, totals, masa, "
        "uang_muka2, sisa2, Status) VALUES "
        "('PO1226AD0001', '2026-12-02', 'S001', 'PT Alfa Sentosa', 1300000, 20000, 1320000, 14, 300000, 1020000, 'b'), "
        "('PO1126AD0002', '2026-11-20', 'S002', 'CV Beta Plastik', 250000, 0, 250000, 7, 0, 250000, 'b'), "
        "('PO1026AD0003', '2026-10-01', 'S002', 'CV Beta Plastik', 400000, 10000, 410000, 5, 0, 410000, 's'), "
        "('PO1226AD0004', '2026-12-01', 'S003', 'UD Gamma', 120000, 0, 120000, 3, 0, 120000, 'k'), "
        "('PO0126AD0005', '2026-01-10', 'S001', 'PT Alfa Sentosa', 650000, 0, 650000, 2, 0, 650000, 'k')",
        "INSERT INTO dorbeli (no_po, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_terima, satuan2, sisa, "
        "satuan3, harga, total) VALUES "
        "('PO1226AD0001', 'BRG-1', 'Beras Pandan', 4, 'KARUNG', 1, 'KARUNG', 3, 'KARUNG', 325000, 1300000), "
        "('PO1126AD0002', 'PLS-1', 'Kantong Plastik', 5, 'PAK', 0, 'PAK', 5, 'PAK', 50000, 250000), "
        "('PO1026AD0003', 'PLS-1', 'Kantong Plastik', 8, 'PAK', 8, 'PAK', 0, 'PAK', 50000, 400000), "
        "('PO1226AD0004', 'GLA-2', 'Gula Aren', 10, 'PCS', 0, 'PCS', 10, 'PCS', 12000, 120000), "
        "('PO0126AD0005', 'BRG-1', 'Beras Pandan', 2, 'KARUNG', 0, 'KARUNG', 2, 'KARUNG', 325000, 650000)",
        // Return.
        "INSERT INTO hrbeli (nomor, tanggal, no_trans, kode_pemasok, pemasok, total, biaya_kirim, ppn, totals) VALUES "
        "('PR1226AD0001', '2026-12-08', 'PT1226AD0002', 'S002', 'CV Beta Plastik', 100000, 0, 0, 100000)",
        "INSERT INTO drbeli (nomor, kode, nama, jumlah, satuan, harga, total) VALUES "
        "('PR1226AD0001', 'PLS-1', 'Kantong Plastik', 2, 'PAK', 50000, 100000)",
        // Items.
        "INSERT INTO barang (kode, nama, Status, nunit, bunit, konversi, jumlah_akhir, jumlah_etalase, hpp, "
        "harga_beli, harga_jual, tgl_beli, deskripsi_barang) VALUES "
        "('BRG-1', 'Beras Pandan', 'Aktif', 'KG', 'KARUNG', 50, 300, 50, 6400, 6500, 8000, '2026-12-06', "
        "'Persediaan Barang Dagang'), "
        "('BRG-2', 'Gula Pasir', 'Aktif', 'PCS', 'DUS', 20, 1000, 0, 0, 16127.217, 17500, '2026-12-03', "
        "'Persediaan Barang Dagang'), "
        "('GLA-2', 'Gula Aren', 'Aktif', 'PCS', 'PCS', 1, 12.5, 0, 12000, 12000, 13200, '2026-11-30', "
        "'Persediaan Barang Dagang'), "
        "('PLS-1', 'Kantong Plastik', 'Aktif', 'PCS', 'PAK', 10, 80, 0, 5000, 0, 6000, NULL, "
        "'Persediaan Barang Dagang'), "
        "('OLD-1', 'Arang', 'Tidak Aktif', 'KG', 'KG', 1, 0, 0, 4000, 5000, 6000, '2025-01-02', "
        "'Persediaan Barang Dagang'), "
        "('BHN-1', 'Tepung', 'Aktif', 'KG', 'KG', 1, 10, 0, 9000, 9000, 11000, '2026-12-01', "
        "'Persediaan Bahan Baku')",
        // Stock card.
        "INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, satuan, masuk, keluar, harga, sisa) VALUES "
        "('BRG-1', '2026-12-01', '08:00:00', 'PT1226AD0000', 'Beras Pandan', 'KARUNG', 0, 0, 6500, 0), "
        "('BRG-1', '2026-12-03', '09:00:00', 'PT1226AD0001', 'Beras Pandan', 'KARUNG', 100, 0, 6500, 100), "
        "('BRG-1', '2026-12-06', '09:00:00', 'PT1226AD0003', 'Beras Pandan', 'KARUNG', 250, 0, 6500, 350), "
        "('BRG-2', '2026-12-03', '09:00:00', 'PT1226AD0001', 'Gula Pasir', 'PCS', 1000, 0, 16127.217, 1000), "
        "('PLS-1', '2026-12-05', '10:00:00', 'PT1226AD0002', 'Kantong Plastik', 'PAK', 100, 0, 5000, 100), "
        "('PLS-1', '2026-12-07', '10:00:00', 'PA1226AD0001', 'Kantong Plastik', 'PAK', 20, 0, 5000, 120), "
        "('PLS-1', '2026-12-09', '10:00:00', 'SR1226AD0001', 'Kantong Plastik', 'PCS', 5, 0, 6000, 125), "
        "('PLS-1', '2026-12-10', '10:00:00', 'ST1226AD0001', 'Kantong Plastik', 'PCS', 0, 3, 6000, 122), "
        "('GLA-2', '2026-11-30', '10:00:00', 'PT1126AD0009', 'Gula Aren', 'PCS', 25, 0, 12000, 25)",
        // Assemblings.
        "INSERT INTO hproduksi (nomor, tanggal, no_ref, ket, kode, nama, jumlah, satuan, hpp, \"group\") VALUES "
        "('PP1226AD0001', '2026-12-09', 'REF-01', 'Parcel untuk pelanggan', 'PRC-1', 'Parcel A', 2, 'PCS', 75000, "
        "'Parcel Lebaran'), "
        "('PP1226AD0002', '2026-12-10', '-', 'Parcel kantor', 'PRC-2', 'Parcel B', 1, 'PCS', 48000, 'Parcel Natal'), "
        "('PP1226AD0003', '2026-12-11', '-', 'Tanpa bahan', 'PRC-1', 'Parcel A', 1, 'PCS', 0, 'Parcel Lebaran')",
        "INSERT INTO dproduksi (nomor, kode, nama, jumlah, satuan, harga, total, BARCODE) VALUES "
        "('PP1226AD0001', 'BRG-2', 'Gula Pasir', 4, 'PCS', 16000, 64000, '899001'), "
        "('PP1226AD0001', 'GLA-2', 'Gula Aren', 2, 'PCS', 43000, 86000, '899002'), "
        "('PP1226AD0002', 'BRG-1', 'Beras Pandan', 1.5, 'KG', 32000, 48000, '899003')",
        // Costings.
        "INSERT INTO hcosting (nomor, tanggal, KodePerkiraan, perkiraan, no_ref, keterangan, totals) VALUES "
        "('CT1226AD0001', '2026-12-12', '06.1105', 'Biaya Perlengkapan', 'BPB-1', 'Keperluan dapur', 200000.50), "
        "('CT1226AD0002', '2026-12-13', '06.1105', 'Biaya Perlengkapan', '-', 'Tanpa barang', 1000)",
        "INSERT INTO dcosting (nomor, kode, nama, jumlah, satuan, harga, total, BARCODE) VALUES "
        "('CT1226AD0001', 'BRG-2', 'Gula Pasir', 5, 'PCS', 16000, 80000, '899001'), "
        "('CT1226AD0001', 'GLA-2', 'Gula Aren', 10, 'PCS', 12000, 120000, '899002')",
    };
    for (const char* sql : statements) db.exec(QString::fromUtf8(sql));
}

}  // namespace bx::test
