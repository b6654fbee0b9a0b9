// Staging of transfer records on the master till. Each change a back-office
// editor saves is passed on to every other active till (irc rows 2..8) as one
// line appended to that till's staged file NEW\POS<k>\<FILE>, which the
// exchange delivers later.
//
// The lines are queued in media.mdb inside the editor's own transaction, so
// the change and its staging commit together or not at all; after the commit
// the queue is written out to the staged files. A queue left behind by a
// failure or a crash is written out at the next start, each line exactly once.
//
//   db::Transaction transaction(till.media());
//   ... write the row ...
//   QueueTransferRecord(till.media(), "GROUP.TXT", TransferLine({"7", TransferText(name)}));
//   transaction.Commit();
//   StageQueuedTransfers(till.data, till.media());
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/database.h"
#include "platform/files/data_directory.h"

// The other tills a master passes its changes on to: irc rows 2..8.
inline constexpr int kFirstOtherTill = 2;
inline constexpr int kLastTill = 8;

// A text value as a transfer line carries it: the lines are unquoted, so a
// comma becomes a blank, and control characters are dropped.
std::string TransferText(std::string_view text);

// The values joined by commas: one record line, without its line end.
// Callers pass text values through TransferText first.
std::string TransferLine(const std::vector<std::string>& values);

// The numbers (2..8) of the other tills whose irc row is active ("True").
std::vector<int> ActiveTills(db::Database& media);

// The staging folder of till `till_number`: C:\VELDO\NEW\POS<k>\.
std::filesystem::path StagingFolder(const files::DataDirectory& data, int till_number);

// Queues `record_line` for `file_name` ("GROUP.TXT", "PLU.TXT", ...) once for
// every active till. Call it inside the transaction that writes the change.
// std::invalid_argument when the file name is not a plain name or the line
// holds a line break.
void QueueTransferRecord(db::Database& media, std::string_view file_name, std::string_view record_line);

struct StagingResult {
  bool ok = true;
  std::string error;  // the first failure; its line and those after it stay queued
};

// Appends the queued lines, oldest first, to the staged files (their folders
// made when missing), each flushed to the disk before its queue row goes.
// Call it outside any transaction: after the commit, and at the start.
StagingResult StageQueuedTransfers(const files::DataDirectory& data, db::Database& media);
