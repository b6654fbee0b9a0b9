// Lines that go to the day journal outside a cash close (a NO SALE, a
// cancelled sale, an account's settlement). While a set-aside close's lines
// wait for that journal (tender/booked_close_aside.h), lines written
// straight to it would stand at the place the waiting lines were recorded
// at, and those would then be left as written over: a booked sale missing
// from its journal. They are recorded behind the waiting work instead, so
// the journal keeps the order of its entries, each once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/till.h"
#include "common/pending_work.h"
#include "common/sale_record.h"
#include "platform/db/database.h"
#include "platform/files/data_directory.h"

// Appends `lines` (each without its line end) to JNL\<day_code>.TXT, or
// keeps them behind the work that waits for it. Nothing when written or
// kept; else why not.
std::optional<std::string> AppendDayJournalLines(Till& till, const std::string& day_code,
                                                 const std::vector<std::string>& lines);

// Inside the caller's transaction of media.mdb: `lines` recorded for
// JNL\<day_code>.TXT, behind any work waiting for it, to be written once
// it commits. The work as recorded; none when no lines.
std::optional<PendingWork> RecordDayJournalLines(db::Database& media, const files::DataDirectory& data,
                                                 const std::string& day_code, const std::vector<std::string>& lines);

// The day journal's name in the till's form, "JNL\5032026.TXT".
std::string DayJournalName(const std::string& day_code);

// The lines of `records` as AppendSaleRecords writes them.
std::vector<std::string> SaleRecordLines(const std::vector<SaleRecord>& records);
