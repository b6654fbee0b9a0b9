// "Barcode Labels" as designed: the printer list at the left under its
// heading, the active label printer at the right on green. Twips.
#include "labels/barcode_label.h"

#include "platform/forms/color.h"

namespace {

constexpr forms::Color kLightYellow = 0xC0FFFF;

void PlaceHeading(forms::Label& label, std::string caption, int left, int top, int width) {
  label.SetCaption(std::move(caption));
  label.Move(left, top, width, 375);
  label.SetFontName("MS Sans Serif");
  label.SetFontSize(9.75f);
  label.SetFontBold(true);
}

}  // namespace

// Called from the constructor before any handler is attached, so the size and each control's place
// are set before Form_Load fills List1 and Label2.
void Barcode_label::SetDesignValues() {
  SetCaption("Barcode Labels");
  SetStartUpPosition(forms::vbStartUpOwner);
  Move(0, 0, kDesignWidth, kDesignHeight);

  PlaceHeading(Label1, "Select Barcode Label Printer", 240, 240, 3735);
  PlaceHeading(Label3, "Double Click on the Printer below to Select", 240, 600, 3735);
  Label3.SetHeight(495);  // two lines
  List1.Move(240, 1140, 3735, 2475);
  List1.SetBackColor(kLightYellow);
  List1.SetFontName("MS Sans Serif");
  List1.SetFontSize(9.75f);
  List1.SetTabIndex(0);

  PlaceHeading(Label4, "Active Label Printer", 4320, 240, 3015);
  Label4.SetAlignment(2);
  // Left empty here; Form_Load puts the stored printer name in it.
  Label2.SetCaption("");
  Label2.Move(4320, 1140, 3015, 735);
  Label2.SetAlignment(2);
  Label2.SetBackColor(forms::vbGreen);
  Label2.SetFontName("MS Sans Serif");
  Label2.SetFontSize(12);
  Label2.SetFontBold(true);

  // Check1 carries no caption; Label5, 360 twips to its right, holds its text.
  Check1.SetCaption("");
  Check1.Move(4320, 2160, 255, 255);
  Check1.SetTabIndex(1);
  PlaceHeading(Label5, "Shelf Edge", 4680, 2160, 2055);
}
