// FNV-1a 64, the masked save digest and the content digest.
#include "frontend/records/digest.h"

#include <fstream>

namespace {

// Turns texts into 16-digit digests that can be compared between plays and platforms.
// SaveTextDigest and ContentDigest each feed one running Fnv1a64 state piece by piece, through the
// CR filter where line ends may differ, and read it out with Hex. The split into pieces does not
// alter the result, but their order does.
constexpr std::uint64_t kPrime = 0x100000001b3ULL;
constexpr std::string_view kDateOpen = "<Date>";
constexpr std::string_view kDateClose = "</Date>";

// Adds text with every CR that stands before an LF left out.
void AddWithoutCarriageReturns(Fnv1a64& digest, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t cr = text.find('\r'); cr != std::string_view::npos;
         cr = text.find('\r', cr + 1)) {
        if (cr + 1 < text.size() && text[cr + 1] == '\n') {
            digest.Add(text.substr(start, cr - start));
            // The LF opens the next piece: "a\r\nb" is fed as "a", then "\nb". A CR without an LF
            // after it stays in.
            start = cr + 1;
        }
    }
    digest.Add(text.substr(start));
}

}  // namespace

void Fnv1a64::Add(std::string_view bytes) {
    for (const char c : bytes) {
        // Without the cast, bytes from 0x80 up would sign-extend where char is signed and change
        // the digest there.
        state ^= static_cast<unsigned char>(c);
        state *= kPrime;
    }
}

std::string Fnv1a64::Hex() const {
    static const char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    std::uint64_t value = state;
    for (int i = 15; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xf];
        value >>= 4;
    }
    return text;
}

std::string SaveTextDigest(std::string_view saveText) {
    Fnv1a64 digest;
    std::size_t start = 0;
    for (std::size_t open = saveText.find(kDateOpen); open != std::string_view::npos;
         open = saveText.find(kDateOpen, start)) {
        const std::size_t dateStart = open + kDateOpen.size();
        const std::size_t close = saveText.find(kDateClose, dateStart);
        if (close == std::string_view::npos) {
            // A date that never closes is not masked; the rest is digested as it stands.
            break;
        }
        // The tags themselves count: "x<Date>12</Date>y" feeds "x<Date>", then "</Date>y".
        AddWithoutCarriageReturns(digest, saveText.substr(start, dateStart - start));
        start = close;
    }
    AddWithoutCarriageReturns(digest, saveText.substr(start));
    return digest.Hex();
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) {
        return false;
    }
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), size);
    // Keeps only the bytes really read, should the read come up short.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

std::string ContentDigest(const std::filesystem::path& cfgFolder) {
    Fnv1a64 digest;
    for (const char* name : kContentFiles) {
        std::string text;
        digest.Add(name);
        // The length is given because a view made from "\0" alone would be empty. The zero byte
        // parts name from text.
        digest.Add(std::string_view("\0", 1));
        if (ReadWholeFile(cfgFolder / name, text)) {
            AddWithoutCarriageReturns(digest, text);
        } else {
            // Sets a missing file apart from an empty one, which adds nothing here.
            digest.Add("(missing)");
        }
        digest.Add(std::string_view("\0", 1));
    }
    return digest.Hex();
}

bool IsDigestText(std::string_view text) {
    if (text.size() != 16) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}
