// The supervisor password guard, on keys that join it here the way every
// guarded key does: the early check where the key has one, its password
// flag, then the guard, then its work (counted).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/clerk_passwords.h"
#include "tests/app/logon_fixture.h"

namespace {

using Messages = std::vector<std::string>;

// Fixture that wires five keys through the same path a guarded key takes and counts each key's
// work, so a test can see whether the guard let a press through. The dialogs, state, form and
// clerk helpers come from LogonTest.
class PasswordGuardTest : public LogonTest {
 protected:
  // The fourth SetClerk argument is the authorisation password the tests type: 4321 for clerk 2,
  // 55 and 777 for the first and hundredth clerk rows, and 0 for clerk 4, which only the keys'
  // numeric test refuses.
  PasswordGuardTest() {
    SetClerk(0, "CLERK 0", "", "55");
    SetClerk(2, "BOSS", "9", "4321");
    SetClerk(4, "ZERO", "", "0");
    SetClerk(99, "CLERK 99", "", "777");
    // VOID, NO SALE, FUNCTION and %DISC1 locked; PRICE O/R open.
    WriteButtons({{2, 1}, {10, 1}, {54, 1}, {50, 1}, {20, 0}});
    // Each key gets its own counter, so a test can tell which key did its work when another key's
    // request is waiting.
    Join(form.Command6, kVoidKey, void_work);
    Join(form.Command9, kNoSaleKey, no_sale_work);
    Join(form.Command18, kFunctionKey, function_work);
    Join(form.Command25, kPriceOverrideKey, price_override_work);
    Join(form.disc1, kDiscount1Key, discount_work);
    ShowSaleScreen();
  }

  // Keeps the order every guarded key uses. The early sequence check runs first, and only for keys
  // that have one. Then the lock flag is read, then the guard. The guard returns false both when
  // it opens a request and when it refuses a password, and work is counted only when it lets the
  // press through.
  void Join(forms::CommandButton& button, GuardedKey key, int& work) {
    button.Click = [this, key, &work] {
      // This returns before the flag is read or the guard is asked, which is why a waiting request
      // stays armed after a Sequence Error from such a key.
      if (key.early_sequence_check && form.SequenceErrorWhileAnotherKeyWaits(key)) return;
      // The flag is read on every press, not cached, as FlagIsReadAfreshOnEveryPress relies on.
      const bool asks_password = form.KeyAsksPassword(key);
      if (!form.PasswordGuardLetsThrough(key, asks_password)) return;
      ++work;
    };
  }

  // The closed state that every way out of a request must leave: authorize back to 0, Text2
  // emptied and hidden, and focus back on an empty info box.
  void ExpectNoRequestOpen() {
    EXPECT_EQ(state.authorize, 0);
    EXPECT_EQ(form.Text2.Text(), "");
    EXPECT_FALSE(form.Text2.Visible());
    EXPECT_EQ(form.info.Text(), "");
    EXPECT_TRUE(form.info.HasFocus());
  }

  int void_work = 0;
  int no_sale_work = 0;
  int function_work = 0;
  int price_override_work = 0;
  int discount_work = 0;
};

// While VOID waits for its password, state.authorize holds 2 and the box masks what is typed.
TEST_F(PasswordGuardTest, FirstPressAsksAndTheSecondChecks) {
  Click(form.Command6);
  EXPECT_EQ(void_work, 0);
  EXPECT_EQ(state.authorize, 2);
  EXPECT_EQ(form.info.Text(), "ENTER PASSWORD...");
  EXPECT_TRUE(form.Text2.Visible());
  EXPECT_TRUE(form.Text2.HasFocus());

  TypeHere("4321");
  EXPECT_EQ(form.Text2.DisplayText(), "****");
  Click(form.Command6);

  EXPECT_EQ(void_work, 1);
  EXPECT_TRUE(dialogs.Messages().empty());
  ExpectNoRequestOpen();

  // The password served that one press.
  Click(form.Command6);
  // The third press opens a new request instead of doing the work.
  EXPECT_EQ(void_work, 1);
  EXPECT_EQ(state.authorize, 2);
}

// The typed text must equal the stored password exactly, so leading zeros, a decimal form, blanks,
// trailing letters and BOSS's third field "9" all fail. Each round answers the Incorrect Password
// box and checks the request is closed, so the next round starts from a fresh press.
TEST_F(PasswordGuardTest, OnlyTheExactTextOfAnAuthorisationPasswordIsAccepted) {
  for (const char* entry : {"1234", "", "04321", "4321.0", " 4321", "4321 ", "4321abc", "abc", "0", "9"}) {
    SCOPED_TRACE(entry);
    Click(form.Command6);
    ASSERT_EQ(state.authorize, 2);
    form.Text2.SetText(entry);
    // The answer is queued before the click because the message box waits for it during the click.
    dialogs.QueueAnswer(forms::vbOK);
    Click(form.Command6);
    EXPECT_EQ(dialogs.Messages().back(), "Incorrect Password");
    EXPECT_EQ(void_work, 0);
    ExpectNoRequestOpen();
  }
}

// Clerk 100 is added as row 101. CheckAuthorizationPassword looks only at the first hundred rows,
// so its password 888 is refused while 777 in row 100 passes.
TEST_F(PasswordGuardTest, AnyOfTheFirstHundredClerkRowsAuthorises) {
  db::Recordset clerks = till.media().OpenRecordset("clerk");
  clerks.AddNew();
  clerks.SetField("clerknum", basic::Variant(std::int16_t{100}));
  clerks.SetField("pass_auth", basic::Variant(HashPassword("888")));
  clerks.Update();

  EXPECT_TRUE(CheckAuthorizationPassword(till.media(), "55"));    // row 1
  EXPECT_TRUE(CheckAuthorizationPassword(till.media(), "4321"));
  EXPECT_TRUE(CheckAuthorizationPassword(till.media(), "777"));   // row 100
  EXPECT_FALSE(CheckAuthorizationPassword(till.media(), "888"));  // row 101
  EXPECT_FALSE(CheckAuthorizationPassword(till.media(), ""));     // empty rows authorise nothing
  EXPECT_TRUE(CheckAuthorizationPassword(till.media(), "0")) << "only the keys' numeric test refuses it";
}

// Clerk 4's password "0" matches its hash, yet the guard still refuses it.
TEST_F(PasswordGuardTest, AnAuthorisationPasswordOfZeroNeverAuthorises) {
  Click(form.Command6);
  TypeHere("0");
  dialogs.QueueAnswer(forms::vbOK);
  Click(form.Command6);
  EXPECT_EQ(dialogs.Messages(), Messages{"Incorrect Password"});
  EXPECT_EQ(void_work, 0);
}

// A full track, ';' then the number then '?', typed into the waiting box answers the key by itself
// after one OK box, with no second press.
TEST_F(PasswordGuardTest, CardSwipeAnswersTheWaitingKey) {
  Click(form.Command6);
  dialogs.QueueAnswer(forms::vbOK);
  TypeHere(";4321?");

  EXPECT_EQ(dialogs.Messages(), Messages{"Press OK to continue.... "});
  EXPECT_EQ(void_work, 1) << "no second press";
  ExpectNoRequestOpen();
}

// Two answers are queued, one for the swipe's box and one for the refusal.
TEST_F(PasswordGuardTest, CardOfNoSupervisorIsRefused) {
  Click(form.Command6);
  dialogs.QueueAnswer(forms::vbOK);
  dialogs.QueueAnswer(forms::vbOK);
  TypeHere(";1234567890?");
  EXPECT_EQ(dialogs.Messages(), (Messages{"Press OK to continue.... ", "Incorrect Password"}));
  EXPECT_EQ(void_work, 0);
  ExpectNoRequestOpen();
}

// Without the leading ';' the text is not taken as a swipe, so "4321?" is checked as typed and
// fails.
TEST_F(PasswordGuardTest, QuestionMarkTypedByHandChecksTheTextAsItIs) {
  Click(form.Command6);
  dialogs.QueueAnswer(forms::vbOK);
  TypeHere("4321?");
  EXPECT_EQ(dialogs.Messages(), Messages{"Incorrect Password"});
  EXPECT_EQ(void_work, 0);
}

TEST_F(PasswordGuardTest, SwipeWithoutItsEndWaitsForTheSecondPress) {
  Click(form.Command6);
  TypeHere(";4321");
  EXPECT_EQ(state.authorize, 2);
  dialogs.QueueAnswer(forms::vbOK);
  dialogs.QueueAnswer(forms::vbOK);
  Click(form.Command6);
  // Without its "?" the last character of the track is cut off.
  EXPECT_EQ(dialogs.Messages(), (Messages{"Press OK to continue.... ", "Incorrect Password"}));
  EXPECT_EQ(void_work, 0);
}

// NO SALE has the early check, so its Sequence Error leaves VOID's request open. The typed "43"
// stays in focus with both characters selected, so typing 4321 replaces it instead of adding to
// it.
TEST_F(PasswordGuardTest, KeyWithTheEarlyCheckLeavesTheWaitingKeyArmed) {
  Click(form.Command6);
  TypeHere("43");
  dialogs.QueueAnswer(forms::vbOK);
  Click(form.Command9);

  EXPECT_EQ(dialogs.Messages(), Messages{"Sequence Error...."});
  EXPECT_EQ(no_sale_work, 0);
  EXPECT_EQ(state.authorize, 2);
  EXPECT_EQ(form.Text2.Text(), "43");
  EXPECT_TRUE(form.Text2.HasFocus());
  EXPECT_EQ(form.Text2.SelLength(), 2);

  TypeHere("4321");
  Click(form.Command6);
  EXPECT_EQ(void_work, 1);
}

// FUNCTION is locked but has no early check, so pressing it while VOID waits cancels the request
// and does no work.
TEST_F(PasswordGuardTest, GuardedKeyWithoutTheEarlyCheckCancelsTheWaitingKey) {
  Click(form.Command6);
  TypeHere("43");
  dialogs.QueueAnswer(forms::vbOK);
  Click(form.Command18);

  EXPECT_EQ(dialogs.Messages(), Messages{"Sequence Error...."});
  EXPECT_EQ(function_work, 0);
  ExpectNoRequestOpen();
  // VOID asks again from the start.
  Click(form.Command6);
  EXPECT_EQ(state.authorize, 2);
  EXPECT_EQ(form.Text2.Text(), "");
}

// PRICE O/R's flag is 0, so it works at once. It also empties and hides Text2 but leaves authorize
// at 2, so the next VOID press checks an empty password and fails.
TEST_F(PasswordGuardTest, OpenKeyWorksWhileAnotherWaitsAndClosesItsBox) {
  Click(form.Command6);
  TypeHere("4321");
  Click(form.Command25);

  EXPECT_EQ(price_override_work, 1);
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(state.authorize, 2) << "VOID still waits";
  EXPECT_FALSE(form.Text2.Visible());
  EXPECT_EQ(form.Text2.Text(), "");

  dialogs.QueueAnswer(forms::vbOK);
  Click(form.Command6);
  EXPECT_EQ(dialogs.Messages(), Messages{"Incorrect Password"});
  EXPECT_EQ(void_work, 0);
}

// Record 2's flag is rewritten each round with 0, 2 and 11, and VOID works at once every time.
TEST_F(PasswordGuardTest, OnlyAFlagOfOneLocksAKey) {
  for (const int flag : {0, 2, 11}) {
    SCOPED_TRACE(flag);
    WriteButtons({{2, flag}});
    void_work = 0;
    Click(form.Command6);
    EXPECT_EQ(void_work, 1);
    EXPECT_EQ(state.authorize, 0);
  }
}

// A damaged record never unguards a key: a flag that cannot be read asks
// for the password, as does a record the file no longer holds.
TEST_F(PasswordGuardTest, AFlagThatCannotBeReadAsksForThePassword) {
  // Records 3 to 55 are whole and locked. Each round only record 2 is damaged: a bad field, too
  // few or too many fields, unprintable bytes, an empty line or an unclosed quote.
  std::string others;
  for (int n = 3; n <= 55; ++n) others += std::to_string(n) + ",\"K\",1,0,0\r\n";
  const std::string first = "1,\"CORR\",1,0,0\r\n";
  for (const std::string& record_2 :
       {std::string("2,\"VOID\",1,0,x\r\n"), std::string("2,\"VOID\",1,0\r\n"), std::string("2,\"VOID\",1,0,0,9\r\n"),
        std::string("\x01\x7f\xfe,,\r\n"), std::string("\r\n"), std::string("2,\"VOID,1,0,0\r\n")}) {
    SCOPED_TRACE(record_2);
    dir.Write("BUTTONS.INF", first + record_2 + others);
    Click(form.Command6);
    EXPECT_EQ(state.authorize, 2);
    EXPECT_EQ(void_work, 0);
    // Each click here opens a request. Without this reset, the next round's click would check a
    // password instead of reading the new file.
    state.authorize = 0;  // the request is dropped; the next file is tried afresh
  }
  dir.Write("BUTTONS.INF", first);
  Click(form.Command6);
  EXPECT_EQ(state.authorize, 2) << "record 2 is missing from the file";
  EXPECT_EQ(void_work, 0);
}

// With BUTTONS.INF gone every key works at once. Frame5 is shown so disc1 is pressed as in
// DiscountGuardTest.
TEST_F(PasswordGuardTest, WithoutButtonsInfEveryKeyWorksAtOnce) {
  std::filesystem::remove(dir.path("BUTTONS.INF"));
  form.Frame5.SetVisible(true);
  for (forms::CommandButton* key : {&form.Command6, &form.Command9, &form.Command18, &form.disc1}) {
    Click(*key);
  }
  EXPECT_EQ(void_work + no_sale_work + function_work + discount_work, 4);
  EXPECT_TRUE(dialogs.Messages().empty());
}

// WriteButtons({}) leaves no locked record for VOID, so the waiting request is passed over and the
// work is done.
TEST_F(PasswordGuardTest, FlagIsReadAfreshOnEveryPress) {
  Click(form.Command6);
  ASSERT_EQ(state.authorize, 2);
  WriteButtons({});
  Click(form.Command6);
  EXPECT_EQ(void_work, 1) << "unlocked meanwhile: no password checked";
}

// With Frame5 shown, the discount key asks in its own boxes: Text6 shows the prompt, Text5 takes
// the masked entry, and authorize is 10.
class DiscountGuardTest : public PasswordGuardTest {
 protected:
  DiscountGuardTest() { form.Frame5.SetVisible(true); }
};

TEST_F(DiscountGuardTest, DiscountKeyAsksInTheFrameBox) {
  Click(form.disc1);
  EXPECT_EQ(state.authorize, 10);
  EXPECT_TRUE(form.Text6.Visible());
  EXPECT_EQ(form.Text6.Text(), "ENTER PASSWORD...");
  EXPECT_EQ(form.Text5.PasswordChar(), "*");
  EXPECT_TRUE(form.Text5.HasFocus());
  EXPECT_FALSE(form.Text2.Visible());

  TypeHere("4321");
  Click(form.disc1);
  EXPECT_EQ(discount_work, 1);
  EXPECT_EQ(state.authorize, 0);
  EXPECT_FALSE(form.Text6.Visible());
  EXPECT_EQ(form.Text6.Text(), "");
  EXPECT_EQ(form.Text5.PasswordChar(), "");
  EXPECT_EQ(form.Text5.Text(), "");
}

TEST_F(DiscountGuardTest, SwipeIntoTheFrameBoxAnswersTheDiscountKey) {
  Click(form.disc1);
  dialogs.QueueAnswer(forms::vbOK);
  TypeHere(";777?");
  EXPECT_EQ(dialogs.Messages(), Messages{"Press OK to continue.... "});
  EXPECT_EQ(discount_work, 1);
}

TEST_F(DiscountGuardTest, WrongPasswordClosesTheFrameBox) {
  Click(form.disc1);
  TypeHere("1");
  dialogs.QueueAnswer(forms::vbOK);
  Click(form.disc1);
  EXPECT_EQ(dialogs.Messages(), Messages{"Incorrect Password"});
  EXPECT_EQ(discount_work, 0);
  EXPECT_EQ(state.authorize, 0);
  EXPECT_FALSE(form.Text6.Visible());
  EXPECT_EQ(form.Text5.PasswordChar(), "");
  EXPECT_EQ(form.Text5.Text(), "");
}

TEST_F(DiscountGuardTest, EarlyCheckWhileADiscountWaitsGoesBackToTheFrameBox) {
  Click(form.disc1);
  TypeHere("43");
  dialogs.QueueAnswer(forms::vbOK);
  Click(form.Command6);
  EXPECT_EQ(dialogs.Messages(), Messages{"Sequence Error...."});
  EXPECT_EQ(state.authorize, 10);
  EXPECT_TRUE(form.Text5.HasFocus());
  EXPECT_EQ(form.Text5.Text(), "43");
}

// A locked key without the early check cancels the discount request too, clearing Text6 and Text5
// and keeping Text2 hidden.
TEST_F(DiscountGuardTest, KeyOfTheOtherBoxCancelsBothBoxes) {
  Click(form.disc1);
  TypeHere("43");
  dialogs.QueueAnswer(forms::vbOK);
  Click(form.Command18);  // FUNCTION, locked, without the early check
  EXPECT_EQ(dialogs.Messages(), Messages{"Sequence Error...."});
  EXPECT_EQ(state.authorize, 0);
  EXPECT_FALSE(form.Text6.Visible());
  EXPECT_EQ(form.Text5.PasswordChar(), "");
  EXPECT_EQ(form.Text5.Text(), "");
  EXPECT_FALSE(form.Text2.Visible());
}

// F3 runs VOID's click, so the shortcut goes through the same guard and needs the same two
// presses.
TEST_F(PasswordGuardTest, ShortcutRunsTheKeyWithItsGuard) {
  Press("F3");
  EXPECT_EQ(state.authorize, 2);
  EXPECT_EQ(void_work, 0);
  TypeHere("4321");
  Press("F3");
  EXPECT_EQ(void_work, 1);
}

}  // namespace
