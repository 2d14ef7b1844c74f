// A file the clerk asks for, written onto a real full disk (a small tmpfs
// filled to its last byte, support/filled_disk.h): each writer of the
// platform refuses it the one way (FileNotWritten: the file, "disk penuh",
// the folder and its disk), leaves nothing on that disk, and a file of that
// name already there stays byte for byte.
#include "support/filled_disk.h"
#include "platform/durable_files.h"
#include "platform/launch.h"
#include "platform/xlsx_export.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <functional>

using namespace bx;

namespace {

SheetExport smallList() {
    SheetExport s;
    s.title = QStringLiteral("DAFTAR BARANG");
    s.columns = {{QStringLiteral("Kode")}, {QStringLiteral("Harga"), CellType::Standard}};
    for (int i = 0; i < 200; ++i) s.rows.push_back({QStringLiteral("B%1").arg(i), 1000.0 + i});
    return s;
}

QString contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<none>");
}

}  // namespace

TEST(FullDiskFiles, EachWriterRefusesByNameAndLeavesNothingBehind) {
    const struct {
        const char* name;
        std::function<void(const QString&)> write;
    } writers[] = {
        {"file.txt", [](const QString& path) { writeFileWhole(path, QByteArray(200000, 'x')); }},
        {"daftar.xlsx", [](const QString& path) { writeXlsx(path, smallList()); }},
    };
    for (const auto& w : writers) {
        for (const bool there : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (there ? " over a file there" : " new"));
            const QString name = QString::fromLatin1(w.name);
            test::FilledDisk disk(there ? QList<QPair<QString, QByteArray>>{{name, "lama"}}
                                        : QList<QPair<QString, QByteArray>>{});
            if (!disk.ready()) GTEST_SKIP() << disk.why().toStdString();
            const QString path = disk.filePath(name);
            try {
                w.write(path);
                ADD_FAILURE() << "a file written onto a full disk passed for saved";
            } catch (const FileNotWritten& e) {
                // The folder is the disk's root, so it is named twice: as the folder and as the disk.
                EXPECT_EQ(e.text().toStdString(),
                          QStringLiteral("File \"%1\" tidak dapat ditulis: disk penuh, tidak ada ruang tersisa di "
                                         "disk tujuan\nFolder tujuan: %2 (disk %2).")
                              .arg(path, disk.folder())
                              .toStdString());
            }
            EXPECT_EQ(disk.leftOver(), there ? QStringList{name} : QStringList{});
            if (there) EXPECT_EQ(contentsOf(path).toStdString(), "lama");
        }
    }
}

// A list sent to the spreadsheet program while the user's cache disk is
// full: refused naming the disk, nothing opened, and no empty workbook left
// under the name the export had claimed.
TEST(FullDiskFiles, AnExportToTheSpreadsheetProgramLeavesNoEmptyWorkbook) {
    test::FilledDisk disk;
    if (!disk.ready()) GTEST_SKIP() << disk.why().toStdString();
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(disk.folder()));
    LaunchRecorder launches;
    try {
        exportToSpreadsheet(smallList(), QStringLiteral("daftar"));
        ADD_FAILURE() << "a workbook written onto a full disk was opened";
    } catch (const FileNotWritten& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("disk penuh, tidak ada ruang tersisa di disk tujuan\nFolder "
                                                     "tujuan: %1/brantolex/ekspor/run-")
                                          .arg(disk.folder())))
            << e.text().toStdString();
        EXPECT_TRUE(e.text().endsWith(QStringLiteral(" (disk %1).").arg(disk.folder()))) << e.text().toStdString();
    }
    EXPECT_TRUE(launches.opened().isEmpty());
    QDirIterator files(disk.folder(), {QStringLiteral("*.xlsx")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    EXPECT_FALSE(files.hasNext()) << "left: " << files.next().toStdString();
    qputenv("XDG_CACHE_HOME", cache);
}
