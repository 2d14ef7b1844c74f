#include "platform/ui/file_dialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>

namespace bx {
namespace {

// Icons and types by kind: what the file system's entry says, no content read.
class KindOnlyIcons : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot()) return QFileIconProvider::icon(Drive);
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isRoot()) return QCoreApplication::translate("QAbstractFileIconProvider", "Drive");
        if (info.isDir()) return QCoreApplication::translate("QAbstractFileIconProvider", "Folder");
        const QString file = QCoreApplication::translate("QAbstractFileIconProvider", "File");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? file : file + QLatin1Char(' ') + suffix.toUpper();
    }
};

KindOnlyIcons& kindOnlyIcons() {
    static KindOnlyIcons icons;  // lives for the whole run, as the dialogs may
    return icons;
}

// Before a file dialog is first shown (its list has asked for no icon yet).
class FileDialogGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) keepListedFilesClosed(*dialog);
        return false;
    }
};

}  // namespace

void keepListedFilesClosed(QFileDialog& dialog) {
    if (dialog.iconProvider() != &kindOnlyIcons()) dialog.setIconProvider(&kindOnlyIcons());
}

void installFileDialogGuard() {
    auto* app = QCoreApplication::instance();
    if (!app) return;
    static const QString kName = QStringLiteral("bxFileDialogGuard");
    if (app->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
    auto* guard = new FileDialogGuard(app);
    guard->setObjectName(kName);
    app->installEventFilter(guard);
}

std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                                            const QString& filter) {
    auto dialog = std::make_unique<QFileDialog>(parent, caption, folder, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    keepListedFilesClosed(*dialog);
    return dialog;
}

QString chooseExistingFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
    auto dialog = makeFileDialog(parent, caption, folder, filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    return dialog->selectedFiles().constFirst();
}

QString chooseFolder(QWidget* parent, const QString& caption, const QString& folder) {
    auto dialog = makeFileDialog(parent, caption, folder);
    dialog->setFileMode(QFileDialog::Directory);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    return dialog->selectedFiles().constFirst();
}

}  // namespace bx
