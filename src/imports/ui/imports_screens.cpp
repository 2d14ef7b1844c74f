/*
 * Registers the two import screens by name; each opening builds a new screen with the captured
 * database, which must outlive these registrations, wrapped by typedDataGuarded.
 */
#include "imports/ui/imports_screens.h"

#include "core/ui/screen_registry.h"
#include "imports/ui/jretail.h"
#include "imports/ui/simple_client_main.h"
#include "platform/ui/close_guard.h"

namespace bx {

void registerImportsScreens(Database& db) {
    registerScreen(QStringLiteral("SimpleClientMain"), [&db] { return typedDataGuarded(new SimpleClientMain(db)); });
    registerScreen(QStringLiteral("JRetail"), [&db] { return typedDataGuarded(new JRetail(db)); });
}

}  // namespace bx
