#pragma once
// The program's modules: the parts that need a large library a shop may never
// use (Qt's print support for printing on paper, Qt Charts for the sales
// chart) are shared modules of their own, lib<name>.so beside the program,
// loaded the first time they are needed. The rest of the program is one
// binary.
#include <QtGlobal>

class QString;

namespace bx {

// The entry `entry` (an extern "C" function) of module `name` ("bx_print"),
// the module loaded on the first call: beside the program, else in the
// build's bin folder (where the tests' binaries find it). A module that is
// not there or cannot be loaded is an AppError naming the file and `purpose`
// ("mencetak").
QFunctionPointer moduleEntry(const char* name, const char* entry, const QString& purpose);

}  // namespace bx
