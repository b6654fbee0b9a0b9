// The test program's own fsync and fdatasync stand before the C library's
// (SQLite's calls included): while armed they count every disk flush, and
// kill the program before the chosen one. Their write stands before the C
// library's too: while armed, writes to files of a name fail as on a disk
// that gives out, and so, while armed, do their flushes.
#pragma once

namespace db_test {

// Counts from now; SIGKILL before the `at`th flush (0: never).
void ArmFlushKill(int at);
// Disarms, and tells how many flushes were counted since armed.
int DisarmFlushKill();

// From now, the first write to a file whose path holds `name_part` puts
// only its first 3 bytes on the disk, and every later one fails (EIO).
void ArmWriteFault(const char* name_part);
void DisarmWriteFault();

// From now, every flush of a file whose path holds `name_part` fails (EIO).
void ArmFlushFault(const char* name_part);
void DisarmFlushFault();

}  // namespace db_test
