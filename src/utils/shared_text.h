// SharedText: a text that never changes in place, one pointer wide, whose copies share one block.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

// Game objects carry a description and a qualifier each, nearly always the same few texts (those
// of a template, "None", nothing at all): as std::string they were 64 bytes of every object.
// Here an empty text holds no block, and copies of one text share its block (counted, on the
// one thread the library runs on). Assigning a new text replaces the block; no holder's text is
// ever changed under it.
class SharedText {
public:
    SharedText() = default;
    SharedText(std::string_view text);  // NOLINT(google-explicit-constructor): a text stands in
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}  // NOLINT
    SharedText(const char* text) : SharedText(std::string_view(text)) {}         // NOLINT
    SharedText(const SharedText& other) noexcept : block(other.block) { Hold(); }
    SharedText(SharedText&& other) noexcept : block(other.block) { other.block = nullptr; }
    SharedText& operator=(const SharedText& other) noexcept;
    SharedText& operator=(SharedText&& other) noexcept;
    ~SharedText() { Release(); }

    std::string_view view() const {
        return block == nullptr ? std::string_view() : std::string_view(Chars(), block->size);
    }
    operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
    operator std::string() const { return std::string(view()); }  // NOLINT
    std::string str() const { return std::string(view()); }
    bool empty() const { return block == nullptr; }
    std::size_t size() const { return block == nullptr ? 0 : block->size; }
    void clear() {
        Release();
        block = nullptr;
    }
    // Whether two texts share one block (equal texts made apart do not).
    bool SharesWith(const SharedText& other) const { return block == other.block; }
    // The heap the block takes, for measuring; a shared block counts for each holder.
    std::size_t HeapBytes() const { return block == nullptr ? 0 : sizeof(Block) + block->size; }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.block == b.block || a.view() == b.view();
    }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text) {
        return out << text.view();
    }

private:
    // The count of holders and the length, the characters right behind.
    struct Block {
        std::uint32_t holders;
        std::uint32_t size;
    };
    const char* Chars() const { return reinterpret_cast<const char*>(block + 1); }
    void Hold() const {
        if (block != nullptr) {
            ++block->holders;
        }
    }
    void Release() noexcept;

    Block* block = nullptr;
};

inline std::string operator+(const SharedText& a, const std::string& b) {
    std::string text(a.view());
    return text += b;
}

inline std::string operator+(const SharedText& a, const char* b) {
    std::string text(a.view());
    return text += b;
}

inline std::string operator+(const std::string& a, const SharedText& b) {
    std::string text(a);
    return text += b.view();
}

inline std::string& operator+=(std::string& out, const SharedText& text) {
    return out += text.view();
}
