// The list downloaded from Coretax read in any order: a cancellation read
// before the sale carries its number still returns the sale to the sales
// not yet exported; a number cancelled is void, never put back by an older
// list nor typed by hand; a list of another company is refused whole, and a
// row whose buyer or VAT is not its sale's is named and not taken.
#include "core/database.h"
#include "core/login_state.h"
#include "platform/clock.h"
#include "platform/csv_import.h"
#include "platform/errors.h"
#include "support/agreements.h"
#include "support/test_db.h"
#include "tax/ppn_export.h"
#include "tax/ppn_fixture.h"
#include "tax/ppn_reconciliation.h"
#include "tax/ppn_tax_numbers.h"

#include <QFile>
#include <QTemporaryDir>

using namespace bx;
using namespace bx::test;

namespace {

class CoretaxListOrder : public DbTest {
protected:
    void SetUp() override {
        loginState().userId = "AD";
        db().exec(
            QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, tingkat) VALUES ('02.1201', 'PPN Keluaran', "
                           "'D')"));
        db().exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'pj'"));
        db().exec(
            QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('pj', '02.1201', "
                           "'PPN Keluaran')"));
        addPpnSales(db());
        // ST0323A0001 and ST0323A0002 went into the export of 2 April 2023;
        // Coretax has given neither its number yet.
        db().exec(
            QStringLiteral("INSERT INTO ekspor_coretax (kode, waktu, file, jumlah_file, jumlah_faktur, user_id) "
                           "VALUES ('E1', '2023-04-02 09:00:00', 'faktur_pajak_2023-03.xml', 1, 2, 'AD')"));
        db().exec(
            QStringLiteral("INSERT INTO ekspor_coretax_penjualan (ekspor, nomor) VALUES ('E1', 'ST0323A0001'), "
                           "('E1', 'ST0323A0002')"));
    }
    void TearDown() override { resetLoginState(); }
    std::vector<WorkbookSheet> list(const char* name, const QByteArray& csv) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(csv);
        f.close();
        return readSheetFile(path);
    }
    int marksOf(const char* nomor) {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan WHERE nomor = ?"), {QString(nomor)})
            .toInt();
    }
    QVariant numberOf(const char* nomor) {
        return db().scalar(QStringLiteral("SELECT no_faktur_pajak FROM hpenjualan WHERE nomor = ?"), {QString(nomor)});
    }
    // The month's lines of the reconciliation, as "kind|sale|buyer|number|VAT".
    std::vector<QString> march(PpnReconKind kind) {
        std::vector<QString> out;
        for (const PpnReconLine& l : reconcileOutputVat(db(), 2023, 3).lines)
            if (l.kind == kind)
                out.push_back(QStringLiteral("%1|%2|%3|%4").arg(l.nomor, l.keterangan, l.noFaktur).arg(l.ppn));
        return out;
    }
    // A cancellation of ST0323A0001's invoice, read on 5 April 2023 at 10:15
    // before any list gave the sale its number.
    void readCancellation() {
        clock::FixedClock at(QDateTime(QDate(2023, 4, 5), QTime(10, 15)));
        const auto cancel =
            list("batal.csv", "Nomor Faktur Pajak,Status Faktur,Referensi\n04002600000000101,Dibatalkan,ST0323A0001\n");
        const std::vector<CoretaxCancellation> asked = coretaxListCancellations(db(), cancel);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(coretaxCancellationText(asked[0]), "ST0323A0001: 04002600000000101 (Dibatalkan)");
        const TaxNumbersRead read = storeCoretaxTaxNumbers(db(), cancel, {"ST0323A0001"});
        EXPECT_EQ(read.cancelled.size(), 1u);
        EXPECT_TRUE(read.notTaken.isEmpty()) << read.notTaken.join("\n").toStdString();
    }
    QTemporaryDir dir;
};

// March 2023 settled by "Setor PPN": a cancellation takes a sale out of its
// output VAT, so the list is read only after the question naming March and
// its journal; refused, nothing of it is written.
TEST_F(CoretaxListOrder, ACancellationInASettledMonthAsksFirst) {
    db().exec(
        QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, dikreditkan, "
                       "kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, perkiraan_utang) VALUES "
                       "(2023, 3, 1, 'GL0423AD0001', '2023-04-04', 150, 0, 0, 0, 150, 0, '02.1201')"));
    const auto cancel =
        list("batal.csv", "Nomor Faktur Pajak,Status Faktur,Referensi\n04002600000000101,Dibatalkan,ST0323A0001\n");
    try {
        storeCoretaxTaxNumbers(db(), cancel, {"ST0323A0001"});
        ADD_FAILURE() << "not asked";
    } catch (const AgreementNeeded& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Pembatalan Faktur Pajak dari Coretax mengubah PPN masa 03/2023 yang sudah "
                                           "disetor (jurnal GL0423AD0001): tidak disimpan."));
        EXPECT_TRUE(e.question().contains(QStringLiteral("- masa 03/2023: disetor dengan jurnal GL0423AD0001")));
    }
    EXPECT_EQ(marksOf("ST0323A0001"), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("batal_coretax")), 0);
    EXPECT_EQ(agreeingTo([&] { storeCoretaxTaxNumbers(db(), cancel, {"ST0323A0001"}); }).size(), 1);
    EXPECT_EQ(marksOf("ST0323A0001"), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("batal_coretax")), 1);
}

// The cancellation comes before the number: the sale loses its export mark,
// is again among the sales not yet exported, and the reconciliation lists it
// with the number cancelled; read again, it changes nothing of a later export.
TEST_F(CoretaxListOrder, ACancellationReadBeforeTheNumberReturnsTheSaleToTheSalesNotExported) {
    // Before: both sales count as sent (VAT 100 and 50).
    EXPECT_EQ(march(PpnReconKind::Exported),
              (std::vector<QString>{"ST0323A0001|Toko Maju, CV||100", "ST0323A0002|Sari Abadi||50"}));
    readCancellation();
    EXPECT_EQ(marksOf("ST0323A0001"), 0);
    EXPECT_EQ(marksOf("ST0323A0002"), 1);
    EXPECT_TRUE(numberOf("ST0323A0001").isNull());
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor || '|' || no_faktur_pajak || '|' || status || '|' || "
                                              "waktu || '|' || user_id || '|' || ekspor FROM batal_coretax")),
              std::vector<QString>{"ST0323A0001|04002600000000101|Dibatalkan|2023-04-05 10:15:00|AD|E1"});
    QStringList notExported;
    for (const PpnListRow& r : listPpnSales(db(), std::nullopt, std::nullopt, true)) notExported << r.nomor;
    EXPECT_TRUE(notExported.contains("ST0323A0001")) << notExported.join(",").toStdString();
    // After: 100 of VAT is to send, 50 was sent.
    EXPECT_EQ(march(PpnReconKind::Exported), std::vector<QString>{"ST0323A0002|Sari Abadi||50"});
    EXPECT_EQ(march(PpnReconKind::NotExported),
              std::vector<QString>{"ST0323A0001|Batal di Coretax: Toko Maju, CV|04002600000000101|100"});
    const PpnReconciliation r = reconcileOutputVat(db(), 2023, 3);
    EXPECT_DOUBLE_EQ(r.exported, 50.0);
    EXPECT_DOUBLE_EQ(r.notExported, 100.0);

    // Exported again; the same list read again asks nothing and keeps the new mark.
    db().exec(
        QStringLiteral("INSERT INTO ekspor_coretax (kode, waktu, file, jumlah_file, jumlah_faktur, user_id) "
                       "VALUES ('E2', '2023-04-06 09:00:00', 'faktur_pajak_2023-03_lagi.xml', 1, 1, 'AD')"));
    db().exec(QStringLiteral("INSERT INTO ekspor_coretax_penjualan (ekspor, nomor) VALUES ('E2', 'ST0323A0001')"));
    const auto again =
        list("batal.csv", "Nomor Faktur Pajak,Status Faktur,Referensi\n04002600000000101,Dibatalkan,ST0323A0001\n");
    EXPECT_TRUE(coretaxListCancellations(db(), again).empty());
    const TaxNumbersRead read = storeCoretaxTaxNumbers(db(), again);
    EXPECT_EQ(read.notTaken, QStringList{"Sheet batal baris 2 kolom B (Status Faktur): \"Dibatalkan\": nomor "
                                         "04002600000000101 sudah tercatat batal sejak 05/04/2023 10:15, tidak ada "
                                         "yang berubah (faktur ST0323A0001)"});
    EXPECT_EQ(marksOf("ST0323A0001"), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM batal_coretax")).toInt(), 1);
}

// A void number offered again, by an older list or typed, on its own sale or
// another: named, never put on a sale; the list's other rows are taken.
TEST_F(CoretaxListOrder, AVoidNumberIsNeverPutBackByAnOlderListNorTypedByHand) {
    readCancellation();
    const auto older = list("lama.csv",
                            "Nomor Faktur Pajak,Status Faktur,Referensi\n"
                            "04002600000000101,APPROVED,ST0323A0001\n"
                            "04002600000000102,APPROVED,ST0323A0002\n");
    EXPECT_TRUE(coretaxListCancellations(db(), older).empty());
    const TaxNumbersRead read = storeCoretaxTaxNumbers(db(), older);
    EXPECT_EQ(read.stored, 1);
    EXPECT_EQ(read.notTaken, QStringList{"Sheet lama baris 2 kolom A (Nomor Faktur Pajak): nomor 04002600000000101 "
                                         "dibatalkan di Coretax pada 05/04/2023 10:15, tidak dipasang lagi (faktur "
                                         "ST0323A0001)"});
    EXPECT_TRUE(numberOf("ST0323A0001").isNull());
    EXPECT_EQ(numberOf("ST0323A0002").toString(), "04002600000000102");

    // Offered for another sale, or given another sale's place in a list.
    const auto elsewhere = list("lain.csv", "Nomor Faktur Pajak,Referensi\n04002600000000101,ST0223A0001\n");
    EXPECT_EQ(storeCoretaxTaxNumbers(db(), elsewhere).notTaken,
              QStringList{"Sheet lain baris 2 kolom A (Nomor Faktur Pajak): nomor 04002600000000101 dibatalkan di "
                          "Coretax pada 05/04/2023 10:15, tidak dipasang lagi (faktur ST0223A0001)"});
    for (const char* sale : {"ST0323A0001", "ST0223A0001"}) {
        try {
            setSaleTaxNumber(db(), sale, "040.026-00.000000101");
            ADD_FAILURE() << "a void number was typed on " << sale;
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Nomor Faktur Pajak 04002600000000101 dibatalkan di Coretax pada "
                                               "05/04/2023 10:15 (penjualan ST0323A0001), tidak dipasang lagi pada "
                                               "penjualan %1.")
                                    .arg(sale));
        }
        EXPECT_TRUE(numberOf(sale).isNull()) << sale;
    }
    // Another number still goes on the sale.
    EXPECT_EQ(setSaleTaxNumber(db(), "ST0323A0001", "04002600000000121"), "04002600000000121");
}

// A cancelled row of a sale that carries another number, or that the list
// gives one that stands, takes nothing of the sale back: the sale keeps its
// number and marks, and the number cancelled is recorded void.
TEST_F(CoretaxListOrder, ACancelledRowOfASaleWithAnotherNumberThatStandsLeavesTheSale) {
    setSaleTaxNumber(db(), "ST0323A0001", "04002600000000111");
    const auto rows = list("daftar.csv",
                           "Nomor Faktur Pajak,Status Faktur,Referensi\n"
                           "04002600000000101,Dibatalkan,ST0323A0001\n"
                           "04002600000000102,Batal,ST0323A0002\n"
                           "04002600000000122,APPROVED,ST0323A0002\n");
    EXPECT_TRUE(coretaxListCancellations(db(), rows).empty());
    const std::vector<QString> before = databaseContents(db());
    const TaxNumbersRead read = storeCoretaxTaxNumbers(db(), rows);
    EXPECT_EQ(read.stored, 1);
    EXPECT_TRUE(read.notTaken.isEmpty()) << read.notTaken.join("\n").toStdString();
    EXPECT_EQ(read.voided,
              (QStringList{"ST0323A0001: 04002600000000101 (Dibatalkan) dicatat tidak berlaku; penjualan "
                           "ST0323A0001 memakai nomor 04002600000000111 yang berlaku",
                           "ST0323A0002: 04002600000000102 (Batal) dicatat tidak berlaku; penjualan ST0323A0002 "
                           "memakai nomor 04002600000000122 yang berlaku"}));
    EXPECT_EQ(marksOf("ST0323A0001"), 1);
    EXPECT_EQ(marksOf("ST0323A0002"), 1);
    EXPECT_EQ(numberOf("ST0323A0001").toString(), "04002600000000111");
    EXPECT_EQ(numberOf("ST0323A0002").toString(), "04002600000000122");
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT no_faktur_pajak FROM batal_coretax ORDER BY id")),
              (std::vector<QString>{"04002600000000101", "04002600000000102"}));
    EXPECT_NE(databaseContents(db()), before);  // the one number stored
}

// The list's seller against the company (NPWP 01.234.567.8-999.000): a list
// of another seller is refused whole, naming both; the company's NPWP in
// either form is taken; a list without the column is taken.
TEST_F(CoretaxListOrder, AListOfAnotherSellerIsRefusedWhole) {
    db().exec(
        QStringLiteral("INSERT INTO perusahaan (kode, nama, npwp, nitku) VALUES ('K', 'Toko', "
                       "'01.234.567.8-999.000', '0012345678999000000000')"));
    struct Case {
        const char* header;
        const char* second;   // the second row's seller
        const char* refused;  // the refusal's text; nullptr: taken
    };
    const Case cases[] = {
        {"NPWP Penjual", "012345678999000", nullptr},
        {"NPWP/NIK Penjual", "0012345678999000", nullptr},
        {"Seller TIN", "09.876.543.2-111.000",
         "Daftar Faktur Pajak Keluaran tidak diambil: NPWP Penjual 09.876.543.2-111.000 (Sheet penjual baris 3) bukan "
         "NPWP perusahaan ini, 0012345678999000 (Data Perusahaan). Daftar perusahaan lain tidak diambil; tidak ada "
         "yang disimpan."},
        {"NPWP Penjual", "",
         "Daftar Faktur Pajak Keluaran tidak diambil: NPWP Penjual (kosong) (Sheet penjual baris 3) bukan NPWP "
         "perusahaan ini, 0012345678999000 (Data Perusahaan). Daftar perusahaan lain tidak diambil; tidak ada yang "
         "disimpan."},
    };
    for (const Case& c : cases) {
        db().exec(QStringLiteral("UPDATE hpenjualan SET no_faktur_pajak = NULL"));
        const auto rows = list("penjual.csv", QStringLiteral("%1,Nomor Faktur Pajak,Referensi\n"
                                                             "0012345678999000,04002600000000201,ST0223A0001\n"
                                                             "%2,04002600000000202,ST0323A0001\n")
                                                  .arg(c.header, c.second)
                                                  .toUtf8());
        const std::vector<QString> before = databaseContents(db());
        try {
            EXPECT_EQ(storeCoretaxTaxNumbers(db(), rows).stored, 2) << c.header << " " << c.second;
            EXPECT_EQ(c.refused, nullptr) << c.second << " was taken";
        } catch (const ValidationError& e) {
            ASSERT_NE(c.refused, nullptr) << e.text().toStdString();
            EXPECT_EQ(e.text(), QString::fromUtf8(c.refused));
            EXPECT_EQ(databaseContents(db()), before);
        }
    }
    // A company without an NPWP takes no list naming a seller.
    db().exec(QStringLiteral("UPDATE perusahaan SET npwp = '', nitku = ''"));
    const auto rows = list("penjual.csv",
                           "NPWP Penjual,Nomor Faktur Pajak,Referensi\n"
                           "0012345678999000,04002600000000201,ST0223A0001\n");
    EXPECT_THROW(coretaxListCancellations(db(), rows), ValidationError);
    EXPECT_THROW(storeCoretaxTaxNumbers(db(), rows), ValidationError);
    // Without the column: taken.
    const auto typed = list("ketik.csv", "Nomor Faktur Pajak,Referensi\n04002600000000201,ST0223A0001\n");
    EXPECT_EQ(storeCoretaxTaxNumbers(db(), typed).stored, 1);
}

// Each row's buyer and VAT against its sale's: a buyer known by NPWP (15 or
// 16 digits, punctuated or not), by NIK (the NIK or the zeros the file
// wrote), or by neither (zeros); the VAT within two rupiah, in either way of
// writing decimals. Every row that differs is named with both values and
// not taken; a cancelled row of another buyer cancels nothing.
TEST_F(CoretaxListOrder, ARowWhoseBuyerOrVatIsNotItsSalesIsNamedAndNotTaken) {
    db().exec(
        QStringLiteral("INSERT INTO pelanggan (kode, nama, alamat, npwp, nik) VALUES "
                       "('C04', 'Bu Ani', 'Jl. Melati 3', '-', '3578051708800003')"));
    addPpnSale(db(), "ST0323A0005", "2023-03-20", "C04", "Bu Ani", 110, 11, 0, "Kas");
    addPpnSale(db(), "ST0323A0006", "2023-03-21", "C04", "Bu Ani", 220, 22, 0, "Kas");
    addPpnSale(db(), "ST0323A0007", "2023-03-22", "C03", "Sari Abadi", 500, 50, 0, "Kas");
    const auto rows = list("pembeli.csv",
                           "NPWP/NIK Pembeli;Nomor Faktur Pajak;Status;Jumlah PPN;Referensi\n"
                           "01.234.567.8-901.000;04002600000000401;APPROVED;20;ST0223A0001\n"
                           "0099999999999000;04002600000000402;APPROVED;100;ST0323A0001\n"
                           "0021112223444000;04002600000000403;APPROVED;372,537.00;ST0323A0002\n"
                           "0000000000000000;04002600000000404;APPROVED;136;ST0323A0003\n"
                           "3578051708800003;04002600000000405;APPROVED;11.00;ST0323A0005\n"
                           "0000000000000000;04002600000000406;APPROVED;21,50;ST0323A0006\n"
                           "0021112223444000;04002600000000407;APPROVED;48;ST0323A0007\n"
                           "0012345678901000;04002600000000408;Dibatalkan;30;ST0323A0004\n");
    EXPECT_TRUE(coretaxListCancellations(db(), rows).empty());
    const TaxNumbersRead read = storeCoretaxTaxNumbers(db(), rows);
    EXPECT_EQ(read.stored, 4);
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor || '|' || no_faktur_pajak FROM hpenjualan WHERE "
                                              "no_faktur_pajak IS NOT NULL ORDER BY nomor")),
              (std::vector<QString>{"ST0223A0001|04002600000000401", "ST0323A0003|04002600000000404",
                                    "ST0323A0005|04002600000000405", "ST0323A0006|04002600000000406"}));
    EXPECT_EQ(
        read.notTaken,
        (QStringList{"Sheet pembeli baris 3 kolom A (NPWP Pembeli): 0099999999999000, sedangkan pembeli penjualan "
                     "ST0323A0001 (pelanggan C01) NPWP 0012345678901000; bukan faktur penjualan ini, tidak diambil",
                     "Sheet pembeli baris 4 kolom D (PPN): PPN 372,537.00, sedangkan PPN penjualan ST0323A0002 50.00; "
                     "bukan faktur penjualan ini, tidak diambil",
                     "Sheet pembeli baris 8 kolom D (PPN): PPN 48, sedangkan PPN penjualan ST0323A0007 50.00; bukan "
                     "faktur penjualan ini, tidak diambil",
                     "Sheet pembeli baris 9 kolom A (NPWP Pembeli): 0012345678901000, sedangkan pembeli penjualan "
                     "ST0323A0004 tidak diketahui (pelanggan C99 tidak ada lagi); bukan faktur penjualan ini, tidak "
                     "diambil"}));
    EXPECT_EQ(marksOf("ST0323A0001"), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM batal_coretax")).toInt(), 0);
}

}  // namespace
