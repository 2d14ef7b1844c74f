#pragma once
// Message boxes and questions, reached only through these functions.
// The program installs a handler that shows real message boxes; tests install
// MessageRecorder, which keeps every message and answers questions from a script.
#include <QMap>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace bx {

// The title of the program's plain messages and refusals.
inline QString pesan() { return QStringLiteral("Pesan"); }

enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class Answer { Yes, No, Ok, Cancel };
// YesNoDefaultNo: Yes and No with No taking Enter (and Escape), for a
// question whose Yes deletes, drops or replaces something, or repeats
// something that should not be repeated by a hurried key (askDestructive).
enum class AskButtons { YesNo, YesNoCancel, OkCancel, YesNoDefaultNo };

struct Message {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::None;
};

// A file the user is asked to save to: the dialog's title, the file name
// offered (without a folder) and the kinds of file ("PDF (*.pdf)").
struct SaveFileRequest {
    QString title;
    QString suggestedName;
    QString filter;
    // The folder the dialog opens in; empty: the one used last, else the documents.
    QString folder;
    // Whether the dialog itself asks before a file of the name chosen is
    // replaced; false where the caller names every file it would replace in
    // one question of its own.
    bool confirmReplace = true;
};

// A question answered by picking one of several choices (which month a
// payment pays), with boxes typed in beside them; "Batal" or Escape
// refuses. `key` is what the choice or box hands back.
struct Choice {
    QString label;
    QString key;
};
struct ChoiceQuestion {
    Message message;
    std::vector<Choice> choices;
    std::vector<Choice> fields;  // boxes typed in beside the choices
    QString proposed;            // the choice proposed (shown first; empty: none)
};
struct ChosenAnswer {
    QString choice;                 // the key of the choice picked
    QMap<QString, QString> fields;  // what was typed in each box, by its key, trimmed
};

class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    virtual void show(const Message& message) = 0;
    virtual Answer ask(const Message& message, AskButtons buttons) = 0;
    // The chosen file's full path; empty when the user cancelled.
    virtual QString askSaveFile(const SaveFileRequest& request) { return {}; }
    // The clerk's choice; nullopt when she refused.
    virtual std::optional<ChosenAnswer> choose(const ChoiceQuestion& question) { return std::nullopt; }
};

// Installs the handler for the rest of the run (nullptr: messages are dropped,
// questions answered No). The caller keeps ownership.
void setMessageHandler(MessageHandler* handler);
MessageHandler* messageHandler();

void showMessage(const QString& text, const QString& title = {}, MessageIcon icon = MessageIcon::Information);
Answer ask(const QString& text, const QString& title, AskButtons buttons = AskButtons::YesNo,
           MessageIcon icon = MessageIcon::Question);
inline bool askYesNo(const QString& text, const QString& title) { return ask(text, title) == Answer::Yes; }
// A question whose "Ya" deletes, drops or replaces something (a record, the
// lines typed, a file, stored counts or balances): Enter answers "Tidak".
inline bool askDestructive(const QString& text, const QString& title, MessageIcon icon = MessageIcon::Question) {
    return ask(text, title, AskButtons::YesNoDefaultNo, icon) == Answer::Yes;
}
// Asks the clerk to pick one of the question's choices; nullopt when she
// refused (or without a handler).
std::optional<ChosenAnswer> askChoice(const ChoiceQuestion& question);
// Asks where to save a file; empty when cancelled (or without a handler).
// A database file open now, or one of its journals, is refused with the
// reason and the question asked again.
QString askSaveFile(const QString& title, const QString& suggestedName, const QString& filter,
                    const QString& folder = {}, bool confirmReplace = true);
// Whether the program may write `path`, chosen by the user another way (the
// print dialog's output file): a database file open now, or one of its
// journals, is refused with the reason shown under `title`. The rule of
// askSaveFile.
bool maySaveTo(const QString& path, const QString& title);

// Test seam: records messages; questions take the next scripted answer
// (or `fallback` when the script is empty), file questions the next scripted
// path (or cancel). Installs itself while alive.
class MessageRecorder : public MessageHandler {
public:
    explicit MessageRecorder(Answer fallback = Answer::No);
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void show(const Message& message) override;
    Answer ask(const Message& message, AskButtons buttons) override;
    QString askSaveFile(const SaveFileRequest& request) override;
    // A chooser is recorded among the questions too (its buttons read
    // YesNoDefaultNo: nothing goes ahead by default) and answered from its
    // own script: the next choice, or refused when the script is empty.
    std::optional<ChosenAnswer> choose(const ChoiceQuestion& question) override;

    void answerNext(Answer a) { m_script.push_back(a); }
    // The next chooser picks `choice`, with `fields` typed; refuseChoiceNext: "Batal".
    void chooseNext(const QString& choice, const QMap<QString, QString>& fields = {}) {
        m_choiceScript.push_back(ChosenAnswer{choice, fields});
    }
    void refuseChoiceNext() { m_choiceScript.push_back(std::nullopt); }
    const std::vector<ChoiceQuestion>& choiceQuestions() const { return m_choiceQuestions; }
    void answerSaveFileNext(const QString& path) { m_fileScript.push_back(path); }
    const std::vector<SaveFileRequest>& saveFileRequests() const { return m_fileRequests; }
    const std::vector<Message>& messages() const { return m_messages; }
    const std::vector<Message>& questions() const { return m_questions; }
    // The buttons each question was asked with, in the order asked.
    const std::vector<AskButtons>& questionButtons() const { return m_questionButtons; }
    // Text of the last message shown, empty when none.
    QString lastText() const;
    void clear();

private:
    MessageHandler* m_previous;
    Answer m_fallback;
    std::deque<Answer> m_script;
    std::deque<QString> m_fileScript;
    std::vector<Message> m_messages;
    std::vector<Message> m_questions;
    std::vector<AskButtons> m_questionButtons;
    std::vector<SaveFileRequest> m_fileRequests;
    std::deque<std::optional<ChosenAnswer>> m_choiceScript;
    std::vector<ChoiceQuestion> m_choiceQuestions;
};

}  // namespace bx
