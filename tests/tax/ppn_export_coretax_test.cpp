// The Coretax output-VAT file: the whole file against a golden file, the
// order of its elements against the tax office's template, the 11/12
// arithmetic at its edges, the one-rupiah agreement with the booked VAT,
// the refusals before anything is written, files of at most 1,000
// invoices, and an older database brought up to date.
#include "tax/ppn_export_coretax.h"
#include "core/company.h"
#include "core/database.h"
#include "core/migrations.h"
#include "core/unit_of_work.h"
#include "masterdata/coretax_codes.h"
#include "platform/errors.h"
#include "support/filled_disk.h"
#include "support/test_db.h"
#include "tax/ppn_export_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace bx;
using namespace bx::test;

namespace {

// The elements of a tax invoice and of a goods or service line, in the
// order of the tax office's template (v1.6.1).
const QStringList kInvoiceOrder = {"TaxInvoiceDate",      "TaxInvoiceOpt",      "TrxCode",       "AddInfo",
                                   "CustomDoc",           "CustomDocMonthYear", "RefDesc",       "FacilityStamp",
                                   "SellerIDTKU",         "BuyerTin",           "BuyerDocument", "BuyerCountry",
                                   "BuyerDocumentNumber", "BuyerName",          "BuyerAdress",   "BuyerEmail",
                                   "BuyerIDTKU",          "ListOfGoodService"};
const QStringList kGoodServiceOrder = {"Opt",     "Code",         "Name",    "Unit", "Price",    "Qty", "TotalDiscount",
                                       "TaxBase", "OtherTaxBase", "VATRate", "VAT",  "STLGRate", "STLG"};

void coretaxCustomer(Database& db, const QString& kode, const QString& nama, const QString& alamat, const QString& kota,
                     const QString& email, const QString& npwp, const QString& nik, const QString& nitku) {
    db.exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, alamat, kota, email, npwp, nik, nitku) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {kode, nama, alamat, kota, email, npwp, nik, nitku});
}

void coretaxSale(Database& db, const QString& nomor, const QString& tanggal, const QString& kode, const QString& nama,
                 double total, double ppn) {
    db.exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, total, "
                           "biaya_kirim, ppn, totals, uang_muka, piutang, tipe, cara_bayar) "
                           "VALUES (?, ?, 'Penjualan', ?, ?, ?, 0, ?, ?, ?, 0, 'jl', 'Kas')"),
            {nomor, tanggal, kode, nama, total, ppn, total + ppn, total + ppn});
}

void coretaxLine(Database& db, const QString& nomor, const QString& kode, const QString& nama, double jumlah,
                 const QString& satuan, double harga, double hargaAsli, double total, const QString& disc = {}) {
    db.exec(QStringLiteral("INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, satuan2, satuan3, harga, "
                           "hargaasli, Disc, total, jml_kembali, sisa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
            {nomor, kode, nama, jumlah, satuan, satuan, satuan, harga, hargaAsli, disc, total, jumlah});
}

std::vector<PpnListEntry> coretaxTicked(const QStringList& numbers) {
    std::vector<PpnListEntry> list;
    for (const QString& n : numbers) list.push_back({n, true, std::nullopt});
    return list;
}

QString coretaxRefusal(const std::function<void()>& action) {
    try {
        action();
    } catch (const ValidationError& e) {
        return e.text();
    }
    return {};
}

QByteArray coretaxRead(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A fixed company and four sales of March 2025: a buyer with an NPWP of 15
// digits (a line with a discount), one of 16 with a branch NITKU (a service
// line), one with an NIK only, and one whose name holds "&", "<" and quotes.
class CoretaxFile : public DbTest {
protected:
    void SetUp() override {
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax, npwp, nitku) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Raya Darmo 118', '-', '-', "
                           "'01.745.892.3-614.000', '0017458923614000000000')"));
        db().exec(
            QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi) VALUES "
                           "('B01', 'Sabun & Sampo', 'PCS', 'DUS', 12), ('B02', 'Kopi Bubuk', 'KG', 'KG', 1), "
                           "('B03', 'Beras Rojolele', 'KG', 'KARUNG', 25), ('JS01', 'Jasa Pasang AC', 'SET', "
                           "'SET', 1)"));
        setCoretaxKind(db(), {"B02"}, "A", "090111");
        setCoretaxKind(db(), {"JS01"}, "B", "000000");
        coretaxCustomer(db(), "C15", "Toko Maju, CV", "Jl. Merdeka 10", "Bandung", "-", "01.234.567.8-901.000", "", "");
        coretaxCustomer(db(), "C16", "PT Sentosa Abadi", "Jl. Raya Darmo 5\nLantai 2", "Surabaya",
                        "pajak@sentosa.co.id", "0023456789617000", "", "0023456789617000000001");
        coretaxCustomer(db(), "CNK", "Budi Santoso", "Jl. Kenanga 3", "-", "", "-", "3578 0517 0880 0003", "");
        coretaxCustomer(db(), "CAM", "Toko \"A&B\" <Cabang>", "Jl. O'Brien & Co. 1", "Malang", "ab@contoh.id",
                        "02.111.222.3-444.000", "", "");
        coretaxSale(db(), "ST0325A0001", "2025-03-03", "C15", "Toko Maju, CV", 127000, 13970);
        coretaxLine(db(), "ST0325A0001", "B01", "Sabun & Sampo", 2, "DUS", 50000, 50000, 100000);
        coretaxLine(db(), "ST0325A0001", "B02", "Kopi Bubuk", 3, "KG", 9000, 10000, 27000, "10");
        coretaxSale(db(), "ST0325A0002", "2025-03-10", "C16", "PT Sentosa Abadi", 250000, 27500);
        coretaxLine(db(), "ST0325A0002", "JS01", "Jasa Pasang <AC>", 1, "SET", 250000, 250000, 250000);
        coretaxSale(db(), "ST0325A0003", "2025-03-15", "CNK", "Budi Santoso", 30000, 3300);
        coretaxLine(db(), "ST0325A0003", "B03", "Beras Rojolele", 2.5, "kg", 12000, 12000, 30000);
        coretaxSale(db(), "ST0325A0004", "2025-03-20", "CAM", "Toko \"A&B\" <Cabang>", 360000, 39600);
        coretaxLine(db(), "ST0325A0004", "B01", "Sabun & Sampo", 1, "Lusin", 60000, 60000, 60000);
        coretaxLine(db(), "ST0325A0004", "B03", "Beras Rojolele", 1, "KARUNG", 300000, 300000, 300000);
    }
    const QStringList kAll = {"ST0325A0001", "ST0325A0002", "ST0325A0003", "ST0325A0004"};
};

TEST_F(CoretaxFile, TheMonthsFileIsTheGoldenFileWhole) {
    CoretaxExport out = buildCoretaxExport(db(), coretaxTicked(kAll));
    EXPECT_TRUE(out.mismatches.empty());
    QTemporaryDir dir;
    const QStringList written = writeCoretaxExport(db(), out, dir.filePath("maret.xml"));
    ASSERT_EQ(written, QStringList{dir.filePath("maret.xml")});
    const QByteArray golden =
        coretaxRead(QDir(qEnvironmentVariable("BX_SOURCE_DIR")).filePath("tests/tax/golden/ppn_coretax.xml"));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(QString::fromUtf8(coretaxRead(written.first())), QString::fromUtf8(golden));
}

// Read as XML, every invoice and every line holds the template's elements
// in the template's order, and nothing else; the texts read back unescaped.
TEST_F(CoretaxFile, EveryInvoiceAndLineHoldsTheTemplatesElementsInItsOrder) {
    const CoretaxExport out = buildCoretaxExport(db(), coretaxTicked(kAll));
    QXmlStreamReader xml(coretaxXml(out.tin, out.invoices));
    QStringList path, rootChildren, names;
    std::vector<QStringList> invoices, lines;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            if (path.size() == 1) rootChildren << name;
            if (!path.isEmpty() && path.last() == "TaxInvoice") invoices.back() << name;
            if (!path.isEmpty() && path.last() == "GoodService") lines.back() << name;
            if (name == "TaxInvoice") invoices.emplace_back();
            if (name == "GoodService") lines.emplace_back();
            if (name == "BuyerName")
                names << xml.readElementText();
            else
                path << name;
        } else if (xml.isEndElement()) {
            path.removeLast();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(rootChildren, (QStringList{"TIN", "ListOfTaxInvoice"}));
    ASSERT_EQ(invoices.size(), 4u);
    for (const QStringList& inv : invoices) EXPECT_EQ(inv, kInvoiceOrder);
    ASSERT_EQ(lines.size(), 6u);
    for (const QStringList& line : lines) EXPECT_EQ(line, kGoodServiceOrder);
    EXPECT_EQ(names.last(), QStringLiteral("Toko \"A&B\" <Cabang>"));
}

// 11/12 of the base and 12 % of that, each to the sen, halves up, by hand:
//   1.00            -> 0.9166.. -> 0.92;            x 12 % = 0.1104  -> 0.11
//   11.00           -> 10.0833.. -> 10.08;          x 12 % = 1.2096  -> 1.21
//   999,999.00      -> 916,665.75;                  x 12 % = 109,999.89
//   999,999,999,999.99 -> 916,666,666,666.6575 -> .66; x 12 % = 109,999,999,999.9992 -> 110,000,000,000.00
//   0.06            -> 0.055 -> 0.06 (the half goes up)
// and each agrees within a rupiah with 11 % of the base as a sale books it.
TEST(CoretaxAmounts, ElevenTwelfthsAndTwelvePercentAtTheEdges) {
    struct Case {
        qint64 base, other, vat, booked;
    };
    const Case cases[] = {{100, 92, 11, 11},
                          {1100, 1008, 121, 121},
                          {99999900, 91666575, 10999989, 10999989},
                          {99999999999999, 91666666666666, 11000000000000, 11000000000000},
                          {6, 6, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(coretaxOtherBase(c.base), c.other) << c.base;
        EXPECT_EQ(coretaxVat(coretaxOtherBase(c.base)), c.vat) << c.base;
        EXPECT_TRUE(coretaxVatAgrees(c.vat, c.booked)) << c.base;
    }
    EXPECT_TRUE(coretaxVatAgrees(10100, 10000));
    EXPECT_FALSE(coretaxVatAgrees(10101, 10000));
    EXPECT_FALSE(coretaxVatAgrees(9899, 10000));
}

TEST_F(CoretaxFile, TheLargestSaleGoesWholeAndAgreesWithItsBookedVat) {
    coretaxSale(db(), "ST0325A0009", "2025-03-31", "C15", "Toko Maju, CV", 999999999999.99, 110000000000.00);
    coretaxLine(db(), "ST0325A0009", "B01", "Sabun & Sampo", 1, "PCS", 999999999999.99, 999999999999.99,
                999999999999.99);
    const CoretaxExport out = buildCoretaxExport(db(), coretaxTicked({"ST0325A0009"}));
    EXPECT_TRUE(out.mismatches.empty());
    const QString xml = QString::fromUtf8(coretaxXml(out.tin, out.invoices));
    EXPECT_TRUE(xml.contains("<TaxBase>999999999999.99</TaxBase>"));
    EXPECT_TRUE(xml.contains("<OtherTaxBase>916666666666.66</OtherTaxBase>"));
    EXPECT_TRUE(xml.contains("<VAT>110000000000.00</VAT>"));
}

// A sale whose booked VAT is more than a rupiah from the computed one (VAT
// typed by hand, another rate) is named with both figures, never
// re-computed; left out only at the clerk's word.
TEST_F(CoretaxFile, ASaleWhoseBookedVatDisagreesIsNamedWithBothFigures) {
    db().exec(QStringLiteral("UPDATE hpenjualan SET ppn = 12700 WHERE nomor = 'ST0325A0001'"));
    db().exec(QStringLiteral("UPDATE hpenjualan SET ppn = 27501 WHERE nomor = 'ST0325A0002'"));  // within a rupiah
    CoretaxExport out = buildCoretaxExport(db(), coretaxTicked(kAll));
    ASSERT_EQ(out.mismatches.size(), 1u);
    EXPECT_EQ(out.mismatches[0].nomor, QStringLiteral("ST0325A0001"));
    EXPECT_EQ(out.mismatches[0].booked, 1270000);
    EXPECT_EQ(out.mismatches[0].computed, 1397000);
    EXPECT_EQ(out.invoices.size(), 4u);
    leaveOutMismatches(out);
    ASSERT_EQ(out.invoices.size(), 3u);
    EXPECT_EQ(out.invoices[0].refDesc, QStringLiteral("ST0325A0002"));
    EXPECT_EQ(out.invoices[0].vat(), 2750000);  // as computed, the booked 27,501 is not written
}

// Every reason is named, with where to mend it, and nothing is written.
TEST_F(CoretaxFile, WhatStopsTheFileIsNamedBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        std::function<void(Database&)> arrange;
        QStringList said;
    };
    const Case cases[] = {
        {"company without NPWP",
         [](Database& db) { db.exec(QStringLiteral("UPDATE perusahaan SET npwp = '', nitku = ''")); },
         {"NPWP perusahaan belum diisi (Data Perusahaan)", "NITKU perusahaan belum diisi (Data Perusahaan)"}},
        {"company NITKU of 21 digits",
         [](Database& db) { db.exec(QStringLiteral("UPDATE perusahaan SET nitku = '001745892361400000000'")); },
         {"NITKU perusahaan harus berisi 22 angka; yang diisi berisi 21 angka. (Data Perusahaan)"}},
        {"NPWP of 14 digits",
         [](Database& db) {
             db.exec(QStringLiteral("UPDATE pelanggan SET npwp = '01.234.567.8-901.00' WHERE kode = 'C15'"));
         },
         {"Faktur ST0325A0001, pelanggan C15 Toko Maju, CV: NPWP harus berisi 15 atau 16 angka; yang diisi berisi 14 "
          "angka. (Data Pelanggan)"}},
        {"NIK of 15 digits",
         [](Database& db) {
             db.exec(QStringLiteral("UPDATE pelanggan SET nik = '357805170880000' WHERE kode = 'CNK'"));
         },
         {"Faktur ST0325A0003, pelanggan CNK Budi Santoso: NIK harus berisi 16 angka; yang diisi berisi 15 angka."}},
        {"customer NITKU of another NPWP",
         [](Database& db) {
             db.exec(QStringLiteral("UPDATE pelanggan SET nitku = '0099999999999000000001' WHERE kode = 'C16'"));
         },
         {"Faktur ST0325A0002, pelanggan C16 PT Sentosa Abadi: NITKU harus diawali 16 angka NPWP (0023456789617000)"}},
        {"customer gone",
         [](Database& db) { db.exec(QStringLiteral("DELETE FROM pelanggan WHERE kode = 'CAM'")); },
         {"pelanggan tidak ada lagi di Data Pelanggan"}},
        {"sale gone",
         [](Database& db) { db.exec(QStringLiteral("DELETE FROM hpenjualan WHERE nomor = 'ST0325A0004'")); },
         {"Faktur ST0325A0004 tidak ada lagi"}},
    };
    for (const Case& c : cases) {
        UnitOfWork undo(db());  // each case on the fixture as it stands
        c.arrange(db());
        const QString said = coretaxRefusal([&] { buildCoretaxExport(db(), coretaxTicked(kAll)); });
        EXPECT_TRUE(said.startsWith("File Faktur Pajak Coretax tidak dibuat:")) << c.what << said.toStdString();
        for (const QString& part : c.said) EXPECT_TRUE(said.contains(part)) << c.what << "\n" << said.toStdString();
    }
    // Unticked, a sale stops nothing.
    db().exec(QStringLiteral("UPDATE pelanggan SET nik = '' WHERE kode = 'CNK'"));
    std::vector<PpnListEntry> list = coretaxTicked(kAll);
    ASSERT_GE(list.size(), 3u);
    list[2].ticked = false;
    EXPECT_EQ(buildCoretaxExport(db(), list).invoices.size(), 3u);
}

// "Batal" while the ticked sales are read: nothing is built.
TEST_F(CoretaxFile, BatalWhileTheSalesAreReadBuildsNothing) {
    int heard = 0;
    const CoretaxExport out = buildCoretaxExport(db(), coretaxTicked(kAll), [&](int done, int total) {
        heard = done;
        EXPECT_EQ(total, 4);
        return false;
    });
    EXPECT_TRUE(out.stopped);
    EXPECT_TRUE(out.invoices.empty());
    EXPECT_EQ(heard, 4);
}

TEST(CoretaxFiles, AThousandAndOneSalesGoAsTwoFilesInOrder) {
    TestDb t;
    PpnSale sale;
    sale.tanggal = QDate(2025, 3, 1);
    sale.kodePelanggan = "C15";
    sale.pelanggan = "Toko Maju, CV";
    sale.npwp = "01.234.567.8-901.000";
    sale.total = 1000;
    sale.ppn = 110;
    sale.lines.push_back({"B01", "Sabun", 1000, 1, 1000, "PCS", 1000});
    std::vector<PpnListEntry> list;
    for (int i = 1; i <= 1001; ++i) {
        sale.nomor = QStringLiteral("ST%1").arg(i, 4, 10, QLatin1Char('0'));
        list.push_back({sale.nomor, true, sale});
    }
    const CoretaxExport out = buildCoretaxExport({"0017458923614000", "0017458923614000000000"}, list, {}, {});
    QTemporaryDir dir;
    const QStringList written = writeCoretaxExport(t.db(), out, dir.filePath("maret.xml"));
    ASSERT_EQ(written, (QStringList{dir.filePath("maret_1.xml"), dir.filePath("maret_2.xml")}));
    EXPECT_FALSE(QFile::exists(dir.filePath("maret.xml")));
    const QByteArray first = coretaxRead(written[0]), second = coretaxRead(written[1]);
    EXPECT_EQ(first.count("<TaxInvoice>"), 1000);
    EXPECT_EQ(second.count("<TaxInvoice>"), 1);
    EXPECT_TRUE(first.contains("<RefDesc>ST0001</RefDesc>") && first.contains("<RefDesc>ST1000</RefDesc>"));
    EXPECT_TRUE(second.contains("<RefDesc>ST1001</RefDesc>"));
    EXPECT_TRUE(second.startsWith("<?xml") && second.contains("<TIN>0017458923614000</TIN>"));
}

// A database from before the tax office's numbers: the new fields come with
// their defaults, the unit table with the codes the shop starts from, and a
// customer's NPWP typed then goes into the file with the head office's NITKU.
TEST(CoretaxMigration, AnOlderDatabaseGetsTheFieldsAndTheUnitTable) {
    TestDb t(42);
    Database& db = t.db();
    db.exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('LM', 'Toko Lama')"));
    db.exec(
        QStringLiteral("INSERT INTO pelanggan (kode, nama, npwp) VALUES ('P1', 'Toko Satu', '01.234.567.8-901.000')"));
    db.exec(QStringLiteral("INSERT INTO barang (kode, nama) VALUES ('B01', 'Sabun')"));
    migrate(db);
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT COALESCE(nik, '') || '|' || COALESCE(nitku, '') FROM pelanggan")),
              std::vector<QString>{"|"});
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT jenis_coretax || '|' || kode_coretax FROM barang")),
              std::vector<QString>{"A|000000"});
    const QHash<QString, QString> units = coretaxUnitCodes(db);
    const std::pair<const char*, const char*> defaults[] = {
        {"PCS", "UM.0021"},   {"BH", "UM.0021"},  {"BIJI", "UM.0021"}, {"KG", "UM.0003"},  {"LTR", "UM.0007"},
        {"LUSIN", "UM.0017"}, {"SET", "UM.0019"}, {"BOX", "UM.0022"},  {"DUS", "UM.0022"}, {"KARTON", "UM.0022"}};
    EXPECT_EQ(units.size(), 10);
    for (const auto& [unit, code] : defaults) EXPECT_EQ(coretaxUnitCode(units, unit), QString(code)) << unit;
    EXPECT_EQ(coretaxUnitCode(units, " karung "), QStringLiteral("UM.0021"));

    // The old company cannot be named until its NPWP is typed.
    db.exec(
        QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, kode_pelanggan, pelanggan, total, ppn) "
                       "VALUES ('S1', '2025-03-01', 'P1', 'Toko Satu', 1000, 110)"));
    db.exec(
        QStringLiteral("INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, harga, hargaasli, total) "
                       "VALUES ('S1', 'B01', 'Sabun', 1, 'PCS', 1000, 1000, 1000)"));
    EXPECT_TRUE(
        coretaxRefusal([&] { buildCoretaxExport(db, coretaxTicked({"S1"})); }).contains("NPWP perusahaan belum diisi"));
    CompanyRecord company = *loadCompany(db);
    company.alamat = company.telepon = company.fax = "-";
    company.npwp = "0017458923614000";
    EXPECT_EQ(saveCompany(db, company).nitku, QStringLiteral("0017458923614000000000"));
    const CoretaxExport out = buildCoretaxExport(db, coretaxTicked({"S1"}));
    ASSERT_EQ(out.invoices.size(), 1u);
    EXPECT_EQ(out.invoices[0].buyerTin, QStringLiteral("0012345678901000"));
    EXPECT_EQ(out.invoices[0].buyerIdtku, QStringLiteral("0012345678901000000000"));
    EXPECT_EQ(out.invoices[0].sellerIdtku, QStringLiteral("0017458923614000000000"));
}

// An NPWP of only zeros, however punctuated, is no NPWP: the buyer goes by
// his NIK, or without one the sale is named as a buyer without identity.
TEST_F(CoretaxFile, AnNpwpOfZerosIsNoneTheNikServesOrTheBuyerIsNamed) {
    struct Case {
        const char *npwp, *nik;
        const char *tin, *document, *number, *idtku;  // nullptr: refused
    };
    const Case cases[] = {
        {"00.000.000.0-000.000", "3578 0517 0880 0003", "0000000000000000", "National ID", "3578051708800003",
         "000000"},
        {"0000000000000000", "3578051708800003", "0000000000000000", "National ID", "3578051708800003", "000000"},
        {"000000000000000", "3578051708800003", "0000000000000000", "National ID", "3578051708800003", "000000"},
        {" 00 000 000 0 000 000 ", "3578051708800003", "0000000000000000", "National ID", "3578051708800003", "000000"},
        {"00.000.000.0-000.000", "", nullptr, nullptr, nullptr, nullptr},
        {"0000000000000000", "-", nullptr, nullptr, nullptr, nullptr},
        {"01.234.567.8-901.000", "3578051708800003", "0012345678901000", "TIN", "-", "0012345678901000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.npwp) + " / " + c.nik);
        UnitOfWork undo(db());
        db().exec(QStringLiteral("UPDATE pelanggan SET npwp = ?, nik = ?, nitku = '' WHERE kode = 'C15'"),
                  {QString::fromUtf8(c.npwp), QString::fromUtf8(c.nik)});
        if (!c.tin) {
            // No tax invoice goes to Coretax for a buyer without identity:
            // the sale stays out of the file, named with its base and VAT,
            // which the VAT return declares as one total.
            const CoretaxExport out = buildCoretaxExport(db(), coretaxTicked({"ST0325A0001", "ST0325A0002"}));
            ASSERT_EQ(out.withoutIdentity.size(), 1u);
            EXPECT_EQ(out.withoutIdentity[0].nomor, QStringLiteral("ST0325A0001"));
            EXPECT_EQ(out.withoutIdentity[0].pelanggan, QStringLiteral("Toko Maju, CV"));
            EXPECT_EQ(out.withoutIdentity[0].total, 127000);
            EXPECT_EQ(out.withoutIdentity[0].ppn, 13970);
            ASSERT_EQ(out.invoices.size(), 1u);
            EXPECT_EQ(out.invoices[0].refDesc, QStringLiteral("ST0325A0002"));
            continue;
        }
        const CoretaxExport out = buildCoretaxExport(db(), coretaxTicked({"ST0325A0001"}));
        ASSERT_EQ(out.invoices.size(), 1u);
        const CoretaxInvoice& inv = out.invoices[0];
        EXPECT_EQ(inv.buyerTin, QString(c.tin));
        EXPECT_EQ(inv.buyerDocument, QString(c.document));
        EXPECT_EQ(inv.buyerDocumentNumber, QString(c.number));
        EXPECT_EQ(inv.buyerIdtku, QString(c.idtku));
    }
}

// Every line adds up to the sen: Price x Qty - TotalDiscount = TaxBase, the
// Price the line's own, rounded up with the VAT in the prices. By hand:
//   3 x 37,000 incl. VAT: base 111,000 / 1.11 = 100,000.00; 37,000 / 1.11 =
//     33,333.333.. -> 33,333.34; x 3 = 100,000.02; discount 0.02
//   1 x 37,000 incl. VAT: base 33,333.33; 33,333.33 x 1, no discount
//   7 x 37,000 incl. VAT: base 259,000 / 1.11 = 233,333.33; 33,333.34 x 7 =
//     233,333.38; discount 0.05
//   unit changed to PCS after 5 % off a DUS of 24,000 (Harga Awal 24,000 left
//     behind), sold at 1,900: 1,900.00 x 2 = 3,800.00, no discount
//   10 % and 5 % off 10,000: 9,000, then 8,550; 3 x 8,550 = 25,650;
//     10,000.00 x 3 - 4,350.00 = 25,650.00
//   33,333.33 x 3 with a total of 100,000 typed: 99,999.99 falls short, so
//     33,333.34 x 3 - 0.02 = 100,000.00
//   2.5 KG at 12,000: 30,000.00, no discount
TEST_F(CoretaxFile, EveryLineAddsUpToItsTaxBase) {
    struct Case {
        const char* what;
        double jumlah, harga, hargaAsli, total;
        const char* disc;
        double saleTotal, ppn;
        const char *price, *qty, *discount, *taxBase;
    };
    const Case cases[] = {
        {"3 incl. VAT", 3, 37000, 37000, 111000, "", 100000, 11000, "33333.34", "3", "0.02", "100000.00"},
        {"1 incl. VAT", 1, 37000, 37000, 37000, "", 33333.33, 3666.67, "33333.33", "1", "0.00", "33333.33"},
        {"7 incl. VAT", 7, 37000, 37000, 259000, "", 233333.33, 25666.67, "33333.34", "7", "0.05", "233333.33"},
        {"unit changed", 2, 1900, 24000, 3800, "5", 3800, 418, "1900.00", "2", "0.00", "3800.00"},
        {"two discounts", 3, 8550, 10000, 25650, "10:5", 25650, 2821.5, "10000.00", "3", "4350.00", "25650.00"},
        {"total typed", 3, 33333.33, 33333.33, 100000, "", 100000, 11000, "33333.34", "3", "0.02", "100000.00"},
        {"kilograms", 2.5, 12000, 12000, 30000, "", 30000, 3300, "12000.00", "2.5", "0.00", "30000.00"},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString nomor = QStringLiteral("ST0325B%1").arg(++n, 4, 10, QLatin1Char('0'));
        coretaxSale(db(), nomor, "2025-03-25", "C15", "Toko Maju, CV", c.saleTotal, c.ppn);
        coretaxLine(db(), nomor, "B01", "Sabun & Sampo", c.jumlah, "PCS", c.harga, c.hargaAsli, c.total, c.disc);
        const CoretaxExport out = buildCoretaxExport(db(), coretaxTicked({nomor}));
        EXPECT_TRUE(out.mismatches.empty());
        ASSERT_EQ(out.invoices.size(), 1u);
        const QString path = dir.filePath(nomor + ".xml");
        ASSERT_EQ(writeCoretaxExport(db(), out, path), QStringList{path});
        const QString xml = QString::fromUtf8(coretaxRead(path));
        EXPECT_TRUE(xml.contains(QStringLiteral("<Price>%1</Price>").arg(c.price))) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<Qty>%1</Qty>").arg(c.qty)));
        EXPECT_TRUE(xml.contains(QStringLiteral("<TotalDiscount>%1</TotalDiscount>").arg(c.discount)));
        EXPECT_TRUE(xml.contains(QStringLiteral("<TaxBase>%1</TaxBase>").arg(c.taxBase)));
        EXPECT_EQ(coretaxLinesNotAdding(xml.toUtf8()), QStringList{});
    }
}

// The file reads itself back: a line that does not add, or a discount below
// zero, is named with its invoice, line and figures, and no file is left.
TEST_F(CoretaxFile, ALineThatDoesNotAddIsNamedAndNoFileIsWritten) {
    CoretaxExport out = buildCoretaxExport(db(), coretaxTicked(kAll));
    ASSERT_GE(out.invoices.size(), 4u);
    CoretaxGoodService& short_ = out.invoices[0].goods[1];  // Kopi Bubuk: 10,000.00 x 3 - 3,000.00 = 27,000.00
    short_.totalDiscount = 300001;
    CoretaxGoodService& below = out.invoices[3].goods[0];  // 60,000.00 x 1 - 0 = 60,000.00
    below.price = 5999999;
    below.totalDiscount = -1;
    const QStringList said = coretaxLinesNotAdding(coretaxXml(out.tin, out.invoices));
    EXPECT_EQ(said, (QStringList{"- Faktur ST0325A0001, baris 2 (Kopi Bubuk): Price 10000.00 x Qty 3 - TotalDiscount "
                                 "3000.01 = 26999.99, bukan TaxBase 27000.00",
                                 "- Faktur ST0325A0004, baris 1 (Sabun & Sampo): TotalDiscount -0.01 di bawah 0"}));
    QTemporaryDir dir;
    try {
        writeCoretaxExport(db(), out, dir.filePath("maret.xml"));
        ADD_FAILURE() << "a file whose lines do not add was written";
    } catch (const RuleError& e) {
        EXPECT_TRUE(e.text().contains("baris 2 (Kopi Bubuk)")) << e.text().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("maret.xml")));
}

// Many items at once; a wrong kind or code, or an item gone, sets none.
TEST_F(CoretaxFile, KindAndCodeAreSetForManyItemsOrNone) {
    EXPECT_EQ(setCoretaxKind(db(), {"B01", "B03"}, "b", "123456"), 2);
    const auto kinds = coretaxKinds(db());
    EXPECT_EQ(kinds.value("B01").jenis, QStringLiteral("B"));
    EXPECT_EQ(kinds.value("B03").kode, QStringLiteral("123456"));
    EXPECT_FALSE(coretaxRefusal([&] { setCoretaxKind(db(), {"B01"}, "C", "123456"); }).isEmpty());
    EXPECT_FALSE(coretaxRefusal([&] { setCoretaxKind(db(), {"B01"}, "A", "12345"); }).isEmpty());
    EXPECT_TRUE(coretaxRefusal([&] { setCoretaxKind(db(), {"B01", "X99"}, "A", "000000"); }).contains("X99"));
    EXPECT_EQ(coretaxKinds(db()).value("B01").jenis, QStringLiteral("B"));  // untouched
    saveCoretaxUnit(db(), " karung ", "um.0018");
    EXPECT_EQ(coretaxUnitCode(coretaxUnitCodes(db()), "Karung"), QStringLiteral("UM.0018"));
    saveCoretaxUnit(db(), "KARUNG", "UM.0021");
    EXPECT_EQ(coretaxUnitCode(coretaxUnitCodes(db()), "Karung"), QStringLiteral("UM.0021"));
    EXPECT_FALSE(coretaxRefusal([&] { saveCoretaxUnit(db(), "SAK", "0018"); }).isEmpty());
    removeCoretaxUnit(db(), "dus");
    EXPECT_EQ(coretaxUnitCode(coretaxUnitCodes(db()), "DUS"), kDefaultUnitCode);
}

}  // namespace

namespace {

// Every row of the books; the engine's counters of row ids aside (a
// refused export's rows are taken back, its ids are not given again).
std::vector<QString> booksOf(Database& db) {
    std::vector<QString> rows = databaseContents(db);
    std::erase_if(rows, [](const QString& row) { return row.startsWith(QLatin1String("sqlite_sequence|")); });
    return rows;
}

// The month's file onto a real full disk (a small tmpfs filled to its last
// byte): refused naming the file, the full disk and its folder; nothing is
// left on that disk, the file of that name there before stays byte for
// byte, and the books are as they were (no faktur marked exported, no
// export recorded).
TEST_F(CoretaxFile, TheMonthsFileOntoAFullDiskIsRefusedNamingTheDiskAndMarksNothing) {
    for (const bool there : {false, true}) {
        SCOPED_TRACE(there ? "over a file there" : "a new file");
        FilledDisk disk(there ? QList<QPair<QString, QByteArray>>{{QStringLiteral("maret.xml"), "<lama/>"}}
                              : QList<QPair<QString, QByteArray>>{});
        if (!disk.ready()) GTEST_SKIP() << disk.why().toStdString();
        const CoretaxExport out = buildCoretaxExport(db(), coretaxTicked(kAll));
        const QString path = disk.filePath(QStringLiteral("maret.xml"));
        const std::vector<QString> before = booksOf(db());
        CoretaxWriteOptions replacing;
        replacing.replaceConfirmed = there;
        try {
            writeCoretaxExport(db(), out, path, replacing);
            ADD_FAILURE() << "a file written onto a full disk passed for written";
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text().toStdString(),
                      QStringLiteral("File \"%1\" tidak dapat ditulis: disk penuh, tidak ada ruang tersisa di disk "
                                     "tujuan\nFolder tujuan: %2 (disk %2).\nTidak ada file yang diubah dan tidak ada "
                                     "faktur yang ditandai sudah diekspor.")
                          .arg(path, disk.folder())
                          .toStdString());
        }
        EXPECT_TRUE(booksOf(db()) == before) << "the books changed";
        EXPECT_EQ(disk.leftOver(), there ? QStringList{QStringLiteral("maret.xml")} : QStringList{});
        if (there) EXPECT_EQ(coretaxRead(path), QByteArray("<lama/>"));
    }
}

}  // namespace
