#pragma once
// The customer picker "Pilih Pelanggan" (Dpelanggan2) and the supplier picker
// "Pilih Pemasok" (DPemasok2): the active records by code, searchable by code
// or name, from which one is handed back to the caller that asked.
//
//   showCustomerPicker(db, "cmdpilih", [self](const PickedParty& p) {
//       if (!self) return Pick::Done;
//       const CreditView credit = creditView(self->db, p.kode, clock::today());
//       ... write p.kode, p.nama, p.nama_sales, p.batas_kredit and the totals ...
//       return Pick::Done;
//   });
//
// The record is read again at the pick; one deleted or made inactive
// meanwhile is not handed back (a message says so, the picker stays open).
#include "masterdata/parties.h"
#include "masterdata/ui/master_picker.h"

#include <functional>

namespace bx {

class PartyPicker : public MasterPicker {
    Q_OBJECT
public:
    using HandBack = std::function<Pick(const PickedParty&)>;

    // Binds this showing to one caller under the pick button `button`.
    bool bind(const QString& button, HandBack handBack);
    PartyKind kind() const { return m_kind; }

    // Headings and widths of the list.
    void tampil2();

    PickerListModel::PageReader reader(By by, const QString& text) override;

protected:
    PartyPicker(Database& db, PartyKind kind, Spec spec, QWidget* parent);
    bool handOver(const PickerListModel::Row& row) override;
    void showChosen(const PickerListModel::Row* row) override;

private:
    PartyKind m_kind;
    QLineEdit* m_sales;  // Text4 (customers only)
    HandBack m_handBack;
};

class Dpelanggan2 : public PartyPicker {
    Q_OBJECT
public:
    explicit Dpelanggan2(Database& db, QWidget* parent = nullptr);
    static const QStringList& pickButtonNames();
    static const QStringList& enterOrder();
};

class DPemasok2 : public PartyPicker {
    Q_OBJECT
public:
    explicit DPemasok2(Database& db, QWidget* parent = nullptr);
    static const QStringList& pickButtonNames();
    static const QStringList& enterOrder();
};

// Open a fresh picker for one request and show it (not modal).
Dpelanggan2* showCustomerPicker(Database& db, const QString& button, PartyPicker::HandBack handBack);
DPemasok2* showSupplierPicker(Database& db, const QString& button, PartyPicker::HandBack handBack);

// Enter or Tab in a document's party code box: the code typed is looked up.
// A party found goes to `take`; any other code, or Enter on an empty box,
// opens the picker (`pick`). False only for Tab on an empty box, which the
// caller passes on; a failed lookup has said why and keeps the key.
bool lookUpTypedParty(Database& db, PartyKind kind, const QString& typed, bool viaEnter,
                      const std::function<void(const PickedParty&)>& take, const std::function<void()>& pick);

// A document's party code box fills what stands beside it however its
// typing finishes (fillsWhenFinished, platform/ui/typed_code.h): a code typed
// that names an active party goes to `take`, which shows it (false: it
// refused it and said why); an empty code clears `name`; any other code is
// refused naming `caption`.
void partyFillsWhenFinished(Database& db, PartyKind kind, QLineEdit* code, QLineEdit* name, const QString& caption,
                            std::function<bool(const PickedParty&)> take);

}  // namespace bx
