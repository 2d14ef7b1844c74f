/*
 * Builds the parameter screen of a report definition and runs the report from it. Each parameter
 * becomes one grid row of boxes, and `m_boxes` maps a box name to its widget. `args` and `setArgs`
 * read and fill the boxes through that map. Pickers, box wirings and extra buttons come from
 * registries filled beforehand and are read while a screen is built. Preview, export and chart
 * each pass `readyToRun` first, then run the report anew inside `guarded`.
 */
#include "reports/ui/report_params.h"

#include "core/login_state.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_render.h"
#include "platform/ui/window_host.h"
#include "platform/xlsx_export.h"
#include "reports/ui/show_report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

namespace bx::reports {
namespace {

// Pickers are read when a screen is built, so a picker set later only reaches screens built after
// it.
std::map<ParamKind, ParamPicker>& paramPickers() {
    static std::map<ParamKind, ParamPicker> pickers;
    return pickers;
}

// When a kind has a wiring, the screen uses it instead of the kind's picker.
std::map<ParamKind, ParamBoxWiring>& paramBoxes() {
    static std::map<ParamKind, ParamBoxWiring> boxes;
    return boxes;
}

// Starts on today's date with a calendar popup, shown as day/month/year.
DateBox* paramDateBox(QWidget* parent, const QString& name) {
    auto* box = new DateBox(clock::today(), parent);
    box->setObjectName(name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return box;
}

// Bars or a line over the chart's points, with the first and last labels and
// the largest and smallest value written at the sides.
// The chart of a run in a window of its own, drawn as the print draws it.
class ChartView : public QWidget {
public:
    explicit ChartView(report::ChartData chart, QWidget* parent = nullptr) : QWidget(parent), m_data(std::move(chart)) {
        setMinimumSize(480, 300);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // Margins are 3 mm on every side. At 96 logical dots per inch that is 96/25.4 ≈ 3.78 dots
        // per mm, so about 11.3 dots.
        const double dotsPerMm = logicalDpiX() / 25.4;
        report::paintChart(p, QRectF(rect()).adjusted(dotsPerMm * 3, dotsPerMm * 3, -dotsPerMm * 3, -dotsPerMm * 3),
                           m_data, dotsPerMm);
    }

private:
    report::ChartData m_data;
};

}  // namespace

// Stores the picker as given, replacing any earlier picker of the kind.
void setParamPicker(ParamKind kind, ParamPicker picker) { paramPickers()[kind] = std::move(picker); }

// An empty wiring removes the kind's entry, so the kind falls back to its picker.
void setParamBox(ParamKind kind, ParamBoxWiring wire) {
    if (wire)
        paramBoxes()[kind] = std::move(wire);
    else
        paramBoxes().erase(kind);
}

// For example, report "a6" gives the object name "Laporan:a6".
QString paramScreenName(const QString& reportId) { return QStringLiteral("Laporan:") + reportId; }

namespace {
// A multimap keeps the buttons of one report id in the order they were first added.
std::multimap<QString, ParamScreenButton>& paramScreenButtons() {
    static std::multimap<QString, ParamScreenButton> buttons;
    return buttons;
}
}  // namespace

// A button with the same name as one already added for the id replaces it in place and keeps its
// position. A new name goes after the others.
void addParamScreenButton(const QString& reportId, ParamScreenButton button) {
    auto& all = paramScreenButtons();
    for (auto [it, end] = all.equal_range(reportId); it != end; ++it)
        if (it->second.name == button.name) {
            it->second = std::move(button);
            return;
        }
    all.emplace(reportId, std::move(button));
}

void previewReport(Database& db, const ReportDefinition& definition, const ReportArgs& args) {
    // The layout is taken from the run before the rows are moved into the preview.
    ReportRun run = runReport(db, definition, args);
    const report::Layout layout = reportLayoutFor(db, run);
    showReport(layout, std::move(run.rows));
}

void exportReportSheet(Database& db, const ReportDefinition& definition, const ReportArgs& args) {
    const ReportRun run = runReport(db, definition, args);
    // The row count goes to the question. No answer means the export was cancelled and nothing is
    // written.
    const std::optional<bool> autoFormat = askSpreadsheetExport(run.rows.size());
    if (!autoFormat) return;
    exportToSpreadsheet(reportSheet(run, *autoFormat),
                        definition.sheetFile.isEmpty() ? definition.id : definition.sheetFile);
}

ReportParamScreen::ReportParamScreen(Database& db, const ReportDefinition& definition, QWidget* parent)
    : QWidget(parent), m_db(db), m_def(definition) {
    setObjectName(paramScreenName(definition.id));
    setWindowTitle(definition.title);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // One grid row per parameter, in the definition's order.
    for (const ReportParam& param : definition.params) {
        grid->addWidget(new QLabel(param.caption, this), row, 0);
        switch (param.kind) {
            case ParamKind::DateRange: {
                // A date range always uses the fixed names "dari" and "sampai" rather than the
                // parameter's name, so `args` carries them under those keys.
                auto* from = paramDateBox(this, QStringLiteral("dari"));
                auto* to = paramDateBox(this, QStringLiteral("sampai"));
                grid->addWidget(from, row, 1);
                grid->addWidget(new QLabel(QStringLiteral("Sampai"), this), row, 2);
                grid->addWidget(to, row, 3);
                m_boxes[from->objectName()] = from;
                m_boxes[to->objectName()] = to;
                break;
            }
            case ParamKind::Date: {
                auto* box = paramDateBox(this, param.name);
                grid->addWidget(box, row, 1);
                m_boxes[param.name] = box;
                break;
            }
            case ParamKind::Month:
            // Months are limited to 1–12 and years to 2000–2100, both starting at today's value.
            case ParamKind::Year: {
                auto* box = new QSpinBox(this);
                box->setObjectName(param.name);
                const QDate today = clock::today();
                if (param.kind == ParamKind::Month) {
                    box->setRange(1, 12);
                    box->setValue(today.month());
                } else {
                    box->setRange(2000, 2100);
                    box->setValue(today.year());
                }
                grid->addWidget(box, row, 1);
                m_boxes[param.name] = box;
                break;
            }
            case ParamKind::Flag: {
                auto* box = new QCheckBox(this);
                box->setObjectName(param.name);
                grid->addWidget(box, row, 1);
                m_boxes[param.name] = box;
                break;
            }
            case ParamKind::Choice: {
                auto* box = new QComboBox(this);
                box->setObjectName(param.name);
                box->addItems(param.choices);
                grid->addWidget(box, row, 1);
                m_boxes[param.name] = box;
                break;
            }
            // Every other kind is a code box. Only a kind for which `pickedCode()` is true also
            // gets the pick button and the name box.
            default: {
                auto* code = new QLineEdit(this);
                code->setObjectName(param.name);
                grid->addWidget(code, row, 1);
                m_boxes[param.name] = code;
                if (!param.pickedCode()) break;
                auto* pick = new QPushButton(QString(QChar(0x25BC)), this);
                pick->setObjectName(param.name + QStringLiteral("_pilih"));
                pick->setFixedWidth(32);
                auto* name = new QLineEdit(this);
                name->setObjectName(param.name + QStringLiteral("_nama"));
                name->setReadOnly(true);
                name->setFocusPolicy(Qt::NoFocus);
                grid->addWidget(pick, row, 2);
                grid->addWidget(name, row, 3, 1, 2);
                // The name box is in `m_boxes` too, so `args` carries its text under the parameter
                // name plus "_nama".
                m_boxes[name->objectName()] = name;
                // A typed code: the owner of the kind makes the parts one box.
                if (const auto typed = paramBoxes().find(param.kind); typed != paramBoxes().end()) {
                    typed->second({code, name, pick, param.caption});
                    break;
                }
                // A picked code only: the box shows it, the picker sets it.
                code->setReadOnly(true);
                // `ClickFocus` keeps both boxes out of the Tab order while still allowing a click
                // to select their text.
                code->setFocusPolicy(Qt::ClickFocus);
                name->setFocusPolicy(Qt::ClickFocus);
                const auto found = paramPickers().find(param.kind);
                // With no picker registered for the kind, the button stays disabled.
                pick->setEnabled(found != paramPickers().end());
                if (found != paramPickers().end()) {
                    // The picker is copied into the connection, so a later `setParamPicker` does
                    // not change this button.
                    const ParamPicker picker = found->second;
                    connect(pick, &QPushButton::clicked, this, [this, picker, code, name] {
                        // The picker may answer after the screen has closed and deleted itself
                        // together with its boxes. The guard drops that answer.
                        QPointer<QWidget> self(this);
                        picker([self, code, name](const QString& c, const QString& n) {
                            if (!self) return;
                            code->setText(c);
                            name->setText(n);
                        });
                    });
                }
                break;
            }
        }
        ++row;
    }
    layout->addLayout(grid);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    auto* show = new QPushButton(QStringLiteral("&Tampilkan"), this);
    show->setObjectName(QStringLiteral("tampilkan"));
    auto* exportButton = new QPushButton(QStringLiteral("&Export Ke Excel"), this);
    exportButton->setObjectName(QStringLiteral("export"));
    buttons->addWidget(show);
    buttons->addWidget(exportButton);
    if (definition.chart) {
        auto* chart = new QPushButton(QStringLiteral("&Grafik"), this);
        chart->setObjectName(QStringLiteral("grafik"));
        buttons->addWidget(chart);
        connect(chart, &QPushButton::clicked, this, [this] { showChart(); });
    }
    buttons->addStretch(1);
    // Extra buttons sit after the stretch and before "Keluar", in the order registered for this
    // report.
    for (auto [it, end] = paramScreenButtons().equal_range(definition.id); it != end; ++it) {
        auto* extra = new QPushButton(it->second.caption, this);
        extra->setObjectName(it->second.name);
        buttons->addWidget(extra);
        const auto action = it->second.action;
        // The action gets this screen, so it can read the boxes by name.
        connect(extra, &QPushButton::clicked, this, [this, action] { action(*this); });
    }
    auto* quit = new QPushButton(QStringLiteral("&Keluar"), this);
    quit->setObjectName(QStringLiteral("keluar"));
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    connect(show, &QPushButton::clicked, this, [this] { preview(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportSheet(); });
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
}

ReportArgs ReportParamScreen::args() const {
    ReportArgs args;
    // One entry per box in `m_boxes`. Date edits are tested before the other kinds; a line edit
    // gives its trimmed text.
    for (const auto& [name, box] : m_boxes) {
        if (auto* date = qobject_cast<QDateEdit*>(box))
            args[name] = date->date();
        else if (auto* spin = qobject_cast<QSpinBox*>(box))
            args[name] = spin->value();
        else if (auto* check = qobject_cast<QCheckBox*>(box))
            args[name] = check->isChecked();
        else if (auto* combo = qobject_cast<QComboBox*>(box))
            args[name] = combo->currentText();
        else if (auto* line = qobject_cast<QLineEdit*>(box))
            args[name] = line->text().trimmed();
    }
    return args;
}

void ReportParamScreen::setArgs(const ReportArgs& args) {
    for (auto it = args.constBegin(); it != args.constEnd(); ++it) {
        // Keys with no box of that name are skipped, and each value is converted to its box's
        // type.
        const auto found = m_boxes.find(it.key());
        if (found == m_boxes.end()) continue;
        QWidget* box = found->second;
        if (auto* date = qobject_cast<QDateEdit*>(box))
            date->setDate(it.value().toDate());
        else if (auto* spin = qobject_cast<QSpinBox*>(box))
            spin->setValue(it.value().toInt());
        else if (auto* check = qobject_cast<QCheckBox*>(box))
            check->setChecked(it.value().toBool());
        else if (auto* combo = qobject_cast<QComboBox*>(box))
            combo->setCurrentText(it.value().toString());
        else if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setText(it.value().toString());
    }
}

bool ReportParamScreen::readyToRun(ReportArgs& args) {
    // An empty right means no check.
    if (!m_def.right.isEmpty() && !loginState().allowed(m_def.right)) {
        showMessage(QStringLiteral("Anda tidak boleh meng-akses laporan ini !"), QStringLiteral("Peringatan"),
                    MessageIcon::Critical);
        return false;
    }
    // `args` is filled before the missing-argument check. The caller uses it only when this
    // returns true.
    args = this->args();
    const QString missing = missingArg(m_def, args);
    if (!missing.isEmpty()) {
        showMessage(missing, QStringLiteral("Pesan"));
        return false;
    }
    return true;
}

void ReportParamScreen::preview() {
    ReportArgs args;
    if (!readyToRun(args)) return;
    guarded([&] { previewReport(m_db, m_def, args); });
}

void ReportParamScreen::exportSheet() {
    ReportArgs args;
    if (!readyToRun(args)) return;
    guarded([&] { exportReportSheet(m_db, m_def, args); });
}

void ReportParamScreen::showChart() {
    ReportArgs args;
    if (!readyToRun(args)) return;
    // The report is run again here rather than reusing a preview's rows.
    guarded([&] { showReportChart(runReport(m_db, m_def, args)); });
}

QWidget* showReportChart(const ReportRun& run) {
    // Without a definition or without a chart, no window is made and nullptr is returned.
    if (!run.definition || !run.definition->chart) return nullptr;
    auto* window = new ChartView(chartData(run));
    window->setObjectName(QStringLiteral("Grafik"));
    window->setWindowTitle(QStringLiteral("Grafik - ") + run.definition->title);
    // The window deletes itself on close, so the returned pointer is meant only for use right
    // after the call.
    window->setAttribute(Qt::WA_DeleteOnClose);
    showChildWindow(window);
    return window;
}

}  // namespace bx::reports
