/*
 * Keeps one process-wide launch handler behind a function-local static. openWithDesktop and
 * openWebPage both call it. LaunchRecorder swaps in a recording handler and puts the previous one
 * back when destroyed.
 */
#include "platform/launch.h"

namespace bx {
namespace {
LaunchHandler& handler() {
    static LaunchHandler h;
    return h;
}
}  // namespace

void setLaunchHandler(LaunchHandler h) { handler() = std::move(h); }

bool openWithDesktop(const QString& path) {
    const LaunchHandler& h = handler();
    return h ? h(path) : false;
}

bool openWebPage(const QString& url) { return openWithDesktop(url); }

LaunchRecorder::LaunchRecorder(bool result) : m_previous(handler()) {
    handler() = [this, result](const QString& path) {
        m_opened << path;
        return result;
    };
}

LaunchRecorder::~LaunchRecorder() { handler() = std::move(m_previous); }

}  // namespace bx
