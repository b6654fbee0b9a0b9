// A booked close whose files cannot be moved (a full disk, a folder or a
// link at the journal's, the receipt copy's or SALE.OLD's name) is set aside
// whole as kept work (common/pending_work.h), so that the next sale starts a
// SALE.NEW of its own and no later line ever goes into the closed one.
//
// One commit of media.mdb records, from the closed SALE.NEW's bytes: the
// receipt copy, the journal's lines (at the place the failed append began:
// a write reported failed may have happened), the lines the close owes to
// other files (a pay out's line, an account's files), SALE.OLD, and the
// removal of SALE.NEW as it is. What the close owes is written to
// ASIDE\<n>.txt (tender/set_aside_closes.h) before that commit, so a
// media.mdb put back from a copy loses none of it. The kept work then runs
// at once: what can be written is, SALE.NEW goes, and what waits is done,
// once, when its file can be written: at a start, or before the next close
// moves its own files, which are set aside behind it while work waits on
// one of them, so each file keeps the order of its sales. A kill at any
// point leaves either SALE.NEW with its booked close (the start sets it
// aside again) or the records, never both done twice. Only where the
// set-aside itself cannot be written does the close stay in SALE.NEW,
// refusing every later line.
//
// The entry point for any key that files a sale whose files cannot be
// written is Form1::MoveOrSetAsideClosedSale (tender/form1_tender_keys.h).
#pragma once

#include <optional>
#include <string>

#include "platform/db/database.h"
#include "platform/files/data_directory.h"
#include "tender/sale_files.h"
#include "tender/set_aside_closes.h"

// The till's name of the first of the close's files that recorded work
// still waits on, if any.
std::optional<std::string> KeptWorkWaitingOn(db::Database& media, const ClosedSaleFiles& files);

// The till's name of a file of the close ("JNL\5032026.TXT").
std::string TillNameOf(const ClosedSaleFiles& files, const std::filesystem::path& file);

// "JNL\5032026.TXT: a folder stands at its name": the file, and what stands
// in its way as the disk shows it, else the system's words for the failure.
std::string WhatStandsInTheWay(const ClosedSaleFiles& files, const SaleFilesFailure& failure);

// Inside media.mdb's transaction: the work that moves the closed sale
// `sale` (SALE.NEW's bytes) to its files and writes the lines it owes;
// what it owes, as ASIDE\<n>.txt keeps it. `sale_unread`: SALE.NEW could not
// be read back, and its removal is that of a file awaited.
SetAsideClose RecordClosedSaleFiles(db::Database& media, const files::DataDirectory& data,
                                    const ClosedSaleFiles& files, const std::string& sale,
                                    std::optional<std::int64_t> journal_place, const std::vector<OwedLines>& owed,
                                    int receipt_number, bool sale_unread = false);

// Whether `problem` (a message of the kept work) is about a file a close
// set aside waits on: the clerk was told of that file when it was set aside.
bool AboutWaitingCloses(const std::string& problem, const std::vector<SetAsideClose>& closes);

// The activity log's words for a close set aside and for one held in SALE.NEW.
inline constexpr std::string_view kCloseSetAsideLogText = "CLOSE SET ASIDE, RECEIPT ";
inline constexpr std::string_view kCloseHeldLogText = "CLOSE HELD IN SALE.NEW, RECEIPT ";
// ... and for a record of a close set aside that cannot be used.
inline constexpr std::string_view kRefusedRecordLogText = "SET-ASIDE RECORD REFUSED: ";
