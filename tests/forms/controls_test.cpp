/*
 * Tests how single controls on the fixture's EntryForm behave: when Click and Change fire, how
 * option buttons group by container, how a frame passes hidden and disabled state to what it
 * holds, how combo and list texts relate, and how property changes reach listeners and come out as
 * text. Each test gets a fresh application, form and trace from the fixture. It drives a control
 * through its setters or the simulated-input helpers, then compares the trace that the form's
 * handlers wrote. Tests that click, type or take the focus call Show first.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "forms_fixture.h"

namespace {

// Base-class members are built before this member, so the application and trace exist when the
// form is constructed from them.
class ControlsTest : public FormsTest {
protected:
    EntryForm form{app, trace};
};

TEST_F(ControlsTest, CheckBoxClickRunsOnlyWhenTheValueChanges) {
    // Setting the same value twice gives one Click. Each real change gives one, including the
    // change to grayed. The handler logs the value it reads afterwards, so the trace holds 1, 2
    // and 0.
    form.Check1.SetValue(forms::vbChecked);
    form.Check1.SetValue(forms::vbChecked);
    form.Check1.SetValue(forms::vbGrayed);
    form.Check1.SetValue(forms::vbUnchecked);
    EXPECT_EQ(trace, (Trace{"Check1_Click 1", "Check1_Click 2", "Check1_Click 0"}));
    // A value outside the three states is refused with a RuntimeError rather than stored.
    EXPECT_THROW(form.Check1.SetValue(3), forms::RuntimeError);
}

TEST_F(ControlsTest, ClickingACheckBoxTogglesIt) {
    form.Show();
    // Each simulated click flips checked and unchecked, and Click sees the new value, so the last
    // entry shows 0.
    ASSERT_TRUE(forms::ClickControl(form.Check1));
    EXPECT_EQ(form.Check1.Value(), forms::vbChecked);
    ASSERT_TRUE(forms::ClickControl(form.Check1));
    EXPECT_EQ(form.Check1.Value(), forms::vbUnchecked);
    EXPECT_EQ(trace.back(), "Check1_Click 0");
}

TEST_F(ControlsTest, ClickHandlersThatUntickEachOtherDoNotLoop) {
    forms::CheckBox other(form, "Check2");
    form.Check1.Click = [&] {
        trace.push_back("Check1_Click");
        if (form.Check1.Value() == forms::vbChecked) other.SetValue(forms::vbUnchecked);
    };
    other.Click = [&] {
        trace.push_back("Check2_Click");
        if (other.Value() == forms::vbChecked) form.Check1.SetValue(forms::vbUnchecked);
    };
    // Other goes checked and logs Check2_Click. It then unticks Check1, which is already
    // unchecked, so nothing more fires. Check1 going checked logs Check1_Click and unticks other,
    // which logs Check2_Click. Other is now unchecked, so the chain stops after three entries.
    other.SetValue(forms::vbChecked);
    form.Check1.SetValue(forms::vbChecked);
    EXPECT_EQ(trace, (Trace{"Check2_Click", "Check1_Click", "Check2_Click"}));
    EXPECT_EQ(other.Value(), forms::vbUnchecked);
}

TEST_F(ControlsTest, OptionButtonsOfOneContainerFormAGroup) {
    forms::OptionButton outside(form, "Option9");  // on the form itself: its own group
    outside.SetValue(true);
    // Option1 and Option2 share Frame1. Selecting Option2 clears Option1 without a Click for
    // Option1, and selecting Option2 again adds nothing. The button on the form stays set because
    // it is in a different group.
    form.Option1.SetValue(true);
    form.Option2.SetValue(true);
    form.Option2.SetValue(true);
    EXPECT_FALSE(form.Option1.Value());
    EXPECT_TRUE(form.Option2.Value());
    EXPECT_TRUE(outside.Value());
    EXPECT_EQ(trace, (Trace{"Option1_Click", "Option2_Click"}));
    form.Option2.SetValue(false);  // clearing raises nothing
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(ControlsTest, AnOptionButtonTakingTheFocusIsSelected) {
    form.Show();
    // Taking the focus both selects the option button and raises its Click.
    ASSERT_TRUE(form.Option2.TrySetFocus());
    EXPECT_TRUE(form.Option2.Value());
    EXPECT_EQ(trace.back(), "Option2_Click");
}

TEST_F(ControlsTest, AHiddenFrameHidesItsControlsWithoutChangingTheirVisible) {
    // Visible keeps the control's own setting, while EffectivelyVisible also takes the frame's
    // state into account.
    form.Frame1.SetVisible(false);
    EXPECT_TRUE(form.Option1.Visible());
    EXPECT_FALSE(form.Option1.EffectivelyVisible());
    form.Frame1.SetVisible(true);
    // The same holds for Enabled: Label1 sits in Frame1, so it counts as disabled while its own
    // Enabled is untouched.
    form.Frame1.SetEnabled(false);
    EXPECT_FALSE(form.Label1.EffectivelyEnabled());
    // A label cannot hold controls, so making it the frame's container is refused.
    EXPECT_THROW(form.Frame1.SetContainer(form.Label1), forms::RuntimeError);
    forms::Frame inner(form, "Frame2");
    inner.SetContainer(form.Frame1);
    // Inner already sits in Frame1, so putting Frame1 inside inner would make a cycle. Putting
    // inner inside itself is refused the same way.
    EXPECT_THROW(form.Frame1.SetContainer(inner), forms::RuntimeError);
    EXPECT_THROW(inner.SetContainer(inner), forms::RuntimeError);
}

TEST_F(ControlsTest, LabelRaisesChangeWhenItsCaptionChanges) {
    int changes = 0;
    form.Label1.Change = [&] { ++changes; };
    // The second call sets the same caption, so Change is counted once.
    form.Label1.SetCaption("R 12.50");
    form.Label1.SetCaption("R 12.50");
    EXPECT_EQ(changes, 1);
}

TEST_F(ControlsTest, ComboEditLineTakesTextsOutsideTheList) {
    forms::ComboBox combo(form, "Combo1");
    for (const char* item : {"NONE", "Grill", "Fry"}) combo.AddItem(item);
    std::vector<std::string> events;
    combo.Change = [&] { events.push_back("Change " + combo.Text()); };
    combo.Click = [&] { events.push_back("Click " + combo.Text()); };

    // Text outside the list leaves ListIndex at -1. A text that matches an entry, ignoring case,
    // selects that entry but keeps the typed spelling, as the second Change shows. Both raise
    // Change only.
    combo.SetText("Boil");
    EXPECT_EQ(combo.ListIndex(), -1);
    combo.SetText("grill");  // matches an entry, letter case aside
    EXPECT_EQ(combo.ListIndex(), 1);
    // Choosing by index raises Click, not Change, and replaces the text with the entry. Choosing
    // the same index again raises nothing.
    combo.SetListIndex(2);
    EXPECT_EQ(combo.Text(), "Fry");
    combo.SetListIndex(2);
    EXPECT_EQ(events, (std::vector<std::string>{"Change Boil", "Change grill", "Click Fry"}));
}

TEST_F(ControlsTest, DropDownListTakesOnlyTheTextOfAnEntry) {
    forms::ComboBox combo(form, "Combo3");
    // In this style only an entry's text may be set. Any other text fails with error number 383,
    // and index -1 empties the text.
    combo.SetStyle(forms::vbComboDropdownList);
    combo.AddItem("NONE");
    combo.AddItem("Rare");
    combo.SetText("Rare");
    EXPECT_EQ(combo.ListIndex(), 1);
    try {
        combo.SetText("Medium");
        FAIL();
    } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.number(), 383);
    }
    combo.SetListIndex(-1);
    EXPECT_EQ(combo.Text(), "");
}

TEST_F(ControlsTest, TypingIntoAComboEditLineRaisesChangeAndFollowsTheList) {
    forms::ComboBox combo(form, "Combo2");
    // The sorted list orders entries without regard to case: a.bmp, b.jpg, NONE.
    combo.SetSorted(true);
    for (const char* item : {"b.jpg", "NONE", "a.bmp"}) combo.AddItem(item);
    EXPECT_EQ(combo.List(0), "a.bmp");
    form.Show();
    int changes = 0;
    combo.Change = [&] { ++changes; };
    // Typing four characters gives four Changes. The final "none" matches NONE, ignoring case,
    // which sits at index 2.
    ASSERT_TRUE(forms::TypeInto(combo, "none"));
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(combo.ListIndex(), 2);
    ASSERT_TRUE(forms::ClickComboItem(combo, 0));
    EXPECT_EQ(combo.Text(), "a.bmp");
    // Clear empties both the entries and the edit text.
    combo.Clear();
    EXPECT_EQ(combo.Text(), "");
    EXPECT_EQ(combo.ListCount(), 0);
}

TEST_F(ControlsTest, PictureRecordsItsFileAndWhetherItExists) {
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/forms_picture_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const auto path = folder / "key.bmp";
    std::ofstream(path) << "BM";
    forms::CommandButton key(form, "Command20");
    key.SetPicture(forms::Picture(path.string()));
    // Exists reports whether the named file is there. Empty reports whether any file was named at
    // all, so a missing file is neither existing nor empty.
    EXPECT_TRUE(key.GetPicture().Exists());
    key.SetPicture(forms::Picture((path.parent_path() / "missing.jpg").string()));
    EXPECT_FALSE(key.GetPicture().Exists());
    EXPECT_FALSE(key.GetPicture().Empty());
    key.SetPicture(forms::Picture());
    EXPECT_TRUE(key.GetPicture().Empty());
    std::filesystem::remove_all(folder);
}

TEST_F(ControlsTest, ChangeListenerHearsEveryPropertyChangeOnce) {
    std::vector<forms::Property> heard;
    // The listener gets the element and the property that changed. Setting a property to the value
    // it already has is not reported.
    form.info.SetChangeListener([&](forms::Element&, forms::Property p) { heard.push_back(p); });
    form.info.SetText("x");
    form.info.SetText("x");
    form.info.SetBackColor(forms::RGB(255, 255, 0));
    form.info.SetVisible(false);
    // Move changes four values but is heard once, as Geometry, and bold is heard as Font.
    form.info.Move(120, 600, 3000, 375);
    form.info.SetFontBold(true);
    EXPECT_EQ(heard, (std::vector<forms::Property>{forms::Property::Text, forms::Property::BackColor,
                                                   forms::Property::Visible, forms::Property::Geometry,
                                                   forms::Property::Font}));
}

TEST(Colors, RgbBuildsWindowsColourNumbers) {
    // The red component goes in the low byte and blue in the high byte, so RGB(255, 207, 143)
    // builds 0x8FCFFF.
    static_assert(forms::RGB(255, 255, 0) == 0x00FFFF);
    static_assert(forms::RGB(255, 207, 143) == 0x8FCFFF);
    static_assert(forms::RGB(128, 128, 255) == 0xFF8080);
    // A component above 255 is accepted, while a negative one throws a RuntimeError.
    EXPECT_EQ(forms::RGB(300, 0, 0), forms::vbRed);
    EXPECT_THROW(forms::RGB(-1, 0, 0), forms::RuntimeError);
    // ResolveColor turns a system colour into fixed components. A plain colour comes back
    // unchanged: 0xFFC0C0 is red C0, green C0, blue FF.
    EXPECT_EQ(forms::ResolveColor(forms::vbButtonFace), forms::RGB(212, 208, 200));
    EXPECT_EQ(forms::ResolveColor(0xFFC0C0), forms::RGB(192, 192, 255));
}

TEST_F(ControlsTest, PropertyTextGivesValuesInVbTextForm) {
    form.info.SetText("12");
    form.info.SetFontSize(14.25f);
    form.Check1.SetValue(forms::vbChecked);
    form.Command1(5).SetCaption("CASH");
    // Property names are matched without regard to case. Numbers come out in short decimal form,
    // booleans as True or False, and colours as signed decimals.
    EXPECT_EQ(form.info.PropertyText("text"), "12");
    EXPECT_EQ(form.info.PropertyText("FontSize"), "14.25");
    EXPECT_EQ(form.info.PropertyText("Visible"), "True");
    EXPECT_EQ(form.info.PropertyText("BackColor"), "-2147483643");
    EXPECT_EQ(form.Check1.PropertyText("Value"), "1");
    EXPECT_EQ(form.Command1(5).PropertyText("Caption"), "CASH");
    EXPECT_EQ(form.Command1(5).PropertyText("Index"), "5");
    // A property the control does not have gives nullopt rather than an empty string.
    EXPECT_EQ(form.Label1.PropertyText("Text"), std::nullopt);
}

}  // namespace

namespace {

TEST_F(ControlsTest, TheApplicationListenerHearsEveryElementAndItsRemoval) {
    std::vector<std::string> heard;
    // Only Visible and Removed are recorded. The application listener hears the elements of every
    // form, including forms created after it was set.
    app.SetChangeListener([&](forms::Element& element, forms::Property property) {
        if (property == forms::Property::Removed) {
            heard.push_back("removed");
        } else if (property == forms::Property::Visible) {
            heard.push_back(element.Name() + " visible " + forms::BoolText(element.Visible()));
        }
    });
    {
        forms::Form later(app, "Later");
        forms::Label caption(later, "Label1");
        later.Show();
        caption.SetVisible(false);
    }
    // Without this, destroying the fixture's form after the test would call a lambda that writes
    // into the vector that has already gone.
    app.SetChangeListener(nullptr);  // `heard` goes before the fixture's form
    EXPECT_EQ(heard, (std::vector<std::string>{"Later visible True", "Label1 visible False", "removed",
                                               "removed"}));
}

}  // namespace
