#pragma once
// The client of the Marivolta online service: three asynchronous GET requests
// (imports/http_get.h: Qt Network, loaded with the first), answered through
// signals on the thread that made them.
//
//   GET <base>/rest-api/api/ledger?MVT-KEY=<key>&dbname=<name>
//   GET <base>/rest-api/api/dledger?MVT-KEY=<key>&dbname=<name>&id=<entry Id>
//   GET <base>/rest-api/api/arecieve?MVT-KEY=<key>&dbname=<name>&id=<entry tanggal>
//
// The base address is a setting ("https://host" or "http://host:port", no
// host is built in); every value is trimmed and percent-encoded, so "&", "="
// "#", "+" and spaces reach the service as typed. The key is never logged and
// never part of a failure text. A request without an answer within the
// timeout (30 seconds) is given up with a text that says so, and so is an
// answer longer than kMaxAnswerBytes (announced or as it arrives): it is
// never read whole into memory.
#include "imports/mvt_answer.h"

#include <QObject>
#include <QString>
#include <QUrl>

namespace bx {

namespace http {
struct Answer;
}

// What a request is sent with: the base address (setting "c3"), the access
// key ("API Key") and the database name ("DB Name").
struct MvtAccess {
    QString baseAddress;
    QString key;
    QString dbName;
};

// The URL of a request. Throws ValidationError when the base address is empty
// or not an http or https address with a host.
QUrl mvtRequestUrl(const MvtAccess& access, MvtRequest request, const QString& id = {});

// Whether requests to `baseAddress` would cross the network unencrypted, key
// and all: an address that is not https://, unless it names this machine
// (localhost, 127.x.x.x, ::1).
bool mvtAddressInTheClear(const QString& baseAddress);
// The question the import asks before the first such request.
QString mvtInTheClearQuestion(const QString& baseAddress);

class MvtClient : public QObject {
    Q_OBJECT
public:
    explicit MvtClient(QObject* parent = nullptr);
    ~MvtClient() override;

    static constexpr int kTimeoutMs = 30000;
    // The longest answer read; a ledger of a year is well under a megabyte.
    static constexpr qint64 kMaxAnswerBytes = 4 * 1024 * 1024;
    // The text of an answer given up as longer than kMaxAnswerBytes.
    static QString tooLargeText();
    // The time a request may take before it is given up (tests shorten it).
    void setTimeout(int ms) { m_timeoutMs = ms; }

    // Sends the ledger-list request. Throws ValidationError for a bad address
    // (nothing is sent then).
    void fetchLedger(const MvtAccess& access);
    // Sends the detail request of entry `id`, then the receivable request of
    // its date `tanggal`; both run at once. The answers of an entry asked for
    // earlier are dropped when they arrive after this call. Throws like
    // fetchLedger.
    void fetchEntry(const MvtAccess& access, const QString& id, const QString& tanggal);

    // The entry asked for last (0 before any); each answer carries the number
    // of the entry it belongs to.
    int entryRequest() const { return m_entryRequest; }

signals:
    void ledgerAnswered(const bx::MvtReply& reply);
    void detailAnswered(const bx::MvtReply& reply);
    void receivablesAnswered(const bx::MvtReply& reply);

private:
    void send(const QUrl& url, MvtRequest request, int entryRequest, const QString& key);
    void finished(const http::Answer& answer, MvtRequest request, int entryRequest, const QString& key);

    // A request was sent (Qt Network is loaded).
    bool m_sent = false;
    int m_timeoutMs = kTimeoutMs;
    int m_entryRequest = 0;
};

}  // namespace bx
