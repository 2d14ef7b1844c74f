#pragma once
// Reading what the code under test returned without trusting its size. A list
// that is shorter than the test expects, or a row that is not there, fails the
// running test where it was read and the test goes on with an empty value, so
// a wrong answer is reported as a failure instead of ending the whole binary
// (and every case after it) on an access past the end.
//
// Lists the test itself filled need none of this. A pointer the code under test
// returned (a screen's control found by name, a window it opened) is followed
// through found(), or after ASSERT_TRUE(pointer) in the test's body.
#include <gtest/gtest.h>
#include <QString>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace bx::test {

template <class List>
using ElementOf = std::remove_cvref_t<decltype(*std::begin(std::declval<List&>()))>;

// A reference into a list the caller holds; a copy out of a temporary one.
template <class List>
using ReadOf = std::conditional_t<std::is_lvalue_reference_v<List>, const ElementOf<List>&, ElementOf<List>>;

template <class List>
const ElementOf<List>& noElement() {
    static const ElementOf<List> none{};
    return none;
}

// The element at `index`, failing the test (at the caller's line) when the
// list holds fewer.
template <class List>
ReadOf<List> elementAt(List&& list, std::size_t index, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE()) {
    const auto size = static_cast<std::size_t>(std::distance(std::begin(list), std::end(list)));
    if (index >= size) {
        ADD_FAILURE_AT(file, line) << "element " << index << " was read from a list of " << size;
        return noElement<List>();
    }
    return *std::next(std::begin(list), static_cast<std::ptrdiff_t>(index));
}

template <class List>
ReadOf<List> firstOf(List&& list, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (std::begin(list) == std::end(list)) {
        ADD_FAILURE_AT(file, line) << "the first element was read from an empty list";
        return noElement<List>();
    }
    return *std::begin(list);
}

template <class List>
ReadOf<List> lastOf(List&& list, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (std::begin(list) == std::end(list)) {
        ADD_FAILURE_AT(file, line) << "the last element was read from an empty list";
        return noElement<List>();
    }
    return *std::prev(std::end(list));
}

inline std::string describeMissing(const char* what) { return what ? what : ""; }
inline std::string describeMissing(const std::string& what) { return what; }
inline std::string describeMissing(const QString& what) { return what.toStdString(); }
inline std::string describeMissing(QLatin1String what) { return std::string(what.data(), what.size()); }

// What found() throws: GoogleTest reports it as the failure of the running
// test, which ends there (also from inside a helper that returns a value).
struct MissingInTest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `p`, which the test goes on to follow; when it is null the running test
// fails there, naming `what` and the caller's line, instead of the binary
// ending on a null pointer.
template <class T, class What>
T* found(T* p, const What& what, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (!p)
        throw MissingInTest(std::string(file) + ":" + std::to_string(line) + ": not found: " + describeMissing(what));
    return p;
}

// The child `name` of `parent` (a control of a screen, by its object name),
// which the test goes on to use: a failure of the running test when there is
// none, as for found().
template <class W, class Parent, class Name>
W* childOf(const Parent& parent, const Name& name, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    // A raw pointer, a QPointer or a smart pointer to the window.
    auto* holder = parent ? &*parent : nullptr;
    found(holder, "the window holding " + describeMissing(name), file, line);
    return found(holder->template findChild<W*>(name), name, file, line);
}

// That `list` holds at least `count` elements, which a helper that returns a
// value goes on to read (in a test's body, ASSERT_GE on its size): the
// running test fails there when it holds fewer, as for found().
template <class List>
void requireAtLeast(const List& list, std::size_t count, const char* file = __builtin_FILE(),
                    int line = __builtin_LINE()) {
    const auto size = static_cast<std::size_t>(std::distance(std::begin(list), std::end(list)));
    if (size < count)
        throw MissingInTest(std::string(file) + ":" + std::to_string(line) + ": " + std::to_string(count) +
                            " elements were expected, the list holds " + std::to_string(size));
}

// The value the code under test returned, as found() for a pointer.
template <class T>
const T& valueOf(const std::optional<T>& value, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (!value) throw MissingInTest(std::string(file) + ":" + std::to_string(line) + ": no value was returned");
    return *value;
}

}  // namespace bx::test
