#pragma once
// The item picker "Pilih Barang": the active items by name, searchable by code
// or name, from which one item is handed back to the caller that asked.
//
//   QPointer<Tpenjualan> self(this);
//   const quint64 line = grid->lineKey(grid->row());   // the caller's own line
//   showItemPicker(db, "tjual", [self, line](const PickedItem& item) {
//       if (!self) return Pick::Done;
//       ... write item.kode, item.nama, units, itemPrice(item, option) into line ...
//       return Pick::Done;
//   });
//
// The item is read again at the pick: one deleted or made inactive meanwhile
// is not handed back (a message says so, the picker stays open). The columns
// follow the login's cashier flag: warehouse, shop window and total in the
// shop-window mode, one quantity otherwise.
#include "masterdata/items.h"
#include "masterdata/ui/master_picker.h"

#include <functional>

namespace bx {

class Dbarang3 : public MasterPicker {
    Q_OBJECT
public:
    using HandBack = std::function<Pick(const PickedItem&)>;

    explicit Dbarang3(Database& db, QWidget* parent = nullptr);

    // Headings and widths for the mode of the login state.
    void tampil();

    // Binds this showing to one caller under the pick button `button`.
    bool bind(const QString& button, HandBack handBack);

    PickerListModel::PageReader reader(By by, const QString& text) override;

    static const QStringList& pickButtonNames();
    static const QStringList& enterOrder();

protected:
    bool handOver(const PickerListModel::Row& row) override;
    void showChosen(const PickerListModel::Row* row) override;

private:
    HandBack m_handBack;
};

// Opens a fresh picker for one request and shows it (not modal). `showNew`
// shows "Isi Baru" (the purchase uses, job completion, the material estimate).
Dbarang3* showItemPicker(Database& db, const QString& button, Dbarang3::HandBack handBack, bool showNew = false);

}  // namespace bx
