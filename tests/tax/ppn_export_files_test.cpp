// The Coretax export's set of files and its marks: each sale exported once
// (a sale exported before named, the list of sales not yet exported), a set
// written whole (an earlier, longer set under the same name named and
// removed only at the clerk's word; a failure at any file leaves every
// earlier file as it was and marks nothing) and 1,000 invoices to a file.
#include "tax/ppn_export_files.h"
#include "core/database.h"
#include "core/login_state.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "support/test_db.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>

using namespace bx;
using namespace bx::test;

namespace {

// An export of `count` one-line invoices numbered prefix0001, prefix0002, ...
// (or of the sales `numbers`), dated `day`.
CoretaxExport invoices(const QStringList& numbers, const QDate& day = QDate(2026, 3, 2)) {
    PpnSale sale;
    sale.tanggal = day;
    sale.kodePelanggan = "C01";
    sale.pelanggan = "Toko Maju, CV";
    sale.npwp = "01.234.567.8-901.000";
    sale.total = 1000;
    sale.ppn = 110;
    sale.lines.push_back({"B01", "Sabun", 1000, 1, 1000, "PCS", 1000});
    std::vector<PpnListEntry> list;
    for (const QString& n : numbers) {
        sale.nomor = n;
        list.push_back({n, true, sale});
    }
    return buildCoretaxExport({"0017458923614000", "0017458923614000000000"}, list, {}, {});
}

CoretaxExport numbered(const QString& prefix, int count) {
    QStringList numbers;
    for (int i = 1; i <= count; ++i) numbers << prefix + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    return invoices(numbers);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList numbersOf(const std::vector<PpnListRow>& rows) {
    QStringList out;
    for (const PpnListRow& r : rows) out << r.nomor;
    return out;
}

class CoretaxSet : public DbTest {
protected:
    void SetUp() override { loginState().userId = "AD"; }
    void TearDown() override {
        setCoretaxFileFault({});
        resetLoginState();
    }
    int marks() { return rowCount(db(), "ekspor_coretax_penjualan"); }
    QStringList files() { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QString at(const QString& name) { return dir.filePath(name); }

    clock::FixedClock now{QDateTime(QDate(2026, 4, 3), QTime(9, 30, 0))};
    QTemporaryDir dir;
};

TEST_F(CoretaxSet, ASecondExportLeavesTheFirstsSalesOutAndNamesOneTickedAgain) {
    addPpnSales(db());
    writeCoretaxExport(db(), invoices({"ST0223A0001", "ST0323A0001"}), at("faktur_pajak_2023-02.xml"));

    // The list of sales not yet exported no longer holds them; the whole
    // list shows each one's mark.
    EXPECT_EQ(numbersOf(listPpnSales(db(), std::nullopt, std::nullopt, true)),
              (QStringList{"ST0323A0002", "ST0323A0004", "ST0323A0003"}));
    const std::vector<PpnListRow> all = listPpnSales(db());
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[1].nomor, "ST0323A0001");
    EXPECT_EQ(all[1].diekspor, QDateTime(QDate(2026, 4, 3), QTime(9, 30, 0)));
    EXPECT_EQ(all[1].eksporFile, at("faktur_pajak_2023-02.xml"));
    EXPECT_EQ(all[1].eksporUser, "AD");
    EXPECT_FALSE(all[2].diekspor.isValid());

    // Ticked again, ST0323A0001 is named and stops the file until the clerk
    // says which: left out, the rest is written and marked.
    CoretaxExport second = invoices({"ST0323A0002", "ST0323A0001"});
    const std::vector<CoretaxMark> before = coretaxExportedBefore(db(), second);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].nomor, "ST0323A0001");
    EXPECT_EQ(coretaxMarkText(before[0]), "ST0323A0001 (03/04/2026 09:30, faktur_pajak_2023-02.xml, AD)");
    try {
        writeCoretaxExport(db(), second, at("faktur_pajak_2023-03.xml"));
        ADD_FAILURE() << "a sale exported before went again unasked";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("ST0323A0001")) << e.text().toStdString();
    }
    EXPECT_FALSE(QFile::exists(at("faktur_pajak_2023-03.xml")));
    EXPECT_EQ(marks(), 2);

    leaveOutSales(second, {"ST0323A0001"});
    writeCoretaxExport(db(), second, at("faktur_pajak_2023-03.xml"));
    const QByteArray file = readAll(at("faktur_pajak_2023-03.xml"));
    EXPECT_TRUE(file.contains("<RefDesc>ST0323A0002</RefDesc>"));
    EXPECT_FALSE(file.contains("<RefDesc>ST0323A0001</RefDesc>"));
    EXPECT_EQ(marks(), 3);
    EXPECT_EQ(numbersOf(listPpnSales(db(), std::nullopt, std::nullopt, true)),
              (QStringList{"ST0323A0004", "ST0323A0003"}));
}

TEST_F(CoretaxSet, TwoWorkstationsExportingOneSaleAtOnceMarkItOnce) {
    addPpnSales(db());
    std::unique_ptr<Database> other = m_db.openSecond();
    // The other workstation exports ST0323A0002 while this one writes its
    // files, after this one found the sale not yet exported.
    bool otherDone = false;
    setCoretaxFileFault([&](int) {
        if (!std::exchange(otherDone, true)) writeCoretaxExport(*other, invoices({"ST0323A0002"}), at("lain.xml"));
        return true;
    });
    try {
        writeCoretaxExport(db(), invoices({"ST0323A0001", "ST0323A0002"}), at("faktur_pajak_2023-03.xml"));
        ADD_FAILURE() << "a sale exported on the other workstation was marked again unasked";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("ST0323A0002")) << e.text().toStdString();
    }
    EXPECT_TRUE(otherDone);
    EXPECT_FALSE(QFile::exists(at("faktur_pajak_2023-03.xml")));
    EXPECT_EQ(files(), QStringList{"lain.xml"});
    EXPECT_EQ(marks(), 1);
}

// The clerk agreed to export ST0323A0001 again; the other workstation
// exports ST0323A0002 while the files are written: only the sale agreed to
// may go again, so the export is refused naming the other and marks nothing.
TEST_F(CoretaxSet, AgreeingToExportOneSaleAgainDoesNotLetAnotherWorkstationsMarkPass) {
    addPpnSales(db());
    writeCoretaxExport(db(), invoices({"ST0323A0001"}), at("lama.xml"));
    std::unique_ptr<Database> other = m_db.openSecond();
    bool otherDone = false;
    setCoretaxFileFault([&](int) {
        if (!std::exchange(otherDone, true)) writeCoretaxExport(*other, invoices({"ST0323A0002"}), at("lain.xml"));
        return true;
    });
    CoretaxWriteOptions again;
    again.exportAgain = {"st0323a0001"};
    try {
        writeCoretaxExport(db(), invoices({"ST0323A0001", "ST0323A0002"}), at("baru.xml"), again);
        ADD_FAILURE() << "a sale the other workstation marked went again unasked";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("ST0323A0002")) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains("ST0323A0001")) << e.text().toStdString();
    }
    EXPECT_FALSE(QFile::exists(at("baru.xml")));
    EXPECT_EQ(marks(), 2);

    // Agreed to alone, ST0323A0001 goes again.
    writeCoretaxExport(db(), invoices({"ST0323A0001"}), at("baru.xml"), again);
    EXPECT_EQ(marks(), 3);
}

TEST_F(CoretaxSet, ALongerEarlierSetUnderTheNameIsNamedAndRemovedOnlyAtTheClerksWord) {
    writeCoretaxExport(db(), numbered("SA", 2500), at("maret.xml"));
    EXPECT_EQ(files(), (QStringList{"maret_1.xml", "maret_2.xml", "maret_3.xml"}));
    const QByteArray oldThird = readAll(at("maret_3.xml"));
    EXPECT_EQ(oldThird.count("<TaxInvoice>"), 500);

    const CoretaxExport next = numbered("SB", 1500);
    const CoretaxFilePlan plan = planCoretaxFiles(at("maret.xml"), 1500);
    EXPECT_EQ(plan.names, (QStringList{at("maret_1.xml"), at("maret_2.xml")}));
    EXPECT_EQ(plan.replaced, (QStringList{at("maret_1.xml"), at("maret_2.xml")}));
    EXPECT_EQ(plan.leftBeside, QStringList{at("maret_3.xml")});

    // "Tidak": nothing written, nothing marked.
    try {
        writeCoretaxExport(db(), next, at("maret.xml"));
        ADD_FAILURE() << "files replaced unasked";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("maret_3.xml")) << e.text().toStdString();
    }
    EXPECT_EQ(readAll(at("maret_3.xml")), oldThird);
    EXPECT_EQ(readAll(at("maret_1.xml")).count("<RefDesc>SA"), 1000);
    EXPECT_EQ(marks(), 2500);

    // "Ya": the set is the new one alone.
    CoretaxWriteOptions yes;
    yes.replaceConfirmed = true;
    EXPECT_EQ(writeCoretaxExport(db(), next, at("maret.xml"), yes), plan.names);
    EXPECT_EQ(files(), (QStringList{"maret_1.xml", "maret_2.xml"}));
    EXPECT_EQ(readAll(at("maret_1.xml")).count("<RefDesc>SB"), 1000);
    EXPECT_EQ(readAll(at("maret_2.xml")).count("<RefDesc>SB"), 500);
    EXPECT_EQ(marks(), 4000);
}

TEST_F(CoretaxSet, AFailureAtTheThirdFileLeavesTheEarlierFilesAndMarksNothing) {
    writeCoretaxExport(db(), numbered("SA", 2500), at("maret.xml"));
    const QStringList names = {"maret_1.xml", "maret_2.xml", "maret_3.xml"};
    std::vector<QByteArray> earlier;
    for (const QString& n : names) earlier.push_back(readAll(at(n)));

    std::vector<int> asked;
    setCoretaxFileFault([&](int file) {
        asked.push_back(file);
        return file != 3;
    });
    CoretaxWriteOptions yes;
    yes.replaceConfirmed = true;
    EXPECT_THROW(writeCoretaxExport(db(), numbered("SB", 2100), at("maret.xml"), yes), RuleError);
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(files(), names);  // no temporary file left, none of the earlier gone
    for (int i = 0; i < 3; ++i) EXPECT_EQ(readAll(at(names[i])), earlier[size_t(i)]) << names[i].toStdString();
    EXPECT_EQ(marks(), 2500);
    EXPECT_EQ(rowCount(db(), "ekspor_coretax"), 1);
}

TEST_F(CoretaxSet, BatalWhileTheSetIsWrittenLeavesTheEarlierFilesAndMarksNothing) {
    writeCoretaxExport(db(), numbered("SA", 2500), at("maret.xml"));
    const QStringList names = {"maret_1.xml", "maret_2.xml", "maret_3.xml"};
    std::vector<QByteArray> earlier;
    for (const QString& n : names) earlier.push_back(readAll(at(n)));

    CoretaxWriteOptions yes;
    yes.replaceConfirmed = true;
    std::vector<int> heard;
    const QStringList written =
        writeCoretaxExport(db(), numbered("SB", 2100), at("maret.xml"), yes, [&](int done, int total) {
            heard.push_back(done * 10 + total);
            return done < 2;  // "Batal" after the second file
        });
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(heard, (std::vector<int>{13, 23}));
    EXPECT_EQ(files(), names);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(readAll(at(names[i])), earlier[size_t(i)]) << names[i].toStdString();
    EXPECT_EQ(marks(), 2500);
}

TEST_F(CoretaxSet, AThousandInvoicesMakeOneFile) {
    struct Case {
        int invoices;
        QStringList files;
    };
    const Case cases[] = {
        {1, {"faktur.xml"}},
        {1000, {"faktur.xml"}},
        {1001, {"faktur_1.xml", "faktur_2.xml"}},
        {2000, {"faktur_1.xml", "faktur_2.xml"}},
        {2001, {"faktur_1.xml", "faktur_2.xml", "faktur_3.xml"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir own;
        QStringList expected;
        for (const QString& f : c.files) expected << own.filePath(f);
        EXPECT_EQ(coretaxFileNames(own.filePath("faktur.xml"), coretaxFileCount(c.invoices)), expected) << c.invoices;
    }
    for (int count : {1000, 1001}) {
        QTemporaryDir own;
        const QStringList written =
            writeCoretaxExport(db(), numbered(QStringLiteral("S%1").arg(count), count), own.filePath("faktur.xml"));
        EXPECT_EQ(int(written.size()), count == 1000 ? 1 : 2);
        EXPECT_EQ(readAll(written.first()).count("<TaxInvoice>"), 1000);
        // Read by whoever uploads it, as a file the folder holds otherwise.
        EXPECT_TRUE(QFile::permissions(written.first()) & QFile::ReadOther);
        EXPECT_EQ(QDir(own.path()).entryList(QDir::Files | QDir::Hidden).size(), written.size());
    }
}

TEST(CoretaxName, TheNameOfferedCarriesThePeriod) {
    EXPECT_EQ(coretaxSuggestedName(invoices({"ST1"}, QDate(2026, 3, 31))), "faktur_pajak_2026-03.xml");
    CoretaxExport months = invoices({"ST1"}, QDate(2026, 1, 5));
    months.invoices.push_back(invoices({"ST2"}, QDate(2026, 3, 1)).invoices.front());
    EXPECT_EQ(coretaxSuggestedName(months), "faktur_pajak_2026-01_2026-03.xml");
}

}  // namespace
