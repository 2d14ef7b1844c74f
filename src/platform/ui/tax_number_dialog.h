#pragma once
// The small window asking for a tax office's number on one document: a
// prompt, the boxes asked (the number first, then what goes with it, each
// with its caption above it), "Simpan" and "Batal". "Simpan" hands what was
// typed to the document's store; a refusal is shown and the keys go back to
// the box it names (its caption), or to the first. The sale's tax invoice
// number (tax/ui/ppn_tax_number_entry) and the supplier's tax invoice of a
// purchase (purchases/ui/supplier_tax_invoice_entry) are asked by it.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLineEdit;

namespace bx {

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

    // Escape, "Batal" and the window's close button: where a box holds
    // something other than it was shown with, asks first (Enter "Tidak").
    void reject() override;

private:
    void simpan();

    std::vector<QLineEdit*> m_boxes;
    QStringList m_shown;  // each box's text as the window opened
    QStringList m_captions;
    std::function<void(const QStringList&)> m_store;
};

}  // namespace bx
