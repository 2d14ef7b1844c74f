/*
 * Builds request URLs from the access settings and refuses bad base addresses. It sends GET
 * requests through the http module with a timeout and a size limit. Each http::Answer is turned
 * into an MvtReply and emitted on the signal of its request kind. Entry requests are numbered so
 * that detail and receivable answers for an entry chosen earlier are dropped. Helpers phrase
 * timeouts, network failures and the warning for unencrypted addresses.
 */
#include "imports/mvt_client.h"

#include "imports/http_get.h"
#include "platform/errors.h"

namespace bx {
namespace {

const char* mvtPath(MvtRequest request) {
    switch (request) {
        case MvtRequest::Ledger: return "/rest-api/api/ledger";
        case MvtRequest::Detail: return "/rest-api/api/dledger";
        case MvtRequest::Receivables: return "/rest-api/api/arecieve";
    }
    // Reached only with a value outside the enum.
    return "";
}

// The value is trimmed first and then percent-encoded, so an "&" or "=" in a key stays inside its
// own query value.
QString mvtEncoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value.trimmed())); }

QString mvtTimeoutText(int ms) {
    // For example, 30000 ms gives "30 detik", while 1500 ms keeps the millisecond form with 1500.
    if (ms % 1000 == 0) return QStringLiteral("Server Marivolta tidak menjawab dalam %1 detik.").arg(ms / 1000);
    return QStringLiteral("Server Marivolta tidak menjawab dalam %1 milidetik.").arg(ms);
}

// A network failure in the program's words, followed by Qt's own
// description with the request's query (which holds the key) taken out.
QString mvtNetworkFailure(const http::Answer& answer, const QString& key) {
    QString what;
    switch (answer.failure) {
        case http::Failure::Refused: what = QStringLiteral("Server Marivolta menolak sambungan."); break;
        case http::Failure::HostNotFound:
            what = QStringLiteral("Server Marivolta tidak ditemukan, periksa alamat server.");
            break;
        case http::Failure::Tls: what = QStringLiteral("Sambungan aman (TLS) ke server Marivolta gagal."); break;
        case http::Failure::Closed: what = QStringLiteral("Sambungan ke server Marivolta terputus."); break;
        // Any failure kind not listed gets the general sentence.
        default: what = QStringLiteral("Gagal menghubungi server Marivolta."); break;
    }
    const QString detail = hideMvtKey(answer.detail, key);
    // With no detail, only the program's sentence is returned. Otherwise the masked detail follows
    // on a new line in parentheses.
    return detail.isEmpty() ? what : what + QStringLiteral("\r\n(") + detail + QLatin1Char(')');
}

}  // namespace

QUrl mvtRequestUrl(const MvtAccess& access, MvtRequest request, const QString& id) {
    QString base = access.baseAddress.trimmed();
    if (base.isEmpty())
        throw ValidationError(
            QStringLiteral("Alamat server Marivolta belum diisi !\r\n"
                           "Isi dulu di Setting, tab Marivolta (Alamat Server)."));
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    QUrl url(base + QString::fromLatin1(mvtPath(request)), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Refuses a base address that carries its own query, fragment or user info, so the query set
    // below is the whole query. The scheme must be http or https in any case, and there must be a
    // host.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        throw ValidationError(QStringLiteral("Alamat server Marivolta \"%1\" tidak benar !\r\n"
                                             "Contoh: https://server.contoh.id atau http://192.168.1.5:8080")
                                  .arg(base));
    QString query =
        QStringLiteral("MVT-KEY=") + mvtEncoded(access.key) + QStringLiteral("&dbname=") + mvtEncoded(access.dbName);
    // The ledger request carries no id; the id argument is ignored for it.
    if (request != MvtRequest::Ledger) query += QStringLiteral("&id=") + mvtEncoded(id);
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

QString MvtClient::tooLargeText() {
    // The size in the text is kMaxAnswerBytes divided by 1 MiB, which is 4.
    return QStringLiteral(
               "Jawaban server Marivolta terlalu besar (lebih dari %1 MB) dan tidak dibaca.\r\n"
               "Periksa alamat server Marivolta.")
        .arg(kMaxAnswerBytes / (1024 * 1024));
}

bool mvtAddressInTheClear(const QString& baseAddress) {
    // Parses leniently and validates nothing, unlike mvtRequestUrl. An https scheme in any case
    // means the traffic is not in the clear. For other schemes, "localhost" and whatever
    // http::module() counts as loopback are exempt.
    const QUrl url(baseAddress.trimmed());
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) return false;
    const QString host = url.host().toLower();
    if (host == QLatin1String("localhost")) return false;
    return !http::module().isLoopback(host);
}

QString mvtInTheClearQuestion(const QString& baseAddress) {
    return QStringLiteral(
               "Alamat server Marivolta \"%1\" tidak memakai https://.\r\n"
               "API Key dan data jurnal akan dikirim tanpa enkripsi dan dapat dibaca orang lain "
               "di jaringan.\r\nLanjutkan ?")
        .arg(baseAddress.trimmed());
}

MvtClient::MvtClient(QObject* parent) : QObject(parent) {}

// Requests still running are dropped without an answer.
MvtClient::~MvtClient() {
    // Only touches the http module when a request has been sent.
    if (m_sent) http::module().dropAll(this);
}

void MvtClient::send(const QUrl& url, MvtRequest request, int entryRequest, const QString& key) {
    // Set before the request goes out, so the destructor drops it even if no answer has come yet.
    m_sent = true;
    http::module().get(this, url, m_timeoutMs, kMaxAnswerBytes,
                       [this, request, entryRequest, key](const http::Answer& answer) {
                           finished(answer, request, entryRequest, key);
                       });
}

void MvtClient::fetchLedger(const MvtAccess& access) {
    const QUrl url = mvtRequestUrl(access, MvtRequest::Ledger);
    // The key is trimmed exactly as mvtEncoded trims it in the URL, so masking matches what was
    // sent.
    send(url, MvtRequest::Ledger, 0, access.key.trimmed());
}

void MvtClient::fetchEntry(const MvtAccess& access, const QString& id, const QString& tanggal) {
    const QUrl detail = mvtRequestUrl(access, MvtRequest::Detail, id);
    const QUrl receivables = mvtRequestUrl(access, MvtRequest::Receivables, tanggal);
    // Both requests of one entry share this number. For example, choosing entry A takes 1 and then
    // entry B takes 2; A's late answers carry 1 and are ignored.
    const int entry = ++m_entryRequest;
    const QString key = access.key.trimmed();
    send(detail, MvtRequest::Detail, entry, key);
    send(receivables, MvtRequest::Receivables, entry, key);
}

void MvtClient::finished(const http::Answer& answer, MvtRequest request, int entryRequest, const QString& key) {
    // An answer for an entry no longer chosen is dropped.
    if (request != MvtRequest::Ledger && entryRequest != m_entryRequest) return;
    MvtReply out;
    // The size limit and the timeout are checked before the status. Any positive status, including
    // a status other than 200, is passed on with its body for readMvtAnswer to judge.
    if (answer.failure == http::Failure::TooLarge) {
        out.failure = tooLargeText();
    } else if (answer.failure == http::Failure::TimedOut) {
        out.failure = mvtTimeoutText(m_timeoutMs);
    } else if (answer.status > 0) {
        out.status = answer.status;
        out.reason = answer.reason;
        out.body = answer.body;
    } else {
        out.failure = mvtNetworkFailure(answer, key);
    }
    switch (request) {
        case MvtRequest::Ledger: emit ledgerAnswered(out); break;
        case MvtRequest::Detail: emit detailAnswered(out); break;
        case MvtRequest::Receivables: emit receivablesAnswered(out); break;
    }
}

}  // namespace bx
