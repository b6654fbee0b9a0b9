// What the product, modifier and group keys of the sale screen were last
// drawn from. The same page of a catalogue that has not changed since, when
// none of its products names a picture file (a file can come or go without
// the catalogue knowing), draws the same keys: a cash tender, which ends by
// drawing the first page again, leaves them as they stand.
#pragma once

#include "platform/db/database.h"

struct DrawnKeyPage {
  int base = 0;                  // the product number before the page's first key
  int group_page = 0;            // the group keys' page: they show its twenty groups
  db::ContentVersion catalogue;  // of veldo.mdb, as the keys were drawn from it
  bool operator==(const DrawnKeyPage&) const = default;
};
