/*
 * Registers, under each inventory report code, a handler that reads its parameters from the screen
 * it is given and shows the print it gets back. The inventory_ui helpers find the remark choice,
 * the dates and the option buttons on a screen by object name. TallyProgressBar drives the
 * screen's progress bar P1 through a callback that long tallies call. b1, b3, b5, b7 and b14
 * ignore the screen, while the others look up child widgets by name, so those widgets must exist
 * on the screen passed in. Every handler ends in showInventoryPrint, which hands the print's
 * layout, rows and caption to showReport.
 */
#include "reportdefs/ui/inventory_actions.h"

#include "core/login_state.h"
#include "platform/clock.h"
#include "reportdefs/inventory_reports.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reports/ui/report_actions.h"
#include "reports/ui/show_report.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

namespace bx {
namespace inventory_ui {

// The caption is Combo1's shown text and the code is its item data. The value comes from the first
// of Combo2, Combo3 and Combo4 that exists and is not hidden, and it stays default when none is
// shown. Combo1 is used without a check, so the screen must carry it.
reportdefs::InventoryRemark remarkOf(QWidget* screen) {
    auto* captions = screen->findChild<QComboBox*>(QStringLiteral("Combo1"));
    reportdefs::InventoryRemark remark;
    remark.caption = captions->currentText();
    remark.code = captions->currentData().toString();
    for (const char* name : {"Combo2", "Combo3", "Combo4"}) {
        auto* values = screen->findChild<QComboBox*>(QLatin1String(name));
        if (values && !values->isHidden()) {
            remark.value = values->currentText();
            break;
        }
    }
    return remark;
}

QDate dateOf(QWidget* screen, const char* box) {
    // The cast is not checked, so the screen must be a ReportScreen.
    return qobject_cast<ReportScreen*>(screen)->dateOf(QLatin1String(box));
}

bool checked(QWidget* screen, const char* name) {
    auto* option = screen->findChild<QRadioButton*>(QLatin1String(name));
    // A missing button counts as unchecked, so a screen without that option falls through to the
    // caller's default choice.
    return option && option->isChecked();
}

// P1 is looked up once. With a null screen or no P1 the member holds null, and every later step,
// the callback included, does nothing.
TallyProgressBar::TallyProgressBar(QWidget* screen)
    : m_bar(screen ? screen->findChild<QProgressBar*>(QStringLiteral("P1")) : nullptr) {
    if (!m_bar) return;
    // The bar starts at zero so that it shows no leftover value from an earlier tally.
    m_bar->setValue(0);
    m_bar->show();
}

// The bar is hidden when the scope ends, and also when the tally throws, since the destructor runs
// during unwinding.
TallyProgressBar::~TallyProgressBar() {
    if (m_bar) m_bar->hide();
}

// The lambda copies the raw pointer, so it may only be called while the widget lives. The maximum
// is set again on each call, so a total that changes is followed; done 30 of total 120 fills a
// quarter of the bar.
reports::TallyProgress TallyProgressBar::callback() const {
    return [bar = m_bar](int done, int total) {
        if (!bar) return;
        bar->setMaximum(total);
        bar->setValue(done);
        // Repaints the bar during a long tally while key and mouse input stays queued, so no other
        // button can run until the tally ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

}  // namespace inventory_ui

namespace {

// Takes the print by value so its rows can be moved into showReport.
void showInventoryPrint(reportdefs::InventoryPrint print) {
    reports::showReport(print.layout, std::move(print.rows), print.caption);
}

// b8: the screen's progress bar P1 shown while the tally runs.
void printRemarkBestSellers(Database& db, QWidget* screen) {
    const reportdefs::InventoryRemark remark = inventory_ui::remarkOf(screen);
    // The lambda, called at once, limits the bar's life to the tally, so P1 is hidden again before
    // the report window opens.
    reportdefs::InventoryPrint print = [&] {
        inventory_ui::TallyProgressBar bar(screen);
        return reportdefs::remarkBestSellersPrint(db, loginState().userId, remark,
                                                  inventory_ui::dateOf(screen, "Text4"),
                                                  inventory_ui::dateOf(screen, "Text5"), bar.callback());
    }();
    showInventoryPrint(std::move(print));
}

}  // namespace

void registerInventoryActions(Database& db) {
    using namespace reportdefs;
    // b1, b3 and b5 take no parameters from the screen.
    reports::registerReportAction(QStringLiteral("b1"), [&db](QWidget*) { showInventoryPrint(itemListPrint(db)); });
    reports::registerReportAction(QStringLiteral("b3"), [&db](QWidget*) { showInventoryPrint(stockValuePrint(db)); });
    reports::registerReportAction(QStringLiteral("b5"),
                                  [&db](QWidget*) { showInventoryPrint(stockValueByGroupPrint(db)); });
    // The plain minimum-stock and stock-taking lists run for today's date. b17 and b20 call the
    // same functions with a remark added.
    reports::registerReportAction(QStringLiteral("b7"),
                                  [&db](QWidget*) { showInventoryPrint(minimumStockPrint(db, clock::today())); });
    reports::registerReportAction(QStringLiteral("b14"),
                                  [&db](QWidget*) { showInventoryPrint(stockTakingSheetPrint(db, clock::today())); });
    // The txtkode and txtnama boxes are read without a check, so this screen must carry both,
    // along with the range Text1 to Text2.
    reports::registerReportAction(QStringLiteral("b6"), [&db](QWidget* screen) {
        showInventoryPrint(itemCardPrint(db, screen->findChild<QLineEdit*>(QStringLiteral("txtkode"))->text(),
                                         screen->findChild<QLineEdit*>(QStringLiteral("txtnama"))->text(),
                                         inventory_ui::dateOf(screen, "Text1"), inventory_ui::dateOf(screen, "Text2")));
    });
    reports::registerReportAction(QStringLiteral("b8"), [&db](QWidget* screen) { printRemarkBestSellers(db, screen); });
    reports::registerReportAction(QStringLiteral("b15"), [&db](QWidget* screen) {
        showInventoryPrint(remarkStockValuePrint(db, inventory_ui::remarkOf(screen)));
    });
    reports::registerReportAction(QStringLiteral("b17"), [&db](QWidget* screen) {
        // Option3 is tested first, then Option2. With neither checked, both places are counted.
        const StockPlace place = inventory_ui::checked(screen, "Option3")   ? StockPlace::ShopWindow
                                 : inventory_ui::checked(screen, "Option2") ? StockPlace::Warehouse
                                                                            : StockPlace::Both;
        showInventoryPrint(minimumStockPrint(db, clock::today(), inventory_ui::remarkOf(screen), place));
    });
    reports::registerReportAction(QStringLiteral("b20"), [&db](QWidget* screen) {
        showInventoryPrint(stockTakingSheetPrint(db, clock::today(), inventory_ui::remarkOf(screen)));
    });
    // Builds one handler per kind of price: b9 passes true for purchase prices and b10 passes
    // false. Both read the text of Combo1 unchecked.
    const auto priceList = [&db](bool purchasePrices) {
        return [&db, purchasePrices](QWidget* screen) {
            showInventoryPrint(priceListPrint(
                db, screen->findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText(), purchasePrices));
        };
    };
    reports::registerReportAction(QStringLiteral("b9"), priceList(true));
    reports::registerReportAction(QStringLiteral("b10"), priceList(false));
    reports::registerReportAction(QStringLiteral("b13"), [&db](QWidget* screen) {
        // "Semua" first, then "Dari Gudang"; anything else is "Dari Etalase".
        const TransferDirection direction = inventory_ui::checked(screen, "Option3") ? TransferDirection::Both
                                            : inventory_ui::checked(screen, "Option4")
                                                ? TransferDirection::FromWarehouse
                                                : TransferDirection::FromShopWindow;
        showInventoryPrint(transfersPrint(db, inventory_ui::dateOf(screen, "Text1"),
                                          inventory_ui::dateOf(screen, "Text2"), direction));
    });
    // Restocks over the range Text1 to Text2, with no progress bar.
    reports::registerReportAction(QStringLiteral("b18"), [&db](QWidget* screen) {
        showInventoryPrint(
            restocksPrint(db, inventory_ui::dateOf(screen, "Text1"), inventory_ui::dateOf(screen, "Text2")));
    });
}

}  // namespace bx
