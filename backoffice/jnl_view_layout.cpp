// The journal viewer as designed: the list on the left, the scroll keys and
// EXIT on the right, the search below them, PRINT under the list. Twips.
#include "backoffice/jnl_view.h"
#include "platform/forms/color.h"

namespace {

// Used for the scroll keys and EXIT only; SEARCH and PRINT are styled directly below and do not
// take Arial.
void PlaceKey(forms::CommandButton& key, const char* caption, int left, int top, int width, int height) {
  key.SetCaption(caption);
  key.Move(left, top, width, height);
  key.SetFontName("Arial");
  key.SetFontSize(14.25f);
}

void PlaceLabel(forms::Label& label, const char* caption, int left, int top, int width, int height) {
  label.SetCaption(caption);
  label.Move(left, top, width, height);
}

}  // namespace

void jnl_view::SetDesignValues() {
  SetCaption("Journal View");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  // The form is sized from the class's design constants.
  Move(0, 0, kDesignWidth, kDesignHeight);

  // The list ends at 8415, which leaves the key columns free from 9000.
  ListView1.Move(960, 600, 7455, 7815);
  PlaceLabel(Label3, "", 1560, 120, 6135, 375);
  Label3.SetAlignment(forms::vbCenter);
  Label3.SetFontSize(12);
  Label3.SetFontBold(true);

  // The scroll keys form two columns with rows 1560 apart, at 480, 2040 and 3600. EXIT spans both
  // columns at 5160, reaching 12255.
  PlaceKey(Command1, "UP", 9000, 480, 1455, 1095);
  PlaceKey(Command2, "PAGE UP", 10920, 480, 1335, 1095);
  PlaceKey(Command3, "DOWN", 9000, 2040, 1455, 1095);
  PlaceKey(Command4, "PAGE DOWN", 10920, 2040, 1335, 1095);
  PlaceKey(Command5, "HOME", 9000, 3600, 1455, 1095);
  PlaceKey(Command6, "END", 10920, 3600, 1335, 1095);
  PlaceKey(Command7, "EXIT", 9000, 5160, 3255, 1095);

  PlaceLabel(Label1, "Search ", 9720, 6600, 1935, 255);
  PlaceLabel(Label4, "Previous Journals", 9600, 6960, 1575, 255);
  Option1.Move(11400, 6960, 255, 195);
  // Journals are picked at opening, so Mode() starts as journal and Label2's DDMMYYYY hint matches
  // it.
  Option1.SetValue(true);
  PlaceLabel(Label5, "Previous Receipts", 9600, 7320, 1575, 255);
  Option2.Move(11400, 7320, 255, 255);
  // The option clicks replace this caption with the hint for the chosen mode.
  PlaceLabel(Label2, "DDMMYYYY", 9600, 7680, 2175, 255);
  Label2.SetAlignment(forms::vbCenter);
  Label2.SetForeColor(forms::RGB(0, 0, 255));

  // Text1 takes the search key under the hint; SEARCH reads it.
  Text1.Move(9480, 8040, 2535, 495);
  Text1.SetAlignment(forms::vbCenter);
  Text1.SetFontSize(9.75f);
  Text1.SetFontBold(true);
  Command9.SetCaption("SEARCH");
  Command9.Move(9480, 8640, 2535, 735);
  Command9.SetFontSize(9.75f);
  Command9.SetFontBold(true);
  Command8.SetCaption("PRINT ");
  Command8.Move(2760, 8520, 3975, 855);
  Command8.SetFontSize(12);
  Command8.SetFontBold(true);
}
