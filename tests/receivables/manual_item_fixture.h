/*
 * Builds the ground for the manual receivable and payable tests on top of BgTest. SetUp adds the
 * two parties and the company and switches job costing on. The static builders then give a ready
 * document of either kind with fixed number, dates, party and reference, and byBank, byBg and
 * byListedBg change how it is paid. After a save, journalLines and saldo read back what was
 * posted. PostedLine compares amounts with moneyEquals, and PrintTo lets gtest print it when a
 * comparison fails.
 */
#pragma once
// What the manual receivables and payables need: the BG chart (cash, BCA,
// "bg", "hg", bank charges, the jobs J01 and J02), the customer C001 on
// "Piutang Dagang", the supplier S01 on "Hutang Dagang", the company and job
// costing switched on. Documents are dated 15 March 2024, due 15 April.
#include "cashbank/bg_fixture.h"
#include "core/settings.h"
#include "platform/format.h"
#include "receivables/manual_item.h"

#include <QSqlQuery>

namespace bx::test {

class ManualItemTest : public BgTest {
protected:
    void SetUp() override {
        // The base SetUp runs first so that its data, including the account constants bound below,
        // is in place before the parties are inserted.
        BgTest::SetUp();
        // The customer's account is bound through the placeholder to kPiutang, so a receivable's
        // debit lands on that account.
        db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, deskripsi, status2) VALUES "
                                 "('C001', 'Toko Makmur', ?, 'Piutang Dagang', 'a')"),
                  {kPiutang});
        // The supplier is bound to kHutang in the same way, and payables credit that account.
        db().exec(QStringLiteral("INSERT INTO pemasok (kode, nama, alamat, kota, perkiraan, deskripsi, status2) VALUES "
                                 "('S01', 'PT Sumber Makmur', 'Jl. Pasar 1', 'Bandung', ?, 'Hutang Dagang', 'a')"),
                  {kHutang});
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang')"));
        // With the setting at "y" the payable screen shows its job box and a save may charge a
        // job; tests that need it off write "n" before opening or saving.
        writeSetting(db(), QStringLiteral("jobcosting"), QStringLiteral("y"));
    }

public:
    // Labels count from 1 in the order given: linesOf({100, 200}) yields "Baris 1" 100 and "Baris
    // 2" 200, and an empty list yields no lines.
    static std::vector<ManualLine> linesOf(std::initializer_list<double> amounts) {
        std::vector<ManualLine> lines;
        int n = 0;
        for (double a : amounts) lines.push_back({QStringLiteral("Baris %1").arg(++n), a});
        return lines;
    }
    // The reference "REF-7" is what the tests later expect on the journal head and on every stored
    // line.
    static ManualItemDocument receivable(std::vector<ManualLine> lines) {
        ManualItemDocument d;
        d.nomor = QStringLiteral("RN0324A10001");
        d.tanggal = QDate(2024, 3, 15);
        d.jatuhTempo = QDate(2024, 4, 15);
        d.kode = QStringLiteral("C001");
        d.nama = QStringLiteral("Toko Makmur");
        d.noRef = QStringLiteral("REF-7");
        d.keterangan = QStringLiteral("Pinjaman modal Toko Makmur");
        d.lines = std::move(lines);
        return d;
    }
    // The reference is "-" here, and the tests expect the journal head to keep it exactly as
    // typed.
    static ManualItemDocument payable(std::vector<ManualLine> lines) {
        ManualItemDocument d;
        d.nomor = QStringLiteral("PN0324A10001");
        d.tanggal = QDate(2024, 3, 15);
        d.jatuhTempo = QDate(2024, 4, 15);
        d.kode = QStringLiteral("S01");
        d.nama = QStringLiteral("PT Sumber Makmur");
        d.noRef = QStringLiteral("-");
        d.keterangan = QStringLiteral("Titipan dana PT Sumber Makmur");
        d.lines = std::move(lines);
        return d;
    }
    static void byBank(ManualItemDocument& d) {
        // The bank is given as code, name, account and description; the names test then overwrites
        // the name to show that the stored name comes from the record.
        d.means = SettlementMeans::Bank;
        d.bank = {QStringLiteral("BCA"), QStringLiteral("Bank Central Asia"), kBca, QStringLiteral("Bank BCA")};
    }
    // A BG of `nilai` confirmed for `jumlah`: received, or a new own one on
    // BCA; a rest goes to the bank charges.
    static void byBg(ManualItemDocument& d, double nilai, double jumlah) {
        d.means = SettlementMeans::Bg;
        d.bg.confirmed = true;
        d.bg.noBg = QStringLiteral("CK-0091");
        d.bg.bank = QStringLiteral("BCA");
        d.bg.namaBank = QStringLiteral("Bank Central Asia");
        d.bg.perkiraan = kBca;
        d.bg.deskripsi = QStringLiteral("Bank BCA");
        d.bg.tglCair = QDate(2024, 4, 15);
        d.bg.nilaiBg = nilai;
        d.bg.jumlahBayar = jumlah;
        // A rest account is set only when the two values differ: byBg(d, 800, 1000) sends 200 to
        // kAdmin, while byBg(d, 600, 600) leaves it unset.
        if (!moneyEquals(nilai, jumlah)) {
            d.bg.restPerkiraan = kAdmin;
            d.bg.restDeskripsi = QStringLiteral("Biaya Administrasi Bank");
        }
    }
    // A received BG of `nilai` still "mb" in the register, passed on for `jumlah`.
    void byListedBg(ManualItemDocument& d, const QString& listed, double nilai, double jumlah) {
        // The register row is written first with Status "mb", so the save has a listed BG to pass
        // on.
        db().exec(QStringLiteral("INSERT INTO bg (nomor, tgl_terima, no_ref, bank, no_bg, tgl_cair, jumlah, Status, "
                                 "kode_pelanggan, pelanggan) VALUES (?, '2024-03-10', 'RY0324A10001', "
                                 "'BNI Semarang', 'CK-77', '2024-04-10', ?, 'mb', 'C009', 'Toko Lain')"),
                  {listed, nilai});
        // byBg fills the common BG fields; the lines after it then mark the BG as taken from the
        // list and replace the bank with the register row's own bank name.
        byBg(d, nilai, jumlah);
        d.bg.fromList = true;
        d.bg.listedNomor = listed;
        d.bg.bank = QStringLiteral("BNI Semarang");
    }

    // One posted journal line as read back, compared as a whole in vector equality.
    struct PostedLine {
        QString perkiraan;
        double debet = 0;
        double kredit = 0;
        bool operator==(const PostedLine& o) const {
            // Amounts are compared with moneyEquals rather than exact double equality, so sums
            // such as 1500.5 still match.
            return perkiraan == o.perkiraan && moneyEquals(debet, o.debet) && moneyEquals(kredit, o.kredit);
        }
    };
    std::vector<PostedLine> journalLines(const QString& nomor) {
        std::vector<PostedLine> lines;
        // Lines come in id order, so expected vectors must list the lines in the order the save
        // wrote them.
        db().eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"),
                     {nomor}, [&lines](const QSqlQuery& q) {
                         lines.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
                     });
        return lines;
    }
    double saldo(const QString& perkiraan) {
        // Returns the account's saldo1; tests read its sign, for example cash going out shows as a
        // negative balance.
        return db().scalar(QStringLiteral("SELECT saldo1 FROM coa WHERE perkiraan = ?"), {perkiraan}).toDouble();
    }
};

// Sits in the same namespace as PostedLine so gtest finds it by argument lookup and prints
// "account D debit K credit" in failure messages.
inline void PrintTo(const ManualItemTest::PostedLine& l, std::ostream* os) {
    *os << l.perkiraan.toStdString() << " D " << l.debet << " K " << l.kredit;
}

}  // namespace bx::test
