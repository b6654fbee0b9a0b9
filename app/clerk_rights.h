// The access rights a clerk carries from his clerk row into the sale state.
// The back-office menus read them; the sale screen itself only asks whether
// a clerk is logged on.
#pragma once

#include "app/sale_state.h"
#include "platform/db/recordset.h"

// Each right is allowed when its field on the row `clerk` stands on reads
// "True".
void CopyClerkRights(const db::Recordset& clerk, SaleState& state);

// Nobody logged on, and no right allowed. `clerk_number` is left alone: the
// callers say what it becomes.
void ClearClerkRights(SaleState& state);
