// The options of the Flags row of media.mdb that the sale screen's load and
// the new-sale reset copy.
#pragma once

#include "platform/db/database.h"

struct FlagOptions {
  bool printer_type = false;    // generic text receipt layout
  bool printer_58mm = false;    // 57/58 mm receipt layout
  bool group_search = false;
  bool clerk_per_sale = false;  // log the clerk off after every sale
  bool eat_in = false;          // ask EAT IN / TAKE AWAY
  bool take_away_p2 = false;    // TAKE AWAY switches the price shift on
  bool tabs = false;            // OPEN TAB and SAVE TAB in use
};

// The first Flags row. A Yes/No field counts only when it reads "True", so an
// empty (Null) field, a missing field or row, or no database at all leaves
// the option off.
FlagOptions ReadFlagOptions(db::Database* media);
