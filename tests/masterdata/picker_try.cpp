// A window to try the pickers by hand (keyboard, screenshots): the test
// callers of the screen tests on a database of your choice.
//
//   build/tests/picker_try build/bin/brantolex.db
// F2: item for the sale line, F3: customer for the sale, F4: customer for a
// receipt, F5: supplier for a payment.
#include "core/login_state.h"
#include "picker_callers.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QShortcut>

using namespace bx;
using namespace bx::test;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bx::QtMessageHandler messages;
    setMessageHandler(&messages);
    if (argc < 2) return 2;
    auto db = Database::open(QString::fromLocal8Bit(argv[1]));
    loginState().cashierMode = argc > 2;

    QWidget window;
    window.setWindowTitle(QStringLiteral("Picker try"));
    auto* layout = new QVBoxLayout(&window);
    auto* help = new QLabel(QStringLiteral("F2 barang (tjual)   F3 pelanggan (cmdpilih)   F4 pelanggan (cmdpilih2)   "
                                           "F5 pemasok (cmdpilih2)"),
                            &window);
    layout->addWidget(help);
    auto* sale = new SaleLineCaller(*db);
    layout->addWidget(sale);
    auto* customer = new QLabel(&window);
    layout->addWidget(customer);
    auto* receipt = new AllocationCaller(*db, PartyKind::Customer);
    layout->addWidget(receipt);
    auto* payment = new AllocationCaller(*db, PartyKind::Supplier);
    layout->addWidget(payment);
    Database& d = *db;
    new QShortcut(Qt::Key_F2, &window, [sale] { sale->askItem(sale->grid->row()); });
    new QShortcut(Qt::Key_F3, &window, [&d, customer] {
        showCustomerPicker(d, QStringLiteral("cmdpilih"), [&d, customer](const PickedParty& p) {
            const CreditView c = creditView(d, p.kode, clock::today());
            customer->setText(QStringLiteral("%1 | %2 | %3 | Limit %4 | Total %5 | Jt Tempo %6")
                                  .arg(p.kode, p.nama, p.nama_sales, formatStandard(p.batas_kredit),
                                       formatStandard(c.open), formatStandard(c.overdue)));
            return Pick::Done;
        });
    });
    new QShortcut(Qt::Key_F4, &window, [receipt] { receipt->ask(); });
    new QShortcut(Qt::Key_F5, &window, [payment] { payment->ask(); });
    window.resize(1000, 900);
    window.show();
    return app.exec();
}
