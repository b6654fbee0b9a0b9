// The food-preparation form's design: the set list at the top, the twenty
// choice boxes in two columns of ten, SAVE and EXIT, and the frame of the
// send's status lines, hidden until a send.
#include <initializer_list>

#include "backoffice/food_prep.h"
#include "backoffice/form_keys.h"
#include "backoffice/transfer_frame.h"
#include "exchange/prep_transfer_line.h"

namespace {

constexpr int kChoicesPerColumn = 10;

}  // namespace

void food_prep::SetDesignValues() {
  SetCaption("FOOD PREPARATION INSTRUCTIONS");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, 9360, 7920);
  Label1.SetCaption("Select Food Prep");
  Label1.Move(360, 300, 2175, 375);
  Combo1.SetStyle(forms::vbComboDropdown);
  Combo1.Move(2640, 240, 4215, 420);
  for (int i = 0; i < kPrepChoices; ++i) {
    const int left = i < kChoicesPerColumn ? 360 : 4680;
    Text1(i).Move(left, 1080 + (i % kChoicesPerColumn) * 480, 4095, 400);
  }
  StyleFormKey(Command2, "SAVE", 9.75f);
  Command2.Move(1800, 6120, 2175, 975);
  StyleFormKey(Command1, "EXIT", 9.75f);
  Command1.Move(5040, 6120, 2175, 975);
  LayOutTransferFrame(Frame4, Label38, 480, 600, 8400, 5400);
  SetTabOrder();
}

void food_prep::SetTabOrder() {
  int index = 0;
  Combo1.SetTabIndex(index++);
  for (int i = 0; i < kPrepChoices; ++i) Text1(i).SetTabIndex(index++);
  for (forms::Control* control : std::initializer_list<forms::Control*>{&Command2, &Command1}) {
    control->SetTabIndex(index++);
  }
}
