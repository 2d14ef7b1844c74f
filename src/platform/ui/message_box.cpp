#include "platform/ui/message_box.h"

#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/line_refusal.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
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

QRect screenOf(const QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Whether a message box would outgrow the screen (a file's 5,000 faults, one
// on a line): taller than half of it, or wider than three quarters.
bool tooLargeForBox(const QString& text, const QWidget* parent) {
    const QRect screen = screenOf(parent);
    const QFontMetrics metrics(QApplication::font());
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    if (lines * metrics.lineSpacing() > screen.height() / 2) return true;
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, screen.width() / 2, 1 << 20), Qt::TextWordWrap | Qt::AlignLeft, text);
    return needed.height() > screen.height() / 2;
}

// A long message in a window that fits the screen: its icon and first line
// (what happened: "File tidak diambil: 5000 kesalahan.") above the rest in a
// read-only text that scrolls, and the buttons below, the default one holding
// the keys (Enter takes it, Escape closes). Returns the button pressed, or
// NoButton when the window was closed.
QDialogButtonBox::StandardButton showLongText(const Message& message, QDialogButtonBox::StandardButtons buttons,
                                              QDialogButtonBox::StandardButton defaultButton) {
    QWidget* parent = QApplication::activeWindow();
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("pesanPanjang"));
    dialog.setWindowTitle(titleOf(message));
    const qsizetype lineEnd = message.text.indexOf(QLatin1Char('\n'));
    const QString first = lineEnd < 0 ? message.text : message.text.left(lineEnd);
    const QString rest = lineEnd < 0 ? QString() : message.text.mid(lineEnd + 1);

    auto* layout = new QVBoxLayout(&dialog);
    auto* head = new QHBoxLayout;
    const QMessageBox::Icon icon = messageBoxToQt(message.icon);
    if (icon != QMessageBox::NoIcon) {
        auto* picture = new QLabel(&dialog);
        const QStyle::StandardPixmap kind = icon == QMessageBox::Warning    ? QStyle::SP_MessageBoxWarning
                                            : icon == QMessageBox::Critical ? QStyle::SP_MessageBoxCritical
                                            : icon == QMessageBox::Question ? QStyle::SP_MessageBoxQuestion
                                                                            : QStyle::SP_MessageBoxInformation;
        const int side = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
        picture->setPixmap(dialog.style()->standardIcon(kind, nullptr, &dialog).pixmap(side, side));
        picture->setAlignment(Qt::AlignTop);
        head->addWidget(picture);
    }
    auto* headline = new QLabel(first, &dialog);
    headline->setObjectName(QStringLiteral("judulPesan"));
    headline->setWordWrap(true);
    headline->setTextInteractionFlags(Qt::TextSelectableByMouse);
    head->addWidget(headline, 1);
    layout->addLayout(head);
    auto* text = new QPlainTextEdit(rest, &dialog);
    text->setObjectName(QStringLiteral("isiPesan"));
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(text, 1);
    auto* box = new QDialogButtonBox(buttons, &dialog);
    layout->addWidget(box);
    QDialogButtonBox::StandardButton pressed = QDialogButtonBox::NoButton;
    QObject::connect(box, &QDialogButtonBox::clicked, &dialog, [&](QAbstractButton* b) {
        pressed = box->standardButton(b);
        dialog.accept();
    });
    QPushButton* chosen = box->button(defaultButton);
    if (chosen) {
        chosen->setDefault(true);
        chosen->setFocus(Qt::OtherFocusReason);
    }

    // As wide as its longest line and as tall as its text, within four fifths
    // of the screen.
    const QRect screen = screenOf(parent);
    const QFontMetrics metrics(text->font());
    int widest = metrics.horizontalAdvance(first);
    for (const QStringView line : QStringView(rest).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
    const int lines = int(rest.count(QLatin1Char('\n'))) + 1;
    const QSize wanted(widest + 120, lines * metrics.lineSpacing() + 160);
    const QSize most(screen.width() * 4 / 5, screen.height() * 4 / 5);
    dialog.resize(wanted.expandedTo(QSize(480, 240)).boundedTo(most));
    dialog.setMaximumSize(screen.size());
    if (!parent) dialog.move(screen.center() - dialog.rect().center());
    // The keys on the button once the window is up, not on the text it
    // would otherwise open with (Tab reaches the text to scroll it by keys).
    if (chosen) QTimer::singleShot(0, chosen, [chosen] { chosen->setFocus(Qt::OtherFocusReason); });
    dialog.exec();
    return pressed;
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
    if (!request.confirmReplace) dialog->setOption(QFileDialog::DontConfirmOverwrite);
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
    if (tooLargeForBox(message.text, QApplication::activeWindow())) {
        showLongText(message, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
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
    if (tooLargeForBox(message.text, QApplication::activeWindow())) {
        // Closed without a choice, the window answers as the box's Escape would.
        const auto first = buttons == AskButtons::OkCancel ? QDialogButtonBox::Ok : QDialogButtonBox::Yes;
        const auto defaultButton = buttons == AskButtons::YesNoDefaultNo ? QDialogButtonBox::No : first;
        switch (showLongText(message, QDialogButtonBox::StandardButtons(qb.toInt()), defaultButton)) {
            case QDialogButtonBox::Yes: return Answer::Yes;
            case QDialogButtonBox::Ok: return Answer::Ok;
            case QDialogButtonBox::No: return Answer::No;
            default: return qb.testFlag(QMessageBox::Cancel) ? Answer::Cancel : Answer::No;
        }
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

namespace {

// A caption as compared: without its access key's "&", a trailing ":" and
// the blanks around them.
QString bareCaption(QString text) {
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':'))) text = text.chopped(1).trimmed();
    return text;
}

// The widget that takes the keys for `w`, when `w` is a box one types into
// or chooses in (the line of a date, number or choice box stands for it);
// nullptr otherwise.
QWidget* typingBox(QWidget* w) {
    if (!w || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus) return nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        QWidget* owner = line->parentWidget();
        if (qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner)) return nullptr;
        return w;
    }
    if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
        qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
        return w;
    return nullptr;
}

void keysTo(QWidget* widget) {
    widget->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) line->selectAll();
}

// The line of the refusal being handed to a `refusedAt` (0: none).
thread_local int refusedLine = 0;

}  // namespace

namespace {

// The boxes of `screen` that take typing, where they stand on it.
std::vector<std::pair<QWidget*, QRect>> typingBoxesOf(QWidget* screen) {
    std::vector<std::pair<QWidget*, QRect>> boxes;
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (QWidget* box = typingBox(w)) boxes.emplace_back(box, QRect(box->mapTo(screen, QPoint(0, 0)), box->size()));
    return boxes;
}

// How near a box at `rect` stands to a label at `at` for the label to be its
// caption: on the label's row to the right of its middle (the nearer, the
// smaller), else below it overlapping it; -1 when it stands elsewhere.
long captionNearness(const QRect& at, const QRect& rect) {
    const bool sameRow = rect.top() <= at.center().y() && at.center().y() <= rect.bottom();
    if (sameRow && rect.left() >= at.center().x()) return std::max(-1L, long(rect.left() - at.right()));
    if (rect.top() >= at.center().y() && rect.left() <= at.right() && rect.right() >= at.left())
        return 100000L + (rect.top() - at.bottom());
    return -1;
}

// The box of `boxes` a label at `at` stands for by where it stands, and how near.
std::pair<QWidget*, long> nearestBox(const QRect& at, const std::vector<std::pair<QWidget*, QRect>>& boxes) {
    QWidget* best = nullptr;
    long bestScore = 0;
    for (const auto& [box, rect] : boxes) {
        const long score = captionNearness(at, rect);
        if (score >= 0 && (!best || score < bestScore)) {
            best = box;
            bestScore = score;
        }
    }
    return {best, bestScore};
}

}  // namespace

QWidget* captionedBox(QWidget* screen, const QString& caption, int atLine) {
    if (!screen) return nullptr;
    const QString wanted = bareCaption(caption);
    if (wanted.isEmpty()) return nullptr;
    const std::vector<std::pair<QWidget*, QRect>> boxes = typingBoxesOf(screen);
    QWidget* best = nullptr;
    long bestScore = 0;
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        if (!label->isVisible() || bareCaption(label->text()).compare(wanted, Qt::CaseInsensitive) != 0) continue;
        if (QWidget* buddy = typingBox(label->buddy())) return buddy;
        const auto [box, score] = nearestBox(QRect(label->mapTo(screen, QPoint(0, 0)), label->size()), boxes);
        if (box && (!best || score < bestScore)) {
            best = box;
            bestScore = score;
        }
    }
    if (best) return best;
    // A frame titled with the caption: its first choice or box.
    for (QGroupBox* frame : screen->findChildren<QGroupBox*>()) {
        if (!frame->isVisible() || bareCaption(frame->title()).compare(wanted, Qt::CaseInsensitive) != 0) continue;
        for (QWidget* w : frame->findChildren<QWidget*>())
            if (typingBox(w) || (qobject_cast<QAbstractButton*>(w) && w->isVisible() && w->isEnabled() &&
                                 w->focusPolicy() != Qt::NoFocus))
                return typingBox(w) ? typingBox(w) : w;
    }
    // A grid with a column headed with the caption: the grid's editor standing
    // in that column (a grid that types in its own editors), else the grid,
    // at that column of its first line.
    for (QTableWidget* grid : screen->findChildren<QTableWidget*>()) {
        if (!grid->isVisible() || !grid->isEnabled()) continue;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* head = grid->horizontalHeaderItem(c);
            if (!head || grid->isColumnHidden(c) || bareCaption(head->text()).compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            auto* lines = qobject_cast<LineGrid*>(grid);
            if (lines && atLine > 0) {
                lines->setRow(atLine);
                if (QWidget* editor = typingBox(lines->editor(c))) return editor;
            }
            if (grid->rowCount() > 0) grid->setCurrentCell(std::clamp(atLine - 1, 0, grid->rowCount() - 1), c);
            const int left = grid->columnViewportPosition(c);
            const int right = left + grid->columnWidth(c);
            for (QWidget* w : grid->viewport()->findChildren<QWidget*>())
                if (QWidget* editor = typingBox(w)) {
                    const int x = editor->mapTo(grid->viewport(), QPoint(editor->width() / 2, 0)).x();
                    if (left <= x && x < right) return editor;
                }
            if (typingBox(grid)) return grid;
        }
    }
    for (const auto& [box, rect] : boxes) {
        const auto* line = qobject_cast<QLineEdit*>(box);
        if ((line && bareCaption(line->placeholderText()).compare(wanted, Qt::CaseInsensitive) == 0) ||
            bareCaption(box->toolTip()).compare(wanted, Qt::CaseInsensitive) == 0)
            return box;
    }
    return nullptr;
}

QString captionOfBox(QWidget* box) {
    QWidget* screen = screenOf(box);
    if (!screen || !typingBox(box)) return {};
    // An editor over a grid's cell: the column it stands in.
    for (QWidget* up = box->parentWidget(); up && up != screen; up = up->parentWidget()) {
        auto* grid = qobject_cast<QTableWidget*>(up);
        if (!grid) continue;
        if (!grid->viewport()->isAncestorOf(box)) break;
        const int column = grid->columnAt(box->mapTo(grid->viewport(), QPoint(box->width() / 2, 0)).x());
        const QTableWidgetItem* head = column >= 0 ? grid->horizontalHeaderItem(column) : nullptr;
        if (head && !bareCaption(head->text()).isEmpty()) return bareCaption(head->text());
        break;
    }
    // The label whose buddy it is, else the label it stands nearest to.
    const std::vector<std::pair<QWidget*, QRect>> boxes = typingBoxesOf(screen);
    QString found;
    long foundScore = 0;
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        const QString caption = bareCaption(label->text());
        if (!label->isVisible() || caption.isEmpty()) continue;
        if (QWidget* buddy = typingBox(label->buddy())) {
            if (buddy == box) return caption;
            continue;
        }
        const auto [nearest, score] = nearestBox(QRect(label->mapTo(screen, QPoint(0, 0)), label->size()), boxes);
        if (nearest == box && (found.isEmpty() || score < foundScore)) {
            found = caption;
            foundScore = score;
        }
    }
    if (!found.isEmpty()) return found;
    // The frame it stands first in.
    for (QGroupBox* frame : screen->findChildren<QGroupBox*>()) {
        if (!frame->isVisible() || bareCaption(frame->title()).isEmpty() || !frame->isAncestorOf(box)) continue;
        for (QWidget* w : frame->findChildren<QWidget*>())
            if (typingBox(w) || (qobject_cast<QAbstractButton*>(w) && w->isVisible() && w->isEnabled() &&
                                 w->focusPolicy() != Qt::NoFocus)) {
                if (typingBox(w) == box) return bareCaption(frame->title());
                break;
            }
    }
    // Its own placeholder or tooltip.
    const auto* line = qobject_cast<const QLineEdit*>(box);
    if (line && !bareCaption(line->placeholderText()).isEmpty()) return bareCaption(line->placeholderText());
    return bareCaption(box->toolTip());
}

bool guarded(const std::function<void()>& action) {
    // The screen the keys are on when the action starts is the one whose
    // box a refusal names.
    const QPointer<QWidget> screen = screenOf(QApplication::focusWidget());
    return guarded(action, [screen](const QString& box) {
        if (QWidget* widget = screen ? captionedBox(screen, box, refusedLine) : nullptr) keysTo(widget);
    });
}

std::function<void(const QString& box)> keysToRefusedBox(std::initializer_list<std::pair<QString, QWidget*>> boxes) {
    std::vector<std::pair<QString, QPointer<QWidget>>> held;
    for (const auto& [caption, widget] : boxes) held.emplace_back(caption, widget);
    return [held](const QString& box) {
        for (const auto& [caption, widget] : held) {
            if (caption != box || !widget) continue;
            keysTo(widget);
            return;
        }
        // A box the list leaves out is found by its caption on the screen.
        for (const auto& [caption, widget] : held)
            if (widget) {
                if (QWidget* found = captionedBox(screenOf(widget), box, refusedLine)) keysTo(found);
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
    // A write that needs the clerk's word asks it ("Tidak" by default) and,
    // agreed, runs again with the answer held; each question once.
    // A chooser's answer is held the same way, under its question's key.
    QStringList agreedKeys;
    QMap<QString, AgreementAnswer> chosen;
    std::exception_ptr failure;
    for (;;) {
        try {
            const AgreementScope agreement(agreedKeys, chosen);
            action();
            return true;
        } catch (const AgreementNeeded& e) {
            // Asked again what was agreed to: the refusal stands.
            if (agreedKeys.contains(e.key()) || chosen.contains(e.key())) {
                failure = std::current_exception();
                break;
            }
            if (!e.choices().empty()) {
                const std::optional<ChosenAnswer> answer = askChoice(
                    {{e.questionTitle(), e.question(), MessageIcon::Question}, e.choices(), e.fields(), e.proposed()});
                if (!answer) return false;
                chosen.insert(e.key(), *answer);
                continue;
            }
            if (ask(e.question(), e.questionTitle(), AskButtons::YesNoDefaultNo) != Answer::Yes) return false;
            agreedKeys << e.key();
            continue;
        } catch (...) {
            failure = std::current_exception();
            break;
        }
    }
    try {
        std::rethrow_exception(failure);
    } catch (const AppError& e) {
        // A lost connection (a wait that ran out) is named even where the save
        // gave its own text.
        QString text = e.text();
        const QString lost = running == 1 ? takeConnectionFailure() : QString();
        if (!lost.isEmpty() && !text.contains(lost)) text += QLatin1Char('\n') + lost;
        showMessage(text, e.title(), e.icon());
        if (refusedAt && !e.box().isEmpty()) {
            const auto* cell = dynamic_cast<const LineCellRefusal*>(&e);
            refusedLine = cell ? cell->line() : 0;
            refusedAt(e.box());
            refusedLine = 0;
        }
    } catch (const std::exception& e) {
        showMessage(QString::fromUtf8(e.what()), QStringLiteral("Pesan"), MessageIcon::Critical);
    }
    return false;
}

}  // namespace bx
