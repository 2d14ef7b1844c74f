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
    // Their room is kept while they are hidden: a window sized when it opens
    // has it, and the bar showing squeezes nothing else (the lines above it
    // were cut).
    for (QWidget* w : {static_cast<QWidget*>(m_bar), static_cast<QWidget*>(m_cancel)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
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
