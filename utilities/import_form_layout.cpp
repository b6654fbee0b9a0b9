/*
 * Sets the design of the Import window. Each list of captions becomes a column of labels one line
 * apart, with the code lists beside the column list, then the two check boxes with their labels
 * and the two keys. The constructor calls SetDesignValues. The arrays' lengths, 16, 6, 2 and 10,
 * must match the ranges of the control arrays Label4 to Label7.
 */
#include <array>
#include <string_view>

#include "utilities/import_form.h"

namespace {

constexpr std::array<std::string_view, 16> kColumnCaptions = {
    "PLU Number",
    "PLU Name",
    "Group Number",
    "Cost Price",
    "Price 1",
    "Price 2",
    "Kitchen Printer Number",
    "Preset Item    ( Y / N )",
    "Stock Item    ( Y / N )",
    "VAT    ( Y / N )",
    "Use Scale   ( Y / N )",
    "Price by Weight Length   ( Y / N )",
    "Prompt for REF   ( Y / N )",
    "Barcode Type",
    "Button Colour",
    "Sub Group B number",
};
constexpr std::array<std::string_view, 6> kKitchenPrinterCodes = {"If 0 = NONE", "If 1 = KP1", "If 2 = KP2",
                                                                  "If 3 = KP3",  "If 4 = KP4", "If 5 = KP5"};
constexpr std::array<std::string_view, 2> kBarcodeTypeCodes = {"0 = PRICE", "1 = WEIGHT"};
constexpr std::array<std::string_view, 10> kColourCodes = {
    "1 = light red", "2 = dark red",   "3 = brown",  "4 = light brown", "5 = yellow",
    "6 = green",     "7 = light blue", "8 = purple", "9 = turquoise",   "10 = light purple"};

constexpr int kLineHeight = 375;

// Label i sits at top + 375·i and is 315 high, leaving a 60-twip gap. For example, i = 2 from top
// 840 gives 1590.
template <std::size_t N>
void PlaceList(forms::ControlArray<forms::Label>& labels, const std::array<std::string_view, N>& captions, int left,
               int top, int width) {
  for (std::size_t i = 0; i < N; ++i) {
    labels(static_cast<int>(i)).SetCaption(std::string(captions[i]));
    labels(static_cast<int>(i)).Move(left, top + kLineHeight * static_cast<int>(i), width, kLineHeight - 60);
  }
}

void StyleKey(forms::CommandButton& key, std::string caption, int colour) {
  key.SetCaption(std::move(caption));
  key.SetStyle(forms::vbButtonGraphical);
  key.SetBackColor(colour);
  key.SetFontName("MS Sans Serif");
  key.SetFontSize(13.5f);
  key.SetFontBold(true);
}

}  // namespace

void Import::SetDesignValues() {
  SetCaption("Import Data from CSV file");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpOwner);
  Move(0, 0, 11070, 9510);

  Label1.SetCaption("Create either a 6 column or 16 column PLU.CSV file as listed below");
  Label1.Move(360, 240, 10200, kLineHeight);
  PlaceList(Label4, kColumnCaptions, 480, 840, 4800);
  // The code lists start beside the columns they explain (7, 14 and 15).
  PlaceList(Label5, kKitchenPrinterCodes, 5640, 840 + 6 * kLineHeight, 2000);
  // 840 + 13·375 = 5715 is the row of label 13, column 14.
  PlaceList(Label6, kBarcodeTypeCodes, 5640, 840 + 13 * kLineHeight, 2000);
  // The colours start at the same top as the kitchen printer codes, but further right at 8040.
  PlaceList(Label7, kColourCodes, 8040, 840 + 6 * kLineHeight, 2700);

  Check2.Move(480, 7020, 315, 315);
  Label2.SetCaption("1st line of CSV file contains Headings");
  Label2.Move(900, 7020, 6000, kLineHeight);
  Check1.Move(480, 7500, 315, 315);
  Label3.SetCaption("Price Fields with decimal point   eg    99.99");
  Label3.Move(900, 7500, 6000, kLineHeight);

  StyleKey(Command1, "IMPORT", 0x80FF80);  // green
  Command1.Move(2160, 8100, 3015, 855);
  // In &HBBGGRR, 0xFFFF80 has blue FF, green FF and red 80, while 0x80FF80 above is mostly green.
  StyleKey(Command2, "EXIT", 0xFFFF80);  // light blue (&HBBGGRR)
  Command2.Move(5880, 8100, 3015, 855);
}
