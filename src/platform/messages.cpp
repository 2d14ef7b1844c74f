/*
 * Sends every message, question and save prompt to one installed MessageHandler, and keeps the
 * list of open database files that save prompts refuse. Without a handler, messages are dropped,
 * questions get the refusing button, and choices and save prompts come back empty. MessageRecorder
 * installs itself, records what arrives and answers from scripted queues.
 */
#include "platform/messages.h"

#include "platform/file_paths.h"
#include "platform/messages_shown.h"
#include "platform/open_database_files.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace bx {
namespace {
MessageHandler* g_handler = nullptr;
// Raised before the handler check, so a message dropped for want of a handler still counts.
int g_shown = 0;

// Once per connection that has the file open (connections open and close on
// several threads). Never destroyed: a database object that outlives the
// program's end (a shared one nobody cleared) still releases its file here.
std::mutex g_filesMutex;
QStringList& openDatabaseFiles() {
    static auto* files = new QStringList;
    return *files;
}
}  // namespace

// Compares against each held file and its -wal, -shm and -journal companions. For example, while
// /d/books.db is held, /d/books.db-wal is refused.
bool isOpenDatabaseFile(const QString& path) {
    const std::lock_guard lock(g_filesMutex);
    for (const QString& file : openDatabaseFiles())
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            if (sameFile(path, file + QLatin1String(suffix))) return true;
    return false;
}

bool maySaveTo(const QString& path, const QString& title) {
    if (!isOpenDatabaseFile(path)) return true;
    showMessage(QStringLiteral("File %1 adalah file database yang sedang dibuka, tidak boleh ditimpa. "
                               "Pilih nama file lain !")
                    .arg(QDir::toNativeSeparators(path)),
                title, MessageIcon::Warning);
    return false;
}

void setMessageHandler(MessageHandler* handler) { g_handler = handler; }
MessageHandler* messageHandler() { return g_handler; }

int messagesShown() { return g_shown; }

void showMessage(const QString& text, const QString& title, MessageIcon icon) {
    ++g_shown;
    if (g_handler) g_handler->show({title, text, icon});
}

Answer ask(const QString& text, const QString& title, AskButtons buttons, MessageIcon icon) {
    ++g_shown;
    // Without a handler the answer is the refusing button: Cancel for OkCancel, No for every other
    // button set, YesNoCancel included.
    if (!g_handler) return buttons == AskButtons::OkCancel ? Answer::Cancel : Answer::No;
    return g_handler->ask({title, text, icon}, buttons);
}

std::optional<ChosenAnswer> askChoice(const ChoiceQuestion& question) {
    ++g_shown;
    if (!g_handler) return std::nullopt;
    return g_handler->choose(question);
}

QString askSaveFile(const QString& title, const QString& suggestedName, const QString& filter, const QString& folder,
                    bool confirmReplace) {
    if (!g_handler) return {};
    // Repeats until the user cancels (empty path) or picks a file maySaveTo allows; each refused
    // pick shows its warning first.
    for (;;) {
        const QString path = g_handler->askSaveFile({title, suggestedName, filter, folder, confirmReplace});
        if (path.isEmpty() || maySaveTo(path, title)) return path;
    }
}

QString holdOpenDatabaseFile(const QString& path) {
    // Stored as an absolute path, so the returned name matches in releaseOpenDatabaseFile. Two
    // connections on one file leave two entries, and removeOne drops only one of them.
    const QString file = QFileInfo(path).absoluteFilePath();
    const std::lock_guard lock(g_filesMutex);
    openDatabaseFiles().append(file);
    return file;
}

void releaseOpenDatabaseFile(const QString& held) {
    const std::lock_guard lock(g_filesMutex);
    openDatabaseFiles().removeOne(held);
}

// Saves the installed handler and takes its place; the destructor restores it, so nested recorders
// unwind correctly only in reverse order of creation.
MessageRecorder::MessageRecorder(Answer fallback) : m_previous(g_handler), m_fallback(fallback) { g_handler = this; }

MessageRecorder::~MessageRecorder() { g_handler = m_previous; }

void MessageRecorder::show(const Message& message) { m_messages.push_back(message); }

Answer MessageRecorder::ask(const Message& message, AskButtons buttons) {
    m_questions.push_back(message);
    m_questionButtons.push_back(buttons);
    // An empty script yields the constructor's fallback, so every unscripted question gets the
    // same reply.
    if (m_script.empty()) return m_fallback;
    Answer a = m_script.front();
    m_script.pop_front();
    return a;
}

QString MessageRecorder::askSaveFile(const SaveFileRequest& request) {
    m_fileRequests.push_back(request);
    if (m_fileScript.empty()) return {};
    QString path = m_fileScript.front();
    m_fileScript.pop_front();
    return path;
}

std::optional<ChosenAnswer> MessageRecorder::choose(const ChoiceQuestion& question) {
    m_questions.push_back(question.message);
    m_questionButtons.push_back(AskButtons::YesNoDefaultNo);
    m_choiceQuestions.push_back(question);
    if (m_choiceScript.empty()) return std::nullopt;
    std::optional<ChosenAnswer> a = m_choiceScript.front();
    m_choiceScript.pop_front();
    return a;
}

QString MessageRecorder::lastText() const { return m_messages.empty() ? QString() : m_messages.back().text; }

// Empties records and scripts alike, but the recorder stays installed and keeps its fallback.
void MessageRecorder::clear() {
    m_messages.clear();
    m_questions.clear();
    m_questionButtons.clear();
    m_script.clear();
    m_fileRequests.clear();
    m_fileScript.clear();
    m_choiceScript.clear();
    m_choiceQuestions.clear();
}

}  // namespace bx
