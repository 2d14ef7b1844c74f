#pragma once
// The one parameter screen of the report definitions: a box per parameter,
// built from the definition (dates "dari"/"sampai", a picked code with its
// name, a month, a year, a choice, a flag, a text), and the buttons
// "Tampilkan" (the preview), "Export Ke Excel", "Grafik" (when the report has
// a chart) and "Keluar". Each box is named after its parameter. A picker for
// a kind of code (accounts, customers...) is handed in by the layer that owns
// it (setParamPicker), so this screen needs nothing above core.
#include "reports/report_definition.h"

#include <QWidget>
#include <functional>
#include <map>

class QLineEdit;
class QPushButton;

namespace bx {
class Database;
}

namespace bx::reports {

// A picker hands back the chosen code and its name.
using PickedHandler = std::function<void(const QString& code, const QString& name)>;
using ParamPicker = std::function<void(const PickedHandler&)>;
void setParamPicker(ParamKind kind, ParamPicker picker);

// The parts of a code parameter's box: the code (named after the parameter),
// its name beside it ("<name>_nama", shown only), the button opening the
// picker ("<name>_pilih") and the parameter's caption.
struct ParamCodeBox {
    QLineEdit* code = nullptr;
    QLineEdit* name = nullptr;
    QPushButton* pick = nullptr;
    QString caption;
};
// A kind whose code is typed as well as picked: `wire` makes the parts one
// box (an account's: the number typed is looked up however the box is left,
// its name shown, a number the chart does not post to refused naming the
// caption, the keys back in the box). A kind without it is chosen with its
// picker only (setParamPicker), the code shown only.
using ParamBoxWiring = std::function<void(const ParamCodeBox&)>;
void setParamBox(ParamKind kind, ParamBoxWiring wire);

// The screen name of a report's parameter screen.
QString paramScreenName(const QString& reportId);

class ReportParamScreen;
// A further button of one report's parameter screen, placed before
// "Keluar" (e.g. "Setor PPN" on "Ringkasan PPN Bulanan"), registered by the
// layer that owns what it does, as the report actions are.
struct ParamScreenButton {
    QString name;     // objectName
    QString caption;  // with its access key
    std::function<void(ReportParamScreen& screen)> action;
};
void addParamScreenButton(const QString& reportId, ParamScreenButton button);

// What "Tampilkan" and "Export Ke Excel" do, for a caller that has the
// arguments already (another screen printing its own report).
void previewReport(Database& db, const ReportDefinition& definition, const ReportArgs& args);
void exportReportSheet(Database& db, const ReportDefinition& definition, const ReportArgs& args);

class ReportParamScreen : public QWidget {
    Q_OBJECT
public:
    ReportParamScreen(Database& db, const ReportDefinition& definition, QWidget* parent = nullptr);

    const ReportDefinition& definition() const { return m_def; }
    // The values in the boxes (dates as QDate, a picked code's name as
    // "<name>_nama").
    ReportArgs args() const;
    // Puts values in the boxes (a caller's party, presets).
    void setArgs(const ReportArgs& args);

    // "Tampilkan": refuses a required box left empty, else runs and previews.
    void preview();
    void exportSheet();
    void showChart();
    Database& database() { return m_db; }

private:
    bool readyToRun(ReportArgs& args);

    Database& m_db;
    const ReportDefinition& m_def;
    std::map<QString, QWidget*> m_boxes;  // by argument name
};

// The chart of a run in a window of its own ("Grafik"); returns the window.
QWidget* showReportChart(const ReportRun& run);

}  // namespace bx::reports
