// The five text lines of a logo row (receipt header or footer).
#pragma once

#include <array>

#include "platform/db/recordset.h"

inline constexpr std::array<const char*, 5> kLogoLines = {"logo1", "logo2", "logo3", "logo4", "logo5"};

// Stores each line of the row `logo` stands on that holds no value as an
// empty text, so the logo form and the next print read text. A row whose
// lines all hold text is not written: a receipt prints it with no write.
void StoreNullLogoLinesAsText(db::Recordset& logo);
