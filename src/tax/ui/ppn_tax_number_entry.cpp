/*
 * Handles the tax-invoice number of PPN sales. It offers a dialog to type or clear one sale's
 * number, a question loop that ties return lines to the sale line they took back, and the reading
 * of the invoice list downloaded from Coretax. askSaleTaxNumber runs the return-line questions
 * before the dialog, so the dialog opens only once every such line of the sale is settled.
 * readCoretaxTaxNumberList reads the file, asks once about any cancellations found in it, and then
 * stores the numbers, passing on the sales of those cancellations as agreed.
 */
#include "tax/ui/ppn_tax_number_entry.h"

#include "platform/csv_import.h"
#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/reading_progress.h"
#include "platform/ui/tax_number_dialog.h"
#include "tax/ppn_tax_numbers.h"
#include "tax/sale_goods_kept.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

// The typed number is stored through setSaleTaxNumber from the callback, and its result is kept in
// m_stored. db is captured by reference, so the dialog must not outlive it.
SaleTaxNumberDialog::SaleTaxNumberDialog(Database& db, const QString& nomor, const QString& current, QWidget* parent)
    : TaxNumberDialog(
          "NoFakturPajak", QStringLiteral("Nomor Faktur Pajak"),
          QStringLiteral("Nomor Faktur Pajak penjualan %1 (17 angka dari Coretax;\n"
                         "kosongkan untuk menghapus):")
              .arg(nomor),
          {{"txtNoFakturPajak", QStringLiteral("Nomor Faktur Pajak"), current, QString(), 40,
            QStringLiteral("0000.0000.0000.0000.00000")}},
          [this, &db, nomor](const QStringList& typed) { m_stored = setSaleTaxNumber(db, nomor, typed.value(0)); },
          parent) {}

// Returns true only when every unlinked return line of the given sales has been tied to a sale
// line, or when there are none. Candidates are offered one at a time: Yes links the line and moves
// to the next return line, while No offers the next candidate. Cancel, a failing link, or a line
// whose candidates all got No returns false, and links made before that stay stored.
bool askReturnedSaleLinesOf(Database& db, const QStringList& sales) {
    std::vector<UnlinkedReturnLine> open;
    if (!guarded([&] { open = unlinkedReturnLines(db, sales); })) return false;
    for (const UnlinkedReturnLine& l : open) {
        bool named = false;
        for (size_t i = 0; i < l.candidates.size() && !named; ++i) {
            const Answer a = ask(QStringLiteral("Faktur penjualan %1 dibatalkan di Coretax; faktur penggantinya memuat "
                                                "barang yang tidak diretur.\n"
                                                "Retur %2 tidak mencatat baris penjualan yang diambil kembali, dan "
                                                "barang itu ada pada beberapa baris penjualan.\n\n"
                                                "Apakah baris retur ini mengambil kembali %3 penjualan %1?")
                                     .arg(l.sale, unlinkedReturnLineText(l), saleLineCandidateText(l.candidates[i])),
                                 QStringLiteral("Konfirmasi"), AskButtons::YesNoCancel);
            if (a == Answer::Cancel) return false;
            if (a == Answer::Yes) {
                if (!guarded([&] { linkReturnLine(db, l.id, l.candidates[i].id); })) return false;
                named = true;
            }
        }
        if (!named) {
            showMessage(QStringLiteral("Baris penjualan yang diambil kembali retur %1 belum dipilih. Tidak ada yang "
                                       "disimpan.")
                            .arg(unlinkedReturnLineText(l)),
                        QStringLiteral("Pesan"), MessageIcon::Warning);
            return false;
        }
    }
    return true;
}

std::optional<QString> askSaleTaxNumber(QWidget* parent, Database& db, const QString& nomor, const QString& current) {
    // The number given covers the goods kept: which line each return took back first.
    if (!askReturnedSaleLinesOf(db, {nomor})) return std::nullopt;
    SaleTaxNumberDialog dialog(db, nomor, current, parent);
    // A cancelled dialog gives no value; an accepted one gives what setSaleTaxNumber returned.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.stored();
}

bool readCoretaxTaxNumberList(QWidget* parent, Database& db) {
    const QString path = chooseExistingFile(parent, QStringLiteral("Baca Daftar Faktur Pajak Keluaran dari Coretax"),
                                            QString(), QStringLiteral("Daftar Coretax (*.xlsx *.csv);;Semua File (*)"));
    // An empty path means the file dialog was cancelled, so nothing is read.
    if (path.isEmpty()) return false;
    std::vector<WorkbookSheet> sheets;
    std::vector<CoretaxCancellation> cancels;
    {
        // The progress window's scope ends before any question is asked.
        ReadingProgress progress(parent);
        if (!guarded([&] {
                sheets = readSheetFile(path, progress.steps());
                cancels = coretaxListCancellations(db, sheets);
            }))
            return false;
    }
    // An invoice Coretax cancelled takes its number and its export marks off
    // the sale only at the clerk's word: the sale is then exported again.
    QStringList agreed;
    if (!cancels.empty()) {
        QStringList named;
        for (const CoretaxCancellation& c : cancels) {
            named << QStringLiteral("- ") + coretaxCancellationLine(c);
            // Collects the sale numbers of the cancellations, which are passed to the store only
            // if the clerk agrees.
            agreed << c.nomor;
        }
        if (!askDestructive(QStringLiteral("Faktur Pajak penjualan berikut dibatalkan di Coretax:\n\n%1\n\n"
                                           "Ya: nomor itu dicatat batal, dihapus dari penjualannya bersama "
                                           "tanda ekspor faktur itu; yang berlaku kemudian tertulis di "
                                           "sampingnya.\n"
                                           "Tidak: daftar tidak dibaca, tidak ada yang disimpan.")
                                .arg(named.join(QLatin1Char('\n'))),
                            QStringLiteral("Peringatan"), MessageIcon::Warning))
            return false;
    }
    TaxNumbersRead read;
    // Stores the numbers from the sheets together with the agreed cancellations. A failure here
    // stores nothing further and returns false.
    if (!guarded([&] { read = storeCoretaxTaxNumbers(db, sheets, agreed); })) return false;
    // Uses a warning icon when any number from the list was not taken, and an information icon
    // otherwise.
    showMessage(taxNumbersReadText(read), QStringLiteral("Pesan"),
                read.notTaken.isEmpty() ? MessageIcon::Information : MessageIcon::Warning);
    return true;
}

}  // namespace bx
