#pragma once
// How many messages and questions were shown in this run (showMessage and
// ask, platform/messages.h): a step that shows one between two readings (a
// box finishing its typing before an action) made the user read it.
namespace bx {

int messagesShown();

}  // namespace bx
