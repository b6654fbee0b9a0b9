// The cash declaration the X and Z financial reports ask for once per visit
// of the report menu: the clerk counts the drawer, and the declaration is
// printed into the report's open document, ahead of the report.
#pragma once

#include "app/till.h"
#include "platform/forms/application.h"

// Shows the cash declaration modally and returns when it is closed; its EXIT
// prints the declaration into the current printer document without ending
// it and sets cash_declared, so the next report of this visit asks no more.
//
// The counting form is not built yet: until it is, the declaration prints
// nothing and counts as made, so the reports print as they will around it.
void DeclareCash(forms::Application& app, Till& till);
