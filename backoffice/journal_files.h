// The files the journal viewer lists and reprints: the day journals
// JNL\<JournalDayCode>.TXT and the receipt copies RECEIPT\<receipt number>.txt,
// both of SaleRecord lines.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sale_record.h"
#include "platform/files/data_directory.h"

enum class JournalMode { journal, receipt };

// The file a search key names: the key must be digits only (1 to 8 of them
// for a journal, 1 to 9 for a receipt), so it can only name a file of its own
// folder; the ".TXT" is matched without regard to case, as the receipt copies
// are written ".txt". Nothing when the key is not such, or there is no file.
std::optional<std::filesystem::path> FindJournalFile(const files::DataDirectory& data, JournalMode mode,
                                                     std::string_view key);

// One line of a journal: its record, or nothing for a line that does not
// read as a SaleRecord.
struct JournalLine {
  std::size_t line_number = 0;  // counted from 1, blank lines included
  std::optional<SaleRecord> record;
};

// The lines of a journal file, blank lines left out, in file order: the last
// `most` of them when the file holds more. Nothing when it cannot be read.
std::optional<std::vector<JournalLine>> ReadJournalLines(const std::filesystem::path& path,
                                                         std::size_t most = static_cast<std::size_t>(-1));

// The same lines handed to `take` one by one as they are read, for a reader
// that keeps only what it makes of them. False when the file cannot be read
// (then `take` has seen none).
bool ForEachJournalLine(const std::filesystem::path& path, std::size_t most,
                        const std::function<void(JournalLine& line)>& take);

// What a damaged line shows in the list and on paper.
std::string DamagedLineText(std::size_t line_number);
