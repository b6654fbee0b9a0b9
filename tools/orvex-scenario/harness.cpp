#include "tools/orvex-scenario/harness.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/devices/till_shares.h"
#include "platform/files/text_file.h"

namespace scenario {
namespace {

// The folder that holds the data directory; the data directory is VELDO in it.
std::filesystem::path MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvex-scenario-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                            std::error_code(errno, std::generic_category()));
  }
  const std::filesystem::path root(pattern);
  std::filesystem::create_directory(root / "VELDO");
  return root;
}

// COM ports the program may ask for; the till names ports by a small number.
constexpr int kHighestComPort = 16;

}  // namespace

Harness::Harness()
    : root_(MakeTemporaryFolder()),
      data_(root_ / "VELDO"),
      pinger_({"localhost"}) {
  app_.emplace(clock_, dialogs_, kAppTitle);
}

Harness::~Harness() {
  program_.reset();
  held_databases_.clear();
  held_data_directory_.Release();
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

files::SiteSettings Harness::SerialPortSettings() const {
  std::string text;
  const std::filesystem::path nowhere = root_ / "no-serial-port";
  for (int n = 1; n <= kHighestComPort; ++n) {
    text += "COM" + std::to_string(n) + "=" + (nowhere / ("COM" + std::to_string(n))).string() + "\n";
  }
  text += "TILLS_ROOT=" + TillsRoot().string() + "\n";
  // The file's own lines come later, so the ports and folder it names win.
  const std::filesystem::path site_file = data_.Resolve("SITE.INI");
  if (const std::optional<std::string> site = files::ReadAll(site_file)) text += "\n" + *site;
  return files::SiteSettings::FromText(text);
}

bool Harness::AddOtherTill(const std::string& address) {
  const std::filesystem::path folder = devices::TillShares(TillsRoot()).DataDirectoryOf(address);
  if (folder.empty()) return false;
  // A till's data directory as installed: its own IN and OUT and media.mdb,
  // by which the master knows it from an empty mount point, and the STORAGE
  // folder its start makes, where parked sales wait.
  std::filesystem::create_directories(folder / "IN");
  std::filesystem::create_directories(folder / "OUT");
  std::filesystem::create_directories(folder / "STORAGE");
  std::ofstream(folder / "media.mdb", std::ios::app);
  pinger_.SetAnswering(address, true);
  return true;
}

bool Harness::SetOtherTill(const std::string& address, TillPresence presence) {
  const std::filesystem::path folder = devices::TillShares(TillsRoot()).DataDirectoryOf(address);
  if (folder.empty()) return false;
  // A dot name: no address, so no till is ever mounted there.
  const std::filesystem::path aside = TillsRoot() / (".unmounted-" + address);
  // Unmounted, the mount point is an empty folder of the tills root.
  if (presence == TillPresence::kUnmounted && !std::filesystem::exists(aside)) {
    if (std::filesystem::exists(folder)) std::filesystem::rename(folder, aside);
    std::filesystem::create_directories(folder);
  }
  if (presence != TillPresence::kUnmounted && std::filesystem::exists(aside)) {
    // What was made in the empty mount point is hidden by the mount.
    std::filesystem::remove_all(folder);
    std::filesystem::rename(aside, folder);
  }
  pinger_.SetAnswering(address, presence != TillPresence::kOff);
  return true;
}

std::filesystem::path Harness::ResolvePath(std::string_view path) const {
  if (path.rfind("\\\\", 0) == 0 || path.rfind("//", 0) == 0) {
    return devices::TillShares(SerialPortSettings().TillsRoot()).Resolve(path);
  }
  return data_.Resolve(path);
}

void Harness::KeepDataDirectory(const std::filesystem::path& target) const {
  if (std::filesystem::exists(target) && !std::filesystem::is_empty(target)) {
    throw std::filesystem::filesystem_error("the folder to keep the data directory in is not empty", target,
                                            std::make_error_code(std::errc::directory_not_empty));
  }
  std::filesystem::create_directories(target);
  std::filesystem::copy(data_.root(), target, std::filesystem::copy_options::recursive);
}

void Harness::Start(std::unique_ptr<ScenarioProgram> program) {
  program_ = std::move(program);
  app_->SetTitle(program_->title());
  program_->Start(*this, *app_);
}

bool Harness::EndProgram() {
  if (program_ == nullptr) return true;
  if (program_->Running() && !program_->Close()) return false;
  // The program's forms go before the Application they live in.
  program_.reset();
  app_.emplace(clock_, dialogs_, kAppTitle);
  return true;
}

}  // namespace scenario
