#include "platform/ui/desktop_launch.h"

#include "platform/launch.h"

#include <QDesktopServices>
#include <QUrl>

namespace bx {

void installDesktopLauncher() {
    setLaunchHandler([](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
}

}  // namespace bx
