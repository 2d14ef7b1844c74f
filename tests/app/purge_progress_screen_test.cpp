// The purge screen as the clerk sees it while a step asks: the progress a
// running step shows takes room of its own, so every step button, the bars
// and "Batal" stand whole inside the window (none squeezed out of sight in
// a window of 1366x768), and the question over a settled VAT month asks to
// go on deleting, as the step deletes.
#include "platform/messages.h"
#include "sample_main_window.h"
#include "support/checked.h"

#include <QApplication>
#include <QDateEdit>
#include <QHash>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

// Answers as MessageRecorder does, looking at the screen first while the
// question stands over it.
class LookingRecorder : public MessageRecorder {
public:
    std::function<void()> look;
    Answer ask(const Message& message, AskButtons buttons) override {
        if (look) look();
        return MessageRecorder::ask(message, buttons);
    }
};

class PurgeProgress : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(asked);
        closeMainWindow();
    }
    LookingRecorder asked;
};

TEST_F(PurgeProgress, TheStepButtonsStayWholeWhileAStepAsks) {
    QWidget* screen = openNamed("Optimasi3");
    ASSERT_NE(screen, nullptr);
    auto* cutOff = child<QDateEdit>(screen, "DTPicker1");
    cutOff->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(cutOff, QStringLiteral("31012025"));
    QTest::keyClick(cutOff, Qt::Key_Tab);
    ASSERT_EQ(cutOff->date(), QDate(2025, 1, 31));

    // The fifteen step buttons in their groups, as tall as the window shows
    // them before the step runs.
    const char* const steps[] = {"Command4",  "Command3",  "Command10", "Command6",  "Command9",
                                 "Command5",  "Command2",  "Command11", "Command7",  "Command8",
                                 "Command15", "Command16", "Command13", "Command12", "Command1"};
    QHash<QString, int> idle;
    for (const char* name : steps) idle.insert(QLatin1String(name), child<QWidget>(screen, name)->height());
    QStringList squeezed;
    int looked = 0;
    asked.look = [&] {
        ++looked;
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const auto check = [&](const char* name, int least) {
            auto* w = child<QWidget>(screen, name);
            if (!w) return;
            const QRect at(w->mapTo(screen, QPoint(0, 0)), w->size());
            if (!w->isVisible() || w->height() < least || !screen->rect().contains(at))
                squeezed << QStringLiteral("%1 (%2x%3 at %4,%5, at least %6 high)")
                                .arg(QLatin1String(name))
                                .arg(w->width())
                                .arg(w->height())
                                .arg(at.x())
                                .arg(at.y())
                                .arg(least);
        };
        for (const char* name : steps) check(name, idle.value(QLatin1String(name)));
        // The step's bars and "Batal" are shown whole too.
        for (const char* name : {"P1", "P2", "cmdbatal"})
            check(name, child<QWidget>(screen, name)->minimumSizeHint().height());
    };
    asked.answerNext(Answer::Yes);  // the purge's question
    asked.answerNext(Answer::No);   // the settled month's: nothing deleted
    // By keys: Space on the step button does what a click does.
    auto* step = child<QPushButton>(screen, "Command4");
    step->setFocus(Qt::TabFocusReason);
    QTest::keyClick(step, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.questions().size() >= 2; }));
    EXPECT_EQ(looked, 2);
    EXPECT_TRUE(squeezed.isEmpty()) << squeezed.join(QStringLiteral(", ")).toStdString();

    // The settled month's question asks to go on deleting.
    const QString settled = elementAt(asked.questions(), 1).text;
    EXPECT_TRUE(settled.startsWith(QStringLiteral("Data transaksi penjualan sampai dengan 31/01/2025")))
        << settled.toStdString();
    EXPECT_TRUE(settled.endsWith(QStringLiteral("Tetap hapus ?"))) << settled.toStdString();
    EXPECT_FALSE(settled.contains(QStringLiteral("simpan"))) << settled.toStdString();
    EXPECT_TRUE(step->isEnabled());  // "Tidak": nothing deleted, the step may run again
}

}  // namespace
