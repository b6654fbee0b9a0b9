/*
 * Tests the SendKeys text parser and how queued keys reach controls. The parameterized cases give,
 * for each text, the strokes expected as key code, shift mask and character, and the error test
 * lists texts that must raise error 5. The fixture tests send keys to a shown EntryForm whose
 * focus starts in info. SendKeys only queues the keys; DoEvents runs them in order with posted
 * work, and each key goes to whichever control has the focus when its turn comes.
 */
#include "forms_fixture.h"

using forms::KeyStroke;
using forms::ParseSendKeys;

namespace {

// One parser case: the text passed to ParseSendKeys and the strokes it must return, compared with
// ==.
struct ParseCase {
    const char* keys;
    std::vector<KeyStroke> strokes;
};

class SendKeysParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SendKeysParsing, GivesTheKeyStrokesVbSends) {
    EXPECT_EQ(ParseSendKeys(GetParam().keys), GetParam().strokes);
}

constexpr int kShift = forms::vbShiftMask;
constexpr int kCtrl = forms::vbCtrlMask;

// The third value of a stroke is the character it types, and it is 0 for keys that type none, such
// as the arrows and function keys. A shift prefix applies to one character or to a group in
// parentheses. Braces quote the characters +, ^, %, ~, (, ), { and }, which are then typed with
// shift. Key names match in any case, "{LEFT 3}" repeats a key three times, and an empty text
// gives no strokes.
INSTANTIATE_TEST_SUITE_P(
    Texts, SendKeysParsing,
    ::testing::Values(
        ParseCase{"{HOME}+{END}", {{36, 0, 0}, {35, kShift, 0}}},
        ParseCase{"{Home}+{End}", {{36, 0, 0}, {35, kShift, 0}}},
        ParseCase{"{TAB}", {{9, 0, 9}}},
        ParseCase{"{ENTER}", {{13, 0, 13}}},
        ParseCase{"~", {{13, 0, 13}}},
        ParseCase{"{UP}{DOWN}{PGUP}{PGDN}", {{38, 0, 0}, {40, 0, 0}, {33, 0, 0}, {34, 0, 0}}},
        ParseCase{"{BACKSPACE}{BS}{BKSP}", {{8, 0, 8}, {8, 0, 8}, {8, 0, 8}}},
        ParseCase{"{DEL}{DELETE}", {{46, 0, 0}, {46, 0, 0}}},
        ParseCase{"a1", {{65, 0, 'a'}, {49, 0, '1'}}},
        ParseCase{"A", {{65, kShift, 'A'}}},
        ParseCase{"+a", {{65, kShift, 'A'}}},
        ParseCase{"+1", {{49, kShift, '!'}}},
        ParseCase{"^d", {{68, kCtrl, 4}}},
        ParseCase{"%f", {{70, forms::vbAltMask, 0}}},
        ParseCase{"+(ab)c", {{65, kShift, 'A'}, {66, kShift, 'B'}, {67, 0, 'c'}}},
        ParseCase{"{+}{^}{%}{~}{(}{)}", {{187, kShift, '+'}, {54, kShift, '^'}, {53, kShift, '%'},
                                         {192, kShift, '~'}, {57, kShift, '('}, {48, kShift, ')'}}},
        ParseCase{"{{}{}}", {{219, kShift, '{'}, {221, kShift, '}'}}},
        ParseCase{"{LEFT 3}", {{37, 0, 0}, {37, 0, 0}, {37, 0, 0}}},
        ParseCase{"{F1}{F12}", {{112, 0, 0}, {123, 0, 0}}},
        ParseCase{"{MULTIPLY}{ADD}", {{106, 0, '*'}, {107, 0, '+'}}},
        ParseCase{"*", {{56, kShift, '*'}}},
        ParseCase{"é", {{0, 0, 0xE9}}},
        ParseCase{"", {}}));

TEST(SendKeysErrors, TextsVbRefusesRaiseError5) {
    // Each text is refused: an unknown key name, an unclosed or unopened brace or parenthesis, a
    // shift with no key after it, a repeat count that is not a number, and empty braces. The loop
    // goes on after a failure, so every text is checked.
    for (const char* bad : {"{NOSUCHKEY}", "{HOME", "}", "+", "(ab", "ab)", "{LEFT x}", "{}"}) {
        try {
            ParseSendKeys(bad);
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const forms::RuntimeError& error) {
            EXPECT_EQ(error.number(), 5) << bad;
        }
    }
}

class SendKeysTest : public FormsTest {
protected:
    void SetUp() override {
        form.Show();
        // Asserting the focus on info gives the keys sent by each test a known target.
        ASSERT_TRUE(form.info.TrySetFocus());
        trace.clear();
    }
    EntryForm form{app, trace};
};

TEST_F(SendKeysTest, KeysWaitInTheQueueUntilDoEvents) {
    app.SendKeys("12");
    // Until DoEvents runs, the keys only wait in the queue, so the text is still empty.
    EXPECT_EQ(form.info.Text(), "");
    EXPECT_TRUE(app.HasQueuedWork());
    app.DoEvents();
    EXPECT_EQ(form.info.Text(), "12");
    EXPECT_FALSE(app.HasQueuedWork());
}

TEST_F(SendKeysTest, HomeShiftEndAfterDoEventsSelectsTheWholeEntry) {
    form.info.SetText("ENTER CLERK ID...");
    form.info.SetSelStart(5);
    form.DoEvents();
    form.SendKeys("{HOME}+{END}");
    form.DoEvents();
    EXPECT_EQ(form.info.SelStart(), 0);
    // "ENTER CLERK ID..." has 17 characters, so HOME then shift+END selects all of them from 0.
    EXPECT_EQ(form.info.SelLength(), 17);
    // The next key typed replaces the whole text.
    ASSERT_TRUE(forms::TypeText(app, "4"));
    EXPECT_EQ(form.info.Text(), "4");
}

TEST_F(SendKeysTest, EachKeyGoesToTheControlFocusedWhenItsTurnComes) {
    form.info.Change = [&] {
        // The Change raised by the first key moves the focus, so the second key, taken from the
        // queue after that, goes to Text2.
        if (form.info.Text() == "1") form.Text2.SetFocus();
    };
    app.SendKeys("12");
    app.DoEvents();
    EXPECT_EQ(form.info.Text(), "1");
    EXPECT_EQ(form.Text2.Text(), "2");
}

TEST_F(SendKeysTest, WaitProcessesTheKeysBeforeReturning) {
    // Passing true makes SendKeys process the keys before it returns, so no DoEvents is needed;
    // END then x types into the empty box.
    app.SendKeys("{END}x", true);
    EXPECT_EQ(form.info.Text(), "x");
}

TEST_F(SendKeysTest, AHandlerMayCallDoEventsAndRunTheRestOfTheQueue) {
    // A key press handler that pumps: the keys queued after it run inside.
    form.on_info_key_press = [&](int& key_ascii) {
        if (key_ascii == '1') {
            form.DoEvents();
            trace.push_back("after DoEvents " + form.info.Text());
        }
    };
    app.SendKeys("123");
    app.DoEvents();
    // "1" is typed only after its KeyPress returns, so the inner DoEvents
    // typed "2" and "3" first.
    EXPECT_EQ(form.info.Text(), "231");
    EXPECT_NE(std::find(trace.begin(), trace.end(), "after DoEvents 23"), trace.end());
}

TEST_F(SendKeysTest, ListArrowsMoveTheSelection) {
    for (const char* item : {"A", "B", "C"}) form.List1.AddItem(item);
    form.List1.SetListIndex(0);
    ASSERT_TRUE(form.List1.TrySetFocus());
    trace.clear();
    // The list starts on A at index 0. The first two DOWNs reach C at index 2, the third changes
    // nothing, and UP goes back to B at index 1.
    app.SendKeys("{DOWN}{DOWN}{DOWN}{UP}");
    app.DoEvents();
    EXPECT_EQ(form.List1.ListIndex(), 1);
    // The third Down was at the end already: no Click for it.
    EXPECT_EQ(trace, (Trace{"List1_Click B", "List1_Click C", "List1_Click B"}));
}

TEST_F(SendKeysTest, PostedWorkRunsInOrderWithTheKeys) {
    // Posted work and keys share one queue, so the second post runs after "5" has been typed and
    // traces "posted after 5".
    app.Post([&] { trace.push_back("posted"); });
    app.SendKeys("5");
    app.Post([&] { trace.push_back("posted after " + form.info.Text()); });
    app.DoEvents();
    EXPECT_EQ(trace.front(), "posted");
    EXPECT_EQ(trace.back(), "posted after 5");
}

}  // namespace
