// The cash, bank and BG books' buttons on Flaporan2: each previews its book;
// the bank books take the bank chosen in Combo2.
#include "platform/ui/report_preview.h"
#include "reportdefs/ui/cashbank_report_actions.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reports/ui/report_actions.h"
#include "support/test_db.h"

#include <QComboBox>

using namespace bx;
using namespace bx::test;

namespace {

// The seven book layouts, in the same order as the buttons pressed in the test; TearDown deletes
// any preview still open under each name, so a later test cannot find one left over from this one.
const char* const kBookLayouts[] = {"kmasukr", "kkeluarr", "bmasukr", "bkeluarr", "bgmasukr", "bgkeluarr", "bgcairr"};

class CashBankButtons : public DbTest {
protected:
    void SetUp() override {
        // The bank's name holds an apostrophe, doubled in the SQL, so the combo text checked below
        // shows that the name reaches the screen with its quote intact.
        db().exec(QStringLiteral("INSERT INTO bank (kode, nama, no_rek) VALUES ('BRM', 'Bank Rakyat ''Maju''', '77')"));
        db().exec(
            QStringLiteral("INSERT INTO hbank (nomor, tanggal, tipe, kode_bank, nama_bank) "
                           "VALUES ('BM1226LN0001', '2026-12-05', 'i', 'BRM', 'Bank Rakyat ''Maju''')"));
        db().exec(
            QStringLiteral("INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, kredit) "
                           "VALUES ('BM1226LN0001', '2026-12-05', '04.1203', 'Pendapatan Lain-lain', 300000)"));
        // Registered after the rows exist and bound to this test's database; TearDown registers an
        // empty action under each of g1 to g7 in its place.
        registerCashBankReportActions(db());
    }
    void TearDown() override {
        for (const char* layout : kBookLayouts) delete report::ReportPreview::find(QString::fromLatin1(layout));
        for (const char* code : {"g1", "g2", "g3", "g4", "g5", "g6", "g7"})
            reports::registerReportAction(QString::fromLatin1(code), {});
    }
};

}  // namespace

TEST_F(CashBankButtons, EachButtonPreviewsItsBookAndTheBankBooksTakeTheChosenBank) {
    Flaporan2 screen(db());
    // 1 to 31 December covers the one bank voucher of the 5th.
    screen.setDateOf(QStringLiteral("Text1"), QDate(2026, 12, 1));
    screen.setDateOf(QStringLiteral("Text2"), QDate(2026, 12, 31));
    // Combo2 must hold a bank before the bank buttons run, because they read the bank chosen
    // there; the test stops here if the list could not be filled.
    ASSERT_TRUE(screen.fillList(reports::ChoiceList::Banks));
    EXPECT_EQ(bx::test::childOf<QComboBox>(&screen, QStringLiteral("Combo2"))->currentText(),
              QStringLiteral("Bank Rakyat 'Maju'"));
    // Every button is pressed with the same dates and the same bank, and none of them is expected
    // to show a message.
    for (const char* button : {"cmdkmasuk", "cmdkkeluar", "bmasuk", "bkeluar", "bgmasuk", "bgkeluar", "bgcair"})
        screen.runButton(QString::fromLatin1(button));
    for (const char* layout : kBookLayouts)
        EXPECT_NE(report::ReportPreview::find(QString::fromLatin1(layout)), nullptr) << layout;
    // The bank's one voucher line is in g3's pages.
    const report::ReportPreview* g3 = report::ReportPreview::find(QStringLiteral("bmasukr"));
    ASSERT_NE(g3, nullptr);
    // The voucher line's credit of 300000 prints with grouped thousands and two decimals.
    EXPECT_TRUE(report::dumpText(g3->model()).contains(QStringLiteral("300,000.00")));
    EXPECT_TRUE(messages.messages().empty());
}
