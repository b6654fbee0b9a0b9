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

}  // namespace

int CompareIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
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
        if (ToLower(NextCodePoint(text, i)) != ToLower(NextCodePoint(prefix, j))) return false;
    }
    return true;
}

std::string UCase(std::string_view text) { return ChangeCase(text, ToUpper); }

std::string LCase(std::string_view text) { return ChangeCase(text, ToLower); }

}  // namespace basic
