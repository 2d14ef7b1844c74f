#pragma once
// The settings rows of `tambahan`, the one-row `jumlahakhir` and the company
// record's name.
//
// `tambahan` holds two kinds of rows, told apart by which column carries the key:
// flag rows keep the key in `aplikasi` and the value in `Status`; text rows keep
// the code in `Status` and the value in `aplikasi`. Keys are unique by this code
// only (no index can say it): writers update the first row of a key and add one
// only when none exists, readers take the first row.
#include <QString>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace bx {

class Database;

// Flag row: the `Status` of the first row whose key `aplikasi` is `key`.
std::optional<QString> settingFlag(Database& db, const QString& key);
// Text row: the `aplikasi` of the first row whose code `Status` is `code`.
std::optional<QString> settingText(Database& db, const QString& code);

// Name of the company (first row of `perusahaan`), empty when there is none.
QString companyName(Database& db);

enum class SettingKind { Flag, Text };

// One settings row: its key, its kind, the value written when a screen creates
// the missing row, and who creates it ("database" rows come with the database
// file; the value given for them is what this program assumes when one is missing).
struct SettingDef {
    const char* key;
    SettingKind kind;
    const char* defaultValue;
    const char* createdBy;
};

// Every row the program knows, in the order of the settings table.
std::span<const SettingDef> settingDefs();
// The row of `key`; nullptr for an unknown key.
const SettingDef* settingDef(const QString& key);

// The stored value of a known row, or its default when the row is missing.
QString settingValue(Database& db, const QString& key);
// Whether a flag row is on: its value is exactly "y".
bool settingOn(Database& db, const QString& key);
// Writes a known row: the first row of the key is updated, a missing row added.
void writeSetting(Database& db, const QString& key, const QString& value);
// Adds the row of `key` with `value` when it is missing; true when it was added.
bool ensureSetting(Database& db, const QString& key, const QString& value);

// The value of the one `jumlahakhir` row ("n": a sale may not exceed the stock);
// nullopt when the row is missing.
std::optional<QString> jumlahAkhir(Database& db);
void writeJumlahAkhir(Database& db, const QString& value);

// The settings one save runs by, read once at its start: up to four flag rows
// (one statement) and the `jumlahakhir` row. The values are those of
// settingOn and jumlahAkhir at the moment of the read.
class SaveSettings {
public:
    SaveSettings(Database& db, std::initializer_list<const char*> flags);
    // A flag named at construction is on (exactly "y", its default when the
    // row is missing).
    bool on(const char* key) const;
    const std::optional<QString>& jumlahAkhir() const { return m_jumlahAkhir; }

private:
    std::vector<std::pair<QString, std::optional<QString>>> m_flags;
    std::optional<QString> m_jumlahAkhir;
};

// What the settings screen `Retail` shows and saves. `retail` (Check1) is the
// cashier flag of the login state, which the screen shows instead of the row.
struct RetailSettings {
    bool retail = false;      // Check1
    bool cekharga = false;    // Check2
    bool cetakharga = false;  // Check3
    bool stockLimit = false;  // Check4: ticked when `jumlahakhir` is not "y"
    bool ubahharga = false;   // Check5
    bool gudang = false;      // Check6
    bool notakecil = false;   // Check7
    bool jatuhtempo = false;  // Check8
    bool jobcosting = false;  // Check9
    bool hidehpp = false;     // Check10
    bool pascas = false;      // Check11
    bool persenjual = false;  // Check12
    bool mvt = false;         // Check13
    QString nilaipersenjual;  // persenHarga
    QString h1, h2, h3;       // Text2, Text3, Text4
    QString k1, k2, k3;       // txtket1, txtket2, txtket3
    QString c1, c2;           // Text1 (DB Name), Text5 (API Key)
    QString c3;               // txtalamat: the Marivolta service's base address
};

// Opening the settings screen: adds every missing row it needs (with the
// screen's default, or the database default for the rows the screen does not
// create, and "n", as a new database has it, for a missing `jumlahakhir`),
// then reads every value, so a row just created shows the value it was
// created with. One transaction.
RetailSettings openRetailSettings(Database& db);

// "Simpan": writes every row in one transaction. The percentage must be a
// number (empty counts as 0), else ValidationError and nothing is written.
// The price-level names and remark captions are written only while `retail`
// is ticked. Any storage failure says "penyimpanan gagal" and writes nothing.
void saveRetailSettings(Database& db, const RetailSettings& values);

}  // namespace bx
