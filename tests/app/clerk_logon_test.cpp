/*
 * Drives the clerk logon of the sale screen through the LogonTest fixture. A clerk number typed
 * into info and confirmed with Command23 asks for a password in the masked Text2 box; a card swipe
 * starting with ; and ending with ? logs a clerk on without a number. While a password is awaited,
 * state.login is 1. A logon sets clerk_logged_on, clerk_number and the clerk's rights, and a
 * failure clears them and shows the wrong-password message. Dialogs are answered in order from a
 * queue, so each test queues one vbOK for each message it expects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/logon_fixture.h"

namespace {

using common_test::CrLf;
using Messages = std::vector<std::string>;

class ClerkLogonTest : public LogonTest {
 protected:
  // Clerk 5 gets password 42 and the PLU and utilities access flags. Clerk 7 gets password 1234,
  // and no access flags are set for it here.
  ClerkLogonTest() {
    SetClerk(5, "MARY", "42", "");
    SetClerkField(5, "plu_access", basic::Variant(true));
    SetClerkField(5, "utilities_access", basic::Variant(true));
    SetClerk(7, "JOHN", "1234", "");
  }

  // Covers what a failed logon must clear; clerk_number is left for each test to check.
  void ExpectNobodyLoggedOn() {
    EXPECT_FALSE(state.clerk_logged_on);
    EXPECT_FALSE(state.plu_right);
    EXPECT_FALSE(state.utilities_right);
    EXPECT_EQ(state.login, 0);
  }

  // The greeting has two spaces, and the cleared, hidden password box shows that the logon is
  // finished.
  void ExpectMaryLoggedOn() {
    EXPECT_TRUE(state.clerk_logged_on);
    EXPECT_EQ(state.clerk_number, 5);
    EXPECT_EQ(form.info.Text(), "Welcome  MARY");
    EXPECT_EQ(form.Text2.Text(), "");
    EXPECT_FALSE(form.Text2.Visible());
    EXPECT_EQ(state.login, 0);
  }
};

TEST_F(ClerkLogonTest, TypedLogonCopiesTheRightsAndLogsTheClerkOn) {
  ShowSaleScreen();
  Type(form.info, "5");
  Click(form.Command23);

  EXPECT_EQ(form.info.Text(), "Enter Password");
  EXPECT_TRUE(form.Text2.Visible());
  EXPECT_TRUE(form.Text2.HasFocus()) << "a typed password goes into the masked box";
  // login 1 marks that a password is awaited for clerkcode 5.
  EXPECT_EQ(state.login, 1);
  EXPECT_EQ(state.clerkcode, 5);

  TypeHere("42");
  EXPECT_EQ(form.Text2.DisplayText(), "**");
  Click(form.Command23);

  ExpectMaryLoggedOn();
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(form.info.HasFocus());
  // 13 is the length of Welcome  MARY, so the whole greeting is selected.
  EXPECT_EQ(form.info.SelLength(), 13);
  EXPECT_TRUE(state.plu_right);
  EXPECT_TRUE(state.utilities_right);
  EXPECT_FALSE(state.zreport_right);
  EXPECT_TRUE(form.Timer1.Enabled());
  EXPECT_EQ(ActivityLog(), CrLf({"POWER UP  5032026 14:32:05", "MARY   logged ON  14:32:05"}));
}

TEST_F(ClerkLogonTest, PasswordIsComparedByItsNumericValue) {
  ShowSaleScreen();
  // Each accepted entry comes to 42 as a number. Leading zeros and a leading space are taken, 42.4
  // and 41.5 round to 42, and 42abc gives its leading 42.
  for (const char* typed : {"42", "0042", "42.4", "41.5", "42abc", " 42"}) {
    SCOPED_TRACE(typed);
    state.clerk_logged_on = false;
    LogOn("5", typed);
    EXPECT_TRUE(state.clerk_logged_on);
  }
  // Refused entries: 43, an empty entry, text with no digits, 4x2 (although 42abc is taken), and a
  // value far beyond any integer range.
  for (const char* typed : {"43", "", "abc", "4x2", "42424242424242424242424242"}) {
    SCOPED_TRACE(typed);
    dialogs.QueueAnswer(forms::vbOK);
    LogOn("5", typed);
    EXPECT_FALSE(state.clerk_logged_on);
  }
}

TEST_F(ClerkLogonTest, WrongPasswordLogsTheClerkOffAndAsksForTheNumberAgain) {
  ShowSaleScreen();
  LogOn("7", "1234");
  ASSERT_TRUE(state.clerk_logged_on);
  // Set so the test can see the failed logon clear a right that the new clerk was never given.
  state.zreport_right = true;

  dialogs.QueueAnswer(forms::vbOK);
  LogOn("5", "41");

  EXPECT_EQ(dialogs.Messages(), Messages{" INCORRECT PASSWORD...."});
  EXPECT_EQ(form.info.Text(), "ENTER CLERK ID ...");
  EXPECT_TRUE(form.info.HasFocus());
  EXPECT_EQ(form.info.SelLength(), 18) << "selected by the keys sent after the message";
  EXPECT_EQ(form.Text2.Text(), "");
  EXPECT_FALSE(form.Text2.Visible());
  ExpectNobodyLoggedOn();
  EXPECT_FALSE(state.zreport_right);
  EXPECT_EQ(state.clerk_number, 7) << "the number of the clerk before stays";
  EXPECT_EQ(ActivityLog(), CrLf({"POWER UP  5032026 14:32:05", "JOHN   logged ON  14:32:05"}));
}

TEST_F(ClerkLogonTest, ClerkNumberOutsideOneToNinetyNineIsRefused) {
  ShowSaleScreen();
  // Refused entries include 99.6 and 0.4, which round out of range to 100 and 0, text without a
  // number, and 5000 digits.
  for (const std::string& entry : std::vector<std::string>{"0", "100", "999", "-1", "abc", "", "   ", "99.6", "5x", "0.4",
                                  std::string(5000, '7')}) {
    SCOPED_TRACE(entry.substr(0, 20));
    // Set before each entry so the refusal is seen to log the current clerk off and clear the
    // right.
    state.clerk_logged_on = true;
    state.plu_right = true;
    form.info.SetText(entry);
    Click(form.Command23);
    EXPECT_EQ(form.info.Text(), "Enter a CLERK code between 1 to 99");
    // A refused number leaves 999 in clerk_number.
    EXPECT_EQ(state.clerk_number, 999);
    ExpectNobodyLoggedOn();
    EXPECT_FALSE(form.Text2.Visible());
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ClerkLogonTest, ClerkNumbersAcceptedAndRounded) {
  ShowSaleScreen();
  // Numbers round to the nearest whole, with halves going to the even one: 1.4 gives 1, 2.5 gives
  // 2 and 98.6 gives 99. 1e1 reads as 10, and the spaces around 7 are ignored.
  const std::vector<std::pair<std::string, int>> cases = {{"99", 99}, {"1", 1}, {" 7 ", 7}, {"1.4", 1},
                                                          {"2.5", 2}, {"98.6", 99}, {"1e1", 10}};
  for (const auto& [entry, clerk] : cases) {
    SCOPED_TRACE(entry);
    state.login = 0;
    form.info.SetText(entry);
    Click(form.Command23);
    EXPECT_EQ(state.login, 1);
    EXPECT_EQ(state.clerkcode, clerk);
  }
}

TEST_F(ClerkLogonTest, ClerkNumberWithoutARowIsAWrongPassword) {
  db::Recordset clerks = till.media().OpenRecordset("clerk");
  // The row at absolute position 42 is deleted before the screen opens, and logging on as 42 then
  // fails like a wrong password.
  clerks.SetAbsolutePosition(42);
  clerks.Delete();
  ShowSaleScreen();
  dialogs.QueueAnswer(forms::vbOK);
  LogOn("42", "0");

  EXPECT_EQ(dialogs.Messages(), Messages{" INCORRECT PASSWORD...."});
  ExpectNobodyLoggedOn();
}

TEST_F(ClerkLogonTest, ARowWithoutPasswordCannotBeLoggedOnTo) {
  ShowSaleScreen();
  // The fixture gives clerk 9 no password, and neither an empty entry nor 0 logs it on.
  for (const char* typed : {"", "0"}) {
    dialogs.QueueAnswer(forms::vbOK);
    LogOn("9", typed);
    EXPECT_FALSE(state.clerk_logged_on);
  }
}

TEST_F(ClerkLogonTest, ClerkCannotBeChangedDuringASaleOrWithATabOpen) {
  ShowSaleScreen();
  LogOn("5", "42");
  // Loops over pointers to the two SaleState flags, setting one at a time and clearing it again,
  // so each is shown to block the change on its own.
  for (bool SaleState::*open : {&SaleState::sale_active, &SaleState::tab_open}) {
    state.*open = true;
    form.info.SetText("7");
    dialogs.QueueAnswer(forms::vbOK);
    Press("F12");
    EXPECT_EQ(dialogs.Messages().back(), "CLERK cannot be changed in a sale...");
    EXPECT_EQ(state.login, 0);
    EXPECT_EQ(state.clerk_number, 5);
    EXPECT_TRUE(state.clerk_logged_on);
    state.*open = false;
  }
}

TEST_F(ClerkLogonTest, CardSwipeLogsTheClerkOnWithoutANumber) {
  ShowSaleScreen();
  dialogs.QueueAnswer(forms::vbOK);
  Type(form.info, ";42");
  EXPECT_EQ(form.info.DisplayText(), "***") << "a swipe never shows";
  // The closing ? ends the swipe and starts the check; card 42 matches MARY.
  TypeHere("?");

  EXPECT_EQ(dialogs.Messages(), Messages{"Press OK to continue"});
  ExpectMaryLoggedOn();
  // The entry box loses its mask once the swipe is done.
  EXPECT_EQ(form.info.PasswordChar(), "");
  EXPECT_TRUE(state.plu_right);
  EXPECT_EQ(ActivityLog(), CrLf({"POWER UP  5032026 14:32:05", "MARY   logged ON  14:32:05"}));
}

// After a clerk number the focus is in the password box, where a card swiped
// then lands: it logs its own clerk on, whatever number was given.
TEST_F(ClerkLogonTest, CardSwipedIntoThePasswordBoxAfterAClerkNumberLogsOn) {
  struct Case {
    const char* number;
    const char* swipe;
    bool by_keyboard;  // typed where the focus is, else straight into the box
  };
  ShowSaleScreen();
  // The number typed first does not matter: clerk 7's number with MARY's card still logs MARY on,
  // whether the swipe is typed where the focus is or put straight into Text2.
  for (const Case& c : {Case{"5", ";42?", true}, Case{"7", ";42?", true}, Case{"7", ";42?", false}}) {
    SCOPED_TRACE(std::string(c.number) + (c.by_keyboard ? " keyboard" : " box"));
    state.clerk_logged_on = false;
    dialogs.ClearRecords();
    Type(form.info, c.number);
    Click(form.Command23);
    ASSERT_EQ(state.login, 1);
    dialogs.QueueAnswer(forms::vbOK);
    if (c.by_keyboard) {
      TypeHere(c.swipe);
    } else {
      Type(form.Text2, c.swipe);
    }
    EXPECT_EQ(dialogs.Messages(), Messages{"Press OK to continue"});
    ExpectMaryLoggedOn();
    EXPECT_TRUE(state.plu_right);
  }
}

TEST_F(ClerkLogonTest, CardSwipedIntoThePasswordBoxDuringASaleIsDropped) {
  ShowSaleScreen();
  LogOn("7", "1234");
  Type(form.info, "5");
  Click(form.Command23);
  // The sale starts after the number was accepted, while login is still 1, so the swipe reaches
  // Text2 with a sale active.
  state.sale_active = true;
  Type(form.Text2, ";42?");
  EXPECT_EQ(form.Text2.Text(), "");
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(state.clerk_number, 7);
  EXPECT_EQ(state.login, 1);
}

TEST_F(ClerkLogonTest, CardOfTwoClerksLogsOnTheFirstInTheTable) {
  // ANN, number 3, is given the same 42 as MARY and is the one found first.
  SetClerk(3, "ANN", "42", "");
  ShowSaleScreen();
  dialogs.QueueAnswer(forms::vbOK);
  Type(form.info, ";42?");
  EXPECT_EQ(state.clerk_number, 3);
  EXPECT_EQ(form.info.Text(), "Welcome  ANN");
}

// A card that matches no clerk is a failed logon: it never counts as the
// password "0" of the clerk number given before it.
TEST_F(ClerkLogonTest, UnknownOrUnusableCardIsAFailedLogon) {
  // Clerk 3's password 0 is what a card that cannot be read must not count as.
  SetClerk(3, "ANN", "0", "");
  ShowSaleScreen();
  // The swipes match no clerk, carry letters in place of digits, have nothing between the marks or
  // no ; at all, or have text before the ;.
  for (const char* swipe : {";99?", ";12345?", ";01234?", ";ABCDEFGHIJ?", "?", ";?", "12;42?"}) {
    SCOPED_TRACE(swipe);
    LogOn("7", "1234");
    ASSERT_TRUE(state.clerk_logged_on);
    // The number of clerk 3 (password 0), then the card in the password box:
    // its end starts the check at once.
    Type(form.info, "3");
    Click(form.Command23);
    // Two answers are queued because a swipe can raise a notice before the wrong-password message;
    // only the last message is checked.
    dialogs.QueueAnswer(forms::vbOK);
    dialogs.QueueAnswer(forms::vbOK);
    Type(form.Text2, swipe);
    EXPECT_EQ(dialogs.Messages().back(), " INCORRECT PASSWORD....");
    ExpectNobodyLoggedOn();
    EXPECT_EQ(form.Text2.Text(), "");
  }
}

TEST_F(ClerkLogonTest, UnknownCardSwipedIntoTheEntryBoxLogsNobodyOn) {
  ShowSaleScreen();
  LogOn("5", "42");
  dialogs.QueueAnswer(forms::vbOK);
  dialogs.QueueAnswer(forms::vbOK);
  Type(form.info, ";987654321?");
  // The card is first acknowledged with Press OK to continue and then refused, which logs MARY
  // off.
  EXPECT_EQ(dialogs.Messages(), (Messages{"Press OK to continue", " INCORRECT PASSWORD...."}));
  ExpectNobodyLoggedOn();
  EXPECT_EQ(form.info.Text(), "ENTER CLERK ID ...");
  EXPECT_EQ(form.Text2.Text(), "");
}

TEST_F(ClerkLogonTest, SwipeWithoutItsEndStaysMaskedAndLogsNobodyOn) {
  ShowSaleScreen();
  // Without the closing ? the text stays as typed, but it displays masked.
  Type(form.info, ";42");
  EXPECT_EQ(form.info.Text(), ";42");
  EXPECT_EQ(form.info.DisplayText(), "***");
  EXPECT_FALSE(state.clerk_logged_on);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ClerkLogonTest, SwipeDuringASaleOrATabIsDropped) {
  ShowSaleScreen();
  LogOn("5", "42");
  for (bool SaleState::*open : {&SaleState::sale_active, &SaleState::tab_open}) {
    state.*open = true;
    Type(form.info, ";42?");
    EXPECT_EQ(form.info.Text(), "");
    EXPECT_TRUE(form.info.HasFocus());
    EXPECT_EQ(state.login, 0);
    EXPECT_TRUE(state.clerk_logged_on);
    state.*open = false;
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ClerkLogonTest, SwipeWhileAPasswordIsAwaitedStartsNoLogon) {
  ShowSaleScreen();
  // With authorize at 2, the swipe stays in the box as text and starts no logon.
  state.authorize = 2;
  Type(form.info, ";42?");
  EXPECT_EQ(form.info.Text(), ";42?");
  EXPECT_EQ(state.login, 0);
  EXPECT_FALSE(state.clerk_logged_on);
}

TEST_F(ClerkLogonTest, QuestionMarkInTheClerkNameIsNoSwipe) {
  // The ? in the clerk name must not be taken as the end of a swipe when the greeting is shown.
  SetClerk(5, "WHO?", "42", "");
  ShowSaleScreen();
  LogOn("5", "42");
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(state.clerk_logged_on);
  EXPECT_EQ(form.info.Text(), "Welcome  WHO?");
}

TEST_F(ClerkLogonTest, EatInChoiceShownAfterTheLogon) {
  ShowSaleScreen();
  // With eat_in_state 1 and Frame3 hidden, the logon must bring the frame back.
  state.eat_in_state = 1;
  form.Frame3.SetVisible(false);
  LogOn("5", "42");
  EXPECT_TRUE(form.Frame3.Visible());
}

TEST_F(ClerkLogonTest, NoPasswordOrCardIsWrittenAnywhere) {
  ShowSaleScreen();
  LogOn("7", "1234");
  dialogs.QueueAnswer(forms::vbOK);
  Type(form.info, ";42?");
  const std::string log = ActivityLog();
  // Neither the typed password nor the card number may appear in the activity log.
  EXPECT_EQ(log.find("1234"), std::string::npos);
  EXPECT_EQ(log.find("42"), std::string::npos);
  db::Recordset clerks = till.media().OpenRecordset("clerk");
  for (; !clerks.Eof(); clerks.MoveNext()) {
    for (const char* field : {"clerk_pass", "pass_auth"}) {
      const std::string stored = clerks.Field(field).ToString();
      // Each stored password field must be empty or a hash that IsPasswordHash recognises, never
      // the typed text.
      EXPECT_TRUE(stored.empty() || IsPasswordHash(stored)) << field << " " << stored;
    }
  }
}

}  // namespace
