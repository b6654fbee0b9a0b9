/*
 * Hashes the bytes with 64-bit FNV-1a, one xor then one multiply per byte, and returns sixteen
 * zero-padded lowercase hex digits.
 */
#include "platform/basic/fingerprint.h"

#include <cstdint>
#include <cstdio>

namespace basic {

std::string Fingerprint(std::string_view content) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char byte : content) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace basic
