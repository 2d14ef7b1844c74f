#pragma once
// The adjustment account chooser `Ppenyesuaian` "Pilih Perkiraan": the
// account a stock adjustment posts a loss to (an expense or cost-of-goods
// account, `isi_data`) or a gain to (a revenue or cost-of-goods account,
// `isi_data2`), detail accounts by number. It opens on no account: the
// arrows or a click choose one, and the pick buttons wait for that choice.
//
// Every showing serves one request of one caller: the caller binds its
// hand-back under the name of its pick button (`cmdpilih` the re-stock,
// `cmdpilih2` the stock taking's gain account, `cmdpilih3` its loss
// account), which becomes the one visible pick button. A second request gets
// a chooser of its own. With an empty list the pick buttons are disabled.
//
//   showAdjustmentChooser(db, AdjustmentSide::Gain, "cmdpilih2",
//                         [this](const PickAccount& a) { ... a.perkiraan, a.deskripsi ... });
#include "ledger/account_list.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace bx {

class Database;

enum class AdjustmentSide { Loss, Gain };

class Ppenyesuaian : public QWidget {
    Q_OBJECT
public:
    using HandBack = std::function<void(const PickAccount&)>;

    explicit Ppenyesuaian(Database& db, QWidget* parent = nullptr);

    // The loss side's accounts (BIAYA or HPP) and the gain side's
    // (PENDAPATAN or HPP); each shows its own caption and hides the other.
    void isi_data();
    void isi_data2();

    // Binds this showing to one caller (see above). False, nothing changed,
    // when it already serves one or `button` is no pick button.
    bool bind(const QString& button, HandBack handBack);
    // What a pick button does: hands Text1 and Text2 to the caller and
    // closes; nothing while no account is chosen.
    void choose();

    QTreeWidget* list() const { return m_list; }
    PickAccount chosen() const;
    static const QStringList& pickButtonNames();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(AccountFilter filter, bool gain);
    void takeRow();
    QTreeWidgetItem* selectedRow() const;

    Database& m_db;
    QLabel* m_loss;       // Label1
    QLabel* m_gain;       // Label2
    QTreeWidget* m_list;  // ListView1
    QLineEdit* m_number;  // Text1
    QLineEdit* m_name;    // Text2
    QLineEdit* m_total;   // Text3, the re-stock's
    QCheckBox* m_gudang;  // Check1, the re-stock's
    HandBack m_handBack;
};

// Opens a fresh chooser for one request: fills the list of `side`, binds
// `button` to `handBack` and shows it as a child window (not modal).
Ppenyesuaian* showAdjustmentChooser(Database& db, AdjustmentSide side, const QString& button,
                                    Ppenyesuaian::HandBack handBack);

}  // namespace bx
