// What stands in the way of one of the till's files, in the words its
// messages use: "JNL\5032026.TXT: a folder stands at its name". A name that
// is no regular file in a real folder is never written through (own_files.h),
// so the person at the till is told what is there to be put right.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace files {

// What the disk shows at `file`, or at its folder's name, that no write can
// pass: "a folder stands at its name", "a link or another entry that is no
// file stands at its name", "a link or a file stands at its folder's name".
// Nothing when the way is clear.
std::optional<std::string> EntryInTheWay(const std::filesystem::path& file);

// The words a message gives for `error`: "the disk is full" (also a user's
// quota), "permission denied", else the system's own.
std::string CauseWords(const std::error_code& error);

// "<name>: <what stands in its way>", `name` being the till's name of
// `file` ("SALE.NEW", "log\5032026.txt"); where the disk shows nothing in
// the way, CauseWords(error), and nothing without an error.
std::optional<std::string> WhatStandsInTheWay(std::string_view name, const std::filesystem::path& file,
                                              const std::error_code& error = {});

}  // namespace files
