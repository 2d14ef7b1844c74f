/*
 * Tests the BG register without a screen. saveManualBg stores a hand-entered BG, numbering it from
 * the GM counter and returning that number; on bad input it throws ValidationError and writes
 * nothing. searchBgList and bgList read the received and issued lists with their party pairs, and
 * setIssuedBgBank writes an uncleared issued BG's bank fields. masuk supplies a valid received BG
 * that each test alters, add inserts bare bg rows with fixed party codes, and numbers reduces list
 * rows to their nomor for comparison.
 */
#include "cashbank/bg_register.h"
#include "bg_fixture.h"
#include "cashbank/bg_step.h"
#include "platform/errors.h"

using namespace bx;
using namespace bx::test;

namespace {

class BgRegister : public BgTest {
protected:
    // The amount and dates are typed text, with comma thousands and dd/MM/yyyy dates, so the save
    // itself must parse them.
    static ManualBg masuk() {
        ManualBg bg;
        bg.nomor = QStringLiteral("GM0324A10001");
        bg.noRef = QStringLiteral("SJ-12");
        bg.noBg = QStringLiteral("BG-321");
        bg.bank = QStringLiteral("Bank BRI");
        bg.jumlah = QStringLiteral("2,500,000.50");
        bg.tglTerima = QStringLiteral("10/03/2024");
        bg.tglCair = QStringLiteral("10/04/2024");
        bg.kode = QStringLiteral("C01");
        bg.nama = QStringLiteral("Toko Maju");
        return bg;
    }
    // Every row gets party code 'C' for the customer and 'S' for the supplier; dates and bank
    // columns stay unset.
    void add(const QString& nomor, const QString& noBg, const QString& status, const QString& pelanggan,
             const QString& pemasok, double jumlah) {
        db().exec(QStringLiteral("INSERT INTO bg (nomor, no_bg, Status, pelanggan, kode_pelanggan, pemasok, "
                                 "kode_pemasok, jumlah) VALUES (?, ?, ?, ?, 'C', ?, 'S', ?)"),
                  {nomor, noBg, status, pelanggan, pemasok, jumlah});
    }
    static QStringList numbers(const std::vector<BgListRow>& rows) {
        QStringList out;
        for (const BgListRow& r : rows) out << r.nomor;
        return out;
    }
};

TEST_F(BgRegister, HandEntryStoresOneRowWithTheRightPartyPairAndNoJournal) {
    const QString in = saveManualBg(db(), masuk());
    EXPECT_EQ(in, QStringLiteral("GM0324A10001"));
    ManualBg out = masuk();
    out.keluar = true;
    // One GM counter numbers both kinds: the first save took 1, so this issued BG gets 2 despite
    // the number it carried.
    out.nomor = QStringLiteral("GK0324A10001");  // shown before the first save: taken by the counter now
    out.kode = QStringLiteral("S01");
    out.nama = QStringLiteral("CV Sumber");
    out.jumlah = QStringLiteral("1,000.00");
    const QString keluar = saveManualBg(db(), out);
    EXPECT_EQ(keluar, QStringLiteral("GK0324A10002"));
    EXPECT_EQ(counter(Counter::GM), 2);

    // Sorting by nomor descending puts the GM row before the GK row.
    QSqlQuery q =
        db().exec(QStringLiteral("SELECT nomor, no_ref, no_bg, bank, jumlah, tgl_terima, tgl_cair, Status, tipe, "
                                 "kode_pelanggan, pelanggan, kode_pemasok, pemasok FROM bg ORDER BY nomor DESC"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), in);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("SJ-12"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("BG-321"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("Bank BRI"));
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 2500000.50);
    // The dd/MM/yyyy input is stored as ISO dates, and the amount text 2,500,000.50 as a number.
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("2024-03-10"));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("2024-04-10"));
    // A received BG gets mb and tipe i with only the customer pair; an issued BG gets kb and tipe
    // o with only the supplier pair.
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("mb"));
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("i"));
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("C01"));
    EXPECT_EQ(q.value(10).toString(), QStringLiteral("Toko Maju"));
    EXPECT_TRUE(q.value(11).isNull());
    EXPECT_TRUE(q.value(12).isNull());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), keluar);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 1000);
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("kb"));
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("o"));
    EXPECT_TRUE(q.value(9).isNull());
    EXPECT_EQ(q.value(11).toString(), QStringLiteral("S01"));
    EXPECT_EQ(q.value(12).toString(), QStringLiteral("CV Sumber"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 0);
}

// An amount that is no number, a BG of nothing or less (received or
// issued), and a date that does not exist, named by its box: refused, every
// table as before.
TEST_F(BgRegister, AnUnreadableOrNoAmountOrABadDateWritesNothing) {
    const struct {
        const char* jumlah;
        const char* terima;
        const char* cair;
        bool keluar;
        QString expected;
    } cases[] = {
        {"", "10/03/2024", "10/04/2024", false, QStringLiteral("Data harus dilengkapi !\nNilai BG belum diisi.")},
        {"dua juta", "10/03/2024", "10/04/2024", false, QStringLiteral("Proses penyimpanan gagal!")},
        {"0", "10/03/2024", "10/04/2024", false, bgValueRefusal()},
        {"0.00", "10/03/2024", "10/04/2024", true, bgValueRefusal()},
        {"-250,000.00", "10/03/2024", "10/04/2024", false, bgValueRefusal()},
        {"-250,000.00", "10/03/2024", "10/04/2024", true, bgValueRefusal()},
        {"0.004", "10/03/2024", "10/04/2024", false, bgValueRefusal()},
        {"1,000.00", "", "10/04/2024", false, QStringLiteral("Tgl. Terima belum diisi !")},
        {"1,000.00", "10/03/2024", "31/02/2024", true,
         QStringLiteral("Tgl. Cair \"31/02/2024\" bukan tanggal yang ada !")},
        // A real date no shop means: a maturity typed year first read day first.
        {"1,000.00", "10/03/2024", "01/02/6120", false,
         QStringLiteral("Tgl. Cair 01/02/6120 tidak bisa dipakai : tahun harus dari 1900 sampai 2099 !")}};
    // Each case starts from the valid masuk and changes only the amount, the dates or the
    // direction, so the named field alone causes the refusal.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.jumlah) + " " + c.terima + " " + c.cair);
        ManualBg bg = masuk();
        bg.keluar = c.keluar;
        bg.jumlah = QString::fromLatin1(c.jumlah);
        bg.tglTerima = QString::fromLatin1(c.terima);
        bg.tglCair = QString::fromLatin1(c.cair);
        // Every table is compared before and after, so a refusal writes no partial row.
        const std::vector<QString> before = databaseContents(db());
        try {
            saveManualBg(db(), bg);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), c.expected);
            EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
        }
        EXPECT_EQ(databaseContents(db()), before);
    }
    // After all the refusals the counter is still 0, so each refusal comes before numbering.
    EXPECT_EQ(rowCount(db(), QStringLiteral("bg")), 0);
    EXPECT_EQ(counter(Counter::GM), 0);
}

TEST_F(BgRegister, ListsShowTheirPartyPairAndSearchesMatchWildcardsAndQuotesAsTyped) {
    // The numbers and names carry %, _ and a quote to check that the search takes them as plain
    // characters.
    add(QStringLiteral("GM01"), QStringLiteral("BG-10%"), QStringLiteral("mb"), QStringLiteral("Toko O'Neil"), {}, 100);
    add(QStringLiteral("GM02"), QStringLiteral("BG-100"), QStringLiteral("mb"), QStringLiteral("Toko Maju"), {}, 200);
    add(QStringLiteral("GM03"), QStringLiteral("BG_1"), QStringLiteral("mb"), QStringLiteral("toko o'neil"), {}, 300);
    add(QStringLiteral("GM04"), QStringLiteral("BG-9"), QStringLiteral("mp"), QStringLiteral("Toko Maju"),
        QStringLiteral("CV Sumber"), 400);
    add(QStringLiteral("GK01"), QStringLiteral("CK-1"), QStringLiteral("kb"), {}, QStringLiteral("PT A_B"), 500);
    add(QStringLiteral("GK02"), QStringLiteral("CK-2"), QStringLiteral("kb"), {}, QStringLiteral("PT AXB"), 600);

    const struct {
        BgList list;
        bool byName;
        const char* text;
        QStringList want;
    } cases[] = {
        {BgList::MasukBelumCair, false, "10%", {QStringLiteral("GM01")}},
        {BgList::MasukBelumCair, false, "_", {QStringLiteral("GM03")}},
        {BgList::MasukBelumCair, false, "-", {QStringLiteral("GM01"), QStringLiteral("GM02")}},
        {BgList::MasukBelumCair, true, "  O'Neil ", {QStringLiteral("GM01"), QStringLiteral("GM03")}},
        {BgList::KeluarBelumCair, true, "A_B", {QStringLiteral("GK01")}},
        {BgList::KeluarBelumCair, true, "A_B ", {}},  // the outgoing search takes the text as typed
        {BgList::KeluarBelumCair, false, "", {QStringLiteral("GK01"), QStringLiteral("GK02")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numbers(searchBgList(db(), c.list, c.byName, QString::fromLatin1(c.text))), c.want);
    }

    // GM04, with status mp, is the only row in DariBgMasuk, and its party pair is the supplier's,
    // code 'S'.
    const std::vector<BgListRow> passed = bgList(db(), BgList::DariBgMasuk);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].party, QStringLiteral("CV Sumber"));
    EXPECT_EQ(passed[0].partyKode, QStringLiteral("S"));
    // The uncleared received rows are GM01 to GM03: 100 + 200 + 300 = 600; open[1] is GM02 with
    // its customer name.
    const std::vector<BgListRow> open = bgList(db(), BgList::MasukBelumCair);
    ASSERT_GE(open.size(), 2u);
    double total = 0;
    for (const BgListRow& r : open) total += r.jumlah;
    EXPECT_DOUBLE_EQ(total, 600);
    EXPECT_EQ(open[1].party, QStringLiteral("Toko Maju"));
}

TEST_F(BgRegister, SettingTheBankOfAnIssuedBgWritesOnlyItsFourBankFields) {
    add(QStringLiteral("GK01"), QStringLiteral("CK-1"), QStringLiteral("kb"), {}, QStringLiteral("PT A"), 500);
    add(QStringLiteral("GK02"), QStringLiteral("CK-2"), QStringLiteral("ks"), {}, QStringLiteral("PT B"), 600);
    EXPECT_TRUE(setIssuedBgBank(db(), QStringLiteral("GK01"), QStringLiteral("MDR")));
    const QVariantList row = rowOf(
        db(),
        QStringLiteral(
            "SELECT bank, nama_bank, perkiraan, deskripsi, jumlah, pemasok, Status FROM bg WHERE nomor = 'GK01'"));
    EXPECT_EQ(row[0].toString(), QStringLiteral("MDR"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("Bank Mandiri"));
    EXPECT_EQ(row[2].toString(), kMandiri);
    EXPECT_EQ(row[3].toString(), QStringLiteral("Bank Mandiri"));
    EXPECT_DOUBLE_EQ(row[4].toDouble(), 500);
    EXPECT_EQ(row[5].toString(), QStringLiteral("PT A"));
    EXPECT_EQ(row[6].toString(), QStringLiteral("kb"));
    // GK02's ks status makes the call return false and leave its bank null; a missing nomor also
    // returns false.
    EXPECT_FALSE(setIssuedBgBank(db(), QStringLiteral("GK02"), QStringLiteral("MDR")));  // already cleared
    EXPECT_FALSE(setIssuedBgBank(db(), QStringLiteral("GK99"), QStringLiteral("MDR")));  // row gone
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT bank FROM bg WHERE nomor = 'GK02'")).isNull());
}

}  // namespace
