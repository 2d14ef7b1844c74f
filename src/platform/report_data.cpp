/*
 * Holds a report's rows in column-major blocks and provides the sorting, grouping and running-sum
 * steps that prints use. RowSet keeps each value as an eight-byte payload plus a kind byte. Texts
 * are stored once per column in a ColumnTexts table and referenced by index, and other variants
 * are kept in m_others. Rows are appended with appendRow and then filled by setValue or the typed
 * setters. readingDone then drops the text lookup tables, and rows may be given back front to back
 * with releaseRow. groupRows sorts by every level's keys and splits the sorted rows into nested
 * GroupNodes. keyCompare and textKeyCompare define the order used throughout.
 */
#include "platform/report_data.h"

#include "platform/format.h"
#include "platform/report_layout.h"

#include <QDate>
#include <QSqlRecord>
#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace bx::report {

namespace {

// Blocks grow from 16 rows to 1,024, so a document's few rows take a small
// block and a year's listing some sixty large ones.
constexpr int kFirstBlockRows = 16;
constexpr int kGrowingBlocks = 6;
// The six growing blocks double from 16 rows: 16, 32, 64, 128, 256 and 512, together 16 × 63 =
// 1,008 rows. Every later block holds 16 << 6 = 1,024 rows.
constexpr int kMostBlockRows = kFirstBlockRows << kGrowingBlocks;
constexpr int kRowsInGrowingBlocks = kFirstBlockRows * ((1 << kGrowingBlocks) - 1);

}  // namespace

// With no row set behind it, as in a default RowValues, every index reads as an invalid QVariant.
// Range checks are left to valueAt, which also answers invalid.
QVariant RowValues::at(qsizetype i) const { return m_rows ? m_rows->valueAt(m_row, int(i)) : QVariant(); }

QVariantList RowValues::toList() const {
    QVariantList out;
    out.reserve(m_count);
    for (int i = 0; i < m_count; ++i) out << at(i);
    return out;
}

namespace {

// A quick hash of a short text's bytes (codes, names, dates): eight bytes
// at a time, mixed by multiplication.
quint32 hashBytes(std::string_view v) {
    // The length is mixed into the seed. The tail below is padded with zero bytes, so texts that
    // differ only by trailing zero bytes would otherwise hash alike.
    quint64 h = 0x9E3779B97F4A7C15ull ^ v.size();
    size_t i = 0;
    for (; i + 8 <= v.size(); i += 8) {
        quint64 w;
        std::memcpy(&w, v.data() + i, 8);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    // The last 0 to 7 bytes are copied into a zeroed word, so the read never passes the end of the
    // text.
    quint64 w = 0;
    if (i < v.size()) std::memcpy(&w, v.data() + i, v.size() - i);
    h = (h ^ w) * 0x94D049BB133111EBull;
    h ^= h >> 29;
    // The two halves are folded into the 32 bits that the table stores.
    return quint32(h ^ (h >> 32));
}

}  // namespace

quint32 ColumnTexts::fromUtf8(const char* utf8, int bytes) {
    // A negative byte count reads as an empty text.
    const std::string_view read(utf8, size_t(std::max(bytes, 0)));
    // A column read row after row often repeats the same bytes, so the previous read's index is
    // returned before any hashing or decoding.
    if (m_lastRead && read == m_last) return m_lastIndex;
    const quint32 index = share(read, false, [&] {
        // An empty text reads as an empty (not a null) QString, as from Qt's drivers.
        return read.empty() ? QString(QLatin1String("")) : QString::fromUtf8(read.data(), qsizetype(read.size()));
    });
    // The bytes are kept so that the next read can match them. add clears m_lastRead, because its
    // texts come with no UTF-8 bytes to compare.
    m_last.assign(read);
    m_lastRead = true;
    return index;
}

quint32 ColumnTexts::add(const QString& text) {
    // The rows of one document repeat its texts one after the other.
    if (m_lastIndex < m_texts.size()) {
        const QString& last = m_texts[m_lastIndex];
        // The same data pointer means a shared copy of the same string, so the character
        // comparison is skipped.
        if (last.size() == text.size() && (last.constData() == text.constData() || last == text)) return m_lastIndex;
    }
    m_lastRead = false;
    // The key is the text's UTF-16 bytes, marked wide so that it can never match a UTF-8 key that
    // happens to have the same bytes.
    return share(std::string_view(reinterpret_cast<const char*>(text.constData()), size_t(text.size()) * 2), true,
                 [&] { return text; });
}

template <typename Make>
quint32 ColumnTexts::share(std::string_view key, bool wide, Make make) {
    // A column of texts seldom repeated (document numbers) stops filling the
    // table; the text put last is still compared.
    constexpr size_t kMostKept = 4096;
    // A column whose full table seldom finds a text again (a document's
    // number, read once per document) stops asking it. Judged over each
    // 1,024 texts once the table is full.
    constexpr int kTrial = 1024;
    // A long text (a note) is not worth keeping for a later equal one.
    constexpr size_t kLongestKept = 1024;
    // Once 4,096 texts are kept, no more are added to the table. Lookups still go on and are
    // counted.
    const bool full = m_kept >= kMostKept;
    bool found = false;
    quint32 hash = 0;
    if (m_asking) {
        // The wide flag enters the hash, so the UTF-8 and UTF-16 key spaces also probe
        // differently.
        hash = hashBytes(key) ^ quint32(wide);
        if (!m_table.empty()) {
            const size_t mask = m_table.size() - 1;
            // Linear probing over a table whose size is a power of two. An Entry whose text is 0
            // is an empty slot. keep holds the table at most half full, so an empty slot always
            // exists and the loop ends.
            for (size_t at = hash & mask; m_table[at].text != 0; at = (at + 1) & mask) {
                const Entry& e = m_table[at];
                if (e.hash == hash && e.length == key.size() && e.wide == quint32(wide) &&
                    (key.empty() || std::memcmp(m_keys.data() + e.offset, key.data(), key.size()) == 0)) {
                    // Entries store the text's index plus one, so that 0 can mark an empty slot.
                    m_lastIndex = e.text - 1;
                    found = true;
                    break;
                }
            }
        }
    }
    if (found) {
        if (full) ++m_found;
    } else {
        // A text is only made here, when it is not found. For fromUtf8 this is the one place the
        // UTF-8 is decoded.
        m_texts.push_back(make());
        m_lastIndex = quint32(m_texts.size() - 1);
        // A text longer than 1,024 bytes still gets its own index in m_texts, but is never entered
        // in the table for later lookups.
        if (m_asking && !full && key.size() <= kLongestKept) keep(key, wide, hash, m_lastIndex);
    }
    // Example: if 200 of 1,024 lookups on a full table find their text, that is below 256, so the
    // table is freed and the column stops hashing. With 300 hits the counters simply start over.
    if (m_asking && full && ++m_asked == kTrial) {
        if (m_found < kTrial / 4) stopLookingUp();
        m_asked = m_found = 0;
    }
    return m_lastIndex;
}

void ColumnTexts::keep(std::string_view key, bool wide, quint32 hash, quint32 index) {
    // Growth keeps at most half the slots in use. With 64 slots the 32nd text still fits, and the
    // 33rd doubles the table to 128. Sizes stay powers of two from 64 up, which the masks rely on.
    if ((m_kept + 1) * 2 > m_table.size()) {
        std::vector<Entry> old = std::exchange(m_table, std::vector<Entry>(std::max<size_t>(64, m_table.size() * 2)));
        const size_t mask = m_table.size() - 1;
        // Entries are placed again by their stored hash. Their key bytes stay where they are,
        // because offsets point into m_keys and not into the table.
        for (const Entry& e : old) {
            if (e.text == 0) continue;
            size_t at = e.hash & mask;
            while (m_table[at].text != 0) at = (at + 1) & mask;
            m_table[at] = e;
        }
    }
    const size_t mask = m_table.size() - 1;
    size_t at = hash & mask;
    while (m_table[at].text != 0) at = (at + 1) & mask;
    Entry& e = m_table[at];
    e.hash = hash;
    e.text = index + 1;
    // All key bytes go into one buffer, and the entry keeps its offset and length there.
    e.offset = quint32(m_keys.size());
    e.length = quint32(key.size());
    e.wide = wide;
    m_keys.append(key);
    ++m_kept;
}

void ColumnTexts::stopLookingUp() {
    // Assigning empty vectors frees their memory. Texts already shared stay in m_texts, and their
    // indexes stay valid.
    m_table = {};
    m_keys = {};
    m_kept = 0;
    m_asking = false;
}

// There is one ColumnTexts per column, because a Text payload is an index into its own column's
// table.
RowSet::RowSet(QStringList columns)
    : m_columns(std::move(columns)), m_width(int(m_columns.size())), m_texts(size_t(m_width)) {}

RowSet::RowSet(QStringList columns, const std::vector<QVariantList>& rows) : RowSet(std::move(columns)) {
    for (const QVariantList& r : rows) addRow(r);
}

// Moves by assignment. The fill pointers stay valid because they point into heap blocks, which
// move along with m_blocks.
RowSet::RowSet(RowSet&& other) noexcept { *this = std::move(other); }

RowSet& RowSet::operator=(RowSet&& other) noexcept {
    if (this == &other) return *this;
    m_columns = std::move(other.m_columns);
    // The source is left as an empty set of width 0 with no fill row, so its copied fill pointers
    // are never followed.
    m_width = std::exchange(other.m_width, 0);
    m_size = std::exchange(other.m_size, 0);
    m_releasedBelow = std::exchange(other.m_releasedBelow, 0);
    m_blocks = std::move(other.m_blocks);
    m_texts = std::move(other.m_texts);
    m_others = std::move(other.m_others);
    m_fillRow = std::exchange(other.m_fillRow, -1);
    m_fillPayload = other.m_fillPayload;
    m_fillKind = other.m_fillKind;
    m_fillStride = other.m_fillStride;
    other.m_columns.clear();
    other.m_blocks.clear();
    other.m_texts.clear();
    other.m_others.clear();
    return *this;
}

RowSet::~RowSet() = default;

namespace {

// A block's bytes for `rows` rows of `width` values: eight of payload and
// one of kind per value.
size_t blockBytes(int rows, int width) { return size_t(rows) * size_t(width) * (sizeof(quint64) + 1); }

}  // namespace

// Makes a deep copy: each block is copied byte for byte, freed blocks stay null and
// m_releasedBelow is carried over, so the copy reads null wherever this set does.
RowSet RowSet::copy() const {
    RowSet out(m_columns);
    out.m_size = m_size;
    out.m_releasedBelow = m_releasedBelow;
    out.m_texts = m_texts;
    out.m_others = m_others;
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        std::unique_ptr<std::byte[]> block;
        if (m_blocks[b]) {
            const size_t bytes = blockBytes(blockRows(b), m_width);
            block.reset(new std::byte[bytes]);
            std::memcpy(block.get(), m_blocks[b].get(), bytes);
        }
        out.m_blocks.push_back(std::move(block));
    }
    // The copy's lookup tables are freed, so later texts set on the copy are added without looking
    // for an equal one.
    for (ColumnTexts& texts : out.m_texts) texts.stopLookingUp();
    return out;
}

RowSet::Place RowSet::placeOf(int row) {
    // Example: for row 50, 50 / 16 + 1 = 4 and its bit_width is 3, so the block is 2. Block 2
    // starts after 16 + 32 = 48 rows, so the offset is 2.
    if (row < kRowsInGrowingBlocks) {
        const size_t block = size_t(std::bit_width(unsigned(row / kFirstBlockRows + 1)) - 1);
        return {block, row - kFirstBlockRows * ((1 << block) - 1)};
    }
    // Past the growing blocks: row 1,500 lies 492 rows past row 1,008, so it is in block 6 at
    // offset 492.
    const int past = row - kRowsInGrowingBlocks;
    return {size_t(kGrowingBlocks + past / kMostBlockRows), past % kMostBlockRows};
}

int RowSet::blockRows(size_t block) {
    return block < size_t(kGrowingBlocks) ? kFirstBlockRows << block : kMostBlockRows;
}

std::unique_ptr<std::byte[]> RowSet::newBlock(size_t block) const {
    // Every value null (of kind Null, its payload 0).
    static_assert(Null == 0);
    // The trailing () value-initialises every byte to zero.
    return std::unique_ptr<std::byte[]>(new std::byte[blockBytes(blockRows(block), m_width)]());
}

RowSet::Slot RowSet::slot(int row, int column) const {
    // The row being filled answers from its cached pointers and skips placeOf. Each column is one
    // block's row count further along.
    if (row == m_fillRow)
        return {m_fillPayload + size_t(column) * m_fillStride, m_fillKind + size_t(column) * m_fillStride};
    // Rows given back in order, and rows in a freed block, have no slot. Callers treat an empty
    // Slot as null.
    if (row < m_releasedBelow) return {};
    const Place at = placeOf(row);
    std::byte* block = m_blocks[at.block].get();
    if (!block) return {};
    const size_t rows = size_t(blockRows(at.block));
    // Within a block, the payloads of every row of column 0 come first, then those of column 1,
    // and so on. The kind bytes follow all payloads in the same order, so a value's payload and
    // its kind share one index.
    const size_t index = size_t(column) * rows + size_t(at.offset);
    return {reinterpret_cast<quint64*>(block) + index,
            reinterpret_cast<quint8*>(block + rows * size_t(m_width) * sizeof(quint64)) + index};
}

int RowSet::appendRow() {
    // Rows are only added at the end, so the block needed is either an existing one or the one
    // just past the last.
    const Place at = placeOf(m_size);
    // A new block reads null throughout: so does each row appended to it.
    if (at.block == m_blocks.size()) m_blocks.push_back(newBlock(at.block));
    // The cache is cleared before asking slot, so that the new row's place is worked out from its
    // block.
    m_fillRow = -1;
    const Slot first = slot(m_size, 0);
    m_fillRow = m_size;
    m_fillPayload = first.payload;
    m_fillKind = first.kind;
    // From here on, setting values on this row skips placeOf.
    m_fillStride = size_t(blockRows(at.block));
    return m_size++;
}

RowSet RowSet::fromQuery(QSqlQuery& query) {
    // Column names come from the query's record, in field order.
    QSqlRecord rec = query.record();
    QStringList columns;
    for (int i = 0; i < rec.count(); ++i) columns << rec.fieldName(i);
    RowSet out(columns);
    while (query.next()) {
        const int r = out.appendRow();
        for (int i = 0; i < rec.count(); ++i) out.setValue(r, i, query.value(i));
    }
    // Reading is over: the text lookup tables are freed and the shared texts remain.
    out.readingDone();
    return out;
}

int RowSet::indexOf(const QString& column) const {
    // Names match regardless of case. The first match wins, and -1 means the column is missing.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int RowSet::require(const QString& column) const {
    int i = indexOf(column);
    // A missing column stops the report with a message for the user instead of a logic error.
    if (i < 0) throw ReportError(QStringLiteral("Kolom %1 tidak ada pada data laporan.").arg(column));
    return i;
}

void RowSet::addRow(const QVariantList& values) {
    // Fewer values than columns are allowed; the remaining columns stay null, as every new row
    // starts.
    if (values.size() > m_width) throw std::logic_error("a report row holds a value no column names");
    const int r = appendRow();
    for (int i = 0; i < values.size(); ++i) setValue(r, i, values.at(i));
}

void RowSet::addRow(const RowValues& values) {
    if (values.size() > m_width) throw std::logic_error("a report row holds a value no column names");
    const int r = appendRow();
    for (int i = 0; i < values.size(); ++i) setValue(r, i, values.at(i));
}

RowValues RowSet::row(int i) const {
    // An index out of range gives a default RowValues, which reads invalid everywhere.
    if (i < 0 || i >= m_size) return {};
    return RowValues(this, i, m_width);
}

// An unknown name gives the index -1 and so an invalid QVariant.
QVariant RowSet::value(int row, const QString& column) const { return valueAt(row, indexOf(column)); }

QVariant RowSet::valueAt(int row, int column) const {
    if (row < 0 || row >= m_size || column < 0 || column >= m_width) return {};
    const Slot s = slot(row, column);
    // There is no slot for a row given back or for a freed block, and it reads as invalid.
    if (!s.kind) return {};
    switch (*s.kind) {
        // A null text comes back as a null QString rather than an invalid QVariant, so its type
        // survives.
        case NullText: return QVariant(QMetaType::fromType<QString>());
        case Text: return QVariant(m_texts[size_t(column)].at(quint32(*s.payload)));
        case Integer: return QVariant(qlonglong(std::bit_cast<qint64>(*s.payload)));
        case Number: return QVariant(std::bit_cast<double>(*s.payload));
        case Int: return QVariant(int(std::bit_cast<qint64>(*s.payload)));
        case Other: return m_others[size_t(*s.payload)];
        default: return {};
    }
}

// Numeric kinds are read straight from the payload without building a QVariant. Texts and other
// values are parsed through amountValue.
double RowSet::amountAt(int row, int column) const {
    if (row < 0 || row >= m_size || column < 0 || column >= m_width) return 0;
    const Slot s = slot(row, column);
    if (!s.kind) return 0;
    switch (*s.kind) {
        case Null:
        case NullText: return 0;
        case Integer:
        case Int: return double(std::bit_cast<qint64>(*s.payload));
        case Number: return std::bit_cast<double>(*s.payload);
        default: return amountValue(valueAt(row, column));
    }
}

// Only Text slots give a pointer. A null text, a number or a missing slot gives nullptr.
const QString* RowSet::textAt(int row, int column) const {
    if (row < 0 || row >= m_size || column < 0 || column >= m_width) return nullptr;
    const Slot s = slot(row, column);
    if (!s.kind || *s.kind != Text) return nullptr;
    return &m_texts[size_t(column)].at(quint32(*s.payload));
}

void RowSet::setSlot(int row, int column, Kind kind, quint64 payload) {
    if (column < 0 || column >= m_width) throw std::logic_error("a report value set in a column the rows lack");
    // A bad column is a program error and throws. A row outside the set, or one given back, is
    // skipped without a word.
    if (row < 0 || row >= m_size) return;
    const Slot s = slot(row, column);
    if (!s.kind) return;  // given back
    *s.payload = payload;
    *s.kind = kind;
}

void RowSet::setValue(int row, int column, const QVariant& value) {
    if (column < 0 || column >= m_width) throw std::logic_error("a report value set in a column the rows lack");
    const int type = value.typeId();
    // An invalid QVariant stores Null. A null QString stores NullText, so valueAt can return it
    // with its type.
    if (!value.isValid()) return setSlot(row, column, Null, 0);
    if (type == QMetaType::QString) {
        if (value.isNull()) return setSlot(row, column, NullText, 0);
        // The row is checked before add, so that a text for a row that cannot hold it never enters
        // the column's table.
        if (row < m_releasedBelow || row < 0 || row >= m_size) return;
        return setSlot(row, column, Text, m_texts[size_t(column)].add(*static_cast<const QString*>(value.constData())));
    }
    // Null doubles and integers, and every other type such as dates, fall through to be kept whole
    // in m_others.
    if (!value.isNull()) {
        if (type == QMetaType::Double)
            return setSlot(row, column, Number, std::bit_cast<quint64>(*static_cast<const double*>(value.constData())));
        if (type == QMetaType::LongLong)
            return setSlot(row, column, Integer,
                           std::bit_cast<quint64>(qint64(*static_cast<const qlonglong*>(value.constData()))));
        if (type == QMetaType::Int)
            return setSlot(row, column, Int,
                           std::bit_cast<quint64>(qint64(*static_cast<const int*>(value.constData()))));
    }
    if (row < 0 || row >= m_size) return;
    const Slot s = slot(row, column);
    if (!s.kind) return;
    // A slot that already holds another value reuses its m_others entry, so setting the same cell
    // again does not grow the list.
    if (*s.kind == Other) {
        m_others[size_t(*s.payload)] = value;
        return;
    }
    m_others.push_back(value);
    setSlot(row, column, Other, quint64(m_others.size() - 1));
}

void RowSet::copyValue(int row, int from, int to) {
    if (from < 0 || from >= m_width) throw std::logic_error("a report value read from a column the rows lack");
    if (to < 0 || to >= m_width) throw std::logic_error("a report value set in a column the rows lack");
    if (row < 0 || row >= m_size) return;
    // Example: a text that is index 3 of the source column would read as whatever index 3 is in
    // the target column.
    const Slot s = slot(row, from);
    if (!s.kind) return setSlot(row, to, Null, 0);
    // A text's or another value's index is its own column's: those are made again.
    if (*s.kind == Text || *s.kind == Other) return setValue(row, to, valueAt(row, from));
    // Null, NullText and numbers carry no index, so their kind and payload are copied as they are.
    setSlot(row, to, Kind(*s.kind), *s.payload);
}

void RowSet::setUtf8Text(int row, int column, const char* utf8, int bytes) {
    if (column < 0 || column >= m_width) throw std::logic_error("a report value set in a column the rows lack");
    // As in setValue, the row is checked before the bytes reach the column's table.
    if (row < m_releasedBelow || row < 0 || row >= m_size) return;
    setSlot(row, column, Text, m_texts[size_t(column)].fromUtf8(utf8, bytes));
}

void RowSet::setInteger(int row, int column, qlonglong value) {
    setSlot(row, column, Integer, std::bit_cast<quint64>(qint64(value)));
}

void RowSet::setNumber(int row, int column, double value) {
    setSlot(row, column, Number, std::bit_cast<quint64>(value));
}

void RowSet::setNullText(int row, int column) { setSlot(row, column, NullText, 0); }

void RowSet::readingDone() {
    for (ColumnTexts& texts : m_texts) texts.stopLookingUp();
}

QVariant cell(const RowValues& row, int column) { return row.value(column); }

const QVariant& cell(const QVariantList& row, int column) {
    static const QVariant none;
    // Out of range gives a reference to a static invalid QVariant, so the returned reference never
    // dangles.
    return column >= 0 && column < row.size() ? row.at(column) : none;
}

int RowSet::compareAt(int rowA, int rowB, int column) const {
    const Slot a = slot(rowA, column), b = slot(rowB, column);
    const Kind ka = a.kind ? Kind(*a.kind) : Null, kb = b.kind ? Kind(*b.kind) : Null;
    // Equal indexes mean the same shared text. Different indexes may still hold equal texts, for
    // instance after lookups stop, so textKeyCompare decides.
    if (ka == Text && kb == Text) {
        if (*a.payload == *b.payload) return 0;
        const ColumnTexts& texts = m_texts[size_t(column)];
        return textKeyCompare(texts.at(quint32(*a.payload)), texts.at(quint32(*b.payload)));
    }
    // A NaN compares equal to anything here, since neither < holds.
    if (ka == Number && kb == Number) {
        const double x = std::bit_cast<double>(*a.payload), y = std::bit_cast<double>(*b.payload);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Mixed kinds, integers, nulls and other values are compared by keyCompare on full QVariants.
    return keyCompare(valueAt(rowA, column), valueAt(rowB, column));
}

// Works like slot for column 0 but also returns the stride, so any column of the row is found at
// column times stride.
RowSet::Slot RowSet::rowStart(int row, size_t& stride) const {
    if (row == m_fillRow) {
        stride = m_fillStride;
        return {m_fillPayload, m_fillKind};
    }
    if (row < m_releasedBelow || row < 0 || row >= m_size) return {};
    const Place at = placeOf(row);
    std::byte* block = m_blocks[at.block].get();
    if (!block) return {};
    stride = size_t(blockRows(at.block));
    return {reinterpret_cast<quint64*>(block) + at.offset,
            reinterpret_cast<quint8*>(block + stride * size_t(m_width) * sizeof(quint64)) + at.offset};
}

int RowSet::compareRows(int rowA, int rowB, const std::vector<int>& columns) const {
    size_t strideA = 0, strideB = 0;
    const Slot a = rowStart(rowA, strideA), b = rowStart(rowB, strideB);
    for (int column : columns) {
        // The rows of one group mostly hold the very same values: the same
        // kind and payload (a text the same one of its column) are equal.
        if (a.kind && b.kind && column >= 0 && column < m_width) {
            const size_t c = size_t(column);
            // An equal kind and payload settle a column without building values: the same number
            // bits, the same text index or the same m_others entry.
            if (a.kind[c * strideA] == b.kind[c * strideB] && a.payload[c * strideA] == b.payload[c * strideB])
                continue;
        }
        if (const int c = compareAt(rowA, rowB, column); c != 0) return c;
    }
    return 0;
}

void RowSet::sortBy(const std::vector<int>& keyColumns) {
    if (keyColumns.empty() || m_size < 2) return;
    const auto compare = [&](int a, int b) { return compareRows(a, b, keyColumns); };
    // Most listings come in their groups' order already. The rows of one
    // document come together (its lines): the runs of equal keys are ordered
    // by their first rows, each run keeping its rows' order, which is what a
    // stable sort of the rows gives, in half the comparisons or fewer.
    std::vector<int> runs;  // the first row of each run
    bool sorted = true;
    runs.push_back(0);
    // One pass splits the rows into runs of equal keys and notes whether any row is greater than
    // the next. Keys A A B A give runs starting at rows 0, 2 and 3, and are not sorted.
    for (int r = 1; r < m_size; ++r) {
        const int c = compare(r - 1, r);
        if (c > 0) sorted = false;
        if (c != 0) runs.push_back(r);
    }
    // An already ordered listing returns here after size − 1 comparisons.
    if (sorted) return;
    // The first key read once per run: a text key (a document's number)
    // compares in place; runs it cannot tell apart compare on every key.
    // A key of plain ASCII is kept folded as textKeyCompare folds it, so
    // that two of them compare as their bytes.
    std::vector<const QString*> firstTexts(runs.size());
    struct Folded {
        quint32 at = 0;
        quint32 length = 0;
        bool ascii = false;
    };
    std::vector<Folded> folded(runs.size());
    std::string foldedBytes;
    // Each run's first key is folded once here, so that the sort compares bytes instead of folding
    // on every comparison.
    for (size_t i = 0; i < runs.size(); ++i) {
        const QString* text = firstTexts[i] = textAt(runs[i], keyColumns.front());
        if (!text) continue;
        const auto* chars = reinterpret_cast<const char16_t*>(text->constData());
        // A text with any non-ASCII character keeps only its pointer and is compared by
        // textKeyCompare.
        if (!std::all_of(chars, chars + text->size(), [](char16_t c) { return c < 0x80; })) continue;
        folded[i] = {quint32(foldedBytes.size()), quint32(text->size()), true};
        for (qsizetype c = 0; c < text->size(); ++c)
            foldedBytes.push_back(char(chars[c] >= u'A' && chars[c] <= u'Z' ? chars[c] + 32 : chars[c]));
    }
    std::vector<int> byRun(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) byRun[i] = int(i);
    // The sort is stable, so runs with equal keys keep their order. Ties on the first key fall to
    // compare, which checks all keys of the runs' first rows.
    std::stable_sort(byRun.begin(), byRun.end(), [&](int a, int b) {
        const Folded& fx = folded[size_t(a)];
        const Folded& fy = folded[size_t(b)];
        if (fx.ascii && fy.ascii) {
            const int c =
                std::memcmp(foldedBytes.data() + fx.at, foldedBytes.data() + fy.at, std::min(fx.length, fy.length));
            if (c != 0) return c < 0;
            // A folded prefix sorts first, as in textKeyCompare: "ab" comes before "ab1".
            if (fx.length != fy.length) return fx.length < fy.length;
        } else {
            const QString* x = firstTexts[size_t(a)];
            const QString* y = firstTexts[size_t(b)];
            if (x && y && x != y) {
                if (const int c = textKeyCompare(*x, *y); c != 0) return c < 0;
            }
        }
        return compare(runs[size_t(a)], runs[size_t(b)]) < 0;
    });
    std::vector<int> order;
    order.reserve(static_cast<size_t>(m_size));
    for (int i : byRun) {
        // Each run's rows are emitted in their original order, which makes the whole a stable sort
        // of the rows.
        const int end = size_t(i) + 1 < runs.size() ? runs[size_t(i) + 1] : m_size;
        for (int r = runs[size_t(i)]; r < end; ++r) order.push_back(r);
    }
    // These are freed before the values move, so at the peak only the order and one column's
    // values are held aside.
    runs = {};
    byRun = {};
    firstTexts = {};
    folded = {};
    foldedBytes = {};
    // Rows given back read null and are ordered as nulls: their blocks come
    // back first, holding nulls.
    m_fillRow = -1;
    // Freed blocks are rebuilt as nulls, so every row has a place to receive a value. Rows given
    // back compared as null above, and they now hold nulls wherever they end up.
    if (m_releasedBelow > 0) {
        for (size_t b = 0; b < m_blocks.size(); ++b)
            if (!m_blocks[b]) m_blocks[b] = newBlock(b);
        m_releasedBelow = 0;
    }
    if (m_width == 0) return;
    // Column by column, through one column's values aside: a year's rows are
    // never held twice while they are ordered.
    struct Base {
        quint64* payload;
        quint8* kind;
        size_t stride;  // the block's rows: from one column to the next
    };
    std::vector<Base> bases(static_cast<size_t>(m_size));
    for (int r = 0; r < m_size; ++r) {
        const Slot first = slot(r, 0);
        // Stores each row's column-0 place and its block's row count, so that any column is the
        // base plus column times stride.
        bases[size_t(r)] = {first.payload, first.kind, size_t(blockRows(placeOf(r).block))};
    }
    std::vector<quint64> payloads(static_cast<size_t>(m_size));
    std::vector<quint8> kinds(static_cast<size_t>(m_size));
    // Works one column at a time: the values are gathered in the new order, then written back row
    // by row. Texts and other values travel as indexes, which stay valid because they belong to a
    // column or to the whole set, not to a row.
    for (size_t c = 0; c < size_t(m_width); ++c) {
        for (size_t r = 0; r < size_t(m_size); ++r) {
            const Base& from = bases[size_t(order[r])];
            payloads[r] = from.payload[c * from.stride];
            kinds[r] = from.kind[c * from.stride];
        }
        for (size_t r = 0; r < size_t(m_size); ++r) {
            const Base& to = bases[r];
            to.payload[c * to.stride] = payloads[r];
            to.kind[c * to.stride] = kinds[r];
        }
    }
}

int RowSet::ensureColumn(const QString& column) { return ensureColumns({column}).front(); }

std::vector<int> RowSet::ensureColumns(const QStringList& columns) {
    std::vector<int> out;
    QStringList added;
    for (const QString& c : columns) {
        // Example: with columns nomor and total, asking for saldo, total, saldo answers 2, 1, 2
        // and adds one column.
        const int existing = indexOf(c);
        if (existing >= 0) {
            out.push_back(existing);
        } else if (added.contains(c, Qt::CaseInsensitive)) {
            out.push_back(static_cast<int>(m_columns.size() + added.indexOf(c)));
        } else {
            out.push_back(static_cast<int>(m_columns.size() + added.size()));
            added << c;
        }
    }
    if (added.isEmpty()) return out;
    // Each block widened in turn, the old one freed at once: the rows are
    // never held twice (a running balance added to a year's account card, say).
    const int oldWidth = m_width;
    m_width = oldWidth + int(added.size());
    // The fill pointers point into the blocks replaced below, so the cache is dropped.
    m_fillRow = -1;
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        // Blocks freed by rows given back stay freed.
        if (!m_blocks[b]) continue;
        const size_t rows = size_t(blockRows(b));
        std::unique_ptr<std::byte[]> wider = newBlock(b);
        const std::byte* old = m_blocks[b].get();
        // The old payloads are the first rows × oldWidth words, column after column, and they land
        // at the start of the wider block. The kind bytes move to where the wider block's kinds
        // begin. New columns stay zero, that is Null.
        std::memcpy(wider.get(), old, rows * size_t(oldWidth) * sizeof(quint64));
        std::memcpy(wider.get() + rows * size_t(m_width) * sizeof(quint64),
                    old + rows * size_t(oldWidth) * sizeof(quint64), rows * size_t(oldWidth));
        m_blocks[b] = std::move(wider);
    }
    m_columns << added;
    // New columns get empty text tables of their own.
    m_texts.resize(size_t(m_width));
    return out;
}

void RowSet::releaseRow(int row) {
    if (row < 0 || row >= m_size || row < m_releasedBelow) return;
    // The cached pointers would bypass the check in slot, so releasing the fill row drops them.
    if (row == m_fillRow) m_fillRow = -1;
    // Out of order, only the kinds are set to Null and the row's memory stays allocated.
    if (row != m_releasedBelow) {
        for (int c = 0; c < m_width; ++c)
            if (const Slot s = slot(row, c); s.kind) *s.kind = Null;
        return;
    }
    // In order: the row reads as null from now on (slot), and its values go
    // with their block, whole, when the block's last row goes.
    ++m_releasedBelow;
    const Place at = placeOf(row);
    // Example: giving back rows 0 to 15 in order frees block 0 at row 15, and reaching row 47
    // frees block 1.
    if (at.offset == blockRows(at.block) - 1) m_blocks[at.block].reset();
}

double amountValue(const QVariant& v) {
    // Null counts as 0. A value that does not convert to a number is parsed as a formatted amount,
    // and is 0 if that fails too.
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : parseStandard(v.toString()).value_or(0);
}

double addRunningSum(RowSet& rows, const QString& column, const QStringList& add, const QStringList& subtract,
                     double opening) {
    std::vector<int> plus, minus;
    // Every source column is required before the target column is added, so a missing one throws
    // without widening the rows.
    for (const QString& c : add) plus.push_back(rows.require(c));
    for (const QString& c : subtract) minus.push_back(rows.require(c));
    const int target = rows.ensureColumn(column);
    // Added exactly, each amount to the sen: a balance carried down
    // thousands of lines ends on the sen the lines add up to.
    Money balance = Money::of(opening);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c : plus) balance += Money::of(rows.amountAt(r, c));
        for (int c : minus) balance -= Money::of(rows.amountAt(r, c));
        // Each row gets the balance after its own amounts: from an opening of 100, a row adding 50
        // and subtracting 20 stores 130.
        rows.setValue(r, target, balance.amount());
    }
    // With no rows, the target column is still added and the opening balance is returned.
    return balance.amount();
}

bool isNumericValue(const QVariant& v) {
    // Only numeric types count here; a string that holds a number does not.
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort: return true;
        default: return false;
    }
}

namespace {

bool isDate(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

template <typename T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int textKeyCompare(const QString& x, const QString& y) {
    // Rows of one group mostly carry the very same key, often the very same
    // copy of it (texts read are shared).
    if ((x.constData() == y.constData() && x.size() == y.size()) || x == y) return 0;
    // Codes are plain letters and digits: folded by hand, as Qt folds them.
    const qsizetype common = std::min(x.size(), y.size());
    const char16_t* xs = reinterpret_cast<const char16_t*>(x.constData());
    const char16_t* ys = reinterpret_cast<const char16_t*>(y.constData());
    qsizetype i = 0;
    // Example: "ab" against "AB1" matches on two folded characters and then runs out of common
    // length, so the shorter sorts first. "B" against "a" folds to b and a, so "B" sorts after.
    for (; i < common && xs[i] < 0x80 && ys[i] < 0x80; ++i) {
        const char16_t fa = xs[i] >= u'A' && xs[i] <= u'Z' ? char16_t(xs[i] + 32) : xs[i];
        const char16_t fb = ys[i] >= u'A' && ys[i] <= u'Z' ? char16_t(ys[i] + 32) : ys[i];
        if (fa != fb) return fa < fb ? -1 : 1;
    }
    if (i == common) return threeWay(x.size(), y.size());
    // A non-ASCII character before any difference hands the whole comparison to Qt's
    // case-insensitive compare; the ASCII prefix up to that point was equal.
    const int c = x.compare(y, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int keyCompare(const QVariant& a, const QVariant& b) {
    const int typeA = a.typeId(), typeB = b.typeId();
    // A document's amounts, keys of its group beside its number.
    if (typeA == QMetaType::Double && typeB == QMetaType::Double)
        return threeWay(*static_cast<const double*>(a.constData()), *static_cast<const double*>(b.constData()));
    // Codes and numbers read as text are most keys: compared in place.
    if (typeA == QMetaType::QString && typeB == QMetaType::QString && !a.isNull() && !b.isNull()) {
        const QString& x = *static_cast<const QString*>(a.constData());
        const QString& y = *static_cast<const QString*>(b.constData());
        return textKeyCompare(x, y);
    }
    bool an = a.isNull(), bn = b.isNull();
    // Past the fast paths, a null sorts before any non-null value, and two nulls are equal.
    if (an || bn) return an && bn ? 0 : (an ? -1 : 1);
    // Numbers of different types compare as doubles, so an int 3 and a double 3.0 are equal.
    if (isNumericValue(a) && isNumericValue(b)) return threeWay(a.toDouble(), b.toDouble());
    if (isDate(a) && isDate(b)) return threeWay(a.toDateTime(), b.toDateTime());
    // ISO date texts compare correctly as text; codes compare without case.
    int c = a.toString().compare(b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// Rows [begin, end) of one level are cut wherever a row's keys differ from the first row of the
// current group, so they must already be sorted by these keys. Each group is split again by the
// next level, and groups of the last level have no children.
std::vector<GroupNode> split(const RowSet& rows, int begin, int end, const std::vector<std::vector<int>>& levels,
                             size_t level) {
    std::vector<GroupNode> out;
    if (level >= levels.size()) return out;
    const std::vector<int>& keys = levels[level];
    int start = begin;
    // Reaching i == end closes the last group. An empty range yields no groups.
    for (int i = begin + 1; i <= end; ++i) {
        bool boundary = i == end;
        if (!boundary) boundary = rows.compareRows(i, start, keys) != 0;
        if (boundary) {
            GroupNode node{start, i, split(rows, start, i, levels, level + 1)};
            out.push_back(std::move(node));
            start = i;
        }
    }
    return out;
}

}  // namespace

// Every key of every level is required before sorting; a missing one throws ReportError.
std::vector<GroupNode> groupRows(RowSet& rows, const std::vector<QStringList>& levels) {
    std::vector<std::vector<int>> indexes;
    std::vector<int> all;
    for (const QStringList& keys : levels) {
        std::vector<int> idx;
        for (const QString& k : keys) idx.push_back(rows.require(k));
        all.insert(all.end(), idx.begin(), idx.end());
        indexes.push_back(std::move(idx));
    }
    // Sorting by all levels' keys in order keeps each group's rows together at every level. The
    // rows are reordered in place.
    rows.sortBy(all);
    // With no rows there are no groups.
    if (rows.empty()) return {};
    return split(rows, 0, rows.size(), indexes, 0);
}

}  // namespace bx::report
