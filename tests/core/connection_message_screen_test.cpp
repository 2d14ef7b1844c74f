// What the user reads when the connection to the server is lost during an
// action (or a wait for another workstation ran out): named also where the
// save put its own text in place of the cause, and only for the action it
// happened in; the driver's text is not shown.
#include "core/database.h"
#include "platform/errors.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

using namespace bx;

namespace {

const QString kLost = QStringLiteral("Hubungan ke server database terputus. Dokumen tidak tersimpan.");

TEST(ConnectionMessage, ALostConnectionIsNamedUnderTheSavesOwnTextOnlyInItsAction) {
    MessageRecorder messages;
    // A save that shows its own text for any storage failure.
    const auto update = [] {
        try {
            throw ConnectionLostError();
        } catch (const StorageError&) {
            throw RuleError(QStringLiteral("Proses update data tidak berhasil!"));
        }
    };
    EXPECT_FALSE(guarded(update));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Proses update data tidak berhasil!\n") + kLost))
        << messages.lastText().toStdString();

    // Shown as it is, not twice.
    EXPECT_FALSE(guarded([] { throw ConnectionLostError(); }));
    EXPECT_EQ(messages.lastText().count(kLost), 1);

    // The next action's own failure has nothing to do with it.
    EXPECT_FALSE(guarded([] { throw RuleError(QStringLiteral("Kode sudah ada")); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kode sudah ada"));

    // A wait for another workstation's write that ran out, the same way.
    EXPECT_FALSE(guarded([] {
        try {
            throw BusyError(QStringLiteral("canceling statement due to lock timeout"));
        } catch (const StorageError&) {
            throw RuleError(QStringLiteral("Proses update data tidak berhasil!"));
        }
    }));
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Proses update data tidak berhasil!\n"
                             "Database sedang dipakai workstation lain. Coba lagi sebentar lagi."));
}

}  // namespace
