#pragma once
// After a screens test: every window still open is closed (a question on the
// way answered "Ya") and deleted.
#include "platform/messages.h"

#include <QApplication>
#include <QWidget>

namespace bx::test {

inline void closeOpenWindows(MessageRecorder& messages) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) {
            messages.answerNext(Answer::Yes);
            w->close();
        }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace bx::test
