// The module bx_network: Qt Network behind http::Module (imports/http_get.h),
// so that only a program that sends a request loads Qt Network. It holds no
// rule of the program's own.
#include "imports/http_get.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// Property names set on a reply before it is aborted. They let the finished handler tell a timeout
// or an oversized answer from other cancellations, which abort alone does not tell apart.
const char* const kTimedOut = "bxHttpTimedOut";
const char* const kTooLarge = "bxHttpTooLarge";

// Maps the Qt errors that have their own failure; every other error, a cancelled request included,
// is Failure::Other.
bx::http::Failure failureOf(QNetworkReply::NetworkError error) {
    using bx::http::Failure;
    switch (error) {
        case QNetworkReply::ConnectionRefusedError: return Failure::Refused;
        case QNetworkReply::HostNotFoundError: return Failure::HostNotFound;
        case QNetworkReply::SslHandshakeFailedError: return Failure::Tls;
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError: return Failure::Closed;
        default: return Failure::Other;
    }
}

// Qt's description of a failure with the request's query taken out.
QString describedWithoutQuery(QNetworkReply* reply) {
    QString detail = reply->errorString();
    // Qt's text may quote the URL encoded, plain or in display form; each form found is replaced
    // by the URL without its query.
    QUrl bare = reply->url();
    bare.setQuery(QString());
    const QUrl full = reply->url();
    for (const QString& form : {full.toString(QUrl::FullyEncoded), full.toString(), full.toDisplayString()})
        if (!form.isEmpty()) detail.replace(form, bare.toString());
    return detail;
}

class QtNetwork final : public bx::http::Module {
public:
    void get(QObject* owner, const QUrl& url, int timeoutMs, qint64 maxBytes,
             std::function<void(const bx::http::Answer&)> done) override {
        // One manager per owner, reused across requests and made the owner's direct child, which
        // dropAll relies on.
        auto* manager = owner->findChild<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly);
        if (!manager) manager = new QNetworkAccessManager(owner);
        QNetworkReply* reply = manager->get(QNetworkRequest(url));
        // Parented to the reply, so it goes with it; firing aborts the reply, which then finishes
        // with the timeout mark set.
        auto* timer = new QTimer(reply);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, reply, [reply] {
            reply->setProperty(kTimedOut, true);
            reply->abort();
        });
        timer->start(timeoutMs);
        // An answer announced or arriving beyond the limit is given up at once.
        const auto giveUpWhenTooLarge = [reply, maxBytes](qint64 received, qint64 total) {
            // A total of -1, given while the size is unknown, passes. With a limit of 1000,
            // receiving or announcing 1200 bytes aborts.
            if (received <= maxBytes && total <= maxBytes && reply->bytesAvailable() <= maxBytes) return;
            reply->setProperty(kTooLarge, true);
            reply->abort();
        };
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, giveUpWhenTooLarge);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, giveUpWhenTooLarge] {
            // Content-Length, when sent, is tested as soon as the headers arrive, before any body
            // is read.
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid()) giveUpWhenTooLarge(0, length.toLongLong());
        });
        // The owner is the context, so done is not called once the owner is gone or dropAll has
        // disconnected it.
        QObject::connect(reply, &QNetworkReply::finished, owner, [reply, maxBytes, done = std::move(done)] {
            reply->deleteLater();
            bx::http::Answer answer;
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            // A reply carrying both marks reports TooLarge. bytesAvailable also catches a body
            // that grew past the limit without a progress signal.
            if (reply->property(kTooLarge).toBool() || reply->bytesAvailable() > maxBytes) {
                answer.failure = bx::http::Failure::TooLarge;
            } else if (reply->property(kTimedOut).toBool()) {
                answer.failure = bx::http::Failure::TimedOut;
            } else if (status.isValid() && status.toInt() > 0) {
                answer.status = status.toInt();
                answer.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
                answer.body = reply->readAll();
            } else {
                answer.failure = failureOf(reply->error());
                answer.detail = describedWithoutQuery(reply);
            }
            done(answer);
        });
    }
    void dropAll(QObject* owner) override {
        for (auto* manager : owner->findChildren<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly))
            for (QNetworkReply* reply : manager->findChildren<QNetworkReply*>()) {
                // Disconnecting from the owner first keeps the finished handler, and so done, from
                // running for the aborted reply.
                reply->disconnect(owner);
                reply->abort();
            }
    }
    bool isLoopback(const QString& host) override {
        // Only a literal address is read; a host name gives a null address and counts as not
        // loopback.
        const QHostAddress address(host);
        return !address.isNull() && address.isLoopback();
    }
};

}  // namespace

// Exported with C linkage so the loader can find it by plain name; every call returns the same
// static instance.
extern "C" Q_DECL_EXPORT bx::http::Module* bx_network_module() {
    static QtNetwork network;
    return &network;
}
