/*
 * Reads and writes STORAGE.LCL in the data root as one line per own-copy recall, holding three
 * comma-separated fields: name, host and parked. Format writes CRLF lines that Parse reads back.
 */
#include "tabs/own_copy_recalls.h"

#include "platform/basic/split.h"
#include "platform/basic/text_compare.h"
#include "platform/files/text_file.h"
#include "tabs/parked_sale_files.h"

std::filesystem::path OwnCopyRecallsPath(const files::DataDirectory& data) { return data.root() / "STORAGE.LCL"; }

std::vector<OwnCopyRecall> ParseOwnCopyRecalls(std::string_view text) {
  std::vector<OwnCopyRecall> recalls;
  for (const std::string& line : files::SplitLines(text)) {
    const std::vector<std::string_view> parts = basic::Split(line, ',');
    // Lines with the wrong field count, a name IsParkedSaleName rejects, or an empty host or
    // parked field are skipped without a report.
    if (parts.size() != 3 || !IsParkedSaleName(parts[0]) || parts[1].empty() || parts[2].empty()) continue;
    recalls.push_back({std::string(parts[0]), std::string(parts[1]), std::string(parts[2])});
  }
  return recalls;
}

std::string FormatOwnCopyRecalls(const std::vector<OwnCopyRecall>& recalls) {
  std::string text;
  for (const OwnCopyRecall& recall : recalls) text += recall.name + "," + recall.host + "," + recall.parked + "\r\n";
  return text;
}

bool SameOwnCopyRecall(const OwnCopyRecall& a, const OwnCopyRecall& b) {
  // Hosts compare without case; name and parked must match exactly.
  return a.name == b.name && basic::EqualsIgnoringCase(a.host, b.host) && a.parked == b.parked;
}
