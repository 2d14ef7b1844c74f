/*
 * Keeps the program-wide counts of work holding the program and of event dispatches under way,
 * which the guard objects raise when built and lower when destroyed, and the hook each fault goes
 * to after it is logged.
 */
#include "platform/work_gate.h"

#include <QLoggingCategory>

namespace bx {

namespace {

Q_LOGGING_CATEGORY(lcWorkGate, "bx.workgate")

int g_holding = 0;
quint64 g_stretch = 0;
int g_dispatchDepth = 0;
ProgrammingFaultHook g_faultHook;

}  // namespace

WorkHoldsProgram::WorkHoldsProgram() {
    // The stretch counter rises only when holding goes from none to one. Two nested holders, then
    // a third after both end, leave it at 2.
    if (g_holding++ == 0) ++g_stretch;
}

WorkHoldsProgram::~WorkHoldsProgram() { --g_holding; }

bool workHoldsProgram() { return g_holding > 0; }

quint64 holdingStretch() { return g_stretch; }

EventDispatch::EventDispatch() { ++g_dispatchDepth; }

EventDispatch::~EventDispatch() { --g_dispatchDepth; }

int eventDispatchDepth() { return g_dispatchDepth; }

QString saveInsideOtherWorkText() {
    return QStringLiteral(
        "Data tidak disimpan: pekerjaan lain (hitung ulang, hapus data, import) sedang berjalan di program ini.\n"
        "Ulangi setelah pekerjaan itu selesai.");
}

void noteProgrammingFault(const QString& what) {
    qCCritical(lcWorkGate).noquote() << what;
    if (g_faultHook) g_faultHook(what);
}

ProgrammingFaultHook setProgrammingFaultHook(ProgrammingFaultHook hook) {
    // The old hook is moved out first, so the caller can put it back later.
    ProgrammingFaultHook before = std::move(g_faultHook);
    g_faultHook = std::move(hook);
    return before;
}

}  // namespace bx
