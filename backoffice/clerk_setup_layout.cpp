// The clerk editor's design: the number, name and password boxes at the
// top, the rights in two columns, the keys along the bottom, and the
// frame of the send's status lines over them, hidden until a send.
#include <initializer_list>

#include "backoffice/clerk_setup.h"
#include "backoffice/form_keys.h"
#include "backoffice/transfer_frame.h"

// SetDesignValues reads only each entry's caption, and entry i captions Label1(i) beside
// Check1(i). With kRightsPerColumn at 11, entries 0 to 10 fill the left column and the rest fill
// the right.
const std::array<ClerkRightBox, kClerkRightBoxes> kClerkRightBoxList = {{
    {"plu_access", "Full PLU Access"},
    {"group_access", "Group Access"},
    {"modifier_access", "Modifiers"},
    {"logo_access", "Logo"},
    {"xreport_access", "X Report"},
    {"zreport_access", "Z Report"},
    {"jnl_access", "Journal Access"},
    {"stock_access", "Stock"},
    {"tab_access", "Tab Balances"},
    {"consolidate_access", "Consolidated Reports"},
    {"system_access", "System Access"},
    {"clerk_access", "Clerks"},
    {"flag_access", "Flags"},
    {"utilities_access", "Utilities"},
    {"init_access", "Initialize System"},
    {"z2_access", "Z2 Access"},
    {"barcode_setup", "Instore Barcode Setup"},
    {"food_prep", "Food Prep Instructions"},
    {"flag1", "Adjust Stock"},
    {"flag2", "Print Barcodes"},
    {"communications", "Communications"},
}};

namespace {

// The rights start at 2400, just below the last entry row, which ends at 1800 + 375 = 2175.
constexpr int kRightsTop = 2400;
constexpr int kRightRow = 360;
constexpr int kRightsPerColumn = 11;

}  // namespace

void CLERK::SetDesignValues() {
  SetCaption("CLERK SETUP");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, 10800, 8400);
  // The captions stand 520 apart from 240, at 240, 760, 1280 and 1800. Label14, Text2, Text3 and
  // Text1 below are moved to those same tops, so each sits beside its caption.
  const std::initializer_list<std::pair<forms::Label*, const char*>> captions = {
      {&Label13, "Clerk Number"}, {&Label15, "Clerk Name"}, {&Label16, "Login Password"},
      {&Label17, "Authorization Password"}};
  int top = 240;
  for (const auto& [label, caption] : captions) {
    label->SetCaption(caption);
    label->Move(360, top, 2655, 375);
    top += 520;
  }
  Label14.Move(3120, 240, 1215, 375);
  Text2.Move(3120, 760, 2415, 375);
  Text3.Move(3120, 1280, 1215, 375);
  Text1.Move(3120, 1800, 1215, 375);
  // Both password boxes, Login and Authorization, are masked.
  Text3.SetPasswordChar("*");
  Text1.SetPasswordChar("*");
  for (int i = 0; i < static_cast<int>(kClerkRightBoxes); ++i) {
    // For example, box 13 goes in the right column at 5520, with its top at 2400 + (13 % 11) * 360
    // = 3120.
    const int left = i < kRightsPerColumn ? 360 : 5520;
    const int row_top = kRightsTop + (i % kRightsPerColumn) * kRightRow;
    Label1(i).SetCaption(std::string(kClerkRightBoxList[static_cast<std::size_t>(i)].caption));
    Label1(i).Move(left, row_top, 3255, 315);
    // The check box sits 3360 right of its label, which is just past the label's 3255 width.
    Check1(i).Move(left + 3360, row_top, 315, 315);
  }
  // The keys are listed in screen order, left to right. Placed 2520 apart from 600, they start at
  // 600, 3120, 5640 and 8160, and the last ends at 10335, inside the form's 10800.
  const std::array<std::pair<forms::CommandButton*, const char*>, 4> keys = {
      {{&Command2, "PREVIOUS"}, {&Command3, "NEXT"}, {&Command1, "SAVE"}, {&Command6, "EXIT"}}};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    StyleFormKey(*keys[i].first, keys[i].second, 9.75f);
    keys[i].first->Move(600 + 2520 * static_cast<int>(i), 6480, 2175, 975);
  }
  // The transfer frame covers the middle of the form over the rights.
  LayOutTransferFrame(Frame4, Label38, 1200, 600, 8400, 5400);
  SetTabOrder();
}

void CLERK::SetTabOrder() {
  int index = 0;
  // The clerk number is a label, so it takes no tab stop; the tab order starts at the name.
  for (forms::Control* control : std::initializer_list<forms::Control*>{&Text2, &Text3, &Text1}) {
    control->SetTabIndex(index++);
  }
  for (int i = 0; i < static_cast<int>(kClerkRightBoxes); ++i) Check1(i).SetTabIndex(index++);
  // The keys tab in the order SAVE, NEXT, PREVIOUS, EXIT, which is not their left-to-right order
  // on screen.
  for (forms::Control* control : std::initializer_list<forms::Control*>{&Command1, &Command3, &Command2, &Command6}) {
    control->SetTabIndex(index++);
  }
}
