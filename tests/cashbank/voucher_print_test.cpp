/*
 * Checks the printed voucher slips built by voucherPrint for saved vouchers. Each test saves a
 * voucher through saveVoucher, asks for a receipt or a validation print by its number, and checks
 * the layout's name, its caption and chosen label captions. expectGolden then paginates the layout
 * with its rows, dumps the pages as text and compares it with a stored golden file. The fixture
 * adds a company row in SetUp, so every print has a heading to show. A number never saved cannot
 * be printed at all.
 */
#include "cashbank/voucher_print.h"
#include "cashbank_fixture.h"
#include "core/company.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"

using namespace bx;
using namespace bx::test;

namespace {

// Every print here reads the company row inserted in SetUp, so the golden files depend on its
// exact values.
class VoucherPrints : public CashBankTest {
protected:
    void SetUp() override {
        CashBankTest::SetUp();
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang', '024-3560001', "
                           "'024-3560002')"));
    }
    // Compares with the golden text beside the tests (BX_UPDATE_GOLDEN=1 rewrites it).
    void expectGolden(const VoucherPrint& print, const QString& file) {
        // The whole paginated page model is dumped as text, so any change in position, wrapping or
        // wording shows up as a difference from the golden file.
        const QString text = report::dumpText(report::paginate(print.layout, print.rows.copy()));
        expectGoldenText(QStringLiteral("tests/cashbank/golden/") + file, text);
    }
    QString caption(const VoucherPrint& p, const char* label) {
        // Looks up a layout item by its label name and returns the caption that voucherPrint
        // filled in for this voucher.
        return p.layout.item(QString::fromLatin1(label)).caption;
    }
};

TEST_F(VoucherPrints, CashReceiptOfMoneyInIsSignedByTheDepositor) {
    Voucher v = cashIn();
    v.lines = {{kPenjualan, QStringLiteral("Penjualan"), QStringLiteral("1,000.00")},
               {kHutang, QStringLiteral("Hutang Dagang"), QStringLiteral("500.00")}};
    const SavedVoucher saved = saveVoucher(db(), v);
    // Receipt prints take a signer's name, which is expected back in Label34.
    const VoucherPrint p = voucherPrint(db(), saved.nomor, VoucherPrintKind::Receipt, QStringLiteral("Andi"));
    EXPECT_EQ(p.layout.name, QStringLiteral("SlipTransKas"));
    EXPECT_EQ(p.caption, QStringLiteral("Bukti Transaksi Kas"));
    EXPECT_EQ(caption(p, "Label17"), QStringLiteral("KAS MASUK"));
    EXPECT_EQ(caption(p, "Label32"), QStringLiteral("Penyetor"));
    EXPECT_EQ(caption(p, "Label29"), QStringLiteral("# SERIBU LIMA RATUS RUPIAH #"));
    // The total is the sum of the two lines: 1,000.00 + 500.00 = 1,500.00, and Label29 spells that
    // same amount in words.
    EXPECT_EQ(caption(p, "Label22"), QStringLiteral("1,500.00"));
    // The company's phone and fax from SetUp are joined with " / " on one label.
    EXPECT_EQ(caption(p, "Label4"), QStringLiteral("024-3560001 / 024-3560002"));
    EXPECT_EQ(caption(p, "Label34"), QStringLiteral("Andi"));
    expectGolden(p, QStringLiteral("SlipTransKas.txt"));
}

// The largest amounts print whole and their words wrap over as many lines as
// they need: 123,456,789,012.34 + 876,543,210,987.65 = 999,999,999,999.99,
// which rounds to a thousand billion; 999,999,999,999.49 rounds down and is
// the longest text there is (four groups of SEMBILAN RATUS SEMBILAN PULUH
// SEMBILAN).
TEST_F(VoucherPrints, CashReceiptsOfTheLargestAmountsPrintEveryDigitAndEveryWord) {
    const struct {
        std::vector<const char*> amounts;
        const char* total;
        const char* words;
        const char* golden;
    } cases[] = {
        {{"123,456,789,012.34", "876,543,210,987.65"},
         "999,999,999,999.99",
         "# SATU TRILIUN RUPIAH #",
         "SlipTransKas_besar.txt"},
        {{"999,999,999,999.49"},
         "999,999,999,999.49",
         "# SEMBILAN RATUS SEMBILAN PULUH SEMBILAN MILYAR SEMBILAN RATUS SEMBILAN PULUH SEMBILAN JUTA SEMBILAN "
         "RATUS SEMBILAN PULUH SEMBILAN RIBU SEMBILAN RATUS SEMBILAN PULUH SEMBILAN RUPIAH #",
         "SlipTransKas_terbilang.txt"},
    };
    // Each case saves its own voucher, so the two cases get different numbers, and each one is
    // checked against its own golden file.
    for (const auto& c : cases) {
        Voucher v = cashIn();
        v.lines.clear();
        for (const char* amount : c.amounts)
            v.lines.push_back({kPenjualan, QStringLiteral("Penjualan"), QString::fromLatin1(amount)});
        const SavedVoucher saved = saveVoucher(db(), v);
        const VoucherPrint p = voucherPrint(db(), saved.nomor, VoucherPrintKind::Receipt, QStringLiteral("Andi"));
        EXPECT_EQ(caption(p, "Label22"), QString::fromLatin1(c.total)) << c.golden;
        EXPECT_EQ(caption(p, "Label29"), QString::fromLatin1(c.words)) << c.golden;
        const report::PageModel pages = report::paginate(p.layout, p.rows.copy());
        // No text on the page may run past its box, even for the longest amount in words.
        EXPECT_EQ(report::overflowingTexts(pages), std::vector<QString>{}) << c.golden;
        // The words on the page, line after line, are the words whole.
        QStringList printed;
        // The words are gathered from the first item starting with "# ", taking only items at x of
        // 30 or more, until one ends with " #". Joined with spaces they must equal Label29, so
        // wrapping drops no word.
        bool inWords = false;
        for (const report::PageItem& it : pages.pages[0].items) {
            if (it.text.startsWith(QLatin1String("# "))) inWords = true;
            if (inWords && it.x >= 30) printed << it.text;
            if (inWords && it.text.endsWith(QLatin1String(" #"))) break;
        }
        EXPECT_EQ(printed.join(QLatin1Char(' ')), QString::fromLatin1(c.words)) << c.golden;
        expectGolden(p, QString::fromLatin1(c.golden));
    }
}

TEST_F(VoucherPrints, BankReceiptOfAPaymentNamesTheBankAndKeepsTheLayoutsSignature) {
    // The bank payment from the fixture is checked for the code and name of its bank and for its
    // words.
    const SavedVoucher saved = saveVoucher(db(), bankOut());
    const VoucherPrint p = voucherPrint(db(), saved.nomor, VoucherPrintKind::Receipt, QStringLiteral("Andi"));
    EXPECT_EQ(p.layout.name, QStringLiteral("SlipTransBank"));
    EXPECT_EQ(p.caption, QStringLiteral("Bukti Transaksi Bank"));
    EXPECT_EQ(caption(p, "Label17"), QStringLiteral("BANK KELUAR"));
    EXPECT_EQ(caption(p, "Label37"), QStringLiteral("BCA / Bank Central Asia"));
    EXPECT_EQ(caption(p, "Label32"), QStringLiteral("Penerima,"));
    EXPECT_EQ(caption(p, "Label29"), QStringLiteral("# SERIBU DUA RATUS LIMA PULUH RUPIAH #"));
    expectGolden(p, QStringLiteral("SlipTransBank.txt"));
}

TEST_F(VoucherPrints, ValidationSlipOfACashPaymentShowsTheLinesDebitsAndTheHeadersCredit) {
    Voucher v = cashIn();
    v.kind = VoucherKind::CashOut;
    v.noRef = QStringLiteral("NOTA-9");
    v.keterangan = QStringLiteral("Listrik dan titipan");
    v.lines = {{kListrik, QStringLiteral("Biaya Listrik"), QStringLiteral("725.50")},
               {kHutang, QStringLiteral("Hutang Dagang"), QStringLiteral("1,274.50")}};
    const SavedVoucher saved = saveVoucher(db(), v);
    // A validation print is asked for with an empty signer, and it uses a layout of its own.
    const VoucherPrint p = voucherPrint(db(), saved.nomor, VoucherPrintKind::Validation, QString());
    EXPECT_EQ(p.layout.name, QStringLiteral("DataReport11"));
    EXPECT_EQ(p.caption, QStringLiteral("Slip Transaksi Kas Keluar"));
    // Label3 joins the date, the saved number, the reference and the description with " / ".
    EXPECT_EQ(caption(p, "Label3"), QStringLiteral("14/03/2024 / %1 / NOTA-9 / Listrik dan titipan").arg(saved.nomor));
    // The header total is 725.50 + 1,274.50 = 2,000.00. The rows carry each line's debit, the
    // first being 725.50.
    EXPECT_EQ(caption(p, "Label17"), QStringLiteral("2,000.00"));
    ASSERT_EQ(p.rows.size(), 2);
    EXPECT_DOUBLE_EQ(p.rows.value(0, QStringLiteral("debet")).toDouble(), 725.50);
    expectGolden(p, QStringLiteral("DataReport11.txt"));
}

TEST_F(VoucherPrints, AVoucherNotSavedCannotBePrinted) {
    // No voucher was saved under this number, so building the print throws ReportError instead of
    // returning an empty slip.
    EXPECT_THROW(voucherPrint(db(), QStringLiteral("KM0324A10001"), VoucherPrintKind::Receipt, QString()),
                 report::ReportError);
}

}  // namespace
