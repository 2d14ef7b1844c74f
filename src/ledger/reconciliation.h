#pragma once
// Reconciling the lines of one account against an outside statement: the
// account's lines not yet reconciled ("Belum", or no mark) are listed, and the
// ticked ones are marked "Sudah".
#include <QDate>
#include <QString>
#include <vector>

namespace bx {

class Database;

struct OpenLine {
    qint64 id = 0;
    QDate tanggal;
    QString nomor;
    QString noRef;
    QString keterangan;
    double debet = 0;
    double kredit = 0;
};

// The lines of `perkiraan` (trimmed) dated from `from` to `to` that are not
// reconciled, in line order. An empty account lists nothing.
std::vector<OpenLine> openLinesOf(Database& db, const QString& perkiraan, const QDate& from, const QDate& to);

// Marks the lines `ids` "Sudah" under the save lock, in one unit of work. A
// line reconciled meanwhile elsewhere, or gone, is left as it is. Returns the
// number of lines marked.
int reconcileLines(Database& db, const std::vector<qint64>& ids);

}  // namespace bx
