#pragma once
// Escape on a picker or a list window does what its "Keluar" does, and the
// keys go back to the box or button that opened it.
class QAbstractButton;
class QWidget;

namespace bx {

// While the focus is anywhere inside `window`, Escape clicks `quit` (when it
// is shown and enabled). An open drop-down list or calendar inside the
// window takes its own Escape first and closes only itself.
void escapeClicks(QWidget* window, QAbstractButton* quit);

}  // namespace bx
