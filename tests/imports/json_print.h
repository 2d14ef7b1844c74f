#pragma once
// Shows a JSON tree as compact text in a failed expectation.
#include "imports/jnode.h"

#include <ostream>

namespace bx {

inline void PrintTo(const JsonValue& value, std::ostream* os) {
    JNode node;
    node.value() = value;
    *os << node.json().toStdString();
}

}  // namespace bx
