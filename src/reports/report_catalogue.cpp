/*
 * Holds the report catalogue as static tables and answers lookups over them, along with the
 * database lists that the catalogue's parameter screens take their choices from. kDispatchRows
 * ties each report code to the screen and button that run it, with settings flags, a party caption
 * and a description. catalogueEntries converts that table once into CatalogueEntry values, which
 * the code and button lookups search in table order. reportGroups maps a code's first letter to
 * its group, and reportOpeners adds three extra buttons. The remaining functions read choice
 * lists, item groups and remark captions and values from the database, and checkMonthYear checks a
 * typed month and year.
 */
#include "reports/report_catalogue.h"

#include "core/database.h"
#include "platform/errors.h"
#include "platform/report_layout.h"

#include <QSqlQuery>

namespace bx::reports {
namespace {

// The table's literals are decoded as UTF-8; an empty literal becomes an empty QString.
QString catalogueText(const char* s) { return QString::fromUtf8(s); }

// One row of the dispatch table: code, screen (empty: direct), button, settings.
struct DispatchRow {
    const char* code;
    // An empty screen marks a code with no parameter screen, such as a7, a9, a16 or b3.
    const char* screen;
    const char* button;
    // Flags are ORed together, as in CostChoice | SalesmanFrame for d8; 0 means none.
    unsigned settings;
    const char* partyCaption;
    // Rows that give no description get empty text by default.
    const char* description = "";
};

// catalogueEntry and codeOfButton both return the first matching row, and reportButtonsOf lists a
// screen's buttons in the order of this table.
const DispatchRow kDispatchRows[] = {
    // Buku besar
    {"a1", "Flaporan", "Command3", 0, "", "Neraca per perkiraan untuk bulan dan tahun yang dipilih."},
    {"a2", "Flaporan", "Command5", 0, "", "Neraca percobaan per perkiraan untuk bulan dan tahun yang dipilih."},
    {"a3", "Flaporan", "Command4", 0, "", "Rugi laba per perkiraan untuk bulan dan tahun yang dipilih."},
    {"a4", "Flaporan2", "jurnal", 0, ""},
    {"a5", "Flaporan2", "Bbantu", 0, ""},
    {"a6", "Flaporan5", "Bbantu", 0, ""},
    {"a7", "", "", 0, "",
     "Neraca bulan ini, ringkas: hanya jumlah per sub grup perkiraan, tanpa rincian perkiraan. Langsung dicetak, tanpa "
     "memilih periode."},
    {"a8", "Flaporan", "btnneracasubgrup", 0, "",
     "Neraca per kelompok: grup, sub grup dan setiap perkiraan rincian dengan jumlahnya, untuk bulan dan tahun yang "
     "dipilih."},
    {"a9", "", "", 0, "",
     "Neraca percobaan bulan ini per kelompok: grup, sub grup dan setiap perkiraan rincian. Langsung dicetak, tanpa "
     "memilih periode."},
    {"a10", "Flaporan", "btnrlsubgrup", 0, "",
     "Rugi laba per kelompok: grup, sub grup dan setiap perkiraan rincian, untuk bulan dan tahun yang dipilih."},
    {"a11", "Flaporan8", "Cmdbanding", SortByMargin | FocusButton, ""},
    {"a12", "Flaporan5", "bbesar", 0, ""},
    {"a12a", "Flaporan", "Command1", 0, ""},
    {"a13", "Flaporan2", "Command3", 0, ""},
    {"a14", "Flaporan", "Command6", 0, ""},
    {"a15", "Flaporan5", "aKas", 0, ""},
    {"a16", "", "", 0, "",
     "Rugi laba bulan ini, ringkas: hanya jumlah per sub grup perkiraan, tanpa rincian perkiraan. Langsung dicetak, "
     "tanpa memilih periode."},
    {"a17", "Flaporan", "btnperubahanmodal", YearOnly, ""},
    {"a18", "FLaporan9", "Command1", 0, ""},
    {"a19", "FLaporan9", "Command4", 0, ""},
    {"a20", "Flaporan", "btnanggaranNeraca", 0, ""},
    {"a21", "Flaporan", "btnanggaranRL", 0, ""},
    {"a22", "Flaporan", "btnmutasitahunan", YearOnly, ""},
    {"a23", "FLaporan9", "Command5", 0, ""},
    {"a24", "Flaporan4", "cmd_NeracaHarian", DailyBalanceCaption, ""},
    {"a25", "Flaporan2", "Cmd_RLharian", MonthStart, ""},
    // Kas-Bank
    {"g1", "Flaporan2", "cmdkmasuk", 0, ""},
    {"g2", "Flaporan2", "cmdkkeluar", 0, ""},
    {"g3", "Flaporan2", "bmasuk", BankFrame, ""},
    {"g4", "Flaporan2", "bkeluar", BankFrame, ""},
    {"g5", "Flaporan2", "bgmasuk", 0, ""},
    {"g6", "Flaporan2", "bgkeluar", 0, ""},
    {"g7", "Flaporan2", "bgcair", 0, ""},
    // Pembelian
    {"c1", "Flaporan2", "belil", 0, ""},
    {"c2", "Flaporan2", "belio", 0, ""},
    {"c3", "Flaporan2", "obeli", 0, ""},
    {"c4", "Flaporan2", "obeli2", 0, ""},
    {"c5", "", "", 0, ""},
    {"c6", "", "", 0, ""},
    {"c7", "Flaporan2", "rbeli", 0, ""},
    {"c8", "Flaporan2", "pbeli", 0, ""},
    {"c10", "Flaporan2", "Command7", 0, ""},
    {"c11", "Flaporan2", "Command10", 0, ""},
    // Penjualan
    {"d1", "Flaporan2", "juall", 0, "", "Semua penjualan langsung dalam kisaran tanggal, per nota."},
    {"d2", "Flaporan2", "jualo", 0, ""},
    {"d3", "Flaporan2", "ojual", 0, ""},
    {"d4", "Flaporan2", "ojual2", 0, ""},
    {"d5", "", "", 0, ""},
    {"d6", "", "", 0, ""},
    {"d7", "Flaporan2", "rjual", 0, ""},
    {"d8", "Flaporan2", "psales2", CostChoice | SalesmanFrame, ""},
    {"d9", "Flaporan2", "pjual", 0, ""},
    {"d11", "Flaporan2", "juall2", PartyCustomer, "",
     "Semua jenis penjualan satu pelanggan yang dipilih dalam kisaran tanggal, per nota."},
    {"d12", "Flaporan2", "Command1", CostChoice, ""},
    {"d13", "Flaporan2", "Command5", CostChoice | UserFrame, ""},
    {"d14", "Flaporan2", "JBest", 0, "",
     "Barang keluar (faktur penjualan dan kasir) dalam kisaran tanggal, diurutkan menurut seringnya terjual, dengan "
     "stok gudang dan etalase."},
    {"d15", "Flaporan2", "Command6", 0, ""},
    {"d16", "Flaporan2", "Command8", UserFrame, "",
     "Barang keluar dalam kisaran tanggal menurut seringnya terjual, hanya transaksi satu user yang dipilih."},
    {"d17", "Flaporan2", "jualperpelanggan", PartyCustomer, "",
     "Penjualan langsung satu pelanggan yang dipilih dalam kisaran tanggal, per nota."},
    {"d18", "Flaporan2", "Command11", RewardBox, ""},
    {"d19", "Flaporan2", "JualS1", PartySalesman, "Salesman",
     "Semua jenis penjualan satu salesman yang dipilih dalam kisaran tanggal, per nota, dengan nama pelanggannya."},
    {"d20", "flaporan_ket", "Command3", RemarkDates, "",
     "Barang keluar dalam kisaran tanggal menurut seringnya terjual, hanya barang dengan keterangan yang dipilih."},
    // Hutang
    {"e1", "", "", 0, ""},
    {"e2", "Flaporan2", "hutang", 0, ""},
    {"e3", "Flaporan2", "bhutang", 0, ""},
    {"e4", "Flaporan4", "uhutang1", 0, ""},
    {"e5", "Flaporan4", "uhutang2", 0, ""},
    {"e6", "Flaporan4", "uhutang3", 0, ""},
    {"e7", "pilihurut", "Command1", 0, ""},
    {"e8", "pilihurut", "Command3", 0, ""},
    {"e9", "Flaporan7", "LHutang", PickSupplier, ""},
    {"e10", "Flaporan2", "byrhutang", PartySupplier, "Pemasok"},
    {"e11", "", "", 0, ""},
    // Piutang
    {"f1", "", "", 0, ""},
    {"f2", "Flaporan2", "piutang", 0, ""},
    {"f3", "Flaporan2", "bpiutang", 0, ""},
    {"f4", "Flaporan4", "upiutang1", 0, ""},
    {"f5", "Flaporan4", "upiutang2", 0, ""},
    {"f6", "Flaporan4", "upiutang3", 0, ""},
    {"f7", "pilihurut", "Command2", 0, ""},
    {"f8", "pilihurut", "Command4", 0, ""},
    {"f9", "Flaporan7", "LPiutang", PickCustomer, ""},
    {"f10", "Flaporan2", "ByrPiutang", PartyCustomer, ""},
    {"f11", "FLaporan10", "Piutsales", 0, ""},
    {"f11a", "Flaporan2", "byrpiutang2", SalesmanFrame, ""},
    {"f12", "", "", 0, ""},
    {"f13", "Flaporan2", "KVoucher", PartyCustomer, ""},
    // Persediaan
    {"b1", "", "", 0, ""},
    {"b3", "", "", 0, "",
     "Persediaan setiap barang yang stoknya tidak nol: jumlah gudang dan etalase, harga pokok dan nilainya. Langsung "
     "dicetak."},
    {"b5", "", "", 0, "",
     "Persediaan setiap barang yang stoknya tidak nol, dikelompokkan per perkiraan persediaan: jumlah, harga pokok dan "
     "nilainya. Langsung dicetak."},
    {"b6", "Flaporan6", "barang", 0, ""},
    {"b7", "", "", 0, "", "Semua barang aktif yang stoknya di bawah stok minimum. Langsung dicetak."},
    {"b8", "flaporan_ket", "Command4", RemarkDates, ""},
    {"b81", "Flaporan2", "jBanyak2", 0, ""},
    {"b9", "Flaporan8", "CmdBeli", FocusButton, ""},
    {"b10", "Flaporan8", "CmdJual", FocusButton, ""},
    {"b11", "Flaporan2", "CmdAssembling", 0, ""},
    {"b12", "Flaporan2", "cmdCosting", 0, ""},
    {"b13", "Flaporan2", "cmdMutasi", TransferLocation, ""},
    {"b14", "", "", 0, "",
     "Lembar stock opname semua barang aktif: stok tutup buku terakhir, mutasi sesudahnya dan stok sekarang. Langsung "
     "dicetak."},
    {"b15", "flaporan_ket", "Command1", 0, ""},
    {"b16", "Flaporan2", "cmdrugi", 0, ""},
    {"b17", "flaporan_ket", "cmd_minimum", RemarkLocation, "",
     "Barang di bawah stok minimum, hanya barang dengan keterangan yang dipilih, menghitung gudang, etalase atau "
     "keduanya."},
    {"b18", "Flaporan2", "cmdrestock", 0, ""},
    {"b19", "Flaporan2", "cmdSlow", 0, "",
     "Barang lambat laku (slow moving): barang berstok yang tidak terjual atau dibeli dalam kisaran tanggal, per "
     "perkiraan persediaan."},
    {"b20", "flaporan_ket", "Command2", 0, "", "Lembar stock opname, hanya barang dengan keterangan yang dipilih."},
    {"b21", "Flaporan2", "cmdAssOpt", AssemblingGroup, ""},
};

// Collects the first column of each row as text, in query order; a query with no rows gives an
// empty list.
QStringList catalogueColumn(Database& db, const QString& sql, const QVariantList& params = {}) {
    QStringList out;
    db.eachRow(sql, params, [&](const QSqlQuery& q) { out << q.value(0).toString(); });
    return out;
}

}  // namespace

// groupOfCode matches on each group's letter and catalogueRows reads its byTitle setting; the
// table is built once on first call.
const std::vector<ReportGroup>& reportGroups() {
    static const std::vector<ReportGroup> groups = {
        {"a", "Buku besar", "flexgrid1", "CCommand1", "a1", true},
        {"g", "Kas-Bank", "flexgrid2", "CCommand2", "g1", true},
        {"c", "Pembelian", "flexgrid3", "CCommand3", "c1", true},
        {"d", "Penjualan", "flexgrid4", "CCommand4", "d1", true},
        {"e", "Hutang", "flexgrid5", "CCommand5", "e1", true},
        {"f", "Piutang", "flexgrid6", "CCommand6", "f1", true},
        {"b", "Persediaan", "flexgrid7", "CCommand7", "b1", false},
    };
    return groups;
}

// Groups are tried in table order with a case-sensitive prefix match, so f11a falls under f and A1
// matches none. An empty code gives null instead of matching.
const ReportGroup* groupOfCode(const QString& code) {
    if (code.isEmpty()) return nullptr;
    for (const ReportGroup& g : reportGroups())
        if (code.startsWith(g.letter)) return &g;
    return nullptr;
}

const std::vector<CatalogueEntry>& catalogueEntries() {
    // The entries are built on first call and never changed afterwards, so the pointers that
    // catalogueEntry returns stay valid for the rest of the run.
    static const std::vector<CatalogueEntry> entries = [] {
        std::vector<CatalogueEntry> out;
        for (const DispatchRow& r : kDispatchRows)
            out.push_back({catalogueText(r.code), catalogueText(r.screen), catalogueText(r.button), r.settings,
                           catalogueText(r.partyCaption), catalogueText(r.description)});
        return out;
    }();
    return entries;
}

// This is a linear search through the entries in table order, so the first row with that code is
// returned.
const CatalogueEntry* catalogueEntry(const QString& code) {
    for (const CatalogueEntry& e : catalogueEntries())
        if (e.code == code) return &e;  // exact: "A1" is not "a1"
    return nullptr;
}

const std::vector<ReportOpener>& reportOpeners() {
    static const std::vector<ReportOpener> openers = {
        {"byrpiutang1", "byrpiutang1", "f"},
        {"BantuPiutang", "BantuPiutang", "f"},
        {"byrhutang", "byrhutang", "e"},
    };
    return openers;
}

QStringList reportButtonsOf(const QString& screen) {
    QStringList out;
    for (const CatalogueEntry& e : catalogueEntries())
        if (e.screen == screen && !out.contains(e.button)) out << e.button;
    // Only Flaporan2 also lists the opener buttons, and only those it does not already have;
    // byrhutang is a catalogue button there, so it appears once.
    if (screen == QLatin1String("Flaporan2"))
        for (const ReportOpener& o : reportOpeners())
            if (!out.contains(o.button)) out << o.button;
    return out;
}

QString codeOfButton(const QString& screen, const QString& button) {
    // Catalogue rows are searched before openers, so Flaporan2 with byrhutang gives e10. Openers
    // match on the button alone, whatever the screen.
    for (const CatalogueEntry& e : catalogueEntries())
        if (e.screen == screen && e.button == button) return e.code;
    for (const ReportOpener& o : reportOpeners())
        if (o.button == button) return o.name;
    return {};
}

std::vector<CatalogueRow> catalogueRows(Database& db, const ReportGroup& group) {
    std::vector<CatalogueRow> rows;
    // Title-ordered groups break ties between equal titles by id; the others keep id order.
    const QString order = group.byTitle ? QStringLiteral("laporan, id") : QStringLiteral("id");
    // The group letter is a bound value; only one of the two fixed ORDER BY strings is appended to
    // the text.
    db.eachRow(QStringLiteral("SELECT kode, laporan FROM laporan WHERE grup = ? ORDER BY ") + order, {group.letter},
               [&](const QSqlQuery& q) {
                   rows.push_back({q.value(0).toString(), q.value(1).toString()});
               });
    return rows;
}

// Each case returns the first column as text in a fixed order, and assembling groups are limited
// to status a. A value outside the four cases falls through to an empty list.
QStringList choiceList(Database& db, ChoiceList list) {
    switch (list) {
        case ChoiceList::Salesmen:
            return catalogueColumn(db, QStringLiteral("SELECT namas FROM salesman ORDER BY kodes"));
        case ChoiceList::Users:  // every user, of both user groups
            return catalogueColumn(db, QStringLiteral("SELECT \"User\" FROM user1 ORDER BY user_id"));
        case ChoiceList::Banks: return catalogueColumn(db, QStringLiteral("SELECT nama FROM bank ORDER BY id"));
        case ChoiceList::AssemblingGroups:
            return catalogueColumn(db, QStringLiteral("SELECT nama FROM gassembling WHERE status = ? ORDER BY nama"),
                                   {QStringLiteral("a")});
    }
    return {};
}

// Each text begins with a space; a value outside the four cases gives an empty string.
QString emptyChoiceMessage(ChoiceList list) {
    switch (list) {
        case ChoiceList::Salesmen: return QStringLiteral(" Belum ada data salesman !");
        case ChoiceList::Users: return QStringLiteral(" Belum ada data User !");
        case ChoiceList::Banks: return QStringLiteral(" Belum ada data bank !");
        case ChoiceList::AssemblingGroups: return QStringLiteral(" Belum ada data grup assembling !");
    }
    return {};
}

QStringList itemGroups(Database& db) {
    return catalogueColumn(db,
                           QStringLiteral("SELECT DISTINCT deskripsi_barang FROM barang ORDER BY deskripsi_barang"));
}

// Each salesman appears once, sorted, and only from receivables with status b and a salesman that
// is neither null nor empty.
QStringList receivableSalesmen(Database& db) {
    return catalogueColumn(db,
                           QStringLiteral("SELECT DISTINCT sales FROM piutang WHERE status = ? AND sales IS NOT NULL "
                                          "AND sales <> '' ORDER BY sales"),
                           {QStringLiteral("b")});
}

// Reads the captions of k1, k2 and k3 as code and text pairs ordered by code; a code with no row
// is simply absent.
std::vector<RemarkCaption> remarkCaptions(Database& db) {
    std::vector<RemarkCaption> out;
    db.eachRow(QStringLiteral("SELECT status, aplikasi FROM tambahan WHERE status IN (?, ?, ?) ORDER BY status"),
               {QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("k3")}, [&](const QSqlQuery& q) {
                   out.push_back({q.value(0).toString(), q.value(1).toString()});
               });
    return out;
}

// Any code other than k1 or k2, including an empty or unknown one, maps to keterangan3.
QString remarkField(const QString& code) {
    if (code == QLatin1String("k1")) return QStringLiteral("keterangan1");
    if (code == QLatin1String("k2")) return QStringLiteral("keterangan2");
    return QStringLiteral("keterangan3");
}

// A column name cannot be a bound parameter, so it is put into the SQL with arg only after it
// equals one of the three known columns; any other name throws ReportError first.
QStringList remarkValues(Database& db, const QString& field) {
    static const QStringList allowed = {QStringLiteral("keterangan1"), QStringLiteral("keterangan2"),
                                        QStringLiteral("keterangan3")};
    if (!allowed.contains(field)) throw report::ReportError(QStringLiteral("Kolom keterangan tidak dikenal: ") + field);
    return catalogueColumn(db, QStringLiteral("SELECT DISTINCT %1 FROM barang ORDER BY %1").arg(field));
}

// The rows for the status are ordered by id before scalar reads them, and the result is turned
// into text.
QString settingCaption(Database& db, const QString& status) {
    return db.scalar(QStringLiteral("SELECT aplikasi FROM tambahan WHERE status = ? ORDER BY id"), {status}).toString();
}

// Both texts are trimmed first. The month must parse as 1 to 12, and the year must be exactly four
// characters that parse to at least 1000. For example, 0999 has four characters but is below 1000,
// and 10000 is large enough but has five characters, so both fail.
MonthYear checkMonthYear(const QString& month, const QString& year) {
    bool monthOk = false;
    bool yearOk = false;
    const int m = month.trimmed().toInt(&monthOk);
    const QString y = year.trimmed();
    const int yy = y.toInt(&yearOk);
    // The month is checked first, so when both are wrong only the month message is thrown.
    if (!monthOk || m < 1 || m > 12) throw ValidationError(QStringLiteral("Bulan harus angka 1 sampai 12 !"));
    if (!yearOk || y.size() != 4 || yy < 1000) throw ValidationError(QStringLiteral("Tahun harus angka 4 digit !"));
    return {m, yy};
}

}  // namespace bx::reports
