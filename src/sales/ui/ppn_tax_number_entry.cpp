#include "sales/ui/ppn_tax_number_entry.h"

#include "platform/errors.h"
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

TaxNumberDialog::TaxNumberDialog(const char* objectName, const QString& title, const QString& prompt,
                                 const std::vector<TaxNumberBox>& boxes, std::function<void(const QStringList&)> store,
                                 QWidget* parent)
    : QDialog(parent), m_store(std::move(store)) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(prompt, this));
    for (const TaxNumberBox& b : boxes) {
        if (boxes.size() > 1) layout->addWidget(new QLabel(b.caption, this));
        auto* e = new QLineEdit(b.text, this);
        e->setObjectName(QString::fromLatin1(b.objectName));
        e->setMaxLength(b.maxLength);
        e->setPlaceholderText(b.placeholder);
        if (!b.widest.isEmpty()) e->setMinimumWidth(e->fontMetrics().horizontalAdvance(b.widest) + 12);
        layout->addWidget(e);
        m_boxes.push_back(e);
        m_captions << b.caption;
    }
    auto* buttons = new QHBoxLayout;
    auto* simpan = new QPushButton(QStringLiteral("&Simpan"), this);
    simpan->setObjectName(QStringLiteral("cmdSimpan"));
    simpan->setDefault(true);
    auto* batal = new QPushButton(QStringLiteral("&Batal"), this);
    batal->setObjectName(QStringLiteral("cmdBatal"));
    batal->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(simpan);
    buttons->addWidget(batal);
    layout->addLayout(buttons);
    connect(simpan, &QPushButton::clicked, this, &TaxNumberDialog::simpan);
    connect(batal, &QPushButton::clicked, this, &QDialog::reject);
    m_boxes.front()->selectAll();
    m_boxes.front()->setFocus();
}

void TaxNumberDialog::simpan() {
    QStringList typed;
    for (QLineEdit* e : m_boxes) typed << e->text();
    bool named = false;
    const auto keysBack = [&](const QString& box) {
        for (int i = 0; i < m_captions.size(); ++i)
            if (m_captions[i] == box) {
                m_boxes[size_t(i)]->setFocus();
                m_boxes[size_t(i)]->selectAll();
                named = true;
            }
    };
    if (guarded([&] { m_store(typed); }, keysBack)) {
        accept();
        return;
    }
    // Refused: the keys stay in the box it names (or the number), its text
    // selected to be typed anew.
    if (!named) {
        m_boxes.front()->setFocus();
        m_boxes.front()->selectAll();
    }
}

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

std::optional<QString> askSaleTaxNumber(QWidget* parent, Database& db, const QString& nomor, const QString& current) {
    SaleTaxNumberDialog dialog(db, nomor, current, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.stored();
}

bool readCoretaxTaxNumberList(QWidget* parent, Database& db) {
    const QString path = chooseExistingFile(parent, QStringLiteral("Baca Daftar Faktur Pajak Keluaran dari Coretax"),
                                            QString(), QStringLiteral("Daftar Coretax (*.xlsx *.csv);;Semua File (*)"));
    if (path.isEmpty()) return false;
    TaxNumbersRead read;
    if (!guarded([&] { read = readCoretaxTaxNumbers(db, path); })) return false;
    showMessage(taxNumbersReadText(read), QStringLiteral("Pesan"),
                read.notTaken.isEmpty() ? MessageIcon::Information : MessageIcon::Warning);
    return true;
}

}  // namespace bx
