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
};

// Runs `action`; a typed error is shown with its own title and icon, any other
// exception as a critical message. Returns true when the action finished.
bool guarded(const std::function<void()>& action);

}  // namespace bx
