// What tells one text from another without keeping it: 16 hex digits of a
// 64-bit FNV-1a hash. Not a secret: it only tells apart texts the program
// made itself.
#pragma once

#include <string>
#include <string_view>

namespace basic {

std::string Fingerprint(std::string_view content);

}  // namespace basic
