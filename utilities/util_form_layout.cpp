// "Utilities" as designed: twelve coloured keys in three rows of four.
// Places and sizes in twips, colours as red, green and blue.
#include <array>
#include <string>

#include "platform/forms/color.h"
#include "utilities/util_form.h"

namespace {

// Rows are 840 apart, which leaves 225 between keys 615 high. After the keys, the columns leave
// gaps of 465, 345 and 345; for example, 600 + 1575 = 2175 ends before 2640.
constexpr std::array kRows = {480, 1320, 2160};
// The last key ends at 6360 + 1575 = 7935, inside the window width of 8295.
constexpr std::array kColumns = {600, 2640, 4440, 6360};
constexpr int kKeyHeight = 615;
constexpr int kWideKey = 1575;
constexpr int kNarrowKey = 1455;  // the second column and "Group B reset"

void PlaceKey(forms::CommandButton& key, std::string caption, int row, int column, forms::Color colour) {
  // Tab order runs row by row as row*4+column, so EXIT at row 2, column 3 gets 11.
  const int width = column == 1 ? kNarrowKey : kWideKey;
  key.SetCaption(std::move(caption));
  key.Move(kColumns[static_cast<std::size_t>(column)], kRows[static_cast<std::size_t>(row)], width, kKeyHeight);
  key.SetStyle(forms::vbButtonGraphical);
  key.SetBackColor(colour);
  key.SetTabIndex(row * 4 + column);
}

}  // namespace

void Util::SetDesignValues() {
  SetCaption("Utilities");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, kDesignWidth, kDesignHeight);

  PlaceKey(Command1, "Import CSV file", 0, 0, forms::RGB(0x80, 0xFF, 0x80));
  PlaceKey(Command2, "Delete DataBase", 0, 1, forms::RGB(0xFF, 0x00, 0x00));
  PlaceKey(Command6, "Import QXR file", 0, 2, forms::RGB(0xFF, 0xC0, 0xC0));
  PlaceKey(Command4, "Delete Pending Updates", 0, 3, forms::RGB(0xFF, 0xFF, 0xC0));
  PlaceKey(Command8, "Export to CSV file", 1, 0, forms::RGB(0xFF, 0xC0, 0xFF));
  PlaceKey(Command5, "Import Ver20xx File", 1, 1, forms::RGB(0x80, 0xFF, 0x80));
  PlaceKey(Command7, "Import JXF file", 1, 2, forms::RGB(0xFF, 0xC0, 0xFF));
  PlaceKey(Command12, "Group B reset", 1, 3, forms::RGB(0xFF, 0xFF, 0x80));
  // Group B reset sits in column 3, which PlaceKey makes wide, so it is narrowed after it is
  // placed.
  Command12.SetWidth(kNarrowKey);
  PlaceKey(Command9, "Import Tab Totals from previous software version", 2, 0, forms::RGB(0xC0, 0xFF, 0xC0));
  PlaceKey(Command10, "Check Scanner Settings", 2, 1, forms::RGB(0xC0, 0xC0, 0xFF));
  PlaceKey(Command11, "CLEAR STORAGES", 2, 2, forms::RGB(0xFF, 0x80, 0x00));
  PlaceKey(Command3, "EXIT", 2, 3, forms::RGB(0x80, 0xFF, 0xFF));
  // These keys are disabled last, after PlaceKey has set their looks, so they still show in place
  // but cannot be pressed.
  for (forms::CommandButton* idle : {&Command8, &Command5, &Command7}) idle->SetEnabled(false);
}
