#pragma once
// "Lokasi Database" (`pilihdata`): the other warehouse's database, chosen as a
// file of this program or typed as a postgresql:// address, and the two
// actions on it. The sale save shows "Transfer" (`Command1`) with the sale's
// number in `tnomor`; the sales list in its transfer mode shows "Ambil"
// (`Command3`). The other database is opened on a connection of the screen's
// own for one action and closed after it. "Batal" leaves the saved sale
// untransferred.
#include <QWidget>
#include <functional>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace bx {

class Database;

class Pilihdata : public QWidget {
    Q_OBJECT
public:
    explicit Pilihdata(Database& db, QWidget* parent = nullptr);

    void offerTransfer(const QString& nomor);             // `Command1` with the sale `nomor`
    void offerAmbil(std::function<void()> fetched = {});  // `Command3`; `fetched` runs after a fetch

    void onPilihFile();  // "Pilih file database"
    void onTransfer();
    void onAmbil();

private:
    void chosen();
    void closeScreen();

    Database& m_db;
    std::function<void()> m_fetched;
    QLineEdit* m_textdata;     // Textdata
    QLineEdit* m_nomor;        // tnomor
    QPushButton* m_transfer;   // Command1
    QPushButton* m_ambil;      // Command3
    QProgressBar* m_progress;  // P1
};

}  // namespace bx
