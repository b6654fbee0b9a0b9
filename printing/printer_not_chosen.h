// What a printout tells when it had no printer to go to. A new data
// directory names no receipt printer until System Settings chooses one, and
// reports print on the receipt printer too; a printer named but not
// installed leaves the till on no printer at all when the system has no
// default one. Either way the clerk would otherwise read that a printer ""
// is not installed.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kNoReceiptPrinterChosen =
    "No receipt printer is chosen: choose one under Receipt Printer Setup in the system settings.";
inline constexpr std::string_view kNoReportPrinterChosen =
    "No report printer is chosen: reports print on the receipt printer; choose one under Receipt Printer Setup in "
    "the system settings.";

// When a kept printout prints: every start, report close and clearing that
// finishes the work left by a commit prints it (app/pending_work_completion.h).
inline constexpr std::string_view kKeptPrintoutWhen =
    "It will be printed after the next Z FINANCIAL, Z2 FINANCIAL, Z PLU or Z2 PLU report, Initialize System, Delete "
    "DataBase or Import Tab Totals, or when the till starts again.";

// Why a printout did not come out. `device_name` is the printer it went to,
// `chosen` the receipt printer the settings name (receipt_printer_name),
// `error` the printer's refusal.
std::string ReceiptNotPrinted(std::string_view what, std::string_view device_name, std::string_view chosen,
                              std::string_view error);
std::string ReportNotPrinted(std::string_view what, std::string_view device_name, std::string_view chosen,
                             std::string_view error);
// The same for a printout the till keeps until a printer takes it (a
// report, a parked sale's ticket or slip): it names the printer that
// refused it and says when it prints again. `report`: the none-chosen words
// are the report printer's.
std::string KeptPrintoutNotPrinted(std::string_view what, bool report, std::string_view device_name,
                                   std::string_view chosen, std::string_view error);
