// The foreign product file at a till: when CONFIG.INI switches it on
// ("QXR=YES"), each exchange pass of tills 2 to 9 takes C:\xq\out\plus.old,
// written by another program, into the Products table instead of the
// transfer files, and deletes it. A file that cannot be taken in whole is
// moved aside as plus.err and nothing of it is applied.
#pragma once

#include "app/till.h"
#include "exchange/file_intake.h"

// The switch: a line of CONFIG.INI (under exactly that name) whose text
// before its first "=" is exactly "QXR" and after it exactly "YES". Comment
// lines count like any other; a later line never turns it off again.
bool ForeignFileSwitchOn(const files::DataDirectory& data);

// Takes in C:\xq\out\plus.old (or plus.OLD). kSetAside and kFailed are the
// failures the pass reports to the clerk.
FileIntakeResult TakeInForeignProductFile(Till& till, const IntakeOptions& options = {});
