#pragma once
// The tax office's numbers on the export screen: the small window asking for
// the number of one sale ("Nomor Faktur Pajak"), and the reading of the list
// of output tax invoices the clerk downloads from Coretax, chosen in the
// program's file dialog. The rules are the service's (sales/ppn_tax_numbers).
//
// TaxNumberDialog is the window itself for any document: a prompt, the boxes
// asked (the number first, then what goes with it), "Simpan" and "Batal".
// "Simpan" hands what was typed to the document's store; a refusal is shown
// and the keys go back to the box it names (its caption), or to the first.
// The purchases' "Faktur Pajak Pemasok" window is one too
// (purchases/ui/supplier_tax_invoice_entry).
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;

namespace bx {

class Database;

struct TaxNumberBox {
    const char* objectName;
    QString caption;      // above the box; the name a refusal gives it
    QString text;         // shown at the start
    QString placeholder;  // the form, while the box is empty
    int maxLength = 40;
    QString widest;  // a text the box shows whole
};

class TaxNumberDialog : public QDialog {
    Q_OBJECT
public:
    // `store` gets the texts of the boxes in order; it throws the service's
    // refusal or returns normally once stored.
    TaxNumberDialog(const char* objectName, const QString& title, const QString& prompt,
                    const std::vector<TaxNumberBox>& boxes, std::function<void(const QStringList&)> store,
                    QWidget* parent = nullptr);
    QLineEdit* box(int i) const { return m_boxes.at(size_t(i)); }

private:
    void simpan();

    std::vector<QLineEdit*> m_boxes;
    QStringList m_captions;
    std::function<void(const QStringList&)> m_store;
};

class SaleTaxNumberDialog : public TaxNumberDialog {
    Q_OBJECT
public:
    SaleTaxNumberDialog(Database& db, const QString& nomor, const QString& current, QWidget* parent = nullptr);
    // The number stored when "Simpan" took it (empty: cleared).
    const QString& stored() const { return m_stored; }

private:
    QString m_stored;
};

// Asks for the number of the sale `nomor` and stores it; the number stored
// (empty: cleared), nullopt when the clerk left without storing.
std::optional<QString> askSaleTaxNumber(QWidget* parent, Database& db, const QString& nomor, const QString& current);

// Asks for the downloaded list (.xlsx or .csv), stores its numbers and shows
// what landed and what did not; false when no file was read.
bool readCoretaxTaxNumberList(QWidget* parent, Database& db);

}  // namespace bx
