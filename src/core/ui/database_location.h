#pragma once
// `database` ("Lokasi Database"): points the program at another database (a
// backup copy, another company's file, a PostgreSQL address) by rewriting
// Lokasi.txt, then ends the program so the next start opens it.
#include <QWidget>
#include <functional>

class QLineEdit;

namespace bx {

class DatabaseLocation : public QWidget {
    Q_OBJECT
public:
    // `programDir` holds Lokasi.txt (default: the program's folder);
    // `endProgram` ends the run after the new location is saved (default: quit).
    explicit DatabaseLocation(QString programDir = {}, std::function<void()> endProgram = {},
                              QWidget* parent = nullptr);

private:
    void browse();
    void save();

    QString m_programDir;
    std::function<void()> m_endProgram;
    QLineEdit* m_path;  // Text1
    // The location in use as Lokasi.txt holds it; the box shows it with its
    // password masked and saves it back whole while left as shown.
    QString m_inUse;
};

}  // namespace bx
