// November's purchases with VAT against the list of input tax invoices
// downloaded from Coretax: matched by the supplier's NPWP and the invoice
// number (with any DPP or VAT difference), in Coretax only, in the books
// only; a purchase without a number found by NPWP, date and DPP proposed,
// and written only when asked to; a list without a needed header or a file
// that is no list refused, nothing written.
#include "tax/coretax_input_match.h"
#include "core/database.h"
#include "core/login_state.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace bx;
using namespace bx::test;

namespace {

// The list as the tests give it: Coretax's headings, a title line above them.
const char* const kList =
    "Daftar Faktur Pajak Masukan\n"
    "NPWP Penjual,Nama Penjual,Nomor Faktur Pajak,Tanggal Faktur Pajak,Masa Pajak,Harga Jual,DPP Nilai Lain,PPN,"
    "Status Faktur\n"
    "0012345678901000,CV Sumber Rejeki,04002600000000101,03/11/2026,11,1000.00,916.67,110.00,APPROVED\n"
    "0023456789617000,PT Tirta,04002600000000102,05/11/2026,11,2000.00,1833.33,240.00,APPROVED\n"
    "0012345678901000,CV Sumber Rejeki,04002600000000104,15/11/2026,11,700.00,641.67,77.00,APPROVED\n"
    "0023456789617000,PT Tirta,04002600000000105,09/11/2026,11,800.00,733.33,88.00,APPROVED\n"
    "0031111111111000,UD Lama,04002600000000106,12/11/2026,11,300.00,275.00,33.00,APPROVED\n"
    "0031111111111000,UD Lama,04002600000000107,13/11/2026,11,300.00,275.00,33.00,Dibatalkan\n"
    "0012345678901000,CV Sumber Rejeki,04002600000000108,30/10/2026,10,100.00,91.67,11.00,APPROVED\n";

class CoretaxInputMatchTest : public DbTest {
protected:
    void SetUp() override {
        loginState().userId = "AD";
        db().exec(
            QStringLiteral("INSERT INTO pemasok (kode, nama, npwp) VALUES "
                           "('S01', 'CV Sumber Rejeki', '01.234.567.8-901.000'), "
                           "('S02', 'PT Tirta', '0023456789617000'), "
                           "('S03', 'UD Lama', '03.111.111.1-111.000')"));
        purchase("PT1126A0001", "2026-11-03", "S01", 1000, 110, "04002600000000101");
        purchase("PT1126A0002", "2026-11-05", "S02", 2000, 220, "04002600000000102");
        purchase("PT1126A0003", "2026-11-06", "S01", 500, 55, "04002600000000103");
        purchase("PT1126A0004", "2026-11-09", "S02", 800, 88, nullptr);
        purchase("PT1126A0005", "2026-11-12", "S03", 300, 33, nullptr);
        purchase("PT1126A0006", "2026-11-12", "S03", 300, 33, nullptr);
        purchase("PT1126A0007", "2026-11-14", "S01", 900, 0, nullptr);   // no VAT
        purchase("PT1226A0001", "2026-12-01", "S01", 700, 77, nullptr);  // another month
    }
    void TearDown() override { resetLoginState(); }
    void purchase(const char* nomor, const char* tanggal, const char* kode, double total, double ppn,
                  const char* faktur) {
        db().exec(QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                                 "biaya_kirim, ppn, totals, tipe, no_faktur_pajak, tgl_faktur_pajak, masa_kredit) "
                                 "SELECT ?, ?, 'Pembelian', kode, nama, ?, 0, ?, ?, 'bl', ?, ?, ? FROM pemasok "
                                 "WHERE kode = ?"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), total, ppn, total + ppn,
                   faktur ? QVariant(QString::fromLatin1(faktur)) : QVariant(QMetaType(QMetaType::QString)),
                   faktur ? QVariant(QString::fromLatin1(tanggal)) : QVariant(QMetaType(QMetaType::QString)),
                   faktur ? QVariant(QString::fromLatin1(tanggal).left(7) + QStringLiteral("-01"))
                          : QVariant(QMetaType(QMetaType::QString)),
                   QString::fromLatin1(kode)});
    }
    QString write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    std::vector<QString> numbers() {
        return queryLines(db(), QStringLiteral("SELECT nomor || '|' || coalesce(no_faktur_pajak, '') || '|' || "
                                               "coalesce(tgl_faktur_pajak, '') FROM hpembelian ORDER BY nomor"));
    }
    QTemporaryDir dir;
};

// Every line of the outcome, as the clerk would read the three lists.
std::vector<std::string> outcome(const CoretaxInputMatching& m) {
    std::vector<std::string> out;
    for (const CoretaxInputMatch& x : m.matched)
        out.push_back(QStringLiteral("cocok %1 %2 selisih DPP %3 PPN %4")
                          .arg(x.coretax.nomor, x.purchase.nomor, formatStandard(x.dppDifference),
                               formatStandard(x.ppnDifference))
                          .toStdString());
    for (const CoretaxInputInvoice& c : m.coretaxOnly)
        out.push_back(QStringLiteral("coretax %1 %2 %3").arg(c.nomor, c.npwp, formatStandard(c.ppn)).toStdString());
    for (const BookedInputPurchase& b : m.booksOnly)
        out.push_back(QStringLiteral("buku %1 [%2]").arg(b.nomor, b.noFaktur).toStdString());
    for (const CoretaxInputProposal& p : m.proposals)
        out.push_back(QStringLiteral("usul %1 %2 %3")
                          .arg(p.purchase.nomor, p.coretax.nomor, p.coretax.tanggal.toString(Qt::ISODate))
                          .toStdString());
    for (const QString& a : m.ambiguous) out.push_back("ganda " + a.toStdString());
    for (const QString& n : m.notTaken) out.push_back("tidak " + n.toStdString());
    return out;
}

}  // namespace

TEST_F(CoretaxInputMatchTest, TheThreeListsAndTheProposalsFollowTheNpwpTheNumberTheDateAndTheDpp) {
    const std::vector<QString> before = numbers();
    const CoretaxInputMatching m = readCoretaxInput(db(), 2026, 11, write("masukan.csv", kList));
    const std::vector<std::string> expected{
        "cocok 04002600000000101 PT1126A0001 selisih DPP 0.00 PPN 0.00",
        "cocok 04002600000000102 PT1126A0002 selisih DPP 0.00 PPN 20.00",
        "coretax 04002600000000104 0012345678901000 77.00",
        "coretax 04002600000000105 0023456789617000 88.00",
        "coretax 04002600000000106 0031111111111000 33.00",
        "buku PT1126A0003 [04002600000000103]",
        "buku PT1126A0004 []",
        "buku PT1126A0005 []",
        "buku PT1126A0006 []",
        "usul PT1126A0004 04002600000000105 2026-11-09",
        "ganda Faktur 04002600000000106 (Sheet masukan baris 7) cocok dengan beberapa pembelian "
        "(PT1126A0005, PT1126A0006): nomor tidak diisi",
        "tidak Sheet masukan baris 8 kolom I (Status Faktur): \"Dibatalkan\": faktur 04002600000000107 tidak "
        "berlaku, tidak dicocokkan",
        "tidak Sheet masukan baris 9 kolom D (Tanggal Faktur Pajak): 30/10/2026 di luar masa 11/2026 (faktur "
        "04002600000000108)",
    };
    EXPECT_EQ(outcome(m), expected);
    ASSERT_EQ(m.matched.size(), 2u);  // a wrong list fails here, never reads past it
    EXPECT_TRUE(m.matched[1].differs());
    EXPECT_FALSE(m.matched[0].differs());
    // Reading wrote nothing; the proposal is written when asked to, and only it.
    EXPECT_EQ(numbers(), before);
    EXPECT_EQ(writeInputTaxNumbers(db(), m.proposals), 1);
    std::vector<QString> after = before;
    ASSERT_GT(after.size(), 3u);
    after[3] = QStringLiteral("PT1126A0004|04002600000000105|2026-11-09");
    EXPECT_EQ(numbers(), after);
    // Written once: the purchase now carries its number and is matched by it.
    EXPECT_THROW(writeInputTaxNumbers(db(), m.proposals), ValidationError);
    const CoretaxInputMatching again = readCoretaxInput(db(), 2026, 11, write("masukan.csv", kList));
    EXPECT_EQ(again.matched.size(), 3u);
    EXPECT_TRUE(again.proposals.empty());
}

TEST_F(CoretaxInputMatchTest, AListWithoutANeededHeaderOrAFileThatIsNoListIsRefused) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* refusal;  // a part of the ValidationError's text; nullptr: the reader's StorageError
    };
    const Case cases[] = {
        {"tanpa_npwp.csv", "Nomor Faktur Pajak,Tanggal Faktur Pajak,Harga Jual,PPN\n04002600000000101,03/11/2026,1,1\n",
         "\"NPWP Penjual\" (atau: NPWP Pemasok, NPWP/NIK Penjual, Seller TIN, NPWP)"},
        {"tanpa_ppn.csv", "NPWP Penjual,Nomor Faktur Pajak,Tanggal Faktur Pajak,Harga Jual\n", "\"PPN\" (atau:"},
        {"bukan.xlsx", "NPWP Penjual,Nomor Faktur Pajak\n", nullptr},
        {"biner.csv", QByteArray("NPWP Penjual,Nomor Faktur Pajak\n\0\1\2", 35), nullptr},
        {"daftar.pdf", "%PDF-1.4", nullptr},
    };
    const std::vector<QString> before = numbers();
    for (const Case& c : cases) {
        const QString path = write(c.name, c.bytes);
        try {
            readCoretaxInput(db(), 2026, 11, path);
            ADD_FAILURE() << c.name << " was read";
        } catch (const ValidationError& e) {
            ASSERT_NE(c.refusal, nullptr) << c.name << ": " << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.refusal))) << e.text().toStdString();
            EXPECT_TRUE(e.text().startsWith("Daftar Faktur Pajak Masukan tidak diambil")) << e.text().toStdString();
        } catch (const StorageError&) {
            EXPECT_EQ(c.refusal, nullptr) << c.name;
        }
    }
    EXPECT_EQ(numbers(), before);
}

// The list shipped for README's walk, data/sample/coretax/
// faktur_pajak_masukan_2026-11.csv, against the sample's November 2026: its
// 14 purchases with a number all match, PT1126KT0305 with a VAT 1,000.00
// above the books' 246,862.00; 04002600000000953 (1,500,000 + 165,000 from
// PT Indo Sukses Makmur) is in no purchase; PT1126KT0299 and PT1126KT0300,
// without a number, match 951 and 952 by NPWP, date and DPP and take them at
// the clerk's word, after which nothing is left in the books only.
TEST(CoretaxInputSample, NovembersListNamesTheInvoiceTheBooksLackAndTheFigureThatDiffers) {
    TestDb sample;
    runEverySampleScript(sample.db());
    loginState().userId = "AD";
    const QString path =
        qEnvironmentVariable("BX_SOURCE_DIR") + QStringLiteral("/data/sample/coretax/faktur_pajak_masukan_2026-11.csv");
    CoretaxInputMatching m = readCoretaxInput(sample.db(), 2026, 11, path);
    EXPECT_TRUE(m.notTaken.isEmpty()) << m.notTaken.join('\n').toStdString();
    EXPECT_EQ(m.matched.size(), 14u);
    std::vector<QString> differing;
    for (const CoretaxInputMatch& x : m.matched)
        if (x.differs()) {
            differing.push_back(x.purchase.nomor);
            EXPECT_DOUBLE_EQ(x.ppnDifference, 1000.0);
            EXPECT_DOUBLE_EQ(x.dppDifference, 0.0);
        }
    EXPECT_EQ(differing, std::vector<QString>{QStringLiteral("PT1126KT0305")});
    ASSERT_EQ(m.proposals.size(), 2u);
    EXPECT_EQ(m.proposals[0].purchase.nomor, QStringLiteral("PT1126KT0299"));
    EXPECT_EQ(m.proposals[0].coretax.nomor, QStringLiteral("04002600000000951"));
    EXPECT_EQ(m.proposals[1].purchase.nomor, QStringLiteral("PT1126KT0300"));
    EXPECT_EQ(m.proposals[1].coretax.nomor, QStringLiteral("04002600000000952"));

    EXPECT_EQ(writeInputTaxNumbers(sample.db(), m.proposals), 2);
    m = readCoretaxInput(sample.db(), 2026, 11, path);
    EXPECT_EQ(m.matched.size(), 16u);
    ASSERT_EQ(m.coretaxOnly.size(), 1u);
    EXPECT_EQ(m.coretaxOnly[0].nomor, QStringLiteral("04002600000000953"));
    EXPECT_DOUBLE_EQ(m.coretaxOnly[0].ppn, 165000.0);
    EXPECT_TRUE(m.booksOnly.empty());
    resetLoginState();
}
