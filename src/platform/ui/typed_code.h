#pragma once
// Enter or Tab in a box where a code is typed (a customer's, a supplier's, a
// bank's): the code is looked up. What it names is taken; any other code,
// or Enter on an empty box, opens the list to choose from.
#include "platform/ui/message_box.h"

#include <QString>
#include <optional>

namespace bx {

// `find(code)` gives the record of a trimmed, non-empty code (std::optional),
// `take(record)` fills the screen, `pick()` opens the picker. False only for
// Tab on an empty box, which the caller passes on; a look-up that failed has
// said why and keeps the key.
template <class Find, class Take, class Pick>
bool lookUpTypedCode(const QString& typed, bool viaEnter, const Find& find, const Take& take, const Pick& pick) {
    const QString code = typed.trimmed();
    decltype(find(code)) found;
    if (!code.isEmpty() && !guarded([&] { found = find(code); })) return true;
    if (found)
        take(*found);
    else if (!code.isEmpty() || viaEnter)
        pick();
    else
        return false;
    return true;
}

}  // namespace bx
