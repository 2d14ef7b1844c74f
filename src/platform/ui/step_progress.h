#pragma once
// The progress of a long piece of work on a screen: a bar and its "Batal",
// shown only once the work has run a while (a second), moved at every step
// (their room on the screen is kept while they are hidden);
// between steps the bar is drawn and "Batal" is heard (the only input the
// program takes while the work runs, see takeInputDuringWork).
//
//   m_steps.start();
//   service(..., [this](int done, int total) { return m_steps.step(done, total); });
//   m_steps.end();
#include <QElapsedTimer>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace bx {

class StepProgress {
public:
    // `state`, when given, shows what the running step does.
    StepProgress(QProgressBar* bar, QPushButton* cancel, QLabel* state = nullptr);

    // How long work runs before its bar and "Batal" show (a second; tests
    // that press "Batal" show them at once). For every screen.
    static void setShowAfter(qint64 ms);

    // New work: the clock runs from now, "Batal" not pressed.
    void start();
    // A step: `done` of `total`; false once "Batal" was pressed.
    bool step(int done, int total, const QString& what = {});
    // The work ended: the bar and "Batal" hide.
    void end();
    bool cancelled() const { return m_cancelled; }

private:
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    QLabel* m_state;
    QElapsedTimer m_since;
    bool m_cancelled = false;
};

}  // namespace bx
