/*
 * Reads and writes the settings rows of `tambahan` and the single `jumlahakhir` row, checking
 * every key against the table of known settings before any statement runs. Flag rows and text rows
 * swap their key and value columns, so each reader and writer picks the column pair by the
 * setting's kind and falls back to the table's default when no row exists. SaveSettings takes one
 * snapshot of up to four flags at the start of a save, and `on` answers from it later without
 * querying again. The settings screen opens through openRetailSettings, which first adds missing
 * rows for a user with the right, and saves through saveRetailSettings; each runs inside one
 * UnitOfWork.
 */
#include "core/settings.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <stdexcept>

namespace bx {
namespace {

// Short aliases so each table entry fits on one line.
constexpr SettingKind F = SettingKind::Flag;
constexpr SettingKind T = SettingKind::Text;

// settingDef searches this array from the top, so the order here is what settingDefs returns, and
// a key listed twice would always resolve to its first entry. A Flag entry with a numeric default
// such as "8" is still read by key from `aplikasi`, but settingOn treats it as off, since only "y"
// is on.
const SettingDef kSettings[] = {
    {"retail", F, "n", "database"},
    {"cekharga", F, "n", "database"},
    {"cetakharga", F, "y", "database"},
    {"ubahharga", F, "y", "settings screen"},
    {"gudang", F, "y", "settings screen"},
    {"notakecil", F, "n", "settings screen"},
    {"jatuhtempo", F, "y", "settings screen"},
    {"jobcosting", F, "n", "database"},
    {"hidehpp", F, "n", "database"},
    {"pascas", F, "n", "settings screen"},
    {"persenjual", F, "n", "database"},
    {"nilaipersenjual", F, "0", "database"},
    {"mvt", F, "n", "settings screen"},
    {"barcode", F, "8", "database"},
    {"includeppnbeli", F, "n", "database"},
    {"ppnbeli", F, "11", "database"},
    {"statusppn", F, "n", "database"},
    {"includeppn", F, "n", "database"},
    {"closing", F, "n", "database"},
    {"nonsfp", F, "0", "database"},
    {"jmlnsfp", F, "0", "database"},
    {"h1", T, "Cover", "settings screen; purchase list"},
    {"h2", T, "Harga Jual 1", "settings screen; purchase list; shop-window item screen"},
    {"h3", T, "Harga Jual 2", "settings screen; purchase list; shop-window item screen"},
    {"k1", T, "Kode Pemasok", "settings screen (shop-window item screen: \"Supplier\")"},
    {"k2", T, "Kode Letak Rak", "settings screen (shop-window item screen: \"Letak Rak\")"},
    {"k3", T, "Expired ", "settings screen (shop-window item screen: \"Expired\")"},
    {"p1", T, "Biaya Kirim", "database"},
    {"p2", T, "0", "database"},
    {"p3", T, "Biaya Kirim", "database"},
    {"p4", T, "0", "database"},
    {"p5", T, "PPN Masukan", "database"},
    {"p6", T, "11", "database"},
    {"p7", T, "PPN Keluaran", "database"},
    {"p8", T, "11", "database"},
    {"br", T, "-", "item entry screen"},
    {"pl", T, "-", "customer entry screen"},
    {"pm", T, "-", "supplier entry screen"},
    {"op", T, "-", "database"},
    {"im", T, "-", "database"},
    {"c1", T, "brantolex", "settings screen"},
    {"c2", T, "tangerine4817", "settings screen"},
    // The Marivolta service's base address; no host is built in.
    {"c3", T, "", "settings screen"},
    // The small business's final income tax (core/company.h, tax/pph_final.h):
    // the rate in percent, the yearly untaxed band of a person, the yearly
    // turnover limit, the years of the regime by kind of taxpayer, the tax code
    // and the two accounts its payment books (chosen once, empty until then).
    {"pphtarif", T, "0.5", "PPh Final screen"},
    {"pphbebas", T, "500000000", "PPh Final screen"},
    {"pphbatas", T, "4800000000", "PPh Final screen"},
    {"pphthop", T, "7", "PPh Final screen"},
    {"pphthbadan", T, "4", "PPh Final screen"},
    {"pphthpt", T, "3", "PPh Final screen"},
    {"pphkap", T, "411128-420", "PPh Final screen"},
    {"pphbiaya", T, "", "PPh Final screen"},
    {"pphkas", T, "", "PPh Final screen"},
    {"ppnutang", T, "", "Setor PPN: the payable account (empty: PPN Keluaran)"},
    {"ppnkas", T, "", "Bayar PPN: the Kas/Bank account (empty: link role kas)"},
    {"ppnbulat", T, "", "Setor PPN: the account the sen below whole rupiah go to (empty: not named yet)"},
    {"ppnlbawal", T, "", "VAT month: the surplus carried into the first month the program computes"},
    {"ppnlbmasa", T, "", "VAT month: the first month the program settles, yyyy-MM-01 (empty: not declared)"},
    {"ppnutanglain", T, "", "VAT month: the VAT payable accounts kept by hand before it, comma separated"},
    // The text typed to delete every journal (never shown on a screen).
    {"hapusjurnal", T, "vela monte", "database"},
};

// Every public reader and writer goes through here. An unknown key fails as a StorageError with an
// empty SQL error before any query, so a misspelled key can never create a stray row.
const SettingDef& known(const QString& key) {
    const SettingDef* def = settingDef(key);
    if (!def) throw StorageError(QStringLiteral("Setting tidak dikenal: ") + key, {});
    return *def;
}

// str turns a table default into a QString; yn produces the "y"/"n" text that settingOn and
// SaveSettings::on test for.
QString str(const char* text) { return QString::fromUtf8(text); }
QString yn(bool on) { return on ? QStringLiteral("y") : QStringLiteral("n"); }

}  // namespace

// The readers below run on statements prepared once per connection: saves
// read settings on every save.
std::optional<QString> settingFlag(Database& db, const QString& key) {
    // ORDER BY id LIMIT 1 makes the lowest id win when a key is duplicated, the same row
    // writeSetting updates through min(id). An invalid QVariant is taken to mean no row, kept
    // apart from a stored empty value.
    const QVariant value =
        db.scalar(QStringLiteral("SELECT Status FROM tambahan WHERE aplikasi = ? ORDER BY id LIMIT 1"), {key});
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}

// Same lookup with the columns swapped: the code is matched in `Status` and the value comes from
// `aplikasi`.
std::optional<QString> settingText(Database& db, const QString& code) {
    const QVariant value =
        db.scalar(QStringLiteral("SELECT aplikasi FROM tambahan WHERE Status = ? ORDER BY id LIMIT 1"), {code});
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}

SaveSettings::SaveSettings(Database& db, std::initializer_list<const char*> flags) {
    // The statement below has exactly four placeholders, so at most four flags can be read at
    // once.
    static constexpr qsizetype kKeys = 4;
    // Zero flags or more than four is a mistake in the calling code, not in the data, hence
    // logic_error rather than an AppError.
    if (flags.size() == 0 || qsizetype(flags.size()) > kKeys)
        throw std::logic_error("a save reads between one and four settings flags at once");
    // The key list is padded to four by repeating the first key. For example, {"gudang","mvt"}
    // becomes gudang, mvt, gudang, gudang; the repeats match rows already matched and change
    // nothing.
    QVariantList keys;
    for (const char* key : flags) {
        // Called only to reject an unknown key; the definition itself is not used here.
        known(QString::fromLatin1(key));
        keys << QString::fromLatin1(key);
        m_flags.push_back({QString::fromLatin1(key), std::nullopt});
    }
    while (keys.size() < kKeys) keys << keys.front();
    // The first row of each key, as settingFlag reads it.
    db.eachRow(QStringLiteral("SELECT aplikasi, Status FROM tambahan WHERE aplikasi IN (?, ?, ?, ?) ORDER BY id"), keys,
               [this](const QSqlQuery& q) {
                   // Rows arrive in id order, and a name is filled only while it has no value yet.
                   // Later duplicates are therefore ignored, matching settingFlag's first-row
                   // rule. The name match here ignores case.
                   const QString key = q.value(0).toString();
                   for (auto& [name, value] : m_flags)
                       if (!value && name.compare(key, Qt::CaseInsensitive) == 0) value = q.value(1).toString();
               });
    // Read in the same constructor so the save sees the flags and `jumlahakhir` as of one moment.
    m_jumlahAkhir = bx::jumlahAkhir(db);
}

// The key must match a name given at construction exactly, or logic_error is thrown. A missing row
// falls back to the table default; for example, "notakecil" with no row gives "n", which is off.
bool SaveSettings::on(const char* key) const {
    for (const auto& [name, value] : m_flags)
        if (name == QLatin1String(key))
            return value.value_or(QString::fromUtf8(known(name).defaultValue)) == QLatin1String("y");
    throw std::logic_error("a settings flag the save did not read");
}

QString companyName(Database& db) {
    // The lowest id wins; an empty table gives an empty name.
    QSqlQuery q = db.exec(QStringLiteral("SELECT nama FROM perusahaan ORDER BY id"));
    return q.next() ? q.value(0).toString() : QString();
}

// A view over the static array, valid for the whole program run.
std::span<const SettingDef> settingDefs() { return kSettings; }

// An exact, case-sensitive match, in the table's order.
const SettingDef* settingDef(const QString& key) {
    for (const SettingDef& d : kSettings)
        if (key == QLatin1String(d.key)) return &d;
    return nullptr;
}

// A stored empty string counts as present and is returned as it is; only a missing row yields the
// default.
QString settingValue(Database& db, const QString& key) {
    const SettingDef& def = known(key);
    auto stored = def.kind == SettingKind::Flag ? settingFlag(db, key) : settingText(db, key);
    return stored.value_or(str(def.defaultValue));
}

// Anything but exactly "y" is off, including "Y" or "1".
bool settingOn(Database& db, const QString& key) { return settingValue(db, key) == QLatin1String("y"); }

void writeSetting(Database& db, const QString& key, const QString& value) {
    const SettingDef& def = known(key);
    const bool flag = def.kind == SettingKind::Flag;
    // The kind decides which column holds the key: `aplikasi` for flags, `Status` for text rows.
    const QString keyColumn = flag ? QStringLiteral("aplikasi") : QStringLiteral("Status");
    // min(id) over no matching rows is NULL, so a null id means the key has no row yet.
    const QVariant id =
        db.scalar(QStringLiteral("SELECT min(id) FROM tambahan WHERE ") + keyColumn + QStringLiteral(" = ?"), {key});
    // Only the lowest-id row is updated, the one every reader takes.
    if (!id.isNull()) {
        db.exec(flag ? QStringLiteral("UPDATE tambahan SET Status = ? WHERE id = ?")
                     : QStringLiteral("UPDATE tambahan SET aplikasi = ? WHERE id = ?"),
                {value, id});
    } else if (flag) {
        // Flag row: the key goes into `aplikasi` and the value into `Status`.
        db.exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES (?, ?)"), {key, value});
    } else {
        // Text row, columns swapped: the value goes into `aplikasi` and the code into `Status`.
        db.exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES (?, ?)"), {value, key});
    }
}

bool ensureSetting(Database& db, const QString& key, const QString& value) {
    const SettingDef& def = known(key);
    auto stored = def.kind == SettingKind::Flag ? settingFlag(db, key) : settingText(db, key);
    // An existing row, even an empty one, is left as it is.
    if (stored) return false;
    writeSetting(db, key, value);
    return true;
}

std::optional<QString> jumlahAkhir(Database& db) {
    // Read with no key or WHERE clause, since the table is kept to a single row.
    const QVariant value = db.scalar(QStringLiteral("SELECT Status FROM jumlahakhir"));
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}

void writeJumlahAkhir(Database& db, const QString& value) {
    // Updates every row; only when none was affected is a row inserted, so the table gains a row
    // only while it is empty.
    if (db.execAffected(QStringLiteral("UPDATE jumlahakhir SET Status = ?"), {value}) == 0)
        db.exec(QStringLiteral("INSERT INTO jumlahakhir (Status) VALUES (?)"), {value});
}

RetailSettings openRetailSettings(Database& db) {
    // The row creation and all the reads below share this transaction, committed at the end.
    UnitOfWork work(db);
    // Rows the screen does not create come with the database; a database that
    // lacks one gets it with the value this program assumes for it, written
    // only for a user who may change the settings. Anyone else reads the same
    // values from the defaults and writes nothing.
    if (mayDo(db, Action::SaveRetailSettings)) {
        // `retail` is not in either list; when its row is missing, it is read below with its table
        // default.
        for (const char* key : {"cekharga", "persenjual", "nilaipersenjual", "cetakharga", "jobcosting", "hidehpp"})
            ensureSetting(db, str(key), str(known(str(key)).defaultValue));
        for (const char* key : {"ubahharga", "gudang", "notakecil", "jatuhtempo", "pascas", "h1", "h2", "h3", "k1",
                                "k2", "k3", "mvt", "c1", "c2", "c3"})
            ensureSetting(db, str(key), str(known(str(key)).defaultValue));
        // A missing row becomes "n", so the stock-limit box shows as ticked.
        if (!jumlahAkhir(db)) writeJumlahAkhir(db, QStringLiteral("n"));
    }

    RetailSettings s;
    s.cekharga = settingOn(db, QStringLiteral("cekharga"));
    s.persenjual = settingOn(db, QStringLiteral("persenjual"));
    s.nilaipersenjual = settingValue(db, QStringLiteral("nilaipersenjual"));
    s.cetakharga = settingOn(db, QStringLiteral("cetakharga"));
    s.jobcosting = settingOn(db, QStringLiteral("jobcosting"));
    s.hidehpp = settingOn(db, QStringLiteral("hidehpp"));
    s.ubahharga = settingOn(db, QStringLiteral("ubahharga"));
    s.gudang = settingOn(db, QStringLiteral("gudang"));
    s.notakecil = settingOn(db, QStringLiteral("notakecil"));
    // Ticked unless the row is exactly "y". A missing row read by a user without the right gives
    // an empty value, which also shows as ticked, the same result as the "n" written above.
    s.stockLimit = jumlahAkhir(db).value_or(QString()) != QLatin1String("y");
    s.jatuhtempo = settingOn(db, QStringLiteral("jatuhtempo"));
    s.pascas = settingOn(db, QStringLiteral("pascas"));
    s.h1 = settingValue(db, QStringLiteral("h1"));
    s.h2 = settingValue(db, QStringLiteral("h2"));
    s.h3 = settingValue(db, QStringLiteral("h3"));
    s.k1 = settingValue(db, QStringLiteral("k1"));
    s.k2 = settingValue(db, QStringLiteral("k2"));
    s.k3 = settingValue(db, QStringLiteral("k3"));
    s.mvt = settingOn(db, QStringLiteral("mvt"));
    s.c1 = settingValue(db, QStringLiteral("c1"));
    s.c2 = settingValue(db, QStringLiteral("c2"));
    s.c3 = settingValue(db, QStringLiteral("c3"));
    s.retail = settingOn(db, QStringLiteral("retail"));
    work.commit();
    return s;
}

void saveRetailSettings(Database& db, const RetailSettings& v) {
    // The right is checked before any parsing or writing.
    requireRight(db, Action::SaveRetailSettings);
    // The percentage raises selling prices from cost: it must be a number.
    const QString percentText = v.nilaipersenjual.trimmed();
    double percent = 0;
    // An empty percentage counts as 0; text that does not parse stops the save before any write.
    // For example, " 12.5 " is trimmed, then parsed as 12.5.
    if (!percentText.isEmpty()) {
        auto parsed = parseStandard(percentText);
        if (!parsed) throw ValidationError(QStringLiteral("Nilai persen harga jual harus berupa angka !"));
        percent = *parsed;
    }
    try {
        UnitOfWork work(db);
        writeSetting(db, QStringLiteral("retail"), yn(v.retail));
        writeSetting(db, QStringLiteral("cekharga"), yn(v.cekharga));
        writeSetting(db, QStringLiteral("cetakharga"), yn(v.cetakharga));
        // The inverse of the reading in openRetailSettings: ticked is stored as "n", unticked as
        // "y".
        writeJumlahAkhir(db, v.stockLimit ? QStringLiteral("n") : QStringLiteral("y"));
        writeSetting(db, QStringLiteral("ubahharga"), yn(v.ubahharga));
        writeSetting(db, QStringLiteral("gudang"), yn(v.gudang));
        writeSetting(db, QStringLiteral("notakecil"), yn(v.notakecil));
        writeSetting(db, QStringLiteral("jatuhtempo"), yn(v.jatuhtempo));
        writeSetting(db, QStringLiteral("jobcosting"), yn(v.jobcosting));
        writeSetting(db, QStringLiteral("hidehpp"), yn(v.hidehpp));
        writeSetting(db, QStringLiteral("pascas"), yn(v.pascas));
        writeSetting(db, QStringLiteral("persenjual"), yn(v.persenjual));
        writeSetting(db, QStringLiteral("mvt"), yn(v.mvt));
        writeSetting(db, QStringLiteral("c1"), v.c1);
        writeSetting(db, QStringLiteral("c2"), v.c2);
        // Only the address is trimmed; the other texts are stored as typed.
        writeSetting(db, QStringLiteral("c3"), v.c3.trimmed());
        // Up to 15 significant digits without trailing zeros: 12.5 is stored as "12.5" and 0 as
        // "0".
        writeSetting(db, QStringLiteral("nilaipersenjual"), QString::number(percent, 'g', 15));
        // With `retail` unticked, the caption rows keep whatever they held before.
        if (v.retail) {
            writeSetting(db, QStringLiteral("h1"), v.h1);
            writeSetting(db, QStringLiteral("h2"), v.h2);
            writeSetting(db, QStringLiteral("h3"), v.h3);
            writeSetting(db, QStringLiteral("k1"), v.k1);
            writeSetting(db, QStringLiteral("k2"), v.k2);
            writeSetting(db, QStringLiteral("k3"), v.k3);
        }
        work.commit();
    } catch (const StorageError& e) {
        // The fixed text replaces the storage message but keeps the SQL error; other exception
        // kinds pass unchanged.
        throw StorageError(QStringLiteral("penyimpanan gagal"), e.sqlError());
    }
}

}  // namespace bx
