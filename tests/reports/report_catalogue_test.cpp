// The catalogue's rows and lists as the dispatcher reads them, on both
// engines: the sample rows, exact codes, the order of a tab, the lists, and
// the checks on a month, a year and a remark column.
#include "reports/report_catalogue.h"
#include "core/database.h"
#include "platform/errors.h"
#include "platform/report_layout.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QMap>
#include <QSet>

using namespace bx;

namespace {

class CatalogueRows : public test::DbTest {};

QStringList codesOf(const std::vector<reports::CatalogueRow>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.kode;
    return out;
}

}  // namespace

TEST_F(CatalogueRows, SampleRowsExactCodesAndTabOrder) {
    EXPECT_EQ(test::rowCount(db(), "laporan"), 107);
    // Every row's code is one the dispatcher knows, under its own group.
    db().eachRow("SELECT kode, grup FROM laporan", {}, [](const QSqlQuery& q) {
        const QString code = q.value(0).toString();
        ASSERT_NE(reports::catalogueEntry(code), nullptr) << code.toStdString();
        EXPECT_EQ(reports::groupOfCode(code)->letter, q.value(1).toString());
    });
    // Codes compare exactly: "A1" is another code, and nothing the dispatcher knows.
    db().run("INSERT INTO laporan (kode, laporan, grup) VALUES ('A1', 'Lain', 'a')");
    EXPECT_EQ(reports::catalogueEntry("A1"), nullptr);
    EXPECT_THROW(db().run("INSERT INTO laporan (kode, laporan, grup) VALUES ('a1', 'Dua', 'a')"), AppError);

    const auto& groups = reports::reportGroups();
    ASSERT_EQ(groups.size(), 7u);
    // "Hutang" by title: "Buku Bantu Hutang " (e9), "Buku Bantu Pembayaran ..." (e10),
    // "Daftar Pemasok" (e1), the eight "Laporan ..." rows, "Umur Hutang (AP Aging)" (e11).
    const QStringList payables = codesOf(reports::catalogueRows(db(), groups[4]));
    ASSERT_EQ(payables.size(), 11);
    EXPECT_EQ(payables.mid(0, 3), (QStringList{"e9", "e10", "e1"}));
    EXPECT_EQ(payables.last(), "e11");
    // "Persediaan" in the order the rows were added.
    const QStringList stock = codesOf(reports::catalogueRows(db(), groups[6]));
    EXPECT_EQ(stock.mid(0, 7), (QStringList{"b1", "b3", "b5", "b6", "b7", "b8", "b81"}));
    EXPECT_EQ(stock.size(), 20);
}

// Reports listed under one title tell in their description what each shows:
// every occurrence of a shared title (spaces and case aside) has its own.
TEST_F(CatalogueRows, ReportsSharingATitleEachSayWhatTheyShow) {
    QMap<QString, QStringList> codesByTitle;
    for (const reports::ReportGroup& g : reports::reportGroups())
        for (const reports::CatalogueRow& r : reports::catalogueRows(db(), g))
            codesByTitle[r.laporan.simplified().toLower()] << r.kode;
    int shared = 0;
    for (auto it = codesByTitle.cbegin(); it != codesByTitle.cend(); ++it) {
        if (it.value().size() < 2) continue;
        ++shared;
        QSet<QString> descriptions;
        for (const QString& code : it.value()) {
            SCOPED_TRACE((it.key() + " " + code).toStdString());
            const reports::CatalogueEntry* entry = reports::catalogueEntry(code);
            ASSERT_NE(entry, nullptr);
            EXPECT_FALSE(entry->description.trimmed().isEmpty());
            descriptions.insert(entry->description.simplified().toLower());
        }
        EXPECT_EQ(descriptions.size(), it.value().size()) << it.key().toStdString();
    }
    // "Laporan Neraca" thrice, "Laporan Neraca Percobaan" twice, and the others.
    EXPECT_EQ(codesByTitle.value("laporan neraca").size(), 3);
    EXPECT_EQ(codesByTitle.value("laporan neraca percobaan").size(), 2);
    EXPECT_GE(shared, 2);
}

TEST_F(CatalogueRows, ListsTheDispatcherFills) {
    db().run("DELETE FROM user1");
    for (const auto list : {reports::ChoiceList::Salesmen, reports::ChoiceList::Users, reports::ChoiceList::Banks,
                            reports::ChoiceList::AssemblingGroups})
        EXPECT_TRUE(reports::choiceList(db(), list).isEmpty());
    db().run("INSERT INTO user1 (user_id, \"User\", kelompok) VALUES ('AD', 'Admin', 'a'), ('KS', 'Kasir', 'b')");
    db().run("INSERT INTO salesman (kodes, namas) VALUES ('S2', 'Yuni'), ('S1', 'O''Neil')");
    EXPECT_EQ(reports::choiceList(db(), reports::ChoiceList::Users), (QStringList{"Admin", "Kasir"}));  // both groups
    EXPECT_EQ(reports::choiceList(db(), reports::ChoiceList::Salesmen), (QStringList{"O'Neil", "Yuni"}));
}

TEST_F(CatalogueRows, MonthYearAndRemarkColumnsAreChecked) {
    const auto ok = reports::checkMonthYear(" 3", "2026");
    EXPECT_EQ(ok.month, 3);
    EXPECT_EQ(ok.year, 2026);
    const std::pair<const char*, const char*> refused[] = {
        {"13", "2026"}, {"0", "2026"}, {"3a", "2026"}, {"", "2026"}, {"3", "26"}, {"3", "20x6"}, {"3", "2026 or 1=1"}};
    for (const auto& [month, year] : refused)
        EXPECT_THROW(reports::checkMonthYear(month, year), ValidationError) << month << "/" << year;

    db().run("INSERT INTO barang (kode, nama, keterangan2) VALUES ('B1', 'Baut', 'Hitam'), ('B2', 'Mur', 'Hitam')");
    EXPECT_EQ(reports::remarkValues(db(), reports::remarkField("k2")), QStringList{"Hitam"});
    EXPECT_EQ(reports::remarkField("k1"), "keterangan1");
    EXPECT_EQ(reports::remarkField("zz"), "keterangan3");
    EXPECT_THROW(reports::remarkValues(db(), "nama FROM user1 --"), report::ReportError);
}
