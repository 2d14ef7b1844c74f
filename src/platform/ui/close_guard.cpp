#include "platform/ui/close_guard.h"

#include "platform/messages.h"
#include "platform/ui/line_grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace bx {
namespace {

// The line grids in `part`: `part` itself when it is one (an action that
// replaces only a document's lines asks about the grid alone).
QList<LineGrid*> gridsIn(const QWidget* part) {
    QList<LineGrid*> grids = part->findChildren<LineGrid*>();
    if (auto* grid = qobject_cast<LineGrid*>(const_cast<QWidget*>(part))) grids.prepend(grid);
    return grids;
}

const char* const kAgreed = "bxDropAgreed";
const char* const kWatched = "bxTypedWatched";
const char* const kNotData = "bxNotTypedData";

// Whether a change of `control` on `screen` now is the user's: the control
// (or a box in it) has the keys, its list or calendar is open, or the keys
// are in another window (a picker, a dialog the screen opened) whose choice
// the screen is taking.
bool engaged(QWidget* control, const QWidget* screen) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == control || control->isAncestorOf(focus))) return true;
    if (focus && focus != screen && !screen->isAncestorOf(focus)) {
        if (focus->window() != screen->window()) return true;
        for (QWidget* w = focus; w; w = w->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(w)) return true;
    }
    if (auto* choice = qobject_cast<QComboBox*>(control); choice && choice->view() && choice->view()->isVisible())
        return true;
    if (auto* date = qobject_cast<QDateTimeEdit*>(control);
        date && date->calendarPopup() && date->calendarWidget() && date->calendarWidget()->isVisible())
        return true;
    return false;
}

// What a watched control holds, as a text to compare.
QString heldBy(const QObject* control) {
    if (auto* box = qobject_cast<const QLineEdit*>(control)) return box->text();
    if (auto* lines = qobject_cast<const QPlainTextEdit*>(control)) return lines->toPlainText();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(control)) return spin->text();
    if (auto* tick = qobject_cast<const QCheckBox*>(control)) return QString::number(tick->checkState());
    if (auto* choice = qobject_cast<const QComboBox*>(control))
        return QString::number(choice->currentIndex()) + QLatin1Char('|') + choice->currentText();
    return {};
}

bool notData(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (w->property(kNotData).toBool()) return true;
        if (w->isWindow()) break;
    }
    return false;
}

class CloseGuard : public QObject {
public:
    explicit CloseGuard(QWidget* screen) : QObject(screen), m_screen(screen) {}

    void setUnsaved(std::function<bool()> unsaved, bool lines) {
        m_unsaved = std::move(unsaved);
        m_unsavedLines = lines;
    }
    void setScreenFirst(bool first) { m_screenFirst = first; }

    // Follows what the user types, ticks and chooses in the screen from now on.
    void trackTyped() {
        if (m_tracking) return;
        m_tracking = true;
        // A screen guarded while it is already shown has nothing of its own
        // to fill in any more.
        m_settled = m_screen->isVisible();
        markClean();
    }

    // What every control holds now is what closing may drop without a word.
    void markClean() {
        m_typed.clear();
        m_clean.clear();
        watchNew();
        for (const QPointer<QWidget>& control : m_watched)
            if (control) m_clean.insert(control.data(), heldBy(control));
    }

    // Whether `part` (the screen, or a frame of it) holds something closing
    // would drop: the screen's own test (for the whole screen), unsaved
    // lines of a grid in it, or a box in it the user changed.
    // What the controls a replacing action keeps or fills itself hold is
    // left out.
    bool holdsUnsaved(const QWidget* part = nullptr, const QList<QWidget*>& kept = {}) const {
        if (!part) part = m_screen;
        if (holdsUnsavedLines(part)) return true;
        if (!m_tracking) return false;
        for (const QPointer<QWidget>& control : m_typed) {
            if (!control || readOnly(control) || (part != m_screen && !part->isAncestorOf(control))) continue;
            if (std::any_of(kept.cbegin(), kept.cend(), [&control](const QWidget* keptOne) {
                    return keptOne == control || keptOne->isAncestorOf(control);
                }))
                continue;
            if (heldBy(control) != m_clean.value(control.data())) return true;
        }
        return false;
    }
    // Unsaved lines in `part`: a line grid's, or (for the whole screen) the
    // screen's own test, which is about lines where the screen said so
    // (guardUnsavedLines) and about its own data otherwise.
    bool holdsUnsavedLines(const QWidget* part, bool ownTestToo = true) const {
        if (part == m_screen && ownTestToo && m_unsaved && m_unsaved()) return true;
        if (!m_tracking) return false;
        for (LineGrid* grid : gridsIn(part))
            if (grid->hasUnsavedLines()) return true;
        return false;
    }

    bool mayDrop() {
        if (m_screen->property(kAgreed).toBool() || !holdsUnsaved()) return true;
        // The question names lines only where lines would be lost.
        const bool lines = holdsUnsavedLines(m_screen, m_unsavedLines);
        if (!mayDropLines(true, lines ? unsavedLinesQuestion() : unsavedDataQuestion())) return false;
        m_screen->setProperty(kAgreed, true);
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_screen) return false;
        if (event->type() == QEvent::Close) {
            if (mayDrop()) return false;
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::Show) {
            // Shown again (a screen kept and reopened): asked afresh.
            m_screen->setProperty(kAgreed, false);
            if (m_tracking) watchNew();
            // What the screen fills in as it opens (its number, today's date,
            // a discount, in its constructor, as it is shown or in the steps
            // it posts for then) is its clean state, wherever the keys are
            // meanwhile: the user types into it only once these have run.
            if (!m_settled && !m_settling) {
                m_settling = true;
                QTimer::singleShot(0, this, [this] { m_settled = true; });
            }
        } else if (event->type() == QEvent::KeyPress) {
            // Escape no box, list or grid of the screen took closes it.
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                if (m_screenFirst) {
                    // A screen with a use of its own for Escape (a dialog's
                    // reject, a search it cancels) keeps it.
                    key->accept();
                    static_cast<QObject*>(m_screen)->event(key);
                    if (key->isAccepted()) return true;
                }
                m_screen->close();
                key->accept();
                return true;
            }
        }
        return false;
    }

private:
    static bool readOnly(const QWidget* control) {
        if (auto* box = qobject_cast<const QLineEdit*>(control)) return box->isReadOnly();
        if (auto* lines = qobject_cast<const QPlainTextEdit*>(control)) return lines->isReadOnly();
        if (auto* spin = qobject_cast<const QAbstractSpinBox*>(control)) return spin->isReadOnly();
        return false;
    }

    // The user changed `control`: what it held before is kept to compare.
    // Before the screen has settled nothing is the user's.
    void typed(QWidget* control) {
        if (!m_settled)
            filled(control);
        else if (!m_typed.contains(control))
            m_typed.append(control);
    }
    // The screen changed `control` itself: while the user has not changed it,
    // that is what it holds when clean (a number or a date filled in, a
    // record shown).
    void filled(QWidget* control) {
        if (!m_typed.contains(control)) m_clean.insert(control, heldBy(control));
    }

    // Watches the controls of the screen not watched yet (a control added
    // after the screen was built is watched from its next clean state).
    void watchNew() {
        const auto fresh = [this](QWidget* control) {
            if (control->property(kWatched).toBool() || notData(control)) return false;
            control->setProperty(kWatched, true);
            m_watched.append(control);
            m_clean.insert(control, heldBy(control));
            return true;
        };
        for (QLineEdit* box : m_screen->findChildren<QLineEdit*>()) {
            // The box of a date or number box: the date box is watched.
            if (qobject_cast<QAbstractSpinBox*>(box->parentWidget()) || !fresh(box)) continue;
            connect(box, &QLineEdit::textEdited, this, [this, box] { typed(box); });
            connect(box, &QLineEdit::textChanged, this, [this, box] {
                if (!box->hasFocus() && engaged(box, m_screen))
                    typed(box);  // what a picker put in
                else
                    filled(box);
            });
        }
        // A date or a number set by its keys, its arrows or its calendar.
        for (QAbstractSpinBox* spin : m_screen->findChildren<QAbstractSpinBox*>()) {
            if (!fresh(spin)) continue;
            const auto changed = [this, spin] {
                if (engaged(spin, m_screen))
                    typed(spin);
                else
                    filled(spin);
            };
            if (auto* date = qobject_cast<QDateTimeEdit*>(spin))
                connect(date, &QDateTimeEdit::dateTimeChanged, this, changed);
            else if (auto* whole = qobject_cast<QSpinBox*>(spin))
                connect(whole, &QSpinBox::textChanged, this, changed);
            else if (auto* number = qobject_cast<QDoubleSpinBox*>(spin))
                connect(number, &QDoubleSpinBox::textChanged, this, changed);
        }
        // A text of several lines (an address) is typed into where it has the focus.
        for (QPlainTextEdit* box : m_screen->findChildren<QPlainTextEdit*>()) {
            if (!fresh(box)) continue;
            connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
                if (engaged(box, m_screen))
                    typed(box);
                else
                    filled(box);
            });
        }
        for (QCheckBox* tick : m_screen->findChildren<QCheckBox*>()) {
            if (!fresh(tick)) continue;
            connect(tick, &QCheckBox::toggled, this, [this, tick] {
                if (engaged(tick, m_screen))
                    typed(tick);
                else
                    filled(tick);
            });
        }
        for (QComboBox* choice : m_screen->findChildren<QComboBox*>()) {
            if (!fresh(choice)) continue;
            connect(choice, &QComboBox::currentIndexChanged, this, [this, choice] {
                if (engaged(choice, m_screen))
                    typed(choice);
                else
                    filled(choice);
            });
        }
    }

    QWidget* m_screen;
    std::function<bool()> m_unsaved;
    bool m_unsavedLines = false;  // m_unsaved answers for lines of the screen
    bool m_screenFirst = false;
    bool m_tracking = false;
    bool m_settling = false;                 // shown: the fills it posted for its opening run first
    bool m_settled = false;                  // opened and filled: from now on changes may be the user's
    QList<QPointer<QWidget>> m_watched;      // every box, tick and choice followed
    QList<QPointer<QWidget>> m_typed;        // those the user changed since clean
    QHash<const QObject*, QString> m_clean;  // what each held when clean
};

CloseGuard* guardOf(QWidget* screen) {
    for (QObject* child : screen->children())
        if (auto* g = dynamic_cast<CloseGuard*>(child)) return g;
    return nullptr;
}

CloseGuard* ensureGuard(QWidget* screen) {
    if (CloseGuard* g = guardOf(screen)) return g;
    auto* g = new CloseGuard(screen);
    screen->installEventFilter(g);
    return g;
}

}  // namespace

QString unsavedLinesQuestion() {
    return QStringLiteral("Transaksi ini belum disimpan, baris yang sudah diisi akan hilang.\r\nTetap keluar ?");
}

QString unsavedDataQuestion() {
    return QStringLiteral("Data yang sudah diisi belum disimpan dan akan hilang.\r\nTetap keluar ?");
}

QString newDocumentQuestion() { return QStringLiteral("Data yang belum disimpan akan hilang. Lanjutkan ?"); }

bool mayDropLines(bool unsaved, const QString& question) {
    return !unsaved || askDestructive(question, QStringLiteral("Konfirmasi"));
}

void guardUnsavedLines(QWidget* screen, std::function<bool()> unsaved) {
    CloseGuard* g = ensureGuard(screen);
    g->setUnsaved(std::move(unsaved), true);
    g->setScreenFirst(false);
    g->trackTyped();
}

QWidget* guardTypedData(QWidget* screen, std::function<bool()> unsaved) {
    CloseGuard* g = ensureGuard(screen);
    if (unsaved) g->setUnsaved(std::move(unsaved), false);
    g->trackTyped();
    return screen;
}

void markTypedClean(QWidget* screen) {
    // Called from a frame inside the screen too: the nearest guarded one.
    for (QWidget* w = screen; w; w = w->parentWidget())
        if (CloseGuard* g = guardOf(w)) {
            g->markClean();
            // What the screen still fills in the same step (the first line
            // shown, the focus put in place) belongs to the clean state too.
            QTimer::singleShot(0, g, [g] { g->markClean(); });
            return;
        }
}

void notTypedData(QWidget* control) { control->setProperty(kNotData, true); }

void keptForNextDocument(QWidget* box) { box->setProperty("bxKeptForNextDocument", true); }
bool isKeptForNextDocument(const QWidget* box) { return box->property("bxKeptForNextDocument").toBool(); }

void escapeCloses(QWidget* screen) {
    if (guardOf(screen)) return;
    ensureGuard(screen)->setScreenFirst(true);
}

bool mayStartAfresh(QWidget* part, const QString& question) { return mayReplaceTyped(part, {}, question); }

bool mayReplaceTyped(QWidget* part, const QList<QWidget*>& kept, const QString& question) {
    for (QWidget* w = part; w; w = w->parentWidget())
        if (CloseGuard* g = guardOf(w)) return mayDropLines(g->holdsUnsaved(part, kept), question);
    bool lines = false;
    for (LineGrid* grid : gridsIn(part)) lines = lines || grid->hasUnsavedLines();
    return mayDropLines(lines, question);
}

namespace {
// What a button wired by replacesTyped replaces, kept on the button.
class ReplacingLink : public QObject {
public:
    ReplacingLink(QAbstractButton* trigger, QWidget* replaced, const QList<QWidget*>& left)
        : QObject(trigger), part(replaced) {
        for (QWidget* keptOne : left) kept << keptOne;
    }
    QPointer<QWidget> part;
    QList<QPointer<QWidget>> kept;

    QList<QWidget*> keptNow() const {
        QList<QWidget*> out;
        for (const QPointer<QWidget>& keptOne : kept)
            if (keptOne) out << keptOne.data();
        return out;
    }
};

ReplacingLink* linkOf(const QAbstractButton* trigger) {
    for (QObject* child : trigger->children())
        if (auto* link = dynamic_cast<ReplacingLink*>(child)) return link;
    return nullptr;
}
}  // namespace

void replacesTyped(QAbstractButton* trigger, QWidget* part, std::function<void()> replace,
                   const QList<QWidget*>& kept) {
    auto* link = new ReplacingLink(trigger, part, kept);
    QObject::connect(trigger, &QAbstractButton::clicked, link, [link, trigger, replace = std::move(replace)](bool on) {
        // A tick replaces as it is ticked; unticked, it replaces nothing.
        if (trigger->isCheckable() && !on) return;
        if (link->part && mayReplaceTyped(link->part, link->keptNow()))
            replace();
        else if (trigger->isCheckable())
            trigger->setChecked(false);  // "Tidak": as it was
    });
}

std::vector<ReplacingTrigger> replacingTriggers(QWidget* screen) {
    std::vector<ReplacingTrigger> out;
    for (QAbstractButton* button : screen->findChildren<QAbstractButton*>())
        if (const ReplacingLink* link = linkOf(button); link && link->part)
            out.push_back({button, link->part, link->keptNow()});
    return out;
}

bool mayDropUnsaved(QWidget* screen) {
    CloseGuard* guard = screen ? guardOf(screen) : nullptr;
    return !guard || guard->mayDrop();
}

}  // namespace bx
