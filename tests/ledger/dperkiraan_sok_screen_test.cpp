// The account picker: its lists, search keys, pick buttons, and that every
// request hands the current row to its own caller only.
#include "ledger_fixture.h"
#include "picker_support.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class PickerScreen : public LedgerTest {
protected:
    void TearDown() override {
        closePickers();
        LedgerTest::TearDown();
    }
    // A request whose hand-back records what it received.
    Dperkiraan_sok* request(AccountFilter filter, const char* button, std::vector<PickAccount>& received) {
        return showAccountPicker(db(), filter, QLatin1String(button),
                                 [&received](const PickAccount& a) { received.push_back(a); });
    }
    template <typename W>
    W* child(Dperkiraan_sok* picker, const char* name) {
        return picker->findChild<W*>(QLatin1String(name));
    }
};

}  // namespace

TEST_F(PickerScreen, OpensWithItsCaptionsAndAllPickButtonsHidden) {
    auto* picker = new Dperkiraan_sok(db());
    picker->show();
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Pilih Perkiraan"));
    EXPECT_EQ(listedNumbers(picker), (QStringList{kKas, kHutang, kModal, kPenjualan, kHpp, kListrik, kTanpaGrup}));
    EXPECT_EQ(child<QLineEdit>(picker, "Text1")->text(), kKas);
    EXPECT_EQ(child<QLineEdit>(picker, "Text2")->text(), QStringLiteral("Kas"));
    EXPECT_TRUE(child<QRadioButton>(picker, "Option2")->isChecked());
    EXPECT_FALSE(child<QPushButton>(picker, "Command29")->isEnabled());
    EXPECT_EQ(Dperkiraan_sok::pickButtonNames().size(), 31);
    for (const QString& name : Dperkiraan_sok::pickButtonNames()) {
        auto* pick = picker->findChild<QPushButton*>(name);
        ASSERT_NE(pick, nullptr) << name.toStdString();
        EXPECT_TRUE(pick->isHidden()) << name.toStdString();
        EXPECT_EQ(pick->text(), QStringLiteral("Pilih"));
    }
    // The chains keep their order and give the buttons they leave out a place at the end.
    EXPECT_EQ(Dperkiraan_sok::enterOrder().indexOf(QStringLiteral("Command22")), 20);
    EXPECT_GT(Dperkiraan_sok::enterOrder().indexOf(QStringLiteral("Command28")), 24);
    EXPECT_GT(Dperkiraan_sok::doubleClickOrder().indexOf(QStringLiteral("Command22")), 24);
    EXPECT_EQ(Dperkiraan_sok::doubleClickOrder().size(), 31);
    picker->close();
}

TEST_F(PickerScreen, EnterHandsOverTheCurrentRowAndClosesThePicker) {
    std::vector<PickAccount> received;
    Dperkiraan_sok* picker = request(AccountFilter::Modal, "Command21", received);
    EXPECT_EQ(listedNumbers(picker), (QStringList{kModal, kLaba}));
    EXPECT_FALSE(child<QPushButton>(picker, "Command21")->isHidden());
    // The row reached by any move is the one handed over, Page Down included:
    // from the first of two rows Page Down reaches the last.
    ASSERT_EQ(picker->list()->currentItem()->text(0), kModal);
    QTest::keyClick(picker->list(), Qt::Key_PageDown);
    ASSERT_EQ(picker->list()->currentItem()->text(0), kLaba);
    QTest::keyClick(picker->list(), Qt::Key_Return);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].perkiraan, kLaba);
    EXPECT_EQ(received[0].deskripsi, QStringLiteral("Laba Tahun Berjalan"));
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(PickerScreen, DoubleClickChoosesTheRowDoubleClicked) {
    std::vector<PickAccount> received;
    Dperkiraan_sok* picker = request(AccountFilter::BiayaOrHpp, "Command24", received);
    QTreeWidgetItem* item = picker->list()->topLevelItem(1);
    const QRect rect = picker->list()->visualItemRect(item);
    QTest::mouseClick(picker->list()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(picker->list()->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].perkiraan, kListrik);
}

TEST_F(PickerScreen, EachRequestIsBoundToItsOwnCaller) {
    std::vector<PickAccount> first;
    std::vector<PickAccount> second;
    Dperkiraan_sok* a = request(AccountFilter::AllButProfit, "Command12", first);
    // The open picker cannot be taken over by a second caller ...
    EXPECT_FALSE(a->bind(QStringLiteral("Command16"), [&second](const PickAccount& x) { second.push_back(x); }));
    EXPECT_TRUE(child<QPushButton>(a, "Command16")->isHidden());
    // ... who gets a picker of its own.
    Dperkiraan_sok* b = request(AccountFilter::Hutang, "Command16", second);
    EXPECT_NE(a, b);
    EXPECT_EQ(openPickers().size(), 2u);
    ASSERT_TRUE(highlight(a, kHpp));
    QTest::keyClick(a->list(), Qt::Key_Return);
    QTest::keyClick(b->list(), Qt::Key_Return);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].perkiraan, kHpp);
    EXPECT_EQ(second[0].perkiraan, kHutang);
}

TEST_F(PickerScreen, SearchKeysAndAnEmptyListThatHandsNothingOver) {
    std::vector<PickAccount> received;
    Dperkiraan_sok* picker = request(AccountFilter::Aktiva, "Command19", received);
    auto* search = child<QLineEdit>(picker, "Text3");
    auto* byNumber = child<QRadioButton>(picker, "Option1");
    auto* start = child<QPushButton>(picker, "Command29");

    // "/" switches the method and is not typed.
    QTest::keyClick(search, '/');
    EXPECT_TRUE(byNumber->isChecked());
    EXPECT_EQ(search->text(), QString());
    QTest::keyClicks(search, QStringLiteral("3.3"));
    EXPECT_TRUE(start->isEnabled());
    QTest::keyClick(search, Qt::Key_Return);
    // The search leaves the caller's filter: the profit account is found.
    EXPECT_EQ(listedNumbers(picker), (QStringList{kLaba}));

    QTest::keyClick(search, '/');
    EXPECT_FALSE(byNumber->isChecked());
    search->setText(QStringLiteral("tidak ada"));
    start->click();
    EXPECT_TRUE(listedNumbers(picker).isEmpty());
    child<QPushButton>(picker, "Command19")->click();
    QTest::keyClick(picker->list(), Qt::Key_Return);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(picker->isVisible());

    // Enter in an empty box lists every detail account of every group.
    search->clear();
    EXPECT_FALSE(start->isEnabled());
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(listedNumbers(picker).size(), 8);
    child<QPushButton>(picker, "cmdkeluar")->click();
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(PickerScreen, OpensInTheListAndTypingThereSearches) {
    std::vector<PickAccount> received;
    Dperkiraan_sok* picker = request(AccountFilter::AllButProfit, "Command12", received);
    EXPECT_EQ(picker->focusWidget(), picker->list());
    auto* search = child<QLineEdit>(picker, "Text3");

    // Letters typed in the list go on in the search box, which keeps the focus.
    QTest::keyClicks(picker->list(), QStringLiteral("hut"));
    EXPECT_EQ(search->text(), QStringLiteral("hut"));
    EXPECT_EQ(picker->focusWidget(), search);
    EXPECT_TRUE(child<QPushButton>(picker, "Command29")->isEnabled());
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(listedNumbers(picker), (QStringList{kHutang}));
    EXPECT_EQ(picker->focusWidget(), picker->list());

    // "/" typed in the list switches the method and is not typed.
    search->clear();
    QTest::keyClick(picker->list(), '/');
    EXPECT_TRUE(child<QRadioButton>(picker, "Option1")->isChecked());
    EXPECT_EQ(search->text(), QString());
    // Arrows and Enter stay with the list.
    picker->list()->setFocus();
    QTest::keyClick(picker->list(), Qt::Key_Return);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].perkiraan, kHutang);
}

TEST_F(PickerScreen, TheNameColumnWidensWithTheWindowAndNumbersShowWhole) {
    std::vector<PickAccount> received;
    Dperkiraan_sok* picker = request(AccountFilter::AllButProfit, "Command12", received);
    QTreeWidget* list = picker->list();
    QApplication::processEvents();
    const QFontMetrics fm(list->font());
    EXPECT_GE(list->header()->sectionSize(0), fm.horizontalAdvance(kTanpaGrup));
    EXPECT_GE(list->header()->sectionSize(2), fm.horizontalAdvance(QStringLiteral("PENDAPATAN")));
    const int number = list->header()->sectionSize(0);
    const int name = list->header()->sectionSize(1);
    picker->resize(picker->width() + 200, picker->height());
    QApplication::processEvents();
    EXPECT_EQ(list->header()->sectionSize(0), number);
    EXPECT_EQ(list->header()->sectionSize(1), name + 200);
}
