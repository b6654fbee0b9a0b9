// SITE.INI in the data directory: what Windows used to supply (COM port
// devices, the folder of other tills' shares, printer aliases, the short date
// format, the administrator codes), one KEY=VALUE a line.
//
//   COM1=/dev/ttyUSB0
//   TILLS_ROOT=/mnt/tills
//   PRINTER.EPSON TM-T88V Receipt=receipt
//   SHORT_DATE=dd/mm/yyyy
//
// Keys are matched without regard to case; blanks around keys and values are
// trimmed, as is a CR. Blank lines, lines starting with ';' or '[' and lines
// without '=' are ignored. When a key appears twice the later line counts. A
// key with an empty value counts as missing, so it takes its default.
// A missing or unreadable file gives every default. Lines longer than 4096
// bytes are ignored and only the first MiB of the file is read, so no file can
// exhaust memory. Values are UTF-8, or Windows-1252 where a line is not UTF-8.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace files {

class DataDirectory;

class SiteSettings {
 public:
  // All defaults.
  SiteSettings() = default;

  // SITE.INI of the data directory (found without regard to case).
  static SiteSettings Load(const DataDirectory& data);
  static SiteSettings LoadFile(const std::filesystem::path& file);
  static SiteSettings FromText(std::string_view text);

  // The value of `key`, or `fallback` when the key is missing.
  std::string Get(std::string_view key, std::string_view fallback) const;

  // The device of COM port n: key COM<n>, default /dev/ttyS<n-1>. Empty for n < 1.
  std::string ComDevice(int n) const;

  // The folder where other tills' data directories are mounted, one folder per
  // address: key TILLS_ROOT, default /mnt/tills.
  std::filesystem::path TillsRoot() const;

  // The CUPS queue of a Windows printer name: key "PRINTER.<windows name>"
  // (the name as Windows shows it, matched without regard to case, as Windows
  // matches printer names); without an alias, the name itself.
  std::string PrinterAlias(std::string_view windows_name) const;

  // Every printer alias as (Windows name, CUPS queue), in file order and with
  // the Windows name spelt as written, so a printer list can show the names
  // the documents use. A name given twice keeps its later queue.
  std::vector<std::pair<std::string, std::string>> PrinterAliases() const;

  // The short date pattern: key SHORT_DATE, default yyyy/mm/dd.
  std::string ShortDateFormat() const;

 private:
  void ReadLine(std::string_view line);

  std::map<std::string, std::string> values_;  // keys in upper case
  std::vector<std::string> key_order_;          // keys as written, first appearance
};

}  // namespace files
