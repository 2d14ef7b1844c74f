/*
 * Checks a cash or bank voucher against the chart of accounts, the bank list and the job list,
 * then writes it under a freshly allocated number. It can also post its journal and charge its
 * total to a job. saveVoucher is the entry point: it checks the right, then runs checkVoucher,
 * which turns the typed Voucher into a VoucherEntry carrying names read from the records. Next
 * come the control-account agreement, the save lock and the VAT month checks, then writeVoucher,
 * with its errors rewrapped. Each refusal starts with voucherFailureText and names the box or grid
 * cell the keys go to.
 */
#include "cashbank/voucher.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "ledger/vat_account.h"
#include "ledger/vat_hand_payment.h"
#include "ledger/vat_periods.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/line_refusal.h"
#include "platform/values.h"

namespace bx {
namespace {

// The voucher's own refusal with its cause; `box` the caption of the box
// refused, where one is, the keys going there.
[[noreturn]] void voucherRefuse(const QString& cause, const QString& box = {}) {
    // The message has the fixed failure text on its first line and the cause below it, shown under
    // the caption "Pesan".
    throw ValidationError(voucherFailureText() + QLatin1Char('\n') + cause, QStringLiteral("Pesan"), RefusedBox{box});
}
// The same for a line's cell: the keys go to that cell of line `row`.
[[noreturn]] void voucherLineRefuse(const QString& cause, const QString& column, int row) {
    throw LineCellRefusal(voucherFailureText() + QLatin1Char('\n') + cause, column, row);
}

}  // namespace

// Gives the prefix writeVoucher uses to allocate the number. A value outside the four kinds falls
// through to an empty prefix.
QString voucherPrefix(VoucherKind kind) {
    switch (kind) {
        case VoucherKind::CashIn: return QStringLiteral("KM");
        case VoucherKind::CashOut: return QStringLiteral("KK");
        case VoucherKind::BankIn: return QStringLiteral("BM");
        case VoucherKind::BankOut: return QStringLiteral("BK");
    }
    return {};
}

bool isBankVoucher(VoucherKind kind) { return kind == VoucherKind::BankIn || kind == VoucherKind::BankOut; }
bool isPayment(VoucherKind kind) { return kind == VoucherKind::CashOut || kind == VoucherKind::BankOut; }

QString voucherFailureText() { return QStringLiteral("Penyimpanan gagal atau Masih ada data yang belum diisi!"); }

// Checks run in a fixed order: date, line presence, each line's account then amount, the total,
// the bank or cash account, and finally the job. The first failure throws, so the clerk fixes one
// fault at a time.
VoucherEntry checkVoucher(Database& db, const Voucher& voucher) {
    // The checks are the save's first step: a connection failing here
    // failed a save.
    const Database::SaveStarting saving(db);
    VoucherEntry entry;
    entry.kind = voucher.kind;
    entry.nomor = voucher.nomor.trimmed();
    entry.tanggal = voucher.tanggal;
    entry.noRef = voucher.noRef;
    entry.keterangan = voucher.keterangan;
    entry.userId = voucher.userId;
    // The two empty-box refusals name the date box, then the detail grid, whose caption depends on
    // whether the voucher is cash or bank.
    if (!voucher.tanggal.isValid()) refuseEmptyBox(QStringLiteral("Tanggal"));
    if (voucher.lines.empty())
        refuseEmptyBox(isBankVoucher(voucher.kind) ? QStringLiteral("Detail Transaksi Bank")
                                                   : QStringLiteral("Detail Transaksi Kas"));

    int row = 0;
    double total = 0;
    // The row is counted from 1, so messages and cell refusals match the grid's line numbers.
    for (const VoucherLine& line : voucher.lines) {
        ++row;
        const QString account = line.perkiraan.trimmed();
        const QString accountColumn = QStringLiteral("No. Perkiraan");
        if (account.isEmpty())
            voucherLineRefuse(QStringLiteral("Nomor perkiraan pada baris %1 belum diisi !").arg(row), accountColumn,
                              row);
        const QVariantList found =
            db.firstRow(QStringLiteral("SELECT perkiraan, deskripsi, tingkat FROM coa WHERE perkiraan = ?"), {account});
        if (found.isEmpty())
            voucherLineRefuse(
                QStringLiteral("Nomor perkiraan %1 pada baris %2 tidak ditemukan !").arg(account, QString::number(row)),
                accountColumn, row);
        // Only accounts whose level trims to "D" (in either case) may take a line. Header accounts
        // are refused at the account cell.
        if (found[2].toString().trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) != 0)
            voucherLineRefuse(QStringLiteral("Perkiraan %1 pada baris %2 bukan perkiraan detail !")
                                  .arg(found[0].toString(), QString::number(row)),
                              accountColumn, row);
        const QString amountColumn = QStringLiteral("Jumlah");
        // An amount that readsTwoWays judges ambiguous is refused before parsing, so parseStandard
        // never silently picks one reading.
        if (readsTwoWays(line.jumlah)) voucherLineRefuse(twoReadingsRefusal(line.jumlah.trimmed()), amountColumn, row);
        const std::optional<double> amount = parseStandard(line.jumlah);
        if (!amount)
            voucherLineRefuse(QStringLiteral("Jumlah pada baris %1 bukan angka !").arg(row), amountColumn, row);
        if (moneyIsZero(*amount))
            voucherLineRefuse(QStringLiteral("Jumlah pada baris %1 tidak boleh 0 !").arg(row), amountColumn, row);
        // The account's own name, never the text a screen showed beside it.
        entry.lines.push_back({found[0].toString(), found[1].toString(), *amount});
        total += *amount;
    }
    if (moneyIsZero(total))
        voucherLineRefuse(QStringLiteral("Total transaksi tidak boleh 0 !"), QStringLiteral("Jumlah"), 1);

    if (isBankVoucher(voucher.kind)) {
        const QString code = voucher.kodeBank.trimmed();
        if (code.isEmpty()) voucherRefuse(QStringLiteral("Bank belum dipilih !"), QStringLiteral("Nama Bank"));
        const QVariantList bank =
            db.firstRow(QStringLiteral("SELECT b.kode, b.nama, c.perkiraan, c.deskripsi, c.tingkat FROM bank b "
                                       "LEFT JOIN coa c ON c.perkiraan = b.perkiraan WHERE b.kode = ?"),
                        {code});
        if (bank.isEmpty())
            voucherRefuse(QStringLiteral("Bank %1 tidak ditemukan !").arg(code), QStringLiteral("Nama Bank"));
        // The LEFT JOIN keeps a bank whose account is missing from the chart. Its null account is
        // refused like a non-detail one, and this refusal names no box.
        if (bank[2].isNull() || bank[4].toString().trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) != 0)
            voucherRefuse(QStringLiteral("Perkiraan bank %1 bukan perkiraan detail !").arg(bank[0].toString()));
        entry.kodeBank = bank[0].toString();
        entry.namaBank = bank[1].toString();
        entry.perkiraan = bank[2].toString();
        entry.deskripsi = bank[3].toString();
    } else {
        // The cash side's account is the chart row named by the penghubung entry 'kas'. A missing
        // or non-detail account blocks every cash voucher.
        const QVariantList cash =
            db.firstRow(QStringLiteral("SELECT c.perkiraan, c.deskripsi, c.tingkat FROM penghubung p "
                                       "JOIN coa c ON c.perkiraan = p.perkiraan WHERE p.kode = 'kas'"));
        if (cash.isEmpty() || cash[2].toString().trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) != 0)
            voucherRefuse(QStringLiteral("Perkiraan penghubung Kas (kas) belum diisi !"));
        entry.perkiraan = cash[0].toString();
        entry.deskripsi = cash[1].toString();
    }

    // Job fields count only on payments with chargeJob set. A receipt ignores them even when they
    // are filled.
    if (voucher.chargeJob && isPayment(voucher.kind)) {
        const QString code = voucher.kodeJob.trimmed();
        if (code.isEmpty()) voucherRefuse(QStringLiteral("Job belum dipilih !"), QStringLiteral("Job Costing"));
        entry.job = findJobToCharge(db, code, voucher.jobCostNomor);
        if (!entry.job) voucherRefuse(QStringLiteral("Job %1 tidak ditemukan !").arg(code));
    }
    return entry;
}

// Inserts the header, the detail lines, the optional journal and the job charge, committing the
// unit of work only after all of them have run.
SavedVoucher writeVoucher(Database& db, const VoucherEntry& entry) {
    UnitOfWork work(db);
    const bool bank = isBankVoucher(entry.kind);
    const bool payment = isPayment(entry.kind);
    const QString book = bank ? QStringLiteral("hbank") : QStringLiteral("hkasbank");
    SavedVoucher saved;
    for (const VoucherEntry::Line& line : entry.lines) saved.total += line.amount;

    // A bank voucher names the bank as its record holds it now, whatever
    // name the caller carried beside the code.
    QString namaBank;
    if (bank) {
        const QVariantList row =
            db.firstRow(QStringLiteral("SELECT nama FROM bank WHERE kode = ?"), {entry.kodeBank.trimmed()});
        if (row.isEmpty()) throw RuleError(QStringLiteral("Bank %1 tidak ditemukan !").arg(entry.kodeBank.trimmed()));
        namaBank = row[0].toString();
    }
    // The number is always allocated here. The typed number is only compared: typed "KM-7" against
    // allocated "KM-8" sets renumbered, while an empty typed number never does.
    saved.nomor = allocateDocNumberIn(db, voucherPrefix(entry.kind), book, QStringLiteral("nomor"), entry.userId);
    saved.renumbered = !entry.nomor.isEmpty() && entry.nomor.compare(saved.nomor, Qt::CaseInsensitive) != 0;

    const QString day = isoDate(entry.tanggal);
    const double debet = payment ? 0.0 : saved.total;
    const double kredit = payment ? saved.total : 0.0;
    const QString tipe = payment ? QStringLiteral("o") : QStringLiteral("i");
    if (bank) {
        db.run(QStringLiteral("INSERT INTO hbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, "
                              "deskripsi, kode_bank, nama_bank) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {saved.nomor, day, entry.noRef, entry.keterangan, debet, kredit, tipe, entry.perkiraan, entry.deskripsi,
                entry.kodeBank, namaBank});
    } else {
        db.run(
            QStringLiteral("INSERT INTO hkasbank (nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, "
                           "perkiraan, deskripsi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {saved.nomor, day, entry.noRef, entry.keterangan, debet, kredit, tipe, entry.perkiraan, entry.deskripsi});
    }
    // Cash and bank vouchers both keep their lines in dkasbank, joined to the header by the
    // allocated number.
    for (const VoucherEntry::Line& line : entry.lines)
        db.run(QStringLiteral("INSERT INTO dkasbank (nomor, tanggal, perkiraan, deskripsi, debet, kredit) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {saved.nomor, day, line.perkiraan, line.deskripsi, payment ? line.amount : 0.0,
                payment ? 0.0 : line.amount});

    if (entry.postJournal) {
        JournalHeader header;
        header.tanggal = entry.tanggal;
        header.noRef = entry.noRef;  // the typed reference, never the voucher number
        header.keterangan = entry.keterangan;
        header.jumlah = saved.total;
        header.kode = journal_kind::CashBank;
        header.userId = entry.userId;
        std::vector<JournalLine> lines;
        // The cash or bank account goes first, on the header's side, followed by the lines on the
        // opposite side. saveVoucher rebuilds this same order for its VAT check.
        lines.push_back({entry.perkiraan, entry.deskripsi, debet, kredit});
        for (const VoucherEntry::Line& line : entry.lines)
            lines.push_back({line.perkiraan, line.deskripsi, payment ? line.amount : 0.0, payment ? 0.0 : line.amount});
        saved.journal = post_journal(db, header, lines).nomor;
    }

    // The voucher's allocated number becomes the job charge's reference.
    if (entry.job && payment)
        saved.jobCostNomor =
            chargeJobCost(db, *entry.job, entry.tanggal, saved.nomor, entry.keterangan, saved.total, entry.userId);
    work.commit();
    return saved;
}

// Looks up the job by trimmed code. It returns nullopt when the job is absent and carries the
// trimmed job-cost number along.
std::optional<VoucherEntry::JobCharge> findJobToCharge(Database& db, const QString& kode, const QString& nomor) {
    const QVariantList job = db.firstRow(QStringLiteral("SELECT kode, grup FROM job WHERE kode = ?"), {kode.trimmed()});
    if (job.isEmpty()) return std::nullopt;
    return VoucherEntry::JobCharge{job[0].toString(), job[1].toString(), nomor.trimmed()};
}

// Allocates a JC number and records a cost of kind 'BL'. It then adds the total to the job's
// realized cost, so a job deleted since the check makes the update touch no row and throws.
QString chargeJobCost(Database& db, const VoucherEntry::JobCharge& job, const QDate& tanggal, const QString& noreff,
                      const QString& keterangan, double total, const QString& userId) {
    const QString nomor =
        allocateDocNumberIn(db, QStringLiteral("JC"), QStringLiteral("jobcosting"), QStringLiteral("nomor"), userId);
    db.run(QStringLiteral("INSERT INTO jobcosting (tanggal, nomor, jenis, kode, grup, noreff, keterangan, total) "
                          "VALUES (?, ?, 'BL', ?, ?, ?, ?, ?)"),
           {isoDate(tanggal), nomor, job.kode, textOrNull(job.grup), noreff, keterangan, total});
    const int moved =
        db.execAffected(QStringLiteral("UPDATE job SET realbiaya = realbiaya + ? WHERE kode = ?"), {total, job.kode});
    if (moved != 1) throw RuleError(QStringLiteral("Job %1 tidak ditemukan !").arg(job.kode), QStringLiteral("Pesan"));
    return nomor;
}

// Collects the lines' accounts as typed, untrimmed, and asks controlAccountsAmong which of them
// are control accounts.
std::vector<ControlAccount> voucherControlAccounts(Database& db, const Voucher& voucher) {
    QStringList accounts;
    for (const VoucherLine& line : voucher.lines) accounts << line.perkiraan;
    return controlAccountsAmong(db, accounts);
}

// The right is checked before any validation. The control agreement is checked before the save
// lock is taken, so a refusal at either point writes nothing.
SavedVoucher saveVoucher(Database& db, const Voucher& voucher) {
    requireRight(db, Action::SaveVoucher);
    const VoucherEntry entry = checkVoucher(db, voucher);
    // A line to a receivable, payable or stock account bypasses its list:
    // saved only when the clerk agreed to every such account.
    if (const std::vector<ControlAccount> control = voucherControlAccounts(db, voucher);
        !controlAccountsAccepted(control, voucher.controlAccepted))
        throw ValidationError(controlAccountRefusal(control, ControlDocument::Voucher), QStringLiteral("Pesan"));
    try {
        LockedSave save(db);  // taken elsewhere: its own warning, nothing written
        // A voucher paying PPN Keluaran or a VAT payable says which month it
        // pays, as a hand journal does (ledger/vat_hand_payment.h).
        std::optional<VatHandPaymentAnswer> paying;
        if (entry.postJournal) {
            // Its journal's lines as writeVoucher posts them.
            const bool payment = isPayment(entry.kind);
            double total = 0;
            QStringList accounts;
            // Slot 0 is reserved for the cash or bank line, which is filled in once the total is
            // known. The result mirrors the journal writeVoucher posts.
            std::vector<JournalLine> lines(1);
            for (const VoucherEntry::Line& line : entry.lines) {
                total += line.amount;
                accounts << line.perkiraan;
                lines.push_back(
                    {line.perkiraan, line.deskripsi, payment ? line.amount : 0.0, payment ? 0.0 : line.amount});
            }
            lines.front() = {entry.perkiraan, entry.deskripsi, payment ? 0.0 : total, payment ? total : 0.0};
            const VatLedgerAccounts vat = vatLedgerAccounts(save.db(), false);
            // The hand-VAT check runs only when vatDaysOfJournal finds a VAT date for these
            // accounts on the voucher's date.
            if (!vatDaysOfJournal(vat, entry.tanggal, accounts).empty())
                paying = checkHandVatJournal(save.db(), vat, voucher.nomor, entry.tanggal, lines);
        }
        // Input VAT of another document kept from it counts in its crediting
        // month: a settled one is asked about as any writer into it is.
        std::optional<SettledVatMonthsCheck> credited;
        // A month check is opened only when the answer pays input VAT. It covers that single month
        // and is labelled with the typed voucher number.
        if (paying && paying->inputVat)
            credited.emplace(save.db(), std::vector<QDate>{paying->month},
                             QStringLiteral("Jurnal %1").arg(voucher.nomor.trimmed()));
        SavedVoucher saved;
        try {
            saved = writeVoucher(save.db(), entry);
        } catch (const StorageError&) {
            throw;
        } catch (const ValidationError&) {
            throw;  // a refusal says what happened itself (the month's numbers used up)
        } catch (const AppError& e) {
            // Something changed between the checks and the save (an account or
            // the job deleted meanwhile, "rl" missing): the save's own text
            // with the cause.
            throw RuleError(voucherFailureText() + QLatin1Char('\n') + e.text(), QStringLiteral("Pesan"));
        }
        // keepHandVatPayment needs the journal number, so it can only follow the write. The month
        // agreement is then required before the locked save commits.
        if (paying) keepHandVatPayment(save.db(), saved.journal, entry.tanggal, *paying);
        if (credited) credited->requireAgreed();
        save.commit();
        return saved;
    } catch (const StorageError& e) {
        // A cause the program names itself (a lost connection, a full disk)
        // stands alone: the voucher's own text would send the clerk to check
        // her typing.
        if (e.ownCause()) throw;
        // A storage failure without a named cause is rethrown under the voucher's failure text,
        // keeping the SQL error.
        throw StorageError(voucherFailureText(), e.sqlError());
    }
}

}  // namespace bx
