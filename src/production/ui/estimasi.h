#pragma once
// The material estimate screen "Estimasi Bahan" of one job, opened only by
// the job screen's estimate button: each opening readies the screen for that
// job (loadJob) and shows its stored lines. "Simpan" and "Update" both
// replace the job's stored lines by the grid's and hand the total back to
// the job screen's "Estimasi Rp." box; both stay off until "Reset Daftar".
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace bx {

class Database;
class ItemLineGrid;

class Estimasi : public QWidget {
    Q_OBJECT
public:
    explicit Estimasi(Database& db, QWidget* parent = nullptr);

    // Readies the screen for the job `kode` and loads its stored lines.
    Q_INVOKABLE void loadJob(const QString& kode);

    void simpan();
    void update();
    void resetDaftar();

private:
    bool save();

    Database& m_db;
    QLineEdit* m_nomor;  // txtnomor (hidden): the job shown
    ItemLineGrid* m_lines;
    QLineEdit* m_total;     // txttotal
    QPushButton* m_simpan;  // cmdsimpan
    QPushButton* m_update;  // cmd_update
};

}  // namespace bx
