#include "app/flag_options.h"

#include <string_view>

#include "platform/db/db_error.h"

namespace {

bool IsTrue(const db::Recordset& flags, std::string_view field) {
  try {
    return flags.Field(field).ToString() == "True";
  } catch (const db::DbError&) {
    return false;  // a field the table does not have
  }
}

}  // namespace

FlagOptions ReadFlagOptions(db::Database* media) {
  FlagOptions options;
  if (media == nullptr) return options;
  try {
    if (!media->HasTable("Flags")) return options;
    db::Recordset flags = media->OpenRecordset("Flags");
    if (flags.Eof()) return options;
    options.printer_type = IsTrue(flags, "printer_type");
    options.printer_58mm = IsTrue(flags, "printer_58mm");
    options.group_search = IsTrue(flags, "group_search");
    options.clerk_per_sale = IsTrue(flags, "CLERK_PER_SALE");
    options.eat_in = IsTrue(flags, "eat_in");
    options.take_away_p2 = IsTrue(flags, "take_away_p2");
    options.tabs = IsTrue(flags, "TABS");
  } catch (const db::DbError&) {
    // A database that cannot be read now leaves every option off; the sale
    // goes on rather than stopping the till between two customers.
    return FlagOptions{};
  }
  return options;
}
