/*
 * Turns one reply from the online service into an MvtAnswer. A missing answer, a status other than
 * 200, an unreadable body or the wrong shape each becomes a panel text with the access key masked
 * and no data. A good body is parsed through JNode, indented for the panel and reduced to its
 * "data" array. The row builders then take named members from each element as grid texts, and
 * amount members also keep their numeric value.
 */
#include "imports/mvt_answer.h"

#include "imports/jnode.h"
#include "imports/json_converter.h"
#include "platform/format.h"

#include <QUrl>
#include <cmath>

namespace bx {
namespace {

// The indent of the "JSON Result" panel: four spaces per level.
const QString kMvtIndent = QStringLiteral("    ");

// A member as the grid shows it: a text as it is, a number as it was
// received, true/false, nothing for null or a missing member, and an array
// or object as its JSON text.
QString mvtMemberText(const JsonValue& element, const char* member) {
    // Member names compare case-sensitively. A missing member and a null member both give an empty
    // text.
    const JsonValue* v = element.find(QString::fromLatin1(member));
    if (!v) return {};
    switch (v->type()) {
        case JsonValue::Type::Null: return {};
        case JsonValue::Type::Boolean: return v->toBool() ? QStringLiteral("true") : QStringLiteral("false");
        // A number that was read keeps its received digits. Only a number made in code, whose text
        // is empty, is formatted by jsonGeneralNumber.
        case JsonValue::Type::Number: return v->text().isEmpty() ? jsonGeneralNumber(v->toDouble()) : v->text();
        case JsonValue::Type::String: return v->text();
        case JsonValue::Type::Array:
        case JsonValue::Type::Object: {
            JNode node;
            node.value() = *v;
            return node.json();
        }
    }
    return {};
}

MvtAmount mvtMemberAmount(const JsonValue& element, const char* member) {
    // The text always comes from mvtMemberText. The value is the double for a JSON number, even an
    // infinite one, and whatever parseStandard yields for a string. Booleans, null, arrays,
    // objects and missing members leave the value empty.
    MvtAmount amount{mvtMemberText(element, member), std::nullopt};
    const JsonValue* v = element.find(QString::fromLatin1(member));
    if (v && v->isNumber()) amount.value = v->toDouble();
    if (v && v->isString()) amount.value = parseStandard(v->text());
    return amount;
}

// ok stays false and data stays null, so every row builder returns no rows for this answer.
MvtAnswer mvtFailure(const QString& text) {
    MvtAnswer answer;
    answer.panel = text;
    return answer;
}

}  // namespace

QString hideMvtKey(QString text, const QString& key) {
    const QString k = key.trimmed();
    // For example, a three-character key such as "ab1" leaves the text unchanged.
    if (k.size() < 4) return text;
    const QString stars(8, QLatin1Char('*'));
    // The plain key is matched case-sensitively. The percent-encoded form is matched
    // case-insensitively because the hex digits of an escape may come in either case. A fixed
    // eight stars also hides the key's length.
    text.replace(k, stars);
    text.replace(QString::fromLatin1(QUrl::toPercentEncoding(k)), stars, Qt::CaseInsensitive);
    return text;
}

MvtAnswer readMvtAnswer(const MvtReply& reply, const QString& key) {
    // Status 0 means no answer arrived. The reply's own failure text is used when it has one.
    if (reply.status == 0) {
        const QString why =
            reply.failure.isEmpty() ? QStringLiteral("Tidak ada jawaban dari server Marivolta.") : reply.failure;
        return mvtFailure(hideMvtKey(why, key));
    }
    // For example, a 404 reply with the reason "Not Found" shows "Not Found Status 404".
    if (reply.status != 200)
        return mvtFailure(hideMvtKey(reply.reason + QStringLiteral(" Status ") + QString::number(reply.status), key));

    JsonValue root;
    QString indented;
    try {
        // A JsonError from setJson ends the reading here, and its text becomes the panel. The
        // indented text is masked too, since the body may contain the key.
        JNode node;
        node.setJson(reply.body);
        indented = hideMvtKey(node.json(kMvtIndent, 0), key);
        // The root is copied out before the node goes out of scope.
        root = node.value();
    } catch (const JsonError& e) {
        return mvtFailure(hideMvtKey(e.text(), key));
    }
    // An empty "data" array passes this check and gives an ok answer with no rows. A single
    // non-object element fails the check.
    const JsonValue* data = root.isObject() ? root.find(QStringLiteral("data")) : nullptr;
    bool shaped = data && data->isArray();
    if (shaped)
        for (const JsonValue& item : data->items()) shaped = shaped && item.isObject();
    if (!shaped)
        return mvtFailure(QStringLiteral("Jawaban server Marivolta tidak bisa dibaca: yang diharapkan sebuah objek "
                                         "dengan daftar \"data\" berisi objek.\r\n\r\n") +
                          indented);
    MvtAnswer answer;
    answer.ok = true;
    answer.panel = indented;
    answer.data = *data;
    return answer;
}

std::vector<MvtLedgerEntry> mvtLedgerEntries(const MvtAnswer& answer) {
    std::vector<MvtLedgerEntry> rows;
    if (!answer.ok) return rows;
    // Gives one row per element, in array order. Missing members become empty texts.
    for (const JsonValue& e : answer.data.items())
        rows.push_back({mvtMemberText(e, "Id"), mvtMemberText(e, "tanggal"), mvtMemberText(e, "user"),
                        mvtMemberText(e, "deskripsi"), mvtMemberText(e, "status"), mvtMemberText(e, "status2"),
                        mvtMemberText(e, "tanggalia")});
    return rows;
}

std::vector<MvtDetailLine> mvtDetailLines(const MvtAnswer& answer) {
    std::vector<MvtDetailLine> rows;
    if (!answer.ok) return rows;
    for (const JsonValue& e : answer.data.items())
        rows.push_back({mvtMemberText(e, "Id"), mvtMemberText(e, "kode"), mvtMemberText(e, "tanggal"),
                        mvtMemberText(e, "nomor"), mvtMemberText(e, "deskripsi"), mvtMemberAmount(e, "debet"),
                        mvtMemberAmount(e, "kredit"), mvtMemberText(e, "user"), mvtMemberText(e, "status")});
    return rows;
}

std::vector<MvtReceivable> mvtReceivables(const MvtAnswer& answer) {
    std::vector<MvtReceivable> rows;
    if (!answer.ok) return rows;
    for (const JsonValue& e : answer.data.items())
        rows.push_back({mvtMemberText(e, "Id"), mvtMemberText(e, "tanggal"), mvtMemberText(e, "kode"),
                        mvtMemberText(e, "deskripsi"), mvtMemberAmount(e, "nilai"), mvtMemberText(e, "user"),
                        mvtMemberText(e, "status")});
    return rows;
}

QString mvtAmountText(const MvtAmount& amount) {
    // An infinite value from an oversized number, and an amount with no value, both fall back to
    // the received text.
    if (amount.value && std::isfinite(*amount.value)) return formatStandard(*amount.value);
    return amount.text;
}

QString mvtReceivableRemark(const MvtReceivable& receivable) { return QStringLiteral("AR- ") + receivable.deskripsi; }

}  // namespace bx
