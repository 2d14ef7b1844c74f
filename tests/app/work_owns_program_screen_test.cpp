// Long work that holds the save lock and its transaction owns the program:
// while "Hitung Ulang" of "Daftar Saldo" runs on the sample company, a
// salesman typed in another window cannot be saved into the recompute's
// transaction, so "Batal" on the recompute never takes away a salesman the
// screen reported saved. (Every other place that lets events through while
// work holds the program is tried by the tests' own gate probe,
// tests/support/main_ui.cpp, as the tests reach it.)
#include "core/ui/mdiform1.h"
#include "core/ui/screen_registry.h"
#include "platform/messages.h"
#include "platform/work_gate.h"
#include "sample_main_window.h"
#include "support/test_db.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace bx;
using namespace bx::test;

namespace {

class WorkOwnsProgram : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 768)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (QWidget* w = keys()) QTest::keyClick(w, Qt::Key(key), modifiers);
    }
    static void type(const QString& text) {
        if (QWidget* w = keys()) QTest::keyClicks(w, text);
    }
    QMdiSubWindow* subWindowOf(QWidget* screen) { return qobject_cast<QMdiSubWindow*>(screen->parentWidget()); }
    int salesmen(const QString& kode) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM salesman WHERE kodes = ?"), {kode}).toInt();
    }

    MessageRecorder messages;
};

TEST_F(WorkOwnsProgram, ASalesmanSavedDuringHitungUlangIsRefusedOrKeptNeverRemovedByBatal) {
    // The salesman typed in his entry, not yet saved.
    keysInMainWindow();
    QPointer<QWidget> entry = openScreen(QStringLiteral("Isisales"));
    ASSERT_TRUE(entry);
    QApplication::processEvents();
    type(QStringLiteral("S77"));
    press(Qt::Key_Tab);
    type(QStringLiteral("Budi Santoso"));
    auto* kode = entry->findChild<QLineEdit*>(QStringLiteral("txtkode"));
    ASSERT_NE(kode, nullptr);
    ASSERT_EQ(kode->text(), QStringLiteral("S77"));

    // "Daftar Saldo", and its "Hitung Ulang" per line by keys.
    QPointer<QWidget> list = openScreen(QStringLiteral("DSaldo"));
    ASSERT_TRUE(list);
    QApplication::processEvents();
    auto* batal = list->findChild<QPushButton*>(QStringLiteral("cmdbatal"));
    ASSERT_NE(batal, nullptr);

    // While it runs: the clerk goes to the salesman's window, saves him with
    // the keys on "Simpan", then presses "Batal" on the recompute.
    auto* simpan = entry->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(simpan, nullptr);
    bool acted = false;
    bool reportedSaved = false;
    QTimer midWork;
    midWork.setInterval(0);
    QObject::connect(&midWork, &QTimer::timeout, [&] {
        if (acted || !workHoldsProgram()) return;
        acted = true;
        midWork.stop();
        main->mdiArea()->setActiveSubWindow(subWindowOf(entry));
        QTest::mouseClick(kode, Qt::LeftButton);
        simpan->setFocus(Qt::TabFocusReason);
        QTest::keyClick(simpan, Qt::Key_Space);
        // A saved salesman's entry is emptied for the next one.
        reportedSaved = kode->text().isEmpty();
        QTest::mouseClick(batal, Qt::LeftButton);
    });
    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::Yes);
    main->mdiArea()->setActiveSubWindow(subWindowOf(list));
    list->setFocus();
    midWork.start();
    QTest::keyClick(list, Qt::Key_H, Qt::AltModifier);
    for (int i = 0; i < 100 && messages.messages().empty(); ++i) QTest::qWait(50);
    midWork.stop();

    ASSERT_TRUE(acted) << "the recompute let no event through";
    EXPECT_EQ(messages.lastText(), QStringLiteral("Hitung ulang dibatalkan, tidak ada saldo yang diubah."));
    // Reported saved and kept, or neither.
    EXPECT_EQ(reportedSaved, salesmen(QStringLiteral("S77")) == 1);
    EXPECT_FALSE(workHoldsProgram());

    // Once the recompute is over, the same keys save him for good.
    if (!reportedSaved) {
        main->mdiArea()->setActiveSubWindow(subWindowOf(entry));
        simpan->setFocus(Qt::TabFocusReason);
        QTest::keyClick(simpan, Qt::Key_Space);
        EXPECT_EQ(kode->text(), QString());
        EXPECT_EQ(salesmen(QStringLiteral("S77")), 1);
    }
}

}  // namespace
