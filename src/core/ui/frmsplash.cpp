/*
 * Frameless on-top window that shows the program name and version. A hidden Label3 holds "1" in
 * version mode, and onTick and showEvent read it. In splash mode the 150 ms timer closes the
 * window after its ticks run out. In version mode it waits for a click on Image1, or for Escape or
 * Enter. The window deletes itself on close.
 */
#include "core/ui/frmsplash.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace bx {

FrmSplash::FrmSplash(bool versionMode, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    // It takes the keys while it is up, so that Escape and Enter reach it.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setText(QStringLiteral("<div style='font-size:24pt;font-weight:bold;color:#1f4e79'>"
                                    "Brantolex Accounting</div>"
                                    "<div style='font-size:11pt'>Akuntansi, Perdagangan dan Persediaan</div>"
                                    "<div style='font-size:9pt;color:#555'>Versi %1</div>")
                         .arg(QStringLiteral(BX_VERSION)));
    m_image->setMinimumSize(420, 200);
    m_image->installEventFilter(this);
    layout->addWidget(m_image);
    m_mode = new QLabel(versionMode ? QStringLiteral("1") : QStringLiteral("0"), this);
    m_mode->setObjectName(QStringLiteral("Label3"));
    m_mode->hide();
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(150);
    connect(m_timer, &QTimer::timeout, this, &FrmSplash::onTick);
    m_timer->start();
}

void FrmSplash::onTick() {
    // In version mode the timer keeps firing but each tick does nothing.
    if (m_mode->text() == QLatin1String("1")) return;
    // m_ticks counts from 0 to 15, and the window closes on the call that finds 15, the 16th tick:
    // about 16 × 150 = 2400 ms after the timer starts.
    if (m_ticks > 14) {
        m_timer->stop();
        close();
        return;
    }
    ++m_ticks;
}

bool FrmSplash::eventFilter(QObject* watched, QEvent* event) {
    // A click on the image closes the window in either mode; returning true swallows the press.
    if (watched == m_image && event->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmSplash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only version mode takes window activation and focus.
    if (m_mode->text() != QLatin1String("1")) return;
    // The version window stays on top: the keys are its own until it goes.
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void FrmSplash::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter: close(); return;
        // Other keys get the base handling.
        default: QWidget::keyPressEvent(event);
    }
}

}  // namespace bx
