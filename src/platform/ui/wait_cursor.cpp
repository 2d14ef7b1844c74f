/*
 * Hooks waiting to a wait override cursor, which is set when waiting starts and restored when it
 * ends. Calls off the GUI thread, or with no application, are ignored.
 */
#include "platform/ui/wait_cursor.h"

#include "platform/waiting.h"

#include <QApplication>
#include <QThread>

namespace bx {

void installWaitCursor() {
    setWaitHook([](bool waiting) {
        if (!qApp || QThread::currentThread() != qApp->thread()) return;
        if (waiting)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

}  // namespace bx
