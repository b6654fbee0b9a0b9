// What the clerk is told when a key's lines cannot go to SALE.NEW.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/data_directory.h"

// "The sale file SALE.NEW could not be written (SALE.NEW: a folder stands at
// its name)....Item not rung up": what stands in the file's way where the
// disk shows something, then what the key did not do (nothing after the
// dots when `not_done` is empty).
std::string SaleFileNotWritten(const files::DataDirectory& data, std::string_view not_done);
