// Credit terms as a clerk of the sample company meets them, by keys in the
// main window: "Isi Data Pelanggan" takes the days in "Termin (hari)" in its
// Tab order and stores them, refusing a text that is no whole number of
// days; the sale screen shows the due date by the customer's terms once the
// customer's code is typed, moves it with the sale's date and keeps a due
// date the clerk chose; "Saldo Awal" on a new shop takes an invoice whose
// "Jatuh Tempo" is left empty, due by the customer's terms.
#include "core/ui/mdiform1.h"
#include "masterdata/party_records.h"
#include "masterdata/ui/party_entry.h"
#include "opening/opening_balance.h"
#include "opening/opening_shop.h"
#include "opening/ui/saldo_awal.h"
#include "platform/clock.h"
#include "platform/ui/date_box.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

const QDate kToday(2026, 3, 14);

class CreditTermsKeys : public SampleMainWindowTest {
protected:
    void SetUp() override {
        clock::setFixed(QDateTime(kToday, QTime(9, 0)));
        openMainWindow(QSize(1366, 708));
    }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
        clock::clearFixed();
    }
    // The box's text replaced by keys.
    static void retype(QLineEdit* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        if (!text.isEmpty()) QTest::keyClicks(box, text);
    }
    // The child `name` of `screen` that is shown (the sale's frames repeat names).
    template <typename W = QLineEdit>
    static W* shown(QWidget* screen, const char* name) {
        for (W* w : screen->findChildren<W*>(QString::fromLatin1(name)))
            if (w->isVisible()) return w;
        ADD_FAILURE() << name << " not shown";
        return nullptr;
    }
    int storedTerms(const char* code) {
        return db().scalar(QStringLiteral("SELECT termin FROM pelanggan WHERE kode = ?"), {QString(code)}).toInt();
    }
    void altKey(Qt::Key key) {
        messages.clear();
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.messages().empty(); }));
    }
};

TEST_F(CreditTermsKeys, TheCustomerEntryTakesTheTermsInItsTabOrderAndStoresThem) {
    QWidget* entry = openNamed("Isipelanggan");
    ASSERT_NE(entry, nullptr);
    auto* termin = child(entry, "txttermin");
    ASSERT_NE(termin, nullptr);
    EXPECT_EQ(termin->text(), QStringLiteral("0"));
    QTest::keyClicks(child(entry, "txtkode"), QStringLiteral("P900"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Toko Tempo Tiga Puluh"));
    // Enter from the name: the registration date, the credit limit, the terms.
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), termin);
    // A text that is no whole number of days is refused where it is typed.
    QTest::keyClicks(termin, QStringLiteral("7.5"));
    messages.clear();
    QTest::keyClick(termin, Qt::Key_Tab);
    EXPECT_FALSE(messages.messages().empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == termin; }));
    retype(termin, QStringLiteral("30"));
    QTest::keyClick(termin, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child(entry, "txtketerangan"))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none") << " "
        << messages.lastText().toStdString();

    const QString receivable =
        db().scalar(QStringLiteral("SELECT perkiraan FROM pelanggan ORDER BY kode LIMIT 1")).toString();
    auto* account = child(entry, "txtperkiraan");
    account->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(account, receivable);
    QTest::keyClick(account, Qt::Key_Return);
    const QString salesman =
        db().scalar(QStringLiteral("SELECT kodes FROM salesman ORDER BY kodes LIMIT 1")).toString();
    QTest::keyClicks(child(entry, "kodes"), salesman);
    QTest::keyClick(child(entry, "kodes"), Qt::Key_Return);
    altKey(Qt::Key_S);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah di simpan"));
    EXPECT_EQ(storedTerms("P900"), 30);
    // The entry is cleared for the next customer, the terms back at 0.
    EXPECT_EQ(termin->text(), QStringLiteral("0"));

    // Terms beyond 999 days are refused by the save, the keys in the box.
    auto* screen = qobject_cast<PartyEntryScreen*>(entry);
    ASSERT_NE(screen, nullptr);
    screen->startCorrection(QStringLiteral("P900"));  // as "Koreksi" of the list opens it
    QApplication::processEvents();
    EXPECT_EQ(termin->text(), QStringLiteral("30"));
    retype(termin, QStringLiteral("1000"));
    altKey(Qt::Key_U);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("Termin harus 0 sampai 999 hari")))
        << messages.lastText().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), termin);
    EXPECT_EQ(storedTerms("P900"), 30);
    // A correction to 45 days is stored.
    retype(termin, QStringLiteral("45"));
    // "Update" stores the record and closes the entry without a word.
    messages.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedTerms("P900") == 45; }));
    EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
    const std::optional<PartyRecord> stored = loadParty(db(), PartyKind::Customer, QStringLiteral("P900"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->termin, 45);
}

TEST_F(CreditTermsKeys, TheSaleShowsTheDueDateByTheCustomersTermsAndKeepsOneChosen) {
    db().exec(QStringLiteral("UPDATE pelanggan SET termin = 30 WHERE kode = 'P002'"));
    db().exec(QStringLiteral("UPDATE pelanggan SET termin = 0 WHERE kode = 'P001'"));
    QWidget* sale = openNamed("Tpenjualan");
    ASSERT_NE(sale, nullptr);
    auto* kode = shown(sale, "txtkode");
    auto* dueBox = shown<DateBox>(sale, "DTPicker2");
    ASSERT_TRUE(kode && dueBox);
    // The due date as the clerk sees it in its date box, and as the sale
    // reads it (its text, following the box unseen): the same.
    QLineEdit* dueText = nullptr;
    for (QLineEdit* t : sale->findChildren<QLineEdit*>(QStringLiteral("Text3")))
        if (t->parentWidget() == dueBox->parentWidget()) dueText = t;
    ASSERT_NE(dueText, nullptr);
    const auto due = [&] {
        EXPECT_EQ(dueText->text(), dueBox->text());
        return dueBox->text();
    };
    EXPECT_EQ(due(), QStringLiteral("14/03/2026"));
    // The customer by code: 14 March + 30 days.
    retype(kode, QStringLiteral("P002"));
    QTest::keyClick(kode, Qt::Key_Tab);
    EXPECT_EQ(shown(sale, "txtnama")->text(), QStringLiteral("CV Berkah Abadi"));
    EXPECT_EQ(due(), QStringLiteral("13/04/2026"));
    // Another customer, without terms: due on the sale's day.
    retype(kode, QStringLiteral("P001"));
    QTest::keyClick(kode, Qt::Key_Tab);
    EXPECT_EQ(due(), QStringLiteral("14/03/2026"));
    retype(kode, QStringLiteral("P002"));
    QTest::keyClick(kode, Qt::Key_Tab);
    EXPECT_EQ(due(), QStringLiteral("13/04/2026"));

    // The sale's date typed: the due date follows it by the terms.
    auto* date = shown<DateBox>(sale, "DTPicker1");
    ASSERT_NE(date, nullptr);
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(date, QStringLiteral("20/03"));
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(due(), QStringLiteral("19/04/2026"));

    // A due date chosen by the clerk is kept over the customer's terms.
    dueBox->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(dueBox, QStringLiteral("25/04"));
    QTest::keyClick(dueBox, Qt::Key_Tab);
    EXPECT_EQ(due(), QStringLiteral("25/04/2026"));
    retype(kode, QStringLiteral("P001"));
    QTest::keyClick(kode, Qt::Key_Tab);
    EXPECT_EQ(due(), QStringLiteral("25/04/2026"));
}

// A new shop's opening: P001 pays in 30 days; its invoice of 20/02/2026 is
// typed without a due date and falls due on 22/03/2026.
class OpeningTermsKeys : public SampleMainWindowTest {
protected:
    // The shop is made where a company may be: a database that holds none.
    OpeningTermsKeys() : SampleMainWindowTest(TestDb::ForNewCompany{}) {}
    void SetUp() override {
        makeShop(db(), QDate(2026, 3, 1));
        if (HasFatalFailure()) return;
        db().exec(QStringLiteral("UPDATE pelanggan SET termin = 30 WHERE kode = 'P001'"));
        showMainWindow(QStringLiteral("Pemilik"), QSize(1366, 708));
    }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    static void typeEnter(const QString& text) {
        if (!text.isEmpty()) QTest::keyClicks(keys(), text);
        QTest::keyClick(keys(), Qt::Key_Return);
    }
    clock::FixedClock fixed{QDate(2026, 3, 2)};
};

TEST_F(OpeningTermsKeys, AnInvoiceLeftWithoutADueDateIsSavedDueByTheCustomersTerms) {
    keysInMainWindow();
    auto* s = qobject_cast<SaldoAwal*>(openScreen(QStringLiteral("SaldoAwal")));
    QApplication::processEvents();
    ASSERT_NE(s, nullptr);
    typeEnter({});  // the date as it stands
    typeEnter({});  // the capital
    alt('i');
    ASSERT_EQ(keys()->objectName(), QStringLiteral("tpelanggan"));
    typeEnter(QStringLiteral("P001"));
    typeEnter(QStringLiteral("Nota 118"));
    QTest::keyClick(keys(), Qt::Key_A, Qt::ControlModifier);
    typeEnter(QStringLiteral("20/02/2026"));
    messages.clear();
    typeEnter({});  // "Jatuh Tempo" left empty
    EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
    typeEnter(QStringLiteral("500000"));
    EXPECT_EQ(s->receivableGrid()->cell(1, SaldoAwal::IJumlah), QStringLiteral("500,000.00"));
    alt('s');
    EXPECT_TRUE(messages.lastText().startsWith(opening_message::Saved)) << messages.lastText().toStdString();
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT no_ref, tanggal, jatuh_tempo FROM piutang")),
              std::vector<QString>{"Nota 118|2026-02-20|2026-03-22"});
}

}  // namespace
