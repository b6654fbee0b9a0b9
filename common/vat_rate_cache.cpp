/*
 * Caches the media record's VAT rate against media.mdb's data stamp, and reads the first media row
 * again only when that stamp differs from the one kept or cannot be got.
 */
#include "common/vat_rate_cache.h"

#include "common/database_files.h"
#include "platform/db/db_error.h"

basic::Currency ReadMediaVatRate(db::Database& databases) {
  db::Recordset media = databases.OpenRecordset("media");
  if (media.Eof()) return basic::Currency();
  const basic::Variant rate = media.Field("VAT");
  return rate.IsNull() ? basic::Currency() : rate.ToCurrency();
}

basic::Currency VatRateCache::Rate(db::Database& databases) {
  std::optional<db::DataStamp> stamp;
  try {
    stamp = databases.Stamp(kMediaAlias);
  } catch (const db::DbError&) {
    // media.mdb not attached under its alias: nothing tells a change, so read.
  }
  if (stamp && stamp == stamp_) return rate_;
  // Cleared before the read: if ReadMediaVatRate throws, no stamp is left behind that would match
  // later and return the old rate.
  stamp_.reset();
  rate_ = ReadMediaVatRate(databases);
  stamp_ = stamp;
  return rate_;
}
