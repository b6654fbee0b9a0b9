/*
 * Takes a transfer file from the master in steps that hold up if a pass is cut short between them.
 * A waiting file is claimed by renaming it to a private name, and is marked as taken when the file
 * asks for that. It is then applied inside a veldo transaction that, before committing, records a
 * pending taken-in entry in media.mdb. The claimed file is deleted afterwards, and if that fails
 * the pending entry lets a later pass finish the deletion. Empty files, files whose last line
 * stays torn after settling, and files their apply step refuses are set aside under a new name.
 */
#include "exchange/file_intake.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <system_error>

#include "app/sale_recovery.h"
#include "app/till_activity_log.h"
#include "common/input_fields.h"
#include "exchange/taken_marks.h"
#include "exchange/transfer_files.h"
#include "platform/basic/errors.h"
#include "platform/basic/fingerprint.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/files/file_stamp.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_encoding.h"
#include "platform/files/text_file.h"

namespace {

bool Claimed(const std::filesystem::path& claimed) { return files::IsOwnFile(claimed); }

// Only these three value errors refuse a single record; any other DbError leaves TakeRecords and
// fails the whole intake.
bool IsValueError(const db::DbError& error) {
  return error.code() == db::error_code::kDataTypeConversion || error.code() == db::error_code::kNumericOverflow ||
         error.code() == db::error_code::kFieldTooSmall;
}

void Log(Till& till, const std::string& text) { AppendActivityLog(till, text + "  "); }

// Called only once the claimed file is gone, so every pending taken-in record for that path is
// used up.
void RemoveTakenInRecords(db::Database& media, std::string_view claimed_path) {
  for (const PendingWork& work : ReadPendingWork(media)) {
    if (work.kind == kPendingTakenIn && work.path == claimed_path) RemovePendingWork(media, work.id);
  }
}

// Finishes what a committed intake of this claimed file left undone; false
// while a file taken in already cannot be deleted (it must not be taken in
// again).
bool FinishEarlierIntake(Till& till, std::string_view claimed_path) {
  bool finished = true;
  for (const PendingWork& work : ReadPendingWork(till.media())) {
    if (work.kind != kPendingTakenIn || work.path != claimed_path) continue;
    // A message comes back only when a file matching the record still exists and cannot be
    // removed. The record then stays, and this intake is blocked.
    if (FinishTakenInFile(till.data, work)) {
      finished = false;  // tried again at the next pass
      continue;
    }
    RemovePendingWork(till.media(), work.id);
  }
  return finished;
}

FileIntakeResult SetAside(Till& till, const FileToTakeIn& file, const std::filesystem::path& claimed,
                          const std::string& reason) {
  // A name given by the caller wins. Otherwise the name is built from the waiting file's path and
  // the till clock.
  const std::filesystem::path target =
      file.set_aside_as ? file.set_aside_as()
                        : SetAsideName(till.data.Resolve(file.folder) / file.name, SetAsideStamp(till.clock.Now()));
  // If the move fails, the claimed file stays where it is, and the next pass finds it claimed.
  if (const std::error_code error = MoveTransferFile(claimed, target)) {
    const std::string problem = file.shown_name + " could not be set aside: " + error.message();
    Log(till, problem);
    return {IntakeOutcome::kFailed, problem};
  }
  const std::string problem =
      "TRANSFER FILE SET ASIDE " + file.shown_name + " AS " + target.filename().string() + " " + reason;
  Log(till, problem);
  return {IntakeOutcome::kSetAside, problem};
}

// Marks a claimed file the master delivered as taken in; the failure when
// it cannot be (the file then stays claimed for the next pass).
std::optional<FileIntakeResult> MarkClaimed(Till& till, const FileToTakeIn& file,
                                            const std::filesystem::path& claimed) {
  if (!file.mark_taken) return std::nullopt;
  std::error_code error;
  const std::optional<std::string> content = files::ReadAll(claimed, &error);
  // Both the read and the mark must succeed. When the read fails, ReadAll sets the error, so the
  // message names that cause.
  if (content && MarkTaken(claimed.parent_path(), file.name, *content, &error)) return std::nullopt;
  const std::string problem = file.shown_name + " cannot be marked as taken in: " + error.message();
  Log(till, problem);
  return FileIntakeResult{IntakeOutcome::kFailed, problem};
}

enum class Completeness {
  kComplete,  // ends with a line end
  kEmpty,     // no byte at all
  kTorn,      // its last line has no line end: still being written, or cut short
};

// How the file ends, read from its last byte alone; nothing when it cannot be read.
std::optional<Completeness> CompletenessOf(const std::filesystem::path& file) {
  const files::FileDescriptor in = files::OpenOwnFile(file, O_RDONLY);
  struct stat status {};
  // A file that cannot be opened or stat-ed gives nothing, and Claim then reports waiting.
  if (!in.valid() || ::fstat(in.get(), &status) != 0) return std::nullopt;
  if (status.st_size == 0) return Completeness::kEmpty;
  char last = 0;
  if (::pread(in.get(), &last, 1, status.st_size - 1) != 1) return std::nullopt;
  // Only the last byte is read. A CR counts as a line end as well as an LF.
  return last == '\n' || last == '\r' ? Completeness::kComplete : Completeness::kTorn;
}

// A last line without its end that already holds a whole record: the file
// is complete, its writer only never ended the line.
bool LastLineHoldsRecord(const std::filesystem::path& file, std::size_t record_values) {
  // With no record length known, a torn last line is never treated as whole.
  if (record_values == 0) return false;
  const std::optional<std::string> content = files::ReadAll(file);
  if (!content) return false;
  const std::string_view text = files::WithoutByteOrderMark(*content);
  const std::string last = files::DecodeTextLine(text.substr(files::LastLineStart(text)));
  // The line counts as whole when it holds at least record_values fields. With 44 expected, 44 or
  // more fields count as whole and 43 do not.
  return SplitInputFields(last).fields.size() >= record_values;
}

// Renames the waiting file to its private name, unless it is still being
// written. Nothing when there is nothing to take in now.
std::optional<FileIntakeResult> Claim(Till& till, const FileToTakeIn& file, const std::filesystem::path& claimed,
                                      const IntakeOptions& options) {
  const std::filesystem::path folder = till.data.Resolve(file.folder);
  if (!PresentFile(folder, file.name)) return FileIntakeResult{IntakeOutcome::kAbsent, {}};
  const std::filesystem::path waiting = folder / file.name;
  const std::optional<files::FileStamp> stamp = files::StampOfFile(waiting);
  std::optional<Completeness> completeness = CompletenessOf(waiting);
  if (!stamp || !completeness) return FileIntakeResult{IntakeOutcome::kWaiting, {}};
  if (*completeness == Completeness::kTorn && LastLineHoldsRecord(waiting, file.record_values)) {
    completeness = Completeness::kComplete;
  }
  const bool incomplete = *completeness != Completeness::kComplete;
  // An empty or torn file is claimed only once its stamp has settled; a complete file is claimed
  // at once.
  if (incomplete && !files::Settled(*stamp, options.settle)) return FileIntakeResult{IntakeOutcome::kWaiting, {}};
  if (const std::error_code error = MoveTransferFile(waiting, claimed)) {
    const std::string problem = file.shown_name + " cannot be claimed: " + error.message();
    Log(till, problem);
    return FileIntakeResult{IntakeOutcome::kFailed, problem};
  }
  if (options.after_step) options.after_step(IntakeStep::kClaimed);
  // The mark is made before the empty and torn checks, so a file that is then set aside is still
  // marked as taken.
  if (std::optional<FileIntakeResult> failure = MarkClaimed(till, file, claimed)) return failure;
  if (*completeness == Completeness::kEmpty) return SetAside(till, file, claimed, "THE FILE IS EMPTY");
  if (incomplete) return SetAside(till, file, claimed, "ITS LAST LINE WAS NEVER ENDED");
  return std::nullopt;
}

}  // namespace

std::vector<RefusedLine> TakeRecords(std::string_view content, std::size_t value_count,
                                     const std::function<void(const std::vector<std::string>& values)>& take) {
  std::vector<RefusedLine> refused;
  // Refusals are collected per record, so one bad line does not stop the lines after it.
  const auto refuse = [&](const TransferRecord& record, std::string reason) {
    refused.push_back(Refuse(record, std::move(reason)));
  };
  ForEachTransferLine(
      content, value_count,
      [&](const TransferRecord& record) {
        try {
          take(record.values);
        } catch (const RecordRefused& refusal) {
          refuse(record, refusal.reason);
        } catch (const db::DbError& error) {
          // Rethrown so that a failure of the database itself ends the intake instead of being
          // booked against one line.
          if (!IsValueError(error)) throw;
          refuse(record, error.what());
        } catch (const basic::OverflowError&) {
          refuse(record, "A VALUE IS OUT OF ITS FIELD'S RANGE");
        } catch (const basic::TypeMismatchError&) {
          refuse(record, "A VALUE IS OF THE WRONG KIND FOR ITS FIELD");
        }
      },
      [&](RefusedLine line) { refused.push_back(std::move(line)); });
  return refused;
}

FileIntakeResult TakeInFile(Till& till, const FileToTakeIn& file, const IntakeOptions& options) {
  // The pending records keep this exact text, the folder as given plus a backslash, and
  // FinishEarlierIntake matches against it.
  const std::string claimed_path = file.folder + "\\" + ClaimedFileName(file.name);
  const std::filesystem::path claimed = till.data.Resolve(claimed_path);
  // If an earlier intake's file still cannot be deleted, this one stops, so that content is never
  // applied twice.
  if (!FinishEarlierIntake(till, claimed_path)) return {IntakeOutcome::kFailed, file.shown_name + " cannot be deleted"};
  // An intake that had committed would have left a pending record, and FinishEarlierIntake above
  // would have removed the file. So a claimed file found here was never applied, and it is applied
  // from the start.
  if (Claimed(claimed)) {
    // Claimed by a pass cut short, perhaps before its mark.
    if (std::optional<FileIntakeResult> failure = MarkClaimed(till, file, claimed)) return *failure;
  } else if (std::optional<FileIntakeResult> result = Claim(till, file, claimed, options)) {
    return *result;
  }
  const std::optional<std::string> content = files::ReadAll(claimed);
  if (!content) return {IntakeOutcome::kFailed, file.shown_name + " cannot be read"};
  try {
    db::Transaction transaction(till.veldo());
    // apply gives back the first refused line, which sets the whole file aside. Returning here
    // skips Commit, so the transaction is left uncommitted.
    if (const std::optional<RefusedLine> refused = file.apply(*content)) {
      return SetAside(till, file, claimed, "LINE " + std::to_string(refused->line_number) + " " + refused->reason);
    }
    // The size and fingerprint are kept so that a later pass deletes only this very file, not a
    // new one saved under the same name.
    RecordPendingWork(till.media(), {0, std::string(kPendingTakenIn), claimed_path,
                                     static_cast<std::int64_t>(content->size()), basic::Fingerprint(*content)});
    transaction.Commit();
  } catch (const db::DbError& error) {
    const std::string problem = file.shown_name + " not taken in yet: " + error.what();
    Log(till, problem);
    return {IntakeOutcome::kFailed, problem};
  }
  if (options.after_step) options.after_step(IntakeStep::kCommitted);
  // A true result is an error, and the file then stays with its pending record.
  if (RemoveTransferFile(claimed)) return {IntakeOutcome::kTakenIn, {}};  // its record deletes it at the next pass
  if (options.after_step) options.after_step(IntakeStep::kDeleted);
  RemoveTakenInRecords(till.media(), claimed_path);
  return {IntakeOutcome::kTakenIn, {}};
}

std::optional<std::string> FinishTakenInFile(const files::DataDirectory& data, const PendingWork& work) {
  const std::filesystem::path claimed = data.Resolve(work.path);
  const std::optional<std::string> content = files::ReadAll(claimed);
  // Gone already, or another file under that name since: nothing of this intake is left.
  if (!content || static_cast<std::int64_t>(content->size()) != work.offset || basic::Fingerprint(*content) != work.content) {
    return std::nullopt;
  }
  if (const std::error_code error = RemoveTransferFile(claimed)) return work.path + " could not be deleted: " + error.message();
  return std::nullopt;
}
