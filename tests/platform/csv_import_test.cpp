// A list saved as text read into a sheet as a spreadsheet program shows it:
// its separator ("," or ";") from the first line, quoted fields holding the
// separator, line breaks and doubled quotes, CR LF or LF, a byte-order mark
// dropped, text in the Windows code page; a file that is no text refused.
#include "platform/csv_import.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

using namespace bx;

namespace {

// The sheet's cells as "row,column=text" in order.
QStringList cellsOf(const WorkbookSheet& sheet) {
    QStringList out;
    for (const auto& [row, cells] : sheet.cells)
        for (const auto& [column, value] : cells)
            out << QStringLiteral("%1,%2=%3").arg(row).arg(column).arg(value.toString());
    return out;
}

TEST(CsvImport, FieldsAreSplitAsASpreadsheetProgramWritesThem) {
    struct Case {
        QByteArray file;
        QStringList cells;
    };
    const Case cases[] = {
        {"Referensi,Nomor\nST01,0400\n", {"1,1=Referensi", "1,2=Nomor", "2,1=ST01", "2,2=0400"}},
        // ";" where the first line holds more of it; "," is then part of a value.
        {"\xEF\xBB\xBFNama;Harga\r\n\"Toko Maju; CV\";1.250,50\r\n",
         {"1,1=Nama", "1,2=Harga", "2,1=Toko Maju; CV", "2,2=1.250,50"}},
        // A quoted field across a line break, with doubled quotes; an empty field is no cell.
        {"a,\"Teh \"\"Celup\"\"\nKotak\",,d", {"1,1=a", "1,2=Teh \"Celup\"\nKotak", "1,4=d"}},
        // Blank lines keep their row numbers; blanks inside a value stay.
        {"x\n\n  y  \n", {"1,1=x", "3,1=  y  "}},
        // Not UTF-8: the Windows code page's bytes read one by one.
        {"Caf\xE9,1\n", {QString::fromUtf8("1,1=Caf\u00e9"), "1,2=1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellsOf(readCsvBytes(c.file, QStringLiteral("daftar.csv"))), c.cells) << c.file.toStdString();
}

TEST(CsvImport, AFileThatIsNoTextOrAnOpenQuoteIsRefusedByName) {
    // An archive's first bytes, NULs among them (the literal's own NUL left out).
    static constexpr char kArchive[] = "PK\3\4\0\0binary";
    for (const QByteArray& file : {QByteArray(kArchive, sizeof kArchive - 1), QByteArray("a,\"tidak ditutup\n")}) {
        try {
            readCsvBytes(file, QStringLiteral("/tmp/daftar.csv"));
            ADD_FAILURE() << file.toStdString();
        } catch (const StorageError& e) {
            EXPECT_TRUE(e.text().startsWith("File /tmp/daftar.csv tidak dapat dibaca sebagai file CSV."))
                << e.text().toStdString();
        }
    }
}

// A list file that is gone (moved, or its name mistyped) is named as
// missing in Indonesian, whichever kind it was, never with the system's
// "No such file or directory".
TEST(CsvImport, AMissingFileIsNamedAsMissing) {
    for (const char* name : {"/tmp/tidak-ada/daftar.csv", "/tmp/tidak-ada/daftar.xlsx"}) {
        try {
            readSheetFile(QString::fromLatin1(name));
            ADD_FAILURE() << name;
        } catch (const StorageError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("File %1 tidak ditemukan: pilih lagi filenya.").arg(name));
            EXPECT_FALSE(e.sqlError().contains("No such file"));
        }
    }
}

}  // namespace
