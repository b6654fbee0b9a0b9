/*
 * Checks how ApplyButtonTable carries BUTTONS.INF and CONFIG.INI onto the sale form: the captions,
 * enabled state and font sizes of the keys, the timer interval, the window caption and the tag of
 * Command14. Each test writes the files into the fixture's directory, calls ApplyButtonTable once
 * and reads the controls back. Without the files, the design values stand. The timer and tab cases
 * build a new Form1 for each case.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/app/form1_fixture.h"

namespace {

using common_test::CrLf;

class ButtonCaptionsTest : public Form1Test {
 protected:
  // A current BUTTONS.INF: every record enabled, without label or password,
  // except the ones given as number -> (enabled, label).
  void WriteButtons(const std::map<int, std::pair<int, std::string>>& records, int count = 55) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
      auto it = records.find(n);
      const int enabled = it == records.end() ? 1 : it->second.first;
      const std::string label = it == records.end() ? "0" : it->second.second;
      // Each line is the number, the quoted key name K<n>, enabled, the quoted label and password
      // flag 0, ended by CR LF. With no entry for 3 the line reads 3,"K3",1,"0",0, and a count
      // below 55 leaves the later records out of the file.
      text += std::to_string(n) + ",\"K" + std::to_string(n) + "\"," + std::to_string(enabled) + ",\"" +
              label + "\",0\r\n";
    }
    dir.Write("BUTTONS.INF", text);
  }
};

TEST_F(ButtonCaptionsTest, MissingFilesLeaveTheDesign) {
  form.ApplyButtonTable();
  EXPECT_EQ(form.Command6.Caption(), "VOID");
  EXPECT_TRUE(form.Command6.Enabled());
  EXPECT_EQ(form.disc1.Caption(), "%DISC1");
  EXPECT_EQ(form.Timer1.Interval(), 5000);
  EXPECT_EQ(form.Caption(), "");
  EXPECT_EQ(form.Command14.Tag(), "");
}

TEST_F(ButtonCaptionsTest, LabelsBecomeCaptionsAndZeroSwitchesKeysOff) {
  const float design_size = form.Command8.FontSize();
  const float cash_size = form.Cash.FontSize();
  const float eat_in_size = form.Command36.FontSize();
  // Records map to keys as the checks below show: 2 Command6, 3 Refund1, 4 Command8, 8 CancelSale,
  // 14 CreditCard, 15 Cash, 16 Command36, 17 Command37, 51 disc2, 55 storage.
  WriteButtons({{2, {0, "ANULAR"}},   // 6 characters: 9 points
                {3, {1, "DEVOLV"}},
                {4, {1, "CODIG"}},    // 5 characters: font kept
                {8, {1, ""}},         // an empty label is a caption too
                {15, {1, "EFECTIVO CAJA1"}},
                {14, {1, "TARJETA DE CREDITO"}},
                {16, {0, "COMER EN EL LOCAL"}},
                {17, {2, "0"}},
                {27, {0, "INFORMES"}},   // a word, not a key
                {51, {1, "DESC B"}},
                {55, {0, "0"}}});
  // Switched off before the apply, because record 17 carries 2 rather than 0 and the key must
  // still be off afterwards.
  form.Command37.SetEnabled(false);
  form.ApplyButtonTable();

  EXPECT_FALSE(form.Command6.Enabled());
  EXPECT_EQ(form.Command6.Caption(), "ANULAR");
  EXPECT_EQ(form.Command6.FontSize(), 9);
  EXPECT_EQ(form.Refund1.FontSize(), 9);
  EXPECT_EQ(form.Command8.Caption(), "CODIG");
  EXPECT_EQ(form.Command8.FontSize(), design_size);
  EXPECT_EQ(form.CancelSale.Caption(), "");
  EXPECT_EQ(form.Cash.Caption(), "EFECTIVO CAJA1");  // 14 characters: font kept
  EXPECT_EQ(form.Cash.FontSize(), cash_size);
  EXPECT_EQ(form.CreditCard.FontSize(), 9);
  EXPECT_FALSE(form.Command36.Enabled());
  EXPECT_EQ(form.Command36.Caption(), "COMER EN EL LOCAL");
  EXPECT_EQ(form.Command36.FontSize(), eat_in_size);  // EAT IN keeps its font
  EXPECT_FALSE(form.Command37.Enabled());             // no record switches a key on
  EXPECT_EQ(form.Command37.Caption(), "TAKE AWAY");
  EXPECT_EQ(form.disc1.Caption(), " - 5%");           // label 0: the percentage
  EXPECT_EQ(form.disc2.Caption(), "DESC B");
  EXPECT_FALSE(form.storage.Enabled());
  EXPECT_EQ(form.storage.Caption(), "STORAGE");
}

TEST_F(ButtonCaptionsTest, CashShrinksOnlyForMoreThanFourteenCharacters) {
  // Fifteen characters is one past the length at which Cash keeps its font, and it brings Cash
  // down to 11 points rather than the 9 the other keys use.
  WriteButtons({{15, {1, "EFECTIVO CAJA12"}}});
  form.ApplyButtonTable();
  EXPECT_EQ(form.Cash.FontSize(), 11);
  EXPECT_EQ(form.Cash.Caption(), "EFECTIVO CAJA12");
}

TEST_F(ButtonCaptionsTest, CharactersNotBytesCountForTheFont) {
  WriteButtons({{2, {1, "ANULÉ"}}});  // 5 characters, 6 bytes
  form.ApplyButtonTable();
  EXPECT_EQ(form.Command6.Caption(), "ANULÉ");
  EXPECT_NE(form.Command6.FontSize(), 9);
}

TEST_F(ButtonCaptionsTest, ShortOrDamagedFileChangesOnlyTheRecordsItHolds) {
  // Only records 1 and 3 can be read; the middle line is skipped, and records missing from the
  // file, such as 2 and 15, keep their design caption and state.
  dir.Write("BUTTONS.INF", CrLf({R"(1,"CORR",1,"FIX",0)", "garbage", R"(3,"REFUND",0,"0",1)"}));
  form.ApplyButtonTable();
  EXPECT_EQ(form.Correction.Caption(), "FIX");
  EXPECT_TRUE(form.Command6.Enabled());
  EXPECT_EQ(form.Command6.Caption(), "VOID");
  EXPECT_FALSE(form.Refund1.Enabled());
  EXPECT_EQ(form.Cash.Caption(), "CASH");
}

TEST_F(ButtonCaptionsTest, TimerPeriodAndWindowCaptionFromConfig) {
  struct Case {
    const char* posupdate;
    int interval;
  };
  // POSUPDATE is multiplied by 1000, so 60 gives 60000 and 2.5 gives 2500. A value of 61 leaves
  // the design 5000, and a negative value gives 0.
  const Case cases[] = {{"POSUPDATE=60", 60000}, {"POSUPDATE=61", 5000}, {"POSUPDATE=0", 0},
                        {"POSUPDATE=2.5", 2500}, {"POSUPDATE=-3", 0}};
  for (const Case& c : cases) {
    // A new Form1 for each case starts from the design values, so each interval, caption and tag
    // comes from that case's CONFIG.INI alone.
    Form1 fresh(app, till);
    // The bracketed LOGO line is not used; the caption takes the later plain LOGO value, followed
    // by padding and the version text.
    dir.Write("CONFIG.INI", CrLf({c.posupdate, "LOGO=FIRST", "[LOGO=NOT THIS]", "LOGO=THE CORNER SHOP"}));
    fresh.ApplyButtonTable();
    EXPECT_EQ(fresh.Timer1.Interval(), c.interval) << c.posupdate;
    EXPECT_EQ(fresh.Caption(), "THE CORNER SHOP        Ver4.01ZR");
  }
}

TEST_F(ButtonCaptionsTest, TableWinsOverRoomForTheTabKeys) {
  struct Case {
    const char* room;
    const char* table;
    const char* tag;
  };
  // TABLE_FUNCTION=YES gives TABLE whatever ROOM says, ROOM=YES with TABLE=NO gives ROOM, and
  // ROOM_FUNCTION=Yes beside an empty TABLE_FUNCTION leaves the tag empty.
  const Case cases[] = {{"ROOM_FUNCTION=YES", "TABLE_FUNCTION=YES", "TABLE"},
                        {"ROOM_FUNCTION=YES", "TABLE_FUNCTION=NO", "ROOM"},
                        {"ROOM_FUNCTION=NO", "TABLE_FUNCTION=YES", "TABLE"},
                        {"ROOM_FUNCTION=Yes", "TABLE_FUNCTION=", ""}};
  for (const Case& c : cases) {
    Form1 fresh(app, till);
    dir.Write("CONFIG.INI", CrLf({c.room, c.table}));
    fresh.ApplyButtonTable();
    EXPECT_EQ(fresh.Command14.Tag(), c.tag) << c.room << " " << c.table;
  }
}

}  // namespace
