// "Daftar Bank" on a new shop (DAGANG-UMUM, as bx-makedb makes it), by keys
// and by mouse as the main window opens it: a bank typed on 01.1401 Uang
// Muka Pembelian or on 02.1301 Hutang Gaji is refused, saying why, the keys
// back in "Nomor Perkiraan" and nothing written; on 01.1102 Kas Kecil, money
// of the chart's KAS DAN BANK, it is saved and listed.
#include "cashbank/ui/bank_list.h"
#include "opening/opening_shop.h"
#include "platform/clock.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

class BankMoneyKeys : public SampleMainWindowTest {
protected:
    BankMoneyKeys() : SampleMainWindowTest(TestDb::ForNewCompany{}) {}
    void SetUp() override {
        makeShop(db(), QDate(2026, 3, 1));
        if (HasFatalFailure()) return;
        showMainWindow(QStringLiteral("Pemilik"), QSize(1366, 708));
    }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    clock::FixedClock fixed{QDate(2026, 3, 2)};
};

TEST_F(BankMoneyKeys, DaftarBankRefusesWhatIsNoMoney) {
    auto* list = qobject_cast<Bank*>(openNamed("Bank"));
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(child<QPushButton>(list, "cmdisi"), Qt::LeftButton);
    QApplication::processEvents();
    Isibank* form = list->form();
    ASSERT_NE(form, nullptr);
    auto* kode = child(form, "kode");
    auto* perkiraan = child(form, "perkiraan");
    ASSERT_EQ(QApplication::focusWidget(), kode);
    // Code, name, account: each box left by Tab, as a clerk types them.
    QTest::keyClicks(keys(), QStringLiteral("UM"));
    QTest::keyClick(keys(), Qt::Key_Tab);
    QTest::keyClicks(keys(), QStringLiteral("Bank Uang Muka"));
    QTest::keyClick(keys(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), perkiraan);

    const std::pair<const char*, const char*> refused[] = {
        {"01.1401",
         "Perkiraan 01.1401 Uang Muka Pembelian bukan perkiraan kas atau bank: perkiraan penghubung Piutang Uang "
         "Muka (umb), dibukukan oleh dokumen program !"},
        {"02.1301",
         "Perkiraan 02.1301 Hutang Gaji bukan perkiraan kas atau bank: perkiraan kelompok HUTANG, bukan "
         "kelompok AKTIVA !"},
    };
    for (const auto& [account, text] : refused) {
        SCOPED_TRACE(account);
        QTest::keyClick(perkiraan, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(perkiraan, QString::fromLatin1(account));
        QTest::keyClick(perkiraan, Qt::Key_Tab);
        QTest::mouseClick(child<QPushButton>(form, "cmdsimpan"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(messages.lastText(), QString::fromUtf8(text));
        EXPECT_EQ(QApplication::focusWidget(), perkiraan);
        EXPECT_EQ(perkiraan->text(), QString::fromLatin1(account));
        EXPECT_EQ(rowCount(db(), QStringLiteral("bank")), 0);
    }

    QTest::keyClick(perkiraan, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(perkiraan, QStringLiteral("01.1102"));
    QTest::keyClick(perkiraan, Qt::Key_Tab);
    EXPECT_EQ(child(form, "deskripsi")->text(), QStringLiteral("Kas Kecil"));
    QTest::mouseClick(child<QPushButton>(form, "cmdsimpan"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT perkiraan FROM bank WHERE kode = 'UM'")).toString(),
              QStringLiteral("01.1102"));
    EXPECT_EQ(list->list()->topLevelItemCount(), 1);
}

}  // namespace
