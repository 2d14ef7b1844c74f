#pragma once
// Open items of both sides written as the saves write them, for the lists by
// date and the due-date reminders. Today is Monday 14 December 2026.
//
// Each side holds (amount owed / paid / rest, date, due date):
//   x01 open   100,000.00 /  40,000.00 / 60,000.00   01/12  due 14/12 (today)   lines 60,000 + 40,000
//   x02 open   250,000.50 /       0.00 / 250,000.50  14/12  due 13/12 (yesterday), no lines
//   x03 open        21.00 /       0.00 /      21.00  05/12  due 15/12 (tomorrow), lines 10.50 + 10.50
//   x04 open     5,000.00 /       0.00 /   5,000.00  30/11  due 14/12 (before the range)
//   x05 open     7,000.00 /       0.00 /   7,000.00  15/12  due 21/12 (after the range)
//   x06 settled 75,000.00 /  75,000.00 /       0.00  07/12  due 14/12, line 75,000
//   x07 open   -50,000.00 /       0.00 / -50,000.00  10/12  no due date, no lines (a return's credit)
//   x08 settled 12,500.00 /  12,500.00 /       0.00  09/12  due 10/12, lines 2,500 + 10,000
// x = "RN" for receivables (customers C01..), "PN" for payables (suppliers S01..).
#include "platform/clock.h"
#include "receivables/open_item_lists.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

namespace bx::test {

inline const QDate kListToday(2026, 12, 14);

class OpenItemListTest : public DbTest {
protected:
    void SetUp() override {
        db().run(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang', '024-3551234')"));
        for (OpenItemSide side : {OpenItemSide::Receivable, OpenItemSide::Payable}) {
            addItem(side, 1, "2026-12-01", "2026-12-14", 100000, 40000, "b");
            addLine(side, 1, "SO-01", "Penjualan kain", 60000);
            addLine(side, 1, "SO-02", "Ongkos kirim", 40000);
            addItem(side, 2, "2026-12-14", "2026-12-13", 250000.50, 0, "b");
            addItem(side, 3, "2026-12-05", "2026-12-15", 21, 0, "b");
            addLine(side, 3, "-", "Materai", 10.50);
            addLine(side, 3, "-", "Materai", 10.50);
            addItem(side, 4, "2026-11-30", "2026-12-14", 5000, 0, "b");
            addItem(side, 5, "2026-12-15", "2026-12-21", 7000, 0, "b");
            addItem(side, 6, "2026-12-07", "2026-12-14", 75000, 75000, "l");
            addLine(side, 6, "SO-06", "Penjualan benang", 75000);
            addItem(side, 7, "2026-12-10", QString(), -50000, 0, "b");
            addItem(side, 8, "2026-12-09", "2026-12-10", 12500, 12500, "l");
            addLine(side, 8, "SO-08", "Kancing", 2500);
            addLine(side, 8, "SO-08", "Resleting", 10000);
        }
    }

    static QString number(OpenItemSide side, int n) {
        return QStringLiteral("%1%2")
            .arg(side == OpenItemSide::Receivable ? QStringLiteral("RN1226AD00") : QStringLiteral("PN1226AD00"))
            .arg(n, 2, 10, QLatin1Char('0'));
    }
    static QString party(OpenItemSide side, int n) {
        return QStringLiteral("%1%2")
            .arg(side == OpenItemSide::Receivable ? QLatin1Char('C') : QLatin1Char('S'))
            .arg(n, 2, 10, QLatin1Char('0'));
    }

    void addItem(OpenItemSide side, int n, const QString& tanggal, const QString& due, double owed, double paid,
                 const char* status) {
        const OpenItemTables& t = openItemTables(side);
        db().run(
            QStringLiteral("INSERT INTO %1 (nomor, tanggal, %2, %3, no_ref, keterangan, %4, %5, sisa, "
                           "jatuh_tempo, Status) VALUES (?, ?, ?, ?, '-', ?, ?, ?, ?, ?, ?)")
                .arg(QString::fromLatin1(t.items), QString::fromLatin1(t.partyCode), QString::fromLatin1(t.partyName),
                     QString::fromLatin1(t.owed), QString::fromLatin1(t.paid)),
            {number(side, n), tanggal, party(side, n), QStringLiteral("Toko %1").arg(n),
             QStringLiteral("Transaksi %1").arg(n), owed, paid, owed - paid,
             due.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(due), QString::fromLatin1(status)});
    }
    void addLine(OpenItemSide side, int n, const QString& noRef, const QString& ket, double amount) {
        const OpenItemTables& t = openItemTables(side);
        db().run(QStringLiteral("INSERT INTO %1 (nomor, %2, %3, no_ref, keterangan, %4, tanggal) "
                                "VALUES (?, ?, ?, ?, ?, ?, '2026-12-01')")
                     .arg(QString::fromLatin1(t.lines), QString::fromLatin1(t.partyCode),
                          QString::fromLatin1(t.partyName), QString::fromLatin1(t.owed)),
                 {number(side, n), party(side, n), QStringLiteral("Toko %1").arg(n), noRef, ket, amount});
    }
    int count(const char* table, const QString& nomor) {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE nomor = ?").arg(QString::fromLatin1(table)), {nomor})
            .toInt();
    }

    clock::FixedClock m_clock{kListToday};
};

}  // namespace bx::test
