/*
 * Posts journals: a header row in hjurnal, line rows in djurnal, and the running totals debet1,
 * kredit1 and saldo1 in coa. Every line on a result-group account also moves the current-year
 * profit account that the penghubung link "rl" names. A JournalWriter opens its unit of work,
 * checks the date, settles the number and inserts the header when built. add then validates each
 * line, merges it as its LineMerge allows and records its move, and finish checks totals, writes
 * rows and totals, and commits. post_journal runs that sequence for a ready list;
 * apply_running_balance moves one account's totals alone.
 */
#include "ledger/journal.h"

#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "ledger/accounts.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

#include <algorithm>

namespace bx {
namespace {

// Always throws, so code after a call runs only when the check passed.
[[noreturn]] void refuseLine(const QString& text) { throw ValidationError(text, QStringLiteral("Pesan")); }

// The join to coa makes an "rl" link whose account is not in the chart count as missing.
QString lookUpProfitAccount(Database& db) {
    return db
        .scalar(QStringLiteral("SELECT c.perkiraan FROM penghubung p JOIN coa c "
                               "ON c.perkiraan = p.perkiraan "
                               "WHERE p.kode = 'rl'"))
        .toString();
}

QString requireProfitAccount(Database& db) {
    const QString rl = lookUpProfitAccount(db);
    if (rl.isEmpty())
        throw RuleError(QStringLiteral("Perkiraan penghubung Laba Tahun Berjalan (rl) belum diisi !"),
                        QStringLiteral("Pesan"));
    return rl;
}

// The current-year profit moves by `profit` (credit minus debit of result
// lines); both right-hand sides read the row as it was, so kredit1 ends equal
// to the new saldo1.
void moveProfit(Database& db, const QString& profitAccount, double profit) {
    // For example saldo1 100 and profit 30 end with saldo1 130 and kredit1 130; debet1 is left as
    // it was.
    db.run(QStringLiteral("UPDATE coa SET saldo1 = saldo1 + ?, kredit1 = "
                          "saldo1 + ? WHERE perkiraan = ?"),
           {profit, profit, profitAccount});
}

// The posting rule for one line whose account and group are known (the
// profit account is given for a line on a result account, else empty).
void moveTotals(Database& db, const QString& perkiraan, const QString& grup, double debet, double kredit,
                const QString& profitAccount) {
    // A group findAccountGroup does not know still moves debet1 and kredit1 but not saldo1: debet
    // 100 gives saldo +100 on a debit-side group, -100 on a credit-side one, 0 on an unknown one.
    const AccountGroup* group = findAccountGroup(grup);
    double saldo = 0;
    if (group && group->side == NormalSide::Debit) saldo = debet - kredit;
    if (group && group->side == NormalSide::Credit) saldo = kredit - debet;
    db.run(QStringLiteral("UPDATE coa SET debet1 = debet1 + ?, kredit1 = kredit1 "
                          "+ ?, saldo1 = saldo1 + ? "
                          "WHERE perkiraan = ?"),
           {debet, kredit, saldo, perkiraan});
    // A result line moves profit by credit less debit, so a 100 debit to an expense lowers it by
    // 100; given an empty profit account, the caller moves profit itself.
    if (group && group->result && !profitAccount.isEmpty()) moveProfit(db, profitAccount, kredit - debet);
}

}  // namespace

QString currentYearProfitAccount(Database& db) { return lookUpProfitAccount(db); }

void apply_running_balance(Database& db, const QString& perkiraan, double debet, double kredit) {
    // Found by its trimmed number and written under the number the chart stores, with no tingkat
    // check; the profit account is required before the unit of work opens, so a missing "rl"
    // refuses before any update.
    const QVariantList row =
        db.firstRow(QStringLiteral("SELECT perkiraan, grup FROM coa WHERE perkiraan = ?"), {perkiraan.trimmed()});
    if (row.isEmpty()) refuseLine(QStringLiteral("Nomor perkiraan %1 tidak ditemukan !").arg(perkiraan.trimmed()));
    const QString account = row[0].toString();
    const QString grup = row[1].toString();
    const AccountGroup* group = findAccountGroup(grup);
    const QString rl = group && group->result ? requireProfitAccount(db) : QString();
    UnitOfWork work(db);
    moveTotals(db, account, grup, debet, kredit, rl);
    work.commit();
}

// m_work opens before the header insert, so the header and every later row and total share one
// unit that only finish commits.
JournalWriter::JournalWriter(Database& db, const JournalHeader& header, LineMerge merge)
    : m_db(db), m_work(db), m_header(header), m_merge(merge) {
    // No date and an impossible one (31/04) alike: the date every save checks.
    checkDocumentDates(header.tanggal, QDate(), false);
    const auto taken = [&db](const QString& nomor) {
        return db.scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE nomor = ?"), {nomor}).toInt() > 0;
    };
    // A number the caller allocated is kept and is refused when empty or already in hjurnal,
    // checked again here inside this unit; otherwise a GL number is drawn from hjurnal.nomor for
    // header.userId.
    if (header.numberAllocated) {
        if (header.nomor.isEmpty() || taken(header.nomor))
            throw RuleError(QStringLiteral("Nomor jurnal %1 sudah ada !").arg(header.nomor), QStringLiteral("Pesan"));
        m_result.nomor = header.nomor;
    } else {
        m_result.nomor = allocateDocNumberIn(db, QStringLiteral("GL"), QStringLiteral("hjurnal"),
                                             QStringLiteral("nomor"), header.userId);
    }
    // True only when the caller proposed a number and the allocator chose another; an allocated
    // number never renumbers.
    m_result.renumbered = !header.nomor.isEmpty() && header.nomor != m_result.nomor;
    // jumlah is 0 when the header has none; finish then sets it to the debit total.
    db.run(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, "
                          "keterangan, jumlah, kode, status) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {m_result.nomor, isoDate(header.tanggal), header.noRef, header.keterangan, header.jumlah.value_or(0.0),
            textOrNull(header.kode), textOrNull(header.status)});
}

// Fills the account cache before add runs, so many lines cost a few statements instead of one per
// account; keys are trimmed and lower-cased as readAccount looks them up, each asked once.
void JournalWriter::readAccountsOf(const std::vector<JournalLine>& lines) {
    QStringList wanted;
    for (const JournalLine& line : lines) {
        const QString key = line.perkiraan.trimmed().toLower();
        if (!key.isEmpty() && !m_accounts.contains(key) && !wanted.contains(key)) wanted << key;
    }
    // In chunks of a fixed size, so the statements stay few and are reused.
    // The first chunk brings the current-year profit account ("rl") with it,
    // which any result line needs (missing, profitAccount() refuses later).
    constexpr int kChunk = 8;
    for (qsizetype from = 0; from < wanted.size(); from += kChunk) {
        QVariantList values;
        // Empty slots repeat the chunk's first account, so every statement has the same eight
        // placeholders: ten accounts give a chunk of eight and one of two whose six other slots
        // repeat its first.
        for (qsizetype i = from; i < from + kChunk; ++i) values << (i < wanted.size() ? wanted[i] : wanted[from]);
        const bool withProfit = from == 0 && !m_profitAccount;
        QString sql = QStringLiteral(
            "SELECT perkiraan, deskripsi, grup, tingkat, 0 FROM coa "
            "WHERE perkiraan IN (?, ?, ?, ?, ?, ?, ?, ?)");
        if (withProfit)
            sql += QStringLiteral(
                " UNION ALL SELECT c.perkiraan, c.deskripsi, c.grup, c.tingkat, 1 FROM penghubung p "
                "JOIN coa c ON c.perkiraan = p.perkiraan WHERE p.kode = 'rl'");
        std::optional<QString> profit;
        m_db.eachRow(sql, values, [this, &profit](const QSqlQuery& q) {
            Account a{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
            // The marker column 1 tells the "rl" row from the asked accounts; that row is cached
            // as an account too, and an empty number leaves the profit account unknown for
            // profitAccount to require later.
            if (q.value(4).toInt() == 1 && !profit) profit = a.perkiraan;
            m_accounts.insert(a.perkiraan.trimmed().toLower(), a);
        });
        if (profit && !profit->isEmpty()) m_profitAccount = profit;
    }
}

// Cached or not, the account must be a detail account (tingkat "D", trimmed, any case); a number
// missing from the chart is refused and never cached.
JournalWriter::Account JournalWriter::readAccount(const QString& perkiraan) {
    Account a;
    const QString key = perkiraan.trimmed().toLower();
    const auto known = m_accounts.constFind(key);
    if (known != m_accounts.constEnd()) {
        a = *known;
    } else {
        const QVariantList row = m_db.firstRow(QStringLiteral("SELECT perkiraan, deskripsi, grup, "
                                                              "tingkat FROM coa WHERE perkiraan = ?"),
                                               {perkiraan.trimmed()});
        if (row.isEmpty()) refuseLine(QStringLiteral("Nomor perkiraan %1 tidak ditemukan !").arg(perkiraan.trimmed()));
        a = Account{row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString()};
        m_accounts.insert(key, a);
    }
    if (a.tingkat.trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) != 0)
        refuseLine(QStringLiteral("Perkiraan %1 bukan perkiraan detail, tidak bisa dijurnal !").arg(a.perkiraan));
    return a;
}

// Entries this writer already has win, as does a profit account it already knows.
void JournalWriter::takeAccountsFrom(const JournalWriter& other) {
    for (auto it = other.m_accounts.cbegin(); it != other.m_accounts.cend(); ++it)
        if (!m_accounts.contains(it.key())) m_accounts.insert(it.key(), it.value());
    if (!m_profitAccount && other.m_profitAccount) m_profitAccount = other.m_profitAccount;
}

// Looked up once per writer; a missing "rl" throws RuleError here.
const QString& JournalWriter::profitAccount() {
    if (!m_profitAccount) m_profitAccount = requireProfitAccount(m_db);
    return *m_profitAccount;
}

void JournalWriter::add(const JournalLine& line) { add(line, m_merge); }

void JournalWriter::add(const JournalLine& line, LineMerge merge) {
    // A finished writer has committed its unit, so it takes no more lines.
    if (m_finished) throw std::logic_error("journal already finished");
    const bool hasDebit = !moneyIsZero(line.debet);
    const bool hasCredit = !moneyIsZero(line.kredit);
    if (hasDebit && hasCredit)
        refuseLine(QStringLiteral("Perkiraan %1 tidak boleh berisi debet dan kredit sekaligus !")
                       .arg(line.perkiraan.trimmed()));
    if (!hasDebit && !hasCredit) {
        // A document line worth nothing adds nothing to a merged journal.
        if (merge != LineMerge::Never) return;
        refuseLine(QStringLiteral("Debet dan kredit tidak boleh sama-sama 0 !"));
    }
    // Every amount a journal holds is one the books and the prints hold,
    // whoever computed it (the saves check theirs before the lock, naming
    // the item or the line; this is the last word).
    checkAmountSize(hasDebit ? line.debet : line.kredit,
                    (hasDebit ? QStringLiteral("Debet perkiraan ") : QStringLiteral("Kredit perkiraan ")) +
                        line.perkiraan.trimmed());
    const Account account = readAccount(line.perkiraan);
    const AccountGroup* group = findAccountGroup(account.grup);
    const bool result = group && group->result;
    if (result) profitAccount();  // refused now when "rl" is missing

    Row* mergeInto = nullptr;
    // ByAccountDebitRow merges either side into the account's first row holding a debit,
    // ByAccountSide only into a row on the line's own side, any other merging mode into the
    // account's first row; by debit row, a 30 credit after a 100 debit gives one row with debet
    // 100 and kredit 30.
    if (merge != LineMerge::Never) {
        const auto sideFits = [&](const Row& row) {
            switch (merge) {
                case LineMerge::ByAccountDebitRow: return row.debet != 0;
                case LineMerge::ByAccountSide: return hasDebit ? row.debet != 0 : row.kredit != 0;
                default: return true;
            }
        };
        for (Row& row : m_rows)
            if (row.perkiraan == account.perkiraan && sideFits(row)) {
                mergeInto = &row;
                break;
            }
    }
    if (mergeInto) {
        mergeInto->debet += line.debet;
        mergeInto->kredit += line.kredit;
    } else {
        m_rows.push_back({account.perkiraan, line.deskripsi.isEmpty() ? account.deskripsi : line.deskripsi, line.debet,
                          line.kredit});
    }
    // Moves are kept per line, not per merged row, so writeLines can still tell result lines apart
    // and sum them its own way.
    m_moves.push_back({account.perkiraan, account.grup, line.debet, line.kredit, result});
    m_result.debit += line.debet;
    m_result.credit += line.kredit;
}

// The lines in one go, then the running totals: one update per account and
// one of the current-year profit, which ends as if each line had moved them
// in turn (the moves are sums). A journal that posts to the profit account
// itself moves the totals line by line, as the order matters there.
void JournalWriter::writeLines() {
    std::vector<QVariantList> rows;
    rows.reserve(m_rows.size());
    const QString day = isoDate(m_header.tanggal);
    for (const Row& r : m_rows)
        rows.push_back({m_result.nomor, day, r.perkiraan, r.deskripsi, r.debet, r.kredit, reconcile_mark::Open});
    m_db.insertRows(QStringLiteral("djurnal"),
                    QStringLiteral("nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid"), rows);

    // moveProfit rewrites kredit1 from saldo1, so when the profit account is also a line's account
    // the outcome depends on order and each line moves the totals in turn.
    bool anyResult = false;
    bool postsToProfit = false;
    for (const Move& m : m_moves) {
        anyResult = anyResult || m.result;
        if (m_profitAccount && m.perkiraan.compare(*m_profitAccount, Qt::CaseInsensitive) == 0) postsToProfit = true;
    }
    if (postsToProfit) {
        for (const Move& m : m_moves)
            moveTotals(m_db, m.perkiraan, m.grup, m.debet, m.kredit, m.result ? *m_profitAccount : QString());
        return;
    }
    // Per account the first move's group is kept and later amounts add to it; result is cleared on
    // the merged copy so moveTotals leaves profit alone, and profit moves once: expense debits 100
    // and 50 lower it by 150.
    std::vector<Move> merged;
    double profit = 0;
    for (const Move& m : m_moves) {
        if (m.result) profit += m.kredit - m.debet;
        auto it = std::find_if(merged.begin(), merged.end(),
                               [&m](const Move& other) { return other.perkiraan == m.perkiraan; });
        if (it == merged.end()) {
            merged.push_back(m);
            merged.back().result = false;
        } else {
            it->debet += m.debet;
            it->kredit += m.kredit;
        }
    }
    for (const Move& m : merged) moveTotals(m_db, m.perkiraan, m.grup, m.debet, m.kredit, QString());
    // m_profitAccount is set here, because add required it for every result line.
    if (anyResult) moveProfit(m_db, *m_profitAccount, profit);
}

PostedJournal JournalWriter::finish() {
    if (m_finished) throw std::logic_error("journal already finished");
    // Merged rows and totals are checked again, as sums of amounts that each passed can outgrow
    // the allowed size.
    for (const Row& r : m_rows) {
        checkAmountSize(r.debet, QStringLiteral("Debet perkiraan ") + r.perkiraan.trimmed());
        checkAmountSize(r.kredit, QStringLiteral("Kredit perkiraan ") + r.perkiraan.trimmed());
    }
    checkAmountSize(m_result.debit, QStringLiteral("Total debet jurnal"));
    checkAmountSize(m_result.credit, QStringLiteral("Total kredit jurnal"));
    if (m_header.jumlah) checkAmountSize(*m_header.jumlah, QStringLiteral("Jumlah jurnal"));
    if (!moneyEquals(m_result.debit, m_result.credit))
        throw RuleError(QStringLiteral("Jumlah debet dan kredit harus sama !"), QStringLiteral("Pesan"));
    writeLines();
    if (!m_header.jumlah)
        m_db.run(QStringLiteral("UPDATE hjurnal SET jumlah = ? WHERE nomor = ?"), {m_result.debit, m_result.nomor});
    m_work.commit();
    // Set only after the commit, so a throw before it leaves the writer unfinished.
    m_finished = true;
    return m_result;
}

PostedJournal post_journal(Database& db, const JournalHeader& header, const std::vector<JournalLine>& lines,
                           LineMerge merge) {
    // The total the writer would store at the end, stored with the header at
    // once.
    JournalHeader h = header;
    // Since h.jumlah is then set, finish skips its own jumlah update.
    if (!h.jumlah) {
        double debit = 0;
        for (const JournalLine& line : lines) debit += line.debet;
        h.jumlah = debit;
    }
    JournalWriter writer(db, h, merge);
    // Reading the chart first lets add find every line's account in the cache.
    writer.readAccountsOf(lines);
    for (const JournalLine& line : lines) writer.add(line);
    return writer.finish();
}

}  // namespace bx
