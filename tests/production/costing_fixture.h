#pragma once
// The assembling fixture's items and accounts, the expense account "Biaya
// Listrik", an active job J10 on the work-in-progress account, and a maker of
// costings as the costing screen hands them to the save.
#include "assembling_fixture.h"
#include "production/costing.h"

#include <QRegularExpression>

namespace bx::test {

inline CostingLine issued(const QString& kode, double jumlah, const QString& satuan = QStringLiteral("PCS"),
                          double harga = 0) {
    return {kode, QStringLiteral("Barang ") + kode, jumlah, satuan, harga, jumlah * harga, QStringLiteral("-")};
}

// Every stock-card row written from now on fails ("disk penuh"): a save that
// fails after its journal.
inline void failStockCardInserts(Database& db) {
    if (db.engine() == Engine::Postgres) {
        db.exec(
            QStringLiteral("CREATE FUNCTION refuse_card() RETURNS trigger AS $$ BEGIN "
                           "RAISE EXCEPTION 'disk penuh'; RETURN NEW; END $$ LANGUAGE plpgsql;"));
        db.exec(
            QStringLiteral("CREATE TRIGGER refuse_card BEFORE INSERT ON keluar_masuk2 FOR EACH ROW "
                           "EXECUTE FUNCTION refuse_card()"));
    } else {
        db.exec(
            QStringLiteral("CREATE TRIGGER refuse_card BEFORE INSERT ON keluar_masuk2 "
                           "BEGIN SELECT RAISE(ABORT, 'disk penuh'); END"));
    }
}

class CostingTest : public AssemblingTest {
protected:
    void SetUp() override {
        AssemblingTest::SetUp();
        saveJob(db(), makeJob(QStringLiteral("J10")));
    }
    // A costing to the expense account; the screen's total is any non-zero
    // figure (the save adds the lines up again).
    static Costing toExpense(std::vector<CostingLine> lines) {
        Costing c;
        c.nomor = QStringLiteral("CT0324A10001");
        c.tanggal = QDate(2024, 3, 15);
        c.keterangan = QStringLiteral("Pemakaian kantor");
        c.kodePerkiraan = kListrik;
        c.perkiraan = QStringLiteral("Biaya Listrik");
        c.lines = std::move(lines);
        c.total = 1;
        return c;
    }
    static Costing toJob(std::vector<CostingLine> lines, const QString& job = QStringLiteral("J10")) {
        Costing c = toExpense(std::move(lines));
        c.kodePerkiraan.clear();
        c.perkiraan.clear();
        c.job = job;
        c.jobNomor = QStringLiteral("JC0324A10001");
        return c;
    }
    double itemValue(const QString& kode, const char* column) {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM barang WHERE kode = ?").arg(QLatin1String(column)), {kode})
            .toDouble();
    }
    double accountValue(const QString& perkiraan, const char* column) {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM coa WHERE perkiraan = ?").arg(QLatin1String(column)), {perkiraan})
            .toDouble();
    }
    // The rows of `sql` joined by "|", numbers without trailing zeros.
    std::vector<QString> rowsOf(const QString& sql) {
        static const QRegularExpression number(QStringLiteral("^-?\\d+\\.\\d{6}$"));
        static const QRegularExpression zeros(QStringLiteral("\\.?0+$"));
        std::vector<QString> out;
        for (QStringList row : queryRows(db(), sql)) {
            for (QString& cell : row)
                if (number.match(cell).hasMatch()) cell.remove(zeros);
            out.push_back(row.join(QLatin1Char('|')));
        }
        return out;
    }
};

}  // namespace bx::test
