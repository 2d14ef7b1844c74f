#pragma once
// The open-item pickers of the returns: `Dpiutang` ("Daftar Piutang", the
// customer's open receivables, for the sales return) and `Dhutang` ("Daftar
// Hutang", the supplier's open payables, for the purchase return). One
// picker serves both; only the side, the caption, the hidden remark column
// and the refusal's wording differ.
//
// The grid `FlexGrid` lists the party's open items (number, rest in the
// "standard" format; date, reference and, on `Dhutang`, remark in columns of
// their own); the first item is chosen when the picker opens, and a click or
// the arrow keys choose another (`Text1` number, `Text2` date, `Text3` rest,
// `Text4` reference). "Pilih" (`cmdpilih`), Enter or a double click on the
// grid hand the chosen item back to the caller, unless its rest is below the
// return's rest as the caller has it now: then the three-line refusal shows
// and the picker stays open. "Keluar" closes it and hands back nothing. The
// picker writes nothing to the database.
//
//   showPayablePicker(db, kodePemasok, [this] { return restNow(); },
//                     [this](const ChosenOpenItem& item) { ... });
#include "receivables/open_items.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bx {

class Database;

// What the caller receives: number, date, rest and source document.
struct ChosenOpenItem {
    QString nomor;
    QString tanggal;
    double sisa = 0;
    QString noRef;
};

class OpenItemPicker : public QWidget {
    Q_OBJECT
public:
    using HandBack = std::function<void(const ChosenOpenItem&)>;
    using RestNow = std::function<double()>;

    OpenItemPicker(Database& db, OpenItemSide side, const QString& partyCode, RestNow returnRest, HandBack handBack,
                   QWidget* parent = nullptr);

    // "Pilih": the chosen item back to the caller and close, or the refusal.
    void choose();

    QTableWidget* grid() const { return m_grid; }
    // The chosen row (1 = the first item; 0 when the list is empty).
    int chosenRow() const { return m_chosen; }
    int itemCount() const { return static_cast<int>(m_items.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseRow(int row);

    OpenItemSide m_side;
    RestNow m_returnRest;
    HandBack m_handBack;
    std::vector<OpenBalance> m_items;
    int m_chosen = 0;
    QTableWidget* m_grid;  // FlexGrid
    QLineEdit* m_text1;    // number
    QLineEdit* m_text2;    // date
    QLineEdit* m_text3;    // rest
    QLineEdit* m_text4;    // reference
};

// Opens a picker for one request as a child window (not modal).
OpenItemPicker* showOpenItemPicker(Database& db, OpenItemSide side, const QString& partyCode,
                                   OpenItemPicker::RestNow returnRest, OpenItemPicker::HandBack handBack);

// `Dpiutang`: the customer's open receivables.
inline OpenItemPicker* showReceivablePicker(Database& db, const QString& kodePelanggan,
                                            OpenItemPicker::RestNow returnRest, OpenItemPicker::HandBack handBack) {
    return showOpenItemPicker(db, OpenItemSide::Receivable, kodePelanggan, std::move(returnRest), std::move(handBack));
}

// `Dhutang`: the supplier's open payables.
inline OpenItemPicker* showPayablePicker(Database& db, const QString& kodePemasok, OpenItemPicker::RestNow returnRest,
                                         OpenItemPicker::HandBack handBack) {
    return showOpenItemPicker(db, OpenItemSide::Payable, kodePemasok, std::move(returnRest), std::move(handBack));
}

}  // namespace bx
