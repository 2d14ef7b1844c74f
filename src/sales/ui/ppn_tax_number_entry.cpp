/*
 * Provides the small window that stores the Coretax tax invoice number of one sale, and the
 * reading of a downloaded Coretax list of output invoices. The window hands the typed text to
 * setSaleTaxNumber inside guarded. It closes as accepted only when that call succeeds, and
 * askSaleTaxNumber turns the result into the stored number or nullopt. The list reader chooses a
 * file, reads its sheets and finds the cancellations first. Nothing is stored unless the clerk
 * agrees to those cancellations.
 */
#include "sales/ui/ppn_tax_number_entry.h"

#include "platform/csv_import.h"
#include "platform/messages.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "sales/ppn_tax_numbers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

SaleTaxNumberDialog::SaleTaxNumberDialog(Database& db, const QString& nomor, const QString& current, QWidget* parent)
    : QDialog(parent), m_db(db), m_nomor(nomor) {
    setObjectName(QStringLiteral("NoFakturPajak"));
    setWindowTitle(QStringLiteral("Nomor Faktur Pajak"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Nomor Faktur Pajak penjualan %1 (17 angka dari Coretax;\n"
                                                "kosongkan untuk menghapus):")
                                     .arg(nomor),
                                 this));
    // Starts with the sale's current number; the 40-character limit leaves room for separators
    // beyond the 17 digits.
    m_number = new QLineEdit(current, this);
    m_number->setObjectName(QStringLiteral("txtNoFakturPajak"));
    m_number->setMaxLength(40);
    // Sized on a dotted sample number, so a number typed with separators shows whole.
    m_number->setMinimumWidth(m_number->fontMetrics().horizontalAdvance(QStringLiteral("0000.0000.0000.0000.00000")));
    layout->addWidget(m_number);
    auto* buttons = new QHBoxLayout;
    auto* simpan = new QPushButton(QStringLiteral("&Simpan"), this);
    simpan->setObjectName(QStringLiteral("cmdSimpan"));
    // "Simpan" is the default, so Enter saves; "Batal" does not take over Enter even when it has
    // focus.
    simpan->setDefault(true);
    auto* batal = new QPushButton(QStringLiteral("&Batal"), this);
    batal->setObjectName(QStringLiteral("cmdBatal"));
    batal->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(simpan);
    buttons->addWidget(batal);
    layout->addLayout(buttons);
    connect(simpan, &QPushButton::clicked, this, &SaleTaxNumberDialog::simpan);
    connect(batal, &QPushButton::clicked, this, &QDialog::reject);
    // The current number is selected, so typing replaces it.
    m_number->selectAll();
    m_number->setFocus();
}

void SaleTaxNumberDialog::simpan() {
    QString stored;
    // The value kept is the one setSaleTaxNumber returns, not the raw text; an empty result means
    // the number was cleared.
    if (guarded([&] { stored = setSaleTaxNumber(m_db, m_nomor, m_number->text()); })) {
        m_stored = stored;
        accept();
        return;
    }
    // Refused: the keys stay in the box, the number selected to be typed anew.
    m_number->setFocus();
    m_number->selectAll();
}

std::optional<QString> askSaleTaxNumber(QWidget* parent, Database& db, const QString& nomor, const QString& current) {
    SaleTaxNumberDialog dialog(db, nomor, current, parent);
    // Any close except a successful "Simpan" (Batal or the window's close) gives nullopt, unlike
    // an accepted empty number, which means cleared.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.stored();
}

bool readCoretaxTaxNumberList(QWidget* parent, Database& db) {
    const QString path = chooseExistingFile(parent, QStringLiteral("Baca Daftar Faktur Pajak Keluaran dari Coretax"),
                                            QString(), QStringLiteral("Daftar Coretax (*.xlsx *.csv);;Semua File (*)"));
    // A cancelled file dialog reads nothing and returns false.
    if (path.isEmpty()) return false;
    std::vector<WorkbookSheet> sheets;
    std::vector<CoretaxCancellation> cancels;
    // Reading the file and finding cancellations share one guarded call, so a failure in either
    // returns false before anything is stored.
    if (!guarded([&] {
            sheets = readSheetFile(path);
            cancels = coretaxListCancellations(db, sheets);
        }))
        return false;
    // An invoice Coretax cancelled takes its number and its export marks off
    // the sale only at the clerk's word: the sale is then exported again.
    QStringList agreed;
    if (!cancels.empty()) {
        QStringList named;
        for (const CoretaxCancellation& c : cancels) {
            named << QStringLiteral("- ") + coretaxCancellationText(c);
            // Every cancelled sale goes into `agreed`; the list is passed on only once the clerk
            // says yes, and answering no returns false with nothing stored.
            agreed << c.nomor;
        }
        if (!askDestructive(QStringLiteral("Faktur Pajak penjualan berikut dibatalkan di Coretax:\n\n%1\n\n"
                                           "Ya: Nomor Faktur Pajak dan tanda ekspornya dihapus, penjualannya "
                                           "kembali \"Belum diekspor\" untuk diekspor lagi.\n"
                                           "Tidak: daftar tidak dibaca, tidak ada yang disimpan.")
                                .arg(named.join(QLatin1Char('\n'))),
                            QStringLiteral("Peringatan"), MessageIcon::Warning))
            return false;
    }
    TaxNumbersRead read;
    // Without cancellations, `agreed` is empty and only the list's numbers are stored.
    if (!guarded([&] { read = storeCoretaxTaxNumbers(db, sheets, agreed); })) return false;
    // A warning icon is used when any row of the list was not taken; otherwise an information
    // icon.
    showMessage(taxNumbersReadText(read), QStringLiteral("Pesan"),
                read.notTaken.isEmpty() ? MessageIcon::Information : MessageIcon::Warning);
    // True once the list is stored, even if some rows were not taken.
    return true;
}

}  // namespace bx
