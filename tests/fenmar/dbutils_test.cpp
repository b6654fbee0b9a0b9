// The window's keys: repair with the code and the confirmation, deletion of
// the transaction files, Exit; and the start that the till's lock refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/built_in_codes.h"
#include "common/data_directory_lock.h"
#include "common/password_hash.h"
#include "platform/db/database.h"
#include "platform/files/not_own_entry.h"
#include "platform/forms/dialog_constants.h"
#include "platform/forms/user_input.h"
#include "tests/fenmar/fenmar_fixture.h"

namespace {

using forms::ScriptedDialogHost;
using Strings = std::vector<std::string>;

// Every test here starts from two 200-row note databases and a running program whose window has
// loaded; no SITE.INI is written, so the accepted code is the one used without that file, 9073.
class DbutilsTest : public fenmar_test::FenmarFixture {
 protected:
  void SetUp() override {
    MakeDatabases();
    StartProgram();
  }

  // ClickControl fires the key's handler; DoEvents then lets queued work run, so every box the
  // handler raises has taken its scripted answer before the test reads Messages().
  void Click(forms::CommandButton& key) {
    forms::ClickControl(key);
    app_->DoEvents();
  }

  // The code typed, Yes or No at the confirmation, then OK to each box
  // that follows.
  void RepairWith(forms::CommandButton& key, const std::string& code, int confirmation = forms::vbYes,
                  int boxes_after = 1) {
    // The host hands out queued answers in order, so the code must be queued before the
    // confirmation answer, and that before the OKs; with vbNo the caller passes boxes_after 0,
    // since nothing more is shown.
    dialogs_.QueueInput(code);
    dialogs_.QueueAnswer(confirmation);
    for (int i = 0; i < boxes_after; ++i) dialogs_.QueueAnswer(forms::vbOK);
    Click(key);
  }

  // Each file gets one sale row, enough for it to exist with content; a false flag leaves that
  // file as it was.
  void WriteSaleFiles(bool sale_new, bool sale_old) {
    if (sale_new) dir_.Write("SALE.NEW", "\"101\",\"COKE\",1,12.5,1,0,0\r\n");
    if (sale_old) dir_.Write("SALE.OLD", "\"102\",\"TEA\",1,9,1,0,0\r\n");
  }
};

TEST_F(DbutilsTest, TheWindowIsLaidOutAsDesigned) {
  EXPECT_EQ(window().Caption(), "Database Utilities");
  EXPECT_EQ(window().StartUpPosition(), forms::vbStartUpScreen);
  EXPECT_EQ(window().Width(), 6450);
  EXPECT_EQ(window().Height(), 3975);
  struct Key {
    forms::CommandButton* key;
    const char* caption;
    int top, width;
    float font_size;
  };
  // The keys are stacked 960 apart from 240 (240, 1200, 2160, 3120) at one left edge and one
  // height; only Exit differs in font size, 12 against 9.75.
  const Key keys[] = {
      {&window().Command4, "Delete Current Transaction File", 240, 2775, 9.75f},
      {&window().Command1, "Repair and compact Media.MDB", 1200, 2895, 9.75f},
      {&window().Command2, "Repair and compact Veldo.MDB", 2160, 2895, 9.75f},
      {&window().Command3, "Exit", 3120, 2895, 12.0f},
  };
  for (const Key& k : keys) {
    EXPECT_EQ(k.key->Caption(), k.caption);
    EXPECT_EQ(k.key->Left(), 1680) << k.caption;
    EXPECT_EQ(k.key->Top(), k.top) << k.caption;
    EXPECT_EQ(k.key->Width(), k.width) << k.caption;
    EXPECT_EQ(k.key->Height(), 615) << k.caption;
    EXPECT_EQ(k.key->FontName(), "MS Sans Serif") << k.caption;
    EXPECT_EQ(k.key->FontSize(), k.font_size) << k.caption;
    EXPECT_TRUE(k.key->FontBold()) << k.caption;
  }
}

TEST_F(DbutilsTest, TheLoadMadeTodaysCopiesBeforeTheWindowShowed) {
  // Today's copy names carry the fixture clock's date, 2026-03-05, as day, month and year without
  // padding: MEDIA + 5 + 3 + 2026 gives MEDIA532026.MDB.
  EXPECT_TRUE(std::filesystem::exists(DataFile("BACK/REPAIR/MEDIA532026.MDB")));
  EXPECT_TRUE(std::filesystem::exists(DataFile("BACK/REPAIR/VELDO532026.MDB")));
  EXPECT_TRUE(window().Visible());
  // The load raised no box, so both copies were made without complaint.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DbutilsTest, ARepairAsksTheCodeMaskedThenConfirmsAndSaysItIsDone) {
  db_file_test::DeleteMostNotes(DataFile("media.mdb"));
  RepairWith(window().Command1, "9073");
  const auto& asked = dialogs_.Dialogs();
  // Exactly three boxes: the masked code input with default text "0", the Yes/No confirmation
  // whose default button is the second (No), and the closing report titled with the application
  // name.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].kind, ScriptedDialogHost::Record::Kind::Input);
  EXPECT_EQ(asked[0].prompt, "Enter Password");
  EXPECT_EQ(asked[0].title, "Password Required");
  EXPECT_EQ(asked[0].default_text, "0");
  EXPECT_TRUE(asked[0].masked);
  EXPECT_EQ(asked[1].prompt, "Are you sure you want to repair the database?");
  EXPECT_EQ(asked[1].title, "Confirm");
  EXPECT_EQ(asked[1].buttons, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
  EXPECT_EQ(asked[2].prompt, "Repair carried out on MEDIA.MDB");
  EXPECT_EQ(asked[2].title, "fenmar");
  // After the repair the file must hold exactly 20 notes, and cmpmedia.mdb must exist beside it.
  EXPECT_EQ(db_file_test::NotesOf(DataFile("media.mdb")).size(), 20u);
  EXPECT_TRUE(std::filesystem::exists(DataFile("cmpmedia.mdb")));

  // Records are cleared so that Messages() shows only the second repair's boxes; Command2 reports
  // VELDO.MDB and leaves cmpveldo.mdb.
  dialogs_.ClearRecords();
  RepairWith(window().Command2, "9073");
  EXPECT_EQ(Messages(), (Strings{"Are you sure you want to repair the database?", "Repair carried out on VELDO.MDB"}));
  EXPECT_TRUE(std::filesystem::exists(DataFile("cmpveldo.mdb")));
}

// A wrong code is told and nothing is touched; Cancel or No: nothing is
// said either.
TEST_F(DbutilsTest, AWrongCodeIsToldCancelOrNoStopsSilently) {
  const std::string before = db_file_test::BytesOf(DataFile("media.mdb"));
  // The comparison is exact: a wrong digit, a leading or trailing space, or the box's own default
  // "0" each fails and raises one box, answered with OK.
  for (const char* wrong : {"9074", " 9073", "9073 ", "0"}) {
    dialogs_.QueueInput(wrong);
    dialogs_.QueueAnswer(forms::vbOK);
    Click(window().Command1);
  }
  // An empty entry is handled like Cancel: no box follows, so nothing else is queued for it.
  dialogs_.QueueInput("");
  Click(window().Command1);
  dialogs_.QueueInputCancel();
  Click(window().Command1);
  // No at the confirmation stops before any repair; boxes_after is 0 because nothing more is
  // shown.
  RepairWith(window().Command1, "9073", forms::vbNo, 0);
  const std::string wrong_code = "Incorrect Password... the database was not repaired.";
  // Four wrong codes give four identical messages; the empty entry and Cancel add none, and No
  // leaves only the confirmation's prompt.
  EXPECT_EQ(Messages(), (Strings{wrong_code, wrong_code, wrong_code, wrong_code,
                                 "Are you sure you want to repair the database?"}));
  EXPECT_EQ(db_file_test::BytesOf(DataFile("media.mdb")), before);
  EXPECT_FALSE(std::filesystem::exists(DataFile("cmpmedia.mdb")));
  // Every queued answer was taken, so each box the script expected was in fact shown.
  EXPECT_EQ(dialogs_.Unused(), 0u);
}

TEST_F(DbutilsTest, ADatabaseInUseGivesBothMessagesAndNoSuccess) {
  // A second connection holding an exclusive lock, with its own change made, keeps media.mdb busy;
  // the fixture's zero busy timeout makes the repair fail at once, raising two failure boxes,
  // hence boxes_after 2.
  db::OpenOptions other;
  other.exclusive_lock = true;
  db::Database held = db::Database::Open(DataFile("media.mdb"), other);
  held.Execute("DELETE FROM notes WHERE id = 2");
  RepairWith(window().Command1, "9073", forms::vbYes, 2);
  EXPECT_EQ(Messages(), (Strings{"Are you sure you want to repair the database?",
                                 "Unable to compact and repair MEDIA.MDB", "Database already open MEDIA.MDB"}));
}

// A damaged database is recovered: the operator is told where the damaged
// file is kept and how many rows could not be read, then that it is done.
TEST_F(DbutilsTest, ADamagedDatabaseIsRecoveredAndTheLossReported) {
  db_file_test::DamageNotesLeafInTheMiddle(DataFile("veldo.mdb"));
  const std::string damaged = db_file_test::BytesOf(DataFile("veldo.mdb"));
  RepairWith(window().Command2, "9073", forms::vbYes, 2);
  // MakeDatabases wrote 200 rows, so the loss is 200 minus what the recovered file holds; if 170
  // survived, the message reads "notes: 30 of 200 rows lost".
  const std::size_t lost = 200 - db_file_test::NotesOf(DataFile("veldo.mdb")).size();
  ASSERT_GT(lost, 0u);
  // The kept file's suffix is the fixture clock's 2026-03-05 09:30:00 written as 20260305-093000.
  EXPECT_EQ(Messages(), (Strings{"Are you sure you want to repair the database?",
                                 "VELDO.MDB was damaged: what could be read of it was recovered. The damaged file is "
                                 "kept as veldo.mdb.damaged-20260305-093000.\nnotes: " +
                                     std::to_string(lost) + " of 200 rows lost",
                                 "Repair carried out on VELDO.MDB"}));
  // The damaged file is kept byte for byte under that name, untouched by the recovery.
  EXPECT_EQ(db_file_test::BytesOf(DataFile("veldo.mdb.damaged-20260305-093000")), damaged);
}

// A file of which nothing can be read is reported and stays as it was.
TEST_F(DbutilsTest, AFileWithNothingToRecoverGivesOneMessageAndStaysAsItWas) {
  // 8192 bytes of 'x' are not a database, so nothing can be recovered: one failure box follows and
  // the file is left unchanged.
  dir_.Write("veldo.mdb", std::string(8192, 'x'));
  const std::string before = db_file_test::BytesOf(DataFile("veldo.mdb"));
  RepairWith(window().Command2, "9073");
  EXPECT_EQ(Messages(), (Strings{"Are you sure you want to repair the database?",
                                 "Unable to compact and repair VELDO.MDB\nveldo.mdb is not a database file; it was left as "
                                 "it is"}));
  EXPECT_EQ(db_file_test::BytesOf(DataFile("veldo.mdb")), before);
}

// A pipe or a link where the database's journal, log or shared memory lies
// is named in the one box that tells the repair failed; the file stays.
TEST_F(DbutilsTest, WhatStandsBesideTheDatabaseIsNamedAndLeftAlone) {
  const std::string in_the_way = ": a link or another entry that is no file stands at its name";
  // Each of the three side-file suffixes is tried in turn, with its FIFO removed at the end so the
  // next pass starts clean.
  for (const char* suffix : {"-shm", "-journal", "-wal"}) {
    dialogs_.ClearRecords();
    const std::filesystem::path planted = DataFile(std::string("media.mdb") + suffix);
    // mkfifo must succeed or the case would test nothing; the entry still being a FIFO afterwards
    // shows the repair neither replaced nor removed it.
    ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
    const std::string before = db_file_test::BytesOf(DataFile("media.mdb"));
    RepairWith(window().Command1, "9073");
    EXPECT_EQ(Messages(), (Strings{"Are you sure you want to repair the database?",
                                   "Unable to compact and repair MEDIA.MDB\n" + planted.filename().string() + in_the_way}))
        << suffix;
    EXPECT_EQ(db_file_test::BytesOf(DataFile("media.mdb")), before) << suffix;
    EXPECT_TRUE(std::filesystem::is_fifo(planted)) << suffix;
    std::filesystem::remove(planted);
  }
}

// Today's copy that cannot be made says what stood in its way.
TEST_F(DbutilsTest, ACopyThatCannotBeMadeSaysWhy) {
  // The program is ended so its lock on the data directory goes, and BACK is removed so the next
  // start must make both copies again.
  EndProgram();
  std::filesystem::remove_all(DataFile("BACK"));
  const std::filesystem::path planted = DataFile("media.mdb-journal");
  ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
  dialogs_.ClearRecords();
  // Only one OK is queued: the start raises a single box, for MEDIA.MDB's copy.
  dialogs_.QueueAnswer(forms::vbOK);
  StartProgram();
  EXPECT_EQ(Messages(), Strings{"Unable to make today's copy of MEDIA.MDB in BACK\\REPAIR....\n" + planted.filename().string() +
                                ": a link or another entry that is no file stands at its name"});
  // The failed MEDIA copy does not stop VELDO's copy from being made.
  EXPECT_TRUE(std::filesystem::exists(DataFile("BACK/REPAIR/VELDO532026.MDB")));
  EXPECT_TRUE(std::filesystem::is_fifo(planted));
}

// A code changed in SITE.INI is kept as its hash; the old code then fails.
TEST_F(DbutilsTest, TheCodeIsASiteSettingPlainOrHashed) {
  // Each case sets the code in SITE.INI, once plain and once as HashPassword's result; for the
  // hashed one the wrong code differs only in case, so the comparison is case-sensitive, and 9073
  // fails once a setting exists.
  const struct {
    std::string setting;
    const char* right;
    const char* wrong;
  } cases[] = {
      {"MAINTENANCE_CODE=4711", "4711", "9073"},
      {"MAINTENANCE_CODE=" + HashPassword("Zebra 1"), "Zebra 1", "zebra 1"},
  };
  for (const auto& c : cases) {
    // A fresh program is started for each setting, after SITE.INI has been written.
    EndProgram();
    dir_.Write("SITE.INI", c.setting + "\r\n");
    StartProgram();
    dialogs_.ClearRecords();
    dialogs_.QueueInput(c.wrong);
    dialogs_.QueueAnswer(forms::vbOK);
    Click(window().Command1);
    EXPECT_EQ(Messages(), Strings{"Incorrect Password... the database was not repaired."}) << c.setting;
    dialogs_.ClearRecords();
    RepairWith(window().Command1, c.right);
    EXPECT_EQ(Messages(), (Strings{"Are you sure you want to repair the database?", "Repair carried out on MEDIA.MDB"}))
        << c.setting;
  }
}

TEST_F(DbutilsTest, AChangedCodeIsKeptOnlyAsItsHash) {
  EndProgram();
  // Blank or whitespace-only codes are refused, and no SITE.INI is created for them.
  for (const char* blank : {"", " ", "    ", "\t "}) EXPECT_FALSE(ChangeMaintenanceCode(dir_.data(), blank)) << blank;
  EXPECT_FALSE(dir_.Exists("SITE.INI"));
  ASSERT_TRUE(ChangeMaintenanceCode(dir_.data(), "5150"));
  // The plain code does not appear in the file, yet typing 5150 is then accepted and the default
  // 9073 no longer is.
  EXPECT_EQ(dir_.Read("SITE.INI").find("5150"), std::string::npos);
  StartProgram();
  dialogs_.ClearRecords();
  dialogs_.QueueInput("9073");
  dialogs_.QueueAnswer(forms::vbOK);
  Click(window().Command2);
  EXPECT_EQ(Messages(), Strings{"Incorrect Password... the database was not repaired."});
  dialogs_.ClearRecords();
  RepairWith(window().Command2, "5150");
  EXPECT_EQ(Messages(), (Strings{"Are you sure you want to repair the database?", "Repair carried out on VELDO.MDB"}));
}

// One case of the transaction-file deletion: which of SALE.NEW and SALE.OLD exist beforehand, and
// the two messages expected, SALE.NEW's first.
struct TransactionFiles {
  bool sale_new, sale_old;
  Strings messages;
};

TEST_F(DbutilsTest, DeletingTheTransactionFilesSaysWhatBecameOfEach) {
  // The four cases cover every combination of presence; each file gets its own box, whether
  // deleted or absent, so two OKs are queued per case.
  const TransactionFiles cases[] = {
      {true, true, {"Transaction file  SALE.NEW   deleted....", "Transaction file  SALE.OLD   deleted...."}},
      {false, false, {" File   SALE.NEW  does not exist....", " File   SALE.OLD  does not exist...."}},
      {false, true, {" File   SALE.NEW  does not exist....", "Transaction file  SALE.OLD   deleted...."}},
      {true, false, {"Transaction file  SALE.NEW   deleted....", " File   SALE.OLD  does not exist...."}},
  };
  for (const TransactionFiles& c : cases) {
    WriteSaleFiles(c.sale_new, c.sale_old);
    dialogs_.ClearRecords();
    dialogs_.QueueAnswer(forms::vbOK);
    dialogs_.QueueAnswer(forms::vbOK);
    Click(window().Command4);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(dialogs_.Dialogs().size(), 2u);  // no code asked
    // Both files are gone after every case, so the next case's WriteSaleFiles starts with neither
    // sale file present.
    EXPECT_FALSE(dir_.Exists("SALE.NEW"));
    EXPECT_FALSE(dir_.Exists("SALE.OLD"));
  }
}

// A SALE.NEW holding its receipt-number line belongs to a close cut short:
// the till books it at its next start, so it stays; SALE.OLD goes as ever.
TEST_F(DbutilsTest, ASaleFileOfACloseCutShortIsNotDeleted) {
  // The file holds a sale row, a CASH payment row and a last row whose first field is "-1"; it
  // must survive byte for byte while SALE.OLD is still deleted.
  const std::string close_cut_short = "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"0\",\"CASH\",1,20,1,0,0\r\n\"-1\",\"" +
                                      std::string(35, ' ') + "00042\",0,0,1,0,0\r\n";
  dir_.Write("SALE.NEW", close_cut_short);
  WriteSaleFiles(false, true);
  dialogs_.QueueAnswer(forms::vbOK);
  dialogs_.QueueAnswer(forms::vbOK);
  Click(window().Command4);
  EXPECT_EQ(Messages(), (Strings{"Transaction file  SALE.NEW   holds a sale whose close was cut short: start orvex "
                                 "to finish it....",
                                 "Transaction file  SALE.OLD   deleted...."}));
  EXPECT_EQ(dir_.Read("SALE.NEW"), close_cut_short);
  EXPECT_FALSE(dir_.Exists("SALE.OLD"));
}

// A part payment booked on the open sale (CASH 20 on 54.15): the totals hold
// it, so the sale file stays until the till finishes or cancels the sale.
// Rows only written, whose booking the next start makes, or a record of
// rows another file held, do not keep it.
TEST_F(DbutilsTest, ASaleFileWithBookedRowsIsNotDeleted) {
  const std::string sale = "\"101\",\"COKE\",1,54.15,1,0,0\r\n";
  const std::string part_payment = "\"0\",\"CASH\",1,20,1,0,0\r\n\"0\",\"STILL DUE\",0,34.15,1,0,0\r\n";
  struct Case {
    std::string recorded_rows;
    int recorded_end;
    bool kept;
  };
  // end is the length of SALE.NEW as written: the sale row is 28 bytes and the two payment rows
  // are 23 and 31, so end is 82; a record with offset 82 and the same row text keeps the file.
  const int end = static_cast<int>(sale.size() + part_payment.size());
  const Case cases[] = {
      {part_payment, end, true},
      {part_payment, end - 1, false},           // ends elsewhere: another sale's rows
      {"\"0\",\"CASH\",1,5,1,0,0\r\n", end, false},  // other bytes
  };
  const std::string refusal =
      "Transaction file  SALE.NEW   holds a sale with payments already booked: finish or cancel that sale on the till....";
  for (const Case& c : cases) {
    // The booked_rows table in media.mdb is recreated for each case so only that case's record is
    // seen; the row text goes inside single quotes and contains none itself.
    db_file_test::RunSql(DataFile("media.mdb"), "DROP TABLE IF EXISTS booked_rows;"
                                                "CREATE TABLE booked_rows(end_offset REAL, row_lines TEXT);"
                                                "INSERT INTO booked_rows VALUES (" + std::to_string(c.recorded_end) +
                                                    ", '" + c.recorded_rows + "');");
    dir_.Write("SALE.NEW", sale + part_payment);
    dialogs_.ClearRecords();
    dialogs_.QueueAnswer(forms::vbOK);
    dialogs_.QueueAnswer(forms::vbOK);
    Click(window().Command4);
    // Only the first message, the one about SALE.NEW, is checked; c.recorded_end is printed on
    // failure to tell the cases apart.
    EXPECT_EQ(Messages().front(), c.kept ? refusal : "Transaction file  SALE.NEW   deleted....") << c.recorded_end;
    EXPECT_EQ(dir_.Exists("SALE.NEW"), c.kept);
  }
}

TEST_F(DbutilsTest, ExitAndTheCloseBoxEndTheProgramAndFreeTheDataDirectory) {
  files::InstanceLock till;
  // LockDataDirectory returns a value when it cannot take the lock, so while fenmar runs the
  // till's attempt fails, and once the program has ended it succeeds.
  EXPECT_TRUE(LockDataDirectory(dir_.data(), till).has_value());
  // Exit stops the program; EndProgram then drops the objects, after which the lock is free.
  Click(window().Command3);
  EXPECT_FALSE(program_->Running());
  EndProgram();
  EXPECT_FALSE(LockDataDirectory(dir_.data(), till).has_value());
  // The till's lock is let go before the restart, or the start would be refused.
  till.Release();

  StartProgram();
  // CloseForm returning true means the close went through, and closing the window stops the
  // program just as Exit did.
  EXPECT_TRUE(forms::CloseForm(window()));
  EXPECT_FALSE(program_->Running());
}

// No SetUp here: each test builds the databases itself and expects the start to fail.
class RefusedStartTest : public fenmar_test::FenmarFixture {};

// While the till holds the data directory nothing is copied or shown.
TEST_F(RefusedStartTest, TheTillHoldingTheDataDirectoryRefusesTheStart) {
  MakeDatabases();
  files::InstanceLock till;
  // Here the till takes the lock first; no value returned means it succeeded.
  ASSERT_FALSE(LockDataDirectory(dir_.data(), till).has_value());
  dialogs_.QueueAnswer(forms::vbOK);
  StartProgram();
  EXPECT_EQ(Messages(), Strings{kDataDirectoryInUse});
  // The single refusal box carries the application name as its title.
  EXPECT_EQ(dialogs_.Dialogs().front().title, "fenmar");
  EXPECT_FALSE(program_->Running());
  EXPECT_EQ(program_->window(), nullptr);
  // No BACK folder means the daily copies were not made before the refusal.
  EXPECT_FALSE(std::filesystem::exists(DataFile("BACK")));
}

// Without the lock nothing keeps the till out while fenmar works: a lock
// file that cannot be made refuses the start as a held one does.
TEST_F(RefusedStartTest, ALockFileThatCannotBeMadeRefusesTheStart) {
  MakeDatabases();
  // A folder at the lock file's name keeps the lock file from being created.
  std::filesystem::create_directory(DataFile(kInstanceLockFileName));
  dialogs_.QueueAnswer(forms::vbOK);
  StartProgram();
  ASSERT_EQ(Messages().size(), 1u);
  // The message is matched by its parts: it must say the directory cannot be locked and name the
  // data directory's root.
  EXPECT_NE(Messages()[0].find("cannot be locked"), std::string::npos) << Messages()[0];
  EXPECT_NE(Messages()[0].find(dir_.data().root().string()), std::string::npos) << Messages()[0];
  EXPECT_FALSE(program_->Running());
  EXPECT_EQ(program_->window(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(DataFile("BACK")));
}

}  // namespace
