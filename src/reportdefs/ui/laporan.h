#pragma once
// The report catalogue "Daftar Laporan": seven tabs, one grid of reports per
// group (the code hidden, the title under "JENIS LAPORAN"), a description
// box with what the chosen report shows, "Tampilkan" and "Keluar". The
// current code is "a1" after loading, the group's first code when a tab
// opens and the clicked row's code; a double click runs the row.
// By keyboard: the shown tab's grid has the focus, the first Down (Up)
// chooses its first (last) report, Enter runs the chosen row, Left / Right
// (and Ctrl+Tab) walk the tabs, Alt+T and Alt+K press the buttons.
// A group whose right is off shows its grid greyed and disabled; a code
// without a registered report is listed in grey.
//
// dispatchReport runs a code: a code the catalogue does not know does
// nothing; a code of a forbidden group is refused with a warning; then, for
// a registered report, its parameter screen is shown (one instance), reset to
// its design state, its report button and settings applied and its lists
// filled, or a direct report runs at once.
#include <QWidget>

class QLabel;
class QTabWidget;
class QTableWidget;

namespace bx {

class Database;
class ReportScreen;

// Runs a catalogue code; returns the parameter screen shown (nullptr for a
// direct report or when nothing is shown).
ReportScreen* dispatchReport(Database& db, const QString& code);

// Opens Flaporan2 for another screen with the report button `opener`
// (byrpiutang1, BantuPiutang, byrhutang) after the group's right; nullptr
// when refused. The caller's party goes in with Flaporan2::setParty.
ReportScreen* openReportFor(Database& db, const QString& opener);

class Laporan : public QWidget {
    Q_OBJECT
public:
    explicit Laporan(Database& db, QWidget* parent = nullptr);

    QString currentCode() const { return m_code; }
    // The description box: what the current report shows.
    QString descriptionText() const;
    // Opens a tab as a click on it does (refills its grid).
    void openTab(int tab);
    // A click / double click on a row of the shown grid.
    void clickRow(int row);
    void doubleClickRow(int row);
    // "Tampilkan".
    void tampilkan();
    QTableWidget* grid(int tab) const;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fillGrid(int tab);
    // The current code and the description box with it.
    void setCode(const QString& code);
    // The shown tab's grid takes the focus (and is the screen's focus proxy).
    void focusGrid(int tab);

    Database& m_db;
    QTabWidget* m_tabs;
    QList<QTableWidget*> m_grids;
    QLabel* m_description;
    QString m_code;
};

// Registers Laporan, the parameter screens and the openers.
void registerCatalogueScreens(Database& db);

}  // namespace bx
