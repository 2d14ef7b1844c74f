#pragma once
// A stand-in for the Marivolta online service: a small HTTP server on the
// loopback address that answers the three GET requests of the ledger import
// with JSON. The import's tests start one on a free port; bx-mvt-fake runs
// one by hand (see docs/imports.md).
//
// Out of the box it serves the sample company (database "brantolex", key
// "tangerine4817"): two ledger entries, their detail lines on the sample
// chart of accounts, and the receivables of the first entry's date for two
// sample customers. A test replaces any answer, holds a request back until
// it says so, or keeps every request waiting for good (no answer at all), and
// reads every request as it arrived.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace bx {

class MvtFakeService : public QObject {
    Q_OBJECT
public:
    struct Answer {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        bool sayLength = true;  // false: no Content-Length, the answer ends with the connection
    };
    // A request as it arrived: the path, the query values decoded, and the
    // request target as sent.
    struct Request {
        QString path;
        QString key;
        QString dbName;
        QString id;
        QByteArray target;
    };

    explicit MvtFakeService(QObject* parent = nullptr);
    ~MvtFakeService() override;

    // Listens on 127.0.0.1 at `port` (0: a free port). False when it cannot.
    bool listen(quint16 port = 0);
    // Stops listening (a request then finds no server).
    void close();
    quint16 port() const;
    // "http://127.0.0.1:<port>"
    QString baseAddress() const;

    // The key and database name the service accepts (others: 401).
    void setAccess(const QString& key, const QString& dbName);
    // The answers: the ledger list, the detail lines of an entry Id, the
    // receivables of a date. An Id or date without an answer gets an empty "data".
    void setLedger(const Answer& answer) { m_ledger = answer; }
    void setDetail(const QString& id, const Answer& answer) { m_detail[id] = answer; }
    void setReceivables(const QString& tanggal, const Answer& answer) { m_receivables[tanggal] = answer; }
    // An answer of JSON text with status 200.
    static Answer json(const QByteArray& body) { return {200, "OK", body}; }

    // The detail request of entry `id` waits until releaseHeld().
    void holdDetail(const QString& id) { m_heldDetailId = id; }
    void releaseHeld();
    // Every request from now on waits for good.
    void setSilent(bool silent) { m_silent = silent; }

    const std::vector<Request>& requests() const { return m_requests; }

private:
    void loadSampleCompany();
    void readFrom(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const Request& request);
    static void write(QTcpSocket* socket, const Answer& answer);

    QTcpServer* m_server;
    QString m_key = QStringLiteral("tangerine4817");
    QString m_dbName = QStringLiteral("brantolex");
    Answer m_ledger;
    QHash<QString, Answer> m_detail;
    QHash<QString, Answer> m_receivables;
    QString m_heldDetailId;
    std::vector<std::pair<QPointer<QTcpSocket>, Request>> m_held;
    bool m_silent = false;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    std::vector<Request> m_requests;
};

}  // namespace bx
