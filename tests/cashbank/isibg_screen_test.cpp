// "Isi Data BG" worked by keyboard: the kind's effects, the save and the
// reset after it, and a refused save that keeps the screen as it was.
#include "bg_fixture.h"
#include "cashbank/ui/isibg.h"
#include "support/checked.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// Runs a live Isibg screen on the fixture's database. The screen is shown before each test and
// destroyed in TearDown before BgTest tears down.
class IsibgScreen : public BgTest {
protected:
    void SetUp() override {
        BgTest::SetUp();
        screen = std::make_unique<Isibg>(db());
        screen->show();
    }
    void TearDown() override {
        screen.reset();
        BgTest::TearDown();
    }
    // Widgets are found by their object names, used as they stand; W defaults to a line edit.
    template <typename W = QLineEdit>
    W* child(const char* name) {
        W* w = screen->findChild<W*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    // Focusing and selecting all before typing makes the keystrokes replace what the box held, so
    // a loop can retype the same box case after case.
    void type(const char* name, const QString& text) {
        QLineEdit* e = child(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    std::unique_ptr<Isibg> screen;
};

// The "BG Masuk" kind opens by default, with the GM prefix, Command3 shown, Command4 hidden and
// the label "Pelanggan". Choosing Option2 switches the number to GK with the same sequence part,
// swaps the two buttons and relabels the party "Pemasok".
TEST_F(IsibgScreen, TheKindSetsPrefixPickButtonAndLabel) {
    EXPECT_EQ(child("nomor")->text(), QStringLiteral("GM0324A10001"));
    EXPECT_EQ(child("txtjumlah")->text(), QString());  // "Nilai BG" opens empty
    EXPECT_FALSE(child<QPushButton>("Command3")->isHidden());
    EXPECT_TRUE(child<QPushButton>("Command4")->isHidden());
    EXPECT_EQ(child<QLabel>("Label7")->text(), QStringLiteral("Pelanggan"));
    child<QRadioButton>("Option2")->click();
    EXPECT_EQ(child("nomor")->text(), QStringLiteral("GK0324A10001"));
    EXPECT_TRUE(child<QPushButton>("Command3")->isHidden());
    EXPECT_FALSE(child<QPushButton>("Command4")->isHidden());
    EXPECT_EQ(child<QLabel>("Label7")->text(), QStringLiteral("Pemasok"));
}

TEST_F(IsibgScreen, SimpanStoresTheBgAndReadiesTheNext) {
    child<QRadioButton>("Option2")->click();
    type("txtref", QStringLiteral("PO-7"));
    type("txtnomor", QStringLiteral("CK-77"));
    type("txtbank", QStringLiteral("BCA"));
    type("txtjumlah", QStringLiteral("1500000"));
    // Return in the value box formats the digits typed, so 1500000 reads 1,500,000.00.
    QTest::keyClick(child("txtjumlah"), Qt::Key_Return);
    EXPECT_EQ(child("txtjumlah")->text(), QStringLiteral("1,500,000.00"));
    type("Text1", QStringLiteral("01/03/2024"));
    type("text2", QStringLiteral("30/04/2024"));
    child<QPushButton>("Command1")->click();

    // No message at all means the save succeeded; the register row is then read back.
    EXPECT_TRUE(messages.messages().empty());
    const QVariantList row = db().firstRow(
        QStringLiteral("SELECT nomor, no_ref, no_bg, bank, jumlah, tgl_terima, tgl_cair, Status FROM bg"));
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row[0].toString(), QStringLiteral("GK0324A10001"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("PO-7"));
    EXPECT_EQ(row[2].toString(), QStringLiteral("CK-77"));
    EXPECT_EQ(row[3].toString(), QStringLiteral("BCA"));
    EXPECT_DOUBLE_EQ(row[4].toDouble(), 1500000);
    EXPECT_EQ(row[5].toString(), QStringLiteral("2024-03-01"));
    EXPECT_EQ(row[6].toString(), QStringLiteral("2024-04-30"));
    EXPECT_EQ(row[7].toString(), QStringLiteral("kb"));
    // Saving from this screen writes only the register row; no journal header is created.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);

    // Ready for the next BG: "BG Masuk" again with a new number, dates kept.
    EXPECT_TRUE(child<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(child("nomor")->text(), QStringLiteral("GM0324A10002"));
    EXPECT_EQ(child<QLabel>("Label7")->text(), QStringLiteral("Pelanggan"));
    for (const char* name : {"txtref", "txtnomor", "txtbank", "txtkode", "txtnama"})
        EXPECT_TRUE(child(name)->text().isEmpty()) << name;
    EXPECT_EQ(child("txtjumlah")->text(), QString());
    EXPECT_EQ(child("Text1")->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(child("text2")->text(), QStringLiteral("30/04/2024"));
}

// "-" cannot be read as an amount. The save reports only the general "Proses penyimpanan gagal!"
// under the title "Pesan", stores no row, and keeps both the typed BG number and the screen's own
// number.
TEST_F(IsibgScreen, AnUnreadableAmountIsRefusedAndTheScreenKeepsItsContents) {
    type("txtnomor", QStringLiteral("BG-1"));
    type("txtjumlah", QStringLiteral("-"));
    child<QPushButton>("Command1")->click();
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral("Proses penyimpanan gagal!"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("bg")), 0);
    EXPECT_EQ(child("txtnomor")->text(), QStringLiteral("BG-1"));
    EXPECT_EQ(child("nomor")->text(), QStringLiteral("GM0324A10001"));
}

// A BG saved without a value typed, or with one of nothing or less, is
// refused with the value's own message; a due date that does not exist is
// named by its box. Nothing is stored and the screen keeps what was typed.
TEST_F(IsibgScreen, ABgWithoutAValueOrWithABadDateIsRefusedByName) {
    const struct {
        const char* jumlah;
        const char* cair;
        QString expected;
    } cases[] = {
        {"", "30/04/2024", QStringLiteral("Data harus dilengkapi !\nNilai BG belum diisi.")},
        {"0", "30/04/2024", QStringLiteral("Nilai BG harus lebih dari nol !")},
        {"-250000", "30/04/2024", QStringLiteral("Nilai BG harus lebih dari nol !")},
        {"250000", "31/02/2024", QStringLiteral("Tgl. Cair \"31/02/2024\" bukan tanggal yang ada !")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.jumlah) + " " + c.cair);
        // Messages from earlier cases are cleared, so the count of one below belongs to this case
        // alone.
        messages.clear();
        type("txtnomor", QStringLiteral("BG-1"));
        if (*c.jumlah) type("txtjumlah", QString::fromLatin1(c.jumlah));  // the first case: left as opened
        type("text2", QString::fromLatin1(c.cair));
        child<QPushButton>("Command1")->click();
        // Exactly one message is expected: a single refusal, not a specific one followed by a
        // general failure.
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(lastOf(messages.messages()).text, c.expected);
        EXPECT_EQ(rowCount(db(), QStringLiteral("bg")), 0);
        EXPECT_EQ(child("txtnomor")->text(), QStringLiteral("BG-1"));
    }
}

}  // namespace
