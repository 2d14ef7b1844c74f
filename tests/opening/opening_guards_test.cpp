// What keeps an opening from counting a balance twice or hiding it: it is
// refused once the books hold any other document, whether or not an opening
// was saved before; a save from a workstation that loaded another opening than
// the one stored by then replaces nothing; the accounts that stand for the
// receivables, payables and stock never come in among the other balances, and
// a hand journal or voucher to them is saved only when the clerk agreed.
#include "cashbank/voucher.h"
#include "core/database.h"
#include "core/report_scratch.h"
#include "imports/mvt_import.h"
#include "inventory/stocktake.h"
#include "inventory/stocktake_posting.h"
#include "ledger/account_list.h"
#include "ledger/control_accounts.h"
#include "ledger/journal_correction.h"
#include "ledger/journal_entry.h"
#include "opening/opening_balance.h"
#include "opening/opening_file.h"
#include "opening_shop.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/xlsx_import.h"
#include "sales/sale_save.h"
#include "support/checked.h"
#include "support/test_db.h"

#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

const QDate kGuardDay(2026, 3, 1);

// 40 Beras at 62,500 in the warehouse and 3,000,000 in cash.
OpeningBalance smallGuardOpening() {
    OpeningBalance o;
    o.tanggal = kGuardDay;
    o.perkiraanModal = kShopModal;
    o.stock = {{QStringLiteral("BRS5"), OpeningPlace::Warehouse, 40, 62500}};
    o.accounts = {{kShopKas, 3000000, 0}};
    return o;
}

QString guardRefusal(const std::function<void()>& save) {
    try {
        save();
    } catch (const AppError& e) {
        return e.text();
    }
    return QStringLiteral("(saved)");
}

class OpeningGuards : public ::testing::Test {
public:
    Database& db() { return m_empty->db(); }
    std::unique_ptr<EmptyShopDatabase> m_empty;
    MessageRecorder messages;

    void SetUp() override {
        clock::setFixed(QDateTime(kGuardDay.addDays(1), QTime(8, 0)));
        freshBooks();
    }
    // The shop on books of its own.
    void freshBooks() {
        m_empty.reset();
        m_empty = std::make_unique<EmptyShopDatabase>();
        resetLoginState();
        makeShop(db(), kGuardDay);
    }
    void TearDown() override {
        clock::clearFixed();
        resetLoginState();
    }

    ManualJournal journal(const QString& debit, const QString& credit) {
        ManualJournal j;
        j.tanggal = kGuardDay.addDays(1);
        j.noRef = QStringLiteral("-");
        j.keterangan = QStringLiteral("Jurnal");
        j.lines = {{debit, QString(), QStringLiteral("100,000.00"), {}},
                   {credit, QString(), {}, QStringLiteral("100,000.00")}};
        return j;
    }
    // A cash sale of 2 Beras at 70,000, no VAT, from 10 on the shelf (set on
    // the item alone: no document brought them in).
    void cashSale() {
        db().run(QStringLiteral("UPDATE barang SET jumlah_akhir = 10 WHERE kode = 'BRS5'"));
        SaleDocument sale;
        sale.tanggal = sale.jatuhTempo = kGuardDay.addDays(1);
        sale.kodePelanggan = QStringLiteral("P001");
        sale.namaPelanggan = QStringLiteral("Warung Bu Ani");
        sale.sales = QStringLiteral("Budi");
        sale.keterangan = QStringLiteral("Penjualan");
        sale.noRef = QStringLiteral("-");
        SaleLine l;
        l.kode = QStringLiteral("BRS5");
        l.nama = QStringLiteral("Beras 5 kg");
        l.jumlah = 2;
        l.satuan = QStringLiteral("PCS");
        l.harga = l.hargaasli = 70000;
        l.total = 140000;
        sale.lines = {l};
        sale.total = sale.totals = sale.tjumlah = 140000;
        sale.payment = SalePayment::Cash;
        saveSale(db(), sale);
    }
    // 12 Gula counted in the warehouse, where the books hold none.
    void storedCount() { storeCount(db(), QStringLiteral("GLA1"), CountPlace::Gudang, QStringLiteral("12")); }
    void postedCount() {
        storedCount();
        const StockRecap recap = recapStockTaking(db(), {0, QStringLiteral("Persediaan Barang Dagang")},
                                                  CountPlace::Gudang, loginState().userId, reports::runSession());
        ASSERT_FALSE(recap.empty());
        const PickAccount hpp{kShopHpp, QStringLiteral("Harga Pokok Penjualan"), QStringLiteral("HPP")};
        postStockTaking(db(), recap, hpp, hpp);
    }
};

}  // namespace

// With no opening saved, the books' only document (a journal, a cash sale, a
// stock count posted or still waiting to be posted) closes it: refused, and
// nothing written.
TEST_F(OpeningGuards, AnyOtherDocumentClosesTheOpeningThoughNoneWasSavedBefore) {
    struct Case {
        const char* what;
        std::function<void(OpeningGuards&)> document;
    };
    const Case cases[] = {
        {"one journal", [](OpeningGuards& t) { saveManualJournal(t.db(), t.journal(kShopBca, kShopKas)); }},
        {"one cash sale", [](OpeningGuards& t) { t.cashSale(); }},
        {"one stock count posted", [](OpeningGuards& t) { t.postedCount(); }},
        {"one stock count waiting to be posted", [](OpeningGuards& t) { t.storedCount(); }},
    };
    for (const Case& c : cases) {
        freshBooks();
        ASSERT_FALSE(booksHoldOtherDocuments(db())) << c.what;
        c.document(*this);
        EXPECT_TRUE(booksHoldOtherDocuments(db())) << c.what;
        const std::vector<QString> before = databaseContents(db());
        EXPECT_EQ(guardRefusal([&] { saveOpeningBalance(db(), smallGuardOpening()); }), opening_message::Closed)
            << c.what;
        EXPECT_EQ(databaseContents(db()), before) << c.what;
    }
}

// The sample company after a year of trade: AMN-001 stays at its 1,920.
TEST(OpeningOnTheSample, AYearOfTradeClosesTheOpening) {
    TestDb sample;
    MessageRecorder messages;
    resetLoginState();
    runSampleSignedInAsAdmin(sample.db());
    Database& db = sample.db();
    ASSERT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM saldo_awal")).toInt(), 0);
    EXPECT_TRUE(booksHoldOtherDocuments(db));
    const QString held = QStringLiteral("SELECT jumlah_akhir FROM barang WHERE kode = 'AMN-001'");
    ASSERT_DOUBLE_EQ(db.scalar(held).toDouble(), 1920);
    OpeningBalance o;
    o.tanggal = QDate(2026, 1, 1);
    o.perkiraanModal = defaultCapitalAccount(db);
    o.stock = {{QStringLiteral("AMN-001"), OpeningPlace::Warehouse, 10, 1000}};
    const std::vector<QString> journals = queryLines(db, QStringLiteral("SELECT COUNT(*) FROM hjurnal"));
    EXPECT_EQ(guardRefusal([&] { saveOpeningBalance(db, o); }), opening_message::Closed);
    EXPECT_DOUBLE_EQ(db.scalar(held).toDouble(), 1920);
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT COUNT(*) FROM hjurnal")), journals);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM saldo_awal")).toInt(), 0);
    resetLoginState();
}

// Two workstations, one opening: the later save from a screen that loaded
// another opening than the one stored by then is refused and replaces nothing.
TEST_F(OpeningGuards, ASaveFromAScreenLoadedBeforeAnotherWorkstationsSaveReplacesNothing) {
    std::unique_ptr<Database> other = m_empty->openSecond();
    // Both screens open on books without an opening.
    ASSERT_FALSE(storedOpening(db()));
    ASSERT_FALSE(storedOpening(*other));
    OpeningBalance here = smallGuardOpening();
    OpeningBalance there = smallGuardOpening();
    there.accounts[0].debet = 2000000;

    // Both press "Simpan": the other workstation's save comes first.
    const SavedOpening first = saveOpeningBalance(*other, there);
    const std::vector<QString> afterFirst = databaseContents(db());
    EXPECT_EQ(guardRefusal([&] { saveOpeningBalance(db(), here); }), opening_message::Changed);
    EXPECT_EQ(databaseContents(db()), afterFirst);
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT debet FROM djurnal WHERE perkiraan = '01.1101'")),
              std::vector<QString>{"2000000.000000"});

    // Reopened, the screen shows the other's opening and saves over it.
    const std::optional<OpeningBalance> reopened = storedOpening(db());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->loadedId, first.id);
    here.loadedId = reopened->loadedId;
    const SavedOpening second = saveOpeningBalance(db(), here);
    EXPECT_NE(second.id, first.id);

    // The other screen still holds the opening it saved: refused too.
    there.loadedId = first.id;
    const std::vector<QString> afterSecond = databaseContents(db());
    EXPECT_EQ(guardRefusal([&] { saveOpeningBalance(*other, there); }), opening_message::Changed);
    EXPECT_EQ(databaseContents(db()), afterSecond);
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT debet FROM djurnal WHERE perkiraan = '01.1101'")),
              std::vector<QString>{"3000000.000000"});
}

// The one rule: every customer's and supplier's account and every item's
// inventory account, by the account the party or item names now.
TEST_F(OpeningGuards, TheControlAccountsAreTheAccountsThePartiesAndItemsName) {
    ControlAccounts control(db());
    ASSERT_TRUE(control.find(kShopPiutang));
    EXPECT_EQ(control.find(kShopPiutang)->list, ControlList::Receivables);
    ASSERT_TRUE(control.find(QStringLiteral(" 02.1101")));
    EXPECT_EQ(control.find(QStringLiteral(" 02.1101"))->list, ControlList::Payables);
    ASSERT_TRUE(control.find(kShopPersediaan));
    EXPECT_EQ(control.find(kShopPersediaan)->list, ControlList::Stock);
    EXPECT_EQ(control.find(kShopPersediaan)->deskripsi, QStringLiteral("Persediaan Barang Dagang"));
    for (const QString& other : {kShopKas, kShopBca, kShopModal, QStringLiteral("01.1204")})
        EXPECT_FALSE(control.find(other)) << other.toStdString();

    // A customer moved to "Piutang Lain-lain" makes it a control account.
    db().run(QStringLiteral("UPDATE pelanggan SET perkiraan = '01.1204' WHERE kode = 'P001'"));
    EXPECT_FALSE(ControlAccounts(db()).find(kShopPiutang));
    EXPECT_TRUE(ControlAccounts(db()).find(QStringLiteral("01.1204")));
}

// The part's picker and its template sheet offer none of them; the other
// balance-sheet accounts stay.
TEST_F(OpeningGuards, ThePickerAndTheTemplateOfferNoControlAccount) {
    QStringList picked;
    for (const PickAccount& a : filterAccounts(db(), AccountFilter::OtherBalances)) picked << a.perkiraan;
    for (const QString& control : {kShopPiutang, kShopPersediaan, kShopHutang, kShopLabaBerjalan})
        EXPECT_FALSE(picked.contains(control)) << control.toStdString();
    for (const QString& kept : {kShopKas, kShopBca, QStringLiteral("01.1204"), QStringLiteral("02.2101"), kShopModal})
        EXPECT_TRUE(picked.contains(kept)) << kept.toStdString();
    EXPECT_FALSE(picked.contains(kShopPenjualan));
    // A search in that picker keeps to its list.
    QStringList found;
    for (const PickAccount& a :
         searchAccounts(db(), QStringLiteral("piutang"), AccountSearch::ByName, AccountFilter::OtherBalances))
        found << a.perkiraan;
    EXPECT_EQ(found, (QStringList{"01.1202", "01.1203", "01.1204"}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saldo-awal.xlsx"));
    writeOpeningTemplate(db(), path);
    QStringList listed;
    for (const WorkbookSheet& sheet : readXlsx(path))
        if (sheet.name == opening_sheet::Accounts)
            for (int row = opening_sheet::FirstLine; row <= sheet.lastRow(); ++row)
                listed << sheet.cell(row, 1).toString();
    ASSERT_FALSE(listed.isEmpty());
    for (const QString& control : {kShopPiutang, kShopPersediaan, kShopHutang})
        EXPECT_FALSE(listed.contains(control)) << control.toStdString();
    EXPECT_TRUE(listed.contains(kShopKas));
    EXPECT_TRUE(listed.contains(QStringLiteral("02.2101")));
}

// A hand journal or a voucher to a control account is saved only when the
// clerk agreed to every such account; unasked it is refused, nothing written.
TEST_F(OpeningGuards, AJournalOrVoucherToAControlAccountIsSavedOnlyWhenAgreed) {
    const QString question =
        "Perkiraan 01.1201 Piutang Dagang adalah perkiraan piutang: jurnal ini tidak masuk Daftar Piutang dan tidak "
        "dapat ditagih lewat Pembayaran Piutang.\r\n"
        "Perkiraan 02.1101 Hutang Dagang adalah perkiraan hutang: jurnal ini tidak masuk Daftar Hutang dan tidak "
        "dapat dibayar lewat Pembayaran Hutang.\r\n"
        "Tetap simpan ?";
    const ManualJournal j = journal(kShopPiutang, kShopHutang);
    const std::vector<ControlAccount> found = manualJournalControlAccounts(db(), j);
    EXPECT_EQ(controlAccountQuestion(found, ControlDocument::Journal), question);
    const std::vector<QString> before = databaseContents(db());
    EXPECT_TRUE(
        guardRefusal([&] { saveManualJournal(db(), j); }).endsWith(QStringLiteral("Jurnal ini tidak disimpan !")));
    // One of the two agreed: still refused.
    EXPECT_TRUE(guardRefusal([&] {
                    saveManualJournal(db(), j, {kShopPiutang});
                }).startsWith(QStringLiteral("Perkiraan 01.1201")));
    EXPECT_EQ(databaseContents(db()), before);
    saveManualJournal(db(), j, controlAccountNumbers(found));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);

    // A journal between other accounts asks nothing.
    EXPECT_TRUE(manualJournalControlAccounts(db(), journal(kShopBca, kShopKas)).empty());

    // A cash voucher paying the stock account by hand.
    Voucher v;
    v.kind = VoucherKind::CashOut;
    v.tanggal = kGuardDay.addDays(1);
    v.noRef = QStringLiteral("-");
    v.keterangan = QStringLiteral("Beli beras");
    v.lines = {{kShopPersediaan, QString(), QStringLiteral("50,000.00")}, {kShopBca, QString(), QStringLiteral("1")}};
    const std::vector<ControlAccount> stock = voucherControlAccounts(db(), v);
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(controlAccountQuestion(stock, ControlDocument::Voucher),
              QStringLiteral("Perkiraan 01.1301 Persediaan Barang Dagang adalah perkiraan persediaan: voucher ini "
                             "tidak mengubah stok barang dan tidak masuk Kartu Barang.\r\nTetap simpan ?"));
    const std::vector<QString> beforeVoucher = databaseContents(db());
    EXPECT_TRUE(guardRefusal([&] { saveVoucher(db(), v); }).endsWith(QStringLiteral("Voucher ini tidak disimpan !")));
    EXPECT_EQ(databaseContents(db()), beforeVoucher);
    v.controlAccepted = {QStringLiteral("01.1301")};
    saveVoucher(db(), v);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 1);
}

// Every road that writes a journal line to a control account asks the same
// question once; "Tidak" stores nothing, a save without the agreement is
// refused and writes nothing, "Ya" stores it, moving Piutang Dagang by what
// its lines say. The roads follow one another on the same books.
TEST_F(OpeningGuards, EveryRoadToAControlAccountAsksOnceAndStoresOnlyWhenAgreed) {
    const auto piutang = [this] {
        return db()
            .scalar(QStringLiteral("SELECT COALESCE(SUM(debet - kredit), 0) FROM djurnal WHERE perkiraan = ?"),
                    {kShopPiutang})
            .toDouble();
    };
    const auto stored = [this](const QString& debit, const QString& credit, const QStringList& agreed) {
        return saveManualJournal(db(), journal(debit, credit), agreed).nomor;
    };
    const auto mvtLine = [](const QString& account, double debet, double kredit) {
        MvtDetailLine l;
        l.nomor = account;
        l.deskripsi = QStringLiteral("Marivolta");
        l.debet = {QString::number(debet), debet};
        l.kredit = {QString::number(kredit), kredit};
        return l;
    };
    const auto mvt = [&](std::vector<MvtReceivable> receivables) {
        MvtImport doc;
        doc.entryId = QStringLiteral("77");
        doc.dbName = QStringLiteral("toko");
        doc.shownNomor = QStringLiteral("GL-MVT");
        doc.tanggal = kGuardDay.addDays(1);
        doc.noRef = QStringLiteral("-");
        doc.keterangan = QStringLiteral("Penjualan kredit");
        doc.lines = {mvtLine(kShopPiutang, 75000, 0), mvtLine(kShopPenjualan, 0, 75000)};
        doc.receivables = std::move(receivables);
        return doc;
    };
    struct Road {
        const char* what;
        std::function<void(OpeningGuards&)> before;  // what the books hold first
        std::function<std::vector<ControlAccount>(Database&)> found;
        std::function<void(Database&, const QStringList&)> save;
        double change;  // of Piutang Dagang, counted by hand from the lines
    };
    QString nomor;
    const Road roads[] = {
        {"new journal",
         {},
         [&](Database& d) { return manualJournalControlAccounts(d, journal(kShopPiutang, kShopKas)); },
         [&](Database& d, const QStringList& a) { saveManualJournal(d, journal(kShopPiutang, kShopKas), a); },
         100000},
        {"re-entry after Hapus Jurnal", [&](OpeningGuards&) { nomor = stored(kShopBca, kShopKas, {}); },
         [&](Database& d) {
             ManualJournal j = journal(kShopPiutang, kShopKas);
             j.nomor = nomor;
             return journalReentryControlAccounts(d, j);
         },
         [&](Database& d, const QStringList& a) {
             ManualJournal j = journal(kShopPiutang, kShopKas);
             j.nomor = nomor;
             saveJournalReentry(d, j, a);
         },
         100000},
        {"correction by Edit Jurnal", [&](OpeningGuards&) { nomor = stored(kShopPiutang, kShopKas, {kShopPiutang}); },
         [&](Database& d) {
             const std::optional<JournalToCorrect> j = journalToCorrect(d, nomor);
             JournalCorrection c{
                 nomor,
                 bx::test::valueOf(j).tanggal,
                 bx::test::valueOf(j).noRef,
                 bx::test::valueOf(j).keterangan,
                 {{bx::test::elementAt(bx::test::valueOf(j).lines, 0).id, QStringLiteral("90,000.00"), {}},
                  {bx::test::elementAt(bx::test::valueOf(j).lines, 1).id, {}, QStringLiteral("90,000.00")}}};
             return journalCorrectionControlAccounts(d, c);
         },
         [&](Database& d, const QStringList& a) {
             const std::optional<JournalToCorrect> j = journalToCorrect(d, nomor);
             saveJournalCorrection(
                 d,
                 {nomor,
                  bx::test::valueOf(j).tanggal,
                  bx::test::valueOf(j).noRef,
                  bx::test::valueOf(j).keterangan,
                  {{bx::test::elementAt(bx::test::valueOf(j).lines, 0).id, QStringLiteral("90,000.00"), {}},
                   {bx::test::elementAt(bx::test::valueOf(j).lines, 1).id, {}, QStringLiteral("90,000.00")}}},
                 a);
         },
         -10000},
        {"cash voucher",
         {},
         [&](Database& d) {
             Voucher v;
             v.kind = VoucherKind::CashIn;
             v.tanggal = kGuardDay.addDays(1);
             v.noRef = QStringLiteral("-");
             v.keterangan = QStringLiteral("Terima dari Bu Ani");
             v.lines = {{kShopPiutang, QString(), QStringLiteral("50,000.00")}};
             return voucherControlAccounts(d, v);
         },
         [&](Database& d, const QStringList& a) {
             Voucher v;
             v.kind = VoucherKind::CashIn;
             v.tanggal = kGuardDay.addDays(1);
             v.noRef = QStringLiteral("-");
             v.keterangan = QStringLiteral("Terima dari Bu Ani");
             v.lines = {{kShopPiutang, QString(), QStringLiteral("50,000.00")}};
             v.controlAccepted = a;
             saveVoucher(d, v);
         },
         -50000},
        {"online ledger import",
         {},
         [&](Database& d) { return mvtImportControlAccounts(d, mvt({})); },
         [&](Database& d, const QStringList& a) {
             MvtImport doc = mvt({});
             doc.controlAccepted = a;
             saveMvtImport(d, doc);
         },
         75000},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        if (road.before) road.before(*this);
        const double start = piutang();
        const std::vector<ControlAccount> found = road.found(db());
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].perkiraan, kShopPiutang);
        const std::vector<QString> before = databaseContents(db());

        // Unasked: refused, nothing written.
        EXPECT_TRUE(guardRefusal([&] { road.save(db(), {}); }).endsWith(QStringLiteral(" tidak disimpan !")));
        EXPECT_EQ(databaseContents(db()), before);

        // Asked once, "Tidak" the default: answered so, nothing to save.
        messages.clear();
        QStringList accepted{QStringLiteral("stale")};
        messages.answerNext(Answer::No);
        EXPECT_FALSE(agreeToControlAccounts(found, ControlDocument::Journal, accepted));
        EXPECT_TRUE(accepted.isEmpty());
        ASSERT_EQ(messages.questions().size(), 1u);
        EXPECT_EQ(elementAt(messages.questionButtons(), 0), AskButtons::YesNoDefaultNo);
        EXPECT_EQ(databaseContents(db()), before);

        // "Ya": stored, Piutang moved by the lines.
        messages.answerNext(Answer::Yes);
        ASSERT_TRUE(agreeToControlAccounts(found, ControlDocument::Journal, accepted));
        EXPECT_EQ(accepted, QStringList{kShopPiutang});
        road.save(db(), accepted);
        EXPECT_DOUBLE_EQ(piutang(), start + road.change);
    }

    // The import's receivable rows of the customer carry the list with the
    // account: nothing to ask. A correction changing only other lines' texts
    // (the header) moves nothing either.
    const double start = piutang();
    MvtReceivable r;
    r.kode = QStringLiteral("P001");
    r.deskripsi = QStringLiteral("Nota 77");
    r.nilai = {QStringLiteral("75000"), 75000.0};
    MvtImport listed = mvt({r});
    listed.entryId = QStringLiteral("78");
    EXPECT_TRUE(mvtImportControlAccounts(db(), listed).empty());
    saveMvtImport(db(), listed);
    const QString piutangJournal = stored(kShopPiutang, kShopKas, {kShopPiutang});
    const std::optional<JournalToCorrect> j = journalToCorrect(db(), piutangJournal);
    const JournalCorrection sameAmounts{
        piutangJournal,
        bx::test::valueOf(j).tanggal,
        QStringLiteral("REF-2"),
        bx::test::valueOf(j).keterangan,
        {{bx::test::elementAt(bx::test::valueOf(j).lines, 0).id, QStringLiteral("100,000.00"), {}},
         {bx::test::elementAt(bx::test::valueOf(j).lines, 1).id, {}, QStringLiteral("100,000.00")}}};
    EXPECT_TRUE(journalCorrectionControlAccounts(db(), sameAmounts).empty());
    saveJournalCorrection(db(), sameAmounts);
    EXPECT_DOUBLE_EQ(piutang(), start + 175000);
}

// The question is asked of the document's own accounts, yet it finds an account
// that only the last of many items, customers or suppliers names, as that
// list's, wherever it stands among many other accounts and however the clerk
// typed it; a save without the agreement is still refused.
TEST_F(OpeningGuards, AControlAccountNamedOnlyByTheLastOfManyIsFound) {
    constexpr int kMany = 2000;
    const struct {
        const char* what;
        const char* table;
        const char* column;
        QString others;  // the account every other row names
        const char* account;
        ControlList list;
    } cases[] = {
        {"item", "barang", "perkiraan_barang", kShopPersediaan, "01.1202", ControlList::Stock},
        {"customer", "pelanggan", "perkiraan", kShopPiutang, "01.1203", ControlList::Receivables},
        {"supplier", "pemasok", "perkiraan", kShopHutang, "01.1204", ControlList::Payables},
    };
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString account = QString::fromLatin1(c.account);
        const ManualJournal j = journal(account, kShopKas);
        EXPECT_TRUE(manualJournalControlAccounts(db(), j).empty());
        db().run(QStringLiteral("INSERT INTO %1 (kode, nama, %2) WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL "
                                "SELECT i + 1 FROM n WHERE i < %3) SELECT 'M' || i, 'Banyak' || i, CASE WHEN i = %3 "
                                "THEN ? ELSE ? END FROM n")
                     .arg(QLatin1String(c.table), QLatin1String(c.column))
                     .arg(kMany),
                 {account, c.others});
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                                  .arg(QLatin1String(c.table), QLatin1String(c.column)),
                              {c.others})
                      .toInt(),
                  kMany - 1 + (c.list == ControlList::Stock ? 3 : 1));

        const std::vector<ControlAccount> found = manualJournalControlAccounts(db(), j);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].perkiraan, account);
        EXPECT_EQ(found[0].list, c.list);
        const std::vector<QString> before = databaseContents(db());
        EXPECT_TRUE(
            guardRefusal([&] { saveManualJournal(db(), j); }).startsWith(QStringLiteral("Perkiraan %1 ").arg(account)));
        EXPECT_EQ(databaseContents(db()), before);

        // Among over a thousand accounts, most of them not in the chart, the
        // account last and typed with spaces: found once, in the order met,
        // though it stands past the first parts of the bound list.
        QStringList many;
        for (int i = 0; i < 1100; ++i) many << QStringLiteral("09.%1").arg(5000 + i) << kShopKas;
        many << QStringLiteral(" %1 ").arg(account) << account;
        const std::vector<ControlAccount> among = controlAccountsAmong(db(), many);
        ASSERT_EQ(among.size(), 1u);
        EXPECT_EQ(among[0].perkiraan, account);
        EXPECT_EQ(among[0].list, c.list);

        saveManualJournal(db(), j, controlAccountNumbers(found));
        EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), ++saved);
    }

    // An account a customer and a supplier or an item both name counts for
    // the customer's list, one a supplier and an item name for the supplier's.
    db().run(QStringLiteral("UPDATE barang SET perkiraan_barang = ? WHERE kode = 'BRS5'"), {QStringLiteral("01.1204")});
    EXPECT_EQ(controlAccountsAmong(db(), {QStringLiteral("01.1204")}).at(0).list, ControlList::Payables);
    db().run(QStringLiteral("UPDATE pelanggan SET perkiraan = ? WHERE kode = 'P001'"), {QStringLiteral("01.1204")});
    EXPECT_EQ(controlAccountsAmong(db(), {QStringLiteral("01.1204")}).at(0).list, ControlList::Receivables);
}

// Most items, customers and suppliers name one account each, and the books'
// statistics say so: the question still finds each list's account through one
// step of its index, for an account no list names (cash, sales) as for the
// one thousands name, on every asking of the same connection (a server plans
// a statement asked often once for any account). On the server the rows the
// question read are counted: a walk of a list would read thousands.
TEST_F(OpeningGuards, TheQuestionReadsOneIndexStepOfEachListWhateverTheListsName) {
    constexpr int kMany = 3000;  // coded in the order they were written
    const struct {
        const char* table;
        const char* column;
        QString account;
    } lists[] = {
        {"barang", "perkiraan_barang", kShopPersediaan},
        {"pelanggan", "perkiraan", kShopPiutang},
        {"pemasok", "perkiraan", kShopHutang},
    };
    for (const auto& l : lists)
        db().run(QStringLiteral("INSERT INTO %1 (kode, nama, %2) WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL "
                                "SELECT i + 1 FROM n WHERE i < %3) SELECT 'M' || (10000 + i), 'Banyak' || i, ? FROM n")
                     .arg(QLatin1String(l.table), QLatin1String(l.column))
                     .arg(kMany),
                 {l.account});
    db().exec(QStringLiteral("ANALYZE"));

    const bool server = db().engine() == Engine::Postgres;
    // Rows of the three lists read so far in the running transaction, by a
    // scan or through an index (the server's own count).
    const auto listReads = [&] {
        if (!server) return 0LL;
        return db()
            .scalar(QStringLiteral("SELECT coalesce(sum(seq_tup_read + coalesce(idx_tup_fetch, 0)), 0) FROM "
                                   "pg_stat_xact_user_tables WHERE relname IN ('barang', 'pelanggan', "
                                   "'pemasok') AND schemaname = current_schema()"))
            .toLongLong();
    };
    const struct {
        QString debit, credit;
        std::vector<QString> found;
    } journals[] = {
        {kShopKas, kShopPenjualan, {}},
        {kShopPersediaan, kShopKas, {kShopPersediaan}},
        {kShopPenjualan, kShopPiutang, {kShopPiutang}},
        {kShopHutang, kShopPersediaan, {kShopHutang, kShopPersediaan}},
    };
    constexpr int kAskings = 8;
    db().begin();
    const long long before = listReads();
    for (int asked = 0; asked < kAskings; ++asked)
        for (const auto& j : journals) {
            std::vector<QString> found;
            for (const ControlAccount& a : manualJournalControlAccounts(db(), journal(j.debit, j.credit)))
                found.push_back(a.perkiraan);
            EXPECT_EQ(found, j.found) << j.debit.toStdString() << " " << j.credit.toStdString();
        }
    // At most a row of each list for each account asked.
    const long long read = listReads() - before;
    db().rollback();
    EXPECT_LE(read, kAskings * 4 * 2 * 3);
}

// A journal without lines is no journal: the entry refuses it, naming what is
// missing, and a header left without lines (a re-entry that emptied it) or
// with lines of 0 keeps the opening open.
TEST_F(OpeningGuards, AJournalWithoutLinesIsRefusedAndNoneShutsTheOpening) {
    ManualJournal empty = journal(kShopBca, kShopKas);
    empty.lines.clear();
    const std::vector<QString> before = databaseContents(db());
    EXPECT_EQ(guardRefusal([&] { saveManualJournal(db(), empty); }), emptyManualJournalText());
    EXPECT_EQ(databaseContents(db()), before);
    EXPECT_FALSE(booksHoldOtherDocuments(db()));

    const QString nomor = saveManualJournal(db(), journal(kShopBca, kShopKas)).nomor;
    EXPECT_TRUE(booksHoldOtherDocuments(db()));
    empty.nomor = nomor;
    saveJournalReentry(db(), empty);
    EXPECT_FALSE(booksHoldOtherDocuments(db()));
    db().run(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) "
                            "VALUES (?, ?, ?, 'Kas', 0, 0)"),
             {nomor, QStringLiteral("2026-03-02"), kShopKas});
    EXPECT_FALSE(booksHoldOtherDocuments(db()));
    const SavedOpening saved = saveOpeningBalance(db(), smallGuardOpening());
    EXPECT_DOUBLE_EQ(saved.debit, 3000000 + 40 * 62500);
}

// The default capital account does not hang on the profit link: without the
// "rl" row it is still "Modal Disetor".
TEST_F(OpeningGuards, TheDefaultCapitalAccountIsFoundWithoutTheProfitLink) {
    EXPECT_EQ(defaultCapitalAccount(db()), kShopModal);
    db().run(QStringLiteral("DELETE FROM penghubung WHERE kode = 'rl'"));
    EXPECT_EQ(defaultCapitalAccount(db()), kShopModal);
}
