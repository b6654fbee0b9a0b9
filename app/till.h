// What the running till owns: its data directory, its clock, the databases
// once they are open, the printer object, the site settings and the sale
// state every form shares. The program makes one and hands it to its forms;
// the scenario runner and the tests make a fresh one each, with their own
// printing system and spooler.
//
//   print::QtPrinterBackend printers;      // tests: print::TestPrinterBackend
//   print::CupsSpooler spooler;            // tests: print::RecordingSpooler
//   Till till{files::DataDirectory(root), clock, TillServices{printers, spooler}};
//   till.OpenDatabases();                  // once the files are there
//   Form1 form{app, till};
//   form.Show();                           // runs Form_Load, then Form_Activate
//   if (till.end_requested) ... end the program
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/basic/clock.h"
#include "platform/devices/ping.h"
#include "platform/db/database.h"
#include "platform/files/data_directory.h"
#include "platform/files/instance_lock.h"
#include "platform/files/site_settings.h"
#include "platform/print/printer.h"
#include "platform/print/printer_backend.h"
#include "platform/print/raw_print_job.h"
#include "platform/print/text_job_backend.h"
#include "app/sale_state.h"
#include "common/config_cache.h"
#include "common/journal_receipt_numbers.h"
#include "common/vat_rate_cache.h"

// The services the till takes from outside. They must outlive the till.
struct TillServices {
  print::PrinterBackend& printer_backend;  // installed printers and documents
  print::RawSpooler& spooler;              // raw jobs: drawer kick, tickets, labels
  // Whether another till answers; without one, none does.
  devices::Pinger* pinger = nullptr;
};

struct Till {
  // Reads SITE.INI of the data directory; opens nothing else.
  Till(files::DataDirectory data_directory, const basic::Clock& till_clock, TillServices services);

  // At a sound end (no exception on its way, no damage met, none named at
  // the start) closes the files and records how they stand, so the next
  // start need not check every page (database_close_record.h).
  ~Till();
  Till(const Till&) = delete;
  Till& operator=(const Till&) = delete;

  // Opens veldo.mdb with media.mdb attached, when not open yet. Throws
  // db::DbError naming a file that is missing or cannot be opened.
  void OpenDatabases(const db::OpenOptions& options = {});
  bool databases_open() const { return databases.has_value(); }
  // The open connection under the name of the file a table belongs to, so
  // code reads "media row 1" and "the Products table of veldo.mdb" as the
  // till always has; both are the one connection, so a transaction covers
  // both files. std::logic_error before OpenDatabases.
  db::Database& media();
  db::Database& veldo();
  // Between sales: write-ahead logs that have grown go back into their
  // files now, so no close pays for it. A failure loses nothing (the log
  // keeps every commit) and is left for the next time.
  void WriteBackGrownLogs();
  // Asks the pinger whether the till at `address` answers.
  bool Reachable(std::string_view address) const;
  // A line of the start's own for the activity log while work earlier runs
  // kept may still owe lines to it: held until the databases open, then
  // recorded as kept work behind those lines, so it never stands where one
  // of them belongs; written at once where none is owed or it cannot be
  // recorded, and at the till's end when the databases never opened.
  void LogBehindKeptWork(std::string_view event_text);

  files::DataDirectory data;
  const basic::Clock& clock;
  files::SiteSettings site;        // COM port devices, printer aliases, ...
  print::Printer printer;          // the current printer ("Printer")
  print::RawSpooler& spooler;
  devices::Pinger* pinger;
  // Receipts in the generic text layout: the same printers, as plain text.
  print::TextJobBackend text_jobs;
  print::Printer text_printer;
  // veldo.mdb with media.mdb attached (OpenTillDatabases).
  std::optional<db::Database> databases;
  // Set when the start's check named a damaged file: it is checked again
  // at the next start, however this run ends.
  bool databases_in_doubt = false;
  SaleState state;
  // CONFIG.INI for the settings read at every item; read again when changed.
  ConfigCache config;
  // The media record's VAT rate for every item; read again when media.mdb changed.
  VatRateCache vat_rate;
  // The receipt numbers of the day journal, which no new receipt takes.
  JournalReceiptNumbers journal_receipts;
  // Held from the sale screen's load to the end of the program: one running
  // copy per data directory.
  files::InstanceLock instance_lock;
  // Set where the till's old code said End: the program ends now, whatever
  // forms are still loaded.
  bool end_requested = false;

 private:
  struct HeldLogLine {
    basic::Date when;
    std::string text;
  };
  void RecordHeldLogLines();
  std::vector<HeldLogLine> held_log_lines_;
};
