/*
 * Maps the Windows device names the data uses to CUPS queues through a list of aliases, and reads
 * a queue's default paper. Every lookup asks CUPS again, and the password callback is installed
 * before each request so that nothing prompts. Destination handles are owned by unique_ptr with
 * deleters that call cupsFreeDests. PageSizeOf resolves the name through QueueFor, reads the
 * media-col default, and converts hundredths of a millimetre to twips. It falls back to the roll
 * size.
 */
#include "platform/print/cups/cups_printers.h"

#include <cups/cups.h>

#include <memory>

namespace print {
namespace {

constexpr double kRollWidthTwips = 72.0 * kTwipsPerMillimetre;  // printable width of 80 mm paper
// A default paper at least this long is treated as a roll, and the page height stays 0.
constexpr int kLongestSheetHundredthsMm = 100000;                // longer than 1 m: a roll

// Never ask for a password on the terminal: a job that needs one fails instead.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// The count is carried because cupsFreeDests needs the number of entries that cupsGetDests2
// returned.
struct DestsDeleter {
  int count;
  void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};

// cupsGetNamedDest returns a single destination, so it is freed as an array of one.
struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

// Null when the name is empty or CUPS does not know the queue.
std::unique_ptr<cups_dest_t, DestDeleter> NamedDest(const std::string& queue) {
  if (queue.empty()) return nullptr;  // an empty name would mean the default queue
  cupsSetPasswordCB2(NoPassword, nullptr);
  return std::unique_ptr<cups_dest_t, DestDeleter>(
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr));
}

// The queue's default paper and its margins, in hundredths of a millimetre.
struct MediaDefault {
  int width = 0;
  int length = 0;
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// A missing member reads as 0. For width or length, DefaultMediaOf turns that into nothing; for a
// margin, 0 is kept.
int MemberInteger(ipp_t* collection, const char* name) {
  ipp_attribute_t* member = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
  return member != nullptr ? ippGetInteger(member, 0) : 0;
}

// Read from the queue's media-col default, which carries its size and its
// printable area. (cupsGetDestMediaDefault answers US Letter without
// margins for a queue whose default is A4, so nothing is taken from it.)
// Nothing when the queue does not say, as raw queues do not.
std::optional<MediaDefault> DefaultMediaOf(cups_dest_t* dest, cups_dinfo_t* info) {
  // The size sits in a nested media-size collection, with x-dimension as the width and y-dimension
  // as the length. The margins are members of media-col itself.
  ipp_attribute_t* media_col = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media-col");
  ipp_t* collection = media_col != nullptr ? ippGetCollection(media_col, 0) : nullptr;
  if (collection == nullptr) return std::nullopt;
  ipp_attribute_t* size_attribute = ippFindAttribute(collection, "media-size", IPP_TAG_BEGIN_COLLECTION);
  ipp_t* size = size_attribute != nullptr ? ippGetCollection(size_attribute, 0) : nullptr;
  if (size == nullptr) return std::nullopt;
  MediaDefault media{MemberInteger(size, "x-dimension"),         MemberInteger(size, "y-dimension"),
                     MemberInteger(collection, "media-left-margin"), MemberInteger(collection, "media-right-margin"),
                     MemberInteger(collection, "media-top-margin"),  MemberInteger(collection, "media-bottom-margin")};
  if (media.width <= 0 || media.length <= 0) return std::nullopt;
  return media;
}

}  // namespace

CupsPrinterDirectory::CupsPrinterDirectory(std::vector<PrinterAlias> aliases)
    : aliases_(std::move(aliases)) {}

// Destinations with an instance name are skipped, so each queue is counted once. A queue with
// several aliases is listed once per alias, in alias order.
std::vector<std::string> CupsPrinterDirectory::DeviceNames() const {
  cupsSetPasswordCB2(NoPassword, nullptr);
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::unique_ptr<cups_dest_t, DestsDeleter> owner(dests, DestsDeleter{count});
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    if (dests[i].instance != nullptr) continue;
    const std::string queue = dests[i].name;
    bool aliased = false;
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
  // A null name asks CUPS for the default destination. Its queue is then shown under its first
  // alias, if it has one.
  std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
  return dest ? DeviceNameOf(dest->name) : std::string();
}

// The first alias with a matching device name wins. A name with no alias is taken to be the queue
// itself. The queue is confirmed by fetching its destination, which is freed at once.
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

// Example: an A4 default of 21000 by 29700 with margins of 400 gives a width of 202 mm and a
// height of 289 mm in twips. The four margins, also in twips, follow. Margins that leave no width
// give the roll instead.
PageSize CupsPrinterDirectory::PageSizeOf(std::string_view device_name) const {
  const PageSize roll{kRollWidthTwips, 0};
  const std::optional<std::string> queue = QueueFor(device_name);
  if (!queue) return roll;
  auto dest = NamedDest(*queue);
  if (!dest) return roll;
  cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get());
  if (info == nullptr) return roll;
  const std::optional<MediaDefault> media = DefaultMediaOf(dest.get(), info);
  cupsFreeDestInfo(info);
  if (!media || media->width <= media->left + media->right) return roll;
  const auto twips = [](int hundredths_mm) { return hundredths_mm / 100.0 * kTwipsPerMillimetre; };
  PageSize page{twips(media->width - media->left - media->right), 0, twips(media->left), twips(media->top),
                twips(media->right), twips(media->bottom)};
  // A length of 1 m or more, or margins that use up the whole length, leave the height 0, as for a
  // roll.
  if (media->length < kLongestSheetHundredthsMm && media->length > media->top + media->bottom) {
    page.height = twips(media->length - media->top - media->bottom);
  }
  return page;
}

// Only the first alias of a queue is used here, while DeviceNames lists all of them.
std::string CupsPrinterDirectory::DeviceNameOf(std::string_view queue) const {
  for (const PrinterAlias& alias : aliases_) {
    if (alias.queue == queue) return alias.device_name;
  }
  return std::string(queue);
}

}  // namespace print
