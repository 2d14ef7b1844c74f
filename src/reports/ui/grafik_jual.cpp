/*
 * Builds the sales chart window and turns its choices into a `SalesChartRequest` for
 * `reports::salesChart`. The result is kept in `m_drawn`, then drawn through the charts module
 * with its total beside it. Picking a customer or user from the lists looks up its code into a
 * hidden box, and `draw` reads the code from there. `clearChart` and `showChart` always run as a
 * pair around each drawing, so the chart, `m_drawn` and the total agree. Without the charts module
 * `m_view` stays null, and only the total changes.
 */
#include "reports/ui/grafik_jual.h"

#include "core/database.h"
#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_layout.h"
#include "platform/ui/message_box.h"
#include "platform/ui/picture_print.h"
#include "platform/ui/printing.h"
#include "platform/ui/widgets.h"
#include "reports/report_catalogue.h"
#include "reports/ui/chart_view.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bx {

GrafikJual::GrafikJual(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("GrafikJual"));
    setWindowTitle(QStringLiteral("Grafik Penjualan"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    QGroupBox* period = group(this, "Frame1", QStringLiteral("Periode"));
    auto* periodGrid = new QGridLayout(period);
    periodGrid->addWidget(label(period, "Label1", QStringLiteral("Bulan")), 0, 0);
    m_month = new QComboBox(period);
    m_month->setObjectName(QStringLiteral("Combo1"));
    // Months are the texts 1 to 12, so `setCurrentText` with today's month selects the matching
    // entry.
    for (int m = 1; m <= 12; ++m) m_month->addItem(QString::number(m));
    const QDate today = clock::today();
    m_month->setCurrentText(QString::number(today.month()));
    periodGrid->addWidget(m_month, 0, 1);
    periodGrid->addWidget(label(period, "Label2", QStringLiteral("Tahun")), 1, 0);
    m_year = new QComboBox(period);
    m_year->setObjectName(QStringLiteral("Combo2"));
    // Years run from 2005 to the current year. The max keeps at least 2005 in the list when the
    // clock reads an earlier year.
    for (int y = 2005; y <= std::max(2005, today.year()); ++y) m_year->addItem(QString::number(y));
    m_year->setCurrentText(QString::number(today.year()));
    periodGrid->addWidget(m_year, 1, 1);
    QPushButton* refresh = button(period, "CmdRefresh", QStringLiteral("Refresh"));
    periodGrid->addWidget(refresh, 0, 2, 2, 1);
    top->addWidget(period);

    QGroupBox* count = group(this, "Frame2", QStringLiteral("Perhitungan"));
    auto* countRow = new QVBoxLayout(count);
    m_perMonth = option(count, "Option1", QStringLiteral("1 Bulan"));
    m_perYear = option(count, "Option2", QStringLiteral("1 Tahun"));
    m_perMonth->setChecked(true);
    countRow->addWidget(m_perMonth);
    countRow->addWidget(m_perYear);
    top->addWidget(count);

    QGroupBox* shape = group(this, "Frame3", QStringLiteral("Bentuk"));
    auto* shapeRow = new QVBoxLayout(shape);
    m_line = option(shape, "Option4", QStringLiteral("Garis"));
    m_bar = option(shape, "Option5", QStringLiteral("Batang"));
    m_line->setChecked(true);
    shapeRow->addWidget(m_line);
    shapeRow->addWidget(m_bar);
    top->addWidget(shape);

    QGroupBox* scope = group(this, "Frame4", QString());
    auto* scopeGrid = new QGridLayout(scope);
    m_all = option(scope, "OptSemua", QStringLiteral("Semua"));
    m_customer = option(scope, "OptPelanggan", QStringLiteral("Pelanggan"));
    m_user = option(scope, "OptUser", QStringLiteral("User"));
    m_all->setChecked(true);
    m_customers = new QComboBox(scope);
    m_customers->setObjectName(QStringLiteral("Combo3"));
    m_users = new QComboBox(scope);
    m_users->setObjectName(QStringLiteral("Combo4"));
    m_customers->setMinimumWidth(220);
    m_users->setMinimumWidth(220);
    // These hidden boxes carry the looked-up customer code and user id to `draw`. They stay empty
    // until a list selection changes.
    m_customerCode = box(scope, "txtkodepel", true);
    m_userId = box(scope, "txtkodeuser", true);
    m_customerCode->hide();
    m_userId->hide();
    scopeGrid->addWidget(m_all, 0, 0);
    scopeGrid->addWidget(m_customer, 1, 0);
    scopeGrid->addWidget(m_customers, 1, 1);
    scopeGrid->addWidget(m_user, 2, 0);
    scopeGrid->addWidget(m_users, 2, 1);
    top->addWidget(scope, 1);
    layout->addLayout(top);

    QLabel* title = label(this, "Label3", QStringLiteral("Grafik Penjualan"));
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    layout->addWidget(title);
    // Qt Charts is loaded here, the first time the screen opens; without it
    // the screen shows the rest and says so.
    QWidget* chart = nullptr;
    // If loading or creating the view fails, `chart` stays null and `m_view` stays null. A plain
    // widget then takes the chart's place.
    guarded([&] {
        m_view = charts::module().newView(this);
        chart = charts::module().widgetOf(m_view);
    });
    if (!chart) chart = new QWidget(this);
    chart->setObjectName(QStringLiteral("MSChart1"));
    chart->setMinimumHeight(300);
    layout->addWidget(chart, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label(this, "Label4", QStringLiteral("Total : Rp")));
    m_total = shownAmountBox(this, "txttotal");
    m_total->setText(formatStandard(0));
    bottom->addWidget(m_total);
    bottom->addWidget(label(this, "Label6", QStringLiteral("dalam satuan  Rp 1.000.000,-")));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("P1"));
    m_progress->setTextVisible(false);
    m_progress->hide();
    bottom->addWidget(m_progress, 1);
    QPushButton* print = button(this, "Command1", QStringLiteral("Cetak"));
    QPushButton* close = button(this, "Command2", QStringLiteral("Keluar"));
    bottom->addWidget(print);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    // Run once so the lists' enabled state matches the initial "Semua" choice: both lists start
    // disabled.
    scopeChosen();
    connect(refresh, &QPushButton::clicked, this, &GrafikJual::draw);
    // `clicked` rather than `toggled`, so the option switching off in a pair does not draw a
    // second time, and the program setting an option does not draw at all.
    for (QRadioButton* o : {m_perMonth, m_perYear, m_line, m_bar})
        connect(o, &QRadioButton::clicked, this, [this, o] {
            if (o->isChecked()) draw();
        });
    // `toggled` fires for the option turning on and for the one turning off. Only the "on" side
    // calls `scopeChosen`, so it runs once per change.
    for (QRadioButton* o : {m_all, m_customer, m_user})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) scopeChosen();
        });
    // A list change only fills the hidden box. The chart is redrawn on the next draw.
    connect(m_customers, &QComboBox::currentTextChanged, this, &GrafikJual::customerChosen);
    connect(m_users, &QComboBox::currentTextChanged, this, &GrafikJual::userChosen);
    connect(print, &QPushButton::clicked, this, &GrafikJual::print);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(960, 540);
}

void GrafikJual::scopeChosen() {
    m_customers->setEnabled(m_customer->isChecked());
    m_users->setEnabled(m_user->isChecked());
}

void GrafikJual::customerChosen(const QString& name) {
    guarded([&] {
        m_customerCode->setText(
            m_db.scalar(QStringLiteral("SELECT kode FROM pelanggan WHERE nama = ? ORDER BY id"), {name}).toString());
    });
}

void GrafikJual::userChosen(const QString& name) {
    guarded([&] {
        m_userId->setText(
            m_db.scalar(QStringLiteral("SELECT user_id FROM user1 WHERE \"User\" = ?"), {name}).toString());
    });
}

void GrafikJual::draw() {
    reports::SalesChartRequest r;
    r.period = m_perMonth->isChecked() ? reports::SalesChartPeriod::Month : reports::SalesChartPeriod::Year;
    bool monthOk = false, yearOk = false;
    // A month or year text that is not a number leaves its ok flag false, and the drawing fails
    // below.
    r.month = m_month->currentText().trimmed().toInt(&monthOk);
    r.year = m_year->currentText().trimmed().toInt(&yearOk);
    r.scope = m_customer->isChecked() ? reports::SalesChartScope::Customer
              : m_user->isChecked()   ? reports::SalesChartScope::User
                                      : reports::SalesChartScope::All;
    r.customerCode = m_customerCode->text();
    r.userId = m_userId->text();
    // Cleared before the work starts, so the previous chart and total never stay beside a new
    // request.
    clearChart();
    try {
        // Thrown into the same catch as a failing query, so both show the same message.
        if (!monthOk || !yearOk) throw report::ReportError(reports::salesChartFailure());
        m_progress->setValue(0);
        m_progress->show();
        m_drawn = reports::salesChart(m_db, r, [this](int done, int total) {
            // A total of 0 would give a 0..0 range, which `QProgressBar` shows as a busy
            // indicator. The max keeps the range at 0..1.
            m_progress->setMaximum(std::max(total, 1));
            m_progress->setValue(done);
            // Lets the bar repaint during the query while holding back clicks and keys that could
            // start another drawing mid-run.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        m_progress->hide();
        showChart();
    } catch (const std::exception&) {
        // Nothing half-drawn stays: an empty chart and a total of 0.
        m_progress->hide();
        clearChart();
        showMessage(reports::salesChartFailure());
    }
}

void GrafikJual::clearChart() {
    // Resetting `m_drawn` makes `drawn()` report nothing drawn.
    m_drawn = {};
    // Skipped when the module could not be loaded; the total is still reset.
    if (m_view) charts::module().clear(m_view);
    m_total->setText(formatStandard(0));
}

void GrafikJual::showChart() {
    QStringList labels;
    std::vector<double> values;
    // Labels and values are built in parallel, in the order of the categories.
    for (const reports::SalesChartCategory& c : m_drawn.categories) {
        labels << c.label;
        values.push_back(c.value);
    }
    if (m_view)
        charts::module().draw(m_view, m_bar->isChecked() ? charts::ChartShape::Bars : charts::ChartShape::Line,
                              QStringLiteral("Penjualan"), labels, values);
    // The total is shown even when there is no chart view.
    m_total->setText(formatStandard(m_drawn.total));
}

void GrafikJual::print() {
    // The window is grabbed before the printer is made, so the picture shows the screen as it
    // stands.
    const QImage picture = grabFormImage(this);
    std::unique_ptr<QPagedPaintDevice> printer;
    // If making the printer fails, nothing is printed and no second message is shown here.
    if (!guarded([&] { printer = printing::module().newPrinter(false); })) return;
    if (!printImageFitted(*printer, picture))
        showMessage(QStringLiteral("Printer tidak bisa dipakai, grafik tidak tercetak."), pesan(),
                    MessageIcon::Warning);
}

void registerSalesChartScreen(Database& db) {
    // One window at a time. `QPointer` turns null when the window deletes itself on close, so the
    // next open builds a fresh one.
    static QPointer<GrafikJual> open;
    registerOpener(QStringLiteral("GrafikJual"), [&db]() -> QWidget* {
        // Opened outside the catalogue: the "Penjualan" report right all the same.
        const reports::ReportGroup* group = reports::groupOfCode(QStringLiteral("d"));
        if (group && !loginState().allowed(group->rightBox)) {
            showMessage(QStringLiteral("Anda tidak boleh meng-akses kelompok laporan ini !"),
                        QStringLiteral("Peringatan"), MessageIcon::Critical);
            return nullptr;
        }
        if (!open) open = new GrafikJual(db);
        // A window that is still open is returned again rather than duplicated.
        return open.data();
    });
}

}  // namespace bx
