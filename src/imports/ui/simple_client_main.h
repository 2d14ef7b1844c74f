#pragma once
// The Marivolta import screen `SimpleClientMain` "Impot Jurnal Marivolta":
// "Ambil Data Jurnal" fetches the ledger entries into "Pilih Jurnal"; a click
// on an entry fetches its detail lines and the receivables of its date
// together; " Import Jurnal dan Piutang" posts them (imports/mvt_import.h) and
// closes the screen.
//
// The import takes the rows as they were read from the two answers of the
// entry chosen last, never the grid texts, and is enabled only once both
// answers arrived with status 200 and were read. The access key is masked and
// kept out of the "JSON Result" panel.
#include "imports/mvt_answer.h"

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace bx {

class Database;
class MvtClient;

class SimpleClientMain : public QWidget {
    Q_OBJECT
public:
    explicit SimpleClientMain(Database& db, QWidget* parent = nullptr);
    ~SimpleClientMain() override;

    // The client the screen sends its requests with (tests shorten its timeout).
    MvtClient& client() { return *m_client; }

private:
    void fetchLedger();
    void entryClicked(int row);
    void fetchEntry();
    void ledgerAnswered(const MvtReply& reply);
    void detailAnswered(const MvtReply& reply);
    void receivablesAnswered(const MvtReply& reply);
    void answerArrived();
    void importEntry();
    void showBusy();
    bool sendAllowed(const QString& baseAddress);
    void fillLedger();
    void fillDetail();
    void fillReceivables();

    Database& m_db;
    MvtClient* m_client;
    QString m_clearAddressAllowed;  // the unencrypted address the user agreed to for this opening

    QLineEdit* m_nomor;                 // txtnomor
    QLineEdit* m_dbName;                // Text19
    QLineEdit* m_key;                   // Text2
    QPushButton* m_query;               // cmdQuery
    QTableWidget* m_ledger;             // FlexGrid
    QLineEdit* m_id;                    // Text1
    QLineEdit* m_tanggal;               // Text3
    QLineEdit* m_ket;                   // txtket
    QLineEdit* m_ref;                   // txtref
    QLineEdit* m_dateText;              // Text7
    QDateEdit* m_date;                  // DTPicker1
    QPushButton* m_import;              // Command2
    QTableWidget* m_detail;             // FlexGrid1
    QLineEdit* m_debit;                 // Text4
    QLineEdit* m_credit;                // Text5
    QTableWidget* m_piutang;            // FlexGrid2
    QLineEdit* m_piutangSum;            // Text6
    QPushButton* m_showJson;            // Command3
    QGroupBox* m_json;                  // Frame1
    QPlainTextEdit* m_jsonLedger;       // txtJSON
    QPlainTextEdit* m_jsonDetail;       // txtJSON1
    QPlainTextEdit* m_jsonReceivables;  // txtJSON2
    QLineEdit* m_nomorp;                // txtnomorp
    QPushButton* m_show;                // Command1

    // What was sent, for reading the answers: the key (kept out of the panel),
    // and the entry's database name and Id (recorded by the import).
    QString m_ledgerKey;
    QString m_entryKey;
    QString m_entryDbName;
    QString m_entryId;
    std::vector<MvtLedgerEntry> m_entries;
    std::vector<MvtDetailLine> m_lines;
    std::vector<MvtReceivable> m_receivables;
    bool m_detailRead = false;
    bool m_receivablesRead = false;
    bool m_ledgerWaiting = false;  // the ledger list is asked for
    int m_entryWaiting = 0;        // answers of the chosen entry still to come
    bool m_busyShown = false;
};

}  // namespace bx
