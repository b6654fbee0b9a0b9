/*
 * Finds the CUPS queue behind each of the program's device names, and reads each queue's printable
 * width and height. An alias list maps device names to queue names both ways. DeviceNames and
 * DefaultDevice turn queues into device names, QueueFor turns a device name into a queue CUPS
 * knows, and PageSizeOf reads that queue's default media. Each lookup first installs a password
 * callback that refuses, so a queue needing authentication fails instead of prompting.
 */
#include "platform/print/cups_printers.h"

#include <cups/cups.h>

#include <memory>

namespace print {
namespace {

// 72 mm is about 4081.9 twips (72 × 1440 / 25.4). It is the width used whenever the queue's media
// cannot be read.
constexpr double kRollWidthTwips = 72.0 * kTwipsPerMillimetre;  // printable width of 80 mm paper
// CUPS sizes are in hundredths of a millimetre, so this is 1 m. A default medium at least this
// long counts as a roll and gets height 0.
constexpr int kLongestSheetHundredthsMm = 100000;                // longer than 1 m: a roll

// Never ask for a password on the terminal: a job that needs one fails instead.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// cupsFreeDests needs the count that cupsGetDests2 returned, so the deleter carries it.
struct DestsDeleter {
  int count;
  void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};

struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

// Null when the name is empty or CUPS has no such destination. Callers use it both to test that a
// queue exists and to read its media.
std::unique_ptr<cups_dest_t, DestDeleter> NamedDest(const std::string& queue) {
  if (queue.empty()) return nullptr;  // an empty name would mean the default queue
  cupsSetPasswordCB2(NoPassword, nullptr);
  return std::unique_ptr<cups_dest_t, DestDeleter>(
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr));
}

}  // namespace

CupsPrinterDirectory::CupsPrinterDirectory(std::vector<PrinterAlias> aliases)
    : aliases_(std::move(aliases)) {}

std::vector<std::string> CupsPrinterDirectory::DeviceNames() const {
  cupsSetPasswordCB2(NoPassword, nullptr);
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::unique_ptr<cups_dest_t, DestsDeleter> owner(dests, DestsDeleter{count});
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    // Instances of a queue are skipped, so each queue is listed once.
    if (dests[i].instance != nullptr) continue;
    const std::string queue = dests[i].name;
    bool aliased = false;
    // A queue named by several aliases yields every one of their device names, in alias order.
    for (const PrinterAlias& alias : aliases_) {
      if (alias.queue == queue) {
        names.push_back(alias.device_name);
        aliased = true;
      }
    }
    if (!aliased) names.push_back(queue);
  }
  return names;
}

std::string CupsPrinterDirectory::DefaultDevice() const {
  cupsSetPasswordCB2(NoPassword, nullptr);
  std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
  return dest ? DeviceNameOf(dest->name) : std::string();
}

std::optional<std::string> CupsPrinterDirectory::QueueFor(std::string_view device_name) const {
  std::string queue(device_name);
  for (const PrinterAlias& alias : aliases_) {
    if (alias.device_name == device_name) {
      queue = alias.queue;
      break;
    }
  }
  if (!NamedDest(queue)) return std::nullopt;
  return queue;
}

PageSize CupsPrinterDirectory::PageSizeOf(std::string_view device_name) const {
  const PageSize roll{kRollWidthTwips, 0};
  const std::optional<std::string> queue = QueueFor(device_name);
  if (!queue) return roll;
  auto dest = NamedDest(*queue);
  if (!dest) return roll;
  cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get());
  if (info == nullptr) return roll;
  cups_size_t size{};
  const int found = cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest.get(), info, 0, &size);
  cupsFreeDestInfo(info);
  // With no default medium, or margins as wide as the medium, the roll width is used. Example:
  // width 21000 with left and right 635 leaves 19730, which is 197.3 mm, about 11185.5 twips.
  if (!found || size.width <= size.left + size.right) return roll;
  const auto twips = [](int hundredths_mm) { return hundredths_mm / 100.0 * kTwipsPerMillimetre; };
  PageSize page{twips(size.width - size.left - size.right), 0};
  if (size.length < kLongestSheetHundredthsMm && size.length > size.top + size.bottom) {
    page.height = twips(size.length - size.top - size.bottom);
  }
  return page;
}

std::string CupsPrinterDirectory::DeviceNameOf(std::string_view queue) const {
  for (const PrinterAlias& alias : aliases_) {
    if (alias.queue == queue) return alias.device_name;
  }
  return std::string(queue);
}

}  // namespace print
