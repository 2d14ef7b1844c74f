#pragma once
// The program's application object. While work holds the save lock or a
// transaction (platform/work_gate.h) it is the event gate: the keys, clicks,
// wheel turns, shortcuts and window closings of the clerk reach only the
// widgets that work lets take them (takeInputDuringWork: a "Batal"), a
// question the work itself asks, and nothing else; every other window takes
// no input until the work ends. Work that lets events through (a progress
// bar kept moving, a "Batal" kept alive) so never lets another window's save
// run inside its transaction. Every event it dispatches is counted
// (EventDispatch), so a save begun by one of them is known and refused.
//
//   ProgramApplication app(argc, argv);   // instead of QApplication
//   takeInputDuringWork(m_cancel);        // the work's own way out
#include <QApplication>

#include <functional>

namespace bx {

class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Called once in each stretch of work holding the program, at the first
    // event dispatched meanwhile (`where`: the event's type and receiver):
    // tests try there to reach another window.
    using HoldingProbe = std::function<void(const QString& where)>;
    static void setHoldingProbe(HoldingProbe probe);
};

// `widget` (and what it holds) takes the clerk's input while work holds the
// program: the work's own "Batal".
void takeInputDuringWork(QWidget* widget);

// Whether an event of `type` is the clerk's input the gate holds back.
bool isClerkInput(int type);

}  // namespace bx
