/*
 * Builds the parts of a document frame and wires their keys. Key handling rests on EventHook, a
 * QObject child of the widget it watches whose filter hands each event to a stored function;
 * selectOnFocus, openRowsByKeys, opensByKey, activatesOnEnter and keysComeBackTo all attach one,
 * and dropEventHooks finds them all again by their shared object name. Widgets that handle Enter
 * themselves get the property "bxOwnEnter". The layout helpers make widgets under the caller's
 * objectNames and return plain structs of pointers for the screen to keep.
 */
#include "platform/ui/frame_blocks.h"

#include "platform/format.h"
#include "platform/ui/date_box.h"

#include "platform/ui/enter_as_tab.h"
#include "platform/ui/widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace bx {

namespace {
// The one name every EventHook carries: dropEventHooks finds hooks only by it.
const QString kEventHookName = QStringLiteral("bxEventHook");
}  // namespace

// ---------------------------------------------------------------- key handling

EventHook::EventHook(QWidget* target, Fn fn) : QObject(target), m_fn(std::move(fn)) {
    // Parented to the target, so the hook is deleted with it.
    setObjectName(kEventHookName);
    target->installEventFilter(this);
}

// Each hook watches only its own target, so the watched object is ignored; true stops the event
// before the widget sees it.
bool EventHook::eventFilter(QObject*, QEvent* event) { return m_fn(event); }

void dropEventHooks(QWidget* screen) {
    // findChildren searches all descendants, not only direct children; a deleted hook's filter is
    // removed from its target by Qt.
    for (QObject* hook : screen->findChildren<QObject*>(kEventHookName)) delete hook;
}

bool isEnterKey(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

void tabOn(QWidget* w) {
    // Sent at once rather than posted, so it is handled before tabOn returns.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &tab);
}

void selectOnFocus(QLineEdit* edit) {
    new EventHook(edit, [edit](QEvent* e) {
        // The select is deferred a turn of the event loop, so it runs after the focus change, and
        // the click that caused it, have been handled; false lets the box take the focus as usual.
        if (e->type() == QEvent::FocusIn) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        return false;
    });
}

void openRowsByKeys(QAbstractItemView* grid, std::function<void(int row)> open) {
    grid->setFocusPolicy(Qt::StrongFocus);
    // Tab is not used inside the grid, so it leaves the grid; one selected whole row keeps the
    // current row the visible one.
    grid->setTabKeyNavigation(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Enter is the grid's own, not the screen's Enter-as-Tab.
    grid->setProperty("bxOwnEnter", true);
    new EventHook(grid, [grid, open = std::move(open)](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        // The keypad's Enter carries KeypadModifier, so that flag is masked out; Shift+Return, for
        // one, passes on untouched.
        if (!isEnterKey(key) || (key->modifiers() & ~Qt::KeypadModifier)) return false;
        if (grid->currentIndex().isValid()) open(grid->currentIndex().row());
        // Swallowed even with no current row, so Enter on a grid never acts as Tab.
        return true;
    });
}

void bringToFront(QWidget* window, QWidget* focus) {
    if (!window) return;
    // QPointer copies: a window or focus widget deleted before the deferred call makes it do
    // nothing (window) or skip the focus.
    QTimer::singleShot(0, window, [w = QPointer<QWidget>(window), f = QPointer<QWidget>(focus)] {
        if (!w) return;
        // A window hosted in an MDI area is activated within its area rather than as a top-level
        // window.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
            sub->raise();
        } else {
            w->raise();
            w->activateWindow();
        }
        if (f) f->setFocus();
    });
}

void chainTabs(std::initializer_list<QWidget*> order) {
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        // The first widget has no predecessor; a list of one or none sets nothing.
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

bool entryStep(const QString& failure, const std::function<void()>& step, MessageIcon icon) {
    // Only exceptions derived from std::exception are caught; any other one leaves entryStep.
    try {
        step();
        return true;
    } catch (const std::exception&) {
        if (!failure.isEmpty()) showMessage(failure, QString(), icon);
        return false;
    }
}

// ---------------------------------------------------------------- the frame

CoveredBody coverFrame(QWidget* frame, const char* coverName) {
    auto* outer = new QVBoxLayout(frame);
    CoveredBody c{};
    c.cover = group(frame, coverName, QStringLiteral("Pembatasan hak akses"));
    outer->addWidget(c.cover);
    c.body = new QWidget(frame);
    // Stretch 1: the body takes all spare height, the cover keeps its own.
    outer->addWidget(c.body, 1);
    c.layout = new QVBoxLayout(c.body);
    c.layout->setContentsMargins(0, 0, 0, 0);
    return c;
}

HeadRows addHeadRows(QWidget* body, const HeadRowNames& n) {
    HeadRows h{};
    h.grid = new QGridLayout;
    h.nomor = n.nomorReadOnly ? box(body, n.nomor, true) : box(body, n.nomor);
    h.date = datePicker(body, n.date);
    h.dateText = box(body, n.dateText);
    followDateUnseen(h.date, h.dateText);
    // When both `kode` and `ref` are named, the party row wins and `ref` is never made.
    if (n.kode) {
        h.kode = n.kodeReadOnly ? box(body, n.kode, true) : box(body, n.kode);
        if (n.kodeWidth > 0) h.kode->setMaximumWidth(n.kodeWidth);
        h.nama = box(body, n.nama, true);
        h.pick = button(body, n.pick, n.pickCaption);
        h.pick->setMaximumWidth(n.pickWidth);
    } else if (n.ref) {
        h.ref = box(body, n.ref, n.refText);
    }
    h.ket = box(body, n.ket, n.ketText);
    h.grid->addWidget(label(body, nullptr, n.nomorCaption), 0, 0);
    h.grid->addWidget(h.nomor, 0, 1);
    h.grid->addWidget(label(body, nullptr, QStringLiteral("Tanggal")), 0, 2);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(h.dateText);
    dateRow->addWidget(h.date);
    h.grid->addLayout(dateRow, 0, 3);
    if (h.kode) {
        h.grid->addWidget(label(body, nullptr, n.partyCaption), 1, 0);
        h.partyRow = new QHBoxLayout;
        h.partyRow->addWidget(h.kode);
        h.partyRow->addWidget(h.pick);
        h.partyRow->addWidget(h.nama, 1);
        // The party row spans grid columns 1 to 3 of row 1.
        h.grid->addLayout(h.partyRow, 1, 1, 1, 3);
    } else if (h.ref) {
        h.grid->addWidget(label(body, nullptr, n.refCaption), 1, 0);
        h.grid->addWidget(h.ref, 1, 1);
    }
    h.grid->addWidget(label(body, nullptr, QStringLiteral("Keterangan")), 2, n.ketColumn);
    // With ketColumn 0 and ketColumns 3 the caption is in column 0 and the box spans 1 to 3; with
    // 2 and 1 the caption is in column 2 and the box in column 3.
    h.grid->addWidget(h.ket, 2, n.ketColumn + 1, 1, n.ketColumns);
    // Tab as the rows read: the party's picker between its code and its name.
    if (h.kode) {
        // The name is made before the picker, so Tab would otherwise go code, name, picker.
        QWidget::setTabOrder(h.kode, h.pick);
        QWidget::setTabOrder(h.pick, h.nama);
    }
    return h;
}

PaymentOptions paymentOptions(QWidget* parent, const PaymentOptionNames& n, Qt::Orientation orientation) {
    PaymentOptions p{};
    if (n.boxed) {
        p.group = group(parent, n.group, n.caption);
    } else {
        p.group = new QWidget(parent);
        p.group->setObjectName(QLatin1String(n.group));
    }
    QBoxLayout* layout = orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(p.group))
                                                     : static_cast<QBoxLayout*>(new QHBoxLayout(p.group));
    if (!n.boxed) layout->setContentsMargins(0, 0, 0, 0);
    p.kas = option(p.group, n.kas, QStringLiteral("Kas"));
    p.bank = option(p.group, n.bank, QStringLiteral("Bank"));
    p.bg = option(p.group, n.bg, QStringLiteral("BG"));
    for (QRadioButton* r : {p.kas, p.bank, p.bg}) layout->addWidget(r);
    // Kas is not among the opening options, so the arrows click it; Bank and BG are only checked.
    opensByKey({p.kas, p.bank, p.bg}, {p.bank, p.bg});
    return p;
}

namespace {

// `chooser` just opened a window (the picker or dialog that now has the
// keys): when that window goes, the keys come back to the screen where it
// left them (the choice, or the box the window's hand-back chose).
void keysComeBackTo(QWidget* chooser) {
    // Deferred a turn so the window the choice opened has taken the focus; nothing is done when
    // either screen is missing, or the focus is still on the chooser's screen or inside it.
    QTimer::singleShot(0, chooser, [chooser] {
        QWidget* owner = screenOf(chooser);
        QWidget* opened = screenOf(QApplication::focusWidget());
        if (!owner || !opened || opened == owner || owner->isAncestorOf(opened)) return;
        // The hook never swallows an event and lives as long as the opened window, so it acts at
        // each of its Hides while the owner exists.
        new EventHook(opened, [owner = QPointer<QWidget>(owner)](QEvent* event) {
            if (event->type() != QEvent::Hide || !owner) return false;
            // Read at Hide: the owner's last focused widget, which may be the choice or a box the
            // window's hand-back focused.
            QPointer<QWidget> back = owner->focusWidget();
            // Deferred once more, after the hiding window's own focus changes.
            QTimer::singleShot(0, owner, [owner, back] {
                if (!back || !back->isVisible() || !back->isEnabled()) return;
                // An owner in an MDI sub-window that is no longer the active one is left alone:
                // the user is on another screen.
                if (auto* sub = qobject_cast<QMdiSubWindow*>(owner->parentWidget()))
                    if (sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub) return;
                back->setFocus();
            });
            return false;
        });
    });
}

}  // namespace

void opensByKey(const std::vector<QRadioButton*>& options, const std::vector<QRadioButton*>& opening) {
    const auto opens = [opening](QRadioButton* r) {
        return std::find(opening.begin(), opening.end(), r) != opening.end();
    };
    for (QRadioButton* option : options) {
        // Enter on an option that opens a window opens it; Enter elsewhere moves on.
        if (opens(option)) option->setProperty("bxOwnEnter", true);
        new EventHook(option, [option, options, opens](QEvent* event) {
            if (event->type() != QEvent::KeyPress) return false;
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() & ~Qt::KeypadModifier) return false;
            if (isEnterKey(key) || (key->key() == Qt::Key_Space && opens(option))) {
                // Enter on an option that opens nothing returns false, so Enter-as-Tab moves on;
                // Space on it falls through to the arrow check and on to Qt.
                if (!opens(option)) return false;
                option->click();
                keysComeBackTo(option);
                return true;
            }
            int step = 0;
            if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right) step = 1;
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left) step = -1;
            if (step == 0) return false;
            // From Kas (0) with Down the search tries Bank (1), then BG (2) when Bank is hidden or
            // disabled; at either end the loop does not run.
            auto at = std::find(options.begin(), options.end(), option) - options.begin();
            for (at += step; at >= 0 && at < static_cast<std::ptrdiff_t>(options.size()); at += step) {
                QRadioButton* next = options[static_cast<size_t>(at)];
                if (!next->isVisible() || !next->isEnabled()) continue;
                next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                if (opens(next))
                    next->setChecked(true);
                else
                    next->click();
                break;
            }
            // Swallowed in every case, so Qt's own arrow moves between radio buttons never run.
            return true;  // at either end the choice stays
        });
    }
}

void showChosenKind(QComboBox* combo, const std::vector<QRadioButton*>& options) {
    for (QRadioButton* option : options)
        QObject::connect(option, &QRadioButton::toggled, combo, [combo, option](bool on) {
            // Ticks off and options not visible within their window leave the box alone.
            if (!on || !option->isVisibleTo(option->window())) return;
            // The mnemonic's '&' is dropped: "&Bank" is looked up as "Bank"; setCurrentIndex
            // changes the box without emitting `activated`.
            const int at = combo->findText(QString(option->text()).remove(QLatin1Char('&')));
            if (at >= 0 && at != combo->currentIndex()) combo->setCurrentIndex(at);
        });
}

void activatesOnEnter(QComboBox* combo) {
    combo->setProperty("bxOwnEnter", true);
    new EventHook(combo, [combo](QEvent* event) {
        // The wheel is swallowed, so scrolling over the box never changes its choice.
        if (event->type() == QEvent::Wheel) return true;
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is allowed so that a capital letter typed counts as its letter.
        if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return false;
        const int count = combo->count();
        const int at = combo->currentIndex();
        if (isEnterKey(key)) {
            // Both activation signals are emitted for the current item, changed or not.
            emit combo->activated(at);
            emit combo->textActivated(combo->currentText());
            keysComeBackTo(combo);
            return true;
        }
        int next = -1;
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Left:
            // Clamped: Up on item 0 gives 0, equal to the current index, so nothing changes.
            case Qt::Key_PageUp: next = std::max(at - 1, 0); break;
            case Qt::Key_Down:
            case Qt::Key_Right:
            case Qt::Key_PageDown: next = std::min(at + 1, count - 1); break;
            case Qt::Key_Home: next = 0; break;
            case Qt::Key_End: next = count - 1; break;
            default: {
                const QString typed = key->text();
                if (typed.size() != 1 || !typed.front().isLetterOrNumber()) return false;
                // The search starts after the current item and wraps: with 3 items and item 1
                // current it tries 2, 0, then 1, so repeating a letter cycles among the items it
                // starts.
                for (int step = 1; step <= count && next < 0; ++step) {
                    const int i = (at + step) % count;
                    if (combo->itemText(i).startsWith(typed, Qt::CaseInsensitive)) next = i;
                }
                // A letter no item starts with is swallowed; with no items the loop does not run.
                if (next < 0) return true;
            }
        }
        if (next >= 0 && next != at) combo->setCurrentIndex(next);
        return true;
    });
}

// ---------------------------------------------------------------- totals

TotalsBlock addTotalsBlock(QWidget* parent, QGridLayout* grid, const std::vector<std::vector<TotalsRow>>& columns,
                           RatePlace place, int rateWidth) {
    TotalsBlock t;
    t.grid = grid ? grid : new QGridLayout;
    int first = 0;  // the grid column the block's column starts at
    for (const std::vector<TotalsRow>& column : columns) {
        bool rates = false;
        // A column has rates when any of its rows names a rate box; rows without one leave those
        // cells empty.
        for (const TotalsRow& row : column) rates = rates || row.rateBox;
        // Caption, amount; with rates also the rate and its "%".
        const int amountAt = first + (rates && place == RatePlace::BeforeAmount ? 3 : 1);
        const int rateAt = place == RatePlace::BeforeAmount ? first + 1 : amountAt + 1;
        for (int r = 0; r < static_cast<int>(column.size()); ++r) {
            const TotalsRow& row = column[static_cast<size_t>(r)];
            QLineEdit* amount = amountBox(parent, row.box, row.readOnly);
            QLineEdit* rate = nullptr;
            QLabel* percent = nullptr;
            if (row.rateBox) {
                rate = box(parent, row.rateBox, true);
                rate->setMaximumWidth(rateWidth);
                percent = label(parent, row.percentName, QStringLiteral("%"));
            }
            QLabel* caption = label(parent, row.captionName, row.caption);
            t.grid->addWidget(caption, r, first);
            if (rate) {
                t.grid->addWidget(rate, r, rateAt);
                t.grid->addWidget(percent, r, rateAt + 1);
            }
            t.grid->addWidget(amount, r, amountAt);
            t.amounts.push_back(amount);
            if (row.amount) *row.amount = amount;
            if (row.captionLabel) *row.captionLabel = caption;
            if (row.rate) *row.rate = rate;
            if (row.percent) *row.percent = percent;
        }
        // Two columns, the first with rates and the second without, give caption 0, rate 1, "%" 2,
        // amount 3, then caption 4, amount 5.
        first += rates ? 4 : 2;
    }
    return t;
}

TotalsBlock totalsGroup(QWidget* parent, const char* name, const QString& caption,
                        const std::vector<std::vector<TotalsRow>>& columns, RatePlace place, int rateWidth) {
    QGroupBox* g = group(parent, name, caption);
    // The new grid is the group's layout.
    TotalsBlock t = addTotalsBlock(g, new QGridLayout(g), columns, place, rateWidth);
    t.group = g;
    return t;
}

void showRate(QLineEdit* rate, QLabel* percent, const QString& text) {
    rate->setText(text);
    // Only the exact text "0" hides; "0.00" or an empty text shows the box. The text is set even
    // while hidden.
    const bool shown = text != QLatin1String("0");
    rate->setVisible(shown);
    if (percent) percent->setVisible(shown);
}

QLabel* rateFigureLabel(QWidget* parent, const char* name) {
    QLabel* figure = label(parent, name, QString());
    figure->setStyleSheet(QStringLiteral("color: #b00000;"));
    figure->setVisible(false);
    return figure;
}

void showRateFigure(QLabel* figure, std::optional<double> byRate) {
    if (!figure) return;
    figure->setText(byRate ? QStringLiteral("Tarif: %1").arg(formatStandard(*byRate)) : QString());
    // Without a figure the text is emptied and the label hidden.
    figure->setVisible(byRate.has_value());
}

}  // namespace bx
