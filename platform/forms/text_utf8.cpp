#include "platform/forms/text_utf8.h"

namespace forms {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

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

}  // namespace forms
