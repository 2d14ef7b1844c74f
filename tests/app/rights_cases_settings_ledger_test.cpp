// Users, settings, maintenance, journals and accounts: a whole call of each
// by the name the table of rights per action gives it, and what it wrote.
#include "rights_cases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include "core/action_rights.h"
#include "core/backup.h"
#include "core/company.h"
#include "core/login_state.h"
#include "core/new_database.h"
#include "core/orders.h"
#include "core/purge.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "core/setup_steps.h"
#include "core/user_checks.h"
#include "core/users.h"
#include "imports/mvt_import.h"
#include "ledger/account_entry.h"
#include "ledger/accounts.h"
#include "ledger/balance_replay.h"
#include "ledger/consolidation.h"
#include "ledger/journal_correction.h"
#include "ledger/journal_entry.h"
#include "ledger/journal_maintenance.h"
#include "ledger/ledger_fixture.h"
#include "ledger/linking.h"
#include "ledger/reconciliation.h"
#include "opening/opening_balance.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "tax/pph_final.h"
#include "tax/vat_settlement.h"

namespace bx::rights_cases {
namespace {

// PPN Keluaran and PPN Masukan with their link roles, Kas as "kas", and a
// sale of February 2024 to a buyer without NPWP with VAT 110,000; with
// `settled` the month's settlement as "Setor PPN" records it.
// Kas as the link role "kas": the account taxes are paid from.
void linkCash(Database& db) {
    db.exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'kas'"));
    db.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('kas', ?, 'Kas')"),
            {test::kKas});
}

void prepareVatMonth(Database& db, bool settled) {
    test::addAccount(db, QStringLiteral("02.1201"), QStringLiteral("PPN Keluaran"), QStringLiteral("HUTANG"),
                     QStringLiteral("D"));
    test::addAccount(db, QStringLiteral("01.1402"), QStringLiteral("PPN Masukan"), QStringLiteral("AKTIVA"),
                     QStringLiteral("D"));
    db.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('pj', '02.1201', "
                           "'PPN Keluaran'), ('pb', '01.1402', 'PPN Masukan'), ('kas', ?, 'Kas')"),
            {test::kKas});
    db.exec(
        QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, total, ppn, totals, tipe) "
                       "VALUES ('ST0224XX9001', '2024-02-10', 1000000, 110000, 1110000, 'jl')"));
    if (settled)
        db.exec(
            QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, dikreditkan, "
                           "kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, perkiraan_utang) VALUES "
                           "(2024, 2, 1, 'GL0324XX0001', '2024-03-15', 110000, 0, 0, 0, 110000, 0, '02.1201')"));
}

}  // namespace

namespace {

// The day the clerk works on: document numbers read "0324".
const QDate kDay(2024, 3, 15);

// The journal as the books hold it: each line (number, account, debit,
// credit, its balance work column), each header (number, "date kind status",
// its total) and the running totals of every account that moved ("Total").
constexpr const char* kLedger =
    "SELECT d.nomor, d.perkiraan, d.debet, d.kredit, d.saldo FROM djurnal d "
    "UNION ALL SELECT h.nomor, h.tanggal || ' ' || COALESCE(h.kode, '') || ' ' || COALESCE(h.status, ''), "
    "h.jumlah, 0, 0 FROM hjurnal h "
    "UNION ALL SELECT 'Total', c.perkiraan, c.debet1, c.kredit1, c.saldo1 FROM coa c "
    "WHERE c.debet1 <> 0 OR c.kredit1 <> 0 OR c.saldo1 <> 0 "
    "ORDER BY 1, 2, 3, 4";

// A hand-made journal of one debit and one credit line of `amount`.
ManualJournal journalOf(const QDate& day, const QString& debit, const QString& credit, const char* amount) {
    ManualJournal j;
    j.tanggal = day;
    j.noRef = QStringLiteral("JV-1");
    j.keterangan = QStringLiteral("Jurnal uji");
    j.lines = {{debit, QString(), QString::fromLatin1(amount), QStringLiteral("0")},
               {credit, QString(), QStringLiteral("0"), QString::fromLatin1(amount)}};
    return j;
}

// Posts that journal as Dewi with every right would, numbered on kDay.
QString postJournal(Database& db, const QDate& day, const QString& debit, const QString& credit, const char* amount) {
    clock::FixedClock today(kDay);
    loginState().userId = kUser;
    loginState().userName = QStringLiteral("Dewi");
    loginState().flag = allRights();
    // The fixture's customer keeps its receivable on Kas: agreed to, as the
    // clerk answers the screen's question.
    const ManualJournal j = journalOf(day, debit, credit, amount);
    return saveManualJournal(db, j, controlAccountNumbers(manualJournalControlAccounts(db, j))).nomor;
}

// Kas 150,000 from a sale on the 15th; 40,000 of it paid for electricity on
// the 16th. Then the running totals of the four accounts moved drift to 999.
void twoJournalsThenDrift(Database& db) {
    postJournal(db, kDay, test::kKas, test::kPenjualan, "150,000.00");
    postJournal(db, QDate(2024, 3, 16), test::kListrik, test::kKas, "40,000.00");
    db.exec(QStringLiteral("UPDATE coa SET debet1 = 999, kredit1 = 999, saldo1 = 999 WHERE perkiraan IN (?, ?, ?, ?)"),
            {test::kKas, test::kPenjualan, test::kListrik, test::kLaba});
}

// An empty database a new company is built in: a file, or on a server a
// database of its own.
class EmptyDatabase {
public:
    explicit EmptyDatabase(Engine engine) {
        if (engine == Engine::Postgres)
            m_server = std::make_unique<test::ServerDatabase>();
        else
            m_file = Database::open(m_dir.filePath(QStringLiteral("baru.db")), true);
    }
    Database& db() { return m_server ? m_server->db() : *m_file; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<test::ServerDatabase> m_server;
    std::unique_ptr<Database> m_file;
};

AccountEntry aktivaDetail(const char* number, const char* name) {
    AccountEntry e;
    e.group = findAccountGroup(QStringLiteral("AKTIVA"));
    e.level = AccountLevel::Detail;
    e.number = QString::fromLatin1(number);
    e.deskripsi = QString::fromLatin1(name);
    e.parent = QStringLiteral("AKTIVA");
    e.subParent = QStringLiteral("AKTIVA LANCAR");
    return e;
}

}  // namespace

std::vector<ServiceCase> settingsAndLedgerCases() {
    return {
        // Users and settings ("User / Password", "Password Kasir", "File", "Lain-Lain").
        // Passwords are stored scrambled: odd characters up 7, even ones down 7,
        // so "rahasia" is "yZoZzbh" and "baru" is "iZyn".
        {"addUser",
         [](Database& db) {
             addUser(db, NewUser{"Baru", "BR", "rahasia", "rahasia", allRights()});
         },
         "SELECT u.user_id, u.\"User\", u.Password, u.Flag, u.kelompok, h.GL + h.ST + h.KM FROM user1 u "
         "JOIN hitung h ON h.user_id = u.user_id WHERE u.user_id = 'BR'",
         "BR|Baru|yZoZzbh|11111111111111111111111111111111111111111111111111111111111|a|0.000000"},
        {"addUser (cashier)",
         [](Database& db) {
             addUser(db, NewUser{"Kasir Dua", "KS", "rahasia", "rahasia", QString(23, QLatin1Char('1')),
                                 UserGroup::Cashier});
         },
         "SELECT user_id, \"User\", Password, Flag, kelompok FROM user1 WHERE user_id = 'KS'",
         "KS|Kasir Dua|yZoZzbh|11111111111111111111111|r"},
        {"changePassword", [](Database& db) { changePassword(db, "Dewi", "dewi1", "baru", "baru"); },
         "SELECT user_id, Password FROM user1 WHERE user_id = 'XX'", "XX|iZyn"},
        // Rudi, who holds nothing, is given the first ten rights.
        {"saveRights",
         [](Database& db) {
             saveRights(db, UserGroup::Accounting, "Rudi",
                        QString(10, QLatin1Char('1')) + QString(49, QLatin1Char('0')));
         },
         "SELECT user_id, Flag FROM user1 WHERE user_id = 'RU'",
         "RU|11111111110000000000000000000000000000000000000000000000000",
         [](Database& db) {
             db.exec(QStringLiteral("INSERT INTO user1 (user_id, \"User\", Password, Flag, kelompok) "
                                    "VALUES ('RU', 'Rudi', 'x', ?, 'a')"),
                     {QString(kAccountingRights, QLatin1Char('0'))});
         }},
        {"saveRights (cashier)",
         [](Database& db) { saveRights(db, UserGroup::Cashier, "Kasir", QStringLiteral("10101010101010101010101")); },
         "SELECT user_id, Flag FROM user1 WHERE user_id = 'K1'", "K1|10101010101010101010101"},
        // The cashier program reads the customer's password as typed.
        {"setCashierPassword", [](Database& db) { setCashierPassword(db, "C01", " baru "); },
         "SELECT kode, pass FROM pelanggan WHERE kode = 'C01'", "C01|baru"},
        // Prices checked, the stock limit on, 12.5 % on cost; the price-level
        // caption is written as the shop is a retail one.
        {"saveRetailSettings",
         [](Database& db) {
             RetailSettings s;
             s.retail = true;
             s.cekharga = true;
             s.stockLimit = true;
             s.persenjual = true;
             s.nilaipersenjual = QStringLiteral("12.5");
             s.h1 = QStringLiteral("Grosir");
             saveRetailSettings(db, s);
         },
         "SELECT aplikasi, Status FROM tambahan "
         "WHERE aplikasi IN ('retail', 'cekharga', 'cetakharga', 'persenjual', 'nilaipersenjual') "
         "UNION ALL SELECT Status, aplikasi FROM tambahan WHERE Status = 'h1' "
         "UNION ALL SELECT 'jumlahakhir', Status FROM jumlahakhir ORDER BY 1",
         "cekharga|y\ncetakharga|n\nh1|Grosir\njumlahakhir|n\nnilaipersenjual|12.5\npersenjual|y\nretail|y"},
        {"saveCompany",
         [](Database& db) {
             saveCompany(db,
                         CompanyRecord{"TK01", "Toko Maju", "Jl. Merdeka 1, Bandung", "022-4201234", "022-4201235"});
         },
         "SELECT p.kode, p.nama, p.alamat, p.telepon, p.fax, c.Status FROM perusahaan p, ceksetup c "
         "WHERE c.nama = 'perusahaan'",
         "TK01|Toko Maju|Jl. Merdeka 1, Bandung|022-4201234|022-4201235|s"},
        // A workstation died holding the lock; Dewi frees it and says why.
        {"resetSaveLock", [](Database& db) { resetSaveLock(db, kUser, "uji"); },
         "SELECT s.transaksi, s.Status, r.oleh, r.alasan, r.modul FROM status s, reset_log r ORDER BY 1",
         "simpan|y|Dewi|uji|ACC",
         [](Database& db) { db.exec(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'")); }},
        // Sales up to and including New Year's Day 2020 go with their lines.
        {"purgeStep", [](Database& db) { purgeStep(db, PurgeStep::Sales, QDate(2020, 1, 1)); },
         "SELECT 'h', nomor, tanggal FROM hpenjualan UNION ALL SELECT 'd', nomor, kode FROM dpenjualan ORDER BY 1, 2",
         "d|ST-BARU|B1\nh|ST-BARU|2020-01-02",
         [](Database& db) {
             for (const char* sale : {"ST-LAMA|2019-12-31", "ST-PAS|2020-01-01", "ST-BARU|2020-01-02"}) {
                 const QStringList f = QString::fromLatin1(sale).split(QLatin1Char('|'));
                 db.exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, kode_pelanggan) VALUES (?, ?, 'C01')"),
                         {f[0], f[1]});
                 db.exec(QStringLiteral("INSERT INTO dpenjualan (nomor, kode, jumlah) VALUES (?, 'B1', 2)"), {f[0]});
             }
         }},
        // The new company's database gets the trading chart and Dewi's login;
        // the database in use is only read.
        {"buildFromTemplate",
         [](Database& db) {
             EmptyDatabase fresh(db.engine());
             buildFromTemplate(db, fresh.db(), kDefaultBusinessType, kUser);
             const std::vector<QString> built = test::queryLines(
                 fresh.db(),
                 QStringLiteral("SELECT 'user', u.user_id, u.\"User\" FROM user1 u "
                                "UNION ALL SELECT 'hitung', user_id, CAST(GL + ST + PT AS TEXT) FROM hitung "
                                "UNION ALL SELECT 'coa', perkiraan, deskripsi FROM coa WHERE perkiraan = '01.1101' "
                                "UNION ALL SELECT 'rl', perkiraan, deskripsi FROM penghubung WHERE kode = 'rl' "
                                "ORDER BY 1"));
             EXPECT_EQ(QStringList(built.begin(), built.end()).join(QLatin1Char('\n')),
                       QStringLiteral("coa|01.1101|Kas\nhitung|XX|0\nrl|03.1202|Laba Tahun Berjalan\nuser|XX|Dewi"));
         },
         "SELECT perkiraan FROM coa WHERE tingkat = 'D' ORDER BY perkiraan",
         "01.1101\n02.1101\n03.1101\n03.3101\n04.1101\n05.1101\n06.1101\n09.0001"},
        // Every step still pending is done, the wizard with them.
        {"finishSetupWizard", [](Database& db) { finishSetupWizard(db); },
         "SELECT nama, Status FROM ceksetup ORDER BY nama",
         "barang|s\npelanggan|s\npemasok|s\nperusahaan|s\nsalesman|s\nsetup|s"},
        // The copy holds every row of the book (on a server: pg_dump's
        // archive); the lock is free again afterwards.
        {"backupDatabase",
         [](Database& db) {
             QTemporaryDir dir;
             const QString target = dir.filePath(QStringLiteral("salinan") + backupSuffix(db.engine()));
             const BackupOutcome outcome = backupDatabase(db, target);
             ASSERT_EQ(outcome, BackupOutcome::Done);
             if (db.engine() == Engine::Sqlite) {
                 std::unique_ptr<Database> copy = Database::open(target);
                 EXPECT_EQ(test::databaseContents(*copy), test::databaseContents(db));
             } else {
                 QFile dump(target);
                 ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
                 EXPECT_EQ(dump.read(5), QByteArray("PGDMP"));
             }
         },
         "SELECT transaksi, Status FROM status ORDER BY 1", "simpan|y"},
        // On the 15th: orders that expired before are closed ("k"), a sales
        // order still running stays open.
        {"markExpiredOrders", [](Database& db) { markExpiredOrders(db, kDay); },
         "SELECT no_so, Status FROM horjual UNION ALL SELECT no_po, Status FROM horbeli ORDER BY 1",
         "PO7|k\nSO8|b\nSO9|k",
         [](Database& db) {
             db.exec(
                 QStringLiteral("INSERT INTO horjual (no_so, Status, kadaluwarsa) VALUES ('SO8', 'b', '2024-03-16')"));
             db.exec(
                 QStringLiteral("INSERT INTO horbeli (no_po, Status, kadaluwarsa) VALUES ('PO7', 'b', '2024-03-01')"));
         }},

        // Journals ("Isi Jurnal Baru", "Perkiraan", "Daftar Saldo", "Rekonsiliasi", "Compress Database", "File").
        // A cash sale of 150,000: Kas debit, Penjualan credit, and the year's
        // profit account takes the revenue.
        {"saveManualJournal",
         [](Database& db) {
             clock::FixedClock today(kDay);
             const ManualJournal j = journalOf(kDay, test::kKas, test::kPenjualan, "150,000.00");
             saveManualJournal(db, j, controlAccountNumbers(manualJournalControlAccounts(db, j)));
         },
         kLedger,
         "GL0324XX0001|01.1101|150000.000000|0.000000|0.000000\n"
         "GL0324XX0001|04.1101|0.000000|150000.000000|0.000000\n"
         "GL0324XX0001|2024-03-15 um e|150000.000000|0.000000|0.000000\n"
         "Total|01.1101|150000.000000|0.000000|150000.000000\n"
         "Total|03.3101|0.000000|150000.000000|150000.000000\n"
         "Total|04.1101|0.000000|150000.000000|150000.000000"},
        // The opening: 250,000 cash, the capital takes it; the journal of its own kind.
        {"saveOpeningBalance",
         [](Database& db) {
             clock::FixedClock today(kDay);
             OpeningBalance o;
             o.tanggal = kDay;
             o.perkiraanModal = test::kModal;
             // Petty cash: the fixture's customer holds its receivable on Kas,
             // which the opening takes only through its own part.
             o.accounts = {{QStringLiteral("01.1102"), 250000, 0}};
             saveOpeningBalance(db, o);
         },
         kLedger,
         "GL0324XX0001|01.1102|250000.000000|0.000000|0.000000\n"
         "GL0324XX0001|03.1101|0.000000|250000.000000|0.000000\n"
         "GL0324XX0001|2024-03-15 sa |250000.000000|0.000000|0.000000\n"
         "Total|01.1102|250000.000000|0.000000|250000.000000\n"
         "Total|03.1101|0.000000|250000.000000|250000.000000",
         [](Database& db) {
             test::addAccount(db, QStringLiteral("01.1102"), QStringLiteral("Kas Kecil"), QStringLiteral("AKTIVA"),
                              QStringLiteral("D"));
         }},
        // The sale was 200,000: both lines, the total and the running totals move by 50,000.
        {"saveJournalCorrection",
         [](Database& db) {
             const std::optional<JournalToCorrect> j = journalToCorrect(db, QStringLiteral("GL0324XX0001"));
             ASSERT_TRUE(j && j->lines.size() == 2);
             const JournalCorrection c{j->nomor,
                                       j->tanggal,
                                       j->noRef,
                                       j->keterangan,
                                       {{j->lines[0].id, "200,000.00", "0"}, {j->lines[1].id, "0", "200,000.00"}}};
             // The fixture's customer holds its receivable on Kas: agreed to.
             saveJournalCorrection(db, c, controlAccountNumbers(journalCorrectionControlAccounts(db, c)));
         },
         kLedger,
         "GL0324XX0001|01.1101|200000.000000|0.000000|0.000000\n"
         "GL0324XX0001|04.1101|0.000000|200000.000000|0.000000\n"
         "GL0324XX0001|2024-03-15 um e|200000.000000|0.000000|0.000000\n"
         "Total|01.1101|200000.000000|0.000000|200000.000000\n"
         "Total|03.3101|0.000000|200000.000000|200000.000000\n"
         "Total|04.1101|0.000000|200000.000000|200000.000000",
         [](Database& db) { postJournal(db, kDay, test::kKas, test::kPenjualan, "150,000.00"); }},
        // The sale was really 75,000 of electricity paid: the sale's lines are
        // undone, Penjualan is back to nothing and the profit is -75,000.
        {"saveJournalReentry",
         [](Database& db) {
             ManualJournal j = journalOf(kDay, test::kListrik, test::kKas, "75,000.00");
             j.nomor = QStringLiteral("GL0324XX0001");
             saveJournalReentry(db, j, controlAccountNumbers(journalReentryControlAccounts(db, j)));
         },
         kLedger,
         "GL0324XX0001|01.1101|0.000000|75000.000000|0.000000\n"
         "GL0324XX0001|06.1101|75000.000000|0.000000|0.000000\n"
         "GL0324XX0001|2024-03-15 um e|75000.000000|0.000000|0.000000\n"
         "Total|01.1101|0.000000|75000.000000|-75000.000000\n"
         "Total|03.3101|0.000000|-75000.000000|-75000.000000\n"
         "Total|06.1101|75000.000000|0.000000|75000.000000",
         [](Database& db) { postJournal(db, kDay, test::kKas, test::kPenjualan, "150,000.00"); }},
        // One ledger entry of the companion service: 1,000 cash sales.
        {"saveMvtImport",
         [](Database& db) {
             clock::FixedClock today(kDay);
             MvtImport doc;
             doc.entryId = QStringLiteral("101");
             doc.dbName = QStringLiteral("brantolex");
             doc.shownNomor = QStringLiteral("GL0324XX0001");
             doc.tanggal = kDay;
             doc.noRef = QStringLiteral("-");
             doc.keterangan = QStringLiteral("Penjualan MVT");
             MvtDetailLine kas;
             kas.nomor = test::kKas;
             kas.deskripsi = QStringLiteral("Kas toko");
             kas.debet = {QStringLiteral("1000"), 1000.0};
             kas.kredit = {QStringLiteral("0"), 0.0};
             MvtDetailLine sales = kas;
             sales.nomor = test::kPenjualan;
             sales.deskripsi = QStringLiteral("Penjualan");
             std::swap(sales.debet, sales.kredit);
             doc.lines = {kas, sales};
             doc.controlAccepted = controlAccountNumbers(mvtImportControlAccounts(db, doc));
             saveMvtImport(db, doc);
         },
         kLedger,
         "GL0324XX0001|01.1101|1000.000000|0.000000|0.000000\n"
         "GL0324XX0001|04.1101|0.000000|1000.000000|0.000000\n"
         "GL0324XX0001|2024-03-15 um e|1000.000000|0.000000|0.000000\n"
         "Total|01.1101|1000.000000|0.000000|1000.000000\n"
         "Total|03.3101|0.000000|1000.000000|1000.000000\n"
         "Total|04.1101|0.000000|1000.000000|1000.000000"},
        // No header, no line, and no account keeps a running total.
        {"deleteAllJournals", [](Database& db) { deleteAllJournals(db); }, kLedger, "",
         [](Database& db) { postJournal(db, kDay, test::kKas, test::kPenjualan, "150,000.00"); }},
        // Up to the 10th: capital paid in (100,000) and electricity (30,000)
        // become one opening journal of gross lines on the 10th, total 130,000;
        // the sale of the 15th stays and no running total moves.
        {"compactJournal",
         [](Database& db) {
             clock::FixedClock today(kDay);
             compactJournal(db, QDate(2024, 3, 10));
         },
         kLedger,
         "GL0324XX0003|01.1101|5000.000000|0.000000|0.000000\n"
         "GL0324XX0003|04.1101|0.000000|5000.000000|0.000000\n"
         "GL0324XX0003|2024-03-15 um e|5000.000000|0.000000|0.000000\n"
         "GL0324XX0004|01.1101|0.000000|30000.000000|0.000000\n"
         "GL0324XX0004|01.1101|100000.000000|0.000000|0.000000\n"
         "GL0324XX0004|03.1101|0.000000|100000.000000|0.000000\n"
         "GL0324XX0004|06.1101|30000.000000|0.000000|0.000000\n"
         "GL0324XX0004|2024-03-10  |130000.000000|0.000000|0.000000\n"
         "Total|01.1101|105000.000000|30000.000000|75000.000000\n"
         "Total|03.1101|0.000000|100000.000000|100000.000000\n"
         "Total|03.3101|0.000000|-25000.000000|-25000.000000\n"
         "Total|04.1101|0.000000|5000.000000|5000.000000\n"
         "Total|06.1101|30000.000000|0.000000|30000.000000",
         [](Database& db) {
             postJournal(db, QDate(2024, 3, 5), test::kKas, test::kModal, "100,000.00");
             postJournal(db, QDate(2024, 3, 8), test::kListrik, test::kKas, "30,000.00");
             postJournal(db, kDay, test::kKas, test::kPenjualan, "5,000.00");
         }},
        // A bank voucher whose date holds only a time takes the date of the
        // journal of its reference; one without a journal stays as it is.
        {"repairBankVoucherDates", [](Database& db) { repairBankVoucherDates(db); },
         "SELECT nomor, tanggal FROM hbank ORDER BY nomor", "BK0324XX0001|2024-03-15\nBK0324XX0002|11:00:00",
         [](Database& db) {
             db.exec(
                 QStringLiteral("INSERT INTO hbank (nomor, tanggal, no_ref) VALUES "
                                "('BK0324XX0001', '10:15:00', 'REF-7'), ('BK0324XX0002', '11:00:00', 'LAIN')"));
             db.exec(
                 QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref) VALUES ('GL0324XX0009', '2024-03-15', "
                                "'REF-7')"));
         }},
        // A contra line whose date holds only a time takes the number and date
        // of the bank voucher whose reference it carries.
        {"repairBankLineDates", [](Database& db) { repairBankLineDates(db); },
         "SELECT nomor, tanggal, perkiraan, debet FROM dkasbank ORDER BY id",
         "BK0324XX0001|2024-03-15|06.1101|50000.000000",
         [](Database& db) {
             db.exec(
                 QStringLiteral("INSERT INTO hbank (nomor, tanggal, no_ref) VALUES "
                                "('BK0324XX0001', '2024-03-15', 'REF-7')"));
             db.exec(
                 QStringLiteral("INSERT INTO dkasbank (nomor, tanggal, perkiraan, debet) VALUES "
                                "('REF-7', '09:00:00', '06.1101', 50000)"));
         }},
        // A line without a date takes its header's; one without a header stays.
        {"repairJournalLineDates", [](Database& db) { repairJournalLineDates(db); },
         "SELECT nomor, perkiraan, tanggal FROM djurnal ORDER BY nomor",
         "GL0324XX0001|01.1101|2024-03-15\nGL0324XX0002|01.1101|",
         [](Database& db) {
             db.exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal) VALUES ('GL0324XX0001', '2024-03-15')"));
             db.exec(
                 QStringLiteral("INSERT INTO djurnal (nomor, perkiraan, debet) VALUES "
                                "('GL0324XX0001', '01.1101', 0), ('GL0324XX0002', '01.1101', 0)"));
         }},
        // Replayed in date order: Kas 150,000 then 110,000 after the
        // electricity; the profit 150,000 - 40,000 on the year's account.
        {"replay_journal", [](Database& db) { replay_journal(db); }, kLedger,
         "GL0324XX0001|01.1101|150000.000000|0.000000|150000.000000\n"
         "GL0324XX0001|04.1101|0.000000|150000.000000|150000.000000\n"
         "GL0324XX0001|2024-03-15 um e|150000.000000|0.000000|0.000000\n"
         "GL0324XX0002|01.1101|0.000000|40000.000000|110000.000000\n"
         "GL0324XX0002|06.1101|40000.000000|0.000000|40000.000000\n"
         "GL0324XX0002|2024-03-16 um e|40000.000000|0.000000|0.000000\n"
         "Total|01.1101|150000.000000|40000.000000|110000.000000\n"
         "Total|03.3101|0.000000|110000.000000|110000.000000\n"
         "Total|04.1101|0.000000|150000.000000|150000.000000\n"
         "Total|06.1101|40000.000000|0.000000|40000.000000",
         twoJournalsThenDrift},
        // The sums per account; the year's account takes cost and expense as
        // its debit (40,000), revenue as its credit (150,000), the difference
        // as its balance. The lines' balance column is left alone.
        {"recompute_totals", [](Database& db) { recompute_totals(db); }, kLedger,
         "GL0324XX0001|01.1101|150000.000000|0.000000|0.000000\n"
         "GL0324XX0001|04.1101|0.000000|150000.000000|0.000000\n"
         "GL0324XX0001|2024-03-15 um e|150000.000000|0.000000|0.000000\n"
         "GL0324XX0002|01.1101|0.000000|40000.000000|0.000000\n"
         "GL0324XX0002|06.1101|40000.000000|0.000000|0.000000\n"
         "GL0324XX0002|2024-03-16 um e|40000.000000|0.000000|0.000000\n"
         "Total|01.1101|150000.000000|40000.000000|110000.000000\n"
         "Total|03.3101|40000.000000|150000.000000|110000.000000\n"
         "Total|04.1101|0.000000|150000.000000|150000.000000\n"
         "Total|06.1101|40000.000000|0.000000|40000.000000",
         twoJournalsThenDrift},
        // The account card of Kas alone: its lines' balances and its totals;
        // the other accounts keep what the drift left them. The card's quiet
        // refusal (nothing written) stands for the common one here.
        {"recompute_account_card",
         [](Database& db) {
             if (recompute_account_card(db, test::kKas) == CardRecompute::NotAllowed)
                 throw ValidationError(missingRightText());
         },
         kLedger,
         "GL0324XX0001|01.1101|150000.000000|0.000000|150000.000000\n"
         "GL0324XX0001|04.1101|0.000000|150000.000000|0.000000\n"
         "GL0324XX0001|2024-03-15 um e|150000.000000|0.000000|0.000000\n"
         "GL0324XX0002|01.1101|0.000000|40000.000000|110000.000000\n"
         "GL0324XX0002|06.1101|40000.000000|0.000000|0.000000\n"
         "GL0324XX0002|2024-03-16 um e|40000.000000|0.000000|0.000000\n"
         "Total|01.1101|150000.000000|40000.000000|110000.000000\n"
         "Total|03.3101|999.000000|999.000000|999.000000\n"
         "Total|04.1101|999.000000|999.000000|999.000000\n"
         "Total|06.1101|999.000000|999.000000|999.000000",
         twoJournalsThenDrift},
        // The cash role names Kas, as the chart writes its number.
        {"saveLinkTab",
         [](Database& db) {
             saveLinkTab(db, LinkTab::Kas, LinkTabValues{{{"kas", " 01.1101 ", "Kas"}}, {}});
         },
         "SELECT kode, perkiraan, deskripsi FROM penghubung ORDER BY kode",
         "kas|01.1101|Kas\nrl|03.3101|Laba Tahun Berjalan",
         [](Database& db) {
             db.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('kas', '', '')"));
         }},
        // A bank account under "AKTIVA LANCAR": a balance-sheet detail account
        // with no totals yet.
        {"saveNewAccount", [](Database& db) { saveNewAccount(db, aktivaDetail("1102", "Bank BCA")); },
         "SELECT perkiraan, deskripsi, grup, kode, kode2, tingkat, grup2, grup3, debet1 + kredit1 + saldo1 FROM coa "
         "WHERE perkiraan = '01.1102'",
         "01.1102|Bank BCA|AKTIVA|n|1|D|AKTIVA|AKTIVA LANCAR|0.000000"},
        {"updateAccount",
         [](Database& db) {
             AccountEntry e = aktivaDetail("01.1101", "Kas Besar");
             e.link = QStringLiteral("01.1101");
             updateAccount(db, e);
         },
         "SELECT perkiraan, deskripsi, grup, tingkat, grup2, grup3, Link FROM coa WHERE perkiraan = '01.1101'",
         "01.1101|Kas Besar|AKTIVA|D|AKTIVA|AKTIVA LANCAR|01.1101"},
        // The account without a group, never used, goes; the others stay.
        {"deleteAccount", [](Database& db) { deleteAccount(db, test::kTanpaGrup); },
         "SELECT perkiraan FROM coa ORDER BY perkiraan",
         "01.0000\n01.1000\n01.1101\n02.1101\n03.1101\n03.3101\n04.1101\n05.1101\n06.1101"},
        // The six captions, in group order, on the captions, the statement
        // groups and the accounts of each group alike.
        {"saveGroupCaptions",
         [](Database& db) {
             saveGroupCaptions(db, {"Aset", "Kewajiban", "Ekuitas", "Pendapatan Usaha", "Beban Pokok", "Beban Usaha"});
         },
         "SELECT p.grup, p.sak, k.sak, MIN(c.sak), MAX(c.sak) FROM psak p "
         "JOIN coakelompok k ON k.kelompok = p.grup JOIN coa c ON c.grup = p.grup "
         "GROUP BY p.grup, p.sak, k.sak ORDER BY p.grup",
         "AKTIVA|Aset|Aset|Aset|Aset\n"
         "BIAYA|Beban Usaha|Beban Usaha|Beban Usaha|Beban Usaha\n"
         "HPP|Beban Pokok|Beban Pokok|Beban Pokok|Beban Pokok\n"
         "HUTANG|Kewajiban|Kewajiban|Kewajiban|Kewajiban\n"
         "MODAL|Ekuitas|Ekuitas|Ekuitas|Ekuitas\n"
         "PENDAPATAN|Pendapatan Usaha|Pendapatan Usaha|Pendapatan Usaha|Pendapatan Usaha"},
        {"saveBudget",
         [](Database& db) {
             saveBudget(db, test::kListrik, "2024", {100000, 200000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1200000});
         },
         "SELECT perkiraan, tahun, b1, b2, b3, b11, b12 FROM coa WHERE b1 + b2 + b12 <> 0",
         "06.1101|2024|100000.000000|200000.000000|0.000000|0.000000|1200000.000000"},
        // The Kas line of the sale is ticked against the bank statement.
        {"reconcileLines",
         [](Database& db) {
             reconcileLines(
                 db,
                 {db.scalar(QStringLiteral("SELECT id FROM djurnal WHERE perkiraan = ?"), {test::kKas}).toLongLong()});
         },
         "SELECT perkiraan, valid FROM djurnal ORDER BY id", "01.1101|Sudah\n04.1101|Belum",
         [](Database& db) { postJournal(db, kDay, test::kKas, test::kPenjualan, "150,000.00"); }},
        // March 2024's sale of 1,000,000.00 owes 5,000 (0.5 %), paid from Kas
        // once March has ended.
        {"payPphFinal",
         [](Database& db) {
             clock::FixedClock today(QDate(2024, 4, 2));
             payPphFinal(db, 2024, 3, {QStringLiteral("123456789012345"), QStringLiteral("ABCD1234EFGH5678")});
         },
         "SELECT h.kode, h.keterangan, d.perkiraan, d.debet, d.kredit FROM hjurnal h JOIN djurnal d ON d.nomor = "
         "h.nomor WHERE h.kode = 'pph' ORDER BY d.id",
         "pph|PPh Final UMKM Maret 2024|06.1101|5000.000000|0.000000\n"
         "pph|PPh Final UMKM Maret 2024|01.1101|0.000000|5000.000000",
         [](Database& db) {
             db.exec(QStringLiteral("DELETE FROM perusahaan"));
             db.exec(
                 QStringLiteral("INSERT INTO perusahaan (kode, nama, jenis_wp, tahun_pph_final) "
                                "VALUES ('K', 'Toko', 'pt', 2024)"));
             db.exec(
                 QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, total, tipe) "
                                "VALUES ('ST0324XX9001', '2024-03-05', 1000000, 'jl')"));
             writeSetting(db, QStringLiteral("pphbiaya"), test::kListrik);
             writeSetting(db, QStringLiteral("pphkas"), test::kKas);
             linkCash(db);
         }},
        // February 2024's sale to a buyer without NPWP carries VAT 110,000:
        // set off against nothing, all of it payable on PPN Keluaran.
        {"settleVatMonth", [](Database& db) { settleVatMonth(db, 2024, 2); },
         "SELECT h.kode, h.keterangan, d.perkiraan, d.debet, d.kredit FROM hjurnal h JOIN djurnal d ON d.nomor = "
         "h.nomor WHERE h.kode = 'ppn' ORDER BY d.id",
         "ppn|Setor PPN masa 02/2024|02.1201|110000.000000|0.000000\n"
         "ppn|Setor PPN masa 02/2024|02.1201|0.000000|110000.000000",
         [](Database& db) { prepareVatMonth(db, false); }},
        // The month settled, its 110,000 paid from Kas.
        {"payVatMonth",
         [](Database& db) {
             payVatMonth(db, 2024, 2, {QStringLiteral("123456789012345"), QStringLiteral("ABCD1234EFGH5678")});
         },
         "SELECT h.kode, h.keterangan, d.perkiraan, d.debet, d.kredit FROM hjurnal h JOIN djurnal d ON d.nomor = "
         "h.nomor WHERE h.kode = 'ppnbyr' ORDER BY d.id",
         "ppnbyr|Bayar PPN masa 02/2024|02.1201|110000.000000|0.000000\n"
         "ppnbyr|Bayar PPN masa 02/2024|01.1101|0.000000|110000.000000",
         [](Database& db) { prepareVatMonth(db, true); }},
        // The surplus of the return filed before the program's months: a
        // setting, no journal.
        {"setVatStartingSurplus",
         [](Database& db) {
             clock::FixedClock today(QDate(2024, 3, 2));
             setVatStartingSurplus(db, 250000, QDate(2024, 1, 20));
         },
         "SELECT Status, aplikasi FROM tambahan WHERE Status IN ('ppnlbawal', 'ppnlbmasa') ORDER BY Status",
         "ppnlbawal|250000.00\nppnlbmasa|2024-01-01"},
        {"savePphFinalSettings",
         [](Database& db) {
             PphFinalSettings s;
             s.expenseAccount = test::kListrik;
             s.cashAccount = test::kKas;
             savePphFinalSettings(db, s);
         },
         "SELECT Status, aplikasi FROM tambahan WHERE Status IN ('pphbiaya', 'pphkas', 'pphtarif') ORDER BY Status",
         "pphbiaya|06.1101\npphkas|01.1101\npphtarif|0.5", linkCash},
        // March's sale goes to the group's database as one journal, posted
        // there with its running totals; its number is Dewi's next here.
        {"consolidate",
         [](Database& db) {
             clock::FixedClock today(kDay);
             test::TestDb group;
             test::addSmallChart(group.db());
             try {
                 consolidate(db, group.db(),
                             ConsolidationRequest{QDate(2024, 3, 31), QStringLiteral("Maret 2024"), 3, 2024});
             } catch (const AppError&) {
                 // Refused: the group's database got nothing either.
                 EXPECT_TRUE(test::queryLines(group.db(), QString::fromLatin1(kLedger)).empty());
                 throw;
             }
             const std::vector<QString> sent = test::queryLines(group.db(), QString::fromLatin1(kLedger));
             EXPECT_EQ(QStringList(sent.begin(), sent.end()).join(QLatin1Char('\n')),
                       QStringLiteral("GL0324XX0002|01.1101|150000.000000|0.000000|0.000000\n"
                                      "GL0324XX0002|04.1101|0.000000|150000.000000|0.000000\n"
                                      "GL0324XX0002|2024-03-31  ko|150000.000000|0.000000|0.000000\n"
                                      "Total|01.1101|150000.000000|0.000000|150000.000000\n"
                                      "Total|03.3101|0.000000|150000.000000|150000.000000\n"
                                      "Total|04.1101|0.000000|150000.000000|150000.000000"));
         },
         "SELECT user_id, GL FROM hitung WHERE user_id = 'XX'", "XX|2.000000",
         [](Database& db) {
             postJournal(db, kDay, test::kKas, test::kPenjualan, "150,000.00");
             db.exec(QStringLiteral("UPDATE coa SET Link = perkiraan WHERE perkiraan IN (?, ?)"),
                     {test::kKas, test::kPenjualan});
         }},
    };
}

}  // namespace bx::rights_cases
