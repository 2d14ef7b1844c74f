/*
 * An HTTP/1.1 server on the loopback address that answers GET requests with canned JSON. The
 * constructor loads the sample answers and wires every accepted socket so that its readyRead goes
 * to readFrom. readFrom gathers each socket's bytes in m_buffers until the headers end, parses the
 * request line and query, and records the request. It then drops the request (silent), parks it in
 * m_held (held detail id), or hands it to respond. respond checks the key and dbname and picks the
 * answer by path, and write sends it and closes the connection.
 */
#include "mvt_fake_service.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace bx {
namespace {

// The sample company's entries (data/sample: accounts 01.1101 Kas,
// 01.1201 Piutang Dagang, 04.1101 Penjualan, 06.1102 Biaya Listrik, Air dan
// Telepon; customers P001 and P004).
const char* const kSampleLedger = R"({"status":"ok","data":[
{"Id":101,"tanggal":"2026-01-31","user":"kasir1","deskripsi":"Penjualan","status":"posted","status2":"-","tanggalia":"2026-01-31"},
{"Id":102,"tanggal":"2026-02-02","user":"admin","deskripsi":"Biaya listrik","status":"posted","status2":"-","tanggalia":"2026-02-02"}]})";

// The detail lines of entry 101 balance: debits 1,500,000 + 750,000.5 = 2,250,000.5, which equals
// the one credit line.
const char* const kSampleDetail101 = R"({"data":[
{"Id":1,"kode":"J101","tanggal":"2026-01-31","nomor":"01.1101","deskripsi":"Kas penjualan","debet":1500000,"kredit":0,"user":"kasir1","status":"1"},
{"Id":2,"kode":"J101","tanggal":"2026-01-31","nomor":"01.1201","deskripsi":"Piutang penjualan","debet":750000.5,"kredit":0,"user":"kasir1","status":"1"},
{"Id":3,"kode":"J101","tanggal":"2026-01-31","nomor":"04.1101","deskripsi":"Penjualan","debet":0,"kredit":2250000.5,"user":"kasir1","status":"1"}]})";

// These receivables add up to 500,000 + 250,000.5 = 750,000.5, the same as entry 101's line on
// 01.1201 of the same date.
const char* const kSampleReceivables0131 = R"({"data":[
{"Id":11,"tanggal":"2026-01-31","kode":"P001","deskripsi":"Nota MVT-0131-01","nilai":500000,"user":"kasir1","status":"1"},
{"Id":12,"tanggal":"2026-01-31","kode":"P004","deskripsi":"Nota MVT-0131-02","nilai":250000.5,"user":"kasir1","status":"1"}]})";

// Entry 102 balances at 350,000 on each side.
const char* const kSampleDetail102 = R"({"data":[
{"Id":4,"kode":"J102","tanggal":"2026-02-02","nomor":"06.1102","deskripsi":"Listrik Januari","debet":350000,"kredit":0,"user":"admin","status":"1"},
{"Id":5,"kode":"J102","tanggal":"2026-02-02","nomor":"01.1101","deskripsi":"Kas","debet":0,"kredit":350000,"user":"admin","status":"1"}]})";

// The body sent for an entry Id or a date that has no stored answer.
const QByteArray kEmptyData = QByteArrayLiteral(R"({"data":[]})");

}  // namespace

MvtFakeService::MvtFakeService(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
    loadSampleCompany();
    // One newConnection signal can stand for several waiting connections, so the loop drains them
    // all.
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // Dropping the buffer here keeps m_buffers from keeping dead sockets. deleteLater
                // defers the deletion to the event loop, because the socket is still emitting this
                // signal.
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

MvtFakeService::~MvtFakeService() = default;

// The detail map is keyed by the entry Id as text and the receivables map by the ISO date. respond
// looks both up with the request's "id" query value.
void MvtFakeService::loadSampleCompany() {
    m_ledger = json(kSampleLedger);
    m_detail[QStringLiteral("101")] = json(kSampleDetail101);
    m_detail[QStringLiteral("102")] = json(kSampleDetail102);
    m_receivables[QStringLiteral("2026-01-31")] = json(kSampleReceivables0131);
}

// Port 0 lets the system choose a port, which port() then reads back.
bool MvtFakeService::listen(quint16 port) { return m_server->listen(QHostAddress::LocalHost, port); }

void MvtFakeService::close() { m_server->close(); }

quint16 MvtFakeService::port() const { return m_server->serverPort(); }

QString MvtFakeService::baseAddress() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

void MvtFakeService::setAccess(const QString& key, const QString& dbName) {
    m_key = key;
    m_dbName = dbName;
}

// Each readyRead appends to this socket's buffer. The request is handled only once the blank line
// that ends the headers has arrived, and any body is ignored.
void MvtFakeService::readFrom(QTcpSocket* socket) {
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        // A header that is still unfinished after 64 KiB aborts the connection rather than growing
        // the buffer further.
        if (buffer.size() > 64 * 1024) socket->abort();
        return;
    }
    // The first line splits on spaces into method, target and version, e.g. "GET
    // /rest-api/api/ledger?MVT-KEY=k&dbname=d HTTP/1.1" gives three parts.
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    buffer.clear();
    if (requestLine.size() != 3 || requestLine[0] != "GET") {
        write(socket, {405, "Method Not Allowed", QByteArrayLiteral(R"({"message":"GET only"})")});
        return;
    }
    Request request;
    request.target = requestLine[1];
    const QUrl url = QUrl::fromEncoded(request.target, QUrl::StrictMode);
    const QUrlQuery query(url);
    request.path = url.path();
    request.key = query.queryItemValue(QStringLiteral("MVT-KEY"), QUrl::FullyDecoded);
    request.dbName = query.queryItemValue(QStringLiteral("dbname"), QUrl::FullyDecoded);
    request.id = query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    // Recorded before the silent and hold checks, so requests() also lists GETs that never got an
    // answer. Rejected non-GET requests are not recorded.
    m_requests.push_back(request);
    // In silent mode the socket stays open and gets no reply.
    if (m_silent) return;
    // A request is held only when it is a detail request for the held Id. Other paths and Ids are
    // answered at once.
    if (!m_heldDetailId.isEmpty() && request.path == QLatin1String("/rest-api/api/dledger") &&
        request.id == m_heldDetailId) {
        m_held.emplace_back(socket, request);
        return;
    }
    respond(socket, request);
}

void MvtFakeService::releaseHeld() {
    // Clearing the Id first means later requests for it are answered straight away. The list is
    // moved out before responding, and a QPointer that became null after a disconnect is skipped.
    m_heldDetailId.clear();
    auto held = std::move(m_held);
    m_held.clear();
    for (auto& [socket, request] : held)
        if (socket) respond(socket, request);
}

void MvtFakeService::respond(QTcpSocket* socket, const Request& request) {
    // Access is checked before the path, so a wrong key on an unknown path gets 401, not 404.
    if (request.key != m_key || request.dbName != m_dbName) {
        write(socket, {401, "Unauthorized", QByteArrayLiteral(R"({"message":"MVT-KEY atau dbname salah"})")});
        return;
    }
    if (request.path == QLatin1String("/rest-api/api/ledger")) {
        write(socket, m_ledger);
    } else if (request.path == QLatin1String("/rest-api/api/dledger")) {
        // A missing Id still gets status 200 with an empty "data" array.
        write(socket, m_detail.value(request.id, json(kEmptyData)));
    } else if (request.path == QLatin1String("/rest-api/api/arecieve")) {
        write(socket, m_receivables.value(request.id, json(kEmptyData)));
    } else {
        write(socket, {404, "Not Found", QByteArrayLiteral(R"({"message":"Not Found"})")});
    }
}

void MvtFakeService::write(QTcpSocket* socket, const Answer& answer) {
    // The status line, e.g. "HTTP/1.1 401 Unauthorized", is followed by the headers. When
    // sayLength is false there is no Content-Length, so the client reads until the connection
    // closes.
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + answer.reason + "\r\n";
    out += "Content-Type: application/json; charset=utf-8\r\n";
    if (answer.sayLength) out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += answer.body;
    socket->write(out);
    // disconnectFromHost closes only after the pending written bytes have gone out.
    socket->disconnectFromHost();
}

}  // namespace bx
