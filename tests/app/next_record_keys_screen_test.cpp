// A list of records typed one after another: after "Simpan" an entry screen
// that clears itself for the next record has the keys in its first box, so
// the next record's code typed at once lands there, whether "Simpan" was
// pressed by its access key or clicked.
#include "ledger/account_list.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class NextRecordKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }

    static QPushButton* saveButton(QWidget* screen) {
        for (QPushButton* b : screen->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')) == QLatin1String("Simpan"))
                return b;
        return nullptr;
    }

    // The keys back in `screen` when a window it opened (a list to choose
    // from) took them: Enter there picks the row it stands at.
    void pickInOpenedWindow(const QPointer<QWidget>& screen) {
        for (int i = 0; i < 3 && screen; ++i) {
            QWidget* keysNow = QApplication::focusWidget();
            if (!keysNow || screen->isAncestorOf(keysNow) || keysNow == screen) return;
            QTest::keyClick(keysNow, Qt::Key_Return);
            QApplication::processEvents();
        }
    }

    // Every empty box on the way from the first box to "Simpan" typed by
    // keys: an account box a number of its own list (taken by Enter), any
    // other box a text of its own (left by Tab; a code no list has opens
    // its list, whose row Enter takes). A box whose hint tells what it takes
    // (a tax number's digits, "kosong" when left) is one a record may leave
    // empty: passed by Tab. False when "Simpan" is not reached.
    bool typeARecord(const QPointer<QWidget>& screen, QPushButton* save, const QString& code) {
        QSet<QWidget*> passed;
        int typed = 0;
        for (int step = 0; step < 80 && screen; ++step) {
            QWidget* w = QApplication::focusWidget();
            if (!w || w == save) return w == save;
            if (passed.contains(w)) return false;
            passed << w;
            auto* box = qobject_cast<QLineEdit*>(w);
            if (box && !box->isReadOnly() && box->text().trimmed().isEmpty() && box->placeholderText().isEmpty()) {
                const QVariant filter = box->property("bxAccountFilter");
                if (filter.isValid()) {
                    const auto accounts = filterAccounts(db(), AccountFilter(filter.toInt()));
                    if (accounts.empty()) return false;
                    QTest::keyClicks(box, accounts.front().perkiraan);
                    QTest::keyClick(box, Qt::Key_Return);
                } else {
                    QTest::keyClicks(box, typed == 0 ? code : code + QString::number(typed));
                    QTest::keyClick(box, Qt::Key_Tab);
                }
                ++typed;
                QApplication::processEvents();
                pickInOpenedWindow(screen);
                continue;
            }
            QTest::keyClick(w, Qt::Key_Tab);
            QApplication::processEvents();
        }
        return false;
    }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
};

}  // namespace

// Every registered entry screen that opens with the keys in an empty box and
// clears itself after a save: typed by keys, saved by Alt and "Simpan"'s
// letter and by a click on it; the next code typed at once is in the first box.
TEST_F(NextRecordKeys, AfterASaveThatClearsTheScreenTheNextCodeTypedLandsInTheFirstBox) {
    QStringList faults;
    QSet<QString> swept;
    int round = 0;
    for (const QString& name : registeredScreens()) {
        if (screenKind(name) != ScreenKind::Child) continue;
        for (const bool byClick : {false, true}) {
            keysInMainWindow();
            QPointer<QWidget> screen = openScreen(name);
            QApplication::processEvents();
            QApplication::processEvents();
            if (!screen) break;
            QPushButton* save = saveButton(screen);
            auto* first = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!save || !first || !screen->isAncestorOf(first) || first->isReadOnly() ||
                !first->text().trimmed().isEmpty()) {
                closeEveryWindow(messages);
                break;
            }
            const QString code = QStringLiteral("NR%1").arg(++round);
            if (!typeARecord(screen, save, code)) {
                closeEveryWindow(messages);
                break;
            }
            messages.clear();
            if (byClick)
                QTest::mouseClick(save, Qt::LeftButton);
            else
                pressAccessKey(QKeySequence::mnemonic(save->text())[0].key());
            QApplication::processEvents();
            // Only a screen still open and cleared for the next record counts.
            if (!screen || !screen->isVisible() || !first->text().isEmpty()) {
                closeEveryWindow(messages);
                break;
            }
            swept << name;
            const QString next = QStringLiteral("NX%1").arg(round);
            if (QWidget* keysNow = QApplication::focusWidget()) QTest::keyClicks(keysNow, next);
            if (first->text() != next)
                faults << QStringLiteral("%1 (%2): the next code typed after the save went to %3, not to %4")
                              .arg(name, byClick ? QStringLiteral("click") : QStringLiteral("Alt"),
                                   QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                               : QStringLiteral("(nothing)"),
                                   first->objectName());
            closeEveryWindow(messages);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // The customer, supplier and salesman entries are among them.
    for (const char* entry : {"Isipelanggan", "IsiPemasok", "Isisales"})
        EXPECT_TRUE(swept.contains(QString::fromLatin1(entry))) << entry << " was not saved by the sweep";
}
