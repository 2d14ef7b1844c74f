#pragma once
// A parameter screen's progress bar P1 while a report computes its rows:
// shown at the start, following the callback, hidden again however the run
// ends (also when it is refused).
//
//   const ReportProgressBar bar(screen);
//   rows = compute(..., bar.callback());
#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>
#include <functional>

namespace bx {

class ReportProgressBar {
public:
    explicit ReportProgressBar(QWidget* screen) : m_bar(screen->findChild<QProgressBar*>(QStringLiteral("P1"))) {
        if (!m_bar) return;
        m_bar->setValue(0);
        m_bar->show();
    }
    ~ReportProgressBar() {
        if (m_bar) m_bar->hide();
    }
    ReportProgressBar(const ReportProgressBar&) = delete;
    ReportProgressBar& operator=(const ReportProgressBar&) = delete;

    // The row reached and the number of rows; the screen is repainted.
    std::function<void(int value, int maximum)> callback() const {
        return [bar = m_bar](int value, int maximum) {
            if (!bar) return;
            bar->setMaximum(maximum);
            bar->setValue(value);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }

private:
    QProgressBar* m_bar;
};

}  // namespace bx
