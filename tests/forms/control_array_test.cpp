/*
 * Tests forms::ControlArray on the fixture's EntryForm. A control array groups controls of one
 * name told apart by index. It is declared with ranges and single indices, and only those indices
 * exist. One handler serves every element and receives the index first. The app finds controls
 * from "Form.Name(index)" text. A form lists its controls in declaration order, and a control
 * leaves that list when destroyed.
 */
#include "forms_fixture.h"

namespace {

class ControlArrayTest : public FormsTest {
protected:
    EntryForm form{app, trace};
};

TEST_F(ControlArrayTest, OnlyTheDeclaredIndicesExist) {
    // {{0, 39}, 52} declares the range 0 to 39 plus index 52. So Count is 40 + 1 = 41, LBound is
    // 0, UBound is 52, and 40 to 51 do not exist.
    forms::ControlArray<forms::CommandButton> keyboard{form, "keyboard", {{0, 39}, 52}};
    EXPECT_EQ(keyboard.Count(), 41);
    EXPECT_EQ(keyboard.LBound(), 0);
    EXPECT_EQ(keyboard.UBound(), 52);
    EXPECT_TRUE(keyboard.Exists(39));
    EXPECT_FALSE(keyboard.Exists(40));
    EXPECT_TRUE(keyboard.Exists(52));
    EXPECT_EQ(keyboard(52).Index(), 52);
    EXPECT_EQ(keyboard(52).FullName(), "keyboard(52)");
    try {
        // An undeclared index throws RuntimeError with number 340 instead of returning a control.
        keyboard(45);
        FAIL();
    } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.number(), 340);
    }
}

TEST_F(ControlArrayTest, OneHandlerServesEveryElementAndGetsItsIndex) {
    form.Show();
    ASSERT_TRUE(forms::ClickControl(form.Command1(5)));
    ASSERT_TRUE(forms::ClickControl(form.Command1(0)));
    // Focus moves to each clicked button before its Click, and the index is appended to each
    // handler's trace entry.
    EXPECT_EQ(trace, (Trace{"Form_Load", "Form_Activate", "info_GotFocus", "info_LostFocus",
                            "Command1_GotFocus 5", "Command1_Click 5", "Command1_GotFocus 0",
                            "Command1_Click 0"}));
}

TEST_F(ControlArrayTest, HandlersWithArgumentsGetTheIndexFirst) {
    forms::ControlArray<forms::TextBox> Text1{form, "Text1", {{0, 13}}};
    std::vector<std::string> seen;
    Text1.On(&forms::TextBox::KeyPress, [&](int index, int& key_ascii) {
        seen.push_back(std::to_string(index) + ":" + std::to_string(key_ascii));
        // Setting key_ascii to 0 cancels the key, so Text1(7) stays empty.
        key_ascii = 0;
    });
    form.Show();
    ASSERT_TRUE(forms::TypeInto(Text1(7), "a"));
    EXPECT_EQ(seen, (std::vector<std::string>{"7:97"}));
    EXPECT_EQ(Text1(7).Text(), "");
}

TEST_F(ControlArrayTest, ControlsAreFoundByFormNameAndIndex) {
    // Form and control names match without regard to case. Each of these gives nullptr: an
    // undeclared index, an array without an index, an index on a plain control, a non-numeric
    // index, an unknown form, or a form name alone.
    EXPECT_EQ(app.FindControl("Entry.Command1(5)"), &form.Command1(5));
    EXPECT_EQ(app.FindControl("entry.INFO"), &form.info);
    EXPECT_EQ(app.FindElement("Entry"), &form);
    EXPECT_EQ(app.FindControl("Entry.Command1(3)"), nullptr);
    EXPECT_EQ(app.FindControl("Entry.Command1"), nullptr);
    EXPECT_EQ(app.FindControl("Entry.info(0)"), nullptr);
    EXPECT_EQ(app.FindControl("Entry.Command1(x)"), nullptr);
    EXPECT_EQ(app.FindControl("Other.info"), nullptr);
    EXPECT_EQ(app.FindControl("Entry"), nullptr);
}

TEST_F(ControlArrayTest, FormListsItsControlsInDeclarationOrder) {
    const auto& controls = form.Controls();
    ASSERT_GE(controls.size(), 6u);
    EXPECT_EQ(controls[0]->FullName(), "info");
    EXPECT_EQ(controls[2]->FullName(), "Command1(0)");
    EXPECT_EQ(controls[5]->FullName(), "Command1(5)");
    {
        // A control built on the form registers itself and unregisters when it goes out of scope.
        forms::Label temporary(form, "Label9");
        EXPECT_EQ(form.FindControl("Label9"), &temporary);
    }
    EXPECT_EQ(form.FindControl("Label9"), nullptr);
}

}  // namespace
