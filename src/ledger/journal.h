#pragma once
// Journals and the posting rule. A journal is one `hjurnal` header and its
// `djurnal` lines; posting it moves the running totals `debet1`, `kredit1`,
// `saldo1` of every account a line names, and for lines on result accounts
// (PENDAPATAN, HPP, BIAYA) the current-year profit account of linking row "rl".
//
// post_journal is the one place a journal is checked: every line names an
// existing detail ("D") account and has one non-zero side, every line (as
// added and as merged), the header's `jumlah` and both totals are amounts the
// books hold (checkAmountSize: at most 999,999,999,999.99, naming the account
// or the total), and the debits equal the credits. A save checks what it
// computes before the lock, naming its item or line; these checks are the last
// word, inside the transaction, so a refusal still writes nothing. Header,
// lines, running totals and the "GL" counter are written together or not at
// all: the writer joins the caller's open unit of work (a document save
// posting its journal inside its own transaction) or opens its own. A caller
// that posts takes the save lock first (LockedSave).
#include "core/unit_of_work.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

struct JournalHeader {
    // The number the screen showed ("GL..."), or empty. The save forms the
    // final number from the user's "GL" counter; PostedJournal::nomor tells it.
    QString nomor;
    QDate tanggal;
    QString noRef;
    QString keterangan;
    // Stored as `jumlah`; when empty the total of the debits is stored.
    std::optional<double> jumlah;
    QString kode;    // journal kind: "um", "kas", "pj", "hpp", "pb", "pt", "ht",
                     // "py",
                     // "pph" or empty
    QString status;  // "e" hand-made / online import, "ko" consolidation, else empty
    QString userId;  // whose "GL" counter numbers it; empty: the logged-in user
    // `nomor` was already allocated by the caller from another database's
    // counter (the consolidation numbers the target journal from the
    // source); it is stored as it is, and refused when this journal has it.
    bool numberAllocated = false;
};

struct JournalLine {
    QString perkiraan;
    QString deskripsi;  // written on the line; empty: the account's name
    double debet = 0;
    double kredit = 0;
};

// Journal kinds (`hjurnal.kode`).
namespace journal_kind {
inline const QString General = QStringLiteral("um");
inline const QString CashBank = QStringLiteral("kas");
inline const QString Sales = QStringLiteral("pj");
inline const QString CostOfSales = QStringLiteral("hpp");
inline const QString Purchase = QStringLiteral("pb");
inline const QString Receipt = QStringLiteral("pt");
inline const QString Payment = QStringLiteral("ht");
inline const QString StockTaking = QStringLiteral("py");
inline const QString FinalIncomeTax = QStringLiteral("pph");  // PPh Final UMKM paid (tax/pph_final.h)
// A month's VAT set off against its input VAT, the rest to the payable
// ("Setor PPN", tax/vat_settlement.h), and its payment from Kas/Bank.
inline const QString VatSettlement = QStringLiteral("ppn");
inline const QString VatPayment = QStringLiteral("ppnbyr");
}  // namespace journal_kind

// Reconciliation marks (`djurnal.valid`).
namespace reconcile_mark {
inline const QString Open = QStringLiteral("Belum");
inline const QString Reconciled = QStringLiteral("Sudah");
inline const QString Summary = QStringLiteral("Valid");
}  // namespace reconcile_mark

// How lines on the same account of one journal are written.
enum class LineMerge {
    Never,             // every line its own row (the hand-made journal)
    ByAccount,         // added to the row of the same account already in the journal
    ByAccountSide,     // the same, but only into a row on the line's own side
    ByAccountDebitRow  // the same, but only into a row that holds a debit
};

struct PostedJournal {
    QString nomor;            // the number stored
    bool renumbered = false;  // differs from the number the screen showed
    double debit = 0;
    double credit = 0;
};

// Writes one journal line by line, for saves that add lines as they go.
// Construction allocates the number and writes the header; add() checks one
// line (its account is read once per writer) and keeps it; finish() checks
// the balance, writes the lines and moves the running totals (one update per
// account) and commits. A writer dropped without finish() rolls back (and
// makes an enclosing unit of work fail).
class JournalWriter {
public:
    JournalWriter(Database& db, const JournalHeader& header, LineMerge merge = LineMerge::Never);
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    const QString& nomor() const { return m_result.nomor; }
    // Reads the accounts of lines to come in one go (add() reads the rest
    // itself).
    void readAccountsOf(const std::vector<JournalLine>& lines);
    // Takes the accounts `other` has read in this transaction (a save posting
    // two journals on the same accounts reads them once).
    void takeAccountsFrom(const JournalWriter& other);
    // Throws ValidationError (bad line) or RuleError (no "rl" account); the
    // enclosing save must then be abandoned.
    void add(const JournalLine& line);
    // The same with this line's own merge mode instead of the writer's (a
    // posting that merges its lines by role: one side only for some accounts,
    // any row for others).
    void add(const JournalLine& line, LineMerge merge);
    // Throws RuleError when the debits and credits differ by half a sen or more.
    PostedJournal finish();

private:
    struct Account {
        QString perkiraan;
        QString deskripsi;
        QString grup;
        QString tingkat;
    };
    Account readAccount(const QString& perkiraan);
    const QString& profitAccount();
    void writeLines();

    // A line as it will be written (merged lines added up).
    struct Row {
        QString perkiraan;
        QString deskripsi;
        double debet = 0;
        double kredit = 0;
    };
    // A line's move of the running totals, in the order added.
    struct Move {
        QString perkiraan;
        QString grup;
        double debet = 0;
        double kredit = 0;
        bool result = false;
    };

    Database& m_db;
    UnitOfWork m_work;
    JournalHeader m_header;
    LineMerge m_merge;
    PostedJournal m_result;
    std::optional<QString> m_profitAccount;
    QHash<QString, Account> m_accounts;  // read in this save's transaction, by lower-case number
    std::vector<Row> m_rows;
    std::vector<Move> m_moves;
    bool m_finished = false;
};

// Posts a whole journal (see JournalWriter).
PostedJournal post_journal(Database& db, const JournalHeader& header, const std::vector<JournalLine>& lines,
                           LineMerge merge = LineMerge::Never);

// Moves the running totals of `perkiraan` for one line's debit and credit, by
// the group of that account; a result account also moves the "rl" account
// (its `saldo1` by credit minus debit, its `kredit1` set to the new `saldo1`).
// Relative updates only: call it inside the posting save's transaction.
// Throws ValidationError for an unknown account, RuleError without "rl".
void apply_running_balance(Database& db, const QString& perkiraan, double debet, double kredit);

// The account of linking row "rl" (empty when the row or its account is
// missing).
QString currentYearProfitAccount(Database& db);

}  // namespace bx
