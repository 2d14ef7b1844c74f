#include "platform/ui/step_progress.h"

#include "platform/ui/program_application.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace bx {
namespace {
qint64 showAfterMs = 1000;
}  // namespace

StepProgress::StepProgress(QProgressBar* bar, QPushButton* cancel, QLabel* state)
    : m_bar(bar), m_cancel(cancel), m_state(state) {
    takeInputDuringWork(m_cancel);
    QObject::connect(m_cancel, &QPushButton::clicked, m_cancel, [this] { m_cancelled = true; });
    m_bar->hide();
    m_cancel->hide();
}

void StepProgress::setShowAfter(qint64 ms) { showAfterMs = ms; }

void StepProgress::start() {
    m_since.start();
    m_cancelled = false;
}

bool StepProgress::step(int done, int total, const QString& what) {
    if (!m_since.isValid()) m_since.start();
    if (m_bar->isHidden() && m_since.elapsed() >= showAfterMs) {
        if (m_state && !what.isEmpty()) m_state->setText(what);
        m_bar->show();
        m_cancel->show();
    }
    if (!m_bar->isHidden()) {
        m_bar->setMaximum(total);
        m_bar->setValue(done);
        QApplication::processEvents();  // the bar moves and "Batal" is heard
    }
    return !m_cancelled;
}

void StepProgress::end() {
    m_since.invalidate();
    m_bar->hide();
    m_cancel->hide();
}

}  // namespace bx
