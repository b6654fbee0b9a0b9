// The VAT rate of the media record as last read, read again only when a row
// of media.mdb may have changed, so ringing up an item does not open a record
// set for it each time and an edited rate still counts from the next item.
#pragma once

#include <chrono>
#include <optional>

#include "platform/basic/currency.h"
#include "platform/db/database.h"
#include "platform/files/file_stamp.h"

class VatRateCache {
 public:
  // A media.mdb written within `settle` of a question is asked through its
  // lock (Database::Stamp) until it is older (files::Settled).
  explicit VatRateCache(std::chrono::nanoseconds settle = std::chrono::seconds(2)) : settle_(settle) {}

  // The media record's VAT, 0 when there is no record or it holds none.
  basic::Currency Rate(db::Database& databases);

 private:
  bool UnchangedOnDisk(db::Database& databases) const;
  std::optional<files::FileStamp> SettledFileStamp(db::Database& databases) const;

  std::chrono::nanoseconds settle_;
  std::optional<db::DataStamp> stamp_;       // of media.mdb when rate_ was read
  std::optional<files::FileStamp> file_;     // of media.mdb then, when it had settled
  basic::Currency rate_;
};

// The rate read from the file, as the cache does when it must.
basic::Currency ReadMediaVatRate(db::Database& databases);
