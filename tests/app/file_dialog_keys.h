#pragma once
// Choosing a file in the program's own file dialog as a clerk does: its name
// typed key by key into the dialog's name box, then Enter, with the keys going
// where the keyboard would send them (to the list of names the box opens).
//
//   FileDialogAnswer answer(path);        // before the click that opens the dialog
//   QTest::mouseClick(fromFile, Qt::LeftButton);
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace bx::test {

// Enter in the dialog's name box until the dialog has taken it: the first
// one may only close the list of names the box offers.
inline void pressEnterUntilTaken(QFileDialog* dialog, QLineEdit* name, int tries = 40) {
    if (!dialog->isVisible()) return;
    if (tries == 0) {
        ADD_FAILURE() << "the file dialog does not take the name " << name->text().toStdString();
        dialog->reject();
        return;
    }
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup : name, Qt::Key_Return);
    QPointer<QFileDialog> open(dialog);
    QPointer<QLineEdit> box(name);
    QTimer::singleShot(50, [open, box, tries] {
        if (open && box) pressEnterUntilTaken(open, box, tries - 1);
    });
}

// Types the name of the file at `path` into the program's file dialog once
// it is shown, and Enter (looked for again until it is shown, for a few
// seconds). The dialog is first shown the file's folder, as a clerk would
// walk to it: it opens wherever it was last used.
inline void answerFileDialog(const QString& path, int tries = 100) {
    QTimer::singleShot(20, [path, tries] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!name) break;
                dialog->setDirectory(QFileInfo(path).absolutePath());
                QApplication::processEvents();
                // Key by key where the keyboard sends it: to the list of
                // names once the box opens it (the list hands them on).
                for (QChar c : QFileInfo(path).fileName()) {
                    QWidget* popup = QApplication::activePopupWidget();
                    QTest::keyClicks(popup ? popup : name, QString(c));
                }
                pressEnterUntilTaken(dialog, name);
                return;
            }
        if (tries > 0)
            answerFileDialog(path, tries - 1);
        else
            ADD_FAILURE() << "no file dialog is shown";
    });
}

// Answers the next file dialog with `path`.
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(const QString& path) { answerFileDialog(path); }
};

}  // namespace bx::test
