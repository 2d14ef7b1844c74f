/*
 * Holds the single process-wide MasterEvents object that screens emit through.
 */
#include "masterdata/ui/master_events.h"

namespace bx {

MasterEvents& MasterEvents::instance() {
    static MasterEvents events;
    return events;
}

}  // namespace bx
