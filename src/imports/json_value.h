#pragma once
// The tree that a JSON answer is read into (JsonConverter::readJsonText) and
// that JNode writes: null, true/false, numbers, texts, arrays and objects.
#include "platform/errors.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace bx {

class JsonValue {
public:
    enum class Type { Null, Boolean, Number, String, Array, Object };

    JsonValue();  // null
    static JsonValue boolean(bool value);
    // A number made in code: written in the general form (at most 15 significant digits).
    static JsonValue number(double value);
    // A number read from a text: keeps the text exactly as it was read (every digit
    // of a long identifier) beside its double value (infinite when out of range).
    static JsonValue number(double value, QString text);
    static JsonValue string(QString text);
    static JsonValue array();
    static JsonValue object();

    JsonValue(const JsonValue& other);
    JsonValue& operator=(const JsonValue& other);
    JsonValue(JsonValue&&) noexcept;
    JsonValue& operator=(JsonValue&&) noexcept;
    ~JsonValue();

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isBoolean() const { return m_type == Type::Boolean; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isString() const { return m_type == Type::String; }
    bool isArray() const { return m_type == Type::Array; }
    bool isObject() const { return m_type == Type::Object; }

    bool toBool() const { return m_bool; }
    double toDouble() const { return m_number; }
    // The text of a string; for a number, the text it was read with (empty when made in code).
    const QString& text() const { return m_text; }

    // Arrays and objects: the number of items or members.
    qsizetype size() const;
    // Arrays: items count from 1, as the import walks its lists.
    const JsonValue& item(qsizetype position) const;
    const std::vector<JsonValue>& items() const;
    void append(JsonValue value);

    // Objects: members in reading order; keys compare case-sensitively.
    QStringList keys() const;
    const JsonValue* find(const QString& key) const;
    // A key already there keeps its place and takes the new value. Returns the stored value.
    JsonValue& insert(const QString& key, JsonValue value);
    const QString& keyAt(qsizetype index) const;
    const JsonValue& valueAt(qsizetype index) const;

    // Same type and value; numbers also the same text, objects the same member order.
    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    struct Children;
    JsonValue& appendSlot(JsonValue value);
    Children& children();

    Type m_type = Type::Null;
    bool m_bool = false;
    double m_number = 0;
    QString m_text;
    std::unique_ptr<Children> m_children;  // arrays and objects

    friend class JsonTreeBuilder;
};

// A JSON text that could not be read. text() is what the user is shown:
// "Error parsing JSON:", the characters around the place, a caret under it, and
// message(); position() counts characters from 1.
class JsonError : public AppError {
public:
    JsonError(QString description, QString message, qsizetype position);
    const QString& message() const { return m_message; }
    qsizetype position() const { return m_position; }

private:
    QString m_message;
    qsizetype m_position;
};

}  // namespace bx
