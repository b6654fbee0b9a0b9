// The settings menu as designed: four columns of five light blue keys.
// Places and sizes in twips.
#include <array>

#include "menus/settings_menu.h"
#include "platform/forms/color.h"

namespace {

// row and column passed to PlaceMenuKey index these arrays, so they must be 0 to 4 and 0 to 3. The
// last key ends at 7680 + 2415 = 10095 across and 6000 + 1455 = 7455 down, inside the form's
// design size.
constexpr std::array kMenuColumns = {480, 2880, 5280, 7680};
constexpr std::array kMenuRows = {240, 1680, 3120, 4560, 6000};
constexpr int kMenuKeyWidth = 2415;
constexpr int kMenuKeyHeight = 1455;
constexpr forms::Color kLightBlue = 0xFFC0C0;

// The graphical style is set before the back colour, since a VB command button shows its BackColor
// only in that style.
void PlaceMenuKey(forms::CommandButton& key, std::string caption, int row, int column) {
  key.SetCaption(std::move(caption));
  key.Move(kMenuColumns[static_cast<std::size_t>(column)], kMenuRows[static_cast<std::size_t>(row)], kMenuKeyWidth,
           kMenuKeyHeight);
  key.SetStyle(forms::vbButtonGraphical);
  key.SetBackColor(kLightBlue);
  key.SetFontName("Arial");
  key.SetFontSize(12);
  key.SetFontBold(true);
}

}  // namespace

void settings::SetDesignValues() {
  SetCaption("Settings");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, kDesignWidth, kDesignHeight);

  PlaceMenuKey(Command1, "PLUs", 0, 0);
  PlaceMenuKey(Command6, "System Settings", 0, 1);
  PlaceMenuKey(Command4, "LOGO", 0, 2);
  // The smaller size has to follow PlaceMenuKey, which would otherwise set it back to 12.
  // Command13 below is handled the same way.
  Command4.SetFontSize(11.25f);
  PlaceMenuKey(Command15, "", 0, 3);
  PlaceMenuKey(Command2, "Groups", 1, 0);
  PlaceMenuKey(Command7, "Clerk Setup", 1, 1);
  PlaceMenuKey(Command9, "Initialize System", 1, 2);
  PlaceMenuKey(Command16, "", 1, 3);
  PlaceMenuKey(Command3, "Modifiers", 2, 0);
  PlaceMenuKey(Command8, "FLAGS", 2, 1);
  PlaceMenuKey(Command5, "REPORTS", 2, 2);
  PlaceMenuKey(Command17, "", 2, 3);
  PlaceMenuKey(Utility, "UTILITIES", 3, 0);
  // Row 3, column 1 gets no key, so the grid of 20 places holds 19 keys.
  PlaceMenuKey(Command12, "Instore Barcode Setup  ", 3, 2);
  PlaceMenuKey(Command18, "", 3, 3);
  PlaceMenuKey(Command13, "COMMUNICATIONS", 4, 0);
  Command13.SetFontSize(11.25f);
  PlaceMenuKey(Command14, "FOOD PREP INSTUCTIONS", 4, 1);
  PlaceMenuKey(Command19, "", 4, 2);
  PlaceMenuKey(Command10, "EXIT", 4, 3);
  // EXIT keeps the bold of PlaceMenuKey but takes a larger, different font.
  Command10.SetFontName("MS Sans Serif");
  Command10.SetFontSize(18);
  // The blank keys of column 4 have the plain font.
  for (forms::CommandButton* blank : {&Command15, &Command16, &Command17, &Command18}) {
    blank->SetFontName("MS Sans Serif");
    blank->SetFontSize(8.25f);
    blank->SetFontBold(false);
  }
}
