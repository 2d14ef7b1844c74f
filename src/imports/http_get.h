#pragma once
// A GET request over HTTP(S). Qt Network (with the proxy, Kerberos and TLS
// libraries under it) is in the module bx_network (imports/network_module,
// beside the program), loaded when the first request is sent or an address
// is first weighed: a shop that never imports from Marivolta never loads it.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

class QObject;

namespace bx::http {

// Why a request got no HTTP answer.
enum class Failure { None, TimedOut, TooLarge, Refused, HostNotFound, Tls, Closed, Other };

struct Answer {
    // An HTTP answer (status > 0): its status, reason phrase and body.
    int status = 0;
    QString reason;
    QByteArray body;
    // Otherwise why not, with Qt's own description (any query of the
    // request's address taken out of it).
    Failure failure = Failure::None;
    QString detail;
};

// What the module offers.
class Module {
public:
    virtual ~Module() = default;
    // Sends a GET of `url` for `owner`, on the owner's thread: `done` runs
    // there once, when the answer is read whole, or the request is given up
    // after `timeoutMs` (TimedOut) or on an answer announced or arriving
    // longer than `maxBytes` (TooLarge), or it failed. Never after `owner`
    // is gone or dropAll(owner).
    virtual void get(QObject* owner, const QUrl& url, int timeoutMs, qint64 maxBytes,
                     std::function<void(const Answer&)> done) = 0;
    // Every request of `owner` still running dropped without an answer.
    virtual void dropAll(QObject* owner) = 0;
    // The host names this machine (localhost, 127.x.x.x, ::1).
    virtual bool isLoopback(const QString& host) = 0;
};

// The module, loaded on the first call; an AppError when it is missing.
Module& module();

}  // namespace bx::http
