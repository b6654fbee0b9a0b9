// The counts that let a close committing once a database file be finished
// at the next start. The close counts itself in the file it commits first;
// inside the later file's commit it records there the count it has done.
// Two counts that differ mean the later part was cut short: the start does
// it, once, before anything can add to what it rolls (the Z report's group
// roll, the Z PLU report's product roll, the Z2 PLU report's product clear).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/db/database.h"

// The count kept in `field` of the one row of `table` (0 before the first,
// and where the file has no such table yet: the start's upgrade makes it).
std::int64_t CountIn(db::Database& databases, std::string_view table, std::string_view field);

// `count` into `field` of the table's one row, made when missing; the
// row's other fields are kept.
void RecordCount(db::Database& databases, std::string_view table, std::string_view field, std::int64_t count);

// Whether the later file lacks the part of a close the first file counts.
// Counts that differ, not a smaller one: files put back from different
// copies or made again must not keep the later file from its part of later
// closes. A first file that has counted no close yet has none to finish.
bool LaterPartLeft(std::int64_t counted, std::int64_t done);
