#pragma once
// A JSON document that writes itself as text: the online import lets one read an
// answer (JSON Let, setJson) and asks it for the text again, indented, for its
// "JSON Result" panel (JSON Get, json). It reads through JsonConverter, so it
// accepts and refuses exactly what the import's reader does.
#include "imports/json_value.h"

#include <QByteArrayView>

namespace bx {

class JNode {
public:
    JNode() = default;  // empty: written as null

    // JSON Let: reads a UTF-8 text into this node. Throws JsonError; the node then keeps its value.
    void setJson(QByteArrayView utf8);
    // JSON Get: the node as text. With a non-empty `whitespace` every item and member
    // starts a new line (CR LF) indented by `whitespace` once per level below `level`,
    // and a space follows each ":". A number read is written as it was read; one made
    // in code in the general form (at most 15 significant digits, 1E+20).
    QString json(const QString& whitespace = {}, int level = 0) const;

    bool isObject() const { return m_value.isObject(); }
    bool isArray() const { return m_value.isArray(); }
    QStringList keys() const { return m_value.keys(); }
    void makeObject() { m_value = JsonValue::object(); }
    void makeArray() { m_value = JsonValue::array(); }

    const JsonValue& value() const { return m_value; }
    JsonValue& value() { return m_value; }

private:
    JsonValue m_value;
};

// A number in the general form JNode writes for numbers made in code: 0.5, -0.25,
// 1E+20, 1E-05; "null" for a value JSON has no number for (infinite, not a number).
QString jsonGeneralNumber(double value);

}  // namespace bx
