// The test program's own fsync and fdatasync stand before the C library's
// (SQLite's calls included): while armed they count every disk flush, and
// kill the program before the chosen one.
#pragma once

namespace db_test {

// Counts from now; SIGKILL before the `at`th flush (0: never).
void ArmFlushKill(int at);
// Disarms, and tells how many flushes were counted since armed.
int DisarmFlushKill();

}  // namespace db_test
