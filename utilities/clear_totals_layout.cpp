// "Clear_Totals" as designed: the heading, the two options each with its
// label and box, and the two keys at the foot. Places and sizes in twips.
#include "platform/forms/color.h"
#include "utilities/clear_totals.h"

namespace {

// These are the shared sizes of the two option rows and the two foot keys, in twips. Each label
// spans 840 to 3975, so the box at 4320 stands 345 clear of it.
constexpr int kLabelLeft = 840;
constexpr int kLabelWidth = 3135;
constexpr int kLabelHeight = 375;
constexpr int kBoxLeft = 4320;
constexpr int kBoxSize = 375;
constexpr int kKeyTop = 4440;
constexpr int kKeyWidth = 2295;
constexpr int kKeyHeight = 975;

// The label gets the caption, bold and centred (alignment 2), black on green. Its box, with no
// caption, is set square at the label's own top, so the pair lines up as one row.
void PlaceOption(forms::Label& label, forms::CheckBox& box, std::string caption, int top, int tab_index) {
  label.SetCaption(std::move(caption));
  label.Move(kLabelLeft, top, kLabelWidth, kLabelHeight);
  label.SetAlignment(2);
  label.SetFontBold(true);
  label.SetForeColor(forms::vbBlack);
  label.SetBackColor(forms::vbGreen);
  box.SetCaption("");
  box.Move(kBoxLeft, top, kBoxSize, kBoxSize);
  box.SetTabIndex(tab_index);
}

// Both keys share one row at top 4440 and one size, each with its own colour and tab stop.
void PlaceKey(forms::CommandButton& key, std::string caption, int left, forms::Color colour, int tab_index) {
  key.SetCaption(std::move(caption));
  key.Move(left, kKeyTop, kKeyWidth, kKeyHeight);
  key.SetStyle(forms::vbButtonGraphical);
  key.SetBackColor(colour);
  key.SetTabIndex(tab_index);
}

}  // namespace

void Clear_Totals::SetDesignValues() {
  SetCaption("Clear_Totals");
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, kDesignWidth, kDesignHeight);

  Label1.SetCaption("SELECT ITEMS TO CLEAR");
  Label1.Move(2520, 480, 5535, 375);
  Label1.SetAlignment(2);
  Label1.SetFontBold(true);
  Label1.SetForeColor(forms::vbBlue);
  Label1.SetBackColor(forms::RGB(0xFF, 0xFF, 0x80));
  // Tab indexes 0 to 3 run totals box, stock box, Clear, EXIT. The two option rows are 960 twips
  // apart.
  PlaceOption(Label2, totalchk, "Clear all TOTALS and TABS", 1680, 0);
  PlaceOption(Label3, stkchk, "Reset Stock to ZERO", 2640, 1);
  PlaceKey(Command1, "Clear Selected Items", 360, forms::RGB(0xFF, 0x80, 0x00), 2);
  PlaceKey(Command2, "EXIT", 8040, forms::RGB(0xFF, 0x80, 0xFF), 3);
}
