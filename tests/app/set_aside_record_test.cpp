// The records of closes set aside (ASIDE\<n>.txt) as the start meets them:
// one naming anything but its own close's files, or that cannot be read as
// one, is kept aside under a name of its own and told of once, and nothing
// is written from it; one left by a set-aside cut short before its commit
// is no work to record again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "common/pending_work.h"
#include "platform/forms/dialog_constants.h"
#include "tender/sale_files.h"
#include "tender/set_aside_closes.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/app/owing_account_fixture.h"
#include "tests/common/refused_call.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;
using close_test::SaleClock;
using close_test::TillProgram;

constexpr const char* kSale =
    "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n"
    "\"-1\",\"                                   00500\",0,0,1,0,0\r\n";

// A record as the till writes one, with `owing` lines between its header and its sale.
std::string Record(const std::string& owing, const std::string& receipt = "500") {
  return "CLOSE SET ASIDE\r\nRECEIPT " + receipt + "\r\nSEQUENCE 1\r\n" + owing + "SALE " +
         std::to_string(std::string(kSale).size()) + "\r\n" + kSale;
}

constexpr const char* kNoSale = "\"-1\",\"NO SALE\",0,0,1,0,0\r\n";

// The record a NO SALE keeps until its work is done (ASIDE\K<sequence>.txt).
std::string KeyRecord(const std::string& owing, const std::string& sale = kNoSale) {
  return "CLOSE SET ASIDE\r\nFILED\r\nSEQUENCE 7\r\n" + owing + "SALE " + std::to_string(sale.size()) + "\r\n" + sale;
}

std::string Append(const std::string& path, const std::string& lines, std::size_t place = 0) {
  return "APPEND " + std::to_string(place) + " " + std::to_string(lines.size()) + " " + path + "\r\n" + lines +
         "\r\n";
}

constexpr char kGarbage[] = "\x7f" "ELF\x02\x01\x01\0\0\0garbage\r\n";

enum class Planted { kFile, kLink, kHuge };

struct CraftedRecord {
  const char* name;
  Planted planted;
  std::string content;
  std::string refusal;  // the words the box gives for it
  std::string file = "500.txt";  // its name in ASIDE
};

std::vector<CraftedRecord> CraftedRecords() {
  const std::string lines = "\"0\",\"CRAFTED\",0,0,1,0,0\r\n";
  const std::string whole = Record("COPY RECEIPT\\500.txt\r\nOLD\r\n");
  const std::size_t visit = std::string(close_test::kSavedVisit).size();
  return {
      {"CopyOverMedia", Planted::kFile, Record("COPY media.mdb\r\n"),
       "it names media.mdb, which is no file of its close"},
      {"CopyOverConfig", Planted::kFile, Record("COPY CONFIG.INI\r\n"),
       "it names CONFIG.INI, which is no file of its close"},
      {"CopyOverAnotherReceipt", Planted::kFile, Record("COPY RECEIPT\\42.txt\r\n"),
       "it names RECEIPT\\42.txt, which is no file of its close"},
      {"AppendToConfig", Planted::kFile, Record(Append("CONFIG.INI", lines)),
       "it names CONFIG.INI, which is no file of its close"},
      {"AppendToStockMoves", Planted::kFile, Record(Append("OUT\\STOCK.TXT", lines)),
       "it names OUT\\STOCK.TXT, which is no file of its close"},
      {"AppendPastTheFolder", Planted::kFile, Record(Append("JNL\\..\\CONFIG.INI", lines)),
       "it names JNL\\..\\CONFIG.INI, which is no file of its close"},
      // An open customer's visit is no file of a plain sale's close.
      {"AppendToAnOpenAccount", Planted::kFile, Record(Append("TAB\\TAB5.NEW", lines, visit)),
       "it names TAB\\TAB5.NEW, which is no file of its close"},
      {"EndAnOpenAccount", Planted::kFile, Record("RETIRE 5\r\n" + Append("TAB\\TAB5.NEW", lines, visit)),
       "it names TAB\\TAB5.NEW, which is no file of its close"},
      // A pay out's line is a pay out's own: a plain sale's record adds none to the report.
      {"PayOutLineOfNoPayOut", Planted::kFile,
       Record(Append("REPORTS\\PO532026.txt", "\"MILK\",99,\"00500\",1,\"ANNA\",\"2026/03/05\",\"14:32:05\"\r\n")),
       "it names REPORTS\\PO532026.txt, which is no file of its close"},
      // The journal takes the close's own lines, never others.
      {"OtherLinesToTheJournal", Planted::kFile, Record(Append("JNL\\5032026.TXT", lines, 15)),
       "it names JNL\\5032026.TXT, which is no file of its close"},
      {"PlainSaleToTheTabJournal", Planted::kFile, Record(Append("TAB\\5032026.TXT", lines)),
       "it names TAB\\5032026.TXT, which is no file of its close"},
      {"AnotherReceiptsNumber", Planted::kFile, Record("COPY RECEIPT\\501.txt\r\n", "501"),
       "it holds receipt 501, which is not its name's"},
      {"Link", Planted::kLink, whole, "it is no regular file"},
      {"Torn", Planted::kFile, whole.substr(0, whole.size() - 20), "it is torn or holds no record of a close"},
      {"Empty", Planted::kFile, "", "it is empty"},
      {"Garbage", Planted::kFile, std::string(kGarbage, sizeof kGarbage - 1),
       "it is torn or holds no record of a close"},
      {"Huge", Planted::kHuge, whole, "it is larger than a record of a close can be"},
      {"MarkOfNoPlace", Planted::kFile, Record("MARK @x\r\n" + Append("JNL\\5032026.TXT", lines)),
       "it is torn or holds no record of a close"},
      {"MarkOfABackwardPlace", Planted::kFile, Record("MARK @-5\r\n" + Append("JNL\\5032026.TXT", lines)),
       "it is torn or holds no record of a close"},
      {"MarkWithoutItsAppend", Planted::kFile, Record("MARK -\r\nOLD\r\n"),
       "it is torn or holds no record of a close"},
      {"MarkedAppendToConfig", Planted::kFile, Record("MARK -\r\n" + Append("CONFIG.INI", lines)),
       "it names CONFIG.INI, which is no file of its close"},
      // A key's record owes its own journal line, and SALE.OLD, only.
      {"KeyRecordCopyingAReceipt", Planted::kFile, KeyRecord("COPY RECEIPT\\500.txt\r\n"),
       "it names RECEIPT\\500.txt, which is no file of its close", "K7.txt"},
      {"KeyRecordOfOtherLines", Planted::kFile, KeyRecord(Append("JNL\\5032026.TXT", lines, 15)),
       "it names JNL\\5032026.TXT, which is no file of its close", "K7.txt"},
      {"KeyRecordOfItsLineElsewhere", Planted::kFile, KeyRecord(Append("OUT\\STOCK.TXT", kNoSale)),
       "it names OUT\\STOCK.TXT, which is no file of its close", "K7.txt"},
      {"KeyRecordOfASale", Planted::kFile, KeyRecord("OLD\r\n", kSale),
       "its sale is no NO SALE and no cancelled sale", "K7.txt"},
      {"KeyRecordUnderAnotherName", Planted::kFile, KeyRecord(Append("JNL\\5032026.TXT", kNoSale, 15)),
       "it holds key 7, which is not its name's", "K8.txt"},
  };
}

// Every message box of a run answered OK.
void AnswerEveryMessage(forms::ScriptedDialogHost& dialogs) {
  dialogs.QueueHold();
  dialogs.SetMessageDriver([&dialogs] {
    dialogs.QueueAnswer(forms::vbOK);
    dialogs.QueueHold();
    return true;
  });
}

// A start; the messages it gave.
std::vector<std::string> Start(const files::DataDirectory& data) {
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  AnswerEveryMessage(program.dialogs);
  program.form.Show();
  EXPECT_FALSE(program.till.end_requested);
  return program.dialogs.Messages();
}

void Plant(const common_test::TempDataDir& dir, const CraftedRecord& crafted) {
  fs::create_directories(dir.path("ASIDE"));
  switch (crafted.planted) {
    case Planted::kFile:
      dir.Write("ASIDE/" + crafted.file, crafted.content);
      break;
    case Planted::kLink:
      dir.Write("../elsewhere.txt", crafted.content);
      fs::create_symlink(dir.path("../elsewhere.txt"), dir.path("ASIDE/500.txt"));
      break;
    case Planted::kHuge:
      // A record far past any close, its bytes never written to the disk.
      dir.Write("ASIDE/500.txt", crafted.content);
      fs::resize_file(dir.path("ASIDE/500.txt"), kMostSetAsideRecordBytes + 4096);
      break;
  }
}

class CraftedSetAsideRecord : public ::testing::TestWithParam<CraftedRecord> {};

TEST_P(CraftedSetAsideRecord, IsKeptAsideToldOfOnceAndWritesNothing) {
  const CraftedRecord& crafted = GetParam();
  common_test::TempDataDir dir;
  close_test::PrepareOwingAccount(dir, close_test::AddCoke);
  dir.Write("JNL/5032026.TXT", "RECEIPT 00011\r\n");
  dir.Write("OUT/STOCK.TXT", "");
  Start(dir.data());
  const std::string config = dir.Read("CONFIG.INI");
  const std::string journal = dir.Read("JNL/5032026.TXT");
  const std::string stock = dir.Read("OUT/STOCK.TXT");
  Plant(dir, crafted);

  const std::vector<std::string> told = Start(dir.data());
  const std::string name = "ASIDE\\" + crafted.file;
  ASSERT_EQ(told.size(), 1u) << (told.empty() ? "" : told[0]);
  EXPECT_TRUE(told[0].starts_with(name + " is no record of a close set aside that the till can finish: " +
                                  crafted.refusal + ". Nothing is written from it"))
      << told[0];
  const std::string log = dir.Read("log/5032026.txt");
  EXPECT_NE(log.find("SET-ASIDE RECORD REFUSED: " + name + " (" + crafted.refusal + ")"), std::string::npos) << log;

  // Nothing written from it.
  EXPECT_EQ(dir.Read("CONFIG.INI"), config);
  EXPECT_EQ(dir.Read("JNL/5032026.TXT"), journal);
  EXPECT_EQ(dir.Read("OUT/STOCK.TXT"), stock);
  EXPECT_EQ(dir.Read("TAB/TAB5.NEW"), close_test::kSavedVisit);
  EXPECT_FALSE(dir.Exists("TAB/TAB5.OLD"));
  EXPECT_FALSE(dir.Exists("REPORTS/PO532026.txt"));
  EXPECT_FALSE(dir.Exists("TAB/5032026.TXT"));
  EXPECT_FALSE(dir.Exists("RECEIPT/500.txt"));
  EXPECT_FALSE(dir.Exists("RECEIPT/42.txt"));
  if (crafted.planted == Planted::kLink) EXPECT_EQ(dir.Read("../elsewhere.txt"), crafted.content);
  // Kept for the owner under a name of its own; a link is left where it is.
  if (crafted.planted == Planted::kFile) {
    EXPECT_FALSE(dir.Exists("ASIDE/" + crafted.file));
    const auto kept = std::find_if(fs::directory_iterator(dir.path("ASIDE")), fs::directory_iterator(),
                                   [&](const fs::directory_entry& entry) {
                                     return entry.path().filename().string().starts_with(crafted.file + ".");
                                   });
    ASSERT_NE(kept, fs::directory_iterator());
    EXPECT_EQ(dir.Read("ASIDE/" + kept->path().filename().string()), crafted.content);
  }

  // The till sells on, media.mdb its own: a sale closes, and numbers on.
  {
    dir.Write("SALE.NEW", "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n");
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    AnswerEveryMessage(program.dialogs);
    program.form.Show();
    program.form.TenderCash(basic::Currency::FromInt(20));
    EXPECT_FALSE(program.till.end_requested);
    db::Recordset media = program.till.media().OpenRecordset("media");
    EXPECT_EQ(media.Field("receipt_number").ToLong(), 42);
  }
  EXPECT_NE(dir.Read("JNL/5032026.TXT").find("00042\""), std::string::npos);

  if (crafted.planted != Planted::kLink) {
    EXPECT_TRUE(Start(dir.data()).empty()) << "told once, not at every start";
  }
}

INSTANTIATE_TEST_SUITE_P(EachRecord, CraftedSetAsideRecord, ::testing::ValuesIn(CraftedRecords()),
                         [](const auto& info) { return std::string(info.param.name); });

// A record whose journal lines were recorded while no file stood at the
// journal's name ("MARK -"), or placed since after the journal that came
// back ("MARK @<place>"), media.mdb keeping none of its work: the lines go
// where the kept work would put them, once, and nothing is refused.
TEST(MarkedSetAsideRecord, ItsLinesGoWhereTheKeptWorkPutsThem) {
  // The close's own lines, as its journal takes them.
  const std::string lines = kSale;
  for (const std::string mark : {"-", "@15"}) {
    SCOPED_TRACE(mark);
    common_test::TempDataDir dir;
    close_test::PrepareOwingAccount(dir, close_test::AddCoke);
    dir.Write("JNL/5032026.TXT", "RECEIPT 00011\r\n");
    Start(dir.data());
    dir.Write("ASIDE/500.txt", Record("MARK " + mark + "\r\n" + Append("JNL\\5032026.TXT", lines)));
    EXPECT_EQ(Start(dir.data()), std::vector<std::string>{});
    EXPECT_EQ(dir.Read("JNL/5032026.TXT"), "RECEIPT 00011\r\n" + lines);
    EXPECT_FALSE(dir.Exists("ASIDE/500.txt"));
    EXPECT_EQ(Start(dir.data()), std::vector<std::string>{});
    EXPECT_EQ(dir.Read("JNL/5032026.TXT"), "RECEIPT 00011\r\n" + lines);
  }
}

// A set-aside cut short after its record was written and before its
// commit: the start finishes the close whole from SALE.NEW and says no
// word of work recorded again.
TEST(SetAsideCutShort, ARecordLeftBeforeTheCommitIsNoWorkToRecordAgain) {
  common_test::TempDataDir dir;
  close_test::PrepareOwingAccount(dir, close_test::AddCoke);
  dir.Write("JNL/5032026.TXT", "RECEIPT 00011\r\n");
  dir.Write("SALE.NEW", "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n");
  {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    AnswerEveryMessage(program.dialogs);
    program.form.stop_after = CloseStep::kBooked;
    program.form.Show();
    EXPECT_THROW(program.form.TenderCash(basic::Currency::FromInt(100)), close_test::CutShort);
  }
  const std::string closed = dir.Read("SALE.NEW");
  ASSERT_NE(closed.find("00042\""), std::string::npos);
  // What the set-aside wrote before its commit, as it writes it.
  SetAsideClose close{42, 1, closed, "RECEIPT\\42.txt", true, {}};
  close.appends.push_back({"JNL\\5032026.TXT", 15, JournalText(ParseSaleFile(closed).records)});
  ASSERT_FALSE(WriteSetAsideClose(dir.data(), close));

  EXPECT_TRUE(Start(dir.data()).empty());
  const std::string log = dir.Read("log/5032026.txt");
  EXPECT_EQ(log.find("kept no work of receipt 42"), std::string::npos) << log;
  EXPECT_EQ(dir.Read("RECEIPT/42.txt"), closed);
  const std::string journal = dir.Read("JNL/5032026.TXT");
  EXPECT_NE(journal.find("00042\""), std::string::npos);
  EXPECT_EQ(journal.find("00042\""), journal.rfind("00042\""));
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  Start(dir.data());
  EXPECT_EQ(dir.Read("JNL/5032026.TXT"), journal);
  EXPECT_EQ(dir.Read("log/5032026.txt").find("kept no work of receipt 42"), std::string::npos);
}

}  // namespace

namespace {

SaleRecord PayOutLine(const char* code, const char* description, basic::Currency amount = {}) {
  SaleRecord record;
  record.code = code;
  record.description = description;
  record.amount = amount;
  record.clerk_no = 1;
  return record;
}

// A pay out's record owes the paid-out line its own lines give, and no other.
TEST(SetAsideRecordOfAPayOut, OwesItsOwnPaidOutLineOnly) {
  common_test::TempDataDir dir;
  const std::string sale = JournalText({PayOutLine("-1", "PAY OUT"),
                                        PayOutLine("0", "MILK", basic::Currency::FromRaw(125000)),
                                        PayOutLine("-1", "                                   00042"),
                                        PayOutLine("-1", "#001  CLERK 1  2026/03/05  14:32:05")});
  const std::string own = "\"MILK\",12.5,\"00042\",1,\"CLERK 1\",\"2026/03/05\",\"14:32:05\"\r\n";
  const std::string other = "\"MILK\",99,\"00042\",1,\"CLERK 1\",\"2026/03/05\",\"14:32:05\"\r\n";
  struct Case {
    std::string content;
    bool taken;
  };
  for (const Case& c : {Case{own, true}, Case{"\r\n" + own, true}, Case{other, false}, Case{own + own, false}}) {
    SetAsideClose close{42, 1, sale, "RECEIPT\\42.txt", true, {}};
    close.appends.push_back({"REPORTS\\PO532026.txt", 0, c.content});
    ASSERT_FALSE(WriteSetAsideClose(dir.data(), close));
    const std::vector<FoundSetAsideRecord> found = ReadSetAsideRecords(dir.data());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].close.has_value(), c.taken) << c.content << found[0].refusal;
    if (!c.taken) EXPECT_EQ(found[0].refusal, "it names REPORTS\\PO532026.txt, which is no file of its close");
  }
}

// A record of a close that cannot be written names the record, the till's
// own name of it, and what stands in its way or why: never the system's
// words alone.
TEST(SetAsideRecordNotWritten, NamesTheRecordAndTheCause) {
  enum class Obstacle { kFileAtTheFolder, kFolderAtTheName, kFullDisk, kRefused };
  struct Case {
    Obstacle obstacle;
    const char* said;
  };
  const Case cases[] = {
      {Obstacle::kFileAtTheFolder, "ASIDE\\42.txt: a link or a file stands at its folder's name"},
      {Obstacle::kFolderAtTheName, "ASIDE\\42.txt: a folder stands at its name"},
      {Obstacle::kFullDisk, "ASIDE\\42.txt: the disk is full"},
      {Obstacle::kRefused, "ASIDE\\42.txt: permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    common_test::TempDataDir dir;
    switch (c.obstacle) {
      case Obstacle::kFileAtTheFolder: dir.Write("ASIDE", "not a folder"); break;
      case Obstacle::kFolderAtTheName: fs::create_directories(dir.path("ASIDE/42.txt")); break;
      case Obstacle::kFullDisk:
      case Obstacle::kRefused: fs::create_directories(dir.path("ASIDE")); break;
    }
    const SetAsideClose close{42, 1, "\"0\",\"CASH\",0,12.5,1,0,0\r\n", "RECEIPT\\42.txt", true, {}};
    const auto check = [&] { EXPECT_EQ(WriteSetAsideClose(dir.data(), close), std::optional<std::string>(c.said)); };
    if (c.obstacle == Obstacle::kFullDisk) {
      EXPECT_TRUE(common_test::RunWithCallRefused(SYS_fsync, ENOSPC, check));
    } else if (c.obstacle == Obstacle::kRefused) {
      EXPECT_TRUE(common_test::RunWithCallRefused(SYS_renameat, EACCES, check));
    } else {
      check();
    }
  }
}

}  // namespace
