#pragma once
// Opening a file with the desktop's default program (an exported workbook, a
// saved PDF), or a web page with the browser. The program installs a handler
// at start-up (platform/ui: installDesktopLauncher); tests install
// LaunchRecorder and look at what would have been opened.
#include <QString>
#include <QStringList>
#include <functional>

namespace bx {

using LaunchHandler = std::function<bool(const QString& path)>;

// Replaces the handler (an empty one: nothing is opened, openWithDesktop returns false).
void setLaunchHandler(LaunchHandler handler);
// Asks the desktop to open `path`; false when it could not.
bool openWithDesktop(const QString& path);
// Asks the desktop's web browser to open the address `url` (http or https);
// false when no browser could be started. Goes through the same handler.
bool openWebPage(const QString& url);

// Test seam: records every request while alive and answers `result`.
class LaunchRecorder {
public:
    explicit LaunchRecorder(bool result = true);
    ~LaunchRecorder();
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;
    const QStringList& opened() const { return m_opened; }

private:
    QStringList m_opened;
    LaunchHandler m_previous;
};

}  // namespace bx
