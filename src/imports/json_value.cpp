/*
 * Implements JsonValue as a tagged value that holds a flag, a double and a text directly, and a
 * heap-held Children record for arrays and objects only. An object keeps its keys in a vector
 * parallel to its items, in insertion order. After 16 keys it also builds a hash from key to
 * position so that lookups stay cheap. Copies are deep, including the index. Equality compares
 * type and content recursively, including a number's text and the order of members. JsonError
 * keeps the parser's message and position beside the text that AppError shows.
 */
#include "imports/json_value.h"

#include <QHash>
#include <stdexcept>

namespace bx {

// Items of an array; for an object also the keys, parallel to the items. An
// object of many members gets an index so that reading stays linear.
struct JsonValue::Children {
    // For an object, keys[i] names items[i]; an array leaves keys empty.
    std::vector<JsonValue> items;
    std::vector<QString> keys;
    // Stays null until an object's 17th key is added; from then on addKey keeps it holding every
    // key with its position.
    std::unique_ptr<QHash<QString, qsizetype>> index;

    static constexpr qsizetype kIndexFrom = 16;

    // Uses the hash when it exists and a front-to-back scan otherwise; -1 means absent. insert
    // never adds a key twice, so at most one position can match.
    qsizetype indexOf(const QString& key) const {
        if (index) return index->value(key, -1);
        for (qsizetype i = 0; i < qsizetype(keys.size()); ++i)
            if (keys[size_t(i)] == key) return i;
        return -1;
    }
    // Must run just before the matching item is pushed, as insert does, so that the position
    // recorded here is the slot the item then takes. Example: when the 17th key is pushed, size 17
    // exceeds 16, so an index is built for all 17 keys with room reserved for 34.
    void addKey(const QString& key) {
        if (keys.empty()) {  // most objects of an answer are rows of a handful of members
            keys.reserve(8);
            items.reserve(8);
        }
        keys.push_back(key);
        if (index) {
            index->insert(key, qsizetype(keys.size()) - 1);
        } else if (qsizetype(keys.size()) > kIndexFrom) {
            index = std::make_unique<QHash<QString, qsizetype>>();
            index->reserve(qsizetype(keys.size()) * 2);
            for (qsizetype i = 0; i < qsizetype(keys.size()); ++i) index->insert(keys[size_t(i)], i);
        }
    }
};

JsonValue JsonValue::boolean(bool value) {
    JsonValue v;
    v.m_type = Type::Boolean;
    v.m_bool = value;
    return v;
}

JsonValue JsonValue::number(double value) {
    JsonValue v;
    v.m_type = Type::Number;
    v.m_number = value;
    return v;
}

JsonValue JsonValue::number(double value, QString text) {
    JsonValue v = number(value);
    v.m_text = std::move(text);
    return v;
}

JsonValue JsonValue::string(QString text) {
    JsonValue v;
    v.m_type = Type::String;
    v.m_text = std::move(text);
    return v;
}

JsonValue JsonValue::array() {
    JsonValue v;
    v.m_type = Type::Array;
    v.m_children = std::make_unique<Children>();
    return v;
}

JsonValue JsonValue::object() {
    JsonValue v;
    v.m_type = Type::Object;
    v.m_children = std::make_unique<Children>();
    return v;
}

// Rebuilds Children rather than sharing it, so the items are copied one by one through this same
// constructor, down the whole tree. The index is copied only when the source has one, so the copy
// keeps the same way of finding keys.
JsonValue::JsonValue(const JsonValue& other)
    : m_type(other.m_type), m_bool(other.m_bool), m_number(other.m_number), m_text(other.m_text) {
    if (other.m_children) {
        m_children = std::make_unique<Children>();
        m_children->items = other.m_children->items;
        m_children->keys = other.m_children->keys;
        if (other.m_children->index)
            m_children->index = std::make_unique<QHash<QString, qsizetype>>(*other.m_children->index);
    }
}

JsonValue& JsonValue::operator=(const JsonValue& other) {
    // Builds a complete copy first and then move-assigns it, so *this is left unchanged if the
    // copy throws. The self-check avoids a needless deep copy.
    if (this != &other) *this = JsonValue(other);
    return *this;
}

JsonValue::JsonValue() = default;
JsonValue::JsonValue(JsonValue&&) noexcept = default;
JsonValue& JsonValue::operator=(JsonValue&&) noexcept = default;
JsonValue::~JsonValue() = default;

// Throws for null, boolean, number and string values, which have no Children.
JsonValue::Children& JsonValue::children() {
    if (!m_children) throw std::logic_error("JSON value is neither an array nor an object");
    return *m_children;
}

// Scalars report 0 rather than throwing.
qsizetype JsonValue::size() const { return m_children ? qsizetype(m_children->items.size()) : 0; }

const JsonValue& JsonValue::item(qsizetype position) const {
    // Counts from 1, so position 1 is items[0] and a position of 0 throws. An object also throws
    // here because it is not an array.
    if (!isArray() || position < 1 || position > size()) throw std::out_of_range("JSON array position");
    return m_children->items[size_t(position - 1)];
}

const std::vector<JsonValue>& JsonValue::items() const {
    // A static empty vector lets scalars return a reference that stays valid.
    static const std::vector<JsonValue> none;
    return m_children ? m_children->items : none;
}

JsonValue& JsonValue::appendSlot(JsonValue value) {
    auto& items = children().items;
    items.push_back(std::move(value));
    // The reference is valid only until the next push into the same vector.
    return items.back();
}

void JsonValue::append(JsonValue value) {
    if (!isArray()) throw std::logic_error("JSON value is not an array");
    appendSlot(std::move(value));
}

QStringList JsonValue::keys() const {
    QStringList list;
    if (!isObject()) return list;
    list.reserve(qsizetype(m_children->keys.size()));
    for (const QString& key : m_children->keys) list.append(key);
    return list;
}

const JsonValue* JsonValue::find(const QString& key) const {
    if (!isObject()) return nullptr;
    const qsizetype i = m_children->indexOf(key);
    return i < 0 ? nullptr : &m_children->items[size_t(i)];
}

// An existing key has its value replaced at the same position. A new key is appended after all the
// others.
JsonValue& JsonValue::insert(const QString& key, JsonValue value) {
    if (!isObject()) throw std::logic_error("JSON value is not an object");
    Children& c = *m_children;
    const qsizetype i = c.indexOf(key);
    if (i >= 0) return c.items[size_t(i)] = std::move(value);
    c.addKey(key);
    c.items.push_back(std::move(value));
    return c.items.back();
}

// Counts from 0, unlike item(), which counts from 1.
const QString& JsonValue::keyAt(qsizetype index) const {
    if (!isObject() || index < 0 || index >= size()) throw std::out_of_range("JSON member index");
    return m_children->keys[size_t(index)];
}

const JsonValue& JsonValue::valueAt(qsizetype index) const {
    if (!isObject() || index < 0 || index >= size()) throw std::out_of_range("JSON member index");
    return m_children->items[size_t(index)];
}

// A number needs both an equal double and an equal text, so the value 1 read from "1.0" differs
// from number(1), whose text is empty. Objects also need the same key order, so {"a":1,"b":2}
// differs from {"b":2,"a":1}.
bool operator==(const JsonValue& a, const JsonValue& b) {
    if (a.m_type != b.m_type) return false;
    switch (a.m_type) {
        case JsonValue::Type::Null: return true;
        case JsonValue::Type::Boolean: return a.m_bool == b.m_bool;
        case JsonValue::Type::Number: return a.m_number == b.m_number && a.m_text == b.m_text;
        case JsonValue::Type::String: return a.m_text == b.m_text;
        case JsonValue::Type::Array: return a.m_children->items == b.m_children->items;
        case JsonValue::Type::Object:
            return a.m_children->keys == b.m_children->keys && a.m_children->items == b.m_children->items;
    }
    return false;
}

// The description becomes the AppError text with a warning icon; the message and the position are
// kept separately for callers.
JsonError::JsonError(QString description, QString message, qsizetype position)
    : AppError(std::move(description), QStringLiteral("Pesan"), MessageIcon::Warning),
      m_message(std::move(message)),
      m_position(position) {}

}  // namespace bx
