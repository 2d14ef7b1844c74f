// Every registered screen as the main window opens it, held to the rules of
// what is typed: a screen holding something typed asks before it closes,
// with "Tidak" on Enter; and Escape leaves every screen.
#include "support/checked.h"
#include "typed_data_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

// The screens where what is typed would be lost: typed into and closed by
// the frame's close button, Ctrl+F4, Escape and "Keluar", each asks first,
// with Enter on "Tidak"; "Tidak" keeps the screen and what was typed.
TEST_F(TypedData, EveryScreenWithTypedDataAsksBeforeClosingAndEnterKeepsIt) {
    const char* const names[] = {
        "bpiutang",   "bhutang", "postingpiutang", "postingvoucher",    "Penyesuaian2", "Mutasi",
        "Produksi",   "Costing", "isiJob1",        "SimpleClientMain",  "JRetail",      "Tpenjualan",
        "TPembelian", "Tkas",    "Isijurnal",      "postingppnkeluaran"};
    enum class Close { Button, CtrlF4, Escape, Keluar };
    QStringList faults;
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        if (!screenRegistered(name)) {
            faults << name + QStringLiteral(": not registered");
            continue;
        }
        for (Close way : {Close::Button, Close::CtrlF4, Close::Escape, Close::Keluar}) {
            const QString at = QStringLiteral("%1 by %2").arg(name).arg(static_cast<int>(way));
            QPointer<QWidget> screen = openScreen(name);
            QApplication::processEvents();
            if (!screen) {
                faults << at + QStringLiteral(": does not open");
                break;
            }
            // Something typed: the first box one can type into that keeps it.
            QLineEdit* typed = nullptr;
            std::vector<QLineEdit*> boxes = typableBoxes(screen);
            std::stable_partition(boxes.begin(), boxes.end(), [](QLineEdit* b) { return !isNumberBox(b); });
            for (QLineEdit* box : boxes) {
                if (box->property("bxNotTypedData").toBool()) continue;  // a search
                typeInto(box, QStringLiteral("7"));
                closeOthers(screen);
                if (box->text().contains(QLatin1Char('7'))) {
                    typed = box;
                    break;
                }
            }
            if (!typed) {
                faults << at + QStringLiteral(": nothing could be typed");
                closeAll();
                break;
            }
            const QString held = typed->text();
            messages.clear();
            auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
            switch (way) {
                case Close::Button:
                    if (frame) frame->close();
                    break;
                case Close::CtrlF4:
                    main->mdiArea()->setActiveSubWindow(frame);
                    typed->setFocus();
                    QTest::keyClick(typed, Qt::Key_F4, Qt::ControlModifier);
                    break;
                case Close::Escape:
                    typed->setFocus();
                    QTest::keyClick(typed, Qt::Key_Escape);
                    break;
                case Close::Keluar: {
                    QAbstractButton* keluar = nullptr;
                    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
                        if (b->isVisibleTo(screen) &&
                            b->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Keluar"))
                            keluar = b;
                    if (!keluar) {
                        closeAll();
                        continue;  // a screen closed by its frame only
                    }
                    keluar->click();
                    break;
                }
            }
            QApplication::processEvents();
            if (messages.questions().size() != 1) {
                faults << at + QStringLiteral(": %1 questions").arg(messages.questions().size());
            } else if (firstOf(messages.questionButtons()) != AskButtons::YesNoDefaultNo) {
                faults << at + QStringLiteral(": Enter would answer \"Ya\"");
            }
            if (!screen || !screen->isVisible() || !stillHolds(typed, held, typed->text()))
                faults << at + QStringLiteral(": \"Tidak\" did not keep the screen as it was");
            closeAll();
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every entry screen (one that stores what is typed: it has "Simpan" or
// "Update"), as the main window opens it, in every view its choice of what
// is shown offers (the sale's three frames, the vouchers' two books): each
// box typed into, each date and number set by its arrows, each tick ticked by
// Space and each list moved by the arrows, one at a time from a clean screen,
// and Ctrl+F4 asks once, Enter on "Tidak", and "Tidak" keeps the screen as it
// was. A control that only picks what is shown (the view, a period, a
// search) changed alone asks nothing.
TEST_F(TypedData, EveryEntryScreenAsksBeforeDroppingWhatWasTypedTickedOrChosen) {
    QStringList faults;
    int entries = 0;
    int controls = 0;
    const auto stores = [](QWidget* screen) {
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
            const QString caption = b->text().remove(QLatin1Char('&')).trimmed();
            if (b->isVisibleTo(screen) && (caption == QLatin1String("Simpan") || caption == QLatin1String("Update")))
                return true;
        }
        return false;
    };
    const auto showsOnly = [](const QWidget* w) {
        for (; w; w = w->parentWidget()) {
            if (w->property("bxNotTypedData").toBool()) return true;
            if (w->isWindow()) break;
        }
        return false;
    };
    const auto reachable = [](QWidget* w, QWidget* screen) {
        return w->isVisibleTo(screen) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
    };
    // What a control holds, to see that a change took and that "Tidak" kept it.
    const auto held = [](QWidget* w) -> QString {
        if (auto* b = qobject_cast<QLineEdit*>(w)) return b->text();
        if (auto* d = qobject_cast<QAbstractSpinBox*>(w)) return d->text();
        if (auto* t = qobject_cast<QCheckBox*>(w)) return QString::number(t->checkState());
        if (auto* c = qobject_cast<QComboBox*>(w)) return QString::number(c->currentIndex());
        return {};
    };
    // Changed by the keys a user would press; true when it holds the change.
    const auto change = [&](QWidget* w, const QPointer<QWidget>& screen) {
        QPointer<QWidget> alive(w);
        const QString before = held(w);
        if (auto* b = qobject_cast<QLineEdit*>(w)) {
            typeInto(b, QStringLiteral("7"));
        } else {
            w->setFocus();
            QApplication::processEvents();
            if (qobject_cast<QCheckBox*>(w)) {
                QTest::keyClick(w, Qt::Key_Space);
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                QTest::keyClick(w, c->currentIndex() + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up);
            } else {
                QTest::keyClick(w, Qt::Key_Up);
                if (alive && held(w) == before) QTest::keyClick(w, Qt::Key_Down);
            }
        }
        if (!screen) return false;
        closeOthers(screen);
        return alive && held(w) != before;
    };
    const auto sweepView = [&](const QString& view, QPointer<QWidget> screen, QMdiSubWindow* frame) {
        showGridEditors(screen);
        std::vector<QPointer<QWidget>> all;
        for (QLineEdit* b : typableBoxes(screen)) all.emplace_back(b);
        for (QAbstractSpinBox* d : screen->findChildren<QAbstractSpinBox*>())
            if (reachable(d, screen) && !d->isReadOnly()) all.emplace_back(d);
        for (QCheckBox* t : screen->findChildren<QCheckBox*>())
            if (reachable(t, screen)) all.emplace_back(t);
        for (QComboBox* c : screen->findChildren<QComboBox*>())
            if (reachable(c, screen) && c->count() > 1) all.emplace_back(c);
        // What only picks what is shown first, from the screen as opened: it
        // asks nothing, and a view changed is changed back.
        std::stable_partition(all.begin(), all.end(), [&](const QPointer<QWidget>& w) { return showsOnly(w); });
        for (const QPointer<QWidget>& w : all) {
            if (!screen || !screen->isVisible()) return;
            if (!w || !reachable(w, screen)) continue;
            const QString at = QStringLiteral("%1 %2").arg(view, w->objectName());
            markTypedClean(screen);
            if (showsOnly(w)) {
                auto* views = qobject_cast<QComboBox*>(w.data());
                const int was = views ? views->currentIndex() : -1;
                if (!change(w, screen)) continue;
                ++controls;
                messages.clear();
                if (!mayDropUnsaved(screen) || !messages.questions().empty())
                    faults << at + QStringLiteral(": asked for a choice of what is shown");
                if (views && w) {
                    views->setFocus();
                    QTest::keyClick(views, views->currentIndex() > was ? Qt::Key_Up : Qt::Key_Down);
                    if (screen) closeOthers(screen);
                }
                continue;
            }
            if (!change(w, screen)) continue;  // nothing it holds was changed (a box that looks its code up)
            ++controls;
            const QString kept = held(w);
            messages.clear();
            main->mdiArea()->setActiveSubWindow(frame);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_F4, Qt::ControlModifier);
            QApplication::processEvents();
            const size_t asked = messages.questions().size();
            if (asked != 1)
                faults << at + QStringLiteral(": %1 questions").arg(asked);
            else if (firstOf(messages.questionButtons()) != AskButtons::YesNoDefaultNo)
                faults << at + QStringLiteral(": Enter would answer \"Ya\"");
            if (!screen || !screen->isVisible() || !w || !stillHolds(w, kept, held(w))) {
                faults << at + QStringLiteral(": \"Tidak\" did not keep the screen as it was");
                return;
            }
        }
    };
    for (const QString& name : registeredScreens()) {
        if (screenKind(name) != ScreenKind::Child) continue;
        QPointer<QWidget> screen = openScreen(name);
        QApplication::processEvents();
        if (!screen || !stores(screen)) {
            closeAll();
            continue;
        }
        ++entries;
        // The choice of what is shown, whose every view is swept.
        QString viewsName;
        int viewCount = 1;
        for (QComboBox* c : screen->findChildren<QComboBox*>())
            if (c->property("bxNotTypedData").toBool() && reachable(c, screen)) {
                viewsName = c->objectName();
                viewCount = c->count();
            }
        for (int v = 0; v < viewCount; ++v) {
            if (v > 0) screen = openScreen(name);
            QApplication::processEvents();
            if (!screen) break;
            auto* views = viewsName.isEmpty() ? nullptr : screen->findChild<QComboBox*>(viewsName);
            if (views && v > 0) {
                views->setFocus();
                for (int i = 0; i < v; ++i) QTest::keyClick(views, Qt::Key_Down);
                closeOthers(screen);
                // The view changed alone is nothing typed.
                messages.clear();
                if (!mayDropUnsaved(screen) || !messages.questions().empty())
                    faults << QStringLiteral("%1 view %2: asked with nothing typed").arg(name).arg(v);
            }
            auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
            if (frame)
                sweepView(views ? QStringLiteral("%1 (%2)").arg(name, views->currentText()) : name, screen, frame);
            closeAll();
        }
        closeAll();
    }
    EXPECT_GE(entries, 30);
    EXPECT_GE(controls, 300);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// What a picker hands back is the user's choice as much as a typed code:
// the sale's customer (shown, never typed) and the bank voucher's bank,
// picked by keys alone, and the receipt's customer typed and looked up by
// Enter, ask before the screen closes, and "Tidak" keeps them.
TEST_F(TypedData, WhatAPickerHandsBackAsksBeforeClosing) {
    struct Case {
        const char* screen;
        int view;          // "Jenis Transaksi" moved down so often
        const char* pick;  // the picker's button, or "" where the code is typed
        const char* code;
        const char* typed = "";
    };
    const Case cases[] = {{"Tpenjualan", 0, "Command4", "txtkode"},
                          {"Tkas", 1, "Command3b", "txtkodeb"},
                          {"bpiutang", 0, "", "txtkode", "P002"}};
    for (const Case& c : cases) {
        QPointer<QWidget> screen = openScreen(QString::fromLatin1(c.screen));
        ASSERT_NE(screen, nullptr) << c.screen;
        QApplication::processEvents();
        if (c.view > 0) {
            auto* views = screen->findChild<QComboBox*>(QStringLiteral("Combo1"));
            ASSERT_NE(views, nullptr) << c.screen;
            views->setFocus();
            for (int i = 0; i < c.view; ++i) QTest::keyClick(views, Qt::Key_Down);
        }
        auto* pick = *c.pick ? screen->findChild<QAbstractButton*>(QString::fromLatin1(c.pick)) : nullptr;
        auto* code = screen->findChild<QLineEdit*>(QString::fromLatin1(c.code));
        ASSERT_TRUE((pick || !*c.pick) && code) << c.screen;
        const QString before = code->text();
        if (pick) {
            pick->setFocus();
            QTest::keyClick(pick, Qt::Key_Space);
            QApplication::processEvents();
            QWidget* picker = QApplication::focusWidget();
            ASSERT_TRUE(picker && !screen->isAncestorOf(picker)) << c.screen << ": the picker has not the keys";
            QTest::keyClick(picker, Qt::Key_Return);
        } else {
            typeInto(code, QString::fromLatin1(c.typed));
            QTest::keyClick(code, Qt::Key_Return);
        }
        QApplication::processEvents();
        const QString picked = code->text();
        ASSERT_FALSE(picked.isEmpty() || picked == before) << c.screen;
        closeOthers(screen);
        messages.clear();
        QWidget* at = screen->focusWidget() ? screen->focusWidget() : code;
        at->setFocus();
        QTest::keyClick(at, Qt::Key_F4, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(messages.questions().size(), 1U) << c.screen;
        EXPECT_TRUE(screen && screen->isVisible() && code->text() == picked) << c.screen;
        closeAll();
    }
}

// "Transaksi Baru" asks as closing asks: on every screen and view that has
// it, a header box typed into alone asks once ("Tidak" on Enter keeps it).
// It starts a document afresh: with every box typed into (the header, the
// line's boxes), it leaves nothing that asks before closing; what the screen
// fills in itself (the next number, today's date) is nothing typed.
TEST_F(TypedData, ANewDocumentAsksForAHeaderTypedAndClosesWithoutAsking) {
    QStringList faults;
    int fresh = 0;
    const auto newButton = [](QWidget* screen) -> QAbstractButton* {
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(screen) && b->isEnabled() &&
                b->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Transaksi Baru"))
                return b;
        return nullptr;
    };
    eachScreenView([&](const QString& at, const QPointer<QWidget>& screen) {
        if (newButton(screen)) {
            ++fresh;
            // A header box alone (no box of a line grid), typed into.
            QLineEdit* header = nullptr;
            for (QLineEdit* box : typableBoxes(screen)) {
                bool inGrid = false;
                for (QWidget* w = box; w && w != screen; w = w->parentWidget())
                    inGrid = inGrid || dynamic_cast<LineGrid*>(w) != nullptr;
                if (inGrid || box->property("bxNotTypedData").toBool()) continue;
                const QString before = box->text();
                typeInto(box, QStringLiteral("7"));
                if (!screen) break;
                // Left for the button: a box that puts back what it held
                // (a code not found) holds nothing typed.
                if (QAbstractButton* baru = newButton(screen)) baru->setFocus();
                QApplication::processEvents();
                if (!screen) break;
                closeOthers(screen);
                if (box->text() != before) {
                    header = box;
                    break;
                }
            }
            if (!screen) return;
            if (!header) {
                faults << at + QStringLiteral(": no header box to type into");
            } else {
                const QString kept = header->text();
                messages.clear();
                QAbstractButton* baru = newButton(screen);
                baru->setFocus();
                QTest::keyClick(baru, Qt::Key_Space);
                if (!screen) return;
                closeOthers(screen);
                if (messages.questions().size() != 1)
                    faults << QStringLiteral("%1 %2 typed: \"Transaksi Baru\" asked %3 times")
                                  .arg(at, header->objectName())
                                  .arg(messages.questions().size());
                else if (firstOf(messages.questionButtons()) != AskButtons::YesNoDefaultNo)
                    faults << at + QStringLiteral(": Enter would answer \"Ya\"");
                if (header->text() != kept) faults << at + QStringLiteral(": \"Tidak\" dropped the header");
            }
            showGridEditors(screen);
            for (QLineEdit* box : typableBoxes(screen)) {
                QPointer<QLineEdit> alive(box);
                if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
                typeInto(box, QStringLiteral("7"));
                if (!screen) break;
                closeOthers(screen);
            }
            if (QAbstractButton* baru = screen ? newButton(screen) : nullptr) {
                messages.clear();
                messages.answerNext(Answer::Yes);  // lines typed may go
                baru->setFocus();
                QTest::keyClick(baru, Qt::Key_Space);
                if (!screen) return;
                closeOthers(screen);
                messages.clear();
                if (!mayDropUnsaved(screen) || !messages.questions().empty())
                    faults << at + QStringLiteral(": asks after \"Transaksi Baru\"");
            } else {
                faults << at + QStringLiteral(": \"Transaksi Baru\" gone after typing");
            }
        }
    });
    EXPECT_GE(fresh, 12);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every action that replaces what a screen holds by another choice (another
// party's open items, a stored document taken in, another list) is a button
// or tick wired through replacesTyped, which asks before it replaces: on every
// registered screen and view, each such action shown and usable is started by
// its key with something typed, ticked or chosen in what it replaces (not in
// what it keeps or fills itself, the code chosen by): it asks once, Enter on
// "Tidak", and "Tidak" keeps what was typed.
TEST_F(TypedData, EveryActionThatReplacesWhatWasTypedAsksOnceAndTidakKeepsIt) {
    QStringList faults;
    QStringList pressed;
    const auto inside = [](QWidget* w, const QList<QWidget*>& set) {
        return std::any_of(set.cbegin(), set.cend(), [w](QWidget* k) { return k == w || k->isAncestorOf(w); });
    };
    const auto inGrid = [](QWidget* w, QWidget* screen) {
        for (QWidget* p = w; p && p != screen; p = p->parentWidget())
            if (dynamic_cast<LineGrid*>(p)) return true;
        return false;
    };
    eachScreenView([&](const QString& at, const QPointer<QWidget>& screen) {
        const std::vector<ReplacingTrigger> triggers = replacingTriggers(screen);
        for (std::size_t i = 0; i < triggers.size() && screen; ++i) {
            const ReplacingTrigger t = replacingTriggers(screen).at(i);
            if (!t.trigger->isVisible() || !t.trigger->isEnabled()) continue;
            const QString what = at + QLatin1Char(' ') + t.trigger->objectName();
            // Something of the part typed, chosen or ticked by keys; what
            // it holds then is what "Tidak" must keep.
            QWidget* changed = nullptr;
            QString held;
            const auto holds = [](QWidget* w) {
                if (auto* b = qobject_cast<QLineEdit*>(w)) return b->text();
                if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
                if (auto* k = qobject_cast<QCheckBox*>(w)) return QString::number(k->checkState());
                return QString();
            };
            for (QLineEdit* box : typableBoxes(t.part)) {
                if (inGrid(box, screen) || inside(box, t.kept) || box->property("bxNotTypedData").toBool()) continue;
                const QString before = box->text();
                typeInto(box, QStringLiteral("7"));
                if (!screen) break;
                t.trigger->setFocus();
                QApplication::processEvents();
                closeOthers(screen);
                if (box->text() != before) {
                    changed = box;
                    break;
                }
            }
            for (QComboBox* choice : t.part->findChildren<QComboBox*>()) {
                if (changed || !screen) break;
                if (!choice->isVisible() || !choice->isEnabled() || choice->count() < 2 || inside(choice, t.kept) ||
                    choice->property("bxNotTypedData").toBool() || choice == viewChooser(screen))
                    continue;
                const QString before = choice->currentText();
                choice->setFocus();
                QTest::keyClick(choice, choice->currentIndex() + 1 < choice->count() ? Qt::Key_Down : Qt::Key_Up);
                if (!screen) break;
                closeOthers(screen);
                if (choice->currentText() != before) changed = choice;
            }
            for (QCheckBox* tick : t.part->findChildren<QCheckBox*>()) {
                if (changed || !screen) break;
                if (!tick->isVisible() || !tick->isEnabled() || inside(tick, t.kept) ||
                    tick->property("bxNotTypedData").toBool())
                    continue;
                tick->setFocus();
                QTest::keyClick(tick, Qt::Key_Space);
                if (!screen) break;
                closeOthers(screen);
                changed = tick;
            }
            if (!screen) break;
            if (!changed) {
                faults << what + QStringLiteral(": nothing to type into what it replaces");
                continue;
            }
            held = holds(changed);
            messages.clear();
            t.trigger->setFocus();
            QTest::keyClick(t.trigger, Qt::Key_Space);
            if (!screen) break;
            closeOthers(screen);
            pressed << what;
            if (messages.questions().size() != 1)
                faults << QStringLiteral("%1 after %2: asked %3 times")
                              .arg(what, changed->objectName())
                              .arg(messages.questions().size());
            else if (firstOf(messages.questionButtons()) != AskButtons::YesNoDefaultNo)
                faults << what + QStringLiteral(": Enter would answer \"Ya\"");
            if (holds(changed) != held) faults << what + QStringLiteral(": \"Tidak\" dropped ") + changed->objectName();
            messages.answerNext(Answer::Yes);
            mayDropUnsaved(screen);  // typed here, closed next without a word
        }
    });
    // The receipt and the payment (another party, the items listed afresh),
    // the sales return's sale and the purchase return's whole purchase, the
    // re-stock's search and clear.
    EXPECT_GE(pressed.size(), 7) << pressed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A record stored closes without a word: the salesman entry typed into
// asks, stored it does not (and its boxes are empty for the next one).
TEST_F(TypedData, AStoredRecordClosesWithoutAsking) {
    QPointer<QWidget> screen = openScreen(QStringLiteral("Isisales"));
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    auto* kode = screen->findChild<QLineEdit*>(QStringLiteral("txtkode"));
    auto* nama = screen->findChild<QLineEdit*>(QStringLiteral("txtnama"));
    ASSERT_TRUE(kode && nama);
    typeInto(kode, QStringLiteral("S77"));
    typeInto(nama, QStringLiteral("Budi Santoso"));
    messages.clear();
    QTest::keyClick(nama, Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(messages.questions().size(), 1U);
    ASSERT_TRUE(screen && screen->isVisible());
    EXPECT_EQ(nama->text(), QStringLiteral("Budi Santoso"));
    auto* simpan = screen->findChild<QAbstractButton*>(QStringLiteral("Command1"));
    ASSERT_NE(simpan, nullptr);
    simpan->setFocus();
    QTest::keyClick(simpan, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT namas FROM salesman WHERE kodes = 'S77'")).toString(),
              QStringLiteral("Budi Santoso"));
    messages.clear();
    kode->setFocus();
    QApplication::processEvents();
    QTest::keyClick(kode, Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_TRUE(!screen || !screen->isVisible());
}

// The settings and user screens that close once stored do so without a
// word: typed, stored by "Simpan", nothing asked and the screen gone (the
// user added is the one whose password is then changed).
TEST_F(TypedData, StoredSettingsAndUsersCloseWithoutAsking) {
    struct Case {
        const char* screen;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* simpan;
    };
    const Case cases[] = {
        {"perusahaan", {{"txtnama", "Toko Maju Jaya"}}, "Command1"},
        {"Retail", {{"txtket1", "Ukuran"}}, "cmdpilih"},
        {"frmtambah", {{"txtuser", "Budi"}, {"txtid", "BU"}, {"baru1", "budi"}, {"baru2", "budi"}}, "Command1"},
        {"ganti", {{"txtuser", "Budi"}, {"txtPassword", "budi"}, {"baru1", "budi9"}, {"baru2", "budi9"}}, "Command1"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.screen);
        QPointer<QWidget> screen = openScreen(name);
        ASSERT_NE(screen, nullptr) << c.screen;
        QApplication::processEvents();
        for (const auto& [box, text] : c.typed) {
            auto* e = screen->findChild<QLineEdit*>(QString::fromLatin1(box));
            ASSERT_NE(e, nullptr) << c.screen << " " << box;
            typeInto(e, QString::fromLatin1(text));
        }
        auto* simpan = screen->findChild<QAbstractButton*>(QString::fromLatin1(c.simpan));
        ASSERT_NE(simpan, nullptr) << c.screen;
        messages.clear();
        simpan->click();
        QApplication::processEvents();
        EXPECT_TRUE(messages.questions().empty()) << c.screen;
        EXPECT_TRUE(!screen || !screen->isVisible()) << c.screen;
        closeAll();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM user1 WHERE user_id = 'BU'")).toInt(), 1);
}

// Every registered screen opened as the menu opens it, the keys in the main
// window meanwhile, and closed at once asks nothing: what it fills in as it
// opens (its number, today's date, a discount) is nothing typed. A child
// screen leaves by Escape from the box or button it starts in, a window of
// its own by closing. Typed into its first box, an entry screen (one with
// "Simpan" or "Update") then asks once: the guard is on from the start.
TEST_F(TypedData, EveryScreenOpenedAndClosedAtOnceAsksNothingTypedItAsks) {
    QStringList faults;
    const auto stores = [](QWidget* screen) {
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
            const QString caption = b->text().remove(QLatin1Char('&')).trimmed();
            if (b->isVisibleTo(screen) && (caption == QLatin1String("Simpan") || caption == QLatin1String("Update")))
                return true;
        }
        return false;
    };
    // Closed at once: by Escape where the keys are as it opens (a child
    // screen: a screen with nothing to type into yet, all its buttons
    // disabled, too), or by its window's close; true when it has gone.
    const auto closeAtOnce = [](const QString& name, QWidget* screen) {
        QPointer<QWidget> alive(screen);
        if (screenKind(name) == ScreenKind::Child) {
            QWidget* f = QApplication::focusWidget();
            QTest::keyClick(f ? f : QApplication::activeWindow(), Qt::Key_Escape);
        } else {
            screen->close();
        }
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !alive || !alive->isVisible();
    };
    int screens = 0;
    int typedInto = 0;
    for (const QString& name : registeredScreens()) {
        keysInMainWindow();
        QPointer<QWidget> screen = openScreen(name);
        QApplication::processEvents();
        if (!screen) {
            closeAll();
            continue;
        }
        ++screens;
        messages.clear();
        if (!closeAtOnce(name, screen)) faults << name + QStringLiteral(": still open");
        if (!messages.questions().empty()) faults << name + QStringLiteral(": asked with nothing typed");
        closeAll();

        keysInMainWindow();
        screen = openScreen(name);
        QApplication::processEvents();
        if (!screen || screenKind(name) != ScreenKind::Child || !stores(screen)) {
            closeAll();
            continue;
        }
        QLineEdit* first = nullptr;
        for (QLineEdit* box : typableBoxes(screen)) {
            if (box->property("bxNotTypedData").toBool()) continue;  // a search
            const QString before = box->text();
            typeInto(box, QStringLiteral("7"));
            if (screen && box->text() != before) {
                first = box;
                break;
            }
            if (!screen) break;
        }
        if (screen && first) {
            ++typedInto;
            closeOthers(screen);
            messages.clear();
            first->setFocus();
            QTest::keyClick(first, Qt::Key_F4, Qt::ControlModifier);
            QApplication::processEvents();
            if (messages.questions().size() != 1)
                faults << QStringLiteral("%1 %2 typed: %3 questions")
                              .arg(name, first->objectName())
                              .arg(messages.questions().size());
        }
        closeAll();
    }
    EXPECT_GE(screens, 100);
    EXPECT_GE(typedInto, 30);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Stock taking stores each count as it is typed; counts not posted yet are
// asked about before the screen closes ("Tidak" on Enter keeps it), and a
// count read two ways or below zero is refused where it is typed.
TEST_F(TypedData, StockTakingAsksWhileCountsAreNotPosted) {
    QPointer<QWidget> screen = openScreen(QStringLiteral("Penyesuaian"));
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    QLineEdit* count = screen->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(count->isVisible());
    for (const char* wrong : {"1.920", "-5"}) {
        messages.clear();
        typeInto(count, QString::fromLatin1(wrong));
        QTest::keyClick(count, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(refused(QString::fromLatin1(wrong))) << wrong;
    }
    typeInto(count, QStringLiteral("1920"));
    QTest::keyClick(count, Qt::Key_Return);
    QApplication::processEvents();
    messages.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(messages.questions().size(), 1U);
    EXPECT_EQ(firstOf(messages.questionButtons()), AskButtons::YesNoDefaultNo);
    EXPECT_TRUE(screen && screen->isVisible());
}

}  // namespace
