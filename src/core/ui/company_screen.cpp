#include "core/ui/company_screen.h"

#include "core/company.h"
#include "core/ui/mdiform1.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

CompanyScreen::CompanyScreen(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("perusahaan"));
    setWindowTitle(QStringLiteral("Data Perusahaan"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Data Perusahaan"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QFormLayout(frame);
    auto box = [frame](const char* name) {
        auto* e = new QLineEdit(frame);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumWidth(320);
        return e;
    };
    m_kode = box("txtkode");
    m_nama = box("txtnama");
    m_alamat = box("txtalamat");
    m_telepon = box("txttelepon");
    m_fax = box("txtfax");
    m_npwp = box("txtnpwp");
    m_nitku = box("txtnitku");
    // Only a VAT-registered shop fills them; the NITKU left empty is the head office's.
    m_npwp->setPlaceholderText(QStringLiteral("15 atau 16 angka, kosong bila tidak ada"));
    m_nitku->setPlaceholderText(QStringLiteral("22 angka; kosong: NPWP 16 angka + 000000"));
    form->addRow(QStringLiteral("Kode"), m_kode);
    form->addRow(QStringLiteral("Nama Usaha"), m_nama);
    form->addRow(QStringLiteral("Alamat"), m_alamat);
    form->addRow(QStringLiteral("Telepon"), m_telepon);
    form->addRow(QStringLiteral("Fax."), m_fax);
    form->addRow(QStringLiteral("NPWP"), m_npwp);
    form->addRow(QStringLiteral("NITKU"), m_nitku);
    // The small business's final income tax: the kind of taxpayer and the
    // first tax year under it (both may stay empty).
    m_jenisWp = new QComboBox(frame);
    m_jenisWp->setObjectName(QStringLiteral("cmbjeniswp"));
    m_jenisWp->addItem(QStringLiteral("-"), QString());
    for (const TaxpayerKind& kind : kTaxpayerKinds)
        m_jenisWp->addItem(QString::fromUtf8(kind.caption), QString::fromLatin1(kind.code));
    m_tahunPph = box("txttahunpph");
    makeNumberBox(m_tahunPph, NumberKind::Whole);
    m_tahunPph->setPlaceholderText(QStringLiteral("tahun pajak pertama, kosong bila tidak ada"));
    form->addRow(QStringLiteral("Jenis Wajib Pajak"), m_jenisWp);
    form->addRow(QStringLiteral("Tahun Awal PPh Final"), m_tahunPph);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    m_continue = new QPushButton(QStringLiteral("&Lanjutkan Proses Setup"), this);
    m_continue->setObjectName(QStringLiteral("Command4"));
    m_continue->hide();
    m_continue->setEnabled(false);
    m_save = new QPushButton(QStringLiteral("&Simpan"), this);
    m_save->setObjectName(QStringLiteral("Command1"));
    m_close = new QPushButton(QStringLiteral("&Keluar"), this);
    m_close->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(m_continue);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &CompanyScreen::save);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_continue, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);

    guarded([&] {
        auto record = loadCompany(m_db);
        if (record) {
            m_kode->setText(record->kode);
            m_nama->setText(record->nama);
            m_alamat->setText(record->alamat);
            m_telepon->setText(record->telepon);
            m_fax->setText(record->fax);
            m_npwp->setText(record->npwp);
            m_nitku->setText(record->nitku);
            m_jenisWp->setCurrentIndex(std::max(0, m_jenisWp->findData(record->jenisWp)));
            if (record->tahunPphFinal != 0) m_tahunPph->setText(QString::number(record->tahunPphFinal));
        }
        lockCode(record.has_value());
    });
    // The screen opens on the first box the user can type in.
    (m_kode->isReadOnly() ? m_nama : m_kode)->setFocus();
}

void CompanyScreen::lockCode(bool locked) {
    // The code is typed once, when the row is created; a locked code is
    // passed over by the keyboard.
    m_kode->setReadOnly(locked);
    m_kode->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
    // A locked code looks locked, so nobody tries to type in it.
    m_kode->setStyleSheet(locked ? QStringLiteral("QLineEdit { background: palette(window); }") : QString());
}

void CompanyScreen::setWizardMode(bool on) {
    m_continue->setVisible(on);
    // "Keluar" (and Escape) stay a way out of the wizard's step: closing it
    // ends the wizard as any step's closing does.
}

void CompanyScreen::enterWizardMode(std::function<void()> continued) {
    setWizardMode(true);
    connect(this, &CompanyScreen::setupContinued, this, [continued = std::move(continued)] {
        if (continued) continued();
    });
}

void CompanyScreen::save() {
    const CompanyRecord typed{m_kode->text(),
                              m_nama->text(),
                              m_alamat->text(),
                              m_telepon->text(),
                              m_fax->text(),
                              m_npwp->text(),
                              m_nitku->text(),
                              m_jenisWp->currentData().toString(),
                              m_tahunPph->text().trimmed().toInt()};
    CompanyRecord saved;
    if (!guarded([&] { saved = saveCompany(m_db, typed); },
                 keysToRefusedBox({{QStringLiteral("NPWP"), m_npwp},
                                   {QStringLiteral("NITKU"), m_nitku},
                                   {QStringLiteral("Tahun Awal PPh Final"), m_tahunPph},
                                   {QStringLiteral("Jenis Wajib Pajak"), m_jenisWp}})))
        return;
    m_kode->setText(saved.kode);
    m_npwp->setText(saved.npwp);
    m_nitku->setText(saved.nitku);
    lockCode(true);
    markTypedClean(this);  // stored: closing drops nothing
    if (MDIForm1* main = MDIForm1::current()) main->setWindowTitle(saved.nama);
    m_save->setEnabled(false);
    if (!m_continue->isHidden()) {
        // The wizard's next step is one Enter away.
        m_continue->setEnabled(true);
        m_continue->setFocus();
    }
    if (m_continue->isHidden()) close();
}

void CompanyScreen::closeEvent(QCloseEvent* event) {
    // Closing a step screen while the first-run wizard runs ends the wizard.
    wizardStepClosed(m_db, false);
    // In wizard mode the checklist marks the company step done however the screen closes.
    if (!m_continue->isHidden()) emit setupContinued();
    QWidget::closeEvent(event);
}

}  // namespace bx
