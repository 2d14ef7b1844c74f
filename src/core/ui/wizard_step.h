#pragma once
// A screen that serves as a step of the first-run wizard. The checklist opens
// it through the screen registry and switches it to wizard mode: the step's
// continue button is shown and the buttons that would lead to other work are
// disabled; "Keluar" and Escape still close the step (which ends the wizard).
// When the step screen closes with its continue button shown, it calls
// `continued`, and the checklist shows the step "sudah".
#include <functional>

namespace bx {

class Database;

class WizardStep {
public:
    virtual ~WizardStep() = default;
    virtual void enterWizardMode(std::function<void()> continued) = 0;
};

// Closing a step screen while the wizard runs (the login state's flag is on)
// ends the wizard: every pending step becomes done and the flag goes off. The
// supplier step, when a supplier was saved, ends it with the closing page
// `SETUP2` instead and closes the other step screens.
void wizardStepClosed(Database& db, bool supplierStep);

}  // namespace bx
