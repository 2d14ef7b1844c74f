#include "platform/ui/desktop_launch.h"

#include "platform/launch.h"

#include <QDesktopServices>
#include <QUrl>

namespace bx {

void installDesktopLauncher() {
    setLaunchHandler([](const QString& path) {
        // Web addresses go to the browser; everything else is a file.
        const QUrl web(path, QUrl::StrictMode);
        const bool isWeb =
            web.isValid() && (web.scheme() == QLatin1String("http") || web.scheme() == QLatin1String("https"));
        return QDesktopServices::openUrl(isWeb ? web : QUrl::fromLocalFile(path));
    });
}

}  // namespace bx
