/*
 * Checks the fixed account groups and the chart kept in the coa table. It covers the groups'
 * prefixes and sides, listing the accounts of one group, and the refusals of deleteAccount while
 * an account is used by the journal, has a balance, has accounts under it or is named by a link
 * table. It also checks that account numbers are unique and that a heading with an empty name can
 * be deleted. Most tests build on the ledger fixture's small chart.
 */
#include "ledger/accounts.h"
#include "ledger/journal.h"
#include "ledger_fixture.h"
#include "platform/errors.h"

using namespace bx;
using namespace bx::test;

TEST_F(LedgerTest, GroupsCarryTheirPrefixSideAndClass) {
    // Six groups in all; "hpp" is found in lower case, so the lookup ignores case.
    ASSERT_EQ(accountGroups().size(), 6u);
    const AccountGroup* hpp = findAccountGroup(QStringLiteral("hpp"));
    ASSERT_NE(hpp, nullptr);
    EXPECT_STREQ(hpp->prefix, "05.");
    EXPECT_STREQ(hpp->kode2, "b");
    EXPECT_EQ(hpp->side, NormalSide::Debit);
    EXPECT_TRUE(hpp->result);
    EXPECT_EQ(findAccountGroup(QStringLiteral("MODAL"))->side, NormalSide::Credit);
    EXPECT_FALSE(findAccountGroup(QStringLiteral("MODAL"))->result);
    // An empty name finds no group rather than the first one.
    EXPECT_EQ(findAccountGroup(QString()), nullptr);
    EXPECT_EQ(groupCaption(db(), QStringLiteral("HPP")), QStringLiteral("HARGA POKOK PENJUALAN"));
}

TEST_F(LedgerTest, AccountsOfAGroupAreListedByNumberWithEveryLevel) {
    const auto rows = accountsOfGroup(db(), QStringLiteral("AKTIVA"));
    // AKTIVA holds its heading 01.0000 first, then a sub-heading, then kKas third, all ordered by
    // number.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].perkiraan, QStringLiteral("01.0000"));
    EXPECT_EQ(rows[0].tingkat, QStringLiteral("G"));
    EXPECT_EQ(rows[2].perkiraan, kKas);
    EXPECT_EQ(rows[2].deskripsi, QStringLiteral("Kas"));
}

TEST_F(LedgerTest, DeletionIsRefusedWhileTheAccountIsInUse) {
    JournalHeader h;
    h.tanggal = QDate(2024, 3, 1);
    // A balanced journal on kKas and kModal makes kKas an account in use by the journal.
    post_journal(db(), h, {{kKas, {}, 10, 0}, {kModal, {}, 0, 10}});
    addAccount(db(), QStringLiteral("01.1102"), QStringLiteral("Kas Kecil"), QStringLiteral("AKTIVA"),
               QStringLiteral("D"), QStringLiteral("AKTIVA"), QStringLiteral("AKTIVA LANCAR"));
    // 01.1102 is unused by the journal but has a balance of 5, to reach the balance refusal.
    db().exec(QStringLiteral("UPDATE coa SET saldo1 = 5 WHERE perkiraan = '01.1102'"));
    addAccount(db(), QStringLiteral("02.1102"), QStringLiteral("Hutang BG"), QStringLiteral("HUTANG"), QStringLiteral("D"));
    // 02.1102 and 02.1103 are each named in a different link table, penghubung and penghubung1,
    // and both must be refused with the same text.
    db().exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan) VALUES ('hg', '02.1102')"));
    addAccount(db(), QStringLiteral("02.1103"), QStringLiteral("PPN Keluaran"), QStringLiteral("HUTANG"), QStringLiteral("D"));
    db().exec(QStringLiteral("INSERT INTO penghubung1 (kode, nomor) VALUES ('ppn', '02.1103')"));

    const std::pair<QString, QString> refused[] = {
        {kKas, QStringLiteral("Tidak bisa dihapus. Perkiraan ini sudah dipakai di jurnal !")},
        {QStringLiteral("01.1102"), QStringLiteral("Tidak bisa dihapus. Saldo perkiraan ini belum nol !")},
        {QStringLiteral("01.0000"), QStringLiteral("Tidak bisa dihapus. Masih ada perkiraan di bawah perkiraan ini !")},
        {kHeading, QStringLiteral("Tidak bisa dihapus. Masih ada perkiraan di bawah perkiraan ini !")},
        {kLaba, QStringLiteral("Tidak bisa dihapus. Perkiraan ini masih dipakai oleh perkiraan penghubung !")},
        {QStringLiteral("02.1102"), QStringLiteral("Tidak bisa dihapus. Perkiraan ini masih dipakai oleh perkiraan penghubung !")},
        {QStringLiteral("02.1103"), QStringLiteral("Tidak bisa dihapus. Perkiraan ini masih dipakai oleh perkiraan penghubung !")},
    };
    const int before = rowCount(db(), QStringLiteral("coa"));
    for (const auto& [account, message] : refused) {
        try {
            deleteAccount(db(), account);
            // Reached only if deleteAccount did not throw for this account.
            ADD_FAILURE() << account.toStdString();
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text(), message) << account.toStdString();
            EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
        }
    }
    // No refused delete may remove a row.
    EXPECT_EQ(rowCount(db(), QStringLiteral("coa")), before);
}

TEST_F(LedgerTest, UnusedAccountIsDeleted) {
    deleteAccount(db(), kListrik);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM coa WHERE perkiraan = ?"), {kListrik}).toInt(), 0);
    // Deleting an account that is already gone is refused as a rule error too.
    EXPECT_THROW(deleteAccount(db(), kListrik), RuleError);
}

TEST_F(LedgerTest, AccountNumbersAreUnique) {
    // A duplicate number is rejected by the storage layer, not by a rule check.
    EXPECT_THROW(addAccount(db(), kKas, QStringLiteral("Kas lagi"), QStringLiteral("AKTIVA"), QStringLiteral("D")),
                 StorageError);
}

TEST_F(LedgerTest, HeadingWithAnEmptyNameAndNoChildrenIsDeleted) {
    // Headings carry an empty grup2/grup3 of their own; they are not the
    // children of a heading whose name is empty.
    addAccount(db(), QStringLiteral("06.0000"), QStringLiteral("BIAYA"), QStringLiteral("BIAYA"), QStringLiteral("G"),
               QStringLiteral(""), QStringLiteral(""));
    addAccount(db(), QStringLiteral("06.9000"), QStringLiteral(""), QStringLiteral("BIAYA"), QStringLiteral("G"),
               QStringLiteral(""), QStringLiteral(""));
    // 06.1000 and 06.9000 have no accounts under them, so both must delete even though other
    // headings carry empty grup2/grup3.
    addAccount(db(), QStringLiteral("06.1000"), QStringLiteral(""), QStringLiteral("BIAYA"), QStringLiteral("SG"),
               QStringLiteral("BIAYA"), QStringLiteral(""));
    for (const QString& heading : {QStringLiteral("06.1000"), QStringLiteral("06.9000")}) {
        EXPECT_NO_THROW(deleteAccount(db(), heading)) << heading.toStdString();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM coa WHERE perkiraan = ?"), {heading}).toInt(), 0);
    }
    // A heading with a sub-group under it is still refused.
    addAccount(db(), QStringLiteral("06.1100"), QStringLiteral("UMUM"), QStringLiteral("BIAYA"), QStringLiteral("SG"),
               QStringLiteral("BIAYA"), QStringLiteral(""));
    // 06.1100 names 06.0000's caption BIAYA in grup2, so 06.0000 now has something under it.
    EXPECT_THROW(deleteAccount(db(), QStringLiteral("06.0000")), RuleError);
}
