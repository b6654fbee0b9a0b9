// Taking back the last line of a sale file.
#pragma once

#include <filesystem>
#include <string_view>

// Takes the last line off the sale file when it is the information line
// (code "-1") `description`; the lines before it stay byte for byte. A file
// left without a line is removed. The file is replaced whole, so a crash
// leaves the old or the new file. True when the line was taken off.
[[nodiscard]] bool DropLastInformationLine(const std::filesystem::path& path, std::string_view description);
