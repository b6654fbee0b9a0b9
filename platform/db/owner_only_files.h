// Files SQLite makes on its own (a database made by a copy or VACUUM INTO,
// the super-journal of a transaction over attached databases, a journal or
// a log beside a database whose mode lets others read) would get a mode
// others may read; they hold the same data, the clerks' password hashes
// among it. This makes every such file its owner's alone (0600) from its
// creation, and every file of the till SQLite opens or removes goes through
// the door (sqlite_file_calls.h).
#pragma once

namespace db {

// Makes the wrapped file system SQLite's default; once per process, before
// the first connection. Every connection of this layer calls it.
void UseOwnerOnlyFiles();

}  // namespace db
