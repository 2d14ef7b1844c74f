/*
 * Clears BGs: a received BG ("mb") into the cash account or a chosen own bank, and an issued BG
 * ("kb") from the own bank it is drawn on. Each clearing first checks the right and the typed
 * input without touching the database. It then takes the save lock, rereads the BG under it with
 * readUncleared, and builds a journal header with its lines and a voucher entry whose postJournal
 * is false. Last, it posts the journal, sets the BG's new status and clearing date, writes the
 * voucher and commits. Every refusal is raised before the first write.
 */
#include "cashbank/bg_clearing.h"

#include "cashbank/bg_register.h"
#include "cashbank/voucher.h"
#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

namespace bx {

namespace {

// The register columns a clearing needs; readUncleared fills it with jumlah already rounded, and
// the status it checked is not kept.
struct BgRow {
    QString noBg;
    double jumlah = 0;
    QString bank;
    QString namaBank;
    QString perkiraan;
    QString deskripsi;
};

// Reads the BG inside the save's transaction and requires the given status.
BgRow readUncleared(Database& db, const QString& nomor, const QString& status) {
    // Columns are read by position, 0 to 6, so the SELECT list and the indexes below must change
    // together.
    const QVariantList row = db.firstRow(
        QStringLiteral("SELECT no_bg, jumlah, bank, nama_bank, perkiraan, deskripsi, Status FROM bg WHERE nomor = ?"),
        {nomor});
    if (row.isEmpty()) throw ValidationError(QStringLiteral("BG %1 tidak ditemukan !").arg(nomor));
    // The stored status is trimmed and compared without case, so " MB " passes a check for "mb"; a
    // missing row is a ValidationError, while a wrong status is a RuleError.
    if (row[6].toString().trimmed().compare(status, Qt::CaseInsensitive) != 0)
        throw RuleError(QStringLiteral("BG No : %1 sudah dicairkan atau sudah dipindahtangankan !\n"
                                       "Tampilkan ulang daftar BG (Refresh).")
                            .arg(row[0].toString()));
    return {row[0].toString(), roundMoney(row[1].toDouble()), row[2].toString(), row[3].toString(), row[4].toString(),
            row[5].toString()};
}

}  // namespace

ClearedBg clearIncomingBg(Database& db, const IncomingBgClearing& clearing) {
    const RefusedBox chargeBox{QStringLiteral("Biaya Administrasi")};
    requireRight(db, Action::ClearIncomingBg);
    // An empty register number returns a default ClearedBg (empty numbers, zero amounts) after the
    // rights check, and nothing is written.
    if (clearing.nomor.trimmed().isEmpty()) return {};
    // This checks only the dialog's text; the bank row itself is read again under the lock at the
    // save.
    if (clearing.toBank && (clearing.kodeBank.trimmed().isEmpty() || clearing.namaBank.trimmed().isEmpty()))
        throw ValidationError(incompleteDataText({QStringLiteral("Bank")}), QStringLiteral("Pesan"),
                              RefusedBox{QStringLiteral("Bank")});
    // An empty charge box is no charge; anything else must read as an amount
    // ("5 000" or "5000x" would otherwise clear the BG without its charge).
    // One that reads two ways ("12.345") is refused with both readings.
    if (readsTwoWays(clearing.biaya))
        throw ValidationError(twoReadingsRefusal(clearing.biaya.trimmed()), QStringLiteral("Pesan"), chargeBox);
    // Starting at 0 makes an empty box a zero charge; an unreadable one leaves the optional empty
    // and is refused below, as is an infinite or NaN value.
    std::optional<double> typedCharge = 0.0;
    if (!clearing.biaya.trimmed().isEmpty()) typedCharge = parseAmount(clearing.biaya);
    if (!typedCharge || !std::isfinite(*typedCharge))
        throw ValidationError(QStringLiteral("Biaya Administrasi harus diisi dengan angka !"), QStringLiteral("Pesan"),
                              chargeBox);
    // A charge below 0 would clear more cash than the bank paid.
    if (*typedCharge < 0)
        throw ValidationError(QStringLiteral("Biaya Administrasi tidak boleh negatif !"), QStringLiteral("Pesan"),
                              chargeBox);
    const double charge = roundMoney(*typedCharge);

    LockedSave save(db);
    Database& w = save.db();
    const BgRow bg = readUncleared(w, clearing.nomor, QStringLiteral("mb"));
    // Example: a BG of 1,000,000 with a charge of 5,000 clears 995,000; a charge of 1,000,000 or
    // more leaves 0 or less and is refused.
    const double amount = roundMoney(bg.jumlah - charge);
    if (amount <= 0 || moneyIsZero(amount))
        throw ValidationError(QStringLiteral("Biaya Administrasi tidak boleh sama dengan atau melebihi nilai BG !"),
                              QStringLiteral("Pesan"), chargeBox);
    const LinkedAccount bgAccount = linkedAccount(w, QStringLiteral("bg"), QStringLiteral("BG"));

    VoucherEntry entry;
    entry.kind = clearing.toBank ? VoucherKind::BankIn : VoucherKind::CashIn;
    entry.tanggal = clearing.tanggal;
    entry.noRef = clearing.nomor;
    entry.userId = clearing.userId;
    // The voucher writes no journal of its own, because the journal posted below also carries the
    // charge line, which the voucher's single line lacks.
    entry.postJournal = false;
    if (clearing.toBank) {
        // The join with coa means a bank whose account is missing from the chart gives no row and
        // is refused like an unknown bank; the stored code, name and account come from these rows,
        // never from clearing.namaBank.
        const QVariantList bank =
            w.firstRow(QStringLiteral("SELECT b.kode, b.nama, c.perkiraan, c.deskripsi FROM bank b "
                                      "JOIN coa c ON c.perkiraan = b.perkiraan WHERE b.kode = ?"),
                       {clearing.kodeBank.trimmed()});
        if (bank.isEmpty())
            throw ValidationError(incompleteDataText({QStringLiteral("Bank")}), QStringLiteral("Pesan"),
                                  RefusedBox{QStringLiteral("Bank")});
        entry.keterangan = QStringLiteral("Pencairan BG");
        entry.kodeBank = bank[0].toString();
        entry.namaBank = bank[1].toString();
        entry.perkiraan = bank[2].toString();
        entry.deskripsi = bank[3].toString();
    } else {
        // A cash clearing names the cheque number in its description and leaves the bank code and
        // name empty.
        const LinkedAccount cash = linkedAccount(w, QStringLiteral("kas"), QStringLiteral("Kas"));
        entry.keterangan = QStringLiteral("Pencairan BG : %1").arg(bg.noBg);
        entry.perkiraan = cash.perkiraan;
        entry.deskripsi = cash.deskripsi;
    }
    // The voucher's single line is the net amount against the "bg" account.
    entry.lines.push_back({bgAccount.perkiraan, bgAccount.deskripsi, amount});

    JournalHeader header;
    header.tanggal = clearing.tanggal;
    header.noRef = clearing.nomor;
    header.keterangan = QStringLiteral("Pencairan BG : %1").arg(bg.noBg);
    header.jumlah = amount;
    header.userId = clearing.userId;
    std::vector<JournalLine> lines;
    // The journal balances: debit cash or bank with the net amount, debit the charge, credit "bg"
    // with the full BG amount. Example: 995,000 + 5,000 = 1,000,000.
    lines.push_back({entry.perkiraan, entry.deskripsi, amount, 0});
    if (!moneyIsZero(charge)) {
        // The "ag" account is looked up only when there is a charge, so a missing "ag" role blocks
        // only clearings with a charge.
        const LinkedAccount ag = linkedAccount(w, QStringLiteral("ag"), QStringLiteral("Biaya Administrasi"));
        lines.push_back({ag.perkiraan, ag.deskripsi, charge, 0});
    }
    lines.push_back({bgAccount.perkiraan, bgAccount.deskripsi, 0, bg.jumlah});

    ClearedBg result;
    result.journal = post_journal(w, header, lines).nomor;
    // This UPDATE filters on nomor alone; the status reread under the lock is what keeps a BG from
    // being cleared twice.
    w.run(QStringLiteral("UPDATE bg SET Status = 'ms', tgl_dicairkan = ? WHERE nomor = ?"),
          {isoDate(clearing.tanggal), clearing.nomor});
    result.voucher = writeVoucher(w, entry).nomor;
    result.amount = amount;
    result.charge = charge;
    save.commit();
    return result;
}

ClearedBg clearOutgoingBg(Database& db, const QString& nomor, const QDate& listDate, const QString& userId) {
    // The outgoing clearing checks the right for the given userId and takes no charge, so the
    // result's charge stays 0.
    requireRight(db, Action::ClearOutgoingBg, userId);
    if (nomor.trimmed().isEmpty()) return {};
    LockedSave save(db);
    Database& w = save.db();
    const BgRow bg = readUncleared(w, nomor, QStringLiteral("kb"));
    // The own bank's account is stored on the BG row itself; an empty one cannot be posted and is
    // refused with an empty title.
    if (bg.perkiraan.trimmed().isEmpty())
        throw ValidationError(QStringLiteral(" Isi (pilih) dulu nama Bank rekening giro nya "), QString());
    const LinkedAccount hg = linkedAccount(w, QStringLiteral("hg"), QStringLiteral("Hutang Giro"));

    JournalHeader header;
    header.tanggal = listDate;
    header.noRef = nomor;
    header.keterangan = QStringLiteral("Pencairan BG Keluar: %1").arg(bg.noBg);
    header.jumlah = bg.jumlah;
    header.userId = userId;
    // Debit "Hutang Giro", credit the own bank's account, both with the full BG amount.
    const std::vector<JournalLine> lines{{hg.perkiraan, hg.deskripsi, bg.jumlah, 0},
                                         {bg.perkiraan, bg.deskripsi, 0, bg.jumlah}};

    VoucherEntry entry;
    entry.kind = VoucherKind::BankOut;
    entry.tanggal = listDate;
    entry.noRef = nomor;
    entry.keterangan = QStringLiteral("Pencairan BG");
    entry.perkiraan = bg.perkiraan;
    entry.deskripsi = bg.deskripsi;
    entry.kodeBank = bg.bank;
    entry.namaBank = bg.namaBank;
    entry.userId = userId;
    entry.postJournal = false;
    // The voucher line stands against "Hutang Giro" for the full amount, matching the journal's
    // debit.
    entry.lines.push_back({hg.perkiraan, hg.deskripsi, bg.jumlah});

    ClearedBg result;
    result.journal = post_journal(w, header, lines).nomor;
    w.run(QStringLiteral("UPDATE bg SET Status = 'ks', tgl_dicairkan = ? WHERE nomor = ?"), {isoDate(listDate), nomor});
    result.voucher = writeVoucher(w, entry).nomor;
    result.amount = bg.jumlah;
    save.commit();
    return result;
}

}  // namespace bx
