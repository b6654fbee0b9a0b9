// The order a container's controls are drawn in: a frame shown from the
// start lies beneath what lies over it; a pop-up frame covers what was made
// before it.
#include <string>
#include <vector>

#include "platform/forms/stacking.h"
#include "tests/forms/forms_fixture.h"

namespace {

class StackedForm : public forms::Form {
public:
    explicit StackedForm(forms::Application& app) : Form(app, "Stacked") {
        Backdrop.SetCaption("HAPPY HOUR SETTINGS");
        Inside.SetContainer(Backdrop);
        PopUp.SetVisible(false);
    }
    forms::Label Heading{*this, "Heading"};  // made before the frame, lies over it
    forms::Frame Backdrop{*this, "Backdrop"};
    forms::TextBox Inside{*this, "Inside"};
    forms::CommandButton Key{*this, "Key"};
    forms::Frame PopUp{*this, "PopUp"};
    forms::CommandButton After{*this, "After"};
};

std::vector<std::string> Names(const std::vector<forms::Control*>& controls) {
    std::vector<std::string> names;
    for (const forms::Control* control : controls) names.push_back(control->Name());
    return names;
}

using StackingTest = FormsTest;

TEST_F(StackingTest, AFrameShownFromTheStartLiesBeneathAndAPopUpFrameAboveWhatCameBefore) {
    StackedForm form(app);
    form.Show();
    form.PopUp.SetVisible(true);     // shown later: still a pop-up
    form.Backdrop.SetVisible(false);  // hidden later: still a backdrop
    EXPECT_EQ(Names(forms::DrawingOrder(form, nullptr)),
              (std::vector<std::string>{"Backdrop", "Heading", "Key", "PopUp", "After"}));
    EXPECT_EQ(Names(forms::DrawingOrder(form, &form.Backdrop)), (std::vector<std::string>{"Inside"}));
}

TEST_F(StackingTest, BeforeTheFormLoadsAFrameIsTakenAsItStands) {
    StackedForm form(app);
    EXPECT_EQ(Names(forms::DrawingOrder(form, nullptr)),
              (std::vector<std::string>{"Backdrop", "Heading", "Key", "PopUp", "After"}));
    form.PopUp.SetVisible(true);
    EXPECT_EQ(Names(forms::DrawingOrder(form, nullptr)).front(), "Backdrop");
    EXPECT_EQ(Names(forms::DrawingOrder(form, nullptr))[1], "PopUp");
}

}  // namespace
