/*
 * Classifies the file's bytes found where an append began: the whole bytes, a torn part of them,
 * or none of them.
 */
#include "platform/files/append_state.h"

namespace files {

AppendState StateOfAppend(std::string_view after, std::string_view bytes) {
  if (after.empty()) return AppendState::kMissing;
  if (after.substr(0, bytes.size()) == bytes) return AppendState::kWhole;
  // Bytes "ABC" with after "A\0\0\0" give kTorn, since each position is a match or a zero; "AX"
  // gives kMissing.
  for (std::size_t i = 0; i < after.size(); ++i) {
    const bool torn_here = after[i] == '\0' || (i < bytes.size() && after[i] == bytes[i]);
    if (!torn_here) return AppendState::kMissing;
  }
  return AppendState::kTorn;
}

}  // namespace files
