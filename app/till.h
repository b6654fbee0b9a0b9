// What the running till owns: its data directory, its clock, the two
// databases once they are open, and the sale state every form shares. The
// program makes one and hands it to its forms; tests make a fresh one each.
#pragma once

#include <optional>
#include <utility>

#include "app/sale_state.h"
#include "platform/basic/clock.h"
#include "platform/db/database.h"
#include "platform/files/data_directory.h"

struct Till {
  Till(files::DataDirectory data_directory, const basic::Clock& till_clock)
      : data(std::move(data_directory)), clock(till_clock) {}

  files::DataDirectory data;
  const basic::Clock& clock;
  std::optional<db::Database> media;  // media.mdb: settings and totals
  std::optional<db::Database> veldo;  // veldo.mdb: products and groups
  SaleState state;
};
