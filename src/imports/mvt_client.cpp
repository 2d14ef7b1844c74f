#include "imports/mvt_client.h"

#include "platform/errors.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace bx {
namespace {

const char* mvtPath(MvtRequest request) {
    switch (request) {
        case MvtRequest::Ledger: return "/rest-api/api/ledger";
        case MvtRequest::Detail: return "/rest-api/api/dledger";
        case MvtRequest::Receivables: return "/rest-api/api/arecieve";
    }
    return "";
}

QString mvtEncoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value.trimmed())); }

const char* const kTimedOut = "bxMvtTimedOut";
const char* const kTooLarge = "bxMvtTooLarge";

QString mvtTimeoutText(int ms) {
    if (ms % 1000 == 0) return QStringLiteral("Server Marivolta tidak menjawab dalam %1 detik.").arg(ms / 1000);
    return QStringLiteral("Server Marivolta tidak menjawab dalam %1 milidetik.").arg(ms);
}

// A network failure in the program's words, followed by Qt's own
// description with the request's query (which holds the key) taken out.
QString mvtNetworkFailure(QNetworkReply* reply, const QString& key) {
    QString what;
    switch (reply->error()) {
        case QNetworkReply::ConnectionRefusedError: what = QStringLiteral("Server Marivolta menolak sambungan."); break;
        case QNetworkReply::HostNotFoundError:
            what = QStringLiteral("Server Marivolta tidak ditemukan, periksa alamat server.");
            break;
        case QNetworkReply::SslHandshakeFailedError:
            what = QStringLiteral("Sambungan aman (TLS) ke server Marivolta gagal.");
            break;
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
            what = QStringLiteral("Sambungan ke server Marivolta terputus.");
            break;
        default: what = QStringLiteral("Gagal menghubungi server Marivolta."); break;
    }
    QString detail = reply->errorString();
    QUrl bare = reply->url();
    bare.setQuery(QString());
    const QUrl full = reply->url();
    for (const QString& form : {full.toString(QUrl::FullyEncoded), full.toString(), full.toDisplayString()})
        if (!form.isEmpty()) detail.replace(form, bare.toString());
    detail = hideMvtKey(detail, key);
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
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        throw ValidationError(QStringLiteral("Alamat server Marivolta \"%1\" tidak benar !\r\n"
                                             "Contoh: https://server.contoh.id atau http://192.168.1.5:8080")
                                  .arg(base));
    QString query =
        QStringLiteral("MVT-KEY=") + mvtEncoded(access.key) + QStringLiteral("&dbname=") + mvtEncoded(access.dbName);
    if (request != MvtRequest::Ledger) query += QStringLiteral("&id=") + mvtEncoded(id);
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

QString MvtClient::tooLargeText() {
    return QStringLiteral(
               "Jawaban server Marivolta terlalu besar (lebih dari %1 MB) dan tidak dibaca.\r\n"
               "Periksa alamat server Marivolta.")
        .arg(kMaxAnswerBytes / (1024 * 1024));
}

bool mvtAddressInTheClear(const QString& baseAddress) {
    const QUrl url(baseAddress.trimmed());
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) return false;
    const QString host = url.host().toLower();
    if (host == QLatin1String("localhost")) return false;
    const QHostAddress address(host);
    return address.isNull() || !address.isLoopback();
}

QString mvtInTheClearQuestion(const QString& baseAddress) {
    return QStringLiteral(
               "Alamat server Marivolta \"%1\" tidak memakai https://.\r\n"
               "API Key dan data jurnal akan dikirim tanpa enkripsi dan dapat dibaca orang lain "
               "di jaringan.\r\nLanjutkan ?")
        .arg(baseAddress.trimmed());
}

MvtClient::MvtClient(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {}

MvtClient::~MvtClient() {
    // Requests still running are dropped without an answer.
    for (QNetworkReply* reply : m_manager->findChildren<QNetworkReply*>()) {
        reply->disconnect(this);
        reply->abort();
    }
}

QNetworkReply* MvtClient::send(const QUrl& url) {
    QNetworkReply* reply = m_manager->get(QNetworkRequest(url));
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, [reply] {
        reply->setProperty(kTimedOut, true);
        reply->abort();
    });
    timer->start(m_timeoutMs);
    // An answer announced or arriving beyond the limit is given up at once.
    const auto giveUpWhenTooLarge = [reply](qint64 received, qint64 total) {
        if (received <= kMaxAnswerBytes && total <= kMaxAnswerBytes && reply->bytesAvailable() <= kMaxAnswerBytes)
            return;
        reply->setProperty(kTooLarge, true);
        reply->abort();
    };
    connect(reply, &QNetworkReply::downloadProgress, reply, giveUpWhenTooLarge);
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, giveUpWhenTooLarge] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid()) giveUpWhenTooLarge(0, length.toLongLong());
    });
    return reply;
}

void MvtClient::fetchLedger(const MvtAccess& access) {
    const QUrl url = mvtRequestUrl(access, MvtRequest::Ledger);
    const QString key = access.key.trimmed();
    QNetworkReply* reply = send(url);
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] { finished(reply, MvtRequest::Ledger, 0, key); });
}

void MvtClient::fetchEntry(const MvtAccess& access, const QString& id, const QString& tanggal) {
    const QUrl detail = mvtRequestUrl(access, MvtRequest::Detail, id);
    const QUrl receivables = mvtRequestUrl(access, MvtRequest::Receivables, tanggal);
    const int entry = ++m_entryRequest;
    const QString key = access.key.trimmed();
    QNetworkReply* first = send(detail);
    connect(first, &QNetworkReply::finished, this,
            [this, first, entry, key] { finished(first, MvtRequest::Detail, entry, key); });
    QNetworkReply* second = send(receivables);
    connect(second, &QNetworkReply::finished, this,
            [this, second, entry, key] { finished(second, MvtRequest::Receivables, entry, key); });
}

void MvtClient::finished(QNetworkReply* reply, MvtRequest request, int entryRequest, const QString& key) {
    reply->deleteLater();
    // An answer for an entry no longer chosen is dropped.
    if (request != MvtRequest::Ledger && entryRequest != m_entryRequest) return;
    MvtReply out;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->property(kTooLarge).toBool() || reply->bytesAvailable() > kMaxAnswerBytes) {
        out.failure = tooLargeText();
    } else if (reply->property(kTimedOut).toBool()) {
        out.failure = mvtTimeoutText(m_timeoutMs);
    } else if (status.isValid() && status.toInt() > 0) {
        out.status = status.toInt();
        out.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        out.body = reply->readAll();
    } else {
        out.failure = mvtNetworkFailure(reply, key);
    }
    switch (request) {
        case MvtRequest::Ledger: emit ledgerAnswered(out); break;
        case MvtRequest::Detail: emit detailAnswered(out); break;
        case MvtRequest::Receivables: emit receivablesAnswered(out); break;
    }
}

}  // namespace bx
