// Files SQLite makes on its own (a database made by a copy or VACUUM INTO,
// the super-journal of a transaction over attached databases) get mode 0644
// from it, whatever the till's own files get; they hold the same data, the
// clerks' password hashes among it. This makes every such file its owner's
// alone (0600) from its creation: SQLite's default file system, wrapped to
// create each database or super-journal owner-only before SQLite opens it.
#pragma once

namespace db {

// Makes the wrapped file system SQLite's default; once per process, before
// the first connection. Every connection of this layer calls it.
void UseOwnerOnlyFiles();

}  // namespace db
