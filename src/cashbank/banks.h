#pragma once
// The business's own bank accounts (`bank`), each tied to the detail account
// its movements post to. A bank is found by its code everywhere; codes are
// unique (a unique index, and the check repeated inside the save). A bank that
// bank vouchers or BGs still name cannot be deleted, so the bank-book reports
// keep finding its vouchers.
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

struct BankRecord {
    QString kode;
    QString nama;
    QString perkiraan;
    QString deskripsi;
    QString penabung;
    QString no_rek;
    QString alamat;
    QString telepon;
    QString fax;
};

// The bank a document frame has chosen for itself (never one shared holder):
// code, name, ledger account and that account's name, as the bank row holds
// them when it was chosen.
struct ChosenBank {
    QString kode;
    QString nama;
    QString perkiraan;
    QString deskripsi;
    bool empty() const { return kode.trimmed().isEmpty(); }
};

ChosenBank chosenBankOf(const BankRecord& bank);

// Every bank in the order they were entered.
std::vector<BankRecord> listBanks(Database& db);
// The banks whose code or name contains `text` (no wildcards of the user's
// own), ordered by name.
std::vector<BankRecord> searchBanks(Database& db, const QString& text);
// The bank with this code (trimmed, any case), or none.
std::optional<BankRecord> findBank(Database& db, const QString& kode);

// The bank with this code as a save reads it: its code, name and account,
// and that account's name as the chart writes it (empty when the chart lacks
// it); none when no bank has the code. A save takes these, never the names
// a screen showed beside the code.
std::optional<ChosenBank> bankByCode(Database& db, const QString& kode);

// The message shown when a new bank's code is already used.
QString bankCodeTakenText();

// "Simpan" of the entry form: the code, the name and a detail account are
// required, and the code must be free; the account's name is read from the
// chart. The account must be one money may stand on (ledger/linking.h,
// bankAccountRefusal): no advance, receivable, stock, other linked account
// nor HUTANG account, refused naming what it is. Throws ValidationError naming what is missing, or StorageError
// ("Proses penyimpanan gagal!"); nothing is written then.
void addBank(Database& db, const BankRecord& bank);
// "Update": overwrites the bank with this code (its code never changes), with
// the checks of addBank. Throws ValidationError, or StorageError ("Proses
// update data tidak berhasil!").
void updateBank(Database& db, const BankRecord& bank);
// "Hapus": refused (RuleError) while `hbank` or `bg` rows name the bank.
void deleteBank(Database& db, const QString& kode);

}  // namespace bx
