// The files of parked sales: a sale parked under a name is the file
// <name>.txt in the storage folder (the STORAGE folder of the storage host's
// data directory) with a copy in this till's own STORAGE folder. Names are
// digits only, so a name typed or scanned at the till can never reach
// outside its folder. A parked sale is never overwritten, and a recall takes
// it out of the storage folder at once, so only one till gets it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/data_directory.h"
#include "platform/files/site_settings.h"

// Digits only, at most nine of them.
bool IsParkedSaleName(std::string_view name);

// The storage folder of `host`: this till's own STORAGE folder for
// "localhost", else the STORAGE folder of the host's mounted data directory
// (<TILLS_ROOT>/<host>/STORAGE). Empty for a host that is no till address.
std::filesystem::path StorageFolderOf(const files::DataDirectory& data, const files::SiteSettings& site,
                                      std::string_view host);

// This till's own copies: C:\VELDO\STORAGE\.
std::filesystem::path LocalStorageFolder(const files::DataDirectory& data);

enum class ParkOutcome {
  kParked,
  kNoSaleFile,     // SALE.NEW is not there
  kNameInUse,      // a parked sale of that name waits in the storage folder
  kStorageFailed,  // the storage folder could not take the file
  kLocalFailed,    // the local copy could not be made (the stored one is taken back)
};

// Copies SALE.NEW to <name>.txt in the storage folder, then to the local
// folder (where an older copy of that name is replaced). Anything but
// kParked leaves no new file in the storage folder and SALE.NEW untouched.
ParkOutcome ParkSaleFile(const std::filesystem::path& sale_file, const std::filesystem::path& storage_folder,
                         const std::filesystem::path& local_folder, const std::string& name);

enum class RecallOutcome {
  kRecalled,
  kNotFound,        // no such parked sale (never was, or another till took it)
  kSaleFileExists,  // SALE.NEW is there already: it is not overwritten
  kDamaged,         // not a sale the till can go on with: it stays stored
  kFailed,          // the parked sale stays where it was
};

// The content of <name>.txt in the storage folder, for a look before it is
// recalled; nothing when there is no such parked sale or it cannot be read.
std::optional<std::string> ReadParkedSale(const std::filesystem::path& storage_folder, const std::string& name);

// Whether the content of a parked sale's file is a sale the till can go on with.
using ParkedSaleCheck = std::function<bool(std::string_view content)>;

// Moves <name>.txt out of the storage folder into `sale_file`. The file is
// first renamed to a temporary name of this call in the storage folder (one
// rename wins when several tills recall at once), then copied, and only
// deleted once the copy is complete; on failure, or when `sound` refuses its
// content, it goes back under its name.
RecallOutcome RecallSaleFile(const std::filesystem::path& storage_folder, const std::string& name,
                             const std::filesystem::path& sale_file, const ParkedSaleCheck& sound);

// The names of the files in the storage folder, sorted; temporary names
// (starting with ".") and folders are left out.
std::vector<std::string> ParkedSaleFileNames(const std::filesystem::path& storage_folder);
