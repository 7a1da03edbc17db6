// SharedText: making, sharing and letting go of the counted blocks of texts.
#include "utils/shared_text.h"

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

SharedText::SharedText(std::string_view text) {
    if (text.empty()) {
        return;
    }
    if (text.size() > std::numeric_limits<std::uint32_t>::max() - sizeof(Block)) {
        throw std::length_error("text too long");
    }
    void* memory = ::operator new(sizeof(Block) + text.size());
    block = new (memory) Block{1, static_cast<std::uint32_t>(text.size())};
    std::memcpy(block + 1, text.data(), text.size());
}

SharedText& SharedText::operator=(const SharedText& other) noexcept {
    if (this != &other) {
        other.Hold();  // first: the other may be the last holder but one of this block
        Release();
        block = other.block;
    }
    return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept {
    if (this != &other) {
        Release();
        block = other.block;
        other.block = nullptr;
    }
    return *this;
}

void SharedText::Release() noexcept {
    if (block != nullptr && --block->holders == 0) {
        block->~Block();
        ::operator delete(block);
    }
}
