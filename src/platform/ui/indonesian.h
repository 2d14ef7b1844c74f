#pragma once
// Qt's own dialogs and menus in Indonesian: the buttons of questions ("Ya",
// "Tidak"), the file and print dialogs, the right-click menu of text boxes,
// and the month and day names of calendars. Amounts are not touched: the
// program's default locale stays as it is, and amounts keep the "standard"
// format of platform/format.h.
#include <QLocale>

namespace bx {

// The resource holding the compiled translation of Qt's strings.
inline constexpr const char* kQtTranslation = ":/i18n/qt_id.qm";

// Call once, right after the QApplication is made: installs the translation
// (false when it could not be loaded), makes every file dialog Qt's own (the
// desktop's would not be translated) and gives calendars Indonesian names.
bool installIndonesianQt();

// The locale of calendar month and day names.
QLocale calendarLocale();

}  // namespace bx
