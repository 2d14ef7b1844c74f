// The chooser "Lokasi Database" and the sales list in its transfer mode,
// worked through their controls: a sale goes from one warehouse's file into
// another's, is fetched there and taken over.
#include "platform/clock.h"
#include "sales/ui/htpenjualan.h"
#include "sales/ui/pilihdata.h"
#include "sales_fixture.h"
#include "support/checked.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

// Each test runs on two database files: db(), which holds item A and a sale JL0001 of 2 PCS at
// 70000, and m_other, a second empty file that the screens name by its location. Every window
// opened through keep is deleted in TearDown.
class TransferScreens : public DbTest {
protected:
    void SetUp() override {
        // The screens pass file locations between two databases, so other engines skip these
        // tests.
        if (db().engine() != Engine::Sqlite) GTEST_SKIP() << "database files";
        SaleItemSpec a;
        a.kode = "A";
        a.nama = "Beras 5kg";
        // 70000 is the same price that the sale line JL0001 below carries.
        a.small[0] = 70000;
        addSaleItem(db(), a);
        // The header's 140000 equals its single line, 2 × 70000, and all of it is still owed.
        db().exec(
            "INSERT INTO hpenjualan (nomor, tanggal, kode_pelanggan, pelanggan, total, totals, piutang, tipe, "
            "cara_bayar) VALUES ('JL0001', '2026-12-01', 'GD2', 'Gudang Dua', 140000, 140000, 140000, 'jl', "
            "'Hutang')");
        db().exec(
            "INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, harga, total, sisa) "
            "VALUES ('JL0001', 'A', 'Beras 5kg', 2, 'PCS', 70000, 140000, 2)");
    }
    void TearDown() override {
        // A QPointer turns null once its window has deleted itself, so deleting through data()
        // skips windows that are already gone.
        for (QPointer<QWidget>& w : m_windows) delete w.data();
        // Widgets queued by deleteLater are destroyed here, so none of them outlive the test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <typename W>
    W* keep(W* w) {
        // The window is shown so that isVisible on its buttons reflects the button itself, since a
        // child of a hidden window never reads visible.
        w->show();
        m_windows.emplace_back(w);
        return w;
    }
    template <typename C = QPushButton>
    C* child(QWidget* w, const char* name) {
        C* c = w->findChild<C*>(QLatin1String(name));
        return bx::test::found(c, QLatin1String(name));
    }
    // The second file, the target of a transfer or the receiver of a fetch.
    TestDb m_other;
    std::vector<QPointer<QWidget>> m_windows;
};

// Command1 stays hidden until offerTransfer and stays disabled while Textdata is empty. The
// current file's own location is refused, and any other location receives the sale.
TEST_F(TransferScreens, TransferNeedsAChoiceThenWritesTheSaleThere) {
    auto* chooser = keep(new Pilihdata(db()));
    EXPECT_FALSE(child(chooser, "Command1")->isVisible());
    EXPECT_FALSE(child(chooser, "Command3")->isVisible());
    chooser->offerTransfer("JL0001");
    EXPECT_TRUE(child(chooser, "Command1")->isVisible());
    EXPECT_FALSE(child(chooser, "Command1")->isEnabled());
    EXPECT_FALSE(child(chooser, "Command3")->isVisible());
    // The handler is called directly because the disabled button would ignore a click.
    chooser->onTransfer();  // nothing chosen
    EXPECT_EQ(messages.lastText(), "Database harus di pilih!");
    EXPECT_EQ(rowCount(m_other.db(), "hpenjualan2"), 0);

    child<QLineEdit>(chooser, "Textdata")->setText(db().location());  // the database in use
    EXPECT_TRUE(child(chooser, "Command1")->isEnabled());
    child(chooser, "Command1")->click();
    EXPECT_TRUE(messages.lastText().contains("tidak boleh sama")) << messages.lastText().toStdString();
    // A refused transfer writes nothing into the database in use.
    EXPECT_EQ(rowCount(db(), "hpenjualan2"), 0);

    child<QLineEdit>(chooser, "Textdata")->setText(m_other.db().location());
    child(chooser, "Command1")->click();
    EXPECT_EQ(messages.lastText(), " Proses Transfer Selesai");
    EXPECT_EQ(rowCount(m_other.db(), "hpenjualan2"), 1);
    // One barangsync row, for A, the only item on JL0001.
    EXPECT_EQ(rowCount(m_other.db(), "barangsync"), 1);
}

TEST_F(TransferScreens, AmbilSaysNothingWaitingThenFetchesAndAsksForThePrices) {
    // The chooser sits on m_other and fetches from db(). The first click finds no transfer tables
    // filled and reports nothing waiting.
    auto* chooser = keep(new Pilihdata(m_other.db()));
    chooser->offerAmbil();
    child<QLineEdit>(chooser, "Textdata")->setText(db().location());
    child(chooser, "Command3")->click();
    EXPECT_EQ(messages.lastText(), " Tidak ada data....");

    // A is priced at 65000 here, against 70000 in barangsync, so the final price shows whether the
    // sync was refused.
    m_other.db().exec("INSERT INTO barang (kode, nama, harga_jual) VALUES ('A', 'Beras', 65000)");
    // A transfer waiting in the middle file.
    {
        db().exec("INSERT INTO barangsync (kode, nama, harga_jual) VALUES ('A', 'Beras 5kg', 70000)");
        db().exec("INSERT INTO hpenjualan2 (nomor, tanggal, tipe) VALUES ('JL0001', '2026-12-01', 'jl')");
        db().exec(
            "INSERT INTO dpenjualan2 (nomor, kode, nama, jumlah, satuan, harga, total) "
            "VALUES ('JL0001', 'A', 'Beras 5kg', 2, 'PCS', 70000, 140000)");
    }
    // The fetch asks first naming how many, "Tidak" by default: nothing moved.
    const QString question =
        "1 transaksi transfer akan diambil dari database pilihan ke database ini dan dihapus dari database "
        "pilihan.\r\nLanjutkan ambil data ?";
    // The message log is cleared so that the checks below count only this click.
    messages.clear();
    // No answer is queued, so the question takes its default "Tidak" and nothing moves.
    child(chooser, "Command3")->click();
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(elementAt(messages.questions(), 0).text, question);
    EXPECT_EQ(elementAt(messages.questionButtons(), 0), AskButtons::YesNoDefaultNo);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(rowCount(m_other.db(), "hpenjualan2"), 0);
    EXPECT_EQ(rowCount(db(), "hpenjualan2"), 1);

    // "Ya": fetched, then the prices' question.
    messages.clear();
    // Queued answers are used in order: "Ya" to fetch, then "Tidak" to syncing prices.
    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::No);
    child(chooser, "Command3")->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(elementAt(messages.messages(), 0).text, " Proses Ambil Selesai ");
    ASSERT_EQ(messages.questions().size(), 2u);
    EXPECT_EQ(elementAt(messages.questions(), 0).text, question);
    EXPECT_EQ(elementAt(messages.questions(), 1).text, " Syncronisasi Harga Jual ? ");
    EXPECT_EQ(elementAt(messages.questions(), 1).title, "PESAN");
    // The transfer moved from db() into m_other, and the refused sync left A at 65000.
    EXPECT_EQ(rowCount(m_other.db(), "hpenjualan2"), 1);
    EXPECT_EQ(rowCount(db(), "hpenjualan2"), 0);
    EXPECT_DOUBLE_EQ(m_other.db().scalar("SELECT harga_jual FROM barang WHERE kode = 'A'").toDouble(), 65000);
}

TEST_F(TransferScreens, TransferModeListsTakenRowsInRedAndPilihTakesTheSelectedOneOver) {
    // The clock is fixed after both transfer dates, so the list does not depend on the day the
    // test runs.
    clock::FixedClock fixed(QDate(2026, 12, 15));
    // T1 is marked taken ('Y'), and T2 is still waiting ('N').
    db().exec(
        "INSERT INTO hpenjualan2 (nomor, tanggal, tipe, cek, total) VALUES "
        "('T1', '2026-12-10', 'jl', 'Y', 1000), ('T2', '2026-12-11', 'jl', 'N', 140000)");
    db().exec(
        "INSERT INTO dpenjualan2 (nomor, kode, nama, jumlah, satuan, harga, total) VALUES "
        "('T1', 'A', 'Beras 5kg', 1, 'PCS', 1000, 1000), ('T2', 'B', 'Gula', 2, 'PCS', 70000, 140000)");
    // The sender's item B and its accounts, which this company's chart holds too.
    db().exec(
        "INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES ('1-1400', 'Persediaan', 'AKTIVA', 'D'), "
        "('4-1000', 'Penjualan', 'PENDAPATAN', 'D'), ('5-1000', 'HPP', 'HPP', 'D')");
    // T2's item B, with its factor of 50 PCS a KARUNG and three accounts, all of which the coa
    // rows above supply.
    db().exec(
        "INSERT INTO barangmulti (nomor, kode, nama, nunit, bunit, konversi, perkiraan_barang, perkiraan_pendapatan, "
        "perkiraan_hpp) VALUES ('T2', 'B', 'Gula', 'PCS', 'KARUNG', 50, '1-1400', '4-1000', '5-1000')");
    QPointer<Htpenjualan> list = keep(new Htpenjualan(db()));
    list->offerTransferMode(nullptr);
    EXPECT_EQ(child<QLabel>(list, "Label7")->text(), "Daftar Transaksi Mutasi Gudang");
    EXPECT_TRUE(child<QLabel>(list, "Label12")->isVisible());
    // Command2 stays disabled until the list has been filled.
    EXPECT_FALSE(child(list, "Command2")->isEnabled());
    // The other modes are opened and then transfer mode again, so the checks below show that
    // transfer mode hides what those modes show.
    list->offerDeliveryNote();                            // as the menu opens it
    list->offerReturnPick([](const SaleReturnPick&) {});  // as the return frame opens it
    list->offerTransferMode(nullptr);
    EXPECT_FALSE(child(list, "Command4")->isVisible());  // no sale print of a transfer's number
    EXPECT_FALSE(child(list, "cmd_cetak")->isVisible());
    EXPECT_FALSE(child(list, "cmdpilih")->isVisible());  // nor a sale pick: Enter takes the transfer
    child<QDateEdit>(list, "DTPicker1")->setDate(QDate(2026, 12, 1));
    // Listing from 2026-12-01 takes in both T1 and T2.
    child(list, "Command1")->click();  // Tampilkan
    EXPECT_TRUE(child(list, "Command2")->isEnabled());
    QTreeWidget* rows = list->list();
    ASSERT_EQ(rows->topLevelItemCount(), 2);
    EXPECT_EQ(rows->topLevelItem(0)->text(0), "T1");
    // A taken transfer is listed checked and in red, and a waiting one is not red.
    EXPECT_EQ(rows->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(rows->topLevelItem(0)->foreground(0).color(), QColor(Qt::red));
    EXPECT_NE(rows->topLevelItem(1)->foreground(0).color(), QColor(Qt::red));

    // Taking T1 is refused, and the list stays open.
    list->onPilihTransfer();  // T1 selected: taken already
    EXPECT_EQ(messages.lastText(), " Transaksi ini sudah pernah di proses...");
    ASSERT_TRUE(list);
    rows->setCurrentItem(rows->topLevelItem(1));
    list->onPilihTransfer();
    EXPECT_EQ(messages.lastText(), " data barang lengkap, siap untuk Proses Transfer");
    // The message before the last one names B as a new item, because db() had no B.
    EXPECT_TRUE(messages.messages()[messages.messages().size() - 2].text.startsWith("Kode Barang baru  : 'B'"));
    // Marked by the purchase save only: a purchase not saved leaves it waiting.
    EXPECT_EQ(db().scalar("SELECT cek FROM hpenjualan2 WHERE nomor = 'T2'").toString(), "N");
    // The take-over creates B with zero cost and zero stock, and the barangmulti row stays in
    // place.
    EXPECT_EQ(rowCount(db(), "barangmulti"), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM barang WHERE kode = 'B' AND hpp = 0 AND jumlah_akhir = 0").toInt(), 1);
    // The list's own deferred deletion is processed, so the QPointer can show that the list
    // closed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(list);  // the list closes after the take-over
}

}  // namespace
