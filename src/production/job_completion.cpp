/*
 * Completes an active job in one locked save. completeJob first checks outside the lock the right,
 * the good, the quantity, the job, both journal accounts and the size of the material cost. Under
 * runLockedSave it reads the job and the good again and repeats those checks before anything is
 * written. The writes then run in this order: history copies of the job and its cost entries, the
 * journal moving the material cost into inventory, the warehouse receipt with the new average
 * cost, and finally deletion of the job's cost entries and the job. The helpers are shared by both
 * passes, so the early checks and the locked checks refuse in the same way.
 */
#include "production/job_completion.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "masterdata/item_units.h"
#include "masterdata/items.h"
#include "masterdata/posting_items.h"
#include "masterdata/stock_card.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/values.h"
#include "production/jobs.h"

namespace bx {
namespace {

// The active job as it stands now.
Job requireJobToComplete(Database& db, const QString& kode) {
    // Only an active job is found, so a job that has already been completed is refused here.
    const std::optional<Job> job = readJob(db, JobStatus::Active, kode);
    if (!job)
        refuse(QStringLiteral("Job %1 tidak ada lagi dalam daftar job yang aktif (sudah diselesaikan?) !")
                   .arg(kode.trimmed()));
    return *job;
}

// What the completion receives, in small units, with the good as read.
struct CompletionReceipt {
    // A copy of the item as read, so its stock and hpp are the values the new average starts from,
    // even after the receipt is written.
    PostingItem good;
    LineUnit unit;
    double entered = 0;  // in the unit chosen
    double small = 0;    // in small units
};

CompletionReceipt readReceipt(const PostingItems& items, const JobCompletion& doc, double entered) {
    const PostingItem* good = items.find(doc.barang);
    if (!good) refuse(QStringLiteral("Barang %1 tidak ditemukan !").arg(doc.barang.trimmed()));
    if (!isActiveItem(*good)) refuse(QStringLiteral("Barang %1 sudah tidak aktif !").arg(doc.barang.trimmed()));
    const std::optional<LineUnit> unit = lineUnit(*good, doc.satuan);
    if (!unit)
        refuse(QStringLiteral("Satuan %1 bukan satuan barang %2 (%3 atau %4) !")
                   .arg(doc.satuan.trimmed(), good->kode, good->nunit, good->bunit));
    if (bigUnitWithoutFactor(doc.satuan, good->nunit, good->bunit, good->konversi))
        refuse(bigUnitWithoutFactorText(good->kode, good->nama, good->nunit, good->bunit));
    // small is entered times the unit's factor; for example, 3 big units at a factor of 12 give 36
    // small units.
    CompletionReceipt r{*good, *unit, entered, entered * unit->factor};
    // The new average divides by stock plus small, so a sum of zero is refused here; for example,
    // a stock of -36 receiving 36 small units would divide by zero.
    if (moneyIsZero(r.good.stock + r.small))
        refuse(QStringLiteral("Stok %1 setelah penyelesaian menjadi 0, HPP tidak dapat dihitung !").arg(good->kode));
    return r;
}

// The two accounts of the journal, each a detail account of the chart.
void requireCompletionAccounts(Database& db, const Job& job, const PostingItem& good) {
    // An empty work-in-progress account gets its own message before the chart lookup.
    if (job.kdperkiraan.trimmed().isEmpty())
        refuse(QStringLiteral("Job %1 belum mempunyai perkiraan barang dalam proses !").arg(job.kode));
    requireDetailAccount(db, job.kdperkiraan, QStringLiteral("barang dalam proses job ") + job.kode);
    requireDetailAccount(db, good.inventory.perkiraan, QStringLiteral("persediaan barang ") + good.kode);
}

}  // namespace

double completionQuantity(const QString& text) {
    // The text is trimmed before parsing; checkQuantity then refuses a value of 0 or below.
    const std::optional<double> q = typedNumber(text.trimmed());
    if (!q) refuse(QStringLiteral("Qty harus diisi dengan angka !"));
    checkQuantity(*q, QStringLiteral("Qty"));
    return *q;
}

CompletedJob completeJob(Database& db, const JobCompletion& doc) {
    // What the save reads before its lock is part of the save: a connection
    // failing there failed a save.
    const Database::SaveStarting saving(db);
    requireRight(db, Action::CompleteJob);
    if (doc.barang.trimmed().isEmpty()) refuse(QStringLiteral("Pilih hasil barang terlebih dahulu"), QString());
    const double entered = completionQuantity(doc.jumlah);
    const QString userId = effectiveUser(doc.userId);
    {
        // What the job, the good and the chart refuse is refused before the lock too.
        const PostingItems items(db, {doc.barang}, false);
        const CompletionReceipt receipt = readReceipt(items, doc, entered);
        const Job job = requireJobToComplete(db, doc.job);
        requireCompletionAccounts(db, job, receipt.good);
        // The material the job collected, as its journal will post it.
        checkAmountSize(job.realbahan, QStringLiteral("Biaya bahan job %1").arg(job.kode));
    }

    CompletedJob done;
    SaveFailure failure = refusalsPassFailure(QStringLiteral("Pesan"), QString());
    failure.rulesPass = true;
    runLockedSave(db, failure, [&](Database& d) {
        // Read again under the lock: another workstation may have completed it.
        const Job job = requireJobToComplete(d, doc.job);
        const PostingItems items(d, {doc.barang}, true);
        const CompletionReceipt receipt = readReceipt(items, doc, entered);
        const PostingItem& good = receipt.good;
        requireCompletionAccounts(d, job, good);
        // For example, realbahan 1000 with 30 small units received gives a unit cost of 33.333…,
        // which is kept unrounded.
        const double cost = roundMoney(job.realbahan);
        done.materialCost = cost;
        done.quantity = receipt.small;
        done.unitCost = jobUnitCost(cost, receipt.small);

        // The history row takes the job as read under the lock plus the screen's tgltrans and
        // catatan.
        d.run(QStringLiteral("INSERT INTO jobhis (kode, nama, grup, kdpelanggan, nmpelanggan, tjawab, kdjawab, "
                             "tanggalmulai, tanggalsampai, tgltrans, estbahan, estbiaya, realbahan, realbiaya, "
                             "kdperkiraan, nmperkiraan, catatan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?)"),
              {job.kode, job.nama, job.grup, job.kdpelanggan, job.nmpelanggan, job.tjawab, job.kdjawab,
               dateOrNull(job.tanggalmulai), dateOrNull(job.tanggalsampai), dateOrNull(doc.tgltrans), job.estbahan,
               job.estbiaya, job.realbahan, job.realbiaya, job.kdperkiraan, job.nmperkiraan, doc.catatan});
        // Copies every cost entry of the job before the DELETE below removes them.
        d.run(QStringLiteral("INSERT INTO jobcostinghis (tanggal, nomor, jenis, kode, grup, noreff, keterangan, total) "
                             "SELECT tanggal, nomor, jenis, kode, grup, noreff, keterangan, total FROM jobcosting "
                             "WHERE kode = ?"),
              {job.kode});

        // A job that collected no material cost has nothing to post.
        if (!moneyIsZero(cost)) {
            // The journal is dated today, not tgltrans, and its two lines carry the same amount:
            // the inventory account is debited and the job's work-in-progress account credited.
            JournalHeader header;
            header.tanggal = clock::today();
            header.noRef = QStringLiteral("Job");
            header.keterangan = QStringLiteral("Penyelesaian Job ") + job.nama;
            header.jumlah = cost;
            header.kode = journal_kind::CostOfSales;
            header.userId = userId;
            JournalWriter writer(d, header, LineMerge::Never);
            writer.add({good.inventory.perkiraan, good.inventory.deskripsi, cost, 0});
            writer.add({job.kdperkiraan.trimmed(), job.nmperkiraan, 0, cost});
            done.journal = writer.finish().nomor;
        }

        // Into the warehouse; the average over both places as they stood,
        // with the cost as posted (not the rounded unit cost).
        StockMovement in =
            documentMovement(good.kode, clock::today(), QStringLiteral("Job"), job.nmpelanggan, receipt.entered,
                             receipt.unit.big, roundMoney(jobUnitCost(cost, receipt.entered)), StockDirection::In);
        // Links the stock-card row to the job; the row's id is needed below to store the average
        // on it.
        in.jobCode = job.kode;
        const StockCardRow row = moveStock(d, in, StockPlace::Warehouse);
        // Uses the stock and hpp as read before this receipt; for example, a stock of 10 at 50
        // plus a cost of 600 for 20 small units gives (500 + 600) / 30 = 36.67.
        done.hpp = (good.stock * good.hpp + cost) / (good.stock + receipt.small);
        // masuk grows by the small-unit quantity, and hpp takes the unrounded average.
        d.run(QStringLiteral("UPDATE barang SET masuk = masuk + ?, hpp = ? WHERE kode = ?"),
              {receipt.small, done.hpp, good.kode});
        keepStockCardCost(d, row.id, done.hpp);

        d.run(QStringLiteral("DELETE FROM jobcosting WHERE kode = ?"), {job.kode});
        // If the job row is already gone, the refusal rolls back everything written above.
        if (d.execAffected(QStringLiteral("DELETE FROM job WHERE kode = ?"), {job.kode}) != 1)
            refuse(QStringLiteral("Job %1 tidak ditemukan !").arg(job.kode));
    });
    // done was filled inside the locked save.
    return done;
}

}  // namespace bx
