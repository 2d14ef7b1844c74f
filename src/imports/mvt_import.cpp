/*
 * Checks an imported ledger entry and writes it as one journal plus open receivables.
 * planMvtImport reads the answer against coa and pelanggan without writing. It collects the
 * problems it finds without stopping at the first, together with the journal lines, totals and
 * receivable rows it would write. The public checks and the save all start from that plan.
 * saveMvtImport refuses on any problem or on an entry already recorded. Then, in one locked save,
 * it re-checks the record and the control accounts, posts the journal with any VAT hand-payment
 * record, writes each receivable and lastly records the entry in mvt_import.
 */
#include "imports/mvt_import.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/user_checks.h"
#include "ledger/accounts.h"
#include "ledger/journal.h"
#include "ledger/vat_account.h"
#include "ledger/vat_hand_payment.h"
#include "ledger/vat_periods.h"
#include "masterdata/posting_items.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "sales/sale_receivable.h"

#include <cmath>
#include <optional>

namespace bx {
namespace {

// What every receivable the import writes carries as its source.
const QString kMvtSource = QStringLiteral("import-mvt");

// A receivable row that passed its checks: kode is the code as stored in pelanggan, remark comes
// from mvtReceivableRemark and amount is the rounded value.
struct MvtReceivableRow {
    QString kode;
    QString remark;
    double amount = 0;
};

// The import as it will be written, and every problem found on the way.
struct MvtPlan {
    // One line per detail row whose debit and credit were both read. It is kept even when its
    // account or its sides were refused. The account is the coa number when found, else the
    // trimmed typed one.
    std::vector<JournalLine> lines;
    std::vector<MvtReceivableRow> receivables;
    // Sums of the kept lines' debits and credits; debit becomes the journal's jumlah and the saved
    // total.
    double debit = 0;
    double credit = 0;
    QStringList problems;
};

// An amount of the answer rounded to the sen, or a problem named by `what`.
std::optional<double> mvtCheckedAmount(const MvtAmount& amount, const QString& what, QStringList& problems) {
    // No number: an empty text is reported as blank, any other text as not a number, quoting it.
    if (!amount.value) {
        problems << (amount.text.isEmpty() ? QStringLiteral("%1 kosong !").arg(what)
                                           : QStringLiteral("%1 \"%2\" bukan angka !").arg(what, amount.text));
        return std::nullopt;
    }
    // Only finite values are rounded; an infinite or NaN value goes to checkAmount as it is.
    const double value = std::isfinite(*amount.value) ? roundMoney(*amount.value) : *amount.value;
    try {
        checkAmount(value, what);
    } catch (const ValidationError& e) {
        problems << e.text();
        return std::nullopt;
    }
    // A negative zero compares equal to 0 and is returned as plain 0.0, so no -0 reaches the
    // totals or the formatted text.
    return value == 0 ? 0.0 : value;
}

// Runs every check without stopping at the first problem, so the caller can list them all. Each
// public function runs it afresh, and saveMvtImport runs it before taking the lock.
MvtPlan planMvtImport(Database& db, const MvtImport& doc) {
    MvtPlan plan;
    if (!doc.tanggal.isValid()) plan.problems << QStringLiteral("Tanggal jurnal belum diisi !");
    if (doc.lines.empty()) plan.problems << QStringLiteral("Jurnal ini tidak punya baris detail !");

    // anyResultAccount: some accepted line is on an account whose group has the result flag.
    // everyAmountRead: no row had an unread amount, which the balance check below needs.
    bool anyResultAccount = false;
    bool everyAmountRead = true;
    int row = 0;
    for (const MvtDetailLine& line : doc.lines) {
        ++row;
        const QString nomor = line.nomor.trimmed();
        // An empty number skips the query, so an empty list stands both for a blank number and for
        // an unknown account.
        const QVariantList account =
            nomor.isEmpty()
                ? QVariantList()
                : db.firstRow(QStringLiteral("SELECT perkiraan, tingkat, grup FROM coa WHERE perkiraan = ?"), {nomor});
        if (nomor.isEmpty()) {
            plan.problems << QStringLiteral("Nomor perkiraan pada detail baris %1 kosong !").arg(row);
        } else if (account.isEmpty()) {
            plan.problems
                << QStringLiteral("Perkiraan %1 pada detail baris %2 tidak ada !").arg(nomor, QString::number(row));
        } else if (account[1].toString().trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) != 0) {
            plan.problems << QStringLiteral("Perkiraan %1 pada detail baris %2 bukan perkiraan detail !")
                                 .arg(nomor, QString::number(row));
        } else {
            // The group comes from the grup column; an unknown group counts as no result account.
            const AccountGroup* group = findAccountGroup(account[2].toString());
            anyResultAccount = anyResultAccount || (group && group->result);
        }
        const auto debet =
            mvtCheckedAmount(line.debet, QStringLiteral("Debet pada detail baris %1").arg(row), plan.problems);
        const auto kredit =
            mvtCheckedAmount(line.kredit, QStringLiteral("Kredit pada detail baris %1").arg(row), plan.problems);
        // A row with an unread amount adds no line; its missing value would leave the totals
        // partial, so the balance check is skipped.
        if (!debet || !kredit) {
            everyAmountRead = false;
            continue;
        }
        // Exactly one side must be non-zero: debit 100 with credit 0 passes, while 50 and 50 or 0
        // and 0 are refused. The line is still kept and summed.
        if (!moneyIsZero(*debet) && !moneyIsZero(*kredit))
            plan.problems << QStringLiteral("Detail baris %1 berisi debet dan kredit sekaligus !").arg(row);
        else if (moneyIsZero(*debet) && moneyIsZero(*kredit))
            plan.problems << QStringLiteral("Debet dan kredit pada detail baris %1 sama-sama 0 !").arg(row);
        plan.lines.push_back({account.isEmpty() ? nomor : account[0].toString(), line.deskripsi, *debet, *kredit});
        plan.debit += *debet;
        plan.credit += *kredit;
    }
    // A line on a result account needs the current-year profit link account to be set.
    if (anyResultAccount && currentYearProfitAccount(db).isEmpty())
        plan.problems << QStringLiteral("Perkiraan penghubung Laba Tahun Berjalan (rl) belum diisi !");
    // Compared at money precision only when all amounts were read: debits of 150.00 against
    // credits of 100.00 are reported with both totals formatted.
    if (everyAmountRead && !moneyEquals(plan.debit, plan.credit))
        plan.problems << QStringLiteral("Total debet (%1) tidak sama dengan total kredit (%2) !")
                             .arg(formatStandard(plan.debit), formatStandard(plan.credit));

    // Receivable rows are numbered from 1 on their own.
    row = 0;
    for (const MvtReceivable& r : doc.receivables) {
        ++row;
        const QString kode = r.kode.trimmed();
        const QVariantList customer =
            kode.isEmpty() ? QVariantList()
                           : db.firstRow(QStringLiteral("SELECT kode FROM pelanggan WHERE kode = ?"), {kode});
        if (kode.isEmpty())
            plan.problems << QStringLiteral("Kode pelanggan pada piutang baris %1 kosong !").arg(row);
        else if (customer.isEmpty())
            plan.problems << QStringLiteral("Kode pelanggan %1 pada piutang baris %2 tidak ada !")
                                 .arg(kode, QString::number(row));
        const auto nilai =
            mvtCheckedAmount(r.nilai, QStringLiteral("Nilai pada piutang baris %1").arg(row), plan.problems);
        // A row without a found customer or a read value adds nothing; a blank code also gives an
        // empty customer row.
        if (customer.isEmpty() || !nilai) continue;
        plan.receivables.push_back({customer[0].toString(), mvtReceivableRemark(r), *nilai});
    }
    return plan;
}

// Turns the plan into moves for controlAccountsMoved. Each receivable is a debit of its amount on
// the account set for its customer in pelanggan. Each journal line moves its account by its debit
// and credit.
std::vector<ControlAccount> planControlAccounts(Database& db, const MvtPlan& plan) {
    std::vector<AccountMove> listed;
    for (const MvtReceivableRow& r : plan.receivables)
        listed.push_back(
            {db.scalar(QStringLiteral("SELECT perkiraan FROM pelanggan WHERE kode = ?"), {r.kode}).toString(), r.amount,
             0});
    std::vector<AccountMove> lines;
    for (const JournalLine& l : plan.lines) lines.push_back({l.perkiraan, l.debet, l.kredit});
    return controlAccountsMoved(db, listed, lines);
}

QString alreadyImportedText(const QString& entryId) {
    return QStringLiteral("Jurnal Marivolta dengan ID %1 sudah pernah diimport !").arg(entryId.trimmed());
}

}  // namespace

QString mvtSetupFailureText() {
    return QStringLiteral("Import gagal!!! Masih ada perkiraan dan atau kode pelanggan yang belum di setup !");
}

// Plans the import against the database as it is now and keeps only the problems.
QStringList mvtImportProblems(Database& db, const MvtImport& doc) { return planMvtImport(db, doc).problems; }

// Plans afresh, so the result reflects the database at the time of this call, not at the save.
std::vector<ControlAccount> mvtImportControlAccounts(Database& db, const MvtImport& doc) {
    return planControlAccounts(db, planMvtImport(db, doc));
}

// Both keys are trimmed, as the record written by saveMvtImport stores them; any matching row
// counts.
bool mvtEntryImported(Database& db, const QString& dbName, const QString& entryId) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM mvt_import WHERE dbname = ? AND entry_id = ?"),
                     {dbName.trimmed(), entryId.trimmed()})
               .toInt() > 0;
}

// Order matters here: the right is checked before anything is read, the plan's problems before the
// import record, and the record once more inside the lock.
SavedMvtImport saveMvtImport(Database& db, const MvtImport& doc) {
    requireRight(db, Action::SaveMvtImport);
    // Resolved once, so the journal, the receivables and the import record carry the same user.
    const QString user = effectiveUser(doc.userId);
    const MvtPlan plan = planMvtImport(db, doc);
    // The failure text, a blank line, then one problem per line.
    if (!plan.problems.isEmpty())
        throw ValidationError(mvtSetupFailureText() + QStringLiteral("\r\n\r\n") +
                              plan.problems.join(QStringLiteral("\r\n")));
    // Checked before the lock too, so an entry already recorded is refused without waiting; again
    // skips both checks.
    if (!doc.again && mvtEntryImported(db, doc.dbName, doc.entryId))
        throw ValidationError(alreadyImportedText(doc.entryId));

    SavedMvtImport saved;
    // Every write below goes through work inside the locked save; saved is filled by reference and
    // returned after it.
    runLockedSave(db, refusalsPassFailure(pesan(), QString()), [&](Database& work) {
        // Another workstation may have imported the entry since the question.
        if (!doc.again && mvtEntryImported(work, doc.dbName, doc.entryId))
            throw ValidationError(alreadyImportedText(doc.entryId));
        // Worked out again with work, inside the lock; any move not named in controlAccepted
        // refuses the save.
        if (const std::vector<ControlAccount> control = planControlAccounts(work, plan);
            !controlAccountsAccepted(control, doc.controlAccepted))
            throw ValidationError(controlAccountRefusal(control, ControlDocument::Import));
        JournalHeader header;
        header.nomor = doc.shownNomor;
        header.tanggal = doc.tanggal;
        header.noRef = doc.noRef;
        header.keterangan = doc.keterangan;
        // The debit total, which the checks made equal to the credit total.
        header.jumlah = plan.debit;
        header.kode = journal_kind::General;
        header.status = QStringLiteral("e");
        header.userId = user;
        // A hand journal taking VAT off PPN Keluaran or a payable says which
        // month it pays, as one typed in the program does.
        std::optional<VatHandPaymentAnswer> paying;
        {
            QStringList accounts;
            for (const JournalLine& l : plan.lines) accounts << l.perkiraan;
            const VatLedgerAccounts vat = vatLedgerAccounts(work, false);
            // The VAT check runs only when the journal's date and accounts touch VAT days; it
            // gives the month the journal pays, if any.
            if (!vatDaysOfJournal(vat, doc.tanggal, accounts).empty())
                paying = checkHandVatJournal(work, vat, doc.shownNomor, doc.tanggal, plan.lines);
        }
        // Input VAT of another document kept from it counts in its crediting
        // month: a settled one is asked about as any writer into it is.
        std::optional<SettledVatMonthsCheck> credited;
        // Built before the journal is posted, and required only after the journal and its VAT
        // payment record are written.
        if (paying && paying->inputVat)
            credited.emplace(work, std::vector<QDate>{paying->month},
                             QStringLiteral("Jurnal %1").arg(doc.shownNomor.trimmed()));
        // LineMerge::Never keeps one journal line per plan line, in order.
        const PostedJournal posted = post_journal(work, header, plan.lines, LineMerge::Never);
        // Recorded under the number the journal was given, which may differ from shownNomor.
        if (paying) keepHandVatPayment(work, posted.nomor, doc.tanggal, *paying);
        if (credited) credited->requireAgreed();
        saved.nomor = posted.nomor;
        saved.renumbered = posted.renumbered;
        saved.total = plan.debit;

        // No journal line for a receivable: the detail lines carry the ledger side.
        for (const MvtReceivableRow& r : plan.receivables) {
            markPartyUsed(work, DocumentParty::Customer, r.kode);
            SaleReceivable receivable;
            receivable.kodePelanggan = r.kode;
            // The name is read inside the lock, from the customer row the checks found.
            receivable.namaPelanggan =
                work.scalar(QStringLiteral("SELECT nama FROM pelanggan WHERE kode = ?"), {r.kode}).toString();
            receivable.noRefSale = kMvtSource;
            receivable.noRefLine = kMvtSource;
            receivable.tanggal = doc.tanggal;
            receivable.jatuhTempo = doc.tanggal;
            receivable.keterangan = r.remark;
            receivable.lineKeterangan = r.remark;
            receivable.tglTagih = doc.tanggal;
            receivable.amount = r.amount;
            receivable.userId = user;
            // Each receivable's number is appended in row order.
            saved.receivables << simpanpiutang(work, receivable);
        }
        // Written last, with the same trimmed ID and database name that mvtEntryImported looks
        // for, and the date in ISO form.
        work.run(QStringLiteral("INSERT INTO mvt_import (entry_id, dbname, nomor, tanggal, user_id) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {doc.entryId.trimmed(), doc.dbName.trimmed(), saved.nomor, isoDate(doc.tanggal), user});
    });
    return saved;
}

}  // namespace bx
