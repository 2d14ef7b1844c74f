#pragma once
// What each catalogue code prints, registered by the report's family as
// screens register with the main window:
//
//   registerReportAction("a6", [&db](QWidget* screen) {   // Flaporan5's Bbantu
//       ... read the screen's boxes by name, run the report, showReport ...
//   });
//   registerReportAction("e1", [&db](QWidget*) { ... });   // a direct report: no screen
//
// A screen report's action is its report button's click and gets the
// parameter screen; a direct report's gets nullptr. The buttons other screens
// press on Flaporan2 register under their own names (`byrpiutang1`,
// `BantuPiutang`). A code without an action is listed in grey in the
// catalogue and choosing it does nothing.
#include <QString>
#include <functional>

class QWidget;

namespace bx::reports {

using ReportAction = std::function<void(QWidget* screen)>;

// Registers (or, with an empty action, removes) the action of `code`.
void registerReportAction(const QString& code, ReportAction action);
// The action of `code`, nullptr when none is registered.
const ReportAction* reportAction(const QString& code);
bool reportRegistered(const QString& code);

}  // namespace bx::reports
