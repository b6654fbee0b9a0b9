// "Instore Barcode Setup" as designed: the layout hint and its example at the
// top, a row of headings over the prefix and the four boxes, the four keys
// below. Places and sizes in twips.
#include "labels/scale_barcode.h"

#include "platform/forms/color.h"

namespace {

// Column lefts stand 1440 twips apart. Column 0 holds the prefix and columns 1 to 4 hold Text1 to
// Text4, and each heading's width of 1215 leaves a 225-twip gap before the next column.
constexpr int kColumns[] = {360, 1800, 3240, 4680, 6120};
constexpr int kColumnWidth = 1215;
constexpr int kKeyTop = 3480;
constexpr int kKeyWidth = 1575;
constexpr int kKeyHeight = 735;
constexpr forms::Color kBlue = 0xFF0000;

// A heading stands at top 1800 and is 495 high, so it ends at 2295, just above the boxes and the
// prefix, which start at 2400.
void PlaceHeading(forms::Label& label, std::string caption, int column) {
  label.SetCaption(std::move(caption));
  label.Move(kColumns[column], 1800, kColumnWidth, 495);
  label.SetAlignment(2);
  label.SetFontName("MS Sans Serif");
  label.SetFontSize(9.75f);
  label.SetFontBold(true);
}

// The 735-wide box is set 240 into its 1215-wide column, and 240 + 735 + 240 = 1215, so the box is
// centred under its heading. It ends at 3015, clear of the keys at kKeyTop.
void PlaceBox(forms::TextBox& box, std::string text, int column, int tab_index) {
  box.SetText(std::move(text));
  box.Move(kColumns[column] + 240, 2400, 735, 615);
  box.SetAlignment(2);
  box.SetFontName("MS Sans Serif");
  box.SetFontSize(18);
  box.SetFontBold(true);
  box.SetTabIndex(tab_index);
}

// Callers pass lefts 360, 2160, 3960 and 5760, which are 1800 apart and leave a 225-twip gap
// between keys. The last key ends at 7335, the same right edge as Label4 (360 + 6975).
void PlaceKey(forms::CommandButton& key, std::string caption, int left, int tab_index) {
  key.SetCaption(std::move(caption));
  key.Move(left, kKeyTop, kKeyWidth, kKeyHeight);
  key.SetFontName("MS Sans Serif");
  key.SetFontSize(12);
  key.SetFontBold(true);
  key.SetTabIndex(tab_index);
}

}  // namespace

// The starting texts 4, 1, 5 and 1 are the same as kDefaults in scale_barcode.cpp and add up to
// 11, so the form as designed passes CheckBoxes's total check. ShowRow overwrites them once a row
// is loaded.
void Scale_barcode::SetDesignValues() {
  SetCaption("Instore Barcode Setup");
  // With no control box on the form, EXIT's Unload is the key that closes it.
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, kDesignWidth, kDesignHeight);

  Label4.SetCaption("BARCODE FORMAT");
  Label4.Move(360, 240, 6975, 375);
  Label4.SetAlignment(2);
  Label4.SetFontName("MS Sans Serif");
  Label4.SetFontSize(13.5f);
  Label4.SetFontBold(true);
  Label5.SetCaption("FF BBBB C PPPPP C");
  // The hint and the example below it share a left of 1800, a width of 3960 and a fixed-pitch
  // font, so both are centred in the same span.
  Label5.Move(1800, 720, 3960, 435);
  Label5.SetAlignment(2);
  Label5.SetBackColor(forms::vbYellow);
  Label5.SetFontName("Courier New");
  Label5.SetFontSize(13.5f);
  Label5.SetFontBold(true);
  Label6.SetCaption("eg: 02  0001  4  01660  6");
  Label6.Move(1800, 1260, 3960, 375);
  Label6.SetAlignment(2);
  Label6.SetForeColor(kBlue);
  Label6.SetFontName("Courier New");
  Label6.SetFontSize(12);

  PlaceHeading(Label13, "Prefix", 0);
  PlaceHeading(Label14, "Barcode Length ", 1);
  PlaceHeading(Label15, "Check Digit ", 2);
  PlaceHeading(Label2, "Price Field ", 3);
  PlaceHeading(Label3, "Check Digit ", 4);
  // The prefix is a Label placed like a box in column 0, so it cannot be edited. ShowRow replaces
  // this caption with the current row's prefix.
  Label1.SetCaption("02");
  Label1.Move(kColumns[0] + 240, 2400, 735, 615);
  Label1.SetAlignment(2);
  Label1.SetFontName("MS Sans Serif");
  Label1.SetFontSize(18);
  Label1.SetFontBold(true);
  // Tab indices 0 to 3 go to the boxes from left to right and 4 to 7 to the keys, so Tab walks
  // through the fields first and then the keys.
  PlaceBox(Text1, "4", 1, 0);
  PlaceBox(Text2, "1", 2, 1);
  PlaceBox(Text3, "5", 3, 2);
  PlaceBox(Text4, "1", 4, 3);

  PlaceKey(Command1, "PREVIOUS", 360, 4);
  PlaceKey(Command2, "NEXT", 2160, 5);
  PlaceKey(Command3, "SAVE", 3960, 6);
  PlaceKey(Command4, "EXIT", 5760, 7);
}
