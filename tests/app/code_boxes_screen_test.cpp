// Every registered screen, in every view, as the main window opens it: each
// box whose code fills other boxes (a customer's or supplier's name, a bank's
// name and number, an account's name, a salesman's, an item's) is found by
// what it does: a code of the sample typed and taken by Enter shows that code's
// record in other boxes of the screen, and a second code shows its own.
// (Found by Enter, which every code box answers with its look-up.)
//
// Then, with the first code taken, the second is typed over it and each
// action of the screen is started three ways: by its access key with the keys
// still in the box, by a click on its button, and by its access key after a
// click on another box of the screen (a click moves the keys as the window
// system does, before the widget clicked sees the press): what stands beside
// the code when the action reads the screen is the second code's record, or
// the action does not run and a message says why. A code that names nothing
// keeps every action from running, by key or by click, refused with the
// box's caption.
//
// The actions are watched where their access key reaches them and kept from
// running: nothing is saved, printed or opened on the way.
#include "core/database.h"
#include "masterdata/ui/party_entry.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/line_grid.h"
#include "sample_main_window.h"
#include "support/checked.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <functional>
#include <iostream>
#include <map>

using namespace bx;
using namespace bx::test;

namespace code_boxes {

// A record of the sample a code names: its code and what a screen shows
// beside it (a name; a bank's account number too).
struct Coded {
    QString code;
    QStringList shown;
};

// Codes of one kind: the first is typed to find the boxes, a second of the
// same list is typed over it.
struct Kind {
    QString name;
    std::vector<Coded> codes;
};

// A code box found, and the boxes that show its record.
struct Found {
    QPointer<QLineEdit> box;
    const Kind* kind = nullptr;
    Coded first, second;
    std::vector<std::pair<QPointer<QLineEdit>, int>> beside;  // a box and which of the record's texts it shows
};

class CodeBoxes : public SampleMainWindowTest {
protected:
    void SetUp() override {
        openMainWindow(QSize(1366, 708));
        readKinds();
    }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }

    std::vector<Coded> rows(const QString& sql, int limit = 3) {
        std::vector<Coded> out;
        db().eachRow(sql, {}, [&](const QSqlQuery& q) {
            if (int(out.size()) >= limit) return;
            Coded c{q.value(0).toString().trimmed(), {}};
            for (int i = 1; i < q.record().count(); ++i) c.shown << q.value(i).toString().trimmed();
            out.push_back(c);
        });
        return out;
    }

    // The codes of the sample company, read from its lists.
    void readKinds() {
        kinds.push_back({QStringLiteral("pelanggan"),
                         rows(QStringLiteral("SELECT kode, nama FROM pelanggan WHERE status2 = 'a' ORDER BY kode"))});
        kinds.push_back({QStringLiteral("pemasok"),
                         rows(QStringLiteral("SELECT kode, nama FROM pemasok WHERE status2 = 'a' ORDER BY kode"))});
        kinds.push_back(
            {QStringLiteral("bank"), rows(QStringLiteral("SELECT kode, nama, no_rek FROM bank ORDER BY kode"))});
        kinds.push_back(
            {QStringLiteral("salesman"), rows(QStringLiteral("SELECT kodes, namas FROM salesman ORDER BY kodes"))});
        kinds.push_back(
            {QStringLiteral("barang"), rows(QStringLiteral("SELECT kode, nama FROM barang ORDER BY kode"))});
        // Two detail accounts of each group: a box takes the accounts of its own.
        QStringList groups;
        db().eachRow(QStringLiteral("SELECT DISTINCT grup FROM coa WHERE tingkat = 'D' ORDER BY grup"), {},
                     [&](const QSqlQuery& q) { groups << q.value(0).toString(); });
        for (const QString& grup : groups) {
            Kind k{QStringLiteral("perkiraan ") + grup, {}};
            db().eachRow(
                QStringLiteral("SELECT perkiraan, deskripsi FROM coa WHERE tingkat = 'D' AND grup = ? AND "
                               "kode2 <> 'd' ORDER BY perkiraan"),
                {grup}, [&](const QSqlQuery& q) {
                    if (k.codes.size() < 2)
                        k.codes.push_back({q.value(0).toString().trimmed(), {q.value(1).toString().trimmed()}});
                });
            kinds.push_back(k);
        }
        for (const Kind& k : kinds) ASSERT_GE(k.codes.size(), 2u) << k.name.toStdString();
    }

    // `code` typed over what `box` holds, the keys in the box.
    void typeOver(QWidget* screen, QLineEdit* box, const QString& code) {
        QApplication::setActiveWindow(screen->window());
        if (auto* own = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) main->mdiArea()->setActiveSubWindow(own);
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, code);
    }

    // The boxes of `screen` showing a text of `c` (which one) once `c` is
    // typed into `box` and Enter pressed, as a clerk takes a code.
    std::map<QLineEdit*, int> shownAfterEnter(QPointer<QWidget> screen, QLineEdit* box, const Coded& c) {
        std::map<QLineEdit*, int> shown;
        typeOver(screen, box, c.code);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
        if (!screen) return shown;
        closeOtherWindows(screen, messages);
        messages.clear();
        if (!screen || !box || box->text().trimmed().compare(c.code, Qt::CaseInsensitive) != 0) return shown;
        for (QLineEdit* other : screen->findChildren<QLineEdit*>()) {
            if (other == box || !other->isVisible()) continue;
            const int at = int(c.shown.indexOf(other->text().trimmed()));
            if (at >= 0 && !c.shown[at].isEmpty()) shown[other] = at;
        }
        return shown;
    }

    // Whether `box` fills other boxes with a code of `kind`: the boxes that
    // follow the first code and then the second.
    bool find(QPointer<QWidget> screen, QLineEdit* box, const Kind& kind, Found& found) {
        const QString before = box->text();
        const auto first = shownAfterEnter(screen, box, kind.codes[0]);
        if (!screen || !box) return false;
        bool filled = false;
        if (!first.empty()) {
            for (size_t i = 1; i < kind.codes.size() && !filled; ++i) {
                const auto second = shownAfterEnter(screen, box, kind.codes[i]);
                if (!screen || !box) return false;
                found.beside.clear();
                for (const auto& [other, at] : second)
                    if (first.count(other) && first.at(other) == at) found.beside.push_back({other, at});
                if (!found.beside.empty()) {
                    filled = true;
                    found.box = box;
                    found.kind = &kind;
                    found.first = kind.codes[0];
                    found.second = kind.codes[i];
                }
            }
        }
        if (!filled && screen && box) {
            // Put back as it was: the box was no code box of this kind.
            box->setText(before);
        }
        return filled;
    }

    // How an action is started once a code was typed over another.
    enum class Start { Key, Click, KeyAfterClickElsewhere };
    static QString said(Start how) {
        switch (how) {
            case Start::Key: return QStringLiteral("by its key");
            case Start::Click: return QStringLiteral("by a click");
            case Start::KeyAfterClickElsewhere: return QStringLiteral("by its key after a click on another box");
        }
        return {};
    }

    // Another box of the screen to click, neither the code box nor one its
    // record fills.
    static QLineEdit* otherBox(QWidget* screen, const Found& f) {
        for (QLineEdit* other : typedBoxes(screen)) {
            if (other == f.box) continue;
            bool beside = false;
            for (const auto& [b, which] : f.beside) beside = beside || b == other;
            if (!beside) return other;
        }
        return nullptr;
    }

    // Starts `button` from the code box after `typed` was typed over the
    // first code, `how` as said; `reached` tells whether the action ran
    // (watched).
    bool start(QPointer<QWidget> screen, const Found& f, QAbstractButton* button, int key, const QString& typed,
               const std::function<void()>& atAction, QString& popup, Start how = Start::Key) {
        // The first code taken, as a clerk had it, then the other typed over it.
        shownAfterEnter(screen, f.box, f.first);
        if (!screen || !f.box) return false;
        typeOver(screen, f.box, typed);
        messages.clear();
        ActionWatch watch;
        bool reached = false;
        watch.reached = [&] {
            reached = true;
            atAction();
        };
        QPointer<QAbstractButton> watched(button);
        watched->installEventFilter(&watch);
        if (how == Start::Click) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            if (how == Start::KeyAfterClickElsewhere) QTest::mouseClick(otherBox(screen, f), Qt::LeftButton);
            if (screen && QApplication::focusWidget())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        }
        if (watched) watched->removeEventFilter(&watch);
        if (QWidget* p = QApplication::activePopupWidget(); p && !reached) {
            popup = p->metaObject()->className();
            p->close();
            QApplication::processEvents();
        }
        return reached;
    }

    void sweep(const QString& at, QPointer<QWidget> screen, const Found& f, QStringList& faults) {
        const QString where = QStringLiteral("%1 %2 (%3 %4 over %5)")
                                  .arg(at, f.box->objectName(), f.kind->name, f.second.code, f.first.code);
        int reachedOnce = 0;
        QList<Start> ways{Start::Key, Start::Click};
        if (otherBox(screen, f)) ways << Start::KeyAfterClickElsewhere;
        for (const Start how : ways)
            for (const auto& [button, key] : accessKeyActions(screen)) {
                if (!screen || !f.box) break;
                if (!button->isVisible() || !button->isEnabled()) continue;
                const QString action = where + QStringLiteral(", then \"") + button->text() + QStringLiteral("\" ") +
                                       said(how) + QStringLiteral(": ");
                QString wrong, popup;
                const bool reached = start(
                    screen, f, button, key, f.second.code,
                    [&] {
                        for (const auto& [other, which] : f.beside) {
                            if (!other) continue;
                            const QString expected = f.second.shown[which];
                            if (other->text().trimmed() != expected)
                                wrong += QStringLiteral("%1 shows \"%2\", not \"%3\"; ")
                                             .arg(other->objectName(), other->text().trimmed(), expected);
                        }
                        if (f.box && f.box->text().trimmed().compare(f.second.code, Qt::CaseInsensitive) != 0)
                            wrong += QStringLiteral("the code box holds \"%1\"; ").arg(f.box->text());
                    },
                    popup, how);
                if (!screen) {
                    faults << action + QStringLiteral("the screen closed");
                    return;
                }
                if (!popup.isEmpty()) {
                    closeOtherWindows(screen, messages);
                    continue;  // the key is the main window's menu's: no action of the screen started
                }
                if (reached) {
                    ++reachedOnce;
                    if (!wrong.isEmpty()) faults << action + wrong;
                } else if (messages.messages().empty() && messages.questions().empty()) {
                    const QWidget* focus = QApplication::focusWidget();
                    faults << action + QStringLiteral("did not run and said nothing (the keys in %1)")
                                           .arg(focus ? focus->objectName() : QStringLiteral("-"));
                }
                closeOtherWindows(screen, messages);
            }
        if (!screen || !f.box) return;
        // Left by Tab: the boxes beside it follow as well.
        shownAfterEnter(screen, f.box, f.first);
        if (!screen || !f.box) return;
        typeOver(screen, f.box, f.second.code);
        messages.clear();
        QTest::keyClick(f.box, Qt::Key_Tab);
        if (!screen) return;
        if (messages.messages().empty() && messages.questions().empty())
            for (const auto& [other, which] : f.beside)
                if (other && other->text().trimmed() != f.second.shown[which])
                    faults << where + QStringLiteral(", left by Tab: %1 shows \"%2\", not \"%3\"")
                                          .arg(other->objectName(), other->text().trimmed(), f.second.shown[which]);
        closeOtherWindows(screen, messages);
        // A code that names nothing: no action reads the screen, the box is named.
        const QList<QPair<QAbstractButton*, int>> all = accessKeyActions(screen);
        if (all.isEmpty()) return;
        const QString unknown = QStringLiteral("ZQ9");
        for (const Start how : ways) {
            if (!screen || !f.box) break;
            QString popup;
            const bool reached = start(
                screen, f, all.first().first, all.first().second, unknown, [] {}, popup, how);
            const QString way =
                where +
                QStringLiteral(", \"%1\" typed, \"%2\" %3: ").arg(unknown, all.first().first->text(), said(how));
            if (screen && popup.isEmpty()) {
                const QString told = messages.lastText();
                if (reached)
                    faults << way + QStringLiteral("ran");
                else if (!told.contains(unknown + QStringLiteral(" tidak ditemukan")))
                    faults << way + QStringLiteral("said \"%1\"").arg(told);
                else if (QApplication::focusWidget() != f.box)
                    faults << way + QStringLiteral("the keys are not back in the box");
            }
            if (screen) closeOtherWindows(screen, messages);
        }
        // The box left holding its first code again, for the boxes after it.
        if (screen && f.box) shownAfterEnter(screen, f.box, f.first);
    }

    // `screen` at its view `view` (the chooser's item of that index), chosen
    // by keys; false when there is no such view.
    bool showViewAt(QWidget* screen, int view) {
        QComboBox* views = viewChooser(screen);
        if (!views) return view == 0;
        if (view >= views->count()) return false;
        views->setFocus();
        QTest::keyClick(views, Qt::Key_Home);
        for (int i = 0; i < view; ++i) QTest::keyClick(views, Qt::Key_Down);
        closeOtherWindows(screen, messages);
        return views->currentIndex() == view;
    }

    std::vector<Kind> kinds;
    clock::FixedClock fixed{QDate(2026, 3, 16)};
    MessageRecorder messages;
};

TEST_F(CodeBoxes, WhatStandsBesideATypedCodeIsItsRecordWhenAnActionReadsIt) {
    QStringList faults, boxes;
    for (const QString& name : registeredScreens()) {
        if (screenKind(name) != ScreenKind::Child) continue;
        QSet<QString> done;  // the boxes of this screen tried, in any view
        for (int view = 0;; ++view) {
            keysInMainWindow();
            QPointer<QWidget> screen = openScreen(name);
            QApplication::processEvents();
            if (!screen) break;
            closeOtherWindows(screen, messages);
            if (!showViewAt(screen, view)) {
                closeEveryWindow(messages);
                break;
            }
            QComboBox* views = viewChooser(screen);
            const QString at = views ? QStringLiteral("%1 (%2)").arg(name, views->currentText()) : name;
            for (QLineEdit* box : typedBoxes(screen)) {
                if (!screen) break;
                if (!box->isVisible() || !box->isEnabled() || box->isReadOnly() || done.contains(box->objectName()))
                    continue;
                done.insert(box->objectName());
                for (const Kind& kind : kinds) {
                    Found f;
                    if (!find(screen, box, kind, f)) {
                        if (!screen || !box) break;
                        continue;
                    }
                    QStringList shown;
                    for (const auto& [other, which] : f.beside) shown << other->objectName();
                    boxes << QStringLiteral("%1 %2 (%3) -> %4").arg(at, box->objectName(), kind.name, shown.join(", "));
                    sweep(at, screen, f, faults);
                    break;
                }
            }
            if (!screen) faults << at + QStringLiteral(" closed while it was typed into");
            closeEveryWindow(messages);
            if (!views) break;
        }
    }
    std::cout << boxes.size() << " code boxes:\n" << boxes.join(QLatin1Char('\n')).toStdString() << "\n";
    // The sample's screens hold customer, supplier, bank, account and
    // salesman boxes at the least.
    for (const QString& kind : {QStringLiteral("(pelanggan)"), QStringLiteral("(pemasok)"), QStringLiteral("(bank)"),
                                QStringLiteral("(salesman)"), QStringLiteral("(perkiraan ")})
        EXPECT_TRUE(boxes.join(QLatin1Char('\n')).contains(kind)) << kind.toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace code_boxes

// The cases a clerk met, by keys, each saved: what is stored beside the code
// is its record and what the screen showed when the save key was pressed.
class CodeTypedOver : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    QWidget* open(const QString& name, int view = 0) {
        keysInMainWindow();
        QWidget* screen = openScreen(name);
        QApplication::processEvents();
        EXPECT_NE(screen, nullptr) << name.toStdString();
        if (screen) {
            EXPECT_TRUE(showView(screen, view, messages));
        }
        return screen;
    }
    static QLineEdit* box(QWidget* screen, const char* name) {
        for (QLineEdit* e : screen->findChildren<QLineEdit*>(QLatin1String(name)))
            if (e->isVisible()) return e;
        ADD_FAILURE() << name;
        return nullptr;
    }
    // `text` typed over what the box holds, the keys in it; `key` after it.
    void typeInto(QLineEdit* into, const QString& text, int key = 0) {
        QApplication::setActiveWindow(main);
        for (QWidget* p = into; p; p = p->parentWidget())
            if (auto* own = qobject_cast<QMdiSubWindow*>(p)) main->mdiArea()->setActiveSubWindow(own);
        into->setFocus(Qt::BacktabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), into) << into->objectName().toStdString();
        into->selectAll();
        QTest::keyClicks(into, text);
        if (key) QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    }
    static std::string str(const QString& s) { return s.toStdString(); }
    clock::FixedClock fixed{QDate(2026, 3, 16)};
    MessageRecorder messages;
};

TEST_F(CodeTypedOver, ABankTypedOverAnotherIsTheBankSavedAndShownWhenSavedByItsAccessKey) {
    QWidget* screen = open(QStringLiteral("Tkas"), 1);  // "Transaksi Bank"
    ASSERT_TRUE(screen);
    typeInto(box(screen, "txtkodeb"), QStringLiteral("BCA"), Qt::Key_Return);
    ASSERT_EQ(box(screen, "txtnamab")->text(), QStringLiteral("Bank BCA"));
    typeInto(box(screen, "tkodeb"), QStringLiteral("04.1101"), Qt::Key_Return);
    typeInto(box(screen, "txtjumlahb"), QStringLiteral("150000"), Qt::Key_Return);
    // Back to the bank: another typed over it, then Alt+S with the keys in the box.
    typeInto(box(screen, "txtkodeb"), QStringLiteral("MDR"));
    alt('s');
    EXPECT_EQ(str(messages.lastText()), "Data sudah disimpan !");
    EXPECT_EQ(str(box(screen, "txtnamab")->text()), "Bank Mandiri");
    EXPECT_EQ(str(box(screen, "txtrekb")->text()), "135-00-1234567-8");
    const QVariantList stored =
        db().firstRow(QStringLiteral("SELECT kode_bank, nama_bank, perkiraan FROM hbank WHERE nomor = ?"),
                      {box(screen, "txtnomorb")->text()});
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0].toString(), QStringLiteral("MDR"));
    EXPECT_EQ(stored[1].toString().trimmed(), QStringLiteral("Bank Mandiri"));
    EXPECT_EQ(stored[2].toString(), QStringLiteral("01.1105"));

    // A code no bank has: refused naming the box, the keys back in it, nothing saved.
    alt('b');  // "Transaksi Baru"
    typeInto(box(screen, "txtkodeb"), QStringLiteral("BCA"), Qt::Key_Return);
    typeInto(box(screen, "tkodeb"), QStringLiteral("04.1101"), Qt::Key_Return);
    typeInto(box(screen, "txtjumlahb"), QStringLiteral("150000"), Qt::Key_Return);
    const int before = rowCount(db(), QStringLiteral("hbank"));
    typeInto(box(screen, "txtkodeb"), QStringLiteral("XYZ"));
    messages.clear();
    alt('s');
    EXPECT_EQ(str(messages.lastText()), "Nama Bank XYZ tidak ditemukan !");
    EXPECT_EQ(QApplication::focusWidget(), box(screen, "txtkodeb"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hbank")), before);
}

// The same by the mouse: a click into the code box, the code typed over
// the one it holds, a click on "Keterangan", Alt+S; then the same and a
// click on "Simpan". The bank the screen shows when the save starts is the
// one stored.
TEST_F(CodeTypedOver, ABankTypedOverAnotherAndLeftByAClickIsTheBankSavedAndShown) {
    QWidget* screen = open(QStringLiteral("Tkas"), 1);  // "Transaksi Bank"
    ASSERT_TRUE(screen);
    for (const bool byClickOnSave : {false, true}) {
        SCOPED_TRACE(byClickOnSave ? "click on Simpan" : "click on Keterangan, then Alt+S");
        alt('b');  // "Transaksi Baru"
        typeInto(box(screen, "txtkodeb"), QStringLiteral("BCA"), Qt::Key_Tab);
        ASSERT_EQ(box(screen, "txtnamab")->text(), QStringLiteral("Bank BCA"));
        typeInto(box(screen, "tkodeb"), QStringLiteral("04.1101"), Qt::Key_Return);
        typeInto(box(screen, "txtjumlahb"), QStringLiteral("150000"), Qt::Key_Return);
        QLineEdit* kode = box(screen, "txtkodeb");
        QTest::mouseClick(kode, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), kode);
        QTest::keyClick(kode, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kode, QStringLiteral("MDR"));
        messages.clear();
        if (byClickOnSave) {
            QPushButton* simpan = nullptr;
            for (auto* b : screen->findChildren<QPushButton*>())
                if (b->isVisible() && b->text().remove(QLatin1Char('&')) == QLatin1String("Simpan")) simpan = b;
            ASSERT_TRUE(simpan);
            QTest::mouseClick(simpan, Qt::LeftButton);
        } else {
            QTest::mouseClick(box(screen, "txtketb"), Qt::LeftButton);
            EXPECT_EQ(str(box(screen, "txtnamab")->text()), "Bank Mandiri");
            EXPECT_EQ(str(box(screen, "txtrekb")->text()), "135-00-1234567-8");
            alt('s');
        }
        EXPECT_EQ(str(messages.lastText()), "Data sudah disimpan !");
        const std::vector<QString> stored =
            queryLines(db(), QStringLiteral("SELECT kode_bank, nama_bank, perkiraan FROM hbank ORDER BY nomor DESC"));
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(str(stored.front()), "MDR|Bank Mandiri|01.1105");
    }

    // A code no bank has, left by a click on "Simpan": refused naming the
    // box, the keys back in it, nothing saved.
    alt('b');
    typeInto(box(screen, "txtkodeb"), QStringLiteral("BCA"), Qt::Key_Tab);
    typeInto(box(screen, "tkodeb"), QStringLiteral("04.1101"), Qt::Key_Return);
    typeInto(box(screen, "txtjumlahb"), QStringLiteral("150000"), Qt::Key_Return);
    const std::vector<QString> before = databaseContents(db());
    typeInto(box(screen, "txtkodeb"), QStringLiteral("XYZ"));
    messages.clear();
    QTest::mouseClick(box(screen, "txtketb"), Qt::LeftButton);
    EXPECT_EQ(str(messages.lastText()), "Nama Bank XYZ tidak ditemukan !");
    EXPECT_EQ(QApplication::focusWidget(), box(screen, "txtkodeb"));
    EXPECT_EQ(databaseContents(db()), before);

    // Pressed on "Simpan": refused the same. The press's release went to the
    // message on a real desktop and never comes; the next click saves.
    QPushButton* simpan = nullptr;
    for (auto* b : screen->findChildren<QPushButton*>())
        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == QLatin1String("Simpan")) simpan = b;
    ASSERT_TRUE(simpan);
    messages.clear();
    QTest::mousePress(simpan, Qt::LeftButton);
    EXPECT_EQ(str(messages.lastText()), "Nama Bank XYZ tidak ditemukan !");
    EXPECT_EQ(QApplication::focusWidget(), box(screen, "txtkodeb"));
    EXPECT_EQ(databaseContents(db()), before);
    QTest::keyClick(box(screen, "txtkodeb"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box(screen, "txtkodeb"), QStringLiteral("MDR"));
    messages.clear();
    QTest::mouseClick(simpan, Qt::LeftButton);
    EXPECT_EQ(str(messages.lastText()), "Data sudah disimpan !");
    EXPECT_EQ(str(queryLines(db(), QStringLiteral("SELECT kode_bank FROM hbank ORDER BY nomor DESC")).front()), "MDR");
}

// An account typed over another on a voucher's line and left by a click on
// "Keterangan": its name follows it at once, and the voucher saved by Alt+S
// stores the account with its own name.
TEST_F(CodeTypedOver, AnAccountTypedOverOnAVoucherLineAndLeftByAClickIsSavedWithItsOwnName) {
    QWidget* screen = open(QStringLiteral("Tkas"));  // "Transaksi Kas"
    ASSERT_TRUE(screen);
    LineGrid* grid = nullptr;
    for (LineGrid* g : screen->findChildren<LineGrid*>())
        if (g->isVisible()) grid = g;
    ASSERT_TRUE(grid);
    typeInto(box(screen, "tkode"), QStringLiteral("04.1101"), Qt::Key_Return);
    typeInto(box(screen, "txtjumlah"), QStringLiteral("150000"), Qt::Key_Return);
    ASSERT_EQ(grid->count(), 1);
    ASSERT_EQ(str(grid->cell(1, 2)), "Penjualan");
    // Back on line 1's account by a click, another typed over it, then a click away.
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QLineEdit* account = box(screen, "tkode");
    ASSERT_EQ(QApplication::focusWidget(), account);
    QTest::keyClick(account, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(account, QStringLiteral("04.1102"));
    QTest::mouseClick(box(screen, "txtket"), Qt::LeftButton);
    EXPECT_EQ(str(grid->cell(1, 1)), "04.1102");
    EXPECT_EQ(str(grid->cell(1, 2)), "Retur Penjualan");
    messages.clear();
    const QString nomor = box(screen, "txtnomor")->text();
    alt('s');
    EXPECT_EQ(str(messages.lastText()), "Data sudah disimpan !");
    const QVariantList stored =
        db().firstRow(QStringLiteral("SELECT perkiraan, deskripsi FROM dkasbank WHERE nomor = ?"), {nomor});
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(str(stored[0].toString() + QLatin1Char('|') + stored[1].toString()), "04.1102|Retur Penjualan");
}

// A code typed and taken by Enter that names nobody opens the list to choose
// from; the clerk leaves it open and clicks "Simpan" of the sale: the code is
// looked up before the save reads the screen and refused, nothing saved, the
// keys back in the box.
TEST_F(CodeTypedOver, ACodeLeftForItsListIsLookedUpBeforeASaveClickedOnItsScreen) {
    QWidget* screen = open(QStringLiteral("Tpenjualan"));
    ASSERT_TRUE(screen);
    QLineEdit* kode = box(screen, "txtkode");
    typeInto(kode, QStringLiteral("P001"), Qt::Key_Tab);
    ASSERT_FALSE(box(screen, "txtnama")->text().isEmpty());
    const std::vector<QString> before = databaseContents(db());
    typeInto(kode, QStringLiteral("P00"), Qt::Key_Return);
    ASSERT_NE(QApplication::focusWidget(), kode);  // the list took the keys
    QPushButton* simpan = nullptr;
    for (auto* b : screen->findChildren<QPushButton*>())
        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == QLatin1String("Simpan")) simpan = b;
    ASSERT_TRUE(simpan);
    messages.clear();
    QTest::mouseClick(simpan, Qt::LeftButton);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("P00 tidak ditemukan"))) << str(messages.lastText());
    EXPECT_EQ(QApplication::focusWidget(), kode);
    EXPECT_EQ(databaseContents(db()), before);
}

TEST_F(CodeTypedOver, ACustomersAccountAndSalesmanTypedThenUpdateStoreTheirNames) {
    QWidget* screen = open(QStringLiteral("Isipelanggan"));
    ASSERT_TRUE(screen);
    auto* entry = qobject_cast<PartyEntryScreen*>(screen);
    ASSERT_TRUE(entry);
    entry->startCorrection(QStringLiteral("P001"));  // as "Koreksi" of the list opens it
    QApplication::processEvents();
    typeInto(box(screen, "txtperkiraan"), QStringLiteral("01.1204"));
    alt('u');
    EXPECT_EQ(str(messages.lastText()), "");
    EXPECT_EQ(
        str(queryLines(db(), QStringLiteral("SELECT perkiraan, deskripsi FROM pelanggan WHERE kode = 'P001'")).at(0)),
        "01.1204|Piutang Lain-lain");

    screen = open(QStringLiteral("Isipelanggan"));
    entry = qobject_cast<PartyEntryScreen*>(screen);
    ASSERT_TRUE(entry);
    entry->startCorrection(QStringLiteral("P001"));  // as "Koreksi" of the list opens it
    QApplication::processEvents();
    const QString other = box(screen, "kodes")->text().trimmed() == QLatin1String("SL02") ? QStringLiteral("SL03")
                                                                                          : QStringLiteral("SL02");
    const QString otherName =
        other == QLatin1String("SL02") ? QStringLiteral("Rina Wulandari") : QStringLiteral("Agus Prasetyo");
    typeInto(box(screen, "kodes"), other);
    alt('u');
    EXPECT_EQ(str(messages.lastText()), "");
    EXPECT_EQ(
        str(queryLines(db(), QStringLiteral("SELECT kode_sales, nama_sales FROM pelanggan WHERE kode = 'P001'")).at(0)),
        str(other + QLatin1Char('|') + otherName));
}

// Payments typed for one customer, another customer's code typed over his,
// then Alt+S: the question whether the payments may go stops the save,
// "Tidak" keeps the screen as it was and "Ya" shows the other customer.
TEST_F(CodeTypedOver, AQuestionRaisedByACodeTypedOverStopsTheSaveItWasAskedFor) {
    std::vector<QString> owing = queryLines(
        db(), QStringLiteral("SELECT DISTINCT kode_pelanggan FROM piutang WHERE sisa > 0 ORDER BY kode_pelanggan"));
    ASSERT_GE(owing.size(), 2u);
    QWidget* screen = open(QStringLiteral("bpiutang"));
    ASSERT_TRUE(screen);
    QLineEdit* kode = box(screen, "txtkode");
    typeInto(kode, owing[0], Qt::Key_Return);
    ASSERT_EQ(kode->text(), owing[0]);
    const QString name = box(screen, "txtnama")->text();
    QLineEdit* pay = box(screen, "bayar");
    typeInto(pay, QStringLiteral("1000"), Qt::Key_Return);
    const QString paid = box(screen, "tbayar")->text();
    ASSERT_EQ(paid, QStringLiteral("1,000.00"));
    const std::vector<QString> stored = databaseContents(db());

    for (const Answer answer : {Answer::No, Answer::Yes}) {
        messages.clear();
        messages.answerNext(answer);
        typeInto(kode, owing[1]);
        alt('s');
        ASSERT_EQ(messages.questions().size(), 1u);
        EXPECT_EQ(elementAt(messages.questions(), 0).text,
                  QStringLiteral("Data yang belum disimpan akan hilang. Lanjutkan ?"));
        EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
        EXPECT_EQ(databaseContents(db()), stored);
        if (answer == Answer::No) {
            EXPECT_EQ(kode->text(), owing[0]);
            EXPECT_EQ(box(screen, "txtnama")->text(), name);
            EXPECT_EQ(box(screen, "tbayar")->text(), paid);
        } else {
            EXPECT_EQ(kode->text(), owing[1]);
            EXPECT_NE(box(screen, "txtnama")->text(), name);
        }
    }
}
