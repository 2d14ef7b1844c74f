#pragma once
// Work that holds the save lock or a transaction owns the program until it
// ends. The database layer counts such work here (WorkHoldsProgram); the
// program's event gate (platform/ui/program_application.h) then lets no input
// reach any window but the work's own way out, and counts the events it
// dispatches meanwhile (EventDispatch), so that a transaction knows a save
// begun by an event let through while it runs: such a save would join the
// running work's transaction and be undone by its rollback. That is a fault
// of the program, never of the clerk: it is noted (noteProgrammingFault) and
// the save refused with the program's own words.
//
//   WorkHoldsProgram holding;                // while the transaction runs
//   if (workHoldsProgram()) ...              // the gate drops input
#include <QString>

#include <functional>

namespace bx {

class WorkHoldsProgram {
public:
    WorkHoldsProgram();
    ~WorkHoldsProgram();
    WorkHoldsProgram(const WorkHoldsProgram&) = delete;
    WorkHoldsProgram& operator=(const WorkHoldsProgram&) = delete;
};

// Whether any work holds the save lock or a transaction just now.
bool workHoldsProgram();
// Counts the times work began to hold the program (from none holding): one
// number per stretch of holding.
quint64 holdingStretch();

// Event dispatches under way, as the event gate counts them.
class EventDispatch {
public:
    EventDispatch();
    ~EventDispatch();
    EventDispatch(const EventDispatch&) = delete;
    EventDispatch& operator=(const EventDispatch&) = delete;
};
int eventDispatchDepth();

// What a save begun inside another's running work is told.
QString saveInsideOtherWorkText();

// A fault of the program itself: written to the log and handed to the hook
// (tests install one that fails the running test).
void noteProgrammingFault(const QString& what);
using ProgrammingFaultHook = std::function<void(const QString& what)>;
// Installs `hook` and returns the one it replaces.
ProgrammingFaultHook setProgrammingFaultHook(ProgrammingFaultHook hook);

}  // namespace bx
