/*
 * Exercises a screen that lists accounts in six tabbed tree lists, driving it only through widgets
 * found by object name. The fixture builds one shown screen per test on the fixture's database,
 * and offers helpers that read column 0 of a tab's list and find buttons. The tests cover:
 * captions and the first highlighted row; tab 1 refilling only on request while other tabs refill
 * when chosen; confirmed deletion refused for accounts with journal lines; handing accounts to an
 * installed entry opener; enabling New and Edit with that opener; and sizing on open.
 */
#include "ledger/journal.h"
#include "ledger/ui/perkiraan.h"
#include "ledger_fixture.h"
#include "support/checked.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

class PerkiraanScreen : public LedgerTest {
protected:
    // The base SetUp runs first so that db() is ready before the screen is built on it.
    void SetUp() override {
        LedgerTest::SetUp();
        screen = new Perkiraan(db());
        // Keeps ownership with the fixture: the screen is freed only in TearDown, so the raw
        // pointer stays valid even if a test closes the window.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
    }
    void TearDown() override {
        // The screen is deleted before the base TearDown because the screen was built on db().
        delete screen;
        LedgerTest::TearDown();
    }
    // Tab numbers are 1-based to match the object names ListView1 to ListView6, while QTabWidget
    // indexes are 0-based, so setCurrentIndex(2) is read back with numbersIn(3). A tab number
    // outside 1 to 6 finds no list and dereferences null.
    QStringList numbersIn(int tab) {
        QStringList out;
        QTreeWidget* list = screen->findChild<QTreeWidget*>(QStringLiteral("ListView%1").arg(tab));
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
        return out;
    }
    // Returns nullptr when no push button has that object name, so callers that click directly
    // rely on the name existing.
    QPushButton* button(const char* name) { return screen->findChild<QPushButton*>(QLatin1String(name)); }
    Perkiraan* screen = nullptr;
};

}  // namespace

TEST_F(PerkiraanScreen, OpensOnTabOneWithCaptionsAndTheFirstRowHighlighted) {
    auto* tabs = screen->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Nomor Perkiraan"));
    ASSERT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("01"));
    EXPECT_EQ(tabs->tabText(5), QStringLiteral("06"));
    EXPECT_EQ(bx::test::childOf<QLabel>(screen, QStringLiteral("Label5"))->text(),
              QStringLiteral("HARGA POKOK PENJUALAN"));
    auto* list = screen->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("No. Perkiraan "));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Nama Perkiraan"));
    EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("Level"));
    // With the fixture's chart, tab 1 holds exactly three rows in this order, the first being the
    // group heading.
    EXPECT_EQ(numbersIn(1), (QStringList{QStringLiteral("01.0000"), kHeading, kKas}));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("AKTIVA LANCAR"));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("SG"));
    // The first row is current on opening, so currentAccount reports it without any selection by
    // the test.
    EXPECT_EQ(screen->currentAccount(), QStringLiteral("01.0000"));
    for (const char* name : {"Command1", "cmdhapus", "cmdkoreksi", "Command7"})
        EXPECT_NE(button(name), nullptr) << name;
}

// Both accounts are added after the screen has filled its lists. Tab 3 shows its new account as
// soon as it is chosen, but tab 1 keeps its three rows until isi_data refills it and then shows
// four.
TEST_F(PerkiraanScreen, OtherTabsRefillWhenChosenAndTabOneOnlyOnRefill) {
    addAccount(db(), QStringLiteral("03.1102"), QStringLiteral("Prive"), QStringLiteral("MODAL"), QStringLiteral("D"));
    addAccount(db(), QStringLiteral("01.1102"), QStringLiteral("Kas Kecil"), QStringLiteral("AKTIVA"),
               QStringLiteral("D"));
    // Index 2 is the tab captioned "03", read through ListView3.
    screen->tabs()->setCurrentIndex(2);
    EXPECT_EQ(numbersIn(3), (QStringList{kModal, QStringLiteral("03.1102"), kLaba}));
    screen->tabs()->setCurrentIndex(0);
    EXPECT_EQ(numbersIn(1).size(), 3);
    screen->isi_data();
    EXPECT_EQ(numbersIn(1).size(), 4);
}

// The posted journal gives kListrik journal lines, while 06.1102 is added unused, so one Yes
// answer meets the refusal and the other meets a real deletion.
TEST_F(PerkiraanScreen, DeleteAsksFirstAndRefusesAnAccountWithJournalLines) {
    JournalHeader h;
    h.tanggal = QDate(2024, 3, 1);
    post_journal(db(), h, {{kListrik, {}, 10, 0}, {kKas, {}, 0, 10}});
    addAccount(db(), QStringLiteral("06.1102"), QStringLiteral("Biaya Sewa"), QStringLiteral("BIAYA"),
               QStringLiteral("D"));
    screen->tabs()->setCurrentIndex(5);
    ASSERT_EQ(screen->currentAccount(), kListrik);

    // answerNext queues the reply to the next question only. This Yes passes the confirmation, and
    // the journal-line check then refuses the delete.
    messages.answerNext(Answer::Yes);
    button("cmdhapus")->click();
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(elementAt(messages.questions(), 0).title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(elementAt(messages.questions(), 0).text,
              QStringLiteral("PROSES PENGHAPUSAN AKAN BERPENGARUH\r\nPADA LAPORAN KEUANGAN,\r\n"
                             "APABILA ACCOUNT SUDAH PERNAH DIPAKAI.\r\nAPAKAH INGIN DILANJUTKAN ?"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tidak bisa dihapus. Perkiraan ini sudah dipakai di jurnal !"));
    EXPECT_EQ(numbersIn(6), (QStringList{kListrik, QStringLiteral("06.1102")}));

    // No: nothing happens.
    auto* list = screen->findChild<QTreeWidget*>(QStringLiteral("ListView6"));
    // Row 1 is the unused 06.1102, so the following No and Yes both act on it rather than on
    // kListrik.
    list->setCurrentItem(list->topLevelItem(1));
    messages.answerNext(Answer::No);
    button("cmdhapus")->click();
    EXPECT_EQ(numbersIn(6).size(), 2);

    // Yes on the unused account: deleted and the tab refilled.
    messages.answerNext(Answer::Yes);
    // After the delete the tab is refilled from the database, leaving only kListrik.
    button("cmdhapus")->click();
    EXPECT_EQ(numbersIn(6), (QStringList{kListrik}));
}

// Edit passes the current row's number and the QTabWidget index (3 here, for the tab captioned
// "04"), and New passes an empty QString.
TEST_F(PerkiraanScreen, EditAndNewHandTheAccountToTheEntryScreen) {
    QString opened = QStringLiteral("none");
    int openedTab = -1;
    // The lambda captures locals by reference, so it is removed at the end; otherwise a later
    // button click would write through dangling references.
    setAccountEntryOpener([&](Perkiraan&, const QString& account, int tab) {
        opened = account;
        openedTab = tab;
    });
    screen->tabs()->setCurrentIndex(3);
    button("cmdkoreksi")->click();
    EXPECT_EQ(opened, kPenjualan);
    EXPECT_EQ(openedTab, 3);
    button("Command1")->click();
    EXPECT_EQ(opened, QString());
    setAccountEntryOpener({});
}

// New and Edit follow whether an entry opener is installed, and a change reaches screens already
// open, here both the local list and the fixture's screen; Delete and Command7 stay enabled
// regardless.
TEST_F(PerkiraanScreen, NewAndEditAreOfferedOnlyWhileAnEntryScreenIsInstalled) {
    setAccountEntryOpener({});
    Perkiraan list(db());
    EXPECT_FALSE(bx::test::childOf<QPushButton>(&list, QStringLiteral("Command1"))->isEnabled());
    EXPECT_FALSE(bx::test::childOf<QPushButton>(&list, QStringLiteral("cmdkoreksi"))->isEnabled());
    EXPECT_TRUE(bx::test::childOf<QPushButton>(&list, QStringLiteral("cmdhapus"))->isEnabled());
    EXPECT_TRUE(bx::test::childOf<QPushButton>(&list, QStringLiteral("Command7"))->isEnabled());

    // Installed while lists are open: both come on, in every open list.
    setAccountEntryOpener([](Perkiraan&, const QString&, int) {});
    EXPECT_TRUE(bx::test::childOf<QPushButton>(&list, QStringLiteral("Command1"))->isEnabled());
    EXPECT_TRUE(button("cmdkoreksi")->isEnabled());
    setAccountEntryOpener({});
    EXPECT_FALSE(button("Command1")->isEnabled());
}

// The long name has to widen the name column, yet every column must still fit inside the list's
// viewport.
TEST_F(PerkiraanScreen, OpensLargeEnoughForEveryColumnAndShowsNamesWhole) {
    const QString longName =
        QStringLiteral("Akumulasi Penyusutan Kendaraan dan Peralatan Kantor Cabang Surabaya Timur");
    addAccount(db(), QStringLiteral("01.1901"), longName, QStringLiteral("AKTIVA"), QStringLiteral("D"));
    // The screen is rebuilt so the new account is loaded at construction and counts toward
    // sizeHint.
    delete screen;
    screen = new Perkiraan(db());
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    // Resizing to sizeHint before show, then processing events, lets the layout and header settle
    // before section sizes are read.
    screen->resize(screen->sizeHint());
    screen->show();
    QCoreApplication::processEvents();

    auto* list = screen->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    QTreeWidgetItem* item = list->findItems(QStringLiteral("01.1901"), Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(1), longName);
    QHeaderView* header = list->header();
    // Every column lies inside the list's visible width ...
    EXPECT_LE(header->sectionPosition(2) + header->sectionSize(2), list->viewport()->width());
    EXPECT_GT(header->sectionSize(2), 0);
    // ... and the name column is wide enough for the whole name.
    EXPECT_GE(header->sectionSize(1), list->fontMetrics().horizontalAdvance(longName));
}
