#pragma once
// Long work reports how far it is (done of total) and asks whether to go on:
// false stops it, and stopped work writes nothing.
#include <functional>

namespace bx {

using WorkSteps = std::function<bool(int done, int total)>;

}  // namespace bx
