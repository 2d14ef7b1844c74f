// A receipt paying more than is open, worked as a bookkeeper works it on the
// sample company: the customer's code typed, the payment typed by keys, the
// save by Alt+S or by a click on "Simpan". One question names the excess;
// "Tidak" (Enter) leaves the books and the screen as they were, "Ya" stores
// it. A supplier payment above a payable's rest is refused where typed.
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "receivables/payment.h"
#include "receivables/receipt.h"
#include "sample_main_window.h"
#include "support/checked.h"

#include <QApplication>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>

using namespace bx;
using namespace bx::test;

namespace {

// The sample's customer P002 owes one item, RN0126AD0003, of 350,000.00.
const QString kCustomer = QStringLiteral("P002");

class OverPayment : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }

    // The screen opened from the menu's place, at its payment view.
    QWidget* openSettlement(const char* name, const char* view) {
        QWidget* screen = openNamed(name);
        EXPECT_NE(screen, nullptr) << name;
        if (!screen) return nullptr;
        EXPECT_EQ(child<QComboBox>(screen, "Combo1")->currentText(), QString::fromLatin1(view));
        return screen;
    }

    // The party's code typed into its box by keys and Enter: its open items
    // load and the keys go to the first row's payment.
    void typeParty(QWidget* screen, const QString& code) {
        QLineEdit* kode = child(screen, "txtkode");
        QTest::mouseClick(kode, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), kode);
        QTest::keyClicks(kode, code);
        QTest::keyClick(kode, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), child(screen, "bayar")) << "the keys are not in the first row's payment";
    }

    QString cell(QWidget* screen, int row, int column) {
        // The receipt's grid is "flexgrid", the payment's "FlexGrid".
        auto* grid = screen->findChild<QTableWidget*>(QStringLiteral("flexgrid"));
        if (!grid) grid = child<QTableWidget>(screen, "FlexGrid");
        const QTableWidgetItem* item = grid ? grid->item(row - 1, column) : nullptr;
        return item ? item->text() : QString();
    }

    void save(QWidget* screen, bool byClick) {
        if (byClick)
            QTest::mouseClick(child<QPushButton>(screen, "cmdsimpan"), Qt::LeftButton);
        else
            alt('s');
        QApplication::processEvents();
    }

    static std::string str(const QString& s) { return s.toStdString(); }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
    MessageRecorder messages;
};

const QString kQuestion = QStringLiteral("Pembayaran melebihi sisa piutang sebesar 650,000.00.\r\nTetap simpan ?");

// Paid 650,000.00 above the rest: P002's 1,000,000.00 on 350,000.00 by
// Alt+S, P005's 1,329,320.00 on 679,320.00 by a click. One question naming
// the 650,000.00 over; "Tidak" stores nothing and leaves what was typed;
// asked again, "Ya" stores the payment and the item owes the customer the
// excess.
TEST_F(OverPayment, AReceiptAboveTheRestAsksOnceNamingTheExcessAndTidakLeavesEverything) {
    struct Case {
        bool byClick;
        const char* customer;
        const char* name;
        const char* item;
        const char* rest;
        const char* typed;
        const char* shown;
        double paid;
    };
    const Case cases[] = {
        {false, "P002", "CV Berkah Abadi", "RN0126AD0003", "350,000.00", "1000000", "1,000,000.00", 1000000},
        {true, "P005", "Koperasi Karyawan Sejahtera & Mandiri", "RN1126KT0975", "1,502,052.00", "2152052",
         "2,152,052.00", 2152052},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byClick ? "click on Simpan" : "Alt+S");
        QWidget* screen = openSettlement("bpiutang", "Pembayaran Piutang");
        ASSERT_TRUE(screen);
        typeParty(screen, QString::fromLatin1(c.customer));
        ASSERT_EQ(str(cell(screen, 1, 6)), c.item);
        ASSERT_EQ(str(cell(screen, 1, 3)), c.rest);
        const std::vector<QString> before = databaseContents(db());
        const auto item = [&] {
            return rowOf(db(), QStringLiteral("SELECT kredit, sisa FROM piutang WHERE nomor = ?"),
                         {QString::fromLatin1(c.item)});
        };
        const QVariantList itemBefore = item();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));

        messages.clear();
        save(screen, c.byClick);  // no answer scripted: "Tidak", as Enter answers it
        ASSERT_EQ(messages.questions().size(), 1u);
        EXPECT_EQ(str(elementAt(messages.questions(), 0).text), str(kQuestion));
        EXPECT_EQ(elementAt(messages.questionButtons(), 0), AskButtons::YesNoDefaultNo);
        EXPECT_TRUE(messages.messages().empty()) << str(messages.lastText());
        EXPECT_EQ(databaseContents(db()), before);
        EXPECT_EQ(str(child(screen, "txtkode")->text()), c.customer);
        EXPECT_EQ(str(child(screen, "tbayar")->text()), c.shown);
        EXPECT_EQ(str(cell(screen, 1, 4)), c.shown);
        EXPECT_EQ(str(cell(screen, 1, 5)), "-650,000.00");
        EXPECT_TRUE(child<QPushButton>(screen, "cmdsimpan")->isEnabled());

        // Asked again, "Ya": stored.
        messages.clear();
        messages.answerNext(Answer::Yes);
        save(screen, c.byClick);
        ASSERT_EQ(messages.questions().size(), 1u);
        EXPECT_EQ(str(elementAt(messages.questions(), 0).text), str(kQuestion));
        EXPECT_EQ(str(messages.lastText()), str(receipt_message::Saved));
        const QString nomor = child(screen, "txtnomor")->text();
        const QVariantList header = db().firstRow(
            QStringLiteral("SELECT kode_pelanggan, pelanggan, jumlah FROM bpiutang WHERE nomor = ?"), {nomor});
        ASSERT_EQ(header.size(), 3);
        EXPECT_EQ(str(header[0].toString()), c.customer);
        EXPECT_EQ(str(header[1].toString().trimmed()), c.name);
        EXPECT_DOUBLE_EQ(header[2].toDouble(), c.paid);
        const QVariantList after = item();
        ASSERT_EQ(after.size(), 2);
        EXPECT_DOUBLE_EQ(after[0].toDouble(), itemBefore[0].toDouble() + c.paid);
        EXPECT_DOUBLE_EQ(after[1].toDouble(), -650000);
        closeEveryWindow(messages);
    }
}

// The question asked by the program's real message box: Enter answers
// "Tidak" and nothing is stored.
TEST_F(OverPayment, EnterOnTheRealQuestionAnswersTidak) {
    QWidget* screen = openSettlement("bpiutang", "Pembayaran Piutang");
    ASSERT_TRUE(screen);
    typeParty(screen, kCustomer);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1000000"));
    const std::vector<QString> before = databaseContents(db());
    bx::QtMessageHandler real;
    setMessageHandler(&real);
    QStringList asked;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            asked << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    poll.start();
    alt('s');
    poll.stop();
    setMessageHandler(&messages);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(str(asked[0]), str(kQuestion));
    EXPECT_EQ(databaseContents(db()), before);
    EXPECT_EQ(str(child(screen, "tbayar")->text()), "1,000,000.00");
}

// Exactly the rest asks nothing and settles the item (P002's 350,000.00
// by Alt+S, P005's one item by a click).
TEST_F(OverPayment, AReceiptOfExactlyTheRestAsksNothing) {
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "click on Simpan" : "Alt+S");
        QWidget* screen = openSettlement("bpiutang", "Pembayaran Piutang");
        ASSERT_TRUE(screen);
        typeParty(screen, byClick ? QStringLiteral("P005") : kCustomer);
        const QString rest = cell(screen, 1, 3);
        const QString nomor = cell(screen, 1, 6);
        ASSERT_FALSE(rest.isEmpty());
        QTest::keyClicks(QApplication::focusWidget(), QString(rest).remove(QLatin1Char(',')));
        messages.clear();
        save(screen, byClick);
        EXPECT_TRUE(messages.questions().empty()) << str(elementAt(messages.questions(), 0).text);
        EXPECT_EQ(str(messages.lastText()), str(receipt_message::Saved));
        const QVariantList item =
            db().firstRow(QStringLiteral("SELECT sisa, Status FROM piutang WHERE nomor = ?"), {nomor});
        ASSERT_EQ(item.size(), 2) << str(nomor);
        EXPECT_DOUBLE_EQ(item[0].toDouble(), 0);
        EXPECT_EQ(str(item[1].toString()), "l");
        closeEveryWindow(messages);
    }
}

// A supplier payment above a payable's rest is refused where it is typed,
// saved by Alt+S or by a click: "Jumlah bayar lebih besar, silahkan di
// rubah", the keys back in the payment, nothing stored and no question.
TEST_F(OverPayment, ASupplierPaymentAboveTheRestIsRefusedAndStoresNothing) {
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "click on Simpan" : "Alt+S");
        QWidget* screen = openSettlement("bhutang", "Pembayaran Hutang");
        ASSERT_TRUE(screen);
        typeParty(screen, QStringLiteral("S002"));
        const QString rest = cell(screen, 1, 3);
        ASSERT_EQ(str(rest), "5,000,000.00");
        const std::vector<QString> before = databaseContents(db());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6000000"));
        messages.clear();
        save(screen, byClick);
        EXPECT_TRUE(messages.questions().empty());
        EXPECT_EQ(str(messages.lastText()), str(payment_message::OverRest));
        EXPECT_EQ(QApplication::focusWidget(), child(screen, "bayar"));
        EXPECT_EQ(databaseContents(db()), before);
        EXPECT_EQ(str(child(screen, "tbayar")->text()), "0");
        closeEveryWindow(messages);
    }
}

}  // namespace
