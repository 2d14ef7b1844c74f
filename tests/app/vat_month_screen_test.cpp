// "Ringkasan PPN Bulanan" as a bookkeeper of the sample company opens it: the
// month and year typed by keys, "Tampilkan" by its access key, the preview
// holding November 2026 as not final (its sales not exported yet), its
// purchases without the supplier's invoice number named, and the check
// against the ledger; then "Setor PPN" refused before the export, and by the
// mouse after it, booking the set-off once.
#include "platform/report_pages.h"
#include "platform/ui/report_preview.h"
#include "reports/ui/report_params.h"
#include "sample_main_window.h"
#include "support/checked.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class VatMonthKeys : public SampleMainWindowTest {
protected:
    void typeInto(QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    // A further sale of November to CV Berkah Abadi (P002), VAT 2,000,000.00:
    // the month then owes.
    void addOwingNovemberSale() {
        db().exec(
            QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, total, "
                           "biaya_kirim, ppn, totals, tipe) VALUES ('ST1126ZZ9001', '2026-11-30', 'Penjualan', "
                           "'P002', 'CV Berkah Abadi', 18181818, 0, 2000000, 20181818, 'jl')"));
    }
    // Every sale with VAT of November marked as one export marks them.
    void markNovemberExported() {
        const int sales = db().scalar(QStringLiteral("SELECT count(*) FROM hpenjualan WHERE tanggal >= '2026-11-01' "
                                                     "AND tanggal < '2026-12-01' AND round(ppn * 100) <> 0"))
                              .toInt();
        db().exec(QStringLiteral("INSERT INTO ekspor_coretax (kode, waktu, file, jumlah_file, jumlah_faktur, user_id) "
                                 "VALUES ('EXT1', '2026-12-16 09:00:00', 'faktur_pajak.xml', 1, ?, 'AD')"),
                  {sales});
        db().exec(
            QStringLiteral("INSERT INTO ekspor_coretax_penjualan (ekspor, nomor) SELECT 'EXT1', nomor FROM "
                           "hpenjualan h WHERE tanggal >= '2026-11-01' AND tanggal < '2026-12-01' AND "
                           "round(ppn * 100) <> 0 AND NOT EXISTS (SELECT 1 FROM ekspor_coretax_penjualan m "
                           "WHERE m.nomor = h.nomor)"));
    }
    void TearDown() override {
        delete report::ReportPreview::find(QStringLiteral("rppnbulan"));
        closeEveryWindow(messages);
        closeMainWindow();
    }
};

}  // namespace

TEST_F(VatMonthKeys, TheMonthTypedByKeysShowsTheSurplusTheNamedDifferencesAndTheCheck) {
    QWidget* screen = openNamed("Laporan:rppnbulan");
    ASSERT_NE(screen, nullptr);
    auto* month = child<QSpinBox>(screen, "bulan");
    auto* year = child<QSpinBox>(screen, "tahun");
    month->setFocus(Qt::TabFocusReason);
    QTest::keyClick(month, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(month, QStringLiteral("11"));
    QTest::keyClick(month, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), year);
    QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(year, QStringLiteral("2026"));
    alt('t');
    const report::ReportPreview* preview = report::ReportPreview::find(QStringLiteral("rppnbulan"));
    ASSERT_NE(preview, nullptr);
    const QString text = report::dumpText(preview->model());
    EXPECT_TRUE(text.contains(QStringLiteral("11/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("5. PPN Masukan belum dapat dikreditkan (tanpa No. Faktur Pajak)")));
    EXPECT_TRUE(text.contains(QStringLiteral("9. Penyelesaian PPN masa sebelumnya")));
    EXPECT_TRUE(text.contains(QStringLiteral("Lebih bayar dikompensasikan ke masa berikutnya")));
    // 54 sales with VAT 9,189,026.00 not exported (listed in section 6 of
    // tests/reportdefs/golden/rppnbulan.txt): no surplus is given as final.
    EXPECT_FALSE(text.contains(QStringLiteral("10,760,432.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("BELUM FINAL: 54 penjualan ber-PPN (PPN 9,189,026.00) belum diekspor")));
    EXPECT_TRUE(text.contains(QStringLiteral("Cocok: buku besar = dokumen + selisih yang disebut")));
    EXPECT_TRUE(messages.messages().empty());
}

// November before its export: "Setor PPN" (by its access key) refuses, saying
// how many sales and their VAT. Once exported (marked as the export screen
// marks them), "Setor PPN" by the mouse asks first (default "Tidak"); "Ya"
// books the set-off: output 9,189,026 - returns 36,597 = 9,152,429 against
// input credited 10,723,835, nothing payable, a surplus of 1,571,406 carried
// to December, which December then carries in. Pressed again: refused.
TEST_F(VatMonthKeys, SetorPpnRefusesAMonthNotExportedThenBooksTheSetOffOnce) {
    QWidget* screen = openNamed("Laporan:rppnbulan");
    ASSERT_NE(screen, nullptr);
    auto* month = child<QSpinBox>(screen, "bulan");
    month->setFocus(Qt::TabFocusReason);
    QTest::keyClick(month, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(month, QStringLiteral("11"));
    QTest::keyClick(month, Qt::Key_Tab);
    auto* year = child<QSpinBox>(screen, "tahun");
    QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(year, QStringLiteral("2026"));
    alt('s');
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Masa 11/2026 belum final: 54 penjualan ber-PPN (PPN 9,189,026.00) belum diekspor ke "
                             "Coretax. Ekspor dulu lewat \"Export Faktur Pajak Keluaran\" !"));
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'ppn'")).toInt(), 0);

    markNovemberExported();
    auto* setor = child<QPushButton>(screen, "setorppn");
    QTest::mouseClick(setor, Qt::LeftButton);
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(lastOf(messages.questionButtons()), AskButtons::YesNoDefaultNo);
    EXPECT_EQ(lastOf(messages.questions()).text,
              QStringLiteral("Setor PPN masa 11/2026:\nPPN Keluaran 9,152,429.00 dikompensasikan dengan PPN Masukan "
                             "9,152,429.00,\nkurang bayar 0.00, lebih bayar dibawa ke masa berikutnya 1,571,406.00 ?\n"
                             "Jurnal:\nDebet  02.1201 PPN Keluaran 9,152,429.00\n"
                             "Kredit 01.1402 PPN Masukan 9,152,429.00"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'ppn'")).toInt(), 0);
    messages.answerNext(Answer::Yes);
    QTest::mouseClick(setor, Qt::LeftButton);
    const QString nomor = db().scalar(QStringLiteral("SELECT nomor FROM hjurnal WHERE kode = 'ppn' AND keterangan = ?"),
                                      {QStringLiteral("Setor PPN masa 11/2026")})
                              .toString();
    ASSERT_FALSE(nomor.isEmpty());
    EXPECT_EQ(messages.lastText(), QStringLiteral("PPN masa 11/2026 disetor dengan jurnal %1.").arg(nomor));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = '%1' "
                                              "ORDER BY id")
                                   .arg(nomor)),
              (std::vector<QString>{QStringLiteral("02.1201|9152429.000000|0.000000"),
                                    QStringLiteral("01.1402|0.000000|9152429.000000")}));
    QTest::mouseClick(setor, Qt::LeftButton);
    EXPECT_EQ(messages.lastText(), QStringLiteral("PPN masa 11/2026 sudah disetor dengan jurnal %1 !").arg(nomor));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'ppn'")).toInt(), 1);

    // "Bayar PPN": nothing payable in November.
    typeInto(child<QLineEdit>(screen, "kode_billing"), QStringLiteral("123456789012345"));
    typeInto(child<QLineEdit>(screen, "ntpn"), QStringLiteral("ABCD1234EFGH5678"));
    alt('b');
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tidak ada PPN yang harus dibayar masa 11/2026."));

    // November shows its settlement; December carries its surplus in.
    alt('t');
    const QString november = report::dumpText(report::ReportPreview::find(QStringLiteral("rppnbulan"))->model());
    EXPECT_TRUE(november.contains(QStringLiteral("Disetor dengan jurnal %1").arg(nomor)));
    EXPECT_TRUE(november.contains(QStringLiteral("1,571,406.00")));
    delete report::ReportPreview::find(QStringLiteral("rppnbulan"));
    month->setFocus(Qt::TabFocusReason);
    QTest::keyClick(month, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(month, QStringLiteral("12"));
    alt('t');
    const QString december = report::dumpText(report::ReportPreview::find(QStringLiteral("rppnbulan"))->model());
    EXPECT_TRUE(december.contains(QStringLiteral("-1,571,406.00")));
    EXPECT_TRUE(december.contains(QStringLiteral("BELUM FINAL")));
}

// A November that owes: a further sale to CV Berkah Abadi (P002) with VAT
// 2,000,000.00, exported with the rest, makes the output 9,152,429 +
// 2,000,000 = 11,152,429 against 10,723,835 credited: 428,594 payable.
// "Setor PPN" by keys, its question naming the journal's lines, books it to
// PPN Keluaran (no other account chosen); "Bayar PPN" refuses a short NTPN
// (the keys back in its box), then, asked ("Tidak" by default) naming the
// account paid from and answered "Ya", pays 428,594 from Kas (link role
// "kas", 01.1101) keeping the billing code and NTPN; pressed again, refused.
TEST_F(VatMonthKeys, BayarPpnPaysWhatSetorPpnLeftPayableWithItsBillingCodeAndNtpn) {
    addOwingNovemberSale();
    markNovemberExported();
    QWidget* screen = openNamed("Laporan:rppnbulan");
    ASSERT_NE(screen, nullptr);
    auto* month = child<QSpinBox>(screen, "bulan");
    month->setFocus(Qt::TabFocusReason);
    QTest::keyClick(month, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(month, QStringLiteral("11"));
    QTest::keyClick(month, Qt::Key_Tab);
    messages.answerNext(Answer::Yes);
    alt('s');
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(lastOf(messages.questions()).text,
              QStringLiteral("Setor PPN masa 11/2026:\nPPN Keluaran 11,152,429.00 dikompensasikan dengan PPN Masukan "
                             "10,723,835.00,\nkurang bayar 428,594.00, lebih bayar dibawa ke masa berikutnya 0.00 ?\n"
                             "Jurnal:\nDebet  02.1201 PPN Keluaran 11,152,429.00\n"
                             "Kredit 01.1402 PPN Masukan 10,723,835.00\nKredit 02.1201 PPN Keluaran 428,594.00"));
    const QString setor = db().scalar(QStringLiteral("SELECT nomor_jurnal FROM ppn_setor")).toString();
    ASSERT_FALSE(setor.isEmpty());
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = '%1' "
                                              "ORDER BY id")
                                   .arg(setor)),
              (std::vector<QString>{QStringLiteral("02.1201|11152429.000000|0.000000"),
                                    QStringLiteral("01.1402|0.000000|10723835.000000"),
                                    QStringLiteral("02.1201|0.000000|428594.000000")}));

    typeInto(child<QLineEdit>(screen, "kode_billing"), QStringLiteral("1234 5678 9012 345"));
    typeInto(child<QLineEdit>(screen, "ntpn"), QStringLiteral("ABCD1234"));
    QTest::mouseClick(child<QPushButton>(screen, "bayarppn"), Qt::LeftButton);
    EXPECT_EQ(messages.lastText(), QStringLiteral("NTPN harus 16 huruf atau angka !"));
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(screen, "ntpn"));
    typeInto(child<QLineEdit>(screen, "ntpn"), QStringLiteral("abcd1234efgh5678"));
    QTest::mouseClick(child<QPushButton>(screen, "bayarppn"), Qt::LeftButton);
    ASSERT_EQ(messages.questions().size(), 2u);
    EXPECT_EQ(lastOf(messages.questionButtons()), AskButtons::YesNoDefaultNo);
    EXPECT_EQ(lastOf(messages.questions()).text,
              QStringLiteral("Bayar PPN masa 11/2026 sebesar Rp 428,594.00\ndari 01.1101 Kas\ndengan kode billing "
                             "123456789012345 dan NTPN ABCD1234EFGH5678 ?"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar WHERE tahun = 2026 AND bulan = 11")).toInt(),
              0);
    messages.answerNext(Answer::Yes);
    alt('b');
    const QString bayar =
        db().scalar(QStringLiteral("SELECT nomor_jurnal FROM ppn_bayar WHERE tahun = 2026 AND bulan = 11")).toString();
    ASSERT_FALSE(bayar.isEmpty());
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("PPN masa 11/2026 dibayar dari 01.1101 dengan jurnal %1.").arg(bayar));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT h.kode, d.perkiraan, d.debet, d.kredit FROM djurnal d JOIN "
                                              "hjurnal h ON h.nomor = d.nomor WHERE d.nomor = '%1' ORDER BY d.id")
                                   .arg(bayar)),
              (std::vector<QString>{QStringLiteral("ppnbyr|02.1201|428594.000000|0.000000"),
                                    QStringLiteral("ppnbyr|01.1101|0.000000|428594.000000")}));
    EXPECT_EQ(
        queryLines(
            db(), QStringLiteral("SELECT kode_billing, ntpn, jumlah FROM ppn_bayar WHERE tahun = 2026 AND bulan = 11")),
        (std::vector<QString>{QStringLiteral("123456789012345|ABCD1234EFGH5678|428594.000000")}));
    EXPECT_EQ(child<QLineEdit>(screen, "ntpn")->text(), QString());

    typeInto(child<QLineEdit>(screen, "kode_billing"), QStringLiteral("123456789012345"));
    typeInto(child<QLineEdit>(screen, "ntpn"), QStringLiteral("ABCD1234EFGH5678"));
    alt('b');
    EXPECT_EQ(messages.lastText(), QStringLiteral("PPN masa 11/2026 sudah dibayar dengan jurnal %1 !").arg(bayar));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar WHERE tahun = 2026 AND bulan = 11")).toInt(),
              1);
}

// The accounts of "Setor PPN" and "Bayar PPN" typed, as every account box of
// a report's parameters takes them: 02.1201 and Enter in "Perkiraan Utang
// PPN" shows "PPN Keluaran"; in "Perkiraan Kas/Bank", 01.1105 left by Tab
// shows "Bank Mandiri" and is what the screen gives "Bayar PPN"; a heading
// (01.1100), and PPN Keluaran (no cash nor bank), are refused naming the box
// when "Bayar PPN" is clicked, the keys back in the box and nothing asked or
// booked; 01.1104 left by a click on
// another box shows "Bank BCA", and "Bayar PPN" credits it with the
// 428,594 November owes (as in the test above).
TEST_F(VatMonthKeys, TheTypedKasBankAccountIsTheAccountBayarPpnCredits) {
    addOwingNovemberSale();
    markNovemberExported();
    auto* screen = qobject_cast<reports::ReportParamScreen*>(openNamed("Laporan:rppnbulan"));
    ASSERT_NE(screen, nullptr);
    auto* month = child<QSpinBox>(screen, "bulan");
    month->setFocus(Qt::TabFocusReason);
    QTest::keyClick(month, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(month, QStringLiteral("11"));
    QTest::keyClick(month, Qt::Key_Tab);
    messages.answerNext(Answer::Yes);
    alt('s');
    ASSERT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor")).toInt(), 1);

    auto* utang = child<QLineEdit>(screen, "utang");
    auto* kas = child<QLineEdit>(screen, "kas");
    typeInto(utang, QStringLiteral("02.1201"));
    QTest::keyClick(utang, Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(screen, "utang_nama")->text(), QStringLiteral("PPN Keluaran"));
    EXPECT_EQ(QApplication::focusWidget(), kas);
    EXPECT_EQ(screen->args().value(QStringLiteral("utang")).toString(), QStringLiteral("02.1201"));

    QTest::keyClicks(kas, QStringLiteral("01.1105"));
    QTest::keyClick(kas, Qt::Key_Tab);
    EXPECT_EQ(child<QLineEdit>(screen, "kas_nama")->text(), QStringLiteral("Bank Mandiri"));
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(screen, "kode_billing"));
    EXPECT_EQ(screen->args().value(QStringLiteral("kas")).toString(), QStringLiteral("01.1105"));

    typeInto(child<QLineEdit>(screen, "kode_billing"), QStringLiteral("123456789012345"));
    typeInto(child<QLineEdit>(screen, "ntpn"), QStringLiteral("ABCD1234EFGH5678"));
    typeInto(kas, QStringLiteral("01.1100"));
    EXPECT_EQ(child<QLineEdit>(screen, "kas_nama")->text(), QString());
    QTest::mouseClick(child<QPushButton>(screen, "bayarppn"), Qt::LeftButton);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Perkiraan Kas/Bank 01.1100 tidak ditemukan !"));
    EXPECT_EQ(QApplication::focusWidget(), kas);
    EXPECT_TRUE(messages.questions().size() == 1u);  // only the one of "Setor PPN"
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar WHERE tahun = 2026 AND bulan = 11")).toInt(),
              0);
    // A detail account that is no cash or bank: refused by the payment
    // itself, the keys back in the box as well.
    typeInto(kas, QStringLiteral("02.1201"));
    QTest::keyClick(kas, Qt::Key_Tab);
    EXPECT_EQ(child<QLineEdit>(screen, "kas_nama")->text(), QStringLiteral("PPN Keluaran"));
    QTest::mouseClick(child<QPushButton>(screen, "bayarppn"), Qt::LeftButton);
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Perkiraan Kas/Bank (02.1201 PPN Keluaran) bukan perkiraan kas atau bank: perkiraan "
                             "penghubung Transaksi Penjualan (pj), dibukukan oleh dokumen program !"));
    EXPECT_EQ(QApplication::focusWidget(), kas);
    EXPECT_TRUE(messages.questions().size() == 1u);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar WHERE tahun = 2026 AND bulan = 11")).toInt(),
              0);

    typeInto(kas, QStringLiteral("01.1104"));
    QTest::mouseClick(child<QLineEdit>(screen, "ntpn"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(screen, "kas_nama")->text(), QStringLiteral("Bank BCA"));
    EXPECT_EQ(screen->args().value(QStringLiteral("kas")).toString(), QStringLiteral("01.1104"));
    messages.answerNext(Answer::Yes);
    QTest::mouseClick(child<QPushButton>(screen, "bayarppn"), Qt::LeftButton);
    const QString bayar =
        db().scalar(QStringLiteral("SELECT nomor_jurnal FROM ppn_bayar WHERE tahun = 2026 AND bulan = 11")).toString();
    ASSERT_FALSE(bayar.isEmpty()) << messages.lastText().toStdString();
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT d.perkiraan, d.debet, d.kredit FROM djurnal d "
                                              "WHERE d.nomor = '%1' ORDER BY d.id")
                                   .arg(bayar)),
              (std::vector<QString>{QStringLiteral("02.1201|428594.000000|0.000000"),
                                    QStringLiteral("01.1104|0.000000|428594.000000")}));
}

// November set off by hand on 02/12 by a journal an earlier version saved (D
// PPN Keluaran / K PPN Masukan 1,000,000): "Setor PPN" by its access key says
// at once that the journal stops it and the roads (November being the first
// month, declaring December the first, else deleting or correcting it),
// without first asking to book what it then refuses; nothing is booked.
TEST_F(VatMonthKeys, SetorPpnStoppedByAHandSetOffSaysSoBeforeAsking) {
    markNovemberExported();
    db().exec(
        QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES "
                       "('GL1226ZZ9001', '2026-12-02', '-', 'Kompensasi PPN', 1000000, 'um', 'e')"));
    db().exec(
        QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES "
                       "('GL1226ZZ9001', '2026-12-02', '02.1201', 'PPN Keluaran', 1000000, 0), "
                       "('GL1226ZZ9001', '2026-12-02', '01.1402', 'PPN Masukan', 0, 1000000)"));
    QWidget* screen = openNamed("Laporan:rppnbulan");
    ASSERT_NE(screen, nullptr);
    auto* month = child<QSpinBox>(screen, "bulan");
    month->setFocus(Qt::TabFocusReason);
    QTest::keyClick(month, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(month, QStringLiteral("11"));
    QTest::keyClick(month, Qt::Key_Tab);
    alt('s');
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("PPN Keluaran sudah didebet dengan jurnal GL1226ZZ9001 setelah masa 11/2026 berakhir: "
                             "\"Setor PPN\" tidak mengkompensasikannya lagi. Jika jurnal itu menyetor masa 11/2026, "
                             "nyatakan di \"Lebih Bayar Awal...\" bahwa program menyetor mulai masa 12/2026; jika "
                             "tidak, hapus atau betulkan jurnal itu (\"Daftar Jurnal\": \"Hapus Jurnal\" atau \"Edit "
                             "Jurnal\"), lalu ulangi !"))
        << messages.lastText().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'ppn'")).toInt(), 0);
}

// "Bayar PPN" from money of the chart that no list names: November owing
// 428,594 (as above), "Perkiraan Kas/Bank" typed 01.1401 Uang Muka Pembelian
// (linking role "umb") is refused saying why, the keys back in the box,
// nothing asked nor paid; typed 01.1102 Kas Kecil (the sample's KAS DAN
// BANK, in no list), "Bayar PPN" by the mouse, answered "Ya", credits Kas
// Kecil with the 428,594.
TEST_F(VatMonthKeys, BayarPpnPaysFromAnyCashOfTheChart) {
    addOwingNovemberSale();
    markNovemberExported();
    auto* screen = qobject_cast<reports::ReportParamScreen*>(openNamed("Laporan:rppnbulan"));
    ASSERT_NE(screen, nullptr);
    auto* month = child<QSpinBox>(screen, "bulan");
    month->setFocus(Qt::TabFocusReason);
    QTest::keyClick(month, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(month, QStringLiteral("11"));
    QTest::keyClick(month, Qt::Key_Tab);
    messages.answerNext(Answer::Yes);
    alt('s');
    ASSERT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor")).toInt(), 1);

    auto* kas = child<QLineEdit>(screen, "kas");
    typeInto(child<QLineEdit>(screen, "kode_billing"), QStringLiteral("123456789012345"));
    typeInto(child<QLineEdit>(screen, "ntpn"), QStringLiteral("ABCD1234EFGH5678"));
    typeInto(kas, QStringLiteral("01.1401"));
    QTest::keyClick(kas, Qt::Key_Tab);
    QTest::mouseClick(child<QPushButton>(screen, "bayarppn"), Qt::LeftButton);
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Perkiraan Kas/Bank (01.1401 Uang Muka Pembelian) bukan perkiraan kas atau bank: "
                             "perkiraan penghubung Piutang Uang Muka (umb), dibukukan oleh dokumen program !"));
    EXPECT_EQ(QApplication::focusWidget(), kas);
    EXPECT_EQ(messages.questions().size(), 1u);  // only the one of "Setor PPN"
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar WHERE tahun = 2026 AND bulan = 11")).toInt(),
              0);

    typeInto(kas, QStringLiteral("01.1102"));
    QTest::keyClick(kas, Qt::Key_Tab);
    EXPECT_EQ(child<QLineEdit>(screen, "kas_nama")->text(), QStringLiteral("Kas Kecil"));
    messages.answerNext(Answer::Yes);
    QTest::mouseClick(child<QPushButton>(screen, "bayarppn"), Qt::LeftButton);
    const QString bayar =
        db().scalar(QStringLiteral("SELECT nomor_jurnal FROM ppn_bayar WHERE tahun = 2026 AND bulan = 11")).toString();
    ASSERT_FALSE(bayar.isEmpty()) << messages.lastText().toStdString();
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT d.perkiraan, d.debet, d.kredit FROM djurnal d "
                                              "WHERE d.nomor = '%1' ORDER BY d.id")
                                   .arg(bayar)),
              (std::vector<QString>{QStringLiteral("02.1201|428594.000000|0.000000"),
                                    QStringLiteral("01.1102|0.000000|428594.000000")}));
}

// A November owing with sen: the sale of addOwingNovemberSale (VAT
// 2,000,000) and one of 19,003 to CV Berkah Abadi (VAT 19,003 x 11 % =
// 2,090.33), exported with the rest: output 9,152,429 + 2,000,000 + 2,090.33
// = 11,154,519.33 against 10,723,835 credited: 430,684.33, payable 430,684
// in whole rupiah, 0.33 apart. "Setor PPN" by its access key with no
// rounding account named is refused naming "Perkiraan Pembulatan PPN", the
// keys in that box, nothing asked or booked; Kas typed there by keys and
// left by Tab is refused as no income or expense, the keys back in the box.
// Pendapatan Lain-lain (04.1203) typed after a click into the box, left by a
// click on another: "Setor PPN" by the mouse asks naming the sen and books D
// 02.1201 11,154,519.33 / K 01.1402 10,723,835 / K 02.1201 430,684 / K
// 04.1203 0.33, the account kept as the setting. "Bayar PPN" asks for Rp
// 430,684.00 and pays it; pressed again, the month reads paid.
TEST_F(VatMonthKeys, SetorPpnBooksTheSenToTheRoundingAccountTypedAndBayarPpnPaysWholeRupiah) {
    addOwingNovemberSale();
    db().exec(
        QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, total, "
                       "biaya_kirim, ppn, totals, tipe) VALUES ('ST1126ZZ9002', '2026-11-30', 'Penjualan', "
                       "'P002', 'CV Berkah Abadi', 19003, 0, 2090.33, 21093.33, 'jl')"));
    markNovemberExported();
    auto* screen = qobject_cast<reports::ReportParamScreen*>(openNamed("Laporan:rppnbulan"));
    ASSERT_NE(screen, nullptr);
    auto* month = child<QSpinBox>(screen, "bulan");
    month->setFocus(Qt::TabFocusReason);
    QTest::keyClick(month, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(month, QStringLiteral("11"));
    QTest::keyClick(month, Qt::Key_Tab);
    auto* bulat = child<QLineEdit>(screen, "bulat");
    alt('s');
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Perkiraan Pembulatan PPN belum diisi: PPN masa 11/2026 disetor dalam rupiah penuh, sen "
                             "0.33 di bawahnya dibukukan ke perkiraan itu (mis. Pendapatan Lain-lain) !"));
    EXPECT_EQ(QApplication::focusWidget(), bulat);
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor")).toInt(), 0);

    QTest::keyClicks(bulat, QStringLiteral("01.1101"));
    QTest::keyClick(bulat, Qt::Key_Tab);
    EXPECT_EQ(child<QLineEdit>(screen, "bulat_nama")->text(), QStringLiteral("Kas"));
    alt('s');
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Perkiraan Pembulatan PPN (01.1101 Kas) bukan perkiraan pendapatan atau biaya !"));
    EXPECT_EQ(QApplication::focusWidget(), bulat);
    EXPECT_TRUE(messages.questions().empty());

    typeInto(bulat, QStringLiteral("04.1203"));
    QTest::mouseClick(child<QLineEdit>(screen, "ntpn"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(screen, "bulat_nama")->text(), QStringLiteral("Pendapatan Lain-lain"));
    EXPECT_EQ(screen->args().value(QStringLiteral("bulat")).toString(), QStringLiteral("04.1203"));
    messages.answerNext(Answer::Yes);
    QTest::mouseClick(child<QPushButton>(screen, "setorppn"), Qt::LeftButton);
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(lastOf(messages.questions()).text,
              QStringLiteral("Setor PPN masa 11/2026:\nPPN Keluaran 11,154,519.33 dikompensasikan dengan PPN Masukan "
                             "10,723,835.00,\nkurang bayar 430,684.00, lebih bayar dibawa ke masa berikutnya 0.00, "
                             "pembulatan 0.33 ?\nJurnal:\nDebet  02.1201 PPN Keluaran 11,154,519.33\n"
                             "Kredit 01.1402 PPN Masukan 10,723,835.00\nKredit 02.1201 PPN Keluaran 430,684.00\n"
                             "Kredit 04.1203 Pendapatan Lain-lain 0.33"));
    const QString setor = db().scalar(QStringLiteral("SELECT nomor_jurnal FROM ppn_setor")).toString();
    ASSERT_FALSE(setor.isEmpty()) << messages.lastText().toStdString();
    EXPECT_EQ(
        queryLines(db(), QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = '%1' "
                                        "ORDER BY id")
                             .arg(setor)),
        (std::vector<QString>{
            QStringLiteral("02.1201|11154519.330000|0.000000"), QStringLiteral("01.1402|0.000000|10723835.000000"),
            QStringLiteral("02.1201|0.000000|430684.000000"), QStringLiteral("04.1203|0.000000|0.330000")}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT aplikasi FROM tambahan WHERE Status = 'ppnbulat'")).toString(),
              QStringLiteral("04.1203"));

    typeInto(child<QLineEdit>(screen, "kode_billing"), QStringLiteral("123456789012345"));
    typeInto(child<QLineEdit>(screen, "ntpn"), QStringLiteral("ABCD1234EFGH5678"));
    messages.answerNext(Answer::Yes);
    alt('b');
    ASSERT_EQ(messages.questions().size(), 2u);
    EXPECT_EQ(lastOf(messages.questions()).text,
              QStringLiteral("Bayar PPN masa 11/2026 sebesar Rp 430,684.00\ndari 01.1101 Kas\ndengan kode billing "
                             "123456789012345 dan NTPN ABCD1234EFGH5678 ?"));
    const QString bayar =
        db().scalar(QStringLiteral("SELECT nomor_jurnal FROM ppn_bayar WHERE tahun = 2026 AND bulan = 11")).toString();
    ASSERT_FALSE(bayar.isEmpty()) << messages.lastText().toStdString();
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = '%1' "
                                              "ORDER BY id")
                                   .arg(bayar)),
              (std::vector<QString>{QStringLiteral("02.1201|430684.000000|0.000000"),
                                    QStringLiteral("01.1101|0.000000|430684.000000")}));
    typeInto(child<QLineEdit>(screen, "kode_billing"), QStringLiteral("123456789012345"));
    typeInto(child<QLineEdit>(screen, "ntpn"), QStringLiteral("ABCD1234EFGH5678"));
    alt('b');
    EXPECT_EQ(messages.lastText(), QStringLiteral("PPN masa 11/2026 sudah dibayar dengan jurnal %1 !").arg(bayar));
    EXPECT_EQ(messages.questions().size(), 2u);
}
