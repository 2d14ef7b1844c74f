#pragma once
// Opening a file with the desktop's default program (an exported workbook, a
// saved PDF). The program installs a handler at start-up (platform/ui:
// installDesktopLauncher); tests install LaunchRecorder and look at what would
// have been opened.
#include <QString>
#include <QStringList>
#include <functional>

namespace bx {

using LaunchHandler = std::function<bool(const QString& path)>;

// Replaces the handler (an empty one: nothing is opened, openWithDesktop returns false).
void setLaunchHandler(LaunchHandler handler);
// Asks the desktop to open `path`; false when it could not.
bool openWithDesktop(const QString& path);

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
