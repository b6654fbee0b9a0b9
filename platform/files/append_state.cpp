#include "platform/files/append_state.h"

namespace files {

AppendState StateOfAppend(std::string_view after, std::string_view bytes) {
  if (after.empty()) return AppendState::kMissing;
  if (after.substr(0, bytes.size()) == bytes) return AppendState::kWhole;
  if (after.size() > bytes.size()) return AppendState::kMissing;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] != bytes[i] && after[i] != '\0') return AppendState::kMissing;
  }
  return AppendState::kTorn;
}

}  // namespace files
