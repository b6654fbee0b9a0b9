// Expectations on what files and databases hold where its place is not
// fixed, and on secrets: a text somewhere in a file (or nowhere in any file
// of the run), a stored password that is a hash of a given text and never
// the text itself.
#pragma once

#include <filesystem>

#include "platform/db/database.h"
#include "tools/orvex-scenario/scenario_file.h"

namespace scenario {

class ScenarioRun;

// expect file PATH contains|lacks TEXT: the file, read as the till reads it
// back, holds TEXT somewhere (or nowhere).
void ExpectFileText(ScenarioRun& run, const Command& command, const std::filesystem::path& file);

// expect files lack TEXT: no file of the run's world (the data directory,
// the folders beside it, the other tills) holds the bytes of TEXT, the
// database files included.
void ExpectFilesLack(ScenarioRun& run, const Command& command);

// expect db DB TABLE ROW FIELD hashes TEXT: the field holds a password hash
// made from TEXT, not TEXT in the clear.
void ExpectPasswordHash(ScenarioRun& run, const Command& command, db::Database& database);

}  // namespace scenario
