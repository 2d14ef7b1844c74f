#pragma once
// The tax office's numbers on the export screen: the small window asking for
// the number of one sale ("Nomor Faktur Pajak"), and the reading of the list
// of output tax invoices the clerk downloads from Coretax, chosen in the
// program's file dialog. The rules are the service's (tax/ppn_tax_numbers);
// the window is the tax numbers' window (platform/ui/tax_number_dialog).
#include "platform/ui/tax_number_dialog.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;

namespace bx {

class Database;

class SaleTaxNumberDialog : public TaxNumberDialog {
    Q_OBJECT
public:
    SaleTaxNumberDialog(Database& db, const QString& nomor, const QString& current, QWidget* parent = nullptr);
    // The number stored when "Simpan" took it (empty: cleared).
    const QString& stored() const { return m_stored; }

private:
    QString m_stored;
};

// Asks, for each return line of the sales among `sales` whose faktur
// Coretax cancelled and whose sale line the records cannot tell, which line
// of the sale it took back, line by line ("Ya", "Tidak", "Batal"), and
// keeps each answer (tax/sale_goods_kept.h). False when the clerk stopped
// or left a line unnamed (said).
bool askReturnedSaleLinesOf(Database& db, const QStringList& sales);

// Asks for the number of the sale `nomor` and stores it (the lines its
// returns took back asked first, askReturnedSaleLinesOf); the number stored
// (empty: cleared), nullopt when the clerk left without storing.
std::optional<QString> askSaleTaxNumber(QWidget* parent, Database& db, const QString& nomor, const QString& current);

// Asks for the downloaded list (.xlsx or .csv), stores its numbers and shows
// what landed and what did not; false when no file was read. Invoices the
// list says Coretax cancelled, on sales carrying those numbers or none yet,
// are named in one question first ("Tidak", the default, reads nothing).
bool readCoretaxTaxNumberList(QWidget* parent, Database& db);

}  // namespace bx
