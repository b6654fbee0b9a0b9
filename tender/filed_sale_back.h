// A sale's file found after its key was filed and later keys behind it: a
// key set aside because SALE.NEW could not be read back goes on without
// it, and a share late with a rename, or an owner's copy, can bring the
// file back after the next sales. Its key is in the day journal already;
// the file is no open sale and no key left unfiled.
#pragma once

#include "app/till.h"

// Whether SALE.NEW holds the bytes of a key's file awaited (a key set aside
// as it could not read SALE.NEW back), or lines that name their key (a
// receipt number, a sign-off with its time) and the journal of today or of
// the day its sign-off gives holds those same bytes with later lines after
// them; then it is removed, and true. The start's rule of
// a journal ending with a key's lines stays the rule when nothing followed.
bool RemoveSaleFileFiledBeforeLaterKeys(Till& till);
