// The till's intake of the transfer files the master till put in its IN
// folder, and the hand-over of its stock moves to the master: the work of
// an exchange pass on tills 2 to 9 when the foreign product file is not in
// use. Each file is taken in whole in one transaction, or set aside whole
// (file_intake.h); a line for a row the till does not hold changes nothing.
#pragma once

#include "app/till.h"
#include "exchange/file_intake.h"

// The five files in their order: products, main groups, sub groups,
// preparation sets, clerks; then OUT\STOCK.TXT becomes OUT\MSTOCK.TXT.
void TakeInTransferFiles(Till& till, const IntakeOptions& options = {});

// Each step on its own.
FileIntakeResult TakeInProducts(Till& till, const IntakeOptions& options = {});
FileIntakeResult TakeInGroups(Till& till, bool sub_groups, const IntakeOptions& options = {});
FileIntakeResult TakeInPrepSets(Till& till, const IntakeOptions& options = {});
FileIntakeResult TakeInClerks(Till& till, const IntakeOptions& options = {});

// Renames OUT\STOCK.TXT to OUT\MSTOCK.TXT when the first is present and the
// second is not, and no stock line recorded for OUT\STOCK.TXT is still to be
// written (it would land in the wrong batch). True when it was renamed.
bool HandOverStockMoves(Till& till, const IntakeOptions& options = {});
