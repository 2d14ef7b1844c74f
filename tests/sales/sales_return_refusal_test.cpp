// A sales return refused, before or after the lock, leaves the database,
// the counters and the lock as they were.
#include "core/migrations.h"
#include "core/save_lock.h"
#include "ledger/journal.h"
#include "platform/format.h"
#include "platform/values.h"
#include "sales_return_save_fixture.h"
#include "tax/ppn_export.h"

#include <algorithm>
#include <functional>
#include <random>
#include <set>

using namespace bx;
using namespace bx::test;

namespace {

// Turns everything a refused return must leave alone into one string. It holds the row counts of
// the tables a return writes, user A1's seven counters, the status rows, the account balances and
// each item's stock. It also holds each receivable, each sale line's returned quantity and rest,
// each BG and customer C001's status. Two snapshots are equal only if none of these changed.
QString salesReturnSnapshot(Database& db) {
    QStringList parts;
    for (const char* table : {"hrjual", "drjual", "hjurnal", "djurnal", "piutang", "bpiutang", "dbpiutang", "bg",
                              "keluar_masuk2", "hkasbank", "hbank", "dkasbank"})
        parts << QStringLiteral("%1=%2").arg(QLatin1String(table), QString::number(rowCount(db, QLatin1String(table))));
    // Read as text in the order selected, so a value that moved from one counter to another still
    // shows.
    db.eachRow(QStringLiteral("SELECT GL, SR, RN, RY, GM, KM, BM FROM hitung WHERE user_id = 'A1'"), {},
               [&parts](const QSqlQuery& q) {
                   for (int i = 0; i < 7; ++i) parts << q.value(i).toString();
               });
    db.eachRow(
        QStringLiteral("SELECT transaksi, Status FROM status ORDER BY transaksi"), {},
        [&parts](const QSqlQuery& q) { parts << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString(); });
    db.eachRow(QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY perkiraan"), {},
               [&parts](const QSqlQuery& q) {
                   parts << QStringLiteral("%1:%2/%3/%4")
                                .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                     q.value(3).toString());
               });
    db.eachRow(
        QStringLiteral("SELECT kode, jumlah_akhir, masuk FROM barang ORDER BY kode"), {}, [&parts](const QSqlQuery& q) {
            parts
                << QStringLiteral("%1:%2/%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        });
    db.eachRow(QStringLiteral("SELECT nomor, kredit, sisa, Status FROM piutang ORDER BY nomor"), {},
               [&parts](const QSqlQuery& q) {
                   parts << QStringLiteral("%1:%2/%3/%4")
                                .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                     q.value(3).toString());
               });
    // jml_kembali and sisa of every sale line show any quantity booked back against a sale.
    db.eachRow(QStringLiteral("SELECT ID, jml_kembali, sisa, harga FROM dpenjualan ORDER BY ID"), {},
               [&parts](const QSqlQuery& q) {
                   parts << QStringLiteral("%1:%2/%3/%4")
                                .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                     q.value(3).toString());
               });
    db.eachRow(QStringLiteral("SELECT nomor, Status FROM bg ORDER BY nomor"), {}, [&parts](const QSqlQuery& q) {
        parts << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    });
    // COALESCE turns a NULL status into an empty string, so an unset status compares as text like
    // any other.
    parts << db.scalar(QStringLiteral("SELECT COALESCE(Status, '') FROM pelanggan WHERE kode = 'C001'")).toString();
    return parts.join(QLatin1Char(' '));
}

// Makes the database itself refuse any stock-card row whose no_ref starts with SR, as the return
// numbers here do, while rows of sales still pass. A save then fails partway through, after its
// earlier writes.
void failOnReturnCard(Database& db) {
    // PostgreSQL needs the trigger's body as a separate plpgsql function. The other branch raises
    // the error inside the trigger itself with RAISE(ABORT).
    if (db.engine() == Engine::Postgres) {
        db.exec(
            QStringLiteral("CREATE FUNCTION bx_fail_return() RETURNS trigger AS $$ BEGIN IF NEW.no_ref LIKE 'SR%' "
                           "THEN RAISE EXCEPTION 'kartu stok rusak'; END IF; RETURN NEW; END $$ "
                           "LANGUAGE plpgsql"));
        db.exec(
            QStringLiteral("CREATE TRIGGER bx_fail_return BEFORE INSERT ON keluar_masuk2 FOR EACH ROW "
                           "EXECUTE FUNCTION bx_fail_return()"));
    } else {
        db.exec(
            QStringLiteral("CREATE TRIGGER bx_fail_return BEFORE INSERT ON keluar_masuk2 WHEN NEW.no_ref LIKE "
                           "'SR%' BEGIN SELECT RAISE(ABORT, 'kartu stok rusak'); END"));
    }
}

// Each parameter is an index into cases(), so one case runs per test instance.
class ReturnRefusal : public SalesReturnSave, public ::testing::WithParamInterface<int> {
public:
    // Makes `d` the return of 1 DUS of B01 at 24,000.00 from a sale of 10
    // DUS at 24,000.00 (240,000.00) with freight 5,000.00 and VAT 26,400.00,
    // refunded in cash; `adjust` changes the return before its refund is set.
    static void fromSale(Database& db, SalesReturnDocument& d, const std::function<void(SalesReturnLine&)>& adjust) {
        // 10 DUS at 24,000.00 is 240,000.00. With 5,000.00 freight and 26,400.00 VAT the sale
        // comes to 271,400.00, all of it left as sisa.
        SaleDocument s = sale({line(QStringLiteral("B01"), 10, QStringLiteral("DUS"), 24000)});
        s.biayaKirim = 5000;
        s.ppn = 26400;
        s.totals = s.total + s.biayaKirim + s.ppn;
        s.sisa = s.totals;
        const QString nomor = saveSale(db, s).nomor;
        d.namedSale = true;
        d.noTrans = nomor;
        d.lines = {
            returnLine(QStringLiteral("B01"), 1, QStringLiteral("DUS"), 24000,
                       db.scalar(QStringLiteral("SELECT ID FROM dpenjualan WHERE nomor = ?"), {nomor}).toLongLong())};
        adjust(d.lines[0]);
        // Computed after `adjust`, using whatever freight and VAT `d` already carries. That is why
        // the VAT and freight cases set those values before they call fromSale.
        d.tjumlah = returnGrandTotal(d);
    }
    // One refusal: a name for the trace, the change made to the document and database, and a piece
    // of text the error message must contain.
    struct Refusal {
        const char* name;
        std::function<void(Database&, SalesReturnDocument&, const QString& receivable)> prepare;
        QString expected;  // contained in the message
    };
    // Built once as a function-local static, so the instantiation below can count the cases and
    // each test can pick one by index.
    static const std::vector<Refusal>& cases() {
        static const std::vector<Refusal> all = {
            {"missing remark", [](Database&, SalesReturnDocument& d, const QString&) { d.keterangan.clear(); },
             emptyBoxText(QStringLiteral("Keterangan"))},
            {"missing customer", [](Database&, SalesReturnDocument& d, const QString&) { d.namaPelanggan.clear(); },
             emptyBoxText(QStringLiteral("Pelanggan"))},
            {"no lines", [](Database&, SalesReturnDocument& d, const QString&) { d.lines.clear(); },
             emptyBoxText(QStringLiteral("Kode"))},
            {"refund above the value", [](Database&, SalesReturnDocument& d, const QString&) { d.tjumlah = 12001; },
             return_message::NegativeRest},
            {"rest not decided",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // Of the 12,000.00 return only 2,000.00 is refunded, leaving 10,000.00 whose
                 // handling is not chosen.
                 d.tjumlah = 2000;
                 d.rest = ReturnRest::Undecided;
             },
             QStringLiteral("Jika sisa pembayaran")},
            {"unknown item",
             [](Database&, SalesReturnDocument& d, const QString&) { d.lines[0].kode = QStringLiteral("Z"); },
             QStringLiteral("Z pada baris 1 tidak ditemukan")},
            {"wrong unit",
             [](Database&, SalesReturnDocument& d, const QString&) { d.lines[0].satuan = QStringLiteral("DUS"); },
             QStringLiteral("bukan satuan barang")},
            {"bank refund without a bank",
             [](Database&, SalesReturnDocument& d, const QString&) { d.refund = SalesReturnRefund::Bank; },
             QStringLiteral("Bank belum dipilih !")},
            {"BG refund not confirmed",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // The BG amounts match the refund, but the BG details were never confirmed.
                 d.refund = SalesReturnRefund::Bg;
                 d.bg.nilaiBg = d.bg.jumlahBayar = d.tjumlah;
             },
             QStringLiteral("Data BG belum diisi !")},
            {"BG confirmed for another amount",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // Confirmed, but for 1,000.00 while the refund is 12,000.00.
                 d.refund = SalesReturnRefund::Bg;
                 d.bg.confirmed = true;
                 d.bg.nilaiBg = d.bg.jumlahBayar = 1000;
             },
             QStringLiteral("Isi ulang data BG !")},
            {"listed BG passed on meanwhile",
             [](Database& db, SalesReturnDocument& d, const QString&) {
                 // Inserted in prepare, before the snapshot, so this BG row and its Status belong
                 // to the state that must survive.
                 db.exec(
                     QStringLiteral("INSERT INTO bg (nomor, no_bg, jumlah, Status) VALUES "
                                    "('GM0324A10009', 'BRI-12', 12000, 'mp')"));
                 d.refund = SalesReturnRefund::Bg;
                 d.bg.confirmed = true;
                 d.bg.fromList = true;
                 d.bg.listedNomor = QStringLiteral("GM0324A10009");
                 d.bg.noBg = QStringLiteral("BRI-12");
                 d.bg.nilaiBg = d.bg.jumlahBayar = d.tjumlah;
             },
             QStringLiteral("BRI-12")},
            {"receivable smaller than the rest",
             [](Database&, SalesReturnDocument& d, const QString& receivable) {
                 // 9 x 6,000.00 = 54,000.00 to be cut from the 50,000.00 receivable the test
                 // opened, with nothing refunded.
                 d.lines[0].jumlah = 9;  // 54,000.00 > 50,000.00
                 d.lines[0].total = 54000;
                 d.tjumlah = 0;
                 d.rest = ReturnRest::Cut;
                 d.piutangNomor = receivable;
             },
             QStringLiteral("tidak boleh lebih kecil")},
            {"receivable of another customer",
             [](Database& db, SalesReturnDocument& d, const QString&) {
                 // A receivable of C002 with 90,000.00 left, offered against a return of C001.
                 db.exec(
                     QStringLiteral("INSERT INTO piutang (nomor, kode_pelanggan, debet, sisa, Status) VALUES "
                                    "('RN0324Z10001', 'C002', 90000, 90000, 'b')"));
                 d.tjumlah = 0;
                 d.rest = ReturnRest::Cut;
                 d.piutangNomor = QStringLiteral("RN0324Z10001");
             },
             QStringLiteral("tidak ditemukan atau sudah lunas")},
            {"right 53 taken away",
             [](Database& db, SalesReturnDocument&, const QString&) {
                 // All 59 flags are set except the 53rd, at index 52, so user A1 loses only that
                 // one right.
                 QString flag(59, QLatin1Char('1'));
                 flag[52] = QLatin1Char('0');
                 db.exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'A1'"), {flag});
             },
             QStringLiteral("hak akses")},
            // What the save is given is checked as if no screen had.
            {"quantity 0 with an amount",
             [](Database&, SalesReturnDocument& d, const QString&) { d.lines[0].jumlah = 0; },
             QStringLiteral("Jumlah pada baris 1 harus lebih dari 0 !")},
            {"quantity -1",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // -1 x 6,000.00 = -6,000.00 keeps the line and the refund in step, so only the
                 // sign of the quantity is wrong.
                 d.lines[0].jumlah = -1;
                 d.lines[0].total = -6000;
                 d.tjumlah = -6000;
             },
             QStringLiteral("Jumlah pada baris 1 harus lebih dari 0 !")},
            {"negative price",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // 2 x -6,000.00 = -12,000.00, again in step, so the negative price is the one
                 // fault.
                 d.lines[0].harga = -6000;
                 d.lines[0].total = -12000;
                 d.tjumlah = 0;
             },
             QStringLiteral("Harga pada baris 1 tidak boleh negatif !")},
            {"line total not quantity x price",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 d.lines[0].total = 1;  // 2 x 6,000.00 = 12,000.00
                 d.tjumlah = 1;
             },
             QStringLiteral("Total pada baris 1 (1.00) tidak sama dengan jumlah x harga (12,000.00) !")},
            {"second line's total a sen off",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // 3 x 2,000.00 = 6,000.00, but the line says 5,999.99. The refund follows it:
                 // 12,000.00 + 5,999.99 = 17,999.99. The one-sen gap on the second line is the
                 // only fault.
                 d.lines.push_back(returnLine(QStringLiteral("B01"), 3, QStringLiteral("PCS"), 2000));
                 d.lines[1].total = 5999.99;
                 d.tjumlah = 17999.99;
             },
             QStringLiteral("Total pada baris 2")},
            {"negative freight",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // 11,000.00 = 12,000.00 - 1,000.00, so the refund matches and only the sign of
                 // the freight is refused.
                 d.biayaKirim = -1000;
                 d.tjumlah = 11000;
             },
             QStringLiteral("Biaya kirim tidak boleh negatif !")},
            {"negative VAT",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // 10,680.00 = 12,000.00 - 1,320.00, so only the sign of the VAT is refused.
                 d.ppn = -1320;
                 d.tjumlah = 10680;
             },
             QStringLiteral("PPN tidak boleh negatif !")},
            {"negative refund",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // Marking the rest as Negative does not let a negative refund through.
                 d.tjumlah = -100;
                 d.rest = ReturnRest::Negative;
             },
             QStringLiteral("Jumlah pembayaran tidak boleh negatif !")},
            {"price beyond what the books hold",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // 1,000,000,000,000.00 is one sen above 999,999,999,999.99.
                 d.lines[0] = returnLine(QStringLiteral("B02"), 1, QStringLiteral("BKS"), 1000000000000.0);
                 d.tjumlah = 0;
                 d.rest = ReturnRest::Negative;
             },
             QStringLiteral("Harga pada baris 1 terlalu besar, paling banyak 999,999,999,999.99 !")},
            {"price with three decimals",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // 2 x 6,000.005 = 12,000.01, so the total and the refund agree and only the third
                 // decimal of the price is at fault.
                 d.lines[0].harga = 6000.005;
                 d.lines[0].total = 12000.01;
                 d.tjumlah = 12000.01;
             },
             QStringLiteral("Harga pada baris 1 paling banyak dua angka di belakang titik !")},
            {"lines together beyond what the books hold",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // Each price is within the limit, but together they make 999,999,999,999.99 +
                 // 1.00 = 1,000,000,000,000.99, which is not.
                 d.lines = {returnLine(QStringLiteral("B02"), 1, QStringLiteral("BKS"), 999999999999.99),
                            returnLine(QStringLiteral("B02"), 1, QStringLiteral("BKS"), 1)};
                 d.tjumlah = 0;
                 d.rest = ReturnRest::Negative;
             },
             QStringLiteral("Total terlalu besar")},
            {"a refund of the whole of lines beyond what the books hold: the total is told",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // The same two lines, with the refund set to their whole sum, so the refund
                 // itself is the figure that is too large.
                 d.lines = {returnLine(QStringLiteral("B02"), 1, QStringLiteral("BKS"), 999999999999.99),
                            returnLine(QStringLiteral("B02"), 1, QStringLiteral("BKS"), 1)};
                 d.tjumlah = 1000000000000.99;
             },
             QStringLiteral("Total terlalu besar")},
            {"quantity beyond 999,999,999",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // 1,000,000,000 x 0.01 = 10,000,000.00 keeps the amounts small, so only the size
                 // of the quantity is refused.
                 d.lines[0] = returnLine(QStringLiteral("B02"), 1000000000, QStringLiteral("BKS"), 0.01);
                 d.tjumlah = 10000000;
             },
             QStringLiteral("Jumlah pada baris 1 terlalu besar, paling banyak 999,999,999 !")},
            {"quantity with five decimals",
             [](Database&, SalesReturnDocument& d, const QString&) {
                 // 1.00001 x 6,000.00 = 6,000.06, so only the fifth decimal of the quantity is at
                 // fault.
                 d.lines[0] = returnLine(QStringLiteral("B02"), 1.00001, QStringLiteral("BKS"), 6000);
                 d.lines[0].total = 6000.06;
                 d.tjumlah = 6000.06;
             },
             QStringLiteral("Jumlah pada baris 1 paling banyak empat angka di belakang titik !")},
            {"impossible date",
             [](Database&, SalesReturnDocument& d, const QString&) { d.tanggal = QDate(2024, 2, 31); },
             QStringLiteral("Tanggal transaksi tidak valid !")},
            // A return of a named sale: never above the price sold, in the
            // return's unit, nor above the freight and VAT left.
            {"named sale: a DUS above the price it was sold at",
             [](Database& db, SalesReturnDocument& d, const QString&) {
                 // One sen above the 24,000.00 a DUS the sale charged.
                 fromSale(db, d, [](SalesReturnLine& l) {
                     l.harga = 24000.01;
                     l.total = 24000.01;
                 });
             },
             QStringLiteral("Harga pada baris 1 (24,000.01) melebihi harga jual Sabun Mandi")},
            {"named sale: a PCS above 24,000.00 / 12",
             [](Database& db, SalesReturnDocument& d, const QString&) {
                 // A DUS holds 12 PCS, so the sale's 24,000.00 a DUS allows at most 24,000.00 / 12
                 // = 2,000.00 a PCS, and 2,000.01 is above that.
                 fromSale(db, d, [](SalesReturnLine& l) {
                     l.satuan = QStringLiteral("PCS");
                     l.harga = 2000.01;
                     l.total = 2000.01;
                 });
             },
             QStringLiteral("(2,000.00 per PCS)")},
            {"named sale: a return at any price",
             [](Database& db, SalesReturnDocument& d, const QString&) {
                 // The largest price the amount checks accept is still refused against the price
                 // the sale charged.
                 fromSale(db, d, [](SalesReturnLine& l) {
                     l.harga = 999999999999.99;
                     l.total = 999999999999.99;
                 });
             },
             QStringLiteral("melebihi harga jual")},
            {"named sale: VAT above the sale's",
             [](Database& db, SalesReturnDocument& d, const QString&) {
                 // Set before fromSale so the refund it computes includes 26,400.01, one sen above
                 // the sale's 26,400.00.
                 d.ppn = 26400.01;
                 fromSale(db, d, [](SalesReturnLine&) {});
             },
             QStringLiteral("PPN retur (26,400.01) melebihi PPN penjualan")},
            {"named sale: freight above the sale's",
             [](Database& db, SalesReturnDocument& d, const QString&) {
                 // Likewise 5,000.01 against the sale's 5,000.00 of freight.
                 d.biayaKirim = 5000.01;
                 fromSale(db, d, [](SalesReturnLine&) {});
             },
             QStringLiteral("Biaya kirim retur (5,000.01) melebihi Biaya kirim penjualan")},
            {"failure injected mid-save",
             [](Database& db, SalesReturnDocument& d, const QString& receivable) {
                 // Everything else is valid: 2,000.00 is refunded and the 10,000.00 rest is cut
                 // from the receivable. The refusal has to come from the trigger on the return's
                 // stock-card row.
                 failOnReturnCard(db);
                 d.tjumlah = 2000;
                 d.rest = ReturnRest::Cut;
                 d.piutangNomor = receivable;
             },
             return_message::Failure},
        };
        return all;
    }
};

// Every case runs on the same base: a receivable of 50,000.00 and one return already saved. A
// refused second return would then show any counter or row it moved.
TEST_P(ReturnRefusal, LeavesDatabaseCountersAndLockAsBefore) {
    const Refusal& c = cases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    const QString receivable = openReceivable(50000);
    // One return already saved, so that the counters are not all 0.
    saveSalesReturn(db(), freeReturn({returnLine(QStringLiteral("B02"), 1, QStringLiteral("BKS"), 6000)}));
    SalesReturnDocument d = freeReturn({returnLine(QStringLiteral("B02"), 2, QStringLiteral("BKS"), 6000)});
    // freeReturn gives every return SR0324A10001, the number the return above already holds, so
    // this one is given the next.
    d.nomor = QStringLiteral("SR0324A10002");
    // prepare runs before the snapshot, so whatever it writes is part of the state that must
    // survive.
    c.prepare(db(), d, receivable);
    const QString before = salesReturnSnapshot(db());
    try {
        saveSalesReturn(db(), d);
        // Reached only if the save returns instead of throwing. Any exception other than AppError
        // escapes the test and fails it.
        ADD_FAILURE() << "saved";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.text().contains(c.expected)) << e.text().toStdString();
        EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
    }
    // An equal string after the refusal shows that nothing the snapshot reads was written or left
    // behind.
    EXPECT_EQ(salesReturnSnapshot(db()).toStdString(), before.toStdString());
    // The save lock must also be free again, whether the refusal came before the lock was taken or
    // after.
    EXPECT_TRUE(saveLockFree(db()));
}

// One instance for each entry of cases(), numbered from 0.
INSTANTIATE_TEST_SUITE_P(Cases, ReturnRefusal, ::testing::Range(0, static_cast<int>(ReturnRefusal::cases().size())));

}  // namespace
