#include "platform/basic/text_compare.h"

#include "platform/basic/utf8.h"

namespace basic {
namespace {

// Latin-1 keeps its upper-case letters 32 below the lower-case ones, except
// for the multiplication and division signs (0xD7, 0xF7) between them.
char32_t ToLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

// Only letters that change are written anew; every other character keeps
// its bytes, so a text read from an old Windows-1252 file (bytes that are
// not valid UTF-8) comes back unchanged rather than re-encoded.
template <typename Change>
std::string ChangeCase(std::string_view text, Change change) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Plain ASCII, nearly every field name and key, without decoding.
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            const char32_t changed = change(static_cast<char32_t>(text[pos]));
            if (changed < 0x80) {
                out.push_back(static_cast<char>(changed));
                ++pos;
                continue;
            }
        }
        const std::size_t start = pos;
        const char32_t c = NextCodePoint(text, pos);
        const bool undecoded = pos - start == 1 && c >= 0x80;
        const char32_t changed = change(c);
        if (undecoded || changed == c) {
            out.append(text.substr(start, pos - start));
        } else {
            out += EncodeUtf8(changed);
        }
    }
    return out;
}

// An ASCII byte is a whole character, lower-cased by one addition; every
// other character decodes to 0x80 or above, so it sorts after each of them.
bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

}  // namespace

int CompareIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsAscii(a[i]) && IsAscii(b[j])) {
            const char ca = AsciiLower(a[i++]);
            const char cb = AsciiLower(b[j++]);
            if (ca != cb) return ca < cb ? -1 : 1;
            continue;
        }
        const char32_t ca = ToLower(NextCodePoint(a, i));
        const char32_t cb = ToLower(NextCodePoint(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return CompareIgnoringCase(a, b) == 0;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (j < prefix.size()) {
        if (i >= text.size()) return false;
        if (IsAscii(text[i]) && IsAscii(prefix[j])) {
            if (AsciiLower(text[i++]) != AsciiLower(prefix[j++])) return false;
            continue;
        }
        if (ToLower(NextCodePoint(text, i)) != ToLower(NextCodePoint(prefix, j))) return false;
    }
    return true;
}

std::uint64_t CaseFreeSortKey(std::string_view text) {
    std::uint64_t key = 0;
    bool beyond_ascii = false;
    for (std::size_t i = 0; i < 8; ++i) {
        std::uint8_t byte = 0;
        if (i < text.size()) {
            beyond_ascii = beyond_ascii || !IsAscii(text[i]);
            byte = beyond_ascii ? 0xFF : static_cast<std::uint8_t>(AsciiLower(text[i]));
        }
        key = (key << 8) | byte;
    }
    return key;
}

std::string UCase(std::string_view text) { return ChangeCase(text, ToUpper); }

std::string LCase(std::string_view text) { return ChangeCase(text, ToLower); }

}  // namespace basic
