#include "masterdata/coretax_codes.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "masterdata/contains_filter.h"
#include "platform/errors.h"

#include <QRegularExpression>

namespace bx {
namespace {

bool sixDigits(const QString& code) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{6}$"));
    return re.match(code).hasMatch();
}

bool unitCodeShape(const QString& code) {
    static const QRegularExpression re(QStringLiteral("^UM\\.[0-9]{4}$"));
    return re.match(code).hasMatch();
}

}  // namespace

std::vector<CoretaxItem> coretaxItems(Database& db, const QString& text) {
    QString sql = QStringLiteral("SELECT kode, nama, jenis_coretax, kode_coretax FROM barang");
    QVariantList params;
    const QString t = text.trimmed();
    if (!t.isEmpty()) {
        // Code or name: each filter is " AND <test>", joined here by OR.
        QString byCode, byName;
        addContainsFilter(byCode, params, QStringLiteral("kode"), t);
        addContainsFilter(byName, params, QStringLiteral("nama"), t);
        sql += QStringLiteral(" WHERE (1 = 1%1) OR (1 = 1%2)").arg(byCode, byName);
    }
    sql += QStringLiteral(" ORDER BY kode");
    std::vector<CoretaxItem> items;
    db.eachRow(sql, params, [&items](const QSqlQuery& q) {
        items.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    });
    return items;
}

CoretaxKind checkCoretaxKind(const QString& jenis, const QString& kodeCoretax) {
    const QString kind = jenis.trimmed().toUpper();
    const QString code = kodeCoretax.trimmed();
    if (kind != kCoretaxGoods && kind != kCoretaxServices)
        throw ValidationError(QStringLiteral("Jenis harus A (barang) atau B (jasa)."), QStringLiteral("Pesan"),
                              RefusedBox{QStringLiteral("Jenis")});
    if (!sixDigits(code))
        throw ValidationError(QStringLiteral("Kode Coretax harus 6 angka (000000 bila tidak ada kode yang cocok)."),
                              QStringLiteral("Pesan"), RefusedBox{QStringLiteral("Kode Coretax")});
    return {kind, code};
}

int setCoretaxKind(Database& db, const QStringList& codes, const QString& jenis, const QString& kodeCoretax) {
    requireRight(db, Action::CorrectItem);
    const CoretaxKind checked = checkCoretaxKind(jenis, kodeCoretax);
    const QString& kind = checked.jenis;
    const QString& code = checked.kode;
    if (codes.isEmpty()) throw ValidationError(QStringLiteral("Belum ada barang yang dicentang."));
    UnitOfWork work(db);
    QStringList missing;
    for (const QString& item : codes)
        if (db.execAffected(QStringLiteral("UPDATE barang SET jenis_coretax = ?, kode_coretax = ? WHERE kode = ?"),
                            {kind, code, item}) != 1)
            missing << item;
    if (!missing.isEmpty())
        throw ValidationError(
            QStringLiteral("Barang berikut tidak ada lagi: %1. Tidak ada yang diubah.").arg(missing.join(u", ")));
    work.commit();
    return int(codes.size());
}

QHash<QString, CoretaxKind> coretaxKinds(Database& db) {
    QHash<QString, CoretaxKind> kinds;
    db.eachRow(QStringLiteral("SELECT kode, jenis_coretax, kode_coretax FROM barang "
                              "WHERE jenis_coretax <> 'A' OR kode_coretax <> '000000'"),
               {}, [&kinds](const QSqlQuery& q) {
                   kinds.insert(q.value(0).toString().trimmed().toUpper(),
                                {q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
               });
    return kinds;
}

std::vector<CoretaxUnit> coretaxUnits(Database& db) {
    std::vector<CoretaxUnit> units;
    db.eachRow(QStringLiteral("SELECT satuan, kode FROM satuan_coretax ORDER BY satuan"), {},
               [&units](const QSqlQuery& q) {
                   units.push_back({q.value(0).toString(), q.value(1).toString()});
               });
    return units;
}

void saveCoretaxUnit(Database& db, const QString& satuan, const QString& kode) {
    requireRight(db, Action::CorrectItem);
    const QString unit = satuan.trimmed();
    const QString code = kode.trimmed().toUpper();
    if (unit.isEmpty())
        throw ValidationError(QStringLiteral("Satuan harus diisi."), QStringLiteral("Pesan"),
                              RefusedBox{QStringLiteral("Satuan")});
    if (!unitCodeShape(code))
        throw ValidationError(QStringLiteral("Kode satuan harus \"UM.\" diikuti 4 angka, misalnya UM.0021."),
                              QStringLiteral("Pesan"), RefusedBox{QStringLiteral("Kode Satuan")});
    UnitOfWork work(db);
    if (db.execAffected(QStringLiteral("UPDATE satuan_coretax SET kode = ? WHERE UPPER(satuan) = ?"),
                        {code, unit.toUpper()}) == 0)
        db.exec(QStringLiteral("INSERT INTO satuan_coretax (satuan, kode) VALUES (?, ?)"), {unit.toUpper(), code});
    work.commit();
}

void removeCoretaxUnit(Database& db, const QString& satuan) {
    requireRight(db, Action::CorrectItem);
    UnitOfWork work(db);
    db.exec(QStringLiteral("DELETE FROM satuan_coretax WHERE UPPER(satuan) = ?"), {satuan.trimmed().toUpper()});
    work.commit();
}

QHash<QString, QString> coretaxUnitCodes(Database& db) {
    QHash<QString, QString> table;
    for (const CoretaxUnit& u : coretaxUnits(db)) table.insert(u.satuan.trimmed().toUpper(), u.kode.trimmed());
    return table;
}

QString coretaxUnitCode(const QHash<QString, QString>& table, const QString& satuan) {
    return table.value(satuan.trimmed().toUpper(), kDefaultUnitCode);
}

}  // namespace bx
