#pragma once
// Two small VAT months written straight into the tables, figured by hand
// (PPN Keluaran 02.1201, PPN Masukan 01.1402, Hutang PPN 02.1203, Kas
// 01.1101):
//
// March 2026: ST0326A0001 exported, VAT 1,100; PT0326A0001 with the
// supplier's invoice number, VAT 3,300. Output 1,100, credited 3,300: all of
// the output set off, no payable, a surplus of 2,200 carried to April.
//
// April 2026: ST0426A0001 exported, VAT 5,500; PT0426A0001 with its number,
// VAT 1,100. Output 5,500 - 1,100 credited - 2,200 carried in = 2,200
// payable; set off 5,500 - 2,200 = 3,300.
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "core/unit_of_work.h"
#include "ledger/journal.h"
#include "ledger/ledger_fixture.h"
#include "platform/format.h"
#include "tax/vat_settlement.h"

namespace bx::test {

const QString kKeluaran = QStringLiteral("02.1201");
const QString kMasukan = QStringLiteral("01.1402");
const QString kUtangPpn = QStringLiteral("02.1203");
const TaxPaymentRefs kVatPaymentRefs{QStringLiteral("1234 5678 9012 345"), QStringLiteral("abcd1234efgh5678")};

// A hand journal as a version before the question at the save wrote it (a
// book's past: nothing asked, nothing kept), posted straight.
inline QString postJournalAsBefore(Database& db, const QDate& day, const std::vector<JournalLine>& lines,
                                   const QString& keterangan = QStringLiteral("PPN dibukukan manual")) {
    JournalHeader header;
    header.nomor = docNumber(db, QStringLiteral("GL"));
    header.tanggal = day;
    header.noRef = QStringLiteral("PPN");
    header.keterangan = keterangan;
    header.kode = journal_kind::General;
    header.status = QStringLiteral("e");
    UnitOfWork work(db);
    const PostedJournal posted = post_journal(db, header, lines);
    work.commit();
    return posted.nomor;
}

class VatSettlementTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        Database& d = db();
        addAccount(d, kKeluaran, QStringLiteral("PPN Keluaran"), QStringLiteral("HUTANG"), QStringLiteral("D"));
        addAccount(d, kMasukan, QStringLiteral("PPN Masukan"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
        addAccount(d, kUtangPpn, QStringLiteral("Hutang PPN"), QStringLiteral("HUTANG"), QStringLiteral("D"));
        d.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES "
                              "('pj', ?, 'PPN Keluaran'), ('pb', ?, 'PPN Masukan'), ('kas', ?, 'Kas')"),
               {kKeluaran, kMasukan, kKas});
        d.exec(
            QStringLiteral("INSERT INTO pelanggan (kode, nama, npwp, nik) VALUES "
                           "('C01', 'Toko Maju', '01.234.567.8-901.000', '')"));
        d.exec(
            QStringLiteral("INSERT INTO ekspor_coretax (kode, waktu, file, jumlah_file, jumlah_faktur, user_id) "
                           "VALUES ('E1', '2026-05-02 09:00:00', 'faktur_pajak.xml', 1, 2, 'AD')"));
        sale("ST0326A0001", "2026-03-05", 10000, 1100, true);
        purchase("PT0326A0001", "2026-03-06", "04002600000000100", 30000, 3300);
        sale("ST0426A0001", "2026-04-03", 50000, 5500, true);
        purchase("PT0426A0001", "2026-04-04", "04002600000000123", 10000, 1100);
    }
    void sale(const char* nomor, const char* tanggal, double total, double ppn, bool exported) {
        db().exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, "
                                 "total, biaya_kirim, ppn, totals, tipe) VALUES (?, ?, 'Penjualan', 'C01', "
                                 "'Toko Maju', ?, 0, ?, ?, 'jl')"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), total, ppn, total + ppn});
        if (exported)
            db().exec(QStringLiteral("INSERT INTO ekspor_coretax_penjualan (ekspor, nomor) VALUES ('E1', ?)"),
                      {QString::fromLatin1(nomor)});
    }
    void purchase(const char* nomor, const char* tanggal, const char* faktur, double total, double ppn) {
        db().exec(QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                                 "biaya_kirim, ppn, totals, no_faktur_pajak, masa_kredit) VALUES (?, ?, '-', 'S01', "
                                 "'CV Sumber', ?, 0, ?, ?, ?, ?)"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), total, ppn, total + ppn,
                   QString::fromLatin1(faktur), QString::fromLatin1(tanggal).left(7) + QStringLiteral("-01")});
    }
    // Each line of journal `nomor` as "account debit credit".
    QStringList linesOf(const QString& nomor) {
        QStringList out;
        db().eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"),
                     {nomor}, [&](const QSqlQuery& q) {
                         out << QStringLiteral("%1 %2 %3")
                                    .arg(q.value(0).toString(), formatStandard(q.value(1).toDouble()),
                                         formatStandard(q.value(2).toDouble()));
                     });
        return out;
    }
    QString kindOf(const QString& nomor) {
        return db().scalar(QStringLiteral("SELECT kode FROM hjurnal WHERE nomor = ?"), {nomor}).toString();
    }
};

}  // namespace bx::test
