#include "platform/forms/text_utf8.h"

namespace forms {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

char32_t FoldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

}  // namespace

// A character begins at every byte that is not a continuation byte, so
// counting and offsets agree even on text that is not valid UTF-8.
int CharCount(std::string_view text) {
    int count = 0;
    for (unsigned char byte : text) {
        if (!IsContinuation(byte)) ++count;
    }
    return count;
}

std::size_t ByteOffset(std::string_view text, int index) {
    if (index <= 0) return 0;
    int seen = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (!IsContinuation(static_cast<unsigned char>(text[pos]))) {
            if (seen == index) return pos;
            ++seen;
        }
    }
    return text.size();
}

std::string CharSlice(std::string_view text, int start, int count) {
    const std::size_t from = ByteOffset(text, start);
    const std::size_t to = ByteOffset(text, start + (count < 0 ? 0 : count));
    return std::string(text.substr(from, to - from));
}

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t value = 0;
    if (byte < 0x80) {
        ++pos;
        return byte;
    } else if ((byte & 0xE0) == 0xC0) {
        length = 2;
        value = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
        length = 3;
        value = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
        length = 4;
        value = byte & 0x07;
    }
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return byte;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(next)) {
            ++pos;
            return byte;
        }
        value = (value << 6) | (next & 0x3F);
    }
    pos += length;
    return value;
}

std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = FoldCase(NextCodePoint(a, i));
        const char32_t cb = FoldCase(NextCodePoint(b, j));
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
        if (FoldCase(NextCodePoint(text, i)) != FoldCase(NextCodePoint(prefix, j))) return false;
    }
    return true;
}

}  // namespace forms
