#pragma once
// The journal list: the headers of one month (all kinds, or one kind), the
// search over all periods by number or remark, the lines of one journal with
// their totals, and the rule that decides whether a journal may be corrected
// or have its lines deleted.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

struct JournalListRow {
    QString nomor;
    QDate tanggal;
    QString noRef;
    QString keterangan;
    QString status;
    QString kode;
};

// Headers dated in `month`/`year`, ordered by number; `kode` empty lists
// every kind (journals of kind "py" and of no kind appear only there).
std::vector<JournalListRow> journalsOfMonth(Database& db, int month, int year, const QString& kode = {});

// Every journal of any date whose number or remark contains `text` (trimmed;
// "%", "_" and "\" are plain characters), oldest date first, then by number.
// An empty text lists every journal.
std::vector<JournalListRow> searchJournals(Database& db, const QString& text);

// All lines of one journal in line order with their totals, summed in
// double precision.
struct JournalLinesView {
    struct Line {
        QString perkiraan;
        QString deskripsi;
        double debet = 0;
        double kredit = 0;
    };
    std::vector<Line> lines;
    double debit = 0;
    double credit = 0;
};
JournalLinesView journalLines(Database& db, const QString& nomor);

struct JournalShown : JournalLinesView {
    JournalListRow header;
};

// The journal `nomor` with its lines in line order; nullopt when no header
// has that number.
std::optional<JournalShown> showJournal(Database& db, const QString& nomor);

// What the list allows for the journal it shows. An unbalanced journal (its
// two totals differ in the "standard" format) may only have its lines
// deleted, and the difference (credit less debit) is shown; a balanced one
// of status "e" (hand-made, imported) or "ko" (consolidation) may be
// corrected or deleted; any other may not be touched here.
struct JournalPermission {
    bool canEdit = false;
    bool canDelete = false;
    std::optional<double> difference;  // credit total less debit total, when unbalanced
};
JournalPermission journalPermission(double debit, double credit, const QString& status);

}  // namespace bx
