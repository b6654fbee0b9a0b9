// Where bytes appended at a known place of a file stand after a crash: a
// power cut can leave them whole, torn (a part of them, or zeros where
// blocks never reached the disk), or not there at all.
#pragma once

#include <string_view>

namespace files {

enum class AppendState {
  kWhole,    // the whole of them is there
  kTorn,     // a part of them, or zeros in their place: cut back there and write them again
  kMissing,  // nothing of them: the file ends there, or holds other bytes
};

// `after`: the file's bytes from where `bytes` were appended to its end.
// Zeros past the bytes' length belong to the tear too: the file grew by a
// whole block whose bytes never reached the disk.
AppendState StateOfAppend(std::string_view after, std::string_view bytes);

}  // namespace files
