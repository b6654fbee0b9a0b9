// What the clerk is told when a key's lines cannot go to SALE.NEW.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/files/data_directory.h"

// "The sale file SALE.NEW could not be written (SALE.NEW: a folder stands at
// its name)....Item not rung up": what stands in the file's way where the
// disk shows something, then what the key did not do (nothing after the
// dots when `not_done` is empty).
// `error`: why the write failed, where the writer knows ("the disk is full");
// else an open that the till's user is refused is told so ("permission denied").
std::string SaleFileNotWritten(const files::DataDirectory& data, std::string_view not_done,
                               const std::error_code& error = {});

// Whether `file` is a regular file holding bytes that do not read as whole
// sale lines, as a close reads it back: no line is written after them ("SALE.NEW: a file the till
// cannot read as a sale stands at its name").
bool SaleFileUnreadable(const std::filesystem::path& file);
