/*
 * Keeps the bank records: reads them as BankRecord values through one column list, and adds,
 * updates and deletes them under the user's rights. Writes first pass through checked(), which
 * trims the code, name and account and takes the account's description from coa, so the stored
 * description always follows the chart. Each write runs in a UnitOfWork that commits only at its
 * end; an exception leaves the unit uncommitted, and a StorageError is thrown again with the
 * screen's own message but the same SQL error.
 */
#include "cashbank/banks.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "ledger/account_list.h"
#include "ledger/linking.h"
#include "ledger/vat_account.h"
#include "platform/errors.h"
#include "platform/values.h"

namespace bx {
namespace {

const QString kBankColumns = QStringLiteral("kode, nama, perkiraan, deskripsi, penabung, no_rek, alamat, telepon, fax");

// Reads the columns in the order of kBankColumns; a query selecting another order would fill the
// wrong fields.
BankRecord bankOf(const QSqlQuery& q) {
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
            q.value(6).toString(), q.value(7).toString(), q.value(8).toString()};
}

std::vector<BankRecord> banksOf(Database& db, const QString& sql, const QVariantList& params) {
    std::vector<BankRecord> out;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) out.push_back(bankOf(q));
    return out;
}

// The required fields and the account; returns the record as it is stored.
BankRecord checked(Database& db, const BankRecord& bank) {
    // The other fields are stored as given; only the code, name and account are trimmed.
    BankRecord out = bank;
    out.kode = bank.kode.trimmed();
    out.nama = bank.nama.trimmed();
    out.perkiraan = bank.perkiraan.trimmed();
    // Each refusal names its box by the caption the bank's entry shows.
    const auto refuseAt = [](const QString& text, const char* box) {
        throw ValidationError(text, QStringLiteral("Pesan"), RefusedBox{QLatin1String(box)});
    };
    if (out.kode.isEmpty()) refuseAt(QStringLiteral("Kode Bank harus diisi !"), "Kode Bank");
    if (out.nama.isEmpty()) refuseAt(QStringLiteral("Nama Bank harus diisi !"), "Nama Bank");
    if (out.perkiraan.isEmpty()) refuseAt(QStringLiteral("Nomor Perkiraan bank harus diisi !"), "Nomor Perkiraan");
    // tingkat 'D' marks a detail account; the comparison trims and ignores case, so ' d' passes
    // too.
    const QVariantList account = db.firstRow(
        QStringLiteral("SELECT perkiraan, deskripsi, tingkat FROM coa WHERE perkiraan = ?"), {out.perkiraan});
    if (account.isEmpty())
        refuseAt(QStringLiteral("Nomor Perkiraan %1 tidak ditemukan !").arg(out.perkiraan), "Nomor Perkiraan");
    if (account[2].toString().trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) != 0)
        refuseAt(QStringLiteral("Perkiraan %1 bukan perkiraan detail !").arg(account[0].toString()), "Nomor Perkiraan");
    // The account number is taken as coa stores it, and the description entered is replaced by
    // coa's.
    out.perkiraan = account[0].toString();
    out.deskripsi = account[1].toString();
    // A bank's account is cash paid from: a VAT payable there would read as money.
    if (const QString refusal = declaredVatPayableRefusal(db, out.perkiraan, out.deskripsi); !refusal.isEmpty())
        refuseAt(refusal, "Nomor Perkiraan");
    // Nor may any account that is no money (an advance, a receivable, stock,
    // a HUTANG account): the listing would make it read as money.
    if (const QString refusal = bankAccountRefusal(db, out.perkiraan); !refusal.isEmpty())
        refuseAt(refusal + QStringLiteral(" !"), "Nomor Perkiraan");
    return out;
}

// Compares against the trimmed code, matching the trimming checked() does before insert.
bool codeTaken(Database& db, const QString& kode) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM bank WHERE kode = ?"), {kode.trimmed()}).toInt() > 0;
}

}  // namespace

ChosenBank chosenBankOf(const BankRecord& bank) { return {bank.kode, bank.nama, bank.perkiraan, bank.deskripsi}; }

std::vector<BankRecord> listBanks(Database& db) {
    return banksOf(db, QStringLiteral("SELECT %1 FROM bank ORDER BY id").arg(kBankColumns), {});
}

std::vector<BankRecord> searchBanks(Database& db, const QString& text) {
    // containsPattern builds the LIKE pattern; the query's ESCAPE '\\' lets a backslash in it
    // escape LIKE's wildcards.
    const QString pattern = containsPattern(text.trimmed());
    return banksOf(db,
                   QStringLiteral("SELECT %1 FROM bank WHERE kode LIKE ? ESCAPE '\\' OR nama LIKE ? ESCAPE '\\' "
                                  "ORDER BY nama, kode")
                       .arg(kBankColumns),
                   {pattern, pattern});
}

// kode is unique in practice (addBank refuses a taken code), so at most the first match is
// returned.
std::optional<BankRecord> findBank(Database& db, const QString& kode) {
    std::vector<BankRecord> found =
        banksOf(db, QStringLiteral("SELECT %1 FROM bank WHERE kode = ?").arg(kBankColumns), {kode.trimmed()});
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::optional<ChosenBank> bankByCode(Database& db, const QString& kode) {
    // LEFT JOIN: a bank whose account is gone from coa is still found, with an empty description.
    const QVariantList row =
        db.firstRow(QStringLiteral("SELECT b.kode, b.nama, b.perkiraan, c.deskripsi FROM bank b "
                                   "LEFT JOIN coa c ON c.perkiraan = b.perkiraan WHERE b.kode = ?"),
                    {kode.trimmed()});
    if (row.isEmpty()) return std::nullopt;
    return ChosenBank{row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString()};
}

QString bankCodeTakenText() { return QStringLiteral("Kode tersebut sudah dipakai,\n     Cari kode yang lain! "); }

void addBank(Database& db, const BankRecord& bank) {
    // The right is checked before validation, so a user without it gets no field refusals.
    requireRight(db, Action::AddBank);
    const BankRecord b = checked(db, bank);
    try {
        UnitOfWork work(db);
        // The code is checked inside the transaction, so the check and the insert see the same
        // data.
        if (codeTaken(db, b.kode)) throw ValidationError(bankCodeTakenText(), QStringLiteral("PESAN"));
        db.run(QStringLiteral("INSERT INTO bank (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kBankColumns),
               {b.kode, b.nama, b.perkiraan, b.deskripsi, b.penabung, b.no_rek, b.alamat, b.telepon, b.fax});
        work.commit();
    } catch (const StorageError& e) {
        // Only storage failures are rewrapped; validation and rule errors pass through unchanged.
        throw StorageError(QStringLiteral("Proses penyimpanan gagal!"), e.sqlError());
    }
}

void updateBank(Database& db, const BankRecord& bank) {
    requireRight(db, Action::UpdateBank);
    const BankRecord b = checked(db, bank);
    try {
        UnitOfWork work(db);
        // Found by the trimmed code; the code itself is never changed by an update.
        const int changed = db.execAffected(
            QStringLiteral("UPDATE bank SET nama = ?, perkiraan = ?, deskripsi = ?, penabung = ?, no_rek = ?, "
                           "alamat = ?, telepon = ?, fax = ? WHERE kode = ?"),
            {b.nama, b.perkiraan, b.deskripsi, b.penabung, b.no_rek, b.alamat, b.telepon, b.fax, b.kode});
        // Zero rows means no bank has that code; throwing before commit leaves the transaction
        // uncommitted.
        if (changed != 1)
            throw RuleError(QStringLiteral("Proses update data tidak berhasil!"), QStringLiteral("Pesan"));
        work.commit();
    } catch (const StorageError& e) {
        throw StorageError(QStringLiteral("Proses update data tidak berhasil!"), e.sqlError());
    }
}

void deleteBank(Database& db, const QString& kode) {
    requireRight(db, Action::DeleteBank);
    const QString code = kode.trimmed();
    UnitOfWork work(db);
    // A bank in use by any bank transaction (hbank) or any BG (bg) is refused, and the count and
    // the delete run in one transaction.
    const int vouchers = db.scalar(QStringLiteral("SELECT count(*) FROM hbank WHERE kode_bank = ?"), {code}).toInt();
    const int cheques = db.scalar(QStringLiteral("SELECT count(*) FROM bg WHERE bank = ?"), {code}).toInt();
    if (vouchers > 0 || cheques > 0)
        throw RuleError(QStringLiteral("Bank %1 masih dipakai pada transaksi bank atau BG,\n"
                                       "data tidak bisa dihapus !")
                            .arg(code),
                        QStringLiteral("Pesan"));
    // Deleting an unknown code affects no rows and is not reported.
    db.run(QStringLiteral("DELETE FROM bank WHERE kode = ?"), {code});
    work.commit();
}

}  // namespace bx
