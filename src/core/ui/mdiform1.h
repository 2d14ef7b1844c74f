#pragma once
// The main window: every other screen opens inside it as a child window. It
// carries the one menu (under "&Menu"), the icon bar with the user's name and,
// behind every other child window, the dashboard `Menu`.
#include <QHash>
#include <QMainWindow>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QToolButton;

namespace bx {

class Database;
class Dashboard;
struct LoginState;
struct MenuItemDef;

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Its load: hides the icon frames, shows the dashboard, puts the company
    // name in the caption and marks the expired orders. Installs itself as
    // the host of child windows.
    MDIForm1(Database& db, const QString& userName, bool onSample, QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The main window of this run, nullptr when none is open.
    static MDIForm1* current();

    QMdiArea* mdiArea() const { return m_mdi; }
    Dashboard* dashboard() const { return m_dashboard; }
    // Text2: the user name as typed at login.
    QString userName() const;
    // Caption: the company name, "Brantolex Accounting" when there is none.
    void refreshCaption();
    // The program works on another company's database now (a new one made by
    // "Membuat Data Baru"): the caption, the dashboard's heading and order
    // reminders, the expired orders and the status bar's sample notice follow it.
    void showCompany(bool onSample);

    // The login's last steps: the cashier flag's effect on the menu and the
    // user's rights on the menu, the icon bar and the dashboard.
    void applyLogin(const LoginState& state);
    // Withdraws what the rights string denies (menu items hidden, icons greyed,
    // dashboard shortcuts and reminder buttons hidden). Never switches anything on.
    void applyRights(const QString& flag);
    // The cashier flag: "&Mutasi" and "Password &Kasir" are offered only while
    // it is set (and the user's rights allow them), and the purchase list's
    // "Transf ke  Etalase" button follows it.
    void applyCashierMode(bool on);
    // Enables exactly the menu items, icons and shortcuts whose screens are registered.
    void refreshAvailability();

    // Sembunyi: hides all 28 icon-frame lines.
    void Sembunyi();

    QAction* menuItem(const QString& name) const { return m_items.value(name); }
    QToolButton* icon(int n) const { return m_icons.value(n - 1); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenu();
    void buildIconBar();
    void hostChild(QWidget* window);
    void runMenuItem(const MenuItemDef& item);
    void openIcon(int n);
    void setItemDenied(QAction* item);
    void showFrame(int icon, bool show);
    void paintFrame(int icon, bool pressed);

    Database& m_db;
    QMdiArea* m_mdi;
    Dashboard* m_dashboard = nullptr;
    QLabel* m_user;
    QLabel* m_sampleNotice;
    QHash<QString, QAction*> m_items;
    QList<QToolButton*> m_icons;
    QList<QList<QFrame*>> m_frames;  // per icon: a left, b top, c bottom, d right
    QList<bool> m_iconAllowed;
};

}  // namespace bx
