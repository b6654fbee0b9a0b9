/*
 * Runs the master's exchange pass over the other tills. DistributeToTills first finishes batches
 * already applied, then reads the active irc rows once. For each row it checks the address and the
 * ping before ServeTill delivers every transfer file, collects the till's stock batch and, when
 * CollectStockBatch reports an earlier batch, applies it. Failures and exceptions are caught for
 * each till separately, so later tills are still served, and only the first failure is returned.
 */
#include "exchange/master_distribution.h"

#include <exception>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/till_activity_log.h"
#include "common/media_tables.h"
#include "exchange/staged_delivery.h"
#include "exchange/transfer_staging.h"
#include "exchange/transfer_files.h"
#include "platform/db/recordset.h"
#include "platform/devices/address_check.h"

namespace {


// An irc row's position, which is its till number, and its ip text.
struct ActiveTill {
  int number = 0;
  std::string address;
};

// The active flags of rows 2..8, read once at the start of the pass.
std::vector<ActiveTill> ActiveRows(Till& till) {
  std::vector<ActiveTill> active;
  db::Recordset irc = till.media().OpenRecordset(kIrcTable);
  // Row k stands for POS k. Rows before kFirstOtherTill are skipped, and the loop stops at
  // kLastTill or at the end of the table, whichever comes first.
  for (int k = 1; k <= kLastTill && !irc.Eof(); ++k, irc.MoveNext()) {
    if (k >= kFirstOtherTill && irc.Field("active").ToString() == "True") {
      active.push_back({k, irc.Field("ip").ToString()});
    }
  }
  return active;
}

// An irc address that is no address is never pinged or used as a path.
bool AddressUsable(Till& till, const ActiveTill& row, std::set<std::string>& refused_addresses) {
  if (devices::IsTillAddress(row.address)) return true;
  // The key pairs row number and address, so the same bad address on two rows is logged once for
  // each row.
  const std::string key = std::to_string(row.number) + " " + row.address;
  // insert reports true only for a new key, so each pair is logged once. The log result is
  // ignored, so a failed log does not stop the pass.
  if (refused_addresses.insert(key).second) {
    (void)AppendActivityLog(till, "TILL ADDRESS REFUSED POS " + key + "  ");
  }
  return false;
}

PassOutcome Failed(std::string error) { return {PassEnd::kFailed, std::move(error)}; }

PassOutcome ServeTill(Till& till, const ActiveTill& row, const BatchStepHook& after_step,
                      const DeliveryStepHook& after_delivery_step) {
  // A till whose data directory is not found, or whose share cannot be reached, is reported
  // offline rather than failed.
  const std::optional<files::DataDirectory> other = TillDataDirectory(till, row.address);
  if (!other || !ShareReachable(till, *other)) {
    return {PassEnd::kTillOffline, "the share of POS " + std::to_string(row.number) + " cannot be reached"};
  }
  // Files go in TransferFileNames order. Only a kFailed delivery stops this till; other outcomes
  // move on to the next file.
  for (std::string_view file : TransferFileNames()) {
    const TillDelivery delivery = DeliverStagedFile(till, row.number, *other, file, after_delivery_step);
    if (delivery.outcome == DeliveryOutcome::kFailed) return Failed(delivery.error);
  }
  // CollectStockBatch sets collected_before. ApplyStockBatch runs only when it comes back true.
  bool collected_before = false;
  if (devices::Status collected = CollectStockBatch(till, row.number, *other, collected_before, after_step);
      !collected) {
    return Failed(collected.error());
  }
  if (!collected_before) return {};
  if (devices::Status applied = ApplyStockBatch(till, row.number, after_step); !applied) {
    return Failed(applied.error());
  }
  return {};
}

}  // namespace

PassOutcome DistributeToTills(Till& till, std::set<std::string>& refused_addresses,
                              const BatchStepHook& after_step, const DeliveryStepHook& after_delivery_step) {
  std::vector<ActiveTill> rows;
  try {
    // A failure here ends the pass before any till is visited.
    if (devices::Status finished = FinishAppliedBatches(till); !finished) return Failed(finished.error());
    rows = ActiveRows(till);
  } catch (const std::exception& error) {
    return Failed(error.what());
  }
  // One till that fails does not keep the others from being served.
  PassOutcome first_failure;
  for (const ActiveTill& row : rows) {
    PassOutcome served;
    try {
      // A refused address or a till that does not answer the ping is skipped, and its outcome
      // stays done.
      if (!AddressUsable(till, row, refused_addresses) || !till.Reachable(row.address)) continue;
      served = ServeTill(till, row, after_step, after_delivery_step);
    } catch (const std::exception& error) {
      served = Failed(error.what());
    }
    // Only the first outcome that is not done is kept: till 3 offline and till 5 failed return
    // kTillOffline.
    if (served.end != PassEnd::kDone && first_failure.end == PassEnd::kDone) first_failure = std::move(served);
  }
  return first_failure;
}
