#pragma once
// A small company over two years for the financial statements: a chart with
// headings, an asset account that ends on the credit side (the bank
// overdraft), the current-year profit account "rl" with lines of its own,
// and amounts that single precision cannot hold (16,777,217.00 and
// 123,456,789.25). Today is 14 March 2025 (the current month: March 2025).
//
//   J1  2024-01-10  Kas 123,456,789.25 / Modal Disetor
//   J2  2024-06-15  Piutang 16,777,217.00 / Penjualan
//   J3  2024-06-15  HPP 10,000,000.00 / Kas
//   J4  2024-12-20  Laba Tahun Berjalan (rl) 1,000,000.00 / Kas
//   J5  2024-12-31  Biaya Gaji 2,500,000.00 / Kas
//   J6  2025-01-05  Kas 16,777,217.00 / Piutang
//   J7  2025-01-31  Hutang Dagang 4,250,000.00, Biaya Listrik 750,000.00 / Bank BCA 5,000,000.00
//   J8  2025-02-01  Penjualan 200,000.00 (a return) / Kas
//   J9  2025-02-10  Kas 300,000.00 / Laba Tahun Berjalan (rl)
//   J10 2025-03-03  Kas 5,000,000.00 / Penjualan
//   J11 2025-03-14  HPP 3,000,000.50 / Kas
#include "core/login_state.h"
#include "ledger/journal.h"
#include "platform/clock.h"
#include "support/test_db.h"

#include <QSqlRecord>

namespace bx::test {

inline const QString kStKas = QStringLiteral("01.1101");
inline const QString kStPiutang = QStringLiteral("01.1201");
inline const QString kStBank = QStringLiteral("01.1301");
inline const QString kStHeading = QStringLiteral("01.1000");
inline const QString kStHutang = QStringLiteral("02.1101");
inline const QString kStModal = QStringLiteral("03.1101");
inline const QString kStLaba = QStringLiteral("03.3101");
inline const QString kStPenjualan = QStringLiteral("04.1101");
inline const QString kStHpp = QStringLiteral("05.1101");
inline const QString kStGaji = QStringLiteral("06.1101");
inline const QString kStListrik = QStringLiteral("06.1201");

inline void addStatementChart(Database& db) {
    struct Row {
        const char* perkiraan;
        const char* deskripsi;
        const char* grup;
        const char* kode;
        const char* kode2;
        const char* tingkat;
        const char* sak;
    };
    // The profit account starts without its "d" mark (the accumulated
    // statement writes it).
    const Row rows[] = {
        {"01.0000", "AKTIVA", "AKTIVA", "n", "1", "G", "AKTIVA"},
        {"01.1000", "AKTIVA LANCAR", "AKTIVA", "n", "1", "SG", "AKTIVA"},
        {"01.1101", "Kas", "AKTIVA", "n", "1", "D", "AKTIVA"},
        {"01.1201", "Piutang Dagang", "AKTIVA", "n", "1", "D", "AKTIVA"},
        {"01.1301", "Bank BCA", "AKTIVA", "n", "1", "D", "AKTIVA"},
        {"02.1101", "Hutang Dagang", "HUTANG", "n", "1", "D", "KEWAJIBAN"},
        {"03.1101", "Modal Disetor", "MODAL", "n", "1", "D", "MODAL"},
        {"03.3101", "Laba Tahun Berjalan", "MODAL", "n", "1", "D", "MODAL"},
        {"04.1101", "Penjualan", "PENDAPATAN", "r", "a", "D", "PENDAPATAN"},
        {"05.1101", "Harga Pokok Penjualan", "HPP", "r", "b", "D", "HARGA POKOK PENJUALAN"},
        {"06.1101", "Biaya Gaji", "BIAYA", "r", "c", "D", "BIAYA"},
        {"06.1201", "Biaya Listrik", "BIAYA", "r", "c", "D", "BIAYA"},
    };
    for (const Row& r : rows)
        db.exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, tingkat, sak) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(r.perkiraan), QString::fromLatin1(r.deskripsi), QString::fromLatin1(r.grup),
                 QString::fromLatin1(r.kode), QString::fromLatin1(r.kode2), QString::fromLatin1(r.tingkat),
                 QString::fromLatin1(r.sak)});
    db.exec(
        QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('rl', ?, 'Laba Tahun Berjalan')"),
        {kStLaba});
    db.exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('SMS', 'PT Sinar Maju Sentosa')"));
}

// The chart as a four-level tree for the group statements: under each
// `coakelompok` group one group account ("G"), under it one sub-group
// ("SG", `grup2` its G account's name), the detail accounts under their
// sub-group by name (`grup3`):
//   AKTIVA     AKTIVA           AKTIVA LANCAR   Kas, Piutang Dagang, Bank BCA
//   HUTANG     KEWAJIBAN        HUTANG LANCAR   Hutang Dagang
//   MODAL      EKUITAS          MODAL DAN LABA  Modal Disetor, Laba Tahun Berjalan
//   PENDAPATAN PENDAPATAN USAHA PENJUALAN       Penjualan
//   HPP        HARGA POKOK      HPP BARANG      Harga Pokok Penjualan
//   BIAYA      BEBAN            BEBAN USAHA     Biaya Gaji, Biaya Listrik
inline void addStatementTree(Database& db) {
    db.exec(QStringLiteral("UPDATE coa SET grup2 = 'AKTIVA' WHERE perkiraan = '01.1000'"));
    const char* headings[][5] = {
        {"02.0000", "KEWAJIBAN", "HUTANG", "G", ""},
        {"02.1000", "HUTANG LANCAR", "HUTANG", "SG", "KEWAJIBAN"},
        {"03.0000", "EKUITAS", "MODAL", "G", ""},
        {"03.1000", "MODAL DAN LABA", "MODAL", "SG", "EKUITAS"},
        {"04.0000", "PENDAPATAN USAHA", "PENDAPATAN", "G", ""},
        {"04.1000", "PENJUALAN", "PENDAPATAN", "SG", "PENDAPATAN USAHA"},
        {"05.0000", "HARGA POKOK", "HPP", "G", ""},
        {"05.1000", "HPP BARANG", "HPP", "SG", "HARGA POKOK"},
        {"06.0000", "BEBAN", "BIAYA", "G", ""},
        {"06.1000", "BEBAN USAHA", "BIAYA", "SG", "BEBAN"},
    };
    for (const auto& h : headings)
        db.exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, tingkat, grup2, sak) "
                               "VALUES (?, ?, ?, '', '', ?, ?, ?)"),
                {QString::fromLatin1(h[0]), QString::fromLatin1(h[1]), QString::fromLatin1(h[2]),
                 QString::fromLatin1(h[3]), QString::fromLatin1(h[4]), QString::fromLatin1(h[2])});
    const std::pair<QString, const char*> details[] = {{kStKas, "AKTIVA LANCAR"},    {kStPiutang, "AKTIVA LANCAR"},
                                                       {kStBank, "AKTIVA LANCAR"},   {kStHutang, "HUTANG LANCAR"},
                                                       {kStModal, "MODAL DAN LABA"}, {kStLaba, "MODAL DAN LABA"},
                                                       {kStPenjualan, "PENJUALAN"},  {kStHpp, "HPP BARANG"},
                                                       {kStGaji, "BEBAN USAHA"},     {kStListrik, "BEBAN USAHA"}};
    for (const auto& [account, subGroup] : details)
        db.exec(QStringLiteral("UPDATE coa SET grup3 = ? WHERE perkiraan = ?"),
                {QString::fromLatin1(subGroup), account});
}

inline QString postStatementJournal(Database& db, const QDate& date, const std::vector<JournalLine>& lines) {
    JournalHeader h;
    h.tanggal = date;
    h.kode = journal_kind::General;
    h.status = QStringLiteral("e");
    h.noRef = QStringLiteral("REF");
    return post_journal(db, h, lines).nomor;
}

inline void postStatementJournals(Database& db) {
    postStatementJournal(db, QDate(2024, 1, 10), {{kStKas, {}, 123456789.25, 0}, {kStModal, {}, 0, 123456789.25}});
    postStatementJournal(db, QDate(2024, 6, 15),
                         {{kStPiutang, {}, 16777217.00, 0}, {kStPenjualan, {}, 0, 16777217.00}});
    postStatementJournal(db, QDate(2024, 6, 15), {{kStHpp, {}, 10000000.00, 0}, {kStKas, {}, 0, 10000000.00}});
    postStatementJournal(db, QDate(2024, 12, 20), {{kStLaba, {}, 1000000.00, 0}, {kStKas, {}, 0, 1000000.00}});
    postStatementJournal(db, QDate(2024, 12, 31), {{kStGaji, {}, 2500000.00, 0}, {kStKas, {}, 0, 2500000.00}});
    postStatementJournal(db, QDate(2025, 1, 5), {{kStKas, {}, 16777217.00, 0}, {kStPiutang, {}, 0, 16777217.00}});
    postStatementJournal(
        db, QDate(2025, 1, 31),
        {{kStHutang, {}, 4250000.00, 0}, {kStListrik, {}, 750000.00, 0}, {kStBank, {}, 0, 5000000.00}});
    postStatementJournal(db, QDate(2025, 2, 1), {{kStPenjualan, {}, 200000.00, 0}, {kStKas, {}, 0, 200000.00}});
    postStatementJournal(db, QDate(2025, 2, 10), {{kStKas, {}, 300000.00, 0}, {kStLaba, {}, 0, 300000.00}});
    postStatementJournal(db, QDate(2025, 3, 3), {{kStKas, {}, 5000000.00, 0}, {kStPenjualan, {}, 0, 5000000.00}});
    postStatementJournal(db, QDate(2025, 3, 14), {{kStHpp, {}, 3000000.50, 0}, {kStKas, {}, 0, 3000000.50}});
}

// Every column of every account, as text, for "nothing changed" checks.
inline QStringList coaSnapshot(Database& db) {
    QStringList rows;
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM coa ORDER BY perkiraan"));
    const QSqlRecord record = q.record();
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < record.count(); ++i)
            cells << record.fieldName(i) + QLatin1Char('=') + q.value(i).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

class StatementTest : public DbTest {
protected:
    void SetUp() override {
        m_db.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("x"));
        resetLoginState();
        loginState().userId = QStringLiteral("A1");
        addStatementChart(db());
        postStatementJournals(db());
    }
    void TearDown() override { resetLoginState(); }
    clock::FixedClock m_today{QDate(2025, 3, 14)};
};

}  // namespace bx::test
