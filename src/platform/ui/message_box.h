#pragma once
// The program's real message boxes, and the helper every screen uses to run a
// service call and show what went wrong.
#include "platform/messages.h"

#include <functional>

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
};

// Runs `action`; a typed error is shown with its own title and icon, any other
// exception as a critical message. Returns true when the action finished.
bool guarded(const std::function<void()>& action);

}  // namespace bx
