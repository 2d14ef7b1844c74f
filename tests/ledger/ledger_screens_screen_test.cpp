// The ledger's menu items open their screens through the registry.
#include "core/ui/main_menu.h"
#include "core/ui/screen_registry.h"
#include "ledger/ui/ledger_screens.h"
#include "ledger_fixture.h"

#include <QWidget>

using namespace bx;
using namespace bx::test;

// Each caption is matched with its '&' mnemonic marker included, so it must equal the menu
// definition exactly. The screen named by the item must open under that same object name, and it
// is unregistered at the end of each pass.
TEST_F(LedgerTest, MenuItemsOfTheLedgerOpenTheirRegisteredScreens) {
    registerLedgerScreens(db());
    for (const char* caption :
         {"I&si Jurnal Baru", "&Perkiraan Penghubung", "&Daftar Perkiraan", "Daftar J&urnal", "Daftar Sa&ldo"}) {
        SCOPED_TRACE(caption);
        const MenuItemDef* item = nullptr;
        for (const MenuItemDef& def : mainMenuItems())
            if (QLatin1String(def.caption) == QLatin1String(caption)) item = &def;
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->screen, nullptr);
        QWidget* screen = openScreen(QLatin1String(item->screen));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), QLatin1String(item->screen));
        // Delete-on-close is cleared here, before the screen is deleted directly with delete.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        delete screen;
        unregisterScreen(QLatin1String(item->screen));
    }
}
