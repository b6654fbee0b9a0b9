// The VAT rate of the media record as last read, read again only when a row
// of media.mdb may have changed, so ringing up an item does not open a record
// set for it each time and an edited rate still counts from the next item.
#pragma once

#include <optional>

#include "platform/basic/currency.h"
#include "platform/db/database.h"

class VatRateCache {
 public:
  // The media record's VAT, 0 when there is no record or it holds none.
  basic::Currency Rate(db::Database& databases);

 private:
  std::optional<db::DataStamp> stamp_;  // of media.mdb when rate_ was read
  basic::Currency rate_;
};

// The rate read from the file, as the cache does when it must.
basic::Currency ReadMediaVatRate(db::Database& databases);
