#include "platform/devices/till_shares.h"

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "platform/devices/address_check.h"
#include "platform/files/data_directory.h"
#include "platform/files/text_file.h"

namespace devices {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The next part of a share path after `at`, moving `at` past it and its separator.
std::string_view NextPart(std::string_view path, std::size_t& at) {
  const std::size_t end = path.find('\\', at);
  const std::string_view part = path.substr(at, end == std::string_view::npos ? end : end - at);
  at = end == std::string_view::npos ? path.size() : end + 1;
  return part;
}

}  // namespace

std::filesystem::path TillShares::DataDirectoryOf(std::string_view address) const {
  if (!IsTillAddress(address)) return {};
  return root_ / std::string(address);
}

std::filesystem::path TillShares::Resolve(std::string_view share_path) const {
  std::string path(share_path);
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  if (path.rfind("\\\\", 0) != 0) return {};
  std::size_t at = 2;
  const std::string_view address = NextPart(path, at);
  const std::string_view drive = NextPart(path, at);
  const std::string_view folder = NextPart(path, at);
  const std::filesystem::path till = DataDirectoryOf(address);
  if (till.empty() || !SameLetters(drive, "C") || !SameLetters(folder, "VELDO")) return {};
  // The rest is a path inside that till's data directory, mapped as our own.
  return files::DataDirectory(till).Resolve("C:\\VELDO\\" + path.substr(at));
}

bool IsTemporaryName(std::string_view file_name) { return !file_name.empty() && file_name.front() == '.'; }

Status DeliverFile(const std::filesystem::path& source, const std::filesystem::path& destination) {
  std::error_code error;
  const std::optional<std::string> content = files::ReadAll(source, &error);
  if (!content) return Status::Failed("Cannot read " + source.string() + ": " + error.message());
  if (destination.empty() || IsTemporaryName(destination.filename().string())) {
    return Status::Failed("Cannot deliver to \"" + destination.string() + "\".");
  }
  if (!files::WriteFileAtomically(destination, *content, &error)) {
    return Status::Failed("Cannot deliver " + destination.string() + ": " + error.message());
  }
  const std::optional<std::string> delivered = files::ReadAll(destination, &error);
  if (!delivered || *delivered != *content) {
    return Status::Failed("The delivered copy " + destination.string() + " does not match its source.");
  }
  return Status::Ok();
}

std::filesystem::path UniqueTemporaryName(const std::filesystem::path& file) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(kLetters) - 2);
  std::string suffix;
  for (int i = 0; i < 16; ++i) suffix += kLetters[pick(random)];
  return file.parent_path() / ("." + file.filename().string() + "." + suffix);
}

NewFileDelivery DeliverNewFile(const std::filesystem::path& source, const std::filesystem::path& destination) {
  const auto failed = [](std::string reason) { return NewFileDelivery{NewFileOutcome::kFailed, std::move(reason)}; };
  if (destination.empty() || IsTemporaryName(destination.filename().string())) {
    return failed("Cannot deliver to \"" + destination.string() + "\".");
  }
  std::error_code error;
  const std::optional<std::string> content = files::ReadAll(source, &error);
  if (!content) return failed("Cannot read " + source.string() + ": " + error.message());
  const std::filesystem::path staged = UniqueTemporaryName(destination);
  if (!files::WriteFileAtomically(staged, *content, &error)) {
    return failed("Cannot write " + staged.string() + ": " + error.message());
  }
  // link() fails when the name exists, so two deliveries never overwrite.
  const int linked = ::link(staged.c_str(), destination.c_str());
  const int link_error = errno;
  std::filesystem::remove(staged, error);
  if (linked != 0) {
    if (link_error == EEXIST) return NewFileDelivery{NewFileOutcome::kNameTaken, destination.string() + " exists"};
    return failed("Cannot deliver " + destination.string() + ": " + std::generic_category().message(link_error));
  }
  const std::optional<std::string> delivered = files::ReadAll(destination, &error);
  if (!delivered || *delivered != *content) {
    std::filesystem::remove(destination, error);
    return failed("The delivered copy " + destination.string() + " does not match its source.");
  }
  return NewFileDelivery{NewFileOutcome::kDelivered, {}};
}

}  // namespace devices
