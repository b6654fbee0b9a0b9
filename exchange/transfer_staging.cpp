#include "exchange/transfer_staging.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "common/media_tables.h"
#include "common/quoted_field.h"
#include "platform/db/recordset.h"
#include "platform/files/append_state.h"
#include "platform/files/directories.h"
#include "platform/files/own_files.h"
#include "platform/files/plain_file_name.h"
#include "platform/files/text_file.h"

namespace {


// The staged file's size now; 0 when it is not there.
double FileSize(const std::filesystem::path& file) {
  return static_cast<double>(files::OwnFileSize(file).value_or(0));
}

void RecordStagedAt(db::Recordset& queue, double size) {
  queue.Edit();
  queue.SetField("staged_at", size);
  queue.Update();
}

// Appends the current queue row's line unless a run cut short after the
// append already put it there whole (from staged_at). A line a power cut
// tore, or left as zeros, is cut off and written again whole; a file that
// ends before staged_at (delivered since) or holds other lines there gets
// the line at its end.
StagingResult StageRow(const files::DataDirectory& data, db::Recordset& queue) {
  const int till_number = queue.Field("till").ToLong();
  const std::string file_name = queue.Field("file_name").ToString();
  const std::string line = queue.Field("record_line").ToString();
  const std::filesystem::path folder = StagingFolder(data, till_number);
  std::error_code error;
  if (!files::EnsureDirectory(folder, &error)) return {false, folder.string() + ": " + error.message()};
  const std::optional<std::filesystem::path> resolved = files::ResolvePlainFileName(folder, file_name);
  if (!resolved) return {false, folder.string() + ": no staged file may be named " + file_name};
  const std::filesystem::path& file = *resolved;
  const double size = FileSize(file);
  const double staged_at = queue.Field("staged_at").ToDouble();
  files::AppendState state = files::AppendState::kMissing;
  if (staged_at >= 0 && staged_at < size) {
    // To the end: a power cut may have left more zeros than the line is long.
    const std::optional<std::string> after = files::ReadFrom(file, static_cast<std::uintmax_t>(staged_at));
    if (!after) return {false, file.string() + " cannot be read"};
    state = files::StateOfAppend(*after, line + "\r\n");
  }
  if (state == files::AppendState::kWhole) return {};
  if (state == files::AppendState::kTorn) {
    if (!files::CutFileBack(file, static_cast<std::uintmax_t>(staged_at), &error)) {
      return {false, file.string() + ": " + error.message()};
    }
  } else if (staged_at != size) {
    RecordStagedAt(queue, size);
  }
  if (!files::AppendLine(file, line, &error)) return {false, file.string() + ": " + error.message()};
  return {};
}

}  // namespace

std::string TransferText(std::string_view text) {
  std::string clean = CleanQuotedFieldText(text);
  std::replace(clean.begin(), clean.end(), ',', ' ');
  return clean;
}

std::string TransferLine(const std::vector<std::string>& values) {
  std::string line;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line += ',';
    line += values[i];
  }
  return line;
}

std::vector<int> ActiveTills(db::Database& media) {
  std::vector<int> tills;
  db::Recordset irc = media.OpenRecordset(kIrcTable);
  // Row k stands for POS k; row 1 is the master itself.
  for (int k = 1; k <= kLastTill && !irc.Eof(); ++k, irc.MoveNext()) {
    if (k >= kFirstOtherTill && irc.Field("active").ToString() == "True") tills.push_back(k);
  }
  return tills;
}

std::filesystem::path StagingFolder(const files::DataDirectory& data, int till_number) {
  return data.Resolve("C:\\VELDO\\NEW\\POS" + std::to_string(till_number));
}

void QueueTransferRecord(db::Database& media, std::string_view file_name, std::string_view record_line) {
  if (!files::IsPlainFileName(file_name)) throw std::invalid_argument("not a transfer file name");
  if (record_line.find_first_of("\r\n") != std::string_view::npos) {
    throw std::invalid_argument("a transfer record is one line");
  }
  db::Recordset queue = media.OpenRecordset(kTransferQueueTable);
  for (int till_number : ActiveTills(media)) {
    queue.AddNew();
    queue.SetField("till", static_cast<std::int16_t>(till_number));
    queue.SetField("file_name", std::string(file_name));
    queue.SetField("record_line", std::string(record_line));
    queue.Update();
  }
}

StagingResult StageQueuedTransfers(const files::DataDirectory& data, db::Database& media) {
  db::Recordset queue = media.OpenRecordset(kTransferQueueTable);
  while (!queue.Eof()) {
    const StagingResult result = StageRow(data, queue);
    if (!result.ok) return result;
    queue.Delete();
    queue.MoveNext();
  }
  return {};
}
