// Where the keys land, as a clerk working by keyboard alone meets it inside
// the main window: after a screen is filled from another window the keys are
// in the box that shows the focus; the dashboard's tiles open by keys; "Info
// Versi" goes on Escape and Enter; a questions whose "Ya" deletes, drops or
// replaces something takes Enter as "Tidak"; the sale's "Cara Bayar" shows
// the kind the arrows chose; a bank code typed in the BG dialog is looked up.
#include "core/ui/dashboard.h"
#include "core/ui/mdiform1.h"
#include "core/ui/screen_registry.h"
#include "masterdata/ui/item_line_grid.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/ui/line_grid.h"
#include "sample_main_window.h"
#include "support/checked.h"
#include "support/test_db.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

class KeysLand : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeMainWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (QWidget* w = keys()) QTest::keyClick(w, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
    static void type(const QString& text) {
        if (QWidget* w = keys()) QTest::keyClicks(w, text);
        QApplication::processEvents();
    }
    // Tab until `target` has the keys; false when a round of the screen missed it.
    static bool tabTo(QWidget* target) {
        for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i) press(Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    }
    QWidget* activeScreen() const {
        QMdiSubWindow* sub = bx::test::childOf<QMdiArea>(main, QString())->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
};

// "Ambil" of a template fills the assembling screen from the template list:
// the keys are then in "No. Ref.", which shows the focus, and what is typed
// there never reaches line 1's material code.
TEST_F(KeysLand, AfterATemplateIsTakenTheKeysAreInTheReference) {
    QWidget* produksi = openScreen(QStringLiteral("Produksi"));
    ASSERT_NE(produksi, nullptr);
    QApplication::processEvents();
    auto* ambilRecurring = produksi->findChild<QPushButton*>(QStringLiteral("Command2"));
    ASSERT_TRUE(tabTo(ambilRecurring));
    press(Qt::Key_Return);
    QWidget* list = activeScreen();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->objectName(), QStringLiteral("RAssembling"));
    auto* templates = list->findChild<QTreeWidget*>();
    ASSERT_NE(templates, nullptr);
    ASSERT_TRUE(tabTo(templates));
    // The sample's first template: two materials, BRS-002 on line 1.
    press(Qt::Key_Home);
    ASSERT_NE(templates->currentItem(), nullptr);
    ASSERT_EQ(templates->currentItem()->text(0), QStringLiteral("PP0126AD0001"));
    ASSERT_TRUE(tabTo(list->findChild<QPushButton*>(QStringLiteral("Command1"))));
    press(Qt::Key_Return);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();

    auto* ref = produksi->findChild<QLineEdit*>(QStringLiteral("txtref"));
    auto* grid = produksi->findChild<LineGrid*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->count(), 2);
    EXPECT_EQ(activeScreen(), produksi);
    EXPECT_EQ(QApplication::focusWidget(), ref) << qPrintable(keys() ? keys()->objectName() : QString());
    type(QStringLiteral("REF-77"));
    EXPECT_EQ(ref->text(), QStringLiteral("REF-77"));
    EXPECT_EQ(grid->cell(1, ItemLineGrid::ColKode), QStringLiteral("BRS-002"));
    EXPECT_EQ(grid->editor(ItemLineGrid::ColKode)->text(), QStringLiteral("BRS-002"));
}

// The dashboard's tiles by keyboard: Tab reaches the first tile, the arrows
// move over the rows (the tile with the keys shows its highlight), Enter or
// Space opens it. The costing list, whose only entrance is its tile, opens.
TEST_F(KeysLand, TheDashboardsTilesOpenByKeys) {
    Dashboard* dash = main->dashboard();
    QLabel* first = dash->shortcut(5);
    QLabel* costing = dash->shortcut(14);
    ASSERT_TRUE(tabTo(first));
    EXPECT_TRUE(bx::test::childOf<QWidget>(dash, QStringLiteral("Image1"))->isVisible());
    press(Qt::Key_Down);  // the second row: Pelanggan
    EXPECT_EQ(QApplication::focusWidget(), dash->shortcut(11));
    press(Qt::Key_Left);  // the row's first tile stays
    EXPECT_EQ(QApplication::focusWidget(), dash->shortcut(11));
    for (int i = 0; i < 3; ++i) press(Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), costing);
    EXPECT_TRUE(bx::test::childOf<QWidget>(dash, QStringLiteral("Image10"))->isVisible());
    EXPECT_FALSE(bx::test::childOf<QWidget>(dash, QStringLiteral("Image1"))->isVisible());
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Space)}) {
        ASSERT_TRUE(tabTo(costing));
        press(key);
        QWidget* list = activeScreen();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->objectName(), QStringLiteral("HCosting"));
        // Left by keyboard too.
        press(Qt::Key_Escape);
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        EXPECT_EQ(activeScreen(), nullptr);
    }
}

// "Info Versi" takes the keys and goes on Escape or Enter.
TEST_F(KeysLand, TheVersionWindowClosesOnEscapeAndEnter) {
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        QPointer<QWidget> version = openScreen(QStringLiteral("frmSplash"));
        ASSERT_FALSE(version.isNull());
        QApplication::processEvents();
        ASSERT_TRUE(version->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), version.data());
        press(key);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(version.isNull()) << key;
    }
}

// On the sale the arrows move the payment among Kas, Bank and BG without
// opening the bank list or the BG dialog; "Cara Bayar" shows each.
TEST_F(KeysLand, TheSalesCaraBayarShowsTheKindTheArrowsChose) {
    QWidget* sale = openScreen(QStringLiteral("Tpenjualan"));
    ASSERT_NE(sale, nullptr);
    QApplication::processEvents();
    auto* kind = sale->findChild<QComboBox*>(QStringLiteral("Combo2"));
    auto* kas = sale->findChild<QRadioButton*>(QStringLiteral("optkas"));
    ASSERT_TRUE(kind && kas);
    ASSERT_TRUE(tabTo(kas));
    ASSERT_EQ(kind->currentText(), QStringLiteral("Kas"));
    const QStringList opened = [] {
        QStringList names;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("Dbank") || w->objectName() == QLatin1String("databg"))
                names << w->objectName();
        return names;
    }();
    const struct {
        Qt::Key key;
        const char* option;
        const char* shown;
    } steps[] = {{Qt::Key_Right, "optbank", "Bank"},
                 {Qt::Key_Right, "optbg", "BG"},
                 {Qt::Key_Left, "optbank", "Bank"},
                 {Qt::Key_Left, "optkas", "Kas"}};
    for (const auto& step : steps) {
        press(step.key);
        EXPECT_TRUE(bx::test::childOf<QRadioButton>(sale, QLatin1String(step.option))->isChecked()) << step.option;
        EXPECT_EQ(kind->currentText(), QLatin1String(step.shown)) << step.option;
    }
    QStringList after;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("Dbank") || w->objectName() == QLatin1String("databg"))
            after << w->objectName();
    EXPECT_EQ(after, opened);
}

// The questions whose "Ya" deletes take Enter as "Tidak": each list's
// "Hapus" on the first row it shows, answered as Enter answers it, deletes
// nothing.
TEST_F(KeysLand, AQuestionThatDeletesTakesEnterAsNo) {
    const struct {
        const char* screen;
        const char* button;
        const char* question;
    } cases[] = {
        {"perkiraan", "cmdhapus", "PROSES PENGHAPUSAN"},
        {"Bank", "cmdhapus", "Anda yakin ingin menghapus data ini?"},
        {"Dsales", "cmdhapus", "Anda yakin ingin menghapus data ini?"},
        {"Dpelanggan", "cmdhapus", "Anda yakin ingin menghapus data ini?"},
        {"DPemasok", "cmdhapus", "Anda yakin ingin menghapus data ini?"},
        {"Dbarang", "cmdhapus", "Anda yakin ingin menghapus data ini?"},
        {"RAssembling", "Command2", "Anda Ingin Menghapus data Recurring ini ?"},
    };
    for (const auto& c : cases) {
        QWidget* screen = openScreen(QLatin1String(c.screen));
        ASSERT_NE(screen, nullptr) << c.screen;
        QApplication::processEvents();
        // The first list that shows rows, its first row chosen by keys.
        QAbstractItemView* list = nullptr;
        for (QAbstractItemView* v : screen->findChildren<QAbstractItemView*>())
            if (v->isVisible() && v->model() && v->model()->rowCount() > 0 && v->focusPolicy() != Qt::NoFocus) {
                list = v;
                break;
            }
        ASSERT_NE(list, nullptr) << c.screen;
        ASSERT_TRUE(tabTo(list)) << c.screen;
        press(Qt::Key_End);
        press(Qt::Key_Home);
        auto* remove = screen->findChild<QPushButton*>(QLatin1String(c.button));
        ASSERT_NE(remove, nullptr) << c.screen;
        ASSERT_TRUE(remove->isEnabled()) << c.screen;
        const auto before = databaseContents(db());
        messages.clear();  // its questions are answered "Tidak", as Enter answers a destructive one
        remove->click();
        QApplication::processEvents();
        ASSERT_EQ(messages.questions().size(), 1u) << c.screen << " " << qPrintable(messages.lastText());
        EXPECT_TRUE(elementAt(messages.questions(), 0).text.contains(QLatin1String(c.question))) << c.screen;
        EXPECT_EQ(elementAt(messages.questionButtons(), 0), AskButtons::YesNoDefaultNo) << c.screen;
        EXPECT_EQ(databaseContents(db()), before) << c.screen;
        screen->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

}  // namespace
