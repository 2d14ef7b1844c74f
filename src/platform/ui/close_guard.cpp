#include "platform/ui/close_guard.h"

#include "platform/messages.h"
#include "platform/ui/line_grid.h"

#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

namespace bx {
namespace {

const char* const kAgreed = "bxDropAgreed";

class CloseGuard : public QObject {
public:
    explicit CloseGuard(QWidget* screen) : QObject(screen), m_screen(screen) {}

    void setUnsaved(std::function<bool()> unsaved) { m_unsaved = std::move(unsaved); }
    void setScreenFirst(bool first) { m_screenFirst = first; }

    // Follows what the user types into the screen's boxes from now on.
    void trackTyped() {
        if (m_tracking) return;
        m_tracking = true;
        for (QLineEdit* box : m_screen->findChildren<QLineEdit*>())
            connect(box, &QLineEdit::textEdited, this, [this, box = QPointer<QLineEdit>(box)] {
                if (box && !m_typed.contains(box)) m_typed.append(box);
            });
        // A text of several lines (an address) is typed into where it has the focus.
        for (QPlainTextEdit* box : m_screen->findChildren<QPlainTextEdit*>())
            connect(box, &QPlainTextEdit::textChanged, this, [this, box = QPointer<QPlainTextEdit>(box)] {
                if (box && box->hasFocus() && !m_typedLines.contains(box)) m_typedLines.append(box);
            });
        markClean();
    }

    void markClean() {
        m_typed.clear();
        m_clean.clear();
        m_typedLines.clear();
        m_cleanLines.clear();
        for (QLineEdit* box : m_screen->findChildren<QLineEdit*>()) m_clean.insert(box, box->text());
        for (QPlainTextEdit* box : m_screen->findChildren<QPlainTextEdit*>())
            m_cleanLines.insert(box, box->toPlainText());
    }

    bool holdsUnsaved() const {
        if (m_unsaved && m_unsaved()) return true;
        if (!m_tracking) return false;
        for (LineGrid* grid : m_screen->findChildren<LineGrid*>())
            if (grid->hasUnsavedLines()) return true;
        for (const QPointer<QLineEdit>& box : m_typed)
            if (box && !box->isReadOnly() && box->text() != m_clean.value(box.data())) return true;
        for (const QPointer<QPlainTextEdit>& box : m_typedLines)
            if (box && !box->isReadOnly() && box->toPlainText() != m_cleanLines.value(box.data())) return true;
        return false;
    }

    bool mayDrop() {
        if (m_screen->property(kAgreed).toBool() || !holdsUnsaved()) return true;
        if (!mayDropLines(true, unsavedLinesQuestion())) return false;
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
    QWidget* m_screen;
    std::function<bool()> m_unsaved;
    bool m_screenFirst = false;
    bool m_tracking = false;
    QList<QPointer<QLineEdit>> m_typed;        // the boxes typed into since clean
    QHash<const QLineEdit*, QString> m_clean;  // what each box held when clean
    QList<QPointer<QPlainTextEdit>> m_typedLines;
    QHash<const QPlainTextEdit*, QString> m_cleanLines;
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

QString newDocumentQuestion() { return QStringLiteral("Data yang belum disimpan akan hilang. Lanjutkan ?"); }

bool mayDropLines(bool unsaved, const QString& question) {
    return !unsaved || ask(question, QStringLiteral("Konfirmasi"), AskButtons::YesNoDefaultNo) == Answer::Yes;
}

void guardUnsavedLines(QWidget* screen, std::function<bool()> unsaved) {
    CloseGuard* g = ensureGuard(screen);
    g->setUnsaved(std::move(unsaved));
    g->setScreenFirst(false);
}

QWidget* guardTypedData(QWidget* screen, std::function<bool()> unsaved) {
    CloseGuard* g = ensureGuard(screen);
    if (unsaved) g->setUnsaved(std::move(unsaved));
    g->trackTyped();
    return screen;
}

void markTypedClean(QWidget* screen) {
    // Called from a frame inside the screen too: the nearest guarded one.
    for (QWidget* w = screen; w; w = w->parentWidget())
        if (CloseGuard* g = guardOf(w)) {
            g->markClean();
            return;
        }
}

void escapeCloses(QWidget* screen) {
    if (guardOf(screen)) return;
    ensureGuard(screen)->setScreenFirst(true);
}

bool mayDropUnsaved(QWidget* screen) {
    CloseGuard* guard = screen ? guardOf(screen) : nullptr;
    return !guard || guard->mayDrop();
}

}  // namespace bx
