// Every registered screen opened by the main window at the most common screen
// size of the shops, 1366x768: every button that can be used is on the screen
// or can be scrolled onto it.
#include "cashbank/ui/cashbank_screens.h"
#include "core/login.h"
#include "core/login_state.h"
#include "core/ui/core_screens.h"
#include "core/ui/mdiform1.h"
#include "core/ui/screen_registry.h"
#include "imports/ui/imports_screens.h"
#include "inventory/ui/inventory_screens.h"
#include "ledger/ui/ledger_screens.h"
#include "masterdata/ui/masterdata_screens.h"
#include "platform/clock.h"
#include "production/ui/production_screens.h"
#include "purchases/ui/purchases_screens.h"
#include "receivables/ui/open_item_picker.h"
#include "receivables/ui/receivables_screens.h"
#include "reportdefs/ui/report_screens.h"
#include "sales/ui/sales_screens.h"
#include "sample_main_window.h"
#include "support/test_db.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <vector>

using namespace bx;
using namespace bx::test;

namespace {

// A main window maximised on a 1366x768 desktop, less its title bar and the
// desktop's panel.
const QSize kMainWindow(1366, 768 - 60);
const QSize kDesktop(1366, 768);

QString describe(const QAbstractButton* b) { return QStringLiteral("%1 \"%2\"").arg(b->objectName(), b->text()); }

// Empty when `b` lies inside `room` or inside content that scrolls there;
// otherwise where it sticks out. Content of a scroll area is reached by
// scrolling: from its viewport on, the viewport is what has to fit.
QString whereUnreachable(QAbstractButton* b, QWidget* room) {
    QRect r = b->rect();
    QWidget* w = b;
    while (w != room) {
        QWidget* p = w->parentWidget();
        if (!p) return QStringLiteral("not inside the main window");
        r.translate(w->pos());
        if (p == room) {
            if (!room->rect().contains(r))
                return QStringLiteral("at %1,%2 %3x%4, past the main window's %5x%6")
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .arg(room->width())
                    .arg(room->height());
            return {};
        }
        auto* scroller = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
        if (scroller && scroller->viewport() == p) {
            if (r.height() > p->height() && r.width() > p->width())
                return QStringLiteral("larger than the scrolling part of %1").arg(scroller->objectName());
            r = p->rect();
        } else if (!p->rect().contains(r)) {
            return QStringLiteral("cut off by %1 (%2)")
                .arg(p->objectName(), QString::fromLatin1(p->metaObject()->className()));
        }
        w = p;
    }
    return {};
}

// `target` lies wholly inside every widget around it, up to `room`.
void expectWhollyInView(QWidget* target, QWidget* room) {
    QRect r = target->rect();
    for (QWidget* w = target; w != room; w = w->parentWidget()) {
        r.translate(w->pos());
        EXPECT_TRUE(w->parentWidget()->rect().contains(r))
            << "hidden by " << w->parentWidget()->objectName().toStdString();
    }
}

class ScreensFit : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(kMainWindow); }
    void TearDown() override { closeMainWindow(); }

    // The buttons of the open screen that cannot be reached, one line each.
    QStringList unreachableButtons(const QString& name, QWidget* screen) {
        QStringList out;
        QWidget* room = main->mdiArea()->viewport();
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
            if (!b->isEnabled() || !b->isVisibleTo(screen) || b->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QString why = whereUnreachable(b, room);
            if (!why.isEmpty()) out << QStringLiteral("%1: %2 %3").arg(name, describe(b), why);
        }
        return out;
    }

    void closeScreen(QWidget* screen) {
        screen->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
};

// The main window maximised on a real 1366x768 desktop: the height less a
// window manager's title bar (openbox draws 19 pixels, others up to 30).
// Inside it go the menu bar, the tool bar and the status bar, and a child
// window's own title bar.
const QSize kRealDesktopWindow(1366, 768 - 30);

class EntryScreensFit : public ScreensFit {
protected:
    void SetUp() override { openMainWindow(kRealDesktopWindow); }
};

// An entry screen stores what is typed: it shows "Simpan" or "Update".
bool isEntryScreen(QWidget* screen) {
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
        const QString caption = b->text().remove(QLatin1Char('&')).trimmed();
        if (b->isVisibleTo(screen) && (caption == QLatin1String("Simpan") || caption == QLatin1String("Update")))
            return true;
    }
    return false;
}

}  // namespace

TEST_F(ScreensFit, EveryEnabledButtonOfEveryScreenCanBeReachedAt1366x768) {
    const QStringList names = registeredScreens();
    ASSERT_TRUE(names.contains(QStringLiteral("Tpenjualan")));
    ASSERT_TRUE(names.contains(QStringLiteral("TPembelian")));
    ASSERT_TRUE(names.contains(QStringLiteral("Tkas")));
    QStringList faults;
    for (const QString& name : names) {
        QWidget* screen = openScreen(name);
        if (!screen) continue;
        QApplication::processEvents();
        if (screenKind(name) == ScreenKind::OwnWindow) {
            const QSize size = screen->frameGeometry().size();
            if (size.width() > kDesktop.width() || size.height() > kDesktop.height())
                faults << QStringLiteral("%1: %2x%3, larger than the desktop")
                              .arg(name)
                              .arg(size.width())
                              .arg(size.height());
        } else {
            faults << unreachableButtons(name, screen);
            // The entry screens hold three frames, chosen by "Jenis Transaksi".
            if (auto* kind = screen->findChild<QComboBox*>(QStringLiteral("Combo1"));
                kind && (name == QLatin1String("Tpenjualan") || name == QLatin1String("TPembelian"))) {
                for (int i = 1; i < kind->count(); ++i) {
                    kind->setCurrentIndex(i);
                    emit kind->activated(i);
                    QApplication::processEvents();
                    faults << unreachableButtons(name + QLatin1Char('/') + kind->currentText(), screen);
                }
            }
        }
        closeScreen(screen);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every entry screen opened by the main window on a real 1366x768 desktop
// shows its boxes, totals and buttons whole, without a scroll bar: the sweep
// above only asks that a button can be scrolled to, which let the sale
// screen's buttons start below the fold.
TEST_F(EntryScreensFit, EveryEntryScreenFitsWholeOnARealDesktop) {
    QStringList faults, seen;
    MessageRecorder messages;
    QWidget* room = main->mdiArea()->viewport();
    eachScreenView(messages, [&](const QString& name, int view, QWidget* screen) {
        if (!isEntryScreen(screen)) return;
        QApplication::processEvents();
        const QString at = QStringLiteral("%1 (view %2)").arg(name).arg(view);
        seen << at;
        if (screen->findChild<QWidget*>(QStringLiteral("bxScreenScroll")))
            faults << QStringLiteral("%1: scrolls in %2x%3").arg(at).arg(room->width()).arg(room->height());
        // Every box and button of the view shown, wholly inside the room.
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->isWindow() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)))
                continue;
            const QRect r(w->mapTo(room, QPoint(0, 0)), w->size());
            if (!room->rect().contains(r))
                faults << QStringLiteral("%1: %2 at %3,%4 %5x%6 is outside the room %7x%8")
                              .arg(at, w->objectName())
                              .arg(r.x())
                              .arg(r.y())
                              .arg(r.width())
                              .arg(r.height())
                              .arg(room->width())
                              .arg(room->height());
        }
    });
    EXPECT_GT(seen.size(), 5);
    EXPECT_TRUE(seen.contains(QStringLiteral("Tpenjualan (view 2)"))) << seen.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A screen taller than the room scrolls, and the focus brings the button it
// reaches into view: wholly inside every widget around it, up to the room.
TEST_F(ScreensFit, TheFocusScrollsTheSaleScreenToItsLastButton) {
    QWidget* screen = openScreen(QStringLiteral("Tpenjualan"));
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    auto* keluar = screen->findChild<QAbstractButton*>(QStringLiteral("cmdkeluar"));
    ASSERT_NE(keluar, nullptr);
    keluar->setFocus();
    QApplication::processEvents();
    expectWhollyInView(keluar, main->mdiArea()->viewport());
    closeScreen(screen);
}

// The screens worked all day start in the box one types first, and those
// marked whole fit a 1366x768 desktop: their boxes, totals and buttons are
// seen without scrolling.
TEST_F(ScreensFit, TheDayToDayScreensFitWholeAndStartWhereOneTypes) {
    struct Case {
        const char* screen;
        int frame;  // the entry of "Jenis Transaksi", -1: none
        const char* startsIn;
        bool whole;
    };
    const Case cases[] = {
        {"Costing", -1, "txtref", true}, {"TPembelian", 0, "txtkode", true}, {"Tpenjualan", -1, "txtkode", false}};
    QWidget* room = main->mdiArea()->viewport();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        QWidget* screen = openScreen(QLatin1String(c.screen));
        ASSERT_NE(screen, nullptr);
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.startsIn));
        if (c.frame >= 0) {
            auto* kind = screen->findChild<QComboBox*>(QStringLiteral("Combo1"));
            ASSERT_NE(kind, nullptr);
            kind->setCurrentIndex(c.frame);
            emit kind->activated(c.frame);
            QApplication::processEvents();
        }
        if (c.whole) {
            EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("bxScreenScroll")), nullptr) << "scrolls";
            for (auto* b : screen->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(screen) && !b->objectName().startsWith(QLatin1String("qt_"))) {
                    SCOPED_TRACE(describe(b).toStdString());
                    expectWhollyInView(b, room);
                }
            for (auto* e : screen->findChildren<QLineEdit*>())
                if (e->isVisibleTo(screen) && !e->parentWidget()->inherits("QAbstractSpinBox") &&
                    !e->parentWidget()->inherits("QComboBox") &&
                    !qobject_cast<QAbstractItemView*>(e->parentWidget()->parentWidget())) {
                    SCOPED_TRACE(e->objectName().toStdString());
                    expectWhollyInView(e, room);
                }
        }
        closeScreen(screen);
    }
}

// A box brings the group it stands in into view with it where the group fits:
// the purchase's payment "Jumlah" shows the rest "Sisa" under it, a box that
// takes no focus of its own and was left past the window's edge.
TEST_F(ScreensFit, ABoxBringsItsGroupIntoView) {
    QWidget* screen = openScreen(QStringLiteral("TPembelian"));
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    auto shownChild = [screen](const char* name) -> QWidget* {
        for (QWidget* w : screen->findChildren<QWidget*>(QLatin1String(name)))
            if (w->isVisibleTo(screen)) return w;
        return nullptr;
    };
    QWidget* paid = shownChild("tjumlah");
    QWidget* rest = shownChild("txtsisa");
    ASSERT_NE(paid, nullptr);
    ASSERT_NE(rest, nullptr);
    bx::test::childOf<QWidget>(screen, QStringLiteral("Combo1"))->setFocus();  // the top of the screen first
    QApplication::processEvents();
    paid->setFocus();
    QApplication::processEvents();
    expectWhollyInView(rest, main->mdiArea()->viewport());
    closeScreen(screen);
}

// The buttons of the document screens are reached by Alt and a letter shown
// in their caption: every button with a word for a caption has one, and no
// letter opens two things on the frame in use (Qt would then only move the
// focus between them).
TEST_F(ScreensFit, DocumentButtonsHaveTheirOwnAccessKeys) {
    struct Case {
        const char* screen;
        int frame;  // the entry of "Jenis Transaksi", -1: none
    };
    const Case cases[] = {{"Tpenjualan", 0}, {"Tpenjualan", 1}, {"Tpenjualan", 2}, {"TPembelian", 0},
                          {"TPembelian", 1}, {"TPembelian", 2}, {"Tkas", -1}};
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.screen);
        QWidget* screen = openScreen(name);
        ASSERT_NE(screen, nullptr) << c.screen;
        if (c.frame >= 0) {
            auto* kind = screen->findChild<QComboBox*>(QStringLiteral("Combo1"));
            ASSERT_NE(kind, nullptr) << c.screen;
            kind->setCurrentIndex(c.frame);
            emit kind->activated(c.frame);
        }
        QApplication::processEvents();
        const QString where = QStringLiteral("%1 frame %2: ").arg(name).arg(c.frame);
        QHash<int, QString> taken;
        auto take = [&](const QString& text, const QString& owner) {
            const int key = QKeySequence::mnemonic(text)[0].toCombined();
            if (key == 0) return;
            EXPECT_FALSE(taken.contains(key))
                << (where + owner + QStringLiteral(" and ") + taken.value(key) + QStringLiteral(" share a key"))
                       .toStdString();
            taken.insert(key, owner);
        };
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(screen) || b->objectName().startsWith(QLatin1String("qt_"))) continue;
            QString letters = b->text();
            letters.remove(QLatin1Char('&'));
            letters.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
            if (qobject_cast<QPushButton*>(b) && letters.size() >= 2) {
                EXPECT_TRUE(b->text().contains(QLatin1Char('&')))
                    << (where + b->objectName() + QStringLiteral(" \"") + b->text() +
                        QStringLiteral("\" has no access key"))
                           .toStdString();
            }
            take(b->text(), b->objectName() + QStringLiteral(" \"") + b->text() + QLatin1Char('"'));
        }
        for (QLabel* l : screen->findChildren<QLabel*>())
            if (l->isVisibleTo(screen) && l->buddy())
                take(l->text(), QStringLiteral("\"") + l->text() + QLatin1Char('"'));
        closeScreen(screen);
    }
}

// Tab goes through every frame of the document screens without stopping on
// anything the user cannot see: each stop lies wholly inside every widget
// around it up to the main window (the scroll area follows the focus).
TEST_F(ScreensFit, EveryTabStopOfTheDocumentScreensIsInView) {
    struct Case {
        const char* screen;
        int frame;  // the entry of "Jenis Transaksi", -1: none
    };
    const Case cases[] = {{"Tpenjualan", 0}, {"Tpenjualan", 1}, {"Tpenjualan", 2}, {"TPembelian", 0},
                          {"TPembelian", 1}, {"TPembelian", 2}, {"Tkas", -1}};
    QWidget* room = main->mdiArea()->viewport();
    for (const Case& c : cases) {
        QWidget* screen = openScreen(QString::fromLatin1(c.screen));
        ASSERT_NE(screen, nullptr) << c.screen;
        auto* kind = screen->findChild<QComboBox*>(QStringLiteral("Combo1"));
        ASSERT_NE(kind, nullptr) << c.screen;
        if (c.frame >= 0) {
            kind->setCurrentIndex(c.frame);
            emit kind->activated(c.frame);
        }
        kind->setFocus();
        QApplication::processEvents();
        // Once round the chain (the date boxes take a Tab per part of the date).
        for (int press = 0; press < 120; ++press) {
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr) << c.screen;
            QRect r = f->rect();
            for (QWidget* w = f; w != room && w->parentWidget(); w = w->parentWidget()) {
                r.translate(w->pos());
                EXPECT_TRUE(w->parentWidget()->rect().contains(r))
                    << c.screen << " frame " << c.frame << ": " << f->objectName().toStdString() << " ("
                    << f->metaObject()->className() << ") hidden by " << w->parentWidget()->objectName().toStdString()
                    << " at " << r.y() << "+" << r.height() << " of " << w->parentWidget()->height();
            }
            QTest::keyClick(f, Qt::Key_Tab);
            QApplication::processEvents();
            if (press > 0 && QApplication::focusWidget() == kind) break;
        }
        closeScreen(screen);
    }
}

// A screen moved into its scroll area keeps the box it starts in: the sale
// starts in its customer's code box, where the code is typed.
TEST_F(ScreensFit, AScrollingScreenStartsWhereOneTypes) {
    QWidget* screen = openScreen(QStringLiteral("Tpenjualan"));
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    ASSERT_NE(screen->findChild<QWidget*>(QStringLiteral("bxScreenScroll")), nullptr);
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("txtkode"));
    closeScreen(screen);
}

// "Transaksi Baru" starts a new sale as the screen starts: the focus in
// the customer's code, the screen scrolled back to its top.
TEST_F(ScreensFit, ANewSaleStartsAtTheTopWithTheCustomer) {
    QWidget* screen = openScreen(QStringLiteral("Tpenjualan"));
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    auto* area = screen->findChild<QAbstractScrollArea*>(QStringLiteral("bxScreenScroll"));
    ASSERT_NE(area, nullptr);
    auto* baru = screen->findChild<QAbstractButton*>(QStringLiteral("cmdbaru"));
    ASSERT_NE(baru, nullptr);
    baru->setFocus();
    QApplication::processEvents();
    ASSERT_GT(area->verticalScrollBar()->value(), 0);  // the buttons stand below the first screenful
    QTest::keyClick(baru, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtkode"));
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    closeScreen(screen);
}

// With job costing on (as in the sample), a cash payment shows the "Job
// Costing" frame under the lines: the grid, the total, the frame and the
// buttons each keep their own room, with the voucher at its normal size and
// maximised, and the frame's check box can be reached.
TEST_F(ScreensFit, TheVouchersJobCostingFrameOverlapsNothing) {
    QWidget* screen = openScreen(QStringLiteral("Tkas"));
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_NE(frame, nullptr);
    const char* const parts[] = {"flexgrid", "txttotal", "Frame3", "cmdsimpan"};
    for (bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        if (maximised) frame->showMaximized();
        bx::test::childOf<QAbstractButton>(screen, QStringLiteral("Option2"))->click();  // "Kas Keluar"
        QApplication::processEvents();
        std::vector<std::pair<QString, QRect>> places;
        for (const char* name : parts) {
            QWidget* w = nullptr;
            for (QWidget* c : screen->findChildren<QWidget*>(QLatin1String(name)))
                if (c->isVisibleTo(screen)) w = c;
            ASSERT_NE(w, nullptr) << name;
            places.emplace_back(QLatin1String(name), QRect(w->mapTo(screen, QPoint(0, 0)), w->size()));
        }
        for (size_t i = 0; i < places.size(); ++i)
            for (size_t j = i + 1; j < places.size(); ++j)
                EXPECT_FALSE(places[i].second.intersects(places[j].second))
                    << places[i].first.toStdString() << " overlaps " << places[j].first.toStdString();
        auto* check = screen->findChild<QAbstractButton*>(QStringLiteral("Check1"));
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(whereUnreachable(check, main->mdiArea()->viewport()), QString());
        bx::test::childOf<QAbstractButton>(screen, QStringLiteral("Option1"))->click();
    }
    closeScreen(screen);
}

// ---------------------------------------------------------------- columns show what they hold

namespace {

// A list or grid of a screen and what its columns hold, by column.
struct HeldColumns {
    const char* screen;
    const char* grid;
    std::vector<int> amounts;     // -999,999,999,999.99
    std::vector<int> numbers;     // a twelve-character document number
    std::vector<int> dates;       // 31/12/2026
    std::vector<int> quantities;  // -999,999,999.99
    std::vector<int> barcodes;    // an EAN-13
};

QHeaderView* headerOf(QAbstractItemView* view) {
    if (auto* table = qobject_cast<QTableView*>(view)) return table->horizontalHeader();
    if (auto* tree = qobject_cast<QTreeView*>(view)) return tree->header();
    return nullptr;
}

// Where a column of `view` is narrower than `text` in the view's own font
// (plus the cell's margins); empty when it holds it whole.
QString tooNarrow(QAbstractItemView* view, int column, const QString& text) {
    const int needed = view->fontMetrics().horizontalAdvance(text) + 8;
    const int width = headerOf(view)->sectionSize(column);
    if (headerOf(view)->isSectionHidden(column)) return QStringLiteral("column %1 hidden").arg(column);
    if (width >= needed) return {};
    return QStringLiteral("column %1 is %2 pixels, \"%3\" needs %4").arg(column).arg(width).arg(text).arg(needed);
}

}  // namespace

TEST_F(ScreensFit, TheNamedGridsShowTheWidestValuesAndTheirHeadingsWhole) {
    const QString amount = QStringLiteral("-999,999,999,999.99");
    const QString number = QStringLiteral("MW1226WM9999");  // twelve characters, wide letters
    const QString sampleNumber = QStringLiteral("PT1226SR0001");
    const QString date = QStringLiteral("31/12/2026");
    const QString quantity = QStringLiteral("-999,999,999.99");
    const QString barcode = QStringLiteral("8991234567890");
    const HeldColumns table[] = {
        {"bpiutang", "flexgrid", {3, 4, 5}, {1}, {0}, {}, {}},
        {"bhutang", "FlexGrid", {3, 4, 5}, {1}, {0}, {}, {}},
        {"postingpiutang", "ListView1", {5, 6, 7}, {2, 9}, {1, 8}, {}, {}},
        {"Htpiutang", "ListView1", {5, 6, 7}, {0}, {1, 8}, {}, {}},
        {"Hthutang", "ListView1", {5, 6, 7}, {0}, {1, 8}, {}, {}},
        {"Htpiutang", "ListView2", {5}, {0}, {1, 6}, {}, {}},
        {"Htpiutang", "flexgrid", {2}, {0}, {}, {}, {}},
        {"Penyesuaian", "flexgrid", {}, {}, {}, {4, 7, 8}, {}},
        {"DJob", "flexgrid", {}, {1}, {5, 6}, {}, {}},
        {"Dbarang", "flexgrid", {5}, {}, {}, {3}, {}},
        {"Costing", "flexgrid", {5, 6}, {}, {}, {3}, {7}},
        {"JRetail", "flexgrid", {5}, {1}, {2}, {}, {}},
        {"JRetail", "FlexGrid1", {6, 7}, {}, {}, {4}, {}},
    };
    QStringList faults;
    for (const HeldColumns& h : table) {
        const QString where = QStringLiteral("%1/%2").arg(QLatin1String(h.screen), QLatin1String(h.grid));
        QWidget* screen = openScreen(QLatin1String(h.screen));
        if (!screen) {
            faults << where + QStringLiteral(": not opened");
            continue;
        }
        QApplication::processEvents();
        auto* view = screen->findChild<QAbstractItemView*>(QLatin1String(h.grid));
        if (!view || !headerOf(view)) {
            faults << where + QStringLiteral(": no such grid");
            closeScreen(screen);
            continue;
        }
        auto check = [&](const std::vector<int>& columns, const QString& text) {
            for (int c : columns)
                if (const QString why = tooNarrow(view, c, text); !why.isEmpty()) faults << where + ": " + why;
        };
        check(h.amounts, amount);
        check(h.numbers, number);
        check(h.numbers, sampleNumber);
        check(h.dates, date);
        check(h.quantities, quantity);
        check(h.barcodes, barcode);
        // Every shown heading whole, in the header's font.
        QHeaderView* header = headerOf(view);
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) continue;
            const QString heading = view->model()->headerData(c, Qt::Horizontal).toString();
            if (QFontMetrics(header->font()).horizontalAdvance(heading) + 8 > header->sectionSize(c))
                faults << where + QStringLiteral(": heading \"%1\" cut").arg(heading);
        }
        closeScreen(screen);
    }
    // The payables picker of a purchase return, with the widest values.
    db().run(
        "UPDATE hutang SET kredit = 999999999999.99, sisa = 999999999999.99 WHERE id = (SELECT min(id) FROM hutang "
        "WHERE kode_pemasok = 'S001' AND status = 'b')");
    OpenItemPicker picker(db(), OpenItemSide::Payable, QStringLiteral("S001"), {}, {});
    picker.show();
    QApplication::processEvents();
    auto* grid = picker.findChild<QAbstractItemView*>(QStringLiteral("FlexGrid"));
    ASSERT_NE(grid, nullptr);
    for (const auto& [column, text] : {std::pair{1, number}, std::pair{2, amount}})
        if (const QString why = tooNarrow(grid, column, text); !why.isEmpty()) faults << "Dhutang: " + why;
    EXPECT_GE(grid->width(), 2 * headerOf(grid)->sectionSize(2));  // not the old 280 pixels for everything
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The report catalogue opened in the main window takes the keys at once: its
// grid has the focus, and the first Down chooses the first report.
TEST_F(ScreensFit, TheCatalogueInTheMainWindowTakesTheFirstDown) {
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QWidget* screen = openScreen(QStringLiteral("Laporan"));
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    auto* grid = qobject_cast<QTableView*>(QApplication::focusWidget());
    ASSERT_NE(grid, nullptr) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                             : std::string("no focus"));
    EXPECT_EQ(grid->objectName(), QStringLiteral("flexgrid1"));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    closeScreen(screen);
}
