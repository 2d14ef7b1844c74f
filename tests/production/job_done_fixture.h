#pragma once
// The costing fixture with a finished good for job completions: "JD" Lemari
// Jati, 4 in the warehouse and 2 in the shop window at 200,000, a box (DUS)
// of 10, on the finished goods' inventory account.
#include "costing_fixture.h"

namespace bx::test {

class JobDoneTest : public CostingTest {
protected:
    void SetUp() override {
        CostingTest::SetUp();
        stocked({.kode = "JD",
                 .nama = "Lemari Jati",
                 .konversi = 10,
                 .jumlah_akhir = 4,
                 .jumlah_etalase = 2,
                 .hpp = 200000},
                kBarangJadi);
    }
    // The job's collected costs as the cost writers leave them.
    void collected(double bahan, double biaya = 0, const QString& job = QStringLiteral("J10")) {
        db().exec(QStringLiteral("UPDATE job SET realbahan = ?, realbiaya = ? WHERE kode = ?"), {bahan, biaya, job});
    }
};

}  // namespace bx::test
