// The purchase return save refused: every refusal before the lock and the
// roll-back of a failure after it leave everything as it was; the warehouse
// stock checks of returns and adjustments; what the save is given is checked
// as if no screen had checked it. Expected figures are worked out by hand in
// the comments.
#include "platform/values.h"
#include "purchase_return_books.h"

#include "purchases/purchase_list.h"

#include "core/doc_number.h"
#include "ledger/journal.h"
#include "platform/errors.h"

#include <map>

using namespace bx;
using namespace bx::test;

// ------------------------------------------------------------ refusals and failures

TEST_F(PurchaseReturnTest, RefusalsWriteNothing) {
    // Two payables; the first is then marked settled ('l', nothing left), and the second holds
    // only 100,000, less than the 300,000 rest of the document below (500 x 1,000 = 500,000, less
    // 200,000 refunded).
    addPayable(db(), QStringLiteral("PN0324A10001"), 1000000);
    addPayable(db(), QStringLiteral("PN0324A10002"), 100000);
    db().exec(QStringLiteral("UPDATE hutang SET Status = 'l', sisa = 0 WHERE nomor = 'PN0324A10001'"));
    // One refusal: a name for the trace, a change made to a well-formed document, and a part of
    // the message it must bring.
    struct Case {
        const char* what;
        std::function<void(PurchaseReturnDocument&)> change;
        QString text;
    };
    // Each case breaks one thing only; a refund of 600,000 on 500,000 would leave a rest of
    // -100,000, and PN9999 is no stored payable, so it reads as not open.
    const Case cases[] = {
        {"no remark", [](auto& d) { d.keterangan = " "; }, emptyBoxText(QStringLiteral("Keterangan"))},
        {"no supplier", [](auto& d) { d.kodePemasok.clear(); }, emptyBoxText(QStringLiteral("Pemasok"))},
        {"no lines", [](auto& d) { d.lines.clear(); }, emptyBoxText(QStringLiteral("Kode"))},
        {"a whole purchase returned without its number",
         [](auto& d) {
             // A whole-purchase return with its purchase number cleared.
             d.wholePurchase = true;
             d.noPembelian.clear();
         },
         emptyBoxText(QStringLiteral("Pilih transaksi pembeliannya"))},
        {"the question unanswered", [](auto& d) { d.hutang.clear(); }, purchaseReturnQuestion()},
        {"no refund way", [](auto& d) { d.refund = ReturnRefund::None; }, "Pilih Cara Pembayaran"},
        {"no bank", [](auto& d) { d.refund = ReturnRefund::Bank; }, "Bank belum dipilih !"},
        {"no BG", [](auto& d) { d.refund = ReturnRefund::BG; }, "Data BG belum diisi !"},
        {"a unit of no item", [](auto& d) { d.lines[0].satuan = "KRAT"; }, "bukan satuan barang"},
        {"an unknown item", [](auto& d) { d.lines[0].kode = "ZZZ"; }, "tidak ditemukan"},
        {"a quantity of no number", [](auto& d) { d.lines[0].jumlah = "dua"; }, "bukan angka"},
        {"a negative quantity", [](auto& d) { d.lines[0].jumlah = "-5"; }, "tidak boleh negatif"},
        {"stale totals", [](auto& d) { d.totals = "600,000.00"; }, "Total retur tidak sama"},
        {"a refund above the total", [](auto& d) { fillReturnTotals(d, 0, 0, 600000); }, "Sisa tidak boleh negatif !"},
        {"a payable settled meanwhile", [](auto& d) { d.hutang = "PN0324A10001"; }, "sudah tidak terbuka"},
        {"a payable smaller than the rest", [](auto& d) { d.hutang = "PN0324A10002"; },
         "Jumlah hutang yang dipilih tidak boleh lebih kecil"},
        {"a payable of no one", [](auto& d) { d.hutang = "PN9999"; }, "sudah tidak terbuka"},
    };
    // One snapshot before all cases: each refusal must leave the database exactly as it was, so a
    // case that wrote anything would also fail every later comparison.
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh well-formed document for each case, so one case's change never carries into the
        // next.
        PurchaseReturnDocument doc = returnOf({returnLine("R01", "Rokok Filter", 500, "PCS", 1000)}, 200000);
        c.change(doc);
        try {
            // ADD_FAILURE rather than FAIL keeps the loop going, so the snapshot and lock are
            // still checked and the later cases still run.
            savePurchaseReturn(db(), doc);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_TRUE(e.text().contains(c.text)) << e.text().toStdString();
        }
        EXPECT_EQ(purchaseReturnSnapshot(db()), s);
        // 'y' on the lock row means it is free; a refusal before the lock must never leave it
        // taken.
        EXPECT_EQ(lockStatus(db()), "y");
    }
}

TEST_F(PurchaseReturnTest, WithoutTheRightToReturnsNothingIsSaved) {
    // Every right is granted except the one at index 55, which the comment names; the flag is
    // written for user A1.
    QString flag(59, QLatin1Char('1'));
    flag[55] = QLatin1Char('0');  // "Membuat Retur Pembelian"
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'A1'"), {flag});
    try {
        savePurchaseReturn(db(), returnOf({returnLine("R01", "Rokok Filter", 5, "PCS", 1000)}, 5000));
        FAIL() << "saved without the right";
    } catch (const ValidationError& e) {
        // The refusal is checked word for word, and no return header reaches hrbeli.
        EXPECT_EQ(e.text(), "Pembatasan hak akses");
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("hrbeli")), 0);
}

TEST_F(PurchaseReturnTest, TheQuestionComesOnlyForARestWithoutAChosenPayable) {
    // A refund of 2,000 on 5,000 leaves a rest of 3,000 with no payable chosen, which is when the
    // question is put.
    PurchaseReturnDocument doc = returnOf({returnLine("R01", "Rokok Filter", 5, "PCS", 1000)}, 2000, QString());
    EXPECT_TRUE(purchaseReturnAsks(db(), doc));
    // 't' is an answer already given, so there is no question.
    doc.hutang = QStringLiteral("t");
    EXPECT_FALSE(purchaseReturnAsks(db(), doc));
    // A refund of 5,000 on 5,000 leaves a rest of 0, so there is nothing to ask about.
    PurchaseReturnDocument paid = returnOf({returnLine("R01", "Rokok Filter", 5, "PCS", 1000)}, 5000, QString());
    EXPECT_FALSE(purchaseReturnAsks(db(), paid));
    savePurchaseReturn(db(), paid);  // nothing left over: no payable at all
    EXPECT_EQ(rowCount(db(), QStringLiteral("hutang")), 0);
    // The refusals before the question come first.
    paid.keterangan.clear();
    // With the remark gone the validation refuses first, so purchaseReturnAsks throws instead of
    // answering.
    EXPECT_THROW(purchaseReturnAsks(db(), paid), ValidationError);
    // The question's text is fixed, its leading spaces and line break included.
    EXPECT_EQ(purchaseReturnQuestion(),
              "       Jika sisa pembayaran tidak digabungkan dengan\n"
              " hutang yang lain, maka akan disimpan dalam jumlah negatif ! ");
}

// A failure after the lock (freight moves current-year profit, whose linking
// row went missing) leaves everything as it was and frees the lock.
TEST_F(PurchaseReturnTest, AFailureAfterTheLockRollsEverythingBack) {
    addPayable(db(), QStringLiteral("PN0324A10001"), 1000000);
    // Removing the 'rl' linking row is what makes the later step fail.
    db().exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'rl'"));
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    // 500,000 of goods plus 5,000 freight = 505,000, 200,000 refunded, and the 305,000 rest fits
    // PN0324A10001's 1,000,000, so every check before the lock passes.
    PurchaseReturnDocument doc =
        returnOf({returnLine("R01", "Rokok Filter", 500, "PCS", 1000)}, 200000, QStringLiteral("PN0324A10001"), 5000);
    try {
        savePurchaseReturn(db(), doc);
        FAIL() << "saved";
    } catch (const RuleError& e) {
        EXPECT_TRUE(e.text().startsWith("Ada masalah dalam proses")) << e.text().toStdString();
    }
    // Whatever was written before the failure is undone, and the lock is back to 'y'.
    EXPECT_EQ(purchaseReturnSnapshot(db()), s);
    EXPECT_EQ(lockStatus(db()), "y");
}

TEST_F(PurchaseReturnTest, ALockHeldElsewhereWritesNothing) {
    // 'n' on the 'simpan' row means the lock is held elsewhere; the save must refuse with
    // RuleError and write nothing. The lock is not checked afterwards because it stays as set
    // here.
    db().exec(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'"));
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    EXPECT_THROW(savePurchaseReturn(db(), returnOf({returnLine("R01", "Rokok Filter", 5, "PCS", 1000)}, 5000)),
                 RuleError);
    EXPECT_EQ(purchaseReturnSnapshot(db()), s);
}

// ------------------------------------------------------------ stock checks

TEST_F(PurchaseReturnTest, StockChecksAddUpAnItemsLinesInSmallUnits) {
    // T10 counts pieces (PCS) as its small unit and packs (PAK) of 10 as its big one, with 25 in
    // the warehouse and 50 in the shop window.
    db().exec(
        QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, jumlah_akhir, jumlah_etalase) "
                       "VALUES ('T10', 'Tisu', 'PCS', 'PAK', 10, 25, 50)"));
    // shortage holds one expected result per item checked, in the order the items first appear; a
    // line in a unit that is neither of the item's gives no result.
    struct Case {
        const char* what;
        StockCheckKind kind;
        double warehouse;
        std::vector<StockCheckLine> lines;
        std::vector<bool> shortage;
    };
    // Worked: 3 packs = 30 pieces > 25; 16 + 10 = 26 > 25, but 15 + 10 = 25 fits; an adjustment
    // adds its signed quantity, so -20 on 30 leaves 10, -20 on 19 leaves -1, +5 on -4 leaves 1, +5
    // on -6 leaves -1, and -3 - 3 on 5 leaves -1; a result below 0 is a shortage.
    const Case cases[] = {
        // The shop window does not count: only the warehouse's 25.
        {"3 packs out of 25 pieces", StockCheckKind::Return, 25, {{"T10", "Tisu", 3, "PAK"}}, {true}},
        {"25 pieces out of 25", StockCheckKind::Return, 25, {{"T10", "Tisu", 25, "PCS"}}, {false}},
        {"two lines short only together",
         StockCheckKind::Return,
         25,
         {{"T10", "Tisu", 16, "PCS"}, {"R01", "Rokok", 1, "PCS"}, {"T10", "Tisu", 1, "PAK"}},
         {true, false}},
        {"two lines covered together",
         StockCheckKind::Return,
         25,
         {{"T10", "Tisu", 15, "PCS"}, {"T10", "Tisu", 1, "PAK"}},
         {false}},
        {"a unit of neither kind passes", StockCheckKind::Return, 25, {{"T10", "Tisu", 99, "DUS"}}, {}},
        {"-5 pieces out of 3", StockCheckKind::Adjustment, 3, {{"T10", "Tisu", -5, "PCS"}}, {true}},
        {"-2 packs of 10 out of 30", StockCheckKind::Adjustment, 30, {{"T10", "Tisu", -2, "PAK"}}, {false}},
        {"-2 packs of 10 out of 19", StockCheckKind::Adjustment, 19, {{"T10", "Tisu", -2, "PAK"}}, {true}},
        {"+5 pieces on -4", StockCheckKind::Adjustment, -4, {{"T10", "Tisu", 5, "PCS"}}, {false}},
        {"+5 pieces on -6", StockCheckKind::Adjustment, -6, {{"T10", "Tisu", 5, "PCS"}}, {true}},
        {"-3 and -3 out of 5",
         StockCheckKind::Adjustment,
         5,
         {{"T10", "Tisu", -3, "PCS"}, {"T10", "Tisu", -3, "PCS"}},
         {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the warehouse count changes from case to case; the window stays at 50.
        db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = ? WHERE kode = 'T10'"), {c.warehouse});
        const std::vector<StockCheckResult> results = checkWarehouseStock(db(), c.lines, c.kind);
        // The sizes must match before the results are indexed.
        ASSERT_EQ(results.size(), c.shortage.size());
        for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i].shortage, c.shortage[i]) << i;
    }
}

// Another workstation settles the chosen payable between the checks and the
// save (here: as the journal header is written). The save reads it again,
// refuses, and leaves everything as it was with the lock free.
TEST_F(PurchaseReturnTest, APayableSettledDuringTheSaveRollsItBack) {
    addPayable(db(), QStringLiteral("PN0324A10001"), 1000000);
    // The trigger settles PN0324A10001 when a journal header is inserted, which is inside the save
    // and after its checks; Postgres needs a function plus a trigger, while the other engine takes
    // the update inline.
    if (db().engine() == Engine::Postgres) {
        db().exec(
            QStringLiteral("CREATE FUNCTION settle_pn() RETURNS trigger AS $$ BEGIN "
                           "UPDATE hutang SET Status = 'l', sisa = 0, debet = kredit "
                           "WHERE nomor = 'PN0324A10001'; RETURN NEW; END $$ LANGUAGE plpgsql;"));
        db().exec(QStringLiteral(
            "CREATE TRIGGER settle_pn AFTER INSERT ON hjurnal FOR EACH ROW EXECUTE FUNCTION settle_pn()"));
    } else {
        db().exec(
            QStringLiteral("CREATE TRIGGER settle_pn AFTER INSERT ON hjurnal BEGIN UPDATE hutang SET "
                           "Status = 'l', sisa = 0, debet = kredit WHERE nomor = 'PN0324A10001'; END"));
    }
    // Taken before the save, while the payable still reads open.
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    try {
        savePurchaseReturn(db(), returnOf({returnLine("R01", "Rokok Filter", 500, "PCS", 1000)}, 200000,
                                          QStringLiteral("PN0324A10001")));
        FAIL() << "saved";
    } catch (const RuleError& e) {
        // The save reads the payable again before cutting it and finds it paid.
        EXPECT_TRUE(e.text().contains("sudah dibayar")) << e.text().toStdString();
    }
    EXPECT_EQ(purchaseReturnSnapshot(db()), s);
    // The trigger's update is undone with the rest: the payable is back at 1,000,000 and open
    // ('b').
    EXPECT_EQ(row(QStringLiteral("SELECT sisa, Status FROM hutang WHERE nomor = 'PN0324A10001'")),
              (QVariantList{1000000.0, "b"}));
    EXPECT_EQ(lockStatus(db()), "y");
}

// ------------------------------------------------------------ what the save is given

// Every save checks what it is given as if no screen had checked it: each
// bad input is refused before the lock with a message naming the line or the
// box, and writes nothing (rows, counters, stock, cost, ledger, payables and
// the lock as they were).
TEST_F(PurchaseReturnTest, BadInputsAreRefusedBeforeTheLock) {
    // 500 pieces at 1,000 = 500,000, 200,000 refunded, the rest a new payable.
    const auto good = [] { return returnOf({returnLine("R01", "Rokok Filter", 500, "PCS", 1000)}, 200000); };
    // Builds a one-line document from the typed quantity, price and total, with no freight, VAT or
    // refund.
    const auto withLine = [](QString jumlah, QString harga, QString total) {
        PurchaseReturnDocument d = returnOf({returnLine("R01", "Rokok Filter", 1, "PCS", 1000)}, 0);
        d.lines[0].jumlah = jumlah;
        d.lines[0].harga = harga;
        d.lines[0].total = total;
        const std::optional<double> t = parseStandard(total);
        fillReturnTotals(d, 0, 0, 0);
        // When the total does not parse, the subtotal, grand total and rest are written as
        // 1,000.00 by hand, so the case turns on the line's own text.
        if (!t) d.subtotal = d.totals = d.sisa = QStringLiteral("1,000.00");
        return d;
    };
    struct Case {
        const char* what;
        std::function<PurchaseReturnDocument()> doc;
        QString text;
    };
    // Worked: 2 x 3,000.00 = 6,000.00, not 1.00; the lines sum to 500,000, not 400,000; the rest
    // is 500,000 - 200,000 = 300,000, not 250,000.
    const Case cases[] = {
        // 2 x 3,000.00 with a total of 1.00
        {"a total that is not quantity x price", [&] { return withLine("2", "3,000.00", "1.00"); },
         "Total pada baris 1 (1.00) tidak sama dengan jumlah x harga (6,000.00) !"},
        {"a subtotal that is not the lines' sum",
         [&] {
             PurchaseReturnDocument d = good();
             d.subtotal = "400,000.00";
             return d;
         },
         "Total (400,000.00) tidak sama dengan jumlah baris-barisnya (500,000.00) !"},
        {"a rest that is not the total less the refund",
         [&] {
             PurchaseReturnDocument d = good();
             d.sisa = "250,000.00";
             return d;
         },
         "Total retur tidak sama"},
        {"a quantity of 0 with an amount", [&] { return withLine("0", "1,000.00", "1,000.00"); },
         "Jumlah pada baris 1 harus lebih dari 0 !"},
        {"a negative price", [&] { return withLine("1", "-1,000.00", "-1,000.00"); },
         "Harga pada baris 1 tidak boleh negatif !"},
        {"a negative total", [&] { return withLine("1", "1,000.00", "-1,000.00"); },
         "Total pada baris 1 tidak boleh negatif !"},
        {"negative freight",
         [&] {
             PurchaseReturnDocument d = good();
             fillReturnTotals(d, -5000, 0, 200000);
             return d;
         },
         "Biaya Kirim tidak boleh negatif !"},
        {"negative VAT",
         [&] {
             PurchaseReturnDocument d = good();
             fillReturnTotals(d, 0, -5000, 200000);
             return d;
         },
         "PPN tidak boleh negatif !"},
        {"a negative refund",
         [&] {
             PurchaseReturnDocument d = good();
             fillReturnTotals(d, 0, 0, -100);
             return d;
         },
         "tidak boleh negatif !"},
        {"a price beyond the books", [&] { return withLine("1", "1,000,000,000,000.00", "1,000,000,000,000.00"); },
         "Harga pada baris 1 terlalu besar"},
        {"a grand total beyond the books",
         [&] {
             // A price of 999,999,999,999.99 passes on its own, but with 0.02 VAT the grand total
             // is 1,000,000,000,000.01, one cent beyond.
             PurchaseReturnDocument d =
                 returnOf({returnLine("R01", "Rokok Filter", 1, "PCS", 999999999999.99)}, 0, "t", 0, 0.02);
             return d;
         },
         "Total Seluruhnya terlalu besar"},
        {"a price of three decimals", [&] { return withLine("2", "1,000.005", "2,000.01"); },
         "Harga pada baris 1 paling banyak dua angka"},
        {"a quantity beyond the books", [&] { return withLine("1000000000", "0.01", "10,000,000.00"); },
         "Jumlah pada baris 1 terlalu besar, paling banyak 999,999,999 !"},
        // 1,000,000,000,000 x 1.00 is also a total above the amounts' limit:
        // the quantity typed is what is named, with its own limit.
        {"a quantity beyond the books making a total beyond them too",
         [&] { return withLine("1000000000000", "1.00", "1,000,000,000,000.00"); },
         "Jumlah pada baris 1 terlalu besar, paling banyak 999,999,999 !"},
        {"a quantity of five decimals", [&] { return withLine("1.00001", "1,000.00", "1,000.01"); },
         "Jumlah pada baris 1 paling banyak empat angka"},
        // Numbers read whole or not at all: never 1.2345, never a prefix.
        {"a quantity written the other way", [&] { return withLine("1.234,50", "1,000.00", "1,234,500.00"); },
         "bukan angka"},
        {"a price with letters", [&] { return withLine("1", "1000a", "1,000.00"); }, "bukan angka"},
        {"freight with a space",
         [&] {
             PurchaseReturnDocument d = good();
             // A space is no thousands separator, and the whole text must read as a number.
             d.biayaKirim = "5 000";
             return d;
         },
         "Nilai Biaya Kirim bukan angka !"},
        {"a refund with letters",
         [&] {
             PurchaseReturnDocument d = good();
             d.jumlahBayar = "12a";
             return d;
         },
         "Nilai Jumlah bukan angka !"},
        {"an impossible date",
         [&] {
             PurchaseReturnDocument d = good();
             // February 31 makes an invalid QDate.
             d.tanggal = QDate(2024, 2, 31);
             return d;
         },
         "Tanggal transaksi tidak valid !"},
    };
    // One snapshot for all the cases, as in the refusals above.
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            savePurchaseReturn(db(), c.doc());
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_TRUE(e.text().contains(c.text)) << e.text().toStdString();
        }
        EXPECT_EQ(purchaseReturnSnapshot(db()), s);
        EXPECT_EQ(lockStatus(db()), "y");
    }
    // The same document, well formed, is saved.
    savePurchaseReturn(db(), good());
}

// A return of a named purchase is never above the price of the line it
// returns, in the return's unit: tea was bought at 24,000 a box, 2,000 a
// piece; sugar at 500,000 a sack of 50 KG, 10,000 a KG.
TEST_F(WholePurchaseReturnTest, NoRowAboveThePriceOfItsLine) {
    // ids holds the whole-purchase fixture's line ids; the cases use ids[0] as the tea line and
    // ids[1] as the sugar line.
    struct Case {
        const char* what;
        PurchaseReturnLine line;
    };
    // Each line is one cent above its line's price in its unit (24,000 a box, 2,000 a piece,
    // 500,000 / 50 = 10,000 a KG) or far above it.
    const Case cases[] = {
        {"a box at 24,000.01", returnLine("B02", "Teh Celup", 1, "DUS", 24000.01, ids[0])},
        {"a piece at 2,000.01", returnLine("B02", "Teh Celup", 3, "PCS", 2000.01, ids[0])},
        {"a KG at 10,000.01", returnLine("B01", "Gula Pasir", 1, "KG", 10000.01, ids[1])},
        {"a unit at any price", returnLine("B02", "Teh Celup", 1, "PCS", 999999999999.99, ids[0])},
    };
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Each case is a whole-purchase return with a refund of 0 and must be refused before
            // anything is written.
            savePurchaseReturn(db(), whole({c.line}, 0));
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_TRUE(e.text().contains("melebihi harga pembelian")) << e.text().toStdString();
        }
        EXPECT_EQ(purchaseReturnSnapshot(db()), s);
    }
    // At or below the line's price is fine: a KG at 10,000, a piece at 1,500.
    savePurchaseReturn(db(), whole({returnLine("B01", "Gula Pasir", 1, "KG", 10000, ids[1]),
                                    returnLine("B02", "Teh Celup", 2, "PCS", 1500, ids[0])},
                                   13000));
    // A free return keeps any price.
    savePurchaseReturn(db(), returnOf({returnLine("B02", "Teh Celup", 1, "PCS", 3000)}, 3000));
}
