#include "platform/ui/message_box.h"

#include "platform/errors.h"

#include <QApplication>
#include <QMessageBox>

namespace bx {
namespace {

QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QString titleOf(const Message& m) {
    // A message without a title of its own carries the program's name.
    return m.title.isEmpty() ? QStringLiteral("Brantolex Accounting") : m.title;
}

}  // namespace

void QtMessageHandler::show(const Message& message) {
    QMessageBox box(toQt(message.icon), titleOf(message), message.text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

Answer QtMessageHandler::ask(const Message& message, AskButtons buttons) {
    QMessageBox::StandardButtons qb;
    switch (buttons) {
    case AskButtons::YesNo: qb = QMessageBox::Yes | QMessageBox::No; break;
    case AskButtons::YesNoCancel: qb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case AskButtons::OkCancel: qb = QMessageBox::Ok | QMessageBox::Cancel; break;
    }
    QMessageBox box(toQt(message.icon), titleOf(message), message.text, qb,
                    QApplication::activeWindow());
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Answer::No;
    }
}

bool guarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const AppError& e) {
        showMessage(e.text(), e.title(), e.icon());
    } catch (const std::exception& e) {
        showMessage(QString::fromUtf8(e.what()), QStringLiteral("Pesan"), MessageIcon::Critical);
    }
    return false;
}

}  // namespace bx
