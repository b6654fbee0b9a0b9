// Text in files is UTF-8; files made elsewhere may hold Windows-1252, and raw
// printer streams carry Windows-1252 bytes.
#pragma once

#include <string>
#include <string_view>

namespace files {

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081 and so on, as Windows maps them,
// so they come back unchanged through EncodeWindows1252.
std::string Windows1252ToUtf8(std::string_view bytes);

// One line of a file made elsewhere: kept as it is when it is valid UTF-8,
// else taken as Windows-1252 ("caf\xE9" -> "café").
std::string DecodeTextLine(std::string_view bytes);
// The same without a copy of a line that is valid UTF-8: `bytes` itself, or
// the conversion, kept in `converted`, for a reader that only looks at it.
std::string_view DecodeTextLine(std::string_view bytes, std::string& converted);

// UTF-8 text as Windows-1252 bytes for raw printer streams. A character the
// code page lacks becomes '?'. A byte that is not part of valid UTF-8 is taken
// to be Windows-1252 already and passes unchanged.
std::string EncodeWindows1252(std::string_view utf8);

}  // namespace files
