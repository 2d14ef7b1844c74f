#pragma once
// "Isi No. Perkiraan": adds an account to the chart or corrects one, opened
// from the chart list, which it refreshes after a save.
#include <QPointer>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bx {

class Database;
class Perkiraan;
struct AccountEntry;

class IsiPerkiraan : public QWidget {
    Q_OBJECT
public:
    explicit IsiPerkiraan(Database& db, QWidget* parent = nullptr);

    // New-account mode, or correction mode with `perkiraan` loaded. `list` is
    // refreshed after a save or an update.
    void startNew(Perkiraan* list);
    void startCorrection(Perkiraan* list, const QString& perkiraan);
    bool correcting() const { return m_correcting; }

    void save();
    void saveCorrection();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int groupIndex() const;
    int levelIndex() const;
    void onGroupChosen(int group);
    void onLevelChosen(int level);
    void checkNumber();
    void refreshList();
    void readyForNext();
    // The account as typed, for a save or an update.
    AccountEntry typedEntry() const;

    Database& m_db;
    QPointer<Perkiraan> m_list;
    bool m_correcting = false;
    QLineEdit* m_prefix;                      // Text1
    QLineEdit* m_nomor;                       // txtnomor
    QLineEdit* m_nama;                        // txtnama
    QLineEdit* m_link;                        // Text2
    std::array<QRadioButton*, 6> m_groups{};  // Option1 .. Option6
    std::array<QRadioButton*, 3> m_levels{};  // Option7 .. Option9
    QComboBox* m_parent;                      // Combo1 (sub-group's group)
    QComboBox* m_upper;                       // Combo3 (detail's group)
    QComboBox* m_sub;                         // Combo2 (detail's sub-group)
    QLabel* m_parentLabel;
    QLabel* m_upperLabel;
    QLabel* m_subLabel;
    QPushButton* m_save;    // cmdsimpan
    QPushButton* m_update;  // Command1
};

}  // namespace bx
