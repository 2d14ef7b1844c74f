// The adjustment account chooser and steps 3 to 5 of the stock-taking
// screen: the accounts each side offers, the first one chosen, a click
// choosing another, an empty list, one chooser per caller; then a group
// counted, recapped, its accounts chosen and posted by clicks.
#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "inventory/ui/inventory_screens.h"
#include "inventory/ui/penyesuaian.h"
#include "inventory/ui/ppenyesuaian.h"
#include "inventory_fixture.h"
#include "ledger/ledger_fixture.h"
#include "platform/clock.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/report_preview.h"
#include "support/checked.h"
#include "support/open_windows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

class AdjustmentChooser : public DbTest {
protected:
    void SetUp() override {
        registerInventoryScreens(db());
        clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        resetLoginState();
        loginState().userId = QStringLiteral("A1");
        m_db.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("x"));
        addSmallChart(db());
        // A heading expense account: never offered.
        addAccount(db(), QStringLiteral("06.0000"), QStringLiteral("BIAYA"), QStringLiteral("BIAYA"),
                   QStringLiteral("G"));
    }
    void TearDown() override {
        closeOpenWindows(messages);
        clock::clearFixed();
        resetLoginState();
    }
    static QStringList listed(Ppenyesuaian* c) {
        QStringList out;
        for (int i = 0; i < c->list()->topLevelItemCount(); ++i) out << c->list()->topLevelItem(i)->text(0);
        return out;
    }
    static QStringList shownPicks(Ppenyesuaian* c) {
        QStringList out;
        for (const QString& name : Ppenyesuaian::pickButtonNames())
            if (!bx::test::childOf<QPushButton>(c, name)->isHidden()) out << name;
        return out;
    }
    static QString text(QWidget* w, const char* name) {
        return bx::test::childOf<QLineEdit>(w, QLatin1String(name))->text();
    }
};

TEST_F(AdjustmentChooser, EachSideOffersItsDetailAccountsNoneChosen) {
    struct Case {
        AdjustmentSide side;
        const char* button;
        QStringList accounts;
        const char* caption;
    };
    // HPP 05.1101 sorts before the expense 06.1101 and heads the loss side;
    // it is offered on both sides; the heading 06.0000 never.
    const Case cases[] = {
        {AdjustmentSide::Loss, "cmdpilih3", {"05.1101", "06.1101"}, "Label1"},
        {AdjustmentSide::Gain, "cmdpilih2", {"04.1101", "05.1101"}, "Label2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        PickAccount handed;
        Ppenyesuaian* chooser = showAdjustmentChooser(db(), c.side, QString::fromLatin1(c.button),
                                                      [&handed](const PickAccount& a) { handed = a; });
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Pilih Perkiraan"));
        EXPECT_EQ(listed(chooser), c.accounts);
        EXPECT_EQ(shownPicks(chooser), QStringList{QString::fromLatin1(c.button)});
        for (const char* caption : {"Label1", "Label2"})
            EXPECT_EQ(!bx::test::childOf<QLabel>(chooser, QLatin1String(caption))->isHidden(),
                      qstrcmp(caption, c.caption) == 0);
        // Nothing is chosen until the clerk chooses: "Pilih" and Enter wait.
        EXPECT_TRUE(text(chooser, "Text1").isEmpty());
        auto* pick = chooser->findChild<QPushButton*>(QLatin1String(c.button));
        EXPECT_FALSE(pick->isEnabled());
        QTest::keyClick(chooser->list(), Qt::Key_Return);
        EXPECT_TRUE(handed.perkiraan.isEmpty());
        // Home chooses the first account.
        QTest::keyClick(chooser->list(), Qt::Key_Home);
        EXPECT_EQ(text(chooser, "Text1"), c.accounts[0]);
        ASSERT_TRUE(pick->isEnabled());
        pick->click();
        EXPECT_EQ(handed.perkiraan, c.accounts[0]);
        EXPECT_TRUE(openWindows<Ppenyesuaian>().empty());
    }
}

TEST_F(AdjustmentChooser, AClickChoosesAndEachCallerGetsItsOwnPick) {
    QString gain, loss;
    Ppenyesuaian* forGain = showAdjustmentChooser(db(), AdjustmentSide::Gain, QStringLiteral("cmdpilih2"),
                                                  [&gain](const PickAccount& a) { gain = a.perkiraan; });
    Ppenyesuaian* forLoss = showAdjustmentChooser(db(), AdjustmentSide::Loss, QStringLiteral("cmdpilih3"),
                                                  [&loss](const PickAccount& a) { loss = a.perkiraan; });
    ASSERT_NE(forGain, forLoss);
    QTreeWidget* list = forLoss->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(1)).center());
    EXPECT_EQ(text(forLoss, "Text1"), QStringLiteral("06.1101"));
    EXPECT_EQ(text(forLoss, "Text2"), QStringLiteral("Biaya Listrik"));
    bx::test::childOf<QPushButton>(forLoss, QStringLiteral("cmdpilih3"))->click();
    EXPECT_EQ(loss, QStringLiteral("06.1101"));
    EXPECT_TRUE(gain.isEmpty());
    QTest::keyClicks(forGain->list(), QStringLiteral("05.1101"));  // typed by its number
    bx::test::childOf<QPushButton>(forGain, QStringLiteral("cmdpilih2"))->click();
    EXPECT_EQ(gain, QStringLiteral("05.1101"));
    EXPECT_EQ(loss, QStringLiteral("06.1101"));
}

TEST_F(AdjustmentChooser, AnEmptyListDisablesPilih) {
    db().run(QStringLiteral("DELETE FROM coa WHERE grup IN ('PENDAPATAN', 'HPP')"));
    bool handed = false;
    Ppenyesuaian* chooser = showAdjustmentChooser(db(), AdjustmentSide::Gain, QStringLiteral("cmdpilih2"),
                                                  [&handed](const PickAccount&) { handed = true; });
    EXPECT_EQ(chooser->list()->topLevelItemCount(), 0);
    EXPECT_TRUE(text(chooser, "Text1").isEmpty());
    auto* pick = chooser->findChild<QPushButton*>(QStringLiteral("cmdpilih2"));
    EXPECT_FALSE(pick->isEnabled());
    chooser->choose();
    EXPECT_FALSE(handed);
}

// A person counts Bor 12 (10 in the warehouse at 1,500), recaps, chooses the
// revenue and the expense account and posts.
TEST_F(AdjustmentChooser, TheStockTakingScreenRecapsChoosesAndPostsOnce) {
    addAccount(db(), QStringLiteral("1-Per"), QStringLiteral("Persediaan Alat"), QStringLiteral("AKTIVA"),
               QStringLiteral("D"));
    addStockItem(db(), {.kode = QStringLiteral("A1"), .nama = QStringLiteral("Bor"), .gudang = 10, .etalase = 4});
    addStockItem(db(), {.kode = QStringLiteral("A2"), .nama = QStringLiteral("Cat"), .gudang = 5});
    db().run(QStringLiteral("UPDATE barang SET hpp = 1500 WHERE kode = 'A1'"));
    auto* s = qobject_cast<Penyesuaian*>(openScreen(QStringLiteral("Penyesuaian")));
    ASSERT_NE(s, nullptr);
    const auto push = [s](const char* name) { bx::test::childOf<QAbstractButton>(s, QLatin1String(name))->click(); };
    const auto enabled = [s](const char* name) {
        return bx::test::childOf<QWidget>(s, QLatin1String(name))->isEnabled();
    };
    EXPECT_FALSE(enabled("Command6"));
    EXPECT_FALSE(enabled("Command1"));
    // Which items are listed and where they are counted is no typed data:
    // another group and the shop window chosen by keys, and back, ask nothing.
    auto* group = s->findChild<QComboBox*>(QStringLiteral("Combo1"));
    group->setFocus();
    QTest::keyClick(group, Qt::Key_Down);
    QTest::keyClick(group, Qt::Key_Return);
    auto* gudang = s->findChild<QRadioButton*>(QStringLiteral("Option3"));
    gudang->setFocus();
    QTest::keyClick(gudang, Qt::Key_Right);
    QTest::keyClick(s->findChild<QRadioButton*>(QStringLiteral("Option4")), Qt::Key_Left);
    group->setFocus();
    QTest::keyClick(group, Qt::Key_Up);
    QTest::keyClick(group, Qt::Key_Return);
    ASSERT_TRUE(gudang->isChecked());
    EXPECT_TRUE(mayDropUnsaved(s));
    EXPECT_TRUE(messages.questions().empty());
    QLineEdit* box = s->findChild<QLineEdit*>(QStringLiteral("Text1"));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Return);  // Bor stored; the count row moves to Cat
    EXPECT_EQ(s->countRow(), 2);

    push("Command5");
    EXPECT_NE(report::ReportPreview::find(QStringLiteral("LStockOpname")), nullptr);
    EXPECT_TRUE(enabled("Command6"));
    for (const char* frozen : {"Frame4", "Combo1", "Command3", "Command4"}) EXPECT_FALSE(enabled(frozen)) << frozen;
    EXPECT_TRUE(box->isEnabled());  // counting goes on

    push("Command6");
    EXPECT_TRUE(bx::test::childOf<QGroupBox>(s, QStringLiteral("Frame3"))->isVisible());
    push("cmdsimpan");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Semua perkiraan harus di-isi ! "));
    EXPECT_FALSE(enabled("Command1"));
    push("Command8");
    QTest::keyClick(bx::test::found(bx::test::lastOf(openWindows<Ppenyesuaian>()), "Ppenyesuaian")->list(),
                    Qt::Key_Home);
    bx::test::childOf<QPushButton>(bx::test::lastOf(openWindows<Ppenyesuaian>()), QStringLiteral("cmdpilih2"))->click();
    push("Command7");
    Ppenyesuaian* loss = bx::test::found(bx::test::lastOf(openWindows<Ppenyesuaian>()), "Ppenyesuaian");
    QTreeWidget* list = loss->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(1)).center());
    bx::test::childOf<QPushButton>(loss, QStringLiteral("cmdpilih3"))->click();
    EXPECT_EQ(text(s, "t1"), QStringLiteral("04.1101"));
    EXPECT_EQ(text(s, "t2"), QStringLiteral("Penjualan"));  // the chart's name
    EXPECT_EQ(text(s, "t3"), QStringLiteral("06.1101"));
    EXPECT_EQ(text(s, "t4"), QStringLiteral("Biaya Listrik"));
    push("cmdsimpan");
    EXPECT_FALSE(bx::test::childOf<QGroupBox>(s, QStringLiteral("Frame3"))->isVisible());
    ASSERT_TRUE(enabled("Command1"));

    messages.answerNext(Answer::Yes);
    push("Command1");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Proses Selesai !"));
    EXPECT_EQ(lastOf(messages.questions()).title, QStringLiteral("Konfirmasi"));
    EXPECT_DOUBLE_EQ(itemValue(db(), QStringLiteral("A1"), QStringLiteral("jumlah_akhir")), 12);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT kode FROM hjurnal")).toString(), QStringLiteral("py"));
    // Posted: nothing of the count is left to lose, closing asks nothing.
    messages.clear();
    EXPECT_TRUE(mayDropUnsaved(s));
    EXPECT_TRUE(messages.questions().empty());
    // Posted once: "Proses" stays off, the recap is gone, and the count row
    // is still this screen's own.
    EXPECT_FALSE(enabled("Command1"));
    EXPECT_TRUE(s->recap().empty());
    EXPECT_EQ(s->countRow(), 2);
    push("Command6");
    push("cmdsimpan");
    ASSERT_TRUE(enabled("Command1"));
    messages.answerNext(Answer::Yes);
    push("Command1");
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Tidak ada selisih"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
}

// The accounts step by keys alone: "Perkiraan" puts the keys in the revenue
// account's number; a number of its side and Enter takes it and the keys go
// to the expense account's number; a number of no account of its side (or
// Enter on an empty box, or Space on the arrow) opens the chooser of that
// side, whose Enter chooses; the keys go on to "OK", and "OK" hands them to
// "Proses".
TEST_F(AdjustmentChooser, TheAccountsPanelIsWorkedByKeys) {
    addStockItem(db(), {.kode = QStringLiteral("A1"), .nama = QStringLiteral("Bor"), .gudang = 10});
    auto* s = qobject_cast<Penyesuaian*>(openScreen(QStringLiteral("Penyesuaian")));
    ASSERT_NE(s, nullptr);
    QLineEdit* box = s->findChild<QLineEdit*>(QStringLiteral("Text1"));
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Return);
    bx::test::childOf<QAbstractButton>(s, QStringLiteral("Command5"))->click();  // the recap
    bx::test::childOf<QAbstractButton>(s, QStringLiteral("Command6"))->click();  // "Perkiraan"
    const auto focused = [s] { return s->focusWidget() ? s->focusWidget()->objectName() : QString(); };
    ASSERT_EQ(focused(), QStringLiteral("t1"));
    QTest::keyClicks(s->focusWidget(), QStringLiteral("04.1101"));
    QTest::keyClick(s->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(text(s, "t2"), QStringLiteral("Penjualan"));
    EXPECT_TRUE(openWindows<Ppenyesuaian>().empty());
    ASSERT_EQ(focused(), QStringLiteral("t3"));
    // A revenue account is no expense account: the expense side's chooser.
    QTest::keyClicks(s->focusWidget(), QStringLiteral("04.1101"));
    QTest::keyClick(s->focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(text(s, "t4").isEmpty());
    QTest::keyClick(bx::test::found(bx::test::lastOf(openWindows<Ppenyesuaian>()), "Ppenyesuaian")->list(),
                    Qt::Key_Down);
    QTest::keyClick(bx::test::found(bx::test::lastOf(openWindows<Ppenyesuaian>()), "Ppenyesuaian")->list(),
                    Qt::Key_Return);
    EXPECT_FALSE(text(s, "t4").isEmpty());
    EXPECT_NE(text(s, "t3"), QStringLiteral("04.1101"));
    ASSERT_EQ(focused(), QStringLiteral("cmdsimpan"));
    // Space on the revenue arrow opens its chooser, whose Enter chooses again.
    auto* arrow = bx::test::childOf<QAbstractButton>(s, QStringLiteral("Command8"));
    arrow->setFocus(Qt::TabFocusReason);
    QTest::keyClick(arrow, Qt::Key_Space);
    QTest::keyClick(bx::test::found(bx::test::lastOf(openWindows<Ppenyesuaian>()), "Ppenyesuaian")->list(),
                    Qt::Key_Down);
    QTest::keyClick(bx::test::found(bx::test::lastOf(openWindows<Ppenyesuaian>()), "Ppenyesuaian")->list(),
                    Qt::Key_Return);
    EXPECT_FALSE(text(s, "t1").isEmpty());
    ASSERT_EQ(focused(), QStringLiteral("t3"));
    QTest::keyClick(s->focusWidget(), Qt::Key_Return);  // the expense account taken stays
    ASSERT_EQ(focused(), QStringLiteral("cmdsimpan"));
    QTest::keyClick(s->focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(bx::test::childOf<QGroupBox>(s, QStringLiteral("Frame3"))->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("Command1"));
}

}  // namespace
