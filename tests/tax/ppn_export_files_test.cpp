// The Coretax export's set of files and its marks: each sale exported once
// (a sale exported before named, the list of sales not yet exported), a set
// written whole (an earlier, longer set under the same name named and
// removed only at the clerk's word; a failure at any file leaves every
// earlier file as it was and marks nothing) and 1,000 invoices to a file.
#include "tax/ppn_export_files.h"
#include "core/database.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "support/test_db.h"
#include "tax/coretax_set.h"
#include "tax/ppn_fixture.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <utility>

using namespace bx;
using namespace bx::test;

namespace {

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

// A book of many marks: 600 sales over 30 days of May 2023, twenty a day
// ("SM" + day + sale: SM0107 is the 7th sale of 1 May), and four exports
//   A  01/04/2026 08:00  a.xml  days 1-10, every sale                  200
//   B  02/04/2026 08:00  b.xml  days 6-15, every sale (6-10 again)      200
//   C  31/03/2026 08:00  c.xml  days 1-2, odd sales (again; a clock     20
//                               behind, written after B)
//   D  03/04/2026 08:00  d.xml  days 21-30, even sales                  100
// so a sale's latest mark (by time) is A on days 1-5, B on days 6-15, D on
// the even sales of days 21-30, and none on days 16-20 and the odd sales of
// days 21-30.
class CoretaxManyMarks : public CoretaxSet {
protected:
    static QString sale(int day, int n) {
        return QStringLiteral("SM%1%2").arg(day, 2, 10, QLatin1Char('0')).arg(n, 2, 10, QLatin1Char('0'));
    }
    static QStringList sales(int firstDay, int lastDay, int parity = -1) {
        QStringList out;
        for (int d = firstDay; d <= lastDay; ++d)
            for (int n = 1; n <= 20; ++n)
                if (parity < 0 || n % 2 == parity) out << sale(d, n);
        return out;
    }
    void SetUp() override {
        CoretaxSet::SetUp();
        addPpnSales(db());
        db().begin();
        for (int d = 1; d <= 30; ++d)
            for (int n = 1; n <= 20; ++n)
                addPpnSale(db(), sale(d, n), isoDate(QDate(2023, 5, d)), "C01", "Toko Maju, CV", 1000, 110, 0, "Kas");
        db().commit();
        CoretaxWriteOptions again;
        again.exportAgainConfirmed = true;
        exportAt(QDateTime(QDate(2026, 4, 1), QTime(8, 0)), sales(1, 10), "a.xml", {});
        exportAt(QDateTime(QDate(2026, 4, 2), QTime(8, 0)), sales(6, 15), "b.xml", again);
        exportAt(QDateTime(QDate(2026, 3, 31), QTime(8, 0)), sales(1, 2, 1), "c.xml", again);
        exportAt(QDateTime(QDate(2026, 4, 3), QTime(8, 0)), sales(21, 30, 0), "d.xml", {});
        clock::setFixed(QDateTime(QDate(2026, 4, 4), QTime(9, 0)));
        ASSERT_EQ(marks(), 520);
    }
    void exportAt(const QDateTime& when, const QStringList& numbers, const QString& name,
                  const CoretaxWriteOptions& options) {
        clock::setFixed(when);
        writeCoretaxExport(db(), invoices(numbers), at(name), options);
    }
    static QStringList refDescs(const QByteArray& xml) {
        QStringList out;
        for (const QByteArray& line : xml.split('\n'))
            if (line.contains("<RefDesc>")) out << QString::fromUtf8(line.trimmed().mid(9, line.trimmed().size() - 19));
        return out;
    }
};

TEST_F(CoretaxManyMarks, ADayListedShowsEachSalesLatestMark) {
    struct Case {
        int day;
        const char* even;  // the file of the latest mark of its even sales ("" none)
        const char* odd;
        QTime time;
    };
    const Case cases[] = {
        {1, "a.xml", "a.xml", QTime(8, 0)},
        {2, "a.xml", "a.xml", QTime(8, 0)},
        {5, "a.xml", "a.xml", QTime(8, 0)},
        {6, "b.xml", "b.xml", QTime(8, 0)},
        {10, "b.xml", "b.xml", QTime(8, 0)},
        {11, "b.xml", "b.xml", QTime(8, 0)},
        {15, "b.xml", "b.xml", QTime(8, 0)},
        {16, "", "", QTime()},
        {20, "", "", QTime()},
        {21, "d.xml", "", QTime(8, 0)},
        {30, "d.xml", "", QTime(8, 0)},
    };
    const QHash<QString, QDate> dayOf{
        {"a.xml", QDate(2026, 4, 1)}, {"b.xml", QDate(2026, 4, 2)}, {"d.xml", QDate(2026, 4, 3)}};
    for (const Case& c : cases) {
        const QDate day(2023, 5, c.day);
        const std::vector<PpnListRow> rows = listPpnSales(db(), day, day);
        EXPECT_EQ(numbersOf(rows), sales(c.day, c.day)) << c.day;
        for (const PpnListRow& r : rows) {
            const QString file = QString::fromLatin1(r.nomor.right(2).toInt() % 2 == 0 ? c.even : c.odd);
            if (file.isEmpty()) {
                EXPECT_FALSE(r.diekspor.isValid()) << r.nomor.toStdString();
                EXPECT_TRUE(r.eksporFile.isEmpty()) << r.nomor.toStdString();
                continue;
            }
            EXPECT_EQ(r.eksporFile, at(file)) << r.nomor.toStdString();
            EXPECT_EQ(r.diekspor, QDateTime(dayOf.value(file), c.time)) << r.nomor.toStdString();
            EXPECT_EQ(r.eksporUser, "AD");
        }
        // Not yet exported: the sales of that day without a mark.
        QStringList unmarked;
        for (const PpnListRow& r : rows)
            if (r.eksporFile.isEmpty()) unmarked << r.nomor;
        std::vector<PpnListRow> notYet;
        for (const PpnListRow& r : listPpnSales(db(), std::nullopt, std::nullopt, true))
            if (r.tanggal == day) notYet.push_back(r);
        EXPECT_EQ(numbersOf(notYet), unmarked) << c.day;
    }
    // The whole book: 605 sales, each with its latest mark.
    QHash<QString, int> byFile;
    for (const PpnListRow& r : listPpnSales(db())) ++byFile[QFileInfo(r.eksporFile).fileName()];
    EXPECT_EQ(byFile, (QHash<QString, int>{{"a.xml", 100}, {"b.xml", 200}, {"d.xml", 100}, {"", 205}}));
    EXPECT_EQ(listPpnSales(db(), std::nullopt, std::nullopt, true).size(), 205u);
}

TEST_F(CoretaxManyMarks, TheMarksReadAreThoseOfTheSalesAskedForWhateverTheirCase) {
    // All 600 asked for at once (more than one part), in small letters.
    QStringList asked;
    for (const QString& n : sales(1, 30)) asked << n.toLower();
    const QHash<QString, CoretaxMark> all = coretaxMarks(db(), asked);
    EXPECT_EQ(all.size(), 400);
    EXPECT_EQ(all.value("SM0305").file, at("a.xml"));
    EXPECT_EQ(all.value("SM0301").file, at("a.xml"));  // C is older than A
    EXPECT_EQ(all.value("SM0805").file, at("b.xml"));
    EXPECT_EQ(all.value("SM2502").file, at("d.xml"));
    EXPECT_FALSE(all.contains("SM2503"));
    EXPECT_FALSE(all.contains("SM1701"));
    EXPECT_TRUE(coretaxMarks(db(), {}).isEmpty());

    // Those of an export, in its order.
    const CoretaxExport out = invoices({sale(16, 1), sale(3, 4), sale(25, 2), sale(25, 3), sale(8, 20)});
    const std::vector<CoretaxMark> before = coretaxExportedBefore(db(), out);
    QStringList said;
    for (const CoretaxMark& m : before) said << coretaxMarkText(m);
    EXPECT_EQ(said, (QStringList{"SM0304 (01/04/2026 08:00, a.xml, AD)", "SM2502 (03/04/2026 08:00, d.xml, AD)",
                                 "SM0820 (02/04/2026 08:00, b.xml, AD)"}));

    // Read a part at a time, each part heard; a stop ends the reading.
    std::vector<int> heard;
    coretaxMarks(db(), asked, [&](int done, int total) {
        heard.push_back(done);
        EXPECT_EQ(total, 600);
        return true;
    });
    EXPECT_EQ(heard, (std::vector<int>{500, 600}));
    heard.clear();
    const QHash<QString, CoretaxMark> first = coretaxMarks(db(), asked, [&](int done, int) {
        heard.push_back(done);
        return false;
    });
    EXPECT_EQ(heard, std::vector<int>{500});
    EXPECT_EQ(first.size(), 350);  // days 1-15, and the even sales of days 21-25
}

// Days 19-22 exported: 80 sales, of which the 20 even ones of days 21 and 22
// were exported before (D). The question names 15 of them and counts 5;
// "Tidak" writes the other 60, "Ya" all 80, each in the list's order.
TEST_F(CoretaxManyMarks, BothAnswersToTheQuestionWriteWhatTheyDidAndTheQuestionIsCapped) {
    const QStringList days = sales(19, 22);
    const CoretaxExport out = invoices(days);
    const std::vector<CoretaxMark> before = coretaxExportedBefore(db(), out);
    ASSERT_EQ(before.size(), 20u);
    QStringList marked, unmarked;
    for (const QString& n : days) (n.mid(2, 2).toInt() >= 21 && n.right(2).toInt() % 2 == 0 ? marked : unmarked) << n;
    ASSERT_EQ(marked.size(), 20);

    // The question: 15 sales named with their marks, the other 5 counted.
    const QStringList lines = coretaxExportAgainQuestion(before).split('\n');
    QStringList named;
    for (const QString& l : lines)
        if (l.startsWith("- ")) named << l;
    ASSERT_EQ(named.size(), 15);
    EXPECT_EQ(named.first(), "- SM2102 (03/04/2026 08:00, d.xml, AD)");
    EXPECT_EQ(named.last(), "- SM2210 (03/04/2026 08:00, d.xml, AD)");
    EXPECT_TRUE(lines.contains("... dan 5 faktur lainnya.")) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.first(), "Faktur berikut sudah pernah diekspor ke Coretax:");
    EXPECT_EQ(lines.last(), "Tidak: faktur tersebut tidak diikutkan.");

    // Unasked, the export is refused naming as many and counting the rest.
    try {
        writeCoretaxExport(db(), out, at("mei.xml"));
        ADD_FAILURE() << "sales exported before went again unasked";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text().count(QStringLiteral("(03/04/2026 08:00, d.xml, AD)")), 15) << e.text().toStdString();
        EXPECT_TRUE(e.text().endsWith("\n... dan 5 faktur lainnya.")) << e.text().toStdString();
    }

    // "Tidak": the 60 others, in order, and their marks.
    CoretaxExport without = out;
    QStringList beforeNumbers;
    for (const CoretaxMark& m : before) beforeNumbers << m.nomor;
    leaveOutSales(without, beforeNumbers);
    clock::setFixed(QDateTime(QDate(2026, 4, 5), QTime(10, 0)));
    writeCoretaxExport(db(), without, at("tidak.xml"));
    EXPECT_EQ(refDescs(readAll(at("tidak.xml"))), unmarked);
    EXPECT_EQ(marks(), 520 + 60);

    // "Ya" (a new set of the same days: the 80 in order, every one marked again).
    CoretaxWriteOptions yes;
    yes.exportAgain = beforeNumbers + unmarked;
    clock::setFixed(QDateTime(QDate(2026, 4, 6), QTime(10, 0)));
    writeCoretaxExport(db(), out, at("ya.xml"), yes);
    EXPECT_EQ(refDescs(readAll(at("ya.xml"))), days);
    EXPECT_EQ(marks(), 520 + 60 + 80);
    for (const PpnListRow& r : listPpnSales(db(), QDate(2023, 5, 19), QDate(2023, 5, 22)))
        EXPECT_EQ(r.eksporFile, at("ya.xml")) << r.nomor.toStdString();
}

TEST(CoretaxNamedSales, AMessageNamesFifteenSalesAndCountsTheRest) {
    struct Case {
        int count;
        const char* last;  // the message's last line
    };
    const Case cases[] = {
        {1, "- S1"},
        {15, "- S15"},
        {16, "... dan 1 faktur lainnya."},
        {40, "... dan 25 faktur lainnya."},
        {2495, "... dan 2,480 faktur lainnya."},
    };
    for (const Case& c : cases) {
        QStringList lines;
        for (int i = 1; i <= std::min(c.count, 15); ++i) lines << QStringLiteral("- S%1").arg(i);
        const QStringList said = coretaxNamedSales(lines, c.count).split('\n');
        EXPECT_EQ(said.size(), std::min(c.count, 15) + (c.count > 15 ? 1 : 0)) << c.count;
        EXPECT_EQ(said.last(), QString::fromLatin1(c.last)) << c.count;
    }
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
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(int(written.size()), count == 1000 ? 1 : 2);
        EXPECT_EQ(readAll(written.first()).count("<TaxInvoice>"), 1000);
        // Read by whoever uploads it, as a file the folder holds otherwise.
        EXPECT_TRUE(QFile::permissions(written.first()) & QFile::ReadOther);
        EXPECT_EQ(QDir(own.path()).entryList(QDir::Files | QDir::Hidden).size(), written.size());
    }
}

// An export of 1,203 invoices (more than the 500 the records are written
// at a time) records each faktur and its goods as the file carries them.
// Sale i (1 to 1,203) has 1 + i % 3 lines; its line j (0 to 2) is item
// B0<j+1>, (i + j) % 5 + 1 pieces at 1,200 x (j + 1) rupiah, so each line's
// VAT is whole: its base b sen, its other base 11/12 b, its VAT 12 % of
// that = 11 % of b. 401 sales each of one, two and three lines: 401 x 6 =
// 2,406 goods.
TEST_F(CoretaxSet, AnExportOfMoreThanFiveHundredInvoicesRecordsEachFakturAndItsGoods) {
    constexpr int kSales = 1203;
    const auto qtyOf = [](int i, int j) { return double((i + j) % 5 + 1); };
    const auto priceOf = [](int j) { return 1200.0 * (j + 1); };
    std::vector<PpnListEntry> list;
    for (int i = 1; i <= kSales; ++i) {
        PpnSale sale;
        sale.nomor = QStringLiteral("SR%1").arg(i, 4, 10, QLatin1Char('0'));
        sale.tanggal = QDate(2026, 3, 2);
        sale.kodePelanggan = "C01";
        sale.pelanggan = "Toko Maju, CV";
        sale.npwp = "01.234.567.8-901.000";
        for (int j = 0; j < 1 + i % 3; ++j) {
            const QString kode = QStringLiteral("B0%1").arg(j + 1);
            const double total = qtyOf(i, j) * priceOf(j);
            sale.lines.push_back({kode, kode, priceOf(j), qtyOf(i, j), total, "PCS", priceOf(j)});
            sale.total += total;
        }
        sale.ppn = sale.total * 0.11;
        list.push_back({sale.nomor, true, sale});
    }
    const CoretaxExport out = buildCoretaxExport({"0017458923614000", "0017458923614000000000"}, list, {}, {});
    ASSERT_TRUE(out.mismatches.empty());
    ASSERT_EQ(writeCoretaxExport(db(), out, at("maret.xml")).size(), 2);

    EXPECT_EQ(rowCount(db(), "faktur_coretax"), kSales);
    EXPECT_EQ(rowCount(db(), "faktur_coretax_barang"), 2406);
    QHash<QString, QString> records, goods;
    db().eachRow(QStringLiteral("SELECT nomor, dpp, dpp_lain, ppn, ppn_buku FROM faktur_coretax"), {},
                 [&](const QSqlQuery& q) {
                     records[q.value(0).toString()] = QStringLiteral("%1|%2|%3|%4")
                                                          .arg(q.value(1).toLongLong())
                                                          .arg(q.value(2).toLongLong())
                                                          .arg(q.value(3).toLongLong())
                                                          .arg(q.value(4).toLongLong());
                 });
    db().eachRow(QStringLiteral("SELECT nomor, baris, kode, satuan, jumlah, harga, potongan, dpp, dpp_lain, ppn FROM "
                                "faktur_coretax_barang ORDER BY nomor, baris"),
                 {}, [&](const QSqlQuery& q) {
                     QString& g = goods[q.value(0).toString()];
                     if (!g.isEmpty()) g += QLatin1Char(' ');
                     g += QStringLiteral("%1:%2 %3 %4x%5-%6=%7/%8/%9")
                              .arg(q.value(1).toInt())
                              .arg(q.value(2).toString(), q.value(3).toString())
                              .arg(q.value(4).toDouble())
                              .arg(q.value(5).toLongLong())
                              .arg(q.value(6).toLongLong())
                              .arg(q.value(7).toLongLong())
                              .arg(q.value(8).toLongLong())
                              .arg(q.value(9).toLongLong());
                 });
    ASSERT_EQ(records.size(), kSales);
    for (int i = 1; i <= kSales; ++i) {
        const QString nomor = QStringLiteral("SR%1").arg(i, 4, 10, QLatin1Char('0'));
        qint64 base = 0;
        QStringList lines;
        for (int j = 0; j < 1 + i % 3; ++j) {
            const qint64 lineBase = qint64(qtyOf(i, j) * priceOf(j)) * 100;
            base += lineBase;
            lines << QStringLiteral("%1:B0%1 PCS %2x%3-0=%4/%5/%6")
                         .arg(j + 1)
                         .arg(qtyOf(i, j))
                         .arg(qint64(priceOf(j)) * 100)
                         .arg(lineBase)
                         .arg(lineBase * 11 / 12)
                         .arg(lineBase * 11 / 100);
        }
        EXPECT_EQ(records.value(nomor),
                  QStringLiteral("%1|%2|%3|%3").arg(base).arg(base * 11 / 12).arg(base * 11 / 100))
            << nomor.toStdString();
        EXPECT_EQ(goods.value(nomor), lines.join(QLatin1Char(' '))) << nomor.toStdString();
    }
}

TEST(CoretaxName, TheNameOfferedCarriesThePeriod) {
    EXPECT_EQ(coretaxSuggestedName(invoices({"ST1"}, QDate(2026, 3, 31))), "faktur_pajak_2026-03.xml");
    CoretaxExport months = invoices({"ST1"}, QDate(2026, 1, 5));
    months.invoices.push_back(invoices({"ST2"}, QDate(2026, 3, 1)).invoices.front());
    EXPECT_EQ(coretaxSuggestedName(months), "faktur_pajak_2026-01_2026-03.xml");
}

}  // namespace
