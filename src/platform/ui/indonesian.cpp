#include "platform/ui/indonesian.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QTranslator>

namespace bx {
namespace {

// Gives every calendar (a date box's popup included, which Qt makes only when
// it first opens) the Indonesian locale before it is first shown. Only the
// calendar's own locale changes, so no number anywhere is read or shown
// differently.
class CalendarNames : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            auto* calendar = qobject_cast<QCalendarWidget*>(watched);
            if (calendar && calendar->locale() != calendarLocale()) {
                // The week's first day first: changed through the calendar it
                // moves the highlight with the days (a locale change alone
                // would leave it on the cell of the old layout).
                calendar->setFirstDayOfWeek(calendarLocale().firstDayOfWeek());
                calendar->setLocale(calendarLocale());
            }
        }
        return false;
    }
};

}  // namespace

QLocale calendarLocale() { return QLocale(QLocale::Indonesian, QLocale::Indonesia); }

bool installIndonesianQt() {
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    static const QString kName = QStringLiteral("bxIndonesianQt");
    if (auto* installed = app->findChild<QTranslator*>(kName, Qt::FindDirectChildrenOnly))
        return !installed->isEmpty();

    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    app->installEventFilter(new CalendarNames(app));
    auto* translator = new QTranslator(app);
    translator->setObjectName(kName);
    // A translation that does not load leaves Qt's English, nothing worse.
    if (!translator->load(QString::fromLatin1(kQtTranslation))) return false;
    return QCoreApplication::installTranslator(translator);
}

}  // namespace bx
