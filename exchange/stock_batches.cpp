/*
 * Brings each other till's closed stock batch onto the master and books it into the master's
 * stock. A row in the media database's batch table stands for each collection or application under
 * way, so a later pass can finish it. CollectStockBatch records a move and renames the till's
 * batch, then CompleteCollection copies it, deletes it on the till and drops the record.
 * ApplyStockBatch books and records a batch in one transaction, then deletes it.
 * FinishAppliedBatches clears what an application cut short left.
 */
#include "exchange/stock_batches.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/media_tables.h"
#include "common/veldo_tables.h"
#include "exchange/transfer_files.h"
#include "exchange/transfer_reader.h"
#include "exchange/transfer_staging.h"
#include "platform/db/recordset.h"
#include "platform/devices/till_shares.h"
#include "platform/files/directories.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_file.h"

namespace {

using devices::Status;

// Values of the table's step column: a COLLECT row holds the till's temporary file name as its
// token, and an APPLIED row holds the applied batch's bytes as its content.
constexpr std::string_view kCollectStep = "COLLECT";
constexpr std::string_view kAppliedStep = "APPLIED";

struct BatchRecord {
  int till = 0;
  std::string token;
  std::string content;
};

basic::Variant TillValue(int till_number) { return basic::Variant(static_cast<std::int16_t>(till_number)); }

std::vector<BatchRecord> ReadRecords(db::Database& media, std::string_view step) {
  std::vector<BatchRecord> records;
  for (const db::FieldRow row :
       media.ReadFields(kStockBatchTable, {"till", "step", "token", "content"})) {
    if (row[1].ToString() != step) continue;
    records.push_back({static_cast<int>(row[0].ToDouble()), row[2].ToString(), row[3].ToString()});
  }
  return records;
}

std::optional<BatchRecord> RecordOf(db::Database& media, int till_number, std::string_view step) {
  for (BatchRecord& record : ReadRecords(media, step)) {
    if (record.till == till_number) return std::move(record);
  }
  return std::nullopt;
}

void InsertRecord(db::Database& media, int till_number, std::string_view step, const std::string& token,
                  const std::string& content) {
  media.Execute("INSERT INTO " + std::string(kStockBatchTable) + " (till, step, token, content) VALUES (?, ?, ?, ?)",
                {TillValue(till_number), basic::Variant(std::string(step)), basic::Variant(token),
                 basic::Variant(content)});
}

void DropRecord(db::Database& media, int till_number, std::string_view step) {
  media.Execute("DELETE FROM " + std::string(kStockBatchTable) + " WHERE till = ? AND step = ?",
                {TillValue(till_number), basic::Variant(std::string(step))});
}

void Reach(const BatchStepHook& after_step, BatchStep step) {
  if (after_step) after_step(step);
}

Status RemoveFile(const std::filesystem::path& file) {
  if (const std::error_code error = RemoveTransferFile(file)) {
    return Status::Failed("Cannot delete " + file.string() + ": " + error.message());
  }
  return Status::Ok();
}

std::string BatchLabel(int till_number) {
  return "NEW\\POS" + std::to_string(till_number) + "\\" + std::string(kStockBatchFile);
}

// The rest of a collection whose record stands: the till's batch, under its
// temporary name, copied to the master unless the master holds it already,
// then deleted on the till; then the record goes.
Status CompleteCollection(Till& till, int till_number, const files::DataDirectory& other, const std::string& token,
                          const BatchStepHook& after_step) {
  const std::filesystem::path taken = OutFolder(other) / token;
  std::error_code error;
  // No temporary file means the till's batch was already deleted or never renamed; either way only
  // the record is left to drop.
  if (files::OwnEntryAt(taken) != files::OwnEntry::kNone) {
    const std::filesystem::path staging = StagingFolder(till.data, till_number);
    // A copy already on the master from a pass cut short is not made again, but the till's file is
    // still deleted.
    if (!PresentFile(staging, kStockBatchFile)) {
      if (!files::EnsureDirectory(staging, &error)) return Status::Failed(staging.string() + ": " + error.message());
      const devices::NewFileDelivery copy =
          devices::DeliverNewFile(taken, staging / std::string(kStockBatchFile));
      if (copy.outcome == devices::NewFileOutcome::kFailed) return Status::Failed(copy.error);
    }
    Reach(after_step, BatchStep::kCopied);
    // A failed delete returns with the record standing, for the next collection of this till to
    // finish.
    if (Status removed = RemoveFile(taken); !removed) return removed;
    Reach(after_step, BatchStep::kTillCopyDeleted);
  }
  DropRecord(till.media(), till_number, kCollectStep);
  return Status::Ok();
}

// The moves of the batch's readable lines, booked; the others refused.
void BookMoves(Till& till, const TransferContent& content, std::vector<RefusedLine>& refused) {
  // Values 0 and 1 are the product number and the quantity. An unknown product is skipped without
  // a refusal, and soh falls in single precision, e.g. 10 less 2.5 leaves 7.5.
  db::Recordset products = till.veldo().OpenRecordset(kProductsTable);
  for (const TransferRecord& record : content.records) {
    const std::optional<double> product_id = TransferProductNumber(record.values[0]);
    const std::optional<float> quantity = TransferSingle(record.values[1]);
    if (!product_id) {
      refused.push_back(Refuse(record, "NO PRODUCT NUMBER"));
      continue;
    }
    if (!quantity) {
      refused.push_back(Refuse(record, "NO QUANTITY"));
      continue;
    }
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(*product_id));
    if (products.NoMatch()) continue;
    products.Edit();
    products.SetField("soh", static_cast<float>(products.Field("soh").ToDouble()) - *quantity);
    products.Update();
  }
}

}  // namespace

Status FinishAppliedBatches(Till& till) {
  // The file is deleted only while it still holds the recorded bytes, so a batch of other bytes
  // stays to be applied, and no move is booked again. A failed delete returns with this record and
  // the later ones left for the next call.
  for (const BatchRecord& record : ReadRecords(till.media(), kAppliedStep)) {
    const std::optional<std::filesystem::path> batch =
        PresentFile(StagingFolder(till.data, record.till), kStockBatchFile);
    if (batch && files::ReadAll(*batch) == record.content) {
      if (Status removed = RemoveFile(*batch); !removed) return removed;
    }
    DropRecord(till.media(), record.till, kAppliedStep);
  }
  return Status::Ok();
}

Status CollectStockBatch(Till& till, int till_number, const files::DataDirectory& other, bool& collected_before,
                         const BatchStepHook& after_step) {
  collected_before = false;
  // Finished without the hook, so a crash test stops only a new collection.
  if (const std::optional<BatchRecord> cut_short = RecordOf(till.media(), till_number, kCollectStep)) {
    if (Status done = CompleteCollection(till, till_number, other, cut_short->token, {}); !done) return done;
  }
  const std::filesystem::path till_out = OutFolder(other);
  const std::optional<std::filesystem::path> closed = PresentFile(till_out, kStockBatchFile);
  // Tested after that recovery, so a batch it just copied counts as collected before. While the
  // master holds one, the till's closed batch stays on the till.
  collected_before = PresentFile(StagingFolder(till.data, till_number), kStockBatchFile).has_value();
  if (!closed || collected_before) return Status::Ok();

  const std::string token = devices::UniqueTemporaryName(*closed).filename().string();
  // The record commits before the rename: a crash between them leaves a record with no temporary
  // file, which CompleteCollection just drops.
  db::Transaction transaction(till.media());
  InsertRecord(till.media(), till_number, kCollectStep, token, "");
  transaction.Commit();
  Reach(after_step, BatchStep::kCollectRecorded);
  if (const std::error_code error = MoveTransferFile(*closed, till_out / token)) {
    // The rename failed, so the till's batch keeps its name and only the record is undone.
    DropRecord(till.media(), till_number, kCollectStep);
    return Status::Failed("Cannot take " + closed->string() + ": " + error.message());
  }
  Reach(after_step, BatchStep::kTakenFromTill);
  return CompleteCollection(till, till_number, other, token, after_step);
}

Status ApplyStockBatch(Till& till, int till_number, const BatchStepHook& after_step) {
  const std::optional<std::filesystem::path> batch =
      PresentFile(StagingFolder(till.data, till_number), kStockBatchFile);
  if (!batch) return Status::Ok();
  std::error_code error;
  const std::optional<std::string> bytes = files::ReadAll(*batch, &error);
  if (!bytes) return Status::Failed("Cannot read " + batch->string() + ": " + error.message());
  const basic::Date now = till.clock.Now();
  // An empty batch books nothing and leaves no record; it is set aside with reason EMPTY FILE.
  if (bytes->empty()) {
    if (!SetTransferFileAside(till.data, now, *batch, BatchLabel(till_number), "EMPTY FILE")) {
      return Status::Failed("Cannot set aside the empty " + batch->string());
    }
    return Status::Ok();
  }
  const TransferContent content = ParseTransferContent(*bytes, kStockMoveValues);
  std::vector<RefusedLine> refused = content.refused;
  {
    // The moves and the APPLIED record commit together. After a crash either neither stands and
    // the batch is applied anew, or both do and FinishAppliedBatches deletes the file.
    db::Transaction transaction(till.media());
    BookMoves(till, content, refused);
    InsertRecord(till.media(), till_number, kAppliedStep, "", *bytes);
    // Logged before the commit: a pass cut short logs them again, never not at all.
    LogRefusedLines(till.data, now, BatchLabel(till_number), refused);
    transaction.Commit();
  }
  Reach(after_step, BatchStep::kApplied);
  // A failed delete leaves the APPLIED record for FinishAppliedBatches at the next pass.
  if (Status removed = RemoveFile(*batch); !removed) return removed;
  Reach(after_step, BatchStep::kBatchDeleted);
  DropRecord(till.media(), till_number, kAppliedStep);
  return Status::Ok();
}
