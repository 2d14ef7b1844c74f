/*
 * Reads and saves the company row of table perusahaan. loadCompany and saveCompany both go through
 * firstCompanyRow, so the row with the lowest id is the one shown and the one updated. saveCompany
 * first checks the right to save, blank and over-wide boxes, the tax numbers and the final income
 * tax fields. Only then does it update or insert the row and mark the setup step, all inside one
 * unit of work that commits at the end.
 */
#include "core/company.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/setup_steps.h"
#include "core/tax_numbers.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/values.h"

namespace bx {
namespace {

// Also thrown when the UPDATE does not change exactly one row.
const QString kTooLong = QStringLiteral("isian terlalu panjang!");

struct StoredCompany {
    qint64 id;
    CompanyRecord record;
};

// The first row stored (the lowest id), not the lowest code: a row added later
// never takes over the caption and the printed heads.
std::optional<StoredCompany> firstCompanyRow(Database& db) {
    // Only the first row returned by this ordered query is read; any further rows are ignored.
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT id, kode, nama, alamat, telepon, fax, npwp, nitku, jenis_wp, tahun_pph_final "
                               "FROM perusahaan ORDER BY id"));
    if (!q.next()) return std::nullopt;
    return StoredCompany{q.value(0).toLongLong(),
                         CompanyRecord{q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                       q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
                                       q.value(7).toString(), q.value(8).toString(), q.value(9).toInt()}};
}

// The kind and the first year under the final income tax, checked as stored.
void checkPphFinal(CompanyRecord& r) {
    // The trimmed kind is what gets stored, so " pt " is kept as "pt".
    r.jenisWp = r.jenisWp.trimmed();
    if (!r.jenisWp.isEmpty() && !taxpayerKind(r.jenisWp))
        throw ValidationError(QStringLiteral("Jenis Wajib Pajak tidak dikenal !"), QStringLiteral("Pesan"),
                              RefusedBox{QStringLiteral("Jenis Wajib Pajak")});
    // A year of 0 means none, so the range check and the need for a kind are skipped; the kind was
    // still checked above.
    if (r.tahunPphFinal == 0) return;
    // Worked example: if today falls in 2025, last is 2026, so 2017 and 2027 are refused while
    // 2018 to 2026 pass.
    const int last = clock::today().year() + 1;
    if (r.tahunPphFinal < kFirstPphFinalYear || r.tahunPphFinal > last)
        throw ValidationError(
            QStringLiteral("Tahun Awal PPh Final harus antara %1 dan %2 !").arg(kFirstPphFinalYear).arg(last),
            QStringLiteral("Pesan"), RefusedBox{QStringLiteral("Tahun Awal PPh Final")});
    if (r.jenisWp.isEmpty())
        throw ValidationError(QStringLiteral("Pilih Jenis Wajib Pajak dulu !"), QStringLiteral("Pesan"),
                              RefusedBox{QStringLiteral("Jenis Wajib Pajak")});
}

}  // namespace

// A linear scan of the constant table; the pointer it returns lives as long as the program.
const TaxpayerKind* taxpayerKind(const QString& code) {
    for (const TaxpayerKind& kind : kTaxpayerKinds)
        if (code == QLatin1String(kind.code)) return &kind;
    return nullptr;
}

std::optional<CompanyRecord> loadCompany(Database& db) {
    auto row = firstCompanyRow(db);
    if (!row) return std::nullopt;
    return row->record;
}

CompanyRecord saveCompany(Database& db, const CompanyRecord& typed) {
    requireRight(db, Action::SaveCompany);
    // Stored as typed; only the code, a key, loses its surrounding blanks.
    CompanyRecord r = typed;
    r.kode = typed.kode.trimmed();
    QStringList empty;
    // The boxes are listed in screen order, so the first empty one is the box named; with Nama
    // Usaha and Fax. both blank, the refusal points at "Nama Usaha".
    const std::pair<const QString*, const char*> boxes[] = {
        {&r.kode, "Kode"}, {&r.nama, "Nama Usaha"}, {&r.alamat, "Alamat"}, {&r.telepon, "Telepon"}, {&r.fax, "Fax."}};
    for (const auto& [box, caption] : boxes)
        if (isBlank(*box)) empty << QLatin1String(caption);
    if (!empty.isEmpty())
        throw ValidationError(incompleteDataText(empty), QStringLiteral("Pesan"), RefusedBox{empty.first()});
    if (r.kode.size() > kCompanyCodeMax || r.nama.size() > kCompanyNameMax || r.alamat.size() > kCompanyAddressMax ||
        r.telepon.size() > kCompanyPhoneMax || r.fax.size() > kCompanyPhoneMax)
        throw ValidationError(kTooLong);
    r.npwp = noNpwp(r.npwp) ? QString() : r.npwp.trimmed();
    r.nitku = noNitku(r.nitku) ? QString() : r.nitku.trimmed();
    requireNpwp(r.npwp);
    requireNitku(r.nitku, r.npwp);
    // An empty NITKU with a given NPWP is stored as the head office's: the NPWP's 16-digit form
    // followed by kHeadOfficePlace.
    if (r.nitku.isEmpty() && !r.npwp.isEmpty()) r.nitku = *npwp16(r.npwp) + kHeadOfficePlace;
    checkPphFinal(r);
    // A typed null QVariant stores NULL rather than an empty string or 0.
    const QVariant kind = r.jenisWp.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(r.jenisWp);
    const QVariant year = r.tahunPphFinal == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(r.tahunPphFinal);

    // Any throw from here to commit() leaves the update and the setup mark uncommitted together.
    UnitOfWork work(db);
    // The first row is read again inside the unit of work, so the choice between UPDATE and INSERT
    // is made in the same transaction as the write.
    auto current = firstCompanyRow(db);
    if (current) {
        // The code is typed once, when the row is created, and stays.
        if (db.execAffected(QStringLiteral("UPDATE perusahaan SET nama = ?, alamat = ?, telepon = ?, fax = ?, "
                                           "npwp = ?, nitku = ?, jenis_wp = ?, tahun_pph_final = ? WHERE id = ?"),
                            {r.nama, r.alamat, r.telepon, r.fax, r.npwp, r.nitku, kind, year, current->id}) != 1)
            throw ValidationError(kTooLong);
        // The returned record carries the stored code, not the one just typed.
        r.kode = current->record.kode;
    } else {
        db.exec(QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax, npwp, nitku, jenis_wp, "
                               "tahun_pph_final) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {r.kode, r.nama, r.alamat, r.telepon, r.fax, r.npwp, r.nitku, kind, year});
    }
    markSetupStep(db, QStringLiteral("perusahaan"));
    work.commit();
    return r;
}

}  // namespace bx
