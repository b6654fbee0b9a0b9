// The back-office forms by their form names, so that the settings menu, the
// sale screen and the scenario runner open each one the same way: modally,
// for the logged-on clerk, returning once it has closed. A form that is not
// built yet is not in the table; the settings menu keeps its key disabled.
//
// The table opens forms of catalogue/, backoffice/, reports/, exchange/,
// labels/ and utilities/, so it and the menus that use it stand in menus/,
// above all of them: no form's folder includes anything from menus/.
#pragma once

#include <string_view>
#include <vector>

#include "app/till.h"
#include "platform/forms/application.h"

// False (and nothing shown) when no form of that name (any letter case) is built.
bool ShowBackOfficeForm(forms::Application& app, Till& till, std::string_view name);

bool BackOfficeFormBuilt(std::string_view name);

// The names of every built form, in the table's order.
std::vector<std::string_view> BackOfficeFormNames();
