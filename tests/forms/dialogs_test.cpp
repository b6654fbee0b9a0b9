/*
 * Tests the scripted dialog host. Answers, input texts and cancels are queued ahead and taken in
 * order by each MsgBox or InputBox, and every box is recorded with its prompt, title, buttons,
 * default text and answer. A box with no fitting queued answer throws UnexpectedDialog, and Beep
 * is recorded as well. The flag helpers give each button set its default answer and check that an
 * answer fits the set.
 */
#include "forms_fixture.h"

using forms::ScriptedDialogHost;

namespace {

class DialogsTest : public FormsTest {
protected:
    EntryForm form{app, trace};
};

TEST_F(DialogsTest, MessageBoxesAreRecordedWithTheApplicationTitleWhenNoneIsGiven) {
    // Queued answers are taken first in, first out, one per box.
    dialogs.QueueAnswer(forms::vbOK);
    dialogs.QueueAnswer(forms::vbNo);
    EXPECT_EQ(form.MsgBox("CLERK LOGON REQUIRED"), forms::vbOK);
    const int buttons = forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2;
    EXPECT_EQ(form.MsgBox("Do you want a PLU REPORT by group...?", buttons, "Confirm"), forms::vbNo);
    ASSERT_EQ(dialogs.Dialogs().size(), 2u);
    // With no title given, the box takes the application title passed to the fixture. With no
    // buttons given, it is OK-only.
    EXPECT_EQ(dialogs.Dialogs()[0].title, "orvex");
    EXPECT_EQ(dialogs.Dialogs()[0].buttons, forms::vbOKOnly);
    EXPECT_EQ(dialogs.Dialogs()[1].title, "Confirm");
    EXPECT_EQ(dialogs.Dialogs()[1].buttons, buttons);
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"CLERK LOGON REQUIRED",
                                                             "Do you want a PLU REPORT by group...?"}));
}

TEST_F(DialogsTest, AMessageNobodyExpectedFailsWithItsPrompt) {
    try {
        // No answer is queued, so the box fails, with the prompt quoted in the message.
        form.MsgBox("PLU NOT FOUND... ");
        FAIL();
    } catch (const forms::UnexpectedDialog& error) {
        EXPECT_NE(std::string(error.what()).find("\"PLU NOT FOUND... \""), std::string::npos);
    }
    ASSERT_EQ(dialogs.Messages().size(), 1u);  // still recorded
}

TEST_F(DialogsTest, AnAnswerTheBoxHasNoButtonForFails) {
    // A Yes answer does not fit an OK-only box, and a queued input text is no answer for a message
    // box.
    dialogs.QueueAnswer(forms::vbYes);
    EXPECT_THROW(form.MsgBox("Press OK to continue.... "), forms::UnexpectedDialog);
    dialogs.QueueInput("1234");
    EXPECT_THROW(form.MsgBox("Incorrect Password"), forms::UnexpectedDialog);
}

TEST_F(DialogsTest, InputBoxGivesTheTextOrEmptyOnCancel) {
    dialogs.QueueInput("VR-1001");
    // A cancel makes InputBox return an empty string, the same as a queued empty text. The record
    // still tells the two apart through its answer.
    dialogs.QueueInputCancel();
    dialogs.QueueInput("");
    EXPECT_EQ(form.InputBox("Enter voucher reference:", "Voucher Reference Number Required"), "VR-1001");
    EXPECT_EQ(form.InputBox("Enter Password", "Password Required", "0"), "");
    EXPECT_EQ(form.InputBox("Enter Password"), "");
    const auto& records = dialogs.Dialogs();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].default_text, "0");
    EXPECT_EQ(records[1].answer, forms::vbCancel);
    EXPECT_EQ(records[2].title, "orvex");
    // All three queued entries were consumed, and input boxes are not counted among the messages.
    EXPECT_EQ(dialogs.Unused(), 0u);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(DialogsTest, BeepsGoToTheHost) {
    // Frequency and duration reach the host as given.
    form.Beep(1000, 1000);
    ASSERT_EQ(dialogs.Beeps().size(), 1u);
    EXPECT_EQ(dialogs.Beeps()[0].frequency, 1000);
    EXPECT_EQ(dialogs.Beeps()[0].duration_ms, 1000);
}

TEST(MessageBoxFlags, DefaultButtonAndAnswersOfEachSet) {
    using namespace forms;
    EXPECT_EQ(DefaultAnswer(vbOKOnly), vbOK);
    // The default-button flag picks the second or third button of the set.
    EXPECT_EQ(DefaultAnswer(vbOKCancel + vbQuestion + vbDefaultButton2), vbCancel);
    EXPECT_EQ(DefaultAnswer(vbYesNo + vbQuestion + vbDefaultButton2), vbNo);
    EXPECT_EQ(DefaultAnswer(vbYesNoCancel + vbDefaultButton3), vbCancel);
    // A default-button flag beyond the buttons there are falls back to the first button.
    EXPECT_EQ(DefaultAnswer(vbYesNo + vbDefaultButton3), vbYes);  // no third button
    EXPECT_TRUE(AnswerFits(vbYesNoCancel, vbCancel));
    EXPECT_FALSE(AnswerFits(vbYesNo, vbCancel));
    EXPECT_EQ(IconOf(vbYesNo + vbExclamation), vbExclamation);
    // Answer names are matched without regard to case, and an unknown name gives nullopt.
    EXPECT_EQ(AnswerByName("yes"), vbYes);
    EXPECT_EQ(AnswerName(vbCancel), "Cancel");
    EXPECT_EQ(AnswerByName("Maybe"), std::nullopt);
}

}  // namespace
