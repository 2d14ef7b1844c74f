#pragma once
// The text of the refusal (any AppError) an action meets, or "(not
// refused)" when it goes through: for tests that hold a refusal's words.
#include "platform/errors.h"

#include <QString>
#include <functional>

namespace bx::test {

inline QString refusalOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AppError& e) {
        return e.text();
    }
    return QStringLiteral("(not refused)");
}

}  // namespace bx::test
