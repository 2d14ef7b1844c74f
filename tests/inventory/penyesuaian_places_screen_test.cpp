// "Proses" for one place leaves the screen ready for the next: the group and
// the place (step 1) may be chosen again, by clicks, and the other place is
// counted and posted without reopening the screen.
#include "core/ui/screen_registry.h"
#include "inventory/ui/inventory_screens.h"
#include "inventory/ui/penyesuaian.h"
#include "inventory_fixture.h"
#include "ledger/ledger_fixture.h"
#include "support/open_windows.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace bx::test {
namespace {

class PenyesuaianPlaces : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        registerInventoryScreens(db());
        addAccount(db(), QStringLiteral("1-Per"), QStringLiteral("Persediaan Alat"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        addStockItem(db(), {.kode = QStringLiteral("A1"), .nama = QStringLiteral("Bor"), .gudang = 10});
        db().run(QStringLiteral("UPDATE barang SET hpp = 1500 WHERE kode = 'A1'"));
    }
    void TearDown() override {
        closeOpenWindows(messages);
        LedgerTest::TearDown();
    }
    template <typename W>
    W* child(const char* name) {
        W* w = m_screen->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void activate() {
        QWidget* window = m_screen->window();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void click(const char* name) {
        auto* button = child<QAbstractButton>(name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The first row's count typed and stored by Enter.
    void countFirstRow(const char* typed) {
        auto* box = child<QLineEdit>("Text1");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Rekap, the accounts typed into the panel, "OK" and "Proses" with "Ya".
    void recapAndPost() {
        click("Command5");  // "Rekap selisih" (its preview takes the window)
        activate();
        click("Command6");  // "Perkiraan": the keys in the gain account's number
        for (const auto& [box, number] : {std::pair{"t1", kPenjualan}, std::pair{"t3", kListrik}}) {
            auto* account = child<QLineEdit>(box);
            ASSERT_EQ(QApplication::focusWidget(), account) << box;
            account->selectAll();
            QTest::keyClicks(account, number);
            QTest::keyClick(account, Qt::Key_Return);
        }
        auto* ok = child<QPushButton>("cmdsimpan");
        ASSERT_EQ(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Return);
        auto* proses = child<QPushButton>("Command1");
        ASSERT_EQ(QApplication::focusWidget(), proses);
        messages.answerNext(Answer::Yes);
        QTest::keyClick(proses, Qt::Key_Return);
        EXPECT_EQ(messages.lastText(), QStringLiteral("Proses Selesai !"));
    }
    Penyesuaian* m_screen = nullptr;
};

// Bor counted 7 of 10 in the warehouse (a loss of 3 x 1,500 = 4,500); then,
// on the same screen, 2 in the empty shop window (a gain of 2 x 1,500 =
// 3,000): two journals, the warehouse at 7 and the shop window at 2.
TEST_F(PenyesuaianPlaces, StepOneIsChosenAgainAfterProses) {
    m_screen = qobject_cast<Penyesuaian*>(openScreen(QStringLiteral("Penyesuaian")));
    ASSERT_NE(m_screen, nullptr);
    child<QTableWidget>("flexgrid")->resize(900, 400);
    activate();
    countFirstRow("7");
    ASSERT_DOUBLE_EQ(itemValue(db(), QStringLiteral("A1"), QStringLiteral("beda")), -3);
    recapAndPost();
    EXPECT_DOUBLE_EQ(itemValue(db(), QStringLiteral("A1"), QStringLiteral("jumlah_akhir")), 7);

    // Step 1 is open again; the accounts wait for a new recap.
    for (const char* name : {"Frame4", "Combo1", "Option1", "Option2", "Option3", "Option4", "Command3", "Command4"})
        EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(child<QComboBox>("Combo2")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("Command6")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("Command1")->isEnabled());

    // The shop window, chosen by a click, counted and posted.
    click("Option4");
    EXPECT_TRUE(child<QRadioButton>("Option4")->isChecked());
    countFirstRow("2");
    ASSERT_DOUBLE_EQ(itemValue(db(), QStringLiteral("A1"), QStringLiteral("beda_e")), 2);
    recapAndPost();
    EXPECT_DOUBLE_EQ(itemValue(db(), QStringLiteral("A1"), QStringLiteral("jumlah_etalase")), 2);
    EXPECT_DOUBLE_EQ(itemValue(db(), QStringLiteral("A1"), QStringLiteral("jumlah_akhir")), 7);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 2);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sum(debet) - sum(kredit) FROM djurnal WHERE perkiraan = "
                                                "'1-Per'"))
                         .toDouble(),
                     3000 - 4500);
    EXPECT_TRUE(child<QWidget>("Frame4")->isEnabled());
    expectRunningTotalsMatchLines(db(), kLaba);
}

}  // namespace
}  // namespace bx::test
