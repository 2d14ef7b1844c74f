#include "platform/ui/close_guard.h"

#include "platform/messages.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWidget>

namespace bx {
namespace {

const char* const kAgreed = "bxDropAgreed";

class CloseGuard : public QObject {
public:
    CloseGuard(QWidget* screen, std::function<bool()> unsaved)
        : QObject(screen), m_screen(screen), m_unsaved(std::move(unsaved)) {}

    bool mayDrop() {
        if (m_screen->property(kAgreed).toBool() || !m_unsaved || !m_unsaved()) return true;
        if (!mayDropLines(true, unsavedLinesQuestion())) return false;
        m_screen->setProperty(kAgreed, true);
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_screen) return false;
        if (event->type() == QEvent::Close) {
            if (mayDrop()) {
                return false;
            }
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::Show) {
            // Shown again (a screen kept and reopened): asked afresh.
            m_screen->setProperty(kAgreed, false);
        } else if (event->type() == QEvent::KeyPress) {
            // Escape no box, list or grid of the screen took closes it.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                m_screen->close();
                return true;
            }
        }
        return false;
    }

private:
    QWidget* m_screen;
    std::function<bool()> m_unsaved;
};

CloseGuard* guardOf(QWidget* screen) {
    for (QObject* child : screen->children())
        if (auto* g = dynamic_cast<CloseGuard*>(child)) return g;
    return nullptr;
}

}  // namespace

QString unsavedLinesQuestion() {
    return QStringLiteral("Transaksi ini belum disimpan, baris yang sudah diisi akan hilang.\r\nTetap keluar ?");
}

QString newDocumentQuestion() { return QStringLiteral("Data yang belum disimpan akan hilang. Lanjutkan ?"); }

bool mayDropLines(bool unsaved, const QString& question) {
    return !unsaved || ask(question, QStringLiteral("Konfirmasi")) == Answer::Yes;
}

void guardUnsavedLines(QWidget* screen, std::function<bool()> unsaved) {
    screen->installEventFilter(new CloseGuard(screen, std::move(unsaved)));
}

bool mayDropUnsaved(QWidget* screen) {
    CloseGuard* guard = screen ? guardOf(screen) : nullptr;
    return !guard || guard->mayDrop();
}

}  // namespace bx
