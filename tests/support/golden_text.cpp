/*
 * Compares a text with its golden file under the source tree, or writes that file anew when the
 * environment asks for it.
 */
#include "support/golden_text.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bx::test {

void expectGoldenText(const QString& path, const QString& actual) {
    QFile golden(QDir(QStringLiteral(BX_SOURCE_DIR)).filePath(path));
    // An unset or non-numeric variable reads as 0, so only exactly 1 rewrites.
    if (qEnvironmentVariableIntValue("BX_UPDATE_GOLDEN") == 1) {
        // A new golden may need its folder made first.
        QDir().mkpath(QFileInfo(golden).absolutePath());
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate)) << golden.fileName().toStdString();
        golden.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(actual.toStdString(), QString::fromUtf8(golden.readAll()).toStdString()) << path.toStdString();
}

}  // namespace bx::test
