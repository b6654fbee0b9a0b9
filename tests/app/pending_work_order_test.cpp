// Work a commit left to do that cannot be done now (a file that cannot be
// written, a printer that refuses its printout) stays recorded for the next
// start, and holds back only the later work on the same file or printer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "common/pending_work.h"
#include "platform/db/database.h"
#include "platform/print/document_text.h"
#include "printing/printer_not_chosen.h"
#include "tests/app/form1_fixture.h"
#include "tests/app/sale_screen_test_support.h"

namespace {

class PendingWorkOrderTest : public Form1Test {
 protected:
  PendingWorkOrderTest() { UseFreshDatabases(); }

  void Record(const std::vector<PendingWork>& works) {
    db::Transaction transaction(till.media(), db::TransactionSpan::kOneFile);
    for (const PendingWork& work : works) RecordPendingWork(till.media(), work);
    transaction.Commit();
  }

  // File work, with what its file or folder holds now.
  void RecordFileWork(const std::vector<PendingWork>& works) {
    db::Transaction transaction(till.media(), db::TransactionSpan::kOneFile);
    for (const PendingWork& work : works) {
      if (work.kind == kPendingEmptyFolder) {
        RecordPendingFolderWork(till.media(), dir.data(), work);
      } else {
        RecordPendingFileWork(till.media(), dir.data(), work);
      }
    }
    transaction.Commit();
  }

  void Append(const std::string& path, const std::string& line) {
    db::Transaction transaction(till.media(), db::TransactionSpan::kOneFile);
    RecordPendingAppend(till.media(), dir.data(), path, {line});
    transaction.Commit();
  }

  static PendingWork Printout(const std::string& printer, const std::string& title) {
    print::Document document;
    document.device_name = printer;
    document.pages.push_back({{{0, 0, title, {}}}});
    return {0, std::string(kPendingPrint), "", 0, print::DocumentText(document)};
  }

  void ChooseReceiptPrinter(const char* name) {
    sale_screen_test::SetField(till.media(), "media", 0, "rcpt_printer", basic::Variant(name));
  }

  std::vector<std::string> Kinds() {
    std::vector<std::string> kinds;
    for (const PendingWork& work : ReadPendingWork(till.media())) kinds.push_back(work.kind + " " + work.path);
    return kinds;
  }

  std::vector<std::string> Printed() {
    std::vector<std::string> printed;
    for (const print::Document& document : printers.documents()) {
      printed.push_back(document.device_name + ": " + document.pages.at(0).runs.at(0).text);
    }
    return printed;
  }
};

// The day's PLU file blocked by a folder: its two appends wait, in order;
// the Z2 printout and the log line recorded after them are done.
TEST_F(PendingWorkOrderTest, AFileThatCannotBeWrittenHoldsBackOnlyItsOwnLaterWork) {
  std::filesystem::create_directories(dir.data().Resolve("reports") / "zplu532026.txt");
  Append("reports\\zplu532026.txt", "FIRST");
  Append("reports\\zplu532026.txt", "SECOND");
  Record({Printout("Receipt Printer", "Z2 FINANCIAL")});
  Append("log\\5032026.txt", "Z2 FINANCIAL taken");
  const std::vector<std::string> problems = FinishPendingWork(till);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems[0].starts_with("The file reports\\zplu532026.txt could not be written (")) << problems[0];
  EXPECT_EQ(Printed(), std::vector<std::string>{"Receipt Printer: Z2 FINANCIAL"});
  EXPECT_EQ(dir.Read("log/5032026.txt"), "Z2 FINANCIAL taken\r\n");
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"APPEND reports\\zplu532026.txt", "APPEND reports\\zplu532026.txt"}));
  std::filesystem::remove(dir.data().Resolve("reports") / "zplu532026.txt");
  EXPECT_TRUE(FinishPendingWork(till).empty());
  EXPECT_EQ(dir.Read("reports/zplu532026.txt"), "FIRST\r\nSECOND\r\n");
  EXPECT_TRUE(Kinds().empty());
}

// A folder and the files in it count as one, and work held back holds back
// in turn: the emptying of TAB waits for the failed replacement of a file
// in it, and the file replaced after the emptying waits for that, so TAB
// ends as the work recorded it.
TEST_F(PendingWorkOrderTest, AFolderWaitsForTheFilesInItAndTheyForIt) {
  std::filesystem::create_directories(dir.data().Resolve("TAB") / "TAB3.NEW");
  RecordFileWork({{0, std::string(kPendingReplaceFile), "TAB\\TAB3.NEW", 0, "THREE\r\n"},
          {0, std::string(kPendingEmptyFolder), "TAB", 0, ""},
          {0, std::string(kPendingReplaceFile), "TAB\\TAB4.NEW", 0, "FOUR\r\n"},
          {0, std::string(kPendingReplaceFile), "RECEIPT\\7.txt", 0, "SEVEN\r\n"}});
  EXPECT_EQ(FinishPendingWork(till).size(), 1u);
  EXPECT_FALSE(dir.Exists("TAB/TAB4.NEW"));
  EXPECT_EQ(dir.Read("RECEIPT/7.txt"), "SEVEN\r\n");
  EXPECT_EQ(Kinds().size(), 3u);
  std::filesystem::remove(dir.data().Resolve("TAB") / "TAB3.NEW");
  EXPECT_TRUE(FinishPendingWork(till).empty());
  EXPECT_FALSE(dir.Exists("TAB/TAB3.NEW"));
  EXPECT_EQ(dir.Read("TAB/TAB4.NEW"), "FOUR\r\n");
  EXPECT_TRUE(Kinds().empty());
}

// An offline printer keeps its printouts, in order, for the start after it
// takes jobs again; the message names it. A sale's close leaves kept
// printouts alone.
TEST_F(PendingWorkOrderTest, ARefusedPrintoutWaitsWithTheLaterOnes) {
  ChooseReceiptPrinter("EPSON TM-T20");
  printers.RefuseJobs("EPSON TM-T20");
  Record({Printout("EPSON TM-T20", "Z FINANCIAL"), Printout("EPSON TM-T20", "Z2 FINANCIAL")});
  Append("log\\5032026.txt", "Z2 FINANCIAL taken");
  EXPECT_EQ(FinishPendingWork(till),
            std::vector<std::string>{"The report was not printed on the printer \"EPSON TM-T20\": the printer is "
                                     "offline. " + std::string(kKeptPrintoutWhen)});
  EXPECT_TRUE(Printed().empty());
  EXPECT_EQ(dir.Read("log/5032026.txt"), "Z2 FINANCIAL taken\r\n");
  printers.TakeJobs("EPSON TM-T20");
  EXPECT_TRUE(FinishPendingWork(till, {}, PendingPrintouts::kLeave).empty());
  EXPECT_TRUE(Printed().empty());
  EXPECT_TRUE(FinishPendingWork(till).empty());
  EXPECT_EQ(Printed(), (std::vector<std::string>{"EPSON TM-T20: Z FINANCIAL", "EPSON TM-T20: Z2 FINANCIAL"}));
  EXPECT_TRUE(Kinds().empty());
}

// A kept printout goes to the report printer chosen when it prints, not
// the one current when it was kept: the receipt printer the settings name
// when it is installed, else the system's default queue.
TEST_F(PendingWorkOrderTest, AKeptPrintoutPrintsOnThePrinterChosenWhenItPrints) {
  struct Case {
    const char* kept_for;
    const char* chosen;
    const char* printed_on;
  };
  const Case cases[] = {
      {"", "EPSON TM-T20", "EPSON TM-T20"},                 // kept with no printer at all, one chosen since
      {"Old Printer", "EPSON TM-T20", "EPSON TM-T20"},      // the shop replaced its printer
      {"EPSON TM-T20", "", "Receipt Printer"},              // none chosen: the default queue
      {"EPSON TM-T20", "Gone Printer", "Receipt Printer"},  // chosen, not installed: the default queue
  };
  for (const Case& c : cases) {
    printers.ForgetDocuments();
    ChooseReceiptPrinter(c.chosen);
    Record({Printout(c.kept_for, "Z FINANCIAL")});
    EXPECT_TRUE(FinishPendingWork(till).empty()) << c.kept_for << " / " << c.chosen;
    EXPECT_EQ(Printed(), std::vector<std::string>{std::string(c.printed_on) + ": Z FINANCIAL"})
        << c.kept_for << " / " << c.chosen;
  }
  EXPECT_TRUE(Kinds().empty());
}

// With no printer at all, the kept report says so at each try and prints
// once one is chosen and installed.
TEST_F(PendingWorkOrderTest, AKeptPrintoutWithNoPrinterWaitsForOne) {
  printers.SetPrinters({});
  Record({Printout("", "Z FINANCIAL")});
  EXPECT_EQ(FinishPendingWork(till),
            std::vector<std::string>{"The report was not printed.\r\n" + std::string(kNoReportPrinterChosen) + " " +
                                     std::string(kKeptPrintoutWhen)});
  printers.SetPrinters({"Receipt Printer", "EPSON TM-T20"});
  ChooseReceiptPrinter("EPSON TM-T20");
  EXPECT_TRUE(FinishPendingWork(till).empty());
  EXPECT_EQ(Printed(), std::vector<std::string>{"EPSON TM-T20: Z FINANCIAL"});
}

}  // namespace
