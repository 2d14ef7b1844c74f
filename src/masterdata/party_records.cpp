/*
 * Keeps the customer and supplier records: the data screen's lists and export sheets, loading one
 * record, and checking, inserting, updating, deleting and reactivating one. A new record passes
 * checkNewParty (empty boxes, date, salesman, tax numbers, terms, credit limit, account, salesman
 * list) before saveNewParty inserts it inside a UnitOfWork and writes the code to the settings.
 * updateParty repeats most of those checks and asks for the account right only when the account,
 * the limit or the active state changes. asStored trims codes and names first, so the values
 * checked are the values stored. status2 holds "a" for active and "ta" for inactive, and the
 * lists, loads and updates rely on those two values.
 */
#include "masterdata/party_records.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/settings.h"
#include "core/setup_steps.h"
#include "core/tax_numbers.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "ledger/linking.h"
#include "ledger/vat_account.h"
#include "masterdata/contains_filter.h"
#include "masterdata/salesmen.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

#include <QHash>

namespace bx {
namespace {

bool customer(PartyKind kind) { return kind == PartyKind::Customer; }

// The table name is pasted into the SQL text, since it cannot be bound as a parameter.
QString partyRecordsTable(PartyKind kind) {
    return customer(kind) ? QStringLiteral("pelanggan") : QStringLiteral("pemasok");
}

// A party's account, credit limit and active state are what its side's
// transactions take (a credit sale debits the customer's account): they
// change only with the right of that side's new transactions.
void requireAccountRight(Database& db, PartyKind kind) {
    requireRight(db, customer(kind) ? Action::ChangeCustomerAccount : Action::ChangeSupplierAccount);
}

// Shared by every failure of updateParty, so each failure reads the same way on screen.
const QString kUpdateFailed = QStringLiteral("Proses update data tidak berhasil!");

// The list's columns, the same for every fill and search.
QString rowColumns(PartyKind kind) {
    // The supplier branch fills the customer-only slots with '', '' and 0, so rowOf reads sixteen
    // columns at the same indexes for both kinds.
    return customer(kind) ? QStringLiteral(
                                "kontak, kode, nama, tgl_registrasi, batas_kredit, kode_sales, nama_sales, voucher, "
                                "alamat, kota, telepon, fax, email, kodepos, deskripsi, npwp")
                          : QStringLiteral(
                                "kontak, kode, nama, tgl_registrasi, batas_kredit, '', '', 0, "
                                "alamat, kota, telepon, fax, email, kodepos, deskripsi, ''");
}

PartyRow rowOf(const QSqlQuery& q) {
    PartyRow r;
    r.kontak = q.value(0).toString();
    r.kode = q.value(1).toString();
    r.nama = q.value(2).toString();
    // A date that does not parse leaves an invalid QDate, which partySheet turns into a blank
    // cell.
    r.tgl_registrasi = fromIsoDate(q.value(3).toString());
    r.batas_kredit = q.value(4).toDouble();
    r.kode_sales = q.value(5).toString();
    r.nama_sales = q.value(6).toString();
    r.voucher = q.value(7).toDouble();
    r.alamat = q.value(8).toString();
    r.kota = q.value(9).toString();
    r.telepon = q.value(10).toString();
    r.fax = q.value(11).toString();
    r.email = q.value(12).toString();
    r.kodepos = q.value(13).toString();
    r.deskripsi = q.value(14).toString();
    r.npwp = q.value(15).toString();
    return r;
}

std::vector<PartyRow> partyRows(Database& db, PartyKind kind, const QString& status2, const PartyQuery& query) {
    // status2 is bound as a parameter, so one query serves both activeParties and inactiveParties.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE status2 = ?").arg(rowColumns(kind), partyRecordsTable(kind));
    QVariantList params{status2};
    const QString text = query.text.trimmed();
    if (query.by != PartyQuery::By::All && !text.isEmpty())
        addContainsFilter(sql, params,
                          query.by == PartyQuery::By::Code ? QStringLiteral("kode") : QStringLiteral("nama"), text);
    sql += QStringLiteral(" ORDER BY kode");
    std::vector<PartyRow> rows;
    db.eachRow(sql, params, [&rows](const QSqlQuery& q) { rows.push_back(rowOf(q)); });
    return rows;
}

// The credit limit box holds digits and the "standard" format's separators;
// a limit that reads two ways ("1.500", "0,500") is refused with both.
double creditLimit(const QString& text) {
    const auto value = bx::typedNumber(text.trimmed());
    // An empty or unreadable text is refused as an empty Batas Kredit box, through the same
    // message form checkNewParty uses.
    if (!value)
        throw ValidationError(
            namingEmptyBoxes(QStringLiteral("Data harus dilengkapi ! "), {QStringLiteral("Batas Kredit")}), pesan());
    checkAmount(*value, QStringLiteral("Batas Kredit"));
    return *value;
}

// The rests of the open receivables (payables) summed per party code, one
// rest at a time in double, in one read for a whole list.
QHash<QString, double> openAmounts(Database& db, PartyKind kind) {
    QHash<QString, double> sums;
    db.eachRow(customer(kind) ? QStringLiteral("SELECT kode_pelanggan, sisa FROM piutang WHERE Status = 'b'")
                              : QStringLiteral("SELECT kode_pemasok, sisa FROM hutang WHERE Status = 'b'"),
               {}, [&sums](const QSqlQuery& q) { sums[q.value(0).toString()] += q.value(1).toDouble(); });
    return sums;
}

// The party's account as it is stored: a detail account of the chart (the
// documents of the party post to it) of the side's group, "AKTIVA" for a
// customer's receivables and "HUTANG" for a supplier's payables, never a
// VAT payable (declaredVatPayableRefusal). ValidationError naming the account otherwise. The account's name as the
// chart holds it is what is stored beside its number.
QString requirePartyAccount(Database& db, PartyKind kind, const QString& perkiraan) {
    const QString what = customer(kind) ? QStringLiteral("Pelanggan") : QStringLiteral("Pemasok");
    const RefusedBox box{QStringLiteral("No. Perk.")};
    LinkedAccount account;
    // A refusal from requireDetailAccount is thrown again with the same text, title and icon, but
    // with the No. Perk. box attached.
    try {
        account = requireDetailAccount(db, perkiraan, what);
    } catch (const ValidationError& e) {
        throw ValidationError(e.text(), e.title(), box, e.icon());
    }
    const QString group = customer(kind) ? QStringLiteral("AKTIVA") : QStringLiteral("HUTANG");
    const QString stored =
        db.scalar(QStringLiteral("SELECT grup FROM coa WHERE perkiraan = ?"), {account.perkiraan}).toString().trimmed();
    // The stored group is trimmed and compared without regard to case, so "aktiva " passes for a
    // customer.
    if (stored.compare(group, Qt::CaseInsensitive) != 0)
        throw ValidationError(QStringLiteral("Perkiraan %1 (%2 %3) bukan perkiraan %4 !")
                                  .arg(what, account.perkiraan, account.deskripsi.trimmed(), group),
                              QStringLiteral("Pesan"), box);
    // Its documents' payments would read as VAT paid.
    if (const QString refusal = declaredVatPayableRefusal(db, account.perkiraan, account.deskripsi); !refusal.isEmpty())
        throw ValidationError(refusal, QStringLiteral("Pesan"), box);
    // Returns the chart's description, which callers store as deskripsi beside the account number.
    return account.deskripsi;
}

}  // namespace

// saveNewParty uses this both for its own look-up and for a DuplicateKeyError, so both cases give
// the same message.
QString duplicateCodeMessage() { return QStringLiteral("Kode tersebut sudah dipakai,\r\n     Cari kode yang lain! "); }

bool partyCodeTaken(Database& db, PartyKind kind, const QString& code) {
    // Tests existence only: scalar gives an invalid value when no row matches. The code is trimmed
    // first.
    return db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE kode = ?").arg(partyRecordsTable(kind)), {code.trimmed()})
        .isValid();
}

std::optional<PartyRecord> loadParty(Database& db, PartyKind kind, const QString& code) {
    // The supplier branch selects constants in the customer-only slots, so indexes 17 to 24 line
    // up for both kinds, with termin last at 25.
    const QString cols = customer(kind)
                             ? QStringLiteral(", kode_sales, nama_sales, BARCODE, npwp, voucher, pass, nik, nitku")
                             : QStringLiteral(", '', '', '', npwp, 0, '', '', nitku");
    const QVariantList v = db.firstRow(
        QStringLiteral("SELECT kode, nama, tgl_registrasi, perkiraan, deskripsi, alamat, kota, propinsi, kodepos, "
                       "kontak, telepon, fax, email, keterangan, batas_kredit, Status, status2%1, termin FROM %2 "
                       "WHERE kode = ?")
            .arg(cols, partyRecordsTable(kind)),
        {code.trimmed()});
    if (v.isEmpty()) return std::nullopt;
    PartyRecord r;
    r.kode = v[0].toString();
    r.nama = v[1].toString();
    r.tgl_registrasi = fromIsoDate(v[2].toString());
    r.perkiraan = v[3].toString();
    r.deskripsi = v[4].toString();
    r.alamat = v[5].toString();
    r.kota = v[6].toString();
    r.propinsi = v[7].toString();
    r.kodepos = v[8].toString();
    r.kontak = v[9].toString();
    r.telepon = v[10].toString();
    r.fax = v[11].toString();
    r.email = v[12].toString();
    r.keterangan = v[13].toString();
    r.batas_kredit = v[14].toDouble();
    r.status = v[15].toString();
    // Only "a" loads as active; "ta", NULL or any other value loads as inactive.
    r.active = v[16].toString() == QLatin1String("a");
    r.kode_sales = v[17].toString();
    r.nama_sales = v[18].toString();
    r.barcode = v[19].toString();
    r.npwp = v[20].toString();
    r.voucher = v[21].toDouble();
    r.pass = v[22].toString();
    r.nik = v[23].toString();
    r.nitku = v[24].toString();
    r.termin = v[25].toInt();
    return r;
}

namespace {

// The codes and names of a record as they are checked and stored: without
// the blanks around them, so that what was compared (" SL02 " against the
// salesman list) is what a later look-up finds.
PartyEntry asStored(const PartyEntry& typed) {
    PartyEntry out = typed;
    PartyRecord& r = out.record;
    // Fields such as alamat, kontak and keterangan keep their blanks; only these codes, names and
    // tax numbers are trimmed.
    for (QString* text :
         {&r.kode, &r.nama, &r.perkiraan, &r.kode_sales, &r.nama_sales, &r.barcode, &r.npwp, &r.nik, &r.nitku})
        *text = text->trimmed();
    return out;
}

// A customer's NPWP, NIK and NITKU, a supplier's NPWP and NITKU: empty (or
// "-") or what the tax office takes, the box named.
void requireTaxNumbers(PartyKind kind, const PartyRecord& r) {
    requireNpwp(r.npwp);
    if (customer(kind)) requireNik(r.nik);
    requireNitku(r.nitku, r.npwp);
}

// The credit terms: whole days, from 0 (due on the invoice's day) to 999.
void requireTerms(const PartyRecord& r) {
    // Both ends are inclusive: 0 and kMaxCreditTerms pass, while a negative number or anything
    // above the maximum is refused.
    if (r.termin < 0 || r.termin > kMaxCreditTerms)
        throw ValidationError(QStringLiteral("Termin harus 0 sampai %1 hari !").arg(kMaxCreditTerms), pesan(),
                              RefusedBox{QStringLiteral("Termin")});
}
}  // namespace

PartyRecord checkNewParty(Database& db, PartyKind kind, const PartyEntry& typed) {
    const PartyEntry entry = asStored(typed);
    PartyRecord r = entry.record;
    // The boxes by their captions, in the order the screen shows them.
    QStringList empty;
    // Collects every empty box before throwing, so one message names them all and the refusal
    // points at the first.
    const auto need = [&empty](bool missing, const char* caption) {
        if (missing) empty << QLatin1String(caption);
    };
    // asStored has already trimmed kode, so isEmpty is enough here.
    need(r.kode.isEmpty(), "Kode");
    need(isBlank(r.nama), "Nama");
    need(!r.tgl_registrasi.isValid(), "Tgl. Reg.");
    // The limit is checked as typed text, because it is not parsed until creditLimit runs below.
    need(isBlank(entry.batasKreditText), "Batas Kredit");
    need(isBlank(r.keterangan), "Keterangan");
    need(isBlank(r.perkiraan), "No. Perk.");
    need(isBlank(r.kontak), "Kontak");
    need(isBlank(r.alamat), "Alamat");
    need(isBlank(r.kota), "Kota");
    need(isBlank(r.propinsi), "Propinsi");
    need(isBlank(r.kodepos), "Kode Pos");
    need(isBlank(r.telepon), "Telepon");
    need(isBlank(r.fax), "Fax");
    need(isBlank(r.email), "Email");
    if (!empty.isEmpty())
        throw ValidationError(namingEmptyBoxes(QStringLiteral("Data harus dilengkapi ! "), empty), pesan(),
                              RefusedBox{empty.first()});
    // The order of the checks decides which refusal the user sees first: empty boxes, then the
    // date, salesman, tax numbers, terms, limit, account and finally the salesman list.
    checkShopDate(QStringLiteral("Tgl. Reg."), r.tgl_registrasi);
    if (customer(kind) && (isBlank(r.kode_sales) || isBlank(r.nama_sales)))
        throw ValidationError(QStringLiteral("Data Salesman harus diisi / di pilih ! "), pesan(),
                              RefusedBox{kSalesmanBox});
    requireTaxNumbers(kind, r);
    requireTerms(r);
    // batas_kredit and deskripsi come from the checks, not from the typed record: the limit is
    // parsed from the box text, and the name is taken from the chart for the account.
    r.batas_kredit = creditLimit(entry.batasKreditText);
    r.deskripsi = requirePartyAccount(db, kind, r.perkiraan);
    if (customer(kind)) requireSalesman(db, r.kode_sales, r.nama_sales);
    return r;
}

QString saveNewParty(Database& db, PartyKind kind, const PartyEntry& typed) {
    // The right is checked before any validation, so a user without it is refused before any
    // message about the data.
    requireAccountRight(db, kind);
    const PartyRecord r = checkNewParty(db, kind, typed);
    try {
        UnitOfWork work(db);
        // Checked again here: another workstation may have taken the code since
        // the code box was left (the unique index stands behind this check).
        if (partyCodeTaken(db, kind, r.kode))
            throw ValidationError(duplicateCodeMessage(), QStringLiteral("PESAN"), RefusedBox{QStringLiteral("Kode")});
        // The insert and the settings write are committed together with the look-up above.
        storeNewParty(db, kind, r);
        markNewPartySaved(db, kind, r.kode);
        work.commit();
    } catch (const DuplicateKeyError&) {
        // Taken on the server between the look above and the insert.
        throw ValidationError(duplicateCodeMessage(), QStringLiteral("PESAN"), RefusedBox{QStringLiteral("Kode")});
    } catch (const StorageError&) {
        throw RuleError(QStringLiteral("Proses penyimpanan gagal!"), pesan());
    }
    // Returns the trimmed code, as it was stored.
    return r.kode;
}

void markNewPartySaved(Database& db, PartyKind kind, const QString& code) {
    // Remembers the last saved code under "pl" or "pm", then marks the customer or supplier setup
    // step.
    writeSetting(db, customer(kind) ? QStringLiteral("pl") : QStringLiteral("pm"), code);
    markSetupStep(db, customer(kind) ? QStringLiteral("pelanggan") : QStringLiteral("pemasok"));
}

// The same right check that saveNewParty runs first.
void requireNewPartyRight(Database& db, PartyKind kind) { requireAccountRight(db, kind); }

void storeNewParty(Database& db, PartyKind kind, const PartyRecord& r) {
    // These sixteen values match, in order, the first sixteen columns of both INSERTs; each branch
    // appends its own columns after them.
    const QVariantList common{r.kode,      r.nama,       isoDate(r.tgl_registrasi),
                              r.perkiraan, r.deskripsi,  r.alamat,
                              r.kota,      r.propinsi,   r.kodepos,
                              r.kontak,    r.telepon,    r.fax,
                              r.email,     r.keterangan, r.batas_kredit,
                              r.termin};
    if (customer(kind)) {
        QVariantList params = common;
        params << r.kode_sales << r.nama_sales << r.barcode << r.npwp << r.nik << r.nitku;
        // A new customer starts with voucher 0, Status 'b' and status2 'a', so it is active at
        // once.
        db.run(QStringLiteral("INSERT INTO pelanggan (kode, nama, tgl_registrasi, perkiraan, deskripsi, alamat, "
                              "kota, propinsi, kodepos, kontak, telepon, fax, email, keterangan, batas_kredit, termin, "
                              "kode_sales, nama_sales, BARCODE, npwp, nik, nitku, voucher, Status, status2) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'b', 'a')"),
               params);
    } else {
        // NULL until known, as the purchases' tax lists read them.
        QVariantList params = common;
        // Customers store npwp and nitku as typed text, while suppliers store them through
        // textOrNull.
        params << textOrNull(r.npwp) << textOrNull(r.nitku);
        db.run(QStringLiteral("INSERT INTO pemasok (kode, nama, tgl_registrasi, perkiraan, deskripsi, alamat, "
                              "kota, propinsi, kodepos, kontak, telepon, fax, email, keterangan, batas_kredit, "
                              "termin, npwp, nitku, Status, status2) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'b', 'a')"),
               params);
    }
}

void updateParty(Database& db, PartyKind kind, const PartyEntry& typed) {
    const PartyEntry entry = asStored(typed);
    const PartyRecord& r = entry.record;
    const QString code = r.kode.trimmed();
    // Deactivation is refused while openItems finds any open receivable or payable, whatever its
    // amount.
    if (!r.active && !openItems(db, kind, code).empty())
        throw RuleError(
            customer(kind)
                ? QStringLiteral(" Maaf Pelanggan ini masih memiliki Piutang, Tidak bisa di Non Aktifkan... ")
                : QStringLiteral(" Maaf Kita masih memiliki hutang di pemasok ini, Tidak bisa di Non "
                                 "Aktifkan... "),
            QString());
    const auto limit = bx::typedNumber(entry.batasKreditText.trimmed());
    // Unlike checkNewParty, an unreadable limit gives the general update failure rather than
    // naming the box.
    if (!limit) throw RuleError(kUpdateFailed, pesan());
    checkAmount(*limit, QStringLiteral("Batas Kredit"));
    checkShopDate(QStringLiteral("Tgl. Reg."), r.tgl_registrasi);
    requireTaxNumbers(kind, r);
    requireTerms(r);
    // The stored row decides whether the account right is needed, and a missing record skips that
    // check.
    const QVariantList stored = db.firstRow(
        customer(kind)
            ? QStringLiteral("SELECT perkiraan, batas_kredit, status2, kode_sales, nama_sales FROM pelanggan "
                             "WHERE kode = ?")
            : QStringLiteral("SELECT perkiraan, batas_kredit, status2 FROM pemasok WHERE kode = ?"),
        {code});
    // The right is asked only when the account number, the limit (compared with moneyEquals) or
    // the active state differs. Any stored status2 other than "ta", NULL included, counts as
    // active here.
    if (!stored.isEmpty() &&
        (stored[0].toString().trimmed() != r.perkiraan.trimmed() || !moneyEquals(stored[1].toDouble(), *limit) ||
         (stored[2].toString() != QLatin1String("ta")) != r.active))
        requireAccountRight(db, kind);
    // An invalid date is bound as an empty QVariant.
    const QVariant date = r.tgl_registrasi.isValid() ? QVariant(isoDate(r.tgl_registrasi)) : QVariant();
    // The order follows the UPDATE's SET list; the kind's extra columns and then the code for
    // WHERE are appended below.
    QVariantList params{
        r.nama,  date,       r.perkiraan,  r.deskripsi, r.alamat,
        r.kota,  r.propinsi, r.kodepos,    r.kontak,    r.telepon,
        r.fax,   r.email,    r.keterangan, *limit,      r.active ? QStringLiteral("a") : QStringLiteral("ta"),
        r.termin};
    QString extra;
    if (customer(kind)) {
        extra = QStringLiteral(", kode_sales = ?, nama_sales = ?, BARCODE = ?, npwp = ?, nik = ?, nitku = ?");
        params << r.kode_sales << r.nama_sales << r.barcode << r.npwp << r.nik << r.nitku;
    } else {
        extra = QStringLiteral(", npwp = ?, nitku = ?");
        params << textOrNull(r.npwp) << textOrNull(r.nitku);
    }
    params << code;
    try {
        UnitOfWork work(db);
        // Overwrites the typed deskripsi with the chart's name for the account, so the typed
        // description is never stored.
        params[3] = requirePartyAccount(db, kind, r.perkiraan);
        // The salesman copy stored earlier stands as it is, though the list
        // may have changed since; another one is taken as the list holds it.
        if (customer(kind) && (stored.isEmpty() || stored[3].toString().trimmed() != r.kode_sales.trimmed() ||
                               stored[4].toString().trimmed() != r.nama_sales.trimmed()))
            requireSalesman(db, r.kode_sales, r.nama_sales);
        const int changed = db.execAffected(
            QStringLiteral("UPDATE %1 SET nama = ?, tgl_registrasi = ?, perkiraan = ?, deskripsi = ?, alamat = ?, "
                           "kota = ?, propinsi = ?, kodepos = ?, kontak = ?, telepon = ?, fax = ?, email = ?, "
                           "keterangan = ?, batas_kredit = ?, status2 = ?, termin = ?%2 WHERE kode = ?")
                .arg(partyRecordsTable(kind), extra),
            params);
        // Anything other than exactly one changed row, including zero for a code no longer
        // present, leaves without commit.
        if (changed != 1) throw RuleError(kUpdateFailed, pesan());
        work.commit();
    } catch (const StorageError&) {
        throw RuleError(kUpdateFailed, pesan());
    }
}

bool deleteParty(Database& db, PartyKind kind, const QString& code) {
    requireAccountRight(db, kind);
    UnitOfWork work(db);
    // The Status check and the delete run inside one unit of work.
    const QVariant status = db.scalar(
        QStringLiteral("SELECT Status FROM %1 WHERE kode = ?").arg(partyRecordsTable(kind)), {code.trimmed()});
    if (!status.isValid()) throw RuleError(QStringLiteral("Tidak ada data ! "), pesan());
    if (status.toString() == QLatin1String("p"))
        throw RuleError(QStringLiteral(" Tidak boleh dihapus"), pesan(), MessageIcon::Information);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE kode = ?").arg(partyRecordsTable(kind)), {code.trimmed()});
    // Reports whether any record of the kind remains after the delete; this is read before the
    // commit.
    const bool more = db.scalar(QStringLiteral("SELECT 1 FROM %1").arg(partyRecordsTable(kind))).isValid();
    work.commit();
    return more;
}

std::vector<PartyRow> activeParties(Database& db, PartyKind kind, PartyQuery query) {
    // These two lists differ only in the status2 value they select: "a" or "ta".
    return partyRows(db, kind, QStringLiteral("a"), query);
}

std::vector<PartyRow> inactiveParties(Database& db, PartyKind kind, PartyQuery query) {
    return partyRows(db, kind, QStringLiteral("ta"), query);
}

void reactivateParty(Database& db, PartyKind kind, const QString& code) {
    requireAccountRight(db, kind);
    UnitOfWork work(db);
    // Back in the lists, its account is posted to again.
    const QVariantList party = db.firstRow(
        QStringLiteral("SELECT perkiraan FROM %1 WHERE kode = ? AND status2 = 'ta'").arg(partyRecordsTable(kind)),
        {code.trimmed()});
    // The stored account is checked again before the record returns. An unknown or already active
    // code skips this check and is refused below.
    if (!party.isEmpty()) requirePartyAccount(db, kind, party[0].toString());
    // The UPDATE matches only inactive rows, so an active or missing code changes no row and is
    // refused as no data. An empty code is refused without touching the database.
    if (code.trimmed().isEmpty() ||
        db.execAffected(QStringLiteral("UPDATE %1 SET status2 = 'a' WHERE kode = ? AND status2 = 'ta'")
                            .arg(partyRecordsTable(kind)),
                        {code.trimmed()}) != 1)
        throw RuleError(QStringLiteral("Tidak ada data !"), QString(), MessageIcon::Information);
    work.commit();
}

// Expects the codes already in order: only neighbours are compared, without regard to case, and
// every later copy is listed. Example: A1, a1, A1, B gives a1, A1.
QStringList repeatedCodes(const QStringList& codesInOrder) {
    QStringList repeated;
    QString previous;
    bool first = true;
    for (const QString& code : codesInOrder) {
        if (!first && code.compare(previous, Qt::CaseInsensitive) == 0) repeated << code;
        previous = code;
        first = false;
    }
    return repeated;
}

QStringList repeatedCodes(Database& db, PartyKind kind) {
    QStringList codes;
    // Reads every code of the kind, active or not, ordered by kode, and passes them to the list
    // version.
    db.eachRow(QStringLiteral("SELECT kode FROM %1 ORDER BY kode").arg(partyRecordsTable(kind)), {},
               [&codes](const QSqlQuery& q) { codes << q.value(0).toString(); });
    return repeatedCodes(codes);
}

QStringList allCustomerNames(Database& db) {
    QStringList names;
    // Lists every customer, active or inactive.
    db.eachRow(QStringLiteral("SELECT nama FROM pelanggan ORDER BY nama"), {},
               [&names](const QSqlQuery& q) { names << q.value(0).toString(); });
    return names;
}

QStringList userNames(Database& db) {
    QStringList names;
    // User is quoted because USER is a reserved word in SQL.
    db.eachRow(QStringLiteral("SELECT \"User\" FROM user1 ORDER BY \"User\""), {},
               [&names](const QSqlQuery& q) { names << q.value(0).toString(); });
    return names;
}

SheetExport partySheet(Database& db, PartyKind kind, const std::vector<PartyRow>& rows, bool autoFormat) {
    SheetExport sheet;
    sheet.title = customer(kind) ? QStringLiteral("DAFTAR PELANGGAN") : QStringLiteral("DAFTAR PEMASOK");
    sheet.titleFont = QStringLiteral("Verdana");
    sheet.autoFormat = autoFormat;
    auto col = [](const char* h, CellType t = CellType::Text) { return SheetColumn{QString::fromLatin1(h), t, 0}; };
    if (customer(kind)) {
        sheet.columns = {col("KODE"),
                         col("NAMA"),
                         col("TGL REG", CellType::Date),
                         col("BATAS KREDIT", CellType::Standard),
                         col("KODE SALES"),
                         col("NAMA SALES"),
                         col("ALAMAT"),
                         col("KOTA"),
                         col("FAX"),
                         col("EMAIL"),
                         col("KODE POS"),
                         col("PIUTANG", CellType::Standard),
                         col("VOUCHER", CellType::Standard),
                         col("PENGHUBUNG"),
                         col("NPWP")};
    } else {
        sheet.columns = {col("KODE"),
                         col("NAMA"),
                         col("TGL REG", CellType::Date),
                         col("BATAS KREDIT", CellType::Standard),
                         col("ALAMAT"),
                         col("KOTA"),
                         col("TELEPON"),
                         col("FAX"),
                         col("EMAIL"),
                         col("KODEPOS"),
                         col("HUTANG", CellType::Standard),
                         col("PENGHUBUNG")};
    }
    // The open amounts are read once for the whole sheet rather than once per row.
    const QHash<QString, double> open = openAmounts(db, kind);
    for (const PartyRow& r : rows) {
        // An invalid date becomes an empty string, so its Date cell stays blank.
        const QVariant date = r.tgl_registrasi.isValid() ? QVariant(r.tgl_registrasi) : QVariant(QString());
        const double rest = open.value(r.kode.trimmed(), 0.0);
        if (customer(kind)) {
            // A row's values follow its kind's columns one for one: fifteen for a customer and
            // twelve for a supplier.
            sheet.rows.push_back({r.kode, r.nama, date, r.batas_kredit, r.kode_sales, r.nama_sales, r.alamat, r.kota,
                                  r.fax, r.email, r.kodepos, rest, r.voucher, r.deskripsi, r.npwp});
        } else {
            sheet.rows.push_back({r.kode, r.nama, date, r.batas_kredit, r.alamat, r.kota, r.telepon, r.fax, r.email,
                                  r.kodepos, rest, r.deskripsi});
        }
    }
    return sheet;
}

}  // namespace bx
