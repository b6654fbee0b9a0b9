#include "exchange/staged_delivery.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/media_tables.h"
#include "exchange/transfer_files.h"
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

// How a file reaches the till: only where none of its name waits, or over it.
enum class Copy { kWhenAbsent, kReplacing };

struct Route {
  DeliveryOrder order = DeliveryOrder::kDestinationFirst;
  Copy copy = Copy::kWhenAbsent;
};

TillDelivery CopyToTill(const std::filesystem::path& staged, const std::filesystem::path& destination, Copy copy,
                        int till_number) {
  if (copy == Copy::kReplacing) {
    const devices::Status copied = devices::DeliverFile(staged, destination);
    if (!copied.ok()) return {till_number, DeliveryOutcome::kFailed, copied.error()};
    return {till_number, DeliveryOutcome::kDelivered, {}};
  }
  const devices::NewFileDelivery delivery = devices::DeliverNewFile(staged, destination);
  if (delivery.outcome == devices::NewFileOutcome::kNameTaken) {
    return {till_number, DeliveryOutcome::kPreviousNotProcessed, {}};
  }
  if (delivery.outcome == devices::NewFileOutcome::kFailed) {
    return {till_number, DeliveryOutcome::kFailed, delivery.error};
  }
  return {till_number, DeliveryOutcome::kDelivered, {}};
}

// `intake` is the till's IN folder, `intake_share` the same as the till's
// share path, for messages.
TillDelivery Deliver(Till& till, int till_number, const std::filesystem::path& intake,
                     const std::string& intake_share, std::string_view file_name, Route route) {
  const std::optional<std::filesystem::path> staged =
      files::ResolvePlainFileName(StagingFolder(till.data, till_number), file_name);
  if (route.order == DeliveryOrder::kStagedFirst && !FileThere(staged)) {
    return {till_number, DeliveryOutcome::kNothingStaged, {}};
  }
  const std::optional<std::filesystem::path> waiting = files::ResolvePlainFileName(intake, file_name);
  if (route.copy == Copy::kWhenAbsent && FileThere(waiting)) {
    return {till_number, DeliveryOutcome::kPreviousNotProcessed, {}};
  }
  if (!FileThere(staged)) return {till_number, DeliveryOutcome::kNothingStaged, {}};
  std::error_code error;
  if (!files::EnsureDirectory(intake, &error)) {
    return {till_number, DeliveryOutcome::kFailed, intake_share + ": " + error.message()};
  }
  // A waiting file under another letter case is the one replaced.
  const std::filesystem::path destination =
      route.copy == Copy::kReplacing && FileThere(waiting) ? *waiting : intake / std::string(file_name);
  const TillDelivery delivery = CopyToTill(*staged, destination, route.copy, till_number);
  if (delivery.outcome == DeliveryOutcome::kDelivered) std::filesystem::remove(*staged, error);
  return delivery;
}

// The till's IN folder, once it answers and its share is there. A share
// that is not mounted is never made on the local disk: what was copied
// there would be hidden by the mount, yet count as delivered.
TillVisit Visit(Till& till, int till_number, const std::string& address,
                const std::vector<std::string_view>& file_names, Route route) {
  if (!till.Reachable(address)) return {till_number, {{till_number, DeliveryOutcome::kOffline, {}}}};
  const std::optional<files::DataDirectory> other = TillDataDirectory(till, address);
  if (!other) return {till_number, {{till_number, DeliveryOutcome::kOffline, {}}}};
  const std::string share = "\\\\" + address + "\\C\\VELDO";
  if (!ShareReachable(*other)) {
    return {till_number, {{till_number, DeliveryOutcome::kFailed, share + " cannot be reached"}}};
  }
  TillVisit visit{till_number, {}};
  for (std::string_view file_name : file_names) {
    visit.files.push_back(Deliver(till, till_number, InFolder(*other), share + "\\IN", file_name, route));
  }
  return visit;
}

// Each till of `tills` (all of 2..8 when empty), in row order.
std::vector<TillVisit> VisitTills(Till& till, const std::vector<int>& tills,
                                  const std::vector<std::string_view>& file_names, Route route) {
  std::vector<TillVisit> visits;
  db::Recordset irc = till.media().OpenRecordset(kIrcTable);
  // Row k stands for POS k; row 1 is the master itself.
  for (int k = 1; k <= kLastTill && !irc.Eof(); ++k, irc.MoveNext()) {
    if (k < kFirstOtherTill) continue;
    if (!tills.empty() && std::find(tills.begin(), tills.end(), k) == tills.end()) continue;
    if (irc.Field("active").ToString() != "True") {
      visits.push_back({k, {{k, DeliveryOutcome::kNotActive, {}}}});
      continue;
    }
    visits.push_back(Visit(till, k, irc.Field("ip").ToString(), file_names, route));
  }
  return visits;
}

}  // namespace

std::vector<TillVisit> SendStagedFiles(Till& till, const std::vector<std::string_view>& file_names,
                                       DeliveryOrder order) {
  return VisitTills(till, {}, file_names, {order, Copy::kWhenAbsent});
}

std::vector<TillDelivery> SendStagedFile(Till& till, std::string_view file_name, DeliveryOrder order) {
  std::vector<TillDelivery> deliveries;
  for (const TillVisit& visit : SendStagedFiles(till, {file_name}, order)) deliveries.push_back(visit.files.front());
  return deliveries;
}

std::vector<TillVisit> ReplaceWithStagedFiles(Till& till, const std::vector<int>& tills,
                                              const std::vector<std::string_view>& file_names) {
  if (tills.empty()) return {};
  return VisitTills(till, tills, file_names, {DeliveryOrder::kStagedFirst, Copy::kReplacing});
}

TillDelivery DeliverStagedFile(Till& till, int till_number, const files::DataDirectory& other,
                               std::string_view file_name) {
  if (!ShareReachable(other)) {
    return {till_number, DeliveryOutcome::kFailed, other.root().string() + " cannot be reached"};
  }
  const std::filesystem::path intake = InFolder(other);
  return Deliver(till, till_number, intake, intake.string(), file_name,
                 {DeliveryOrder::kDestinationFirst, Copy::kWhenAbsent});
}
