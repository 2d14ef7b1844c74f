/*
 * now() and today() answer the fixed moment while a valid one is set, else the system clock.
 */
#include "platform/clock.h"

namespace bx::clock {
namespace {
QDateTime g_fixed;
}

QDate today() { return now().date(); }

QDateTime now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }

void setFixed(const QDateTime& moment) { g_fixed = moment; }

void clearFixed() { g_fixed = QDateTime(); }

}  // namespace bx::clock
