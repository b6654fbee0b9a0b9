// The stock report form as designed: three options with their captions, the
// two ranges beside the last two, PRINT and EXIT below. Twips.
#include "backoffice/stock_report.h"
#include "platform/forms/color.h"

namespace {

// Both colours are used only by the helpers below: kLightYellow behind the range boxes and
// kLightBlue behind the keys.
constexpr forms::Color kLightYellow = 0x80FFFF;
constexpr forms::Color kLightBlue = 0xFFC0C0;

// Each option's caption and each "from" / "to" caption goes through here; it leaves alignment
// alone, so the "to" captions are centred separately afterwards.
void PlaceCaption(forms::Label& label, const char* caption, int left, int top, int width, int height) {
  label.SetCaption(caption);
  label.Move(left, top, width, height);
  label.SetFontSize(9.75f);
  label.SetFontBold(true);
}

// The text is the range's starting value, e.g. groups 1 to 100, shown centred in a bold 9.75 font.
void PlaceBox(forms::TextBox& box, const char* text, int left, int top, int width, int height) {
  box.SetText(text);
  box.Move(left, top, width, height);
  box.SetBackColor(kLightYellow);
  box.SetAlignment(forms::vbCenter);
  box.SetFontSize(9.75f);
  box.SetFontBold(true);
}

// Every key shares top 3720 and size 1695 by 735, so only the left edge differs.
void PlaceKey(forms::CommandButton& key, const char* caption, int left) {
  key.SetCaption(caption);
  key.Move(left, 3720, 1695, 735);
  key.SetStyle(forms::vbButtonGraphical);
  key.SetBackColor(kLightBlue);
  key.SetFontSize(13.5f);
  key.SetFontBold(true);
}

}  // namespace

// The form has no control box; EXIT closes it through Unload.
void Stock_report::SetDesignValues() {
  SetCaption("STOCK REPORT");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, kDesignWidth, kDesignHeight);

  Label8.SetCaption("STOCK REPORT");
  Label8.Move(1440, 360, 6615, 495);
  Label8.SetFontSize(18);
  Label8.SetFontBold(true);
  Label8.SetForeColor(forms::RGB(0, 0, 255));
  Label8.SetAlignment(forms::vbCenter);

  // Each option sits at left 360, with its caption at 1080 on the same row: 1200, 1920 and 2760.
  Option1.Move(360, 1200, 255, 435);
  PlaceCaption(Label1, "FULL STOCK REPORT", 1080, 1320, 2895, 375);
  Option2.Move(360, 1920, 255, 375);
  PlaceCaption(Label2, "STOCK REPORT BY GROUP", 1080, 2040, 3135, 255);
  PlaceCaption(Label4, "from", 4920, 2040, 615, 255);
  PlaceBox(Text1, "1", 5520, 2040, 495, 360);
  PlaceCaption(Label5, "to", 6240, 2040, 375, 255);
  Label5.SetAlignment(forms::vbCenter);
  PlaceBox(Text2, "100", 6960, 2040, 615, 360);
  Option3.Move(360, 2760, 255, 255);
  PlaceCaption(Label3, "PLU RANGE STOCK REPORT", 1080, 2760, 3135, 375);
  PlaceCaption(Label6, "from", 4920, 2760, 615, 255);
  // The PLU boxes are 1815 wide, against 495 and 615 for the group boxes, and start 120 above
  // their captions: 2640 to 3045.
  PlaceBox(Text3, "1", 5520, 2640, 1815, 405);
  PlaceCaption(Label7, "to", 7320, 2760, 495, 255);
  Label7.SetAlignment(forms::vbCenter);
  // 7680 + 1815 = 9495, inside the design width of 9585.
  PlaceBox(Text4, "100", 7680, 2640, 1815, 405);

  // PRINT spans 1200 to 2895 and EXIT spans 7080 to 8775.
  PlaceKey(Command2, "PRINT", 1200);
  PlaceKey(Command1, "EXIT", 7080);
}
