#pragma once
// The program's real message boxes, and the helper every screen uses to run a
// service call and show what went wrong.
#include "platform/messages.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class QWidget;

namespace bx {

class QtMessageHandler : public MessageHandler {
public:
    void show(const Message& message) override;
    Answer ask(const Message& message, AskButtons buttons) override;
    // Qt's own save dialog (never the desktop's, which would not speak
    // Indonesian), opened in the request's folder when it names one, else in
    // the folder used last in this run, else in the user's documents; asks
    // before replacing a file.
    QString askSaveFile(const SaveFileRequest& request) override;
    // A small chooser (choice_dialog.cpp): the question, its choices in a
    // list holding the keys (no choice current: nothing goes ahead by
    // itself), the boxes to type in below it, "Pilih" and "Batal". Enter
    // or a double click on a choice picks it, as "Pilih" does; Escape and
    // "Batal" refuse.
    std::optional<ChosenAnswer> choose(const ChoiceQuestion& question) override;
};

// Runs `action`; a typed error is shown with its own title and icon, any other
// exception as a critical message. Returns true when the action finished.
// After a refusal that names its box, the keys go to the box of that caption
// on the screen that held them when the action started (captionedBox).
bool guarded(const std::function<void()>& action);
// The same; after a refusal that names its box (AppError::box), `refusedAt`
// is given the box's caption, so the screen puts the keys there.
bool guarded(const std::function<void()>& action, const std::function<void(const QString& box)>& refusedAt);

// The box of `screen` a caption stands for: the label's buddy, else the
// nearest box that takes typing to the right of the shown label reading
// `caption` (its "&" and a trailing ":" aside) on the same row, else the
// nearest below it; else the first choice or box of a frame titled with the
// caption; else a grid with a column headed with it: its line editor in that
// column, or the grid at that column of its first line (of line `line`, from
// 1, where given: a line grid's editors go to that line); else a box whose own
// placeholder or tooltip is the caption. nullptr when the screen shows no such caption.
// The one map from a refusal's caption to the widget every screen uses.
QWidget* captionedBox(QWidget* screen, const QString& caption, int line = 0);
// The other way: the caption box `box` stands under on its screen, read by
// the same rules without moving anything (for an editor over a grid's cell,
// its column's heading first); empty when it stands under none.
QString captionOfBox(QWidget* box);

// A `refusedAt` for guarded(): the keys go to the box of `boxes` whose
// caption the refusal names, its text selected (a box of the screen that
// closed meanwhile is passed by).
std::function<void(const QString& box)> keysToRefusedBox(std::initializer_list<std::pair<QString, QWidget*>> boxes);

}  // namespace bx
