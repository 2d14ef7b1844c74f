/*
 * Reads a file under a small application-modal dialog with a label, a bar and "Batal", all handed
 * to StepProgress. The constructor builds the dialog and starts the steps. The callback from
 * steps() passes each done/total to StepProgress and shows the dialog the first time the bar
 * becomes visible, noting where the keys were. The destructor ends the steps, destroys the dialog
 * and, if it had shown, gives the keys back.
 */
#include "platform/ui/reading_progress.h"

#include "platform/ui/step_progress.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

ReadingProgress::ReadingProgress(QWidget* parent) : m_window(std::make_unique<QDialog>(parent)) {
    m_window->setObjectName(QStringLiteral("ReadingProgress"));
    m_window->setWindowTitle(QStringLiteral("Membaca file"));
    m_window->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(m_window.get());
    auto* state = new QLabel(QStringLiteral("Membaca file ..."), m_window.get());
    auto* bar = new QProgressBar(m_window.get());
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    bar->setMinimumWidth(320);
    auto* cancel = new QPushButton(QStringLiteral("&Batal"), m_window.get());
    cancel->setObjectName(QStringLiteral("cmdBatal"));
    layout->addWidget(state);
    layout->addWidget(bar);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    // StepProgress decides when the bar shows and whether "Batal" was pressed.
    m_steps = std::make_unique<StepProgress>(bar, cancel, state);
    m_steps->start();
}

ReadingProgress::~ReadingProgress() {
    m_steps->end();
    // Read before reset: afterwards the window no longer exists.
    const bool shown = m_window->isVisible();
    m_window.reset();
    // Without a window manager that hands them back, the keys would go
    // nowhere once the window that held them is gone.
    if (shown && m_keysBefore && m_keysBefore->isVisible()) {
        m_keysBefore->activateWindow();
        m_keysBefore->setFocus(Qt::OtherFocusReason);
    }
}

WorkSteps ReadingProgress::steps() {
    // Captures this, so the callback must not be called after this object is destroyed.
    return [this](int done, int total) {
        QProgressBar* bar = m_window->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        const bool shown = !bar->isHidden();
        const bool goOn = m_steps->step(done, total, QStringLiteral("Membaca file ..."));
        // The bar shows once the reading has run a while: its window with it.
        if (!shown && !bar->isHidden()) {
            // QPointer clears itself if that widget is destroyed before this object.
            m_keysBefore = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
            m_window->show();
            m_window->raise();
        }
        return goOn;
    };
}

}  // namespace bx
