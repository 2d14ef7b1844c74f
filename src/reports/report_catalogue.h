#pragma once
// The report catalogue as data: the seven groups of the catalogue screen
// (tab, grid, right box, first code) and, per report code, what choosing it
// does: the parameter screen and the report button shown there (or a report
// run at once, no screen) and the settings applied to the screen. The table
// is read by the dispatcher (reportdefs/ui/laporan); what each report button
// prints is registered by the report's family (reports/ui/report_actions).
//
// The rows of `laporan` come with the database; a code this table does not
// know ("b2", "b4", "c9", "d10") is listed but does nothing.
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {
class Database;
}

namespace bx::reports {

struct ReportGroup {
    QString letter;     // `laporan`.`grup`
    QString caption;    // the tab
    QString grid;       // flexgrid1..flexgrid7
    QString rightBox;   // the login state's right box (CCommand1..7)
    QString firstCode;  // current when the tab opens
    bool byTitle;       // listed by title; false: in the order the rows were added
};

// The groups in tab order: a, g, c, d, e, f, b.
const std::vector<ReportGroup>& reportGroups();
// The group of a code (its first letter), nullptr when none.
const ReportGroup* groupOfCode(const QString& code);

// What a choice sets on its screen besides the report button.
enum ScreenSetting : unsigned {
    PartyCustomer = 1u << 0,         // Flaporan2 widened, party box with the customer picker Command4
    PartySupplier = 1u << 1,         // ... with the supplier picker Command9
    PartySalesman = 1u << 2,         // ... with the salesman picker Command13
    SalesmanFrame = 1u << 3,         // Combo1, Label3, Frame1 "Pilih Sales dan Kisaran Tanggal"; the salesman list
    UserFrame = 1u << 4,             // Combo3, Label3, Frame1 "Pilih User dan Kisaran Tanggal"; the user list
    BankFrame = 1u << 5,             // Combo2, Label4, Frame1 "Pilih Bank dan Kisaran Tanggal"; the bank list
    CostChoice = 1u << 6,            // Frame2 "Dengan HPP"
    YearOnly = 1u << 7,              // Flaporan: Frame2 (month) hidden, Frame3 moved left
    TransferLocation = 1u << 8,      // Flaporan2 Frame3 ("Semua", "Dari Gudang", "Dari Etalase")
    AssemblingGroup = 1u << 9,       // FrameGroup and the assembling-group list
    SortByMargin = 1u << 10,         // Flaporan8 Frame2 with "Nama" / "Margin"
    FocusButton = 1u << 11,          // the focus goes to the report button
    DailyBalanceCaption = 1u << 12,  // Flaporan4 captioned "Laporan Neraca Harian"
    RewardBox = 1u << 13,            // txtkode as the reward amount "Reward Rp."
    MonthStart = 1u << 14,           // Flaporan2 from-date on the first of this month
    RemarkDates = 1u << 15,          // flaporan_ket Frame3 (the period)
    RemarkLocation = 1u << 16,       // flaporan_ket Frame2 (stock location)
    PickCustomer = 1u << 17,         // Flaporan7 customer picker Command2
    PickSupplier = 1u << 18,         // Flaporan7 supplier picker Command1, Label3 "Pemasok"
};

struct CatalogueEntry {
    QString code;
    QString screen;  // empty: a direct report
    QString button;
    unsigned settings = 0;
    QString partyCaption;  // Label5's caption for the party box, empty: the design's
    // What the report shows, in the catalogue's description box: set for
    // every report whose title another report shares, saying how it differs.
    QString description;
};

// Every code the dispatcher knows, in catalogue order.
const std::vector<CatalogueEntry>& catalogueEntries();
// The entry of `code` compared exactly (case and all), nullptr when none.
const CatalogueEntry* catalogueEntry(const QString& code);
// The report buttons a parameter screen carries, in catalogue order (with
// the buttons other screens press on it: `byrpiutang1`, `BantuPiutang`).
QStringList reportButtonsOf(const QString& screen);
// The code a report button of a screen runs: the first catalogue entry with
// that screen and button, or the button itself for the buttons other screens
// press (`byrpiutang1`, `BantuPiutang`, `byrhutang`).
QString codeOfButton(const QString& screen, const QString& button);

// The openers other screens use, by name: the Flaporan2 button each shows
// and the group whose right it needs.
struct ReportOpener {
    QString name;
    QString button;
    QString group;
};
const std::vector<ReportOpener>& reportOpeners();

// One catalogue row.
struct CatalogueRow {
    QString kode;
    QString laporan;
};
// A group's rows: by title, or in the order they were added ("Persediaan").
std::vector<CatalogueRow> catalogueRows(Database& db, const ReportGroup& group);

// The lists the dispatcher fills, each with its message when it is empty.
enum class ChoiceList { Salesmen, Users, Banks, AssemblingGroups };
QStringList choiceList(Database& db, ChoiceList list);
QString emptyChoiceMessage(ChoiceList list);

// The item groups of Flaporan8, the salesmen of open receivables of
// FLaporan10, the remark captions ("k1".."k3") and a remark's values of
// flaporan_ket.
QStringList itemGroups(Database& db);
QStringList receivableSalesmen(Database& db);
struct RemarkCaption {
    QString code;     // k1, k2, k3
    QString caption;  // `aplikasi`
};
std::vector<RemarkCaption> remarkCaptions(Database& db);
// The distinct values of the remark field `field`; only keterangan1..3 are
// read (any other name is a ReportError, never pasted into SQL).
QStringList remarkValues(Database& db, const QString& field);
// The remark field of a settings code: "k1" keterangan1, "k2" keterangan2,
// anything else keterangan3.
QString remarkField(const QString& code);
// A settings caption stored under `status` in `tambahan` (`aplikasi`), empty when none.
QString settingCaption(Database& db, const QString& status);

// The month and year typed or chosen on a month screen, checked as numbers:
// a month 1..12 and a four-digit year; otherwise a ValidationError with the
// message shown to the user.
struct MonthYear {
    int month = 0;
    int year = 0;
};
MonthYear checkMonthYear(const QString& month, const QString& year);

}  // namespace bx::reports
