// The report buttons of the journal listings on Flaporan2 and Flaporan5, and
// the account card's question, account check and recomputation (a6): what is
// written, what is said and whether the card is shown.
#include "core/save_lock.h"
#include "ledger/journal.h"
#include "ledger/ledger_fixture.h"
#include "platform/ui/report_preview.h"
#include "reportdefs/ui/journal_listing_actions.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reports/ui/report_actions.h"
#include "support/checked.h"

#include <QLineEdit>
#include <QProgressBar>

using namespace bx;
using namespace bx::test;

namespace {

// Preview layouts that the listing buttons open; TearDown deletes any preview found under each
// name, so every test starts with none shown.
const char* const kListingLayouts[] = {"rjurnal", "rekapjurnal", "rbbantu", "rdbesar", "ArusKas", "rdbbantu"};
// Report codes whose actions registerJournalListingActions installs; TearDown registers each with
// an empty action so later tests see none of them.
const char* const kListingCodes[] = {"a4", "a13", "a5", "a12", "a15", "a6"};

class ListingButtons : public LedgerTest {
protected:
    // One journal on 5 March (Kas debit 500,000, Penjualan credit 500,000), so Kas has exactly one
    // line; setting debet1 to 1 makes its totals disagree with that line, which is what a
    // recomputation must correct.
    void SetUp() override {
        LedgerTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('PCT', 'PT Contoh Tiga')"));
        registerJournalListingActions(db());
        JournalHeader h;
        h.tanggal = QDate(2024, 3, 5);
        h.keterangan = QStringLiteral("Penjualan tunai");
        post_journal(db(), h, {{kKas, {}, 500000, 0}, {kPenjualan, {}, 0, 500000}});
        // Kas totals drifted, its line's balance never written.
        db().exec(QStringLiteral("UPDATE coa SET debet1 = 1 WHERE perkiraan = ?"), {kKas});
    }
    void TearDown() override {
        for (const char* layout : kListingLayouts) delete report::ReportPreview::find(QString::fromLatin1(layout));
        for (const char* code : kListingCodes) reports::registerReportAction(QString::fromLatin1(code), {});
        LedgerTest::TearDown();
    }
    // True when a preview under that layout name exists; the pointer converts to bool.
    static bool shown(const char* layout) { return report::ReportPreview::find(QString::fromLatin1(layout)); }
    // Kas's coa debet1 and its line's saldo as one text, e.g. "500000.000000|500000.000000"; equal
    // texts before and after a run mean nothing was written.
    QString kasFigures() {
        return queryLines(db(), QStringLiteral("SELECT c.debet1, d.saldo FROM coa c JOIN djurnal d "
                                               "ON d.perkiraan = c.perkiraan WHERE c.perkiraan = '01.1101'"))
            .front();
    }
    // The range covers all of March 2024, so it includes the fixture's 5 March journal.
    void chooseAccount(Flaporan5& screen, const QString& kode) {
        bx::test::childOf<QLineEdit>(&screen, QStringLiteral("txtkode"))->setText(kode);
        screen.setDateOf(QStringLiteral("Text1"), QDate(2024, 3, 1));
        screen.setDateOf(QStringLiteral("Text2"), QDate(2024, 3, 31));
    }
};

}  // namespace

// The card (rdbbantu) is left out here because its button asks a question first.
TEST_F(ListingButtons, EveryListingButtonPreviewsItsLayout) {
    Flaporan2 range(db());
    range.setDateOf(QStringLiteral("Text1"), QDate(2024, 3, 1));
    range.setDateOf(QStringLiteral("Text2"), QDate(2024, 3, 31));
    for (const char* button : {"jurnal", "Command3", "Bbantu"}) range.runButton(QString::fromLatin1(button));
    Flaporan5 account(db());
    chooseAccount(account, kKas);
    for (const char* button : {"bbesar", "aKas"}) account.runButton(QString::fromLatin1(button));
    for (const char* layout : {"rjurnal", "rekapjurnal", "rbbantu", "rdbesar", "ArusKas"})
        EXPECT_TRUE(shown(layout)) << layout;
    EXPECT_TRUE(messages.messages().empty());
}

// No account is chosen, so the yes/no question comes before the account check, and the refusal
// stops the run before anything is written or shown.
TEST_F(ListingButtons, TheCardAsksFirstThenWantsAnAccount) {
    Flaporan5 screen(db());
    const QString before = kasFigures();
    messages.answerNext(Answer::Yes);
    screen.runButton(QStringLiteral("Bbantu"));
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(elementAt(messages.questions(), 0).title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(elementAt(messages.questions(), 0).text,
              QStringLiteral("Pilih Yes (Y) untuk menampilkan saldo perbaris juga\n"
                             "Pilih No  (No) tanpa menampilkan saldo per baris"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih perkiraan dulu !"));
    EXPECT_FALSE(shown("rdbbantu"));
    EXPECT_EQ(kasFigures(), before);
}

TEST_F(ListingButtons, YesRecomputesForAUserWithTheRightNoAndNoRightOnlyPrint) {
    Flaporan5 screen(db());
    chooseAccount(screen, kKas);
    const QString drifted = kasFigures();

    // No: printed, nothing written.
    messages.answerNext(Answer::No);
    screen.runButton(QStringLiteral("Bbantu"));
    EXPECT_TRUE(shown("rdbbantu"));
    EXPECT_EQ(kasFigures(), drifted);

    // Yes without right 34 ("Melihat Buku Bantu"): printed, nothing written.
    QString flag(59, QLatin1Char('1'));
    // Index 33 is right 34 because positions count from zero.
    flag[33] = QLatin1Char('0');
    // A1 is the user whose rights the screen checks here; every right but 34 stays on.
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'A1'"), {flag});
    messages.answerNext(Answer::Yes);
    screen.runButton(QStringLiteral("Bbantu"));
    EXPECT_EQ(kasFigures(), drifted);

    // Yes with the right: the recomputation asks first, "Tidak" by default;
    // "Tidak" writes nothing and prints nothing.
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'A1'"), {QString(59, QLatin1Char('1'))});
    // The preview from the "No" run is removed so the check below can prove that "Tidak" opens no
    // card.
    delete report::ReportPreview::find(QStringLiteral("rdbbantu"));
    messages.clear();
    messages.answerNext(Answer::Yes);
    screen.runButton(QStringLiteral("Bbantu"));
    // The first question is the Konfirmasi one, the second the recomputation's; "1 transaksi"
    // counts the single Kas line the fixture posted.
    ASSERT_EQ(messages.questions().size(), 2u);
    EXPECT_EQ(elementAt(messages.questions(), 1).text,
              QStringLiteral("Saldo per baris 1 transaksi perkiraan 01.1101 akan dihitung ulang dan ditulis "
                             "ulang.\r\nLanjutkan hitung ulang ?"));
    EXPECT_EQ(elementAt(messages.questionButtons(), 1), AskButtons::YesNoDefaultNo);
    EXPECT_EQ(kasFigures(), drifted);
    EXPECT_FALSE(shown("rdbbantu"));

    // "Ya": the account's totals and its line's balance from its line, asked once.
    messages.clear();
    // One "Yes" answers Konfirmasi, the next one agrees to the recomputation.
    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::Yes);
    screen.runButton(QStringLiteral("Bbantu"));
    EXPECT_EQ(messages.questions().size(), 2u);
    // debet1 goes from the drifted 1 back to the line's 500,000, and the line's running balance
    // becomes 500,000.
    EXPECT_EQ(kasFigures(), QStringLiteral("500000.000000|500000.000000"));
    EXPECT_TRUE(shown("rdbbantu"));
    // P1 shows progress during the recomputation and is hidden again once the run ends.
    EXPECT_TRUE(bx::test::childOf<QProgressBar>(&screen, QStringLiteral("P1"))->isHidden());
    EXPECT_TRUE(messages.messages().empty());
}

// Another connection holds the save lock while the recomputation tries to write, so the clerk is
// told the lock is busy; the lock is released at the closing brace.
TEST_F(ListingButtons, ABusyLockOrAFailureShowsWhyAndNoCard) {
    Flaporan5 screen(db());
    const QString before = kasFigures();
    auto other = m_db.openSecond();
    {
        SaveLock held(*other);
        chooseAccount(screen, kKas);
        messages.answerNext(Answer::Yes);
        messages.answerNext(Answer::Yes);
        screen.runButton(QStringLiteral("Bbantu"));
        EXPECT_EQ(messages.lastText(), saveLockBusyText());
    }
    EXPECT_FALSE(shown("rdbbantu"));

    // A number that is no detail account of the chart.
    chooseAccount(screen, kHeading);
    messages.answerNext(Answer::Yes);
    screen.runButton(QStringLiteral("Bbantu"));
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral(" Laporan tidak bisa di tampilkan\n")));
    EXPECT_FALSE(shown("rdbbantu"));
    EXPECT_EQ(kasFigures(), before);
    EXPECT_TRUE(saveLockFree(db()));
}
