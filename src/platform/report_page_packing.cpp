// Packed pages and the pool their items come from: a complete page of a long
// report is kept as bytes (each item's head only where it differs from an
// item a few before it, its text as Latin-1 or UTF-16) and unpacked when it
// is shown, printed or dumped.
#include "platform/report_pages.h"

#include <cstring>

namespace bx::report {

ItemPool::~ItemPool() = default;

void* ItemPool::do_allocate(std::size_t bytes, std::size_t alignment) {
    // 64 KiB a slab: a thousand items, and a size the heap gives from the
    // room a report's rows leave as they are given back.
    constexpr std::size_t kSlabBytes = 64 * 1024;
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) throw std::bad_alloc();
    for (FreeList& list : m_free)
        if (list.bytes == bytes && !list.blocks.empty()) {
            void* out = list.blocks.back();
            list.blocks.pop_back();
            return out;
        }
    // Every block at the largest alignment, so a block given back serves
    // any later request of its size.
    constexpr std::size_t kAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    std::size_t at = (m_used + kAlign - 1) / kAlign * kAlign;
    if (m_slabs.empty() || at + bytes > kSlabBytes) {
        if (bytes > kSlabBytes) {
            // Larger than a slab (never an item block): a slab of its own,
            // kept before the last one so that slab goes on being filled.
            auto own = std::unique_ptr<std::byte[]>(new std::byte[bytes]);
            void* out = own.get();
            m_slabs.insert(m_slabs.empty() ? m_slabs.end() : m_slabs.end() - 1, std::move(own));
            if (m_slabs.size() == 1) m_used = kSlabBytes;  // nothing more goes into it
            return out;
        }
        // Not zeroed: a slab's memory is touched as its items are made.
        m_slabs.push_back(std::unique_ptr<std::byte[]>(new std::byte[kSlabBytes]));
        at = 0;
    }
    m_used = at + bytes;
    return m_slabs.back().get() + at;
}

void ItemPool::do_deallocate(void* p, std::size_t bytes, std::size_t) {
    for (FreeList& list : m_free)
        if (list.bytes == bytes) {
            list.blocks.push_back(p);
            return;
        }
    m_free.push_back({bytes, {p}});
}

namespace {

// How a packed item's text is kept: the low two bits of its tag.
enum class PackedText : std::uint8_t { Null, Latin1, Utf16, Aside };
// An item's place, size, kind, alignment and font: its leading bytes, as they are.
constexpr std::size_t kItemHead = offsetof(PageItem, text);
static_assert(kItemHead == 16, "a packed item keeps its 16 leading bytes");
// Of those, y (bytes 4-7) changes from row to row; x, w, the height and the
// font word (bytes 0-3 and 8-15) repeat from column to column of every row.
constexpr std::size_t kYAt = offsetof(PageItem, y);
static_assert(kYAt == 4 && sizeof(float) == 4, "y sits between x and w");
constexpr std::uint8_t kTextBits = 0x03;
constexpr std::uint8_t kYGiven = 0x04;  // else the item before's y
constexpr int kBackShift = 3;           // the rest as of the item that many back; 0: given
constexpr int kMostBack = 0xff >> kBackShift;

template <typename T>
void putBytes(std::vector<std::byte>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const std::byte*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

template <typename T>
T takeBytes(const std::byte*& at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

// A count in as few bytes as it needs, seven bits a byte.
void putCount(std::vector<std::byte>& out, std::uint32_t count) {
    while (count >= 0x80) {
        out.push_back(static_cast<std::byte>((count & 0x7f) | 0x80));
        count >>= 7;
    }
    out.push_back(static_cast<std::byte>(count));
}

std::uint32_t takeCount(const std::byte*& at) {
    std::uint32_t count = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = std::to_integer<std::uint32_t>(*at++);
        count |= (byte & 0x7f) << shift;
        if (byte < 0x80) return count;
    }
}

const std::byte* headOf(const PageItem& item) { return reinterpret_cast<const std::byte*>(&item); }

bool sameBesidesY(const PageItem& a, const PageItem& b) {
    return std::memcmp(headOf(a), headOf(b), kYAt) == 0 &&
           std::memcmp(headOf(a) + kYAt + 4, headOf(b) + kYAt + 4, kItemHead - kYAt - 4) == 0;
}

}  // namespace

void Page::pack(const std::vector<int>& keepAside) {
    if (items.empty() || isPacked()) return;
    // Reused from page to page: a page is packed into it, then copied out at its size.
    static thread_local std::vector<std::byte> buffer;
    buffer.clear();
    putBytes(buffer, static_cast<std::uint32_t>(items.size()));
    // Each item: a tag (how its text is kept, whether its y is given, which
    // item before it has the same x, w, height and font), then what is given
    // of its head, then its text's length and characters (Latin-1 when it
    // fits, else UTF-16). A listing's item takes its tag, a byte of length
    // and its characters.
    size_t nextAside = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const PageItem& item = items[i];
        PackedText text = PackedText::Null;
        bool latin1 = true;
        if (nextAside < keepAside.size() && keepAside[nextAside] == int(i)) {
            text = PackedText::Aside;
            aside.push_back(item.text);
            ++nextAside;
        } else if (!item.text.isNull()) {
            const auto* chars = reinterpret_cast<const char16_t*>(item.text.constData());
            latin1 = std::all_of(chars, chars + item.text.size(), [](char16_t c) { return c < 0x100; });
            text = latin1 ? PackedText::Latin1 : PackedText::Utf16;
        }
        const bool yGiven = i == 0 || std::memcmp(headOf(item) + kYAt, headOf(items[i - 1]) + kYAt, 4) != 0;
        int back = 0;
        for (int d = 1; d <= kMostBack && size_t(d) <= i; ++d)
            if (sameBesidesY(item, items[i - size_t(d)])) {
                back = d;
                break;
            }
        buffer.push_back(static_cast<std::byte>(std::uint8_t(text) | (yGiven ? kYGiven : 0) | (back << kBackShift)));
        if (yGiven) buffer.insert(buffer.end(), headOf(item) + kYAt, headOf(item) + kYAt + 4);
        if (back == 0) {
            buffer.insert(buffer.end(), headOf(item), headOf(item) + kYAt);
            buffer.insert(buffer.end(), headOf(item) + kYAt + 4, headOf(item) + kItemHead);
        }
        if (text != PackedText::Latin1 && text != PackedText::Utf16) continue;
        const qsizetype length = item.text.size();
        const auto* chars = reinterpret_cast<const char16_t*>(item.text.constData());
        putCount(buffer, static_cast<std::uint32_t>(length));
        if (latin1) {
            for (qsizetype c = 0; c < length; ++c) buffer.push_back(static_cast<std::byte>(chars[c]));
        } else {
            const auto* bytes = reinterpret_cast<const std::byte*>(chars);
            buffer.insert(buffer.end(), bytes, bytes + length * qsizetype(sizeof(char16_t)));
        }
    }
    packed.assign(buffer.begin(), buffer.end());
    // The items' blocks go back to the pool for the next pages.
    items = std::pmr::deque<PageItem>(items.get_allocator());
}

void Page::unpack() {
    if (!isPacked()) return;
    const std::byte* at = packed.data();
    const auto count = takeBytes<std::uint32_t>(at);
    size_t nextAside = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto tag = std::to_integer<std::uint8_t>(*at++);
        const int back = tag >> kBackShift;
        PageItem& item = items.emplace_back();
        auto* head = reinterpret_cast<std::byte*>(&item);
        if (back > 0) std::memcpy(head, headOf(items[i - size_t(back)]), kItemHead);
        if (tag & kYGiven) {
            std::memcpy(head + kYAt, at, 4);
            at += 4;
        } else {
            std::memcpy(head + kYAt, headOf(items[i - 1]) + kYAt, 4);
        }
        if (back == 0) {
            std::memcpy(head, at, kYAt);
            at += kYAt;
            std::memcpy(head + kYAt + 4, at, kItemHead - kYAt - 4);
            at += kItemHead - kYAt - 4;
        }
        switch (PackedText(tag & kTextBits)) {
            case PackedText::Null: break;
            case PackedText::Aside: item.text = aside[nextAside++]; break;
            case PackedText::Latin1: {
                const auto length = takeCount(at);
                item.text = QString::fromLatin1(reinterpret_cast<const char*>(at), qsizetype(length));
                at += length;
                break;
            }
            case PackedText::Utf16: {
                const auto length = takeCount(at);
                QString text(qsizetype(length), Qt::Uninitialized);
                std::memcpy(text.data(), at, length * sizeof(char16_t));
                item.text = std::move(text);
                at += length * sizeof(char16_t);
                break;
            }
        }
    }
    packed = {};
    aside = {};
}

}  // namespace bx::report
