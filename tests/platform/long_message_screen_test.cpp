// A message too tall for the screen (a file's thousands of faults, a long
// question) opens in a window that fits the screen, its first line above the
// rest, which scrolls; the keys on the default button answer it as a message
// box would. A short message stays a message box.
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace bx;

namespace {

// Runs `act` on the first visible top-level window once a modal loop runs.
void whenShown(std::function<void(QWidget*)> act) {
    // The timer is parented to qApp and starts before the modal call. It fires inside the modal
    // loop that show or ask enters, checking every 20 ms for a visible dialog.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((qobject_cast<QDialog*>(w)) && w->isVisible()) {
                // The timer is stopped and deleted on the first match, so each whenShown acts on
                // exactly one dialog.
                poll->stop();
                poll->deleteLater();
                // The dialog is activated and pending events are processed, so the focus has
                // settled before act reads focusWidget.
                QApplication::setActiveWindow(w);
                QApplication::processEvents();
                act(w);
                // If act left the dialog open, the failure is recorded and the dialog rejected, so
                // the modal loop returns instead of hanging the test.
                if (w->isVisible()) {
                    ADD_FAILURE() << "still open";
                    static_cast<QDialog*>(w)->reject();
                }
                return;
            }
    });
    poll->start(20);
}

// Builds a headline plus count fault lines, with rows numbered from 3. The test with 3000 expects
// the headline in the label and the remaining 3000 lines as blocks in the text box.
QString faults(int count) {
    QStringList lines{QStringLiteral("File tidak diambil: %1 kesalahan.").arg(count)};
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Sheet Barang baris %1 kolom D (Harga Beli): -5 kurang dari 0").arg(i + 2);
    return lines.join(QLatin1Char('\n'));
}

TEST(LongMessage, ATallMessageFitsTheScreenAndEnterClosesIt) {
    bx::QtMessageHandler real;
    bool seen = false;
    whenShown([&](QWidget* w) {
        seen = true;
        EXPECT_EQ(w->objectName(), QStringLiteral("pesanPanjang"));
        // The whole frame, not just the client area, must lie within the screen's available
        // geometry.
        EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
        auto* headline = w->findChild<QLabel*>(QStringLiteral("judulPesan"));
        ASSERT_NE(headline, nullptr);
        EXPECT_EQ(headline->text(), QStringLiteral("File tidak diambil: 3000 kesalahan."));
        auto* text = w->findChild<QPlainTextEdit*>(QStringLiteral("isiPesan"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->blockCount(), 3000);
        // Focus must rest on the default button, so Return answers the window the way it answers a
        // message box.
        auto* ok = qobject_cast<QPushButton*>(QApplication::focusWidget());
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isDefault());
        QTest::keyClick(ok, Qt::Key_Return);
    });
    // show blocks in its modal loop; the whenShown set up above runs inside it.
    real.show({QStringLiteral("Pesan"), faults(3000), MessageIcon::Warning});
    EXPECT_TRUE(seen);
}

TEST(LongMessage, ALongQuestionIsAnsweredAsAMessageBoxWouldBe) {
    struct Case {
        AskButtons buttons;
        Qt::Key key;
        Answer expected;
    };
    // Return picks the default button; Escape picks Cancel where there is one, otherwise No.
    const Case cases[] = {
        {AskButtons::YesNo, Qt::Key_Return, Answer::Yes},
        {AskButtons::YesNoDefaultNo, Qt::Key_Return, Answer::No},
        {AskButtons::YesNoCancel, Qt::Key_Escape, Answer::Cancel},
        {AskButtons::YesNo, Qt::Key_Escape, Answer::No},
        {AskButtons::OkCancel, Qt::Key_Return, Answer::Ok},
    };
    bx::QtMessageHandler real;
    for (const Case& c : cases) {
        // Capturing c by reference is sound because ask returns before the loop moves to the next
        // case.
        whenShown([&](QWidget* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("pesanPanjang"));
            // Falls back to the window itself when no widget has focus.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, c.key);
        });
        EXPECT_EQ(real.ask({QStringLiteral("Konfirmasi"), faults(800) + QStringLiteral("\nLanjutkan?"),
                            MessageIcon::Question},
                           c.buttons),
                  c.expected)
            << int(c.buttons) << " " << c.key;
    }
}

TEST(LongMessage, AShortMessageStaysAMessageBox) {
    bx::QtMessageHandler real;
    bool box = false;
    whenShown([&](QWidget* w) {
        // faults(5) is six lines, short enough to stay a plain QMessageBox.
        box = qobject_cast<QMessageBox*>(w) != nullptr;
        QTest::keyClick(w, Qt::Key_Return);
    });
    real.show({QStringLiteral("Pesan"), faults(5), MessageIcon::Information});
    EXPECT_TRUE(box);
}

}  // namespace
