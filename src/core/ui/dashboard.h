#pragma once
// The dashboard `Menu`: the main window's first child, behind every other
// screen. Nineteen picture shortcuts (`Label5` ... `Label23`, each with its
// highlight `Image1` ... `Image19`) and two reminder buttons for the orders due
// today. A tile opens by a click, or by Enter or Space once Tab or the arrows
// gave it the keys (its highlight and a focus frame show which). Closing it
// ends the program.
#include <QWidget>
#include <functional>
#include <span>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace bx {

class Database;

struct DashboardShortcut {
    int label;           // Label<label>; its highlight is Image<label - 4>
    const char* screen;  // screen it opens
    const char* caption; // text drawn in its picture
};

class Dashboard : public QWidget {
    Q_OBJECT
public:
    // Its load: shows the reminder buttons when orders are due today.
    explicit Dashboard(Database& db, QWidget* parent = nullptr);

    static std::span<const DashboardShortcut> shortcuts();

    // Login: hides the shortcuts the rights string denies and the reminder
    // buttons unless positions 57 (purchase orders) and 58 (sales orders) are "1".
    void applyRights(const QString& flag);
    // The reminder buttons for the orders due today in the database now in
    // use (after the load, again when the program works on another company),
    // each only where the rights allow it.
    void refreshReminders();
    // Greys the shortcuts whose screens are not registered.
    void refreshAvailability();

    // The heading over the picture: the company name of the main window's caption.
    void setHeading(const QString& text);

    QLabel* shortcut(int label) const;
    QPushButton* arrivalButton() const { return m_arrival; }     // Command3
    QPushButton* deliveryButton() const { return m_delivery; }   // Command2

    // What closing the dashboard does: ends the program (tests replace it).
    static void setProgramEnd(std::function<void()> end);

signals:
    // The pointer moved over the dashboard outside its picture (the main
    // window hides its icon frames).
    void pointerOutsidePicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void open(const DashboardShortcut& s);
    // A key on tile `i`: Enter or Space opens it, the arrows move to the next tile.
    bool tileKey(int i, QKeyEvent* key);
    void hideHighlights();
    Database& m_db;
    bool m_arrivalDenied = false;
    bool m_deliveryDenied = false;
    QLabel* m_heading;
    QWidget* m_picture;  // Picture1
    QPushButton* m_arrival;
    QPushButton* m_delivery;
    QList<QLabel*> m_labels;
    QList<QWidget*> m_images;
};

}  // namespace bx
