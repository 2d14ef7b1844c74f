/*
 * Turns a workbook's "Barang", "Pelanggan" and "Pemasok" sheets into checked items, customers and
 * suppliers, and writes them, and also builds the blank template those sheets come from.
 * readMasterWorkbook refuses unknown sheet names before reading. checkMasterWorkbook then sends
 * each sheet present to readItems or readParties, which check the row-2 headings, read every row
 * from row 3 into a record, refuse codes already in the books or repeated in the file, and pass
 * the record through the entry screens' own checks, collecting faults in one MasterImport.
 * saveMasterImport takes only a fault-free, finished result, checks rights and codes again inside
 * one unit of work, and stores every row or none.
 */
#include "masterdata/master_import.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "ledger/account_list.h"
#include "masterdata/coretax_codes.h"
#include "masterdata/salesmen.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/sheet_rows.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace bx {
namespace {

// How often long work reports how far it is, in rows.
constexpr int kStepRows = 250;

// The item sheet's columns (1 = A), in the order of the entry screens.
enum ItemColumn {
    // Columns start at 1 to match SheetRow's column numbers, so a caption is kItemCaptions[column
    // - 1]; the count is 22, and the static_assert below keeps the caption list the same length.
    IKode = 1,
    INama,
    IBarcode,
    INormal,
    IBig,
    IKonversi,
    IBeli,
    IJual,
    IJualBig,
    IJual1,
    IJual2,
    IJualBig2,
    IJualBig3,
    IStokMin,
    IGroup,
    IDept,
    IPersediaan,
    IPendapatan,
    IHpp,
    IPpn,
    IJenis,
    IKodeCoretax,
    ItemColumnCount = IKodeCoretax
};

// Each caption is both the heading row 2 must carry and the name given to a column in a fault.
const char* const kItemCaptions[] = {"Kode Barang",
                                     "Nama Barang",
                                     "Barcode",
                                     "Normal Unit",
                                     "Big Unit",
                                     "Konversi",
                                     "Harga Beli",
                                     "Harga Jual Normal",
                                     "Harga Jual Big Unit",
                                     "Harga Jual 1",
                                     "Harga Jual 2",
                                     "Harga Jual Big 1",
                                     "Harga Jual Big 2",
                                     "Minimum Level",
                                     "Kode Group",
                                     "Kode Departemen",
                                     "Persediaan",
                                     "Pendapatan",
                                     "HPP",
                                     "BKP / NON-BKP",
                                     "Jenis",
                                     "Kode Coretax"};
static_assert(std::size(kItemCaptions) == ItemColumnCount);

// The party sheets' columns; the last five are the customers'. The
// suppliers' sheet has the first fifteen, then its NPWP and NITKU.
enum PartyColumn {
    // PKode through PBarcode number the customer sheet's 20 columns.
    PKode = 1,
    PNama,
    PTglReg,
    PPerkiraan,
    PKontak,
    PAlamat,
    PKota,
    PPropinsi,
    PKodepos,
    PTelepon,
    PFax,
    PEmail,
    PKeterangan,
    PBatasKredit,
    PTermin,
    PSalesman,
    PNpwp,
    PNik,
    PNitku,
    PBarcode,
    CustomerColumnCount = PBarcode,
    // The supplier sheet stops after Termin, so its NPWP sits in column 16 and its NITKU in 17,
    // the columns the customer sheet uses for Kode Salesman and NPWP.
    SNpwp = PTermin + 1,
    SNitku,
    SupplierColumnCount = SNitku
};

const char* const kPartyCaptions[] = {"Kode",          "Nama",  "Tgl. Reg.",  "No. Perk.",    "Kontak",
                                      "Alamat",        "Kota",  "Propinsi",   "Kode Pos",     "Telepon",
                                      "Fax",           "Email", "Keterangan", "Batas Kredit", "Termin",
                                      "Kode Salesman", "NPWP",  "NIK",        "NITKU",        "Barcode"};
static_assert(std::size(kPartyCaptions) == CustomerColumnCount);

// Column 0, the whole row, has no caption: value(-1) returns an empty string rather than failing.
QString caption(int column, const QStringList& captions) { return captions.value(column - 1); }

// The column of the box a check names ("Persediaan", "Data Salesman").
int columnOfBox(const QString& box, const QStringList& captions) {
    if (box.isEmpty()) return 0;
    // A box that matches a heading exactly maps to that heading's column. The other names are
    // mapped by hand, and anything else gives 0, so the fault is put on the row as a whole.
    const int at = int(captions.indexOf(box));
    if (at >= 0) return at + 1;
    if (box == kSalesmanBox) return PSalesman;
    // With party captions "Jenis" is not found, so indexOf gives -1 and the result is 0.
    if (box == QLatin1String("Jenis")) return captions.indexOf(QLatin1String(kItemCaptions[IJenis - 1])) + 1;
    return 0;
}

// What a check refused, at the column of the box it names (the whole row
// when it names none).
void refuse(SheetRow& line, const AppError& e, const QStringList& captions) {
    const int column = columnOfBox(e.box(), captions);
    // The check's text is simplified, so line breaks in it don't split the one-line fault.
    line.fault(column, caption(column, captions), e.text().simplified());
}

bool isMasterSheet(const QString& name) {
    // Blanks around the name and its case are ignored, so " barang" is accepted as "Barang".
    for (const QString& known : {master_sheet::Items, master_sheet::Customers, master_sheet::Suppliers})
        if (name.trimmed().compare(known, Qt::CaseInsensitive) == 0) return true;
    return false;
}

const WorkbookSheet* sheetNamed(const std::vector<WorkbookSheet>& sheets, const QString& name) {
    for (const WorkbookSheet& s : sheets)
        if (s.name.trimmed().compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

// Row 2 must carry the template's headings: a column moved or left out
// would put every value in the wrong field.
bool headingsFit(const WorkbookSheet& sheet, const QStringList& captions, QStringList& faults) {
    // The comparison ignores case. Only the first wrong heading is reported, and the sheet's rows
    // are then not read at all. Columns past the last caption are not looked at.
    SheetRow heading(sheet, master_sheet::HeadingRow, faults);
    for (int c = 1; c <= captions.size(); ++c)
        if (heading.text(c).compare(captions[c - 1], Qt::CaseInsensitive) != 0) {
            heading.fault(c, captions[c - 1],
                          QStringLiteral("judul kolom \"%1\", bukan \"%2\"; pakai template dari \"Buat Template\"")
                              .arg(heading.text(c), captions[c - 1]));
            return false;
        }
    return true;
}

// "brg-001 " and "BRG-001" give the same key, so they count as the same code both against the
// books and within the file.
QString folded(const QString& code) { return code.trimmed().toCaseFolded(); }

// The codes of a table, folded: the table's codes compare without regard to case.
QSet<QString> codesOnFile(Database& db, const QString& table) {
    QSet<QString> codes;
    // The table name is put into the SQL text, so callers pass only fixed table names.
    db.eachRow(QStringLiteral("SELECT kode FROM %1").arg(table), {},
               [&codes](const QSqlQuery& q) { codes.insert(folded(q.value(0).toString())); });
    return codes;
}

// A code of the file: refused when the books hold it or an earlier row of the
// file had it.
bool codeFree(SheetRow& line, const QString& code, const QSet<QString>& onFile, QHash<QString, int>& seen,
              const QString& column) {
    const QString key = folded(code);
    // The fault goes on column 1, which holds the code on every sheet.
    if (onFile.contains(key)) {
        line.fault(1, column, QStringLiteral("kode %1 sudah dipakai di data").arg(code));
        return false;
    }
    // The map keeps the row that first used a code. If rows 3 and 7 both hold BRG-001, row 7 is
    // refused and its fault names row 3.
    if (const auto at = seen.constFind(key); at != seen.cend()) {
        line.fault(1, column, QStringLiteral("kode %1 sudah ada di baris %2 file ini").arg(code).arg(*at));
        return false;
    }
    // A code is recorded only after the row's earlier checks have passed, so a row refused earlier
    // doesn't make later rows with its code count as repeats.
    seen.insert(key, line.row());
    return true;
}

// Reports every kStepRows rows; false when asked to stop.
bool stepOn(const ImportSteps& steps, int done, int total) {
    // With total 600 the callback runs at 250, 500 and 600. When there is no callback, the work
    // never stops.
    if (!steps || (done % kStepRows != 0 && done != total)) return true;
    return steps(done, total);
}

struct ItemBook {
    // The item codes are folded, as codeFree expects.
    QSet<QString> codes;
    // Every group is present even when it has no departments, so group existence is a key lookup.
    // operator[] below also adds any group that only TBL_DEPT names.
    QHash<QString, QSet<QString>> departments;         // group code -> its departments' codes
    // Keyed by the filter's int value, because the lookup below is asked by filter and then by
    // trimmed account number.
    QHash<int, QHash<QString, PickAccount>> accounts;  // filter -> number -> account
};

ItemBook readItemBook(Database& db) {
    ItemBook book;
    book.codes = codesOnFile(db, QStringLiteral("barang"));
    for (const ItemGroup& g : itemGroups(db)) book.departments.insert(g.code.trimmed(), {});
    db.eachRow(QStringLiteral("SELECT CODE_GROUP, CODE_DEPT FROM TBL_DEPT"), {}, [&book](const QSqlQuery& q) {
        book.departments[q.value(0).toString().trimmed()].insert(q.value(1).toString().trimmed());
    });
    for (AccountFilter f : {AccountFilter::Aktiva, AccountFilter::Pendapatan, AccountFilter::Hpp}) {
        QHash<QString, PickAccount>& list = book.accounts[int(f)];
        for (const PickAccount& a : filterAccounts(db, f)) list.insert(a.perkiraan.trimmed(), a);
    }
    return book;
}

QStringList itemCaptionList() {
    QStringList out;
    for (const char* c : kItemCaptions) out << QString::fromLatin1(c);
    return out;
}

void readItems(Database& db, const WorkbookSheet& sheet, MasterImport& out, const ImportSteps& steps, int& done,
               int total) {
    const QStringList captions = itemCaptionList();
    if (!headingsFit(sheet, captions, out.faults)) return;
    const ItemBook book = readItemBook(db);
    // checkNewItem resolves account numbers through this lambda instead of querying per row. An
    // unknown filter or number gives nullopt.
    const ItemAccountLookup lookup = [&book](AccountFilter filter, const QString& number) {
        const QHash<QString, PickAccount>& list = book.accounts[int(filter)];
        const auto at = list.constFind(number.trimmed());
        return at == list.cend() ? std::nullopt : std::optional<PickAccount>(*at);
    };
    // Codes seen so far in this sheet. Each sheet keeps its own, because items, customers and
    // suppliers are separate tables.
    QHash<QString, int> seen;
    // Prices keep two decimals and an empty cell counts as 0. Konversi below takes four decimals
    // and doesn't use this rule.
    const NumberRule price{.decimals = 2, .emptyIsZero = true};
    for (int row : sheetRows(sheet, master_sheet::FirstLine)) {
        // done runs on across all sheets, so progress is measured against the workbook's total
        // rows. Stopping leaves the rest of the sheet, and later sheets, unread.
        if (!stepOn(steps, ++done, total)) {
            out.stopped = true;
            return;
        }
        SheetRow line(sheet, row, out.faults);
        NewItem item;
        item.kode = line.required(IKode, captions[IKode - 1]);
        item.nama = line.required(INama, captions[INama - 1]);
        item.barcode = line.text(IBarcode);
        item.nunit = line.required(INormal, captions[INormal - 1]);
        item.bunit = line.required(IBig, captions[IBig - 1]);
        item.konversi = line.number(IKonversi, captions[IKonversi - 1], {.decimals = 4});
        item.harga_beli = line.number(IBeli, captions[IBeli - 1], price);
        item.harga_jual = line.number(IJual, captions[IJual - 1], price);
        item.harga_jualBig = line.number(IJualBig, captions[IJualBig - 1], price);
        item.harga_jual1 = line.number(IJual1, captions[IJual1 - 1], price);
        item.harga_jual2 = line.number(IJual2, captions[IJual2 - 1], price);
        item.harga_jualBig2 = line.number(IJualBig2, captions[IJualBig2 - 1], price);
        item.harga_jualBig3 = line.number(IJualBig3, captions[IJualBig3 - 1], price);
        item.stok_min = line.number(IStokMin, captions[IStokMin - 1], price);
        item.jumlah = 0;  // the stock comes with the opening balance
        item.kd_group = line.text(IGroup);
        item.kd_dept = line.text(IDept);
        item.perkiraan_barang = line.text(IPersediaan);
        item.perkiraan_pendapatan = line.text(IPendapatan);
        item.perkiraan_hpp = line.text(IHpp);
        // After upper-casing, only "NON-BKP" gives "n". An empty cell, or "bkp", gives "y", and
        // any other text such as "PKP" is a fault on that column.
        const QString ppn = line.text(IPpn).toUpper();
        item.ppn = ppn == QLatin1String("NON-BKP") ? QStringLiteral("n") : QStringLiteral("y");
        if (!ppn.isEmpty() && ppn != QLatin1String("BKP") && ppn != QLatin1String("NON-BKP"))
            line.fault(IPpn, captions[IPpn - 1], QStringLiteral("isi BKP atau NON-BKP, bukan \"%1\"").arg(ppn));
        const QString jenis = line.text(IJenis);
        const QString kodeCoretax = line.text(IKodeCoretax);
        // A row that already has a fault is not checked further, so a row reports the faults of
        // its cells before any code or group fault.
        if (line.failed()) continue;
        if (!codeFree(line, item.kode, book.codes, seen, captions[IKode - 1])) continue;
        // An empty group or department becomes kNoGroupCode, which needs no lookup.
        const QString group = item.kd_group.isEmpty() ? QString::fromLatin1(kNoGroupCode) : item.kd_group;
        const QString dept = item.kd_dept.isEmpty() ? QString::fromLatin1(kNoGroupCode) : item.kd_dept;
        if (group != QLatin1String(kNoGroupCode) && !book.departments.contains(group)) {
            line.fault(IGroup, captions[IGroup - 1], QStringLiteral("group %1 tidak ada").arg(group));
            continue;
        }
        // A department counts only inside its own group: department D2 under group G1 is refused
        // when TBL_DEPT lists D2 only under G2.
        if (dept != QLatin1String(kNoGroupCode) && !book.departments.value(group).contains(dept)) {
            line.fault(IDept, captions[IDept - 1],
                       QStringLiteral("departemen %1 tidak ada di group %2").arg(dept, group));
            continue;
        }
        try {
            // An empty Jenis defaults to goods and an empty Coretax code to kNoCoretaxCode, as in
            // the template's example.
            const CoretaxKind kind = checkCoretaxKind(jenis.isEmpty() ? kCoretaxGoods : jenis,
                                                      kodeCoretax.isEmpty() ? kNoCoretaxCode : kodeCoretax);
            item.jenis_coretax = kind.jenis;
            item.kode_coretax = kind.kode;
            // The resolved group and department are set again on the checked copy, so the stored
            // item carries kNoGroupCode rather than blanks whatever the check returned.
            NewItem checked = checkNewItem(db, item, lookup);
            checked.kd_group = group;
            checked.kd_dept = dept;
            out.items.push_back(std::move(checked));
        } catch (const ValidationError& e) {
            refuse(line, e, captions);
        }
    }
}

void readParties(Database& db, PartyKind kind, const WorkbookSheet& sheet, MasterImport& out, const ImportSteps& steps,
                 int& done, int total) {
    const bool customers = kind == PartyKind::Customer;
    const QStringList captions = masterPartyColumns(kind);
    if (!headingsFit(sheet, captions, out.faults)) return;
    const QSet<QString> onFile = codesOnFile(db, customers ? QStringLiteral("pelanggan") : QStringLiteral("pemasok"));
    // Filled for customers only. Suppliers have no salesman column.
    QHash<QString, QString> salesmen;  // folded code -> name, as the entry screen fills the name
    if (customers)
        for (const Salesman& s : listSalesmen(db)) salesmen.insert(folded(s.kodes), s.namas.trimmed());
    QHash<QString, int> seen;
    std::vector<PartyRecord>& records = customers ? out.customers : out.suppliers;
    for (int row : sheetRows(sheet, master_sheet::FirstLine)) {
        if (!stepOn(steps, ++done, total)) {
            out.stopped = true;
            return;
        }
        SheetRow line(sheet, row, out.faults);
        PartyEntry entry;
        PartyRecord& r = entry.record;
        r.kode = line.text(PKode);
        r.nama = line.text(PNama);
        r.tgl_registrasi = line.date(PTglReg, captions[PTglReg - 1], false);
        r.perkiraan = line.text(PPerkiraan);
        r.kontak = line.text(PKontak);
        r.alamat = line.text(PAlamat);
        r.kota = line.text(PKota);
        r.propinsi = line.text(PPropinsi);
        r.kodepos = line.text(PKodepos);
        r.telepon = line.text(PTelepon);
        r.fax = line.text(PFax);
        r.email = line.text(PEmail);
        r.keterangan = line.text(PKeterangan);
        // An empty Batas Kredit leaves the text empty. Otherwise the parsed number is passed on
        // formatted, as the entry screen would type it.
        if (!line.empty({PBatasKredit}))
            entry.batasKreditText =
                formatStandard(line.number(PBatasKredit, captions[PBatasKredit - 1], {.decimals = 2}));
        // Out of range is the record's own check's to refuse, with its words.
        r.termin = line.whole(PTermin, captions[PTermin - 1], -99999, 99999);
        if (customers) {
            r.kode_sales = line.text(PSalesman);
            // The name as the list holds it; a code it does not hold is
            // refused by the record's check, by that code.
            r.nama_sales = salesmen.value(folded(r.kode_sales), r.kode_sales);
            r.npwp = line.text(PNpwp);
            r.nik = line.text(PNik);
            r.nitku = line.text(PNitku);
            r.barcode = line.text(PBarcode);
        } else {
            r.npwp = line.text(SNpwp);
            r.nitku = line.text(SNitku);
        }
        if (line.failed()) continue;
        // An empty code is not looked up here; it goes to checkNewParty as it is.
        if (!r.kode.isEmpty() && !codeFree(line, r.kode, onFile, seen, captions[PKode - 1])) continue;
        try {
            records.push_back(checkNewParty(db, kind, entry));
        } catch (const ValidationError& e) {
            refuse(line, e, captions);
        }
    }
}

}  // namespace

// The same list that headingsFit checks, so the template and the check cannot disagree.
QStringList masterItemColumns() { return itemCaptionList(); }

QStringList masterPartyColumns(PartyKind kind) {
    QStringList out;
    if (kind == PartyKind::Customer) {
        for (int c = 0; c < CustomerColumnCount; ++c) out << QString::fromLatin1(kPartyCaptions[c]);
        return out;
    }
    // The supplier list is the first 15 captions, then NPWP and NITKU: 17 headings.
    for (int c = 0; c < PTermin; ++c) out << QString::fromLatin1(kPartyCaptions[c]);
    out << QString::fromLatin1(kPartyCaptions[PNpwp - 1]) << QString::fromLatin1(kPartyCaptions[PNitku - 1]);
    return out;
}

std::vector<SheetExport> masterTemplate(Database& db) {
    // The example's accounts: the first of each list whose name says what
    // it is for ("Persediaan", "Piutang"), else the list's first.
    const auto firstAccount = [&db](AccountFilter filter, const QString& word = {}) {
        // The account list is read again on each call. This runs once per template, five times in
        // all.
        const std::vector<PickAccount> list = filterAccounts(db, filter);
        if (!word.isEmpty())
            for (const PickAccount& a : list)
                if (a.deskripsi.contains(word, Qt::CaseInsensitive)) return a.perkiraan;
        return list.empty() ? QString() : list.front().perkiraan;
    };
    const auto sheet = [](const QString& name, const QString& title, const QStringList& captions,
                          const std::vector<CellType>& types, const QVariantList& example) {
        SheetExport s;
        s.sheetName = name;
        s.title = title;
        // types.at throws if a sheet has fewer types than captions, so each type list must cover
        // its headings.
        for (int c = 0; c < captions.size(); ++c) s.columns.push_back({captions[c], types.at(size_t(c))});
        s.rows.push_back(example);
        return s;
    };
    const CellType T = CellType::Text, S = CellType::Standard, W = CellType::Whole, D = CellType::Date;
    std::vector<SheetExport> out;
    // The 22 types and 22 example values follow kItemCaptions in order. Konversi and Minimum Level
    // are whole numbers and the prices are standard numbers.
    out.push_back(sheet(master_sheet::Items, QStringLiteral("Data Barang (mulai baris 3; stok diisi di Saldo Awal)"),
                        masterItemColumns(), {T, T, T, T, T, W, S, S, S, S, S, S, S, W, T, T, T, T, T, T, T, T},
                        {QStringLiteral("BRG-001"),
                         QStringLiteral("Contoh Barang"),
                         QString(),
                         QStringLiteral("PCS"),
                         QStringLiteral("DUS"),
                         12,
                         10000,
                         12500,
                         145000,
                         12000,
                         11500,
                         140000,
                         135000,
                         5,
                         QString(),
                         QString(),
                         firstAccount(AccountFilter::Aktiva, QStringLiteral("Persediaan")),
                         firstAccount(AccountFilter::Pendapatan),
                         firstAccount(AccountFilter::Hpp),
                         QStringLiteral("BKP"),
                         kCoretaxGoods,
                         kNoCoretaxCode}));
    const std::vector<Salesman> salesmen = listSalesmen(db);
    // Values for columns 1 to 15, shared by both party sheets. Kode and Nama are left blank for
    // each sheet to fill, and Perkiraan (index 3) likewise.
    const QVariantList common{QString(),
                              QString(),
                              clock::today(),
                              QString(),
                              QStringLiteral("Bapak Contoh"),
                              QStringLiteral("Jl. Contoh No. 1"),
                              QStringLiteral("Surabaya"),
                              QStringLiteral("Jawa Timur"),
                              QStringLiteral("60111"),
                              QStringLiteral("031-555555"),
                              QStringLiteral("-"),
                              QStringLiteral("-"),
                              QStringLiteral("-"),
                              5000000,
                              30};
    // The supplier sheet uses only the first 17 entries. Its NPWP and NITKU take entries 16 and
    // 17, which are text, as its columns are.
    const std::vector<CellType> partyTypes{T, T, D, T, T, T, T, T, T, T, T, T, T, S, W, T, T, T, T, T};
    QVariantList customer = common;
    customer[0] = QStringLiteral("PLG-001");
    customer[1] = QStringLiteral("Contoh Pelanggan");
    customer[3] = firstAccount(AccountFilter::Aktiva, QStringLiteral("Piutang"));
    // The customer adds five values, salesman, NPWP, NIK, NITKU and barcode, for 20. The salesman
    // is the first on the list, or blank when there is none.
    customer << (salesmen.empty() ? QString() : salesmen.front().kodes.trimmed()) << QStringLiteral("-")
             << QStringLiteral("-") << QStringLiteral("-") << QStringLiteral("-");
    out.push_back(sheet(master_sheet::Customers, QStringLiteral("Data Pelanggan (mulai baris 3)"),
                        masterPartyColumns(PartyKind::Customer), partyTypes, customer));
    QVariantList supplier = common;
    supplier[0] = QStringLiteral("PMS-001");
    supplier[1] = QStringLiteral("Contoh Pemasok");
    supplier[3] = firstAccount(AccountFilter::Hutang);
    // The supplier adds NPWP and NITKU, for 17 values.
    supplier << QStringLiteral("-") << QStringLiteral("-");
    out.push_back(sheet(master_sheet::Suppliers, QStringLiteral("Data Pemasok (mulai baris 3)"),
                        masterPartyColumns(PartyKind::Supplier), partyTypes, supplier));
    return out;
}

void writeMasterTemplate(Database& db, const QString& path) { writeXlsx(path, masterTemplate(db)); }

// Gives one fault per unknown name. An empty result means every name is one of the three.
QStringList unknownMasterSheets(const std::vector<QString>& names) {
    QStringList faults;
    for (const QString& name : names)
        if (!isMasterSheet(name))
            faults << QStringLiteral(
                          "Sheet \"%1\" tidak dikenal: nama sheet harus \"%2\", \"%3\" atau \"%4\" "
                          "seperti di template dari \"Buat Template\"; file tidak dibaca")
                          .arg(name, master_sheet::Items, master_sheet::Customers, master_sheet::Suppliers);
    return faults;
}

std::vector<WorkbookSheet> readMasterWorkbook(const QString& path, const WorkSteps& steps) {
    // Only the sheet names are read first, so a workbook with a renamed sheet is refused before
    // its rows are loaded.
    const QStringList unknown = unknownMasterSheets(xlsxSheetNames(path));
    if (!unknown.isEmpty()) throw ValidationError(sheetFaultsMessage(unknown));
    return readXlsx(path, steps);
}

MasterImport checkMasterWorkbook(Database& db, const std::vector<WorkbookSheet>& sheets, const ImportSteps& steps) {
    MasterImport out;
    std::vector<QString> names;
    for (const WorkbookSheet& s : sheets) names.push_back(s.name);
    // The names are checked again because the sheets may not have come through readMasterWorkbook.
    out.faults = unknownMasterSheets(names);
    if (!out.faults.isEmpty()) return out;
    const WorkbookSheet* items = sheetNamed(sheets, master_sheet::Items);
    const WorkbookSheet* customers = sheetNamed(sheets, master_sheet::Customers);
    const WorkbookSheet* suppliers = sheetNamed(sheets, master_sheet::Suppliers);
    // A workbook with none of the three sheets is reported at once instead of producing the
    // empty-file fault below.
    if (!items && !customers && !suppliers) {
        out.faults << QStringLiteral("File tidak berisi sheet \"%1\", \"%2\" atau \"%3\"")
                          .arg(master_sheet::Items, master_sheet::Customers, master_sheet::Suppliers);
        return out;
    }
    int total = 0;
    // Rows of every sheet present are counted first, so progress runs from 0 to one total across
    // the sheets.
    for (const WorkbookSheet* s : {items, customers, suppliers})
        if (s) total += int(sheetRows(*s, master_sheet::FirstLine).size());
    int done = 0;
    if (items) readItems(db, *items, out, steps, done, total);
    if (!out.stopped && customers) readParties(db, PartyKind::Customer, *customers, out, steps, done, total);
    if (!out.stopped && suppliers) readParties(db, PartyKind::Supplier, *suppliers, out, steps, done, total);
    // Only when nothing else was reported: a file whose rows all failed already has their faults,
    // so this covers sheets with headings and no data.
    if (out.faults.isEmpty() && !out.stopped && out.rows() == 0)
        out.faults << QStringLiteral("File tidak berisi data mulai baris %1").arg(master_sheet::FirstLine);
    return out;
}

bool saveMasterImport(Database& db, const MasterImport& checked, const ImportSteps& steps) {
    // A result with faults, or one stopped early, is refused with those faults, so saving an
    // unfinished check cannot write only part of a file.
    if (!checked.faults.isEmpty() || checked.stopped) throw ValidationError(sheetFaultsMessage(checked.faults));
    // A right is demanded only for a list that has rows, so a file of customers alone needs no
    // item right.
    if (!checked.items.empty()) requireRight(db, Action::SaveNewItem);
    if (!checked.customers.empty()) requireNewPartyRight(db, PartyKind::Customer);
    if (!checked.suppliers.empty()) requireNewPartyRight(db, PartyKind::Supplier);
    const int total = checked.rows();
    int done = 0;
    // Every row goes into the table and each of its indexes: their pages
    // stay in memory until the commit writes them once.
    const Database::LargeWrite large(db);
    UnitOfWork work(db);
    // Looked at again inside the save: another workstation may have saved
    // one of the codes since the file was checked.
    QStringList taken;
    // Every code already taken is collected before refusing. The message then names all of them,
    // not only the first.
    const QSet<QString> items = codesOnFile(db, QStringLiteral("barang"));
    for (const NewItem& i : checked.items)
        if (items.contains(folded(i.kode))) taken << i.kode;
    for (PartyKind kind : {PartyKind::Customer, PartyKind::Supplier}) {
        const bool customers = kind == PartyKind::Customer;
        const auto& records = customers ? checked.customers : checked.suppliers;
        if (records.empty()) continue;
        const QSet<QString> codes =
            codesOnFile(db, customers ? QStringLiteral("pelanggan") : QStringLiteral("pemasok"));
        for (const PartyRecord& r : records)
            if (codes.contains(folded(r.kode))) taken << r.kode;
    }
    const auto takenMessage = [](const QStringList& codes) {
        return QStringLiteral("Kode berikut sudah dipakai di data: %1. Tidak ada yang disimpan.")
            .arg(codes.join(u", "));
    };
    if (!taken.isEmpty()) throw ValidationError(takenMessage(taken));
    // On the server another workstation's save of the same code may commit
    // between the look above and the insert: its key refuses the insert,
    // named by its code as above, and nothing of this save is kept.
    const auto store = [&](const QString& code, const std::function<void()>& write) {
        try {
            write();
        } catch (const DuplicateKeyError&) {
            throw ValidationError(takenMessage({code}));
        }
    };
    for (const NewItem& i : checked.items) {
        store(i.kode, [&] { storeNewItem(db, i); });
        // Returning false here skips the commit, so rows written so far in this unit of work are
        // not kept.
        if (!stepOn(steps, ++done, total)) return false;
    }
    for (const PartyRecord& r : checked.customers) {
        store(r.kode, [&] { storeNewParty(db, PartyKind::Customer, r); });
        if (!stepOn(steps, ++done, total)) return false;
    }
    for (const PartyRecord& r : checked.suppliers) {
        store(r.kode, [&] { storeNewParty(db, PartyKind::Supplier, r); });
        if (!stepOn(steps, ++done, total)) return false;
    }
    // The last code of each list and the wizard's steps, as the single saves mark them.
    if (!checked.items.empty()) markNewItemSaved(db, checked.items.back().kode);
    if (!checked.customers.empty()) markNewPartySaved(db, PartyKind::Customer, checked.customers.back().kode);
    if (!checked.suppliers.empty()) markNewPartySaved(db, PartyKind::Supplier, checked.suppliers.back().kode);
    // Nothing is kept until this commit: a throw or an earlier return leaves the unit of work
    // uncommitted.
    work.commit();
    return true;
}

}  // namespace bx
