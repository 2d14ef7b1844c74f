#include "platform/ui/file_dialog.h"

#include <QChildEvent>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPointer>

#include <vector>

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
    // Never destroyed: a model may ask for an icon until the very end of the run.
    static auto* icons = new KindOnlyIcons;
    return *icons;
}

// Gives the icons that never open a listed file to `object` when it lists
// files: a file-system model, or a completer over one.
void keepModelFilesClosed(QObject* object) {
    auto* model = qobject_cast<QFileSystemModel*>(object);
    if (!model)
        if (auto* completer = qobject_cast<QCompleter*>(object))
            model = qobject_cast<QFileSystemModel*>(completer->model());
    if (model && model->iconProvider() != &kindOnlyIcons()) model->setIconProvider(&kindOnlyIcons());
}

bool isAncestorOrSelf(const QObject* ancestor, const QObject* object) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

// Every file-system model of the run, the ones Qt makes inside its own
// dialogs included (the print dialog's output file box completes over a model
// of its own), gets the icons that never open a listed file before it lists
// anything. An object is seen when it gets its parent, which is while it is
// still being made: it is looked at once made, at the first of these: an
// object added to a parent outside it (so its constructor has returned),
// a widget polished outside it, the next turn of the event loop. A model
// lists a folder in the event loop; Qt's file dialog may look up a file it
// names while being made, but only after it has made more widgets around its
// model.
class FileListingGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ChildAdded:
                settle(watched);
                note(static_cast<QChildEvent*>(event)->child());
                break;
            case QEvent::Polish:
                settle(watched);
                if (auto* dialog = qobject_cast<QFileDialog*>(watched)) keepListedFilesClosed(*dialog);
                break;
            default: break;
        }
        return false;
    }

    bool event(QEvent* event) override {
        if (event->type() != settleEvent()) return QObject::event(event);
        m_posted = false;
        settle(nullptr);
        return true;
    }

private:
    static QEvent::Type settleEvent() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    void note(QObject* object) {
        if (!object || object == this) return;
        m_pending.emplace_back(object);
        if (m_posted) return;
        m_posted = true;
        QCoreApplication::postEvent(this, new QEvent(settleEvent()));
    }

    // The objects made by now, all of them without `inside`; those that may
    // still be making `inside` (its parents) stay for later.
    void settle(const QObject* inside) {
        if (m_pending.empty()) return;
        std::vector<QPointer<QObject>> later;
        std::vector<QPointer<QObject>> pending;
        pending.swap(m_pending);
        for (const QPointer<QObject>& object : pending) {
            if (!object) continue;
            if (inside && isAncestorOrSelf(object, inside))
                later.push_back(object);
            else
                keepModelFilesClosed(object);
        }
        // Objects noted meanwhile (a model made more) stay noted too.
        later.insert(later.end(), m_pending.begin(), m_pending.end());
        m_pending.swap(later);
    }

    std::vector<QPointer<QObject>> m_pending;
    bool m_posted = false;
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
    auto* guard = new FileListingGuard(app);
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
