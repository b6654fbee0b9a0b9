// Taking in one file that another till or another program left for this
// till: applied in one transaction and deleted exactly once, or set aside
// whole and logged, never half-applied.
//
// The file is first claimed: renamed to a private temporary name in its
// folder, so a new file that arrives meanwhile under the same name waits for
// the next pass. A delivered transfer file is then marked as taken in. The transaction that applies it records (pending work) that
// the claimed file is done; the file is deleted after the commit, and a run
// that ends in between finishes the deletion at the next start instead of
// applying the file a second time.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/till.h"
#include "common/pending_work.h"
#include "exchange/transfer_reader.h"

// The pending work that deletes a file whose contents a commit took in.
inline constexpr std::string_view kPendingTakenIn = "TAKEN_IN";

// A record of a file refused by its reader (thrown by an apply step).
struct RecordRefused {
  std::string reason;
};

// The steps of an intake, for tests that stop the program after one.
enum class IntakeStep : int { kClaimed, kCommitted, kDeleted, kStockHandedOver };

struct IntakeOptions {
  // A file still growing, or left cut short, is taken in only once it has
  // stayed unchanged this long: then it is set aside.
  std::chrono::nanoseconds settle = std::chrono::seconds(60);
  std::function<void(IntakeStep)> after_step;
};

enum class IntakeOutcome {
  kAbsent,    // no file under its name
  kWaiting,   // still being written: left for a later pass
  kTakenIn,   // applied, committed and deleted
  kSetAside,  // refused whole, renamed aside and logged
  kFailed,    // a database or file error: the file waits for the next pass
};

// One file to take in.
struct FileToTakeIn {
  std::string folder;          // the till's form: "C:\VELDO\IN"
  std::string name;            // as it counts as present, exactly: "PLU.TXT"
  std::string shown_name;      // in logs: "IN\PLU.TXT"
  // Applies the contents inside the intake's transaction. A problem refuses
  // the whole file: the transaction is rolled back and the file set aside.
  std::function<std::optional<RefusedLine>(std::string_view content)> apply;
  // The name a refused file gets; by default "<name>.<yyyymmdd-hhmmss>" beside it.
  std::function<std::filesystem::path()> set_aside_as;
  // For a file whose writer may end it without a line end: the values of a
  // whole record. A last line without its end that holds them all is taken
  // in at once; one short of values waits, as it may still be written. 0:
  // every line must be ended.
  std::size_t record_values = 0;
  // A file the master delivers: each one claimed is marked as taken in
  // (exchange/taken_marks.h) before its claimed copy goes, so the master
  // can tell after a crash whether it delivered it.
  bool mark_taken = false;
};

struct FileIntakeResult {
  IntakeOutcome outcome = IntakeOutcome::kAbsent;
  std::string problem;  // for kSetAside and kFailed, as logged
};

FileIntakeResult TakeInFile(Till& till, const FileToTakeIn& file, const IntakeOptions& options);

// Runs ForEachTransferLine with `take`. A record that `take` refuses (by
// throwing RecordRefused, or by a value its field refuses) is one of the
// lines returned, in file order with the lines that are no record; `take`
// must leave no row half-written when it throws.
std::vector<RefusedLine> TakeRecords(std::string_view content, std::size_t value_count,
                                     const std::function<void(const std::vector<std::string>& values)>& take);

// The deletion a crash left undone; a problem text when the file could not be deleted.
std::optional<std::string> FinishTakenInFile(const files::DataDirectory& data, const PendingWork& work);
