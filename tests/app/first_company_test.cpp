// A shop's books from the first day: a database that holds no company yet
// (nothing at all, or only this program's empty tables) becomes a company,
// by "Membuat Data Baru" from another company's login or in place at
// start-up with a first user chosen there; either way that user logs in and
// a first sale saves with balanced books. A database holding a company or
// anything of another program's is refused and left exactly as it was.
#include "core/database_identity.h"
#include "core/login.h"
#include "core/login_state.h"
#include "core/migrations.h"
#include "core/new_database.h"
#include "core/settings.h"
#include "masterdata/item_upkeep.h"
#include "sales/sale_save.h"
#include "support/test_db.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <barrier>
#include <functional>
#include <thread>
#include <utility>

using namespace bx;
using namespace bx::test;

namespace {

enum class Held { Nothing, ProgramTables, OlderProgramTables, OtherProgram, ProgramTablesAndOtherProgram, Company };

const char* nameOf(Held held) {
    switch (held) {
        case Held::Nothing: return "an empty database";
        case Held::ProgramTables: return "only this program's empty tables, as a start of the program left them";
        case Held::OlderProgramTables: return "only an older version's empty tables";
        case Held::OtherProgram: return "another program's table";
        case Held::ProgramTablesAndOtherProgram: return "this program's empty tables and another program's table";
        case Held::Company: return "a company";
    }
    return "";
}

// A database of the test's own engine holding what `held` names: an SQLite
// file (made, then closed) or a database of its own on the test server.
class Target {
public:
    explicit Target(Held held) {
        if (qEnvironmentVariable("BX_TEST_ENGINE") == QLatin1String("postgres")) {
            m_server = std::make_unique<ServerDatabase>();
            m_location = m_server->location();
            fill(m_server->db(), held);
        } else {
            m_location = m_dir.filePath(QStringLiteral("toko.db"));
            QFile empty(m_location);
            EXPECT_TRUE(empty.open(QIODevice::WriteOnly));
            empty.close();
            if (held != Held::Nothing) fill(*Database::open(m_location), held);
        }
    }
    const QString& location() const { return m_location; }
    std::unique_ptr<Database> open() const { return Database::open(m_location); }
    // Everything it holds: the file's bytes, or the server database's
    // structure and every row of the tables this program reads.
    QString contents() const {
        if (!m_server) {
            QFile f(m_location);
            return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QString();
        }
        QStringList all;
        for (const QString& line : serverStructure(m_server->db())) all << line;
        if (schemaVersion(m_server->db()) > 0)
            for (const QString& line : databaseContents(m_server->db())) all << line;
        return all.join(QLatin1Char('\n'));
    }

private:
    static void fill(Database& db, Held held) {
        switch (held) {
            case Held::Nothing: break;
            case Held::ProgramTables:
                migrate(db);
                databaseIdentity(db);
                break;
            case Held::OlderProgramTables: migrate(db, 20); break;
            case Held::ProgramTablesAndOtherProgram: migrate(db); [[fallthrough]];
            case Held::OtherProgram:
                db.exec(QStringLiteral("CREATE TABLE faktur (nomor TEXT PRIMARY KEY, total NUMERIC)"));
                db.exec(QStringLiteral("INSERT INTO faktur VALUES ('F-1', 125000)"));
                break;
            case Held::Company:
                migrate(db);
                db.exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('LM', 'Toko Lama')"));
                db.exec(
                    QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) "
                                   "VALUES ('01.1101', 'Kas', 'AKTIVA', 'D')"));
                break;
        }
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ServerDatabase> m_server;
    QString m_location;
};

class FirstCompany : public DbTest {
protected:
    void SetUp() override {
        m_db.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("rahasia"));
        resetLoginState();
    }
    void TearDown() override { resetLoginState(); }

    // Logs in on the new company as the screen does, adds an item and saves
    // a first sale paid in cash: 4 PCS at 1,500 of an item bought at 1,000,
    // 10 in stock. The books: cash 6,000 against sales 6,000, cost of sales
    // 4,000 against stock 4,000, and 6 left on the item and its card.
    static void firstSale(Database& db, const QString& user, const QString& password) {
        const LoginAttempt attempt = checkLogin(db, user, password);
        ASSERT_EQ(attempt.outcome, LoginOutcome::Ok);
        startSession(db, attempt, user);
        EXPECT_TRUE(loginState().setupWizard) << "the first-run wizard starts at the first login";

        NewItem item;
        item.kode = QStringLiteral("BR01");
        item.nama = QStringLiteral("Beras 5 kg");
        item.harga_beli = 1000;
        item.harga_jual = 1500;
        item.harga_jualBig = 1500;
        item.jumlah = 10;
        // The opening quantity is typed by hand: the settings allow it.
        writeSetting(db, QStringLiteral("ubahharga"), QStringLiteral("n"));
        item.perkiraan_barang = QStringLiteral("01.1301");
        item.deskripsi_barang = QStringLiteral("Persediaan Barang Dagang");
        item.perkiraan_pendapatan = QStringLiteral("04.1101");
        item.deskripsi_pendapatan = QStringLiteral("Penjualan");
        item.perkiraan_hpp = QStringLiteral("05.1101");
        item.deskripsi_hpp = QStringLiteral("Harga Pokok Penjualan");
        saveNewItem(db, item);
        db.exec(
            QStringLiteral("INSERT INTO pelanggan (kode, nama, alamat, perkiraan, deskripsi, status2) "
                           "VALUES ('P001', 'Bu Ani', 'Jl. Pasar 1', '01.1201', 'Piutang Dagang', 'a')"));

        SaleDocument sale;
        sale.nomor = QStringLiteral("ST0126%10001").arg(attempt.userId);
        sale.tanggal = QDate(2026, 1, 15);
        sale.jatuhTempo = sale.tanggal;
        sale.kodePelanggan = QStringLiteral("P001");
        sale.namaPelanggan = QStringLiteral("Bu Ani");
        sale.sales = QStringLiteral("Toko");
        sale.keterangan = QStringLiteral("Penjualan pertama");
        sale.noRef = QStringLiteral("-");
        SaleLine line;
        line.kode = item.kode;
        line.nama = item.nama;
        line.jumlah = 4;
        line.satuan = QStringLiteral("PCS");
        line.harga = line.hargaasli = 1500;
        line.total = 6000;
        sale.lines = {line};
        sale.total = sale.totals = sale.tjumlah = 6000;
        sale.payment = SalePayment::Cash;
        const SavedSale saved = saveSale(db, sale);

        const auto sides = [&db](const QString& journal, const QString& account) {
            const QVariantList row = rowOf(
                db, QStringLiteral("SELECT sum(debet), sum(kredit) FROM djurnal WHERE nomor = ? AND perkiraan = ?"),
                {journal, account});
            return std::pair{row.value(0).toDouble(), row.value(1).toDouble()};
        };
        EXPECT_EQ(sides(saved.journalNomor, QStringLiteral("01.1101")), std::pair(6000.0, 0.0));
        EXPECT_EQ(sides(saved.journalNomor, QStringLiteral("04.1101")), std::pair(0.0, 6000.0));
        EXPECT_EQ(sides(saved.costJournalNomor, QStringLiteral("05.1101")), std::pair(4000.0, 0.0));
        EXPECT_EQ(sides(saved.costJournalNomor, QStringLiteral("01.1301")), std::pair(0.0, 4000.0));
        EXPECT_EQ(rowCount(db, QStringLiteral("djurnal")), 4);
        EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT jumlah_akhir FROM barang WHERE kode = 'BR01'")).toDouble(),
                         6.0);
        EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT sisa FROM keluar_masuk2 WHERE inv_code = 'BR01' "
                                                  "ORDER BY id DESC LIMIT 1"))
                             .toDouble(),
                         6.0);
        resetLoginState();
    }
};

const Held kNoCompanyYet[] = {Held::Nothing, Held::ProgramTables, Held::OlderProgramTables};

}  // namespace

// "Membuat Data Baru" from a company's login, the database holding no
// company yet named as its target.
TEST_F(FirstCompany, MembuatDataBaruTakesADatabaseHoldingNoCompanyYet) {
    for (Held held : kNoCompanyYet) {
        SCOPED_TRACE(nameOf(held));
        Target target(held);
        EXPECT_TRUE(holdsNoCompanyYet(*target.open()));
        {
            auto made =
                createDatabaseFromTemplate(db(), {target.location(), kDefaultBusinessType, QStringLiteral("A1")});
            ASSERT_TRUE(made);
            EXPECT_EQ(schemaVersion(*made), builtInMigrations().last().number);
            firstSale(*made, QStringLiteral("Andi"), QStringLiteral("rahasia"));
        }
    }
}

// At start-up, in place: the first user chosen there, with every right.
TEST_F(FirstCompany, TheCompanyIsMadeInPlaceWithAFirstUserWhoLogsIn) {
    NewUser first;
    first.name = QStringLiteral("Pemilik");
    first.id = QStringLiteral("PM");
    first.password = first.repeat = QStringLiteral("toko2026");
    for (Held held : kNoCompanyYet) {
        SCOPED_TRACE(nameOf(held));
        Target target(held);
        auto db = target.open();
        EXPECT_TRUE(holdsNoCompanyYet(*db));
        ASSERT_EQ(makeCompanyHere(*db, kDefaultBusinessType, first), NewUserOutcome::Ok);
        EXPECT_EQ(queryLines(*db, QStringLiteral("SELECT user_id, \"User\", Flag, kelompok FROM user1")),
                  std::vector<QString>{QStringLiteral("PM|Pemilik|%1|a").arg(QString(59, QLatin1Char('1')))});
        EXPECT_EQ(rowCount(*db, QStringLiteral("hitung")), 1);
        EXPECT_FALSE(holdsNoCompanyYet(*db));
        firstSale(*db, QStringLiteral("Pemilik"), QStringLiteral("toko2026"));
    }
}

// A first user the new-user rules refuse, or a database that is no place
// for a company: nothing is written.
TEST_F(FirstCompany, ARefusalLeavesTheDatabaseExactlyAsItWas) {
    NewUser good;
    good.name = QStringLiteral("Pemilik");
    good.id = QStringLiteral("PM");
    good.password = good.repeat = QStringLiteral("toko2026");
    NewUser differs = good;
    differs.repeat = QStringLiteral("toko2025");
    NewUser noId = good;
    noId.id.clear();
    NewUser reserved = good;
    reserved.id = QStringLiteral("EX");
    const std::pair<NewUser, NewUserOutcome> users[] = {{differs, NewUserOutcome::RepeatDiffers},
                                                        {noId, NewUserOutcome::Incomplete},
                                                        {reserved, NewUserOutcome::ReservedId}};
    {
        Target target(Held::ProgramTables);
        const QString before = target.contents();
        for (const auto& [user, outcome] : users) {
            SCOPED_TRACE(user.id.toStdString() + "/" + user.repeat.toStdString());
            EXPECT_EQ(makeCompanyHere(*target.open(), kDefaultBusinessType, user), outcome);
        }
        EXPECT_EQ(target.contents(), before);
    }
    // Refused as a company's place by both ways: in place, and by "Membuat
    // Data Baru" (a file is replaced only when the user says so, a server
    // database not at all).
    for (Held held : {Held::OtherProgram, Held::ProgramTablesAndOtherProgram, Held::Company}) {
        SCOPED_TRACE(nameOf(held));
        Target target(held);
        EXPECT_FALSE(holdsNoCompanyYet(*target.open()));
        if (held == Held::ProgramTablesAndOtherProgram) {
            // Not opened as a company either: the start-up leaves it as it is.
            EXPECT_EQ(otherProgramsObjects(*target.open()), QStringList{QStringLiteral("tabel faktur")});
            EXPECT_EQ(whyNotCompanyDatabase(*target.open()),
                      QStringLiteral("%1 bukan database perusahaan Brantolex: di samping tabel kosong program ini "
                                     "ada tabel faktur milik program lain.")
                          .arg(shownLocation(target.location())));
        }
        const QString before = target.contents();
        try {
            makeCompanyHere(*target.open(), kDefaultBusinessType, good);
            ADD_FAILURE() << "a company was made";
        } catch (const RuleError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Data perusahaan tidak berhasil dibuat !")))
                << e.text().toStdString();
        }
        EXPECT_THROW(createDatabaseFromTemplate(db(), {target.location(), kDefaultBusinessType, QStringLiteral("A1")}),
                     AppError);
        EXPECT_EQ(target.contents(), before);
    }
    EXPECT_FALSE(holdsNoCompanyYet(db())) << "the test's own company";
}

// What another program keeps beside this program's empty tables is named,
// whatever it is and in whichever schema; this program's own tables, the
// sequences of their keys and citext are not.
TEST_F(FirstCompany, AnotherProgramsObjectsBesideThisProgramsEmptyTablesAreNamed) {
    Target target(Held::ProgramTables);
    auto db = target.open();
    EXPECT_TRUE(otherProgramsObjects(*db).isEmpty());
    const bool server = db->engine() == Engine::Postgres;
    const QStringList statements =
        server ? QStringList{QStringLiteral("CREATE SCHEMA lain"),
                             QStringLiteral("CREATE TABLE lain.stok (x INTEGER)"),
                             QStringLiteral("CREATE SEQUENCE nomor_faktur"),
                             QStringLiteral("CREATE VIEW ringkasan AS SELECT 1 AS x"),
                             QStringLiteral("CREATE FUNCTION tambah(a INTEGER) RETURNS INTEGER "
                                            "LANGUAGE sql AS 'SELECT a + 1'"),
                             QStringLiteral("CREATE SCHEMA arsip"),
                             QStringLiteral("SELECT lo_create(424242)")}
               : QStringList{QStringLiteral("CREATE VIEW ringkasan AS SELECT 1 AS x"),
                             QStringLiteral("CREATE TRIGGER catat AFTER INSERT ON barang BEGIN SELECT 1; END")};
    for (const QString& sql : statements) db->exec(sql);
    const QStringList named =
        server ? QStringList{QStringLiteral("tabel lain.stok"),     QStringLiteral("sequence nomor_faktur"),
                             QStringLiteral("view ringkasan"),      QStringLiteral("fungsi tambah"),
                             QStringLiteral("large object 424242"), QStringLiteral("skema arsip"),
                             QStringLiteral("skema lain")}
               : QStringList{QStringLiteral("trigger catat"), QStringLiteral("view ringkasan")};
    EXPECT_EQ(otherProgramsObjects(*db).join(QLatin1Char('|')).toStdString(),
              named.join(QLatin1Char('|')).toStdString());
    EXPECT_FALSE(holdsNoCompanyYet(*db));
}

// Two workstations answer "Ya" on the same database at the same moment: each
// brings the tables up to date as the start-up does, then makes the company
// with a first user of its own. One company is made, with one first user and
// its template once; the other clerk reads the program's own refusal.
TEST_F(FirstCompany, TwoWorkstationsMakingTheCompanyAtOnceMakeOneAndTheSecondIsRefused) {
    {
        // An empty database: the tables are made at once too.
        Target target(Held::Nothing);
        std::barrier together(2);
        QString outcome[2];
        const auto workstation = [&](int n) {
            NewUser first;
            first.name = n == 0 ? QStringLiteral("Pemilik") : QStringLiteral("Kasir");
            first.id = n == 0 ? QStringLiteral("PM") : QStringLiteral("KS");
            first.password = first.repeat = QStringLiteral("toko2026");
            // Each stage meets the other workstation's at its start, whatever
            // became of the stage before.
            const auto stage = [&](const std::function<void()>& step) {
                together.arrive_and_wait();
                if (!outcome[n].isEmpty()) return;
                try {
                    step();
                } catch (const RuleError& e) {
                    outcome[n] = e.text();
                } catch (const std::exception& e) {
                    outcome[n] = QStringLiteral("failed: ") + QString::fromUtf8(e.what());
                }
            };
            std::unique_ptr<Database> db;
            stage([&] { db = target.open(); });
            stage([&] { migrate(*db); });
            stage([&] {
                outcome[n] = makeCompanyHere(*db, kDefaultBusinessType, first) == NewUserOutcome::Ok
                                 ? QStringLiteral("made")
                                 : QStringLiteral("refused as a user");
            });
        };
        std::thread a(workstation, 0);
        std::thread b(workstation, 1);
        a.join();
        b.join();
        const QString refusal =
            QStringLiteral("Data perusahaan tidak berhasil dibuat !\r\nDatabase %1 sudah berisi data.")
                .arg(shownLocation(target.location()));
        const int made = outcome[0] == QLatin1String("made") ? 0 : 1;
        EXPECT_EQ(outcome[made].toStdString(), "made");
        EXPECT_EQ(outcome[1 - made].toStdString(), refusal.toStdString()) << "the second clerk's message";

        auto db = target.open();
        EXPECT_EQ(queryLines(*db, QStringLiteral("SELECT user_id FROM user1")),
                  std::vector<QString>{made == 0 ? QStringLiteral("PM") : QStringLiteral("KS")});
        EXPECT_EQ(rowCount(*db, QStringLiteral("hitung")), 1);
        EXPECT_EQ(rowCount(*db, QStringLiteral("schema_version")), 1);
        EXPECT_EQ(
            rowCount(*db, QStringLiteral("coa")),
            db->scalar(QStringLiteral("SELECT count(*) FROM coa_template WHERE kodecoa = ?"), {kDefaultBusinessType})
                .toInt())
            << "the template filled once";
        EXPECT_GT(rowCount(*db, QStringLiteral("coa")), 0);
    }
}
