#pragma once
// A file the clerk chose, read under a small window of its own: "Membaca
// file ...", a bar and "Batal", shown once the reading has run a while (as
// every progress, StepProgress) and application-modal, so nothing else takes
// the clerk's input meanwhile. For screens with no bar of their own:
//
//   ReadingProgress progress(this);
//   sheets = readSheetFile(path, progress.steps());   // "Batal": ReadingStopped
//
// Once it has shown, the keys go back where they were as it goes.
#include "platform/work_steps.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QDialog;

namespace bx {

class StepProgress;

class ReadingProgress {
public:
    explicit ReadingProgress(QWidget* parent);
    ~ReadingProgress();
    ReadingProgress(const ReadingProgress&) = delete;
    ReadingProgress& operator=(const ReadingProgress&) = delete;

    // The steps to hand the reader: false once "Batal" was pressed.
    WorkSteps steps();
    // The window, once shown (tests press its "Batal").
    QDialog* window() const { return m_window.get(); }

private:
    std::unique_ptr<QDialog> m_window;
    std::unique_ptr<StepProgress> m_steps;
    // Where the keys were when the window showed: they go back there.
    QPointer<QWidget> m_keysBefore;
};

}  // namespace bx
