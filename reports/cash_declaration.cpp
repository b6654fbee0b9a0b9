/*
 * Marks the declaration made without showing or printing anything.
 */
#include "reports/cash_declaration.h"

void DeclareCash(forms::Application& /*app*/, Till& till) { till.state.cash_declared = true; }
