#include "platform/ui/message_box.h"

#include "platform/errors.h"
#include "platform/ui/file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <memory>
#include <vector>

namespace bx {
namespace {

QMessageBox::Icon messageBoxToQt(MessageIcon icon) {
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

// A message box is as wide as its text, and the window's frame cuts a title
// longer than that ("Konfirmasi Penyimpan..."): the box is widened to show its
// title whole beside the frame's icon and buttons (title bars are bold).
void fitTitle(QMessageBox& box) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 140;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

// The folder of the last file saved in this run.
QString& lastSaveFolder() {
    static QString folder;
    return folder;
}

QString startFolder(const SaveFileRequest& request) {
    if (!request.folder.isEmpty() && QDir(request.folder).exists()) return request.folder;
    if (!lastSaveFolder().isEmpty() && QDir(lastSaveFolder()).exists()) return lastSaveFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents;
    return QDir::homePath();
}

std::unique_ptr<QFileDialog> makeSaveFileDialog(const SaveFileRequest& request, QWidget* parent) {
    auto dialog = makeFileDialog(parent, request.title, startFolder(request), request.filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // "PDF (*.pdf)": a name typed without an extension gets ".pdf".
    static const QRegularExpression firstSuffix(QStringLiteral("\\*\\.(\\w+)"));
    const auto match = firstSuffix.match(request.filter);
    if (match.hasMatch()) dialog->setDefaultSuffix(match.captured(1));
    if (!request.suggestedName.isEmpty()) dialog->selectFile(request.suggestedName);
    return dialog;
}

}  // namespace

QString QtMessageHandler::askSaveFile(const SaveFileRequest& request) {
    const std::unique_ptr<QFileDialog> dialog = makeSaveFileDialog(request, QApplication::activeWindow());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    const QString path = dialog->selectedFiles().constFirst();
    lastSaveFolder() = QFileInfo(path).absolutePath();
    return path;
}

void QtMessageHandler::show(const Message& message) {
    QMessageBox box(messageBoxToQt(message.icon), titleOf(message), message.text, QMessageBox::Ok,
                    QApplication::activeWindow());
    fitTitle(box);
    box.exec();
}

Answer QtMessageHandler::ask(const Message& message, AskButtons buttons) {
    QMessageBox::StandardButtons qb;
    switch (buttons) {
        case AskButtons::YesNo: qb = QMessageBox::Yes | QMessageBox::No; break;
        case AskButtons::YesNoCancel: qb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case AskButtons::OkCancel: qb = QMessageBox::Ok | QMessageBox::Cancel; break;
        case AskButtons::YesNoDefaultNo: qb = QMessageBox::Yes | QMessageBox::No; break;
    }
    QMessageBox box(messageBoxToQt(message.icon), titleOf(message), message.text, qb, QApplication::activeWindow());
    if (buttons == AskButtons::YesNoDefaultNo) box.setDefaultButton(QMessageBox::No);
    fitTitle(box);
    switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Cancel: return Answer::Cancel;
        default: return Answer::No;
    }
}

bool guarded(const std::function<void()>& action) { return guarded(action, {}); }

std::function<void(const QString& box)> keysToRefusedBox(std::initializer_list<std::pair<QString, QWidget*>> boxes) {
    std::vector<std::pair<QString, QPointer<QWidget>>> held;
    for (const auto& [caption, widget] : boxes) held.emplace_back(caption, widget);
    return [held](const QString& box) {
        for (const auto& [caption, widget] : held) {
            if (caption != box || !widget) continue;
            widget->activateWindow();
            widget->setFocus(Qt::OtherFocusReason);
            if (auto* line = qobject_cast<QLineEdit*>(widget.data())) line->selectAll();
            return;
        }
    };
}

bool guarded(const std::function<void()>& action, const std::function<void(const QString& box)>& refusedAt) {
    // An action run from inside another belongs to it.
    static thread_local int running = 0;
    if (running == 0) takeConnectionFailure();
    struct Running {
        Running() { ++running; }
        ~Running() { --running; }
    } scope;
    try {
        action();
        return true;
    } catch (const AppError& e) {
        // A lost connection (a wait that ran out) is named even where the save
        // gave its own text.
        QString text = e.text();
        const QString lost = running == 1 ? takeConnectionFailure() : QString();
        if (!lost.isEmpty() && !text.contains(lost)) text += QLatin1Char('\n') + lost;
        showMessage(text, e.title(), e.icon());
        if (refusedAt && !e.box().isEmpty()) refusedAt(e.box());
    } catch (const std::exception& e) {
        showMessage(QString::fromUtf8(e.what()), QStringLiteral("Pesan"), MessageIcon::Critical);
    }
    return false;
}

}  // namespace bx
