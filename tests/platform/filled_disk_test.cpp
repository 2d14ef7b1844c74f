// A file the clerk asks for, written onto a real full disk (a small tmpfs
// filled to its last byte, support/filled_disk.h): each writer of the
// platform refuses it the one way (FileNotWritten: the file, "disk penuh",
// the folder and its disk), leaves nothing on that disk, and a file of that
// name already there stays byte for byte.
#include "support/filled_disk.h"
#include "platform/durable_files.h"
#include "platform/xlsx_export.h"

#include <gtest/gtest.h>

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
