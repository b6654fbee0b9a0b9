// The back-office forms check the logged-on clerk's right where they store,
// not only through the keys that open them: deny by default.
#pragma once

#include <string_view>

#include "app/till.h"

inline constexpr std::string_view kNoRightMessage = "The logged on clerk does not have the right to change this....";

// True when a clerk is logged on and his row of the clerk table grants
// `right` ("True") now.
bool LoggedOnClerkHolds(Till& till, std::string_view right);
