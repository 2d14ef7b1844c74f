#pragma once
// The company record screen `perusahaan` ("Data Perusahaan"), opened from the
// menu and, in wizard mode, as the first step of the first-run wizard.
#include "core/ui/wizard_step.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace bx {

class Database;

class CompanyScreen : public QWidget, public WizardStep {
    Q_OBJECT
public:
    explicit CompanyScreen(Database& db, QWidget* parent = nullptr);

    // Wizard mode: "Lanjutkan Proses Setup" is shown (enabled by the first save),
    // "Keluar" is disabled and a save leaves the screen open.
    void setWizardMode(bool on);
    void enterWizardMode(std::function<void()> continued) override;

signals:
    // The screen closed in wizard mode ("Lanjutkan Proses Setup" or otherwise):
    // the checklist shows the company step "sudah".
    void setupContinued();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void save();
    void lockCode(bool locked);

    Database& m_db;
    QLineEdit* m_kode;        // txtkode
    QLineEdit* m_nama;        // txtnama
    QLineEdit* m_alamat;      // txtalamat
    QLineEdit* m_telepon;     // txttelepon
    QLineEdit* m_fax;         // txtfax
    QLineEdit* m_npwp;        // txtnpwp
    QLineEdit* m_nitku;       // txtnitku
    QComboBox* m_jenisWp;     // cmbjeniswp: the kind of taxpayer
    QLineEdit* m_tahunPph;    // txttahunpph: the first year under the final income tax
    QPushButton* m_save;      // Command1
    QPushButton* m_close;     // Command2
    QPushButton* m_continue;  // Command4
};

}  // namespace bx
