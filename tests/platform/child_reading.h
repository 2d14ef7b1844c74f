#pragma once
// A file read by the program's one reader of lists (readSheetFile) in a run
// of the test binary of its own, so that the memory it takes is measured
// alone: a peak an earlier case of the run reached neither hides it nor adds
// to it (reader_bounds_test.cpp holds the case the run does).
#include <QString>

namespace bx::test {

struct ChildReading {
    QString outcome;  // "read: <sheets> sheets, <cells> cells", or the refusal's text
    long peakKb = 0;  // the most the run held, its own start included
    bool exited = false;
};

ChildReading readInChild(const QString& file);

}  // namespace bx::test
