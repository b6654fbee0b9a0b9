// The till's record of the last file of each name it took in from its IN
// folder: "<count>,<size>,<fingerprint>", kept beside it as IN\.<NAME>.taken.
// The count grows with every file taken in, so two files of the same bytes
// still leave two marks. The till writes the mark once it holds the file
// under its private name and before that copy goes; the master, finding
// neither IN\<NAME> nor the till's private copy after a crash, compares the
// mark with the one it saw before its delivery to learn whether the till
// took that delivery in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// The mark's text as it stands; empty when there is none (or it cannot be read).
std::string ReadTakenMark(const std::filesystem::path& in_folder, std::string_view name);

// Records that the file `name` holding `content` is being taken in now.
[[nodiscard]] bool MarkTaken(const std::filesystem::path& in_folder, std::string_view name, std::string_view content,
                             std::error_code* error = nullptr);

// Whether mark `now` records a file of `size` bytes with `fingerprint` taken
// in after the mark was `before`.
bool TakenSince(std::string_view before, std::string_view now, std::int64_t size, std::string_view fingerprint);
