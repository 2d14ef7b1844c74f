#pragma once
// The chart drawn on a screen (the sales chart's). Qt Charts is in the module
// bx_charts (reports/chart_module, beside the program with Qt Charts under it),
// loaded the first time a chart screen opens: a shop that never opens one
// never loads it.
#include <QStringList>
#include <vector>

class QChartView;
class QWidget;

namespace bx::charts {

enum class ChartShape { Line, Bars };

// What the module offers.
class Module {
public:
    virtual ~Module() = default;
    // A new, empty chart without a legend, a child of `parent`; the widget to
    // lay out is the chart view.
    virtual QChartView* newView(QWidget* parent) = 0;
    virtual QWidget* widgetOf(QChartView* view) = 0;
    // No series and no axes.
    virtual void clear(QChartView* view) = 0;
    // One series named `name`, a point or bar per label, under the labels
    // (each shown whole) and over a value axis from 0 to a tenth above the
    // highest value (0 to 1 when none is above 0), its labels with two
    // decimals.
    virtual void draw(QChartView* view, ChartShape shape, const QString& name, const QStringList& labels,
                      const std::vector<double>& values) = 0;
};

// The module, loaded on the first call; an AppError when it is missing.
Module& module();

}  // namespace bx::charts
