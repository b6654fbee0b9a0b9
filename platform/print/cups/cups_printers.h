// The till's printers are CUPS queues. A Windows device name that the data
// names (media.rcpt_printer, a label printer) may be an alias of a queue,
// given in SITE.INI; the printer list then shows the alias in the queue's place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/document.h"

namespace print {

struct PrinterAlias {
  std::string device_name;  // the Windows name the data uses
  std::string queue;        // the CUPS queue it stands for
};

class CupsPrinterDirectory {
 public:
  explicit CupsPrinterDirectory(std::vector<PrinterAlias> aliases = {});

  // The queues of the local CUPS server in its (alphabetical) order, each
  // under its aliases, or under its own name when it has none.
  std::vector<std::string> DeviceNames() const;
  // The default queue's device name, or "" when there is none.
  std::string DefaultDevice() const;
  // The installed queue a device name stands for; nothing when there is none.
  std::optional<std::string> QueueFor(std::string_view device_name) const;
  // The printable area of the queue's default paper; an 80 mm roll when CUPS
  // does not say (raw queues).
  PageSize PageSizeOf(std::string_view device_name) const;

 private:
  std::string DeviceNameOf(std::string_view queue) const;

  std::vector<PrinterAlias> aliases_;
};

}  // namespace print
