// The journal list, the balance list and the account card as a bookkeeper
// uses them: what they show, what they allow, and that showing writes nothing.
#include "core/save_lock.h"
#include "core/ui/screen_registry.h"
#include "ledger/journal.h"
#include "ledger/ui/dsaldo.h"
#include "ledger/ui/hjurnal.h"
#include "ledger/ui/ledger_screens.h"
#include "ledger_fixture.h"
#include "platform/launch.h"
#include "platform/ui/report_preview.h"
#include "reportdefs/ui/bbantu.h"
#include "reportdefs/ui/report_screens.h"
#include "support/checked.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

// A header is built from the date, kode, status and keterangan and posted with post_journal. The
// number it assigns is returned.
QString post(Database& db, const QDate& date, const std::vector<JournalLine>& lines, const QString& kode,
             const QString& status, const QString& keterangan = {}) {
    JournalHeader h;
    h.tanggal = date;
    h.kode = kode;
    h.status = status;
    h.keterangan = keterangan;
    return post_journal(db, h, lines).nomor;
}

// An unbalanced journal as an older program may have left it.
void addUnbalanced(Database& db, const QString& nomor, const QString& kode, double debit, double credit) {
    // The rows go straight into hjurnal and djurnal without post_journal, so the debit on Kas and
    // the credit on Penjualan can differ.
    db.exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, kode, status) VALUES (?, '2024-03-20', ?, '')"),
            {nomor, kode});
    db.exec(QStringLiteral(
                "INSERT INTO djurnal (nomor, tanggal, perkiraan, debet, kredit) VALUES (?, '2024-03-20', ?, ?, 0)"),
            {nomor, kKas, debit});
    db.exec(QStringLiteral(
                "INSERT INTO djurnal (nomor, tanggal, perkiraan, debet, kredit) VALUES (?, '2024-03-20', ?, 0, ?)"),
            {nomor, kPenjualan, credit});
}

// Every column of every row of coa, djurnal and hjurnal is joined with '|'. Comparing two
// snapshots shows whether a screen wrote to any of these tables.
QString snapshot(Database& db) {
    QString s;
    for (const char* table : {"coa", "djurnal", "hjurnal"}) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        const int columns = q.record().count();
        while (q.next())
            for (int i = 0; i < columns; ++i) s += q.value(i).toString() + QLatin1Char('|');
    }
    return s;
}

template <typename T>
T* ledgerViewsChild(QWidget* w, const char* name) {
    // The child is looked up by objectName and handed to found together with that name.
    T* found = w->findChild<T*>(QLatin1String(name));
    return bx::test::found(found, QLatin1String(name));
}

// The first top-level row whose column 0 equals text exactly is returned, or null when none does.
QTreeWidgetItem* rowOf(QTreeWidget* list, const QString& text) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == text) return list->topLevelItem(i);
    return nullptr;
}

// The row is scrolled into view first, so that the click on the centre of its rectangle lands on
// it. A null item stops only this helper.
void clickRow(QTreeWidget* list, QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    list->scrollToItem(item);
    const QRect r = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace

class LedgerViewsScreen : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // The flag string holds 59 rights, all granted. Single rights are indexed from zero:
        // flag[34] is right 35 in the tests below.
        loginState().flag = QString(59, QLatin1Char('1'));
        registerLedgerScreens(db());
        registerReportScreens(db());
    }
    // Open instances are deleted and all screen names unregistered, along with any "rdbbantu"
    // preview, so that no window or registration carries over into the next test.
    void TearDown() override {
        for (const char* name : {"Hjurnal", "DSaldo", "Bbantu", "HapusJurnal"})
            if (QWidget* w = openInstance(QLatin1String(name))) delete w;
        for (const char* name : {"perkiraan", "Isijurnal", "Hubung", "Hjurnal", "DSaldo", "Bbantu", "HapusJurnal"})
            unregisterScreen(QLatin1String(name));
        if (auto* preview = report::ReportPreview::find(QStringLiteral("rdbbantu"))) delete preview;
        LedgerTest::TearDown();
    }
    template <typename T>
    T* open(const char* name) {
        // A screen that is missing or of another type records a failure, and null is returned.
        auto* screen = qobject_cast<T*>(openScreen(QLatin1String(name)));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
};

TEST_F(LedgerViewsScreen, JournalListPermissionFollowsTheJournalShownInEveryTab) {
    struct Case {
        int tab;
        QString kode;
        QString status;
        bool edit;
    };
    // Tabs 1 to 6 show journals of kodes kas, pb, pj, ht, pt and hpp, and none of them may be
    // edited. Only tab 7's 'um' journal with status 'e' may be. Each journal is dated 2 + tab in
    // March, from 3 March for tab 1 to 9 March for tab 7.
    const std::vector<Case> cases = {
        {1, QStringLiteral("kas"), QString(), false},         {2, QStringLiteral("pb"), QString(), false},
        {3, QStringLiteral("pj"), QString(), false},          {4, QStringLiteral("ht"), QString(), false},
        {5, QStringLiteral("pt"), QString(), false},          {6, QStringLiteral("hpp"), QString(), false},
        {7, QStringLiteral("um"), QStringLiteral("e"), true},
    };
    std::vector<QString> numbers;
    for (const Case& c : cases)
        numbers.push_back(
            post(db(), QDate(2024, 3, 2 + c.tab), {{kKas, {}, 10, 0}, {kModal, {}, 0, 10}}, c.kode, c.status));
    const QString ko =
        post(db(), QDate(2024, 3, 12), {{kKas, {}, 10, 0}, {kModal, {}, 0, 10}}, QString(), QStringLiteral("ko"));
    // This journal has a debit of 150 and a credit of 100.
    addUnbalanced(db(), QStringLiteral("GL0324A19999"), QStringLiteral("py"), 150, 100);
    const QString before = snapshot(db());

    auto* screen = open<Hjurnal>("Hjurnal");
    auto* tabs = ledgerViewsChild<QTabWidget>(screen, "SSTab1");
    auto* edit = ledgerViewsChild<QPushButton>(screen, "cmdedit");
    auto* remove = ledgerViewsChild<QPushButton>(screen, "Command2");
    auto* difference = ledgerViewsChild<QLabel>(screen, "Label3");
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    // "Semua" lists all 9 journals: the seven cases, the 'ko' journal and the unbalanced one.
    EXPECT_EQ(screen->list(0)->topLevelItemCount(), 9);
    EXPECT_EQ(screen->list(0)->headerItem()->text(4), QStringLiteral("Status"));
    EXPECT_EQ(screen->list(3)->topLevelItemCount(), 0);  // the other tabs fill when chosen

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.kode.toStdString());
        // First a hand-made journal in "Semua", then the tab's journal in its tab.
        clickRow(screen->list(0), rowOf(screen->list(0), numbers.back()));
        ASSERT_TRUE(edit->isEnabled());
        tabs->setCurrentIndex(c.tab);
        // The tab's list is filled explicitly and must hold exactly the one journal of its kode.
        screen->fill(c.tab);
        ASSERT_EQ(screen->list(c.tab)->topLevelItemCount(), 1);
        clickRow(screen->list(c.tab), screen->list(c.tab)->topLevelItem(0));
        EXPECT_EQ(screen->shownJournal(), numbers[i]);
        EXPECT_EQ(edit->isEnabled(), c.edit);
        EXPECT_EQ(remove->isEnabled(), c.edit);
        EXPECT_TRUE(difference->isHidden());
        EXPECT_EQ(ledgerViewsChild<QLineEdit>(screen, "txtdebet")->text(), QStringLiteral("10.00"));
    }
    tabs->setCurrentIndex(0);
    clickRow(screen->list(0), rowOf(screen->list(0), ko));
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    // Unbalanced, debits larger: only "Hapus Jurnal", the difference negative.
    clickRow(screen->list(0), rowOf(screen->list(0), QStringLiteral("GL0324A19999")));
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_FALSE(difference->isHidden());
    EXPECT_EQ(difference->text(), QStringLiteral("-50.00"));
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(screen, "txtkredit")->text(), QStringLiteral("100.00"));
    auto* grid = ledgerViewsChild<QTableWidget>(screen, "flexgrid");
    EXPECT_EQ(grid->item(0, 3)->text(), kKas);
    EXPECT_EQ(grid->item(0, 5)->text(), QStringLiteral("150.00"));
    // The hand-made rows of "Semua" are red.
    EXPECT_EQ(rowOf(screen->list(0), numbers.back())->foreground(0).color(), QColor(Qt::red));
    EXPECT_NE(rowOf(screen->list(0), ko)->foreground(0).color(), QColor(Qt::red));
    // None of the clicks and fills wrote to the tables.
    EXPECT_EQ(snapshot(db()), before);
}

TEST_F(LedgerViewsScreen, JournalListSearchMonthsAndHiddenCommands) {
    post(db(), QDate(2023, 7, 1), {{kKas, {}, 1, 0}, {kModal, {}, 0, 1}}, QStringLiteral("um"), QStringLiteral("e"),
         QStringLiteral("Setoran Ma'ruf"));
    const QString pct = post(db(), QDate(2024, 3, 1), {{kKas, {}, 1, 0}, {kModal, {}, 0, 1}}, QStringLiteral("um"),
                             QStringLiteral("e"), QStringLiteral("Diskon 10%"));
    post(db(), QDate(2024, 3, 2), {{kKas, {}, 1, 0}, {kModal, {}, 0, 1}}, QStringLiteral("um"), QStringLiteral("e"),
         QStringLiteral("Diskon 100"));
    auto* screen = open<Hjurnal>("Hjurnal");
    auto* search = ledgerViewsChild<QLineEdit>(screen, "Text1");
    auto* tabs = ledgerViewsChild<QTabWidget>(screen, "SSTab1");
    tabs->setCurrentIndex(7);

    // "ma'ruf" finds the July 2023 journal "Setoran Ma'ruf". The match ignores case and the search
    // reaches outside the current month. The results go to list(0), the box is emptied and tab 7
    // stays chosen.
    search->setText(QStringLiteral("ma'ruf"));
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(screen->list(0)->topLevelItemCount(), 1);
    EXPECT_EQ(screen->list(0)->topLevelItem(0)->text(3), QStringLiteral("Setoran Ma'ruf"));
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(tabs->currentIndex(), 7);
    // "%" finds only "Diskon 10%" and not "Diskon 100". The character is matched literally, not as
    // a wildcard.
    search->setText(QStringLiteral("%"));
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(screen->list(0)->topLevelItemCount(), 1);
    EXPECT_EQ(screen->list(0)->topLevelItem(0)->text(0), pct);

    screen->showJournal(pct);
    EXPECT_TRUE(ledgerViewsChild<QPushButton>(screen, "cmdedit")->isEnabled());

    // A number nobody has: the list and the shown journal's lines, sums and
    // commands are emptied, and the screen says so.
    auto* grid = ledgerViewsChild<QTableWidget>(screen, "flexgrid");
    ASSERT_NE(grid->item(0, 3), nullptr);
    // The message log is cleared so that only this search's message is counted.
    messages.clear();
    search->setText(QStringLiteral("GL9999Z99999"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(screen->list(0)->topLevelItemCount(), 0);
    // The grid cell is gone, the debit total is empty and Edit is disabled.
    EXPECT_EQ(grid->item(0, 3), nullptr);
    EXPECT_TRUE(ledgerViewsChild<QLineEdit>(screen, "txtdebet")->text().isEmpty());
    EXPECT_FALSE(ledgerViewsChild<QPushButton>(screen, "cmdedit")->isEnabled());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data tidak ditemukan"));
    // Found again: the list holds it and no journal is shown until one is chosen.
    search->setText(QStringLiteral("ma'ruf"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(screen->list(0)->topLevelItemCount(), 1);
    // A successful search adds no message.
    EXPECT_EQ(messages.messages().size(), 1u);
    screen->showJournal(pct);

    // Another month chosen from the list: every tab refilled.
    auto* year = ledgerViewsChild<QComboBox>(screen, "Combo3");
    auto* month = ledgerViewsChild<QComboBox>(screen, "Combo2");
    // The month shown is 3, from the fixed clock's 15 March 2024. Six years are offered, from 2019
    // up to 2024.
    EXPECT_EQ(month->currentText(), QStringLiteral("3"));
    EXPECT_EQ(year->count(), 6);
    EXPECT_EQ(year->itemText(0), QStringLiteral("2019"));
    year->setCurrentIndex(year->findText(QStringLiteral("2023")));
    // Index 6 is July. With 2023 chosen, both "Semua" and tab 7 hold the July 2023 journal once
    // every tab is refilled. Index 0 (January) holds nothing.
    month->setCurrentIndex(6);
    screen->fillAll();
    EXPECT_EQ(screen->list(0)->topLevelItemCount(), 1);
    EXPECT_EQ(screen->list(7)->topLevelItemCount(), 1);
    month->setCurrentIndex(0);
    screen->fillAll();
    EXPECT_EQ(screen->list(0)->topLevelItemCount(), 0);
    // Choosing a tab by click resets the lines grid to 200 rows, and no journal is shown.
    tabs->tabBar()->setCurrentIndex(2);
    emit tabs->tabBarClicked(2);
    EXPECT_EQ(ledgerViewsChild<QTableWidget>(screen, "flexgrid")->rowCount(), 200);
    // No lines shown, nothing for "Edit Jurnal" and "Hapus Jurnal" to act on.
    EXPECT_TRUE(screen->shownJournal().isEmpty());
    EXPECT_FALSE(ledgerViewsChild<QPushButton>(screen, "cmdedit")->isEnabled());

    // A space in the debit total: "Hapus Semua Jurnal" only with right 35 and
    // once its screen exists; "Import MVT" follows the setting.
    auto* debit = ledgerViewsChild<QLineEdit>(screen, "txtdebet");
    auto* deleteAll = ledgerViewsChild<QPushButton>(screen, "Command3");
    // With no HapusJurnal screen registered, Space leaves "Hapus Semua Jurnal" (Command3) hidden.
    // After registering it, the button shows only while flag[34] is '1'. "Import MVT" (Command4)
    // stays hidden without the setting.
    unregisterScreen(QStringLiteral("HapusJurnal"));
    QTest::keyClick(debit, Qt::Key_Space);
    EXPECT_TRUE(deleteAll->isHidden());  // no such screen
    registerScreen(QStringLiteral("HapusJurnal"), [] { return new QWidget; });
    loginState().flag[34] = QLatin1Char('0');
    QTest::keyClick(debit, Qt::Key_Space);
    EXPECT_TRUE(deleteAll->isHidden());
    loginState().flag[34] = QLatin1Char('1');
    QTest::keyClick(debit, Qt::Key_Space);
    EXPECT_FALSE(deleteAll->isHidden());
    EXPECT_TRUE(ledgerViewsChild<QPushButton>(screen, "Command4")->isHidden());
}

TEST_F(LedgerViewsScreen, ImportButtonShowsExactlyWithTheSetting) {
    // An 'mvt' row with Status 'y' in tambahan shows "Import MVT" when the screen opens.
    db().exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('mvt', 'y')"));
    auto* screen = open<Hjurnal>("Hjurnal");
    EXPECT_FALSE(ledgerViewsChild<QPushButton>(screen, "Command4")->isHidden());
}

TEST_F(LedgerViewsScreen, BalanceListMonthsGroupsAndTheCard) {
    post(db(), QDate(2024, 1, 10), {{kKas, {}, 400, 0}, {kPenjualan, {}, 0, 400}}, QStringLiteral("um"),
         QStringLiteral("e"));
    post(db(), QDate(2024, 3, 1), {{kKas, {}, 1000, 0}, {kModal, {}, 0, 1000}}, QStringLiteral("um"),
         QStringLiteral("e"));
    const QString before = snapshot(db());
    auto* screen = open<DSaldo>("DSaldo");
    auto* list = ledgerViewsChild<QTreeWidget>(screen, "ListView1");
    auto* month = ledgerViewsChild<QComboBox>(screen, "Combo2");
    auto* group = ledgerViewsChild<QComboBox>(screen, "Combo1");
    EXPECT_TRUE(screen->currentPeriod());
    // Column 3 holds the balance. For the current period, Kas is 400 + 1000 = 1,400.00, and the
    // profit account shows the 400 of January's sales.
    EXPECT_EQ(rowOf(list, kKas)->text(3), QStringLiteral("1,400.00"));
    EXPECT_EQ(rowOf(list, kLaba)->text(3), QStringLiteral("400.00"));  // running balance, profit included

    // At the end of January, worked out from the lines, Kas is 400.00 and the profit account is
    // 0.00, since no line posts to it.
    month->setCurrentIndex(0);  // " 1": end of January, from the lines
    screen->periodChosen();
    EXPECT_FALSE(screen->currentPeriod());
    EXPECT_EQ(rowOf(list, kKas)->text(3), QStringLiteral("400.00"));
    EXPECT_EQ(rowOf(list, kLaba)->text(3), QStringLiteral("0.00"));
    // Aktiva leaves one row, Kas at 400.00, for the month still held.
    group->setCurrentIndex(1);  // Aktiva, from the month held
    screen->groupChosen();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(3), QStringLiteral("400.00"));
    // Changing the period resets the group to all. The 8 rows listed equal the chart's eight
    // detail accounts.
    month->setCurrentIndex(1);  // after a change of period every group again
    screen->periodChosen();
    EXPECT_EQ(group->currentIndex(), 0);
    EXPECT_EQ(list->topLevelItemCount(), 8);
    EXPECT_EQ(snapshot(db()), before);

    // "Buku Bantu": nothing without a selected row, the account with one.
    auto* card = ledgerViewsChild<QPushButton>(screen, "Command5");
    // "Buku Bantu" opens nothing while no row is selected. With the Kas row selected, the card
    // opens with that row's number and name.
    list->setCurrentItem(nullptr);
    card->click();
    EXPECT_EQ(openInstance(QStringLiteral("Bbantu")), nullptr);
    list->setCurrentItem(rowOf(list, kKas));
    card->click();
    auto* bbantu = qobject_cast<Bbantu*>(openInstance(QStringLiteral("Bbantu")));
    ASSERT_NE(bbantu, nullptr);
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(bbantu, "txtkode")->text(), kKas);
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(bbantu, "txtnama")->text(), QStringLiteral("Kas"));
}

TEST_F(LedgerViewsScreen, TheCardNeedsRightThirtyFour) {
    // With the CBbantu box denied, the button is disabled and a double click opens no card either.
    loginState().deniedBoxes.insert(QStringLiteral("CBbantu"));
    auto* screen = open<DSaldo>("DSaldo");
    auto* list = ledgerViewsChild<QTreeWidget>(screen, "ListView1");
    EXPECT_FALSE(ledgerViewsChild<QPushButton>(screen, "Command5")->isEnabled());
    list->setCurrentItem(rowOf(list, kKas));
    emit list->itemDoubleClicked(rowOf(list, kKas), 0);
    EXPECT_EQ(openInstance(QStringLiteral("Bbantu")), nullptr);
}

TEST_F(LedgerViewsScreen, HitungUlangAsksTwiceRunsAndReopensTheList) {
    post(db(), QDate(2024, 3, 1), {{kKas, {}, 1000, 0}, {kPenjualan, {}, 0, 1000}}, QStringLiteral("um"),
         QStringLiteral("e"));
    // Kas is set to running totals that no longer match its lines.
    db().exec(QStringLiteral("UPDATE coa SET debet1 = 5, saldo1 = 5 WHERE perkiraan = ?"), {kKas});  // drifted
    auto* screen = open<DSaldo>("DSaldo");

    // Answering No to the first question leaves the 5 in place and asks nothing more.
    messages.answerNext(Answer::No);
    ledgerViewsChild<QPushButton>(screen, "Command3")->click();
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 5);
    EXPECT_EQ(messages.questions().size(), 1u);

    // Three questions have now been asked in all. The third chooses between recomputing per
    // transaction and recomputing the closing totals only, and Yes picks per transaction.
    // Afterwards Kas is back to 1000, the lock is free, and a new DSaldo instance shows 1,000.00.
    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::Yes);
    ledgerViewsChild<QPushButton>(screen, "Command3")->click();
    ASSERT_EQ(messages.questions().size(), 3u);
    EXPECT_EQ(elementAt(messages.questions(), 2).text,
              QStringLiteral("Pilih Yes (Y) untuk menghitung ulang saldo per akun per transaksi \n"
                             "Pilih No  (N) untuk menghitung ulang total saldo akhir per akun saja "));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Hitung ulang selesai !"));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 1000);
    EXPECT_TRUE(saveLockFree(db()));
    auto* reopened = qobject_cast<DSaldo*>(openInstance(QStringLiteral("DSaldo")));
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened, screen);
    EXPECT_EQ(rowOf(ledgerViewsChild<QTreeWidget>(reopened, "ListView1"), kKas)->text(3), QStringLiteral("1,000.00"));
}

TEST_F(LedgerViewsScreen, ClosingTheWindowDuringHitungUlangStopsTheRunAndKeepsTheWindow) {
    post(db(), QDate(2024, 3, 1), {{kKas, {}, 1000, 0}, {kPenjualan, {}, 0, 1000}}, QStringLiteral("um"),
         QStringLiteral("e"));
    db().exec(QStringLiteral("UPDATE coa SET debet1 = 5, saldo1 = 5 WHERE perkiraan = ?"), {kKas});
    auto* screen = open<DSaldo>("DSaldo");
    // The QPointer turns null if the window is deleted, which tells whether closing destroyed it.
    QPointer<DSaldo> alive(screen);
    auto* keluar = ledgerViewsChild<QPushButton>(screen, "Command2");
    bool keluarEnabledDuringRun = true;
    // The window is closed while the run shows its progress.
    QTimer::singleShot(0, screen, [&] {
        keluarEnabledDuringRun = keluar->isEnabled();
        screen->close();
    });
    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::Yes);
    ledgerViewsChild<QPushButton>(screen, "Command3")->click();

    // The window survives the close. Keluar is disabled during the run and enabled again
    // afterwards. The run is cancelled with this message, Kas keeps its 5 and the lock is
    // released.
    ASSERT_TRUE(alive);
    EXPECT_FALSE(keluarEnabledDuringRun);
    EXPECT_TRUE(keluar->isEnabled());
    EXPECT_EQ(messages.lastText(), QStringLiteral("Hitung ulang dibatalkan, tidak ada saldo yang diubah."));
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1, 5);
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(LedgerViewsScreen, AccountCardShowsPrintsAndWritesNothing) {
    post(db(), QDate(2024, 2, 1), {{kKas, {}, 500, 0}, {kHutang, {}, 0, 500}}, QStringLiteral("um"),
         QStringLiteral("e"));
    // Two Hutang debit lines of 0.5 each are balanced by a Kas credit of 1 on 5 March.
    post(db(), QDate(2024, 3, 5), {{kHutang, {}, 0.5, 0}, {kHutang, {}, 0.5, 0}, {kKas, {}, 0, 1}},
         QStringLiteral("um"), QStringLiteral("e"), QStringLiteral("Cicilan"));
    const QString before = snapshot(db());
    auto* card = open<Bbantu>("Bbantu");
    // A plain open: no account, every box 0.00; "Cetak" asks, then refuses.
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(card, "txtSalAwal")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(card, "Text6")->text(), QStringLiteral("15/03/2024"));
    messages.answerNext(Answer::Yes);
    ledgerViewsChild<QPushButton>(card, "CmdCetak")->click();
    EXPECT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih perkiraan dulu !"));

    // For March, Hutang opens at the 500.00 credited in February. Its debits total 0.5 + 0.5 =
    // 1.00, the movement is −1.00 and it closes at 500 − 1 = 499.00. Text6 shows the start of the
    // range.
    card->setRange(QDate(2024, 3, 1), QDate(2024, 3, 31));
    card->setAccount(kHutang, QStringLiteral("Hutang Dagang"));
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(card, "Text6")->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(card, "txtSalAwal")->text(), QStringLiteral("500.00"));
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(card, "txtdebet")->text(), QStringLiteral("1.00"));
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(card, "txtsaldo")->text(), QStringLiteral("-1.00"));
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(card, "TxtSalAkhir")->text(), QStringLiteral("499.00"));
    auto* list = ledgerViewsChild<QTreeWidget>(card, "ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Clicking a line shows its journal's sums, a debit of 1.00 and a credit of 1.00.
    clickRow(list, list->topLevelItem(0));
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(card, "txtdebet2")->text(), QStringLiteral("1.00"));
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(card, "txtkredit2")->text(), QStringLiteral("1.00"));

    // No line in the range: the opening stands, and is the closing too.
    card->setRange(QDate(2024, 3, 6), QDate(2024, 3, 31));
    ledgerViewsChild<QPushButton>(card, "Command3")->click();
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(card, "txtSalAwal")->text(), QStringLiteral("499.00"));
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(card, "txtsaldo")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(ledgerViewsChild<QLineEdit>(card, "TxtSalAkhir")->text(), QStringLiteral("499.00"));

    card->setRange(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // With an account chosen, "Cetak" opens the "rdbbantu" preview. Neither showing nor printing
    // wrote to the tables or left the lock held.
    messages.answerNext(Answer::Yes);
    ledgerViewsChild<QPushButton>(card, "CmdCetak")->click();
    EXPECT_NE(report::ReportPreview::find(QStringLiteral("rdbbantu")), nullptr);
    EXPECT_EQ(snapshot(db()), before);
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(LedgerViewsScreen, ExportsWhatTheListsShow) {
    post(db(), QDate(2024, 3, 1), {{kHpp, {}, 30, 0}, {kKas, {}, 0, 30}}, QStringLiteral("um"), QStringLiteral("e"));
    // The recorder collects the files that exports hand over to be opened.
    LaunchRecorder launched;
    auto* screen = open<DSaldo>("DSaldo");
    auto* group = ledgerViewsChild<QComboBox>(screen, "Combo1");
    // HPP leaves one row. The first question states that row count, and No to auto format is the
    // second answer.
    group->setCurrentIndex(group->findText(QStringLiteral("HPP")));
    screen->groupChosen();
    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::No);
    ledgerViewsChild<QPushButton>(screen, "Command9")->click();
    ASSERT_EQ(messages.questions().size(), 2u);
    EXPECT_EQ(elementAt(messages.questions(), 0).text,
              QStringLiteral("Anda yakin ingin mengekspor 1 baris data ke excel? "));
    EXPECT_EQ(elementAt(messages.questions(), 1).text, QStringLiteral("Apakah ingin menggunakan auto format cell? "));
    ASSERT_EQ(launched.opened().size(), 1);
    // unzip -p prints the first worksheet's XML from the exported workbook, which needs unzip on
    // the PATH.
    const QString sheet = QString::fromUtf8([&] {
        QProcess p;
        p.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), launched.opened()[0], QStringLiteral("xl/worksheets/sheet1.xml")});
        p.waitForFinished(10000);
        return p.readAllStandardOutput();
    }());
    // One HPP row, its subtotal and the grand total.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<f>SUBTOTAL(9,D3:D3)</f>"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<f>SUBTOTAL(9,D3:D4)</f>")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"A6\"")));
    QFile::remove(launched.opened()[0]);

    // No to the first question: nothing written.
    messages.answerNext(Answer::No);
    // Answering No to the first question opens no new file.
    ledgerViewsChild<QPushButton>(screen, "Command9")->click();
    EXPECT_EQ(launched.opened().size(), 1);

    // The card's export: the account's lines.
    auto* card = open<Bbantu>("Bbantu");
    card->setRange(QDate(2024, 3, 1), QDate(2024, 3, 31));
    card->setAccount(kKas, QStringLiteral("Kas"));
    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::Yes);
    ledgerViewsChild<QPushButton>(card, "Command9")->click();
    ASSERT_EQ(launched.opened().size(), 2);
    EXPECT_TRUE(launched.opened()[1].contains(QStringLiteral("buku_bantu")));
    QFile::remove(launched.opened()[1]);
}

// The tabs of the journal list chosen by keyboard fill their lists as a click
// does: Ctrl+Tab on the screen, the arrow keys on the tab bar.
TEST_F(LedgerViewsScreen, JournalListTabsChosenByKeyboardAreFilled) {
    const QString kas =
        post(db(), QDate(2024, 3, 4), {{kKas, {}, 10, 0}, {kModal, {}, 0, 10}}, QStringLiteral("kas"), QString());
    const QString pb =
        post(db(), QDate(2024, 3, 5), {{kKas, {}, 20, 0}, {kModal, {}, 0, 20}}, QStringLiteral("pb"), QString());
    auto* screen = open<Hjurnal>("Hjurnal");
    auto* tabs = ledgerViewsChild<QTabWidget>(screen, "SSTab1");
    // Tabs 1 and 2 stay empty until they are chosen.
    ASSERT_EQ(screen->list(1)->topLevelItemCount(), 0);  // filled when chosen
    ASSERT_EQ(screen->list(2)->topLevelItemCount(), 0);

    tabs->tabBar()->setFocus();
    // Right arrow on the focused tab bar moves to tab 1 and fills it with the 'kas' journal.
    QTest::keyClick(tabs->tabBar(), Qt::Key_Right);
    ASSERT_EQ(tabs->currentIndex(), 1);
    ASSERT_EQ(screen->list(1)->topLevelItemCount(), 1);
    EXPECT_EQ(screen->list(1)->topLevelItem(0)->text(0), kas);

    // Ctrl+Tab on the tab widget moves to tab 2 and fills it with the 'pb' journal.
    QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(tabs->currentIndex(), 2);
    ASSERT_EQ(screen->list(2)->topLevelItemCount(), 1);
    EXPECT_EQ(screen->list(2)->topLevelItem(0)->text(0), pb);
}
