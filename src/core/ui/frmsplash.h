#pragma once
// The splash window of start-up, which doubles as the version window.
#include <QWidget>

class QLabel;
class QTimer;

namespace bx {

class FrmSplash : public QWidget {
    Q_OBJECT
public:
    // versionMode: stays until clicked, or Escape or Enter is pressed ("Info
    // Versi"); otherwise closes itself on the 16th tick of its 150 ms timer.
    explicit FrmSplash(bool versionMode = false, QWidget* parent = nullptr);
    int ticks() const { return m_ticks; }
    QTimer* timer() const { return m_timer; }
    // One tick of Timer1 (150 ms).
    void onTick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTimer* m_timer;
    QLabel* m_mode;   // Label3: "1" in version mode
    QLabel* m_image;  // Image1: a click closes the window
    int m_ticks = 0;
};

}  // namespace bx
