/*
 * Records each delivery in the media database before it happens, and uses that record to complete
 * a delivery cut short. DeliverRecorded reads the staged file, commits a row with the temporary
 * name, size, fingerprint and the till's taken mark, publishes the content, deletes the staged
 * file and then drops the row. FinishCutShortDelivery must run before a new delivery of the same
 * file. It finds such a row, decides from the till's folder whether the content arrived, removes
 * the temporary file, trims the staged file when it did, and drops the row.
 */
#include "exchange/recorded_delivery.h"

#include <cstdint>
#include <optional>
#include <system_error>
#include <vector>

#include "common/media_tables.h"
#include "exchange/taken_marks.h"
#include "exchange/transfer_files.h"
#include "exchange/transfer_staging.h"
#include "platform/basic/fingerprint.h"
#include "platform/db/database.h"
#include "platform/files/plain_file_name.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_file.h"

namespace {

// One delivery row: the temporary file name on the till, the byte count and fingerprint of the
// content, and the taken mark read before publishing.
struct DeliveryRecord {
  std::string token;
  std::int64_t size = 0;
  std::string fingerprint;
  std::string till_mark;
};

// The till column is written as a 16-bit integer.
basic::Variant TillValue(int till_number) { return basic::Variant(static_cast<std::int16_t>(till_number)); }

std::optional<DeliveryRecord> RecordOf(db::Database& media, int till_number, std::string_view file_name) {
  // Scans every delivery row and matches in code, returning the first row with this till and file
  // name. Numbers come back as doubles and are cast back.
  for (const db::FieldRow row :
       media.ReadFields(kDeliveryTable, {"till", "file_name", "token", "size", "fingerprint", "till_mark"})) {
    if (static_cast<int>(row[0].ToDouble()) != till_number || row[1].ToString() != file_name) continue;
    return DeliveryRecord{row[2].ToString(), static_cast<std::int64_t>(row[3].ToDouble()), row[4].ToString(),
                          row[5].ToString()};
  }
  return std::nullopt;
}

// Committed on its own (one statement) before the file goes out.
void InsertRecord(db::Database& media, int till_number, std::string_view file_name, const DeliveryRecord& record) {
  // The size is stored as a double, which RecordOf casts back to an integer.
  media.Execute("INSERT INTO " + std::string(kDeliveryTable) +
                    " (till, file_name, token, size, fingerprint, till_mark) VALUES (?, ?, ?, ?, ?, ?)",
                {TillValue(till_number), basic::Variant(std::string(file_name)), basic::Variant(record.token),
                 basic::Variant(static_cast<double>(record.size)), basic::Variant(record.fingerprint),
                 basic::Variant(record.till_mark)});
}

void DropRecord(db::Database& media, int till_number, std::string_view file_name) {
  // Deletes every row for this till and file name.
  media.Execute("DELETE FROM " + std::string(kDeliveryTable) + " WHERE till = ? AND file_name = ?",
                {TillValue(till_number), basic::Variant(std::string(file_name))});
}

bool Holds(const std::filesystem::path& file, const DeliveryRecord& record) {
  const std::optional<std::string> content = files::ReadAll(file);
  // A missing or unreadable file holds nothing; a file holds the record only when both its size
  // and its fingerprint match.
  return content && static_cast<std::int64_t>(content->size()) == record.size &&
         basic::Fingerprint(*content) == record.fingerprint;
}

// Whether the recorded file reached the till: still waiting there, being
// taken in, or taken in since the record.
bool Delivered(const std::filesystem::path& intake, std::string_view file_name, const DeliveryRecord& record) {
  // Three places are checked in order: the file waiting under its name, the intake's private name,
  // then the taken mark.
  if (const std::optional<std::filesystem::path> waiting = PresentFile(intake, file_name)) {
    if (Holds(*waiting, record)) return true;
  }
  if (Holds(intake / ClaimedFileName(file_name), record)) return true;
  // Compares the till's current taken mark with the one recorded before publishing; TakenSince
  // decides whether the till has moved on to a file of this size and fingerprint.
  return TakenSince(record.till_mark, ReadTakenMark(intake, file_name), record.size, record.fingerprint);
}

// The staged file without the delivered bytes it starts with: gone, or
// holding only the lines staged since. A staged file that no longer starts
// with them (replaced meanwhile) is left as it is.
bool TrimStaged(const std::filesystem::path& staged, const DeliveryRecord& record, std::string& problem) {
  const std::optional<std::string> content = files::ReadAll(staged);
  // A missing staged file, or one shorter than the delivery, has nothing to trim and counts as
  // success.
  if (!content || static_cast<std::int64_t>(content->size()) < record.size) return true;
  const std::size_t delivered = static_cast<std::size_t>(record.size);
  // With a 120-byte delivery, a 150-byte staged file whose first 120 bytes match keeps its last 30
  // bytes; a file of exactly 120 bytes is removed.
  if (basic::Fingerprint(std::string_view(*content).substr(0, delivered)) != record.fingerprint) return true;
  std::error_code error;
  if (content->size() == delivered) {
    error = RemoveTransferFile(staged);
  } else {
    (void)files::WriteFileAtomically(staged, content->substr(delivered), &error);
  }
  if (error) problem = "Cannot delete " + staged.string() + ": " + error.message();
  return !error;
}

std::filesystem::path StagedFile(Till& till, int till_number, std::string_view file_name) {
  const std::filesystem::path folder = StagingFolder(till.data, till_number);
  // Without a resolved file the plain name in the staging folder is used, so TrimStaged then finds
  // nothing to read.
  return files::ResolvePlainFileName(folder, file_name).value_or(folder / std::string(file_name));
}

}  // namespace

bool FinishCutShortDelivery(Till& till, int till_number, const std::filesystem::path& intake,
                            std::string_view file_name, std::string& problem) {
  const std::optional<DeliveryRecord> record = RecordOf(till.media(), till_number, file_name);
  // No row means no delivery was cut short.
  if (!record) return true;
  // Whether the content arrived is decided first. The temporary file is removed either way, and a
  // failed removal keeps the row so the next call repeats all this.
  const bool delivered = Delivered(intake, file_name, *record);
  const std::error_code error = RemoveTransferFile(intake / record->token);
  if (error) {
    problem = "Cannot delete " + (intake / record->token).string() + ": " + error.message();
    return false;
  }
  // The row is dropped only after the staged file is trimmed. A failure keeps the row, so no new
  // delivery starts until the trim succeeds.
  if (delivered && !TrimStaged(StagedFile(till, till_number, file_name), *record, problem)) return false;
  DropRecord(till.media(), till_number, file_name);
  return true;
}

devices::NewFileDelivery DeliverRecorded(Till& till, int till_number, const std::filesystem::path& staged,
                                         const std::filesystem::path& destination, std::string_view file_name,
                                         bool replace, const DeliveryStepHook& after_step) {
  // Calls the optional hook at each crash-test point.
  const auto reach = [&after_step](DeliveryStep step) {
    if (after_step) after_step(step);
  };
  std::error_code error;
  const std::optional<std::string> content = files::ReadAll(staged, &error);
  if (!content) return {devices::NewFileOutcome::kFailed, "Cannot read " + staged.string() + ": " + error.message()};
  const std::filesystem::path intake = destination.parent_path();
  const std::filesystem::path temporary = devices::UniqueTemporaryName(destination);
  // The taken mark is stored cut to its first 64 characters.
  const DeliveryRecord record{temporary.filename().string(), static_cast<std::int64_t>(content->size()),
                              basic::Fingerprint(*content), ReadTakenMark(intake, file_name).substr(0, 64)};
  // The row commits before anything is written on the till, so a crash from here on leaves a
  // record for FinishCutShortDelivery.
  InsertRecord(till.media(), till_number, file_name, record);
  reach(DeliveryStep::kRecorded);
  const devices::NewFileDelivery delivery = devices::PublishFile(
      *content, temporary, destination,
      {.replace = replace, .after_step = [&reach](devices::PublishStep step) {
         reach(step == devices::PublishStep::kWritten ? DeliveryStep::kWritten : DeliveryStep::kPublished);
       }});
  if (delivery.outcome == devices::NewFileOutcome::kDelivered) {
    // Only a delivered file deletes the staged one. If the delete fails the row stays, so the next
    // FinishCutShortDelivery finds the file delivered and trims the staged file.
    error = RemoveTransferFile(staged);
    if (error) return {devices::NewFileOutcome::kFailed, "Cannot delete " + staged.string() + ": " + error.message()};
    reach(DeliveryStep::kStagedDeleted);
  }
  // The row is dropped for every outcome that reaches here, kNameTaken and kFailed included.
  DropRecord(till.media(), till_number, file_name);
  return delivery;
}
