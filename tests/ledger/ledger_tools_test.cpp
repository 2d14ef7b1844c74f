// The unbalanced-journal search, reconciliation, account entry, group
// captions and budgets.
#include "core/database.h"
#include "core/save_lock.h"
#include "ledger/account_entry.h"
#include "ledger/accounts.h"
#include "ledger/ledger_checks.h"
#include "ledger/reconciliation.h"
#include "ledger_fixture.h"
#include "platform/errors.h"
#include "platform/report_pages.h"
#include "platform/values.h"
#include "support/golden_text.h"

using namespace bx;
using namespace bx::test;

namespace {

// Helpers that write raw journals and read back search results. They bypass the posting code, so
// the rows are stored exactly as given.
class LedgerTools : public LedgerTest {
protected:
    // Header and lines written as they stand (imports and old databases hold
    // journals that do not balance).
    void journal(const QString& nomor, const QString& tanggal, std::vector<std::tuple<QString, double, double>> lines,
                 const QString& lineDate = {}) {
        // The header's jumlah is 0, kode 'um' and status 'e'. no_ref and keterangan come from the
        // last two characters of nomor: GL0324A10001 gives "R-01" and "Jurnal 01", which the
        // search test expects back.
        db().exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) "
                                 "VALUES (?, ?, ?, ?, 0, 'um', 'e')"),
                  {nomor, tanggal, QStringLiteral("R-") + nomor.right(2), QStringLiteral("Jurnal ") + nomor.right(2)});
        // Each line takes lineDate when it is given, otherwise the header date. Every line starts
        // with valid 'Belum', so all of them begin as open for reconciliation.
        for (const auto& [account, d, k] : lines)
            db().exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) "
                                     "VALUES (?, ?, ?, 'x', ?, ?, 'Belum')"),
                      {nomor, lineDate.isEmpty() ? tanggal : lineDate, account, d, k});
    }
    // Only the journal numbers are kept, in the order findUnbalancedJournals returns them.
    QStringList listed(const QDate& from, const QDate& to) {
        QStringList out;
        for (const UnbalancedJournal& j : findUnbalancedJournals(db(), from, to)) out << j.nomor;
        return out;
    }
    // The group's definition is looked up by name. The fixture's own checks allow for a null
    // result.
    const AccountGroup* group(const char* name) { return findAccountGroup(QString::fromLatin1(name)); }
};

}  // namespace

// The difference (selisih) is the debits minus the credits. Journal 01 gives 1,000,000 − 999,990 =
// 10, journal 04 gives 0 − 50 = −50, and journal 06 gives −0.01.
TEST_F(LedgerTools, UnbalancedSearchListsHalfASenAndSumsLargeAmountsExactly) {
    const QDate day(2024, 3, 5);
    journal(QStringLiteral("GL0324A10001"), QStringLiteral("2024-03-05"), {{kKas, 1000000, 0}, {kModal, 0, 999990}});
    journal(QStringLiteral("GL0324A10002"), QStringLiteral("2024-03-05"), {{kKas, 100.01, 0}, {kModal, 0, 100}});
    // A difference of 0.004 is not listed, while the 0.01 of journal 02 is. The listing cut-off
    // therefore lies between those two amounts.
    journal(QStringLiteral("GL0324A10003"), QStringLiteral("2024-03-05"), {{kKas, 100.004, 0}, {kModal, 0, 100}});
    // Journal 04 carries credits only, with a zero line beside them.
    journal(QStringLiteral("GL0324A10004"), QStringLiteral("2024-03-05"), {{kKas, 0, 50}, {kModal, 0, 0}});
    // 16,777,217.00 + 123,456,789.25 = 140,234,006.25 on both sides: balanced,
    // though a single-precision sum would see a difference.
    journal(QStringLiteral("GL0324A10005"), QStringLiteral("2024-03-05"),
            {{kKas, 16777217.00, 0}, {kListrik, 123456789.25, 0}, {kModal, 0, 140234006.25}});
    // ... and one sen short of it: listed with exactly -0.01.
    journal(QStringLiteral("GL0324A10006"), QStringLiteral("2024-03-05"),
            {{kKas, 16777217.00, 0}, {kListrik, 123456789.24, 0}, {kModal, 0, 140234006.25}});
    // A header without lines in the range sums to 0 and 0.
    journal(QStringLiteral("GL0324A10007"), QStringLiteral("2024-03-05"), {{kKas, 10, 0}},
            QStringLiteral("2024-02-01"));
    // Out of the range.
    journal(QStringLiteral("GL0324A10008"), QStringLiteral("2024-03-06"), {{kKas, 10, 0}});

    // Four journals are found: 01, 02, 04 and 06. Journal 03 is under the cut-off and 05 balances.
    // Journal 07's only line is dated February, so in this range it sums to 0 and 0. Journal 08
    // lies outside the day.
    const std::vector<UnbalancedJournal> found = findUnbalancedJournals(db(), day, day);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].nomor, QStringLiteral("GL0324A10001"));
    EXPECT_DOUBLE_EQ(found[0].selisih, 10);
    EXPECT_EQ(found[0].tanggal, day);
    EXPECT_EQ(found[0].noRef, QStringLiteral("R-01"));
    EXPECT_EQ(found[0].keterangan, QStringLiteral("Jurnal 01"));
    EXPECT_EQ(found[1].nomor, QStringLiteral("GL0324A10002"));
    EXPECT_NEAR(found[1].selisih, 0.01, 1e-9);
    EXPECT_EQ(found[2].nomor, QStringLiteral("GL0324A10004"));
    EXPECT_DOUBLE_EQ(found[2].selisih, -50);
    EXPECT_EQ(found[3].nomor, QStringLiteral("GL0324A10006"));
    EXPECT_NEAR(found[3].selisih, -0.01, 1e-7);

    // The range takes both ends; nothing in it, nothing listed.
    EXPECT_EQ(listed(QDate(2024, 3, 6), QDate(2024, 3, 6)), QStringList{QStringLiteral("GL0324A10008")});
    // April holds nothing, so the list is empty. After both searches, djurnal still holds the
    // 2+2+2+2+3+3+1+1 = 16 lines written above.
    EXPECT_TRUE(listed(QDate(2024, 4, 1), QDate(2024, 4, 30)).isEmpty());
    // Nothing written by the search.
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 16);
}

// lineWithoutHeader reports the number of a djurnal line whose nomor has no hjurnal header. With
// no lines at all, or only headed lines, it reports nothing.
TEST_F(LedgerTools, LineWithoutHeaderIsFound) {
    EXPECT_FALSE(lineWithoutHeader(db()).has_value());
    journal(QStringLiteral("GL0324A10001"), QStringLiteral("2024-03-05"), {{kKas, 10, 0}, {kModal, 0, 10}});
    EXPECT_FALSE(lineWithoutHeader(db()).has_value());
    // Two orphan lines are written, GL0324A10009 first and GL0324A10003 second. The answer is
    // GL0324A10003, so the choice does not follow insertion order.
    db().exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, debet, kredit) "
                             "VALUES ('GL0324A10009', '2024-03-05', ?, 5, 0)"),
              {kKas});
    db().exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, debet, kredit) "
                             "VALUES ('GL0324A10003', '2024-03-05', ?, 5, 0)"),
              {kKas});
    EXPECT_EQ(lineWithoutHeader(db()), QStringLiteral("GL0324A10003"));
}

TEST_F(LedgerTools, PrintedUnbalancedListMatchesItsGoldenText) {
    // The fields are given in the order nomor, tanggal, noRef, keterangan, selisih. "Biaya 100%1"
    // carries a literal %1, so the golden text also covers a description with an argument-like
    // marker in it.
    const std::vector<UnbalancedJournal> rows = {
        {QStringLiteral("GL0324A10001"), QDate(2024, 3, 5), QStringLiteral("JV-7"), QStringLiteral("Setoran bank"), 11},
        {QStringLiteral("GL0324A10002"), QDate(2024, 3, 6), QStringLiteral("JV-8"), QStringLiteral("Selisih kecil"),
         -0.01},
        {QStringLiteral("GL0324A10003"), QDate(2024, 3, 7), QStringLiteral("-"), QStringLiteral("Biaya 100%1"),
         1234567.5},
    };
    // The rows are laid out by the cetakJsalah report definition and paginated, then dumped as
    // plain text and compared with the stored golden file.
    const QString text = report::dumpText(report::paginate(cetakJsalah(), unbalancedRows(rows)));
    expectGoldenText(QStringLiteral("tests/ledger/golden/cetakjsalah.txt"), text);
    // The sen of a difference shows.
    EXPECT_TRUE(text.contains(QStringLiteral("-0.01")));
    // Amounts print with thousands separators and two decimals, so 1234567.5 shows as
    // 1,234,567.50.
    EXPECT_TRUE(text.contains(QStringLiteral("1,234,567.50")));
}

TEST_F(LedgerTools, ReconcilingOneOfTwoLinesOfAJournalOnTheSameAccount) {
    // Journal 01 has two Kas lines of 100 and 200. Journal 02 falls inside March, and journal 03
    // on 1 April is outside the range.
    journal(QStringLiteral("GL0324A10001"), QStringLiteral("2024-03-05"),
            {{kKas, 100, 0}, {kKas, 200, 0}, {kModal, 0, 300}});
    journal(QStringLiteral("GL0324A10002"), QStringLiteral("2024-03-09"), {{kKas, 0, 40}, {kModal, 40, 0}});
    journal(QStringLiteral("GL0324A10003"), QStringLiteral("2024-04-01"), {{kKas, 5, 0}, {kModal, 0, 5}});
    // Journal 02's lines get a NULL valid. They still show as open below.
    db().exec(QStringLiteral("UPDATE djurnal SET valid = NULL WHERE nomor = 'GL0324A10002'"));
    const QDate from(2024, 3, 1), to(2024, 3, 31);

    // The account number is passed with blanks around it and still matches. Three open lines
    // result: the 100 and 200 of journal 01, and the 40 credit of journal 02 with its R-02
    // reference.
    std::vector<OpenLine> open = openLinesOf(db(), QStringLiteral(" ") + kKas + QStringLiteral(" "), from, to);
    ASSERT_EQ(open.size(), 3u);
    EXPECT_DOUBLE_EQ(open[1].debet, 200);
    EXPECT_EQ(open[2].noRef, QStringLiteral("R-02"));
    EXPECT_DOUBLE_EQ(open[2].kredit, 40);
    // An empty account gives no lines.
    EXPECT_TRUE(openLinesOf(db(), QString(), from, to).empty());

    // The second line of the first journal only.
    EXPECT_EQ(reconcileLines(db(), {open[1].id}), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT valid FROM djurnal WHERE id = ?"), {open[1].id}).toString(),
              QStringLiteral("Sudah"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT valid FROM djurnal WHERE id = ?"), {open[0].id}).toString(),
              QStringLiteral("Belum"));
    // The remaining open lines keep their order, without the reconciled one.
    const std::vector<OpenLine> left = openLinesOf(db(), kKas, from, to);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].id, open[0].id);
    EXPECT_EQ(left[1].id, open[2].id);

    // A line marked meanwhile elsewhere is left as it is.
    db().exec(QStringLiteral("UPDATE djurnal SET valid = 'Valid' WHERE id = ?"), {open[2].id});
    // The line already set to 'Valid' is not counted and keeps its value. After this, no Kas line
    // in March is open.
    EXPECT_EQ(reconcileLines(db(), {open[0].id, open[2].id}), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT valid FROM djurnal WHERE id = ?"), {open[2].id}).toString(),
              QStringLiteral("Valid"));
    EXPECT_TRUE(openLinesOf(db(), kKas, from, to).empty());
    // The save lock is free again after reconciling. The debit total checked next, 345, is 100 +
    // 200 + 40 + 5, which is unchanged.
    EXPECT_TRUE(saveLockFree(db()));
    // Amounts and totals are not touched by reconciling.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sum(debet) FROM djurnal")).toDouble(), 345);

    // Under a busy lock: its warning, nothing marked.
    db().exec(QStringLiteral("UPDATE djurnal SET valid = 'Belum'"));
    // Setting Status 'n' on the 'simpan' row of status holds the save lock busy. reconcileLines
    // then throws RuleError and marks nothing.
    db().exec(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'"));
    EXPECT_THROW(reconcileLines(db(), {open[0].id}), RuleError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE valid = 'Sudah'")).toInt(), 0);
}

TEST_F(LedgerTools, NewAccountsAreCheckedAtSave) {
    AccountEntry e;
    e.group = group("AKTIVA");
    e.level = AccountLevel::Detail;
    // " 1102" under AKTIVA becomes "01.1102". The blanks are dropped and the group's prefix is put
    // in front. The stored row gets kode 'n', kode2 '1' and tingkat 'D'.
    e.number = QStringLiteral(" 1102 ");
    e.deskripsi = QStringLiteral("Bank BCA");
    e.parent = QStringLiteral("AKTIVA");
    e.subParent = QStringLiteral("AKTIVA LANCAR");
    e.link = QStringLiteral("1102");
    e.sak = QStringLiteral("Harta");
    EXPECT_EQ(saveNewAccount(db(), e), QStringLiteral("01.1102"));
    const QVariantList row = rowOf(
        db(), QStringLiteral(
                  "SELECT deskripsi, grup, kode, kode2, sak, tingkat, grup2, grup3, Link FROM coa WHERE perkiraan = "
                  "'01.1102'"));
    EXPECT_EQ(row, (QVariantList{QStringLiteral("Bank BCA"), QStringLiteral("AKTIVA"), QStringLiteral("n"),
                                 QStringLiteral("1"), QStringLiteral("Harta"), QStringLiteral("D"),
                                 QStringLiteral("AKTIVA"), QStringLiteral("AKTIVA LANCAR"), QStringLiteral("1102")}));

    // The number taken, typed with blanks around it, refused at save.
    const int accounts = rowCount(db(), QStringLiteral("coa"));
    // "  1102" yields the same 01.1102, which is now taken. Saving it throws an AppError whose
    // text must match exactly, including its \r\n and the trailing blank.
    AccountEntry again = e;
    again.number = QStringLiteral("  1102");
    again.deskripsi = QStringLiteral("Bank Mandiri");
    EXPECT_TRUE(accountNumberTaken(db(), newAccountNumber(again)));
    try {
        saveNewAccount(db(), again);
        ADD_FAILURE() << "a taken number was saved";
    } catch (const AppError& err) {
        EXPECT_EQ(err.text(),
                  QStringLiteral("Nomor perkiraan tersebut sudah dipakai,\r\n     Cari nomor perkiraan yang lain! "));
        EXPECT_EQ(err.title(), QStringLiteral("PESAN"));
    }
    // Empty boxes, also an empty parent of a sub-group or detail account.
    struct Case {
        const char* what;
        AccountEntry e;
        QString text;
    };
    // Each case breaks one rule. They are: a blank-only number, a missing name, a sub-group
    // without a group parent, and a detail account whose sub-group is a single blank.
    AccountEntry noNumber = e, noName = e, subNoParent = e, detailNoSub = e;
    noNumber.number = QStringLiteral("   ");
    noName.number = QStringLiteral("1103");
    noName.deskripsi = QString();
    subNoParent.number = QStringLiteral("1200");
    subNoParent.level = AccountLevel::SubGroup;
    subNoParent.parent = QString();
    detailNoSub.number = QStringLiteral("1104");
    detailNoSub.subParent = QStringLiteral(" ");
    for (const Case& c : {Case{"no number", noNumber, emptyBoxText(QStringLiteral("No. Perkiraan"))},
                          Case{"no name", noName, emptyBoxText(QStringLiteral("Nama Perkiraan"))},
                          Case{"sub-group", subNoParent, emptyBoxText(QStringLiteral("Grup"))},
                          Case{"detail", detailNoSub, emptyBoxText(QStringLiteral("Sub Grup"))}}) {
        try {
            saveNewAccount(db(), c.e);
            ADD_FAILURE() << c.what << ": saved";
        } catch (const ValidationError& err) {
            EXPECT_EQ(err.text(), c.text) << c.what;
            // The box name is checked only when the expected text is not the generic "Masih ada
            // data yang belum diisi!".
            if (c.text != QStringLiteral("Masih ada data yang belum diisi!"))
                EXPECT_FALSE(err.box().isEmpty()) << c.what;
        }
    }
    // None of the refused saves added an account.
    EXPECT_EQ(rowCount(db(), QStringLiteral("coa")), accounts);

    // A sub-group under its group heading; the parent lists read the group's headings.
    AccountEntry sub = e;
    // A sub-group with its link cleared saves as 01.1500. It then shows up in the AKTIVA group's
    // SG headings next to AKTIVA LANCAR. HUTANG has no SG headings.
    sub.level = AccountLevel::SubGroup;
    sub.number = QStringLiteral("1500");
    sub.deskripsi = QStringLiteral("AKTIVA TETAP");
    sub.link = QString();
    EXPECT_EQ(saveNewAccount(db(), sub), QStringLiteral("01.1500"));
    EXPECT_EQ(headingNames(db(), *group("AKTIVA"), QStringLiteral("G")), QStringList{QStringLiteral("AKTIVA")});
    EXPECT_EQ(headingNames(db(), *group("AKTIVA"), QStringLiteral("SG")),
              (QStringList{QStringLiteral("AKTIVA LANCAR"), QStringLiteral("AKTIVA TETAP")}));
    EXPECT_TRUE(headingNames(db(), *group("HUTANG"), QStringLiteral("SG")).isEmpty());
}

TEST_F(LedgerTools, CorrectedAccountsKeepWhatTheChoiceDoesNotWrite) {
    AccountEntry e;
    e.group = group("AKTIVA");
    e.number = kKas;
    e.deskripsi = QStringLiteral("Kas Besar");
    e.level = AccountLevel::SubGroup;
    e.parent = QStringLiteral("AKTIVA");
    e.sak = QStringLiteral("Aktiva");

    // Unused: the level changes; grup3 stays.
    updateAccount(db(), e);
    // Kas has no running totals yet, so the level change to SG goes through. grup3 keeps AKTIVA
    // LANCAR even though this entry names no sub-parent.
    EXPECT_EQ(
        rowOf(db(), QStringLiteral("SELECT deskripsi, tingkat, grup2, grup3 FROM coa WHERE perkiraan = ?"), {kKas}),
        (QVariantList{QStringLiteral("Kas Besar"), QStringLiteral("SG"), QStringLiteral("AKTIVA"),
                      QStringLiteral("AKTIVA LANCAR")}));

    // With running totals it stays a detail account.
    e.level = AccountLevel::Detail;
    e.subParent = QStringLiteral("AKTIVA LANCAR");
    updateAccount(db(), e);
    // Once Kas has running totals (debet1 and saldo1 of 10), the request below to make it a Group
    // is not applied and tingkat stays 'D'.
    db().exec(QStringLiteral("UPDATE coa SET debet1 = 10, saldo1 = 10 WHERE perkiraan = ?"), {kKas});
    e.level = AccountLevel::Group;
    e.deskripsi = QStringLiteral("Kas Kecil");
    e.link = QString();
    // Link 'K1' is written after the entry's link was cleared. The update keeps 'K1', because an
    // empty link is not written.
    db().exec(QStringLiteral("UPDATE coa SET Link = 'K1' WHERE perkiraan = ?"), {kKas});
    updateAccount(db(), e);
    EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT deskripsi, tingkat, Link FROM coa WHERE perkiraan = ?"), {kKas}),
              (QVariantList{QStringLiteral("Kas Kecil"), QStringLiteral("D"), QStringLiteral("K1")}));

    // An account that is gone.
    e.number = QStringLiteral("01.7777");
    // Updating a number that has no coa row throws an AppError with this text.
    try {
        updateAccount(db(), e);
        ADD_FAILURE() << "updated a missing account";
    } catch (const AppError& err) {
        EXPECT_EQ(err.text(), QStringLiteral("Proses update data tidak berhasil!"));
    }
}

TEST_F(LedgerTools, GroupCaptionsAreWrittenIntoAllThreeTables) {
    // The six captions go, in order, to AKTIVA, HUTANG, MODAL, PENDAPATAN, HPP and BIAYA. A single
    // blank is accepted as a caption, while an empty one at index 2 is refused further down.
    const std::array<QString, 6> captions = {QStringLiteral("Harta"),       QStringLiteral("Kewajiban"),
                                             QStringLiteral("Ekuitas"),     QStringLiteral(" "),
                                             QStringLiteral("Beban Pokok"), QStringLiteral("Beban 100%1")};
    saveGroupCaptions(db(), captions);
    EXPECT_EQ(readGroupCaptions(db()), captions);
    const std::pair<const char*, const char*> expected[] = {{"AKTIVA", "Harta"},    {"HUTANG", "Kewajiban"},
                                                            {"MODAL", "Ekuitas"},   {"PENDAPATAN", " "},
                                                            {"HPP", "Beban Pokok"}, {"BIAYA", "Beban 100%1"}};
    for (const auto& [grup, sak] : expected) {
        const QString g = QString::fromLatin1(grup);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT sak FROM psak WHERE grup = ?"), {g}).toString(),
                  QString::fromLatin1(sak));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT sak FROM coakelompok WHERE kelompok = ?"), {g}).toString(),
                  QString::fromLatin1(sak));
        // Every coa row of the group, at any level, must carry the caption.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM coa WHERE grup = ? AND (sak IS NULL OR sak <> ?)"),
                              {g, QString::fromLatin1(sak)})
                      .toInt(),
                  0)
            << grup;
    }
    // Every level of a group carries it; an account of no group keeps its own.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT sak FROM coa WHERE perkiraan = ?"), {kHeading}).toString(),
              QStringLiteral("Harta"));
    EXPECT_TRUE(
        db().scalar(QStringLiteral("SELECT sak FROM coa WHERE perkiraan = ?"), {kTanpaGrup}).toString().isEmpty());

    std::array<QString, 6> oneEmpty = captions;
    oneEmpty[2] = QString();
    // One empty caption throws ValidationError. Reading back still gives the earlier captions, so
    // nothing of the failed save was stored.
    EXPECT_THROW(saveGroupCaptions(db(), oneEmpty), ValidationError);
    EXPECT_EQ(readGroupCaptions(db()), captions);
}

TEST_F(LedgerTools, BudgetsAreKeptPerYear) {
    std::array<double, 12> months{};
    for (int i = 0; i < 12; ++i) months[static_cast<size_t>(i)] = (i + 1) * 1000000.0;
    // 16,777,217.25 cannot be held exactly in single precision. The exact double comparison on
    // read-back shows that the amount survives storage.
    months[11] = 16777217.25;
    saveBudget(db(), kListrik, QStringLiteral("2024"), months);
    EXPECT_EQ(readBudget(db(), kListrik, QStringLiteral("2024")), months);
    // Saving a budget also records its year in the account's tahun column.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tahun FROM coa WHERE perkiraan = ?"), {kListrik}).toString(),
              QStringLiteral("2024"));
    // Another year shows zero; saving it replaces the stored one.
    EXPECT_EQ(readBudget(db(), kListrik, QStringLiteral("2025")), (std::array<double, 12>{}));
    std::array<double, 12> next{};
    next[0] = 5;
    // Saving 2025 replaces the stored budget, so 2024 now reads as twelve zeros. The account holds
    // one year's budget at a time.
    saveBudget(db(), kListrik, QStringLiteral("2025"), next);
    EXPECT_EQ(readBudget(db(), kListrik, QStringLiteral("2024")), (std::array<double, 12>{}));
    EXPECT_EQ(readBudget(db(), kListrik, QStringLiteral("2025")), next);

    // An empty account and the absent 06.9999 both fail with "Proses penyimpanan gagal!". The
    // stored 2025 budget is left as it was.
    for (const QString& account : {QString(), QStringLiteral("06.9999")}) {
        try {
            saveBudget(db(), account, QStringLiteral("2025"), months);
            ADD_FAILURE() << "saved a budget for " << account.toStdString();
        } catch (const AppError& err) {
            EXPECT_EQ(err.text(), QStringLiteral("Proses penyimpanan gagal!"));
        }
    }
    EXPECT_EQ(readBudget(db(), kListrik, QStringLiteral("2025")), next);
}
