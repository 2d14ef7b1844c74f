#pragma once
// "Import Data Master": the template of items, customers and suppliers
// ("Buat Template") and the filled workbook read back ("Isi dari File"):
// every fault named by sheet, row and column before anything is written,
// then every row saved in one transaction. Long steps show their progress
// bar P1 with "Batal"; a stopped import writes nothing. Reached from the
// item list, the customer and supplier lists and the first-run wizard.
#include "core/ui/wizard_step.h"
#include "platform/ui/step_progress.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace bx {

class Database;

class ImportMaster : public QWidget, public WizardStep {
public:
    explicit ImportMaster(Database& db, QWidget* parent = nullptr);

    // The wizard is told when rows were saved (its steps are read again).
    void enterWizardMode(std::function<void()> continued) override;

    void writeTemplate();
    // Reads, checks and saves the workbook at `path`.
    void importFile(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Database& m_db;
    QLabel* m_state;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    QPushButton* m_template;
    QPushButton* m_fromFile;
    QPushButton* m_quit;
    std::unique_ptr<StepProgress> m_steps;
    bool m_running = false;
    std::function<void()> m_continued;
};

}  // namespace bx
