#pragma once
// Screens tests: the windows a test left open, and closing them all.
#include "platform/messages.h"

#include <QApplication>
#include <QWidget>

#include <vector>

namespace bx::test {

// The visible top-level windows of one kind.
template <typename T>
std::vector<T*> openWindows() {
    std::vector<T*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) out.push_back(t);
    return out;
}

// After a screens test: every window still open is closed (a question on the
// way answered "Ya") and deleted.
inline void closeOpenWindows(MessageRecorder& messages) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) {
            messages.answerNext(Answer::Yes);
            w->close();
        }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace bx::test
