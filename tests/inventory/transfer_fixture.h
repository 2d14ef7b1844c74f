#pragma once
// Two items for the transfers: "G1" Gula (PCS, DUS of 12) with 50 in the
// warehouse and 10 in the shop window at an average of 1,000, barcode
// "8990001", sold at 1,500; "T1" Teh (PCS, DUS of 1) with 2 in the warehouse,
// no cost and no barcode. User "A1" on 15 March 2024.
#include "core/doc_number.h"
#include "core/login_state.h"
#include "inventory/transfer.h"
#include "masterdata/masterdata_fixture.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "support/test_db.h"

#include <functional>

namespace bx::test {

class TransferTest : public DbTest {
protected:
    void SetUp() override {
        m_db.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("x"));
        resetLoginState();
        loginState().userId = QStringLiteral("A1");
        addItem(db(), {.kode = "G1",
                       .nama = "Gula",
                       .konversi = 12,
                       .jumlah_akhir = 50,
                       .jumlah_etalase = 10,
                       .hpp = 1000,
                       .harga_jual = 1500});
        db().exec(QStringLiteral("UPDATE barang SET BARCODE = '8990001' WHERE kode = 'G1'"));
        addItem(db(), {.kode = "T1", .nama = "Teh", .jumlah_akhir = 2});
    }
    void TearDown() override { resetLoginState(); }

    static ShopTransfer transfer(std::vector<ShopTransferLine> lines,
                                 ShopTransferDirection direction = ShopTransferDirection::ToShopWindow) {
        ShopTransfer t;
        t.direction = direction;
        t.tanggal = QDate(2024, 3, 15);
        t.ket = QStringLiteral("Isi etalase");
        t.lines = std::move(lines);
        return t;
    }
    static ShopTransferLine line(const QString& kode, double jumlah, const QString& satuan = QStringLiteral("PCS")) {
        return {kode, QString(), jumlah, satuan};
    }
    double itemValue(const QString& kode, const QString& column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM barang WHERE kode = ?").arg(column), {kode}).toDouble();
    }
    int counter() { return readCounter(db(), Counter::CT, QStringLiteral("A1")); }
    static QString refusalOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const AppError& e) {
            return e.text();
        }
        return {};
    }
    clock::FixedClock m_day{QDate(2024, 3, 15)};
};

}  // namespace bx::test
