#pragma once
// The answers of the Marivolta online service, read into what the import
// screen shows and what the import posts.
//
// Every answer is read in one step (readMvtAnswer): a status other than 200
// shows "<status text> Status <code>"; a 200 answer is indented by JNode for
// the "JSON Result" panel and read by JsonConverter; it is usable only when
// its root is an object whose member "data" is an array of objects. Anything
// else (no answer, a text that is no JSON, another shape) gives a failure text
// for the panel and no rows. The rows keep every member as the grid shows it;
// "debet", "kredit" and "nilai" keep the number they stand for as well, so the
// import posts what was received, never a text read back from the grid.
#include "imports/json_value.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

// The three requests of the service: the ledger list, one entry's detail lines
// and the receivables of the entry's date.
enum class MvtRequest { Ledger, Detail, Receivables };

// What came back for one request: the HTTP status (0 when no answer arrived)
// with its status text and body, or the text of the failure (no answer within
// the time allowed, a network or TLS error), already free of the access key.
struct MvtReply {
    int status = 0;
    QString reason;
    QByteArray body;
    QString failure;
};

// An amount as received: the text shown when it is no number, and its value
// when it is a JSON number or a text in the program's number format
// (parseStandard). A JSON number beyond a double has an infinite value.
struct MvtAmount {
    QString text;
    std::optional<double> value;
};

struct MvtLedgerEntry {
    QString id, tanggal, user, deskripsi, status, status2, tanggalia;
};

struct MvtDetailLine {
    QString id, kode, tanggal;
    QString nomor;  // an account number of this company's chart
    QString deskripsi;
    MvtAmount debet, kredit;
    QString user, status;
};

struct MvtReceivable {
    QString id, tanggal;
    QString kode;  // a customer code of this company
    QString deskripsi;
    MvtAmount nilai;
    QString user, status;
};

struct MvtAnswer {
    bool ok = false;  // status 200 and a root object with a "data" array of objects
    QString panel;    // what the "JSON Result" box shows: the indented answer or the failure text
    JsonValue data;   // the "data" array when ok
};

// Reads one reply. `key` is the access key the request carried: it is blanked
// out of every text the panel shows.
MvtAnswer readMvtAnswer(const MvtReply& reply, const QString& key);

// The elements of an answer that is ok, in array order.
std::vector<MvtLedgerEntry> mvtLedgerEntries(const MvtAnswer& answer);
std::vector<MvtDetailLine> mvtDetailLines(const MvtAnswer& answer);
std::vector<MvtReceivable> mvtReceivables(const MvtAnswer& answer);

// How the grids show an amount: the "standard" format when it is a finite
// number, else the text as received.
QString mvtAmountText(const MvtAmount& amount);

// "AR- " followed by the receivable's description: its grid text, and the
// remark of the receivable the import writes.
QString mvtReceivableRemark(const MvtReceivable& receivable);

// `text` with every occurrence of `key` (as typed and percent-encoded)
// replaced by asterisks. A key shorter than four characters is left alone, as
// blanking it would blank ordinary letters.
QString hideMvtKey(QString text, const QString& key);

}  // namespace bx
