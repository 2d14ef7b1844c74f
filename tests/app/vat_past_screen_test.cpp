// "Lebih Bayar Awal..." on the screen of "Ringkasan PPN Bulanan" as a
// bookkeeper of the sample company declares the shop's VAT past: the window
// opened by Alt+L (or the mouse), typed by keys. The sample declares
// November 2026 with nothing carried in; October was set off by hand
// (journals GL1126KT4475 and GL1126KT4476), so October is refused as the
// first month, the keys back in "Masa Lebih Bayar Awal". A VAT payable kept
// by hand must be a detail account of the chart that is neither PPN
// Keluaran, PPN Masukan nor cash or bank; each refusal puts the keys back in
// "Perkiraan Utang PPN Manual" and writes nothing. Enter on "Simpan" does
// what a click does; Escape after typing asks first ("Tidak" by default).
#include "core/settings.h"
#include "ledger/account_entry.h"
#include "ledger/accounts.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/tax_number_dialog.h"
#include "sample_main_window.h"
#include "support/checked.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

class VatPastKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }

    // The settings the window writes, as "ppnlbmasa|ppnlbawal|ppnutanglain".
    QString declared() {
        return QStringList{settingValue(db(), QStringLiteral("ppnlbmasa")),
                           settingValue(db(), QStringLiteral("ppnlbawal")),
                           settingValue(db(), QStringLiteral("ppnutanglain"))}
            .join(QLatin1Char('|'));
    }

    // `drive` run on the window "Lebih Bayar Awal" once it shows, made the
    // active window as the window system makes a new one; `open` is what
    // opens it (the window waits in its own loop meanwhile). A window still
    // open after `drive` is closed without its question, and fails the test.
    void whileWindowShows(const std::function<void()>& open, const std::function<void(TaxNumberDialog&)>& drive) {
        bool driven = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<TaxNumberDialog*>(QApplication::activeModalWidget());
            if (driven || !dialog || !dialog->isVisible() || dialog->objectName() != "lebihbayarawal") return;
            driven = true;
            poll.stop();
            QApplication::setActiveWindow(dialog);
            QApplication::processEvents();
            drive(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the window \"Lebih Bayar Awal\" is still open";
                dialog->done(QDialog::Rejected);
            }
        });
        poll.start(0);
        open();
        poll.stop();
        EXPECT_TRUE(driven) << "the window \"Lebih Bayar Awal\" did not show";
    }

    // The rppnbulan screen as the menu opens it.
    QWidget* openSummary() {
        QWidget* screen = openNamed("Laporan:rppnbulan");
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    static void retype(QLineEdit* box, const QString& text) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }

    // "Simpan" pressed: by the mouse, or the keys moved onto it by Tab from
    // the last box and Enter there.
    static void simpan(TaxNumberDialog& dialog, bool byMouse) {
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("cmdSimpan"));
        ASSERT_NE(button, nullptr);
        if (byMouse) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Return);
    }
};

}  // namespace

// The sample's declaration as its window shows it, the keys in the first
// box; October refused as the first month (by Enter in the box, then by
// Enter on "Simpan"), the keys back in "Masa Lebih Bayar Awal", nothing
// written; then the payables refused one by one, by the mouse and by Enter
// on "Simpan" in turn.
TEST_F(VatPastKeys, AMonthSetOffByHandAndAnAccountThatIsNoVatPayableAreRefusedNamingTheirBox) {
    QWidget* screen = openSummary();
    ASSERT_NE(screen, nullptr);
    const QString before = declared();
    EXPECT_EQ(before, QStringLiteral("2026-11-01|0.00|"));
    whileWindowShows(
        [] { alt('l'); },
        [&](TaxNumberDialog& dialog) {
            QLineEdit* amount = dialog.box(0);
            QLineEdit* month = dialog.box(1);
            QLineEdit* payables = dialog.box(2);
            EXPECT_EQ(amount->objectName(), QStringLiteral("txtlebihbayar"));
            EXPECT_EQ(month->objectName(), QStringLiteral("txtmasa"));
            EXPECT_EQ(payables->objectName(), QStringLiteral("txtutangmanual"));
            EXPECT_EQ(QApplication::focusWidget(), amount);
            EXPECT_EQ(amount->text(), QStringLiteral("0.00"));
            EXPECT_EQ(month->text(), QStringLiteral("11/2026"));
            EXPECT_EQ(payables->text(), QString());

            const QString october = QStringLiteral(
                "Masa 10/2026 sudah disetor manual dengan jurnal GL1126KT4475, GL1126KT4476: masa "
                "pertama yang disetor program paling cepat 11/2026 !");
            for (const bool enterOnSimpan : {false, true}) {
                SCOPED_TRACE(enterOnSimpan ? "Enter on Simpan" : "Enter in the box");
                messages.clear();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), month);
                retype(month, QStringLiteral("10/2026"));
                if (enterOnSimpan) {
                    QTest::keyClick(month, Qt::Key_Tab);  // onto "Perkiraan Utang PPN Manual"
                    simpan(dialog, false);
                } else {
                    QTest::keyClick(month, Qt::Key_Return);
                }
                ASSERT_EQ(messages.messages().size(), 1u);
                EXPECT_EQ(messages.lastText(), october);
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(QApplication::focusWidget(), month);
                EXPECT_EQ(month->selectedText(), QStringLiteral("10/2026"));
                EXPECT_EQ(declared(), before);
                // Back to the first box for the next round.
                QTest::keyClick(month, Qt::Key_Backtab);
            }

            // The first month right, the payable typed wrong.
            QTest::keyClick(amount, Qt::Key_Tab);
            retype(month, QStringLiteral("11/2026"));
            QTest::keyClick(month, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), payables);
            struct Case {
                const char* typed;
                QString refusal;
            };
            // The sample's chart (data/sample/02_ledger.sql): no 02.1203;
            // 02.1200 "HUTANG PAJAK" a heading; 02.1201 PPN Keluaran,
            // 01.1402 PPN Masukan, 01.1101 Kas (link role kas),
            // 01.1104 Bank BCA and 02.1101 Hutang Dagang (the suppliers')
            // are no VAT payable.
            const QString notPayable = QStringLiteral(
                "Perkiraan %1 bukan perkiraan utang PPN: PPN Keluaran, PPN Masukan dan perkiraan "
                "kas/bank tidak dapat dipakai !");
            const Case cases[] = {
                {"02.1203", QStringLiteral("Perkiraan Utang PPN Manual (02.1203) tidak ditemukan !")},
                {"02.1200", QStringLiteral("Perkiraan Utang PPN Manual (02.1200) bukan perkiraan detail !")},
                {"04.1101", QStringLiteral("Perkiraan 04.1101 Penjualan bukan perkiraan hutang: utang PPN "
                                           "dicatat pada perkiraan kelompok HUTANG !")},
                {"02.1201", notPayable.arg(QStringLiteral("02.1201 PPN Keluaran"))},
                {"01.1402", notPayable.arg(QStringLiteral("01.1402 PPN Masukan"))},
                // The suppliers' account: their payments would read as VAT paid.
                {"02.1101", QStringLiteral("Perkiraan 02.1101 Hutang Dagang bukan perkiraan utang PPN: perkiraan "
                                           "hutang pemasok, dibukukan oleh dokumen program. Pakai perkiraan hutang "
                                           "tersendiri untuk utang PPN !")},
                {"01.1101", notPayable.arg(QStringLiteral("01.1101 Kas"))},
                {"01.1104", notPayable.arg(QStringLiteral("01.1104 Bank BCA"))},
            };
            bool byMouse = true;
            for (const Case& c : cases) {
                SCOPED_TRACE(c.typed);
                messages.clear();
                retype(payables, QString::fromLatin1(c.typed));
                simpan(dialog, byMouse);
                byMouse = !byMouse;
                ASSERT_EQ(messages.messages().size(), 1u);
                EXPECT_EQ(messages.lastText(), c.refusal);
                EXPECT_TRUE(messages.questions().empty());
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(QApplication::focusWidget(), payables);
                EXPECT_EQ(declared(), before);
            }
            // Leaving with what was typed: asked, "Ya" leaves.
            messages.answerNext(Answer::Yes);
            QTest::keyClick(payables, Qt::Key_Escape);
        });
    EXPECT_EQ(declared(), before);
}

// A VAT payable of the shop's own, "02.1203 Hutang PPN", added to the chart
// under HUTANG PAJAK (as "Daftar Perkiraan" adds it): typed after the first
// month and the surplus as the sample declared them and stored by Enter on
// "Simpan"; the window closes and shows it again when opened by the mouse.
TEST_F(VatPastKeys, AVatPayableOfTheChartIsStoredByEnterOnSimpan) {
    AccountEntry account;
    account.group = findAccountGroup(QStringLiteral("HUTANG"));
    ASSERT_NE(account.group, nullptr);
    account.level = AccountLevel::Detail;
    account.number = QStringLiteral("1203");
    account.deskripsi = QStringLiteral("Hutang PPN");
    account.parent = QStringLiteral("HUTANG LANCAR");
    account.subParent = QStringLiteral("HUTANG PAJAK");
    ASSERT_EQ(saveNewAccount(db(), account), QStringLiteral("02.1203"));

    QWidget* screen = openSummary();
    ASSERT_NE(screen, nullptr);
    whileWindowShows([] { alt('l'); },
                     [&](TaxNumberDialog& dialog) {
                         EXPECT_EQ(QApplication::focusWidget(), dialog.box(0));
                         QTest::keyClick(dialog.box(0), Qt::Key_Tab);
                         QTest::keyClick(dialog.box(1), Qt::Key_Tab);
                         ASSERT_EQ(QApplication::focusWidget(), dialog.box(2));
                         QTest::keyClicks(dialog.box(2), QStringLiteral("02.1203"));
                         simpan(dialog, false);
                         EXPECT_FALSE(dialog.isVisible()) << messages.lastText().toStdString();
                     });
    EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
    EXPECT_EQ(declared(), QStringLiteral("2026-11-01|0.00|02.1203"));

    // Opened by the mouse: what was stored is shown; Escape with nothing
    // typed leaves at once.
    whileWindowShows([&] { QTest::mouseClick(child<QPushButton>(screen, "lebihbayarawal"), Qt::LeftButton); },
                     [&](TaxNumberDialog& dialog) {
                         EXPECT_EQ(dialog.box(0)->text(), QStringLiteral("0.00"));
                         EXPECT_EQ(dialog.box(1)->text(), QStringLiteral("11/2026"));
                         EXPECT_EQ(dialog.box(2)->text(), QStringLiteral("02.1203"));
                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                         EXPECT_FALSE(dialog.isVisible());
                     });
    EXPECT_TRUE(messages.questions().empty());
}

// Escape once something was typed asks (Enter "Tidak"): "Tidak" keeps the
// window and what was typed, "Ya" leaves storing nothing.
TEST_F(VatPastKeys, EscapeAfterTypingAsksFirstAndStoresNothing) {
    QWidget* screen = openSummary();
    ASSERT_NE(screen, nullptr);
    const QString before = declared();
    whileWindowShows([] { alt('l'); },
                     [&](TaxNumberDialog& dialog) {
                         QLineEdit* amount = dialog.box(0);
                         ASSERT_EQ(QApplication::focusWidget(), amount);
                         retype(amount, QStringLiteral("1,250,000.00"));
                         messages.answerNext(Answer::No);
                         QTest::keyClick(amount, Qt::Key_Escape);
                         ASSERT_EQ(messages.questions().size(), 1u);
                         EXPECT_EQ(messages.questions()[0].text, unsavedDataQuestion());
                         EXPECT_EQ(messages.questionButtons()[0], AskButtons::YesNoDefaultNo);
                         EXPECT_TRUE(dialog.isVisible());
                         EXPECT_EQ(amount->text(), QStringLiteral("1,250,000.00"));
                         EXPECT_EQ(QApplication::focusWidget(), amount);
                         messages.answerNext(Answer::Yes);
                         QTest::keyClick(amount, Qt::Key_Escape);
                         EXPECT_EQ(messages.questions().size(), 2u);
                         EXPECT_FALSE(dialog.isVisible());
                     });
    EXPECT_EQ(declared(), before);
}

// Both the surplus and the month emptied by keys and stored: the declaration
// is gone. Opened again, the window proposes the month after the last one
// set off by hand (October's journals: 11/2026) and shows the ledger's
// balance of PPN Masukan at the start of that month, not of the month
// running; the month typed as proposed, with the surplus left empty, is
// declared with nothing carried in.
TEST_F(VatPastKeys, AnEmptiedDeclarationIsProposedAgainFromTheMonthsSetOffByHand) {
    QWidget* screen = openSummary();
    ASSERT_NE(screen, nullptr);
    whileWindowShows([] { alt('l'); },
                     [&](TaxNumberDialog& dialog) {
                         ASSERT_EQ(QApplication::focusWidget(), dialog.box(0));
                         QTest::keyClick(dialog.box(0), Qt::Key_A, Qt::ControlModifier);
                         QTest::keyClick(dialog.box(0), Qt::Key_Delete);
                         QTest::keyClick(dialog.box(0), Qt::Key_Tab);
                         QTest::keyClick(dialog.box(1), Qt::Key_A, Qt::ControlModifier);
                         QTest::keyClick(dialog.box(1), Qt::Key_Delete);
                         QTest::keyClick(dialog.box(1), Qt::Key_Return);
                         EXPECT_FALSE(dialog.isVisible()) << messages.lastText().toStdString();
                     });
    EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
    EXPECT_EQ(declared(), QStringLiteral("||"));

    // The main window active again, as the window system hands it back.
    QApplication::setActiveWindow(screen->window());
    QApplication::processEvents();

    whileWindowShows([] { alt('l'); },
                     [&](TaxNumberDialog& dialog) {
                         QString prompt;
                         for (const QLabel* label : dialog.findChildren<QLabel*>())
                             if (label->text().contains(QStringLiteral("Usul masa pertama"))) prompt = label->text();
                         EXPECT_TRUE(prompt.contains(QStringLiteral("\nUsul masa pertama: 11/2026 (")))
                             << prompt.toStdString();
                         EXPECT_TRUE(prompt.contains(QStringLiteral(" pada awal masa 11/2026 di buku besar")))
                             << prompt.toStdString();
                         EXPECT_EQ(dialog.box(0)->text(), QString());
                         EXPECT_EQ(dialog.box(1)->text(), QString());
                         ASSERT_EQ(QApplication::focusWidget(), dialog.box(0));
                         QTest::keyClick(dialog.box(0), Qt::Key_Tab);
                         QTest::keyClicks(dialog.box(1), QStringLiteral("11/2026"));
                         QTest::keyClick(dialog.box(1), Qt::Key_Return);
                         EXPECT_FALSE(dialog.isVisible()) << messages.lastText().toStdString();
                     });
    EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
    EXPECT_EQ(declared(), QStringLiteral("2026-11-01|0.00|"));
}
