// The module bx_charts: Qt Charts behind charts::Module
// (reports/ui/chart_view.h), so that only a program that draws a chart loads
// Qt Charts. It holds no rule of the program's own.
#include "reports/ui/chart_view.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

// Implements the charts::Module calls on Qt Charts; each call adds to or clears the chart of the
// view it is given.
class QtCharts final : public bx::charts::Module {
public:
    QChartView* newView(QWidget* parent) override {
        auto* view = new QChartView(new QChart, parent);
        view->setRenderHint(QPainter::Antialiasing);
        view->chart()->legend()->hide();
        return view;
    }
    QWidget* widgetOf(QChartView* view) override { return view; }
    // removeAllSeries removes and deletes the series, but removeAxis only detaches an axis and
    // gives it back, so each axis is deleted here.
    void clear(QChartView* view) override {
        QChart* chart = view->chart();
        chart->removeAllSeries();
        for (QAbstractAxis* axis : chart->axes()) {
            chart->removeAxis(axis);
            delete axis;
        }
    }
    void draw(QChartView* view, bx::charts::ChartShape shape, const QString& name, const QStringList& labels,
              const std::vector<double>& values) override {
        QChart* chart = view->chart();
        // The value axis runs from 0 to 10% above the largest value. Values 4 and 20 give 0 to 22;
        // all values zero or negative, or none at all, give 0 to 1.
        double top = 0;
        for (double v : values) top = std::max(top, v);
        QAbstractSeries* series = nullptr;
        if (shape == bx::charts::ChartShape::Bars) {
            auto* set = new QBarSet(name);
            for (double v : values) *set << v;
            auto* bars = new QBarSeries;
            bars->append(set);
            series = bars;
        } else {
            auto* line = new QLineSeries;
            line->setName(name);
            // Points use their index as x, so the i-th value lines up with the i-th category
            // label.
            for (size_t i = 0; i < values.size(); ++i) line->append(static_cast<double>(i), values[i]);
            series = line;
        }
        // Each draw adds a series and two new axes to whatever the chart already holds; clear
        // removes them again.
        chart->addSeries(series);
        auto* categories = new QBarCategoryAxis;
        categories->setObjectName(QStringLiteral("categories"));
        categories->append(labels);
        // Every label shows whole, never cut to "...".
        categories->setTruncateLabels(false);
        QFont small = categories->labelsFont();
        // Labels become one point smaller but never below 6 points: 9 becomes 8, and 6.5 becomes
        // 6.
        small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
        categories->setLabelsFont(small);
        chart->addAxis(categories, Qt::AlignBottom);
        series->attachAxis(categories);
        auto* axis = new QValueAxis;
        axis->setRange(0, top > 0 ? top * 1.1 : 1);
        axis->setLabelFormat(QStringLiteral("%.2f"));
        chart->addAxis(axis, Qt::AlignLeft);
        series->attachAxis(axis);
    }
};

}  // namespace

// C linkage keeps the exported name plain so the loader can look the symbol up by name; the
// function-local instance is made on the first call and returned on every call.
extern "C" Q_DECL_EXPORT bx::charts::Module* bx_charts_module() {
    static QtCharts charts;
    return &charts;
}
