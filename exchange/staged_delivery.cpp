#include "exchange/staged_delivery.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/media_tables.h"
#include "exchange/recorded_delivery.h"
#include "exchange/transfer_files.h"
#include "exchange/transfer_staging.h"
#include "platform/devices/till_shares.h"
#include "platform/files/own_files.h"
#include "platform/files/plain_file_name.h"

namespace {


bool FileThere(const std::optional<std::filesystem::path>& file) { return file && files::IsOwnFile(*file); }

// How a file reaches the till: only where none of its name waits, or over it.
enum class Copy { kWhenAbsent, kReplacing };

struct Route {
  DeliveryOrder order = DeliveryOrder::kDestinationFirst;
  Copy copy = Copy::kWhenAbsent;
};

TillDelivery Outcome(int till_number, const devices::NewFileDelivery& delivery) {
  switch (delivery.outcome) {
    case devices::NewFileOutcome::kDelivered:
      return {till_number, DeliveryOutcome::kDelivered, {}};
    case devices::NewFileOutcome::kNameTaken:
      return {till_number, DeliveryOutcome::kPreviousNotProcessed, {}};
    case devices::NewFileOutcome::kFailed:
      break;
  }
  return {till_number, DeliveryOutcome::kFailed, delivery.error};
}

// A problem as the clerk knows the place: on the till's share, not where
// this machine mounts it.
std::string AsShare(std::string problem, const std::filesystem::path& intake, const std::string& intake_share) {
  const std::string local = intake.string();
  if (local == intake_share) return problem;
  for (std::size_t at = problem.find(local); at != std::string::npos; at = problem.find(local, at)) {
    std::string shown = intake_share;
    std::size_t end = at + local.size();
    for (; end < problem.size() && problem[end] != ':' && problem[end] != ' '; ++end) {
      shown += problem[end] == '/' ? '\\' : problem[end];
    }
    problem.replace(at, end - at, shown);
    at += shown.size();
  }
  return problem;
}

// The till still holds its last file of that name: under the name, or
// under the private name of its intake.
bool StillWaiting(const std::optional<std::filesystem::path>& waiting, const std::filesystem::path& intake,
                  std::string_view file_name) {
  return FileThere(waiting) || FileThere(intake / ClaimedFileName(file_name));
}

// `intake` is the till's IN folder, `intake_share` the same as the till's
// share path, for messages.
TillDelivery Deliver(Till& till, int till_number, const std::filesystem::path& intake,
                     const std::string& intake_share, std::string_view file_name, Route route,
                     const DeliveryStepHook& after_step = {}) {
  const auto failed = [till_number](std::string problem) {
    return TillDelivery{till_number, DeliveryOutcome::kFailed, std::move(problem)};
  };
  if (std::string problem; !FinishCutShortDelivery(till, till_number, intake, file_name, problem)) {
    return failed(AsShare(problem, intake, intake_share));
  }
  const std::optional<std::filesystem::path> staged =
      files::ResolvePlainFileName(StagingFolder(till.data, till_number), file_name);
  if (route.order == DeliveryOrder::kStagedFirst && !FileThere(staged)) {
    return {till_number, DeliveryOutcome::kNothingStaged, {}};
  }
  const std::optional<std::filesystem::path> waiting = files::ResolvePlainFileName(intake, file_name);
  if (route.copy == Copy::kWhenAbsent && StillWaiting(waiting, intake, file_name)) {
    return {till_number, DeliveryOutcome::kPreviousNotProcessed, {}};
  }
  if (!FileThere(staged)) return {till_number, DeliveryOutcome::kNothingStaged, {}};
  // The IN folder belongs to the till's data directory: never made from here.
  std::error_code error;
  if (!files::OwnFolder::Open(intake, &error).valid()) return failed(intake_share + ": " + error.message());
  // A waiting file under another letter case is the one replaced.
  const std::filesystem::path destination =
      route.copy == Copy::kReplacing && FileThere(waiting) ? *waiting : intake / std::string(file_name);
  TillDelivery delivery = Outcome(till_number, DeliverRecorded(till, till_number, *staged, destination, file_name,
                                                               route.copy == Copy::kReplacing, after_step));
  delivery.error = AsShare(std::move(delivery.error), intake, intake_share);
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
  if (!ShareReachable(till, *other)) {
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
                               std::string_view file_name, const DeliveryStepHook& after_step) {
  if (!ShareReachable(till, other)) {
    return {till_number, DeliveryOutcome::kFailed, other.root().string() + " cannot be reached"};
  }
  const std::filesystem::path intake = InFolder(other);
  return Deliver(till, till_number, intake, intake.string(), file_name,
                 {DeliveryOrder::kDestinationFirst, Copy::kWhenAbsent}, after_step);
}
