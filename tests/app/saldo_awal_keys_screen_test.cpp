// "Saldo Awal" typed by keys alone, as the main window opens it on a new
// shop's first day: the date and the capital stand ready, each part is
// reached by its tab's access key, the lines are walked by Enter, the capital
// follows the typing, a refusal names the line and writes nothing, and the
// save brings the opening into the books. Opened again it shows what was
// saved; after another document it is shown only.
#include "core/ui/mdiform1.h"
#include "ledger/journal_entry.h"
#include "ledger/picker_support.h"
#include "opening/opening_shop.h"
#include "opening/ui/saldo_awal.h"
#include "platform/clock.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class SaldoAwalKeys : public SampleMainWindowTest {
protected:
    // The shop is made where a company may be: a database that holds none.
    SaldoAwalKeys() : SampleMainWindowTest(TestDb::ForNewCompany{}) {}
    void SetUp() override {
        makeShop(db(), QDate(2026, 3, 1));
        if (HasFatalFailure()) return;
        showMainWindow(QStringLiteral("Pemilik"), QSize(1366, 708));
    }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }

    SaldoAwal* openOpening() {
        keysInMainWindow();
        auto* screen = qobject_cast<SaldoAwal*>(openScreen(QStringLiteral("SaldoAwal")));
        QApplication::processEvents();
        return screen;
    }
    // Text typed where the keys are, then Enter.
    static void typeEnter(const QString& text) {
        if (!text.isEmpty()) QTest::keyClicks(keys(), text);
        QTest::keyClick(keys(), Qt::Key_Return);
    }
    // Over what the box shows: all of it selected first (Ctrl+A).
    static void retypeEnter(const QString& text) {
        QTest::keyClick(keys(), Qt::Key_A, Qt::ControlModifier);
        typeEnter(text);
    }
    QString shown(SaldoAwal* s, const char* box) {
        return bx::test::childOf<QLineEdit>(s, QString::fromLatin1(box))->text();
    }

    clock::FixedClock fixed{QDate(2026, 3, 2)};
};

}  // namespace

TEST_F(SaldoAwalKeys, ASmallOpeningTypedByKeysIsSavedWhole) {
    SaldoAwal* s = openOpening();
    ASSERT_NE(s, nullptr);
    // It opens on the day before today, in its date, the capital ready.
    EXPECT_EQ(keys()->objectName(), QStringLiteral("DTPicker1"));
    EXPECT_EQ(shown(s, "txtmodal"), QStringLiteral("03.1101"));
    EXPECT_EQ(shown(s, "txtnamamodal"), QStringLiteral("Modal Disetor"));
    typeEnter({});  // the date as it stands
    EXPECT_EQ(keys()->objectName(), QStringLiteral("txtmodal"));
    typeEnter({});  // Modal Disetor
    EXPECT_EQ(keys()->objectName(), QStringLiteral("cbojenis"));

    // Persediaan: every item of the kind listed at its purchase price; 40
    // Beras as they cost, no Gula, 120 Minyak at 15,000 instead of 14,250.
    alt('t');
    LineGrid* stock = s->stockGrid();
    ASSERT_EQ(stock->count(), 3) << messages.lastText().toStdString() << " keys in "
                                 << keys()->objectName().toStdString();
    EXPECT_EQ(stock->cell(1, SaldoAwal::SKode), QStringLiteral("BRS5"));
    EXPECT_EQ(stock->cell(3, SaldoAwal::SHarga), QStringLiteral("14,250.00"));
    EXPECT_EQ(keys()->objectName(), QStringLiteral("tjumlah"));
    typeEnter(QStringLiteral("40"));
    typeEnter({});  // its cost as listed: the line is done
    typeEnter({});  // GLA1: on to its quantity
    typeEnter({});  // none
    typeEnter({});  // its cost: the line stays out
    typeEnter({});  // MYK1
    typeEnter(QStringLiteral("120"));
    retypeEnter(QStringLiteral("15000"));
    EXPECT_EQ(stock->cell(1, SaldoAwal::SNilai), QStringLiteral("2,500,000.00"));
    EXPECT_EQ(stock->cell(3, SaldoAwal::SNilai), QStringLiteral("1,800,000.00"));
    EXPECT_EQ(shown(s, "ttotalbarang"), QStringLiteral("4,300,000.00"));

    // Piutang: two lines for one customer, the second with the first's number.
    alt('i');
    EXPECT_EQ(keys()->objectName(), QStringLiteral("tpelanggan"));
    typeEnter(QStringLiteral("P001"));
    EXPECT_EQ(s->receivableGrid()->cell(1, SaldoAwal::INama), QStringLiteral("Warung Bu Ani"));
    typeEnter(QStringLiteral("Nota 118"));
    retypeEnter(QStringLiteral("20/02/2026"));
    typeEnter(QStringLiteral("20/03/2026"));
    typeEnter(QStringLiteral("500000"));
    typeEnter(QStringLiteral("P001"));
    typeEnter(QStringLiteral("Nota 118"));
    retypeEnter(QStringLiteral("25/02/2026"));
    typeEnter(QStringLiteral("25/03/2026"));
    typeEnter(QStringLiteral("350000"));
    EXPECT_EQ(shown(s, "ttotalpiutang"), QStringLiteral("850,000.00"));

    // Hutang: one invoice.
    alt('h');
    EXPECT_EQ(keys()->objectName(), QStringLiteral("tpemasok"));
    typeEnter(QStringLiteral("S001"));
    typeEnter(QStringLiteral("PJ-0457"));
    retypeEnter(QStringLiteral("16/02/2026"));
    typeEnter(QStringLiteral("15/04/2026"));
    typeEnter(QStringLiteral("1200000"));

    // Kas, Bank dan lainnya: the cash on the debit side.
    alt('b');
    EXPECT_EQ(keys()->objectName(), QStringLiteral("tperkiraan"));
    typeEnter(QStringLiteral("01.1101"));
    typeEnter(QStringLiteral("3000000"));
    // The capital follows: 4,300,000 + 850,000 + 3,000,000 - 1,200,000.
    EXPECT_EQ(shown(s, "tmodal"), QStringLiteral("6,950,000.00"));

    // The invoice number twice for P001 is refused, naming the line, and
    // nothing is written.
    alt('s');
    EXPECT_TRUE(
        messages.lastText().contains(QStringLiteral("Nota 118 pada Piutang baris 2 sudah ada untuk pelanggan P001")))
        << messages.lastText().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM keluar_masuk2")).toInt(), 0);

    // Mended on the line by keys: back to line 2's number, another typed.
    alt('i');
    s->receivableGrid()->setRow(2);
    s->receivableGrid()->focusEditor(SaldoAwal::IFaktur);
    retypeEnter(QStringLiteral("Nota 121"));
    messages.clear();
    alt('s');
    EXPECT_EQ(messages.lastText(), QStringLiteral("Saldo awal sudah disimpan !\nModal: 6,950,000.00"));

    // In the books: the stock and its cost, the open items, one journal.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT kode, jumlah_akhir, hpp FROM barang ORDER BY kode")),
              (std::vector<QString>{"BRS5|40.000000|62500.000000", "GLA1|0.000000|13800.000000",
                                    "MYK1|120.000000|15000.000000"}));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT no_ref, jatuh_tempo, sisa FROM piutang ORDER BY no_ref")),
              (std::vector<QString>{"Nota 118|2026-03-20|500000.000000", "Nota 121|2026-03-25|350000.000000"}));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT no_ref, sisa FROM hutang")),
              std::vector<QString>{"PJ-0457|1200000.000000"});
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal ORDER BY perkiraan")),
              (std::vector<QString>{"01.1101|3000000.000000|0.000000", "01.1201|850000.000000|0.000000",
                                    "01.1301|4300000.000000|0.000000", "02.1101|0.000000|1200000.000000",
                                    "03.1101|0.000000|6950000.000000"}));

    // Opened again: what was saved, still open to change.
    closeEveryWindow(messages);
    s = openOpening();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->readOnly());
    EXPECT_EQ(s->stockGrid()->count(), 2);
    EXPECT_EQ(s->receivableGrid()->count(), 2);
    EXPECT_EQ(shown(s, "tmodal"), QStringLiteral("6,950,000.00"));

    // After the first other document it is shown only.
    closeEveryWindow(messages);
    ManualJournal other;
    other.tanggal = QDate(2026, 3, 2);
    other.noRef = QStringLiteral("-");
    other.keterangan = QStringLiteral("Setoran");
    other.lines = {{kShopBca, QString(), QStringLiteral("100,000.00"), {}},
                   {kShopKas, QString(), {}, QStringLiteral("100,000.00")}};
    saveManualJournal(db(), other);
    s = openOpening();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->readOnly());
    EXPECT_FALSE(bx::test::childOf<QPushButton>(s, QStringLiteral("cmdsimpan"))->isEnabled());
}

// "Kas, Bank dan lainnya" takes no account that stands for a list: its picker
// does not offer the customers', suppliers' or items' accounts (listed or
// searched), and one typed by keys is refused by the save, naming the line
// and the part it belongs in; nothing is written.
TEST_F(SaldoAwalKeys, TheOtherBalancesTakeNoReceivablePayableOrStockAccount) {
    SaldoAwal* s = openOpening();
    ASSERT_NE(s, nullptr);
    alt('b');
    ASSERT_EQ(keys()->objectName(), QStringLiteral("tperkiraan"));
    typeEnter({});  // Enter on the empty box: the picker, inside the main window
    QList<Dperkiraan_sok*> open;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* p = qobject_cast<Dperkiraan_sok*>(w); p && p->isVisible()) open << p;
    ASSERT_EQ(open.size(), 1);
    const QStringList listed = listedNumbers(open.front());
    EXPECT_TRUE(listed.contains(kShopKas));
    EXPECT_TRUE(listed.contains(QStringLiteral("01.1204")));
    for (const QString& control : {kShopPiutang, kShopHutang, kShopPersediaan})
        EXPECT_FALSE(listed.contains(control)) << control.toStdString();
    // Searched by name, "piutang" finds the other receivables only.
    QTest::keyClicks(open.front()->list(), QStringLiteral("Piutang"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(listedNumbers(open.front()), (QStringList{"01.1202", "01.1203", "01.1204"}));
    open.front()->close();
    QApplication::processEvents();

    // Typed by keys: the cash, then the customers' account on line 2.
    s->accountGrid()->focusEditor(SaldoAwal::APerkiraan);
    typeEnter(kShopKas);
    typeEnter(QStringLiteral("3000000"));
    typeEnter(kShopPiutang);
    typeEnter(QStringLiteral("850000"));
    ASSERT_EQ(s->accountGrid()->count(), 2);
    messages.clear();
    alt('s');
    EXPECT_EQ(messages.lastText(), QStringLiteral("Perkiraan 01.1201 (Piutang Dagang) pada Kas, Bank dan lainnya baris "
                                                  "2 adalah perkiraan piutang: isi saldonya di bagian Piutang !"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM saldo_awal")).toInt(), 0);
}
