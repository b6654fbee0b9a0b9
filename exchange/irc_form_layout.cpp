// The communications form as it stands on the screen: the eight tills on the
// left, the whole-table keys and the SEND choices on the right, the FILE
// TRANSFER panel over both while sending.
#include <initializer_list>

#include "backoffice/form_keys.h"
#include "exchange/irc_form.h"

namespace {

// Row i of the tills sits at 600 + i × 540. POS 8 (i = 7) starts at 4380 and ends at 4780 with its
// height of 400, above the keys at 5160.
constexpr int kRowTop = 600;
constexpr int kRowStep = 540;
// Starts clear of the Status Check lines, which end at 3600 + 2900 = 6500. The 4200 width ends at
// 11100, inside the form's 11400.
constexpr int kRightColumn = 6900;
constexpr forms::Color kLightYellow = forms::RGB(255, 255, 192);

}  // namespace

void IRC::SetDesignValues() {
  SetCaption("CONSOLIDATED REPORTS");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, 11400, 7200);
  PlaceTills();
  PlaceSendKeys();
  PlaceTransferPanel();
  SetTabOrder();
}

void IRC::PlaceTills() {
  Label1.SetCaption("IP ADDRESS");
  Label1.Move(1080, 240, 2400, 300);
  Label12.SetCaption("PLEASE WAIT");
  Label12.Move(3600, 240, 2900, 300);
  Label12.SetVisible(false);
  for (int i = 0; i < 8; ++i) {
    const int top = kRowTop + i * kRowStep;
    Check1(i).SetCaption(std::to_string(i + 1));
    Check1(i).Move(360, top, 600, 400);
    Text1(i).Move(1080, top, 2400, 400);
    Label3(i).Move(3600, top, 2900, 400);
    Label3(i).SetBackColor(forms::vbButtonFace);
  }
  StyleFormKey(Command2, "Status Check", 9.75f);
  Command2.Move(360, 5160, 2000, 800);
  StyleFormKey(Command3, "UPDATE / EXIT", 9.75f);
  Command3.Move(2520, 5160, 2000, 800);
  StyleFormKey(Command1, "Run Consolidated Report", 9.75f);
  Command1.Move(4680, 5160, 2000, 800);
  // Command1 is placed and wired but hidden, so its click never comes from the screen.
  Command1.SetVisible(false);
}

void IRC::PlaceSendKeys() {
  // Stacked from kRowTop in steps of 720, with tops at 600, 1320 and 2040. The last key ends at
  // 2640, above the option ticks at 2880.
  const std::initializer_list<std::pair<forms::CommandButton*, const char*>> generate = {
      {&Command4, "GENERATE PLU FILE"}, {&Command5, "GENERATE GROUPS"}, {&Command6, "GENERATE CLERKS"}};
  int top = kRowTop;
  for (const auto& [key, caption] : generate) {
    StyleFormKey(*key, caption, 9.75f);
    key->Move(kRightColumn, top, 4200, 600);
    top += 720;
  }
  Check2.SetCaption("PLUs");
  Check2.Move(kRightColumn, 2880, 1300, 400);
  Check3.SetCaption("GROUPS");
  Check3.Move(kRightColumn + 1350, 2880, 1300, 400);
  Check4.SetCaption("CLERKS");
  Check4.Move(kRightColumn + 2700, 2880, 1400, 400);
  Label8.SetCaption("Send to the following POSs");
  Label8.Move(kRightColumn, 3480, 4200, 300);
  // Box j is POS j + 2, the numbering TargetTills and ShowTillOutcome use. The boxes are 600
  // apart, so the last spans 10500 to 11000.
  for (int j = 0; j <= 6; ++j) {
    Check5(j).Move(kRightColumn + j * 600, 3840, 500, 400);
    Label9(j).SetCaption(std::to_string(j + 2));
    Label9(j).Move(kRightColumn + j * 600, 4260, 500, 300);
    Label9(j).SetBackColor(forms::vbButtonFace);
  }
  StyleFormKey(Command7, "SEND", 12.0f);
  Command7.Move(kRightColumn, 5160, 4200, 800);
}

void IRC::PlaceTransferPanel() {
  Frame4.SetCaption("FILE TRANSFER");
  Frame4.Move(600, 240, 10200, 6240);
  Frame4.SetVisible(false);
  // Label38(0) is the panel's header: a send replaces it with DONE, and the panel's EXIT sets it
  // back to PLEASE WAIT.
  Label38(0).SetContainer(Frame4);
  Label38(0).SetCaption("PLEASE WAIT");
  Label38(0).Move(240, 360, 9700, 400);
  // Line n is POS n + 1, since ShowTillOutcome picks Label38(till − 1). Tops run from 900 to 4500,
  // and the last line ends at 4950, above EXIT at 5220.
  for (int n = 1; n <= 7; ++n) {
    const int top = 900 + (n - 1) * 600;
    Label39(n).SetContainer(Frame4);
    Label39(n).SetCaption("POS" + std::to_string(n + 1));
    Label39(n).Move(240, top, 1200, 450);
    Label38(n).SetContainer(Frame4);
    Label38(n).Move(1560, top, 8400, 450);
    Label38(n).SetBackColor(kLightYellow);
  }
  Command8.SetContainer(Frame4);
  StyleFormKey(Command8, "EXIT", 12.0f);
  Command8.Move(3900, 5220, 2400, 720);
}

// Each row's tick comes before its address. Then follow the keys and option ticks, the seven POS
// ticks, SEND and the panel's EXIT: 33 indexes, 0 to 32.
void IRC::SetTabOrder() {
  int index = 0;
  for (int i = 0; i < 8; ++i) {
    Check1(i).SetTabIndex(index++);
    Text1(i).SetTabIndex(index++);
  }
  for (forms::Control* control : std::initializer_list<forms::Control*>{
           &Command2, &Command3, &Command4, &Command5, &Command6, &Check2, &Check3, &Check4}) {
    control->SetTabIndex(index++);
  }
  for (int j = 0; j <= 6; ++j) Check5(j).SetTabIndex(index++);
  Command7.SetTabIndex(index++);
  Command8.SetTabIndex(index++);
}
