/*
 * Saves a costing: goods taken out of the warehouse and charged either to an account chosen on the
 * document or, when a job is given, to that job's work-in-progress account. saveCosting first
 * checks the document as given, then reads the items and the job outside the lock so their
 * refusals come early. Under the lock it reads and prices everything again. There it numbers the
 * document, writes hcosting and dcosting, posts the journal, takes each line off the warehouse
 * stock card and adds it to barang.keluar. For a job it also writes a numbered jobcosting row and
 * adds the total to the job's realbahan. The other functions give the next CT and JC numbers, the
 * job codes and the saved costings.
 */
#include "production/costing.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/user_checks.h"
#include "masterdata/posting_items.h"
#include "masterdata/stock_card.h"
#include "platform/format.h"
#include "platform/line_refusal.h"
#include "platform/values.h"
#include "production/jobs.h"
#include "production/line_pricing.h"
#include "reports/report_period.h"

#include <QSqlQuery>
#include <cmath>

namespace bx {
namespace {

// What can be checked of the costing as given, before any reading.
void checkCostingAsGiven(const Costing& doc) {
    // A job supplies the charged account, so with a job the account boxes are not required.
    const bool forJob = !doc.job.trimmed().isEmpty();
    if (doc.noRef.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("No. Ref."));
    if (doc.keterangan.trimmed().isEmpty()) refuseEmptyBox(QStringLiteral("Keterangan"));
    if (!forJob && (doc.kodePerkiraan.trimmed().isEmpty() || doc.perkiraan.trimmed().isEmpty()))
        refuseEmptyBox(QStringLiteral("Perkiraan"));
    if (doc.lines.empty()) refuseNoLines();
    // A total that is not a finite number, or that is zero as money, is refused and named by the
    // lines' Harga Satuan column.
    if (!std::isfinite(doc.total)) refuseUnreadableTotal(doc.lines, QStringLiteral("Harga Satuan"));
    if (moneyIsZero(doc.total)) refuseZeroTotal(doc.lines, QStringLiteral("Harga Satuan"));
    checkDocumentDates(doc.tanggal, QDate(), false);
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const CostingLine& line = doc.lines[i];
        // Rows are numbered from 1 in the messages.
        const int row = int(i) + 1;
        if (line.kode.trimmed().isEmpty()) refuseEmptyCell(QStringLiteral("Kode"), row);
        if (line.satuan.trimmed().isEmpty()) refuseEmptyCell(QStringLiteral("Satuan"), row);
        checkQuantity(line.jumlah, QStringLiteral("Jumlah pada ") + lineLabel(row));
    }
}

// The lines priced at the items' average cost as read now, their quantities
// read as given.
using PricedCosting = PricedItemLines<CostingLine>;

PricedCosting priceCosting(const Costing& doc, const PostingItems& items) {
    return priceItemLines(doc.lines, items, QuantityPrecision::Double);
}

QStringList costingCodes(const Costing& doc) {
    QStringList codes;
    for (const CostingLine& line : doc.lines) codes << line.kode;
    return codes;
}

// The job a costing is allocated to, as it stands now: refused when it is no
// longer among the active jobs (completed meanwhile) or has no
// work-in-progress account.
Job requireActiveJob(Database& db, const QString& kode) {
    // Only active jobs are read, so a job completed since the screen listed it is refused here.
    const std::optional<Job> job = readJob(db, JobStatus::Active, kode);
    if (!job)
        refuse(QStringLiteral("Job %1 tidak ada lagi dalam daftar job yang aktif, silahkan pilih job yang lain !")
                   .arg(kode.trimmed()));
    if (job->kdperkiraan.trimmed().isEmpty())
        refuse(QStringLiteral("Job %1 belum mempunyai perkiraan barang dalam proses !").arg(job->kode));
    return *job;
}

CostingHeader costingHeaderOf(const QSqlQuery& q) {
    // Only the first ten characters of tanggal are parsed as an ISO date, so any stored time part
    // is dropped.
    return {q.value(0).toString(), QDate::fromString(q.value(1).toString().left(10), Qt::ISODate),
            q.value(2).toString(), q.value(3).toString(),
            q.value(4).toString(), q.value(5).toString(),
            q.value(6).toDouble()};
}

}  // namespace

QString nextCostingNumber(Database& db, const QString& userId) { return docNumber(db, QStringLiteral("CT"), userId); }

QString nextJobCostNumber(Database& db, const QString& userId) { return docNumber(db, QStringLiteral("JC"), userId); }

QStringList openJobCodes(Database& db) {
    // DISTINCT over every row of job, whatever its status.
    QStringList codes;
    db.eachRow(QStringLiteral("SELECT DISTINCT kode FROM job ORDER BY kode"), {},
               [&](const QSqlQuery& q) { codes << q.value(0).toString(); });
    return codes;
}

std::vector<CostingHeader> listCostings(Database& db, const QDate& from, const QDate& to) {
    // The period is checked before anything is read.
    reports::checkPeriod(from, to);
    std::vector<CostingHeader> out;
    db.eachRow(QStringLiteral("SELECT nomor, tanggal, KodePerkiraan, perkiraan, no_ref, keterangan, totals FROM "
                              "hcosting WHERE tanggal BETWEEN ? AND ? ORDER BY tanggal, nomor"),
               {isoDate(from), isoDate(to)}, [&](const QSqlQuery& q) { out.push_back(costingHeaderOf(q)); });
    return out;
}

std::vector<CostingLine> costingLines(Database& db, const QString& nomor) {
    std::vector<CostingLine> lines;
    db.eachRow(
        QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, total, BARCODE FROM dcosting WHERE nomor = ? "
                       "ORDER BY ID"),
        {nomor.trimmed()}, [&](const QSqlQuery& q) {
            // Values go in CostingLine's field order: code, name, quantity, unit, price, total,
            // barcode.
            lines.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toString(),
                             q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toString()});
        });
    return lines;
}

SavedCosting saveCosting(Database& db, const Costing& doc) {
    // What the save reads before its lock is part of the save: a connection
    // failing there failed a save.
    const Database::SaveStarting saving(db);
    requireRight(db, Action::SaveCosting);
    checkCostingAsGiven(doc);
    const QString userId = effectiveUser(doc.userId);
    const bool forJob = !doc.job.trimmed().isEmpty();
    {
        // What the items and the job refuse is refused before the lock too.
        const PostingItems items(db, costingCodes(doc), false);
        priceCosting(doc, items);
        if (forJob) requireActiveJob(db, doc.job);
    }

    SavedCosting saved;
    runLockedSave(db, refusalsPassFailure(QStringLiteral("Tulis pesan dibawah ini !!"), QString()), [&](Database& d) {
        // Items are priced and the job read again under the lock, because costs or the job's
        // status may have changed since the check above.
        const PostingItems items(d, costingCodes(doc), true);
        const PricedCosting priced = priceCosting(doc, items);
        std::optional<Job> job;
        if (forJob) job = requireActiveJob(d, doc.job);
        // The job's work-in-progress account when there is a job, otherwise the account given on
        // the document with its code trimmed.
        const LinkedAccount charged = job ? LinkedAccount{job->kdperkiraan, job->nmperkiraan}
                                          : LinkedAccount{doc.kodePerkiraan.trimmed(), doc.perkiraan};

        // The number the screen showed may be replaced; `renumbered` tells the caller when it was.
        const DocumentNumber number = numberDocument(d, QStringLiteral("CT"), QStringLiteral("hcosting"),
                                                     QStringLiteral("nomor"), doc.nomor, userId);
        saved.nomor = number.nomor;
        saved.renumbered = number.renumbered;
        saved.kodePerkiraan = charged.perkiraan;
        saved.perkiraan = charged.deskripsi;
        saved.total = priced.total;
        saved.lines = priced.lines;

        d.run(QStringLiteral("INSERT INTO hcosting (nomor, tanggal, KodePerkiraan, perkiraan, no_ref, keterangan, "
                             "totals) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {saved.nomor, isoDate(doc.tanggal), charged.perkiraan, charged.deskripsi, doc.noRef, doc.keterangan,
               priced.total});
        std::vector<QVariantList> rows;
        for (const CostingLine& line : priced.lines)
            rows.push_back(
                {saved.nomor, line.kode, line.nama, line.jumlah, line.satuan, line.harga, line.total, line.barcode});
        d.insertRows(QStringLiteral("dcosting"),
                     QStringLiteral("nomor, kode, nama, jumlah, satuan, harga, total, BARCODE"), rows);

        // Debit the charged account, credit each line's inventory account.
        JournalHeader header;
        header.tanggal = doc.tanggal;
        header.noRef = saved.nomor;
        header.keterangan = doc.keterangan;
        header.userId = userId;
        std::vector<GoodsCost> costs;
        for (const CostingLine& line : priced.lines)
            costs.push_back({charged, items.find(line.kode)->inventory, line.total});
        // Journal lines that share an account are merged, so two lines from one inventory account
        // give one credit.
        saved.journal = postGoodsCost(d, header, costs, {GoodsSide::Out, LineMerge::ByAccount, false, nullptr});

        for (std::size_t i = 0; i < priced.lines.size(); ++i) {
            const CostingLine& line = priced.lines[i];
            const LineUnit& unit = priced.units[i];
            // Each line leaves the warehouse stock card at its priced cost, under the charged
            // account's description.
            moveStock(d,
                      documentMovement(line.kode, doc.tanggal, saved.nomor, charged.deskripsi, line.jumlah, unit.big,
                                       line.harga, StockDirection::Out),
                      StockPlace::Warehouse);
            // keluar is kept in the small unit: the quantity times the unit's factor. Example: 2
            // of a big unit with factor 12 adds 24.
            d.run(QStringLiteral("UPDATE barang SET keluar = keluar + ? WHERE kode = ?"),
                  {line.jumlah * unit.factor, line.kode});
        }

        if (job) {
            // The job entry gets its own JC number, taken under the same lock as the CT number.
            const DocumentNumber jc = numberDocument(d, QStringLiteral("JC"), QStringLiteral("jobcosting"),
                                                     QStringLiteral("nomor"), doc.jobNomor, userId);
            saved.jobNomor = jc.nomor;
            // noreff links the job entry back to the costing's CT number.
            d.run(QStringLiteral("INSERT INTO jobcosting (tanggal, nomor, jenis, kode, grup, noreff, keterangan, "
                                 "total) VALUES (?, ?, 'CT', ?, ?, ?, ?, ?)"),
                  {isoDate(doc.tanggal), jc.nomor, job->kode, textOrNull(job->grup), saved.nomor, doc.keterangan,
                   priced.total});
            // realbahan collects the material cost charged to the job; a job row gone by now
            // refuses the save, and nothing above stays written.
            if (d.execAffected(QStringLiteral("UPDATE job SET realbahan = realbahan + ? WHERE kode = ?"),
                               {priced.total, job->kode}) != 1)
                refuse(QStringLiteral("Job %1 tidak ditemukan !").arg(job->kode));
        }
    });
    return saved;
}

}  // namespace bx
