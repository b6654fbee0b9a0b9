// The storage settings of media row 1 that a press of STORAGE works with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct StorageSettings {
  std::string storage_ip;    // host of the storage folder
  std::string storage_back;  // host used when storage_ip does not answer
  std::int32_t storage_num = 1;  // number of this till's next new parked sale
  std::string posid;         // this till's POS number, as digits
};

// The storage host a press of STORAGE reached, and its storage folder.
struct StorageLocation {
  std::string host;
  std::filesystem::path folder;  // empty: neither host could be reached
};
