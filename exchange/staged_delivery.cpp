#include "exchange/staged_delivery.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "common/media_tables.h"
#include "exchange/transfer_staging.h"
#include "platform/devices/till_shares.h"
#include "platform/files/directories.h"
#include "platform/files/plain_file_name.h"

namespace {

constexpr int kFirstOtherTill = 2;
constexpr int kLastTill = 8;

bool FileThere(const std::optional<std::filesystem::path>& file) {
  std::error_code error;
  return file && std::filesystem::is_regular_file(*file, error);
}

TillDelivery Deliver(Till& till, int till_number, const std::string& address, std::string_view file_name) {
  if (!till.Reachable(address)) return {till_number, DeliveryOutcome::kOffline, {}};
  const devices::TillShares shares(till.site.TillsRoot());
  const std::filesystem::path intake = shares.Resolve("\\\\" + address + "\\C\\VELDO\\IN");
  if (intake.empty()) return {till_number, DeliveryOutcome::kOffline, {}};
  const std::optional<std::filesystem::path> waiting = files::ResolvePlainFileName(intake, file_name);
  if (FileThere(waiting)) return {till_number, DeliveryOutcome::kPreviousNotProcessed, {}};
  const std::optional<std::filesystem::path> staged =
      files::ResolvePlainFileName(StagingFolder(till.data, till_number), file_name);
  if (!FileThere(staged)) return {till_number, DeliveryOutcome::kNothingStaged, {}};
  std::error_code error;
  if (!files::EnsureDirectory(intake, &error)) return {till_number, DeliveryOutcome::kFailed, error.message()};
  const devices::NewFileDelivery delivery = devices::DeliverNewFile(*staged, intake / std::string(file_name));
  if (delivery.outcome == devices::NewFileOutcome::kNameTaken) {
    return {till_number, DeliveryOutcome::kPreviousNotProcessed, {}};
  }
  if (delivery.outcome == devices::NewFileOutcome::kFailed) {
    return {till_number, DeliveryOutcome::kFailed, delivery.error};
  }
  std::filesystem::remove(*staged, error);
  return {till_number, DeliveryOutcome::kDelivered, {}};
}

}  // namespace

std::vector<TillDelivery> SendStagedFile(Till& till, std::string_view file_name) {
  std::vector<TillDelivery> deliveries;
  db::Recordset irc = till.media().OpenRecordset(kIrcTable);
  // Row k stands for POS k; row 1 is the master itself.
  for (int k = 1; k <= kLastTill && !irc.Eof(); ++k, irc.MoveNext()) {
    if (k < kFirstOtherTill) continue;
    if (irc.Field("active").ToString() != "True") {
      deliveries.push_back({k, DeliveryOutcome::kNotActive, {}});
      continue;
    }
    deliveries.push_back(Deliver(till, k, irc.Field("ip").ToString(), file_name));
  }
  return deliveries;
}
