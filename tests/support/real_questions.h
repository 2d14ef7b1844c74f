#pragma once
// The program's real message boxes for the length of one action: each
// question it asks is answered as a clerk answers it, by Enter (whatever the
// box takes it for) or by a click on "Ya"; its messages are read and closed
// by Enter. For tests of what a question's default does.
//
//   const QStringList asked = answerRealQuestions([&] { click(save); }, RealAnswer::Enter);
#include "platform/messages.h"
#include "platform/ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

namespace bx::test {

enum class RealAnswer { Enter, ClickYa };

// Runs `action` under the real message boxes; the first question is
// answered `first`, any later one by Enter. The questions' texts, in order.
inline QStringList answerRealQuestions(const std::function<void()>& action, RealAnswer first) {
    MessageHandler* before = messageHandler();
    QtMessageHandler real;
    setMessageHandler(&real);
    QStringList asked;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        QAbstractButton* ya = box->button(QMessageBox::Yes);
        const bool question = ya != nullptr;
        if (question) asked << box->text();
        if (question && asked.size() == 1 && first == RealAnswer::ClickYa)
            QTest::mouseClick(ya, Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    action();
    poll.stop();
    setMessageHandler(before);
    return asked;
}

// Runs `action` under the program's real message boxes: the chooser
// (platform/ui/choice_dialog.cpp), once shown, is answered by `answer`
// (given the dialog), a question "Ya" (the book has no month's figures: a
// month the write reaches is asked about), a message read and closed by
// Enter. The texts shown, in order.
inline QStringList withRealChooser(const std::function<void()>& action, const std::function<void(QDialog*)>& answer) {
    MessageHandler* before = messageHandler();
    QtMessageHandler real;
    setMessageHandler(&real);
    QStringList shown;
    QPointer<QDialog> answered;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown << box->text();
            if (QAbstractButton* ya = box->button(QMessageBox::Yes))
                QTest::mouseClick(ya, Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Return);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal);
                   dialog && dialog->objectName() == QStringLiteral("frmPilihan") && answered != dialog) {
            answered = dialog;
            answer(dialog);
        }
    });
    poll.start();
    action();
    poll.stop();
    setMessageHandler(before);
    return shown;
}

}  // namespace bx::test
