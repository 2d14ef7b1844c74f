// The sale frame's side of delivering a sales order: the frame filled by the
// order list's pick, the order-remainder check of a line, and "Cek Jmlh Stok".
#include "masterdata/parties.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/line_grid_units.h"
#include "platform/ui/message_box.h"
#include "sales/sale_delivery.h"
#include "sales/ui/tpenjualan.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace bx {

void Tpenjualan::resetDelivery() {
    m_orderLines.clear();
    m_shortageAccepted = false;
}

qint64 Tpenjualan::orderLineIdOf(int line) const {
    for (auto it = m_orderLines.cbegin(); it != m_orderLines.cend(); ++it)
        if (m_grid->lineOf(it.key()) == line) return it.value();
    return 0;
}

bool Tpenjualan::fillFromOrder(const OrderForDelivery& order) {
    if (m_request != 0) return false;  // a line waits for its approval
    // The frame shown goes for the order's lines: what it holds unsaved is asked about first.
    if (!mayReplaceShown()) return false;
    // A delivery is a sale of its own: the sale frame, type "Dari Order".
    if (!m_frame1->isVisible() || m_combo1->currentText() != QLatin1String("Transaksi Penjualan"))
        switchFrame(QStringLiteral("Transaksi Penjualan"));
    if (!m_saved.isEmpty()) clear();  // the sale saved last stays behind: a new number, "Simpan" again
    if (saleType() != SaleType::FromOrder) selectSaleType(SaleType::FromOrder, false);

    // The lines of an order picked before go with its boxes.
    m_grid->clearLines();
    m_approvals.clear();
    m_orderLines.clear();
    for (QLineEdit* e : {m_kode, m_nama, m_ket, m_tkode, m_tnama, m_jumlah, m_unit, m_jual}) e->clear();
    m_totals = {};
    m_orderNo->setText(order.noSo);
    m_nama->setText(order.namaPelanggan);
    m_kode->setText(order.kodePelanggan);
    m_sales->setText(order.sales);  // the sale counts for the order's salesman
    m_ket->setText(order.keterangan);
    // The customer's credit, as picking the customer shows it (not the last one's, nor 0).
    guarded([&] {
        const CreditView credit = creditView(m_db, order.kodePelanggan, clock::today());
        m_limit->setText(formatStandard(credit.limit));
        m_open->setText(formatStandard(credit.open));
        m_overdue->setText(formatStandard(credit.overdue));
        m_terms = partyTerms(m_db, PartyKind::Customer, order.kodePelanggan);
    });
    showDueByTerms();

    // Each line offers what is still to deliver, in the unit of that rest.
    for (const OrderLine& l : order.lines) {
        const int line = m_grid->row();
        // The total of the price as shown (an order price kept per small unit
        // may carry more than two decimals).
        m_grid->setCell(line, ColTotal, formatStandard(l.sisa * roundMoney(l.harga)));
        m_grid->setCell(line, ColAsli, formatStandard(l.harga));
        m_tkode->setText(l.kode);
        m_tnama->setText(l.nama);
        m_jumlah->setText(formatQuantity(l.sisa));
        m_unit->setText(l.satuan3);
        m_jual->setText(formatStandard(l.harga));
        m_orderLines.insert(m_grid->lineKey(line), l.id);
        m_grid->commitLine();
    }
    for (int line = 1; line <= m_grid->rowCount(); ++line) m_grid->setCell(line, ColNo, QString::number(line));

    // Totals by the frame's own rule: goods, the order's freight less what
    // earlier deliveries billed of it, VAT from its percentage; the advance
    // is the chain's, what earlier deliveries used taken off.
    m_totals.uangMuka = order.advance;
    m_totals.bayar = 0;
    htotal();
    setFreight(m_totals, order.biayaKirim);
    m_totals.biayaTypedOn.reset();  // the order's figure, not one typed against these goods
    showTotals();

    // The lines are taken as the order gives them: the editors hide until a
    // line is clicked; the stock can be checked before the save.
    m_grid->setRow(1);
    for (int c = ColKode; c <= ColAsli; ++c)
        if (QLineEdit* e = m_grid->editor(c)) e->setVisible(false);
    m_units->hideList();
    m_cekJumlah->setVisible(true);
    m_shortageAccepted = false;
    for (QLineEdit* e : {m_orderNo, m_ket, m_nama, m_sales}) e->setCursorPosition(0);  // their start shows
    m_cekJumlah->setFocus();                                                           // the next step: the stock
    return true;
}

bool Tpenjualan::cekorder() {
    const int line = m_grid->row();
    SaleOrderQuantityCheck check;
    try {
        check = checkSaleOrderQuantity(m_db, m_orderNo->text(), orderLineIdOf(line), m_tkode->text(),
                                       parseTypedOr(m_jumlah->text(), 0), m_unit->text());
    } catch (const std::exception&) {
        showMessage(delivery_message::CheckFailed);
        return false;
    }
    if (!check.found) {
        showMessage(QStringLiteral("Barang %1 tidak ada dalam order %2 !")
                        .arg(m_tkode->text().trimmed(), m_orderNo->text().trimmed()),
                    pesan());
        m_tkode->setFocus();
        m_tkode->selectAll();
        return false;
    }
    // The goods of an order go at the order's price, in whatever unit the
    // line takes them (never the price list's price of today).
    // The order's price for the unit is the line's price before discounts too.
    auto price = [&](double harga, bool ruled = true) {
        if (ruled) {
            m_grid->priceLine(line, harga);
            m_chain->clear();
        }
        m_jual->setText(formatStandard(harga));
        m_grid->setCell(line, ColHarga, formatStandard(harga));
        m_grid->setCell(line, ColTotal,
                        formatStandard(parseTypedOr(m_jumlah->text(), 0) * parseTypedOr(m_jual->text(), 0)));
        htotal();
    };
    if (check.exceeded) {
        showMessage(delivery_message::OverRemainder, pesan());
        m_jumlah->setText(formatQuantity(check.sisa));
        m_unit->setText(check.satuan3);
        price(check.harga);
        m_jumlah->setFocus();
        m_jumlah->selectAll();
        return false;
    }
    if (check.hargaAsked) {
        // A price the clerk typed stays while the line keeps its item and unit.
        if (m_grid->priceOpen(line))
            price(*check.hargaAsked);
        else
            price(parseTypedOr(m_jual->text(), 0), false);
    } else {
        tunit();
        htotal();
    }
    return true;
}

void Tpenjualan::cekJumlahStok() {
    // Whatever the check said, the keys come back to this screen after its
    // messages: to the button while it stays, to "Simpan" once it has gone
    // (a hidden button would hand the focus on to the main toolbar).
    struct BackToScreen {
        Tpenjualan* screen;
        ~BackToScreen() {
            QWidget* next = screen->m_cekJumlah->isVisibleTo(screen) ? screen->m_cekJumlah : screen->m_simpan;
            next->setFocus(Qt::OtherFocusReason);
        }
    } back{this};
    std::vector<StockLine> stock;
    for (const SaleGridLine& l : lines()) stock.push_back({l.kode, l.nama, l.jumlah, l.satuan});
    std::vector<StockNeed> needs;
    try {
        needs = stockNeeds(m_db, stock);
    } catch (const std::exception&) {
        showMessage(delivery_message::CheckFailed);
        return;
    }
    // Lines of one item are added up first, so two lines that each fit but
    // together do not are caught; "enough" is said only when nothing is short.
    bool shortage = false;
    for (size_t i = 0; i < needs.size(); ++i) {
        if (!needs[i].shortage()) continue;
        shortage = true;
        showMessage(delivery_message::stockShort(needs[i].nama));
        if (i + 1 == needs.size() || ask(delivery_message::GoOn, QStringLiteral("Konfirmasi"), AskButtons::YesNo,
                                         MessageIcon::Question) != Answer::Yes) {
            showMessage(delivery_message::StockFirst, pesan());
            return;
        }
        m_shortageAccepted = true;
    }
    if (shortage) return;
    showMessage(delivery_message::StockEnough);
    m_cekJumlah->setVisible(false);
}

}  // namespace bx
